#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>

// What tells that a file changed since it was last read: existence, size and
// modification time. Readers that keep a file parsed reload it when this
// differs.
struct SignatureFichier
{
    bool existe = false;
    qint64 taille = -1;
    QDateTime modification;

    static SignatureFichier de(const QString &chemin)
    {
        const QFileInfo info(chemin);
        return {info.exists(), info.exists() ? info.size() : -1,
                info.exists() ? info.lastModified() : QDateTime()};
    }

    friend bool operator==(const SignatureFichier &, const SignatureFichier &) = default;
};
