#include "stores/fichiers_datac.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/FichierEndommage.h"
#include "common/Paths.h"
#include "common/PointDArret.h"
#include "common/SqliteFile.h"
#include "common/ValueFile.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/outils_sqlite.h"
#include "stores/reprise_concours.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <memory>
#include <vector>

namespace fichiers_datac {

namespace {

using reprise_concours::DOSSIER_ANCIEN;
using reprise_concours::DOSSIER_NOUVEAU;
// SQLite attaches at most ten files to one connection.
constexpr int MAX_FICHIERS = 11;
// No line has this many rounds: a table numbered beyond is not a round of a draw.
constexpr int NB_TOURS_MAX = 1000;

QString lettre(int cc)
{
    if (cc < 0 || cc >= LETTRES().size())
        throw CarreauError(QStringLiteral("Ligne de concours inconnue (%1).").arg(cc));
    return LETTRES().at(cc);
}

bool existe(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Removes what an interrupted save left behind. Only a folder is removed (a
// link is removed, never followed); anything else is left where it is, and the
// save then fails on it rather than delete what it does not own.
bool efface_reste(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QFile::remove(path);
    if (info.isDir())
        return QDir(path).removeRecursively();
    return true;
}

std::function<bool(const QString &, const QString &)> &renommage()
{
    static std::function<bool(const QString &, const QString &)> f;
    return f;
}

bool renomme(const QString &de, const QString &vers)
{
    PointDArret::etape();
    return renommage() ? renommage()(de, vers) : QDir().rename(de, vers);
}

// The same, the folder made first; 0 or what the system answered, so that
// the message says why (a full disk).
int deplace(const QString &de, const QString &vers)
{
    if (const int erreur = FichierAtomique::cree_dossiers(QFileInfo(vers).absolutePath()))
        return erreur;
    errno = 0;
    if (renomme(de, vers))
        return 0;
    return errno ? errno : EIO;
}

void verifie(const MajChamps &m)
{
    if (!maj_valide(m))
        throw CarreauError(QStringLiteral("Mise à jour des parties refusée (%1, %2).").arg(m.table, m.champs.join(',')));
}

// The statement of one update, its values bound as the update's values and
// then its key.
QString instruction(const QString &schema, const MajChamps &m)
{
    if (m.insere) {
        QStringList marques;
        for (int i = 0; i <= m.champs.size(); ++i)
            marques.append(QStringLiteral("?"));
        return QStringLiteral("INSERT INTO %1.%2 (%3, %4) VALUES (%5)")
            .arg(schema, m.table, m.champs.join(QStringLiteral(", ")), m.cle_champ, marques.join(QStringLiteral(", ")));
    }
    return QStringLiteral("UPDATE %1.%2 SET %3 WHERE %4 = ?")
        .arg(schema, m.table, outils_sqlite::affectations(m.champs), m.cle_champ);
}

// The journal of a change written, then its rows committed. The journal is
// removed again when the rows are known not to be stored, and kept when that
// is not known (the next change or opening settles it). Returns the warning
// of a change stored although its COMMIT answered an error.
std::optional<QString> transaction_journalisee(const QList<MajChamps> &maj, const QString &path_concours,
                                               const QList<fichier_valeur> &fichiers)
{
    reprise_concours::ecrit_journal_operation(path_concours, maj, fichiers);
    try {
        applique(maj);
    } catch (const reprise_concours::EnregistreAvecAvertissement &e) {
        return e.message();
    } catch (const reprise_concours::EnregistrementIncertain &) {
        throw;
    } catch (const CarreauError &) {
        try {
            reprise_concours::efface_journal_operation(path_concours);
        } catch (const CarreauError &e) {
            qWarning("%s", e.what());
        }
        throw;
    }
    return std::nullopt;
}

// A COMMIT that answered an error: the statements all ran.
class CommitEchoue : public CarreauError
{
public:
    using CarreauError::CarreauError;
};

// The updates in one transaction over `fichiers` (the first opened, the
// others attached as f1, f2, …; `schema` gives each update's file).
void ecrit_transaction(const QList<MajChamps> &maj, const QStringList &fichiers, const QList<int> &schema)
{
    SqliteFile db(fichiers.first(), SqliteFile::Mode::ReadWrite);
    for (int i = 1; i < fichiers.size(); ++i)
        db.execute(QStringLiteral("ATTACH DATABASE ? AS f%1").arg(i), {fichiers.at(i)});

    // Consecutive updates of the same shape share one prepared statement.
    SqliteTransaction transaction(db);
    QString sql_courant;
    QList<QStringList> lot;
    auto vide_lot = [&] {
        if (!lot.isEmpty())
            db.executeMany(sql_courant, lot);
        lot.clear();
    };
    for (int k = 0; k < maj.size(); ++k) {
        const MajChamps &m = maj.at(k);
        const QString nom_schema = schema.at(k) == 0 ? QStringLiteral("main") : QStringLiteral("f%1").arg(schema.at(k));
        const QString sql = instruction(nom_schema, m);
        if (sql != sql_courant) {
            vide_lot();
            sql_courant = sql;
        }
        lot.append(m.valeurs + QStringList{m.cle_valeur});
    }
    vide_lot();
    try {
        transaction.commit();
    } catch (const CarreauError &e) {
        throw CommitEchoue(e.message());
    }
}

// A message about a file written beside the old ones names it where the
// organizer will find it: without the hidden folder of the save.
QString chemins_visibles(QString message)
{
    for (const QString &cache : {DOSSIER_NOUVEAU, DOSSIER_ANCIEN})
        for (QChar separateur : {QLatin1Char('/'), QLatin1Char('\\')})
            message.remove(cache + separateur);
    return message;
}

[[noreturn]] void fichiers_inacheves(const QString &path_concours, const CarreauError &e)
{
    qWarning("Fichiers de %s non écrits après l'enregistrement des parties : %s", qPrintable(path_concours), e.what());
    const auto *ecriture = dynamic_cast<const EcritureImpossible *>(&e);
    throw reprise_concours::EcritureInachevee(
        ecriture ? QStringLiteral("%1Les parties sont enregistrées, mais le fichier %2 n'a pas pu être écrit : %3. Il "
                                  "sera écrit à l'opération suivante ou à la réouverture du concours.")
                       .arg(entete_concours(ecriture->chemin()), nom_visible(ecriture->chemin()),
                            cause_erreur_disque(ecriture->erreur()))
                 : QStringLiteral("Les parties sont enregistrées, mais un de leurs fichiers n'a pas pu être écrit : %1 "
                                  "Il sera écrit à l'opération suivante ou à la réouverture du concours.")
                       .arg(e.message()));
}

// The change is whole on the disk: a journal that cannot be removed only
// makes the next change write its files again.
void efface_journal(const QString &path_concours)
{
    try {
        reprise_concours::efface_journal_operation(path_concours);
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
    }
}

// The first piece of a relative path of a file saved with a draw; throws on a
// path that could leave the competition folder, land in the save's own
// folders or take the place of a letter folder (`dossiers_lettres`).
QString verifie_chemin_relatif(const QString &chemin, const QStringList &dossiers_lettres)
{
    const QStringList pieces = chemin.split(QLatin1Char('/'));
    bool ok = !chemin.isEmpty() && !QDir::isAbsolutePath(chemin) && !chemin.contains(QLatin1Char('\\'));
    for (const QString &piece : pieces)
        ok = ok && !piece.isEmpty() && !piece.startsWith(QLatin1Char('.'));
    if (!ok || (pieces.size() == 1 && dossiers_lettres.contains(pieces.first())))
        throw CarreauError(QStringLiteral("Nom de fichier refusé : %1.").arg(chemin));
    return pieces.first();
}

void ecrit_dans_dossier_nouveau(const QString &dossier, const QString &nom, const ligne_datac &tours, int nb_champs,
                                bool table_si_vide)
{
    // Named by the store that could not be written in it.
    const QString store = cheminJoint(dossier, nom + QStringLiteral(".sql"));
    if (const int erreur = FichierAtomique::cree_dossiers(dossier))
        throw EcritureImpossible(message_ecriture_impossible(store, erreur, Reste::Rien), store, erreur);
    SqliteFile db(store, SqliteFile::Mode::ReadWriteCreate);
    SqliteTransaction transaction(db);
    ecrit_tours(db, tours, nb_champs, table_si_vide);
    transaction.commit();
}

} // namespace

QString table_tour(int n) { return QStringLiteral("tour%1").arg(n); }

bool maj_valide(const MajChamps &m)
{
    bool ok = m.champs.size() == m.valeurs.size() && !m.champs.isEmpty();
    if (m.table == GESTION_BD_SQLITE::NOM_TABLE) {
        const QStringList &noms = GESTION_BD_SQLITE::Gestion_bd_sqlite::list_fields();
        ok = ok && (m.insere ? m.cle_champ == QLatin1String("rowid")
                             : m.cle_champ == QLatin1String("rowid") || m.cle_champ == QLatin1String("rang"));
        for (const QString &c : m.champs)
            ok = ok && noms.contains(c);
        return ok;
    }
    const QStringList &noms = noms_champs_datac(champ::NB_POINTS);
    ok = ok && !m.insere && SqliteFile::isRoundTable(m.table) && noms.contains(m.cle_champ);
    for (const QString &c : m.champs)
        ok = ok && noms.contains(c);
    return ok;
}

MajChamps maj_inscription(const QString &path_concours, qint64 rowid, const QStringList &champs,
                          const QStringList &valeurs)
{
    return {cheminJoint(path_concours, QStringLiteral("INSCRIPTIONS.sql")), GESTION_BD_SQLITE::NOM_TABLE, champs, valeurs,
            QString::number(rowid), QStringLiteral("rowid")};
}

MajChamps ajout_inscription(const QString &path_concours, qint64 rowid, const QStringList &ligne)
{
    MajChamps m = maj_inscription(path_concours, rowid, GESTION_BD_SQLITE::Gestion_bd_sqlite::list_fields(),
                                  outils_sqlite::ajuste_longueur(ligne, GESTION_BD_SQLITE::NB_CHAMPS));
    m.insere = true;
    return m;
}

QString dossier_lettre(const QString &path_concours, int cc, const QString &suffixe)
{
    return cheminJoint(path_concours, lettre(cc) + suffixe);
}

QString fichier_lettre(const QString &path_concours, int cc, const QString &suffixe)
{
    return cheminJoint(dossier_lettre(path_concours, cc, suffixe), lettre(cc) + QStringLiteral(".sql"));
}

ligne_datac lecture_fichier(const QString &fichier)
{
    if (!ValueFile::exists(fichier))
        return {};
    // Opened for writing so that SQLite can roll back what an interrupted
    // update left in a journal; nothing is written otherwise.
    SqliteFile db(fichier, SqliteFile::Mode::ReadWrite);
    ligne_datac tours;
    for (const QString &table : db.roundTables()) {
        int n = 0;
        SqliteFile::isRoundTable(table, &n);
        if (n >= NB_TOURS_MAX)
            throw CarreauError(QStringLiteral("Le fichier des parties %1 contient un tour inattendu (%2).")
                                   .arg(QFileInfo(fichier).fileName(), table));
        while (tours.size() < n)
            tours.append(tour_datac());
        tours.append(db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)));
    }
    return tours;
}

tot_datac lecture_lettres(const QString &path_concours, const QString &suffixe)
{
    tot_datac tot;
    for (int cc = 0; cc < LETTRES().size(); ++cc)
        tot.append(fichiers_datac::lecture_fichier(fichier_lettre(path_concours, cc, suffixe)));
    return tot;
}

MajChamps maj_ligne_entiere(const QString &fichier, int tour, const datac &ligne, int nb_champs)
{
    const int n = std::min<int>(ligne.size(), nb_champs);
    if (n <= champ::ordre)
        throw CarreauError(QStringLiteral("Partie incomplète : elle ne peut pas être enregistrée."));
    return {fichier, table_tour(tour), noms_champs_datac(nb_champs).mid(0, n), ligne.mid(0, n), ligne.at(champ::ordre)};
}

QList<MajChamps> maj_jeux(const QString &fichier, int tour, const QStringList &list_jeux)
{
    QList<MajChamps> maj;
    for (int i = 0; i < list_jeux.size(); ++i)
        maj.append({fichier, table_tour(tour), {QStringLiteral("jeu")}, {list_jeux.at(i)}, QString::number(i)});
    return maj;
}

MajChamps maj_ref_au_tirage(const QString &fichier, int tour, const datac &ligne, const QString &cle)
{
    return {fichier,
            table_tour(tour),
            {QStringLiteral("ref_au_tirageA"), QStringLiteral("ref_au_tirageB")},
            {ligne.value(champ::ref_au_tirageA), ligne.value(champ::ref_au_tirageB)},
            cle};
}

void applique(const QList<MajChamps> &maj)
{
    if (maj.isEmpty())
        return;
    QStringList fichiers;
    QList<int> schema;
    for (const MajChamps &m : maj) {
        verifie(m);
        const QString f = QFileInfo(m.fichier).absoluteFilePath();
        if (!fichiers.contains(f)) {
            if (!ValueFile::exists(f))
                throw CarreauError(QStringLiteral("Le fichier des parties %1 est introuvable.").arg(QFileInfo(f).fileName()));
            fichiers.append(f);
        }
        schema.append(int(fichiers.indexOf(f)));
    }
    if (fichiers.size() > MAX_FICHIERS)
        throw CarreauError(QStringLiteral("Trop de fichiers de parties dans une même mise à jour."));

    try {
        ecrit_transaction(maj, fichiers, schema);
    } catch (const CommitEchoue &e) {
        // A COMMIT that answers an error is not taken as rolled back: over
        // several files it is durable once SQLite removed its super-journal,
        // and the sync of the folder that follows may still fail. The rows,
        // read back once the connection is closed (an interrupted transaction
        // is rolled back then), tell what is stored.
        bool presentes = false;
        try {
            presentes = reprise_concours::lignes_presentes(maj);
        } catch (const CarreauError &lecture) {
            qWarning("COMMIT en échec dans %s, relecture impossible : %s", qPrintable(fichiers.first()), lecture.what());
            // Neither "stored" nor "unchanged": what is known, and when it
            // is settled.
            throw reprise_concours::EnregistrementIncertain(
                QStringLiteral("%1Le disque a répondu par une erreur en confirmant la modification dans la base %2, "
                               "puis la base n'a pas pu être relue : on ne sait pas encore si la modification est "
                               "enregistrée. Elle sera vérifiée à l'opération suivante, ou par GO à la réouverture "
                               "du concours, qui montrera alors ce que le disque a gardé ; refaites-la seulement si "
                               "elle n'y est pas. Si l'erreur revient, le disque est peut-être plein ou défaillant.")
                    .arg(entete_concours(fichiers.first()), chemin_dans_concours(fichiers.first())));
        }
        if (!presentes)
            throw CarreauError(e.message());
        qWarning("COMMIT en échec dans %s, mais les lignes sont enregistrées : %s", qPrintable(fichiers.first()), e.what());
        throw reprise_concours::EnregistreAvecAvertissement(
            QStringLiteral("%1La modification est enregistrée (relue dans la base %2), mais le disque a signalé une "
                           "erreur en la confirmant : il est peut-être plein ou défaillant.")
                .arg(entete_concours(fichiers.first()), chemin_dans_concours(fichiers.first())));
    }
}


void applique(const QList<MajChamps> &maj, const QString &path_concours, const QList<fichier_valeur> &fichiers)
{
    // The rows first, the value files after the commit; the journal lets a
    // crash in between, or a COMMIT whose outcome is not known, be settled
    // from the rows (see reprise_concours.h).
    reprise_concours::regle_journal_operation(path_concours);
    // Nothing changes (a games window opened, every lane already given):
    // nothing is written, not even the journal.
    if (maj.isEmpty() && fichiers.isEmpty())
        return;
    const std::optional<QString> avertissement = transaction_journalisee(maj, path_concours, fichiers);
    try {
        for (const fichier_valeur &f : fichiers)
            ValueFile::write(cheminJoint(path_concours, f.chemin), f.valeur);
    } catch (const CarreauError &e) {
        fichiers_inacheves(path_concours, e);
    }
    efface_journal(path_concours);
    if (avertissement)
        throw reprise_concours::EnregistreAvecAvertissement(*avertissement);
}

void applique_tout_ou_rien(const QList<MajChamps> &maj, const QString &path_concours,
                           const QList<fichier_valeur> &fichiers)
{
    reprise_concours::regle_journal_operation(path_concours);
    // Every file whole on the disk beside its place before anything changes;
    // those not put in place are removed by their destructors.
    std::vector<std::unique_ptr<FichierAtomique>> prets;
    for (const fichier_valeur &f : fichiers) {
        auto fichier = std::make_unique<FichierAtomique>(cheminJoint(path_concours, f.chemin));
        fichier->ouvre();
        fichier->write(f.valeur.toCbor());
        fichier->termine();
        prets.push_back(std::move(fichier));
    }
    if (fichiers.isEmpty()) {
        applique(maj);
        return;
    }
    const std::optional<QString> avertissement = transaction_journalisee(maj, path_concours, fichiers);
    try {
        for (const auto &fichier : prets)
            fichier->commit();
    } catch (const CarreauError &e) {
        fichiers_inacheves(path_concours, e);
    }
    efface_journal(path_concours);
    if (avertissement)
        throw reprise_concours::EnregistreAvecAvertissement(*avertissement);
}

void ecrit_tours(SqliteFile &db, const ligne_datac &tours, int nb_champs, bool table_si_vide)
{
    const QStringList &colonnes = noms_champs_datac(nb_champs);
    for (int x = 0; x < tours.size(); ++x) {
        const tour_datac &tour = tours.at(x);
        if (tour.isEmpty() && !table_si_vide)
            continue;
        const QString table = table_tour(x);
        db.execute(outils_sqlite::creation_table(table, colonnes));
        db.execute(QStringLiteral("DELETE FROM %1").arg(table));
        QList<QStringList> rows;
        rows.reserve(tour.size());
        for (const datac &ligne : tour)
            rows.append(ligne.mid(0, nb_champs));
        db.executeMany(outils_sqlite::insertion(table, nb_champs), rows);
    }
}

void verifie_longueurs(const tot_datac &lignes, int nb_champs)
{
    for (const ligne_datac &ligne : lignes)
        for (const tour_datac &tour : ligne)
            for (const datac &partie : tour)
                if (partie.size() < nb_champs)
                    throw CarreauError(QStringLiteral("Une partie du tirage est incomplète (%1 champs au lieu de %2) : "
                                                      "le tirage n'est pas enregistré.")
                                           .arg(partie.size())
                                           .arg(nb_champs));
}

void remplace_ensemble(const QString &path_concours, const ensemble_fichiers &ensemble)
{
    const auto dossier_de = [&](int cc) { return lettre(cc) + ensemble.suffixe_lettres; };
    tot_datac toutes;
    QStringList lettres_nouvelles;
    for (const auto &n : ensemble.lettres) {
        toutes.append(n.second);
        lettres_nouvelles.append(dossier_de(n.first));
    }
    verifie_longueurs(toutes, ensemble.nb_champs);
    QStringList dossiers_lettres = LETTRES();
    for (int cc = 0; cc < LETTRES().size(); ++cc)
        dossiers_lettres.append(dossier_de(cc));

    // Where each file goes: under a new letter folder it travels with it;
    // elsewhere it is swapped on its own.
    QStringList hors_lettres, vus;
    auto place = [&](const QString &chemin, bool peut_aller_sous_lettre) {
        const QString premier = verifie_chemin_relatif(chemin, dossiers_lettres);
        if (vus.contains(chemin))
            throw CarreauError(QStringLiteral("Le fichier %1 est enregistré deux fois.").arg(chemin));
        vus.append(chemin);
        if (dossiers_lettres.contains(premier)) {
            if (!peut_aller_sous_lettre || !lettres_nouvelles.contains(premier))
                throw CarreauError(QStringLiteral("Le fichier %1 n'a pas de dossier de ligne.").arg(chemin));
            return;
        }
        hors_lettres.append(chemin);
    };
    for (const fichier_valeur &v : ensemble.valeurs)
        place(v.chemin, true);
    for (const fichier_prepare &f : ensemble.prepares)
        place(f.chemin, false);
    for (const QString &r : ensemble.retires)
        place(r, false);

    const QString nouveau = cheminJoint(path_concours, DOSSIER_NOUVEAU);
    const QString ancien = cheminJoint(path_concours, DOSSIER_ANCIEN);
    // A swap that a crash interrupted is completed before this one starts.
    reprise_concours::regle_journal_tirage(path_concours);
    QList<std::pair<QString, QString>> deplaces;
    bool journal_ecrit = false;

    try {
        if (!efface_reste(nouveau) || !efface_reste(ancien))
            throw CarreauError(QStringLiteral("Un reste d'enregistrement précédent ne peut pas être effacé."));
        // 1. The new files, beside the old ones.
        for (const auto &[cc, tours] : ensemble.lettres)
            ecrit_dans_dossier_nouveau(cheminJoint(nouveau, dossier_de(cc)), lettre(cc), tours, ensemble.nb_champs,
                                       ensemble.table_si_vide);
        for (const fichier_valeur &v : ensemble.valeurs)
            ValueFile::write(cheminJoint(nouveau, v.chemin), v.valeur);
        for (const fichier_prepare &f : ensemble.prepares) {
            const QString destination = cheminJoint(nouveau, f.chemin);
            if (const int erreur = FichierAtomique::cree_dossiers(QFileInfo(destination).absolutePath()))
                throw EcritureImpossible(message_ecriture_impossible(destination, erreur, Reste::Rien), destination,
                                         erreur);
            f.ecrit(destination);
        }
        if (const int erreur = FichierAtomique::cree_dossiers(ancien))
            throw EcritureImpossible(message_ecriture_impossible(ancien, erreur, Reste::Rien), ancien, erreur);
        // 2. The swap: old entries aside, new ones in, recorded first so that
        // a crash in its middle is completed at the next opening.
        QList<std::pair<QString, QString>> plan;
        for (int cc : ensemble.lettres_retirees) {
            const QString dossier = cheminJoint(path_concours, dossier_de(cc));
            if (existe(dossier))
                plan.append({dossier, cheminJoint(ancien, dossier_de(cc))});
        }
        for (const QString &chemin : hors_lettres)
            if (existe(cheminJoint(path_concours, chemin)))
                plan.append({cheminJoint(path_concours, chemin), cheminJoint(ancien, chemin)});
        for (const QString &l : lettres_nouvelles)
            plan.append({cheminJoint(nouveau, l), cheminJoint(path_concours, l)});
        for (const QString &chemin : hors_lettres)
            if (!ensemble.retires.contains(chemin))
                plan.append({cheminJoint(nouveau, chemin), cheminJoint(path_concours, chemin)});
        reprise_concours::ecrit_journal_tirage(path_concours, plan);
        journal_ecrit = true;
        for (const auto &[de, vers] : plan) {
            if (const int erreur = deplace(de, vers))
                throw EcritureImpossible(message_ecriture_impossible(vers, erreur, Reste::Rien), vers, erreur);
            deplaces.append({de, vers});
        }
        reprise_concours::efface_journal_tirage(path_concours);
    } catch (const CarreauError &e) {
        qWarning("Enregistrement des parties dans %s impossible : %s", qPrintable(path_concours), e.what());
        bool remis = true;
        for (auto it = deplaces.crbegin(); it != deplaces.crend(); ++it)
            remis = renomme(it->second, it->first) && remis;
        if (remis) {
            try {
                if (journal_ecrit)
                    reprise_concours::efface_journal_tirage(path_concours);
                efface_reste(nouveau);
                efface_reste(ancien);
            } catch (const CarreauError &suite) {
                qWarning("%s", suite.what());
            }
        } else {
            // The journal stays: the next opening completes the swap.
            qWarning("Le tirage précédent reste dans %s", qPrintable(ancien));
        }
        const auto *ecriture = dynamic_cast<const EcritureImpossible *>(&e);
        if (remis)
            // A file written beside the old ones: the old set is what is on the disk.
            throw CarreauError(ensemble.message_echec + QLatin1Char('\n')
                               + (ecriture ? message_ecriture_impossible(ecriture->chemin(), ecriture->erreur(), Reste::Rien)
                                           : chemins_visibles(e.message())));
        // Part of the new set is in place and could not be taken back: its
        // journal completes it at the next opening.
        throw CarreauError(ecriture ? message_ecriture_impossible(ecriture->chemin(), ecriture->erreur(), Reste::EnPartie)
                                    : chemins_visibles(e.message()) + QLatin1Char(' ') + texte_reste(Reste::EnPartie));
    }
    // The new draw is in place; what is left aside is removed now or at the next opening.
    if (!efface_reste(ancien) || !efface_reste(nouveau))
        qWarning("Reste d'un ancien tirage dans %s", qPrintable(path_concours));
}

void remplace_dossiers_lettres(const QString &path_concours, const QList<int> &a_retirer,
                               const QList<std::pair<int, ligne_datac>> &nouvelles, int nb_champs, bool table_si_vide)
{
    ensemble_fichiers ensemble;
    ensemble.lettres_retirees = a_retirer;
    ensemble.lettres = nouvelles;
    ensemble.nb_champs = nb_champs;
    ensemble.table_si_vide = table_si_vide;
    remplace_ensemble(path_concours, ensemble);
}

void remplace_renommage(std::function<bool(const QString &, const QString &)> renomme)
{
    renommage() = std::move(renomme);
}

Magasin_datac::Magasin_datac(int nb_champs, const QString &path_concours, const tot_datac &tot, const QString &nom_bd,
                             const QString &nom_table, const QString &numconcours)
    : m_nb_champs(nb_champs), m_path_concours(path_concours), m_tot(tot), m_nom_bd(nom_bd), m_nom_table(nom_table),
      m_numconcours(numconcours)
{
}

QString Magasin_datac::fichier_de_ligne(int cc) const { return fichier_lettre(m_path_concours, cc); }

MajChamps Magasin_datac::prepare_ligne_entiere_datac(int cc, int tour, const datac &line) const
{
    return maj_ligne_entiere(fichier_ligne_entiere(cc), tour, line, m_nb_champs);
}

void Magasin_datac::update_ligne_entiere_datac(int cc, int tour, const datac &line) const
{
    applique({prepare_ligne_entiere_datac(cc, tour, line)});
}

void Magasin_datac::update_ligne_datac(const dico_cc_tour_t &dico_cc_tour) const { update_ligne_datac(m_tot, dico_cc_tour); }

void Magasin_datac::update_ligne_datac(const tot_datac &tot, const dico_cc_tour_t &dico_cc_tour) const
{
    QList<MajChamps> maj;
    for (auto it = dico_cc_tour.cbegin(); it != dico_cc_tour.cend(); ++it) {
        const auto [cc, tour] = it.key();
        for (int y : it.value()) {
            if (cc < 0 || cc >= tot.size() || tour < 0 || tour >= tot.at(cc).size() || y < 0
                || y >= tot.at(cc).at(tour).size())
                throw CarreauError(QStringLiteral("Partie introuvable (ligne %1, tour %2, partie %3).").arg(cc).arg(tour).arg(y));
            maj.append(maj_ligne_entiere(fichier_de_ligne(cc), tour, tot.at(cc).at(tour).at(y), m_nb_champs));
        }
    }
    applique(maj);
}

void Magasin_datac::update_champs(const QString &nom_bd, const QString &nom_table, const QStringList &champs,
                                  const QStringList &valeurs, const QString &ordre) const
{
    applique({{nom_bd, nom_table, champs, valeurs, ordre}});
}

void Magasin_datac::update_fields_noms(const QString &nom_bd, const QString &nom_table, const QStringList &champs,
                                       const QStringList &valeurs, const QString &jeu, const QString &ordre) const
{
    update_champs(nom_bd, nom_table, champs + QStringList{QStringLiteral("jeu")}, valeurs + QStringList{jeu}, ordre);
}

void Magasin_datac::update_tous_les_jeux_datac(int cc, int num_tour, const QStringList &list_jeux) const
{
    applique(maj_jeux(fichier_de_ligne(cc), num_tour, list_jeux));
}

void Magasin_datac::inverse_2_a_2_attribution_des_jeux(int cc, int num_tour, const tour_datac &liste) const
{
    if (liste.size() < 2)
        return;
    const QString fichier = fichier_de_ligne(cc);
    applique({maj_ligne_entiere(fichier, num_tour, liste.at(0), m_nb_champs),
              maj_ligne_entiere(fichier, num_tour, liste.at(1), m_nb_champs)});
}

} // namespace fichiers_datac
