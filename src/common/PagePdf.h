#pragma once

#include "common/MesureTextes.h"
#include "common/SurfaceDessin.h"

#include <QPageLayout>
#include <QFont>
#include <memory>
#include <optional>
#include <utility>

class QPainter;
class QPdfWriter;
class FichierAtomique;

// A PDF document of A4 pages over QPdfWriter, drawn in PDF coordinates
// (points from the bottom-left corner). Qt writes A4 as 595 x 842 points.
//
// Every text stays in its box and MARGE points inside each edge of the page,
// where any printer prints: a box that runs past a margin ends at it, and a
// box wholly in a margin is brought inside it.
//
// The file is written beside its final place and renamed into it by save():
// a document that fails, or is dropped without save(), leaves no half PDF
// and leaves an older file of that name as it was.
//
// Failures throw CarreauError with a French message for the organizer: the
// constructor when the file cannot be created, save() when it cannot be
// written. A document is only on disk once save() has returned.
class PagePdf final : public SurfaceDessin
{
public:
    explicit PagePdf(const QString &path, QPageLayout::Orientation orientation = QPageLayout::Portrait);
    ~PagePdf() override;

    PagePdf(const PagePdf &) = delete;
    PagePdf &operator=(const PagePdf &) = delete;

    // The printable margin kept on every side of the page: 0.5 cm.
    static constexpr double MARGE = unites::cm / 2;

    double pageWidth() const override { return m_width; }
    double pageHeight() const override { return m_height; }

    void setFont(const QString &name, double size) override;
    void setFillColor(const QString &name, double alpha = 1.0) override;
    void setFillRgb(const QColor &colour) override;
    void setStrokeColor(const QString &name, double alpha = 1.0) override;
    void setStrokeRgb(const QColor &colour) override;
    void setLineWidth(double width) override;
    void setDash(double on, double off) override;
    void setDash() override;

    void drawStringInBox(double x, double y, double width, const QString &text,
                         Alignement alignement = Alignement::Gauche) override;
    double stringWidth(const QString &text, const QString &fontName, double size) const override;

    void line(double x1, double y1, double x2, double y2) override;
    // A QR code is drawn as filled rects, one per dark module: QPdfWriter
    // stores images as JPEG, which blurs the modules.
    void rect(double x, double y, double width, double height, bool stroke = true, bool fill = false) override;
    void roundRect(double x, double y, double width, double height, double radius, bool stroke = true,
                   bool fill = false) override;
    // Colour images go into the PDF as JPEG (QPdfWriter's choice): fine for
    // photos, not for sharp black and white squares.
    void drawImage(const QImage &image, double x, double y, double width, double height,
                   bool keepAspect = false) override;

    void showPage() override;

    // Finishes the document and puts it in place. Throws CarreauError when it
    // cannot be written; no file is then left at `path` but an older one.
    // Drawing after save() does nothing.
    void save();

private:
    // The painter of the current page, starting the page when one is due;
    // null once saved.
    QPainter *page();
    QPainter *pageForText();
    QPainter *pageForShape(bool stroke, bool fill);
    QRectF box(double x, double y, double width, double height) const;
    // How far the current font's letters may rise above and fall below the baseline.
    std::pair<double, double> hautEtBas();
    QPointF point(double x, double y) const { return QPointF(x, m_height - y); }

    QString m_path;
    std::unique_ptr<FichierAtomique> m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    double m_width = 0;
    double m_height = 0;
    QFont m_font;
    mutable MesureTextes m_mesures;
    std::optional<std::pair<double, double>> m_hautEtBas; // of m_font, once measured
    QColor m_fill = Qt::black;
    QColor m_stroke = Qt::black;
    double m_lineWidth = 1;
    double m_dashOn = 0;
    double m_dashOff = 0;
    bool m_pageDrawn = false; // something drawn on the current page
    bool m_pageDue = false;   // showPage() asked for a new page
    bool m_saved = false;
};
