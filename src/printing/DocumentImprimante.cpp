/*
 * Records a printout, while the drawing calls run, as per-page lists of strokes, texts and images
 * in twips. Painting is left to the subclass's imprime, which end_document calls once.
 * begin_document resets the pens, pages and flags and calls prepare. page opens a new page on the
 * first drawing after end_page, so a page exists only once something is drawn on it. Texts are
 * fitted to their box, kept within the printable width, and measured with a font looked up once
 * per setfont. The static helpers map the A4 layout onto a real sheet: vers_la_feuille gives the
 * scale and offset, and place_sur_la_feuille applies them to a painter.
 */
#include "printing/DocumentImprimante.h"

#include "common/Erreur.h"
#include "common/PagePdf.h"
#include "common/TexteEnBoite.h"

#include <QHash>
#include <QPainter>
#include <algorithm>
#include <cmath>

QColor couleur_crayon(const QString &nom)
{
    // Windows COLORREF values of the printouts' pens, as red, green, blue.
    static const QHash<QString, QColor> table = {
        {QStringLiteral("black"), QColor(0, 0, 0)},        {QStringLiteral("red"), QColor(255, 0, 0)},
        {QStringLiteral("green"), QColor(0, 255, 0)},      {QStringLiteral("blue"), QColor(0, 0, 255)},
        {QStringLiteral("cyan"), QColor(0, 255, 255)},     {QStringLiteral("magenta"), QColor(255, 0, 255)},
        {QStringLiteral("yellow"), QColor(255, 255, 0)},   {QStringLiteral("coulamoi"), QColor(0, 175, 0)},
    };
    // Names are trimmed and lowercased, so " Red " matches. A name outside the table throws rather
    // than falling back to some colour.
    const auto it = table.constFind(nom.trimmed().toLower());
    if (it == table.constEnd())
        throw CarreauError(QStringLiteral("Couleur de trait inconnue pour l'impression : « %1 ».").arg(nom));
    return *it;
}

QList<int> scalepos(const QList<double> &pos)
{
    QList<int> out;
    out.reserve(pos.size());
    for (qsizetype i = 0; i < pos.size(); ++i) {
        // Odd indices are y values and are negated. (10.5, 3.04) becomes 210 and -60, the second
        // truncated towards zero from -60.8.
        const double v = (i % 2 == 1 ? -pos.at(i) : pos.at(i)) * 20;
        out.append(static_cast<int>(std::trunc(v)));
    }
    return out;
}

namespace {

// scalepos of one point, without its lists: strokes come by the thousand.
QPoint twips(QPointF p)
{
    // Same rule as scalepos: (1.06, 2.5) becomes (21, -50).
    return QPoint(static_cast<int>(std::trunc(p.x() * 20)), static_cast<int>(std::trunc(-p.y() * 20)));
}

} // namespace

DocumentImprimante::DocumentImprimante(OptionsDocument options) : m_options(std::move(options)) {}

DocumentImprimante::~DocumentImprimante() = default;

const QString &DocumentImprimante::DESC_DEFAUT()
{
    static const QString desc = QStringLiteral("Carreau");
    return desc;
}

void DocumentImprimante::prepare(const QString &) {}

void DocumentImprimante::begin_document(const QString &desc, const QString &couleur_trait)
{
    // An unknown colour name throws here, before prepare touches the device.
    m_principal = CrayonImprime{couleur_crayon(couleur_trait), m_options.epaisseur_trait};
    if (m_options.trait_lignes)
        m_lignes = CrayonImprime{couleur_crayon(m_options.trait_lignes->couleur), m_options.trait_lignes->epaisseur};
    // The main pen is selected first; line switches to the line pen and text switches back.
    m_crayon_lignes = false;
    m_desc = desc;
    // m_commence is set only after prepare returns, so a device check that throws leaves a fresh
    // document unable to send anything.
    prepare(desc);
    m_pages.clear();
    m_page_ouverte = false;
    m_commence = true;
    m_termine = false;
}

PageImprimee &DocumentImprimante::page()
{
    if (!m_page_ouverte) {
        // Pages of one printout are much alike: start at the last one's size.
        const size_t taille = m_pages.isEmpty() ? 0 : m_pages.last().size();
        m_pages.append(PageImprimee());
        m_pages.last().reserve(taille);
        m_page_ouverte = true;
    }
    return m_pages.last();
}

void DocumentImprimante::ajoute_trait(QPoint a, QPoint b)
{
    // The line pen is used only when one is configured and the last selecting call was line.
    // rectangle keeps whichever pen was selected last.
    const CrayonImprime &crayon = m_crayon_lignes && m_lignes ? *m_lignes : m_principal;
    page().push_back(TraitImprime{a, b, crayon});
}

void DocumentImprimante::line(QPointF from, QPointF to)
{
    if (m_lignes)
        m_crayon_lignes = true;
    ajoute_trait(twips(from), twips(to));
}

void DocumentImprimante::rectangle(const QList<double> &box)
{
    QList<QPointF> coins;
    if (m_options.rectangle_deux_coins && box.size() == 4) {
        const double x1 = box.at(0), y1 = box.at(1), x2 = box.at(2), y2 = box.at(3);
        // The two corners give all four corners, in drawing order around the outline.
        coins = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    } else if (!m_options.rectangle_deux_coins && box.size() == 8) {
        for (int i = 0; i < 8; i += 2)
            coins.append(QPointF(box.at(i), box.at(i + 1)));
    } else {
        qWarning("Rectangle ignoré : %lld valeurs", static_cast<long long>(box.size()));
        return;
    }
    // Each corner joins the next and the last wraps round to the first, giving four strokes.
    for (int i = 0; i < 4; ++i)
        ajoute_trait(twips(coins.at(i)), twips(coins.at((i + 1) % 4)));
}

void DocumentImprimante::text(QPointF coin, double largeur, const QString &texte, Alignement alignement)
{
    m_crayon_lignes = false;
    // The box is clipped to the printable width. A box from x = -10 with width 600 on a 576-point
    // zone runs from 0 to 576.
    const double gauche = std::max(coin.x(), 0.0);
    const double droite = std::min(coin.x() + largeur, largeur_zone());
    const texte_en_boite::TexteAjuste a =
        texte_en_boite::ajuste(texte, droite - gauche, [this](const QString &t) { return largeur_texte(t); });
    // Nothing is recorded when fitting leaves no text to write.
    if (a.texte.isEmpty())
        return;
    // Centred example: a box from 100 to 300 with a fitted width of 50 puts x at 100 + (200 - 50)
    // / 2 = 175.
    double x = alignement == Alignement::Gauche  ? gauche
               : alignement == Alignement::Droite ? droite - a.largeur
                                                  : gauche + (droite - gauche - a.largeur) / 2;
    double y = coin.y();
    if (m_options.texte_au_point_entier) {
        x = std::trunc(x);
        y = std::trunc(y);
    }
    page().push_back(TexteImprime{twips(QPointF(x, y)), a.texte, m_police, a.echelle});
}

void DocumentImprimante::text(QPointF coin, double largeur, qint64 nombre, Alignement alignement)
{
    text(coin, largeur, QString::number(nombre), alignement);
}

void DocumentImprimante::setfont(const QString &name, double size, std::optional<bool> bold)
{
    // Without a bold argument, the option's default weight applies. The measuring font is dropped
    // so the next width is taken in the new font.
    m_police = PoliceImprimee{name, size, bold.value_or(m_options.gras_par_defaut)};
    m_police_mesuree.reset();
}

void DocumentImprimante::image(QPointF position, const QImage &image, QSizeF size)
{
    const QPoint coin = twips(position);
    // scalepos negates the height and it is negated back here, so a 30 by 30 point image gives a
    // 600 by 600 twip rectangle.
    const QList<int> taille = scalepos({size.width(), size.height()});
    page().push_back(ImageImprimee{QRect(coin, QSize(taille.at(0), -taille.at(1))), image});
}

double DocumentImprimante::largeur_texte(const QString &texte) const
{
    // The font is looked up once after each setfont and kept. m_mesures caches widths per text and
    // font.
    if (!m_police_mesuree)
        m_police_mesuree = m_polices.police(m_police).font;
    return m_mesures.largeur(texte, *m_police_mesuree);
}

double DocumentImprimante::largeur_zone() const { return zone_a4(m_options.orientation == 2).width(); }

// 576 by 826 points upright, swapped for landscape.
QSizeF DocumentImprimante::zone_a4(bool paysage) { return paysage ? QSizeF(826, 576) : QSizeF(576, 826); }

namespace {

// Where a layout may stand on a sheet, in points from the paper's corner:
// the margin kept on every edge of the paper, and what the device prints.
QRectF zone_de_la_feuille(const QPageLayout &mise_en_page)
{
    const QRectF imprimable = mise_en_page.paintRect(QPageLayout::Point);
    const double m = PagePdf::MARGE;
    const QRectF zone = QRectF(mise_en_page.fullRect(QPageLayout::Point)).adjusted(m, m, -m, -m).intersected(imprimable);
    // When the margins leave nothing inside the printable area, the whole printable area is used
    // instead.
    return zone.isEmpty() ? imprimable : zone;
}

} // namespace

QTransform DocumentImprimante::vers_la_feuille(const QPageLayout &mise_en_page)
{
    const QRectF zone = zone_de_la_feuille(mise_en_page);
    const QSizeF voulue = zone_a4(mise_en_page.orientation() == QPageLayout::Landscape);
    // k is at most 1, so the layout is never enlarged. A 523 by 770 point zone in portrait gives k
    // = min(1, 523/576, 770/826) ≈ 0.908.
    const double k = std::min({1.0, zone.width() / voulue.width(), zone.height() / voulue.height()});
    return QTransform(k, 0, 0, k, zone.left(), zone.top());
}

double DocumentImprimante::largeur_sur_la_feuille(const QPageLayout &mise_en_page)
{
    // Dividing the zone's width by the scale gives layout points: a 523-point zone at k ≈ 0.908
    // holds about 576.
    return zone_de_la_feuille(mise_en_page).width() / vers_la_feuille(mise_en_page).m11();
}

void DocumentImprimante::place_sur_la_feuille(QPainter &painter, const QPageLayout &mise_en_page, int dpi_x, int dpi_y)
{
    const QTransform t = vers_la_feuille(mise_en_page);
    const QPointF imprimable = mise_en_page.paintRect(QPageLayout::Point).topLeft();
    // The painter starts at the printable area's corner, so the offset is measured from there and
    // turned from points into device pixels at 72 points per inch. Scaling comes after the
    // translation, so the offset itself is not scaled.
    painter.translate((t.dx() - imprimable.x()) * dpi_x / 72.0, (t.dy() - imprimable.y()) * dpi_y / 72.0);
    painter.scale(t.m11(), t.m22());
}

void DocumentImprimante::end_page() { m_page_ouverte = false; }

void DocumentImprimante::end_document()
{
    m_page_ouverte = false;
    // Calling this before begin_document, or a second time, does nothing, so the job is handed
    // over at most once. An open page is closed either way.
    if (!m_commence || m_termine)
        return;
    m_termine = true;
    imprime(m_pages, m_desc);
}

void imprime_document(const FabriqueDocument &fabrique, const OptionsDocument &options, const QString &couleur_trait,
                      const std::function<void(DocumentImprimante &)> &dessin)
{
    // The drawing runs between begin and end. If it throws, end_document is never reached and
    // nothing is sent.
    const std::unique_ptr<DocumentImprimante> doc = fabrique(options);
    doc->begin_document(DocumentImprimante::DESC_DEFAUT(), couleur_trait);
    dessin(*doc);
    doc->end_page();
    doc->end_document();
}
