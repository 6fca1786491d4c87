#pragma once

#include <QByteArrayView>
#include <QCborValue>
#include <QString>
#include <QStringList>
#include <functional>

class QCborStreamReader;
class QCborStreamWriter;

// One value per file (text, integer, real, bool, null, list, map), stored as
// CBOR. Integers and texts stay distinct.
namespace ValueFile {

// A missing file reads as `defaut`. A file that exists but cannot be read or
// decoded throws CarreauError and is left untouched: a corrupt record must
// never pass for "nothing stored".
QCborValue read(const QString &path, const QCborValue &defaut = QCborValue());

// Writes the whole value through a temporary file renamed into place, so a
// crash never leaves half a file. Creates the parent folder. Throws
// CarreauError when the file cannot be written; the old file is then intact.
void write(const QString &path, const QCborValue &value);

// Streamed forms for large files (the banks, the licence lookup), with the
// same guarantees. readStream returns false for a missing file; otherwise the
// reader must consume exactly one value, and a decoding error, trailing bytes or
// a CarreauError thrown by the reader leave the file as it is. writeStream
// writes what the writer emits (one value) atomically.
bool readStream(const QString &path, const std::function<void(QCborStreamReader &)> &lecteur);
// The same for a reader that decodes the bytes itself: it gets the whole file
// (mapped, not copied) and returns how many bytes its value took, or -1 when
// they are not a value it reads; anything else than the whole file is
// refused as above.
bool readBytes(const QString &path, const std::function<qsizetype(QByteArrayView)> &lecteur);
void writeStream(const QString &path, const std::function<void(QCborStreamWriter &)> &ecrivain);

bool exists(const QString &path);

// Conversions used by most readers.
QString toText(const QCborValue &v);           // a text, or the decimal form of a number
QStringList toStringList(const QCborValue &v); // a list of texts (numbers converted)
QCborArray fromStringList(const QStringList &list);

} // namespace ValueFile
