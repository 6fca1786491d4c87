/*
 * Gives each team its ranking points for every round of a points competition. One scoring rule,
 * chosen from the method text, is applied to all lines. Each line adds its points at the teams'
 * numbers in the round's list, so two games of one team in a round add up.
 */
#include "points/result_Marathon_releve_POINTS.h"

#include "points/releve_commun.h"

namespace result_Marathon_releve_POINTS {

using namespace points;

namespace {

// Reaching this score counts as a full win worth 3; a win below it earns 2.
constexpr int SCORE_MARATHON = 13;

void points_temps_limite(const datac &ligne, QList<int> &tour)
{
    const auto eqA = numero_equipe(ligne, champ::numEqA);
    const auto a = score(ligne, champ::pointA);
    if (est_partie_IMPAIR(ligne)) {
        if (a)
            ajoute(tour, eqA, 2);
        return;
    }
    const auto b = score(ligne, champ::pointB);
    if (!a || !b)
        return; // a game counts once its two scores are entered
    const auto eqB = numero_equipe(ligne, champ::numEqB);
    int pA = 0;
    int pB = 0;
    // The cases are checked in order, so 13 to 13 is a draw giving 1 each. Examples: 13 to 9 gives
    // A 3, 11 to 8 gives A 2, 7 to 10 gives B 2.
    if (*a == *b)
        pA = pB = 1;
    else if (*a == SCORE_MARATHON)
        pA = 3;
    else if (*b == SCORE_MARATHON)
        pB = 3;
    else
        (*a > *b ? pA : pB) = 2;
    ajoute(tour, eqA, pA);
    ajoute(tour, eqB, pB);
}

void points_victoires(const datac &ligne, QList<int> &tour)
{
    // At most one side is credited per line; a line where neither result reads G gives nothing.
    if (gagne(ligne, champ::rA))
        ajoute(tour, numero_equipe(ligne, champ::numEqA), 1);
    else if (gagne(ligne, champ::rB))
        ajoute(tour, numero_equipe(ligne, champ::numEqB), 1);
}

} // namespace

QList<QList<int>> Marathon_releve_POINTS_in_tous_les_tours(const ligne_datac &list_datac_parties, int nb_lines_datac,
                                                           const QString &methode_attribution_points, int tour_max,
                                                           int)
{
    // Each round's list has nb_lines_datac + 1 places, so team number nb_lines_datac is still
    // counted.
    QList<QList<int>> resultat = listes_vides(list_datac_parties, tour_max, nb_lines_datac + 1);
    // The comparison is exact; any other text, empty included, selects the wins rule.
    const bool tempsLimite = methode_attribution_points == TEMPS_LIMITE;
    for (int t = 0; t < resultat.size(); ++t) {
        for (const datac &ligne : list_datac_parties.at(t))
            tempsLimite ? points_temps_limite(ligne, resultat[t]) : points_victoires(ligne, resultat[t]);
    }
    return resultat;
}

} // namespace result_Marathon_releve_POINTS
