/*
 * The competition's definition window: the organizer picks one radio in each group (Formation,
 * Composition, Déroulement and the two references) before the registrations. The constructor loads
 * the stored definition, or the defaults when the folder holds none. commandement must run before
 * any click, because affiche_selection uses m_masque and the radios it builds. Each click goes
 * through choix_definitions::clic into m_definition, and affiche_selection then recolours every
 * group from it. Nothing is written until SUITE, which stores the definition and hands the screen
 * over to the registrations; any open information panel is closed before each menu or SUITE
 * action.
 */
#include "shell/_DEFINITION_DES_CONCOURS.h"

#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "shell/ecrans_suivants.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using choix_definitions::Groupe;

namespace {

using Polices::arial;
using Polices::helvetica;

// Object names of the window's widgets take the group's key.
QString nom_groupe(Groupe g) { return choix_definitions::cle(g); }

// SELECTIONNEE colours the checked radio and NON_SELECTIONNEE the other radios that can be chosen.
// The two pointer colours are set by eventFilter, only on enabled radios that are not checked.
const QString SELECTIONNEE = QStringLiteral("blue");
const QString NON_SELECTIONNEE = QStringLiteral("grey15");
const QString SOUS_LE_POINTEUR = QStringLiteral("grey65");
const QString POINTEUR_SORTI = QStringLiteral("grey30");
// A radio that cannot be chosen ("à venir", "Réserve") is drawn faded.
const QString INACTIVE = QStringLiteral("grey55");

} // namespace

// When the setting cannot be read, the letter size falls back to 12 and the error message is kept;
// commandement shows it once the window is on screen.
Definitions::Reglage Definitions::lecture_reglage()
{
    try {
        return {choix_definitions::lecture_dim_lettre_definitions(), QString()};
    } catch (const CarreauError &e) {
        return {12, e.message()};
    }
}

// The logo, dedication and letter size passed in are ignored: the logo comes from
// mode_etape::lecture_logo and the size from the stored setting.
Definitions::Definitions(const QString & /*logo*/, const QString & /*dedicace*/, const QString &path_concours,
                         int /*dim_lettre*/)
    : Definitions(path_concours, lecture_reglage())
{
}

Definitions::Definitions(const QString &path_concours, const Reglage &reglage)
    : Ecran(QStringLiteral("grey75"), reglage.dim_lettre)
    , m_path_concours(path_concours)
    , m_nom_logo(mode_etape::lecture_logo())
    , m_erreur_reglage(reglage.erreur)
{
    setObjectName(QStringLiteral("definitions"));
    // Nothing is written before SUITE: a folder left without a definition
    // holds none that nobody chose.
    m_definition = definitions_concours::lecture_definitions_si_presentes(m_path_concours)
                       .value_or(definitions_concours::definitions_par_defaut());
}

void Definitions::commandement()
{
    creation_menus();
    QLabel *titre = creation_titre();
    QFrame *selection = creation_selection();
    // The title stands six lines of the base font below the menu bar, and the selection frame sits
    // right under the title. Both are centred horizontally.
    const int espace = QFontMetrics(arial(dim_lettre())).height() * 6;
    titre->move((largeur_ecran() - titre->width()) / 2, m_barre->height() + espace);
    selection->move((largeur_ecran() - selection->width()) / 2, titre->geometry().bottom() + 1);
    // The radios take their state and colours before the window is shown.
    affiche_selection();
    montre_plein_ecran();
    setFocus();
    // The settings error appears only after the window is shown full screen, over it.
    if (!m_erreur_reglage.isEmpty())
        affiche_erreur(this, m_erreur_reglage);
}

// ---- menu bar and title ----

void Definitions::creation_menus()
{
    // barre_menus must give the bar a QHBoxLayout; the static_cast does not check this.
    m_barre = barre_menus(this);
    auto *rangee = static_cast<QHBoxLayout *>(m_barre->layout());

    const QFont police = helvetica(dim_lettre() + 2);
    // Every menu button has the same ridge style, and a minimum width of `largeur` characters in
    // the bar's font.
    const auto bouton = [&](const QString &texte, const QString &nom, int largeur) {
        auto *b = new QToolButton(m_barre);
        b->setObjectName(nom);
        b->setText(texte);
        b->setFont(police);
        b->setMinimumWidth(largeur_caracteres(police, largeur));
        b->setStyleSheet(QStringLiteral("QToolButton { %1 border: 1px ridge %2; padding: 2px 4px; }"
                                        "QToolButton:hover, QToolButton:pressed { %3 }"
                                        "QToolButton::menu-indicator { image: none; }")
                             .arg(style_couleurs(QStringLiteral("grey25"), QStringLiteral("grey75")),
                                  hex_x11(QStringLiteral("grey90")),
                                  style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey25"))));
        return b;
    };
    // A button with a menu opens it at once on click (InstantPopup) and holds a single action.
    // "Informations" has no menu and acts on its own click.
    const auto menu = [&](QToolButton *b, const QString &texte, const QString &nom, auto &&action) {
        auto *m = new QMenu(b);
        m->setStyleSheet(style_menu_deroulant());
        QAction *a = m->addAction(texte);
        a->setObjectName(nom);
        connect(a, &QAction::triggered, this, action);
        b->setMenu(m);
        b->setPopupMode(QToolButton::InstantPopup);
    };

    QToolButton *banque = bouton(QStringLiteral("Banque"), QStringLiteral("menu_Banque"), 8);
    menu(banque, QStringLiteral("OUVRIR la BANQUE"), QStringLiteral("action_ouvrir_banque"), [this] { affiche_banque(); });
    rangee->addWidget(banque);
    QToolButton *informations = bouton(QStringLiteral("Informations"), QStringLiteral("menu_Informations"), 14);
    connect(informations, &QToolButton::clicked, this, &Definitions::affiche_informations);
    rangee->addWidget(informations);
    // The stretch pushes Quitter to the right end of the bar.
    rangee->addStretch(1);
    QToolButton *quitter_bouton = bouton(QStringLiteral("Quitter"), QStringLiteral("menu_Quitter"), 10);
    menu(quitter_bouton, QStringLiteral("QUITTER "), QStringLiteral("action_quitter"), [this] { quitter(); });
    rangee->addWidget(quitter_bouton);

    // The bar spans the whole screen width, at the height of its size hint.
    m_barre->setGeometry(0, 0, largeur_ecran(), m_barre->sizeHint().height());
}

QLabel *Definitions::creation_titre()
{
    const QFont police = arial(dim_lettre() + 8);
    QLabel *titre = etiquette(this, choix_definitions::titre_fenetre(m_path_concours), police, QStringLiteral("grey25"),
                              QStringLiteral("grey75"), QStringLiteral("titre"));
    titre->setAlignment(Qt::AlignCenter);
    titre->adjustSize();
    // The title is two lines of its own font high, leaving room around the centred text.
    titre->setFixedHeight(QFontMetrics(police).height() * 2);
    return titre;
}

// ---- selection frame ----

QFrame *Definitions::creation_selection()
{
    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("selection"));
    cadre->setStyleSheet(QStringLiteral("#selection { background-color: %1; border: 3px groove %2; }")
                             .arg(hex_x11(QStringLiteral("grey")), hex_x11(QStringLiteral("grey85"))));
    auto *grille = new QGridLayout(cadre);
    grille->setContentsMargins(12, 10, 12, 14);
    grille->setHorizontalSpacing(0);
    grille->setVerticalSpacing(4);
    const QFont police_titre = arial(dim_lettre());
    // Three wide columns (0, 2, 4) separated by narrow ones; the note of the
    // course stands in column 6.
    for (int colonne : {1, 3, 5})
        grille->setColumnMinimumWidth(colonne, largeur_caracteres(police_titre, 2));

    const auto titre_groupe = [&](Groupe g) {
        QLabel *titre = etiquette(cadre, choix_definitions::titre(g), police_titre, QStringLiteral("grey95"),
                                  QStringLiteral("grey"), QStringLiteral("titre_") + nom_groupe(g));
        titre->setMinimumWidth(largeur_caracteres(police_titre, 20));
        return titre;
    };

    grille->addWidget(titre_groupe(Groupe::Formation), 0, 0);
    grille->addWidget(titre_groupe(Groupe::Composition), 0, 2);
    // The asterisk stands right after the title "Déroulement".
    auto *titre_deroulement = new QWidget(cadre);
    titre_deroulement->setMinimumWidth(largeur_caracteres(police_titre, 20));
    auto *rangee = new QHBoxLayout(titre_deroulement);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(4);
    QLabel *deroulement = titre_groupe(Groupe::Deroulement);
    // The Déroulement label drops its 20-character minimum so the asterisk follows its text
    // closely. The container keeps the 20 characters, so the column does not narrow.
    deroulement->setMinimumWidth(0);
    rangee->addWidget(deroulement);
    rangee->addWidget(etiquette(titre_deroulement, QStringLiteral("*"), arial(dim_lettre() + 2), QStringLiteral("ivory"),
                                QStringLiteral("grey"), QStringLiteral("asterisque")));
    rangee->addStretch(1);
    grille->addWidget(titre_deroulement, 0, 4);

    grille->addWidget(creation_groupe(Groupe::Formation, cadre), 1, 0, Qt::AlignTop);
    grille->addWidget(creation_groupe(Groupe::Composition, cadre), 1, 2, Qt::AlignTop);
    // SUITE sits in row 2, under Composition. Row 2 takes all the spare height (setRowStretch),
    // which pushes the reference titles of row 3 down to the bottom.
    grille->addWidget(creation_SUITE(cadre), 2, 2, Qt::AlignHCenter | Qt::AlignTop);
    // Déroulement and its note each span rows 1 to 4, beside the Formation, SUITE and reference
    // rows of the first columns.
    grille->addWidget(creation_groupe(Groupe::Deroulement, cadre), 1, 4, 4, 1, Qt::AlignTop);
    QLabel *note = creation_note_deroulement(cadre);
    grille->addWidget(note, 1, 6, 4, 1, Qt::AlignTop);

    grille->addWidget(titre_groupe(Groupe::Ref_inscription), 3, 0, Qt::AlignBottom);
    grille->addWidget(titre_groupe(Groupe::Ref_tirage), 3, 2, Qt::AlignBottom);
    grille->addWidget(creation_groupe(Groupe::Ref_inscription, cadre), 4, 0, Qt::AlignTop);
    grille->addWidget(creation_groupe(Groupe::Ref_tirage, cadre), 4, 2, Qt::AlignTop);
    grille->setRowStretch(2, 1);

    cadre->adjustSize();
    // On a narrow screen the columns take the width of their texts only and
    // the course's note goes under the groups.
    if (cadre->width() > largeur_ecran()) {
        // Only the radios, the group titles and the Déroulement title lose their minimum widths.
        // The note then moves to row 5, across columns 0 to 4, and the frame is resized once more.
        for (QWidget *w : cadre->findChildren<QWidget *>())
            if (qobject_cast<QRadioButton *>(w) || w->objectName().startsWith(QStringLiteral("titre_"))
                || w == titre_deroulement)
                w->setMinimumWidth(0);
        grille->removeWidget(note);
        grille->addWidget(note, 5, 0, 1, 5, Qt::AlignLeft);
        cadre->adjustSize();
    }
    return cadre;
}

QFrame *Definitions::creation_groupe(Groupe g, QWidget *parent)
{
    auto *cadre = new QFrame(parent);
    cadre->setObjectName(QStringLiteral("groupe_") + nom_groupe(g));
    cadre->setStyleSheet(QStringLiteral("#groupe_%1 { background-color: %2; border: 3px groove %3; }")
                             .arg(nom_groupe(g), hex_x11(QStringLiteral("grey95")), hex_x11(QStringLiteral("grey85"))));
    auto *colonne = new QGridLayout(cadre);
    colonne->setContentsMargins(6, 4, 6, 4);
    colonne->setSpacing(2);
    const QFont police = helvetica(dim_lettre());
    // m_radios[g] is filled in display order, and a radio's index in it names it. For example, the
    // third Formation radio is "radio_<key>_2".
    QList<QRadioButton *> &liste = m_radios[g];
    for (const choix_definitions::Radio &r : choix_definitions::radios(g)) {
        auto *radio = new QRadioButton(r.texte, cadre);
        radio->setObjectName(QStringLiteral("radio_%1_%2").arg(nom_groupe(g)).arg(liste.size()));
        radio->setFont(r.actif ? police : helvetica(dim_lettre(), true, true));
        // Auto-exclusion is off, so Qt never unchecks a sibling by itself. Which radio is checked
        // is decided only by affiche_selection, from m_definition.
        radio->setAutoExclusive(false);
        // A radio that cannot be chosen is disabled, so it emits no click and no hover colour, and
        // it keeps INACTIVE.
        radio->setEnabled(r.actif);
        radio->setMinimumWidth(largeur_caracteres(police, 24));
        radio->installEventFilter(this);
        // The radio's text is passed with the click: choices are matched by text, just as
        // affiche_selection compares radio->text() with radio_affichee.
        connect(radio, &QRadioButton::clicked, this, [this, g, texte = r.texte] { clic_radio(g, texte); });
        colonne->addWidget(radio, int(liste.size()), 0);
        liste.append(radio);
    }
    // The mask lies over the Formation radios.
    if (g == Groupe::Formation) {
        m_masque = creation_masque(cadre);
        // The mask covers every row of the Formation radios in the same column, so it lies on top
        // of them when shown.
        colonne->addWidget(m_masque, 0, 0, int(liste.size()), 1);
    }
    if (g == Groupe::Composition) {
        QLabel *note = etiquette(cadre, QStringLiteral("Pour Mêlées tournantes voir Déroulement"),
                                 helvetica(dim_lettre() - 2, true, true), QStringLiteral("grey50"),
                                 QStringLiteral("grey95"), QStringLiteral("note_composition"));
        note->setMinimumWidth(largeur_caracteres(note->font(), 33));
        // The note stands in the row after the last Composition radio.
        colonne->addWidget(note, int(liste.size()), 0);
    }
    return cadre;
}

QLabel *Definitions::creation_masque(QFrame *groupe)
{
    QLabel *masque = etiquette(groupe,
                               QStringLiteral("La Formation sera définie\n\nà l'issue de l'étape\n\ndes Inscriptions"),
                               helvetica(dim_lettre()), QStringLiteral("blue"), QStringLiteral("grey95"),
                               QStringLiteral("masque_formation"));
    masque->setAlignment(Qt::AlignCenter);
    // The mask stays hidden until affiche_selection finds masque_formation true for the
    // definition.
    masque->hide();
    return masque;
}

QPushButton *Definitions::creation_SUITE(QWidget *parent)
{
    const QFont police = helvetica(dim_lettre() + 8);
    auto *suite_bouton = new QPushButton(QStringLiteral("SUITE"), parent);
    suite_bouton->setObjectName(QStringLiteral("SUITE"));
    suite_bouton->setFont(police);
    suite_bouton->setCursor(Qt::PointingHandCursor);
    // The width is five characters plus 28 pixels, which leave room for the 8-pixel border on each
    // side; the height is two lines of the font.
    suite_bouton->setFixedSize(largeur_caracteres(police, 5) + 28, QFontMetrics(police).height() * 2);
    suite_bouton->setStyleSheet(QStringLiteral("QPushButton { %1 border: 8px groove %2; }"
                                               "QPushButton:hover { %3 }")
                                    .arg(style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey60")),
                                         hex_x11(QStringLiteral("grey80")),
                                         style_couleurs(QStringLiteral("black"), QStringLiteral("grey90"))));
    connect(suite_bouton, &QPushButton::clicked, this, &Definitions::suite);
    return suite_bouton;
}

QLabel *Definitions::creation_note_deroulement(QWidget *parent)
{
    const QString retrait(4, QLatin1Char(' '));
    const QStringList lignes = {
        QStringLiteral(" *  Déroulement intègre les points marqués."),
        retrait + QStringLiteral("Toutes les équipes joueront un nombre de"),
        retrait + QStringLiteral("parties identique avec éventuellement une"),
        retrait + QStringLiteral("suite en élimination directe (Cas de Parties"),
        retrait + QStringLiteral("en X points atteints sélectionné)."),
    };
    QLabel *note = etiquette(parent, lignes.join(QLatin1Char('\n')), arial(dim_lettre()), QStringLiteral("ivory"),
                             QStringLiteral("grey"), QStringLiteral("note_deroulement"));
    note->setContentsMargins(8, 0, 0, 0);
    return note;
}

// ---- what the groups show ----

void Definitions::colore_radio(QRadioButton *radio, const QString &couleur)
{
    radio->setStyleSheet(QStringLiteral("QRadioButton { %1 }").arg(style_couleurs(couleur, QStringLiteral("grey95"))));
}

void Definitions::affiche_selection()
{
    for (Groupe g : choix_definitions::GROUPES) {
        const QString affichee = choix_definitions::radio_affichee(m_definition, g);
        for (QRadioButton *radio : std::as_const(m_radios[g])) {
            // Only a radio whose text equals radio_affichee is checked. When none matches, every
            // radio in the group stays unchecked and takes its enabled or INACTIVE colour.
            const bool choisie = radio->text() == affichee;
            radio->setChecked(choisie);
            colore_radio(radio, choisie                ? SELECTIONNEE
                                : radio->isEnabled() ? NON_SELECTIONNEE
                                                     : INACTIVE);
        }
    }
    const bool masque = choix_definitions::masque_formation(m_definition);
    m_masque->setVisible(masque);
    // raise() keeps the mask above the radios that share its grid cells.
    if (masque)
        m_masque->raise();
}

void Definitions::clic_radio(Groupe g, const QString &texte)
{
    // The mask keeps the Formation radios out of reach.
    if (g != Groupe::Formation || !choix_definitions::masque_formation(m_definition))
        choix_definitions::clic(m_definition, g, texte);
    // The whole selection is redrawn even when a click is refused by the mask. This way a radio
    // that Qt toggled on click returns to the stored state.
    affiche_selection();
}

bool Definitions::eventFilter(QObject *objet, QEvent *event)
{
    auto *radio = qobject_cast<QRadioButton *>(objet);
    // Only enabled, unchecked radios change colour under the pointer, so the chosen one stays
    // blue. On leaving, a radio keeps POINTEUR_SORTI until the next affiche_selection.
    if (radio && radio->isEnabled() && !radio->isChecked()) {
        if (event->type() == QEvent::Enter)
            colore_radio(radio, SOUS_LE_POINTEUR);
        else if (event->type() == QEvent::Leave)
            colore_radio(radio, POINTEUR_SORTI);
    }
    // The event is always passed on to Ecran, so the filter never swallows it.
    return Ecran::eventFilter(objet, event);
}

// ---- SUITE, bank, information, quitting ----

Ecran *Definitions::construit_ecran(ecrans_suivants::Cible cible, const QString &path_concours)
{
    // Every next screen receives the logo, the folder given, this window as the sheet to close,
    // and an empty mode.
    ecrans_suivants::Demande demande;
    demande.nom_logo = m_nom_logo;
    demande.path_concours = path_concours;
    demande.feuille_a_fermer = this;
    demande.mode = QString("");
    Ecran *ecran = nullptr;
    try {
        ecran = ecrans_suivants::construit(cible, demande);
    } catch (const CarreauError &e) {
        affiche_erreur(this, e.message());
        return nullptr;
    }
    // A null screen without an exception gets the PAS_DISPONIBLE message, and the caller then does
    // nothing.
    if (!ecran)
        affiche_erreur(this, ecrans_suivants::PAS_DISPONIBLE);
    return ecran;
}

void Definitions::suite()
{
    fermer_informations();
    try {
        // The definition is written only here. When writing fails, the error is shown and this
        // window stays open.
        choix_definitions::enregistre_suite(m_path_concours, m_definition);
    } catch (const CarreauError &e) {
        affiche_erreur(this, e.message());
        return;
    }
    if (Ecran *inscriptions = construit_ecran(ecrans_suivants::Cible::Inscriptions, m_path_concours))
        passe_la_main(this, inscriptions);
}

void Definitions::affiche_banque()
{
    fermer_informations();
    // The bank gets an empty folder path and is shown over this window, which stays open.
    if (Ecran *banque = construit_ecran(ecrans_suivants::Cible::Tableur, QString()))
        banque->commandement();
}

void Definitions::affiche_informations()
{
    fermer_informations();
    const QFont titre = arial(dim_lettre());
    const QFont texte = helvetica(dim_lettre(), false, true);
    const QString retrait(4, QLatin1Char(' '));
    // The panel lines are a blue title, black indented body lines (the blank line is left
    // unindented), and a blue closing line.
    QList<LignePanneau> lignes = {{QStringLiteral("Un peu d'information"), QStringLiteral("blue"), titre}};
    for (const QString &ligne : {
             QStringLiteral("Votre logiciel permet une multitude de genres de concours qui ne figurent pas dans ce"),
             QStringLiteral("tableau. Une description de toutes les possibilités ne feraient \"qu'embrouiller ......\""),
             QStringLiteral("Vous ne ferez donc à ce stade qu'une PRÉSÉLECTION. La suite sera plus explicite"),
             QStringLiteral("après l'étape des INSCRIPTIONS (Poules, Rattrappage, Consolantes .. et bien plus...)"),
             QStringLiteral("Il n'y aura qu'à \"cliquer\" !! (sauf pour les concours prévus dans \"Déroulement * \")."),
             QStringLiteral("Àprès les INSCRIPTIONS vous pourrez sélectionner un cadrage éventuel s'il est possible"),
             QStringLiteral("et à tous les stades du concours (A, B, C, D, etc ... )"),
             QString(),
             QStringLiteral("Régalez-vous !!!"),
         })
        lignes.append({ligne.isEmpty() ? ligne : retrait + ligne, QStringLiteral("black"), texte});
    lignes.append({QStringLiteral("Clic pour fermer"), QStringLiteral("blue"), titre});
    auto *panneau = new PanneauClic(this, lignes, QStringLiteral("ivory"), QStringLiteral("groove"), 3);
    panneau->setObjectName(QStringLiteral("panneau_informations"));
    panneau->centre_sur_ecran();
    panneau->show();
    panneau->raise();
    // The panel is kept so that fermer_informations can close it before the next action.
    m_informations = panneau;
}

void Definitions::fermer_informations()
{
    // With no panel open nothing is closed, and the pointer is cleared either way.
    if (m_informations)
        m_informations->ferme();
    m_informations = nullptr;
}

void Definitions::quitter()
{
    // The window is closed, then the application exits with code 1.
    close();
    QCoreApplication::exit(1);
}
