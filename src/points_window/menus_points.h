#pragma once

#include <QList>
#include <QString>

enum class GenrePoints;

// The menu bar of the games-to-points window by kind, composition and
// whether the competition has gone on in direct elimination: its buttons
// left to right ("Quitter" last, at the right end) and their entries.
// Entries whose screens belong to other commands (the Marathon points
// table, lane renumbering) are added with them.
namespace menus_points {

struct Entree
{
    QString texte;   // as shown
    QString nom;     // the action's object name
    QString cascade = QString(); // the label of the cascade that holds it; empty: in the drop-down itself
    bool operator==(const Entree &) const = default;
};

struct Bouton
{
    QString texte;
    QString nom;
    QList<Entree> entrees;
    bool operator==(const Bouton &) const = default;
};

// `ajout_un_nom`: a rotating mêlée whose first round has a player count that
// takes one more name into its only doublette (Etat_points::calcul_nbT_nbD_MT).
QList<Bouton> barre(GenrePoints genre, const QString &composition, bool a_elimin, bool ajout_un_nom = false);

} // namespace menus_points
