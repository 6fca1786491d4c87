#pragma once

#include <QString>

namespace points {

// The score settings a draw of games to a score to reach or of card games
// copies into its game lines.
struct ReglagesScore
{
    int S = 13; // the score to reach (scoreMAX)
    int I = 6;  // the score of the missing opponent of a bye (scoreIMP, pointB of the bye)
    int W = 13; // the points of the bye's winner (pointA of the bye)
};

inline const QString JEU_DE_CARTES = QStringLiteral("Jeu de cartes");

// The card game's lines always carry 1200, a bye won 700 to 500.
ReglagesScore reglages_jeu_de_cartes();

// Reads the settings of the kind `deroulement` from the shared folder
// CLASSIQUE, creating the missing files of the score to reach (13, or 1200 for
// the card game) and, for the card game, of its bye score (500). The bye score
// of the other kinds defaults to 6 when missing or empty; its file is created
// only when `creePointB` is set. Throws CarreauError when a file cannot be
// read or written.
ReglagesScore lecture_reglages_score(const QString &deroulement, bool creePointB = false);

// Writes the score to reach of the kind `deroulement` (the card game's own
// file for the card game) as the draws read it, and, when `avec_IMPAIR` and
// the kind is not the Marathon, the bye opponent's score. Values that are not
// whole numbers are not written. Throws CarreauError when a file cannot be written.
void enregistre_reglages_score(const QString &deroulement, const QString &score_max, const QString &score_IMPAIR,
                               bool avec_IMPAIR);

} // namespace points
