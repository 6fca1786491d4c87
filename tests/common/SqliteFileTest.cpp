/*
 * Checks SqliteFile: which table names count as rounds, rollback when a SqliteTransaction is left
 * without commit, which open modes may create a file, that executeMany keeps each field apart, and
 * the message for a damaged store. Each database lives under the fixture's temporary root. A
 * damaged file must come out as a CarreauError naming its competition, with its bytes untouched.
 */
#include "common/Erreur.h"
#include "common/SqliteFile.h"
#include "support/RacineTemporaire.h"

#include <QFileInfo>

namespace fichier_SqliteFileTest {

using SqliteFileTest = RacineTemporaire;

TEST(SqliteFileNoms, onlyWholeNumberedRoundsAreRoundTables)
{
    struct Cas
    {
        const char *nom;
        bool valide;
        int tour;
    };
    // Only "tour" followed by digits with no leading zero counts as a round, "tour0" included. A
    // bare prefix, a sign, another case, a trailing blank or appended SQL is rejected.
    for (const Cas &c : {Cas{"tour0", true, 0}, Cas{"tour9", true, 9}, Cas{"tour10", true, 10}, Cas{"tour123456", true, 123456},
                         Cas{"tour", false, 0}, Cas{"tour01", false, 0}, Cas{"tour-1", false, 0}, Cas{"Tour1", false, 0},
                         Cas{"tour1 ", false, 0}, Cas{"tour1;DROP TABLE x", false, 0}, Cas{"INSCRIPTIONS", false, 0}}) {
        // The -1 sentinel is only checked for the valid names, whose round number must then be
        // written.
        int tour = -1;
        EXPECT_EQ(SqliteFile::isRoundTable(c.nom, &tour), c.valide) << c.nom;
        if (c.valide) {
            EXPECT_EQ(tour, c.tour) << c.nom;
        }
    }
}

TEST_F(SqliteFileTest, aTransactionLeftByAnErrorIsRolledBack)
{
    const QString chemin = racine() + "/t.sql";
    SqliteFile db(chemin);
    db.execute("CREATE TABLE tour0 (x TEXT)");
    try {
        // The second insert throws because its table does not exist, so commit is never reached.
        // Leaving the block must then discard the first insert too.
        SqliteTransaction t(db);
        db.execute("INSERT INTO tour0 VALUES (?)", {"a"});
        db.execute("INSERT INTO absente VALUES (?)", {"b"});
        t.commit();
    } catch (const CarreauError &) {
    }
    EXPECT_TRUE(db.query("SELECT * FROM tour0").isEmpty());
    // The integer 12 goes into a TEXT column, so SQLite's column affinity stores it as text, and
    // the query returns the pair "12", "text".
    db.execute("INSERT INTO tour0 VALUES (?)", {QVariant(12)});
    EXPECT_EQ(db.query("SELECT x, typeof(x) FROM tour0"), (QList<QStringList>{{"12", "text"}}));
}

TEST_F(SqliteFileTest, openingForWritingNeverCreatesAMissingFile)
{
    const QString chemin = racine() + "/absent.sql";
    // Neither ReadWrite nor ReadOnly may create a missing file, and the failed opens leave nothing
    // on disk.
    EXPECT_THROW(SqliteFile(chemin, SqliteFile::Mode::ReadWrite), CarreauError);
    EXPECT_THROW(SqliteFile(chemin, SqliteFile::Mode::ReadOnly), CarreauError);
    EXPECT_FALSE(QFileInfo::exists(chemin));
    { SqliteFile cree(chemin, SqliteFile::Mode::ReadWriteCreate); }
    EXPECT_TRUE(QFileInfo::exists(chemin));
    EXPECT_NO_THROW(SqliteFile(chemin, SqliteFile::Mode::ReadWrite));
}

TEST_F(SqliteFileTest, manyRowsKeepEachFieldApart)
{
    SqliteFile db(racine() + "/m.sql");
    db.execute("CREATE TABLE tour0 (a TEXT, b TEXT, c TEXT)");
    const QString seul = QString("x") + QChar(0xD800); // a lone surrogate at the end of a field
    db.executeMany("INSERT INTO tour0 VALUES (?, ?, ?)", {{"", "é'\"", "😀"}, {seul, "b", ""}});
    const auto lu = db.query("SELECT * FROM tour0 ORDER BY rowid");
    ASSERT_EQ(lu.size(), 2);
    EXPECT_EQ(lu.at(0), QStringList({"", "é'\"", "😀"}));
    // The first field of the second row holds a lone surrogate and its stored form is not
    // asserted, so only the other two fields are compared.
    EXPECT_EQ(lu.at(1).mid(1), QStringList({"b", ""}));
}

TEST_F(SqliteFileTest, aGarbledFileIsNamedAsDamagedWithItsCompetitionAndLeftAsItIs)
{
    // A store of several pages, then two kinds of damage: a file that is no
    // database at all, and one whose pages past the first are overwritten.
    const QString sain = racine() + "/sain.sql";
    {
        SqliteFile db(sain);
        SqliteTransaction t(db);
        db.execute("CREATE TABLE tour0 (a TEXT)");
        // 400 rows of 100 characters make roughly 40 000 bytes, so the file reaches past 3 × 4096
        // bytes and the range from byte 4096 to 12287 can be overwritten.
        db.executeMany("INSERT INTO tour0 VALUES (?)", QList<QStringList>(400, {QString(100, 'x')}));
        t.commit();
    }
    QByteArray pagesAbimees = contenuFichier(sain);
    ASSERT_GT(pagesAbimees.size(), 3 * 4096);
    pagesAbimees.replace(4096, 2 * 4096, QByteArray(2 * 4096, '\xA5'));
    for (const QByteArray &contenu : {QByteArray("ceci n'est pas une base\n"), pagesAbimees}) {
        // Placing the file at concours3/A/A.sql under CLASSIQUE is what lets the message name
        // A/A.sql, competition 3 and CLASSIQUE.
        const QString chemin = ecritFichier("Donnees_ruvorUZ/CLASSIQUE/concours3/A/A.sql", contenu);
        try {
            SqliteFile db(chemin, SqliteFile::Mode::ReadWrite);
            // Opening or this query must throw. Reaching the next line means damaged data was
            // read.
            db.query("SELECT * FROM tour0");
            ADD_FAILURE() << "une base abîmée est lue";
        } catch (const CarreauError &e) {
            EXPECT_EQ(e.message(), "Le fichier A/A.sql du concours n° 3 (CLASSIQUE) est endommagé : il n'est ni lu ni "
                                   "remplacé. Remettez-le depuis une sauvegarde.");
        }
        // Both kinds of damage must leave the file byte for byte as written.
        EXPECT_EQ(contenuFichier(chemin), contenu);
    }
}

} // namespace fichier_SqliteFileTest
