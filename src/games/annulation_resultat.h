#pragma once

#include "games/routage_resultat.h"

#include <optional>

// Taking back a result entered by mistake, while nothing has been played after
// it: the game is pending again, its winner and loser leave the games they were
// sent to (and the game beyond a bye they were carried through), a slot drawn
// from the round's bag goes back into it, and the lanes of the games left with
// one team are freed.
namespace annulation_resultat {

// A game of the competition: line, round, index in its round.
struct position
{
    int cc = 0;
    int tour = 0;
    int y = 0;
    friend bool operator==(const position &, const position &) = default;
};

// voir_si_aval_resultat_non_valide_concours_lettre_courante: true when the
// games that game y's winner and loser were sent to have no result yet (a bye
// they were carried through is judged by the game it leads to); a route that
// is empty or "?" passes.
bool voir_si_aval_resultat_non_valide(const tot_datac &tot, int cc, int tour, int y);

// Whether game y can be taken back: it exists, is decided, is no bye, and the
// games after it are undecided.
bool annulable(const tot_datac &tot, int cc, int tour, int y);

// The pending game, other than game `p`, that holds the lane of game `p`; none
// when `p` has no lane or no other pending game holds it. A game of the first
// pool round shares its lane with the same pool's game of the second round by
// design: never a conflict between those two; any other game holding it is.
std::optional<position> jeu_pris_ailleurs(const tot_datac &tot, bool poules, const position &p);

// The reminder of a double click on game y: when its winner's slot (field 12)
// is side A of a bye game whose side A carries the paid mark "X", that bye
// game's label (field 5), since taking the result back takes the mark away
// with the team; none otherwise (a route that is empty, "?" or broken included).
std::optional<QString> IMPAIR_pointe_en_aval(const tot_datac &tot, int cc, int tour, int y);

struct resultat_annulation
{
    fichiers_datac::dico_cc_tour_t parties;                                  // every game line changed
    routage_resultat::saquet_modifie saquet;                                 // the bag with the slot back
};

// continue_efface_resultat: takes back the result of game y of round `tour`
// of line cc, which must be annulable (CarreauError otherwise, `tot`
// untouched). The game loses its result, call marks and check-off marks; its
// winner and loser leave their next games (only where they stand there: a
// slot held by another team is left alone), as well as the game beyond a bye
// they were carried through, which loses its result too. A winner's slot
// drawn from the round's bag (the round has a bag and the game is no bye)
// goes back into it and the game's route reads "?" again; fixed routes stay.
// The lanes of the games left short of a team are emptied, except the second
// pool round's, which the draw numbered with the first's. Changes `tot` in
// memory; the caller stores what is returned.
resultat_annulation continue_efface_resultat(tot_datac &tot, const routage_resultat::contexte &ctx, int cc, int tour,
                                             int y);

} // namespace annulation_resultat
