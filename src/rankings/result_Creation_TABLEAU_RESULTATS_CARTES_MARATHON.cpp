/*
 * Builds and drives a competition's ranking table window in one of two modes. In ranking mode it
 * shows a scrolling GrilleClassement of names and totals, a strip of per-round values under the
 * hovered team, a right-click search panel and a PDF print. In elimination mode it shows order,
 * rank and team. Clicks on order cells choose brackets A, B and C, which are drawn as canvases on
 * the right; OK SUITE then builds the continuation and reopens the points window. commandement
 * runs once after construction, continue_apres_changement_choix_classement rebuilds whatever
 * depends on m_contenu, and every fill goes through remplit, driven by the grid's defile signal.
 */
#include "rankings/result_Creation_TABLEAU_RESULTATS_CARTES_MARATHON.h"

#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "formation/vers_parties_a_points.h"
#include "points/definition_points.h"
#include "rankings/grille_classement.h"
#include "rankings/impression_classements.h"
#include "rankings/panneau_recherche.h"
#include "shell/identite_club.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace contenu_tableau;
using Polices::arial;

namespace {

const QString FOND_TABLEAU_CARTES = QStringLiteral("grey70");
const QString LETTRE = QStringLiteral("grey15");

// A centred label on the window's colour, used for the empty bands and the title lines.
QLabel *bande(QWidget *parent, const QString &texte, const QFont &police, const QString &couleur, const QString &nom)
{
    QLabel *l = etiquette(parent, texte, police, couleur, FOND_TABLEAU_CARTES, nom);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A function-local static holds a single replacement for the brackets builder, shared by every
// table. It stays empty until installe_suite_elimination sets it, and command_OK_SUITE uses it
// only when it is set.
Tableau::SuiteElimination &suite_installee()
{
    static Tableau::SuiteElimination suite;
    return suite;
}

} // namespace

void Tableau::installe_suite_elimination(SuiteElimination suite) { suite_installee() = std::move(suite); }

// The kind of competition is read here, before commandement, because creation_menus uses it to
// decide whether the Marathon menu appears.
Tableau::Tableau(Arguments arguments, QWidget *parent) : Ecran(FOND_TABLEAU_CARTES, 12, true, parent), m_a(std::move(arguments))
{
    // Closing deletes the window, and with it the grid, the strip, the panels and the canvases it
    // parents.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Tableau"));
    m_deroulement = points::lecture_definition(m_a.path_concours).deroulement;
}

void Tableau::commandement()
{
    // The window's single vertical layout, top to bottom: menu bar, bands and titles, the grid
    // zone, and a stretch that keeps everything at the top.
    m_corps = new QVBoxLayout(this);
    m_corps->setContentsMargins(0, 0, 0, 0);
    m_corps->setSpacing(0);
    creation_menus();
    const QFont ligne = arial(dim_lettre());
    m_corps->addWidget(bande(this, QString(), ligne, LETTRE, QStringLiteral("bande_haut")));
    // Below 1536 pixels of screen width, the title font drops from 32 to 22 points.
    const QFont titre = arial(largeur_ecran() < 1536 ? 22 : 32);
    m_corps->addWidget(bande(this, QStringLiteral("Concours n° %1 (%2)").arg(m_a.num_concours).arg(m_deroulement), titre,
                             LETTRE, QStringLiteral("titre_concours")));
    const bool elimination = m_a.elimination;
    // In elimination mode this line is drawn in the background colour, so it keeps its height but
    // cannot be read.
    m_corps->addWidget(bande(this, QStringLiteral("Résultats récapitulatifs jusqu'au tour %1 inclus").arg(m_a.tour_max), titre,
                             elimination ? FOND_TABLEAU_CARTES : LETTRE, QStringLiteral("titre_resultats")));
    if (elimination)
        m_corps->addWidget(bande(this, QStringLiteral("\"Clic\" une case pour la suite du concours en élimination directe"),
                                 arial(24), QStringLiteral("blue"), QStringLiteral("titre_clic")));
    if (elimination) {
        m_ok_suite = new QPushButton(QStringLiteral("OK SUITE"), this);
        m_ok_suite->setObjectName(QStringLiteral("ok_suite"));
        m_ok_suite->setFont(arial(16));
        m_ok_suite->setStyleSheet(QStringLiteral("QPushButton { %1 padding: 4px 14px; } QPushButton:disabled { color: %2; }")
                                      .arg(style_couleurs(QStringLiteral("grey25"), QStringLiteral("ivory")),
                                           hex_x11(QStringLiteral("grey60"))));
        // Nothing to build before bracket A is chosen.
        m_ok_suite->setEnabled(false);
        connect(m_ok_suite, &QPushButton::clicked, this, &Tableau::command_OK_SUITE);
        const int marge = largeur_ecran() < 1536 ? 15 : 30;
        auto *rangee_ok = new QHBoxLayout;
        rangee_ok->setContentsMargins(0, marge, 0, marge);
        rangee_ok->addWidget(m_ok_suite, 0, Qt::AlignHCenter);
        m_corps->addLayout(rangee_ok);
    } else {
        // In ranking mode, blank bands take the place of OK SUITE: two on wide screens and one
        // below 1536 pixels.
        for (int k = 0; k < (largeur_ecran() >= 1536 ? 2 : 1); ++k)
            m_corps->addWidget(bande(this, QString(), ligne, LETTRE, QString()));
    }
    // The grid zone is a horizontal row: the grid alone in ranking mode, or the grid followed by
    // the brackets' column in elimination mode.
    m_zone_grille = new QWidget(this);
    auto *rangee = new QHBoxLayout(m_zone_grille);
    rangee->setContentsMargins(0, 0, 0, 0);
    m_corps->addWidget(m_zone_grille);
    m_corps->addStretch(1);

    // The first note explains hovering the Eq column, which only ranking mode offers.
    if (!elimination) {
        m_note1 = etiquette(this,
                            QStringLiteral("*   Entrer dans une case de la colonne Eq * pour visionner ses résultats jusqu'à la partie incluse"),
                            arial(12), LETTRE, FOND_TABLEAU_CARTES, QStringLiteral("repere_asterisque"));
        m_note1->adjustSize();
    }
    // Created in both modes, but shown only while the search panel is open.
    m_note2 = etiquette(this, QStringLiteral("** En cliquant la recherche concernera soit une Equipe soit un Nom"), arial(12),
                        LETTRE, FOND_TABLEAU_CARTES, QStringLiteral("repere_double_asterisque"));
    m_note2->adjustSize();
    m_note2->hide();

    // The grid must exist before the canvas slots, whose height comes from the grid's size hint.
    // The notes are placed after the full-screen show so that height() is final.
    // derouler_grille(0) comes last to set the scroll bar and the first page.
    continue_apres_changement_choix_classement();
    if (elimination)
        construction_support_canvasA_canvasB_canvasC();
    montre_plein_ecran();
    place_notes();
    derouler_grille(0);
}

void Tableau::creation_menus()
{
    QFrame *barre = ::barre_menus(this);
    barre->setStyleSheet(QStringLiteral("#barre_menus { %1 border: none; border-bottom: 1px solid %2; }")
                             .arg(style_couleurs(QString(), FOND_TABLEAU_CARTES), hex_x11(QStringLiteral("ivory"))));
    auto *rangee = static_cast<QHBoxLayout *>(barre->layout());
    const QFont police = Polices::helvetica(dim_lettre() + 2);
    const QString bordure = QStringLiteral("1px inset %1").arg(hex_x11(QStringLiteral("grey50")));
    // Only the Marathon offers a ranking choice.
    if (m_deroulement == MARATHON) {
        QToolButton *choix = bouton_menu_barre(barre, QStringLiteral("Choix classement"), QStringLiteral("menu_choix_classement"),
                                               police, bordure);
        QMenu *menu = menu_deroulant(choix);
        QAction *par_pt = menu->addAction(QStringLiteral("Par Pt "));
        par_pt->setObjectName(QStringLiteral("action_par_pt"));
        // The order shown is already by points: recomputed only for another one.
        connect(par_pt, &QAction::triggered, this, [this] {
            if (m_contenu.choix_classement != 1)
                continue_apres_changement_choix_classement();
        });
        QAction *aide = menu->addAction(QStringLiteral("Aide points "));
        aide->setObjectName(QStringLiteral("action_aide_points"));
        connect(aide, &QAction::triggered, this, &Tableau::affiche_Aide_points_marathon);
        rangee->addWidget(choix);
    }
    // Elimination mode shows Aide in place of Imprimer, so there is no print while brackets are
    // being chosen.
    if (m_a.elimination) {
        QToolButton *aide = bouton_menu_barre(barre, QStringLiteral("Aide"), QStringLiteral("menu_aide"), police, bordure);
        connect(aide, &QToolButton::clicked, this, &Tableau::aide_utilisation);
        rangee->addWidget(aide);
    } else {
        QToolButton *imprimer = bouton_menu_barre(barre, QStringLiteral("Imprimer"), QStringLiteral("menu_imprimer"), police, bordure);
        QAction *pdf = menu_deroulant(imprimer)->addAction(QStringLiteral("IMPRIMER depuis un fichier PDF "));
        pdf->setObjectName(QStringLiteral("action_imprimer_pdf"));
        connect(pdf, &QAction::triggered, this, &Tableau::Imprimer_depuis_PDF);
        rangee->addWidget(imprimer);
    }
    // The stretch pushes Fermer to the right end of the bar.
    rangee->addStretch(1);
    QToolButton *fermer_bouton = bouton_menu_barre(barre, QStringLiteral("Fermer"), QStringLiteral("menu_fermer"), police, bordure);
    connect(fermer_bouton, &QToolButton::clicked, this, &Tableau::fermer);
    rangee->addWidget(fermer_bouton);
    ajuste_barre_menus(barre, dim_lettre() + 2);
    m_corps->addWidget(barre);
}

void Tableau::continue_apres_changement_choix_classement()
{
    // value(0) yields an empty line when the table holds no line A. The mode decides whether the
    // content is computed for choosing brackets or for a plain ranking.
    m_contenu = contenu_tableau::continue_apres_changement_choix_classement(
        m_a.list_datac_parties.value(0), m_a.num_concours, m_a.tour_max, m_a.path_concours,
        m_a.elimination ? Mode::elimination : Mode::classement);
    // The old grid and strip are deleted before new ones are built. m_cases_strip held labels
    // owned by the strip, and the hover index pointed into the old grid, so both are reset as
    // well.
    delete m_grille;
    m_grille = nullptr;
    delete m_strip;
    m_strip = nullptr;
    m_cases_strip.clear();
    m_rangee_survolee = -1;
    if (m_a.elimination) {
        // New content resets the bracket choice. The canvases drawn for the old choice are
        // deleted, each QPointer turning null on its own, and OK SUITE waits again for bracket A.
        m_choix = choix_tableaux_ABC::Choix(m_contenu.list_ordre);
        for (QPointer<CanevasConcours> &c : m_canevas)
            delete c.data();
        if (m_ok_suite)
            m_ok_suite->setEnabled(false);
    }
    creation_grille_cases();
    if (!m_a.elimination) {
        creation_frame_complementaire();
        // The search panel survives recomputation; it is built only the first time.
        if (!m_recherche)
            construit_frame_recherche_nom();
    }
}

void Tableau::creation_grille_cases()
{
    const Colonnes &c = m_contenu.colonnes;
    QList<GrilleClassement::Colonne> colonnes;
    const int premier_total = colonne_premier_total(m_contenu);
    for (int x = 0; x < c.L1_titres.size(); ++x) {
        GrilleClassement::Colonne col;
        col.titre = c.L1_titres.at(x);
        col.largeur = c.lt_width_label.at(x);
        // Columns from colonne_premier_nom up to the first total hold names, in a smaller
        // left-aligned font. From the first total on, the cells are ivory on black. Elimination
        // mode overrides every column with the window's colours.
        const bool nom = !m_a.elimination && x >= colonne_premier_nom() && x < premier_total;
        const bool total = !m_a.elimination && x >= premier_total;
        col.police = arial(nom ? dim_lettre() - 2 : dim_lettre());
        col.alignement = nom ? Qt::AlignLeft : Qt::AlignCenter;
        col.texte = total ? QStringLiteral("ivory") : QStringLiteral("black");
        col.fond = total ? QStringLiteral("black") : QStringLiteral("ivory");
        if (m_a.elimination) {
            col.texte = LETTRE;
            col.fond = FOND_TABLEAU_CARTES;
        }
        colonnes.append(col);
    }
    // Widening must see the final fonts, so it runs after every column is set.
    if (!m_a.elimination)
        elargit_les_noms(colonnes);
    // The grid gets one row per displayed line, and the widget itself holds at most NBL grid rows.
    m_grille = new GrilleClassement(m_zone_grille, colonnes, int(m_contenu.list_pour_affichage.size()), NBL,
                                    m_a.elimination ? QStringLiteral("grey25") : FOND_TABLEAU_CARTES, arial(dim_lettre()), LETTRE);
    // The "Cumul" heading spans every total column, from premier_total to the last title.
    if (!m_a.elimination)
        m_grille->ajoute_sur_titre(QStringLiteral("Cumul"), premier_total, int(c.L1_titres.size()) - premier_total);
    else
        // The grid's gaps are "grey25"; its titles stand black on the window's colour.
        for (int x = 0; x < c.L1_titres.size(); ++x)
            m_grille->titre(x)->setStyleSheet(style_couleurs(QStringLiteral("black"), FOND_TABLEAU_CARTES));
    auto *rangee = static_cast<QHBoxLayout *>(m_zone_grille->layout());
    if (m_a.elimination) {
        // The grid on the left, the brackets' canvases on its right.
        rangee->setContentsMargins(20, 0, 20, 0);
        // Inserted at index 0 so that a grid rebuilt after
        // construction_support_canvasA_canvasB_canvasC stays to the left of the canvases' column.
        rangee->insertWidget(0, m_grille, 0, Qt::AlignTop);
        // Only elimination mode listens to clicks; in ranking mode the grid's clic signal is left
        // unconnected.
        connect(m_grille, &GrilleClassement::clic, this, &Tableau::Button_case);
    } else {
        rangee->addWidget(m_grille, 0, Qt::AlignHCenter);
    }
    // Every scroll refills through remplit, which in ranking mode also clears the strip and the
    // hover colours.
    connect(m_grille, &GrilleClassement::defile, this, &Tableau::remplit);
    connect(m_grille, &GrilleClassement::entree, this, &Tableau::Enter_case);
    connect(m_grille, &GrilleClassement::sortie, this, &Tableau::Leave_case);
    // Fills the first page at once, before the grid is scrolled anywhere.
    remplit(0);
}

void Tableau::elargit_les_noms(QList<GrilleClassement::Colonne> &colonnes) const
{
    // The room the grid leaves on the screen, its columns as wide as asked.
    int libre = largeur_ecran() - 40;
    // Each column counts the wider of its asked width and its title plus one character, plus one
    // pixel of gap. For example, a 1600-pixel screen starts with libre at 1560.
    for (const GrilleClassement::Colonne &c : std::as_const(colonnes))
        libre -= std::max(largeur_caracteres(c.police, c.largeur),
                          QFontMetrics(arial(dim_lettre())).horizontalAdvance(c.titre) + largeur_caracteres(arial(dim_lettre()), 1))
                 + 1;
    // Name columns are widened left to right, and the loop stops once libre is used up, so earlier
    // columns get the room first.
    for (int x = colonne_premier_nom(); x < colonne_premier_total(m_contenu) && libre > 0; ++x) {
        GrilleClassement::Colonne &c = colonnes[x];
        const QFontMetrics fm(c.police);
        int large = 0;
        for (const Ligne_resultat &l : std::as_const(m_contenu.list_pour_affichage))
            large = std::max(large, fm.horizontalAdvance(textes_rangee(m_contenu, l).value(x)) + 4);
        // A name longer than its column widens it, as far as the screen allows.
        const int manque = std::min(libre, large - largeur_caracteres(c.police, c.largeur));
        if (manque <= 0)
            continue;
        // The shortfall is rounded up to whole characters. For example, 17 pixels with 8-pixel
        // characters adds 3 characters and takes 24 pixels from libre, which can go below zero and
        // end the loop.
        const int un = largeur_caracteres(c.police, 1);
        c.largeur += (manque + un - 1) / un;
        libre -= (manque + un - 1) / un * un;
    }
}

void Tableau::creation_frame_complementaire()
{
    m_strip = new QFrame(this);
    m_strip->setObjectName(QStringLiteral("frame_complementaire"));
    m_strip->setAutoFillBackground(true);
    colore(m_strip, QStringLiteral("black"), QStringLiteral("lightblue"));
    auto *rangee = new QHBoxLayout(m_strip);
    rangee->setContentsMargins(1, 1, 1, 1);
    rangee->setSpacing(1);
    // Card games give each title in titres_strip one value cell; other kinds give it two. All
    // value cells are appended in order to m_cases_strip, which Enter_case fills from par_tour
    // index by index.
    const bool cartes = m_contenu.cartes();
    const QString fond = cartes ? QStringLiteral("black") : QStringLiteral("blue");
    const QFont valeur = arial(12);
    // Each value cell is as wide as the widest value of the ranking ("-12").
    int large = largeur_caracteres(valeur, cartes ? 4 : 2);
    // The widest value over all rows and rounds, plus 4 pixels, sets one minimum width for every
    // cell, so the strip keeps the same width from team to team.
    for (const Ligne_resultat &l : std::as_const(m_contenu.list_pour_affichage))
        for (int v : l.par_tour)
            large = std::max(large, QFontMetrics(valeur).horizontalAdvance(QString::number(v)) + 4);
    for (const QString &titre : std::as_const(m_contenu.colonnes.titres_strip)) {
        auto *bloc = new QFrame(m_strip);
        bloc->setAutoFillBackground(true);
        colore(bloc, QStringLiteral("ivory"), fond);
        auto *g = new QGridLayout(bloc);
        g->setContentsMargins(1, 1, 1, 1);
        g->setSpacing(1);
        QLabel *t = etiquette(bloc, titre, arial(10), QStringLiteral("ivory"), fond);
        t->setAlignment(Qt::AlignCenter);
        const int nb = cartes ? 1 : 2;
        g->addWidget(t, 0, 0, 1, nb);
        for (int k = 0; k < nb; ++k) {
            QLabel *v = etiquette(bloc, QString(), valeur, QStringLiteral("ivory"), fond,
                                  QStringLiteral("case_complementaire_%1").arg(m_cases_strip.size()));
            v->setAlignment(Qt::AlignCenter);
            v->setMinimumWidth(large);
            g->addWidget(v, 1, k);
            m_cases_strip.append(v);
        }
        rangee->addWidget(bloc);
    }
    m_strip->adjustSize();
    // The width is taken once, while the strip is laid out, because Enter_case uses it to keep the
    // strip inside the screen.
    m_width_fc = m_strip->width();
    m_strip->hide();
}

void Tableau::construit_frame_recherche_nom()
{
    PanneauRecherche::Style style;
    style.police_legende = arial(std::min(12, dim_lettre()));
    style.police_entree = arial(12, false);
    style.police_liste = arial(10);
    style.fond = FOND_TABLEAU_CARTES;
    m_recherche = new PanneauRecherche(this, QStringLiteral("RECHERCHE Nom **"), style);
    m_recherche->legende()->setMinimumWidth(largeur_caracteres(style.police_legende, 22));
    connect(m_recherche, &PanneauRecherche::texte_change, this, &Tableau::init_list_pour_recherche_nom);
    connect(m_recherche, &PanneauRecherche::choisi, this, &Tableau::choisit_candidat);
    connect(m_recherche, &PanneauRecherche::retour, this, &Tableau::eteint_recherche);
    connect(m_recherche, &PanneauRecherche::abandon, this, &Tableau::eteint_recherche);
    // A legend click switches between names (2) and team numbers (1). The old candidates belong to
    // the other search, so they are dropped; the panel itself has already been cleared before this
    // signal.
    connect(m_recherche, &PanneauRecherche::clic_legende, this, [this] {
        m_case_entite_recherchee = m_case_entite_recherchee == 2 ? 1 : 2;
        m_candidats.clear();
        m_recherche->legende()->setText(m_case_entite_recherchee == 2 ? QStringLiteral("RECHERCHE Nom **")
                                                                       : QStringLiteral("RECHERCHE Eq **"));
    });
}

void Tableau::derouler_grille(int i)
{
    if (m_grille)
        m_grille->place(i);
}

void Tableau::remplit(int premier)
{
    if (!m_grille)
        return;
    // Grid row y shows displayed row premier + y, with premier as the grid keeps it within the
    // rows.
    for (int y = 0; y < m_grille->nb_rangees(); ++y) {
        const int i = premier + y;
        const Ligne_resultat &l = m_contenu.list_pour_affichage.at(i);
        // In elimination mode only order, rank and team are written, in columns 0 to 2.
        if (m_a.elimination) {
            montre_ordre(y);
            m_grille->cellule(y, 1)->setText(QString::number(l.rang));
            m_grille->cellule(y, 2)->setText(QString::number(l.numEq));
            continue;
        }
        const QStringList textes = textes_rangee(m_contenu, l);
        for (int x = 0; x < textes.size(); ++x)
            m_grille->cellule(y, x)->setText(textes.at(x));
    }
    // In ranking mode, highlights and the strip are dropped because after a scroll they would
    // stand on another team.
    if (!m_a.elimination) {
        m_grille->couleurs_normales();
        efface_frame_complementaire();
    }
}

void Tableau::montre_ordre(int y)
{
    // The order cell turns yellow in the larger font while the pointer is on it and its row can
    // still be chosen. Otherwise it takes its own choice colour, in the smaller font while
    // neutral.
    const int i = m_grille->premier() + y;
    const EntreeOrdre &o = m_choix.list_ordre().at(i);
    QLabel *ordre = m_grille->cellule(y, 0);
    ordre->setText(QString::number(o.numero));
    if (y == m_rangee_survolee && m_choix.survolable(i)) {
        ordre->setFont(arial(12));
        colore(ordre, QStringLiteral("yellow"), FOND_TABLEAU_CARTES);
        return;
    }
    ordre->setFont(o.couleur == choix_tableaux_ABC::NEUTRE ? arial(10, false) : arial(12));
    colore(ordre, o.couleur, FOND_TABLEAU_CARTES);
}

void Tableau::efface_frame_complementaire()
{
    for (QLabel *l : std::as_const(m_cases_strip))
        l->clear();
    if (m_strip)
        m_strip->hide();
}

void Tableau::Enter_case(int rangee, int colonne)
{
    // In elimination mode, hovering only records the row and redraws its order cell.
    if (m_a.elimination && m_grille) {
        m_rangee_survolee = rangee;
        montre_ordre(rangee);
        return;
    }
    // While the search panel is open, hovering changes nothing, so the highlight of a found cell
    // stays.
    if (m_a.elimination || !m_grille || (m_recherche && m_recherche->isVisible()))
        return;
    efface_frame_complementaire();
    m_grille->couleurs_normales();
    const int premier_total = colonne_premier_total(m_contenu);
    // The row lights violet up to the totals. The strip opens only when the pointer is on the team
    // column, column 1.
    for (int x = 0; x < premier_total; ++x)
        colore(m_grille->cellule(rangee, x), QStringLiteral("black"), QStringLiteral("violet"));
    if (colonne != 1 || !m_strip)
        return;
    const Ligne_resultat &l = m_contenu.list_pour_affichage.at(m_grille->premier() + rangee);
    // Cells beyond par_tour's size are blanked so they never keep another team's values.
    for (int k = 0; k < m_cases_strip.size(); ++k)
        m_cases_strip.at(k)->setText(k < l.par_tour.size() ? QString::number(l.par_tour.at(k)) : QString());
    QLabel *equipe = m_grille->cellule(rangee, 1);
    // The strip's top sits 2 pixels above the bottom of the team cell, and its left edge lines up
    // with the first name cell. When it would reach past 40 pixels short of the screen's right
    // edge, it is shifted left to end there.
    const int y = equipe->mapTo(this, QPoint(0, equipe->height())).y() - 2;
    int x = m_grille->cellule(rangee, colonne_premier_nom())->mapTo(this, QPoint(0, 0)).x();
    if (x + m_width_fc > largeur_ecran() - 40)
        x = largeur_ecran() - 40 - m_width_fc;
    m_strip->move(x, y);
    m_strip->show();
    m_strip->raise();
    colore(equipe, QStringLiteral("ivory"), QStringLiteral("red"));
}

void Tableau::Leave_case(int rangee, int colonne)
{
    if (m_a.elimination && m_grille) {
        // The row is cleared only if it is still the hovered one, so a later entry into another
        // row is not undone.
        if (m_rangee_survolee == rangee)
            m_rangee_survolee = -1;
        montre_ordre(rangee);
        return;
    }
    if (m_a.elimination || !m_grille || (m_recherche && m_recherche->isVisible()))
        return;
    Q_UNUSED(rangee);
    Q_UNUSED(colonne);
    efface_frame_complementaire();
    m_grille->couleurs_normales();
}

void Tableau::Button_case(int rangee, int colonne)
{
    Q_UNUSED(colonne);
    // Only a lit order number (under the pointer, neutral) takes a click.
    if (!m_a.elimination || !m_grille || rangee != m_rangee_survolee)
        return;
    // The returned value names the bracket whose canvas is rebuilt; with no value, nothing is
    // redrawn.
    const std::optional<int> b = m_choix.Button_case(m_grille->premier() + rangee);
    if (!b)
        return;
    construction_Canvas_concours(*b);
    // The refill redraws every order cell in its new colour.
    remplit(m_grille->premier());
    // OK SUITE needs only bracket A; brackets B and C are optional.
    m_ok_suite->setEnabled(m_choix.nb().at(0).has_value());
}

void Tableau::construction_support_canvasA_canvasB_canvasC()
{
    auto *colonne = new QWidget(m_zone_grille);
    auto *v = new QVBoxLayout(colonne);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    QLabel *titre = etiquette(colonne, QStringLiteral("Synoptique des Concours A, B, C (éventuels) en élimination directe"),
                              arial(dim_lettre()), LETTRE, FOND_TABLEAU_CARTES, QStringLiteral("titre_synoptique"));
    titre->setAlignment(Qt::AlignCenter);
    v->addWidget(titre);
    m_support = new QFrame(colonne);
    m_support->setObjectName(QStringLiteral("support_canvas"));
    m_support->setStyleSheet(QStringLiteral("#support_canvas { background-color: %1; border: 2px solid black; }")
                                 .arg(hex_x11(QStringLiteral("grey95"))));
    auto *emplacements = new QVBoxLayout(m_support);
    emplacements->setContentsMargins(4, 4, 4, 4);
    emplacements->setSpacing(4);
    // One third of the grid's height less 10, high enough for the erase
    // button under the baseline; C's slot is 2 pixels taller.
    const int hauteur = std::max(m_grille ? m_grille->sizeHint().height() / 3 - 10 : 0, 130);
    // Three fixed slots, for A, B and C from the top. Each canvas is added to its own slot's
    // layout.
    for (int b = 0; b < 3; ++b) {
        m_slots[b] = new QWidget(m_support);
        m_slots[b]->setObjectName(QStringLiteral("emplacement_%1").arg(choix_tableaux_ABC::LETTRES_ABC.at(b)));
        m_slots[b]->setFixedHeight(hauteur + (b == 2 ? 2 : 0));
        auto *l = new QVBoxLayout(m_slots[b]);
        l->setContentsMargins(0, 0, 0, 0);
        emplacements->addWidget(m_slots[b]);
    }
    v->addWidget(m_support);
    v->addStretch(1);
    auto *rangee = static_cast<QHBoxLayout *>(m_zone_grille->layout());
    rangee->addSpacing(20);
    // With stretch factor 1, the canvases' column takes whatever width the grid leaves.
    rangee->addWidget(colonne, 1);
}

void Tableau::construction_Canvas_concours(int b)
{
    // Any earlier canvas for this bracket is deleted first; a null pointer makes the delete do
    // nothing.
    delete m_canevas.at(b).data();
    // r scales with screen width: 8 at 1600 pixels, 6 at 1280 (6.4 truncated), and never below 1.
    const int r = std::max(1, 8 * largeur_ecran() / 1600);
    auto *c = new CanevasConcours(m_slots.at(b), b, m_choix.nb().at(b).value_or(0), m_a.tour_max, r,
                                  m_slots.at(b)->height());
    m_slots.at(b)->layout()->addWidget(c);
    c->montre(m_choix.rounds_affiches(b), m_choix.list_i_cadrage().at(b));
    // The lambdas capture b, so each canvas reports its own bracket.
    connect(c, &CanevasConcours::cercle_clique, this, [this, b](int i) { clic_cercle(b, i); });
    connect(c, &CanevasConcours::efface_clique, this, [this, b] { Efface_frameA_ou_B_ou_C(b); });
    c->show();
    m_canevas[b] = c;
}

void Tableau::clic_cercle(int b, int i)
{
    // The choice is updated first. The canvas is redrawn from it only while the canvas still
    // exists.
    m_choix.clic_cercle(b, i);
    if (m_canevas.at(b))
        m_canevas.at(b)->montre(m_choix.rounds_affiches(b), m_choix.list_i_cadrage().at(b));
}

void Tableau::Efface_frameA_ou_B_ou_C(int b)
{
    // Nothing changes when m_choix refuses the erasure.
    if (!m_choix.Efface(b))
        return;
    // The click comes from the canvas' own button: the canvas goes after it.
    if (CanevasConcours *c = m_canevas.at(b)) {
        c->hide();
        c->deleteLater();
    }
    // The slot is emptied now, because the QPointer would only turn null once the deferred
    // deletion has run.
    m_canevas[b] = nullptr;
    if (m_grille)
        remplit(m_grille->premier());
    m_ok_suite->setEnabled(m_choix.nb().at(0).has_value());
}

void Tableau::command_OK_SUITE()
{
    // Refuses a call without bracket A, although the button already stays disabled until A is
    // chosen.
    if (!m_a.elimination || !m_choix.nb().at(0))
        return;
    const suite_elimination::Choix demande =
        choix_tableaux_ABC::demande_OK_SUITE(m_choix, m_a.tour_max, m_contenu.list_Eq_affichees);
    suite_elimination::Resultat resultat;
    try {
        // The installed builder, when there is one, replaces suite_elimination::command_OK_SUITE.
        // A CarreauError from either is shown, and every window stays as it was.
        resultat = suite_installee() ? suite_installee()(m_a.path_concours, m_a.list_datac_parties, demande)
                                     : suite_elimination::command_OK_SUITE(m_a.path_concours, m_a.list_datac_parties, demande);
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        affiche_erreur(this, e.message());
        return;
    }
    // The points window that opened the table goes; a new one opens on the
    // brackets, and the table closes.
    const QPointer<QWidget> origine = m_a.w_origine;
    // If the new points window cannot be opened, nothing is closed.
    if (!vers_parties_a_points::ouvre(this, identite_club::lecture_nom_logo(), m_a.path_concours, resultat.lignes,
                                      resultat.titres))
        return;
    if (origine)
        origine->close();
}

void Tableau::allume_frame_recherche_nom()
{
    if (!m_recherche)
        return;
    efface_frame_complementaire();
    if (m_grille)
        m_grille->couleurs_normales();
    m_candidats.clear();
    // The panel always opens at (20, 300) in the window. The strip and hover colours are cleared
    // first because hovering stays frozen while the panel is open.
    m_recherche->ouvre(QPoint(20, 300));
    m_note2->show();
    place_notes();
}

void Tableau::eteint_recherche()
{
    // Reached from retour and abandon, and from choisit_candidat. The candidates go with the
    // panel, so a stale index cannot be chosen later.
    m_candidats.clear();
    m_recherche->raz();
    m_recherche->hide();
    m_note2->hide();
}

void Tableau::init_list_pour_recherche_nom(const QString &texte)
{
    using namespace recherche_classement;
    // Mode 1 searches team numbers; anything else searches names. m_candidats keeps each row and
    // column in the same order as the texts shown, so the panel's index maps straight back to
    // them.
    if (m_case_entite_recherchee == 1) {
        m_candidats = candidats_equipes(m_contenu.list_Eq_affichees, texte);
    } else {
        QList<QStringList> noms;
        for (const Ligne_resultat &l : std::as_const(m_contenu.list_pour_affichage))
            noms.append(l.noms);
        m_candidats = candidats_noms(noms, texte, colonne_premier_nom());
    }
    QStringList textes;
    for (const Candidat &c : std::as_const(m_candidats))
        textes.append(c.texte);
    // Team numbers are centred; names are left-aligned like their columns.
    m_recherche->montre_candidats(textes, m_case_entite_recherchee == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
}

void Tableau::choisit_candidat(int index)
{
    if (index < 0 || index >= m_candidats.size() || !m_grille) {
        eteint_recherche();
        return;
    }
    // Copied because eteint_recherche clears m_candidats.
    const recherche_classement::Candidat c = m_candidats.at(index);
    eteint_recherche();
    // The grid scrolls so the row is visible, then lights grid row c.ligne - premier. For example,
    // row 20 with NBL 15 sets premier to 6 and lights grid row 14.
    const int haut = recherche_classement::ligne_du_haut_tableau(c.ligne, int(m_contenu.list_pour_affichage.size()), NBL);
    derouler_grille(haut);
    m_grille->surligne(c.ligne - m_grille->premier(), c.colonne);
}

void Tableau::Imprimer_depuis_PDF()
{
    try {
        // The print uses the content as currently shown, including the current ranking choice. A
        // failure is shown over the window, not passed on.
        impression_classements::imprime_tableau(m_contenu, m_a.list_datac_parties.value(0), m_a.path_concours,
                                                m_a.num_concours);
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        affiche_erreur(this, e.message());
    }
}

namespace {

// The lines of a help panel: the first and the last red in Cambria 14, the
// others dark blue in Cambria 12 with a margin of 5 pixels; each text keeps
// its leading blanks.
QList<LignePanneau> lignes_aide(const QList<std::pair<int, QString>> &lignes)
{
    const QFont grand = Polices::police(QStringLiteral("Cambria"), 14);
    const QFont normal = Polices::police(QStringLiteral("Cambria"), 12);
    QList<LignePanneau> l;
    for (int k = 0; k < lignes.size(); ++k) {
        const bool bord = k == 0 || k == lignes.size() - 1;
        // A line with empty text stays empty and its indent is dropped, so {0, QString()} gives a
        // blank line.
        const QString texte = lignes.at(k).second.isEmpty() ? QString() : QString(lignes.at(k).first, QLatin1Char(' ')) + lignes.at(k).second;
        l.append({texte, bord ? QStringLiteral("red") : QStringLiteral("darkblue"), bord ? grand : normal, bord ? 0 : 5});
    }
    return l;
}

} // namespace

void Tableau::affiche_aide(const QList<LignePanneau> &lignes, const QString &nom)
{
    // Only one help panel is open at a time: the previous panel's ferme runs before the next panel
    // is built.
    if (m_aide)
        m_aide->ferme();
    m_aide = new PanneauClic(this, lignes, QStringLiteral("ivory"), QStringLiteral("solid"), 1);
    m_aide->setObjectName(nom);
    m_aide->adjustSize();
    m_aide->move(20, 37);
    m_aide->show();
    m_aide->raise();
}

void Tableau::affiche_Aide_points_marathon()
{
    affiche_aide(lignes_aide({
                     {1, QStringLiteral("L'attribution des points est déterminée selon les résultats \"G\" et \"P\"")},
                     {5, QStringLiteral("Une équipe Gagnante est celle qui marque un score supérieur à")},
                     {5, QStringLiteral("celui de son adversaire. Cet adversaire sera l'équipe Perdante")},
                     {0, QString()},
                     {5, QStringLiteral("L'équipe Gagnante contre l'IMPAIR sera attibuée de 2 points")},
                     {5, QStringLiteral("L'équipe Gagnante avec le score Max sera attibuée de 3 points")},
                     {5, QStringLiteral("L'équipe Gagnante avec un score différent sera attibuée de 2 points")},
                     {5, QStringLiteral("L'équipe Perdante sera attibuée de 0 point")},
                     {5, QStringLiteral("En cas d'ègalité les 2 équipes seront chacune attribuée de 1 point")},
                     {0, QStringLiteral("Clic pour fermer")},
                 }),
                 QStringLiteral("aide_points_marathon"));
}

void Tableau::aide_utilisation()
{
    affiche_aide(lignes_aide({
                     {1, QStringLiteral("AIDE POUR INITIER LA SUITE EN ÉLIMINATION DIRECTE")},
                     {1, QStringLiteral("Le concours peut se prolonger au choix des résultats des équipes")},
                     {1, QStringLiteral("On peut envisager 3 prolongations maximum (A, B, C):")},
                     {5, QStringLiteral("_ le A sera la sélection des x meilleures équipes classées")},
                     {5, QStringLiteral("_ le B avec les x meilleures autres équipes classées")},
                     {5, QStringLiteral("_ le C avec les x meilleures autres équipes classées")},
                     {5, QStringLiteral("La sélection s'effectue en cliquant l'une des cases (Ordre, Rang, Eq).")},
                     {5, QStringLiteral("La colonne \"Ordre\" tracera le nombre d'équipes retenues par A B C.")},
                     {1, QStringLiteral("Notons qu'un cadrage peut être choisi (si possible). Même au 1er tour")},
                     {1, QStringLiteral("( \"clic\" c'est tout !! )")},
                     {0, QStringLiteral("Clic pour fermer")},
                 }),
                 QStringLiteral("aide_utilisation"));
}

void Tableau::fermer() { close(); }

void Tableau::place_notes()
{
    // The notes are pinned to the bottom: the first 40 pixels above it, the second 80, so the
    // search note stands above the first.
    if (m_note1)
        m_note1->move(20, height() - 40 - m_note1->height());
    if (m_note2)
        m_note2->move(20, height() - 80 - m_note2->height());
}

void Tableau::resizeEvent(QResizeEvent *event)
{
    // The base handles the resize first; the notes then follow the new height.
    Ecran::resizeEvent(event);
    place_notes();
}

void Tableau::mousePressEvent(QMouseEvent *event)
{
    // In ranking mode, a right-click reaching the window opens the search. The base still receives
    // the event.
    if (event->button() == Qt::RightButton && !m_a.elimination)
        allume_frame_recherche_nom();
    Ecran::mousePressEvent(event);
}

void Tableau::wheelEvent(QWheelEvent *event)
{
    // The wheel is not passed to the base; the grid turns it into steps of one row.
    if (m_grille)
        m_grille->molette(event);
}
