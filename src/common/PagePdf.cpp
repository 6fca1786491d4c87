/*
 * Draws A4 pages in PDF coordinates into a file that only replaces its target when save()
 * succeeds. The constructor opens the atomic file, points a 72 dpi QPdfWriter at it and starts the
 * painter. Every drawing call goes through page(), which begins a new page only when something is
 * drawn after showPage() and returns null once saved. Text is fitted with texte_en_boite::ajuste
 * using the cached MesureTextes widths, kept inside the margins and squeezed horizontally when too
 * wide; shapes convert bottom-left coordinates with box() and point().
 */
#include "common/PagePdf.h"

#include "common/Couleurs.h"
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Polices.h"
#include "common/TexteEnBoite.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace {

// An unknown colour name is logged and drawn black rather than failing the page; alpha outside
// 0..1 is clamped.
QColor couleur(const QString &name, double alpha)
{
    QColor c = Couleurs::couleurPdf(name);
    if (!c.isValid()) {
        qWarning("Couleur inconnue « %s » : noir", qPrintable(name));
        c = Qt::black;
    }
    c.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

const QString policeDeDepart = QStringLiteral("Helvetica");

} // namespace

PagePdf::PagePdf(const QString &path, QPageLayout::Orientation orientation)
    : m_path(path), m_font(Polices::police(policeDeDepart, 12))
{
    // The target's folder is made first, because the temporary file is written beside it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    m_file = std::make_unique<FichierAtomique>(path);
    m_file->ouvre();
    // The writer writes into the atomic file's device, not into `path` itself, so nothing reaches
    // `path` until commit().
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setCreator(QStringLiteral("Carreau"));
    m_writer->setTitle(QFileInfo(path).completeBaseName());
    // 72 dots per inch: one device unit is one point.
    m_writer->setResolution(72);
    // Zero margins make the device rectangle the whole page, so PDF coordinates map onto it one to
    // one.
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0)));
    const QRectF page = m_writer->pageLayout().fullRect(QPageLayout::Point);
    m_width = page.width();
    m_height = page.height();
    m_painter = std::make_unique<QPainter>();
    // When the painter cannot begin, the CarreauError thrown here is the constructor's failure
    // that the header describes.
    if (!m_painter->begin(m_writer.get())) {
        qWarning("Création impossible de %s : le dessin ne démarre pas", qPrintable(path));
        throw CarreauError(QStringLiteral("Le fichier PDF %1 ne peut pas être créé.").arg(QFileInfo(path).fileName()));
    }
}

// Without save(), the painter ends into the temporary file, which is then
// discarded.
PagePdf::~PagePdf() = default;

void PagePdf::setFont(const QString &name, double size)
{
    QFont f = m_mesures.police(name, size);
    // An unchanged font keeps its cached ascent and descent; any other font clears them so
    // hautEtBas() measures again.
    if (f == m_font)
        return;
    m_font = std::move(f);
    m_hautEtBas.reset();
}

void PagePdf::setFillColor(const QString &name, double alpha) { m_fill = couleur(name, alpha); }
void PagePdf::setFillRgb(const QColor &colour) { m_fill = colour; }
void PagePdf::setStrokeColor(const QString &name, double alpha) { m_stroke = couleur(name, alpha); }
void PagePdf::setStrokeRgb(const QColor &colour) { m_stroke = colour; }
void PagePdf::setLineWidth(double width) { m_lineWidth = std::max(0.0, width); }

void PagePdf::setDash(double on, double off)
{
    m_dashOn = std::max(0.0, on);
    m_dashOff = std::max(0.0, off);
}

void PagePdf::setDash() { m_dashOn = m_dashOff = 0; }

QPainter *PagePdf::page()
{
    if (m_saved)
        return nullptr;
    // The first page exists from begin(); later pages come only when showPage() was called after
    // drawing, so a showPage() on an empty page adds no blank page.
    if (m_pageDue) {
        m_writer->newPage();
        m_pageDue = false;
    }
    m_pageDrawn = true;
    return m_painter.get();
}

QPainter *PagePdf::pageForText()
{
    QPainter *p = page();
    if (p) {
        p->setFont(m_font);
        p->setPen(QPen(m_fill));
    }
    return p;
}

QPainter *PagePdf::pageForShape(bool stroke, bool fill)
{
    QPainter *p = page();
    if (!p)
        return nullptr;
    if (stroke) {
        // Butt caps and mitred joins, as a PDF draws by default.
        QPen pen(m_stroke, m_lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        if (m_dashOn > 0 || m_dashOff > 0) {
            // Qt expresses dash lengths in pen widths, so points are divided by the width: width
            // 2, on 6 and off 3 gives {3, 1.5}. An on length of 0 is kept at 0.01 points, and a
            // zero width counts as 1.
            const double unit = m_lineWidth > 0 ? m_lineWidth : 1; // Qt counts dashes in pen widths
            pen.setDashPattern({std::max(m_dashOn, 0.01) / unit, m_dashOff / unit});
        }
        p->setPen(pen);
    } else {
        p->setPen(Qt::NoPen);
    }
    p->setBrush(fill ? QBrush(m_fill) : QBrush(Qt::NoBrush));
    return p;
}

QRectF PagePdf::box(double x, double y, double width, double height) const
{
    // PDF y runs upward from the bottom: on an 842-point page, box(10, 20, 100, 50) becomes
    // QRectF(10, 772, 100, 50). normalized() turns a negative width or height into a positive one.
    return QRectF(x, m_height - y - height, width, height).normalized();
}

void PagePdf::drawStringInBox(double x, double y, double width, const QString &text, Alignement alignement)
{
    QPainter *p = pageForText();
    if (!p || text.isEmpty())
        return;
    double gauche = x;
    double droite = x + std::max(0.0, width);
    // A box wholly in a margin is moved inside it: its text is kept.
    const double largeur = droite - gauche;
    // Example: on a 595-point page, a 40-point box at x = 590 starts inside the right margin, so
    // it is moved to end exactly at 595 − MARGE. A box only partly in a margin is trimmed by the
    // two lines after the centre instead.
    if (largeur > 0 && (gauche >= m_width - MARGE || droite <= MARGE)) {
        gauche = std::clamp(gauche, MARGE, std::max(MARGE, m_width - MARGE - largeur));
        droite = gauche + largeur;
    }
    // The centre is taken before the trim, so centred text stays centred on the box as given for
    // as long as it fits between the trimmed edges.
    const double centre = (gauche + droite) / 2;
    gauche = std::max(gauche, MARGE);
    droite = std::min(droite, m_width - MARGE);
    const texte_en_boite::TexteAjuste a = texte_en_boite::ajuste(
        text, droite - gauche, [this](const QString &t) { return m_mesures.largeur(t, m_font); });
    if (a.texte.isEmpty())
        return;
    double debut = gauche;
    if (alignement == Alignement::Droite)
        debut = droite - a.largeur;
    else if (alignement == Alignement::Centre)
        debut = std::clamp(centre - a.largeur / 2, gauche, droite - a.largeur);
    // Nor past the top or bottom margin; a PDF reader may take the letters a
    // little higher and lower than the font's own ascent and descent.
    const auto [haut, bas] = hautEtBas();
    // The baseline is clamped so that the ascent stays below the top margin and the descent above
    // the bottom margin; when the page is too short for both, the bottom limit wins.
    y = std::clamp(y, MARGE + bas, std::max(MARGE + bas, m_height - MARGE - haut));
    if (a.echelle >= 1) {
        p->drawText(point(debut, y), a.texte);
        return;
    }
    // Text too wide for its box is squeezed only horizontally. The translation comes before the
    // scale so that the squeeze does not move the starting point.
    p->save();
    p->translate(point(debut, y));
    p->scale(a.echelle, 1.0);
    p->drawText(QPointF(0, 0), a.texte);
    p->restore();
}

std::pair<double, double> PagePdf::hautEtBas()
{
    if (!m_hautEtBas) {
        const QFontMetricsF mesure(m_font, m_writer.get());
        const double taille = m_font.pointSizeF();
        // The font's metrics are raised to at least 0.95 and 0.25 of its point size, which allows
        // for readers that draw letters past the font's own ascent and descent.
        m_hautEtBas = std::pair(std::max(mesure.ascent(), 0.95 * taille), std::max(mesure.descent(), 0.25 * taille));
    }
    return *m_hautEtBas;
}

double PagePdf::stringWidth(const QString &text, const QString &fontName, double size) const
{
    return m_mesures.largeur(text, fontName, size);
}

void PagePdf::line(double x1, double y1, double x2, double y2)
{
    if (QPainter *p = pageForShape(true, false))
        p->drawLine(point(x1, y1), point(x2, y2));
}

void PagePdf::rect(double x, double y, double width, double height, bool stroke, bool fill)
{
    // With neither stroke nor fill nothing is drawn, and no pending page is started for it.
    if (!stroke && !fill)
        return;
    if (QPainter *p = pageForShape(stroke, fill))
        p->drawRect(box(x, y, width, height));
}

void PagePdf::roundRect(double x, double y, double width, double height, double radius, bool stroke, bool fill)
{
    if (!stroke && !fill)
        return;
    if (QPainter *p = pageForShape(stroke, fill))
        p->drawRoundedRect(box(x, y, width, height), radius, radius, Qt::AbsoluteSize);
}

void PagePdf::drawImage(const QImage &image, double x, double y, double width, double height, bool keepAspect)
{
    if (image.isNull())
        return;
    QRectF target = box(x, y, width, height);
    if (keepAspect) {
        // The image is fitted inside the box and centred. Example: a 200 × 100 image in a 100 ×
        // 100 box is scaled by 0.5 to 100 × 50, leaving 25 points above and below.
        const double scale = std::min(target.width() / image.width(), target.height() / image.height());
        const QSizeF size(image.width() * scale, image.height() * scale);
        target = QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
    }
    if (QPainter *p = page())
        p->drawImage(target, image);
}

void PagePdf::showPage()
{
    if (m_pageDrawn) {
        m_pageDue = true;
        m_pageDrawn = false;
    }
}

void PagePdf::save()
{
    if (m_saved)
        return;
    // m_saved is set before end(), so after a failed save a second save() returns at once and
    // page() gives null: nothing more is drawn or written.
    m_saved = true;
    if (m_painter->end()) {
        m_file->commit();
    } else {
        qWarning("Écriture impossible de %s : le dessin ne se termine pas", qPrintable(m_path));
        m_file->abandonne();
        throw CarreauError(QStringLiteral("Le fichier PDF %1 n'a pas pu être enregistré ; "
                                          "s'il est ouvert dans un autre programme, fermez-le puis recommencez.")
                               .arg(QFileInfo(m_path).fileName()));
    }
}
