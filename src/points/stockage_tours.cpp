/*
 * Writes round data to disk. remplace_tours drops the surplus round tables of a game-line SQLite
 * file and writes the given rounds, all in one transaction. enregistre_titres turns each title
 * line into one entry of a QCborArray and writes it to the competition folder.
 */
#include "points/stockage_tours.h"

#include "common/Paths.h"
#include "common/SqliteFile.h"
#include "common/ValueFile.h"
#include "stores/fichiers_datac.h"

#include <QCborArray>

namespace points {

void remplace_tours(const QString &fichier, const ligne_datac &tours, const std::function<void()> &avant_validation)
{
    fichiers_datac::verifie_longueurs({tours}, champ::NB_POINTS);
    SqliteFile db(fichier, SqliteFile::Mode::ReadWrite);
    SqliteTransaction transaction(db);
    for (const QString &table : db.roundTables()) {
        int n = 0;
        // Every table numbered at or beyond the new round count is dropped. With 3 rounds, for
        // example, tour3 and above go, so no table outlives a shorter list.
        if (SqliteFile::isRoundTable(table, &n) && n >= tours.size())
            db.execute(QStringLiteral("DROP TABLE %1").arg(table));
    }
    fichiers_datac::ecrit_tours(db, tours, champ::NB_POINTS, true);
    if (avant_validation)
        avant_validation();
    transaction.commit();
}

void enregistre_titres(const QString &path_concours, const QList<QStringList> &titres)
{
    QCborArray lignes;
    for (const QStringList &ligne : titres)
        lignes.append(ValueFile::fromStringList(ligne));
    ValueFile::write(cheminJoint(path_concours, QStringLiteral("tot_list_titres.pickle")), lignes);
}

} // namespace points
