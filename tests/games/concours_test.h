#pragma once

#include "draw/types_structure.h"

#include <QString>

// Competitions for the games tests: a structure built by the draw's builders,
// teams 1 to n placed in line A's first round as the draw places them (a bye
// team or a pool's lone team moved on at once), and every file the games
// window reads written into a competition folder.
namespace concours_test {

enum class genre { SANS_poule, AVEC_poules, RATTRAPAGE };

struct demande
{
    genre g = genre::SANS_poule;
    int nb = 0;
    int cas = 1;
    index_cadrages cadrages;
};

// Team t: number "t", first name "NOM<t>", names " NOM<t>, AUTRE<t> ",
// label " Equipe n° t".
QString nom1(int equipe);

// The structure asked for, teams placed (ordinary generator: seed it first).
construction place(const demande &d);

// Writes the draw into the competition folder P (game lines, bags, titles,
// definition with genre_origine and cas_origine, first lane, free lanes, bye
// list, and for pools the first-pool-round routes). Returns the draw.
construction enregistre(const QString &P, const demande &d);

// The earliest round of line A of a family-1 case that may take a cadrage for nb
// teams; -1 when none.
int premier_cadrage_possible(int nb, int cas);

} // namespace concours_test
