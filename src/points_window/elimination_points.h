#pragma once

#include "draw/types_structure.h"
#include "elimination/fichiers_elimination.h"
#include "stores/fichiers_datac.h"

#include <QCborValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Etat_points;

// The knock-out rounds of a competition to a score to reach that has gone on
// in direct elimination, played in the games-to-points window: brackets A
// (its points rounds 0 to tme - 1, then its knock-out rounds), B and C
// (knock-out rounds only), tme being tour_max_elimination. A win sends the
// winner to an open slot of a later round drawn from the bracket's bag
// (saquet_pionsCC<b>.pickle), a bye reached on the way is played through at
// once, and a cancel gives the slot back. The functions on `tot` change game
// lines in memory only; enregistre_* store one change whole (see Etat_points).
namespace elimination_points {

// One bracket's bags: list x holds the open slots into which the winners of
// its knock-out round x are drawn.
using saquets_tableau = fichiers_elimination::saquets_bracket;

// "saquet_pionsCC<b>.pickle", in the competition folder.
QString nom_saquet(int b);
// The bags of bracket b; none when the file is missing. A file that is not
// a list of lists of three whole numbers throws CarreauError.
std::optional<saquets_tableau> lecture_saquet_pionsCC(const QString &path_concours, int b);
QCborValue valeur_saquet(const saquets_tableau &sac);
// The bags of bracket b as the game lines `tot` want them (tme:
// tour_max_elimination): as stored, less the slots taken, and where a round
// has fewer slots than games waiting for one, given the open slots. A bag
// file missing (for a bracket of two rounds or more) or damaged is made again
// from the game lines alone, and `avis` tells the organizer so. No bags for
// a bracket without a file and with fewer than two knock-out rounds.
struct saquets_du_tableau
{
    std::optional<saquets_tableau> sacs;
    bool differe = false; // from the file, or the file lost
    QString avis;
};
saquets_du_tableau saquets_accordes(const QString &path_concours, const tot_datac &tot, int b, int tme);
// At opening: every bracket's bags made to agree with the game lines and
// written where they differ. Returns what the organizer is to be told.
QStringList accorde_saquets(const QString &path_concours, const tot_datac &tot, int tme);

// A knock-out round: every round of B and C, the rounds of A from tme on.
bool tour_knock_out(int b, int tour, int tme);
// Its number among the bracket's knock-out rounds: tour - tme in A, tour in B and C.
int numero_elimination(int b, int tour, int tme);
// The bracket's final: a round of one game that is not a cadrage.
bool est_finale(const tour_datac &parties, const QString &titre);

// tire_au_saquet_pionG: the index in `L` of the slot drawn for team `eq`,
// T being the bye slot of the next round (when it has a bye), `deja_IMPAIR`
// the bracket's teams that already had a bye and `attendus` the results
// still pending in the round once this one is entered. A team that had a bye
// gets the first slot that is not T (T only when alone). Otherwise, with 2 to
// 4 slots left, T comes with one chance in |L| (index 0 of a list of indexes
// shuffled twice with the ordinary generator), any other slot at random;
// with fewer than 5 results pending T is sought over up to 100 draws; else
// one draw. Draws are uniform from the strong source. None for an empty L.
std::optional<int> tire_au_saquet_pionG(const QList<route> &L, const std::optional<route> &T, const QString &eq,
                                        const QStringList &deja_IMPAIR, int attendus);

struct changement
{
    fichiers_datac::dico_cc_tour_t parties;  // every game line changed
    std::optional<saquets_tableau> saquet;   // the bracket's bags, to write
};

// Side A (`cote_A`) or B wins game y of knock-out round `tour` of bracket b,
// titled `titre`. The final records the win alone. Otherwise a slot is drawn
// from the bag of the round: the winner's route takes it (fields 12 to 14),
// its team (fields 0, 1, 2, 5 of its side) goes onto that slot, and a bye
// game reached there is won at once, its team going onto side A of game 0
// of the round after. A game already decided or short of a team changes
// nothing. CarreauError, `tot` untouched, when no slot can be drawn (no
// bag, none left for the round: the game stays undecided), in the last
// points round, or when the slot drawn is not open.
changement victoire(tot_datac &tot, std::optional<saquets_tableau> sac, int b, int tour, int y, bool cote_A, int tme,
                    const QString &titre);

// voir_si_aval_resultat_non_valide for the elimination phase: game y is a
// decided knock-out game, no bye, and the game its winner reached (through
// a bye it was carried past) has no result.
bool annulable(const tot_datac &tot, int b, int tour, int y, int tme);

// action_touche_ANNULATION_pour_ELIMINATION_AVEC_saquet and the erasing that
// follows: game y is undecided again (results, scores, call marks, winner's
// route), its winner leaves the slot it reached, and the bye it was carried
// through is undone with the game after it; the slot goes back at the end of
// its list of the bag (a missing bag is made anew rather than the slot
// lost). The game keeps its lane unless another pending game holds it now.
// CarreauError, `tot` untouched, when the game cannot be taken back.
changement annulation(tot_datac &tot, std::optional<saquets_tableau> sac, int b, int tour, int y, int tme);

// What the window does: the win or the cancel of game y of round `tour` of
// bracket b, the bracket's lane pass (once the knock-out rounds were built)
// and the bag, stored as one change: one transaction, the bag written after
// the commit. CarreauError with memory and store unchanged when it cannot
// be done or stored.
void enregistre_victoire(Etat_points &etat, int b, int tour, int y, bool cote_A);
void enregistre_annulation(Etat_points &etat, int b, int tour, int y);

} // namespace elimination_points
