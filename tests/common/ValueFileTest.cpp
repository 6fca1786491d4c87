#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QFile>

using ValueFileTest = RacineTemporaire;

TEST_F(ValueFileTest, aMissingFileReadsAsTheDefault)
{
    const QString chemin = racine() + "/absent/x.pickle";
    EXPECT_EQ(ValueFile::read(chemin, QCborValue(42)), QCborValue(42));
    EXPECT_TRUE(ValueFile::read(chemin).isUndefined() || ValueFile::read(chemin).isNull());
    EXPECT_FALSE(QFileInfo::exists(racine() + "/absent"));
}

TEST_F(ValueFileTest, valuesRoundTripWithIntegersAndTextsKeptApart)
{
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
    const QList<QByteArray> abimes{QByteArray(), QByteArray("\x83\x01", 2), QByteArray("\x01\x02", 2),
                                   QByteArray("(lp0\nS'x'\n", 10)};
    for (const QByteArray &contenu : abimes) {
        const QString chemin = ecritFichier("abime.pickle", contenu);
        EXPECT_THROW(ValueFile::read(chemin, QCborValue(0)), CarreauError) << contenu.toHex().constData();
        EXPECT_EQ(contenuFichier(chemin), contenu);
    }
    QDir().mkpath(racine() + "/dossier.pickle");
    EXPECT_THROW(ValueFile::read(racine() + "/dossier.pickle"), CarreauError);
}

TEST_F(ValueFileTest, aFailedWriteThrowsAndLeavesTheOldFileAsItWas)
{
    const QString ancien = racine() + "/ancien.pickle";
    ValueFile::write(ancien, QCborArray{"garde"});
    const QByteArray avant = contenuFichier(ancien);
    // The target lies under a regular file: the folder cannot be made (ENOTDIR).
    EXPECT_THROW(ValueFile::write(ancien + "/nouveau.pickle", 1), CarreauError);
    EXPECT_EQ(contenuFichier(ancien), avant);
    EXPECT_EQ(ValueFile::read(ancien), QCborValue(QCborArray{"garde"}));

    // Rewriting replaces the whole value and leaves no temporary file beside it.
    ValueFile::write(ancien, "court");
    EXPECT_EQ(ValueFile::read(ancien), QCborValue("court"));
    EXPECT_EQ(QDir(racine()).entryList(QDir::Files | QDir::Hidden), QStringList{"ancien.pickle"});
}

TEST_F(ValueFileTest, conversionsForReaders)
{
    EXPECT_EQ(ValueFile::toText(QCborValue(7)), "7");
    EXPECT_EQ(ValueFile::toText(QCborValue("7")), "7");
    EXPECT_EQ(ValueFile::toStringList(QCborArray{1, "a"}), QStringList({"1", "a"}));
    EXPECT_EQ(ValueFile::toStringList(QCborValue("pas une liste")), QStringList());
}
