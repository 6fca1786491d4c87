#pragma once

#include "draw/types_structure.h"

// Pieces shared by the structure builders.

// The text of a whole number; those of small numbers are made once and shared, as
// a structure writes them by the million.
QString nombre(int n);

// The slots 0 to n - 1 in random order (ordinary generator).
QList<int> places_melangees(int n);

// Moves slot s of `places` to the front or to the back.
void place_en_tete(QList<int> &places, int s);
void place_en_queue(QList<int> &places, int s);

// The routes (s, ligne, tour) for the slots s, in order.
QList<route> routes_vers(const QList<int> &places, int ligne, int tour);

void met_route_gagnant(datac &partie, const route &r);
void efface_route_gagnant(datac &partie);
void met_route_perdant(datac &partie, const route &r);

// Side B becomes the bye placeholder and the game has no lane.
void met_partie_IMPAIR(datac &partie);

// Lanes first, first + 1, ... by game index; a bye keeps its "--------".
void numerote_jeux(tour_datac &tour, int num_premier_jeu);

// The empty game lines of line `ligne`: per round `premier` games, each with its
// `ordre` and a winner route "?" to be drawn; in a round flagged in `avec_IMPAIR`
// the last game is the bye, its winner going to slot 0 of the next round; the
// winner of the final goes nowhere.
ligne_datac lignes_vides(const ligne_nbnb &tours, int ligne, const QList<bool> &avec_IMPAIR);

// The bye flags of a line: every round whose first number is greater than its second.
QList<bool> drapeaux_IMPAIR(const ligne_nbnb &tours);

// The bags of rounds `debut` to the second-last of line `ligne`, each shuffled:
// the slots of the next round, without slot 0 after a bye (the bye team's). Around
// a cadrage at round c (c - 1 >= debut): of the p slots of round c + 1, the cadrage
// winners draw K (the cadrage's games); the winners of round c - 1 draw the other
// p - K (exempt, two rounds on) and the 2K cadrage slots, but slot 0 of the
// cadrage when round c - 1 has a bye: its bye team plays the cadrage from there.
void saquets_ordinaires(saquets_ligne &saquets, const ligne_nbnb &tours, int ligne,
                        std::optional<int> cadrage, int debut);

// Shares the slots of round t + 1 of line `ligne` between the winners of round t,
// whose bag they become (slot 0 left to a bye team), and teams coming from another
// round or line: the rest, returned in random order.
QList<int> partage_tour_suivant(construction &c, int ligne, int t);

// An empty bag list for a line: one absent bag per round that has a next round.
saquets_ligne saquets_vides(const ligne_nbnb &tours);

// The common start of the family 1 and rattrapage builders: case `cas` (one of
// `premier_cas` to `dernier_cas`) of family f for nb teams with its cadrages and
// titles, the empty game lines of every line, lanes in line A's first round, and
// the ordinary bags of line A from round `debut_A` and of the other lines from
// their first round. CarreauError as structure_exigee and cadrages_exiges.
construction construction_ordinaire(famille f, int cas, int nb, int premier_cas, int dernier_cas,
                                    const index_cadrages &demandes, int num_premier_jeu, int debut_A);
