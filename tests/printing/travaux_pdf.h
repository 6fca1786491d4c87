#pragma once

#include "printing/DocumentPdf.h"
#include "support/LecturePdf.h"

#include <QStringList>
#include <memory>

// A factory for printouts of several jobs: job n is written to <base>-<n>.pdf
// and its path appended to `fichiers`.
inline FabriqueDocument travaux_pdf(const QString &base, QStringList &fichiers)
{
    return [base, &fichiers](const OptionsDocument &options) {
        fichiers.append(QStringLiteral("%1-%2.pdf").arg(base).arg(fichiers.size() + 1));
        return std::make_unique<DocumentPdf>(fichiers.last(), options);
    };
}

// The words of a DocumentPdf file, placed in the points of the printout's
// layout (its printable area), as the tests of a layout compare them.
inline QList<Mot> motsImprimes(const QString &pdf)
{
    QList<Mot> mots = motsPdf(pdf);
    for (Mot &m : mots) {
        const QTransform t = DocumentPdf::vers_la_page(m.largeurPage > m.hauteurPage).inverted();
        const QRectF r = t.mapRect(QRectF(QPointF(m.xMin, m.yMin), QPointF(m.xMax, m.yMax)));
        m.xMin = r.left();
        m.yMin = r.top();
        m.xMax = r.right();
        m.yMax = r.bottom();
    }
    return mots;
}
