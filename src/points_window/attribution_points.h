#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class Etat_points;

// The Marathon points table ("ATTRIBUTION DES POINTS"): what a win at the
// score to reach, a win below it, a draw, a bye and a forfeit are worth, and
// the goal average credited for a bye and against a forfeit. One table in
// banquesCR/pt_marathon.pickle serves every competition.
namespace attribution_points {

constexpr int NB_VALEURS = 7;

// The label of each value, in the table's order (two lines for the last two).
const QList<QStringList> &libelles();

// What the dialog shows: the stored table when it holds seven whole numbers,
// else the defaults [5, 3, 2, 5, 5, 8, 13] (the main menu's first table has four).
QList<int> table_affichee(const std::optional<QList<int>> &stockee);

// The seven fields read as whole numbers from 0 to 999. On the first field
// that is not one, `erreur` says which (and `champ` is its index) and
// `table` stays empty.
struct Lecture
{
    QList<int> table;
    QString erreur;
    int champ = -1;
};
Lecture lecture_champs(const QStringList &textes);

// The dialog opens for a Marathon only, while no game of round `tour` of
// letter A has a result other than the bye's.
bool dialogue_permis(const Etat_points &etat, int tour);

// The confirmed table: written to pt_marathon.pickle, the score to reach
// written as the draws read it, and carried from round `tour` on into the
// game lines (with a bye: its score 5, its goal average and points stored
// whole in every bye line). All or nothing: when a write fails the files are
// put back as they were, the lines stay as stored, and CarreauError is thrown.
void enregistre(Etat_points &etat, int tour, const QList<int> &table);

} // namespace attribution_points
