// The bank window's two rows of menus, their switches and help pages, and the
// shortcut indicator.

#include "banks/_BANQUE.h"

#include "banks/Incompatibles.h"
#include "banks/grille_adherents.h"
#include "banks/grille_banque.h"
#include "banks/reglages_banque.h"
#include "common/Messages.h"
#include "common/Polices.h"

#include <QActionGroup>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

// The "Dim lettres" button is built only when largeur_ecran() is at least this many pixels.
constexpr int LARGEUR_ECRAN_DIM_LETTRES = 1536;
// Every help page from cree_page_aide is placed at this height. Only its x changes.
constexpr int Y_AIDES = 57;

// Builds the style sheet for drop-down menus: bold text of `taille` points in the family Polices
// gives for helvetica. The selected item takes the two colours of the menu in reverse order.
QString style_menu(int taille)
{
    return QStringLiteral("QMenu { %1 font: bold %2pt '%3'; }"
                          "QMenu::item { padding: 3px 18px; }"
                          "QMenu::item:selected { %4 }")
        .arg(style_couleurs(QStringLiteral("grey25"), QStringLiteral("ivory")))
        .arg(taille)
        .arg(Polices::famille(QStringLiteral("helvetica")), style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey25")));
}

// The object name is what sets an item apart from others with the same text, such as the several
// "OK" entries.
QAction *entree(QMenu *menu, const QString &texte, const QString &nom)
{
    QAction *action = menu->addAction(texte);
    action->setObjectName(nom);
    return action;
}

// The row has no margins and no spacing, so its buttons sit edge to edge.
QFrame *rangee_de_menus(QWidget *parent, const QString &nom)
{
    auto *rangee = new QFrame(parent);
    rangee->setObjectName(nom);
    auto *boite = new QHBoxLayout(rangee);
    boite->setContentsMargins(0, 0, 0, 0);
    boite->setSpacing(0);
    return rangee;
}

} // namespace

// Creates a flat button at the end of a row made by rangee_de_menus, which is why the cast to
// QHBoxLayout holds. It records the button in m_boutons under its text, and later code looks
// buttons up there by that same text. Blanks in the text become underscores in the object name, so
// "Mise en ordre" is named "bouton_Mise_en_ordre". When avec_menu is set, the button gets its own
// styled menu that opens on the press itself, and the style hides the menu arrow.
QToolButton *Tableur::bouton_menu(QFrame *rangee, const QString &texte, int largeur, const QString &famille,
                                  bool avec_menu)
{
    auto *bouton = new QToolButton(rangee);
    bouton->setObjectName(QStringLiteral("bouton_") + QString(texte).replace(QLatin1Char(' '), QLatin1Char('_')));
    bouton->setText(texte);
    const QFont police = Polices::police(famille, dim_lettre(), true);
    bouton->setFont(police);
    // A label longer than the button's characters widens it.
    bouton->setFixedWidth(std::max(largeur_caracteres(police, largeur), QFontMetrics(police).horizontalAdvance(texte)) + 8);
    // The first arg() fills %1 to %3. The next two arg() calls fill the lowest markers left, %4
    // and then %5.
    bouton->setStyleSheet(QStringLiteral("QToolButton { %1 border: 1px inset %2; padding: 2px 2px;"
                                         " font: bold %4pt '%5'; }"
                                         "QToolButton:hover { %3 }"
                                         "QToolButton::menu-indicator { image: none; }")
                              .arg(style_couleurs(QStringLiteral("grey25"), QStringLiteral("grey75")),
                                   hex_x11(QStringLiteral("grey60")),
                                   style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey25")))
                              .arg(dim_lettre())
                              .arg(police.family()));
    if (avec_menu) {
        auto *menu = new QMenu(bouton);
        menu->setStyleSheet(style_menu(10));
        bouton->setMenu(menu);
        bouton->setPopupMode(QToolButton::InstantPopup);
    }
    // The cast holds only for rows built by rangee_de_menus.
    static_cast<QHBoxLayout *>(rangee->layout())->addWidget(bouton);
    m_boutons.insert(texte, bouton);
    return bouton;
}

// Builds the two rows of buttons and wires each menu item to its handler. The rows are placed
// directly at the top of the window, across the full width of the screen. It fills m_boutons,
// which creation_indicateur_raccourci and the help pages need afterwards.
void Tableur::creation_menus()
{
    const QString helvetic = QStringLiteral("helvetic");
    const QString arial = QStringLiteral("arial");
    // A click on most buttons first closes what the window has open.
    const auto ferme_avant = [this](QToolButton *bouton) {
        // A button with a menu closes open frames as its menu opens, not when an item is chosen. A
        // plain button closes them on its click.
        if (bouton->menu())
            connect(bouton->menu(), &QMenu::aboutToShow, this, &Tableur::fermer_toutes_frames_modif);
        else
            connect(bouton, &QToolButton::clicked, this, &Tableur::fermer_toutes_frames_modif);
    };

    m_menus1 = rangee_de_menus(this, QStringLiteral("menus1"));
    QToolButton *recherche = bouton_menu(m_menus1, QStringLiteral("Recherche"), 12, helvetic, false);
    // The search closes what is open itself, once it has noted where the
    // keys went (a cell being corrected among them).
    connect(recherche, &QToolButton::clicked, this, &Tableur::allume_frame_recherche_nom);

    QToolButton *excel = bouton_menu(m_menus1, QStringLiteral("Sauvegarde EXCEL CR"), 20, helvetic, true);
    ferme_avant(excel);
    connect(entree(excel->menu(), QStringLiteral("OK"), QStringLiteral("action_excel_OK")), &QAction::triggered, this,
            &Tableur::sauvegarde_sur_excel);
    // The help page starts 140 px left of the button's left edge in window coordinates. A negative
    // result is clamped to 0 by cree_page_aide: a button at x = 100 puts the page at 0.
    connect(entree(excel->menu(), QStringLiteral("Aide"), QStringLiteral("action_excel_Aide")), &QAction::triggered, this,
            [this, excel] {
                page_aide(QStringLiteral("Sauvegarde EXCEL"),
                          {QStringLiteral("Seule la banque LOCALE peut être sauvegardée sous forme de classeur EXCEL."),
                           QStringLiteral("Le classeur suit l'ordre choisi en dernier dans \"Mise en ordre\"."),
                           QStringLiteral("Il est enregistré dans le dossier \"C:/BANQUES EXCEL ruvorUZ\"."),
                           QStringLiteral("Qui modifie le classeur ne doit pas changer le \"Format de cellule\""),
                           QStringLiteral("des cases, sans quoi il ne pourrait plus être relu.")},
                          excel->mapTo(this, QPoint(0, 0)).x() - 140);
            });

    QToolButton *imprimer = bouton_menu(m_menus1, QStringLiteral("Imprimer"), 12, helvetic, true);
    ferme_avant(imprimer);
    connect(entree(imprimer->menu(), QStringLiteral("Banque Locale"), QStringLiteral("action_imprimer_banque")),
            &QAction::triggered, this, &Tableur::imprimer_banque);

    QToolButton *suppression = bouton_menu(m_menus1, QStringLiteral("Suppression Club"), 15, helvetic, true);
    ferme_avant(suppression);
    connect(entree(suppression->menu(), QStringLiteral("OK"), QStringLiteral("action_suppression_club_OK")),
            &QAction::triggered, this, &Tableur::suppression_club);
    // The stretch pushes "Fermer" to the right end of the first row.
    static_cast<QHBoxLayout *>(m_menus1->layout())->addStretch(1);
    QToolButton *fermer_bouton = bouton_menu(m_menus1, QStringLiteral("Fermer"), 12, helvetic, false);
    connect(fermer_bouton, &QToolButton::clicked, this, &Tableur::fermer);

    m_menus2 = rangee_de_menus(this, QStringLiteral("menus2"));
    creation_menu_recup_donnees();

    // "RAZ Tableau" does not close open frames. Its OK sits inside an upper-case warning submenu,
    // so a reset takes two steps to reach.
    QMenu *raz = bouton_menu(m_menus2, QStringLiteral("RAZ Tableau"), 15, arial, true)->menu();
    QMenu *attention = raz->addMenu(QStringLiteral("ATTENTION suppression définitive").toUpper());
    attention->setStyleSheet(style_menu(10));
    connect(entree(attention, QStringLiteral("OK"), QStringLiteral("action_raz_OK")), &QAction::triggered, this,
            &Tableur::Raz_tableau_inscriptions);

    // The font size menu exists only on wide screens. On narrower ones, the size stays at whatever
    // dim_lettre() gives.
    if (largeur_ecran() >= LARGEUR_ECRAN_DIM_LETTRES) {
        QMenu *dim = bouton_menu(m_menus2, QStringLiteral("Dim lettres"), 10, helvetic, true)->menu();
        // This click closes only the club deletion dialog.
        connect(dim, &QMenu::aboutToShow, this, &Tableur::destroy_frame_tableau_suppression_club);
        // The items of this menu are two points smaller than the window's letter size.
        dim->setStyleSheet(style_menu(dim_lettre() - 2));
        // This creates the items "10 " and "12 ", named action_dim_10 and action_dim_12. Each
        // passes its own size to raffraichit_avec_dim_caractere.
        for (const int taille : {10, 12})
            connect(entree(dim, QStringLiteral("%1 ").arg(taille), QStringLiteral("action_dim_%1").arg(taille)),
                    &QAction::triggered, this, [this, taille] { raffraichit_avec_dim_caractere(taille); });
    }
    QToolButton *ordre = bouton_menu(m_menus2, QStringLiteral("Mise en ordre"), 13, helvetic, true);
    ferme_avant(ordre);
    const QStringList criteres{QStringLiteral("Par Nom"),     QStringLiteral("Par Prénom"),   QStringLiteral("Par Naissance"),
                               QStringLiteral("Par Sexe"),    QStringLiteral("Par T/P"),      QStringLiteral("Par Nom Club"),
                               QStringLiteral("Par Licence"), QStringLiteral("Par N° Comité"), QStringLiteral("Par N° Club")};
    // Ids start at 1, so "Par Nom" is action_ordre_1 and "Par N° Club" is action_ordre_9. The
    // handler receives the id, not the text, so the order of `criteres` fixes which criterion each
    // item asks for.
    for (int id = 1; id <= criteres.size(); ++id)
        connect(entree(ordre->menu(), criteres.at(id - 1), QStringLiteral("action_ordre_%1").arg(id)), &QAction::triggered,
                this, [this, id] { init_critere_ordination(id); });

    QToolButton *incompatibles = bouton_menu(m_menus2, QStringLiteral("Incompatibles"), 15, helvetic, true);
    ferme_avant(incompatibles);
    connect(entree(incompatibles->menu(), QStringLiteral("Désignation incompatibles"),
                   QStringLiteral("action_incompatibles")),
            &QAction::triggered, this, &Tableur::cmd_allumage_tableau_incompatibles);
    connect(entree(incompatibles->menu(), QStringLiteral("Aide"), QStringLiteral("action_incompatibles_Aide")),
            &QAction::triggered, this, &Tableur::Aide_Incompatibles);

    QToolButton *clubauto = bouton_menu(m_menus2, QStringLiteral("CLUB auto"), 12, helvetic, true);
    ferme_avant(clubauto);
    // A QActionGroup is exclusive by default, so checking OK unchecks NO and the reverse. OK
    // starts checked.
    m_choix_clubauto = new QActionGroup(this);
    for (const auto &[texte, oui] : {std::pair{QStringLiteral("OK"), true}, std::pair{QStringLiteral("NO"), false}}) {
        QAction *choix = entree(clubauto->menu(), texte, QStringLiteral("action_clubauto_") + texte);
        choix->setCheckable(true);
        choix->setChecked(oui);
        m_choix_clubauto->addAction(choix);
        // Each choice calls the switch that matches its flag: OK sets clubauto to true, NO sets it
        // to false.
        connect(choix, &QAction::triggered, this,
                oui ? &Tableur::configuration_groupe_auto_oui : &Tableur::configuration_groupe_auto_non);
    }
    connect(entree(clubauto->menu(), QStringLiteral("Aide"), QStringLiteral("action_clubauto_Aide")),
            &QAction::triggered, this, &Tableur::Aide_Club_auto);

    // These items are not checkable. The current choice is shown by the label that
    // creation_indicateur_raccourci puts beside the button.
    QToolButton *raccourci = bouton_menu(m_menus2, QStringLiteral("Raccourci Saisie"), 15, helvetic, true);
    ferme_avant(raccourci);
    connect(entree(raccourci->menu(), QStringLiteral("OK"), QStringLiteral("action_raccourci_OK")), &QAction::triggered,
            this, &Tableur::configuration_racourci_oui);
    connect(entree(raccourci->menu(), QStringLiteral("NO"), QStringLiteral("action_raccourci_NO")), &QAction::triggered,
            this, &Tableur::configuration_racourci_non);
    connect(entree(raccourci->menu(), QStringLiteral("Aide"), QStringLiteral("action_raccourci_Aide")),
            &QAction::triggered, this, &Tableur::aide_racourci_saisie);

    // The band of the second row runs to the right edge of the screen.
    auto *bourrage = new QLabel(m_menus2);
    bourrage->setObjectName(QStringLiteral("bourrage_menus"));
    bourrage->setStyleSheet(QStringLiteral("QLabel { %1 border: 1px inset %2; }")
                                .arg(style_couleurs(QString(), QStringLiteral("grey75")), hex_x11(QStringLiteral("grey60"))));
    // With stretch 1 and an expanding policy, the band takes all the width the buttons leave.
    bourrage->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    static_cast<QHBoxLayout *>(m_menus2->layout())->addWidget(bourrage, 1);

    // The second row starts where the first one ends. Both rows get their geometry here instead of
    // from a layout of the window.
    const int hauteur = m_menus1->sizeHint().height();
    m_menus1->setGeometry(0, 0, largeur_ecran(), hauteur);
    m_menus2->setGeometry(0, hauteur, largeur_ecran(), m_menus2->sizeHint().height());
    // The band takes the height of a button, so its border lines up with theirs.
    bourrage->setFixedHeight(m_boutons.value(QStringLiteral("CLUB auto"))->sizeHint().height());
}

// Needs creation_menus to have run first, since it looks up "Raccourci Saisie" in m_boutons. The
// label starts at "NO", and the configuration_racourci_* switches change it.
void Tableur::creation_indicateur_raccourci()
{
    QToolButton *raccourci = m_boutons.value(QStringLiteral("Raccourci Saisie"));
    m_indicateur_raccourci = new QLabel(QStringLiteral("NO"), this);
    m_indicateur_raccourci->setObjectName(QStringLiteral("indicateur_raccourci"));
    m_indicateur_raccourci->setFont(Polices::police(QStringLiteral("helvetic"), dim_lettre() - 2, true));
    m_indicateur_raccourci->setStyleSheet(style_couleurs(QStringLiteral("grey25"), QStringLiteral("grey75")));
    // The label is sized now so that its height is known for centring.
    m_indicateur_raccourci->adjustSize();
    // Beside its button, in the menu row (the last button of the row, the
    // band on its right is empty): never over the club banner below.
    const QPoint droite = raccourci->mapTo(this, QPoint(raccourci->width(), raccourci->height() / 2));
    // The label sits 5 px right of the button, centred on it: a button middle at y = 40 with a 16
    // px label puts the label's top at 32.
    m_indicateur_raccourci->move(droite.x() + 5, droite.y() - m_indicateur_raccourci->height() / 2);
    m_indicateur_raccourci->show();
    // raise() keeps the label above the menu row frame, which it overlaps.
    m_indicateur_raccourci->raise();
}

// ---- switches ----

void Tableur::configuration_groupe_auto_oui() { m_options.clubauto = true; }

void Tableur::configuration_groupe_auto_non() { m_options.clubauto = false; }

// The label is checked for null, so the switch also works before the indicator exists.
void Tableur::configuration_racourci_oui()
{
    m_options.racourci_clavier = true;
    if (m_indicateur_raccourci)
        m_indicateur_raccourci->setText(QStringLiteral("OK"));
}

void Tableur::configuration_racourci_non()
{
    m_options.racourci_clavier = false;
    if (m_indicateur_raccourci)
        m_indicateur_raccourci->setText(QStringLiteral("NO"));
}

void Tableur::configuration_licence_oui()
{
    // The setting is saved first. If sans_erreur reports a failure, nothing in the window changes.
    if (!sans_erreur([] { ReglagesBanque().enregistre_licence_active(true); }))
        return;
    m_licence_active = true;
    // Showing the column also resets the scroll bar and scrolls the grid to calcul_nrst0(). Hiding
    // the column in configuration_licence_non does neither.
    m_grille->montre_colonne(grille_adherents::COLONNE_MARQUE, true);
    reinit_scrollbar_S();
    derouler_grille_adherents(calcul_nrst0());
}

void Tableur::configuration_licence_non()
{
    if (!sans_erreur([] { ReglagesBanque().enregistre_licence_active(false); }))
        return;
    m_licence_active = false;
    m_grille->montre_colonne(grille_adherents::COLONNE_MARQUE, false);
}

// Choosing the size already in use does nothing. Otherwise the size is saved, and a new Tableur is
// built with the same logo and the new size and given this window's m_retour. The blink timer is
// stopped before Ecran::passe_la_main hands control over.
void Tableur::raffraichit_avec_dim_caractere(int dim)
{
    if (dim == dim_lettre())
        return;
    if (!sans_erreur([dim] { ReglagesBanque().enregistre_dim_lettre_banque(dim); }))
        return;
    auto *nouvelle = new Tableur(m_nom_logo, dim);
    nouvelle->setRetour(m_retour);
    m_clignotement.stop();
    Ecran::passe_la_main(this, nouvelle);
}

// ---- help pages ----

PanneauClic *Tableur::page_aide(const QString &titre, const QStringList &corps, int x)
{
    // Opening a help page closes every open frame first. The page is kept in m_fr_aide.
    fermer_toutes_frames_modif();
    const QFont grand = Polices::police(QStringLiteral("arial"), dim_lettre() + 2);
    const QFont normal = Polices::police(QStringLiteral("arial"), dim_lettre());
    // The title is red and 2 points larger. Each body line is dark blue at the normal size, and a
    // red line closes the page.
    QList<LignePanneau> lignes{{titre, QStringLiteral("red"), grand}};
    for (const QString &ligne : corps)
        lignes.append({ligne, QStringLiteral("darkblue"), normal, 5});
    lignes.append({QStringLiteral("Clic pour fermer"), QStringLiteral("red"), grand});
    PanneauClic *page = cree_page_aide(lignes, x);
    page->setObjectName(QStringLiteral("fr_aide"));
    m_fr_aide = page;
    return page;
}

PanneauClic *Tableur::cree_page_aide(const QList<LignePanneau> &lignes, int x)
{
    auto *page = new PanneauClic(this, lignes, QStringLiteral("ivory"), QStringLiteral("solid"), 1);
    // A negative x becomes 0. The height is always Y_AIDES.
    page->move(std::max(0, x), Y_AIDES);
    page->show();
    page->raise();
    return page;
}

void Tableur::Aide_Club_auto()
{
    QToolButton *bouton = m_boutons.value(QStringLiteral("CLUB auto"));
    page_aide(QStringLiteral("CLUB auto permet"),
              {QStringLiteral("d'écrire automatiquement le nom du club, par défaut celui de votre club."),
               QStringLiteral("Le choix \"OK\" évite de le saisir : il est écrit dans sa colonne."),
               QStringLiteral("Le choix \"NO\" oblige à le saisir.")},
              bouton->mapTo(this, QPoint(0, 0)).x());
}

void Tableur::aide_racourci_saisie()
{
    QToolButton *bouton = m_boutons.value(QStringLiteral("Raccourci Saisie"));
    page_aide(QStringLiteral(" Raccourci Saisie"),
              {QStringLiteral("Le choix \"OK\" évite d'appuyer sur la touche Entrée pour passer les colonnes"),
               QStringLiteral("à partir de la colonne \"Licence\"."),
               QStringLiteral("Il est destiné à un club sans lien avec la FFPJP.")},
              bouton->mapTo(this, QPoint(0, 0)).x() - 100);
}

void Tableur::Aide_Incompatibles()
{
    QToolButton *bouton = m_boutons.value(QStringLiteral("Incompatibles"));
    page_aide(QStringLiteral("Incompatibles"),
              {QStringLiteral("Dans les concours en mêlées, certains joueurs placés dans une même équipe"),
               QStringLiteral("nuisent au jeu. Ces cas peuvent être limités en ouvrant le tableau par"),
               QStringLiteral("\"Désignation incompatibles\"."),
               QStringLiteral("Il ne faut pas en abuser, sous peine de devoir former les équipes à la main.")},
              bouton->mapTo(this, QPoint(0, 0)).x());
}

void Tableur::cmd_allumage_tableau_incompatibles()
{
    // The dialog receives the list of registered players and the screen size, and is shown at once
    // by allume_incompatibles.
    auto *dialogue = new Incompatibles(this, m_list_inscrits, m_nom_logo, dim_lettre(), largeur_ecran(), hauteur_ecran());
    dialogue->allume_incompatibles();
}

void Tableur::affiche_procedure_authentification()
{
    // Closes any earlier instructions page, so only one is open at a time.
    if (m_procedure_authentification)
        m_procedure_authentification->ferme();
    const QFont grand = Polices::police(QStringLiteral("arial"), dim_lettre() + 2);
    const QFont normal = Polices::police(QStringLiteral("arial"), dim_lettre());
    QList<LignePanneau> lignes{{QStringLiteral("Pour accèder à ces données"), QStringLiteral("red"), grand}};
    for (const QString &etape : {
             QStringLiteral(" 1)  Fermer la BANQUE"),
             QStringLiteral(" 2)  Si la feuille de GESTION DES CONCOURS n'est pas visible ,"),
             QStringLiteral("         Sélectionner (depuis votre feuille) \"Nouveau concours\" depuis le menu ,"),
             QStringLiteral("          \"Concours\" pour faire apparaître la feuille de GESTION DES CONCOURS,"),
             QStringLiteral("          Si \"Nouveau concours\" n'est pas visible fermer puis r'ouvrez le logiciel,"),
             QStringLiteral(" 3)  Depuis cette feuille GESTION DES CONCOURS cliquer sur le nom de votre Club,"),
             QStringLiteral(" 4)  Il conviendra alors de préciser vos n° de Comité et de Club,"),
         })
        lignes.append({etape, QStringLiteral("darkblue"), normal, 5});
    lignes.append({QStringLiteral("Clic pour fermer"), QStringLiteral("red"), grand, 5});
    // Goes through cree_page_aide directly, not page_aide. So other frames stay open, m_fr_aide is
    // left as it was, and the page always sits at x = 10.
    PanneauClic *page = cree_page_aide(lignes, 10);
    page->setObjectName(QStringLiteral("procedure_authentification"));
    m_procedure_authentification = page;
}
