/*
 * Shows the teams drawn for a mêlée in a scrolling grid of m_NBL rows: the whole list for a simple
 * mêlée, one round at a time for rotating mêlées. The constructor reads the competition
 * definitions and fixes the letter size and the column count. commandement or
 * commandement_consultation then builds the widgets through construit and fills the grid from row
 * 0. A right click opens a name search that scrolls to the found cell and flashes it. SUITE saves
 * what changed and opens either the elimination draw or the games to points; in consultation,
 * RETOUR resets the stored mode and closes.
 */
#include "formation/_FORMATION_MELEES.h"

#include "formation/MT/calcul_datac_MT.h"

#include "common/Couleurs.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Ouvreur.h"
#include "common/Polices.h"
#include "draw/_CAS_MULTIPLES_avec_cadrage.h"
#include "formation/creation_PDF_FORMATION_SIMPLE.h"
#include "formation/etat_formation.h"
#include "formation/fichiers_formation.h"
#include "formation/vers_parties_a_points.h"
#include "points/calcul_APC_datac_parties_a_points_SAUF_MT.h"
#include "points/calcul_datac_parties_a_points.h"
#include "points/stockage_tours.h"
#include "registrations/config_inscriptions.h"
#include "registrations/fichiers_inscriptions.h"
#include "shell/ecrans_suivants.h"
#include "shell/identite_club.h"
#include "common/ValueFile.h"
#include <QDir>
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/definitions_concours.h"
#include "stores/fichiers_datac.h"
#include "stores/mode_etape.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace dc = definitions_concours;
using Polices::arial;
using Polices::helvetica;

namespace {

// Colour names handed to the colour helpers: the screen background, the text and the cell
// background.
const QString FOND_FORMATION = QStringLiteral("grey75");
const QString LETTRE = QStringLiteral("grey30");
const QString CASE = QStringLiteral("ivory");
const QString SUITE = QStringLiteral("SUITE");
const QString RETOUR = QStringLiteral("RETOUR");
// Values compared with m_a.mode; the mode may also be empty, and that case is offered every
// modification entry.
const QString CONSULTATION = QStringLiteral("consultation");
const QString APRES_COUP = QStringLiteral("apres_coup");
const QString SANS_FERMER = QStringLiteral("sans_fermer_inscriptions");
// Header and width in characters of each grid column, indexed by column. Each holds five entries,
// so the column count must stay at most five, as the 2 to 5 clamp of consultation keeps it.
const QStringList TITRES{QStringLiteral("Equipe"), QStringLiteral("Nom1"), QStringLiteral("Nom2"),
                         QStringLiteral("Nom3"), QStringLiteral("Nom4")};
const QList<int> LARGEURS{5, 26, 26, 26, 26};


QString style_bouton(const QString &fg, const QString &bg)
{
    // Disabled buttons, such as a round arrow at either end, show grey text.
    return QStringLiteral("QPushButton { %1 border: 2px raised; padding: 2px; }"
                          "QPushButton:disabled { color: %2; }")
        .arg(style_couleurs(fg, bg), hex_x11("grey60"));
}

} // namespace

Formations_affichee::Formations_affichee(ArgumentsFormation arguments)
    : Ecran(FOND_FORMATION, 12), m_a(std::move(arguments))
{
    setObjectName(QStringLiteral("formations_affichee"));
    m_definitions = dc::lecture_definitions(m_a.path_concours);
    m_deroulement = dc::texte(m_definitions, dc::cle::deroulement);
    m_composition = dc::texte(m_definitions, dc::cle::composition);
    // Rotating mêlées show one round of m_a.tours at a time; every other course shows
    // m_a.list_formations.
    m_tournante = m_deroulement == dc::MELEES_TOURNANTES;
    m_numconcours = numero_concours(m_a.path_concours);
    bool ok = false;
    const int lettre = dc::texte(m_definitions, QStringLiteral("dim_lettre_inscriptions")).toInt(&ok);
    // Letter sizes 10 to 16 are taken as stored; a missing, unreadable or out-of-range value, say
    // "18", gives 12.
    m_lettre = ok && lettre >= 10 && lettre <= 16 ? lettre : 12;
    // The grid's row count follows the letter size.
    m_NBL = etat_formation::nbl_pour_lettre(m_lettre);
    if (m_a.mode == CONSULTATION) {
        bool okc = false;
        const int n = dc::texte(m_definitions, dc::cle::NB_COLONNES_tableau_melees).toInt(&okc);
        // Consultation reuses the column count stored with the definitions, kept within 2 to 5, or
        // 4 when unreadable. The other modes compute it from the team counts and the formation.
        m_nb_colonnes = okc ? std::clamp(n, 2, 5) : 4;
    } else {
        m_nb_colonnes = etat_formation::nb_colonnes_nom(m_a.nbQ, m_a.nbT, m_a.nbD,
                                                       dc::texte(m_definitions, dc::cle::formation));
    }
    // Stored back, so that a later consultation lays out the same columns.
    m_definitions[dc::cle::NB_COLONNES_tableau_melees] = m_nb_colonnes;
    dc::enregistre_definitions(m_a.path_concours, m_definitions);
    m_a.nom_logo = QString();
    // Without a readable logo name the screen still opens, with an empty name.
    try {
        m_a.nom_logo = identite_club::lecture_nom_logo();
    } catch (const CarreauError &) {
    }
}

const formation &Formations_affichee::equipes_affichees() const
{
    static const formation vide;
    // m_tour counts from 1. An out-of-range round shows the static empty list, whose reference
    // stays valid after the call.
    if (m_tournante)
        return m_tour >= 1 && m_tour <= m_a.tours.size() ? m_a.tours.at(m_tour - 1) : vide;
    return m_a.list_formations;
}

bool Formations_affichee::elimination() const
{
    // A course that dc::est_neant accepts, or "AVEC_poules", leads to the elimination draw; any
    // other course leads to the games to points.
    return dc::est_neant(m_deroulement) || m_deroulement == QLatin1String("AVEC_poules");
}

void Formations_affichee::signale(const QString &message)
{
    qWarning("%s", qPrintable(message));
    affiche_erreur(this, message);
}

// ---- building ----

void Formations_affichee::commandement()
{
    construit();
    // Late players are seated before the grid is first filled, so the first page already shows
    // them; rotating mêlées never take this path.
    if (m_a.mode == APRES_COUP && !m_tournante && !m_a.tardifs_places_libres.isEmpty())
        modif_list_formation_apres_coup();
    montre_plein_ecran();
    derouler_grille_formations(0);
    // The pointer is cleared after closing, so the registration sheet is closed at most once, even
    // when command_CAS_MULTIPLES_avec_cadrage runs later.
    if (m_a.feuille_inscriptions_a_fermer)
        m_a.feuille_inscriptions_a_fermer->close();
    m_a.feuille_inscriptions_a_fermer = nullptr;
}

void Formations_affichee::commandement_consultation()
{
    try {
        if (m_tournante)
            m_a.tours = lecture_formation_melees_MT(m_a.path_concours);
        else
            m_a.list_formations = lecture_formation_melee_simple(m_a.path_concours);
    } catch (const CarreauError &e) {
        // A failed read still builds and shows the screen, with an empty grid and the message, so
        // that RETOUR can leave it.
        construit();
        montre_plein_ecran();
        signale(e.message());
        return;
    }
    construit();
    montre_plein_ecran();
    derouler_grille_formations(0);
}

void Formations_affichee::construit()
{
    // This becomes the screen's layout here; creation_titres adds its block through layout(), so
    // it must run after this line.
    auto *colonne = new QVBoxLayout(this);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(2);
    creation_menus();
    colonne->addWidget(m_barre);
    auto *bande = new QWidget(this);
    // An empty band, two title lines high, between the menu bar and the titles.
    bande->setFixedHeight(2 * QFontMetrics(arial(m_lettre + 8)).height());
    colonne->addWidget(bande);
    creation_titres();
    creation_feuille_formations_melees();
    colonne->addWidget(m_feuille, 0, Qt::AlignHCenter);
    colonne->addStretch(1);
    // The search frame floats over the screen outside the layout and stays hidden until a right
    // click.
    construit_frame_recherche_nom();
    if (m_a.mode == SANS_FERMER || m_a.mode == APRES_COUP) {
        const QString texte = m_a.mode == SANS_FERMER ? QStringLiteral("MODE MODIFICATION DE LA COMPOSITION DES équipes")
                                                      : QStringLiteral("MODE après coup");
        auto *c = etiquette(this, texte.toUpper(), arial(2 * m_lettre), QStringLiteral("yellow"), FOND_FORMATION,
                            QStringLiteral("caption_mode"));
        c->adjustSize();
        // The mode caption floats centred near the top, outside the layout.
        c->move((largeur_ecran() - c->width()) / 2, 60);
    }
}

void Formations_affichee::creation_menus()
{
    m_barre = barre_menus(this);
    auto *rangee = static_cast<QHBoxLayout *>(m_barre->layout());
    // Makes one menu-bar button that opens its menu on press, and returns the menu so entries can
    // be added.
    const auto bouton = [&](const QString &texte, const QString &nom, int largeur) {
        auto *b = new QToolButton(m_barre);
        b->setObjectName(nom);
        b->setText(texte);
        b->setFont(police_menus());
        b->setProperty("largeur_caracteres", largeur);
        b->setMinimumWidth(largeur_caracteres(b->font(), largeur));
        b->setPopupMode(QToolButton::InstantPopup);
        b->setStyleSheet(QStringLiteral("QToolButton { %1 border: 1px ridge; padding: 2px 6px; }"
                                        "QToolButton::menu-indicator { image: none; }")
                             .arg(style_couleurs(QStringLiteral("grey25"), FOND_FORMATION)));
        auto *menu = new QMenu(b);
        menu->setStyleSheet(style_menu_deroulant());
        b->setMenu(menu);
        rangee->addWidget(b);
        return menu;
    };
    const auto entree = [](QMenu *menu, const QString &texte, const QString &nom) {
        QAction *a = menu->addAction(texte);
        a->setObjectName(nom);
        return a;
    };
    // Consultation gets no bank; rotating mêlées get no Modifications menu.
    const bool consultation = m_a.mode == CONSULTATION;
    if (!consultation) {
        QMenu *banque = bouton(QStringLiteral("Banque"), QStringLiteral("menu_Banque"), 10);
        connect(entree(banque, QStringLiteral("Ouvrir la Banque"), QStringLiteral("action_banque")), &QAction::triggered,
                this, &Formations_affichee::affiche_banque);
    }
    QMenu *imprimer = bouton(QStringLiteral("Imprimer"), QStringLiteral("menu_Imprimer"), 10);
    // For a rotating mêlée, only the current round's PDF is opened.
    connect(entree(imprimer,
                   m_tournante ? QStringLiteral("IMPRIMER la Formation COURANTE depuis un fichier PDF ")
                               : QStringLiteral("IMPRIMER depuis un fichier PDF "),
                   QStringLiteral("action_imprimer_pdf")),
            &QAction::triggered, this, [this] { commande_creation_formation_PDF_melees_simple_ou_MT(true); });
    connect(entree(imprimer, QStringLiteral("IMPRIMER direct "), QStringLiteral("action_imprimer_direct")),
            &QAction::triggered, this, &Formations_affichee::commande_impression_formation_directe);
    const auto captions = [this](const QString &texte) {
        m_caption_modif = etiquette(this, texte, arial(m_lettre + 4), QStringLiteral("blue"), FOND_FORMATION,
                                    QStringLiteral("caption_modification"));
        // Room for the longest caption the menu may show, on two lines, so
        // that no caption is cut and the reminder below never moves.
        const QFontMetrics fm(m_caption_modif->font());
        // At least two lines high, grown to fit the largest of the four captions, plus a 2-pixel
        // margin on each side.
        QSize place(0, 2 * fm.height());
        for (const QString &t : {QStringLiteral("Sans modification"), QStringLiteral("Modification ou Ajout Nom"),
                                 QStringLiteral("Inversion de 2 noms"),
                                 QStringLiteral("Adjonction d'un seul nom\n à une UNIQUE Doublette")})
            place = place.expandedTo(fm.boundingRect(QRect(), 0, t).size());
        m_caption_modif->setFixedSize(place + QSize(4, 4));
        m_caption_modif->move(10, 135);
        auto *rappel = etiquette(this, QStringLiteral("(voir Aide Modifications)"), arial(m_lettre, false), LETTRE, FOND_FORMATION,
                                 QStringLiteral("rappel_aide_modifications"));
        rappel->adjustSize();
        // Placed below the caption: at y 165, or lower when the caption is taller.
        rappel->move(10, std::max(165, 135 + m_caption_modif->height() + 2));
    };
    if (!consultation && !m_tournante) {
        QMenu *modif = bouton(QStringLiteral("Modifications"), QStringLiteral("menu_Modifications"), 12);
        connect(entree(modif, QStringLiteral("Pas de Modification "), QStringLiteral("action_pas_de_modification")),
                &QAction::triggered, this, [this] { Modifications(QStringLiteral("0")); });
        // In APRES_COUP, the menu keeps only the no-change entry and the help.
        if (m_a.mode == QLatin1String("") || m_a.mode == SANS_FERMER) {
            connect(entree(modif, QStringLiteral("Modification ou Ajout Nom (sur ligne équipée (éventuelle) "),
                           QStringLiteral("action_modification_nom")),
                    &QAction::triggered, this, [this] { Modifications(QStringLiteral("1")); });
            connect(entree(modif, QStringLiteral("Inversion de 2 noms "), QStringLiteral("action_inversion")),
                    &QAction::triggered, this, [this] { Modifications(QStringLiteral("2")); });
        }
        connect(entree(modif, QStringLiteral("Aide "), QStringLiteral("action_aide_modifications")),
                &QAction::triggered, this, &Formations_affichee::affiche_aide_modifications);
        captions(QStringLiteral("Sans modification"));
    } else if (m_tournante && m_a.mode == APRES_COUP) {
        captions(QStringLiteral("Adjonction d'un seul nom\n à une UNIQUE Doublette"));
    }
    rangee->addStretch(1);
    // The buttons at the letter size plus 2, smaller only where the bar would
    // not fit the screen.
    ajuste_barre_menus(m_barre, dim_lettre() + 2);
}

void Formations_affichee::creation_titres()
{
    auto *bloc = new QWidget(this);
    auto *g = new QGridLayout(bloc);
    g->setContentsMargins(0, 0, 0, 0);
    const QString titre = m_tournante ? QStringLiteral("COMPOSITION des équipes en Mêlées tournantes")
                                      : QStringLiteral("COMPOSITION des équipes à la Mêlée");
    auto *t = etiquette(bloc, titre + QStringLiteral("\nconcours n° %1").arg(m_numconcours), arial(m_lettre + 6),
                        QStringLiteral("grey35"), FOND_FORMATION, QStringLiteral("titre_formation"));
    t->setAlignment(Qt::AlignCenter);
    t->setMinimumWidth(largeur_caracteres(t->font(), 40));
    g->addWidget(t, 0, 0, 1, 3, Qt::AlignHCenter);
    if (m_tournante) {
        m_precedent = new QPushButton(QStringLiteral("<"), bloc);
        m_precedent->setObjectName(QStringLiteral("bouton_precedent"));
        m_suivant = new QPushButton(QStringLiteral(">"), bloc);
        m_suivant->setObjectName(QStringLiteral("bouton_suivant"));
        for (QPushButton *b : {m_precedent, m_suivant}) {
            b->setFont(arial(m_lettre));
            b->setStyleSheet(style_bouton(QStringLiteral("ivory"), QStringLiteral("grey40")));
        }
        // The round label opens on round 1, so there is no previous round yet.
        m_precedent->setEnabled(false);
        connect(m_precedent, &QPushButton::clicked, this, &Formations_affichee::tour_precedent);
        connect(m_suivant, &QPushButton::clicked, this, &Formations_affichee::tour_suivant);
        m_titre_tour = etiquette(bloc, QStringLiteral("Partie n° 1"), arial(m_lettre + 6), QStringLiteral("grey35"),
                                 FOND_FORMATION, QStringLiteral("titre_tour"));
        g->addWidget(m_precedent, 1, 0, Qt::AlignRight);
        g->addWidget(m_titre_tour, 1, 1, Qt::AlignCenter);
        g->addWidget(m_suivant, 1, 2, Qt::AlignLeft);
    }
    // Relies on the layout that construit sets before calling this.
    static_cast<QVBoxLayout *>(layout())->addWidget(bloc, 0, Qt::AlignHCenter);
}

void Formations_affichee::creation_feuille_formations_melees()
{
    m_feuille = new QFrame(this);
    m_feuille->setObjectName(QStringLiteral("feuille_formations"));
    auto *g = new QGridLayout(m_feuille);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(1);
    g->setVerticalSpacing(1);

    // In consultation the same button reads RETOUR, and Button_tirage_ou_OK only closes.
    m_bouton_suite = new QPushButton(m_a.mode == CONSULTATION ? RETOUR : SUITE, m_feuille);
    m_bouton_suite->setObjectName(QStringLiteral("bouton_suite"));
    m_bouton_suite->setFont(arial(m_lettre + 2));
    m_bouton_suite->setFixedWidth(largeur_caracteres(m_bouton_suite->font(), 10) + 12);
    m_bouton_suite->setStyleSheet(style_bouton(QStringLiteral("ivory"), QStringLiteral("grey35")));
    m_bouton_suite->installEventFilter(this);
    connect(m_bouton_suite, &QPushButton::clicked, this, &Formations_affichee::Button_tirage_ou_OK);
    // Row 0 is the button, spanning the name columns and the scroll-bar column; row 1 holds the
    // titles; rows 2 onwards hold the m_NBL cell rows, kept in m_cases[row][column].
    g->addWidget(m_bouton_suite, 0, 0, 1, m_nb_colonnes + 1, Qt::AlignHCenter);
    // Row 0 is made 30 pixels taller than the button, leaving a gap above the titles.
    g->setRowMinimumHeight(0, m_bouton_suite->sizeHint().height() + 30);

    const QFont police = arial(m_lettre);
    for (int c = 0; c < m_nb_colonnes; ++c) {
        auto *t = etiquette(m_feuille, TITRES.at(c), police, LETTRE, FOND_FORMATION, QStringLiteral("titre_colonne_%1").arg(c));
        t->setAlignment(Qt::AlignCenter);
        g->addWidget(t, 1, c);
    }
    for (int r = 0; r < m_NBL; ++r) {
        QList<QLabel *> rangee;
        for (int c = 0; c < m_nb_colonnes; ++c) {
            auto *cellule = new QLabel(m_feuille);
            cellule->setObjectName(QStringLiteral("case_%1_%2").arg(r).arg(c));
            cellule->setFont(police);
            cellule->setTextFormat(Qt::PlainText);
            cellule->setAutoFillBackground(true);
            cellule->setAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            // Fixed width: the column's character count plus 6 pixels.
            cellule->setFixedWidth(largeur_caracteres(police, LARGEURS.at(c)) + 6);
            cellule->setMinimumHeight(QFontMetrics(police).height() + 4);
            colore(cellule, LETTRE, CASE);
            // Cells report hover and clicks to eventFilter, which finds their row and column
            // through place_de.
            cellule->installEventFilter(this);
            g->addWidget(cellule, r + 2, c);
            rangee.append(cellule);
        }
        m_cases.append(rangee);
    }
    m_scroll = new QScrollBar(Qt::Vertical, m_feuille);
    m_scroll->setObjectName(QStringLiteral("scroll_formations"));
    // One page of the bar is one screen of rows.
    m_scroll->setPageStep(m_NBL);
    // Redraws only when the bar has moved away from the first row shown.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int v) {
        if (v != m_premier)
            derouler_grille_formations(v);
    });
    // The scroll bar spans all cell rows, in the column after the last grid column.
    g->addWidget(m_scroll, 2, m_nb_colonnes, m_NBL, 1);
    m_feuille->installEventFilter(this);
    creation_saisie_et_inverser();
}

// ---- the grid ----

void Formations_affichee::raz_affichage_formation()
{
    // Used before a round change: derouler_grille_formations writes only the rows that hold a
    // team, so a shorter round would otherwise keep the previous round's names in its last rows.
    for (const QList<QLabel *> &rangee : m_cases)
        for (QLabel *c : rangee) {
            c->setText(QString());
            colore(c, LETTRE, CASE);
        }
}

void Formations_affichee::derouler_grille_formations(int i)
{
    ferme_saisie();
    const formation &equipes = equipes_affichees();
    const int n = int(equipes.size());
    // The first row is clamped to 0 .. premier_max(n, m_NBL), so wheel and search steps past
    // either end stop there.
    m_premier = std::clamp(i, 0, etat_formation::premier_max(n, m_NBL));
    for (int y = 0; y < m_NBL && m_premier + y < n; ++y) {
        const lineFormation &e = equipes.at(m_premier + y);
        // Column 0 holds the team number, always in the plain cell colours.
        m_cases[y][0]->setText(e.value(champ_formation::numero));
        colore(m_cases[y][0], LETTRE, CASE);
        for (int c = 1; c < m_nb_colonnes; ++c) {
            // Name column c reads field c and its text colour from field c + 6 of the team line;
            // for example, column 1 reads name field 1 and colour field 7.
            const QString couleur = e.value(c + 6);
            // A pink background marks an entry of m_rose, which maps a team index to its chosen
            // column; simple mêlée only.
            const bool choisie = !m_tournante && m_rose.value(m_premier + y, -1) == c;
            m_cases[y][c]->setText(e.value(c));
            colore(m_cases[y][c], couleur.isEmpty() ? CASE : couleur, choisie ? QStringLiteral("pink") : CASE);
        }
    }
    // Signals are blocked so that setting the range and value does not call this method again
    // through valueChanged.
    const QSignalBlocker garde(m_scroll);
    m_scroll->setRange(0, etat_formation::premier_max(n, m_NBL));
    m_scroll->setValue(m_premier);
}

void Formations_affichee::tour_precedent()
{
    if (m_tour > 1) {
        raz_affichage_formation();
        --m_tour;
        m_titre_tour->setText(QStringLiteral("Partie n° %1").arg(m_tour));
        // Going back always leaves a next round; the button is re-enabled from the round count.
        m_suivant->setEnabled(m_tour < m_a.tours.size());
        derouler_grille_formations(0);
    }
    m_precedent->setEnabled(m_tour > 1);
}

void Formations_affichee::tour_suivant()
{
    efface_avertissement();
    if (m_tour < m_a.tours.size()) {
        raz_affichage_formation();
        ++m_tour;
        m_titre_tour->setText(QStringLiteral("Partie n° %1").arg(m_tour));
        derouler_grille_formations(0);
        m_precedent->setEnabled(true);
    }
    // Disabled on the last round, and also when there is no round at all.
    m_suivant->setEnabled(m_tour < m_a.tours.size());
}

bool Formations_affichee::eventFilter(QObject *objet, QEvent *event)
{
    const QEvent::Type t = event->type();
    // Hover on SUITE shows yellow on black with a hand cursor; the event still reaches the button.
    if (objet == m_bouton_suite && (t == QEvent::Enter || t == QEvent::Leave)) {
        const bool entre = t == QEvent::Enter;
        m_bouton_suite->setStyleSheet(entre ? style_bouton(QStringLiteral("yellow"), QStringLiteral("black"))
                                            : style_bouton(QStringLiteral("ivory"), QStringLiteral("grey35")));
        m_bouton_suite->setCursor(entre ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return false;
    }
    if (objet == m_inverser && (t == QEvent::Enter || t == QEvent::Leave)) {
        survol_inverser(t == QEvent::Enter);
        return false;
    }
    // Moving onto the warning clears it.
    if (objet == m_avertissement && t == QEvent::Enter) {
        efface_avertissement();
        return false;
    }
    // A negative row from place_de means the child is not a cell, and the event goes on to the
    // later checks.
    if (objet->parent() == m_feuille && (t == QEvent::Enter || t == QEvent::MouseButtonPress)) {
        const auto [r, c] = place_de(objet);
        if (r >= 0 && t == QEvent::Enter)
            Enter_caseF(r, c);
        if (r >= 0 && t == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            if (m_recherche)
                m_recherche->hide();
            Button_1_caseF(r, c);
            // A left click on a cell is consumed after hiding the search frame; other buttons go
            // on to the checks below.
            return true;
        }
    }
    // The wheel moves one row per event, up towards earlier rows, and is consumed even when its
    // vertical delta is 0.
    if (t == QEvent::Wheel && (objet == m_feuille || objet->parent() == m_feuille)) {
        const auto *w = static_cast<QWheelEvent *>(event);
        if (w->angleDelta().y() != 0)
            derouler_grille_formations(m_premier + (w->angleDelta().y() > 0 ? -1 : 1));
        return true;
    }
    // A right click on any watched widget opens the name search, just as a right click on the
    // screen does.
    if (t == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        Button3_self();
        return true;
    }
    // Any other press in the sheet hides an open search.
    if (t == QEvent::MouseButtonPress && m_recherche && m_recherche->isVisible() && objet->parent() == m_feuille)
        m_recherche->hide();
    if (objet == m_entry_recherche) {
        if (t == QEvent::KeyRelease) {
            const auto *k = static_cast<QKeyEvent *>(event);
            // Return or Enter picks the only match when exactly one is listed, then hides the
            // frame in every case.
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (m_liste_recherche->count() == 1)
                    choisit_nom(0);
                m_recherche->hide();
                return true;
            }
            QString texte = m_entry_recherche->text();
            // A typed '=' is removed again from the entry, and nothing is searched.
            if (k->text() == QLatin1String("=")) {
                m_entry_recherche->setText(texte.remove(QLatin1Char('=')));
                return true;
            }
            int d = 0;
            while (d < texte.size() && texte.at(d).isSpace())
                ++d;
            // Leading spaces are dropped and the text is upper-cased before searching; for
            // example, "  dup" becomes "DUP". The entry is rewritten only when this changed it.
            const QString propre = texte.mid(d).toUpper();
            if (propre != texte)
                m_entry_recherche->setText(propre);
            init_list_pour_recherche_nom(propre);
            return true;
        }
        // A click into the entry clears the entry and the list and hides the frame.
        if (t == QEvent::MouseButtonPress) {
            m_entry_recherche->clear();
            m_liste_recherche->clear();
            m_recherche->hide();
            return true;
        }
    }
    return Ecran::eventFilter(objet, event);
}

void Formations_affichee::mousePressEvent(QMouseEvent *event)
{
    // A right click on the screen itself also opens the name search; the event still reaches
    // Ecran.
    if (event->button() == Qt::RightButton)
        Button3_self();
    Ecran::mousePressEvent(event);
}

// ---- name search ----

void Formations_affichee::construit_frame_recherche_nom()
{
    // Smaller text on screens narrower than 1536 pixels.
    const QFont police = arial(largeur_ecran() < 1536 ? 10 : 12);
    m_recherche = new QFrame(this);
    m_recherche->setObjectName(QStringLiteral("frame_recherche_nom"));
    m_recherche->setAutoFillBackground(true);
    colore(m_recherche, LETTRE, FOND_FORMATION);
    auto *v = new QVBoxLayout(m_recherche);
    v->setContentsMargins(2, 2, 2, 2);
    auto *legende = etiquette(m_recherche, QStringLiteral("Recherche Nom"), police, LETTRE, FOND_FORMATION);
    legende->setAlignment(Qt::AlignCenter);
    v->addWidget(legende);
    m_entry_recherche = new QLineEdit(m_recherche);
    m_entry_recherche->setObjectName(QStringLiteral("entry_recherche_nom"));
    m_entry_recherche->setFont(police);
    m_entry_recherche->setAlignment(Qt::AlignCenter);
    m_entry_recherche->setFixedWidth(largeur_caracteres(police, 30));
    m_entry_recherche->installEventFilter(this);
    v->addWidget(m_entry_recherche);
    m_liste_recherche = new QListWidget(m_recherche);
    m_liste_recherche->setObjectName(QStringLiteral("liste_recherche_nom"));
    m_liste_recherche->setFont(police);
    // Room for about half as many names as the grid has rows.
    m_liste_recherche->setFixedHeight((QFontMetrics(police).height() + 2) * (m_NBL / 2) + 4);
    m_liste_recherche->setStyleSheet(style_couleurs(LETTRE, CASE));
    connect(m_liste_recherche, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choisit_nom(m_liste_recherche->row(item)); });
    v->addWidget(m_liste_recherche);
    m_recherche->adjustSize();
    m_recherche->hide();
}

void Formations_affichee::Button3_self()
{
    // A right click before construit has built the frame does nothing.
    if (!m_recherche)
        return;
    m_entry_recherche->clear();
    m_liste_recherche->clear();
    m_places_recherche.clear();
    m_recherche->adjustSize();
    // Placed 120 pixels from the right edge and 100 down, after adjustSize so that its width is
    // known.
    m_recherche->move(largeur_ecran() - 120 - m_recherche->width(), 100);
    m_recherche->show();
    m_recherche->raise();
    m_entry_recherche->setFocus();
}

void Formations_affichee::init_list_pour_recherche_nom(const QString &mot)
{
    m_liste_recherche->clear();
    m_places_recherche.clear();
    // Searches the m_nb_colonnes - 1 name columns of the teams on show. m_places_recherche keeps,
    // row for row with the list, the team index and column of each name found.
    for (const etat_formation::Trouve &t : etat_formation::recherche_noms(equipes_affichees(), m_nb_colonnes - 1, mot)) {
        m_liste_recherche->addItem(t.nom);
        m_places_recherche.append({t.equipe, t.colonne});
    }
}

void Formations_affichee::choisit_nom(int rang)
{
    // A row outside the list only closes the search.
    if (rang < 0 || rang >= m_places_recherche.size()) {
        m_liste_recherche->clear();
        m_entry_recherche->clear();
        m_recherche->hide();
        return;
    }
    const auto [y, x] = m_places_recherche.at(rang);
    // position_pour gives the first row to show for team y; the row it returns within the page is
    // not used, because the row is recomputed after scrolling.
    const auto [premier, rangee] = etat_formation::position_pour(y, m_NBL);
    m_entry_recherche->clear();
    m_liste_recherche->clear();
    m_places_recherche.clear();
    m_recherche->hide();
    derouler_grille_formations(premier);
    // The row on screen comes from the first row actually shown, which derouler_grille_formations
    // may have clamped; for example, team 42 with first shown row 35 gives row 7.
    const int r = std::clamp(y - m_premier, 0, m_NBL - 1);
    Q_UNUSED(rangee);
    // The found cell flashes for 1500 ms.
    clignote(m_cases[r][x], QStringLiteral("ivory"), QStringLiteral("black"), 1500);
}

// ---- menus ----

void Formations_affichee::affiche_aide_modifications()
{
    // Only one help panel is open at a time: an open one is closed first.
    if (m_aide)
        m_aide->ferme();
    const QFont normal = Polices::police(QStringLiteral("Cambria"), m_lettre);
    const QFont grand = Polices::police(QStringLiteral("Cambria"), m_lettre + 2);
    QList<LignePanneau> lignes{{QStringLiteral("Modifications"), QStringLiteral("red"), grand, 0}};
    // After the fact, the help only explains that no change is possible; otherwise it describes
    // the two possible changes.
    if (m_a.mode == APRES_COUP) {
        lignes.append({QStringLiteral("En situation \"APRÈS COUP\" aucune modification n'est possible :"),
                       QStringLiteral("black"), normal, 5});
        lignes.append({QStringLiteral("les retardataires prennent les places libres des équipes (en violet),"),
                       QStringLiteral("black"), normal, 5});
        lignes.append({QStringLiteral("les autres forment de nouvelles équipes au tirage."), QStringLiteral("black"),
                       normal, 5});
    } else {
        const QStringList texte{
            QStringLiteral("En dehors de la situation \"APRÈS COUP\""),
            QStringLiteral("Une modification est possible en sélectionnant une des 2 propositions"),
            QStringLiteral("    _ Modification ou Ajout Nom sur case équipée"),
            QStringLiteral("        (c'est à dire les cases qui correspondent à un n° Equipe)"),
            QStringLiteral("    _ Inversion de 2 noms"),
            QStringLiteral("        Il faut sélectionner 2 cases et valider ensuite avec le bouton \"INVERSER\""),
            QStringLiteral("        Il est possible de désélectionner en cliquant sur une case (à fond coloré)")};
        for (const QString &l : texte)
            lignes.append({l, QStringLiteral("black"), normal, 5});
        lignes.append({QStringLiteral("ATTENTION C'EST PAS TROP LéGAL ...... !!!!").toUpper(), QStringLiteral("red"), normal, 5});
    }
    lignes.append({QStringLiteral("Clic pour fermer"), QStringLiteral("red"), grand, 5});
    m_aide = new PanneauClic(this, lignes, QStringLiteral("ivory"), QStringLiteral("solid"), 1);
    m_aide->setObjectName(QStringLiteral("aide_modifications"));
    m_aide->adjustSize();
    m_aide->move(210, 32);
    m_aide->show();
    m_aide->raise();
    // The panel closes on any click.
    m_aide->ferme_a_tout_clic();
}

void Formations_affichee::affiche_banque()
{
    ecrans_suivants::Demande demande;
    demande.nom_logo = m_a.nom_logo;
    try {
        // A bank screen that cannot be built is reported with the not-available message; a
        // CarreauError from building or running it is shown, and the formation screen stays.
        if (Ecran *banque = ecrans_suivants::construit(ecrans_suivants::Cible::Tableur, demande))
            banque->commandement();
        else
            signale(ecrans_suivants::PAS_DISPONIBLE);
    } catch (const CarreauError &e) {
        signale(e.message());
    }
}

bool Formations_affichee::commande_creation_formation_PDF_melees_simple_ou_MT(bool afficher)
{
    try {
        // Simple mêlée: one PDF of the whole list, with m_nb_colonnes - 1 name columns.
        if (!m_tournante) {
            const QString chemin = creation_PDF_FORMATION_SIMPLE::ecrit_pdf_formation(
                m_a.path_concours, m_a.list_formations, m_nb_colonnes - 1);
            if (afficher && !Ouvreur::ouvre(chemin))
                signale(Ouvreur::message_non_ouvert(chemin));
            return true;
        }
        // Writes the PDFs of every round and takes the path of the current round; an out-of-range
        // round gives an empty path, and nothing is opened.
        const QString courant = creation_PDF_FORMATION_SIMPLE::ecrit_pdfs_formations_MT(m_a.path_concours, m_a.tours,
                                                                                        m_nb_colonnes - 1)
                                    .value(m_tour - 1);
        if (afficher && !courant.isEmpty() && !Ouvreur::ouvre(courant))
            signale(Ouvreur::message_non_ouvert(courant));
        return true;
    } catch (const CarreauError &e) {
        signale(e.message());
        // False only when writing raised a CarreauError; a PDF that would not open still counts as
        // written.
        return false;
    }
}

// ---- late players ----

void Formations_affichee::modif_list_formation_apres_coup()
{
    // Copied, then cleared, so a second call finds no late players and does nothing.
    const QList<QStringList> tardifs = m_a.tardifs_places_libres;
    m_a.tardifs_places_libres.clear();
    if (tardifs.isEmpty())
        return;
    const int taille = etat_formation::taille_equipe(m_a.nbQ, m_a.nbT, m_a.nbD,
                                                     dc::texte(m_definitions, dc::cle::formation));
    formation avec_violet = m_a.list_formations;
    formation sans_violet;
    const etat_formation::Remplissage r =
        etat_formation::modif_list_formation_apres_coup(avec_violet, sans_violet, tardifs, taille);
    // datac is a copy; m_a.datac_total takes it only once every write has succeeded.
    tot_datac datac = m_a.datac_total;
    // A competition to points holds the team in every round.
    QList<fichiers_datac::MajChamps> maj = etat_formation::mise_a_jour_datac_suite_apres_coup_dans_espace_disponible(
        m_a.path_concours, datac, r.places, !elimination());

    // The players seated now are registered with the change; the others
    // form new teams, not yet drawn, and stay pending until SUITE.
    QList<QStringList> places;
    for (const QStringList &l : tardifs)
        if (!r.restants.contains(l))
            places.append(l);
    QList<QStringList> en_attente = m_a.list_inscriptions_a_enregistrer;
    // removeOne takes one matching line out of the pending list for each seated player.
    for (const QStringList &l : places)
        en_attente.removeOne(l);
    // The new teams are counted from the late players' team list of the course: listT_apres_coup
    // for the elimination draw, listT_complementaire_apres_coup for games to points.
    const int nouvelles = int(elimination() ? m_a.listT_apres_coup.size() : m_a.listT_complementaire_apres_coup.size());
    // The last `nouvelles` teams are left out of the stored list; for example, 12 teams with 2 new
    // store the first 10, and max keeps the length from going negative.
    const formation stockees = sans_violet.mid(0, std::max<qsizetype>(0, sans_violet.size() - nouvelles));
    try {
        const QString chemin = fichiers_inscriptions::chemin_INSCRIPTIONS(m_a.path_concours);
        GESTION_BD_SQLITE::Gestion_bd_sqlite bd(chemin);
        bd.creation_bd();
        const auto rows = bd.lecture_totale_rowid();
        // New registrations take the row ids after the last one, starting from 1 on an empty
        // table.
        qint64 rowid = rows.isEmpty() ? 1 : rows.last().first + 1;
        for (const QStringList &l : places)
            maj.append(fichiers_datac::ajout_inscription(m_a.path_concours, rowid++, l));
        // Registrations, game changes and the simple formation file are all written through one
        // applique call.
        fichiers_datac::applique(maj, m_a.path_concours,
                                 {{QStringLiteral("list_formation_melee_simple.pickle"), formation_vers_cbor(stockees)}});
        fichiers_inscriptions::enregistre_apres_coup_en_attente(m_a.path_concours, en_attente);
    } catch (const CarreauError &e) {
        signale(e.message());
        return;
    }
    // Members change only after every write has succeeded; on a CarreauError the screen keeps its
    // former teams.
    m_a.list_formations = avec_violet;
    m_sans_violet = sans_violet;
    m_a.datac_total = datac;
    m_a.list_inscriptions += places;
    m_a.list_inscriptions_a_enregistrer = en_attente;
    // The players left without a place are named in one message; they stay in the pending list.
    if (!r.restants.isEmpty()) {
        QStringList noms;
        for (const QStringList &l : r.restants)
            noms.append(l.value(champ_inscription::joueur1).trimmed());
        signale(QStringLiteral("Aucune place libre pour : %1. Ces joueurs restent à placer.").arg(noms.join(", ")));
    }
}

// ---- hand-over ----

void Formations_affichee::Button_tirage_ou_OK()
{
    // Consultation resets the stored mode to empty before closing; if that fails, the window stays
    // open with the message.
    if (m_a.mode == CONSULTATION) {
        try {
            mode_etape::enregistre_mode(m_a.path_concours, QString(""));
        } catch (const CarreauError &e) {
            signale(e.message());
            return;
        }
        close();
        return;
    }
    // The PDF is a convenience: a failure is told, the hand-over goes on.
    commande_creation_formation_PDF_melees_simple_ou_MT(false);
    if (elimination())
        command_CAS_MULTIPLES_avec_cadrage();
    else
        remise_parties_a_points();
}

void Formations_affichee::enregistre_inscriptions_tardives()
{
    // Nothing pending means nothing is written; a CarreauError from the database goes to the
    // caller.
    if (m_a.list_inscriptions_a_enregistrer.isEmpty())
        return;
    GESTION_BD_SQLITE::Gestion_bd_sqlite bd(fichiers_inscriptions::chemin_INSCRIPTIONS(m_a.path_concours));
    bd.creation_bd();
    bd.ajout_lignes(m_a.list_inscriptions_a_enregistrer);
    m_a.list_inscriptions_a_enregistrer.clear();
    // Recorded: no longer pending for the next late-entry opening.
    fichiers_inscriptions::enregistre_apres_coup_en_attente(m_a.path_concours, {});
}

void Formations_affichee::command_CAS_MULTIPLES_avec_cadrage()
{
    // What the window changed is on disk before the next screen reads it.
    try {
        // A failed write stops here, before the registration sheet is closed or another screen
        // opens.
        enregistre_inscriptions_tardives();
        enregistre_formation_melee_simple(m_a.path_concours, m_a.list_formations);
    } catch (const CarreauError &e) {
        signale(e.message());
        return;
    }
    if (m_a.feuille_inscriptions_a_fermer)
        m_a.feuille_inscriptions_a_fermer->close();
    try {
        // A change of composition after the draw goes back to the games screen with the stored
        // games and titles, not to a new draw.
        if (m_a.mode == SANS_FERMER) {
            ecrans_suivants::Demande d;
            d.nom_logo = m_a.nom_logo;
            d.path_concours = m_a.path_concours;
            d.tot_list_datac_parties = m_a.datac_total;
            d.tot_list_titres = points::lecture_titres(m_a.path_concours);
            Ecran *parties = ecrans_suivants::construit(ecrans_suivants::Cible::Parties, d);
            if (!parties) {
                signale(ecrans_suivants::PAS_DISPONIBLE);
                return;
            }
            Ecran::passe_la_main(this, parties);
            return;
        }
        // The late players' teams go along as complementary only after the fact.
        const QList<QStringList> complementaires = m_a.mode == APRES_COUP ? m_a.listT_apres_coup : QList<QStringList>();
        auto *g = new Graphique(m_a.nom_logo, m_a.dedicace, m_a.path_concours, m_a.list_formations,
                                m_a.listT_apres_coup, int(m_a.list_formations.size()), m_a.mode, m_a.genre_origine,
                                nullptr, m_a.datac_origine, m_a.dico_joueurs, m_a.dico_Eq_tousjoueurs, complementaires);
        Ecran::passe_la_main(this, g);
    } catch (const CarreauError &e) {
        signale(e.message());
    }
}

void Formations_affichee::remise_parties_a_points()
{
    // Chooses the games by mode and course: the stored games when nothing new has to be computed,
    // newly built games for a first hand-over, a merge with the late players' teams after the
    // fact, or the one-player addition of a rotating mêlée.
    tot_datac parties;
    try {
        if (m_a.mode == SANS_FERMER && !m_tournante) {
            // A change of composition after the draw: the names were stored
            // with each change, the results entered stay.
            parties = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(m_a.path_concours).lecture_tous_les_datac();
        } else if (m_a.mode != APRES_COUP) {
            if (m_tournante) {
                // The rounds are saved before Parties_MT runs, which rewrites the same file with
                // the kept rounds only, so stored teams and stored games match round for round.
                enregistre_formation_melees_MT(m_a.path_concours, m_a.tours);
                const ResultatPartiesMT r = Parties_MT(m_a.tours, m_a.path_concours).commandement();
                GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(m_a.path_concours)
                    .enregistre_tous_les_datac(r.parties);
                // A rotating mêlée's games form a single list.
                parties = {r.parties};
            } else {
                parties = calcul_datac_parties_a_points::calcul(m_a.list_formations, m_a.path_concours)
                              .tot_list_datac_parties;
            }
        } else if (!m_tournante && !m_a.listT_complementaire_apres_coup.isEmpty()) {
            calcul_APC_datac_parties_a_points_SAUF_MT::Datac_parties_a_points fusion(
                m_composition, dc::texte(m_definitions, dc::cle::equilibrage_melees), m_a.nb_noms,
                m_a.listT_complementaire_apres_coup, m_a.path_concours, {}, m_a.list_formations);
            parties = fusion.commandement();
            // Late registrations are recorded only after the merge has succeeded.
            enregistre_inscriptions_tardives();
        } else if (!m_tournante) {
            // After the fact, with no late teams to merge, the stored games stand.
            parties = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(m_a.path_concours).lecture_tous_les_datac();
        } else if (m_rangee_ajout >= 0) {
            // One player added to the doublette: the rounds, his registration
            // line and the games stored as one change.
            const modification_composition::Modification m = modification_composition::ajoute_nom_MT(
                contexte_modification(), m_a.tours, m_rangee_ajout, m_ajout, banques_du_nom());
            if (m.vide) {
                signale(QStringLiteral("Le joueur ajouté ne trouve plus sa doublette : rien n'est enregistré."));
                return;
            }
            if (!enregistre_modification(m))
                return;
            m_a.tours = m.tours;
            m_a.datac_total = m.parties;
            // Cleared so that a second press does not add the player again.
            m_rangee_ajout = -1;
            parties = m.parties;
        } else {
            // A rotating mêlée after the fact without an addition keeps the games held in
            // m_a.datac_total.
            parties = m_a.datac_total;
        }
        QList<QStringList> titres;
        // Titles written earlier are kept; otherwise 24 titles, "Tour n° 1" to "Tour n° 24", are
        // stored.
        if (ValueFile::exists(QDir(m_a.path_concours).filePath(QStringLiteral("tot_list_titres.pickle")))) {
            titres = points::lecture_titres(m_a.path_concours);
        } else {
            QStringList t;
            for (int k = 1; k <= 24; ++k)
                t.append(QStringLiteral("Tour n° %1").arg(k));
            titres = {t};
            points::enregistre_titres(m_a.path_concours, titres);
        }
        // The mode is reset on disk and in memory only once the games and titles are ready; any
        // earlier CarreauError keeps the screen and its mode.
        mode_etape::enregistre_mode(m_a.path_concours, QString(""));
        m_a.mode = QString("");
        vers_parties_a_points::ouvre(this, m_a.nom_logo, m_a.path_concours, parties, titres);
    } catch (const CarreauError &e) {
        signale(e.message());
    }
}
