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
    return [path](const OptionsDocument &options) { return std::make_unique<DocumentPdf>(path, options); };
}

QTransform DocumentPdf::vers_la_page(bool paysage)
{
    const QPageLayout page(QPageSize(QPageSize::A4), paysage ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(PagePdf::MARGE, PagePdf::MARGE, PagePdf::MARGE, PagePdf::MARGE), QPageLayout::Point);
    const QSizeF zone = page.paintRect(QPageLayout::Point).size();
    const QSizeF voulue = zone_a4(paysage);
    const double k = std::min({1.0, zone.width() / voulue.width(), zone.height() / voulue.height()});
    return QTransform(k, 0, 0, k, PagePdf::MARGE, PagePdf::MARGE);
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
    const auto orientation = options().orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait;
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation,
                                     QMarginsF(PagePdf::MARGE, PagePdf::MARGE, PagePdf::MARGE, PagePdf::MARGE),
                                     QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(&writer))
        throw CarreauError(QStringLiteral("Le fichier PDF %1 ne peut pas être créé.").arg(nom));
    // Drawn from the printable area's corner: the margins are the writer's.
    const double k = vers_la_page(orientation == QPageLayout::Landscape).m11();
    painter.scale(k, k);
    dessine_pages(painter, writer, pages);
    if (!painter.end())
        throw CarreauError(QStringLiteral("Le fichier PDF %1 n'a pas pu être enregistré.").arg(nom));
    file.commit();
}
