/*
 * Collects each team's entered score for every round of a card-game competition into per-round
 * lists indexed by team number.
 */
#include "points/result_JEU_DE_CARTES_releve_SCORE.h"

#include "points/releve_commun.h"

namespace result_JEU_DE_CARTES_releve_SCORE {

using namespace points;

QList<QList<int>> JEU_DE_CARTES_releve_SCORE_in_tous_les_tours(const ligne_datac &list_datac_parties,
                                                               int nb_lines_datac, int tour_max)
{
    QList<QList<int>> resultat = listes_vides(list_datac_parties, tour_max, nb_lines_datac);
    for (int t = 0; t < resultat.size(); ++t) {
        for (const datac &ligne : list_datac_parties.at(t)) {
            if (const auto a = score(ligne, champ::pointA))
                pose(resultat[t], numero_equipe(ligne, champ::numEqA), *a);
            // A bye's pointB is the missing opponent's score, so it is credited to no team.
            if (const auto b = score(ligne, champ::pointB); b && !est_partie_IMPAIR(ligne))
                pose(resultat[t], numero_equipe(ligne, champ::numEqB), *b);
        }
    }
    return resultat;
}

} // namespace result_JEU_DE_CARTES_releve_SCORE
