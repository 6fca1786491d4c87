#pragma once

#include "common/datac.h"

#include <QString>
#include <QStringList>

// Team texts and blocks shared by the draws of competitions to points and the
// merge of late teams.
namespace points {

// Field i of a team line, or the empty text when the line is shorter.
QString champ_ou_vide(const QStringList &ligne, int i);

// The names text of a team: a blank, the trimmed first name, then ", " and
// each following trimmed name as long as the next one is not blank; a closing
// blank unless four names were added.
QString calcul_v2_ou_v22(const QStringList &equipe);

// The seven fields of one side of a game line (fields 0 to 6, or 20 to 26).
constexpr int TAILLE_BLOC = 7;
using bloc_equipe = QStringList;

// Copies a block onto side A (offset 0) or side B (offset champ::B).
void pose_bloc(datac &ligne, int offset, const bloc_equipe &bloc);
bloc_equipe lit_bloc(const datac &ligne, int offset);

} // namespace points
