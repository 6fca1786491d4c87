#include "points_window/remise_resultats.h"

#include "common/Messages.h"
#include "points_window/_PARTIES_a_POINTS.h"

namespace remise_resultats {

void ouvre_classement(Parties_a_points *fenetre, const demande_resultats::Demande &demande)
{
    if (demande.fenetre == demande_resultats::Fenetre::Aucune) {
        fenetre->signale(demande.message);
        return;
    }
    // The ranking windows are not part of this program yet: say so.
    fenetre->signale(QStringLiteral("Le classement des tours 1 à %1 s'affichera ici avec les fenêtres de classement, "
                                    "qui ne sont pas encore disponibles.")
                         .arg(demande.tour_max));
}

} // namespace remise_resultats
