#pragma once

#include "printing/DocumentImprimante.h"

#include <QPrinterInfo>
#include <functional>
#include <memory>

class QPrinter;
class QTemporaryFile;

// A print job on a printer: the default printer unless the options name
// one. The pages are placed on the printer's paper as on a PDF's
// (vers_la_feuille: PagePdf::MARGE from every edge at least, within the
// printer's margins), written as
// a PDF file and handed to the print queue as one job. No printer, a stopped
// queue, a queue that refuses jobs or a job it refuses is a CarreauError; the
// job only starts once every page is laid out, so a printout that fails
// before end_document() sends nothing.
class Document final : public DocumentImprimante
{
public:
    explicit Document(OptionsDocument options);
    ~Document() override;

    // The factory the games windows hand to their printouts.
    static std::unique_ptr<DocumentImprimante> sur_imprimante(const OptionsDocument &options);

    // A printer on `info`; CarreauError when `info` is no printer.
    static std::unique_ptr<QPrinter> imprimante_pour(const QPrinterInfo &info);

    // Where the printer comes from: by default the named or default printer.
    // Tests install a PDF-file printer; an empty function restores the default.
    using SourceImprimante = std::function<std::unique_ptr<QPrinter>(const OptionsDocument &)>;
    static void remplace_source(SourceImprimante source);

    // The layout's width on the printer's sheet once the job is begun; before, A4's.
    double largeur_zone() const override;

protected:
    void prepare(const QString &desc) override;
    void imprime(const QList<PageImprimee> &pages, const QString &desc) override;

private:
    std::unique_ptr<QPrinter> m_printer;
    QString m_file; // the queue that receives the job; empty for a printer from the source
    std::unique_ptr<QTemporaryFile> m_pdf;
};
