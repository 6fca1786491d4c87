#pragma once

#include "printing/DocumentPdf.h"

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
