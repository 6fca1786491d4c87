#pragma once

// The files this process reads through ValueFile while one lives, each with
// the bytes read from it: what a start reads is seen without timing it.

#include "common/ValueFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <functional>
#include <unistd.h>

class FichiersLus
{
public:
    // `avant` is called before each read, with the file's path.
    explicit FichiersLus(std::function<void(const QString &)> avant = {}) : m_avant(std::move(avant))
    {
        ValueFile::remplace_lecture([this](int fd, void *tampon, size_t taille) -> ssize_t {
            const QString chemin = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
            if (m_avant)
                m_avant(chemin);
            const ssize_t n = ::read(fd, tampon, taille);
            if (n > 0)
                m_octets[chemin] += n;
            return n;
        });
    }
    ~FichiersLus() { ValueFile::remplace_lecture({}); }
    FichiersLus(const FichiersLus &) = delete;
    FichiersLus &operator=(const FichiersLus &) = delete;

    // The files read that are `chemin` or lie under it, by their names from
    // there.
    QStringList sous(const QString &chemin) const
    {
        // The paths read are canonical: so is the one asked for, when it is there.
        const QString canonique = QFileInfo(chemin).canonicalFilePath();
        const QString base = canonique.isEmpty() ? QDir::cleanPath(QFileInfo(chemin).absoluteFilePath()) : canonique;
        QStringList lus;
        for (auto it = m_octets.cbegin(); it != m_octets.cend(); ++it)
            if (it.key() == base || it.key().startsWith(base + QLatin1Char('/')))
                lus.append(QDir(base).relativeFilePath(it.key()));
        lus.sort();
        return lus;
    }

private:
    std::function<void(const QString &)> m_avant;
    QHash<QString, qint64> m_octets;
};
