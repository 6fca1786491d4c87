/*
 * Builds, for each round, a list of every team's score difference. The public function sizes one
 * empty list per round and passes each game line to ecarts. ecarts decides whether the game counts
 * under the chosen method. It then writes the signed difference for side A and, unless the line is
 * the bye, the opposite difference for side B.
 */
#include "points/result_Marathon_releve_SCORE.h"

#include "points/releve_commun.h"

namespace result_Marathon_releve_SCORE {

using namespace points;

namespace {

void ecarts(const datac &ligne, QList<int> &tour, bool tempsLimite)
{
    const auto a = score(ligne, champ::pointA);
    const auto b = score(ligne, champ::pointB);
    const auto eqA = numero_equipe(ligne, champ::numEqA);
    const bool bye = est_partie_IMPAIR(ligne);
    if (tempsLimite) {
        if (bye ? !a : (!a || !b))
            return; // a game counts once its two scores are entered
    } else if (!gagne(ligne, champ::rA) && !gagne(ligne, champ::rB)) {
        return;
    }
    // An empty score counts 0. Example: scores 13 and 7 put +6 at team A's slot and -6 at team
    // B's; side A with 13 against an empty B gets +13.
    pose(tour, eqA, a.value_or(0) - b.value_or(0));
    if (!bye)
        pose(tour, numero_equipe(ligne, champ::numEqB), b.value_or(0) - a.value_or(0));
}

} // namespace

QList<QList<int>> Marathon_releve_SCORE_in_tous_les_tours(const ligne_datac &list_datac_parties, int nb_lines_datac,
                                                          const QString &methode_attribution_points, int tour_max,
                                                          int nb_lines_y_compris_annulations)
{
    const bool tempsLimite = methode_attribution_points == TEMPS_LIMITE;
    // Under the time-limit method, the size is at least the line count including cancellations
    // plus one. Otherwise it is twice the line count: 10 lines give 20.
    const int taille = tempsLimite ? std::max(nb_lines_y_compris_annulations + 1, nb_lines_datac) : 2 * nb_lines_datac;
    QList<QList<int>> resultat = listes_vides(list_datac_parties, tour_max, taille);
    for (int t = 0; t < resultat.size(); ++t) {
        for (const datac &ligne : list_datac_parties.at(t))
            ecarts(ligne, resultat[t], tempsLimite);
    }
    return resultat;
}

} // namespace result_Marathon_releve_SCORE
