#pragma once

#include "common/MesureTextes.h"
#include "common/SurfaceDessin.h"
#include "printing/pages_imprimees.h"

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <functional>
#include <memory>
#include <optional>

class QPainter;

// The second pen of a printout: `line` draws with it.
struct TraitLignes
{
    QString couleur;     // a pen colour name (see couleur_crayon)
    int epaisseur = 5;   // twips
};

// How a printout talks to its printer, fixed when the document is made.
struct OptionsDocument
{
    QString printer;        // empty: the default printer
    QString papersize;      // empty: the printer's default paper
    int orientation = 0;    // 0 the printer's default, 1 portrait, 2 landscape
    int epaisseur_trait = 5;               // main pen width, twips
    std::optional<TraitLignes> trait_lignes;
    bool rectangle_deux_coins = false;     // rectangle(x1, y1, x2, y2) instead of four points
    bool gras_par_defaut = true;           // weight of setfont without its bold argument
    bool texte_au_point_entier = true;     // text positions truncated to whole points
};

// The named pen colours of the printouts ("Black", "Red", "Green", "Blue",
// "Cyan", "Magenta", "Yellow", "coulamoi"; case ignored). Throws CarreauError
// for any other name.
QColor couleur_crayon(const QString &nom);

// Points (x, y, x, y, …) from the top-left of the printable area, y downwards,
// to device twips: y negated, every value times 20, truncated towards zero.
QList<int> scalepos(const QList<double> &pos);

// One print job laid out in points from the top-left corner of the printable
// area, x to the right, y downwards; font sizes are cell heights. A text is
// only ever written into its box (its column or cell), which it never leaves,
// nor the printable area: too long, it is narrowed, then cut. The drawing is
// recorded page by page and handed whole to the device by end_document(), so
// a printout that fails half-way never leaves a half job in the spooler.
//
// Failures throw CarreauError with a French message for the organizer.
class DocumentImprimante
{
public:
    explicit DocumentImprimante(OptionsDocument options);
    virtual ~DocumentImprimante();

    DocumentImprimante(const DocumentImprimante &) = delete;
    DocumentImprimante &operator=(const DocumentImprimante &) = delete;

    const OptionsDocument &options() const { return m_options; }

    // The name under which the spooler lists every job of the program.
    static const QString &DESC_DEFAUT();

    // Checks the device (a printer that exists, a file that can be made) and
    // makes the pens; nothing reaches the device before end_document().
    void begin_document(const QString &desc = DESC_DEFAUT(), const QString &couleur_trait = QStringLiteral("coulamoi"));

    void line(QPointF from, QPointF to);
    // Four corner points (eight values), or with rectangle_deux_coins the two
    // corners x1, y1, x2, y2. Any other count draws nothing.
    void rectangle(const QList<double> &box);
    // `texte` in the box whose top-left corner is `coin` (the top of the
    // text's cell) and which is `largeur` points wide, placed as `alignement`
    // says; the box is kept within the printable area, and a text too long
    // for it is narrowed, then cut (common/TexteEnBoite.h).
    void text(QPointF coin, double largeur, const QString &texte, Alignement alignement = Alignement::Gauche);
    // A whole number, written in decimal.
    void text(QPointF coin, double largeur, qint64 nombre, Alignement alignement = Alignement::Gauche);
    void setfont(const QString &name, double size, std::optional<bool> bold = std::nullopt);
    void image(QPointF position, const QImage &image, QSizeF size = QSizeF(30, 30));
    // Width in points of `texte` in the current font.
    double largeur_texte(const QString &texte) const;
    // Width in points of the printable area, where every text stays.
    virtual double largeur_zone() const;
    // The printable area of A4 paper on a usual printer, in points: what the
    // printouts are laid out for.
    static QSizeF zone_a4(bool paysage);
    // From the points of a printout's layout to the points of a sheet laid
    // out as `mise_en_page`, from the paper's top-left corner: the layout
    // stands in the paper less PagePdf::MARGE on every side and in the
    // device's printable area, scaled down when zone_a4 does not hold there.
    static QTransform vers_la_feuille(const QPageLayout &mise_en_page);

    void end_page();
    // Ends the job: the pages drawn go to the device, with no blank page.
    void end_document();

    // The pages recorded so far.
    const QList<PageImprimee> &pages() const { return m_pages; }

protected:
    // Sets a painter begun on a device laid out as `mise_en_page` (drawing
    // from its printable area, in device pixels of `dpi_x` by `dpi_y`) to draw
    // the layout where vers_la_feuille places it.
    static void place_sur_la_feuille(QPainter &painter, const QPageLayout &mise_en_page, int dpi_x, int dpi_y);
    // The width of the layout that vers_la_feuille places on such a sheet.
    static double largeur_sur_la_feuille(const QPageLayout &mise_en_page);

    // The device is checked (a printer exists, the job can be made).
    virtual void prepare(const QString &desc);
    // The whole job goes to the device; throws CarreauError when it refuses.
    virtual void imprime(const QList<PageImprimee> &pages, const QString &desc) = 0;

private:
    PageImprimee &page();
    void ajoute_trait(QPoint a, QPoint b);

    OptionsDocument m_options;
    QString m_desc;
    CrayonImprime m_principal;
    std::optional<CrayonImprime> m_lignes;
    bool m_crayon_lignes = false; // the line pen is the one selected
    PoliceImprimee m_police;
    // Widths measured once per text and font for the whole document; the
    // measuring font of m_police, made when first needed, each font once.
    mutable MesureTextes m_mesures;
    mutable PolicesImprimees m_polices;
    mutable std::optional<QFont> m_police_mesuree;
    QList<PageImprimee> m_pages;
    bool m_page_ouverte = false;
    bool m_commence = false;
    bool m_termine = false;
};

// What a printout asks for: a document with its options. The games windows
// pass Document's (the default printer); tests and benchmarks a PDF file.
using FabriqueDocument = std::function<std::unique_ptr<DocumentImprimante>(const OptionsDocument &)>;

// One job: a document made with `options`, begun with the line colour
// `couleur_trait`, drawn by `dessin`, ended.
void imprime_document(const FabriqueDocument &fabrique, const OptionsDocument &options, const QString &couleur_trait,
                      const std::function<void(DocumentImprimante &)> &dessin);
