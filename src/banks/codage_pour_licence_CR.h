#pragma once

#include "banks/lineAdherent.h"

#include <optional>

// The player code `LicenceCR` of a player line, from its name, first name and
// birth date: month × 31 + day on three digits, the year from its third digit,
// the first four characters of the name and of the first name (blanks
// removed, in capitals), "0" added up to 13 characters. Nothing when the birth
// date gives no day and month numbers (the caller then stores an empty code).
std::optional<QString> encodage_pour_licence(const lineAdherent &line);

// Sets field 22 from encodage_pour_licence (empty when no code), extending a
// shorter line to 23 values first.
void met_code_licenceCR(lineAdherent &line);
