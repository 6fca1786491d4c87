#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>
#include <QStringList>

// The players' ranking of a rotating mêlée: each player is credited with the
// games won and the goal average of the team he played in, round by round.
// The window and its printout both show these rows.
namespace classement_joueurs_MT {

struct Tour
{
    int PG = 0;    // 1 when the player's side won the game
    int Score = 0; // the game's point difference seen from his side
    bool operator==(const Tour &) const = default;
};

struct Ligne_joueur
{
    int rang = 0;
    QString nom;
    int NbPG = 0; // games won
    int GAV = 0;
    QList<Tour> par_tour; // one per counted round
    bool operator==(const Ligne_joueur &) const = default;
};

// Every name (trimmed, once) of the registration lines of the competition,
// struck-out lines left out. CarreauError when the store cannot be read.
QStringList joueurs_inscrits(const QString &path_concours);

// Ranks the players over rounds tour_min to tour_max - 1 of line A. Every
// registered player has a row (0 everywhere when he played no counted game);
// a player met in a counted game and not registered has one too, so that no
// result is lost. For each game of each counted round:
// - wins: every player of a side marked "G" gains 1, with or without scores;
// - goal average, only when both scores are entered: side A marked "G" or
//   "P" against a team gives each side its score minus the other's; side A
//   marked "G" on the bye gives score_max - score_IMPAIR.
// Sorted by wins, goal average, then name, all descending (names compared by
// character codes); equal wins and goal average share a rank (1, 1, 3).
QList<Ligne_joueur> classement(const ligne_datac &list_datac_parties, int tour_min, int tour_max,
                               const QStringList &inscrits, int score_max, int score_IMPAIR);

} // namespace classement_joueurs_MT
