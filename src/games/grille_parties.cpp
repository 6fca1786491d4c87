/*
 * Builds and drives one line's games grid in a single QGridLayout, with column widths from
 * largeurs_colonnes. The constructor creates the title row, the game rows of CaseParties cells,
 * the optional pool labels spanning pairs of rows, and a hidden scroll bar. deroule repaints every
 * row from a round and an offset, and regle_defilement sizes the bar for that round. Each move of
 * the bar, each wheel notch and each roule emits defile, so the caller can call deroule again with
 * the new offset. Every repaint goes through peint, and the event filter on the cells turns
 * clicks, hover and wheel into row-and-column signals, with rows counted from 1.
 */
#include "games/grille_parties.h"

#include "common/Ecran.h"
#include "common/Polices.h"
#include "games/case_parties.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <array>

namespace {

// Backgrounds: COUL_G for the winner, COUL_P for the loser, and COUL_N for a side of a game not
// yet decided.
const QString COUL_G = QStringLiteral("#ADFF2F");
const QString COUL_P = QStringLiteral("grey90");
const QString COUL_N = QStringLiteral("ivory");
const QString COUL_JEU = QStringLiteral("grey90");
const QString FG_CASE_P = QStringLiteral("grey10");
const QString FG_CASE_JEU = QStringLiteral("grey15");
const QString CONTRE = QStringLiteral("<< >>");

// Widths of the columns, in characters. The middle one holds "<< >>" and,
// once the gains are pointed, a gain cell on each side of it.
constexpr int LARGEURS[GrilleParties::NB_COLONNES] = {26, 3, 26, 1, 9, 26, 1, 5, 26};

using Polices::helvetica;

// Gap between columns in pixels; the eight gaps count into the total width.
constexpr int ESPACEMENT = 2;
// The narrowest a team column gets on a small screen, in characters.
constexpr int LARGEUR_MIN_EQUIPE = 12;

// The columns' widths in pixels: as specified in characters of `police`, or,
// when the grid would be wider than `largeur_max`, narrowed to fit: first the
// two outer columns (they only hold the previews of the next games) down to
// the room of a preview, then the two team columns, then the outer ones
// again, never below LARGEUR_MIN_EQUIPE characters.
std::array<int, GrilleParties::NB_COLONNES> largeurs_colonnes(const QFont &police, int largeur_max, int largeur_apercu)
{
    std::array<int, GrilleParties::NB_COLONNES> largeurs{};
    int total = ESPACEMENT * (GrilleParties::NB_COLONNES - 1);
    for (int c = 0; c < GrilleParties::NB_COLONNES; ++c) {
        // Each width is its characters plus 6 pixels. Column 1 is measured for 5 characters
        // instead of 3.
        largeurs[c] = largeur_caracteres(police, c == 1 ? 5 : LARGEURS[c]) + 6;
        total += largeurs[c];
    }
    const int plancher = largeur_caracteres(police, LARGEUR_MIN_EQUIPE) + 6;
    const struct
    {
        std::array<int, 2> paire;
        int jusqua;
    } retraits[] = {{{0, 8}, std::max(plancher, largeur_apercu)}, {{2, 5}, plancher}, {{0, 8}, plancher}};
    for (const auto &[paire, jusqua] : retraits) {
        // With no limit, or once the total fits, narrowing stops.
        if (largeur_max <= 0 || total <= largeur_max)
            break;
        // Half the excess, rounded up, comes off each column of the pair, but never more than
        // brings it down to its floor. Example: 41 pixels too wide takes 21 from each column. A
        // pair already at its floor gives 0, and the next pass is tried.
        const int retrait = std::min((total - largeur_max + 1) / 2, largeurs[paire[0]] - jusqua);
        if (retrait <= 0)
            continue;
        for (int c : paire)
            largeurs[c] -= retrait;
        total -= 2 * retrait;
    }
    return largeurs;
}

} // namespace

GrilleParties::GrilleParties(QWidget *parent, const Options &options) : QWidget(parent), m_options(options)
{
    setObjectName(QStringLiteral("canvas_grid"));
    const int d = options.dim_lettre;
    m_fonteN = helvetica(d, false);
    m_fonteG = helvetica(d, true);
    m_fonteP = helvetica(d, false, true);
    // m_fonteP strikes a loser through. m_fonteP_NE is the plain font, used for a loser who has a
    // pionP and for "<< >>".
    m_fonteP.setStrikeOut(true);
    m_fonteP_NE = helvetica(d, false);
    m_font_TILD = Polices::police(QStringLiteral("arial"), d - 4);
    // With pools on line A, a pool's games come in pairs, so scrolling moves two games at a time.
    m_pas = options.poules_ligne_A ? 2 : 1;

    // The sheet's colour is the palette's: a style sheet here would give every
    // cell the style sheet style, which stores a cell's font again at each of
    // its font changes.
    QPalette fond = palette();
    fond.setColor(QPalette::Window, QColor(hex_x11(options.couleur_feuille)));
    setPalette(fond);
    setAutoFillBackground(true);
    auto *grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setHorizontalSpacing(ESPACEMENT);
    const auto largeurs = largeurs_colonnes(m_fonteG, options.largeur_max, options.largeur_apercu);
    grille->setVerticalSpacing(options.dim_lettre >= 14 ? 6 : 3);

    // A scroll relabels every row and a result changes a row's fonts: the
    // texts are measured once for the whole grid.
    const auto mesures = nouvelles_mesures();
    // Makes one cell in the sheet colours, named case_<row>_<column>, with its font and its
    // column's sizing.
    const auto cree = [&](int ligne, int colonne, const QString &texte, const QFont &police) {
        auto *c = new CaseParties(this, mesures);
        c->ecrit(texte);
        c->regle_police(police);
        c->colore(FG_CASE_P, options.couleur_feuille);
        c->setObjectName(QStringLiteral("case_%1_%2").arg(ligne).arg(colonne));
        // The team, lane and preview columns are as wide whatever they hold.
        const int minimum = std::min(largeur_caracteres(police, LARGEURS[colonne]) + 6, largeurs[colonne]);
        // The lane column is fixed to minimum: its own characters in the cell's font, but never
        // wider than the narrowed width. Columns 1, 3, 4 and 6 may grow from minimum.
        if (colonne == 0 || colonne == 2 || colonne == 5 || colonne == 8)
            c->setFixedWidth(largeurs[colonne]);
        else if (colonne == 7)
            c->setFixedWidth(minimum);
        else
            c->setMinimumWidth(minimum);
        c->setAlignment(colonne == 2 || colonne == 5 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        grille->addWidget(c, ligne, colonne);
        return c;
    };
    for (int col = 0; col < NB_COLONNES; ++col) {
        QString texte;
        if (col == 2)
            texte = QStringLiteral("Equipe A");
        else if (col == 5)
            texte = QStringLiteral("Equipe B");
        else if (col == 7)
            texte = QStringLiteral("Jeu");
        CaseParties *titre = cree(0, col, texte, m_fonteG);
        titre->setObjectName(QStringLiteral("titre_%1").arg(col));
        // The pool-number title gets the full five-character width, room for the "Poule" that
        // deroule writes there.
        if (col == 1)
            titre->setMinimumWidth(largeurs[1]);
        m_titres.append(titre);
    }
    // Without lane numbers, the "Jeu" title is drawn in the sheet colour on the sheet colour, so
    // it does not show.
    m_titres[7]->colore(options.jeux_numerotes ? FG_CASE_P : options.couleur_feuille, options.couleur_feuille);
    for (int r = 1; r <= options.nb_lignes; ++r) {
        QList<CaseParties *> rangee;
        for (int col = 0; col < NB_COLONNES; ++col) {
            // Row cells start with "<< >>" in the middle column and the smaller arial font in the
            // call-mark columns 3 and 6.
            CaseParties *c = cree(r, col, col == 4 ? CONTRE : QString(), col == 3 || col == 6 ? m_font_TILD : m_fonteN);
            c->installEventFilter(this);
            // Row height is the bold font's height plus a margin that grows with large letters.
            const int hauteur = QFontMetrics(m_fonteG).height() + (options.dim_lettre >= 14 ? 8 : 4);
            // A cell of fixed size does not lay the grid out again when its
            // text or font changes, as a scroll or a result does in the team
            // and lane columns.
            if (c->minimumWidth() == c->maximumWidth())
                c->setFixedHeight(hauteur);
            else
                c->setMinimumHeight(hauteur);
            rangee.append(c);
        }
        // Lane cells are hidden unless lanes are numbered.
        rangee[7]->setVisible(options.jeux_numerotes);
        m_cases.append(rangee);
    }
    if (options.poules_ligne_A)
        for (int r = 1; r + 1 <= options.nb_lignes; r += 2) {
            auto *poule = new CaseParties(this, mesures);
            poule->ecrit(QString::number(r));
            poule->regle_police(helvetica(d + 4, true));
            poule->colore(QStringLiteral("black"), QStringLiteral("beige"));
            poule->setObjectName(QStringLiteral("poule_%1").arg(r / 2));
            poule->setAlignment(Qt::AlignCenter);
            poule->installEventFilter(this);
            grille->addWidget(poule, r, 1, 2, 1);
            m_poules.append(poule);
            // The label takes the place of the two pool-number cells of its
            // rows: it shows the same number, larger, across both. The cells
            // stay hidden under it so nothing is drawn twice in that spot.
            m_cases[r - 1][1]->hide();
            m_cases[r][1]->hide();
        }
    m_S = new QScrollBar(Qt::Vertical, this);
    m_S->setObjectName(QStringLiteral("S"));
    // The bar spans every game row. It goes in column 8 when lanes are numbered, and otherwise in
    // the lane column, whose cells are then hidden.
    grille->addWidget(m_S, 1, options.jeux_numerotes ? 8 : 7, options.nb_lignes, 1, Qt::AlignLeft);
    m_S->hide();
    connect(m_S, &QScrollBar::valueChanged, this, [this](int v) {
        // With pools, an odd offset moves down to the even one before it. That setValue comes back
        // here with the even value, which then emits defile. Example: 3 emits only defile(2).
        if (m_pas == 2 && v % 2 != 0) {
            m_S->setValue(v - 1);
            return;
        }
        Q_EMIT defile(v);
    });
}

// Rows count from 1. Row 0, or any row or column out of range, gives nullptr.
QLabel *GrilleParties::cellule(int ligne, int colonne) const { return m_cases.value(ligne - 1).value(colonne); }

void GrilleParties::marque_jeu_a_remplacer(int ligne)
{
    // A row out of range marks nothing and only clears the yellow cell left from before. The
    // cell's stored fond tells which cell is yellow.
    for (int r = 0; r < m_cases.size(); ++r) {
        CaseParties *c = m_cases[r][7];
        const QString fond = c->fond();
        if (r == ligne - 1)
            peint(c, c->texte(), QStringLiteral("yellow"), QStringLiteral("grey25"), c->police());
        else if (fond == QStringLiteral("yellow"))
            peint(c, c->texte(), COUL_N, QStringLiteral("grey25"), c->police());
    }
}

QRect GrilleParties::rect_cases(int ligne, int nb, int col_debut, int col_fin) const
{
    QRect r;
    // Rows stop after the last game row however large nb is. When no cell is found, the result is
    // a null QRect.
    for (int l = std::max(0, ligne); l < ligne + nb && l <= m_cases.size(); ++l)
        for (int col = col_debut; col <= col_fin; ++col) {
            const QLabel *c = l == 0 ? m_titres.value(col) : cellule(l, col);
            // A pool-number cell hidden under its pool's label has no place
            // of its own: the layout left it where it was made.
            if (!c || (col == 1 && l > 0 && !m_poules.isEmpty() && c->isHidden()))
                continue;
            r = r.united(c->geometry());
        }
    return r;
}

QRect GrilleParties::rect_jeux() const
{
    QRect r;
    // Hidden cells are left out: the lane column when lanes are not numbered, and the pool-number
    // cells under the labels.
    for (int l = 0; l <= m_cases.size(); ++l)
        for (int col = 1; col <= 7; ++col)
            if (const QLabel *c = l == 0 ? m_titres.value(col) : cellule(l, col); c && !c->isHidden())
                r = r.united(c->geometry());
    if (m_S && !m_S->isHidden())
        r = r.united(QRect(m_S->mapTo(this, QPoint(0, 0)), m_S->size()));
    return r;
}

void GrilleParties::peint(CaseParties *cellule, const QString &texte, const QString &fond, const QString &couleur,
                          const QFont &police)
{
    cellule->ecrit(texte);
    cellule->regle_police(police);
    cellule->colore(couleur, fond);
}

void GrilleParties::raz()
{
    for (const QList<CaseParties *> &rangee : m_cases)
        for (int col = 0; col < NB_COLONNES; ++col)
            peint(rangee[col], QString(), m_options.couleur_feuille, FG_CASE_P, col == 3 || col == 6 ? m_font_TILD : m_fonteN);
    for (CaseParties *poule : m_poules)
        peint(poule, QString(), m_options.couleur_feuille, FG_CASE_P, poule->police());
}

void GrilleParties::re_affiche_les_contre(int n)
{
    // Rows past the grid are ignored, and each cell keeps its present background.
    for (int r = 0; r < n && r < m_cases.size(); ++r) {
        CaseParties *c = m_cases[r][4];
        c->ecrit(CONTRE);
        c->regle_police(m_fonteP_NE);
        c->colore(QStringLiteral("grey35"), c->fond());
    }
}

void GrilleParties::rafraichit_les_contre_milieu()
{
    // Only cells still showing "<< >>" are recoloured.
    for (const QList<CaseParties *> &rangee : m_cases)
        if (rangee[4]->texte() == CONTRE)
            rangee[4]->colore(QStringLiteral("grey30"), rangee[4]->fond());
}

void GrilleParties::deroule(const tour_datac &tour, int premiere, bool tour_de_poule, bool premier_tour)
{
    m_titres[1]->ecrit(m_options.poules_ligne_A && tour_de_poule ? QStringLiteral("Poule") : QStringLiteral("     "));
    const QString feuille = m_options.couleur_feuille;
    for (int r = 0; r < m_cases.size(); ++r) {
        QList<CaseParties *> &c = m_cases[r];
        const int y = premiere + r;
        // Rows past the round's end are blanked, so a short round leaves no text from the round
        // shown before.
        if (y >= tour.size()) {
            for (int col = 0; col < NB_COLONNES; ++col)
                peint(c[col], QString(), feuille, FG_CASE_P, m_fonteN);
            continue;
        }
        const datac &g = tour.at(y);
        const bool bye = est_IMPAIR(g);
        // A bye with no side A team reads as undecided whatever rA holds. Otherwise any non-empty
        // rA decides the game, and anything other than "G" means side B won.
        const QString rA = bye && g.at(champ::numEqA).trimmed().isEmpty() ? QString() : g.at(champ::rA);
        const bool decide = !rA.isEmpty();
        const bool A_gagne = rA == QStringLiteral("G");
        // A loser without a pionP is struck through; a loser with one gets only the plain font.
        const QFont perdant = g.at(champ::pionP).trimmed().isEmpty() ? m_fonteP : m_fonteP_NE;

        // Pool number.
        const QString fond_poule = tour_de_poule ? QStringLiteral("beige") : feuille;
        peint(c[1], tour_de_poule ? g.at(champ::numPoule) : QString(), fond_poule, QStringLiteral("grey35"), m_fonteN);
        peint(c[0], QString(), feuille, FG_CASE_P, m_fonteN);
        peint(c[8], QString(), feuille, FG_CASE_P, m_fonteN);

        // Teams.
        QString fondA = COUL_N, fondB = COUL_N;
        QFont policeA = m_fonteN, policeB = m_fonteN;
        if (decide) {
            fondA = A_gagne ? COUL_G : COUL_P;
            fondB = A_gagne ? COUL_P : COUL_G;
            policeA = A_gagne ? m_fonteG : perdant;
            policeB = A_gagne ? perdant : m_fonteG;
            // In the first round, a bye won by A always strikes side B through.
            if (bye && premier_tour && A_gagne)
                policeB = m_fonteP;
        }
        peint(c[2], g.at(champ::ref_au_tirageA), fondA, FG_CASE_P, policeA);
        // Call marks are cleared once the game is decided.
        peint(c[3], decide ? QString() : g.at(champ::appel_microA), fondA, FG_CASE_P, m_font_TILD);
        peint(c[5], g.at(champ::ref_au_tirageB), fondB, FG_CASE_P, policeB);
        peint(c[6], decide ? QString() : g.at(champ::appel_microB), fondB, FG_CASE_P, m_font_TILD);

        peint(c[4], CONTRE, feuille, QStringLiteral("grey30"), m_fonteP_NE);

        // Lane.
        if (m_options.jeux_numerotes) {
            // A bye shows JEU_IMPAIR in place of a lane. Only a decided game with a lane gets the
            // played colours, and any decided game's lane is in m_fonteP.
            const QString jeu = bye ? JEU_IMPAIR : g.at(champ::jeu);
            const bool jeu_joue = decide && !jeu.trimmed().isEmpty();
            peint(c[7], jeu, jeu_joue ? COUL_JEU : COUL_N, jeu_joue ? FG_CASE_JEU : QStringLiteral("grey25"),
                  decide ? m_fonteP : m_fonteG);
        }
    }
    for (int k = 0; k < m_poules.size(); ++k) {
        // Label k covers game premiere + 2k and the one after it, and shows the first one's pool
        // number. It is blank past the round or outside pool rounds.
        const int y = premiere + 2 * k;
        const bool montre = tour_de_poule && y < tour.size();
        peint(m_poules[k], montre ? tour.at(y).at(champ::numPoule) : QString(), montre ? QStringLiteral("beige") : feuille,
              QStringLiteral("grey45"), m_poules[k]->police());
    }
}

void GrilleParties::regle_defilement(int nb_parties)
{
    // Example: 25 games on 10 rows give a range of 0 to 15. Ten games or fewer hide the bar, with
    // a range of 0.
    const bool defile_t_il = nb_parties > m_options.nb_lignes;
    // Signals are blocked, so resetting to 0 emits no defile.
    const QSignalBlocker bloque(m_S);
    m_S->setRange(0, defile_t_il ? nb_parties - m_options.nb_lignes : 0);
    m_S->setPageStep(m_options.nb_lignes);
    m_S->setSingleStep(m_pas);
    m_S->setValue(0);
    m_S->setVisible(defile_t_il);
}

// A hidden bar gives 0 whatever value it still holds.
int GrilleParties::offset() const { return m_S->isVisible() ? m_S->value() : 0; }

void GrilleParties::fixe_offset(int offset)
{
    // Signals are blocked: no defile is emitted, and an odd offset is not moved down to an even
    // one.
    const QSignalBlocker bloque(m_S);
    m_S->setValue(offset);
}

void GrilleParties::roule(int crans)
{
    if (!m_S->isVisible() || crans == 0)
        return;
    // A notch up (positive crans) moves toward the first game. QScrollBar clamps the value to its
    // range, and valueChanged then emits defile.
    m_S->setValue(m_S->value() - crans * m_pas);
}

void GrilleParties::wheelEvent(QWheelEvent *event)
{
    // angleDelta is 120 per notch, and integer division drops anything smaller, so a partial
    // scroll does nothing.
    roule(event->angleDelta().y() / 120);
    event->accept();
}

bool GrilleParties::eventFilter(QObject *objet, QEvent *event)
{
    // Only game-row cells are searched, so the pool labels, though filtered, pass their clicks on.
    // Qt delivers a press before a double click, so clic is emitted before double_clic. A matched
    // left click is consumed.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        auto *souris = static_cast<QMouseEvent *>(event);
        if (souris->button() == Qt::LeftButton)
            for (int r = 0; r < m_cases.size(); ++r)
                for (int col = 0; col < NB_COLONNES; ++col)
                    if (m_cases[r][col] == objet) {
                        if (event->type() == QEvent::MouseButtonDblClick)
                            Q_EMIT double_clic(r + 1, col);
                        else
                            Q_EMIT clic(r + 1, col);
                        return true;
                    }
    } else if (event->type() == QEvent::Enter) {
        // Entering a pool label emits nothing, since it is not among the row cells.
        for (int r = 0; r < m_cases.size(); ++r)
            for (int col = 0; col < NB_COLONNES; ++col)
                if (m_cases[r][col] == objet)
                    Q_EMIT survol(r + 1, col);
    } else if (event->type() == QEvent::Leave) {
        // Emitted when the pointer leaves any filtered widget, pool labels included.
        Q_EMIT quitte();
    } else if (event->type() == QEvent::Wheel) {
        // A wheel over any filtered widget scrolls the grid and is consumed here, so the cell
        // never receives it.
        roule(static_cast<QWheelEvent *>(event)->angleDelta().y() / 120);
        return true;
    }
    return QWidget::eventFilter(objet, event);
}
