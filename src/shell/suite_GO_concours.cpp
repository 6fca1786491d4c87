// The main menu's GO buttons and the opening of a competition at its stage.

#include "shell/_GESTION_DES_CONCOURS.h"

#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "shell/ecrans_suivants.h"
#include "shell/identite_club.h"
#include "shell/routage_concours.h"
#include "shell/suppression_concours.h"

#include <QGridLayout>
#include <QPushButton>

namespace {

ecrans_suivants::Cible cible(routage_concours::Ecran ecran)
{
    using routage_concours::Ecran;
    using ecrans_suivants::Cible;
    switch (ecran) {
    case Ecran::Inscriptions:
        return Cible::Inscriptions;
    case Ecran::Parties:
        return Cible::Parties;
    case Ecran::Parties_a_points:
        return Cible::Parties_a_points;
    case Ecran::Definitions:
    case Ecran::Aucun:
        break;
    }
    return Cible::Definitions;
}

} // namespace

void Gestion::creation_bouton_GO(int N, QGridLayout *grille, int colonne)
{
    const QFont police = Polices::police(QStringLiteral("arial"), 12, true);
    auto *GO = new QPushButton(QStringLiteral("GO"), grille->parentWidget());
    GO->setObjectName(QStringLiteral("GO_%1").arg(N));
    GO->setFont(police);
    GO->setFixedWidth(largeur_caracteres(police, 3) + 8);
    GO->setCursor(Qt::PointingHandCursor);
    GO->setProperty("creneau", N);
    GO->installEventFilter(this);
    connect(GO, &QPushButton::clicked, this, [this, N] { GO_pour_suite_concours(N); });
    grille->addWidget(GO, N, colonne);
    grille->setColumnMinimumWidth(colonne + 1, 4);
    m_lignes[N - 1].GO = GO;
}

void Gestion::GO_pour_suite_concours(int N)
{
    try {
        m_creneaux.date_au_GO(N);
    } catch (const CarreauError &e) {
        // A competition that is there opens all the same (on a folder that
        // accepts only reads, to be looked at); a new one is not made.
        if (!m_creneaux.a_un_concours(N)) {
            affiche_erreur_ecran(e.message());
            return;
        }
        qWarning("%s", qPrintable(e.message()));
    }
    suite_GO_pour_suite_concours(N);
    // The menu stayed: the slot shows its new date.
    if (isVisible() && N <= m_lignes.size())
        affiche_ligne(N);
}

void Gestion::suite_GO_pour_suite_concours(int N)
{
    ferme_saisie_date();
    Ecran *suivant = nullptr;
    QStringList notes;
    try {
        // Read again: logo.pickle follows the file, not what the banner showed.
        const routage_concours::Ouverture ouverture = routage_concours::prepare_suite_concours(
            m_dossier_courant, N, identite_club::lit_nom_logo(), m_effaceur ? *m_effaceur : Effaceur::systeme());
        const routage_concours::Route &route = ouverture.route;
        notes = ouverture.notes;
        if (route.ecran == routage_concours::Ecran::Aucun) {
            reste_sur_le_menu(routage_concours::message_ouverture(
                m_dossier_courant, N,
                QStringLiteral("L'étape « %1 » est inconnue : le concours n'est pas ouvert.").arg(ouverture.etape)));
            return;
        }
        m_mode = route.mode;
        ecrans_suivants::Demande demande;
        demande.nom_logo = m_nom_logo;
        demande.path_concours = ouverture.path_concours;
        demande.feuille_a_fermer = this;
        demande.mode = route.mode;
        demande.tot_list_datac_parties = ouverture.tot_list_datac_parties;
        demande.tot_list_titres = ouverture.tot_list_titres;
        suivant = ecrans_suivants::construit(cible(route.ecran), demande);
    } catch (const CarreauError &e) {
        reste_sur_le_menu(routage_concours::message_ouverture(m_dossier_courant, N, e.message()));
        return;
    }
    if (!suivant) {
        reste_sur_le_menu(ecrans_suivants::PAS_DISPONIBLE);
        return;
    }
    passe_la_main(this, suivant);
    // A journal set aside at the reopening: said on the screen that opened.
    if (!notes.isEmpty())
        affiche_erreur(suivant, notes.join(QStringLiteral("\n\n")));
}

void Gestion::reste_sur_le_menu(const QString &message)
{
    // A menu constructed by another screen to jump to a competition was never
    // shown: it is shown now, so that the organizer sees why and can go on.
    if (!isVisible()) {
        try {
            commandement();
        } catch (const CarreauError &e) {
            qWarning("%s", qPrintable(e.message()));
        }
    }
    affiche_erreur_ecran(message);
}
