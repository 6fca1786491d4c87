/*
 * Builds a rattrapage competition. It starts from construction_ordinaire, then fills the bags of
 * round 0 and the rattrapage and the loser routes from round 0 into the rattrapage, and in CAS 8
 * and 9 the loser routes into line B. Both steps write into the same construction that
 * construction_ordinaire returns.
 */
#include "draw/construit_datac_RATTRAPAGE.h"

#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/outils_construction.h"

#include "common/Hasard.h"

namespace {

constexpr int PREMIER_TOUR = 0;
constexpr int RATTRAPAGE = 1;
constexpr int TROISIEME_TOUR = 2;

// The winners of rounds 1 and 2 share the slots of round 3; the losers of round 1
// make the rattrapage round.
void calcul_tot_list_saquetG_debut(construction &c)
{
    const nbnb t1 = c.structure.at(0).at(PREMIER_TOUR);
    const nbnb t2 = c.structure.at(0).at(RATTRAPAGE);
    tour_datac &premier = c.datac[0][PREMIER_TOUR];
    tour_datac &rattrapage = c.datac[0][RATTRAPAGE];
    QList<int> S = places_melangees(t1.premier + t2.premier);
    QList<int> sac1, sac2;
    // With no bye in round 0 but one in the rattrapage, slot 0 is sent to the back so it falls in
    // the rattrapage share, then given directly to the rattrapage's bye game.
    if (!t1.a_IMPAIR()) {
        if (t2.a_IMPAIR())
            place_en_queue(S, 0);
        sac1 = S.mid(0, t1.premier);
        sac2 = S.mid(t1.premier);
        if (t2.a_IMPAIR()) {
            sac2.removeOne(0);
            met_route_gagnant(rattrapage.last(), {0, 0, TROISIEME_TOUR});
        }
    } else {
        // With a bye in round 0, slot 0 goes straight to its bye game, and the other winners take
        // the next t1.premier - 1 slots.
        place_en_tete(S, 0);
        sac1 = S.mid(1, t1.premier - 1);
        met_route_gagnant(premier.last(), {0, 0, TROISIEME_TOUR}); // the bye team skips the rattrapage
        sac2 = S.mid(t1.premier);
        // When the rattrapage also has a bye, its bye game takes the first slot of its share
        // instead of the bag.
        if (t2.a_IMPAIR())
            met_route_gagnant(rattrapage.last(), {sac2.takeFirst(), 0, TROISIEME_TOUR});
    }
    c.saquets[0][PREMIER_TOUR] = routes_vers(sac1, 0, TROISIEME_TOUR);
    c.saquets[0][RATTRAPAGE] = routes_vers(sac2, 0, TROISIEME_TOUR);

    // Only the first t1.second games get a loser route, so a bye game at the end has none.
    const QList<int> places = places_melangees(t1.second);
    for (int k = 0; k < t1.second; ++k)
        met_route_perdant(premier[k], {places.at(k), 0, RATTRAPAGE});
}

// The rattrapage losers and the losers of round 3 go to line B.
void calcul_line_tupsP_pour_cas_avec_fleche(construction &c, int cas)
{
    const int b2 = c.structure.at(0).at(RATTRAPAGE).second;
    const int b3 = c.structure.at(0).at(TROISIEME_TOUR).second;
    const nbnb B0 = c.structure.at(1).at(0);
    tour_datac &rattrapage = c.datac[0][RATTRAPAGE];
    tour_datac &troisieme = c.datac[0][TROISIEME_TOUR];
    QList<int> places = places_melangees(B0.equipes());
    if (cas == 8) {
        if (B0.a_IMPAIR())
            place_en_tete(places, 0);
        QList<int> perdants_rattrapage = places.mid(0, b2);
        Hasard::melange(perdants_rattrapage);
        // The swap makes the first entry differ from slot 0, and the reversal moves that entry to
        // the last game: [0, 5, 2] swapped to [2, 5, 0] and reversed gives [0, 5, 2].
        if (B0.a_IMPAIR() && b2 >= 2) {
            // Slot 0 never to the loser of the last rattrapage game with a loser.
            if (perdants_rattrapage.first() == 0)
                perdants_rattrapage.swapItemsAt(0, 1 + Hasard::indiceOrdinaire(b2 - 1));
            std::reverse(perdants_rattrapage.begin(), perdants_rattrapage.end());
        }
        for (int k = 0; k < b2; ++k)
            met_route_perdant(rattrapage[k], {perdants_rattrapage.at(k), 1, 0});
        for (int j = 0; j < b3; ++j)
            met_route_perdant(troisieme[j], {places.at(b2 + j), 1, 0});
        return;
    }
    // CAS 9: the rattrapage losers fill B's first round, and the round-3 losers join its winners
    // in B's second round.
    for (int k = 0; k < b2; ++k)
        met_route_perdant(rattrapage[k], {places.at(k), 1, 0});
    const QList<int> reste = partage_tour_suivant(c, 1, 0);
    for (int j = 0; j < b3; ++j)
        met_route_perdant(troisieme[j], {reste.at(j), 1, 1});
}

} // namespace

construction construit_datac_RATTRAPAGE(int nb, int cas, const index_cadrages &list_i_cadrage, int num_premier_jeu)
{
    // Only CAS 7 to 9 of family 2 are accepted here.
    construction c = construction_ordinaire(famille::AVEC_poules, cas, nb, 7, 9, list_i_cadrage, num_premier_jeu, TROISIEME_TOUR);
    calcul_tot_list_saquetG_debut(c);
    if (cas >= 8)
        calcul_line_tupsP_pour_cas_avec_fleche(c, cas);
    return c;
}
