#pragma once

#include "common/datac.h"

#include <QString>
#include <optional>

// The one-line notes shown under some buttons of the points window's menu
// bar while the pointer is on them.
namespace notes_menus_points {

// verifie_tous_les_nom_presents_et_aucun_resultat_valide: "disabled" at the
// first game with a result whose side B is not the bye, or with a blank team
// number on either side; else "normal".
QString verifie_tous_les_nom_presents_et_aucun_resultat_valide(const tour_datac &tour);

// What the notes depend on.
struct Etat
{
    tour_datac tour;                 // the round shown
    bool points_modifiables = true;  // the points-counted switch may change
    QString affichage_clubs;         // "OUI" or "NON"
    int resultats_attendus = 0;      // pending games of the round shown
};

struct Note
{
    QString texte;
    QString famille;
    bool gras = false;
    QString couleur;
    int y = 37; // from the top of the window
};

// The note of the button named `bouton` (its object name), or none.
std::optional<Note> note(const QString &bouton, const Etat &e);

} // namespace notes_menus_points
