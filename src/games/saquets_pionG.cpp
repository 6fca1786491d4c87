#include "games/saquets_pionG.h"

#include "common/Paths.h"
#include "common/ValueFile.h"
#include "draw/fichiers_du_tirage.h"

namespace saquets_pionG {

saquet lecture_saquet_pionG(const QString &path_concours, int cc, int tour)
{
    return fichiers_du_tirage::lecture_valeur_saquet(
        ValueFile::read(cheminJoint(path_concours, fichiers_du_tirage::chemin_saquet(cc, tour))));
}

void enregistre_list_tupG(const QString &path_concours, int cc, int tour, const saquet &sac)
{
    ValueFile::write(cheminJoint(path_concours, fichiers_du_tirage::chemin_saquet(cc, tour)),
                     fichiers_du_tirage::valeur_saquet(sac));
}

} // namespace saquets_pionG
