/*
 * Shows a competition's games round by round, one line (sheet) at a time, and records results from
 * clicks on them. The window keeps the current line in m_cc and its round in m_tour, while
 * m_tour_par_ligne remembers the round last shown on each line so that switching lines returns to
 * it. Etat_parties (m_etat) holds the data and does every change; the window only reads it back
 * and redraws. commandement builds everything in order and lays out the direct-access panel only
 * once the window is full screen. Grid clicks reach clic_case through GrilleParties signals, go to
 * m_etat, and the grid is then redrawn from the recorded state.
 */
#include "games/_PARTIES.h"

#include "common/Erreur.h"
#include "common/EtiquetteMesuree.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/Polices.h"
#include "common/ValueFile.h"
#include "games/acces_direct.h"
#include "games/clubs_equipes.h"
#include "games/photos_equipes.h"
#include "formation/_FORMATION_MELEES.h"
#include "games/Figurine_synoptique.h"
#include "games/grille_parties.h"
#include "games/navigation_parties.h"
#include "games/onglets_parties.h"
#include "games/panneau_recherche_parties.h"
#include "games/tableau_jeux_libres.h"
#include "games/options_affichage.h"
#include "registrations/config_inscriptions.h"
#include "registrations/_INSCRIPTIONS.h"
#include "shell/creneaux.h"
#include "shell/identite_club.h"
#include "shell/sorties_ecran.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Polices::helvetica;

// Places the " Accès direct au Concours n° " panel 50 pixels from the right
// edge of a screen `W` wide and 215 pixels from the top, as long as it leaves
// the games of the grid free: otherwise right of their lane column, its
// numbers narrowed to their digits and then its title over two lines or more
// when the margin is narrow, so that game 1's side B and lane stay free to
// click.
void place_acces_direct(QFrame *cadre, const GrilleParties *grille, int W)
{
    // The title is found by its object name; without it the panel is only positioned, never
    // narrowed.
    auto *titre = cadre->findChild<QLabel *>(QStringLiteral("titre_acces_direct"));
    // Runs the parent's layout so the grid's geometry is current before it is mapped into the
    // parent's coordinates below.
    if (QLayout *l = cadre->parentWidget()->layout())
        l->activate();
    // The right edge of the games (their lane column or the grid's scroll
    // bar); the outer column beyond them only shows previews.
    int bord_grille = 0;
    // With no grid, or a hidden one, bord_grille stays 0; that turns off both narrowing steps and
    // the left bound, and the panel simply sits 50 pixels from the right edge.
    if (grille && grille->isVisible()) {
        const QRect jeux = grille->rect_jeux();
        if (jeux.isValid())
            bord_grille = grille->mapTo(cadre->parentWidget(), QPoint(jeux.right() + 1, 0)).x();
    }
    // The room right of the games, less a 20-pixel margin; for example W = 1920 and bord_grille =
    // 1500 give 400.
    const int libre = W - bord_grille - 20;
    // The numbers' columns at their own width (4 characters) first.
    const QList<QPushButton *> numeros = cadre->findChildren<QPushButton *>();
    // Each button's first minimum width is saved once in a "largeur" property, so every call
    // starts again from the full width rather than from a width narrowed on an earlier call.
    for (QPushButton *b : numeros) {
        if (!b->property("largeur").isValid())
            b->setProperty("largeur", b->minimumWidth());
        b->setMinimumWidth(b->property("largeur").toInt());
    }
    if (titre) {
        // The title's first text is saved the same way and put back each time, so a title already
        // split over several lines is measured again from its one-line form.
        if (!titre->property("texte").isValid())
            titre->setProperty("texte", titre->text());
        const QString texte = titre->property("texte").toString();
        titre->setText(texte);
        cadre->layout()->activate();
        cadre->adjustSize();
        // First step: only when the frame, measured after adjustSize, is still wider than the free
        // room and that room is positive.
        if (bord_grille > 0 && cadre->width() > libre && libre > 0) {
            // A narrow margin: the numbers keep the room of their digits.
            for (QPushButton *b : numeros)
                b->setMinimumWidth(QFontMetrics(b->font()).horizontalAdvance(b->text()) + 12);
            // The layout must run again before adjustSize so that the new widths are taken into
            // account by the next test.
            cadre->layout()->activate();
            cadre->adjustSize();
        }
        // Second step, tested again on the frame's new width: it runs only if the narrowed numbers
        // were not enough.
        if (bord_grille > 0 && cadre->width() > libre && libre > 0) {
            // Its words over as many lines as the margin needs.
            const int large = std::max(libre - (cadre->width() - titre->width()), largeur_caracteres(titre->font(), 8));
            titre->setText(texte_sur_largeur(texte.trimmed(), titre->font(), large));
            cadre->layout()->activate();
            cadre->adjustSize();
        }
    }
    // If the usual x would bring the panel within 10 pixels of the games, it moves to 10 pixels
    // past them, though never beyond the screen's right edge, and never left of 0. For example W =
    // 1920, a frame 300 wide and bord_grille = 1600: x = 1570 becomes min(1610, 1620) = 1610.
    int x = W - cadre->width() - 50;
    if (bord_grille > 0 && x < bord_grille + 10)
        x = std::min(bord_grille + 10, W - cadre->width());
    cadre->move(std::max(0, x), Parties::Y_ACCES_DIRECT);
}

// The registrations were typed, not filled by the simulator.
bool inscriptions_non_simulees(const QString &P)
{
    // A missing flag reads as false, and so does a read error (which is logged), so the
    // quarter-final report entry of the Imprimer menu then stays hidden.
    try {
        return ValueFile::read(cheminJoint(P, QStringLiteral("inscriptions_non_simulee.pickle")), false).isTrue();
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        return false;
    }
}

} // namespace

// The state takes the path and the data. m_tour_par_ligne gets one 0 per sheet, so each line first
// opens on its first round, and m_NBL is computed once from the whole data.
Parties::Parties(const QString &nom_logo, const QString &dedicace, const QString &path_concours,
                 const tot_datac &tot_list_datac_parties, const QList<QStringList> &tot_list_titres)
    : FenetreParties(nom_logo, dedicace)
    , m_etat(std::make_unique<Etat_parties>(path_concours, tot_list_datac_parties, tot_list_titres))
{
    setObjectName(QStringLiteral("parties"));
    m_tour_par_ligne = QList<int>(m_etat->nb_feuilles(), 0);
    m_NBL = navigation_parties::calcul_NBL(m_etat->tot_list_datac_parties());
}

// QPointer::data() is null once the filter has been destroyed elsewhere, and deleting null does
// nothing.
Parties::~Parties() { delete m_filtre_apercu.data(); }

void Parties::enregistre_ouverture() { m_etat->enregistre_ouverture(); }

// Builds the window in this order: window, free-games table, direct-access panel, note boxes,
// registration data, movable boxes, search, game attribution, first round, synoptic figure, then
// full screen.
void Parties::commandement()
{
    ouvre_fenetre();
    creation_tableau_des_jeux_libres();
    creation_tableau_des_concours_existants();
    // The players' notes get new texts at each result.
    const auto mesures = nouvelles_mesures();
    // Each note box starts hidden with a black border, and takes its measures from the shared
    // measure set so its size can follow the texts each result brings.
    const auto boite = [this, &mesures](const QString &nom) {
        QLabel *l = etiquette(this, QString(), helvetica(dim_lettre() - 4, true, true), QStringLiteral("ivory"),
                              QStringLiteral("grey35"), nom, mesures);
        l->setStyleSheet(l->styleSheet() + QStringLiteral(" border: 1px solid black;"));
        l->hide();
        return l;
    };
    m_composition_Eq = boite(QStringLiteral("composition_Eq"));
    m_composition_Clubs = boite(QStringLiteral("composition_Clubs"));
    // If the registrations can't be read, the error is logged and the team-to-club map and
    // licences are left unfilled; the window still opens.
    try {
        const QList<QStringList> inscriptions = clubs_equipes::recup_list_inscriptions(m_etat->path_concours());
        m_dico_Eq_clubs = clubs_equipes::calcul_dico_Eq_clubs(inscriptions);
        m_licences = photos_equipes::licences_par_equipe(inscriptions);
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
    }
    creation_cases_mobiles();
    creation_recherche();
    // On the first round of line A in a pool competition games are not attributed here; every
    // other starting round gets them.
    if (!(m_etat->poules() && m_cc == 0 && m_tour == 0))
        attribue_jeux();
    montre_tour();
    creation_figurine_synoptique();
    montre_plein_ecran();
    // Placed again on the grid as laid out on the screen.
    if (QFrame *acces = m_acces_direct)
        place_acces_direct(acces, m_grille, largeur_ecran());
    dit_avis();
}

void Parties::creation_figurine_synoptique()
{
    // Built only once, and only when the origin case is at least 1; otherwise the Synoptique
    // button does nothing.
    if (m_figurine_synoptique || m_etat->cas_origine() < 1)
        return;
    namespace fs = figurine_synoptique;
    const tot_datac &tot = m_etat->tot_list_datac_parties();
    m_figurine_synoptique = new Figurine_synoptique(
        this, fs::construit(fs::famille_de(m_etat->genre_origine()), fs::cas_de(m_etat->genre_origine(), m_etat->cas_origine()),
                            fs::calcul_nbEq(tot), fs::calcul_nbnb(tot), m_etat->tot_list_titres()));
    m_figurine_synoptique->hide();
}

void Parties::allume_synoptique()
{
    if (!m_figurine_synoptique)
        return;
    // Shown in the window's top-left, 40 pixels down, and raised above the grid and the panels.
    m_figurine_synoptique->move(0, 40);
    m_figurine_synoptique->show();
    m_figurine_synoptique->raise();
}

// ---- menu bar, header, titles ----

void Parties::creation_menus()
{
    // The menu bar and each of its buttons are built here; every entry is named so it can be found
    // by that name.
    creation_barre(QStringLiteral("groove"));
    // The buttons at the window's letter size (see the end).
    const QFont police = helvetica(dim_lettre());
    // The three string args fill %1 to %3, then arg(marge) fills %4, the lowest placeholder left:
    // the horizontal padding, 8 pixels normally and 2 on a narrow screen.
    const auto style_bouton = [](int marge) {
        return QStringLiteral("QToolButton { %1 border: none; padding: 2px %4px; }"
                              "QToolButton:hover, QToolButton:pressed { %2 }"
                              "QToolButton:disabled { color: %3; }"
                              "QToolButton::menu-indicator { image: none; }")
            .arg(style_couleurs(style_inscriptions::FG_CASE_MENU, BG_HAUT),
                 style_couleurs(style_inscriptions::ACTIVE_FG, style_inscriptions::FG_CASE_MENU),
                 hex_x11(QStringLiteral("grey55")))
            .arg(marge);
    };
    const auto bouton = [&](const QString &texte, const QString &nom) {
        auto *b = new QToolButton(m_barre);
        b->setObjectName(nom);
        b->setText(texte);
        b->setFont(police);
        b->setPopupMode(QToolButton::InstantPopup);
        b->setStyleSheet(style_bouton(8));
        place_bouton_menu(b);
        return b;
    };
    const auto menu = [](QToolButton *b) { return menu_deroulant(b); };
    // The window is the context of each connection, so an entry's action is disconnected when the
    // window is destroyed.
    const auto entree = [this](QMenu *m, const QString &texte, const QString &nom, auto &&action) {
        QAction *a = m->addAction(texte);
        a->setObjectName(nom);
        connect(a, &QAction::triggered, this, action);
    };

    m_menu_Apres_coup = bouton(QStringLiteral("Après coup"), QStringLiteral("menu_Apres_coup"));
    creation_menu_apres_coup();
    explique_apres_coup([] { return false; });
    QMenu *banque = menu(bouton(QStringLiteral("Banque"), QStringLiteral("menu_Banque")));
    entree(banque, QStringLiteral("Ouvrir la Banque"), QStringLiteral("action_ouvrir_banque"), [this] { affiche_banque(); });
    QToolButton *synoptique = bouton(QStringLiteral("Synoptique"), QStringLiteral("bouton_Synoptique"));
    connect(synoptique, &QToolButton::clicked, this, [this] { allume_synoptique(); });
    QMenu *ref = menu(bouton(QStringLiteral("Réf au Tirage"), QStringLiteral("menu_Ref_au_tirage")));
    entree(ref, options_affichage::UN_NOM_SEUL, QStringLiteral("action_un_nom_seul"), [this] { command_Ref_au_tirage(2); });
    entree(ref, definitions_concours::EQUIPE_NUM, QStringLiteral("action_equipe_num"), [this] { command_Ref_au_tirage(1); });
    QToolButton *jeux_bouton = bouton(QStringLiteral("Jeux numérotés"), QStringLiteral("menu_Jeux_numerotes"));
    QMenu *jeux = menu(jeux_bouton);
    entree(jeux, QStringLiteral("OUI"), QStringLiteral("action_jeux_OUI"), [this] { command_jeu_numerotes("OUI"); });
    entree(jeux, QStringLiteral("NON"), QStringLiteral("action_jeux_NON"), [this] { command_jeu_numerotes("NON"); });
    entree(jeux, QStringLiteral("Aide"), QStringLiteral("action_jeux_aide"), [this] { aide_jeux_numerotes(); });
    jeux->addSeparator();
    entree(jeux, QStringLiteral("INVERSER 2 Jeux  "), QStringLiteral("action_inverser_2_jeux"),
           [this] { gestion_inversion_jeux(); });
    entree(jeux, QStringLiteral("Aide Inverser 2 Jeux "), QStringLiteral("action_aide_inverser_2_jeux"),
           [this] { aide_inverser_2_jeux(); });
    // Opening the Jeux menu closes any help panel left open, so it won't cover the menu.
    connect(jeux, &QMenu::aboutToShow, this, [this] {
        if (m_aide)
            m_aide->ferme();
    });

    QMenu *concours = menu(bouton(QStringLiteral("Concours"), QStringLiteral("menu_Concours")));
    QStringList marques;
    // A failed read of the check marks is logged and leaves the Concours menu with only NOUVEAU
    // CONCOURS.
    try {
        marques = creneaux::lecture_list_valeur(m_etat->dossier_courant(), creneaux::LIST_CASE_A_COCHER);
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
    }
    // i is the 1-based position in the list, and only marked positions get an entry; marks at
    // positions 1 and 3 give "CONCOURS n° 1" and "CONCOURS n° 3".
    for (int i = 1; i <= marques.size(); ++i)
        if (marques.at(i - 1) == creneaux::MARQUE)
            entree(concours, QStringLiteral("CONCOURS n° %1").arg(i), QStringLiteral("action_concours_%1").arg(i),
                   [this, i] { affiche_feuille_gestion_des_concours(i); });
    entree(concours, QStringLiteral("NOUVEAU CONCOURS"), QStringLiteral("action_nouveau_concours"),
           [this] { affiche_feuille_gestion_des_concours(0); });

    // The club display menu exists only when the composition is "Choisies"; elsewhere
    // m_menu_affiche_clubs stays null.
    if (m_etat->composition() == QStringLiteral("Choisies")) {
        m_menu_affiche_clubs = bouton(QStringLiteral("Affiche Clubs"), QStringLiteral("menu_Affiche_clubs"));
        QMenu *clubs = menu(m_menu_affiche_clubs);
        entree(clubs, QStringLiteral("LES CLUBS SERONT AFFICHÉS"), QStringLiteral("action_avec_clubs"), [this] { AVEC_clubs(); });
        entree(clubs, QStringLiteral("LES CLUBS NE SERONT PAS AFFICHÉS"), QStringLiteral("action_sans_clubs"),
               [this] { SANS_clubs(); });
        // The pointer on the button says whether the clubs are shown.
        annote_bouton(m_menu_affiche_clubs, [this] {
            // The lambda reads m_affichage_clubs at each call, so the note shows the current "OUI"
            // or "NON" set by AVEC_clubs or SANS_clubs.
            return std::optional<NoteBarre>(
                NoteBarre{m_affichage_clubs, QStringLiteral("grey20"), helvetica(dim_lettre() - 4), 36});
        });
    }
    QMenu *consultation = menu(bouton(QStringLiteral("Consultation"), QStringLiteral("menu_Consultation")));
    entree(consultation, QStringLiteral("INSCRIPTIONS"), QStringLiteral("action_consultation_inscriptions"),
           [this] { consultation_inscriptions(); });
    // The FORMATION entry is offered only for mêlée competitions.
    if (definitions_concours::est_melees(m_etat->dico_definitions()))
        entree(consultation, QStringLiteral("FORMATION"), QStringLiteral("action_consultation_formation"),
               [this] { consultation_formations(); });

    m_menu_imprimer = bouton(QStringLiteral("Imprimer"), QStringLiteral("menu_Imprimer"));
    QMenu *imprimer = menu(m_menu_imprimer);
    entree(imprimer, QStringLiteral("IMPRIMER depuis un fichier PDF "), QStringLiteral("action_imprimer_pdf"),
           [this] { Imprimer_depuis_PDF(); });
    entree(imprimer, QStringLiteral("IMPRIMER direct "), QStringLiteral("action_imprimer_direct"),
           [this] { Imprimer_la_partie(); });
    // The report entry appears only for registrations that were typed (see
    // inscriptions_non_simulees).
    if (inscriptions_non_simulees(m_etat->path_concours())) {
        imprimer->addSeparator();
        entree(imprimer, QStringLiteral("RAPPORT depuis 1/4 de FINALE"), QStringLiteral("action_rapport_quart_finale"),
               [this] { Imprimer_rapport_depuis_quart_finale(); });
    }
    QMenu *indem = menu(bouton(QStringLiteral("Indem"), QStringLiteral("menu_Indem")));
    QMenu *cumul = indem->addMenu(QStringLiteral("Paiement au CUMUL  "));
    cumul->setObjectName(QStringLiteral("fileMenu_Pointage_indem"));
    entree(cumul, QStringLiteral(" Calcul des indemnités "), QStringLiteral("action_calcul_indemnites"),
           [this] { affiche_le_tableau_de_calcul_indem(); });
    entree(cumul, QStringLiteral(" Affiche tableau de pointage des gains "), QStringLiteral("action_pointage_gains"),
           [this] { affiche_la_table_de_pointage_des_gains(); });
    entree(cumul, QStringLiteral(" Fermer  "), QStringLiteral("action_fermer_pointage"),
           [this] { destroy_la_table_de_pointage_des_gains(); });
    QToolButton *quitter_bouton = bouton(QStringLiteral("Quitter"), QStringLiteral("menu_Quitter"));
    place_bouton_a_droite(quitter_bouton);
    QMenu *quitter_menu = menu(quitter_bouton);
    entree(quitter_menu, QStringLiteral(" QUITTER"), QStringLiteral("action_quitter"), [this] { quitter(); });
    // On a screen too narrow for the bar at that size, the buttons close up,
    // then their letters shrink, by measure, so that "Quitter" stays on it.
    if (largeur_barre(m_barre, police) > largeur_ecran())
        for (QToolButton *b : m_barre->findChildren<QToolButton *>())
            b->setStyleSheet(style_bouton(2));
    ajuste_barre_menus(m_barre, dim_lettre());
}

// The header: the competition number, the reminder of its type from the definitions, and a logo 4
// points larger than the letters.
FenetreParties::Entete Parties::entete() const
{
    Entete e;
    e.numconcours = m_etat->numconcours();
    e.rappel = definitions_concours::texte(m_etat->dico_definitions(),
                                           definitions_concours::cle::rappel_intitule_genre_concours);
    e.taille_logo = dim_lettre() + 4;
    e.bordure_logo = true;
    e.ligne_blanche = true;
    return e;
}

int Parties::nb_feuilles() const { return m_etat->nb_feuilles(); }

// ---- round bar, grid ----

void Parties::creation_button_partie_amont_aval()
{
    // The round bar: both arrows around the line letter and the round title, and below them the
    // count of expected results.
    auto *barre = new QWidget(this);
    barre->setObjectName(QStringLiteral("barre_tours"));
    auto *v = new QVBoxLayout(barre);
    v->setContentsMargins(0, 4, 0, 4);
    auto *h = new QHBoxLayout();
    const QFont police = helvetica(dim_lettre() + 2);
    const auto fleche = [&](const QString &texte, const QString &nom) {
        auto *b = new QPushButton(texte, barre);
        b->setObjectName(nom);
        b->setFont(police);
        // Both arrows are fixed at 4 characters wide, and the title is at least 16 wide, so the
        // bar does not jump as titles change.
        b->setFixedWidth(largeur_caracteres(police, 4));
        return b;
    };
    m_button_amont = fleche(QStringLiteral("<"), QStringLiteral("button_amont"));
    m_button_aval = fleche(QStringLiteral(">"), QStringLiteral("button_aval"));
    m_lb_num_lettre = etiquette(barre, QString(), helvetica(dim_lettre() + 6), QStringLiteral("blue"), COUL_FEUILLE,
                                QStringLiteral("lb_num_lettre"));
    m_lb_partie_num = etiquette(barre, QString(), police, COUL_LETTRE, COUL_FEUILLE, QStringLiteral("lb_partie_num"));
    m_lb_partie_num->setMinimumWidth(largeur_caracteres(police, 16));
    m_lb_partie_num->setAlignment(Qt::AlignCenter);
    h->addStretch(1);
    for (QWidget *w : {static_cast<QWidget *>(m_button_amont), static_cast<QWidget *>(m_lb_num_lettre),
                       static_cast<QWidget *>(m_lb_partie_num), static_cast<QWidget *>(m_button_aval)})
        h->addWidget(w);
    h->addStretch(1);
    v->addLayout(h);
    // Its count changes at each result.
    EtiquetteMesuree *nb = etiquette(barre, QString(), helvetica(dim_lettre(), false), COUL_LETTRE, COUL_FEUILLE,
                                     QStringLiteral("nb_resultats_attendus"), nouvelles_mesures());
    nb->mesure_par_chiffres_egaux();
    m_nb_resultats_attendus = nb;
    m_nb_resultats_attendus->setAlignment(Qt::AlignCenter);
    v->addWidget(m_nb_resultats_attendus);
    // The arrows move one round within the current line; each method checks its own bound.
    connect(m_button_amont, &QPushButton::clicked, this, &Parties::affiche_partie_amont);
    connect(m_button_aval, &QPushButton::clicked, this, &Parties::affiche_partie_avale);
    m_corps->addWidget(barre);
}

void Parties::creation_grilles_parties()
{
    // The new grid takes the old one's place in m_corps; the first grid is added at the end.
    // Deleting a null m_grille does nothing.
    const int index = m_grille ? m_corps->indexOf(m_grille) : m_corps->count();
    delete m_grille;
    GrilleParties::Options o;
    // The row count depends on the current line, so the grid is rebuilt whenever the line or the
    // numbered-games option changes.
    o.nb_lignes = navigation_parties::nb_lignes_grille(m_etat->tot_list_datac_parties(), m_cc, m_NBL);
    o.dim_lettre = dim_lettre();
    o.jeux_numerotes = m_etat->jeux_numerotes();
    // The pool layout applies only to line A (index 0) of a pool competition.
    o.poules_ligne_A = m_etat->poules() && m_cc == 0;
    o.couleur_feuille = COUL_FEUILLE;
    o.largeur_max = largeur_ecran();
    o.largeur_apercu = largeur_apercu();
    m_grille = new GrilleParties(this, o);
    m_corps->insertWidget(index, m_grille, 0, Qt::AlignHCenter);
    m_grille->show();
    // All grid input goes through these signals: clicks, double clicks, hovering, leaving and
    // scrolling.
    connect(m_grille, &GrilleParties::clic, this, &Parties::clic_case);
    connect(m_grille, &GrilleParties::double_clic, this, &Parties::Double_Button_case);
    connect(m_grille, &GrilleParties::survol, this, [this](int ligne, int colonne) { Enter_case(ligne, colonne); });
    connect(m_grille, &GrilleParties::quitte, this, &Parties::Leave_case);
    connect(m_grille, &GrilleParties::defile, this, &Parties::derouler_grille_parties);
    // A new grid is drawn above its siblings: the floating panels go back on top.
    if (m_jeux_libres)
        m_jeux_libres->raise();
    if (QFrame *acces = m_acces_direct) {
        place_acces_direct(acces, m_grille, largeur_ecran());
        acces->raise();
    }
}

int Parties::offset() const { return m_grille ? m_grille->offset() : 0; }

void Parties::montre_tour()
{
    // Needs m_cc and m_tour to be valid indices, which the navigation methods keep.
    const ligne_datac &ligne = m_etat->tot_list_datac_parties().at(m_cc);
    const tour_datac &tour = ligne.at(m_tour);
    m_onglets->montre_ligne(m_cc);
    // For example on a line of 5 rounds, round 4 disables ">" and round 0 disables "<".
    m_button_amont->setEnabled(m_tour > 0);
    m_button_aval->setEnabled(m_tour < ligne.size() - 1);
    m_lb_num_lettre->setText(LETTRES().value(m_cc));
    m_lb_partie_num->setText(m_etat->titre(m_cc, m_tour));
    if (m_recherche)
        m_recherche->ferme();
    m_grille->raz();
    m_grille->regle_defilement(int(tour.size()));
    derouler_grille_parties(0);
    // Only as many opposing rows as the round has games are redrawn, capped at the grid's rows.
    m_grille->re_affiche_les_contre(std::min<int>(int(tour.size()), m_grille->nb_lignes()));
    calcul_et_affiche_nb_resultats_attendus();
    // A gains table requested earlier is shown again for the new round.
    if (m_table_de_pointage_des_gains_demande)
        affiche_la_table_de_pointage_des_gains();
}

void Parties::derouler_grille_parties(int ii)
{
    const tour_datac &tour = m_etat->tot_list_datac_parties().at(m_cc).at(m_tour);
    // Any cancel dialog and any lit opponent are cleared first, since the rows change under them.
    destroy_bdial_annule_resultat();
    eteint_adversaire(QStringLiteral("AB"));
    // The requested offset is bounded by the round's size and the grid's row count before drawing.
    const int debut = navigation_parties::offset_borne(ii, int(tour.size()), m_grille->nb_lignes());
    // Pool drawing applies to the first two rounds of line A; the last flag marks the first round.
    m_grille->deroule(tour, debut, m_etat->poules() && m_cc == 0 && m_tour <= 1, m_tour == 0);
    rafraichit_jeux_libres();
    // The gains-pointing boxes, once built, follow the grid as it scrolls.
    if (!m_cases_pointage.isEmpty())
        derouler_pointage_des_gains();
}

void Parties::calcul_et_affiche_nb_resultats_attendus()
{
    const tour_datac &tour = m_etat->tot_list_datac_parties().at(m_cc).at(m_tour);
    m_nb_resultats_attendus->setText(QStringLiteral("Nombre de résultats attendus: %1")
                                         .arg(navigation_parties::calcul_nb_resultats_attendus(tour).attendus));
    // The "Après coup" menu is enabled or disabled for the current round at every count update.
    m_menu_Apres_coup->setEnabled(navigation_parties::apres_coup_permis(m_etat->tot_list_datac_parties(), m_tour));
}

void Parties::attribue_jeux()
{
    // An attribution error is shown to the user instead of going up to the caller, so navigation
    // still goes on.
    try {
        m_etat->attribue_jeux();
    } catch (const CarreauError &e) {
        signale(e.message());
    }
}

void Parties::dit_avis(const QString &erreur) { signale_avis(m_etat->prend_avis(), erreur); }

// ---- clicks and navigation ----

void Parties::clic_case(int ligne, int colonne)
{
    // A click on the grid ends a search left open.
    m_recherche->ferme();
    m_grille->rafraichit_les_contre_milieu();
    // Column 4 is the middle opposing column, handled apart; the search and the middle cells were
    // already reset above.
    if (colonne == 4) {
        Button_1_case_contre_MILIEU(ligne);
        return;
    }
    fermer_frame_PHOTOS();
    const int debut = offset();
    // Grid rows start at 1, so with an offset of 10 row 3 is game index 12 of the round.
    const int y = debut + ligne - 1;
    if (colonne == 7) {
        const QLabel *jeu = m_grille->cellule(ligne, 7);
        // A game can be picked for replacing only when games are numbered, its cell is not greyed,
        // not empty and not JEU_IMPAIR, and the game store is not empty.
        if (m_etat->jeux_numerotes() && jeu->property("fond").toString() != QStringLiteral("grey90")
            && !jeu->text().trimmed().isEmpty() && jeu->text() != JEU_IMPAIR && !m_etat->saquet_jeux().isEmpty()) {
            // The game to replace is kept as line, round and row for the next pick in the
            // free-games table.
            m_jeu_a_remplacer = std::array<int, 3>{m_cc, m_tour, y};
            m_grille->marque_jeu_a_remplacer(ligne);
            m_jeux_libres->montre_jeu_a_remplacer(jeu->text().trimmed());
        }
        return;
    }
    // Only the team columns, 2 and 3 on side A and 5 and 6 on side B, record a result.
    if (colonne != 2 && colonne != 3 && colonne != 5 && colonne != 6)
        return;
    const bool cote_A = colonne < 4;
    const QLabel *clique = m_grille->cellule(ligne, cote_A ? 2 : 5);
    const QLabel *partenaire = m_grille->cellule(ligne, cote_A ? 5 : 2);
    // Both sides must show a team, and the clicked side must still have the ivory background;
    // otherwise the click does nothing.
    if (clique->text().trimmed().isEmpty() || partenaire->text().trimmed().isEmpty()
        || clique->property("fond").toString() != QStringLiteral("ivory"))
        return;
    bool enregistre = false;
    QString erreur;
    // On error the message says the grid shows the recorded games, and it is still redrawn from
    // the state at the same offset.
    try {
        enregistre = m_etat->clic_case(m_cc, m_tour, y, cote_A);
    } catch (const CarreauError &e) {
        erreur = e.message() + QStringLiteral("\nLa grille montre les parties telles qu'elles sont enregistrées.");
    }
    dit_avis(erreur);
    derouler_grille_parties(debut);
    calcul_et_affiche_nb_resultats_attendus();
    // Where the loser and the winner go next; the winner's players are the
    // ones shown, so the loser's are not laid out first for nothing.
    if (enregistre) {
        const MiseEnPageSuspendue previews_flottantes(this);
        Enter_case(ligne, cote_A ? 5 : 2, false, false);
        Enter_case(ligne, cote_A ? 2 : 5, false);
    }
}

// Stops on the line's last round, and stores the new round for the line before attributing games
// and showing it.
void Parties::affiche_partie_avale()
{
    if (m_tour >= m_etat->tot_list_datac_parties().at(m_cc).size() - 1)
        return;
    m_tour_par_ligne[m_cc] = ++m_tour;
    attribue_jeux();
    montre_tour();
}

// Going back to round 0 of pool line A puts back the first pool routes instead of attributing
// games; on other lines round 0 gets its games again. An error is shown and the round is shown
// anyway.
void Parties::affiche_partie_amont()
{
    if (m_tour == 0)
        return;
    m_tour_par_ligne[m_cc] = --m_tour;
    const bool premier_tour_de_poules = m_etat->poules() && m_cc == 0 && m_tour == 0;
    try {
        if (premier_tour_de_poules)
            m_etat->remet_routes_poule1();
    } catch (const CarreauError &e) {
        signale(e.message());
    }
    if (m_tour == 0 && !premier_tour_de_poules)
        attribue_jeux();
    montre_tour();
}

// The same line or an index out of range is ignored; otherwise the line's last round is restored
// and the grid rebuilt for its row count.
void Parties::change_ligne(int cc)
{
    if (cc == m_cc || cc < 0 || cc >= m_etat->nb_feuilles())
        return;
    m_cc = cc;
    m_tour = m_tour_par_ligne.value(cc);
    creation_grilles_parties();
    montre_tour();
}

// ---- display options ----

void Parties::command_Ref_au_tirage(int choix)
{
    // The offset is kept so the view stays on the same games after the names change.
    const int debut = offset();
    try {
        m_etat->change_ref_au_tirage(choix == 1 ? definitions_concours::EQUIPE_NUM : options_affichage::UN_NOM_SEUL);
    } catch (const CarreauError &e) {
        signale(e.message());
    }
    derouler_grille_parties(debut);
}

// When the change is refused or fails, tient stays false and nothing is redrawn; otherwise the
// grid is rebuilt and the previous offset restored.
void Parties::command_jeu_numerotes(const QString &demande)
{
    const int debut = offset();
    bool tient = false;
    try {
        tient = m_etat->change_jeux_numerotes(demande == QStringLiteral("OUI"), m_cc, m_tour);
    } catch (const CarreauError &e) {
        signale(e.message());
    }
    if (!tient)
        return;
    creation_grilles_parties();
    place_tableau_des_jeux_libres();
    montre_tour();
    m_grille->fixe_offset(debut);
    derouler_grille_parties(debut);
}

void Parties::AVEC_clubs() { m_affichage_clubs = QStringLiteral("OUI"); }

void Parties::SANS_clubs() { m_affichage_clubs = QStringLiteral("NON"); }

// Nothing is built when no other competition exists, and m_acces_direct then stays null.
void Parties::creation_tableau_des_concours_existants()
{
    const QList<int> numeros = acces_direct::concours_existants(m_etat->path_concours());
    if (numeros.isEmpty())
        return;
    auto *cadre = new QFrame(this);
    m_acces_direct = cadre;
    cadre->setObjectName(QStringLiteral("acces_direct_concours"));
    cadre->setStyleSheet(QStringLiteral("#acces_direct_concours { %1 border: 1px solid black; }")
                             .arg(style_couleurs(QString(), QStringLiteral("grey95"))));
    auto *g = new QGridLayout(cadre);
    g->setContentsMargins(4, 2, 4, 2);
    // The title spans four columns of row 0.
    g->addWidget(etiquette(cadre, QStringLiteral(" Accès direct au Concours n° "),
                           Polices::police(QStringLiteral("arial"), dim_lettre(), true), COUL_LETTRE,
                           QStringLiteral("grey95"), QStringLiteral("titre_acces_direct")),
                 0, 0, 1, 4);
    const QFont police = Polices::police(QStringLiteral("arial"), dim_lettre() + 8, true);
    for (int i : numeros) {
        auto *b = new QPushButton(QString::number(i), cadre);
        b->setObjectName(QStringLiteral("acces_direct_%1").arg(i));
        b->setFont(police);
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumWidth(largeur_caracteres(police, 4));
        b->setStyleSheet(QStringLiteral("QPushButton { %1 border: none; } QPushButton:hover { color: blue; }")
                             .arg(style_couleurs(COUL_LETTRE, QStringLiteral("grey95"))));
        connect(b, &QPushButton::clicked, this, [this, i] { affiche_feuille_gestion_des_concours(i); });
        // Competition i goes in column i − 1 of row 1: numbers 1 and 3 fill columns 0 and 2.
        g->addWidget(b, 1, i - 1);
    }
    place_acces_direct(cadre, m_grille, largeur_ecran());
    cadre->show();
    cadre->raise();
}

void Parties::aide_jeux_numerotes()
{
    affiche_aide_menu(QStringLiteral("aide_jeux_numerotes"),
                      {QStringLiteral("Jeux numérotés"),
                       QStringLiteral("La numérotation des jeux ne peut être activée que tant qu'aucun résultat n'est validé."),
                       QStringLiteral("En poules, le jeu d'une partie contre IMPAIR n'est pas affiché : il est gardé pour une équipe retardataire."),
                       QStringLiteral("Quand le résultat d'une partie est annulé alors que son jeu a été donné entre-temps à une autre partie,"),
                       QStringLiteral("l'annulation se fait quand même : la partie passe sur un jeu libre (ou attend qu'un jeu se libère),"),
                       QStringLiteral("et un message dit quel jeu elle quitte et lequel elle prend."),
                       QStringLiteral("Pour changer le jeu d'une partie : clic sur sa case Jeu (ou sur le jeu de la partie suivante"),
                       QStringLiteral("montré à côté de la grille), puis sur un jeu du tableau des jeux libres."),
                       QStringLiteral("L'affichage des jeux peut être arrêté depuis la barre des menus,"),
                       QStringLiteral("sauf pendant les deux tours de poules."), QStringLiteral("Clic pour fermer")},
                      QStringLiteral("menu_Jeux_numerotes"));
}

void Parties::affiche_aide_menu(const QString &nom, const QStringList &lignes, const QString &bouton, int nb_titres)
{
    if (m_aide)
        m_aide->ferme();
    const QFont police = Polices::police(QStringLiteral("Cambria"), dim_lettre() - 2);
    QList<LignePanneau> contenu;
    for (int i = 0; i < lignes.size(); ++i)
        contenu.append({lignes.at(i),
                        i < nb_titres || i == lignes.size() - 1 ? QStringLiteral("red") : QStringLiteral("darkblue"), police});
    m_aide = new PanneauClic(this, contenu, QStringLiteral("ivory"), QStringLiteral("solid"), 1);
    m_aide->setObjectName(nom);
    const QWidget *b = m_barre->findChild<QWidget *>(bouton);
    m_aide->adjustSize();
    // Placed under the named menu button, 37 pixels down, or at the left edge if that button is
    // not found.
    m_aide->move(b ? b->x() : 0, 37);
    m_aide->show();
    m_aide->raise();
}

// ---- other screens ----

void Parties::affiche_banque() { sorties_ecran::affiche_banque(this, m_nom_logo); }

void Parties::consultation_inscriptions()
{
    sorties_ecran::consultation_inscriptions(this, m_nom_logo, m_etat->path_concours());
}

void Parties::consultation_formations()
{
    sorties_ecran::consultation_formations(this, m_nom_logo, m_etat->path_concours());
}

void Parties::affiche_feuille_gestion_des_concours(int num)
{
    sorties_ecran::affiche_feuille_gestion_des_concours(this, m_nom_logo, m_etat->dossier_courant(), num);
}

void Parties::fermer() { close(); }

// Closes the window, then ends the application's event loop.
void Parties::quitter()
{
    close();
    QCoreApplication::quit();
}

// Any click while the used-game message is shown closes it; a click on an object carrying
// "ligne_pointage" is handled here and consumed, and anything else goes to the base filter.
bool Parties::eventFilter(QObject *objet, QEvent *event)
{
    if (m_msg_ligne && event->type() == QEvent::MouseButtonPress)
        fermer_frame_label_msg_jeu_deja_utilise_par_ailleur();
    if (event->type() == QEvent::MouseButtonPress && objet->property("ligne_pointage").isValid()) {
        Button_1_caz_pointage(objet->property("ligne_pointage").toInt(), objet->property("cote_A").toBool());
        return true;
    }
    return FenetreParties::eventFilter(objet, event);
}
