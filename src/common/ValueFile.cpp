#include "common/ValueFile.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/FichierEndommage.h"
#include "common/NatureChemin.h"

#include <QCborArray>
#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ValueFile {

namespace {

std::function<ssize_t(int, void *, size_t)> &lecture_systeme()
{
    static std::function<ssize_t(int, void *, size_t)> f;
    return f;
}

ssize_t lit_systeme(int fd, void *tampon, size_t taille)
{
    const auto &f = lecture_systeme();
    return f ? f(fd, tampon, taille) : ::read(fd, tampon, taille);
}

// A read the disk answered with an error: the file is not at fault and is
// left as it is; another try often goes through.
[[noreturn]] void echec_lecture(const QString &path, const QString &cause)
{
    qWarning("Lecture impossible de %s : %s", qPrintable(path), qPrintable(cause));
    throw LectureImpossible(QStringLiteral("%1Le fichier %2 n'a pas pu être lu : %3. Il n'a pas été modifié. Réessayez ; "
                                      "si l'erreur revient, le disque est peut-être défaillant.")
                           .arg(entete_concours(path), nom_visible(path), cause));
}

// Something else than a file at a file's path (a pipe, a device, a folder):
// it is neither opened for long nor read, as reading it could wait forever.
[[noreturn]] void pas_un_fichier(const QString &path)
{
    qWarning("%s n'est pas un fichier ordinaire", qPrintable(path));
    throw LectureImpossible(NatureChemin::message_pas_un_fichier(path));
}

// The whole file through ordinary reads: a failing disk, or a file cut short
// while it is read (a copy made over it), is an error the caller is told of,
// never a signal as with a mapping.
QByteArray lit_tout(const QString &path)
{
    const QByteArray nom = QFile::encodeName(path);
    struct stat etat {};
    // Without waiting: a pipe put there since the check opens at once, and
    // is refused below.
    const int fd = ::open(nom.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        echec_lecture(path, cause_erreur_disque(errno));
    const auto ferme = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &etat) != 0)
        echec_lecture(path, cause_erreur_disque(errno));
    if (!S_ISREG(etat.st_mode))
        pas_un_fichier(path);
    QByteArray octets(qsizetype(etat.st_size), Qt::Uninitialized);
    qsizetype lus = 0;
    // One byte asked past the end tells a file that grew while it was read.
    char au_dela = 0;
    for (;;) {
        const bool fin = lus == octets.size();
        const ssize_t n = fin ? lit_systeme(fd, &au_dela, 1)
                              : lit_systeme(fd, octets.data() + lus, size_t(octets.size() - lus));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            echec_lecture(path, cause_erreur_disque(errno));
        if (fin && n == 0)
            return octets;
        if (fin || n == 0)
            echec_lecture(path, QStringLiteral("il a changé pendant sa lecture (une copie faite par-dessus ?)"));
        lus += n;
    }
}

} // namespace

bool exists(const QString &path)
{
    const NatureChemin::Etat etat = NatureChemin::examine(path);
    switch (etat.nature) {
    case NatureChemin::Nature::Fichier:
        return true;
    case NatureChemin::Nature::Absent:
        return false;
    case NatureChemin::Nature::Autre:
        pas_un_fichier(path);
    case NatureChemin::Nature::Refuse:
        break;
    }
    echec_lecture(path, cause_erreur_disque(etat.erreur));
}

void remplace_lecture(const std::function<ssize_t(int, void *, size_t)> &read) { lecture_systeme() = read; }

QByteArray readAll(const QString &path, bool *existe)
{
    const bool present = exists(path);
    if (existe)
        *existe = present;
    return present ? lit_tout(path) : QByteArray();
}

bool readBytes(const QString &path, const std::function<qsizetype(QByteArrayView)> &lecteur)
{
    if (!exists(path))
        return false;
    const QByteArray octets = lit_tout(path);
    const qsizetype lus = octets.isEmpty() ? -1 : lecteur(octets);
    if (lus != octets.size()) {
        qWarning("Fichier illisible %s", qPrintable(path));
        throw CarreauError(QStringLiteral("Le fichier %1 est illisible ou abîmé ; il est laissé tel quel.")
                               .arg(QFileInfo(path).fileName()));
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

bool writeIfChanged(const QString &path, const QCborValue &value)
{
    try {
        if (exists(path) && read(path) == value)
            return false;
    } catch (const CarreauError &e) {
        // The value is written whole: it does not depend on the file's bytes.
        qWarning("%s", e.what());
    }
    write(path, value);
    return true;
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
