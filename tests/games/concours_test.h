#pragma once

#include "draw/Construction_datac_parties.h"

#include <QString>

// Competitions for the games tests, drawn and saved by the draw itself: teams
// 1 to n registered, a structure built, the teams placed and everything the
// games window reads written into a competition folder.
namespace concours_test {

enum class genre { SANS_poule, AVEC_poules, RATTRAPAGE };

struct demande
{
    genre g = genre::SANS_poule;
    int nb = 0;
    int cas = 1;
    index_cadrages cadrages;
};

// Team t's first player: "NOM<t>"; its second "AUTRE<t>".
QString nom1(int equipe);

// Draws the competition into folder P (the default definition written first)
// with the ordinary generator: seed it first. Returns what the games window
// opens on.
tirage_des_parties enregistre(const QString &P, const demande &d);

// The earliest round of line A of a family-1 case that may take a cadrage for nb
// teams; -1 when none.
int premier_cadrage_possible(int nb, int cas);

} // namespace concours_test
