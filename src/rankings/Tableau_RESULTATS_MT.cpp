/*
 * Builds the rotating-mêlée results window. The constructor reads the competition's heading from
 * its definitions; commandement then lays out the menu bar, three centred titles and the
 * name-search panel, ranks the players into m_lignes and inserts the grid sized from that ranking.
 * The grid asks for rows through its defile signal, and remplit writes rank, name, games won and
 * goal average for each shown row. A right click opens the search panel: typed text filters the
 * ranked names, and a chosen candidate scrolls the grid to that player and highlights the row. The
 * print menu builds the PDF from the same game lines and shows a CarreauError instead of letting
 * it escape.
 */
#include "rankings/Tableau_RESULTATS_MT.h"

#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "rankings/grille_classement.h"
#include "rankings/impression_classements.h"
#include "rankings/panneau_recherche.h"
#include "registrations/recherche_nom.h"
#include "stores/definitions_concours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

using Polices::arial;

namespace {

const QString FOND_RESULTATS_MT = QStringLiteral("grey75");
const QString LETTRE = QStringLiteral("grey25");

} // namespace

Resultats::Resultats(Arguments arguments, QWidget *parent)
    : Ecran(FOND_RESULTATS_MT, arguments.dim_lettre, true, parent), m_a(std::move(arguments))
{
    // close() in fermer therefore also destroys the window, so nothing may keep a pointer to it
    // after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Resultats"));
    const QCborMap definitions = definitions_concours::lecture_definitions(m_a.path_concours);
    // Read once here; it fills the second title, e.g. "RÉSULTATS <heading> jusqu'au tour 4".
    m_rappel = definitions_concours::texte(definitions, definitions_concours::cle::rappel_intitule_genre_concours);
}

void Resultats::commandement()
{
    m_corps = new QVBoxLayout(this);
    m_corps->setContentsMargins(0, 0, 0, 0);
    m_corps->setSpacing(0);

    QFrame *barre = ::barre_menus(this);
    // 31 px tall on screens 1536 px wide or more, 28 px below that.
    barre->setMinimumHeight(largeur_ecran() < 1536 ? 28 : 31);
    barre->setStyleSheet(QStringLiteral("#barre_menus { %1 border: none; border-bottom: 1px solid %2; }")
                             .arg(style_couleurs(QString(), FOND_RESULTATS_MT), hex_x11(QStringLiteral("ivory"))));
    auto *rangee = static_cast<QHBoxLayout *>(barre->layout());
    const QFont police_menu = Polices::helvetica(dim_lettre() + 2);
    const QString bordure = QStringLiteral("1px inset %1").arg(hex_x11(QStringLiteral("grey50")));
    QToolButton *imprimer = bouton_menu_barre(barre, QStringLiteral("Imprimer"), QStringLiteral("menu_imprimer"), police_menu, bordure);
    imprimer->setProperty("largeur_caracteres", 8);
    // Wide enough for eight characters of the menu font, whatever the button's text.
    imprimer->setMinimumWidth(largeur_caracteres(police_menu, 8));
    QAction *pdf = menu_deroulant(imprimer)->addAction(QStringLiteral("IMPRIMER depuis un fichier PDF "));
    pdf->setObjectName(QStringLiteral("action_imprimer_pdf"));
    connect(pdf, &QAction::triggered, this, &Resultats::Imprimer_depuis_PDF);
    rangee->addWidget(imprimer);
    rangee->addStretch(1);
    QToolButton *fermer_bouton = bouton_menu_barre(barre, QStringLiteral("Fermer"), QStringLiteral("menu_fermer"), police_menu, bordure);
    fermer_bouton->setProperty("largeur_caracteres", 8);
    fermer_bouton->setMinimumWidth(largeur_caracteres(police_menu, 8));
    connect(fermer_bouton, &QToolButton::clicked, this, &Resultats::fermer);
    rangee->addWidget(fermer_bouton);
    ajuste_barre_menus(barre, dim_lettre() + 2);
    m_corps->addWidget(barre);

    const QFont titre = arial(dim_lettre() + 8);
    // With num_concours 3 and tour_max 4 the titles read "Concours n° 3", "RÉSULTATS … jusqu'au
    // tour 4", then the points method as given.
    const QStringList titres{
        QStringLiteral("Concours n° %1").arg(m_a.num_concours),
        QStringLiteral("RÉSULTATS %1 jusqu'au tour %2").arg(m_rappel).arg(m_a.tour_max),
        m_a.methode_attribution_points,
    };
    for (int k = 0; k < titres.size(); ++k) {
        QLabel *l = etiquette(this, titres.at(k), titre, LETTRE, FOND_RESULTATS_MT, QStringLiteral("titre_%1").arg(k + 1));
        l->setAlignment(Qt::AlignCenter);
        m_corps->addWidget(l);
    }
    // A gap four Arial 12 lines high between the titles and the grid.
    m_corps->addSpacing(4 * QFontMetrics(arial(12)).height());

    PanneauRecherche::Style style;
    style.police_legende = arial(dim_lettre());
    style.police_entree = arial(dim_lettre(), false);
    style.police_liste = arial(dim_lettre(), false);
    style.largeur_entree = 23;
    style.largeur_liste = 25;
    style.lignes_liste = 10;
    style.fond = FOND_RESULTATS_MT;
    style.couleur_legende = QStringLiteral("grey15");
    style.texte_liste = QStringLiteral("grey15");
    style.couleur_barre = QStringLiteral("red");
    m_recherche = new PanneauRecherche(this, QStringLiteral("RECHERCHE NOM PRÉNOM"), style);
    // Typing refilters the candidates, a choice scrolls to it, and both retour and abandon just
    // close the panel.
    connect(m_recherche, &PanneauRecherche::texte_change, this, &Resultats::init_list_pour_recherche_nom);
    connect(m_recherche, &PanneauRecherche::choisi, this, &Resultats::choisit_candidat);
    connect(m_recherche, &PanneauRecherche::retour, this, &Resultats::eteint_recherche);
    connect(m_recherche, &PanneauRecherche::abandon, this, &Resultats::eteint_recherche);

    // Must run before creation_grille, which takes the grid's total row count from
    // m_lignes.size().
    calcul_resultats();

    // The layout's count before the stretch is added, so the grid lands after the titles and the
    // gap and above the stretch that takes the spare height.
    creation_grille(m_corps->count());
    m_corps->addStretch(1);
    montre_plein_ecran();
    derouler_grille(0);
}

void Resultats::creation_grille(int index)
{
    const QFont police = arial(12);
    const auto colonne = [&](const QString &titre_colonne, int largeur, Qt::Alignment a) {
        return GrilleClassement::Colonne{titre_colonne, largeur, police, a, LETTRE, QStringLiteral("ivory")};
    };
    m_grille = new GrilleClassement(this,
                                    {colonne(QStringLiteral("Rang"), 4, Qt::AlignCenter), colonne(QStringLiteral("Nom"), 28, Qt::AlignLeft),
                                     colonne(QStringLiteral("NbPG"), 4, Qt::AlignCenter), colonne(QStringLiteral("Gav"), 4, Qt::AlignCenter)},
                                    int(m_lignes.size()), NBL, FOND_RESULTATS_MT, police, LETTRE, QStringLiteral("red"));
    // Each scroll hands remplit the index of the first ranked row now shown.
    connect(m_grille, &GrilleClassement::defile, this, &Resultats::remplit);
    m_corps->insertWidget(index, m_grille, 0, Qt::AlignHCenter);
}

void Resultats::calcul_resultats()
{
    m_lignes = classement_joueurs_MT::classement(m_a.list_datac_parties, m_a.tour_min, m_a.tour_max,
                                                 classement_joueurs_MT::joueurs_inscrits(m_a.path_concours),
                                                 m_a.score_max, m_a.score_IMPAIR);
}

void Resultats::derouler_grille(int i)
{
    if (m_grille)
        m_grille->place(i);
}

void Resultats::remplit(int premier)
{
    // Row y shows ranked row premier + y, read with at(), so the grid must keep premier +
    // nb_rangees within m_lignes; the name gets a leading space to clear the cell's left edge.
    for (int y = 0; y < m_grille->nb_rangees(); ++y) {
        const classement_joueurs_MT::Ligne_joueur &l = m_lignes.at(premier + y);
        m_grille->cellule(y, 0)->setText(QString::number(l.rang));
        m_grille->cellule(y, 1)->setText(QLatin1Char(' ') + l.nom);
        m_grille->cellule(y, 2)->setText(QString::number(l.NbPG));
        m_grille->cellule(y, 3)->setText(QString::number(l.GAV));
    }
    // Resets the row colours, so a highlight left by a search disappears at the next scroll.
    m_grille->couleurs_normales();
}

void Resultats::allume_frame_recherche_nom()
{
    // Emptied so a choice can never use indices from an earlier search.
    m_candidats.clear();
    m_recherche->ouvre(QPoint(10, 170));
}

void Resultats::eteint_recherche()
{
    m_candidats.clear();
    m_recherche->raz();
    m_recherche->hide();
}

void Resultats::init_list_pour_recherche_nom(const QString &texte)
{
    QList<QStringList> noms;
    // Names are listed in ranking order, so a candidate's ligne is read in choisit_candidat as an
    // index into m_lignes.
    for (const auto &l : std::as_const(m_lignes))
        noms.append({l.nom});
    m_candidats = recherche_classement::candidats_noms(noms, texte, 1);
    QStringList textes;
    for (const auto &c : std::as_const(m_candidats))
        textes.append(c.texte);
    m_recherche->montre_candidats(textes);
}

void Resultats::choisit_candidat(int index)
{
    // An out-of-range choice, such as -1, only closes the panel.
    if (index < 0 || index >= m_candidats.size()) {
        eteint_recherche();
        return;
    }
    // Read before eteint_recherche, which empties m_candidats.
    const int y = m_candidats.at(index).ligne;
    eteint_recherche();
    derouler_grille(recherche_nom::place_dans_la_grille(y, NBL).premier);
    // The highlighted row is relative to the grid's actual first row: if the grid starts at ranked
    // row 12 and y is 20, grid row 8 is lit.
    m_grille->surligne(y - m_grille->premier(), 1);
}

void Resultats::Imprimer_depuis_PDF()
{
    try {
        impression_classements::imprime_resultats_MT(m_a.list_datac_parties, m_a.path_concours, m_a.tour_max,
                                                     m_a.score_max, m_a.score_IMPAIR);
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        affiche_erreur(this, e.message());
    }
}

void Resultats::fermer() { close(); }

void Resultats::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        allume_frame_recherche_nom();
    // The click still reaches Ecran after the panel opens.
    Ecran::mousePressEvent(event);
}

void Resultats::wheelEvent(QWheelEvent *event)
{
    // Before commandement creates the grid, wheel turns are ignored.
    if (m_grille)
        m_grille->molette(event);
}
