#include "points/stockage_tours.h"

#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/SqliteFile.h"
#include "common/ValueFile.h"
#include "stores/fichiers_datac.h"

#include <QCborArray>
#include <QDir>

namespace points {

void remplace_tours(const QString &fichier, const ligne_datac &tours, const std::function<void()> &avant_validation)
{
    fichiers_datac::verifie_longueurs({tours}, champ::NB_POINTS);
    SqliteFile db(fichier, SqliteFile::Mode::ReadWrite);
    SqliteTransaction transaction(db);
    for (const QString &table : db.roundTables()) {
        int n = 0;
        if (SqliteFile::isRoundTable(table, &n) && n >= tours.size())
            db.execute(QStringLiteral("DROP TABLE %1").arg(table));
    }
    fichiers_datac::ecrit_tours(db, tours, champ::NB_POINTS, true);
    if (avant_validation)
        avant_validation();
    transaction.commit();
}

namespace {
QString chemin_titres(const QString &path_concours)
{
    return cheminJoint(path_concours, QStringLiteral("tot_list_titres.pickle"));
}
} // namespace

void enregistre_titres(const QString &path_concours, const QList<QStringList> &titres)
{
    QCborArray lignes;
    for (const QStringList &ligne : titres)
        lignes.append(ValueFile::fromStringList(ligne));
    ValueFile::write(chemin_titres(path_concours), lignes);
}

QList<QStringList> lecture_titres(const QString &path_concours)
{
    const QString chemin = chemin_titres(path_concours);
    if (!ValueFile::exists(chemin))
        throw CarreauError(QStringLiteral("Les titres des tours du concours sont introuvables (%1) : "
                                          "le concours ne peut pas être ouvert.")
                               .arg(QDir::toNativeSeparators(chemin)));
    const QCborValue valeur = ValueFile::read(chemin);
    const auto forme_inattendue = [&chemin] {
        return CarreauError(QStringLiteral("Le fichier %1 n'a pas la forme attendue ; il est laissé tel quel.")
                                .arg(QDir::toNativeSeparators(chemin)));
    };
    if (!valeur.isArray())
        throw forme_inattendue();
    QList<QStringList> titres;
    for (const QCborValue &ligne : valeur.toArray()) {
        if (!ligne.isArray())
            throw forme_inattendue();
        titres.append(ValueFile::toStringList(ligne));
    }
    return titres;
}

} // namespace points
