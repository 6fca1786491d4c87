#pragma once

#include "draw/types_structure.h"

#include <QString>
#include <array>
#include <optional>

// The rules of the structure chooser, apart from its drawing.

// Which of the nine cases of a family may be shown and chosen for n teams: the
// cases whose structure exists (pools from six teams on, rattrapage from four,
// nothing below three).
std::array<bool, 9> cas_offerts(famille f, int n);

// The cadrage of a line after a click on its round `tour`, the line's rounds
// (without cadrage) being `tours` and its cadrage `actuel`: a click on the
// cadrage round itself, or on a round that cannot take one, leaves the line
// without cadrage; any other click moves the cadrage there.
std::optional<int> cadrage_apres_clic(famille f, int cas, int ligne, const ligne_nbnb &tours,
                                      std::optional<int> actuel, int tour);

// Why a click on round `tour` of line `ligne` places no cadrage, in French;
// empty when the round may take one.
QString refus_cadrage(famille f, int cas, int ligne, const ligne_nbnb &tours, int tour);

// "sans Poule" or "AVEC_poules": the definitions' `genre` of a family.
QString genre_de_famille(famille f);
// "Neant" or "AVEC_poules" (pools and rattrapage): the definitions'
// `deroulement` the chooser records for a family.
QString deroulement_de_famille(famille f);

enum class verdict_go { aucun_cas, incompatible, accepte };

// GO TIRAGE's checks: a case must be selected; in late-entry mode the choice
// keeps to the existing draw (`genre_origine` "SANS_poule", "AVEC_poules" or
// "RATTRAPAGE"): family 1 over family 1, pools over pools, rattrapage over
// rattrapage. A full redraw may take any family.
verdict_go verifie_go_tirage(bool apres_coup, const QString &genre_origine, famille f, std::optional<int> cas);
