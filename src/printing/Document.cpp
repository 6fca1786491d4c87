/*
 * Sends a printout to a print queue. prepare picks the queue, reads its paper and margins from a
 * QPrinter on it, then points a second QPrinter at a temporary PDF laid out the same way. imprime
 * paints the recorded pages into that PDF, shifted to the sheet's margins, and hands the file to
 * the queue. A replacement source can supply any QPrinter instead; then no queue is checked and
 * the pages are painted straight onto that printer. prepare must run before imprime, which does
 * nothing without a printer.
 */
#include "printing/Document.h"

#include "common/Erreur.h"
#include "printing/file_impression.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>

namespace {

// A function-local static: one source shared by every Document until remplace_source changes it.
// When empty, the real queue is used.
Document::SourceImprimante &source()
{
    static Document::SourceImprimante s;
    return s;
}

CarreauError aucune_imprimante()
{
    return CarreauError(QStringLiteral("Aucune imprimante par défaut n'est installée : l'impression est impossible."));
}

} // namespace

Document::Document(OptionsDocument options) : DocumentImprimante(std::move(options)) {}

Document::~Document() = default;

std::unique_ptr<DocumentImprimante> Document::sur_imprimante(const OptionsDocument &options)
{
    return std::make_unique<Document>(options);
}

std::unique_ptr<QPrinter> Document::imprimante_pour(const QPrinterInfo &info)
{
    // A QPrinter without a printer silently writes a PDF file: refuse it.
    if (info.isNull() || QPrinterInfo::availablePrinterNames().isEmpty())
        throw aucune_imprimante();
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // A printer that is not in native format, or that reports itself invalid, is refused with its
    // name.
    if (printer->outputFormat() != QPrinter::NativeFormat || !printer->isValid())
        throw CarreauError(QStringLiteral("L'imprimante « %1 » n'est pas disponible.").arg(info.printerName()));
    return printer;
}

void Document::remplace_source(SourceImprimante s) { source() = std::move(s); }

double Document::largeur_zone() const
{
    // Before prepare there is no printer, so the base class's A4 width applies. Afterwards the
    // width is what the sheet holds, in layout points.
    if (!m_printer)
        return DocumentImprimante::largeur_zone();
    return largeur_sur_la_feuille(m_printer->pageLayout());
}

void Document::prepare(const QString &desc)
{
    // Cleared first so that a printer from the source leaves m_file empty, which tells imprime not
    // to send anything to a queue.
    m_file.clear();
    if (source()) {
        m_printer = source()(options());
        if (!m_printer)
            throw aucune_imprimante();
    } else {
        // The queue is checked before anything is laid out; the pages go to a
        // PDF file on the printer's own paper and margins.
        m_file = options().printer.isEmpty() ? file_impression::imprimante_par_defaut() : options().printer;
        if (m_file.isEmpty())
            throw aucune_imprimante();
        file_impression::verifie_imprimante(m_file);
        // The QPrinter made on the queue only serves to read its layout and is destroyed at the
        // end of this statement. imprimante_pour throws if the queue is not a usable printer.
        const QPageLayout mise_en_page = imprimante_pour(QPrinterInfo::printerInfo(m_file))->pageLayout();
        // QTemporaryFile fills in the XXXXXX to make a unique name. open creates the file and
        // close keeps it on disk, so QPrinter can write to it by name.
        m_pdf = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/carreau-XXXXXX.pdf"));
        if (!m_pdf->open())
            throw CarreauError(QStringLiteral("Le fichier d'impression temporaire ne peut pas être créé : %1")
                                   .arg(m_pdf->errorString()));
        m_pdf->close();
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setPageLayout(mise_en_page);
        m_printer->setOutputFileName(m_pdf->fileName());
        m_printer->setCreator(QStringLiteral("Carreau"));
    }
    m_printer->setDocName(desc);
    m_printer->setFullPage(false);
    // Orientation 0 keeps whatever the layout or the source gave.
    if (options().orientation == 1)
        m_printer->setPageOrientation(QPageLayout::Portrait);
    else if (options().orientation == 2)
        m_printer->setPageOrientation(QPageLayout::Landscape);
}

void Document::imprime(const QList<PageImprimee> &pages, const QString &desc)
{
    if (!m_printer)
        return;
    // The name used in messages: the queue, else the printer's name, else its output file.
    const QString nom = !m_file.isEmpty()                  ? m_file
                        : m_printer->printerName().isEmpty() ? m_printer->outputFileName()
                                                             : m_printer->printerName();
    QPainter painter;
    if (!painter.begin(m_printer.get())) {
        qWarning("Impression refusée par %s", qPrintable(nom));
        throw CarreauError(QStringLiteral("L'impression n'a pas pu commencer sur « %1 ».").arg(nom));
    }
    try {
        // The printer prints nearer the edge than the printouts are laid
        // out for: they keep the margin they have on a PDF.
        place_sur_la_feuille(painter, m_printer->pageLayout(), m_printer->logicalDpiX(), m_printer->logicalDpiY());
        dessine_pages(painter, *m_printer, pages);
    } catch (...) {
        // The job is aborted before the painter ends, so a partly painted job is dropped; then the
        // caller's error is rethrown.
        m_printer->abort();
        painter.end();
        throw;
    }
    const bool fini = painter.end();
    // A false return from end, or a printer left in Error or Aborted state, counts as a failed
    // job.
    if (!fini || m_printer->printerState() == QPrinter::Error || m_printer->printerState() == QPrinter::Aborted) {
        qWarning("Échec de l'impression sur %s", qPrintable(nom));
        throw CarreauError(QStringLiteral("L'impression sur « %1 » a échoué.").arg(nom));
    }
    if (m_file.isEmpty())
        return;
    // The queue may have been stopped while the pages were laid out.
    file_impression::verifie_imprimante(m_file);
    file_impression::envoie_pdf(m_file, m_pdf->fileName(), desc);
    // Destroying m_pdf removes the temporary file, which QTemporaryFile does by default.
    m_pdf.reset();
}
