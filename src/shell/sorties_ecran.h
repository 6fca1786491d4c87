#pragma once

#include <QString>

class QWidget;

// The ways out that the games windows share: back to the main menu (or
// straight to another competition at its stage) and the bank window over the
// window. A failure is shown on the window, which then stays.
namespace sorties_ecran {

// Closes `fenetre` and opens the main menu of `dossier_courant`, or, when
// `num` > 0, competition `num` at its stored stage without showing the menu.
void affiche_feuille_gestion_des_concours(QWidget *fenetre, const QString &nom_logo, const QString &dossier_courant,
                                          int num);

// The bank window over `fenetre`, which stays open beneath.
void affiche_banque(QWidget *fenetre, const QString &nom_logo);

// The registration window, and the mêlée formation window, of the
// competition in their read-only mode over `fenetre`, which stays open beneath.
void consultation_inscriptions(QWidget *fenetre, const QString &nom_logo, const QString &path_concours);
void consultation_formations(QWidget *fenetre, const QString &nom_logo, const QString &path_concours);

} // namespace sorties_ecran
