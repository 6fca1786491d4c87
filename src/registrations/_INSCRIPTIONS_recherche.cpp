// The search of registered names: a right click opens a small panel; the
// organizer types the beginning of a name and picks it; the grid scrolls to
// it and flashes its cell.
#include "registrations/_INSCRIPTIONS.h"

#include "common/Polices.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

using namespace style_inscriptions;

void Inscriptions::construit_frame_recherche_nom()
{
    // Deleting the old panel takes its entry and list with it, since they are its Qt children; on
    // the first build the pointer is null and the delete does nothing.
    delete m_frame_recherche_nom;
    // Sized from the screen, whatever the window's letter size (the window
    // may not be shown yet).
    const QFont police = Polices::arial(largeur_ecran() < 1536 ? 10 : 12);
    m_frame_recherche_nom = new QFrame(this);
    m_frame_recherche_nom->setObjectName(QStringLiteral("frame_recherche_nom"));
    auto *pile = new QVBoxLayout(m_frame_recherche_nom);
    pile->setContentsMargins(0, 0, 0, 0);
    pile->setSpacing(2);
    auto *legende = etiquette(m_frame_recherche_nom, QStringLiteral("RECHERCHE NOM + PRÉNOM"), police,
                              QStringLiteral("grey30"), COUL_FOND_ECRAN);
    legende->setAlignment(Qt::AlignCenter);
    pile->addWidget(legende);
    m_entry_recherche_nom = new QLineEdit(m_frame_recherche_nom);
    m_entry_recherche_nom->setObjectName(QStringLiteral("entry_recherche_nom"));
    m_entry_recherche_nom->setFont(police);
    m_entry_recherche_nom->setAlignment(Qt::AlignCenter);
    // Room for 27 characters of the chosen font plus 8 pixels.
    m_entry_recherche_nom->setFixedWidth(largeur_caracteres(police, 27) + 8);
    m_entry_recherche_nom->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid black; }"));
    connect(m_entry_recherche_nom, &QLineEdit::textEdited, this, &Inscriptions::KeyRelease_entry_recherche_nom);
    connect(m_entry_recherche_nom, &QLineEdit::returnPressed, this, &Inscriptions::Return_recherche_nom);
    // Key events on the entry also pass through this object's eventFilter.
    m_entry_recherche_nom->installEventFilter(this);
    pile->addWidget(m_entry_recherche_nom);
    m_L_recherche_nom = new QListWidget(m_frame_recherche_nom);
    m_L_recherche_nom->setObjectName(QStringLiteral("L_recherche_nom"));
    m_L_recherche_nom->setFont(police);
    // Same width as the entry plus the 15-pixel scrollbar set in the style sheet below.
    m_L_recherche_nom->setFixedWidth(largeur_caracteres(police, 27) + 8 + 15);
    // Five visible rows, each a font line plus 2 pixels, plus 4 pixels.
    m_L_recherche_nom->setFixedHeight(5 * (QFontMetrics(police).height() + 2) + 4);
    m_L_recherche_nom->setStyleSheet(QStringLiteral("QListWidget { %1 } QScrollBar:vertical { background: %2; width: 15px; }")
                                         .arg(style_couleurs("grey30", "ivory"), hex_x11("red")));
    // The clicked row indexes m_list_pour_recherche_nom, which is filled in the same order as the
    // list's items.
    connect(m_L_recherche_nom, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { selection_recherche_nom(m_L_recherche_nom->row(item)); });
    pile->addWidget(m_L_recherche_nom);
    m_frame_recherche_nom->adjustSize();
    m_frame_recherche_nom->hide();
}

void Inscriptions::Button3_self()
{
    // The panel is rebuilt when read-only, when it has never been built, or when m_tableau_clic is
    // showing; otherwise the existing panel is reused.
    if (m_lecture_seule || !m_frame_recherche_nom || (m_tableau_clic && m_tableau_clic->isVisible()))
        construit_frame_recherche_nom();
    if (!m_lecture_seule) {
        ferme_WModif();
        m_WN->clear();
        desactive_Lecteur();
        if (m_frame_simulation)
            m_frame_simulation->hide();
        raz_list_cases_saisie_des_inscriptions_par_clic();
    }
    // Centred in the right-hand margin beside the block of the grid; a margin
    // narrower than the panel keeps it whole at the screen's right edge.
    const int D = m_c.config.DIM_LETTRE;
    // The width of the grid's block depends on DIM_LETTRE: 716 up to 10, 874 up to 12, 1034 above
    // that.
    const int B = D <= 10 ? 716 : D <= 12 ? 874 : 1034;
    const int W = largeur_ecran();
    // The right margin is never negative, even when the block is wider than the screen.
    const int m = std::max(0, (W - B) / 2);
    m_frame_recherche_nom->adjustSize();
    const int w = m_frame_recherche_nom->width();
    // With W=1920, D=12 and w=300, m=523 and x=1397+111=1508. With m=100, x=1720 is clamped to
    // W-w=1620. The top stays at 100.
    m_frame_recherche_nom->move(std::clamp(W - m + (m - w) / 2, 0, std::max(0, W - w)), 100);
    m_frame_recherche_nom->show();
    m_frame_recherche_nom->raise();
    m_entry_recherche_nom->setFocus();
}

void Inscriptions::raz_recherche_nom()
{
    // The panel may not have been built yet, so there is nothing to clear.
    if (!m_frame_recherche_nom)
        return;
    m_entry_recherche_nom->clear();
    m_L_recherche_nom->clear();
    m_list_pour_recherche_nom.clear();
}

void Inscriptions::fermer_frame_recherche_nom()
{
    if (m_frame_recherche_nom)
        m_frame_recherche_nom->hide();
    active_Lecteur();
    // Focus goes back to m_WN only in edit mode, with m_WN shown and the reader not active after
    // active_Lecteur.
    if (!m_lecture_seule && m_WN->isVisible() && !m_le_lecteur_est_actif)
        m_WN->setFocus();
}

void Inscriptions::KeyRelease_entry_recherche_nom()
{
    // The typed text is normalised. setText does not emit textEdited, so rewriting it here does
    // not call this slot again.
    const QString t = recherche_nom::texte_recherche(m_entry_recherche_nom->text());
    if (t != m_entry_recherche_nom->text())
        m_entry_recherche_nom->setText(t);
    m_L_recherche_nom->clear();
    // Each edit rebuilds the matches from the full list, so the shown rows and
    // m_list_pour_recherche_nom stay aligned.
    m_list_pour_recherche_nom =
        recherche_nom::init_list_pour_recherche_nom(m_etat->listT(), m_c.config.NB_COLONNES_NOM(), t);
    for (const recherche_nom::Trouve &trouve : m_list_pour_recherche_nom)
        m_L_recherche_nom->addItem(trouve.nom);
}

void Inscriptions::selection_recherche_nom(int ligne_liste)
{
    fermer_frame_recherche_nom();
    // A row outside the list, such as -1, just clears the search.
    if (ligne_liste < 0 || ligne_liste >= m_list_pour_recherche_nom.size()) {
        raz_recherche_nom();
        return;
    }
    // Copied by value, because raz_recherche_nom below empties the list it came from.
    const recherche_nom::Trouve trouve = m_list_pour_recherche_nom.at(ligne_liste);
    const recherche_nom::Place place = recherche_nom::place_dans_la_grille(trouve.index, NBL);
    raz_recherche_nom();
    // The grid is scrolled before the cell is read, so the cell at place.rangee shows the chosen
    // name.
    derouler_grille_inscriptions(place.premier);
    // The name's cell flashes black and yellow, then takes its colours back.
    QLabel *cellule = m_cases.value(place.rangee)[trouve.colonne];
    if (cellule)
        clignote(cellule, QStringLiteral("yellow"), QStringLiteral("black"), 1500);
    if (!m_lecture_seule && m_WN->isVisible())
        m_WN->setFocus();
}

void Inscriptions::Return_recherche_nom()
{
    // Enter selects only when there is exactly one match. Otherwise it closes the panel and keeps
    // the typed text and matches for the next opening.
    if (m_list_pour_recherche_nom.size() == 1)
        selection_recherche_nom(0);
    else
        fermer_frame_recherche_nom();
}
