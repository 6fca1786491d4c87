/*
 * Replays a recorded print job onto a QPainter. Twips are converted to device units, and each
 * requested cell height becomes a font em size from the family's measured ratios. `dessine_pages`
 * makes one Conversion and one PolicesImprimees for the whole job, and a fresh Dessin for each
 * page. Dessin gathers strokes that join end to start with the same pen into one polyline. Any
 * text or image, and the end of the page, flushes that polyline first, so the recorded drawing
 * order is kept.
 */
#include "printing/pages_imprimees.h"

#include "common/Polices.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPolygonF>
#include <optional>

namespace {

struct Rapports
{
    double cellule = 1; // cell height / em
    double ascent = 1;  // ascent / em
};

// Measured once per family and weight, at a large size so that no hinting
// rounds them.
Rapports rapports(const QString &famille, bool gras)
{
    // The cache is keyed by family plus a weight suffix and lasts for the whole program, so every
    // printout reuses the ratios.
    static QHash<QString, Rapports> cache;
    const QString cle = famille + (gras ? QStringLiteral("|g") : QStringLiteral("|n"));
    const auto it = cache.constFind(cle);
    if (it != cache.constEnd())
        return *it;
    constexpr int reference = 1000;
    QFont f(famille);
    f.setBold(gras);
    f.setPixelSize(reference);
    const QFontMetricsF m(f);
    Rapports r;
    // A font reporting no height keeps both ratios at 1, so its em then equals the cell height
    // asked.
    if (m.ascent() + m.descent() > 0) {
        r.cellule = (m.ascent() + m.descent()) / reference;
        r.ascent = m.ascent() / reference;
    }
    cache.insert(cle, r);
    return r;
}

} // namespace

MesurePolice mesure_police(const PoliceImprimee &police)
{
    MesurePolice m;
    m.famille = Polices::famille(police.nom);
    const Rapports r = rapports(m.famille, police.gras);
    // Example: a 12-point cell with a cell ratio of 1.15 gives an em of about 10.43 points; an
    // ascent ratio of 0.9 then gives an ascent of about 9.39 points.
    m.em = police.taille / r.cellule;
    m.ascent = m.em * r.ascent;
    return m;
}

const PolicesImprimees::Police &PolicesImprimees::police(const PoliceImprimee &demandee)
{
    // Looks the font up by family name, cell size and weight. A miss appends a new entry, and that
    // append may reallocate the vector, which is why the returned reference lasts only until the
    // next call.
    for (const Police &p : m_polices)
        if (p.demandee == demandee)
            return p;
    const MesurePolice m = mesure_police(demandee);
    m_polices.push_back({demandee, m, Polices::police(m.famille, m.em, demandee.gras)});
    return m_polices.back();
}

namespace {

// Device coordinates of twips (y upwards, origin top-left).
class Conversion
{
public:
    explicit Conversion(const QPaintDevice &device)
        : m_kx(device.logicalDpiX() / 1440.0), m_ky(device.logicalDpiY() / 1440.0)
    {
    }
    // Twips y is zero or negative going down the page, so negating it gives the downward device y.
    // Example: at 600 dpi, (1440, -2880) twips maps to (600, 1200).
    QPointF point(QPoint twips) const { return QPointF(twips.x() * m_kx, -twips.y() * m_ky); }
    // Uses the horizontal factor only, including where a vertical offset is converted.
    double longueur(double twips) const { return twips * m_kx; }
    QRectF boite(const QRect &twips) const
    {
        // The corner goes through `point`, so its y is negated, while the size stays positive.
        return QRectF(point(twips.topLeft()), QSizeF(twips.width() * m_kx, twips.height() * m_ky));
    }

private:
    double m_kx;
    double m_ky;
};

class Dessin
{
public:
    Dessin(QPainter &painter, const Conversion &conversion, PolicesImprimees &polices)
        : m_p(painter), m_c(conversion), m_polices(polices)
    {
    }

    void operator()(const TraitImprime &t)
    {
        // A stroke extends the current polyline only when it starts where the last one ended and
        // uses the same pen; otherwise the gathered polyline is drawn first.
        if (!m_trace.isEmpty() && (t.de != m_fin || !(t.crayon == m_crayon)))
            termine();
        if (m_trace.isEmpty()) {
            m_crayon = t.crayon;
            m_trace.append(m_c.point(t.de));
        }
        m_trace.append(m_c.point(t.a));
        m_fin = t.a;
    }

    void operator()(const TexteImprime &t)
    {
        termine();
        if (t.texte.isEmpty())
            return;
        // The font is changed only when the requested one differs from the last one set.
        // `m_police` starts empty in each Dessin, so the first text of every page sets it.
        if (!m_police || !(*m_police == t.police)) {
            m_police = t.police;
            const PolicesImprimees::Police &p = m_polices.police(t.police);
            m_mesure = p.mesure;
            m_p.setFont(p.font);
        }
        m_p.setPen(Qt::black);
        const QPointF haut = m_c.point(t.position);
        // The text is positioned by the top of its cell, so the baseline lies one ascent lower.
        // The ascent is in points, times 20 to get twips, then converted to device units.
        const QPointF base(haut.x(), haut.y() + m_c.longueur(m_mesure.ascent * 20));
        // Only a factor below 1 narrows the text. Narrowing scales around the baseline start, so
        // the text keeps its left edge; larger factors draw unscaled.
        if (t.echelle >= 1) {
            m_p.drawText(base, t.texte);
            return;
        }
        m_p.save();
        m_p.translate(base);
        m_p.scale(t.echelle, 1);
        m_p.drawText(QPointF(0, 0), t.texte);
        m_p.restore();
    }

    void operator()(const ImageImprimee &i)
    {
        termine();
        m_p.drawImage(m_c.boite(i.boite), i.image);
    }

    // Draws the strokes gathered so far.
    void termine()
    {
        // With nothing gathered there is nothing to draw; every stroke adds at least two points.
        if (m_trace.size() < 2) {
            m_trace.clear();
            return;
        }
        // Round ends and joins, as a wide solid printer pen.
        m_p.setPen(QPen(m_crayon.couleur, m_c.longueur(m_crayon.epaisseur), Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawPolyline(m_trace);
        m_trace.clear();
    }

private:
    QPainter &m_p;
    const Conversion &m_c;
    PolicesImprimees &m_polices;
    QPolygonF m_trace;
    CrayonImprime m_crayon;
    QPoint m_fin;
    std::optional<PoliceImprimee> m_police; // the painter's font
    MesurePolice m_mesure;
};

} // namespace

void dessine_pages(QPainter &painter, QPagedPaintDevice &device, const QList<PageImprimee> &pages)
{
    const Conversion conversion(device);
    PolicesImprimees polices;
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // A new device page comes before every page except the first, since drawing starts on the
        // device's current page.
        if (i > 0)
            device.newPage();
        // A fresh Dessin per page keeps strokes from joining across pages and resets the current
        // font, while the font cache is shared by all pages.
        Dessin dessin(painter, conversion, polices);
        for (const OperationImprimee &op : pages.at(i))
            std::visit(dessin, op);
        dessin.termine();
    }
}
