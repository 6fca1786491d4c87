#pragma once

#include "common/datac.h"

#include <QString>
#include <QStringList>

// Taking back a result of the games-to-points window: which double click
// offers the cancel, and what the cancel empties. The rounds of a
// competition to points are all drawn in advance, so a result there sends
// nobody on and its cancel touches its own game line only.
namespace annulation_points {

// What the double-clicked game depends on besides its line.
struct Contexte
{
    bool marathon = false;
    // The teams that forfeited by the round shown (Marathon): their games are final.
    QStringList abandons;
    // The competition has gone on in direct elimination.
    bool phase_elimination = false;
    // Then: a knock-out game whose winner's next game has no result yet
    // (elimination_points::annulable); the points rounds are never cancelled.
    bool annulable_elimination = false;
};

// continue_Double_Button_case: whether a double click on a cell showing
// `texte` of game `partie` opens the cancel dialog. Never on an empty cell,
// a bye game, an undecided game or a forfeited team's game; once the
// competition has gone on in direct elimination, only as its knock-out
// rounds allow.
bool dialogue_permis(const datac &partie, const QString &texte, const Contexte &c);

// efface_resultat: results, scores and call marks of both sides emptied;
// the classification points stay until the next result rewrites them.
void efface_resultat(datac &partie);

} // namespace annulation_points
