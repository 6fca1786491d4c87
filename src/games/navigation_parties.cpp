/*
 * Holds the counts the games window uses to show one round of one line: results still expected,
 * whether late changes are open, the grid's row count per line, the shown rows per line and round,
 * and the scroll offset kept within the round. Each function only reads the game list it is given.
 */
#include "games/navigation_parties.h"

#include <algorithm>

namespace navigation_parties {

resultats_attendus calcul_nb_resultats_attendus(const tour_datac &tour)
{
    resultats_attendus r;
    for (const datac &g : tour) {
        // A game with a blank rA counts as expected. A bye whose rA is "G" counts as a won bye.
        // Any other game counts in neither.
        if (g.value(champ::rA).isEmpty())
            ++r.attendus;
        else if (g.value(champ::rA) == QStringLiteral("G") && est_IMPAIR(g))
            ++r.IMPAIR_gagnes;
    }
    return r;
}

bool apres_coup_permis(const tot_datac &tot, int num_tour_courant)
{
    if (num_tour_courant != 0 || tot.isEmpty() || tot.first().isEmpty())
        return false;
    const tour_datac &premier = tot.first().first();
    const resultats_attendus r = calcul_nb_resultats_attendus(premier);
    // For example, 9 games with one bye won and 8 blank rA give 8 == 9 - 1, so late changes are
    // open.
    return r.attendus == premier.size() - r.IMPAIR_gagnes;
}

int calcul_NBL(const tot_datac &tot)
{
    const int n = tot.isEmpty() || tot.first().isEmpty() ? 0 : int(tot.first().first().size());
    // For example, 25 games give 11, 4 games give 5, and an empty line A gives 1.
    return std::min(n, 10) + 1;
}

int nb_lignes_grille(const tot_datac &tot, int cc, int NBL)
{
    // Line A, and any cc past the last line, gets NBL - 1 rows.
    if (cc == 0 || cc >= tot.size())
        return NBL - 1;
    int plus_grand = 0;
    for (const tour_datac &tour : tot.at(cc))
        plus_grand = std::max(plus_grand, int(tour.size()));
    return std::min(NBL - 1, plus_grand);
}

QList<QList<int>> calcul_tot_list_contre(const tot_datac &tot, int NBL)
{
    QList<QList<int>> contre;
    for (const ligne_datac &ligne : tot) {
        QList<int> l;
        for (const tour_datac &tour : ligne)
            l.append(std::min(int(tour.size()), NBL - 1));
        contre.append(l);
    }
    return contre;
}

int offset_borne(int offset, int nb_parties, int nb_lignes)
{
    // The max is applied last, so a round shorter than the grid gives 0. For example, offset 12
    // with 15 games and 10 rows gives 5.
    return std::max(0, std::min(offset, nb_parties - nb_lignes));
}

} // namespace navigation_parties
