#pragma once

#include <QString>

// The keys of a competition's definitions.pickle that the draws and the
// ranking of competitions to points read.
namespace points {

struct DefinitionPoints
{
    QString deroulement;
    QString formation;
    QString composition;
    QString ref_au_tirage; // "Equipe n°" when missing
    bool melees = false;   // composition "Mêlées"
};

// Throws CarreauError when the record is missing or unreadable: no draw or
// ranking is made without it.
DefinitionPoints lecture_definition(const QString &path_concours);

// Players per team by `formation`: "Quadrettes" 4, "Triplettes" 3,
// "Doublettes" 2, anything else 1.
int nb_noms_formation(const QString &formation);

} // namespace points
