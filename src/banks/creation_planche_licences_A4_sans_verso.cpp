/*
 * Writes the cards on A4 sheets without a verso to the member-card path through
 * planche_licences::ecrit_planche, ignoring the card count.
 */
#include "banks/creation_planche_licences_A4_sans_verso.h"

#include "banks/cartes_membre.h"

namespace creation_planche_licences_A4_sans_verso {

void aller(const QList<planche_licences::Carte> &cartes, int /*nbCartes*/, const Paths &paths)
{
    planche_licences::ecrit_planche(cartes_membre::chemin_cartes_A4(paths), cartes, planche_licences::SANS_VERSO,
                                    cartes_membre::chemin_verso(paths));
}

} // namespace creation_planche_licences_A4_sans_verso
