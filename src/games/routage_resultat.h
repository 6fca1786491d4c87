#pragma once

#include "draw/types_structure.h"
#include "stores/fichiers_datac.h"

#include <QList>
#include <functional>
#include <optional>

// The routing of a result: the clicked team wins its game; winner and loser
// move on through their routes (fixed by the draw, kept apart for the first
// pool round, or a slot drawn from the round's bag) and a team that lands
// facing a bye goes one step further at once.
namespace routage_resultat {

// What routing needs besides the game lines.
struct contexte
{
    // genre_origine "AVEC_poules": line A's first round takes its routes from `routes_poule1`.
    bool poules = false;
    // tot_list_12_13_14_15_16_17_18: per game of line A's first round, its
    // fields 12 to 18 as texts; a game without entry keeps the routes it holds.
    QList<QStringList> routes_poule1;
    // The bag of a round (lecture_saquet_pionG).
    std::function<saquet(int cc, int tour)> lecture_saquet;
};

// A bag rewritten by an operation: (line, round) and the bag's new content.
using saquet_modifie = std::optional<std::pair<std::pair<int, int>, QList<route>>>;

// What one click changed.
struct resultat_clic
{
    bool enregistre = false;                      // false: the click recorded nothing
    fichiers_datac::dico_cc_tour_t parties;       // every game line changed
    saquet_modifie saquet;                        // the bag drawn from, after the draw
};

// Adds game y of round `tour` of line cc to `parties` once.
void note_partie(fichiers_datac::dico_cc_tour_t &parties, int cc, int tour, int y);

// The route held in fields `pion` to `pion` + 2 (12 winner's, 16 loser's); none
// when the slot is "" or "?". Fields that do not make a slot of an existing
// game throw CarreauError.
std::optional<route> route_de(const tot_datac &tot, const datac &partie, int pion);

// continue_clic_case: game y of round `tour` of line cc is won by side A
// (`cote_A`) or B. A game that is decided, a bye, or whose teams are not both
// known records nothing. Otherwise the result is written into the game, winner
// and loser are moved in `tot`, and what changed is returned; the caller stores
// it. A move that would place a team where no slot is open, or over another
// team, throws CarreauError: `tot` may then be half changed, and the caller
// puts back its copy.
resultat_clic continue_clic_case(tot_datac &tot, const contexte &ctx, int cc, int tour, int y, bool cote_A);

} // namespace routage_resultat
