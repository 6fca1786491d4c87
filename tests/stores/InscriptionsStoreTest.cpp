/*
 * Tests the registration store against a real SQLite file that the fixture creates fresh for each
 * test. Each check builds a new store object per call, so every operation reopens the file, and
 * expectations compare whole tables read back with lecture_totale. Helper lines carry their row
 * and column in every cell, so a cell written to the wrong place fails the equality checks. The
 * tests cover the table layout, insertion order, rank choice, keyed and rowid updates and striking
 * out. They also cover refusal of other table names, missing, damaged and crash-interrupted files,
 * and the consultation read that must write nothing.
 */
#include "common/Erreur.h"
#include "common/SqliteFile.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/fabrique_datac.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

namespace fichier_InscriptionsStoreTest {

using GESTION_BD_SQLITE::Gestion_bd_sqlite;
using GESTION_BD_SQLITE::ligne_inscription;

namespace {

// A registration line whose every field names its row and column.
ligne_inscription ligne(int rang, const QString &marque = "v")
{
    // Each cell reads marque, rank, "c", column, so ligne(3) has "v3c2" in column 2. Column 0 is
    // then set to the bare rank "3", because keyed updates and radier look lines up by that
    // number.
    ligne_inscription l;
    for (int c = 0; c < GESTION_BD_SQLITE::NB_CHAMPS; ++c)
        l.append(QStringLiteral("%1%2c%3").arg(marque).arg(rang).arg(c));
    l[0] = QString::number(rang);
    return l;
}

// Rows are numbered 1 to n, so index i holds rank i+1; tests index attendu with this offset.
QList<ligne_inscription> lignes(int n)
{
    QList<ligne_inscription> out;
    for (int r = 1; r <= n; ++r)
        out.append(ligne(r));
    return out;
}

// The expected image of a struck-out line: the number becomes "=====", columns 1 to 4 get 25 '='
// each, columns 5 and 6 get "=", and every later column keeps its value.
ligne_inscription radiee(const ligne_inscription &l)
{
    ligne_inscription r = l;
    for (int c = 1; c <= 4; ++c)
        r[c] = QString(25, '=');
    r[5] = "=";
    r[6] = "=";
    r[0] = "=====";
    return r;
}

// SetUp creates the table once through the one-argument constructor. The tests then work on that
// existing file.
class InscriptionsStore : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        fichier = P + "/INSCRIPTIONS.sql";
        Gestion_bd_sqlite(fichier).creation_bd();
    }
    // A new store object each time: every operation reopens the file.
    Gestion_bd_sqlite bd() const { return Gestion_bd_sqlite(fichier, "INSCRIPTIONS"); }

    QString fichier;
};

} // namespace

// All columns must be TEXT and match list_fields in order: 39 names, the last eight being the CD
// and club numbers.
TEST_F(InscriptionsStore, tableHasTheThirtyNineTextColumnsInOrder)
{
    SqliteFile db(fichier, SqliteFile::Mode::ReadOnly);
    const auto colonnes = db.query("SELECT name, type FROM pragma_table_info('INSCRIPTIONS')");
    QStringList noms;
    for (const auto &c : colonnes) {
        noms.append(c.at(0));
        EXPECT_EQ(c.at(1), "TEXT");
    }
    EXPECT_EQ(noms, Gestion_bd_sqlite::list_fields());
    ASSERT_EQ(noms.size(), 39);
    EXPECT_EQ(noms.mid(31, 8), QStringList({"numCD1", "numCD2", "numCD3", "numCD4", "numClub1", "numClub2", "numClub3", "numClub4"}));
}

// creation_bd on a table that already has rows must leave them in place.
TEST_F(InscriptionsStore, creationKeepsExistingRowsAndAnEmptyTableReadsEmpty)
{
    EXPECT_TRUE(bd().lecture_totale().isEmpty());
    bd().ajout_lignes(lignes(3));
    bd().creation_bd();
    EXPECT_EQ(bd().lecture_totale(), lignes(3));
}

// Hostile names are spread over rows i%5 and player columns 1 to 4. The first three lines go in as
// one batch and the rest one by one. The read must return them all in that order, with no extra
// table created in the file.
TEST_F(InscriptionsStore, linesComeBackWholeInInsertionOrderWithHostileNames)
{
    QList<ligne_inscription> attendu = lignes(5);
    const QStringList hostiles = noms_hostiles();
    for (int i = 0; i < hostiles.size(); ++i)
        attendu[i % 5][1 + i % 4] = hostiles.at(i);
    attendu[2][11] = "CLUB D'EN FACE";
    bd().ajout_lignes(attendu.mid(0, 3));
    for (const auto &l : attendu.mid(3))
        bd().ajout_1_ligne(l);
    EXPECT_EQ(bd().lecture_totale(), attendu);
    SqliteFile db(fichier, SqliteFile::Mode::ReadOnly);
    EXPECT_EQ(db.tables(), QStringList{"INSCRIPTIONS"});
}

// The table is dropped and recreated for each case, so the read holds only that case's line.
// Column 0 comes from the size of a non-empty listT first, then from a non-empty rang, then from
// the line's own number.
TEST_F(InscriptionsStore, rankOfAnAddedLine)
{
    struct Cas
    {
        const char *nom;
        QString premier;
        int taille_listT;
        QString rang;
        QString attendu;
    };
    const QList<Cas> cas{
        {"the count of listT wins", "99", 12, "7", "12"},
        {"else the rank argument", "99", 0, "7", "7"},
        {"else the line's own number", "13", 0, "", "13"},
    };
    for (const Cas &c : cas) {
        Gestion_bd_sqlite(fichier).drop_table("INSCRIPTIONS");
        bd().creation_bd();
        ligne_inscription l = ligne(1);
        l[0] = c.premier;
        QList<ligne_inscription> listT;
        for (int i = 0; i < c.taille_listT; ++i)
            listT.append(ligne(i + 1));
        bd().ajout_1_ligne(l, listT, c.rang);
        ligne_inscription attendu = l;
        attendu[0] = c.attendu;
        EXPECT_EQ(bd().lecture_totale(), QList<ligne_inscription>{attendu}) << c.nom;
    }
}

// A two-cell line comes back padded with empty texts to 39, and a line with a 40th cell comes back
// without it.
TEST_F(InscriptionsStore, shortAndLongLinesAreStoredAsThirtyNineTexts)
{
    bd().ajout_1_ligne({"1", "MARTIN PAUL"});
    bd().ajout_lignes({ligne(2) + QStringList{"de trop"}});
    const auto lu = bd().lecture_totale();
    ASSERT_EQ(lu.size(), 2);
    ligne_inscription court(39, "");
    court[0] = "1";
    court[1] = "MARTIN PAUL";
    EXPECT_EQ(lu.at(0), court);
    EXPECT_EQ(lu.at(1), ligne(2));
}

// Columns 5 and 6 are written. Columns 7 and 0 leave the line as it was.
TEST_F(InscriptionsStore, keyedUpdatesChangeOnlyTheirCells)
{
    bd().ajout_lignes(lignes(4));
    QList<ligne_inscription> attendu = lignes(4);

    bd().update_TS_MP_ou_value_rang("X", "2", 5);
    attendu[1][5] = "X";
    bd().update_TS_MP_ou_value_rang("X", "3", 6);
    attendu[2][6] = "X";
    bd().update_TS_MP_ou_value_rang("X", "3", 7); // only TS and MP
    bd().update_TS_MP_ou_value_rang("X", "3", 0);

    // update_line_entiere copies from listT[3] into row index 3 only columns 2, 12, 22, 32 and 36.
    // A fifth player or a row index past the end changes nothing.
    QList<ligne_inscription> listT = attendu;
    for (int c = 0; c < 39; ++c)
        listT[3][c] = "neuf" + QString::number(c);
    bd().update_line_entiere(listT, 3, 2, "ignored");
    for (int c : {2, 12, 22, 32, 36})
        attendu[3][c] = listT[3][c];
    bd().update_line_entiere(listT, 3, 5); // no fifth player
    bd().update_line_entiere(listT, 9, 1); // no such line

    // This sets column 1 and column 7 of the line numbered "1".
    bd().remplace_1_seul_nom_inscription("L'HOMME", "red", "1");
    attendu[0][1] = "L'HOMME";
    attendu[0][7] = "red";

    // An unknown rank throws, and the full comparison below shows that no cell moved.
    EXPECT_THROW(bd().update_TS_MP_ou_value_rang("X", "99", 5), CarreauError); // no such rank: nothing

    EXPECT_EQ(bd().lecture_totale(), attendu);

    const ligne_inscription entiere = ligne(2, "w");
    // The whole line, its number included, replaces the one numbered "2". recupere_line_entiere
    // gives nullopt for a number no row bears.
    bd().update_line_entiere_remplace_nom(entiere, "2");
    attendu[1] = entiere;
    EXPECT_EQ(bd().lecture_totale(), attendu);
    EXPECT_EQ(bd().recupere_line_entiere("2"), std::optional(entiere));
    EXPECT_EQ(bd().recupere_line_entiere("17"), std::nullopt);
}

// After striking out, column 0 holds "=====", so the number "4" finds no row. That is why the
// lookup gives nullopt and every later call keyed by "4" throws.
TEST_F(InscriptionsStore, strikingOutLineFourKeepsTheOthersAndItsClubsAndLicences)
{
    bd().ajout_lignes(lignes(6));
    bd().radier("4");
    QList<ligne_inscription> attendu = lignes(6);
    attendu[3] = radiee(attendu[3]);
    EXPECT_EQ(bd().lecture_totale(), attendu);
    EXPECT_EQ(bd().recupere_line_entiere("4"), std::nullopt);

    // A struck-out line no longer answers to its number: refused, nothing written.
    EXPECT_THROW(bd().update_TS_MP_ou_value_rang("X", "4", 6), CarreauError);
    EXPECT_THROW(bd().radier("4"), CarreauError);
    EXPECT_EQ(bd().lecture_totale(), attendu);
}

TEST_F(InscriptionsStore, strikingOutFromRankOneStopsAtTheGivenRank)
{
    QList<ligne_inscription> attendu = lignes(12);
    // Numbers that only look like 1 to 10 are not struck out.
    const QStringList presque{"01", " 2", "3.0", "2abc", "-1", "0"};
    for (const QString &rang : presque) {
        ligne_inscription l = ligne(99);
        l[0] = rang;
        attendu.append(l);
    }
    bd().ajout_lignes(attendu);
    bd().radier("2");
    bd().radier_depuis_rang1(10);
    for (int i = 0; i < 10; ++i)
        attendu[i] = radiee(attendu[i]);
    EXPECT_EQ(bd().lecture_totale(), attendu);
    bd().radier_depuis_rang1(0);
    EXPECT_EQ(bd().lecture_totale(), attendu);
}

// Once the table is dropped, reading and dropping again both throw, and creation_bd makes an empty
// table.
TEST_F(InscriptionsStore, dropFailsOnAMissingTableAndCreationStartsAfresh)
{
    bd().ajout_lignes(lignes(2));
    bd().drop_table("INSCRIPTIONS");
    EXPECT_THROW(bd().lecture_totale(), CarreauError);
    EXPECT_THROW(bd().drop_table("INSCRIPTIONS"), CarreauError);
    bd().creation_bd();
    EXPECT_TRUE(bd().lecture_totale().isEmpty());
}

// Any table name other than INSCRIPTIONS is refused, both when constructing and when dropping.
TEST_F(InscriptionsStore, onlyTheRegistrationTableIsAccepted)
{
    EXPECT_THROW(Gestion_bd_sqlite(fichier, "INSCRIPTIONS; DROP TABLE INSCRIPTIONS"), CarreauError);
    EXPECT_THROW(bd().drop_table("sqlite_master"), CarreauError);
}

// A path in a folder that doesn't exist throws on read, write and strike-out, and none of them
// creates the file.
TEST_F(InscriptionsStore, aMissingFileIsAnErrorAndIsNotCreated)
{
    const QString absent = P + "/autre/INSCRIPTIONS.sql";
    Gestion_bd_sqlite store(absent);
    EXPECT_THROW(store.lecture_totale(), CarreauError);
    EXPECT_THROW(store.ajout_1_ligne(ligne(1)), CarreauError);
    EXPECT_THROW(store.radier("1"), CarreauError);
    EXPECT_FALSE(QFileInfo::exists(absent));
}

// Two contents are tried: a zero-byte file and 4096 bytes of filler. Creation, the full read and
// the consultation must each throw the damaged-store message, and the file's bytes must stay
// exactly as written.
TEST_F(InscriptionsStore, anEmptyOrGarbledStoreIsNamedAsDamagedAndNeverMadeIntoAnEmptyOne)
{
    const QString endommage = "Le fichier INSCRIPTIONS.sql du concours n° 1 (CLASSIQUE) est endommagé : il n'est ni "
                              "lu ni remplacé. Remettez-le depuis une sauvegarde.";
    for (const QByteArray &contenu : {QByteArray(), QByteArray(4096, '\x11')}) {
        ASSERT_TRUE(QFile::remove(fichier));
        ecritFichier("Donnees_ruvorUZ/CLASSIQUE/concours1/INSCRIPTIONS.sql", contenu);
        for (const auto &operation : std::initializer_list<std::function<void()>>{
                 [&] { bd().creation_bd(); }, [&] { bd().lecture_totale(); }, [&] { bd().lecture_consultation(); }}) {
            try {
                operation();
                ADD_FAILURE() << "a damaged store is used";
            } catch (const CarreauError &e) {
                EXPECT_EQ(e.message(), endommage);
            }
        }
        EXPECT_EQ(contenuFichier(fichier), contenu);
    }
}

// The consultation returns the lines without changing a byte and leaves no journal file beside the
// store.
TEST_F(InscriptionsStore, theConsultationReadsWithoutWritingAndSaysWhenThereIsNoStore)
{
    bd().ajout_lignes(lignes(3));
    const QByteArray avant = contenuFichier(fichier);
    EXPECT_EQ(bd().lecture_consultation(), lignes(3));
    EXPECT_EQ(contenuFichier(fichier), avant);
    EXPECT_EQ(QDir(P).entryList(QDir::Files), QStringList{"INSCRIPTIONS.sql"}) << "no journal, nothing beside it";

    // Once the file is removed, the consultation names the missing store and does not create it.
    ASSERT_TRUE(QFile::remove(fichier));
    try {
        bd().lecture_consultation();
        ADD_FAILURE() << "a missing store reads as no registration";
    } catch (const CarreauError &e) {
        EXPECT_EQ(e.message(), "Le concours n° 1 (CLASSIQUE) n'a pas de fichier d'inscriptions (INSCRIPTIONS.sql) : "
                               "il n'y a rien à consulter.");
    }
    EXPECT_FALSE(QFileInfo::exists(fichier));

    // A store without the table (a valid database) is not the registrations either.
    { SqliteFile autre(fichier, SqliteFile::Mode::ReadWriteCreate); autre.execute("CREATE TABLE x (a TEXT)"); }
    // A valid database without the INSCRIPTIONS table is refused, and the consultation does not
    // add the table.
    EXPECT_THROW(bd().lecture_consultation(), CarreauError);
    EXPECT_FALSE(SqliteFile(fichier, SqliteFile::Mode::ReadOnly).tableExists("INSCRIPTIONS"));
}

// Leftovers named .creation and .creation-journal sit beside the store. After creation_bd only
// INSCRIPTIONS.sql remains, and it is a non-empty store with an empty table.
TEST_F(InscriptionsStore, aNewStoreAppearsWholeAtItsPlace)
{
    ASSERT_TRUE(QFile::remove(fichier));
    // What a creation killed half-way left beside it.
    ecritFichier("Donnees_ruvorUZ/CLASSIQUE/concours1/INSCRIPTIONS.sql.creation", "reste");
    ecritFichier("Donnees_ruvorUZ/CLASSIQUE/concours1/INSCRIPTIONS.sql.creation-journal", QByteArray(1024, '\x01'));
    bd().creation_bd();
    EXPECT_TRUE(bd().lecture_totale().isEmpty());
    EXPECT_GT(QFileInfo(fichier).size(), 0);
    EXPECT_EQ(QDir(P).entryList(QDir::Files), QStringList{"INSCRIPTIONS.sql"});
}

// With 300 rows and a one-page cache, SQLite spills the uncommitted UPDATE into the file, so the
// copies taken inside the transaction are a changed file plus its rollback journal. The
// transaction ends without a commit.
TEST_F(InscriptionsStore, theConsultationLeavesAWriteInterruptedByACrashToTheNextOpening)
{
    bd().ajout_lignes(lignes(300));
    // The image a crash leaves: the store changed in place and its journal,
    // copied while the change is under way, then the change taken back.
    const QString image = P + "/image";
    QDir().mkpath(image);
    {
        SqliteFile db(fichier, SqliteFile::Mode::ReadWrite);
        db.execute("PRAGMA cache_size = 1");
        SqliteTransaction t(db);
        db.execute("UPDATE INSCRIPTIONS SET joueur1 = 'écrasé'");
        ASSERT_TRUE(QFile::copy(fichier, image + "/INSCRIPTIONS.sql"));
        ASSERT_TRUE(QFile::copy(fichier + "-journal", image + "/INSCRIPTIONS.sql-journal"));
    }
    // The consultation must refuse this copy with the interrupted-write message and leave its
    // bytes alone. The ordinary store opening then rolls the journal back, so the 300 original
    // lines read back.
    const Gestion_bd_sqlite plante(image + "/INSCRIPTIONS.sql");
    const QByteArray avant = contenuFichier(image + "/INSCRIPTIONS.sql");
    try {
        plante.lecture_consultation();
        ADD_FAILURE() << "a half-written store is read";
    } catch (const CarreauError &e) {
        EXPECT_TRUE(e.message().contains("garde une écriture interrompue")) << qPrintable(e.message());
    }
    EXPECT_EQ(contenuFichier(image + "/INSCRIPTIONS.sql"), avant);
    // The registrations' own opening rolls it back: the lines as they were.
    EXPECT_EQ(Gestion_bd_sqlite(image + "/INSCRIPTIONS.sql").lecture_totale(), lignes(300));
}

TEST_F(InscriptionsStore, aNumberBorneByNoRowOrBySeveralChangesNothing)
{
    // Two rows numbered 3 (a store written with a gap and renumbered): every
    // update keyed by that number is refused rather than landing on both.
    QList<ligne_inscription> attendu = lignes(4);
    // Row index 3 is renumbered "3", so two rows bear that number while "9" names none.
    attendu[3][0] = "3";
    bd().ajout_lignes(attendu);
    const std::vector<std::function<void()>> par_rang = {
        [&] { bd().update_TS_MP_ou_value_rang("X", "3", 6); },
        [&] { bd().remplace_1_seul_nom_inscription("AUTRE", "red", "3"); },
        [&] { bd().update_line_entiere_remplace_nom(ligne(3, "w"), "3"); },
        [&] { bd().radier("3"); },
        [&] { bd().update_TS_MP_ou_value_rang("X", "9", 6); },
        [&] { bd().radier("9"); },
    };
    // Every update keyed by "3" or "9" must throw, and the table must stay as inserted.
    for (const auto &maj : par_rang)
        EXPECT_THROW(maj(), CarreauError);
    EXPECT_EQ(bd().lecture_totale(), attendu);

    // Inside a transaction the caller holds: refused before any write, and
    // what the caller wrote before is his to keep or roll back.
    {
        // Here the static overload runs on the caller's connection and transaction. The update of
        // "2" succeeds and the one of "3" throws. The transaction is never committed, so after the
        // scope even the first change is gone.
        SqliteFile db(fichier, SqliteFile::Mode::ReadWrite);
        SqliteTransaction transaction(db);
        Gestion_bd_sqlite::update_line_entiere_remplace_nom(db, ligne(2, "w"), "2");
        EXPECT_THROW(Gestion_bd_sqlite::update_line_entiere_remplace_nom(db, ligne(3, "w"), "3"), CarreauError);
    }
    EXPECT_EQ(bd().lecture_totale(), attendu);
}

TEST_F(InscriptionsStore, rowidUpdatesChangeTheRowShownOrNothing)
{
    bd().ajout_lignes(lignes(5));
    QList<ligne_inscription> attendu = lignes(5);
    // Each pair holds a rowid first. The rowid, not the number, picks the row that maj_lignes
    // changes, and colonnes_radiation gives the cells a strike-out writes.
    const auto rows = bd().lecture_totale_rowid();
    const auto cle = [&](int i) { return rows.at(i).first; };

    // The row is found by its rowid even when another row bears its number.
    bd().maj_lignes({{cle(1), "2", {{6, "X"}}}, {cle(3), "4", Gestion_bd_sqlite::colonnes_radiation()}});
    attendu[1][6] = "X";
    attendu[3] = radiee(attendu[3]);
    EXPECT_EQ(bd().lecture_totale(), attendu);

    // One update of the set names a row that no longer bears the number
    // shown (struck meanwhile) or no row at all: none of the set is kept.
    for (const Gestion_bd_sqlite::MajLigne &faux : {Gestion_bd_sqlite::MajLigne{cle(3), "4", {{6, "X"}}},
                                                    Gestion_bd_sqlite::MajLigne{999, "2", {{6, "X"}}}}) {
        try {
            bd().maj_lignes({{cle(0), "1", {{1, "CHANGE"}}}, faux});
            ADD_FAILURE() << "accepted";
        } catch (const CarreauError &e) {
            EXPECT_TRUE(e.message().contains("rien n'a été modifié")) << qPrintable(e.message());
        }
    }
    EXPECT_EQ(bd().lecture_totale(), attendu);
    // Column 39 is past the last of the 39 columns (0 to 38) and is refused.
    EXPECT_THROW(bd().maj_lignes({{cle(0), "1", {{39, "X"}}}}), CarreauError);

    // A new row's rowid is given back.
    const qint64 nouvelle = bd().ajout_1_ligne(ligne(6));
    EXPECT_EQ(bd().lecture_totale_rowid().last().first, nouvelle);
}

} // namespace fichier_InscriptionsStoreTest
