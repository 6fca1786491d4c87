/*
 * Works out the "Après coup" menu's entries. A pool competition below case 7 offers late teams
 * only while its draw has pools of three, and any other competition always offers them. Chosen
 * teams allow a name change; other teams allow a composition change.
 */
#include "games/apres_coup_parties.h"

#include "draw/fusion_apres_coup.h"

namespace apres_coup_parties {

bool poules_de_quatre(const QString &genre_origine, int cas_origine)
{
    return genre_origine == QStringLiteral("AVEC_poules") && cas_origine < 7;
}

entrees calcul_entrees(const QString &genre_origine, int cas_origine, bool choisies, const tot_datac &tot)
{
    entrees e;
    if (poules_de_quatre(genre_origine, cas_origine))
        e.incorporation_IMPAIR = quota_retardataires(genre_origine, cas_origine, tot) > 0;
    else
        e.retardataires = true;
    e.composition = !choisies;
    e.change_nom = choisies;
    return e;
}

int quota_retardataires(const QString &genre_origine, int cas_origine, const tot_datac &tot)
{
    // An empty draw or an empty line A gives 0, as any other competition does.
    if (!poules_de_quatre(genre_origine, cas_origine) || tot.isEmpty() || tot.first().isEmpty())
        return 0;
    return nb_Poules3(tot.first().first());
}


} // namespace apres_coup_parties
