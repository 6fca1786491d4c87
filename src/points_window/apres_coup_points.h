#pragma once

#include "common/datac.h"

#include <QString>

// What the late teams of a competition to points may not undo.
namespace apres_coup_points {

// Merging late teams draws every round after the first again: refused (the
// reason, in French) while one of those rounds of letter A holds a result
// other than a bye's, which the new pairings would lose. Empty when allowed.
QString refus_retardataires(const ligne_datac &lettre_A);

} // namespace apres_coup_points
