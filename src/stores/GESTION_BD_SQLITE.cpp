/*
 * Reads and writes the INSCRIPTIONS table of a competition's registration file through SqliteFile;
 * each instance method opens its own connection, which closes when it leaves scope. Updates keyed
 * by a line's number go through maj_par_rang, which first resolves the number to one rowid with
 * rowid_unique and throws before writing when no row or several rows bear it. The registration
 * window's updates go through maj_lignes, keyed by rowid and checked against the number shown.
 * Strike-outs overwrite the names, TS, MP and rang with "=" marks taken from valeurs_radiation. A
 * new file is built under a temporary name and renamed into place, so verifie_non_vide treats an
 * empty file at the store's path as damage.
 */
#include "stores/GESTION_BD_SQLITE.h"

#include "common/Erreur.h"
#include "common/FichierEndommage.h"
#include "common/SqliteFile.h"
#include "common/ValueFile.h"
#include "stores/outils_sqlite.h"

#include <QFile>
#include <QFileInfo>

namespace GESTION_BD_SQLITE {

namespace {

using champ_inscription::MP;
using champ_inscription::TS;

// Example: with three lines in listT the number is "3" whatever `rang` says; with listT empty and
// `rang` empty it is line[0], or "" when the line itself is empty.
QString rang_de(const ligne_inscription &line, const QList<ligne_inscription> &listT, const QString &rang)
{
    if (!listT.isEmpty())
        return QString::number(listT.size());
    if (!rang.isEmpty())
        return rang;
    return line.value(0, QString(""));
}

// The values of one strike-out followed by the key: joueur1-4, TS, MP, rang.
QStringList valeurs_radiation(const QString &rang)
{
    const QString nom = nom_radie();
    return {nom, nom, nom, nom, QStringLiteral("="), QStringLiteral("="), RANG_RADIE, rang};
}

QString affectations_radiation()
{
    // The SET clause for the seven strike-out columns, in the same order as the first seven values
    // of valeurs_radiation.
    return outils_sqlite::affectations({"joueur1", "joueur2", "joueur3", "joueur4", "TS", "MP", "rang"});
}

// The rowid of the one row that bears the number `rang`; CarreauError, before
// anything is written, when no row or several rows bear it.
qint64 rowid_unique(SqliteFile &db, const QString &rang)
{
    // LIMIT 2 is enough to tell one row from several without reading every match.
    const QList<QStringList> rows =
        db.query(QStringLiteral("SELECT rowid FROM INSCRIPTIONS WHERE rang = ? LIMIT 2"), {rang});
    if (rows.isEmpty())
        throw CarreauError(QStringLiteral("Aucune ligne ne porte le n° %1 dans les inscriptions%2 : rien n'a été modifié.")
                               .arg(rang, du_concours(db.path())));
    if (rows.size() > 1)
        throw CarreauError(QStringLiteral("Plusieurs lignes portent le n° %1 dans les inscriptions%2 : rien n'a été "
                                          "modifié.")
                               .arg(rang, du_concours(db.path())));
    return rows.first().first().toLongLong();
}

// Sets `colonnes` of the one row numbered `rang`.
void maj_par_rang(SqliteFile &db, const QString &rang, const QStringList &colonnes, QVariantList valeurs)
{
    // The rowid is appended last to fill the WHERE placeholder after the SET values; because the
    // lookup runs before the UPDATE, a missing or repeated number throws with nothing written.
    // `valeurs` is taken by value, so the caller's list is left unchanged.
    valeurs.append(rowid_unique(db, rang));
    db.execute(QStringLiteral("UPDATE INSCRIPTIONS SET %1 WHERE rowid = ?").arg(outils_sqlite::affectations(colonnes)),
               valeurs);
}

void maj_par_rang(const QString &fichier, const QString &rang, const QStringList &colonnes, const QVariantList &valeurs)
{
    SqliteFile db(fichier, SqliteFile::Mode::ReadWrite);
    // Lookup and update share one transaction, so the row cannot change between them; commit is
    // only reached when neither step threw.
    SqliteTransaction transaction(db);
    maj_par_rang(db, rang, colonnes, valeurs);
    transaction.commit();
}

} // namespace

QString nom_radie() { return QString(25, QLatin1Char('=')); }

Gestion_bd_sqlite::Gestion_bd_sqlite(const QString &nom_bd, const QString &nom_table) : m_nom_bd(nom_bd)
{
    // Only NOM_TABLE is accepted; every query below names the table itself.
    if (nom_table != NOM_TABLE)
        throw CarreauError(QStringLiteral("Table d'inscriptions inconnue : %1.").arg(nom_table));
}

const QStringList &Gestion_bd_sqlite::list_fields()
{
    // Position in this list is the column index used by champ_inscription and by maj_lignes: for
    // example 5 is TS, 11 is club1 and 35 is numClub1.
    static const QStringList fields{
        "rang",      "joueur1",   "joueur2",   "joueur3",   "joueur4",   "TS",        "MP",
        "fg_joueur", "reserve8",  "reserve9",  "reserve10", "club1",     "club2",     "club3",
        "club4",     "reserve15", "reserve16", "reserve17", "reserve18", "reserve19", "reserve20",
        "licence1",  "licence2",  "licence3",  "licence4",  "reserve25", "reserve26", "reserve27",
        "reserve28", "reserve29", "reserve30", "numCD1",    "numCD2",    "numCD3",    "numCD4",
        "numClub1",  "numClub2",  "numClub3",  "numClub4"};
    return fields;
}

void Gestion_bd_sqlite::creation_bd()
{
    if (ValueFile::exists(m_nom_bd)) {
        // An existing empty file throws here before a table is added to it.
        verifie_non_vide();
        SqliteFile db(m_nom_bd, SqliteFile::Mode::ReadWrite);
        db.execute(outils_sqlite::creation_table(NOM_TABLE, list_fields()));
        return;
    }
    // Made whole beside its place, then renamed: a crash never leaves an
    // empty file where the store goes, so an empty store is always damage.
    // What an interrupted creation left goes first, its journal too (a
    // journal of an old file must never be played into the new one).
    const QString provisoire = m_nom_bd + QStringLiteral(".creation");
    QFile::remove(provisoire + QStringLiteral("-journal"));
    QFile::remove(provisoire);
    {
        // The inner scope closes the connection before the file is renamed.
        SqliteFile db(provisoire, SqliteFile::Mode::ReadWriteCreate);
        db.execute(outils_sqlite::creation_table(NOM_TABLE, list_fields()));
    }
    // QFile::rename does not overwrite, so it fails when a file has appeared at the target
    // meanwhile; the temporary file is then removed and the error names the file.
    if (!QFile::rename(provisoire, m_nom_bd)) {
        QFile::remove(provisoire);
        throw CarreauError(QStringLiteral("Le fichier %1%2 ne peut pas être créé.")
                               .arg(QFileInfo(m_nom_bd).fileName(), du_concours(m_nom_bd)));
    }
}

void Gestion_bd_sqlite::verifie_non_vide() const
{
    const QFileInfo info(m_nom_bd);
    // A missing path passes this check; only an existing regular file of size 0 throws.
    if (info.isFile() && info.size() == 0) {
        qWarning("Fichier des inscriptions vide : %s", qPrintable(m_nom_bd));
        throw CarreauError(message_fichier_endommage(m_nom_bd));
    }
}

void Gestion_bd_sqlite::drop_table(const QString &nom_table)
{
    if (nom_table != NOM_TABLE)
        throw CarreauError(QStringLiteral("Table d'inscriptions inconnue : %1.").arg(nom_table));
    SqliteFile db(m_nom_bd, SqliteFile::Mode::ReadWrite);
    db.execute(QStringLiteral("DROP TABLE INSCRIPTIONS"));
}

qint64 Gestion_bd_sqlite::ajout_1_ligne(const ligne_inscription &line, const QList<ligne_inscription> &listT,
                                        const QString &rang)
{
    QStringList row = outils_sqlite::ajuste_longueur(line, NB_CHAMPS);
    // The stored number comes from rang_de, replacing whatever the line held at index 0.
    row[0] = rang_de(line, listT, rang);
    SqliteFile db(m_nom_bd, SqliteFile::Mode::ReadWrite);
    db.executeMany(outils_sqlite::insertion(NOM_TABLE, NB_CHAMPS), {row});
    // last_insert_rowid is read on the same connection, so it is the row just inserted.
    return db.query(QStringLiteral("SELECT last_insert_rowid()")).first().first().toLongLong();
}

void Gestion_bd_sqlite::ajout_lignes(const QList<ligne_inscription> &lines)
{
    if (lines.isEmpty())
        return;
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const ligne_inscription &line : lines)
        rows.append(outils_sqlite::ajuste_longueur(line, NB_CHAMPS));
    SqliteFile db(m_nom_bd, SqliteFile::Mode::ReadWrite);
    // One transaction for every insert: either all lines are kept or none.
    SqliteTransaction transaction(db);
    db.executeMany(outils_sqlite::insertion(NOM_TABLE, NB_CHAMPS), rows);
    transaction.commit();
}

QList<ligne_inscription> Gestion_bd_sqlite::lecture_totale()
{
    verifie_non_vide();
    SqliteFile db(m_nom_bd, SqliteFile::Mode::ReadWrite);
    return db.query(QStringLiteral("SELECT * FROM INSCRIPTIONS ORDER BY rowid"));
}

QList<std::pair<qint64, ligne_inscription>> Gestion_bd_sqlite::lecture_totale_rowid()
{
    verifie_non_vide();
    SqliteFile db(m_nom_bd, SqliteFile::Mode::ReadWrite);
    QList<std::pair<qint64, ligne_inscription>> lignes;
    for (QStringList row : db.query(QStringLiteral("SELECT rowid, * FROM INSCRIPTIONS ORDER BY rowid"))) {
        // takeFirst strips the rowid, leaving the same columns that lecture_totale returns.
        const qint64 rowid = row.takeFirst().toLongLong();
        lignes.append({rowid, row});
    }
    return lignes;
}

QList<ligne_inscription> Gestion_bd_sqlite::lecture_consultation() const
{
    // The existence check comes first so that a missing file gets its own message naming the
    // competition.
    if (!ValueFile::exists(m_nom_bd)) {
        throw CarreauError(QStringLiteral("Le %1 n'a pas de fichier d'inscriptions (%2) : il n'y a rien à consulter.")
                               .arg(nom_du_concours(m_nom_bd), QFileInfo(m_nom_bd).fileName()));
    }
    verifie_non_vide();
    SqliteFile db(m_nom_bd, SqliteFile::Mode::ReadOnly);
    // A file without the table is reported as damaged.
    if (!db.tableExists(NOM_TABLE))
        throw CarreauError(message_fichier_endommage(m_nom_bd));
    return db.query(QStringLiteral("SELECT * FROM INSCRIPTIONS ORDER BY rowid"));
}

void Gestion_bd_sqlite::update_TS_MP_ou_value_rang(const QString &value, const QString &rang, int col)
{
    // Example: col 5 writes column "TS"; any other index returns without opening the file.
    if (col != TS && col != MP)
        return;
    maj_par_rang(m_nom_bd, rang, {list_fields().at(col)}, {value});
}

void Gestion_bd_sqlite::update_line_entiere(const QList<ligne_inscription> &listT, int y_listT, int x,
                                            const QString &nom_modifie)
{
    Q_UNUSED(nom_modifie);
    // Out-of-range player or line index returns silently. For x = 2 the loop writes joueur2,
    // club2, licence2, numCD2 and numClub2 (columns 2, 12, 22, 32, 36) into the row numbered
    // y_listT + 1.
    if (x < 1 || x > 4 || y_listT < 0 || y_listT >= listT.size())
        return;
    const ligne_inscription line = outils_sqlite::ajuste_longueur(listT.at(y_listT), NB_CHAMPS);
    QStringList colonnes;
    QVariantList valeurs;
    for (int c : {x, x + 10, x + 20, x + 30, x + 34}) {
        colonnes.append(list_fields().at(c));
        valeurs.append(line.at(c));
    }
    maj_par_rang(m_nom_bd, QString::number(y_listT + 1), colonnes, valeurs);
}

void Gestion_bd_sqlite::remplace_1_seul_nom_inscription(const QString &apres, const QString &coul, const QString &rang)
{
    // The new name goes to joueur1 and the colour to fg_joueur (column 7) in a single update.
    maj_par_rang(m_nom_bd, rang, {QStringLiteral("joueur1"), QStringLiteral("fg_joueur")}, {apres, coul});
}

namespace {
QVariantList valeurs_ligne(const ligne_inscription &liste)
{
    QVariantList valeurs;
    for (const QString &v : outils_sqlite::ajuste_longueur(liste, NB_CHAMPS))
        valeurs.append(v);
    return valeurs;
}
} // namespace

void Gestion_bd_sqlite::update_line_entiere_remplace_nom(const ligne_inscription &liste, const QString &numEq)
{
    // All 39 columns are written, rang among them, so the row found by numEq takes liste[0] as its
    // new number.
    maj_par_rang(m_nom_bd, numEq, list_fields(), valeurs_ligne(liste));
}

void Gestion_bd_sqlite::update_line_entiere_remplace_nom(SqliteFile &db, const ligne_inscription &liste,
                                                         const QString &numEq)
{
    // No transaction is opened here; the caller's transaction covers the lookup and the write.
    maj_par_rang(db, numEq, list_fields(), valeurs_ligne(liste));
}

std::optional<ligne_inscription> Gestion_bd_sqlite::recupere_line_entiere(const QString &rang)
{
    SqliteFile db(m_nom_bd, SqliteFile::Mode::ReadWrite);
    // When several rows share the number the earliest one is returned, whereas the keyed updates
    // refuse; no match gives nullopt.
    const QList<QStringList> rows = db.query(QStringLiteral("SELECT * FROM INSCRIPTIONS WHERE rang = ? ORDER BY rowid LIMIT 1"), {rang});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

void Gestion_bd_sqlite::radier(const QString &rang)
{
    // The row is found by its number before any column changes.
    QStringList valeurs = valeurs_radiation(rang);
    // The number is dropped from the values because maj_par_rang binds the rowid as the key; the
    // seven values left match the seven columns, ending with RANG_RADIE for rang.
    valeurs.removeLast();
    maj_par_rang(m_nom_bd, rang, {"joueur1", "joueur2", "joueur3", "joueur4", "TS", "MP", "rang"},
                 QVariantList(valeurs.cbegin(), valeurs.cend()));
}

void Gestion_bd_sqlite::radier_depuis_rang1(int rang)
{
    if (rang < 1)
        return;
    // One statement over the rows whose rang is exactly one of "1" to "<rang>"
    // (the text of a whole number, so "01" or " 3" are not matched), as a
    // strike-out of each number in turn would do, in one pass over the table.
    QStringList valeurs = valeurs_radiation(QString());
    valeurs.removeLast();
    QVariantList liees(valeurs.cbegin(), valeurs.cend());
    liees.append(rang);
    SqliteFile db(m_nom_bd, SqliteFile::Mode::ReadWrite);
    // Example with rang 3: rows "1", "2" and "3" are struck; "01" casts to 1 but does not equal
    // "1", so it stays; "=====" or any text casts to 0 and is out of range.
    db.execute(QStringLiteral("UPDATE INSCRIPTIONS SET %1 WHERE CAST(rang AS INTEGER) BETWEEN 1 AND ? "
                              "AND rang = CAST(CAST(rang AS INTEGER) AS TEXT)")
                   .arg(affectations_radiation()),
               liees);
}

QMap<int, QString> Gestion_bd_sqlite::colonnes_radiation()
{
    const QStringList valeurs = valeurs_radiation(QString());
    // Keys are column indexes: 1 to 4 for the names, TS, MP and champ_inscription::rang.
    return {{1, valeurs.at(0)}, {2, valeurs.at(1)}, {3, valeurs.at(2)}, {4, valeurs.at(3)},
            {TS, valeurs.at(4)}, {MP, valeurs.at(5)}, {champ_inscription::rang, valeurs.at(6)}};
}

void Gestion_bd_sqlite::maj_lignes(const QList<MajLigne> &maj)
{
    if (maj.isEmpty())
        return;
    SqliteFile db(m_nom_bd, SqliteFile::Mode::ReadWrite);
    SqliteTransaction transaction(db);
    maj_lignes(db, maj);
    transaction.commit();
}

void Gestion_bd_sqlite::maj_lignes(SqliteFile &db, const QList<MajLigne> &maj)
{
    for (const MajLigne &m : maj) {
        // An entry with no columns is skipped, so its rowid and number are not checked.
        if (m.colonnes.isEmpty())
            continue;
        QStringList colonnes;
        QVariantList valeurs;
        for (auto it = m.colonnes.cbegin(); it != m.colonnes.cend(); ++it) {
            // An index outside 0 to 38 throws before this entry is written.
            if (it.key() < 0 || it.key() >= NB_CHAMPS)
                throw CarreauError(QStringLiteral("Colonne d'inscription inconnue : %1.").arg(it.key()));
            colonnes.append(list_fields().at(it.key()));
            valeurs.append(it.value());
        }
        // rowid and rang fill the two WHERE placeholders after the SET values.
        valeurs << m.rowid << m.rang;
        // The row is named by its rowid and must still bear the number shown.
        const int changees = db.execute(
            QStringLiteral("UPDATE INSCRIPTIONS SET %1 WHERE rowid = ? AND rang = ?").arg(outils_sqlite::affectations(colonnes)),
            valeurs);
        // 0 rows changed means the rowid is gone or its number differs from the one shown, for
        // example after a strike-out turned it into "=====".
        if (changees != 1)
            throw CarreauError(QStringLiteral("La ligne n° %1 n'est plus la même dans les inscriptions%2 : rien n'a été "
                                              "modifié.")
                                   .arg(m.rang, du_concours(db.path())));
    }
}

} // namespace GESTION_BD_SQLITE
