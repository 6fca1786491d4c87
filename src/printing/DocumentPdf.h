#pragma once

#include "printing/DocumentImprimante.h"

#include <QTransform>

// A print job written as an A4 PDF file instead of reaching a printer: the
// printable area is the page less PagePdf::MARGE on every side, into which
// the page laid out for a printer's A4 area (zone_a4) is fitted. Used by tests and benchmarks, and
// wherever a printout is wanted as a file. The file is written beside its
// place and renamed into it, so a failure leaves an older file as it was.
class DocumentPdf final : public DocumentImprimante
{
public:
    DocumentPdf(const QString &path, OptionsDocument options);

    // From the points of a printout's layout to the points of the PDF page
    // (both from the top-left corner): the margins, then the fitting scale.
    static QTransform vers_la_page(bool paysage);

    // A factory of documents all writing to `path`.
    static FabriqueDocument fabrique(const QString &path);

protected:
    // A4 less PagePdf::MARGE on every side.
    static QPageLayout mise_en_page(bool paysage);
    void imprime(const QList<PageImprimee> &pages, const QString &desc) override;

private:
    QString m_path;
};
