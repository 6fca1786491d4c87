/*
 * Decides what showing a round's results leads to. For Melees tournantes, both scores must parse
 * as integers before the results window opens. Other kinds open the table once navigation_points
 * counts no result left to enter, and the Marathon skips that count. Otherwise a French message
 * says why, and fenetre keeps its default.
 */
#include "points_window/demande_resultats.h"

#include "points_window/etat_points.h"
#include "points_window/navigation_points.h"

namespace demande_resultats {

Demande affiche_resultat(GenrePoints genre, const tour_datac &tour_montre, int num_tour_courant, bool elimination,
                         const QString &score_max, const QString &score_IMPAIR)
{
    Demande d;
    // The current round counted from 1.
    d.tour_max = num_tour_courant + 1;
    d.elimination = elimination;
    if (genre == GenrePoints::Melees_tournantes) {
        bool ok_max = false, ok_imp = false;
        d.score_max = score_max.trimmed().toInt(&ok_max);
        d.score_IMPAIR = score_IMPAIR.trimmed().toInt(&ok_imp);
        if (!ok_max || !ok_imp) {
            d.message = QStringLiteral("Le score à atteindre ou le score de l'équipe exempte n'est pas un nombre : "
                                       "le classement ne peut pas être calculé.");
            return d;
        }
        d.fenetre = Fenetre::Resultats;
        return d;
    }
    // The Marathon always counts zero results left to enter, so it always reaches the table.
    const int attendus = genre == GenrePoints::Marathon
                             ? 0
                             : navigation_points::calcul_nb_resultats_attendus(tour_montre, int(tour_montre.size())).attendus;
    if (attendus != 0) {
        // Example: three results still to enter give "Il reste 3 résultats à saisir dans ce tour."
        d.message = attendus == 1 ? QStringLiteral("Il reste 1 résultat à saisir dans ce tour.")
                                  : QStringLiteral("Il reste %1 résultats à saisir dans ce tour.").arg(attendus);
        return d;
    }
    d.fenetre = Fenetre::Tableau;
    return d;
}

} // namespace demande_resultats
