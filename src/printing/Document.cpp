#include "printing/Document.h"

#include "common/Erreur.h"

#include <QPainter>
#include <QPrinter>

namespace {

Document::SourceImprimante &source()
{
    static Document::SourceImprimante s;
    return s;
}

std::unique_ptr<QPrinter> imprimante_des_options(const OptionsDocument &options)
{
    if (options.printer.isEmpty())
        return Document::imprimante_pour(QPrinterInfo::defaultPrinter());
    const QPrinterInfo info = QPrinterInfo::printerInfo(options.printer);
    if (info.isNull())
        throw CarreauError(QStringLiteral("L'imprimante « %1 » est introuvable.").arg(options.printer));
    return Document::imprimante_pour(info);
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
        throw CarreauError(QStringLiteral("Aucune imprimante par défaut n'est installée : "
                                          "l'impression est impossible."));
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (printer->outputFormat() != QPrinter::NativeFormat || !printer->isValid())
        throw CarreauError(QStringLiteral("L'imprimante « %1 » n'est pas disponible.").arg(info.printerName()));
    return printer;
}

void Document::remplace_source(SourceImprimante s) { source() = std::move(s); }

void Document::prepare(const QString &desc)
{
    m_printer = source() ? source()(options()) : imprimante_des_options(options());
    if (!m_printer)
        throw CarreauError(QStringLiteral("Aucune imprimante n'est disponible : l'impression est impossible."));
    m_printer->setDocName(desc);
    m_printer->setFullPage(false);
    if (options().orientation == 1)
        m_printer->setPageOrientation(QPageLayout::Portrait);
    else if (options().orientation == 2)
        m_printer->setPageOrientation(QPageLayout::Landscape);
}

void Document::imprime(const QList<PageImprimee> &pages, const QString &)
{
    if (!m_printer)
        return;
    const QString nom = m_printer->printerName().isEmpty() ? m_printer->outputFileName() : m_printer->printerName();
    QPainter painter;
    if (!painter.begin(m_printer.get())) {
        qWarning("Impression refusée par %s", qPrintable(nom));
        throw CarreauError(QStringLiteral("L'impression n'a pas pu commencer sur « %1 ».").arg(nom));
    }
    try {
        dessine_pages(painter, *m_printer, pages);
    } catch (...) {
        m_printer->abort();
        painter.end();
        throw;
    }
    const bool fini = painter.end();
    if (!fini || m_printer->printerState() == QPrinter::Error || m_printer->printerState() == QPrinter::Aborted) {
        qWarning("Échec de l'impression sur %s", qPrintable(nom));
        throw CarreauError(QStringLiteral("L'impression sur « %1 » a échoué.").arg(nom));
    }
}
