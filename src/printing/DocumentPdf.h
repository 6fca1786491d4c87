#pragma once

#include "printing/DocumentImprimante.h"

// A print job written as an A4 PDF file instead of reaching a printer: the
// printable area is the whole page. Used by tests and benchmarks, and
// wherever a printout is wanted as a file. The file is written beside its
// place and renamed into it, so a failure leaves an older file as it was.
class DocumentPdf final : public DocumentImprimante
{
public:
    DocumentPdf(const QString &path, OptionsDocument options);

    // A factory of documents all writing to `path`.
    static FabriqueDocument fabrique(const QString &path);

protected:
    void imprime(const QList<PageImprimee> &pages, const QString &desc) override;

private:
    QString m_path;
};
