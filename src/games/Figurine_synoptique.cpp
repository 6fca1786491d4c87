/*
 * Draws a small diagram, given whole at construction, in a widget of its fixed size. Layers follow
 * the drawing order: a framed light background, then the lines smoothed through their points with
 * optional arrowheads, then circles over them, then texts on top. A click hides the widget.
 */
#include "games/Figurine_synoptique.h"

#include "common/Couleurs.h"
#include "common/Polices.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

using namespace figurine_synoptique;

namespace {

// A smooth path through the points: straight for two, through the middle
// points' midpoints otherwise.
QPainterPath chemin(const QList<QPointF> &p)
{
    // The path needs at least two points. With three, one quadratic curve bends at the middle
    // point and ends at the last; with four, the first curve ends halfway between points 1 and 2
    // and the second at point 3.
    QPainterPath c(p.first());
    if (p.size() == 2) {
        c.lineTo(p.last());
        return c;
    }
    for (int i = 1; i + 1 < p.size(); ++i) {
        const QPointF fin = i + 2 == p.size() ? p.at(i + 1) : (p.at(i) + p.at(i + 1)) / 2;
        c.quadTo(p.at(i), fin);
    }
    return c;
}

// An arrowhead 6 pixels to its tip, 8 to its wing ends, wings 2 pixels beyond the line.
void pointe(QPainter &pt, const QPointF &de, const QPointF &a, const QColor &couleur, int largeur)
{
    // The arrowhead points along the direction from `de` to `a`.
    const double angle = std::atan2(a.y() - de.y(), a.x() - de.x());
    const auto point = [&](double recul, double ecart) {
        return a + QPointF(-recul * std::cos(angle) - ecart * std::sin(angle), -recul * std::sin(angle) + ecart * std::cos(angle));
    };
    const double aile = largeur / 2.0 + 2;
    const QPolygonF tete{a, point(8, aile), point(6, 0), point(8, -aile)};
    pt.setBrush(couleur);
    pt.setPen(Qt::NoPen);
    pt.drawPolygon(tete);
}

} // namespace

Figurine_synoptique::Figurine_synoptique(QWidget *parent, Figure figure) : QWidget(parent), m_figure(std::move(figure))
{
    setObjectName(QStringLiteral("figurine_synoptique"));
    setFixedSize(m_figure.largeur, m_figure.hauteur);
    setCursor(Qt::PointingHandCursor);
}

void Figurine_synoptique::paintEvent(QPaintEvent *)
{
    QPainter pt(this);
    pt.setRenderHint(QPainter::Antialiasing);
    pt.fillRect(rect(), Couleurs::couleurX11(QStringLiteral("grey98")));
    pt.setPen(QPen(Couleurs::couleurX11(QStringLiteral("grey60")), 3));
    // The frame is inset so its 3-pixel pen stays inside the widget.
    pt.drawRect(rect().adjusted(1, 1, -2, -2));
    for (const Trait &t : m_figure.traits) {
        const QColor c = Couleurs::couleurX11(t.couleur);
        pt.setPen(QPen(c, t.largeur));
        pt.setBrush(Qt::NoBrush);
        pt.drawPath(chemin(t.points));
        if (t.fleche)
            pointe(pt, t.points.at(t.points.size() - 2), t.points.last(), c, t.largeur);
    }
    for (const Rond &r : m_figure.ronds) {
        pt.setPen(QPen(Qt::black, 1));
        pt.setBrush(Couleurs::couleurX11(r.fond));
        pt.drawEllipse(r.centre, r.r, r.r);
    }
    for (const Texte &t : m_figure.textes) {
        pt.setFont(Polices::arial(t.taille, t.gras));
        pt.setPen(Couleurs::couleurX11(t.couleur));
        if (t.centre) {
            // A centred text is centred in a 200 by 40 box around its position.
            const QRectF zone(t.pos.x() - 100, t.pos.y() - 20, 200, 40);
            pt.drawText(zone, Qt::AlignCenter, t.texte);
        } else {
            pt.drawText(t.pos, t.texte);
        }
    }
}

void Figurine_synoptique::mousePressEvent(QMouseEvent *) { hide(); }
