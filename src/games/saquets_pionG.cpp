/*
 * Reads and writes one round's bag file through ValueFile, at the path fichiers_du_tirage gives
 * under the competition folder. The plain reader and writer hand the value straight to the draw's
 * converters. lecture_stricte sorts a file into listed, none, missing or damaged, and rethrows
 * only a failed disk read.
 */
#include "games/saquets_pionG.h"

#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "draw/fichiers_du_tirage.h"

#include <QCborArray>

namespace saquets_pionG {

QString chemin(const QString &path_concours, int cc, int tour)
{
    return cheminJoint(path_concours, fichiers_du_tirage::chemin_saquet(cc, tour));
}

saquet lecture_saquet_pionG(const QString &path_concours, int cc, int tour)
{
    return fichiers_du_tirage::lecture_valeur_saquet(ValueFile::read(chemin(path_concours, cc, tour)));
}

void enregistre_list_tupG(const QString &path_concours, int cc, int tour, const saquet &sac)
{
    ValueFile::write(chemin(path_concours, cc, tour), fichiers_du_tirage::valeur_saquet(sac));
}

sac_lu lecture_stricte(const QString &path_concours, int cc, int tour)
{
    const QString fichier = chemin(path_concours, cc, tour);
    if (!ValueFile::exists(fichier))
        return {};
    QCborValue v;
    try {
        v = ValueFile::read(fichier);
    } catch (const ValueFile::LectureImpossible &) {
        // The disk did not give it: not a damaged bag to make again.
        throw;
    } catch (const CarreauError &e) {
        // A CarreauError while reading is logged and reported as damaged, not thrown.
        qWarning("%s", e.what());
        return {sac_lu::Etat::Abime, {}};
    }
    if (v.isNull())
        return {sac_lu::Etat::Aucun, {}};
    if (!v.isArray())
        return {sac_lu::Etat::Abime, {}};
    sac_lu lu{sac_lu::Etat::Liste, {}};
    for (const QCborValue &t : v.toArray()) {
        const QCborArray a = t.toArray();
        // Every entry must be an array of exactly three integers; one bad entry marks the whole
        // file damaged.
        if (!t.isArray() || a.size() != 3 || !a.at(0).isInteger() || !a.at(1).isInteger() || !a.at(2).isInteger())
            return {sac_lu::Etat::Abime, {}};
        // The three integers fill route in field order: slot, line, round.
        lu.contenu.append({int(a.at(0).toInteger()), int(a.at(1).toInteger()), int(a.at(2).toInteger())});
    }
    return lu;
}

} // namespace saquets_pionG
