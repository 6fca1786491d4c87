#pragma once

#include "common/Erreur.h"

#include <QByteArrayView>
#include <QCborValue>
#include <QString>
#include <QStringList>
#include <functional>
#include <sys/types.h>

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
// and returns how many bytes its value took, or -1 when they are not a value
// it reads; anything else than the whole file is refused as above. The file
// is read with ordinary reads: a disk error, or a file that shrinks or grows
// while it is read, throws CarreauError naming the competition and the file
// (never "damaged") and leaves it as it is.
bool readBytes(const QString &path, const std::function<qsizetype(QByteArrayView)> &lecteur);
// What readBytes() and the readers above throw when the disk did not give
// the file: unlike a file that does not decode, it says nothing of what the
// file holds, and a caller that reads a bad file as "nothing stored" must not
// take it so.
class LectureImpossible : public CarreauError
{
public:
    using CarreauError::CarreauError;
};
// The whole file as it is on the disk, through the same ordinary reads; an
// empty array for a missing file (`existe` is then false). Throws
// LectureImpossible when the disk does not give it or the path holds
// something else than a file: never an empty array for a file not read.
QByteArray readAll(const QString &path, bool *existe = nullptr);
// read(2) as the readers make it, replaced in tests to play a failing disk
// or a file cut short; an empty function restores the real one.
void remplace_lecture(const std::function<ssize_t(int, void *, size_t)> &read);
void writeStream(const QString &path, const std::function<void(QCborStreamWriter &)> &ecrivain);

// Writes the value only when the file does not hold it already, so that
// opening what did not change writes nothing (a folder that accepts only
// reads can be looked at). A file that cannot be read is written over: use
// it only for a value that is whole by itself, never one made from the
// file's own content. Returns whether it wrote.
bool writeIfChanged(const QString &path, const QCborValue &value);

// The one look at what is at a path before any of the program's files is
// read, whatever its format: true for a regular file, false only when the
// system says there is none (ENOENT, ENOTDIR). Anything else throws
// LectureImpossible: a link loop, a folder the system may not look into or a
// disk error (a refused read, never "missing"), and a folder, pipe or device
// at the path (neither read nor waited on).
bool exists(const QString &path);

// Conversions used by most readers.
QString toText(const QCborValue &v);           // a text, or the decimal form of a number
QStringList toStringList(const QCborValue &v); // a list of texts (numbers converted)
QCborArray fromStringList(const QStringList &list);

} // namespace ValueFile
