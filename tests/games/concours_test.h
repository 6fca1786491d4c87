#pragma once

#include "draw/Construction_datac_parties.h"
#include "games/annulation_resultat.h"

#include <functional>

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

// Registers teams 1 to nb in P's INSCRIPTIONS.sql, as the draw sees them:
// players NOM<t> and AUTRE<t>, the second of club CLUB<t> with licence
// LIC<t>. Returns the lines written.
QList<QStringList> enregistre_inscriptions(const QString &P, int nb);

// Draws the competition into folder P (the default definition written first)
// with the ordinary generator: seed it first. Returns what the games window
// opens on.
tirage_des_parties enregistre(const QString &P, const demande &d);

// The late-entry draw of folder P's competition: the structure is built for
// d (d.nb counting the late teams), and the last `L` teams of 1 to d.nb are
// the late ones, merged into the stored draw. Returns what the games window
// opens on.
tirage_des_parties ajoute_retardataires(const QString &P, const demande &d, int L);

using annulation_resultat::position;

// A game that takes a result click: undecided, no bye, both teams known.
bool jouable(const datac &g);

// Plays a competition to its end through `clic` (line, round, game, side A
// won), any playable game of `tot` at random with the ordinary generator,
// until none is left; `apres` runs after each click and stops the play when
// it returns false. Returns the games clicked, in order.
QList<position> joue_tout(const tot_datac &tot, const std::function<void(const position &, bool)> &clic,
                          const std::function<bool()> &apres = {});

// The bags of every round of `tot` as stored in folder P, each sorted.
tot_list_saquetG saquets_tries(const QString &P, const tot_datac &tot);

// `tot` with every lane emptied.
tot_datac sans_jeux(tot_datac tot);

// The earliest round of line A of a family-1 case that may take a cadrage for nb
// teams; -1 when none.
int premier_cadrage_possible(int nb, int cas);

} // namespace concours_test
