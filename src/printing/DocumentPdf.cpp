/*
 * Renders a print job's pages into a PDF file at a fixed path, on A4 with equal margins, in
 * portrait or landscape as the options ask. fabrique hands out a factory bound to that path.
 * imprime paints through a FichierAtomique that it commits only after painting has ended without
 * error.
 */
#include "printing/DocumentPdf.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/PagePdf.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

DocumentPdf::DocumentPdf(const QString &path, OptionsDocument options)
    : DocumentImprimante(std::move(options)), m_path(path)
{
}

FabriqueDocument DocumentPdf::fabrique(const QString &path)
{
    // The path is captured by value, so every document this factory builds writes to the same
    // file.
    return [path](const OptionsDocument &options) { return std::make_unique<DocumentPdf>(path, options); };
}

QTransform DocumentPdf::vers_la_page(bool paysage) { return vers_la_feuille(mise_en_page(paysage)); }

QPageLayout DocumentPdf::mise_en_page(bool paysage)
{
    return QPageLayout(QPageSize(QPageSize::A4), paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(PagePdf::MARGE, PagePdf::MARGE, PagePdf::MARGE, PagePdf::MARGE), QPageLayout::Point);
}

void DocumentPdf::imprime(const QList<PageImprimee> &pages, const QString &desc)
{
    const QString nom = QFileInfo(m_path).fileName();
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    FichierAtomique file(m_path);
    file.ouvre();
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("Carreau"));
    writer.setTitle(desc);
    writer.setResolution(1200);
    // Only orientation 2 is taken as landscape.
    writer.setPageLayout(mise_en_page(options().orientation == 2));
    QPainter painter;
    if (!painter.begin(&writer))
        throw CarreauError(QStringLiteral("Le fichier PDF %1 ne peut pas être créé.").arg(nom));
    place_sur_la_feuille(painter, writer.pageLayout(), writer.logicalDpiX(), writer.logicalDpiY());
    dessine_pages(painter, writer, pages);
    // end() finishes the PDF on the device. commit comes after it, so a failed begin or end throws
    // before the file is committed.
    if (!painter.end())
        throw CarreauError(QStringLiteral("Le fichier PDF %1 n'a pas pu être enregistré.").arg(nom));
    file.commit();
}
