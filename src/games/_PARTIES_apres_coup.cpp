// The "Après coup" menu of the games window: late teams, a new draw, a
// mêlée's composition, a player's name.
#include "games/_PARTIES.h"

#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "formation/ouverture_modification_composition.h"
#include "games/apres_coup_parties.h"
#include "games/navigation_parties.h"
#include "shell/sorties_ecran.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QMenu>
#include <QToolButton>

// Builds the drop-down under m_menu_Apres_coup. apres_coup_parties::calcul_entrees decides which
// optional entries appear, working from the original genre and case, whether the definitions are
// not a mêlée, and the whole draw. The new-draw submenu is added in every case.
void Parties::creation_menu_apres_coup()
{
    QMenu *menu = menu_deroulant(m_menu_Apres_coup);
    // Adds an action with its text and object name to menu m, so menus and tests can find it. Its
    // triggered signal is connected with this window as context, so the connection ends when the
    // window is destroyed.
    const auto entree = [this](QMenu *m, const QString &texte, const QString &nom, auto &&action) {
        QAction *a = m->addAction(texte);
        a->setObjectName(nom);
        connect(a, &QAction::triggered, this, action);
    };
    const apres_coup_parties::entrees e = apres_coup_parties::calcul_entrees(
        m_etat->genre_origine(), m_etat->cas_origine(), !definitions_concours::est_melees(m_etat->dico_definitions()),
        m_etat->tot_list_datac_parties());
    // The IMPAIR incorporation and the late teams run the same command: the registration window in
    // "apres_coup" mode. Only the label and object name differ.
    if (e.incorporation_IMPAIR)
        entree(menu, QStringLiteral("Incorporation d'Équipes en lieu et place des \"IMPAIR\""),
               QStringLiteral("action_incorporation_IMPAIR"), [this] { command_apres_coup_depuis_inscriptions(); });
    if (e.retardataires)
        entree(menu, QStringLiteral("Retardataires"), QStringLiteral("action_retardataires"),
               [this] { command_apres_coup_depuis_inscriptions(); });
    if (e.composition)
        entree(menu, QStringLiteral("Modification de la Composition"), QStringLiteral("action_modification_composition"),
               [this] { command_apres_coup_formation(); });
    // The draw-redoing action sits inside its own submenu, so it can only be chosen after that
    // submenu is opened. It is bold, red on ivory, and inverted under the pointer.
    QMenu *retirage = menu->addMenu(QStringLiteral("Retour aux Inscriptions avec nouveau TIRAGE"));
    retirage->setObjectName(QStringLiteral("menu_nouveau_tirage"));
    retirage->setStyleSheet(QStringLiteral("QMenu { %1 font-weight: bold; } QMenu::item:selected { %2 }")
                                .arg(style_couleurs(QStringLiteral("ivory"), QStringLiteral("red")),
                                     style_couleurs(QStringLiteral("red"), QStringLiteral("ivory"))));
    entree(retirage, QStringLiteral(" ATTENTION LE TIRAGE SERA REFAIT et je VALIDE"),
           QStringLiteral("action_nouveau_tirage"), [this] { commande_apres_coup_avec_nouveau_tirage(); });
    // Three entries that differ only in the reference bank they pass on, plus a help entry.
    if (e.change_nom) {
        QMenu *nom = menu->addMenu(QStringLiteral("Changement de Nom de joueur"));
        nom->setObjectName(QStringLiteral("menu_change_nom"));
        entree(nom, QStringLiteral(" avec Banque Locale en référence"), QStringLiteral("action_change_nom_locale"),
               [this] { commande_change_nom1(); });
        entree(nom, QStringLiteral(" avec Banque Fédérale en référence"), QStringLiteral("action_change_nom_federale"),
               [this] { commande_change_nom3(); });
        entree(nom, QStringLiteral(" SANS Banque de référence"), QStringLiteral("action_change_nom_aucune"),
               [this] { commande_change_nom4(); });
        entree(nom, QStringLiteral(" Aide"), QStringLiteral("action_change_nom_aide"), [this] { aide_change_nom(); });
    }
}

void Parties::command_apres_coup_depuis_inscriptions()
{
    // The late teams rebuild line A's first round: none of its games may
    // have a result but byes won, whatever line is shown.
    if (!navigation_parties::apres_coup_permis(m_etat->tot_list_datac_parties(), m_tour))
        return;
    // The quota comes from the original genre and case and the whole draw. The registration window
    // receives it together with that draw, with the case turned into text.
    const int quota = apres_coup_parties::quota_retardataires(m_etat->genre_origine(), m_etat->cas_origine(),
                                                              m_etat->tot_list_datac_parties());
    sorties_ecran::retour_inscriptions(this, m_nom_logo, m_etat->path_concours(), mode_etape::APRES_COUP,
                                       m_etat->genre_origine(), QString::number(m_etat->cas_origine()),
                                       m_etat->tot_list_datac_parties(), quota);
}

void Parties::command_apres_coup_formation()
{
    // Uses the same guard as the late teams. When it refuses, the command does nothing and shows
    // nothing.
    if (!navigation_parties::apres_coup_permis(m_etat->tot_list_datac_parties(), m_tour))
        return;
    // The formation window takes over from this one once it is shown.
    ouvre_modification_composition(this, m_etat->path_concours());
}

// Unlike the other three commands here, no apres_coup_permis check runs. The registration window
// opens in APRES_COUP_ET_RETIRAGE mode with only the logo and the competition's path.
void Parties::commande_apres_coup_avec_nouveau_tirage()
{
    sorties_ecran::retour_inscriptions(this, m_nom_logo, m_etat->path_concours(), mode_etape::APRES_COUP_ET_RETIRAGE);
}

// Each entry maps to the bank key that ouvre_changement_nom takes as reference: "locale",
// "federale" or "aucune".
void Parties::commande_change_nom1() { commande_change_nom(QStringLiteral("locale")); }
void Parties::commande_change_nom3() { commande_change_nom(QStringLiteral("federale")); }
void Parties::commande_change_nom4() { commande_change_nom(QStringLiteral("aucune")); }

void Parties::commande_change_nom(const QString &bk)
{
    // A refused change of name leaves both panels closed.
    if (!navigation_parties::apres_coup_permis(m_etat->tot_list_datac_parties(), m_tour))
        return;
    ouvre_changement_nom(bk);
}

void Parties::aide_change_nom()
{
    // Anchored on menu_Apres_coup. With nb_titres at 2, the two title lines and the closing "Clic
    // pour fermer" line are red and the rest dark blue.
    affiche_aide_menu(
        QStringLiteral("aide_change_nom"),
        {QStringLiteral("Change Nom"), QStringLiteral("Déroulement pour changer le nom"),
         QStringLiteral("L'identité d'un joueur peut être changée une fois le tirage fait et avant tout résultat validé"),
         QStringLiteral("(utile quand les inscriptions ont été prises avant le jour du concours)."),
         QStringLiteral("Choisir la banque qui contient le joueur remplaçant, puis rechercher le nom ;"),
         QStringLiteral("un panneau montre le nom choisi, à modifier à la main (l'inscription par clic est alors active)"),
         QStringLiteral("ou, pour obtenir toute l'identification (nom, club, licence, n° de comité et de club),"),
         QStringLiteral("avec le lecteur de cartes fédérales ou le lecteur de codes."), QStringLiteral("Clic pour fermer")},
        QStringLiteral("menu_Apres_coup"), 2);
}
