/*
 * A results-entry window for a competition played to points. The constructor builds the state
 * (Etat_points) and the entry logic (Saisie_points), which works on it. commandement then builds
 * the screen: menu bar, round bar, grid, keypad, search panel and direct-access table. Clicks,
 * typed keys and keypad buttons all go through suite, which runs a Saisie_points action, shows any
 * notice or refusal, and repaints according to the returned Suite value. m_cc (the letter) and
 * m_tour (the round) choose what the grid shows; navigation changes them, loads that round's
 * settings and calls montre_tour. Hover shows team compositions and, during elimination, the next
 * opponent; a double-click offers to cancel a result.
 */
#include "points_window/_PARTIES_a_POINTS.h"

#include "common/Confirmation.h"
#include "common/Ecran.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Paths.h"
#include "common/Polices.h"
#include "games/apercu_adversaire.h"
#include "games/onglets_parties.h"
#include "points_window/adversaires_points.h"
#include "points_window/annulation_points.h"
#include "points_window/clavier_points.h"
#include "points_window/dialogue_attribution_points.h"
#include "points_window/notes_barre_points.h"
#include "points_window/panneau_premier_jeu.h"
#include "games/panneau_recherche_parties.h"
#include "points_window/recherche_points.h"
#include "points_window/elimination_points.h"
#include "points_window/menus_points.h"
#include "points_window/survol_elimination.h"
#include "points_window/survol_points.h"
#include "points_window/remise_resultats.h"
#include "games/options_affichage.h"
#include "stores/definitions_concours.h"
#include "points_window/grille_points.h"
#include "points_window/navigation_points.h"
#include "shell/identite_club.h"
#include "shell/sorties_ecran.h"

#include <QCoreApplication>
#include <algorithm>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Only competitions numbered 1 to this count are looked for, and the direct-access grid has this
// many columns.
constexpr int NB_CRENEAUX_ACCES_DIRECT = 4;

using Polices::helvetica;

// A number of the direct-access table: blue under the pointer, a click opens it.
class NumeroConcours : public QLabel
{
public:
    // m_ouvre receives the number shown. A minimum width of four characters keeps a one-digit cell
    // as wide as a longer one.
    NumeroConcours(QWidget *parent, int num, const QFont &police, std::function<void(int)> ouvre)
        : QLabel(QString::number(num), parent), m_num(num), m_ouvre(std::move(ouvre))
    {
        setObjectName(QStringLiteral("acces_concours_%1").arg(num));
        setFont(police);
        setAlignment(Qt::AlignCenter);
        setMinimumWidth(largeur_caracteres(police, 4));
        colore(FenetreParties::COUL_LETTRE);
    }

protected:
    void enterEvent(QEnterEvent *) override
    {
        setCursor(Qt::PointingHandCursor);
        colore(QStringLiteral("blue"));
    }
    void leaveEvent(QEvent *) override
    {
        unsetCursor();
        colore(FenetreParties::COUL_LETTRE);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Only a left press opens the competition; other buttons do nothing.
        if (e->button() == Qt::LeftButton)
            m_ouvre(m_num);
    }

private:
    // The background stays grey95; only the text colour changes between rest and hover.
    void colore(const QString &couleur) { setStyleSheet(style_couleurs(couleur, QStringLiteral("grey95"))); }
    int m_num;
    std::function<void(int)> m_ouvre;
};

} // namespace

Parties_a_points::Parties_a_points(const QString &nom_logo, const QString &dedicace, const QString &path_concours,
                                   const tot_datac &tot_list_datac_parties, const QList<QStringList> &tot_list_titres,
                                   int num_premier_jeu, int nbT, int nbD)
    : FenetreParties(nom_logo, dedicace)
    , m_etat(std::make_unique<Etat_points>(path_concours, tot_list_datac_parties, tot_list_titres))
    , m_saisie(std::make_unique<Saisie_points>(*m_etat))
{
    Q_UNUSED(num_premier_jeu);
    Q_UNUSED(nbT);
    Q_UNUSED(nbD);
    setObjectName(QStringLiteral("parties_a_points"));
    setFocusPolicy(Qt::StrongFocus);
    // One remembered round per letter, all starting at round 0, with at least 8 entries. Three
    // letters, for example, still give 8 zeros. change_lettre reads this list back.
    m_tour_par_lettre = QList<int>(std::max<qsizetype>(8, m_etat->tot_list_datac_parties().size()), 0);
}

void Parties_a_points::enregistre_ouverture() { m_etat->enregistre_ouverture(dim_lettre()); }

void Parties_a_points::commandement()
{
    // ouvre_fenetre comes first, because everything below places its widgets in m_corps, m_barre
    // or relative to m_onglets.
    ouvre_fenetre();
    // The window keeps the screen's size, whatever its rows ask for.
    m_corps->setSizeConstraint(QLayout::SetNoConstraint);
    // The club name is not shown here, and the screens opened from here get none.
    m_nom_logo.clear();
    m_label_methode = etiquette(this, m_etat->texte_methode(), Polices::arial(dim_lettre()), COUL_LETTRE, BG_HAUT,
                                QStringLiteral("label_methode_attribution_points"));
    m_label_methode->setAlignment(Qt::AlignCenter);
    construction_tableau_scorescope();
    creation_recherche();
    new NotesBarrePoints(this);
    // The first letter and first round are chosen before montre_tour fills the grid and the round
    // bar for them.
    m_cc = 0;
    m_tour = 0;
    montre_tour();
    montre_plein_ecran();
    m_label_methode->adjustSize();
    // The label and the direct-access table are placed after montre_plein_ecran, against
    // m_onglets->y() and the screen width.
    m_label_methode->move(5, m_onglets->y());
    m_label_methode->raise();
    creation_tableau_des_concours_existants();
    // Notices collected by the state during loading are shown once the window exists, together
    // with any elimination error.
    signale_avis(m_etat->prend_avis(), m_etat->erreur_elimination());
}

void Parties_a_points::creation_recherche()
{
    PanneauRechercheParties::Options o;
    o.dim_lettre = dim_lettre();
    PanneauRechercheParties::Rappels r;
    // The panel always searches the letter and round currently on screen.
    r.tour = [this]() -> const tour_datac & { return m_etat->tour(m_cc, m_tour); };
    r.choisi = [this](const recherche_parties::trouve &h) {
        const int n = int(m_etat->tour(m_cc, m_tour).size());
        // debut_pour picks the first game to show so the found one is in view. ligne is then its
        // 1-based grid row: game 12 with offset 10 sits on row 3.
        derouler_grille_parties(recherche_points::debut_pour(h.y, n, m_grille->nb_lignes()));
        const int ligne = h.y - offset() + 1;
        QList<QLabel *> cellules{m_grille->cellule(ligne, h.colonne)};
        // A team's score lights with its name.
        if (h.colonne == 2 || h.colonne == 5)
            cellules.append(m_grille->cellule(ligne, h.colonne + 1));
        PanneauRechercheParties::eclaire(cellules, 1500);
    };
    // Not over a keypad on screen: its keys take the right click.
    r.clic_droit_permis = [this](const QWidget *sous) {
        // Only one of the two keypads is ever built, so either pointer can be null. A press on the
        // keypad or on any child of it is refused to the panel.
        for (const QWidget *clavier : {static_cast<const QWidget *>(m_clavier), static_cast<const QWidget *>(m_clavier_cartes)})
            if (clavier && clavier->isVisible() && sous && (sous == clavier || clavier->isAncestorOf(sous)))
                return false;
        return true;
    };
    m_recherche = new PanneauRechercheParties(this, o, r);
}

// ---- menu bar, header, titles ----

QToolButton *Parties_a_points::ajoute_bouton_menu(const QString &texte, const QString &nom)
{
    // Below 1536 pixels the longest bar, that of games to a score with
    // chosen teams, only fits 1024 pixels with narrower paddings too.
    const bool petit = dim_lettre() <= 12;
    QToolButton *b = bouton_menu_barre(m_barre, texte, nom, Polices::helvetica(dim_lettre()),
                                       QStringLiteral("1px ridge %1").arg(hex_x11(BG_HAUT)));
    // The padding rule is appended to the existing sheet, so the border and colours from
    // bouton_menu_barre stay.
    if (petit)
        b->setStyleSheet(b->styleSheet() + QStringLiteral("QToolButton { padding: 2px 4px; }"));
    menu_deroulant(b);
    place_bouton_menu(b);
    return b;
}

// menus_points::barre gives the buttons and entries for the genre, composition and phase. Each
// entry's nom picks its handler from actions, and an entry with an empty nom becomes a separator.
void Parties_a_points::creation_menus()
{
    creation_barre(QStringLiteral("sunken"));
    const QHash<QString, std::function<void()>> actions{
        {QStringLiteral("action_ouvrir_banque"), [this] { affiche_banque(); }},
        {QStringLiteral("action_un_nom_seul"), [this] { command_Ref_au_tirage(options_affichage::UN_NOM_SEUL); }},
        {QStringLiteral("action_equipe_num"), [this] { command_Ref_au_tirage(definitions_concours::EQUIPE_NUM); }},
        {QStringLiteral("action_avec_points"), [this] { AVEC_points(); }},
        {QStringLiteral("action_sans_points"), [this] { SANS_points(); }},
        {QStringLiteral("action_jeux_OUI"), [this] { command_jeu_numerotes(QStringLiteral("OUI")); }},
        {QStringLiteral("action_jeux_NON"), [this] { command_jeu_numerotes(QStringLiteral("NON")); }},
        {QStringLiteral("action_jeux_aide"), [this] { aide_jeux_numerotes(); }},
        {QStringLiteral("action_renumerotation"),
         [this] { PanneauPremierJeu::allume_frame_propose_num_premier_jeu(this); }},
        {QStringLiteral("action_def_points"), [this] { DialogueAttributionPoints::ouvre(this); }},
        {QStringLiteral("action_avec_clubs"), [this] { AVEC_clubs(); }},
        {QStringLiteral("action_sans_clubs"), [this] { SANS_clubs(); }},
        {QStringLiteral("action_consultation_inscriptions"), [this] { consultation_inscriptions(); }},
        {QStringLiteral("action_consultation_formation"), [this] { consultation_formations(); }},
        {QStringLiteral("action_gestion_des_concours"), [this] { affiche_feuille_gestion_des_concours(0); }},
        {QStringLiteral("action_resultats"), [this] { affiche_resultat(false); }},
        {QStringLiteral("action_resultats_aide"), [this] { aide_resultats(false); }},
        {QStringLiteral("action_suite_elimination"), [this] { affiche_resultat(true); }},
        {QStringLiteral("action_elimination_aide"), [this] { aide_resultats(true); }},
        {QStringLiteral("action_quitter"), [this] { quitter(); }},
        {QStringLiteral("action_retardataires"), [this] { command_apres_coup_depuis_inscriptions(); }},
        {QStringLiteral("action_ajout_un_nom"), [this] { command_apres_coup_formation(); }},
        {QStringLiteral("action_nouveau_tirage"), [this] { commande_apres_coup_avec_nouveau_tirage(); }},
        {QStringLiteral("action_imprimer_pdf"), [this] { Imprimer_depuis_PDF(); }},
        {QStringLiteral("action_imprimer_direct"), [this] { Imprimer_la_partie(); }},
    };
    // The add-a-name entry is asked for only in rotating mêlées where calcul_nbT_nbD_MT holds.
    const bool ajout_un_nom = m_etat->genre() == GenrePoints::Melees_tournantes && m_etat->calcul_nbT_nbD_MT();
    for (const menus_points::Bouton &b :
         menus_points::barre(m_etat->genre(), m_etat->composition(), m_etat->en_phase_elimination(), ajout_un_nom)) {
        QToolButton *bouton = ajoute_bouton_menu(b.texte, b.nom);
        for (const menus_points::Entree &e : b.entrees) {
            if (e.nom.isEmpty())
                bouton->menu()->addSeparator();
            else
                connect(ajoute_entree(bouton, e.texte, e.nom, e.cascade), &QAction::triggered, this, actions.value(e.nom));
        }
        // The new draw throws the draw away: its cascade stands out.
        if (auto *nouveau = bouton->menu()->findChild<QMenu *>(QStringLiteral("menu_nouveau_tirage")))
            nouveau->setStyleSheet(QStringLiteral("QMenu { %1 font-weight: bold; }")
                                       .arg(style_couleurs(QStringLiteral("yellow"), QStringLiteral("red"))));
        // Opening these menus first closes the confirmation of a result cancellation.
        static const QStringList ferment_annulation{QStringLiteral("menu_Ref_au_tirage"), QStringLiteral("menu_Consultation"),
                                                    QStringLiteral("menu_Imprimer"), QStringLiteral("menu_Suite_elimination")};
        if (ferment_annulation.contains(b.nom))
            connect(bouton->menu(), &QMenu::aboutToShow, this, &Parties_a_points::destroy_bdial_annule_resultat);
        // Later code enables and disables m_menu_Apres_coup and m_menu_RESULTATS, so the bar must
        // contain buttons with these names.
        if (b.nom == QStringLiteral("menu_Quitter")) {
            place_bouton_a_droite(bouton);
        } else if (b.nom == QStringLiteral("menu_Apres_coup")) {
            m_menu_Apres_coup = bouton;
        } else if (b.nom == QStringLiteral("fileMenu_menu_RESULTATS")) {
            m_menu_RESULTATS = bouton;
        } else if (b.nom == QStringLiteral("fileMenu_jeu_numerotes")) {
            // Opening the numbered-lanes menu takes away the help panel that its help entry may
            // have shown.
            connect(bouton->menu(), &QMenu::aboutToShow, this, [this] {
                retire_panneau(m_aide, true);
            });
        }
    }
    // The buttons at the window's letter size, smaller only where the bar
    // would not fit the screen.
    ajuste_barre_menus(m_barre, dim_lettre());
    // Late entries or a new draw would rebuild letter A under the elimination
    // files, which reopening reads: not once the competition has continued.
    m_menu_Apres_coup->setEnabled(!m_etat->en_phase_elimination());
    explique_apres_coup([this] { return m_etat->en_phase_elimination(); });
}

FenetreParties::Entete Parties_a_points::entete() const
{
    Entete e;
    e.numconcours = m_etat->numconcours();
    e.rappel = m_etat->rappel_intitule_genre_concours();
    e.taille_logo = dim_lettre() + 2;
    return e;
}

int Parties_a_points::nb_feuilles() const { return m_etat->nb_feuilles(); }

// ---- round bar, grid ----

void Parties_a_points::creation_button_partie_amont_aval()
{
    // The round bar holds the < and > arrows, with the letter (in blue) and the round title
    // between them. The count of awaited results sits underneath.
    m_barre_tours = new QWidget(this);
    m_barre_tours->setObjectName(QStringLiteral("barre_tours"));
    m_barre_tours->setAutoFillBackground(true);
    m_barre_tours->setStyleSheet(QStringLiteral("#barre_tours { %1 }").arg(style_couleurs(QString(), COUL_FEUILLE)));
    auto *v = new QVBoxLayout(m_barre_tours);
    v->setContentsMargins(0, 6, 0, 6);
    auto *h = new QHBoxLayout();
    const QFont fleche_police = helvetica(14);
    const auto fleche = [&](const QString &texte, const QString &nom) {
        auto *b = new QPushButton(texte, m_barre_tours);
        b->setObjectName(nom);
        b->setFont(fleche_police);
        b->setFixedWidth(largeur_caracteres(fleche_police, 5));
        // The arrows are disabled by montre_tour at the first and last round, and then show in
        // grey70.
        b->setStyleSheet(QStringLiteral("QPushButton { %1 } QPushButton:disabled { color: %2; }")
                             .arg(style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey50")),
                                  hex_x11(QStringLiteral("grey70"))));
        return b;
    };
    m_button_amont = fleche(QStringLiteral(" < "), QStringLiteral("button_amont"));
    m_button_aval = fleche(QStringLiteral(" > "), QStringLiteral("button_aval"));
    const QFont titre = helvetica(18);
    m_lb_num_lettre = etiquette(m_barre_tours, QString(), titre, QStringLiteral("blue"), COUL_FEUILLE,
                                QStringLiteral("lb_num_lettre"));
    m_lb_num_lettre->setMinimumWidth(largeur_caracteres(titre, 10));
    m_lb_num_lettre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lb_partie_num = etiquette(m_barre_tours, QString(), titre, COUL_LETTRE, COUL_FEUILLE, QStringLiteral("lb_partie_num"));
    m_lb_partie_num->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Equal stretches on both sides keep the arrows and titles centred.
    h->addStretch(1);
    h->addWidget(m_button_amont);
    h->addWidget(m_lb_num_lettre);
    h->addSpacing(8);
    h->addWidget(m_lb_partie_num);
    h->addWidget(m_button_aval);
    h->addStretch(1);
    v->addLayout(h);
    m_nb_resultats_attendus = etiquette(m_barre_tours, QString(), helvetica(10), COUL_LETTRE, COUL_FEUILLE,
                                        QStringLiteral("nb_resultats_attendus"));
    m_nb_resultats_attendus->setAlignment(Qt::AlignCenter);
    v->addWidget(m_nb_resultats_attendus);
    connect(m_button_amont, &QPushButton::clicked, this, &Parties_a_points::affiche_partie_amont);
    connect(m_button_aval, &QPushButton::clicked, this, &Parties_a_points::affiche_partie_avale);
    m_corps->addWidget(m_barre_tours);
}

void Parties_a_points::creation_grilles_parties()
{
    // n is the largest game count of any round of any letter. The grid takes that many rows,
    // capped at navigation_points::NBL: rounds of 12 and 30 games with a cap of 20 give 20 rows,
    // and scrolling reaches the other 10.
    int n = 0;
    for (const ligne_datac &ligne : m_etat->tot_list_datac_parties())
        for (const tour_datac &t : ligne)
            n = std::max(n, int(t.size()));
    GrillePoints::Options o;
    o.nb_lignes = std::min(n, navigation_points::NBL);
    o.dim_lettre = dim_lettre();
    o.jeux_numerotes = m_etat->jeux_numerotes();
    o.cartes = m_etat->cartes();
    o.marathon = m_etat->marathon();
    o.couleur_feuille = COUL_FEUILLE;
    m_grille = new GrillePoints(this, o);
    m_corps->addWidget(m_grille, 0, Qt::AlignHCenter);
    connect(m_grille, &GrillePoints::defile, this, &Parties_a_points::derouler_grille_parties);
    connect(m_grille, &GrillePoints::clic, this, &Parties_a_points::clic_case);
    connect(m_grille, &GrillePoints::double_clic, this, &Parties_a_points::Double_Button_case);
    connect(m_grille, &GrillePoints::entree, this, &Parties_a_points::Enter_case);
    connect(m_grille, &GrillePoints::sortie, this, &Parties_a_points::Leave_case);
    // These are hidden floating labels for a hovered team's names and clubs. place_composition
    // sizes and places them.
    const auto flottante = [this](const QString &nom) {
        QLabel *l = etiquette(this, QString(), helvetica(dim_lettre() - 4, true, true), QStringLiteral("ivory"),
                              QStringLiteral("grey35"), nom);
        l->setStyleSheet(l->styleSheet() + QStringLiteral(" border: 1px solid %1;").arg(hex_x11(QStringLiteral("grey15"))));
        l->hide();
        return l;
    };
    m_adversaires = new AdversairesPoints(this, dim_lettre(), COUL_FEUILLE, [this](const QString &texte) {
        // The opponent texts come from the current letter and round. QList::value gives an empty
        // letter if m_cc is out of range.
        return apercu_adversaire::noms_adversaire(m_etat->tot_list_datac_parties().value(m_cc), m_tour, texte,
                                                  m_etat->ref_au_tirage() == definitions_concours::EQUIPE_NUM);
    });
    // Entering the menu bar, the logo, the title or any column title turns the opponent display
    // off.
    for (QWidget *w : {static_cast<QWidget *>(m_barre), findChild<QWidget *>(QStringLiteral("frame_logo")),
                       findChild<QWidget *>(QStringLiteral("titre_concours"))})
        m_adversaires->eteint_en_entrant(w);
    for (int c = 0; c < GrillePoints::NB_COLONNES; ++c)
        m_adversaires->eteint_en_entrant(m_grille->titre(c));
    m_composition_Eq = flottante(QStringLiteral("composition_Eq"));
    m_composition_Clubs = flottante(QStringLiteral("composition_Clubs"));
}

void Parties_a_points::creation_tableau_des_concours_existants()
{
    // Only sibling folders concours1 to concours4 are offered, next to the current competition's
    // folder. Each must have an A subfolder and must not be the competition itself.
    const QString dossier = QFileInfo(m_etat->path_concours()).absolutePath();
    QList<int> numeros;
    for (int num = 1; num <= NB_CRENEAUX_ACCES_DIRECT; ++num) {
        const QString autre = cheminJoint(dossier, QStringLiteral("concours%1").arg(num));
        if (QString::number(num) != m_etat->numconcours() && QFileInfo(cheminJoint(autre, QStringLiteral("A"))).isDir())
            numeros.append(num);
    }
    // With no other competition present, no frame is built at all.
    if (numeros.isEmpty())
        return;
    m_acces_direct = new QFrame(this);
    m_acces_direct->setObjectName(QStringLiteral("tableau_des_concours_existants"));
    m_acces_direct->setStyleSheet(QStringLiteral("#tableau_des_concours_existants { %1 border: 1px solid %2; }")
                                      .arg(style_couleurs(QString(), QStringLiteral("grey95")), hex_x11(QStringLiteral("grey15"))));
    auto *g = new QGridLayout(m_acces_direct);
    g->setContentsMargins(2, 2, 2, 2);
    g->addWidget(etiquette(m_acces_direct, QStringLiteral(" Accès direct au Concours n° "), Polices::arial(dim_lettre()),
                           COUL_LETTRE, QStringLiteral("grey95")),
                 0, 0, 1, NB_CRENEAUX_ACCES_DIRECT);
    const QFont police = Polices::arial(dim_lettre() + 8);
    // Each number goes to column num - 1, so slots keep their place. Competitions 2 and 4 alone,
    // for example, land in columns 1 and 3, leaving gaps.
    for (int num : numeros)
        g->addWidget(new NumeroConcours(m_acces_direct, num, police,
                                        [this](int n) { affiche_feuille_gestion_des_concours(n); }),
                     1, num - 1);
    m_acces_direct->adjustSize();
    // The frame is anchored 50 pixels in from the screen's right edge and 40 pixels below the
    // tabs.
    m_acces_direct->move(largeur_ecran() - m_acces_direct->width() - 50, m_onglets->y() + 40);
    m_acces_direct->show();
    m_acces_direct->raise();
    m_adversaires->laisse_libre(m_acces_direct);
}

// Before the grid exists, the offset is 0.
int Parties_a_points::offset() const { return m_grille ? m_grille->offset() : 0; }

bool Parties_a_points::knock_out() const
{
    const std::optional<int> tme = m_etat->tour_max_elimination();
    return m_etat->en_phase_elimination() && tme && elimination_points::tour_knock_out(m_cc, m_tour, *tme);
}

void Parties_a_points::montre_tour()
{
    const tour_datac &parties = m_etat->tour(m_cc, m_tour);
    if (m_recherche)
        m_recherche->ferme();
    m_onglets->montre_ligne(m_cc);
    // The arrows follow etat_boutons, which works from the round index and that letter's round
    // count.
    const navigation_points::boutons b = navigation_points::etat_boutons(m_tour, m_etat->nb_tours(m_cc));
    m_button_amont->setEnabled(b.amont);
    m_button_aval->setEnabled(b.aval);
    m_lb_num_lettre->setText(LETTRES().value(m_cc));
    m_lb_partie_num->setText(m_etat->titre(m_cc, m_tour));
    m_grille->raz();
    // Rows are prepared for the smaller of the game count and the grid's rows. Scrolling is set
    // for the full game count.
    m_grille->re_affiche_les_contre(std::min<int>(int(parties.size()), m_grille->nb_lignes()));
    m_grille->regle_defilement(int(parties.size()));
    calcul_et_affiche_nb_resultats_attendus();
    // A newly shown round always starts from its first game.
    derouler_grille_parties(0);
}

void Parties_a_points::derouler_grille_parties(int ii)
{
    try {
        // Each redraw first applies the round's forfeits to the state. A failure is reported, but
        // the redraw still goes on.
        m_etat->applique_abandons_du_tour(m_cc, m_tour);
    } catch (const CarreauError &e) {
        signale(e.message());
    }
    m_saisie->redessine();
    // The keypad, the cancel box and the opponent display are all tied to rows, so they are closed
    // before the rows change.
    eteint_scorescope();
    destroy_bdial_annule_resultat();
    m_adversaires->eteint();
    // The bar is moved only when it is visible and differs. Its signals are blocked so that
    // setting it sends nothing back.
    if (m_grille->barre()->isVisible() && m_grille->barre()->value() != ii) {
        const QSignalBlocker bloque(m_grille->barre());
        m_grille->barre()->setValue(ii);
    }
    peint_grille();
}

void Parties_a_points::peint_grille()
{
    const tour_datac &parties = m_etat->tour(m_cc, m_tour);
    // The first game shown comes from offset_borne, applied to the grid offset and the round's
    // game count.
    const int debut = navigation_points::offset_borne(offset(), int(parties.size()));
    const rendu_grille_points::Contexte c = m_etat->contexte(m_cc, m_tour);
    QList<rendu_grille_points::Rangee> rangees;
    // Rows fill from debut until the games run out or the grid is full. Each game's aspect under
    // the round context passes through m_saisie->marque to become its row.
    for (int y = debut; y < parties.size() && rangees.size() < m_grille->nb_lignes(); ++y)
        rangees.append(m_saisie->marque(m_cc, m_tour, y, rendu_grille_points::aspect_partie(parties.at(y), c)));
    m_grille->deroule(rangees);
}

// ---- results ----

void Parties_a_points::construction_tableau_scorescope()
{
    // Card competitions get ClavierCartes, whose digits and buttons all go through
    // action_bn_scorescope. The early return means this method builds exactly one of the two
    // keypads.
    if (m_etat->cartes()) {
        m_clavier_cartes = new ClavierCartes(this, dim_lettre());
        connect(m_clavier_cartes, &ClavierCartes::chiffre_presse, this,
                [this](int d) { action_bn_scorescope(QString::number(d)); });
        connect(m_clavier_cartes, &ClavierCartes::valider, this, [this] { action_bn_scorescope(QStringLiteral("VALIDER")); });
        connect(m_clavier_cartes, &ClavierCartes::annuler, this, [this] { action_bn_scorescope(QStringLiteral("ANNULER")); });
        connect(m_clavier_cartes, &ClavierCartes::clear, this, [this] { action_bn_scorescope(QStringLiteral("CLEAR")); });
        m_rappel_cartes = etiquette(this,
                                    QStringLiteral("* Un \"Clic DROITE\" sur un des boutons se substitue à la fonction "
                                                   "du bouton \" VALIDER * \""),
                                    Polices::arial(8), QStringLiteral("black"), COUL_FEUILLE,
                                    QStringLiteral("lb_rappel_asterisque_carte"));
        m_rappel_cartes->hide();
        return;
    }
    // The number of keys comes from the competition's maximum score, taken as an integer by
    // resultats_points.
    const int touches = resultats_points::nb_touches(resultats_points::score_max_entier(m_etat->score_max()));
    m_clavier = new ClavierPoints(this, dim_lettre(), touches, m_etat->marathon(), largeur_ecran());
    connect(m_clavier, &ClavierPoints::touche_pressee, this, &Parties_a_points::action_touche_scorescope);
    connect(m_clavier, &ClavierPoints::forfait, this, &Parties_a_points::abandon);
    connect(m_clavier, &ClavierPoints::annulation, this, &Parties_a_points::annulation_score);
}

QString Parties_a_points::etatscorescope() const
{
    return m_saisie->clavier_visible() ? QStringLiteral("visible") : QStringLiteral("invisible");
}

void Parties_a_points::eteint_scorescope()
{
    retire_refus();
    if (m_clavier)
        m_clavier->hide();
    if (m_clavier_cartes) {
        m_clavier_cartes->montre_affichage(QString());
        m_clavier_cartes->hide();
        m_rappel_cartes->hide();
    }
    // This re-enables the scroll bar that place_clavier disabled.
    m_grille->barre()->setEnabled(true);
}

void Parties_a_points::place_clavier()
{
    const std::optional<Saisie_points::Entree> &e = m_saisie->entree();
    QFrame *clavier = m_clavier ? static_cast<QFrame *>(m_clavier) : static_cast<QFrame *>(m_clavier_cartes);
    // ligne is the entry's 1-based grid row: game 25 with offset 20 is row 6. With no entry, or an
    // entry scrolled out of the visible rows, the keypad is hidden instead.
    const int ligne = e ? e->y - offset() + 1 : 0;
    if (!e || ligne < 1 || ligne > m_grille->nb_lignes()) {
        eteint_scorescope();
        return;
    }
    // The point keypad gets its title and its highest allowed key. The card keypad shows the value
    // typed so far, and its right-click reminder goes near the bottom left of the window.
    if (m_clavier)
        m_clavier->prepare(m_saisie->titre_clavier(), m_saisie->touche_max());
    else {
        m_clavier_cartes->montre_affichage(m_saisie->affichage());
        m_rappel_cartes->adjustSize();
        m_rappel_cartes->move(20, height() - 40 - m_rappel_cartes->height());
        m_rappel_cartes->show();
        m_rappel_cartes->raise();
    }
    // Under the game, beside the names of its side: in the margin left of
    // side A's names, right of side B's score, lane and scroll bar, so that
    // no team of the rows under it is hidden; where the margin is too narrow,
    // anchored at the right of the side's score.
    const bool cote_A = m_saisie->clavier_A();
    QLabel *score = m_grille->cellule(ligne, cote_A ? 3 : 6);
    clavier->adjustSize();
    const QPoint bas_droit = score->mapTo(this, QPoint(score->width(), score->height()));
    // By default the keypad's right edge sits on the score cell's right edge, never left of x 0.
    int x = std::max(0, bas_droit.x() - clavier->width());
    if (cote_A) {
        // Example for side A: names starting at x 300 and a keypad 250 wide give x 48. A keypad
        // 320 wide does not fit, so it keeps the default.
        const int bord = m_grille->cellule(ligne, 2)->mapTo(this, QPoint(0, 0)).x() - 2;
        if (bord >= clavier->width())
            x = bord - clavier->width();
    } else {
        // On side B, the left edge starts past the score and past the lane cell (column 7) and
        // scroll bar when they are visible. The keypad moves there only if it still fits the
        // window width.
        int bord = bas_droit.x() + 2;
        for (const QWidget *w : {static_cast<QWidget *>(m_grille->cellule(ligne, 7)),
                                 static_cast<QWidget *>(m_grille->barre())})
            if (w->isVisible())
                bord = std::max(bord, w->mapTo(this, QPoint(w->width(), 0)).x() + 2);
        if (bord + clavier->width() <= width())
            x = bord;
    }
    // The keypad's top is at the score cell's bottom, pulled up to fit the window height, and
    // never above 0.
    const int y = std::min(bas_droit.y(), height() - clavier->height());
    clavier->move(x, std::max(0, y));
    clavier->show();
    clavier->raise();
    // A refusal just shown (equal totals) is moved off the keypad: both read.
    const QRect zone = clavier->geometry();
    for (PanneauClic *refus : findChildren<PanneauClic *>(QString(), Qt::FindDirectChildrenOnly))
        if (refus->isVisible() && refus->geometry().intersects(zone)) {
            // The refusal goes 4 pixels above the keypad when there is room. Otherwise it goes 4
            // pixels below, kept inside the window.
            const int dessus = zone.top() - 4 - refus->height();
            refus->move(refus->x(), dessus >= 0 ? dessus : std::min(zone.bottom() + 4, height() - refus->height()));
        }
    // Hovered team names already shown are placed again, now that the keypad counts as occupied
    // space.
    if (m_composition_Eq->isVisible())
        place_composition();
    // A refusal just shown (equal totals) stays over the keypad, to be read.
    messages_au_dessus(this);
    // The scroll bar cannot be used while an entry is keyed.
    m_grille->barre()->setEnabled(false);
    // The window takes focus so that keyPressEvent receives digits and Enter.
    setFocus();
}

void Parties_a_points::suite(const std::function<Saisie_points::Suite()> &action)
{
    using S = Saisie_points::Suite;
    S s = S::Rien;
    m_recherche->ferme();
    // What the change had to tell (a bag file made again) comes first.
    const auto avec_avis = [this](const QString &message) { signale_avis(m_etat->prend_avis(), message); };
    // When the action throws, its message is shown with any notice. The grid and awaited count are
    // redrawn, and nothing else follows.
    try {
        s = action();
    } catch (const CarreauError &e) {
        avec_avis(e.message());
        derouler_grille_parties(offset());
        calcul_et_affiche_nb_resultats_attendus();
        return;
    }
    // Left up once its entry has changed, a refusal would hide the rows
    // under it and take the click meant for them.
    if (s != S::Rien)
        retire_refus();
    // prend_refus takes the refusal text. m_refus keeps the panel only when there was a refusal,
    // so retire_refus can close it later.
    const QString refus = m_saisie->prend_refus();
    PanneauClic *montre = signale_avis(m_etat->prend_avis(), refus);
    if (!refus.isEmpty())
        m_refus = montre;
    // Cache_clavier hides the keypad and Affichage only refreshes the card display. Clavier
    // repaints, then places the keypad. Redessine and Enregistre redraw from the current offset
    // and recount the awaited results.
    switch (s) {
    case S::Rien:
        return;
    case S::Cache_clavier:
        eteint_scorescope();
        peint_grille();
        return;
    case S::Affichage:
        if (m_clavier_cartes)
            m_clavier_cartes->montre_affichage(m_saisie->affichage());
        return;
    case S::Clavier:
        peint_grille();
        place_clavier();
        return;
    case S::Redessine:
    case S::Enregistre:
        derouler_grille_parties(offset());
        calcul_et_affiche_nb_resultats_attendus();
        return;
    }
}

void Parties_a_points::retire_refus()
{
    // The panel may already have closed on its own, so it is checked before closing. The pointer
    // is cleared in every case.
    if (m_refus && m_refus->isVisible())
        m_refus->ferme();
    m_refus.clear();
}

void Parties_a_points::clic_case(int ligne, int colonne)
{
    DialogueAttributionPoints::ferme(this);
    // y is the game index, and grid row 1 shows the game at the offset.
    const int y = offset() + ligne - 1;
    // This records whether side A's result was already set before the click, so a result just
    // decided can be told apart.
    const bool decidee = !m_etat->tour(m_cc, m_tour).value(y).value(champ::rA).isEmpty();
    suite([&] { return m_saisie->clic(m_cc, m_tour, y, colonne); });
    // A knock-out win shows at once whom the winner meets next.
    if (knock_out() && !decidee && !m_etat->tour(m_cc, m_tour).value(y).value(champ::rA).isEmpty())
        Enter_case(ligne, colonne);
}

void Parties_a_points::action_touche_scorescope(int n)
{
    suite([&] { return m_saisie->touche(n); });
}

void Parties_a_points::abandon()
{
    // A forfeit cannot be taken back: the organizer confirms it on the team's name.
    const std::optional<Saisie_points::Entree> &e = m_saisie->entree();
    // Confirmation is asked only in a marathon, on the first letter, with the keypad up on an
    // entry. Every other forfeit goes straight to m_saisie.
    if (m_saisie->clavier_visible() && m_saisie->marathon() && e && e->cc == 0) {
        const datac p = m_etat->tour(e->cc, e->tour).value(e->y);
        // Side B's fields lie champ::B further on than side A's, so d shifts numEqA and noms1a4A
        // to side B.
        const int d = e->clavier_A ? 0 : champ::B;
        const QString noms = p.value(champ::noms1a4A + d).trimmed();
        const QString equipe = QStringLiteral("l'équipe n° %1").arg(p.value(champ::numEqA + d).trimmed())
                               + (noms.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(noms));
        // Declining leaves the entry as it was; nothing reaches m_saisie.
        if (!Confirmation::demande(this, QStringLiteral("FORFAIT"),
                                   QStringLiteral("FORFAIT de %1 ?\nUn forfait ne peut pas être annulé.").arg(equipe)))
            return;
    }
    suite([&] { return m_saisie->forfait(); });
}

void Parties_a_points::annulation_score()
{
    suite([&] { return m_saisie->annulation(); });
}

void Parties_a_points::action_bn_scorescope(const QString &touche)
{
    suite([&] {
        if (touche == QStringLiteral("VALIDER"))
            return m_saisie->valider();
        if (touche == QStringLiteral("CLEAR"))
            return m_saisie->clear();
        if (touche == QStringLiteral("ANNULER"))
            return m_saisie->annuler();
        // Any other text is taken as a digit. QString::toInt gives 0 for text that is not a
        // number.
        return m_saisie->chiffre(touche.toInt());
    });
}

// ---- cancelling a result ----

void Parties_a_points::Double_Button_case(int ligne, int colonne)
{
    // A new double-click first closes any earlier cancel box and the opponent display.
    destroy_bdial_annule_resultat();
    m_adversaires->eteint();
    const int y = offset() + ligne - 1;
    const tour_datac &parties = m_etat->tour(m_cc, m_tour);
    if (y < 0 || y >= parties.size())
        return;
    annulation_points::Contexte c;
    c.marathon = m_etat->marathon();
    // Forfeits are passed only for the first letter; other letters get an empty list.
    c.abandons = m_cc == 0 ? m_etat->abandons(m_tour) : QStringList();
    c.phase_elimination = m_etat->en_phase_elimination();
    // The && means annulable runs only when knock_out is true. knock_out requires
    // tour_max_elimination to have a value, so the dereference is always done on a set value.
    c.annulable_elimination = knock_out() && elimination_points::annulable(m_etat->tot_list_datac_parties(), m_cc, m_tour,
                                                                          y, *m_etat->tour_max_elimination());
    // dialogue_permis weighs the game, the clicked cell's text and this context to decide whether
    // a cancel may be offered at all.
    if (!annulation_points::dialogue_permis(parties.at(y), m_grille->cellule(ligne, colonne)->text(), c))
        return;
    // The game index is kept for efface_resultat, which checks it again before use.
    m_y_annule = y;
    m_bdial = new QFrame(this);
    m_bdial->setObjectName(QStringLiteral("bdial_annule_resultat"));
    m_bdial->setStyleSheet(QStringLiteral("#bdial_annule_resultat { %1 border: 2px solid %2; }")
                               .arg(style_couleurs(QString(), QStringLiteral("ivory")), hex_x11(QStringLiteral("grey25"))));
    auto *v = new QVBoxLayout(m_bdial);
    v->setContentsMargins(6, 2, 6, 4);
    v->setSpacing(2);
    // The game the cancel is about, as its row shows it: the dialog covers it.
    QLabel *partie = etiquette(m_bdial, QString(), helvetica(dim_lettre() - 2), COUL_LETTRE, QStringLiteral("ivory"),
                               QStringLiteral("lb_partie_annulee"));
    partie->setTextFormat(Qt::PlainText);
    partie->setAlignment(Qt::AlignCenter);
    v->addWidget(partie);
    auto *h = new QHBoxLayout;
    h->setContentsMargins(5, 0, 10, 0);
    v->addLayout(h);
    const auto bouton = [&](const QString &texte, const QString &nom) {
        auto *b = new QPushButton(texte, m_bdial);
        b->setObjectName(nom);
        b->setFont(helvetica(dim_lettre() - 2));
        b->setStyleSheet(QStringLiteral("QPushButton { %1 padding: 2px 6px; } QPushButton:hover { %2 }")
                             .arg(style_couleurs(QStringLiteral("yellow"), QStringLiteral("grey25")),
                                  style_couleurs(QStringLiteral("yellow"), QStringLiteral("red"))));
        return b;
    };
    QPushButton *annuler = bouton(QStringLiteral(" Annuler "), QStringLiteral("bn_Annuler"));
    QPushButton *non = bouton(QStringLiteral(" NO "), QStringLiteral("bn_NO"));
    h->addStretch(1);
    h->addWidget(annuler);
    h->addSpacing(20);
    h->addWidget(non);
    h->addStretch(1);
    connect(annuler, &QPushButton::clicked, this, &Parties_a_points::efface_resultat);
    connect(non, &QPushButton::clicked, this, &Parties_a_points::destroy_bdial_annule_resultat);
    echap_repond(m_bdial, non);
    // Over the game, from the row above (the titles for the first row),
    // across both teams; at least three rows high, and as high as its
    // texts need, within the window.
    QWidget *gauche = ligne > 1 ? static_cast<QWidget *>(m_grille->cellule(ligne - 1, 2)) : m_grille->titre(2);
    QLabel *droite = m_grille->cellule(ligne, 6);
    const QPoint haut = gauche->mapTo(this, QPoint(0, 0));
    const int largeur = droite->mapTo(this, QPoint(droite->width(), 0)).x() - haut.x();
    const QString texte = texte_partie(parties.at(y));
    // The game text is elided in the middle to 20 pixels less than the box width.
    partie->setText(texte_elide(partie->font(), texte, largeur - 20, Qt::ElideMiddle));
    // The bottom of this row minus the top of the row above spans two rows, and one more row
    // height makes three. Rows 25 pixels high give 75.
    const int trois_rangees = droite->mapTo(this, QPoint(0, droite->height())).y() - haut.y() + droite->height();
    const int hauteur = std::max(trois_rangees, m_bdial->sizeHint().height());
    // The box is clamped to fit inside the window; a window shorter than the box puts it at 0.
    const int y_haut = std::clamp(haut.y(), 0, std::max(0, height() - hauteur));
    m_bdial->setGeometry(haut.x(), y_haut, largeur, hauteur);
    m_bdial->show();
    m_bdial->raise();
}

void Parties_a_points::destroy_bdial_annule_resultat()
{
    retire_panneau(m_bdial, true);
}

void Parties_a_points::efface_resultat()
{
    // m_y_annule is read before the box is destroyed. It is then checked against the current
    // round's size.
    const int y = m_y_annule;
    destroy_bdial_annule_resultat();
    if (y < 0 || y >= m_etat->tour(m_cc, m_tour).size())
        return;
    // The letter and round are copied before suite runs the action.
    const int cc = m_cc, t = m_tour;
    suite([&] {
        // A knock-out game is cancelled through elimination_points. Any other game has its result
        // fields cleared through m_etat->change.
        if (knock_out()) {
            elimination_points::enregistre_annulation(*m_etat, cc, t, y);
            return Saisie_points::Suite::Enregistre;
        }
        m_etat->change([&](tot_datac &tot) {
            annulation_points::efface_resultat(tot[cc][t][y]);
            // The returned map names the one changed line: key (cc, t), value the list {y}.
            return fichiers_datac::dico_cc_tour_t{{{cc, t}, {y}}};
        });
        return Saisie_points::Suite::Enregistre;
    });
}

// ---- hover ----

void Parties_a_points::Enter_case(int ligne, int colonne)
{
    // Names from a previous hover are hidden first.
    Leave_case();
    const int y = offset() + ligne - 1;
    const tour_datac &parties = m_etat->tour(m_cc, m_tour);
    if (y < 0 || y >= parties.size())
        return;
    const datac &p = parties.at(y);
    // Columns 3 and 6 are the score cells.
    const bool score = colonne == 3 || colonne == 6;
    // While a cancel is asked, only the score cells of a game with its side A still show.
    if (m_bdial && !(score && !p.value(champ::numEqA).trimmed().isEmpty()))
        return;
    // The knock-out hover runs even when no composition is shown afterwards.
    survol_knock_out(ligne, colonne);
    const survol_points::Composition c = survol_points::composition(
        p, colonne, m_etat->marathon() && m_affichage_clubs == QStringLiteral("OUI"), m_etat->dico_Eq_clubs());
    if (c.noms.isEmpty())
        return;
    // Beside the team's name, from its score cell too.
    m_nom_survole = m_grille->cellule(ligne, colonne == 3 || colonne == 2 ? 2 : 5);
    // The full texts are kept in a property. place_composition wraps them to the free width and
    // sets the text actually shown.
    m_composition_Eq->setProperty("texte", c.noms);
    m_composition_Clubs->setProperty("texte", c.clubs);
    place_composition();
}

namespace {

// Where a label draws its one line of text, in `fenetre`.
QRect place_du_texte(const QLabel *l, const QWidget *fenetre)
{
    // The result is the text's own rectangle inside the label's contents, taken from font metrics
    // and alignment. A centred 60-pixel text in a 200-pixel contents rectangle starts 70 pixels
    // in.
    const QFontMetrics fm(l->font());
    const QRect r = QStyle::alignedRect(l->layoutDirection(), l->alignment(),
                                        QSize(fm.horizontalAdvance(l->text()), fm.height()), l->contentsRect());
    return QRect(l->mapTo(fenetre, r.topLeft()), r.size());
}

} // namespace

void Parties_a_points::place_composition()
{
    QLabel *nom = m_nom_survole;
    // Without a hovered name or without names text, the labels are simply hidden.
    if (!nom || m_composition_Eq->property("texte").toString().isEmpty()) {
        Leave_case();
        return;
    }
    // The side is told from the name's x against column 4: anything left of it is side A.
    const bool cote_A = nom->x() < m_grille->cellule(1, 4)->x();
    // ligne is the grid row whose name cell is the hovered one, or 1 if none matches.
    const int ligne = [&] {
        for (int r = 1; r <= m_grille->nb_lignes(); ++r)
            if (m_grille->cellule(r, cote_A ? 2 : 5) == nom)
                return r;
        return 1;
    }();
    // What the names must leave in sight: every text of the grid, its scroll
    // bar, the keypad, the cancel box, the next opponent's display and the
    // boxes of the window.
    QList<QRect> occupe;
    const auto ajoute = [&](const QWidget *w) {
        if (w && w->isVisible())
            occupe.append(QRect(w->mapTo(this, QPoint(0, 0)), w->size()));
    };
    // Row 0 is the column titles; only cells that show non-blank text count as occupied.
    for (int r = 0; r <= m_grille->nb_lignes(); ++r)
        for (int col = 0; col < GrillePoints::NB_COLONNES; ++col) {
            const QLabel *l = r == 0 ? m_grille->titre(col) : m_grille->cellule(r, col);
            if (l->isVisible() && !l->text().trimmed().isEmpty())
                occupe.append(place_du_texte(l, this));
        }
    ajoute(m_grille->barre());
    ajoute(m_clavier);
    ajoute(m_clavier_cartes);
    ajoute(m_rappel_cartes);
    ajoute(m_bdial);
    ajoute(m_acces_direct);
    for (const QWidget *w : m_adversaires->cellules())
        ajoute(w);
    // The margin on the team's side: left of side A's name, right of side B's
    // score, lane and scroll bar.
    int gauche = 2, droite = width() - 2;
    if (cote_A) {
        droite = nom->mapTo(this, QPoint(0, 0)).x() - 2;
    } else {
        for (const QWidget *w : {static_cast<QWidget *>(m_grille->cellule(ligne, 6)),
                                 static_cast<QWidget *>(m_grille->cellule(ligne, 7)),
                                 static_cast<QWidget *>(m_grille->barre())})
            if (w->isVisible())
                gauche = std::max(gauche, w->mapTo(this, QPoint(w->width(), 0)).x() + 2);
    }
    // A text wider than the margin goes over several lines.
    const int bord = 2 * m_composition_Eq->frameWidth() + 4;
    QList<QLabel *> labels{m_composition_Eq};
    if (!m_composition_Clubs->property("texte").toString().isEmpty())
        labels.append(m_composition_Clubs);
    int large = 0, haut = 0;
    for (QLabel *l : labels) {
        const QString texte = l->property("texte").toString();
        // At least 40 pixels are allowed, even when the margin is narrower.
        const int place = std::max(40, droite - gauche - bord);
        // A text that fits stays on one line. Otherwise texte_sur_largeur breaks its simplified
        // form to the width.
        l->setText(QFontMetrics(l->font()).horizontalAdvance(texte) <= place
                       ? texte
                       : texte_sur_largeur(texte.simplified(), l->font(), place));
        l->adjustSize();
        large = std::max(large, l->width());
        // haut sums the label heights plus one pixel for each label.
        haut += l->height() + 1;
    }
    const QPoint coin_nom = nom->mapTo(this, QPoint(0, 0));
    // On side A the block is right-aligned against the margin's end; on side B it starts at the
    // margin's start.
    const int x = cote_A ? droite - large : gauche;
    // On the team's row, else just under it, else just above it; where
    // nothing is covered, else under the name as before.
    const QList<QPoint> places{QPoint(x, coin_nom.y() + (nom->height() - haut) / 2),
                               QPoint(x, coin_nom.y() + nom->height() + 1), QPoint(x, coin_nom.y() - haut - 1),
                               QPoint(coin_nom.x() + 4, coin_nom.y() + nom->height() + 1)};
    // The fourth place, under the name, is used when none of the four is both inside the window
    // and clear.
    QPoint coin = places.last();
    for (const QPoint &p : places) {
        const QRect r(p, QSize(large, haut));
        // A place is accepted only if the whole block lies inside the window and touches no
        // occupied rectangle. The first place that passes wins.
        if (rect().contains(r) && std::none_of(occupe.begin(), occupe.end(), [&](const QRect &o) { return o.intersects(r); })) {
            coin = p;
            break;
        }
    }
    for (QLabel *l : labels) {
        l->move(coin);
        l->show();
        l->raise();
        // The clubs label follows one pixel under the names label.
        coin.ry() += l->height() + 1;
    }
    // A failure shown stays over them.
    messages_au_dessus(this);
}

void Parties_a_points::survol_knock_out(int ligne, int colonne)
{
    const std::optional<int> tme = m_etat->tour_max_elimination();
    // Nothing is done outside the elimination phase, without a last elimination round, or while an
    // elimination error stands.
    if (!m_etat->en_phase_elimination() || !tme || !m_etat->erreur_elimination().isEmpty())
        return;
    const int y = offset() + ligne - 1;
    const bool cote_A = colonne == 2 || colonne == 3;
    // The hand over a knock-out game whose result can still be taken back.
    QLabel *cellule = m_grille->cellule(ligne, colonne);
    const bool annulable = elimination_points::annulable(m_etat->tot_list_datac_parties(), m_cc, m_tour, y, *tme);
    // The cursor is set both ways, so a cell whose result can no longer be cancelled loses the
    // hand.
    cellule->setCursor(annulable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_adversaires->eteint();
    if (const auto a = survol_elimination::recherche_adversaire(m_etat->tot_list_datac_parties(), m_etat->tot_list_titres(),
                                                                 m_etat->jeux_numerotes(), m_cc, m_tour, y, cote_A, *tme)) {
        // The display is anchored at column 0 for side A or column 8 for side B. It spans from the
        // row above (or the title for row 1) to column 1 or the scroll bar.
        const int col = cote_A ? 0 : 8;
        QWidget *haut = ligne > 1 ? static_cast<QWidget *>(m_grille->cellule(ligne - 1, col)) : m_grille->titre(col);
        QWidget *barre = m_grille->barre();
        m_adversaires->montre(cote_A, *a, m_grille->cellule(ligne, col), haut,
                              cote_A ? static_cast<QWidget *>(m_grille->cellule(ligne, 1)) : barre);
    }
}

void Parties_a_points::Leave_case()
{
    m_composition_Eq->hide();
    m_composition_Clubs->hide();
}

// ---- menu commands ----

void Parties_a_points::command_Ref_au_tirage(const QString &choix)
{
    destroy_bdial_annule_resultat();
    try {
        // A false return means nothing changed, so nothing is redrawn. After an error the grid is
        // still redrawn.
        if (!m_etat->change_ref_au_tirage(choix))
            return;
    } catch (const CarreauError &e) {
        signale(e.message());
    }
    derouler_grille_parties(offset());
}

void Parties_a_points::command_jeu_numerotes(const QString &valeur)
{
    const bool oui = valeur == QStringLiteral("OUI");
    try {
        // On refusal or error the lane column stays as it was. Only on success is it shown or
        // hidden.
        if (!m_etat->change_jeux_numerotes(oui, m_cc, m_tour)) {
            // The lanes stay as they were.
            signale(QStringLiteral("La numérotation des jeux ne peut être activée que si aucun résultat n'a été "
                                   "validé dans ce tour et que toutes ses équipes sont connues."));
            return;
        }
    } catch (const CarreauError &e) {
        signale(e.message());
        return;
    }
    m_grille->montre_jeux(oui);
    derouler_grille_parties(offset());
}

void Parties_a_points::AVEC_points() { change_points_en_compte(true); }

void Parties_a_points::SANS_points() { change_points_en_compte(false); }

void Parties_a_points::change_points_en_compte(bool oui)
{
    try {
        // Refusals and errors are reported, but the grid is redrawn in every case.
        if (!m_etat->change_points_en_compte(oui, m_tour))
            signale(QStringLiteral("Modification impossible : un résultat de ce tour est déjà validé."));
    } catch (const CarreauError &e) {
        signale(e.message());
    }
    derouler_grille_parties(offset());
}

// This takes effect at the next hover in Enter_case; nothing is repainted now.
void Parties_a_points::AVEC_clubs() { m_affichage_clubs = QStringLiteral("OUI"); }

void Parties_a_points::SANS_clubs() { m_affichage_clubs = QStringLiteral("NON"); }

void Parties_a_points::consultation_inscriptions()
{
    destroy_bdial_annule_resultat();
    sorties_ecran::consultation_inscriptions(this, m_nom_logo, m_etat->path_concours());
}

void Parties_a_points::consultation_formations()
{
    destroy_bdial_annule_resultat();
    try {
        // The name column count is computed and saved first; if that fails, the screen does not
        // open.
        m_etat->calcul_et_enregistre_NB_COLONNES_NOM();
    } catch (const CarreauError &e) {
        signale(e.message());
        return;
    }
    sorties_ecran::consultation_formations(this, m_nom_logo, m_etat->path_concours());
}

void Parties_a_points::affiche_resultat(bool elimination)
{
    destroy_bdial_annule_resultat();
    const demande_resultats::Demande demande = demande_resultats::affiche_resultat(
        m_etat->genre(), m_etat->tour(m_cc, m_tour), m_tour, elimination, m_etat->score_max(), m_etat->score_IMPAIR());
    // One ranking table at a time: the previous one goes. The players'
    // rankings of a rotating mêlée stay side by side and are not kept.
    if (demande.fenetre == demande_resultats::Fenetre::Tableau && m_classement)
        m_classement->close();
    QWidget *ouverte = remise_resultats::ouvre_classement(this, demande);
    if (demande.fenetre == demande_resultats::Fenetre::Tableau)
        m_classement = ouverte;
}

void Parties_a_points::affiche_aide(const QStringList &lignes, const QString &couleur, const QFont &police,
                                    QPoint position)
{
    // Only one help panel is open at a time.
    retire_panneau(m_aide, true);
    QList<LignePanneau> l;
    // The first and last lines are red and the others take couleur. Four lines give red, couleur,
    // couleur, red.
    for (int i = 0; i < lignes.size(); ++i)
        l.append({lignes.at(i), i == 0 || i == lignes.size() - 1 ? QStringLiteral("red") : couleur, police});
    auto *panneau = new PanneauClic(this, l, QStringLiteral("ivory"), QStringLiteral("solid"), 1);
    panneau->setObjectName(QStringLiteral("panneau_aide"));
    panneau->move(position);
    panneau->show();
    panneau->raise();
    m_aide = panneau;
}

void Parties_a_points::aide_jeux_numerotes()
{
    QWidget *bouton = m_barre->findChild<QWidget *>(QStringLiteral("fileMenu_jeu_numerotes"));
    // The panel is placed under the numbered-lanes button, or at x 0 when that button is absent.
    affiche_aide({QStringLiteral("Jeux numérotés"), QStringLiteral("    La numérotation des jeux ne peut être activée "),
                  QStringLiteral("    que si aucun résultat n'a été validé.  "), QStringLiteral("Clic pour fermer")},
                 QStringLiteral("darkblue"), Polices::police(QStringLiteral("Cambria"), dim_lettre() - 2),
                 QPoint(bouton ? bouton->mapTo(this, QPoint(0, 0)).x() : 0, 37));
}

void Parties_a_points::aide_resultats(bool elimination)
{
    const QStringList resultats{
        QStringLiteral(" Résultats"),
        QStringLiteral(" Le résultat (Classement pour chacun des joueurs) est calculé avec les paramètres suivant: "),
        QStringLiteral("    _ 1) leur nombre de parties gagnées"),
        QStringLiteral("    _ 2) leur goalavérage (La différence des points marqués entre le Gagnant et le Perdant) "),
        QStringLiteral("    _ 3) les points cédés (si sélectionné) points du Perdant ajoutés au Gagnant"),
        QStringLiteral(" Le classement prend d'abord en compte le nombre de parties gagnées"),
        QStringLiteral(" Le goalavérage intervient pour différencier les résultats en cas d'égalité "),
        QStringLiteral("    de parties Gagnées et Perdues "),
        QStringLiteral(" Points cédés (éventuellement) affine le classement.  "),
        QStringLiteral("Clic pour fermer")};
    const QStringList suite{
        QStringLiteral(" Suite avec ÉLIMINATION"),
        QStringLiteral(" Pour poursuivre le concours en élimination directe il faudra qu'à partir "),
        QStringLiteral(" d'un tour de votre choix:"),
        QStringLiteral("    _ 1) tous les résultats ont été validés. "),
        QStringLiteral("    _ 2) le nombre d'équipes à conserver a été déterminé"),
        QStringLiteral(" Il est possible de récupérer les non \"conservés\" dans autre concours "),
        QStringLiteral(" Dans tous les cas les équipes seront formées aléatoirement en fonction  "),
        QStringLiteral(" de leur classement"),
        QStringLiteral("Clic pour fermer")};
    affiche_aide(elimination ? suite : resultats, QStringLiteral("black"), helvetica(dim_lettre() - 2), QPoint(200, 30));
}

void Parties_a_points::keyPressEvent(QKeyEvent *event)
{
    const int k = event->key();
    const bool chiffre = k >= Qt::Key_0 && k <= Qt::Key_9;
    const bool entree = k == Qt::Key_Return || k == Qt::Key_Enter;
    // Without a visible keypad, every key goes to Ecran's handling.
    if (!m_saisie->clavier_visible()) {
        Ecran::keyPressEvent(event);
        return;
    }
    // With the card keypad, digits, Enter, Backspace or Delete, and Escape stand for its buttons.
    // Other keys go to Ecran.
    if (m_clavier_cartes) {
        if (chiffre)
            action_bn_scorescope(QString::number(k - Qt::Key_0));
        else if (entree)
            action_bn_scorescope(QStringLiteral("VALIDER"));
        else if (k == Qt::Key_Backspace || k == Qt::Key_Delete)
            action_bn_scorescope(QStringLiteral("CLEAR"));
        else if (k == Qt::Key_Escape)
            action_bn_scorescope(QStringLiteral("ANNULER"));
        else
            Ecran::keyPressEvent(event);
        return;
    }
    // With the point keypad, digits and Enter go to frappe and frappe_entree. Escape cancels the
    // score, as the keypad's cancel button does.
    if (chiffre)
        suite([&] { return m_saisie->frappe(k - Qt::Key_0); });
    else if (entree)
        suite([&] { return m_saisie->frappe_entree(); });
    else if (k == Qt::Key_Escape)
        annulation_score();
    else
        Ecran::keyPressEvent(event);
}

void Parties_a_points::calcul_et_affiche_nb_resultats_attendus()
{
    const tour_datac &parties = m_etat->tour(m_cc, m_tour);
    m_nb_attendus = navigation_points::calcul_nb_resultats_attendus(parties, int(parties.size())).attendus;
    m_nb_resultats_attendus->setText(QStringLiteral("Nombre de résultats attendus: %1").arg(m_nb_attendus));
    // Outside elimination, the after-the-fact menu follows apres_coup_permis for this round. In
    // elimination it keeps the disabled state set by creation_menus.
    if (!m_etat->en_phase_elimination())
        m_menu_Apres_coup->setEnabled(navigation_points::apres_coup_permis(parties, m_tour));
}

// ---- navigation ----

void Parties_a_points::affiche_partie_amont()
{
    // At round 0 the round stays 0 and is only shown again.
    if (m_tour > 0)
        --m_tour;
    // Going back below the last elimination round re-enables the results menu, which
    // affiche_partie_avale disables from that round on.
    if (m_etat->en_phase_elimination())
        if (const std::optional<int> tme = m_etat->lecture_tour_max_elimination(); tme && m_tour < *tme)
            m_menu_RESULTATS->setEnabled(true);
    // The round is remembered for this letter, so change_lettre can return to it.
    m_tour_par_lettre[m_cc] = m_tour;
    // The round's settings are loaded before montre_tour draws it.
    m_etat->prend_reglages_du_tour(m_cc, m_tour);
    montre_tour();
}

void Parties_a_points::affiche_partie_avale()
{
    // At the last round nothing changes except the redisplay.
    if (m_tour < m_etat->nb_tours(m_cc) - 1) {
        ++m_tour;
        m_etat->prend_reglages_du_tour(m_cc, m_tour);
        if (m_etat->en_phase_elimination())
            if (const std::optional<int> tme = m_etat->lecture_tour_max_elimination(); tme && m_tour >= *tme)
                m_menu_RESULTATS->setEnabled(false);
        m_tour_par_lettre[m_cc] = m_tour;
    }
    montre_tour();
    // This runs after montre_tour, so it overrides what calcul_et_affiche_nb_resultats_attendus
    // just set. The menu stays off until the next recount.
    m_menu_Apres_coup->setEnabled(false);
}

void Parties_a_points::change_lettre(int cc)
{
    // The current letter, a negative letter or one past the sheet count is ignored. A letter never
    // visited restores round 0.
    if (cc == m_cc || cc < 0 || cc >= m_etat->nb_feuilles())
        return;
    m_cc = cc;
    m_tour = m_tour_par_lettre.value(cc);
    m_etat->prend_reglages_du_tour(m_cc, m_tour);
    montre_tour();
}

// ---- ways out ----

void Parties_a_points::affiche_feuille_gestion_des_concours(int num)
{
    sorties_ecran::affiche_feuille_gestion_des_concours(this, m_nom_logo, m_etat->dossier_courant(), num);
}

void Parties_a_points::affiche_banque() { sorties_ecran::affiche_banque(this, m_nom_logo); }

void Parties_a_points::fermer() { close(); }

void Parties_a_points::quitter()
{
    close();
    // The window is closed first, then the application's event loop is told to quit.
    QCoreApplication::quit();
}

