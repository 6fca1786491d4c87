/*
 * Mounts a tmpfs over a folder and, for disk-full tests, fills it with one padding file before
 * freeing a chosen number of pages.
 */
#include "support/PetitDisque.h"

#include <QFile>

#include <algorithm>
#include <sys/mount.h>

PetitDisque::PetitDisque(const QString &point, const char *options)
    : m_point(point)
    , m_monte(::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs", 0, options) == 0)
{
}

PetitDisque::~PetitDisque()
{
    if (m_monte)
        ::umount2(QFile::encodeName(m_point).constData(), MNT_DETACH);
}

bool PetitDisque::laisse_libres(int pages_libres) const
{
    const QString bourrage = m_point + QStringLiteral("/bourrage");
    QFile::remove(bourrage);
    QFile f(bourrage);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray page(4096, 'x');
    // Stops at the first short write or failed flush, when the disk is full.
    while (f.write(page) == page.size() && f.flush()) {
    }
    f.close();
    return f.resize(std::max<qint64>(0, f.size() - qint64(pages_libres) * 4096));
}
