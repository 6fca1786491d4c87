#include "points/stockage_tours.h"

#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/SqliteFile.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QDir>
#include <QFileInfo>

namespace points {
namespace {

QString creation_table(int n)
{
    QStringList colonnes;
    for (const QString &nom : noms_champs_datac(champ::NB_POINTS))
        colonnes.append(nom + QStringLiteral(" TEXT"));
    return QStringLiteral("CREATE TABLE tour%1 (%2)").arg(n).arg(colonnes.join(QStringLiteral(", ")));
}

QString insertion(int n)
{
    QStringList marques;
    for (int i = 0; i < champ::NB_POINTS; ++i)
        marques.append(QStringLiteral("?"));
    return QStringLiteral("INSERT INTO tour%1 VALUES (%2)").arg(n).arg(marques.join(QStringLiteral(",")));
}

} // namespace

QString chemin_sql(const QString &path_concours, const QString &lettre)
{
    return cheminJoint(cheminJoint(path_concours, lettre), lettre + QStringLiteral(".sql"));
}

void ecrit_tours(SqliteFile &db, const ligne_datac &tours)
{
    for (const QString &table : db.roundTables())
        db.execute(QStringLiteral("DROP TABLE %1").arg(table));
    for (int n = 0; n < tours.size(); ++n) {
        for (const datac &ligne : tours.at(n)) {
            if (ligne.size() != champ::NB_POINTS)
                throw CarreauError(QStringLiteral("Ligne de partie incomplète : le tirage n'est pas enregistré."));
        }
        db.execute(creation_table(n));
        db.executeMany(insertion(n), tours.at(n));
    }
}

void remplace_tours(const QString &chemin, const ligne_datac &tours, const std::function<void()> &avant_validation)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    SqliteFile db(chemin);
    SqliteTransaction transaction(db);
    ecrit_tours(db, tours);
    if (avant_validation)
        avant_validation();
    transaction.commit();
}

void enregistre_dossier_neuf(const QString &path_concours, const QString &lettre, const ligne_datac &tours)
{
    const QString dossier = cheminJoint(path_concours, lettre);
    const QString neuf = dossier + QStringLiteral(".nouveau");
    const QString ancien = dossier + QStringLiteral(".ancien");
    QDir(neuf).removeRecursively();
    QDir(ancien).removeRecursively();
    remplace_tours(cheminJoint(neuf, lettre + QStringLiteral(".sql")), tours);

    const bool avaitAncien = QFileInfo::exists(dossier);
    if (avaitAncien && !QDir().rename(dossier, ancien)) {
        QDir(neuf).removeRecursively();
        throw CarreauError(QStringLiteral("Le dossier %1 du concours est occupé : le tirage n'est pas enregistré.").arg(lettre));
    }
    if (!QDir().rename(neuf, dossier)) {
        if (avaitAncien)
            QDir().rename(ancien, dossier);
        QDir(neuf).removeRecursively();
        throw CarreauError(QStringLiteral("Le tirage n'a pas pu être enregistré dans le dossier %1.").arg(lettre));
    }
    if (avaitAncien && !QDir(ancien).removeRecursively())
        qWarning("Ancien dossier %s non supprimé", qPrintable(ancien));
}

ligne_datac lecture_tours(const QString &chemin)
{
    ligne_datac tours;
    if (!QFileInfo(chemin).isFile())
        return tours;
    SqliteFile db(chemin, SqliteFile::Mode::ReadOnly);
    for (const QString &table : db.roundTables())
        tours.append(db.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table)));
    return tours;
}

void enregistre_titres(const QString &path_concours, const QList<QStringList> &titres)
{
    QCborArray lignes;
    for (const QStringList &ligne : titres)
        lignes.append(ValueFile::fromStringList(ligne));
    ValueFile::write(cheminJoint(path_concours, QStringLiteral("tot_list_titres.pickle")), lignes);
}

} // namespace points
