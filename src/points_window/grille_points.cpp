/*
 * Builds a fixed grid of QLabel cells, a title row and then nb_lignes rows of nine columns, and
 * repaints the cells from rendu_grille_points rows without working out any game content itself.
 * Column widths come from per-mode character counts, widened where needed so the score digits and
 * JEU_IMPAIR fit in any of the four fonts. The name and score cells get this widget as their event
 * filter, which maps a label back to its (row from 1, column) and emits clic, double_clic, entree
 * or sortie. The vertical scroll bar's value is reported through defile as the first game shown,
 * and only while the bar is visible.
 */
#include "points_window/grille_points.h"

#include "common/Ecran.h"
#include "common/Polices.h"
#include "common/datac.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Text colour of blank cells and of the titles.
const QString FG_CASE_P = QStringLiteral("grey10");
const QString CONTRE = QStringLiteral("<< >>");
// Widths in characters of m_fonteG per column, for ordinary games and for card games.
constexpr int LARGEURS[GrillePoints::NB_COLONNES] = {23, 5, 23, 2, 5, 23, 2, 5, 23};
constexpr int LARGEURS_CARTES[GrillePoints::NB_COLONNES] = {1, 5, 25, 4, 5, 25, 4, 4, 1};

// Only the name and score columns report mouse events.
bool cliquable(int colonne) { return colonne == 2 || colonne == 3 || colonne == 5 || colonne == 6; }

} // namespace

GrillePoints::GrillePoints(QWidget *parent, const Options &options) : QWidget(parent), m_options(options)
{
    setObjectName(QStringLiteral("canvas_grid"));
    const int d = options.dim_lettre;
    m_fonteG = Polices::helvetica(d, true);
    m_fonteP_NE = Polices::helvetica(d, false);
    m_fonteP_IMPAIR = Polices::helvetica(d, false, true);
    m_fonteP_IMPAIR.setStrikeOut(true);
    // Outside marathon, P is the struck-out font.
    m_fonteP = options.marathon ? m_fonteP_NE : m_fonteP_IMPAIR;

    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("GrillePoints { %1 }").arg(style_couleurs(QString(), options.couleur_feuille)));
    auto *grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setHorizontalSpacing(0);
    grille->setVerticalSpacing(0);
    const int *largeurs = options.cartes ? LARGEURS_CARTES : LARGEURS;
    const QList<QFont> polices{m_fonteG, m_fonteP_NE, m_fonteP, m_fonteP_IMPAIR};
    // The widest a text of these fonts can be: the lane column holds a bye's
    // "--------", wider than its 4 characters of card games.
    const auto largeur_texte = [&](const QString &texte) {
        int l = 0;
        for (const QFont &f : polices)
            l = std::max(l, QFontMetrics(f).horizontalAdvance(texte));
        return l;
    };
    // A score cell holds the longest number the keypad takes (a card total
    // of 5 digits, a score of 2), inside its 1-pixel border.
    const auto largeur_score = [&] {
        int l = 0;
        for (char16_t chiffre = u'0'; chiffre <= u'9'; ++chiffre)
            l = std::max(l, largeur_texte(QString(options.cartes ? 5 : 2, QChar(chiffre))));
        return l + 2;
    };
    const auto largeur = [&](int colonne) {
        const int l = largeur_caracteres(m_fonteG, largeurs[colonne]);
        // Score columns are at least one score wide, and the lane column is at least as wide as
        // JEU_IMPAIR.
        if (colonne == 3 || colonne == 6)
            return std::max(l, largeur_score());
        return colonne == 7 ? std::max(l, largeur_texte(JEU_IMPAIR)) : l;
    };
    const auto cree = [&](int ligne, int colonne, const QString &texte, const QFont &police, const QString &nom) {
        QLabel *c = etiquette(this, texte, police, FG_CASE_P, options.couleur_feuille, nom);
        c->setFixedWidth(largeur(colonne) + 2);
        c->setAlignment(colonne == 2 || colonne == 5 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        if (colonne == 1 || colonne == 4 || colonne == 7)
            c->setContentsMargins(1, 0, 1, 0);
        grille->addWidget(c, ligne, colonne);
        return c;
    };
    for (int col = 0; col < NB_COLONNES; ++col) {
        const QString texte = col == 2 ? QStringLiteral("Equipe A")
                              : col == 5 ? QStringLiteral("Equipe B")
                              : col == 7 ? QStringLiteral("Jeu")
                                         : QString();
        m_titres.append(cree(0, col, texte, m_fonteG, QStringLiteral("titre_%1").arg(col)));
    }
    // The lane title is drawn in the sheet colour (not seen) unless lanes are numbered.
    m_titres[7]->setStyleSheet(style_couleurs(options.jeux_numerotes ? FG_CASE_P : options.couleur_feuille,
                                              options.couleur_feuille));
    // Rows hold a line of the tallest of the grid's fonts, as drawn, and
    // alternate a little higher and a little lower; odd rows have a margin
    // of 1 pixel above and below.
    for (const QFont &f : polices)
        m_hauteur_ligne = std::max(m_hauteur_ligne, QFontMetrics(f).height());
    // Grid rows start at 1 because row 0 holds the titles.
    for (int r = 1; r <= options.nb_lignes; ++r) {
        QList<QLabel *> rangee;
        for (int col = 0; col < NB_COLONNES; ++col) {
            QLabel *c = cree(r, col, col == 4 ? CONTRE : QString(), col == 4 ? m_fonteP_NE : m_fonteG,
                             QStringLiteral("case_%1_%2").arg(r).arg(col));
            c->setFixedHeight(m_hauteur_ligne + (r % 2 ? 4 : 2));
            if (cliquable(col))
                c->installEventFilter(this);
            rangee.append(c);
        }
        rangee[4]->setStyleSheet(style_couleurs(QStringLiteral("grey35"), options.couleur_feuille));
        rangee[7]->setVisible(options.jeux_numerotes);
        m_cases.append(rangee);
    }
    // The lane title stays visible even when lanes are hidden; its colour hides it, and it keeps
    // the column at its width.
    m_titres[7]->setVisible(true);
    m_S = new QScrollBar(Qt::Vertical, this);
    m_S->setObjectName(QStringLiteral("S"));
    // The bar sits in column 8 across all game rows, and spans at least one row when there are
    // none.
    grille->addWidget(m_S, 1, 8, std::max(1, options.nb_lignes), 1, Qt::AlignLeft);
    m_S->hide();
    // Changes made by regle_defilement are blocked, so only the user's scrolling emits defile.
    connect(m_S, &QScrollBar::valueChanged, this, [this](int v) { Q_EMIT defile(v); });
}

// Rows count from 1; a row or column out of range gives nullptr.
QLabel *GrillePoints::cellule(int ligne, int colonne) const { return m_cases.value(ligne - 1).value(colonne); }

QFont GrillePoints::police(rendu_grille_points::Police p) const
{
    using rendu_grille_points::Police;
    switch (p) {
    case Police::G:
        return m_fonteG;
    case Police::P:
        return m_fonteP;
    case Police::P_IMPAIR:
        return m_fonteP_IMPAIR;
    case Police::P_NE:
        break;
    }
    // P_NE, and any value the switch does not name, give m_fonteP_NE.
    return m_fonteP_NE;
}

void GrillePoints::peint(QLabel *cellule, const rendu_grille_points::Case &c)
{
    cellule->setText(c.texte);
    cellule->setFont(police(c.police));
    QString style = style_couleurs(c.couleur, c.fond);
    if (c.bordure)
        style += QStringLiteral(" border: 1px solid %1;").arg(hex_x11(QStringLiteral("grey25")));
    cellule->setStyleSheet(style);
    // The colours are also kept as label properties, readable by name apart from the stylesheet.
    cellule->setProperty("fond", c.fond);
    cellule->setProperty("couleur", c.couleur);
}

void GrillePoints::vide(QLabel *cellule)
{
    // Empty text in FG_CASE_P on the sheet colour in font G; the fields after the font keep their
    // defaults.
    peint(cellule, {QString(), FG_CASE_P, m_options.couleur_feuille, rendu_grille_points::Police::G});
}

void GrillePoints::raz()
{
    for (const QList<QLabel *> &rangee : m_cases)
        for (QLabel *c : rangee)
            vide(c);
}

void GrillePoints::montre_jeux(bool oui)
{
    m_options.jeux_numerotes = oui;
    // Same colour rule as the constructor: the title is drawn in the sheet colour when lanes are
    // hidden.
    m_titres[7]->setStyleSheet(style_couleurs(oui ? FG_CASE_P : m_options.couleur_feuille, m_options.couleur_feuille));
    for (QList<QLabel *> &rangee : m_cases)
        rangee[7]->setVisible(oui);
}

void GrillePoints::re_affiche_les_contre(int n)
{
    // `n` larger than the number of rows is cut to the rows.
    for (int r = 0; r < n && r < m_cases.size(); ++r)
        peint(m_cases[r][4], {CONTRE, QStringLiteral("grey35"), m_options.couleur_feuille,
                              rendu_grille_points::Police::P_NE});
}

void GrillePoints::deroule(const QList<rendu_grille_points::Rangee> &rangees)
{
    for (int r = 0; r < m_cases.size(); ++r) {
        QList<QLabel *> &c = m_cases[r];
        // Rows past the given ones are blanked; rows given beyond the grid are ignored.
        if (r >= rangees.size()) {
            for (QLabel *cellule : c)
                vide(cellule);
            continue;
        }
        const rendu_grille_points::Rangee &g = rangees.at(r);
        peint(c[2], g.nomA);
        peint(c[3], g.scoreA);
        peint(c[5], g.nomB);
        peint(c[6], g.scoreB);
        // Columns 0, 1 and 8 are never painted here. The lane cell is painted only when lanes are
        // numbered, so otherwise it keeps its old, hidden text.
        peint(c[4], {CONTRE, QStringLiteral("grey35"), m_options.couleur_feuille, rendu_grille_points::Police::P_NE});
        if (m_options.jeux_numerotes)
            peint(c[7], g.jeu);
    }
}

void GrillePoints::regle_defilement(int nb_parties)
{
    // For example, 12 games on 9 rows gives a range of 0 to 3 with a page of 9; 9 games or fewer
    // gives range 0 and a hidden bar. The value goes back to 0 without emitting defile.
    const bool defile_t_il = nb_parties > nb_lignes();
    const QSignalBlocker bloque(m_S);
    m_S->setRange(0, defile_t_il ? nb_parties - nb_lignes() : 0);
    m_S->setPageStep(nb_lignes());
    m_S->setSingleStep(1);
    m_S->setValue(0);
    m_S->setVisible(defile_t_il);
}

// A hidden bar gives 0 whatever its value.
int GrillePoints::offset() const { return m_S->isVisible() ? m_S->value() : 0; }

void GrillePoints::roule(int crans)
{
    // A wheel notch up (positive delta) lowers the value, back toward the first game.
    if (m_S->isVisible() && crans != 0)
        m_S->setValue(m_S->value() - crans);
}

void GrillePoints::wheelEvent(QWheelEvent *event)
{
    // One step per 120 units of delta; smaller deltas divide to 0 and are ignored.
    roule(event->angleDelta().y() / 120);
    event->accept();
}

std::pair<int, int> GrillePoints::position(QObject *objet) const
{
    for (int r = 0; r < m_cases.size(); ++r)
        for (int col = 0; col < NB_COLONNES; ++col)
            if (m_cases[r][col] == objet)
                return {r + 1, col};
    // {0, -1} when the object is not a game cell, for example a title.
    return {0, -1};
}

bool GrillePoints::eventFilter(QObject *objet, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *souris = static_cast<QMouseEvent *>(event);
        const auto [ligne, colonne] = position(objet);
        // Other buttons, and objects that are not cells, go on to the base filter.
        if (souris->button() != Qt::LeftButton || colonne < 0)
            break;
        if (event->type() == QEvent::MouseButtonDblClick)
            Q_EMIT double_clic(ligne, colonne);
        else
            Q_EMIT clic(ligne, colonne);
        // The press is consumed, so the label does not handle it as well.
        return true;
    }
    case QEvent::Enter:
    case QEvent::Leave: {
        const auto [ligne, colonne] = position(objet);
        if (colonne >= 0) {
            if (event->type() == QEvent::Enter)
                Q_EMIT entree(ligne, colonne);
            else
                Q_EMIT sortie(ligne, colonne);
        }
        // Enter and leave are reported but not consumed.
        break;
    }
    case QEvent::Wheel:
        // The wheel over a cell scrolls as it does over the grid, and is consumed there.
        roule(static_cast<QWheelEvent *>(event)->angleDelta().y() / 120);
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(objet, event);
}
