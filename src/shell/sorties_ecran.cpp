/*
 * Opens the screens a games window leaves for: the main menu or a competition at its stage, the
 * bank, and the registration and formation windows, either read-only or in a late mode. Each
 * function builds the next screen inside a try, so a CarreauError raised while building it is
 * shown on the calling window, which then stays open.
 */
#include "shell/sorties_ecran.h"

#include "common/Ecran.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "shell/ecrans_suivants.h"
#include "formation/_FORMATION_MELEES.h"
#include "registrations/_INSCRIPTIONS.h"
#include "stores/mode_etape.h"

#include <QEventLoopLocker>

namespace sorties_ecran {

void affiche_feuille_gestion_des_concours(QWidget *fenetre, const QString &nom_logo, const QString &dossier_courant,
                                          int num)
{
    Gestion *gestion = nullptr;
    try {
        // The menu is built before the window closes, so a failure here leaves the calling window
        // open with the message.
        gestion = new Gestion(nom_logo, dossier_courant);
    } catch (const CarreauError &e) {
        affiche_erreur(fenetre, e.message());
        return;
    }
    // The application goes on while no screen is shown for a moment.
    QEventLoopLocker garde;
    fenetre->close();
    try {
        if (num > 0)
            gestion->suite_GO_pour_suite_concours(num);
        else
            gestion->commandement();
    } catch (const CarreauError &e) {
        // The calling window is already closed at this point, so the menu itself is shown and
        // carries the message.
        qWarning("%s", e.what());
        gestion->show();
        affiche_erreur(gestion, e.message());
    }
}

void affiche_banque(QWidget *fenetre, const QString &nom_logo)
{
    ecrans_suivants::Demande demande;
    demande.nom_logo = nom_logo;
    Ecran *banque = nullptr;
    try {
        banque = ecrans_suivants::construit(ecrans_suivants::Cible::Tableur, demande);
    } catch (const CarreauError &e) {
        affiche_erreur(fenetre, e.message());
        return;
    }
    // When construit returns no screen, the window is told PAS_DISPONIBLE and stays open, just as
    // on a failure.
    if (!banque) {
        affiche_erreur(fenetre, ecrans_suivants::PAS_DISPONIBLE);
        return;
    }
    fenetre->setFocus();
    banque->commandement();
}

void consultation_inscriptions(QWidget *fenetre, const QString &nom_logo, const QString &path_concours)
{
    try {
        // The new window is not kept here; commandement_consultation opens it over the calling
        // window.
        auto *inscriptions = new Inscriptions(nom_logo, path_concours, mode_etape::CONSULTATION);
        inscriptions->commandement_consultation();
    } catch (const CarreauError &e) {
        affiche_erreur(fenetre, e.message());
    }
}

void retour_inscriptions(QWidget *fenetre, const QString &nom_logo, const QString &path_concours, const QString &mode,
                         const QString &genre_origine, const QString &cas_origine, const tot_datac &datac_origine,
                         int nb_Poules3)
{
    try {
        // The hand-over happens only once the constructor has returned, so a throw leaves
        // `fenetre` as it was.
        Ecran::passe_la_main(fenetre, new Inscriptions(nom_logo, path_concours, mode, genre_origine, cas_origine,
                                                       datac_origine, nb_Poules3));
    } catch (const CarreauError &e) {
        affiche_erreur(fenetre, e.message());
    }
}

void consultation_formations(QWidget *fenetre, const QString &nom_logo, const QString &path_concours)
{
    try {
        // Only the name, the folder and the consultation mode are set; the other arguments keep
        // their defaults.
        ArgumentsFormation a;
        a.nom_logo = nom_logo;
        a.path_concours = path_concours;
        a.mode = mode_etape::CONSULTATION;
        auto *formation = new Formations_affichee(a);
        formation->commandement_consultation();
    } catch (const CarreauError &e) {
        affiche_erreur(fenetre, e.message());
    }
}

} // namespace sorties_ecran
