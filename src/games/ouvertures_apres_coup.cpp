/*
 * Tells the user over `parties` that the name change is not available yet, names that message for
 * lookup, and returns false.
 */
#include "games/ouvertures_apres_coup.h"

#include "common/Messages.h"

namespace ouvertures_apres_coup {

bool ouvre_changement_nom(QWidget *parties, const QString &)
{
    affiche_erreur(parties, CHANGE_NOM_A_VENIR)->setObjectName(QStringLiteral("msg_change_nom_a_venir"));
    return false;
}

} // namespace ouvertures_apres_coup
