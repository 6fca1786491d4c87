#include "common/ValueFile.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"

#include <QCborArray>
#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ValueFile {

bool exists(const QString &path) { return QFileInfo(path).isFile(); }

bool readBytes(const QString &path, const std::function<qsizetype(QByteArrayView)> &lecteur)
{
    QFileInfo info(path);
    if (!info.exists())
        return false;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        qWarning("Lecture impossible de %s", qPrintable(path));
        throw CarreauError(QStringLiteral("Le fichier %1 ne peut pas être lu.").arg(info.fileName()));
    }
    // Decoded from the mapped file: large files (the banks) are not copied
    // whole first.
    const qint64 taille = info.size();
    uchar *carte = taille > 0 ? file.map(0, taille) : nullptr;
    const QByteArray octets = carte ? QByteArray::fromRawData(reinterpret_cast<const char *>(carte), taille)
                                    : file.readAll();
    const qsizetype lus = octets.isEmpty() ? -1 : lecteur(octets);
    if (lus != octets.size()) {
        qWarning("Fichier illisible %s", qPrintable(path));
        throw CarreauError(QStringLiteral("Le fichier %1 est illisible ou abîmé ; il est laissé tel quel.")
                               .arg(info.fileName()));
    }
    return true;
}

bool readStream(const QString &path, const std::function<void(QCborStreamReader &)> &lecteur)
{
    // A reader on the bytes rather than on the device: many times faster.
    return readBytes(path, [&lecteur](QByteArrayView octets) -> qsizetype {
        QCborStreamReader reader(octets.data(), octets.size());
        lecteur(reader);
        if (reader.lastError() != QCborError::NoError) {
            qWarning("CBOR : %s", qPrintable(reader.lastError().toString()));
            return -1;
        }
        return qsizetype(reader.currentOffset());
    });
}

QCborValue read(const QString &path, const QCborValue &defaut)
{
    QCborValue value = defaut;
    readStream(path, [&value](QCborStreamReader &reader) { value = QCborValue::fromCbor(reader); });
    return value;
}

void writeStream(const QString &path, const std::function<void(QCborStreamWriter &)> &ecrivain)
{
    // Encoded in memory, then written at once: many small writes to the
    // device cost more than the encoding.
    QByteArray octets;
    QCborStreamWriter writer(&octets);
    ecrivain(writer);
    FichierAtomique::ecrit(path, octets);
}

void write(const QString &path, const QCborValue &value)
{
    writeStream(path, [&value](QCborStreamWriter &writer) { value.toCbor(writer); });
}

QString toText(const QCborValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isInteger())
        return QString::number(v.toInteger());
    if (v.isDouble())
        return QString::number(v.toDouble());
    if (v.isBool())
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return QString();
}

QStringList toStringList(const QCborValue &v)
{
    QStringList out;
    const QCborArray array = v.toArray();
    out.reserve(array.size());
    for (const QCborValue &item : array)
        out.append(toText(item));
    return out;
}

QCborArray fromStringList(const QStringList &list)
{
    QCborArray array;
    for (const QString &s : list)
        array.append(s);
    return array;
}

} // namespace ValueFile
