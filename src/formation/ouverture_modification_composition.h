#pragma once

#include <QString>

class QWidget;
class Formations_affichee;

// "Après coup > Modification de la Composition" of the two games windows:
// the formation window opened to change the teams of a drawn mêlée. A simple
// mêlée opens in "sans_fermer_inscriptions" on its stored teams (names
// changed, added, swapped), a rotating mêlée in "apres_coup" on its stored
// rounds (one player added to the doublette); the window is given every game
// line of the competition and hands back to the games window by SUITE.
// On success `parent` (the games window) is closed and the formation window
// returned, shown; otherwise the reason is shown over `parent`, which stays,
// and nullptr is returned.
Formations_affichee *ouvre_modification_composition(QWidget *parent, const QString &dossierConcours);
