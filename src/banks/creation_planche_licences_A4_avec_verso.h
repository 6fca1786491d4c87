#pragma once

#include "banks/planche_licences.h"
#include "common/Paths.h"

// The sheet of member cards recto and verso side by side, 5 pairs a page, folded along the dotted line.
namespace creation_planche_licences_A4_avec_verso {

// Writes cartes_A4.pdf in the working folder for the cards, in their order
// (`nbCartes` is not needed). Throws CarreauError when it cannot be written.
void aller(const QList<planche_licences::Carte> &cartes, int nbCartes = 0, const Paths &paths = Paths::current());

} // namespace creation_planche_licences_A4_avec_verso
