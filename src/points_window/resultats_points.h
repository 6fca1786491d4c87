#pragma once

#include "common/datac.h"
#include "stores/fichiers_datac.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

enum class GenrePoints;

// The rules of a result in the games-to-points window, on game lines in
// memory: where a click leads by kind and mode, the keyed result of a game to
// a score to reach, the immediate win, the Marathon's two scores with their
// classification points, its forfeits, the card games' totals and bye
// credits, and the keys the score keypad offers. The window stores what
// these change.
namespace resultats_points {

// Where a click on a team of an undecided game leads.
enum class Voie {
    Victoire_immediate, // scores not counted, or the elimination phase
    Marathon,           // both scores keyed
    Gagnant_perdant,    // the clicked side wins, the loser's score is keyed
    Cartes,             // each side's total keyed on the card keypad
};

// By mode first (elimination phase, scores not counted), then by kind: the
// Marathon path is taken by the method label "PARTIES À TEMPS LIMITÉ".
Voie voie_du_clic(GenrePoints genre, bool phase_elimination, bool points_en_compte, const QString &texte_methode);

// An undecided game whose two teams are known: the one a click may open.
bool partie_ouvrable(const datac &partie);

// The number keys of the points keypad: 20 (0 to 19), more for a score to
// reach above 19 (score to reach + 1).
int nb_touches(int score_max);
// The highest key enabled: the Marathon offers 0 to the score to reach, and
// 0 to one below once a side holds it; the other kinds the loser's scores,
// 0 to one below.
int touche_max(bool marathon, int score_max, bool un_cote_au_score_max);

// A digit typed on the keyboard while the points keypad is shown, `tampon`
// holding the digits typed before: the key it makes as soon as no further
// digit could make a key up to `max`; none while more may follow. A number
// beyond `max` is no key: it stays in `tampon` to be shown, makes nothing, and
// the next digit starts a new number.
std::optional<int> frappe(QString &tampon, int chiffre, int max);
// `tampon` holds a number beyond `max`, refused.
bool est_refusee(const QString &tampon, int max);

// The score to reach as a number: 13 when empty or unreadable.
int score_max_entier(const QString &score_max);

// The clicked side wins with the score to reach, the loser gets `n`; the
// score settings in force go into fields 34 and 35.
void resultat_gagnant_perdant(datac &partie, bool gagnant_A, const QString &score_max, int n,
                              const QString &score_IMPAIR);

// The clicked side wins without scores (both emptied).
void victoire_immediate(datac &partie, bool gagnant_A);

// The Marathon points table: the default [5, 3, 2, 5, 5, 8, 13] when missing
// or too short for a result (fewer than 3 entries); else as stored.
QList<int> table_pt_marathon(const std::optional<QList<int>> &stockee);
QList<int> table_pt_marathon_defaut();

// A Marathon game with both scores: drawn "E" (table[2] each), a win at the
// score to reach (table[0]) or below it (table[1]), the loser 0.
void resultat_marathon(datac &partie, int a, int b, int score_max, const QList<int> &table);

// A Marathon forfeit: the team on side A (`cote_A`) or B of game y of round
// `tour` of letter A gives up. In that game and in its game of every later
// round it loses 0 and its opponent wins with table[6] and table[4]
// classification points; a later bye is lost 0 to 0 on both sides, and so is
// a later game against a team that forfeited before. The team's number joins
// the forfeit list of that round and every later one. Returns the games
// changed and the new list.
struct resultat_abandon
{
    fichiers_datac::dico_cc_tour_t parties;
    QList<QStringList> abandons;
};
resultat_abandon abandon_marathon(tot_datac &tot, int tour, int y, bool cote_A, const QList<int> &table,
                                  const QList<QStringList> &abandons);

// Card games: both totals known and different: the higher wins, the fields
// 6, 7, 26 and 27 are written with the score settings in 34 and 35. False
// (nothing written) when they are equal.
bool resultat_cartes(datac &partie, int a, int b, const QString &score_max, const QString &score_IMPAIR);

// The card keypad's display after one more digit: at most 5 digits, no
// leading zero.
QString ajoute_chiffre(const QString &affichage, int chiffre);

// The bye credit of card games: from round `tour` on, every bye game of
// letter A (side B "IMPAIR") is won by its team with `credit` points against
// none. Returns the games changed.
fichiers_datac::dico_cc_tour_t credit_IMPAIR_cartes(tot_datac &tot, int tour, int credit, const QString &score_max,
                                                     const QString &score_IMPAIR);

} // namespace resultats_points
