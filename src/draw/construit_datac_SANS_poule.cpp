#include "draw/construit_datac_SANS_poule.h"

#include "draw/outils_construction.h"

#include "common/Hasard.h"

namespace {

// The losers of the first round of line k fill the first round of line k + 1.
void perdants_du_premier_tour(construction &c, int k)
{
    const int second = c.structure.at(k).at(0).second;
    const QList<int> places = places_melangees(second);
    for (int y = 0; y < second; ++y)
        met_route_perdant(c.datac[k][0][y], {places.at(y), k + 1, 0});
}

// CAS 3 and 6: the losers of A's second round join the winners of B's first round
// in B's second round; B's first round has fixed winner routes and no bag.
void jonction_ligne_B(construction &c)
{
    const nbnb B0 = c.structure.at(1).at(0);
    const nbnb B1 = c.structure.at(1).at(1);
    const int L = c.structure.at(0).at(1).second;
    QList<int> ordre = places_melangees(B1.equipes());
    QList<int> pertes, W;
    if (B0.a_IMPAIR()) {
        if (B1.a_IMPAIR())
            place_en_queue(ordre, 2 * B1.second); // B1's bye goes to a B0 winner who played
        ordre.removeOne(0);
        pertes = ordre.mid(0, L);
        W = ordre.mid(L);
        Hasard::melange(W);
        W.append(0); // the bye team of B0 keeps slot 0
    } else {
        pertes = ordre.mid(0, L);
        W = ordre.mid(L);
    }
    for (int y = 0; y < L; ++y)
        met_route_perdant(c.datac[0][1][y], {pertes.at(y), 1, 1});
    for (int y = 0; y < B0.premier; ++y)
        met_route_gagnant(c.datac[1][0][y], {W.at(y), 1, 1});
    c.saquets[1][0] = std::nullopt;
}

// CAS 5: the losers of A's second round and of B's first round make C's first round.
void jonction_ligne_C(construction &c)
{
    const int B01 = c.structure.at(0).at(1).second;
    const int B10 = c.structure.at(1).at(0).second;
    QList<int> ordre = places_melangees(B01 + B10);
    if (c.structure.at(1).at(0).a_IMPAIR())
        place_en_queue(ordre, 0);
    for (int y = 0; y < B01; ++y)
        met_route_perdant(c.datac[0][1][y], {ordre.at(y), 2, 0});
    for (int y = 0; y < B10; ++y)
        met_route_perdant(c.datac[1][0][y], {ordre.at(B01 + y), 2, 0});
}

} // namespace

construction construit_datac_SANS_poule(int nb, int cas, const index_cadrages &list_i_cadrage, int num_premier_jeu)
{
    construction c = construction_ordinaire(famille::SANS_poule, cas, nb, 1, 9, list_i_cadrage, num_premier_jeu, 0);

    // Lines whose first-round losers feed the next line, per case.
    static const int nb_lignes_nourricieres[] = {0, 1, 1, 2, 2, 2, 3, 4, 5};
    for (int k = 0; k < nb_lignes_nourricieres[cas - 1]; ++k)
        if (!(cas == 5 && k == 1))
            perdants_du_premier_tour(c, k);
    if (cas == 3 || cas == 6)
        jonction_ligne_B(c);
    if (cas == 5)
        jonction_ligne_C(c);
    return c;
}
