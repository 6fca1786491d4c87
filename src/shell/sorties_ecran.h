#pragma once

#include "common/datac.h"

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

// Closes `fenetre` and opens the registration window in a late mode
// ("apres_coup", "apres_coup_et_retirage"), which its construction records;
// the other arguments are the registration window's. On failure the reason
// is shown on `fenetre`, which stays.
void retour_inscriptions(QWidget *fenetre, const QString &nom_logo, const QString &path_concours, const QString &mode,
                         const QString &genre_origine = QString(), const QString &cas_origine = QString(),
                         const tot_datac &datac_origine = {}, int nb_Poules3 = 0);

} // namespace sorties_ecran
