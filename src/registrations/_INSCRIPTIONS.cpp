/*
 * The registrations screen: the constructor loads the competition's construction data into m_c and
 * builds the EtatInscriptions state over it, then commandement (editing) or
 * commandement_consultation (read-only) opens the state and builds the widgets through construit.
 * The menu bar, header band, grid and legend all read m_c.config and m_lecture_seule, so these
 * must be set before construit runs. Menu actions and eventFilter route clicks and hovers to
 * handlers that save settings through definitions_concours or fichiers_inscriptions and refresh
 * hints. SUITE (suite_etape_cible) saves what the next stage needs and hands the window over to
 * the points, structure or mêlée screen that the configuration selects.
 */
#include "registrations/_INSCRIPTIONS.h"

#include "common/Confirmation.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Hasard.h"
#include "common/Polices.h"
#include "draw/_CAS_MULTIPLES_avec_cadrage.h"
#include "draw/fichiers_du_tirage.h"
#include "registrations/bandeau_inscriptions.h"
#include "registrations/fichiers_inscriptions.h"
#include "registrations/suite_points.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "shell/creneaux.h"
#include "shell/pagesaide.h"
#include "shell/ecrans_suivants.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QDir>
#include <QEventLoopLocker>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace style_inscriptions;
namespace bi = bandeau_inscriptions;

namespace {

using Polices::arial;
using Polices::helvetica;

// A label on the screen's background unless another is given.
QLabel *libelle(QWidget *parent, const QString &texte, const QFont &police, const QString &couleur,
                const QString &nom = QString(), const QString &fond = COUL_FOND_ECRAN)
{
    // etiquette takes the background before the object name, so the two trailing parameters are
    // swapped when they are passed on.
    return etiquette(parent, texte, police, couleur, fond, nom);
}

// Highlighted is yellow and black with no disabled rule; the plain style adds a grey60 disabled
// text colour, which is what shows SUITE as unavailable.
QString style_suite(bool surligne)
{
    // The same border and padding both ways: the header keeps its size.
    return surligne ? QStringLiteral("QPushButton { %1 border: 2px raised %2; padding: 2px; }")
                          .arg(style_couleurs("yellow", "black"), hex_x11("grey50"))
                    : QStringLiteral("QPushButton { %1 border: 2px raised %2; padding: 2px; }"
                                     "QPushButton:disabled { color: %3; }")
                          .arg(style_couleurs(ACTIVE_FG, ACTIVE_BG), hex_x11("grey50"), hex_x11("grey60"));
}

} // namespace

Inscriptions::Inscriptions(const QString &nom_logo, const QString &path_concours, const QString &mode,
                           const QString &genre_origine, const QString &cas_origine, const tot_datac &datac_origine,
                           int nb_Poules3, QWidget *feuille_a_fermer)
    : Ecran(COUL_FOND_ECRAN, LETTRE_DEFAUT)
    , m_P(path_concours)
    , m_mode(mode)
    , m_genre_origine(genre_origine)
    , m_cas_origine(cas_origine)
    , m_datac_origine(datac_origine)
    , m_nb_Poules3(nb_Poules3)
    , m_feuille_a_fermer(feuille_a_fermer)
{
    Q_UNUSED(nom_logo); // the club's name is read from its setting
    setObjectName(QStringLiteral("inscriptions"));
    // m_c must be filled first: the origin record and the state below both read its fields.
    m_c = construction_inscriptions(m_P, m_mode, m_nb_Poules3);
    OrigineInscriptions origine{m_genre_origine, m_cas_origine, m_c.cota_list_apres_coup, m_c.cas_meleesTP_selectionne,
                                m_c.equipes_incompletes};
    // The state reads the window's settings, never a copy of them.
    m_etat = std::make_unique<EtatInscriptions>(m_P, &m_c.config, m_mode, origine);
    // The state keeps the addresses of the banks and of m_c.bk_active, so a later change of the
    // active bank in this window reaches it without a call.
    m_etat->connait_les_banques(&m_banques, &m_c.bk_active);
    // Seeds are on only for chosen teams whose stored setting says yes; any other value or genre
    // leaves them off.
    m_tete_de_serie = m_c.config.choisies() && definitions_concours::est_oui(m_c.config.tete_de_serie);
}

Inscriptions::~Inscriptions() = default;

void Inscriptions::affiche_erreur_ecran(const QString &message) { affiche_erreur(this, message); }

void Inscriptions::commandement()
{
    // An opening failure is held rather than thrown, so that the screen is still built and the
    // message can be shown over it at the end.
    QString erreur;
    try {
        m_etat->ouverture(m_c.etape);
    } catch (const CarreauError &e) {
        erreur = e.message();
    }
    // Every widget is created here; all the steps below assume they exist.
    construit(false);

    // The stored seed choice goes through the menu's own commands, so the legend, the hint and the
    // saved setting are brought into line with it.
    if (m_c.config.choisies()) {
        if (m_tete_de_serie)
            commande_tete_de_serie_oui();
        else
            commande_tete_de_serie_non();
    }
    if (!m_mode.isEmpty()) {
        m_label_msg_apres_coup->setText(bi::message_mode(m_mode));
        // Yellow cannot be read on the window's light grey: a dark band under it.
        colore(m_label_msg_apres_coup, FG_LOGO, QStringLiteral("grey25"));
        // The pool warning is shown only after the draw, and only when there are pools of three.
        if (m_etat->apres_coup() && m_nb_Poules3 > 0)
            affiche_avertissement_poules3();
    }
    // The sheet that opened this screen is closed only once the new one is built.
    if (m_feuille_a_fermer)
        m_feuille_a_fermer->close();
    montre_plein_ecran();
    place_panneau_melees();
    derouler_fin();
    // The held error is shown last, so that it lands over the full-screen window.
    if (!erreur.isEmpty())
        affiche_erreur_ecran(erreur);
}

void Inscriptions::commandement_consultation()
{
    QString erreur;
    try {
        m_etat->ouverture_consultation();
    } catch (const CarreauError &e) {
        erreur = e.message();
    }
    // Set before construit: the menu bar and the legend read this flag to leave out every editing
    // control.
    m_lecture_seule = true;
    construit(true);
    applique_tete_de_serie();
    montre_plein_ecran();
    // The read-only grid opens at its first row.
    derouler_grille_inscriptions(0);
    // RETOUR is always usable, whatever the state of the entries.
    m_ButtonOK_suite->setEnabled(true);
    if (!erreur.isEmpty())
        affiche_erreur_ecran(erreur);
}

void Inscriptions::construit(bool lecture_seule)
{
    // The column layout is set on the window first: creation_titre_inscriptions_et_concours adds
    // its frame through layout(), so it must already exist.
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(4);
    creation_menus();
    colonne->addWidget(m_frame_menu);
    creation_logo();
    colonne->addWidget(m_bandeau_mode);
    creation_titre_inscriptions_et_concours(lecture_seule);
    creation_frame_saisie_par_clic_et_cases_inscriptions(lecture_seule);
    colonne->addWidget(m_grille, 0, Qt::AlignHCenter);
    // The stretch keeps the menu, band, header and grid at the top; the legend and panels are
    // placed by coordinates outside the layout.
    colonne->addStretch(1);
    creation_legende_T_P();
    if (!lecture_seule) {
        creation_tableau_saisie_des_inscriptions_par_clic();
        construit_frame_simulation_insriptions();
    }
    construit_frame_recherche_nom();
    // Mêlée panels exist only when editing: a rotating mêlée always gets its own, and a plain
    // mêlée gets one only before the draw and without the card game.
    if (!lecture_seule && m_c.config.melee()) {
        if (m_c.config.melee_tournante())
            creation_tableau_gestion_melees_tournantes();
        else if (!m_c.config.jeu_de_cartes() && !m_etat->apres_coup())
            creation_tableau_gestion_melees();
    }
}

// ---- menu bar ----

QToolButton *Inscriptions::bouton_menu(const QString &texte, const QString &nom, int largeur)
{
    // D is the configured letter size that the menu's font is derived from.
    const int D = m_c.config.DIM_LETTRE;
    auto *b = new QToolButton(m_frame_menu);
    b->setObjectName(nom);
    b->setText(texte);
    b->setFont(police_menus());
    // The width in characters and the margin are stored on the button, and the minimum width is
    // computed from them plus 8 pixels.
    b->setProperty("largeur_caracteres", largeur);
    b->setProperty("marge_largeur", 8);
    b->setMinimumWidth(largeur_caracteres(b->font(), largeur) + 8);
    // A click opens the menu at once, without a separate arrow.
    b->setPopupMode(QToolButton::InstantPopup);
    b->setStyleSheet(QStringLiteral("QToolButton { %1 border: 1px ridge %2; padding: 2px 6px; }"
                                    "QToolButton:hover { %3 }"
                                    "QToolButton::menu-indicator { image: none; }")
                         .arg(style_couleurs(FG_CASE_MENU, COUL_FOND_ECRAN), hex_x11("grey90"),
                              style_couleurs(ACTIVE_FG, ACTIVE_BG)));
    auto *menu = new QMenu(b);
    // Menu entries are bold Helvetica two points under the letter size.
    menu->setStyleSheet(QStringLiteral("QMenu { %1 font: bold %2pt '%3'; }"
                                       "QMenu::item { padding: 3px 18px; }"
                                       "QMenu::item:selected { %4 }")
                            .arg(style_couleurs(FG_CASE_MENU, BG_CASE_SOUS_MENU))
                            .arg(D - 2)
                            .arg(Polices::famille(QStringLiteral("helvetica")), style_couleurs("ivory", "grey20")));
    menu->setTearOffEnabled(false);
    b->setMenu(menu);
    // The window filters each menu button, so its presses and hovers reach eventFilter for hints
    // and for closing panels.
    b->installEventFilter(this);
    return b;
}

QAction *Inscriptions::entree(QMenu *menu, const QString &texte, const QString &nom)
{
    // The action is returned so that the caller can connect its triggered signal in the same
    // expression.
    QAction *a = menu->addAction(texte);
    a->setObjectName(nom);
    return a;
}

void Inscriptions::creation_menus()
{
    m_frame_menu = new QFrame(this);
    m_frame_menu->setObjectName(QStringLiteral("frame_menu"));
    m_frame_menu->setStyleSheet(QStringLiteral("#frame_menu { %1 border: 1px sunken %2; }")
                                    .arg(style_couleurs(QString(), COUL_FOND_ECRAN), hex_x11("grey60")));
    auto *rangee = new QHBoxLayout(m_frame_menu);
    rangee->setContentsMargins(2, 2, 2, 2);
    rangee->setSpacing(2);
    // Filtering the bar itself lets a click on an empty part of it close the name search.
    m_frame_menu->installEventFilter(this);
    if (!m_lecture_seule) {
        QToolButton *lecteur = bouton_menu(QStringLiteral("lecteur QR Code"), QStringLiteral("fileMenu_lecteur"), 14);
        connect(entree(lecteur->menu(), QStringLiteral("UTILISATION LECTEUR  "), QStringLiteral("action_utilisation_lecteur")),
                &QAction::triggered, this, &Inscriptions::construction_tableau_controle_Lecteur);
        connect(entree(lecteur->menu(), QStringLiteral("FERMER LE LECTEUR "), QStringLiteral("action_fermer_lecteur")),
                &QAction::triggered, this, &Inscriptions::efface_tableau_controle_Lecteur);
        connect(entree(lecteur->menu(), QStringLiteral("AIDE "), QStringLiteral("action_aide_lecteur")), &QAction::triggered,
                this, &Inscriptions::aide_lecteur);
        rangee->addWidget(lecteur);
        QToolButton *banque = bouton_menu(QStringLiteral("Banque"), QStringLiteral("fileMenu_banque"), 8);
        connect(entree(banque->menu(), QStringLiteral("OUVRIR LA BANQUE"), QStringLiteral("action_ouvrir_banque")),
                &QAction::triggered, this, &Inscriptions::affiche_banque);
        rangee->addWidget(banque);
        QToolButton *concours = bouton_menu(QStringLiteral("Concours"), QStringLiteral("fileMenu_concours"), 9);
        creation_menu_Concours(concours->menu());
        rangee->addWidget(concours);
    }
    QToolButton *imprimer = bouton_menu(QStringLiteral("Imprimer"), QStringLiteral("fileMenu_imprimer"), 8);
    connect(entree(imprimer->menu(), QStringLiteral("IMPRIMER depuis un fichier PDF "), QStringLiteral("action_imprimer_pdf")),
            &QAction::triggered, this, [this] { commande_creation_inscriptions_PDF(true); });
    rangee->addWidget(imprimer);
    if (!m_lecture_seule) {
        // The seed menu appears only for chosen teams and only before the draw.
        if (m_c.config.choisies() && !m_etat->apres_coup()) {
            m_menu_tete_de_serie = bouton_menu(QStringLiteral("Tête de série"), QStringLiteral("fileMenu_tete_de_serie"), 11);
            connect(entree(m_menu_tete_de_serie->menu(), QStringLiteral("OUI "), QStringLiteral("action_tete_de_serie_oui")),
                    &QAction::triggered, this, &Inscriptions::commande_tete_de_serie_oui);
            connect(entree(m_menu_tete_de_serie->menu(), QStringLiteral("NON "), QStringLiteral("action_tete_de_serie_non")),
                    &QAction::triggered, this, &Inscriptions::commande_tete_de_serie_non);
            rangee->addWidget(m_menu_tete_de_serie);
        }
        creation_menus_bandeau();
        // Forcing applies only to a plain mêlée before the draw.
        if (m_c.config.melee() && !m_c.config.melee_tournante() && !m_etat->apres_coup())
            creation_menu_forcage();
    }
    // The stretch pushes "Précisions" and "Quitter" to the right end of the bar.
    rangee->addStretch(1);
    if (!m_lecture_seule) {
        if (m_c.config.melee_tournante()) {
            auto *p = bouton_menu(QStringLiteral("Précisions"), QStringLiteral("fileMenu_precisions"), 10);
            // With a delayed popup and no entries, a plain click emits clicked, which opens the
            // panel directly.
            p->setPopupMode(QToolButton::DelayedPopup);
            connect(p, &QToolButton::clicked, this, &Inscriptions::precisions);
            rangee->addWidget(p);
        }
        QToolButton *quitter = bouton_menu(QStringLiteral("Quitter"), QStringLiteral("fileMenu_quitter"), 8);
        connect(entree(quitter->menu(), QStringLiteral("FERMER "), QStringLiteral("action_fermer")), &QAction::triggered,
                this, &Inscriptions::fermer);
        rangee->addWidget(quitter);
    }
    // Called once every button is in the bar, since the fitting measures the whole row.
    resserre_menus();
}

void Inscriptions::resserre_menus()
{
    // The buttons in Helvetica of the letter size plus 2. On a screen too
    // narrow for the whole row at that size, the buttons drop their minimum
    // widths and their padding, then their letters shrink, by measure, so
    // that "Quitter" stays on the screen.
    const int taille = m_c.config.DIM_LETTRE + 2;
    // The row is measured at the target size; only when it is wider than the screen do the buttons
    // give up their minimum widths and their padding.
    if (largeur_barre(m_frame_menu, helvetica(taille)) > largeur_ecran())
        for (QToolButton *b : m_frame_menu->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
            b->setProperty("largeur_caracteres", QVariant());
            b->setMinimumWidth(0);
            // The text replaced must match the padding written by bouton_menu exactly, or the
            // narrowing silently does nothing.
            b->setStyleSheet(b->styleSheet().replace(QStringLiteral("padding: 2px 6px"), QStringLiteral("padding: 2px 1px")));
        }
    // The final fitting runs in every case, wide screen or narrow.
    ajuste_barre_menus(m_frame_menu, taille);
}

void Inscriptions::creation_menu_Concours(QMenu *menu)
{
    // The model folder is the competition folder's parent.
    const QString modele = QDir(m_P).absolutePath().section(QLatin1Char('/'), -2, -2);
    QStringList marques;
    // A list that cannot be read only logs a warning: the menu then holds "NOUVEAU CONCOURS"
    // alone.
    try {
        marques = creneaux::lecture_list_valeur(modele, creneaux::LIST_CASE_A_COCHER);
    } catch (const CarreauError &e) {
        qWarning("%s", qPrintable(e.message()));
    }
    // N is the 1-based position in the slot list and only marked slots get an entry; with marks at
    // positions 1 and 3 the menu shows "CONCOURS n° 1" and "CONCOURS n° 3".
    for (int N = 1; N <= marques.size(); ++N)
        if (marques.at(N - 1) == creneaux::MARQUE)
            connect(entree(menu, QStringLiteral("CONCOURS n° %1").arg(N), QStringLiteral("action_concours_%1").arg(N)),
                    &QAction::triggered, this, [this, N] { affiche_feuille_gestion_des_concours(N); });
    // Number 0 means a new competition; affiche_feuille_gestion_des_concours sends it to the main
    // menu.
    connect(entree(menu, QStringLiteral("NOUVEAU CONCOURS"), QStringLiteral("action_nouveau_concours")),
            &QAction::triggered, this, [this] { affiche_feuille_gestion_des_concours(0); });
}

void Inscriptions::creation_menus_bandeau()
{
    // The cast relies on the bar's layout being the horizontal row created by creation_menus, so
    // this must run after that.
    auto *rangee = static_cast<QHBoxLayout *>(m_frame_menu->layout());
    m_menu_affiche_club = bouton_menu(QStringLiteral("Affiche CLUB"), QStringLiteral("fileMenu_affiche_club"), 11);
    connect(entree(m_menu_affiche_club->menu(), bi::CLUBS_VISIBLES, QStringLiteral("action_clubs_visibles")),
            &QAction::triggered, this, [this] {
                // The setting is saved first, then the hint showing under the hovered button is
                // refreshed to the new choice.
                enregistre_affichage_club(true);
                maj_indice();
            });
    connect(entree(m_menu_affiche_club->menu(), bi::CLUBS_INVISIBLES, QStringLiteral("action_clubs_invisibles")),
            &QAction::triggered, this, [this] {
                enregistre_affichage_club(false);
                maj_indice();
            });
    rangee->addWidget(m_menu_affiche_club);

    m_menu_homogeneite = bouton_menu(QStringLiteral("Homogénéité CLUB"), QStringLiteral("fileMenu_homogeneite"), 16);
    // The cases offered depend on the configuration; each entry captures its own case number,
    // which SUITE's homogeneity message later reads.
    for (int cas : bi::cas_homogeneite(m_c.config))
        connect(entree(m_menu_homogeneite->menu(), bi::texte_homogeneite(cas), QStringLiteral("action_homogeneite_%1").arg(cas)),
                &QAction::triggered, this, [this, cas] {
                    m_cas_homogeneite_clubs = cas;
                    maj_indice();
                });
    rangee->addWidget(m_menu_homogeneite);

    QToolButton *banque = bouton_menu(QStringLiteral("Banque Référence"), QStringLiteral("fileMenu_banque_reference"), 16);
    m_menu_banque_reference = banque;
    const QList<std::pair<QString, QString>> banques{{QStringLiteral("AUCUNE "), fichiers_inscriptions::AUCUNE},
                                                     {QStringLiteral("LOCALE "), fichiers_inscriptions::LOCALE},
                                                     {QStringLiteral("FÉDÉRALE "), fichiers_inscriptions::FEDERALE},
                                                     {QStringLiteral("SIMULATION "), fichiers_inscriptions::SIMULATION}};
    // Each of the four entries passes its bank code on; the visible text carries a trailing space
    // that the code does not.
    for (const auto &[texte, code] : banques)
        connect(entree(banque->menu(), texte, QStringLiteral("action_banque_%1").arg(code)), &QAction::triggered, this,
                [this, code] { affiche_message_banque_selectionnee_pour_inscriptions(code); });
    rangee->addWidget(banque);

    m_menu_simulateur = bouton_menu(QStringLiteral("Simulateur"), QStringLiteral("fileMenu_simulateur"), 9);
    m_menu_simulateur->setPopupMode(QToolButton::DelayedPopup);
    connect(m_menu_simulateur, &QToolButton::clicked, this, &Inscriptions::construit_frame_demande_nb_simule);
    rangee->addWidget(m_menu_simulateur);
    // Sets the simulator button to fit the bank now active.
    maj_menu_simulateur();
}

void Inscriptions::affiche_message_banque_selectionnee_pour_inscriptions(const QString &code)
{
    // The reader looks licences up in the federal bank: another bank closes it.
    if (code == fichiers_inscriptions::LOCALE || code == fichiers_inscriptions::FEDERALE)
        active_Lecteur();
    if (code != fichiers_inscriptions::FEDERALE && m_lecteur_affiche) {
        efface_tableau_controle_Lecteur();
        RAZ_Lecteur();
    }
    // The bank is saved before m_c.bk_active changes: a failed write leaves the active bank, the
    // simulator menu and the banner as they were.
    try {
        fichiers_inscriptions::enregistre_nom_banque_active(m_P, code);
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
        return;
    }
    // The state sees this value through the pointer it was given in the constructor.
    m_c.bk_active = code;
    maj_menu_simulateur();
    remet_banniere_banque_en_usage();
}

void Inscriptions::hint_banque_lecteur(bool montre)
{
    // Any earlier hint is deleted; deleting a null pointer does nothing.
    delete m_msg_banque_lecteur.data();
    // The hint appears only on entering the button and only while the reader panel is shown.
    if (!montre || !m_lecteur_affiche || !m_tableau_lecteur)
        return;
    // Over the reader's panel: which bank the scanned codes are looked up in.
    m_msg_banque_lecteur = etiquette(this, m_c.banque_ref_pour_inscription, arial(m_c.config.DIM_LETTRE + 2),
                                     QStringLiteral("yellow"), COUL_FOND_ECRAN, QStringLiteral("msg_banque_lecteur"));
    // Plain text keeps the bank's name from being read as rich text.
    m_msg_banque_lecteur->setTextFormat(Qt::PlainText);
    m_msg_banque_lecteur->adjustSize();
    // Centred across the window, level with the top of the reader panel.
    m_msg_banque_lecteur->move((width() - m_msg_banque_lecteur->width()) / 2, m_tableau_lecteur->mapTo(this, QPoint(0, 0)).y());
    m_msg_banque_lecteur->show();
    m_msg_banque_lecteur->raise();
}

void Inscriptions::enregistre_affichage_club(bool visibles)
{
    // The flag and the definitions change in memory even when the write fails; the failure is only
    // reported.
    m_affichage_club = visibles;
    m_c.dico_definitions[definitions_concours::cle::Affiche_CLUB] = visibles ? QStringLiteral("oui") : QStringLiteral("non");
    try {
        definitions_concours::enregistre_definitions(m_P, m_c.dico_definitions);
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
    }
}

void Inscriptions::mousePressEvent(QMouseEvent *event)
{
    // A right click is handled, then still passed to the base screen.
    if (event->button() == Qt::RightButton)
        Button3_self();
    Ecran::mousePressEvent(event);
}

void Inscriptions::precisions()
{
    // Any open panel is closed first, so only one is shown.
    if (m_precisions)
        m_precisions->ferme();
    const int D = m_c.config.DIM_LETTRE;
    QList<LignePanneau> lignes;
    const QStringList &textes = bi::lignes_precisions();
    for (int i = 0; i < textes.size(); ++i) {
        // The first and last lines are red at the letter size; the lines between are black two
        // points smaller.
        const bool bord = i == 0 || i == textes.size() - 1;
        lignes.append({textes.at(i), bord ? QStringLiteral("red") : QStringLiteral("black"), arial(bord ? D : D - 2)});
    }
    m_precisions = new PanneauClic(this, lignes, QStringLiteral("ivory"), QStringLiteral("solid"), 1, 40);
    m_precisions->setObjectName(QStringLiteral("panneau_precisions"));
    m_precisions->move(10, 35);
    m_precisions->show();
    m_precisions->raise();
}

bool Inscriptions::confirme_depart()
{
    // A question is asked only after the draw with late entries pending; in every other case
    // leaving goes ahead.
    if (!m_etat->apres_coup() || m_etat->listT_complementaire_apres_coup().isEmpty())
        return true;
    return Confirmation::demande(
        this, QStringLiteral("Inscriptions après coup"),
        QStringLiteral("Les inscriptions après coup ne sont pas encore prises en compte (SUITE).\n"
                       "Elles sont gardées pour la prochaine ouverture après coup.\nFermer quand même ?"));
}

void Inscriptions::fermer()
{
    if (confirme_depart())
        close();
}

void Inscriptions::affiche_feuille_gestion_des_concours(int num)
{
    if (!confirme_depart())
        return;
    // The main menu of the model; a slot's entry reopens that competition at
    // its stored stage through it.
    const QString modele = QDir(m_P).absolutePath().section(QLatin1Char('/'), -2, -2);
    // Building the main menu can fail; this screen then stays open with the error.
    Gestion *gestion = nullptr;
    try {
        gestion = new Gestion(m_c.nom_logo, modele);
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
        return;
    }
    // A new competition simply hands the window to the main menu.
    if (num <= 0) {
        try {
            Ecran::passe_la_main(this, gestion);
        } catch (const CarreauError &e) {
            affiche_erreur(gestion, e.message());
        }
        return;
    }
    // The application goes on while no screen is shown for a moment.
    QEventLoopLocker garde;
    // This screen closes before the stored competition is resumed, so the main menu opens it in
    // its place.
    close();
    try {
        gestion->suite_GO_pour_suite_concours(num);
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        // If resuming fails, the main menu is shown with the error rather than leaving no window.
        gestion->show();
        affiche_erreur(gestion, e.message());
    }
}

void Inscriptions::affiche_banque()
{
    // The reader is switched off before the bank spreadsheet opens.
    desactive_Lecteur();
    try {
        ecrans_suivants::Demande demande;
        demande.nom_logo = m_c.nom_logo;
        // A null screen means the spreadsheet is not available here; that message is shown
        // instead.
        if (Ecran *banque = ecrans_suivants::construit(ecrans_suivants::Cible::Tableur, demande))
            banque->commandement();
        else
            affiche_erreur_ecran(ecrans_suivants::PAS_DISPONIBLE);
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
    }
}

// ---- hints under the menu bar ----

QString Inscriptions::texte_indice(const QObject *bouton) const
{
    // Only the seed, club display and homogeneity buttons have hints; an empty text tells
    // eventFilter that the object has none.
    if (!bouton)
        return QString();
    if (bouton == m_menu_tete_de_serie)
        return m_tete_de_serie ? QStringLiteral("OUI") : QStringLiteral("NON");
    if (bouton == m_menu_affiche_club)
        return m_affichage_club ? bi::CLUBS_VISIBLES : bi::CLUBS_INVISIBLES;
    if (bouton == m_menu_homogeneite)
        return bi::texte_homogeneite(m_cas_homogeneite_clubs);
    return QString();
}

void Inscriptions::maj_indice()
{
    // A choice made in the button's menu shows at once in its hint.
    if (!m_indice)
        return;
    // The text comes from the button that opened the hint, so it follows the choice that was just
    // made.
    m_indice->setText(texte_indice(m_indice_bouton));
    m_indice->adjustSize();
}

void Inscriptions::montre_indice(QWidget *bouton, const QString &texte)
{
    // Only one hint exists at a time.
    cache_indice();
    m_indice_bouton = bouton;
    m_indice = libelle(this, texte, helvetica(m_c.config.DIM_LETTRE - 2), FG_CASE_MENU, QStringLiteral("indice_menu"));
    m_indice->adjustSize();
    // The hint starts under its button's left edge, at a fixed height of 35 pixels.
    m_indice->move(bouton->mapTo(this, QPoint(0, 0)).x(), 35);
    // Under its button, beside the mode's banner rather than over it.
    if (m_label_msg_apres_coup && m_label_msg_apres_coup->isVisible() && !m_label_msg_apres_coup->text().isEmpty()) {
        const QRect banniere(m_label_msg_apres_coup->mapTo(this, QPoint(0, 0)), m_label_msg_apres_coup->size());
        if (m_indice->geometry().intersects(banniere)) {
            // Right of the banner if it fits, else left of it, clamped to 0: with a banner from
            // 200 to 400, a hint 120 wide and a window 500 wide, 407 + 120 > 500, so it moves to x
            // = 200 - 120 - 6 = 74.
            const int droite = banniere.right() + 7;
            m_indice->move(droite + m_indice->width() <= width() ? droite
                                                                   : std::max(0, banniere.left() - m_indice->width() - 6),
                           m_indice->y());
        }
    }
    m_indice->show();
    m_indice->raise();
}

void Inscriptions::cache_indice()
{
    // deleteLater because the hint may be removed while an event is still being delivered; the
    // pointer is cleared at once so that maj_indice stops using it.
    if (m_indice)
        m_indice->deleteLater();
    m_indice = nullptr;
}

bool Inscriptions::eventFilter(QObject *objet, QEvent *event)
{
    const QEvent::Type t = event->type();
    // A press on the exception-year box is consumed and handled entirely here.
    if (t == QEvent::MouseButtonPress && objet == m_case_except_annee) {
        button_1_case_except_annee();
        return true;
    }
    // This does not return: the same click also goes on to the button it hit.
    if (t == QEvent::MouseButtonPress && (objet == m_frame_menu || objet->parent() == m_frame_menu)
        && m_frame_recherche_nom && m_frame_recherche_nom->isVisible())
        fermer_frame_recherche_nom(); // a click on the menu bar ends the search
    // The reader's own button is exempt, so that opening its menu does not switch the reader off.
    if (t == QEvent::MouseButtonPress && objet->parent() == m_frame_menu && objet->objectName() != QStringLiteral("fileMenu_lecteur")) {
        // A menu button closes the transient panels and switches the reader off.
        fermer_tableau_saisie_des_inscriptions_par_clic();
        delete m_aide_lecteur.data();
        desactive_Lecteur();
    }
    if (t == QEvent::MouseButtonPress && objet == m_entry_recherche_nom
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // A click in the search entry cancels the search.
        raz_recherche_nom();
        // In editing mode a click in the search entry also drops the deletion prompt, the click
        // entry panel and the name being typed.
        if (!m_lecture_seule) {
            if (m_prompt)
                eteint_msg_supprimer_inscriptions();
            fermer_tableau_saisie_des_inscriptions_par_clic();
            m_WN->clear();
            ferme_WModif();
        }
        fermer_frame_recherche_nom();
        return true;
    }
    // The hover handlers return false so that the buttons still get their own enter and leave
    // events.
    if ((t == QEvent::Enter || t == QEvent::Leave) && objet == m_menu_simulateur) {
        hint_simulateur(t == QEvent::Enter);
        return false;
    }
    if ((t == QEvent::Enter || t == QEvent::Leave) && objet == m_menu_banque_reference) {
        hint_banque_lecteur(t == QEvent::Enter);
        return false;
    }
    if ((t == QEvent::Enter || t == QEvent::Leave) && objet == m_fileMenu_FORCAGE) {
        hint_forcage(t == QEvent::Enter);
        return false;
    }
    if (t == QEvent::Enter || t == QEvent::Leave) {
        const bool entre = t == QEvent::Enter;
        // SUITE's highlight and messages are for editing only; in read-only it falls through to
        // the generic hint, which it lacks.
        if (objet == m_ButtonOK_suite && !m_lecture_seule) {
            entre ? Enter_ButtonOK_suite() : Leave_ButtonOK_suite();
            return false;
        }
        const QString texte = texte_indice(objet);
        if (!texte.isEmpty()) {
            entre ? montre_indice(static_cast<QWidget *>(objet), texte) : cache_indice();
            return false;
        }
    }
    // The mêlée panel's filter runs first and may consume the event; then the base screen, the
    // choice filter and the grid filter are tried in turn, the first to return true ending the
    // search.
    if (filtre_melees(objet, event))
        return true;
    return Ecran::eventFilter(objet, event) || filtre_choix(objet, event) || filtre_grille(objet, event);
}

// ---- top strip, header band, legend ----

void Inscriptions::creation_logo()
{
    // The top strip: the warning of a pool structure, when there is one, above
    // the mode message.
    const int D = m_c.config.DIM_LETTRE;
    m_bandeau_mode = new QWidget(this);
    auto *pile = new QVBoxLayout(m_bandeau_mode);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(0);
    m_label_msg_apres_coup = libelle(m_bandeau_mode, QString(""), arial(D), FG_LOGO, QStringLiteral("label_msg_apres_coup"));
    m_label_msg_apres_coup->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // Two lines tall from the start, so that a message appearing later does not shift the layout
    // below it.
    m_label_msg_apres_coup->setFixedHeight(2 * QFontMetrics(arial(D)).height());
    m_label_msg_apres_coup->setMargin(4);
    pile->addWidget(m_label_msg_apres_coup, 0, Qt::AlignHCenter);
}

void Inscriptions::creation_titre_inscriptions_et_concours(bool lecture_seule)
{
    const int D = m_c.config.DIM_LETTRE;
    // The homogeneity choice goes back to case 0 on each build.
    m_cas_homogeneite_clubs = 0;
    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("frame_cases_et_annexes"));
    auto *g = new QGridLayout(cadre);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);

    m_label_titre = libelle(cadre, bi::titre(m_c.numconcours), arial(D + 6), QStringLiteral("grey25"),
                              QStringLiteral("label_titre_inscriptions_avec_concours_num"));
    m_label_titre->setAlignment(Qt::AlignCenter);
    m_label_titre->setMinimumWidth(largeur_caracteres(m_label_titre->font(), 40));
    // Grid rows: 0 title across three columns, 1 genre, 2 reference bank, 3 SUITE over a spacer, 4
    // the valid count.
    g->addWidget(m_label_titre, 0, 0, 1, 3);
    auto *genre = libelle(cadre, m_c.config.rappel_intitule_genre_concours, arial(D), QStringLiteral("grey25"),
                            QStringLiteral("label_genre_concours"));
    genre->setAlignment(Qt::AlignCenter);
    g->addWidget(genre, 1, 1);
    m_text_ref_banque = libelle(cadre, m_c.banque_ref_pour_inscription, arial(D + 4),
                                  fichiers_inscriptions::couleur_banniere_banque(m_c.banque_ref_pour_inscription),
                                  QStringLiteral("text_ref_banque_pour_inscriptions"));
    m_text_ref_banque->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    g->addWidget(m_text_ref_banque, 2, 0, 1, 3);

    auto *espace = new QWidget(cadre);
    espace->setObjectName(QStringLiteral("espace_suite"));
    // The spacer fixes the middle column at 66 characters of the largest font, which keeps the
    // header's width steady.
    espace->setFixedWidth(largeur_caracteres(arial(D + 8), 66));
    g->addWidget(espace, 3, 1);
    m_ButtonOK_suite = new QPushButton(lecture_seule ? QStringLiteral("RETOUR") : QStringLiteral("SUITE"), cadre);
    m_ButtonOK_suite->setObjectName(QStringLiteral("ButtonOK_suite"));
    m_ButtonOK_suite->setFont(arial(D + 2));
    m_ButtonOK_suite->setFixedWidth(largeur_caracteres(m_ButtonOK_suite->font(), 10) + 12);
    m_ButtonOK_suite->setStyleSheet(style_suite(false));
    // SUITE starts disabled; maj_suite and commandement_consultation enable it.
    m_ButtonOK_suite->setEnabled(false);
    // Filtered so that hovering highlights it and shows the unpaid count.
    m_ButtonOK_suite->installEventFilter(this);
    connect(m_ButtonOK_suite, &QPushButton::clicked, this, &Inscriptions::suite_etape_cible);
    g->addWidget(m_ButtonOK_suite, 3, 1, Qt::AlignHCenter | Qt::AlignBottom);

    auto *compte = new QWidget(cadre);
    auto *rangee = new QHBoxLayout(compte);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    auto *texte = libelle(compte, QStringLiteral("Nb inscriptions valides "), arial(D), QStringLiteral("grey25"));
    texte->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_label_nb_inscriptions_valides = libelle(compte, QStringLiteral("0"), arial(D + 2), QStringLiteral("blue"),
                                                QStringLiteral("label_nb_inscriptions_valides"));
    rangee->addWidget(texte);
    rangee->addWidget(m_label_nb_inscriptions_valides);
    g->addWidget(compte, 4, 1, Qt::AlignCenter);

    // Relies on the vertical layout that construit has already set on the window.
    static_cast<QVBoxLayout *>(layout())->addWidget(cadre, 0, Qt::AlignHCenter);
}

void Inscriptions::creation_legende_T_P()
{
    const int D = m_c.config.DIM_LETTRE;
    // The legend's rows sit 100 pixels above the screen's bottom at y0 - 36, y0 - 18, y0 and y0 +
    // 18, placed by coordinates rather than by the layout.
    const int y0 = hauteur_ecran() - 100;
    const auto place = [this](QLabel *l, int x, int y) {
        l->adjustSize();
        l->move(x, y);
    };
    // The read-only window edits nothing: it shows the marks' legend only.
    const auto edition = [this, &place](const QString &texte, const QString &couleur, int x, int y, const QFont &police) {
        if (!m_lecture_seule)
            place(libelle(this, texte, police, couleur, QStringLiteral("legende_edition")), x, y);
    };
    edition(QStringLiteral("pour Modifier un Nom:"), QStringLiteral("grey25"), 10, y0 - 36, arial(D - 2));
    edition(QStringLiteral("Clic sur le Nom"), QStringLiteral("blue"), 155, y0 - 36, arial(D - 2));
    // Kept as a member because its text depends on the seed setting.
    m_legendeT = libelle(this, bi::legende_T(m_tete_de_serie), arial(D, false), QStringLiteral("blue"),
                           QStringLiteral("legendeT"));
    place(m_legendeT, 10, y0 - 18);
    edition(QStringLiteral("pour Supprimer une ligne:"), QStringLiteral("grey25"), 10, y0, arial(D - 2));
    edition(QStringLiteral("Double Clic sur sa case Rang"), QStringLiteral("blue"), 180, y0, arial(D - 2));
    place(libelle(this, QStringLiteral("€ = Mise payée"), arial(D - 2), QStringLiteral("grey25"),
                    QStringLiteral("legendeP")),
          10, y0 + 18);
}

void Inscriptions::affiche_avertissement_poules3()
{
    auto *ligne = new QWidget(m_bandeau_mode);
    ligne->setObjectName(QStringLiteral("avertissement_poules3"));
    auto *rangee = new QHBoxLayout(ligne);
    rangee->setContentsMargins(0, 0, 0, 0);
    rangee->setSpacing(0);
    QList<QLabel *> morceaux;
    // Each piece of the warning keeps its own colour and starts six points above the letter size.
    for (const bi::Morceau &m : bi::avertissement_poules3(m_nb_Poules3)) {
        morceaux.append(libelle(ligne, m.texte, arial(m_c.config.DIM_LETTRE + 6), m.couleur));
        rangee->addWidget(morceaux.last());
    }
    // On a narrow screen the line loses a point at a time, down to the
    // letter size, so that it stays whole on one line and the window on the screen.
    for (int taille = m_c.config.DIM_LETTRE + 5;
         taille >= m_c.config.DIM_LETTRE && ligne->sizeHint().width() > largeur_ecran() - 8; --taille)
        for (QLabel *l : std::as_const(morceaux))
            l->setFont(arial(taille));
    // Inserted at index 0, above the mode message.
    static_cast<QVBoxLayout *>(m_bandeau_mode->layout())->insertWidget(0, ligne, 0, Qt::AlignHCenter);
}

// ---- seeds ----

void Inscriptions::commande_tete_de_serie_oui() { enregistre_tete_de_serie(true); }

void Inscriptions::commande_tete_de_serie_non() { enregistre_tete_de_serie(false); }

void Inscriptions::enregistre_tete_de_serie(bool oui)
{
    // Only chosen teams have seeds; a mêlée keeps "non".
    m_tete_de_serie = oui && m_c.config.choisies();
    applique_tete_de_serie();
    maj_indice();
    // Nothing is saved for other genres; only the display changed.
    if (!m_c.config.choisies())
        return;
    m_c.dico_definitions[definitions_concours::cle::tete_de_serie] = m_tete_de_serie ? QStringLiteral("oui")
                                                                                     : QStringLiteral("non");
    try {
        definitions_concours::enregistre_definitions(m_P, m_c.dico_definitions);
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
    }
}

// ---- SUITE and counts ----

void Inscriptions::maj_compte()
{
    m_label_nb_inscriptions_valides->setText(QString::number(m_etat->nb_inscriptions_valides()));
    // The unpaid message exists only while the SUITE hover has created it.
    if (m_msg_impayes)
        m_msg_impayes->setText(bi::texte_impayes(m_etat->nb_impayes()));
}

void Inscriptions::maj_suite()
{
    maj_compte();
    // Read-only: RETOUR is always usable.
    if (m_lecture_seule) {
        m_ButtonOK_suite->setEnabled(true);
        return;
    }
    const EtatInscriptions::EtatSuite choisies =
        m_etat->determine_si_tirage_choisies_possible(m_WModif->isVisible(), m_WN->text());
    // The cota message replaces the mode message in red.
    if (choisies.message_cota) {
        m_label_msg_apres_coup->setText(bi::MESSAGE_COTA);
        m_label_msg_apres_coup->setStyleSheet(style_couleurs(QStringLiteral("red"), COUL_FOND_ECRAN));
    }
    const bool texte = m_WN->isVisible() && !m_WN->text().trimmed().isEmpty();
    maj_panneau_melees();
    // Before the draw, a mêlée with a sizing panel needs a chosen proposal.
    const bool panneau = m_c.config.melee() && m_panneau_melees && !m_etat->apres_coup();
    // With a sizing panel, SUITE needs a chosen proposal (rotating or plain); otherwise the state
    // decides from the modification field and the typed name.
    const bool active = panneau ? (m_c.config.melee_tournante() ? m_choix_MT.has_value() : m_choix_melee.has_value())
                                : m_etat->suite_active(m_WModif->isVisible(), m_WN->text());
    // All must hold: no deletion prompt, no forcing, no pending typed name unless the cota message
    // is shown, and the activity found above.
    m_ButtonOK_suite->setEnabled(!m_prompt && !m_forcage && (choisies.message_cota || !texte) && active);
}

void Inscriptions::Enter_ButtonOK_suite()
{
    // Recounted before showing, so the numbers match the grid.
    m_etat->compte_nb_inscriptions_valides();
    maj_compte();
    const int D = m_c.config.DIM_LETTRE;
    // SUITE's rectangle in window coordinates, through its parent frame.
    const QRect b = m_ButtonOK_suite->geometry().translated(m_ButtonOK_suite->parentWidget()->mapTo(this, QPoint(0, 0)));
    // Created once, then reused on later hovers.
    if (!m_msg_impayes) {
        m_msg_impayes = libelle(this, QString(), arial(D - 2), QStringLiteral("grey25"), QStringLiteral("msg_impayes"));
    }
    m_msg_impayes->setText(bi::texte_impayes(m_etat->nb_impayes()));
    m_msg_impayes->adjustSize();
    m_msg_impayes->move(b.right() + 4, b.top() + 7);
    m_msg_impayes->show();
    // A disabled SUITE shows only the unpaid count; m_suite_surlignee stays false, so leaving
    // deletes that message.
    if (!m_ButtonOK_suite->isEnabled())
        return;
    m_suite_surlignee = true;
    m_ButtonOK_suite->setStyleSheet(style_suite(true));
    m_ButtonOK_suite->setCursor(Qt::PointingHandCursor);
    // A marathon also shows the homogeneity choice that SUITE will use.
    if (m_c.config.marathon()) {
        m_msg_homogeneite = libelle(this, bi::texte_homogeneite_suite(m_cas_homogeneite_clubs), arial(D - 2),
                                      QStringLiteral("grey20"), QStringLiteral("msg_homogeneite"));
        m_msg_homogeneite->setAlignment(Qt::AlignLeft);
        m_msg_homogeneite->adjustSize();
        m_msg_homogeneite->move(b.right() + 64, b.top() + 23);
        m_msg_homogeneite->show();
    }
}

void Inscriptions::Leave_ButtonOK_suite()
{
    m_ButtonOK_suite->setStyleSheet(style_suite(false));
    m_ButtonOK_suite->setCursor(Qt::ArrowCursor);
    if (m_msg_homogeneite)
        m_msg_homogeneite->deleteLater();
    // The unpaid message is removed on leaving only when SUITE was not highlighted; after a
    // highlight it stays on screen.
    if (!m_suite_surlignee && m_msg_impayes)
        m_msg_impayes->deleteLater();
    m_suite_surlignee = false;
}

void Inscriptions::suite_etape_cible()
{
    if (m_lecture_seule) {
        // Read-only clears the stored mode, then closes; if the write fails the window stays open.
        try {
            mode_etape::enregistre_mode(m_P, QString(""));
        } catch (const CarreauError &e) {
            affiche_erreur_ecran(e.message());
            return;
        }
        close();
        return;
    }
    // The team-club line is saved before any branch when suite_points asks for it; a failed save
    // stops SUITE.
    if (suite_points::ecrit_lineTXT_Eq_Clubs(m_c.config.choisies(), m_c.config.deroulement)) {
        try {
            suite_points::enregistre_lineTXT_Eq_Clubs(m_P, m_etat->listT());
        } catch (const CarreauError &e) {
            affiche_erreur_ecran(e.message());
            return;
        }
    }
    // Chosen teams playing to points go to the points screen.
    if (m_c.config.choisies() && suite_points::est_genre_points(m_c.config.deroulement)) {
        suite_vers_parties_a_points();
        return;
    }
    // Every other deroulement of chosen teams goes to the structure chooser:
    // "Néant" before the first draw, the family the chooser recorded after it
    // (late entries and redraws of pools and rattrapage).
    if (m_c.config.choisies()) {
        suite_vers_graphique();
        return;
    }
    const bool neant = definitions_concours::est_neant(m_c.config.deroulement);
    if (m_c.config.melee_tournante()) {
        // Its rounds are all drawn at once: late players have no round to
        // join, so SUITE after the draw hands nothing over.
        if (!m_etat->apres_coup())
            suite_melee_tournante();
        return;
    }
    // After the draw: a points deroulement adds the late players to it, while Néant or pools need
    // the preference chosen before the draw.
    if (m_etat->apres_coup()) {
        if (!neant && m_c.config.deroulement != QLatin1String("AVEC_poules"))
            suite_melee_points_apres_coup();
        else if (m_c.cas_meleesTP_selectionne)
            suite_melee_apres_coup();
        else
            affiche_erreur_ecran(QStringLiteral("La préférence choisie avant le tirage n'est pas enregistrée : "
                                                "les retardataires ne peuvent pas former d'équipes."));
        return;
    }
    // The card game needs more than five valid entries; with five or fewer SUITE silently does
    // nothing.
    if (m_c.config.jeu_de_cartes() && m_etat->nb_inscriptions_valides() <= 5)
        return;
    suite_melee_simple({});
}

bool Inscriptions::voir_si_affiche_surveiller_vos_entrees()
{
    // The deletion prompt goes away first in every case.
    eteint_msg_supprimer_inscriptions();
    // Text in the modification field or in the new-name field means an entry has not been
    // validated.
    const bool en_attente = (m_WModif->isVisible() && !m_WModif->text().trimmed().isEmpty())
                            || (m_WN->isVisible() && !m_WN->text().trimmed().isEmpty());
    if (!en_attente)
        return true;
    const int D = m_c.config.DIM_LETTRE;
    QLabel *l = message_transitoire(this, QStringLiteral("   Surveiller vos entrées   "), QStringLiteral("ivory"),
                                    QStringLiteral("grey25"), Polices::arial(2 * D), QPoint(0, 0), 1000);
    l->setObjectName(QStringLiteral("msg_surveiller_vos_entrees"));
    l->setStyleSheet(l->styleSheet() + QStringLiteral(" border: 7px groove %1;").arg(hex_x11(QStringLiteral("grey50"))));
    l->adjustSize();
    // Centred across the window, level with SUITE.
    l->move((width() - l->width()) / 2, m_ButtonOK_suite->mapTo(this, QPoint(0, 0)).y());
    // False stops SUITE until the pending entry is dealt with.
    return false;
}

void Inscriptions::suite_vers_parties_a_points()
{
    if (!voir_si_affiche_surveiller_vos_entrees())
        return;
    ecrans_suivants::Demande demande;
    demande.nom_logo = m_c.nom_logo;
    demande.path_concours = m_P;
    Ecran *suivant = nullptr;
    try {
        // Any failure here, in the draw, in building the next screen or in clearing the mode,
        // deletes the screen if it exists and keeps this one.
        const suite_points::Tirage t =
            suite_points::tirage(m_P, m_mode, m_etat->listT(), m_etat->listT_complementaire_apres_coup());
        demande.tot_list_datac_parties = t.tot_list_datac_parties;
        demande.tot_list_titres = t.tot_list_titres;
        suivant = ecrans_suivants::construit(ecrans_suivants::Cible::Parties_a_points, demande);
        // The mode is cleared only once the next screen exists.
        mode_etape::enregistre_mode(m_P, QString(""));
    } catch (const CarreauError &e) {
        affiche_erreur_ecran(e.message());
        delete suivant;
        return;
    }
    if (!suivant) {
        affiche_erreur_ecran(ecrans_suivants::PAS_DISPONIBLE);
        return;
    }
    Ecran::passe_la_main(this, suivant);
}

void Inscriptions::suite_vers_graphique()
{
    if (!voir_si_affiche_surveiller_vos_entrees())
        return;
    // Checked again at the moment of SUITE; if the draw is not possible, the button's state is
    // refreshed instead.
    const EtatInscriptions::EtatSuite e = m_etat->determine_si_tirage_choisies_possible(m_WModif->isVisible(), m_WN->text());
    if (!e.active) {
        maj_suite();
        return;
    }
    QList<QStringList> valides;
    // Struck-off lines never reach the draw.
    for (const QStringList &ligne : m_etat->listT())
        if (ligne.value(champ_inscription::rang) != GESTION_BD_SQLITE::RANG_RADIE)
            valides.append(ligne);
    QList<QStringList> tardives;
    // A late line counts when its first field has no "=" and its second is not blank.
    for (const QStringList &ligne : m_etat->listT_complementaire_apres_coup())
        if (!ligne.value(0).contains(u'=') && !ligne.value(1).trimmed().isEmpty())
            tardives.append(ligne);
    try {
        // The draw stores them in the competition: never what was not read.
        m_etat->lit_dicos();
    } catch (const CarreauError &err) {
        affiche_erreur_ecran(err.message());
        return;
    }
    try {
        // The draw stores the late lines from this file, in the order typed.
        fichiers_du_tirage::enregistre_complementaire_a_enregistrer(m_P, m_etat->apres_coup() ? tardives
                                                                                             : QList<QStringList>());
    } catch (const CarreauError &err) {
        affiche_erreur_ecran(err.message());
        return;
    }
    // Shuffled only after being saved, so that the stored order stays the typed one.
    Hasard::melange(tardives);
    // A redraw after the draw passes an empty mode; any other case passes this window's mode on.
    const QString mode = m_etat->apres_coup_et_retirage() ? QString("") : m_mode;
    try {
        auto *g = new Graphique(m_c.nom_logo, QString(""), m_P, valides, tardives, m_etat->nb_inscriptions_valides(),
                                mode, m_genre_origine, this, m_datac_origine, QCborValue(m_etat->dico_joueurs()),
                                QCborValue(m_etat->dico_Eq_tousjoueurs()), tardives);
        Ecran::passe_la_main(this, g);
    } catch (const CarreauError &err) {
        affiche_erreur_ecran(err.message());
    }
}
