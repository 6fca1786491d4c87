#pragma once

#include <QList>
#include <QString>

enum class GenrePoints;

// The menu bar of the games-to-points window by kind, composition and
// whether the competition has gone on in direct elimination: its buttons
// left to right ("Quitter" last, at the right end) and their entries.
namespace menus_points {

struct Entree
{
    QString texte; // as shown
    QString nom;   // the action's object name; "" for a separator
    QString cascade; // "": in the drop-down itself; else in its cascade of that title
    Entree() = default;
    Entree(const QString &t, const QString &n, const QString &c = QString()) : texte(t), nom(n), cascade(c) {}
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
