#include "common/ValueFile.h"

#include "common/Erreur.h"

#include <QCborArray>
#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ValueFile {

bool exists(const QString &path) { return QFileInfo(path).isFile(); }

QCborValue read(const QString &path, const QCborValue &defaut)
{
    QFileInfo info(path);
    if (!info.exists())
        return defaut;
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        qWarning("Lecture impossible de %s", qPrintable(path));
        throw CarreauError(QStringLiteral("Le fichier %1 ne peut pas être lu.").arg(info.fileName()));
    }
    // Streamed: large files (the banks) are not copied whole in memory first.
    QCborStreamReader reader(&file);
    QCborValue value = QCborValue::fromCbor(reader);
    const bool trailing = reader.lastError() == QCborError::NoError && !file.atEnd();
    if (reader.lastError() != QCborError::NoError || trailing || info.size() == 0) {
        qWarning("Fichier illisible %s : %s", qPrintable(path), qPrintable(reader.lastError().toString()));
        throw CarreauError(QStringLiteral("Le fichier %1 est illisible ou abîmé ; il est laissé tel quel.")
                               .arg(info.fileName()));
    }
    return value;
}

void write(const QString &path, const QCborValue &value)
{
    const QString dir = QFileInfo(path).absolutePath();
    QDir().mkpath(dir);
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    if (ok) {
        QCborStreamWriter writer(&file);
        value.toCbor(writer);
        ok = file.error() == QFileDevice::NoError && file.commit();
    }
    if (!ok) {
        qWarning("Écriture impossible de %s : %s", qPrintable(path), qPrintable(file.errorString()));
        file.cancelWriting();
        throw CarreauError(QStringLiteral("Le fichier %1 n'a pas pu être enregistré.").arg(QFileInfo(path).fileName()));
    }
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
