#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <variant>
#include <vector>

class QPainter;
class QPagedPaintDevice;

// A print job as recorded by DocumentImprimante, in device twips (1/20
// point) from the top-left of the printable area with y upwards, so that
// every y on the page is zero or negative.

struct CrayonImprime
{
    QColor couleur;
    int epaisseur = 5; // twips
    bool operator==(const CrayonImprime &) const = default;
};

struct PoliceImprimee
{
    QString nom = QStringLiteral("arial");
    double taille = 12;   // cell height in points (ascent + descent)
    bool gras = false;
    bool operator==(const PoliceImprimee &) const = default;
};

struct TraitImprime
{
    QPoint de;
    QPoint a;
    CrayonImprime crayon;
};

// `position` is the top-left corner of the text's cell.
struct TexteImprime
{
    QPoint position;
    QString texte;
    PoliceImprimee police;
    double echelle = 1; // horizontal: a text narrowed to hold in its place
};

struct ImageImprimee
{
    QRect boite; // top-left corner and size, twips
    QImage image;
};

using OperationImprimee = std::variant<TraitImprime, TexteImprime, ImageImprimee>;
using PageImprimee = std::vector<OperationImprimee>;

// The font a printout asks for: its family, with the em size that gives the
// cell height asked (as a Windows printer font of that height).
struct MesurePolice
{
    QString famille;
    double em = 12;       // points
    double ascent = 10;   // points, top of the cell to the baseline
};
MesurePolice mesure_police(const PoliceImprimee &police);

// The fonts of one printout, each worked out once however often the pages
// switch between them: its measure (mesure_police) and the font made of it.
class PolicesImprimees
{
public:
    struct Police
    {
        PoliceImprimee demandee;
        MesurePolice mesure;
        QFont font; // the family at its em size, as asked bold or not
    };
    // Valid until the next call.
    const Police &police(const PoliceImprimee &demandee);

private:
    std::vector<Police> m_polices; // a handful per printout
};

// Draws the pages onto a painter begun on `device`, each page after the
// first on a new device page. Texts have an opaque white background, as a
// printer's default text mode; consecutive joined strokes of one pen are
// drawn as one polyline.
void dessine_pages(QPainter &painter, QPagedPaintDevice &device, const QList<PageImprimee> &pages);
