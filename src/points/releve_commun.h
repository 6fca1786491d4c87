#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>
#include <optional>

// Shared pieces of the per-round result readers of competitions to points.
namespace points {

inline const QString TEMPS_LIMITE = QStringLiteral("PARTIES À TEMPS LIMITÉ");
inline const QString X_POINTS_ATTEINTS = QStringLiteral("PARTIES EN X POINTS ATTEINTS");

// The whole number of a score field; nothing when the field is empty or holds
// no whole number.
std::optional<int> score(const datac &ligne, int f);

// The team number of a side (field 0 or 20); nothing for a blank or "IMPAIR".
std::optional<int> numero_equipe(const datac &ligne, int f);

// A bye game: side B is "IMPAIR", or side B is blank and its label reads "IMPAIR".
bool est_partie_IMPAIR(const datac &ligne);

bool gagne(const datac &ligne, int fResultat);

// One list of `taille` zeros per round read: rounds 0 to tour_max - 1, or
// all the rounds when there are fewer.
QList<QList<int>> listes_vides(const ligne_datac &tours, int tour_max, int taille);

// Sets or adds `valeur` at a team's place; a team outside the list is ignored.
void pose(QList<int> &liste, std::optional<int> equipe, int valeur);
void ajoute(QList<int> &liste, std::optional<int> equipe, int valeur);

} // namespace points
