/*
 * Paints the bank grid as a single widget and turns pointer activity into cell signals. The
 * constructor fixes every cell's place once: column left edges and widths in m_x and m_l, row tops
 * in m_y, and the whole size. rect_cellule, cellule_en and paintEvent all read those lists. The
 * setters change m_cellules and ask for a repaint of only the touched area, so paintEvent redraws
 * just the rows its region meets. Pointer moves, leaving the widget and entering a child field all
 * go through survole, which signals the old cell's exit before the new cell's entry.
 */
#include "banks/grille_banque.h"

#include "common/Couleurs.h"
#include "common/Ecran.h"
#include "common/Polices.h"

#include <QChildEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

using namespace grille_adherents;

GrilleBanque::GrilleBanque(QWidget *parent, int dim_lettre, const QPixmap &figurine)
    : QWidget(parent)
    , m_police(Polices::police(QStringLiteral("arial"), dim_lettre, true))
    , m_figurine(figurine.isNull() ? figurine
                                   : figurine.scaled(figurine.size() / 5, Qt::KeepAspectRatio, Qt::SmoothTransformation))
    , m_cellules(NB_RANGEES, rangee_vide())
{
    setObjectName(QStringLiteral("grille_banque"));
    setMouseTracking(true);
    const QFontMetrics fm(m_police);
    int x = 0;
    for (int c = 0; c < NB_COLONNES; ++c) {
        // Even columns take a one-pixel margin on each side: the cell starts one pixel in, and x
        // moves on by the width plus two.
        const int marge = c % 2 == 0 ? 1 : 0;
        // A title wider than its column's characters widens the column, so
        // that every title can be read.
        int largeur = largeur_caracteres(m_police, colonnes().at(c).largeur);
        for (const QString &ligne : colonnes().at(c).titre.split(QLatin1Char('\n')))
            largeur = std::max(largeur, fm.horizontalAdvance(ligne));
        // The four extra pixels match the two-pixel inset on each side that paintEvent leaves
        // around the text.
        largeur += 4;
        m_x.append(x + marge);
        m_l.append(largeur);
        // With column 0 at 50 pixels, m_x[0] is 1 and x becomes 52; odd column 1 then starts right
        // at 52.
        x += largeur + 2 * marge;
    }
    m_hauteur_cellule = fm.height() + 2;
    // Three line spacings give room for a title that "\n" splits into up to three lines.
    m_hauteur_titres = 3 * fm.lineSpacing() + 2;
    int y = m_hauteur_titres;
    for (int r = 0; r < NB_RANGEES; ++r) {
        // Grid row r + 1: the odd ones have a margin above and below.
        const int marge = (r + 1) % 2 == 1 ? 1 : 0;
        m_y.append(y + marge);
        // Row 0 (grid row 1, odd) starts one pixel below the titles and takes two pixels more than
        // a cell; row 1 follows without margin.
        y += m_hauteur_cellule + 2 * marge;
    }
    m_taille = QSize(x, y);
    setFixedSize(m_taille);
}

QSize GrilleBanque::sizeHint() const { return m_taille; }

const CaseGrille &GrilleBanque::cellule(int rangee, int colonne) const { return m_cellules.at(rangee).at(colonne); }

void GrilleBanque::met_cellule(int rangee, int colonne, const CaseGrille &contenu)
{
    // rangee must lie in 0–14 and colonne in 0–11; only that cell's rectangle is repainted.
    m_cellules[rangee][colonne] = contenu;
    update(rect_cellule(rangee, colonne));
}

void GrilleBanque::met_texte(int rangee, int colonne, const QString &texte)
{
    m_cellules[rangee][colonne].texte = texte;
    update(rect_cellule(rangee, colonne));
}

void GrilleBanque::met_rangee(int rangee, const RangeeGrille &contenu)
{
    m_cellules[rangee] = contenu;
    update(0, m_y.at(rangee), width(), m_hauteur_cellule);
}

void GrilleBanque::vide_cellules()
{
    // The fill keeps all 15 rows and resets their colours as well as their texts.
    m_cellules.fill(rangee_vide());
    update();
}

QStringList GrilleBanque::textes_rangee(int rangee) const
{
    QStringList textes;
    for (const CaseGrille &c : m_cellules.at(rangee))
        textes.append(c.texte);
    return textes;
}

void GrilleBanque::met_rangee_balayee(int rangee)
{
    if (rangee == m_rangee_balayee)
        return;
    // Both the row that loses the sweep and the row that gains it are repainted; -1 is skipped.
    for (const int r : {m_rangee_balayee, rangee})
        if (r >= 0)
            update(0, m_y.at(r), width(), m_hauteur_cellule);
    m_rangee_balayee = rangee;
}

void GrilleBanque::montre_colonne(int colonne, bool montree)
{
    // Removing before appending keeps at most one entry per column, so hiding a column twice needs
    // only one show to undo.
    m_cachees.removeAll(colonne);
    if (!montree)
        m_cachees.append(colonne);
    update();
}

QRect GrilleBanque::rect_cellule(int rangee, int colonne) const
{
    return QRect(m_x.at(colonne), m_y.at(rangee), m_l.at(colonne), m_hauteur_cellule);
}

QRect GrilleBanque::rect_titre(int colonne) const { return QRect(m_x.at(colonne), 0, m_l.at(colonne), m_hauteur_titres); }

int GrilleBanque::largeur_colonne(int colonne) const { return m_l.at(colonne); }

std::optional<QPoint> GrilleBanque::cellule_en(QPoint point) const
{
    for (int c = 0; c < NB_COLONNES; ++c) {
        // The hit zone is one pixel wider on each side so that the margins count as the cell;
        // hidden columns are skipped, so they catch nothing.
        if (point.x() < m_x.at(c) - 1 || point.x() >= m_x.at(c) + m_l.at(c) + 1 || m_cachees.contains(c))
            continue;
        // Any point in the title band over a shown column gives row -1.
        if (point.y() >= 0 && point.y() < m_hauteur_titres)
            return QPoint(c, -1);
        for (int r = 0; r < NB_RANGEES; ++r)
            if (point.y() >= m_y.at(r) - 1 && point.y() < m_y.at(r) + m_hauteur_cellule + 1)
                return QPoint(c, r);
    }
    return std::nullopt;
}

void GrilleBanque::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setClipRegion(event->region());
    // The grey75 background is what shows between the cells as thin lines.
    p.fillRect(rect(), Couleurs::couleurX11(QStringLiteral("grey75")));
    p.setFont(m_police);

    if (event->region().intersects(QRect(0, 0, width(), m_hauteur_titres))) {
        p.setPen(Couleurs::couleurX11(QStringLiteral("grey25")));
        for (int c = 0; c < NB_COLONNES; ++c) {
            if (m_cachees.contains(c))
                continue;
            const QRect r = rect_titre(c);
            // Column 11's title is the figurine, centred and resting on the bottom of the title
            // band; a null figurine falls back to the text title.
            if (c == COLONNE_MARQUE && !m_figurine.isNull())
                p.drawPixmap(r.x() + (r.width() - m_figurine.width()) / 2, r.bottom() + 1 - m_figurine.height(), m_figurine);
            else
                p.drawText(r, Qt::AlignHCenter | Qt::AlignBottom, colonnes().at(c).titre);
        }
    }

    const QColor balayage = Couleurs::couleurX11(COUL_BALAYAGE);
    for (int r = 0; r < NB_RANGEES; ++r) {
        if (!event->region().intersects(QRect(0, m_y.at(r), width(), m_hauteur_cellule)))
            continue;
        for (int c = 0; c < NB_COLONNES; ++c) {
            if (m_cachees.contains(c))
                continue;
            const CaseGrille &cellule = m_cellules.at(r).at(c);
            const QRect rc = rect_cellule(r, c);
            // The swept row overrides every cell's own background; a colour name that does not
            // resolve falls back to ivory.
            const QColor fond = r == m_rangee_balayee ? balayage : Couleurs::couleurX11(cellule.fond);
            p.fillRect(rc, fond.isValid() ? fond : Couleurs::couleurX11(FOND_CASE));
            if (cellule.texte.isEmpty())
                continue;
            const QColor encre = Couleurs::couleurX11(cellule.encre);
            p.setPen(encre.isValid() ? encre : Couleurs::couleurX11(ENCRE_CASE));
            const Qt::Alignment alignement =
                (colonnes().at(c).centree ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
            p.save();
            // The clip keeps long text inside its cell; save and restore stop it from narrowing
            // later cells.
            p.setClipRect(rc, Qt::IntersectClip);
            p.drawText(rc.adjusted(2, 0, -2, 0), alignement | Qt::TextSingleLine, cellule.texte);
            p.restore();
        }
    }
}

void GrilleBanque::survole(std::optional<QPoint> cellule)
{
    // Staying on the same cell sends nothing.
    if (cellule == m_survolee)
        return;
    const std::optional<QPoint> avant = m_survolee;
    m_survolee = cellule;
    // The point holds the column in x and the row in y, so the signals get (row, column).
    if (avant)
        Q_EMIT sortie_cellule(avant->y(), avant->x());
    if (cellule)
        Q_EMIT entree_cellule(cellule->y(), cellule->x());
}

void GrilleBanque::mouseMoveEvent(QMouseEvent *event) { survole(cellule_en(event->position().toPoint())); }

void GrilleBanque::leaveEvent(QEvent *) { survole(std::nullopt); }

void GrilleBanque::mousePressEvent(QMouseEvent *event)
{
    const auto cellule = cellule_en(event->position().toPoint());
    if (!cellule)
        return;
    if (cellule->y() < 0)
        Q_EMIT clic_titre(cellule->x());
    else
        Q_EMIT clic_cellule(cellule->y(), cellule->x(), event->button(), event->modifiers());
}

void GrilleBanque::wheelEvent(QWheelEvent *event)
{
    // One notch is 120 eighths of a degree; a wheel turned away from the
    // user moves the view towards the top.
    m_reste_molette += event->angleDelta().y();
    // Partial notches add up: two turns of 60 give 0 and then 1 notch, so molette(-1) is sent. A
    // negative delta truncates towards zero and keeps a negative remainder.
    const int crans = m_reste_molette / 120;
    m_reste_molette -= crans * 120;
    if (crans != 0)
        Q_EMIT molette(-crans);
    event->accept();
}

void GrilleBanque::childEvent(QChildEvent *event)
{
    // A field laid over a cell (the entry field) counts as that cell for the
    // pointer.
    if (event->added() && event->child()->isWidgetType())
        event->child()->installEventFilter(this);
    QWidget::childEvent(event);
}

bool GrilleBanque::eventFilter(QObject *objet, QEvent *event)
{
    if (event->type() == QEvent::Enter)
        if (auto *champ = qobject_cast<QWidget *>(objet))
            survole(cellule_en(champ->geometry().center()));
    // The event is not consumed, so the child still gets it.
    return QWidget::eventFilter(objet, event);
}
