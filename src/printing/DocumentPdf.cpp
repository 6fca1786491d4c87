#include "printing/DocumentPdf.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

DocumentPdf::DocumentPdf(const QString &path, OptionsDocument options)
    : DocumentImprimante(std::move(options)), m_path(path)
{
}

FabriqueDocument DocumentPdf::fabrique(const QString &path)
{
    return [path](const OptionsDocument &options) { return std::make_unique<DocumentPdf>(path, options); };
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
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer))
        throw CarreauError(QStringLiteral("Le fichier PDF %1 ne peut pas être créé.").arg(nom));
    dessine_pages(painter, writer, pages);
    if (!painter.end())
        throw CarreauError(QStringLiteral("Le fichier PDF %1 n'a pas pu être enregistré.").arg(nom));
    file.commit();
}
