#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <zip.h>

// Writes a ZIP archive holding the given members (name, bytes), in order, as
// the federation program's export would be; false when it cannot be written.
inline bool ecrit_archive_zip(const QString &chemin, const QList<QPair<QByteArray, QByteArray>> &membres)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(chemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return false;
    for (const auto &[nom, octets] : membres) {
        // libzip reads the buffer when the archive is closed: it must live until then.
        zip_source_t *source = zip_source_buffer(archive, octets.constData(), zip_uint64_t(octets.size()), 0);
        if (!source || zip_file_add(archive, nom.constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}
