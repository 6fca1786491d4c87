#include "games/ouvertures_apres_coup.h"

#include "common/Messages.h"
#include "formation/_FORMATION_MELEES.h"

namespace ouvertures_apres_coup {

bool ouvre_modification_composition(QWidget *parties, const ArgumentsFormation &)
{
    affiche_erreur(parties, COMPOSITION_A_VENIR)->setObjectName(QStringLiteral("msg_composition_a_venir"));
    return false;
}

bool ouvre_changement_nom(QWidget *parties, const QString &)
{
    affiche_erreur(parties, CHANGE_NOM_A_VENIR)->setObjectName(QStringLiteral("msg_change_nom_a_venir"));
    return false;
}

} // namespace ouvertures_apres_coup
