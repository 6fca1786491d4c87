#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The next opponent shown when the pointer rests on the winner of a decided
// knock-out game of the games-to-points window: whom it meets, in which
// letter and round, on which lane.
namespace survol_elimination {

struct Adversaire
{
    QString adversaire; // the opponent's shown text; empty while not yet known
    QString complement; // "<letter>- <round title> ", then "Jeu" when a lane number follows
    QString jeu;        // that lane number, empty when lanes are not numbered or none is given
    bool operator==(const Adversaire &) const = default;
};

// continue_recherche_adversaire_elimination: side A (`cote_A`) or B of game y
// of round `tour` of letter cc, on a knock-out round (tme being
// tour_max_elimination), when that side won and its route holds a slot. The
// winner meets side B's text of the game reached on an even slot (side A's
// on an odd one). On side A, a bye reached means the team plays on at once:
// "(IMPAIR) " and side B of game 0 of the round after; a bye game hovered
// shows side B of game 0 of the round after the one shown. `titres` are the
// round titles per letter ("Tour n° <round + 1>" where none is stored).
std::optional<Adversaire> recherche_adversaire(const tot_datac &tot, const QList<QStringList> &titres,
                                               bool jeux_numerotes, int cc, int tour, int y, bool cote_A, int tme);

} // namespace survol_elimination
