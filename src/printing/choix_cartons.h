#pragma once

#include "printing/Imprime_CartonPoules_avec_traits_vierge.h"

#include <QList>
#include <QString>
#include <variant>

// The two scorecard commands besides "all pools": the cards of the pools the
// organizer types (a lost or spoilt stack printed again), and sheets of blank
// cards for teams written in by hand.
namespace choix_cartons {

// Most blank sheets one command prints: a slip of the keyboard stays small.
constexpr int NB_FEUILLES_MAX = 50;

// The pool numbers of a first pool round, in the order of its pools.
QList<int> numeros_des_poules(const tour_datac &premier_tour);

// The pools typed: numbers and ranges ("3", "5-8", "5 à 8") separated by
// blanks, commas or semicolons, each kept once, in ascending order; or the
// French message of what is wrong (nothing typed, a word that is no number or
// range, a pool the competition does not hold).
std::variant<QList<int>, QString> lecture_poules(const QString &texte, const QList<int> &poules);

// The scorecards of the pools `choisies` only: their games I and P, whole.
Imprime_CartonPoules_avec_traits_vierge::Arguments des_poules(Imprime_CartonPoules_avec_traits_vierge::Arguments a,
                                                              const QList<int> &choisies);

// The number of blank sheets typed, from 1 to NB_FEUILLES_MAX, or the French
// message of what is wrong.
std::variant<int, QString> lecture_nb_feuilles(const QString &texte);

// `nb_feuilles` sheets of blank cards: no game, no title, the competition's
// struck-out rounds and stack references kept.
Imprime_CartonPoules_avec_traits_vierge::Arguments vierges(Imprime_CartonPoules_avec_traits_vierge::Arguments a,
                                                           int nb_feuilles);

} // namespace choix_cartons
