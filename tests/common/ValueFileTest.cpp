/*
 * Checks ValueFile, which stores a CBOR value in a file. A missing file reads as the default.
 * Unreadable content throws without touching the file. A failed write leaves the old value. Read
 * faults and size changes during a read throw LectureImpossible. The system calls can be swapped
 * through FichierAtomique::remplace_systeme and ValueFile::remplace_lecture, which are global
 * hooks, so each test resets them with an empty argument once it is done.
 */
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/ValueFile.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QFile>
#include <gmock/gmock.h>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace fichier_ValueFileTest {

using ValueFileTest = RacineTemporaire;

TEST_F(ValueFileTest, aMissingFileReadsAsTheDefault)
{
    // The folder is missing as well, and reading must not create it.
    const QString chemin = racine() + "/absent/x.pickle";
    EXPECT_EQ(ValueFile::read(chemin, QCborValue(42)), QCborValue(42));
    // With no default given, either an undefined or a null value is accepted.
    EXPECT_TRUE(ValueFile::read(chemin).isUndefined() || ValueFile::read(chemin).isNull());
    EXPECT_FALSE(QFileInfo::exists(racine() + "/absent"));
}

TEST_F(ValueFileTest, valuesRoundTripWithIntegersAndTextsKeptApart)
{
    // The map holds both the text key "3" and the integer key 3, so a round trip must keep
    // integers and texts distinct, both as keys and as values.
    const QCborValue valeur = QCborMap{{"3", 3},
                                       {3, "3"},
                                       {"liste", QCborArray{1, "1", 1.5, true, QCborValue(QCborValue::Null), ""}},
                                       {"nom", "D'ARTAGNAN & CIE ; \"x\""}};
    const QString chemin = racine() + "/a/b/v.pickle";
    ValueFile::write(chemin, valeur);
    const QCborValue lu = ValueFile::read(chemin);
    EXPECT_EQ(lu, valeur);
    EXPECT_TRUE(lu.toMap().value("3").isInteger());
    EXPECT_TRUE(lu.toMap().value(3).isString());
    EXPECT_NE(QCborValue(3), QCborValue("3"));
}

TEST_F(ValueFileTest, anUnreadableFileIsAnErrorAndIsLeftUntouched)
{
    // Each of these four contents, the empty one included, must throw on read and keep its bytes
    // exactly.
    const QList<QByteArray> abimes{QByteArray(), QByteArray("\x83\x01", 2), QByteArray("\x01\x02", 2),
                                   QByteArray("(lp0\nS'x'\n", 10)};
    for (const QByteArray &contenu : abimes) {
        const QString chemin = ecritFichier("abime.pickle", contenu);
        EXPECT_THROW(ValueFile::read(chemin, QCborValue(0)), CarreauError) << contenu.toHex().constData();
        EXPECT_EQ(contenuFichier(chemin), contenu);
    }
    QDir().mkpath(racine() + "/dossier.pickle");
    // A folder standing at the file's path is also a read error, not a default value.
    EXPECT_THROW(ValueFile::read(racine() + "/dossier.pickle"), CarreauError);
}

TEST_F(ValueFileTest, aFailedWriteThrowsAndLeavesTheOldFileAsItWas)
{
    const QString ancien = racine() + "/ancien.pickle";
    ValueFile::write(ancien, QCborArray{"garde"});
    const QByteArray avant = contenuFichier(ancien);
    // The target lies under a regular file: the folder cannot be made (ENOTDIR).
    EXPECT_THROW(ValueFile::write(ancien + "/nouveau.pickle", 1), CarreauError);
    // The failed write must leave the existing file's bytes and value as they were.
    EXPECT_EQ(contenuFichier(ancien), avant);
    EXPECT_EQ(ValueFile::read(ancien), QCborValue(QCborArray{"garde"}));

    // A full disk when the folder is made is said as such.
    FichierAtomique::remplace_systeme({{}, {}, [](const char *, mode_t) { return errno = ENOSPC, -1; }});
    // The third hook has a mkdir-like signature and fails every call with ENOSPC, so making "neuf"
    // fails and the message must report a full disk.
    try {
        ValueFile::write(racine() + "/neuf/v.pickle", 1);
        ADD_FAILURE() << "written";
    } catch (const CarreauError &e) {
        EXPECT_THAT(e.message().toStdString(), ::testing::HasSubstr("Le disque est plein"));
    }
    // An empty hook set restores the real system calls. The failed write must not have left the
    // folder behind.
    FichierAtomique::remplace_systeme({});
    EXPECT_FALSE(QFileInfo::exists(racine() + "/neuf"));

    // Rewriting replaces the whole value and leaves no temporary file beside it.
    ValueFile::write(ancien, "court");
    EXPECT_EQ(ValueFile::read(ancien), QCborValue("court"));
    // Listing hidden files too would reveal a leftover temporary file beside the target.
    EXPECT_EQ(QDir(racine()).entryList(QDir::Files | QDir::Hidden), QStringList{"ancien.pickle"});
}

// A disk that fails a read, or a file copied over while it is read, is an
// error told as a disk error (never a damaged file, never a signal); reads
// the system cuts short or interrupts are carried on.
TEST_F(ValueFileTest, aReadErrorOrAFileChangingWhileReadIsADiskErrorNeverASignal)
{
    // The 5000-character string makes the file larger than 1000 bytes, so with reads capped at
    // 1000 bytes a second read always happens.
    const QCborValue valeur = QCborArray{"garde", QString(5000, QLatin1Char('x')), 3};
    const QString chemin = racine() + "/lu.pickle";
    ValueFile::write(chemin, valeur);
    const QByteArray octets = contenuFichier(chemin);
    struct Cas
    {
        const char *nom;
        // Run at each read before the real one; a value other than 1 is
        // returned instead of it (errno set by the case).
        std::function<ssize_t(int n)> avant;
        bool erreur;
    };
    // A return of 1 means "go on with the real read".
    const auto reel = [](int) -> ssize_t { return 1; };
    const QList<Cas> cas{
        {"EIO at the first read", [](int) -> ssize_t { return errno = EIO, -1; }, true},
        {"EIO at the second read", [](int n) -> ssize_t { return n == 2 ? (errno = EIO, -1) : 1; }, true},
        {"shrinks while read", [&](int n) -> ssize_t { return n == 1 ? QFile::resize(chemin, 10), 1 : 1; }, true},
        {"grows while read",
         [&](int n) -> ssize_t {
             // After the first read starts, the file grows by six bytes, so its size no longer
             // matches what is being read.
             if (n == 1) {
                 QFile f(chemin);
                 f.open(QIODevice::Append);
                 f.write("encore");
             }
             return 1;
         },
         true},
        {"interrupted once", [](int n) -> ssize_t { return n == 1 ? (errno = EINTR, -1) : 1; }, false},
        {"no fault", reel, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(QFile::remove(chemin));
        ValueFile::write(chemin, valeur);
        int n = 0;
        // The hook counts each call in n and runs the case's step first. Any result other than 1
        // stands in for the read's own result, with errno as the case set it. Otherwise it
        // performs a real read of at most 1000 bytes.
        ValueFile::remplace_lecture([&](int fd, void *tampon, size_t taille) -> ssize_t {
            const ssize_t r = c.avant(++n);
            if (r != 1)
                return r;
            // At most 1000 bytes a read: short reads are carried on.
            return ::read(fd, tampon, std::min<size_t>(taille, 1000));
        });
        QString message;
        QCborValue lu;
        try {
            lu = ValueFile::read(chemin);
        } catch (const ValueFile::LectureImpossible &e) {
            message = e.message();
        }
        // The hook is reset before the checks, so the re-read below goes through the real read.
        ValueFile::remplace_lecture({});
        if (!c.erreur) {
            EXPECT_EQ(lu, valeur);
            continue;
        }
        EXPECT_THAT(message.toStdString(), ::testing::HasSubstr("lu.pickle n'a pas pu être lu"));
        EXPECT_THAT(message.toStdString(), ::testing::HasSubstr("Réessayez"));
        // A read fault must never be reported as a damaged file.
        EXPECT_FALSE(message.contains(QStringLiteral("endommag")) || message.contains(QStringLiteral("abîm")));
        if (QByteArray(c.nom).startsWith("EIO")) {
            EXPECT_THAT(message.toStdString(), ::testing::HasSubstr("entrée-sortie"));
            // Only the EIO cases are compared byte for byte, because the size-change cases altered
            // the file themselves.
            EXPECT_EQ(contenuFichier(chemin), octets);
        }
        // The error gone, the file reads again.
        if (QByteArray(c.nom).startsWith("EIO")) {
            EXPECT_EQ(ValueFile::read(chemin), valeur);
        }
    }
}

TEST_F(ValueFileTest, conversionsForReaders)
{
    // The integer 7 and the text "7" give the same text.
    EXPECT_EQ(ValueFile::toText(QCborValue(7)), "7");
    EXPECT_EQ(ValueFile::toText(QCborValue("7")), "7");
    EXPECT_EQ(ValueFile::toStringList(QCborArray{1, "a"}), QStringList({"1", "a"}));
    // A value that is not an array gives an empty list.
    EXPECT_EQ(ValueFile::toStringList(QCborValue("pas une liste")), QStringList());
}

} // namespace fichier_ValueFileTest
