/*
 * Tests the store that saves a draw (a tot_datac of lines, rounds and 30-field game rows) as one
 * SQLite file per letter folder under the competition folder P, and reads it back. Each test saves
 * or updates through Gestion_bd_sqlite, then reads the disk afresh and compares it with an
 * expected tot_datac, or checks the folder tree. Failures are forced through hooks: a failing
 * SQLite VFS, a replaced rename and a replaced system call. The tests clear each hook by passing
 * an empty value before checking the store again. Journal recovery goes through reprise_concours.
 */
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/SqliteFile.h"
#include "common/ValueFile.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/fabrique_datac.h"
#include "stores/reprise_concours.h"
#include "support/RacineTemporaire.h"
#include "support/VfsDefaillante.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <sqlite3.h>

namespace fichier_DatacStoreTest {

using GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite;
using GESTION_BD_SQLITE_DATAC::MajChamps;

namespace {

// Fixture over the temporary competition folder P. Every helper builds a new store on P, so
// nothing is carried in memory from one step to the next.
class DatacStore : public ConcoursTemporaire
{
protected:
    // With the default empty draw the store only reads or updates. A saving test passes the draw
    // it wants written.
    Gestion_bd_sqlite bd(const tot_datac &tot = {}) const { return Gestion_bd_sqlite(P, tot); }
    // Reads through a new store each time, so the result comes from the files on disk and not from
    // the store that wrote them.
    tot_datac lu() const { return bd().lecture_tous_les_datac(); }
    // Letter L's store sits in its own folder under its own name: "A" gives P/A/A.sql.
    QString fichier(const QString &L) const { return P + "/" + L + "/" + L + ".sql"; }
    // Saves `t` and returns it as it must read back.
    tot_datac enregistre(const tot_datac &t) const
    {
        bd(t).enregistre_tous_les_datac();
        // Reading always yields six lines, so the saved draw is padded with six_lignes before any
        // comparison.
        return six_lignes(t);
    }
};

} // namespace

TEST_F(DatacStore, aSavedDrawReadsBackWholeInSixLines)
{
    // Each inner list is one line and gives its rounds by game count, so this draw fills folders
    // A, B and C.
    const tot_datac t = enregistre(tirage({{8, 4, 2, 1}, {4, 2, 1}, {2, 1}}));
    EXPECT_EQ(lu(), t);
    EXPECT_EQ(contenu_dossier(P), QStringList({"A", "B", "C"}));
    SqliteFile db(fichier("A"), SqliteFile::Mode::ReadOnly);
    // A round table carries one column per game field: 30, the same count as the placeholders
    // inserted below.
    EXPECT_EQ(db.query("SELECT name FROM pragma_table_info('tour0')").size(), 30);
}

TEST_F(DatacStore, roundsComeBackInNumericOrderPastTourNine)
{
    // Twelve rounds create tour10 and tour11, which sort before tour2 as text. Reading must order
    // them by number.
    const tot_datac t = enregistre(tirage({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}));
    EXPECT_EQ(lu(), t);

    // Tables created out of order by another tool still read by round number.
    QDir().mkpath(P + "/B");
    {
        SqliteFile db(fichier("B"));
        const QString cols = noms_champs_datac().join(" TEXT, ") + " TEXT";
        // The tables are created out of order, and tour4 to tour8 are left out on purpose.
        for (int n : {10, 2, 0, 1, 11, 3, 9})
            db.execute(QString("CREATE TABLE tour%1 (%2)").arg(n).arg(cols));
        // A table not named tour<n> sits among the rounds and must not become one.
        db.execute("CREATE TABLE notes (x TEXT)");
        for (int n : {0, 1, 2, 3, 9, 10, 11}) {
            datac d = partie(1, n, 0);
            // 29 "?," plus a final "?" make 30 placeholders, one per field of the line-B game
            // partie(1, n, 0).
            db.executeMany(QString("INSERT INTO tour%1 VALUES (%2)").arg(n).arg(QString("?,").repeated(29) + "?"), {d});
        }
    }
    // A missing tour<k> below the highest reads as a round without games.
    ligne_datac attenduB(12);
    for (int n : {0, 1, 2, 3, 9, 10, 11})
        attenduB[n] = {partie(1, n, 0)};
    // Only line B comes from the hand-made file. Line A is still the saved draw.
    EXPECT_EQ(lu().at(1), attenduB);

    // A table numbered beyond any line's rounds is no round of a draw.
    {
        SqliteFile db(fichier("B"));
        db.execute(QString("CREATE TABLE tour5000 (numEqA TEXT)"));
    }
    // The whole read fails with CarreauError instead of giving line B 5001 rounds.
    EXPECT_THROW(lu(), CarreauError);
}

TEST_F(DatacStore, onlyLineAGivesFiveEmptyLinesAndReadingCreatesNothing)
{
    // With one line only A/A.sql exists. The read below must report B to F as empty without
    // creating their folders.
    enregistre(tirage({{2, 1}}));
    const tot_datac t = lu();
    ASSERT_EQ(t.size(), 6);
    EXPECT_EQ(t.at(0).size(), 2);
    for (int i = 1; i < 6; ++i)
        EXPECT_TRUE(t.at(i).isEmpty());
    EXPECT_EQ(contenu_dossier(P), QStringList{"A"});
}

TEST_F(DatacStore, anEmptyRoundIsKeptInPlace)
{
    // Line B's first round without games, as pools CAS 3 and 5 of nine teams
    // have it: its later rounds keep their indexes, which routes point at.
    const tot_datac t = enregistre(tirage({{2, 0, 1}, {0, 2, 1}, {0}}));
    EXPECT_EQ(lu(), t);
    SqliteFile db(fichier("B"), SqliteFile::Mode::ReadOnly);
    // The empty round keeps its table tour0, so tour1 and tour2 keep their numbers.
    EXPECT_EQ(db.roundTables(), QStringList({"tour0", "tour1", "tour2"}));
    // The table of a round without games has no rows.
    EXPECT_TRUE(db.query("SELECT * FROM tour0").isEmpty());
}

TEST_F(DatacStore, aNewDrawReplacesEveryLetterFolderOfTheOldOne)
{
    // The old draw has four lines (A to D). The extra files below test what a new save clears.
    enregistre(tirage({{8, 4, 2, 1, 1}, {4, 2, 1}, {2, 1}, {1}}, champ::NB_CLASSIQUE, "old"));
    ValueFile::write(P + "/A/saquetsG/sqG_0.pickle", QCborArray{1, 0, 1});
    ValueFile::write(P + "/definitions.pickle", QCborMap{{"formation", "Doublettes"}});

    const tot_datac nouveau = enregistre(tirage({{2, 1}, {1}}));
    EXPECT_EQ(lu(), nouveau);
    // C and D go with the old draw, and so does A's saquetsG folder below. The top-level
    // definitions.pickle is kept.
    EXPECT_EQ(contenu_dossier(P), QStringList({"A", "B", "definitions.pickle"}));
    EXPECT_EQ(contenu_dossier(P + "/A"), QStringList{"A.sql"});
}

// A draw whose store fails on a failing disk names the competition and the
// file where the organizer finds it, never the hidden folder it was written in.
TEST_F(DatacStore, aFailedSaveNamesTheVisibleFileAndTheDisk)
{
    const tot_datac ancien = enregistre(tirage({{4, 2, 1}, {2, 1}}, champ::NB_CLASSIQUE, "old"));
    // The failing VFS is armed for each error code in turn. declenchee() confirms the failure
    // really struck, so the test cannot pass on a save that never met it.
    VfsDefaillante disque;
    for (const int code : {SQLITE_IOERR_FSYNC, SQLITE_FULL}) {
        disque.arme(1, code);
        try {
            bd(tirage({{8, 4, 2, 1}, {4, 2, 1}})).enregistre_tous_les_datac();
            ADD_FAILURE() << "enregistré";
        } catch (const CarreauError &e) {
            // The message must name the visible letter file. Either separator is accepted, so the
            // check holds on every platform.
            EXPECT_FALSE(e.message().contains(".tirage")) << e.what();
            EXPECT_TRUE(e.message().contains("Concours n° 1 (CLASSIQUE) : ")) << e.what();
            EXPECT_TRUE(e.message().contains("A/A.sql") || e.message().contains("A\\A.sql")) << e.what();
            EXPECT_TRUE(e.message().contains("disque")) << e.what();
        }
        EXPECT_TRUE(disque.declenchee());
        // Disarmed before reading back, so the read does not hit the failure.
        disque.arme(0, code);
        // The failed save left the previous draw readable as it was.
        EXPECT_EQ(lu(), ancien);
    }
}

TEST_F(DatacStore, aLeftoverOfAnInterruptedSaveIsCleared)
{
    // Leftover working folders of an interrupted save, one of each kind. The next save must remove
    // both.
    QDir().mkpath(P + "/.tirage_nouveau/A");
    QDir().mkpath(P + "/.tirage_ancien/B");
    const tot_datac t = enregistre(tirage({{2, 1}}));
    EXPECT_EQ(lu(), t);
    EXPECT_EQ(contenu_dossier(P), QStringList{"A"});
}

TEST_F(DatacStore, aFailedSaveKeepsThePreviousDrawAndSaysSo)
{
    const tot_datac ancien = enregistre(tirage({{4, 2, 1}, {2, 1}}, champ::NB_CLASSIQUE, "old"));
    const tot_datac nouveau = tirage({{8, 4, 2, 1}, {4, 2, 1}, {2, 1}});

    // The new files cannot be written: the place for them is a regular file.
    for (const QString &obstacle : {QString(".tirage_nouveau"), QString(".tirage_ancien")}) {
        QFile f(P + "/" + obstacle);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        // A regular file sits where a working folder must go. The save throws, the old draw stays,
        // and the obstacle itself is left in place.
        EXPECT_THROW(bd(nouveau).enregistre_tous_les_datac(), CarreauError) << qPrintable(obstacle);
        EXPECT_EQ(lu(), ancien) << qPrintable(obstacle);
        EXPECT_EQ(contenu_dossier(P), QStringList({obstacle, "A", "B"}));
        QFile::remove(P + "/" + obstacle);
    }

    // A game line too short to be a game line.
    tot_datac incomplet = nouveau;
    // The first game of line C, round 0, loses its last field: 29 fields instead of 30.
    incomplet[2][0][0].removeLast();
    EXPECT_THROW(bd(incomplet).enregistre_tous_les_datac(), CarreauError);
    // Seven lines, one more than the six a draw reads as.
    EXPECT_THROW(bd(tirage({{1}, {1}, {1}, {1}, {1}, {1}, {1}})).enregistre_tous_les_datac(), CarreauError);
    EXPECT_EQ(lu(), ancien);
    // Neither refused save leaves a working folder behind.
    EXPECT_EQ(contenu_dossier(P), QStringList({"A", "B"}));
}

TEST_F(DatacStore, aSwapThatFailsHalfWayPutsThePreviousDrawBack)
{
    const tot_datac ancien = enregistre(tirage({{4, 2, 1}, {2, 1}, {1}}, champ::NB_CLASSIQUE, "old"));
    const tot_datac nouveau = tirage({{8, 4, 2, 1}, {4, 2, 1}});
    // Three old folders go aside, then two new ones come in: five renames.
    for (int k = 0; k < 5; ++k) {
        int appel = 0;
        fichiers_datac::remplace_renommage([&](const QString &de, const QString &vers) {
            // Call number k (counted from 0) fails without renaming, and every other call renames.
            // With k = 3, three old folders are already aside when the first new one fails, so the
            // rollback must move all three back.
            return appel++ != k && QDir().rename(de, vers);
        });
        EXPECT_THROW(bd(nouveau).enregistre_tous_les_datac(), CarreauError) << k;
        fichiers_datac::remplace_renommage({});
        EXPECT_EQ(lu(), ancien) << k;
        // C, which the new two-line draw has no place for, is back as well.
        EXPECT_EQ(contenu_dossier(P), QStringList({"A", "B", "C"})) << k;
    }
    // With the rename restored, the same new draw saves and reads back.
    EXPECT_EQ(lu(), enregistre(nouveau));
}

// A swap that fails and whose put-back fails too does not say that nothing
// changed: part of the new draw is in place, and the next opening completes
// it. A folder the full disk cannot create is named as the organizer sees it,
// with the cause.
TEST_F(DatacStore, aFailedSwapOrFolderSaysWhatIsOnTheDisk)
{
    enregistre(tirage({{4, 2, 1}, {2, 1}, {1}}, champ::NB_CLASSIQUE, "old"));
    const tot_datac nouveau = tirage({{8, 4, 2, 1}, {4, 2, 1}});
    int appel = 0;
    // The fourth rename (the first new folder in) fails, then every rename.
    fichiers_datac::remplace_renommage([&](const QString &de, const QString &vers) {
        // The pre-increment lets calls 1 to 3 rename (the three old folders aside). Call 4 and
        // every later call fail, so the rollback fails too.
        return ++appel < 4 && QDir().rename(de, vers);
    });
    try {
        bd(nouveau).enregistre_tous_les_datac();
        ADD_FAILURE() << "enregistré";
    } catch (const CarreauError &e) {
        EXPECT_FALSE(e.message().contains("Rien n'est changé")) << e.what();
        EXPECT_FALSE(e.message().contains("conservé")) << e.what();
        // The message must instead say the save is finished on the next opening.
        EXPECT_TRUE(e.message().contains("achevé à la prochaine ouverture du concours")) << e.what();
    }
    fichiers_datac::remplace_renommage({});
    // The failed swap leaves the draw journal, and reprend uses it to complete the new draw.
    EXPECT_TRUE(QFile::exists(P + "/" + reprise_concours::JOURNAL_TIRAGE));
    reprise_concours::reprend(P);
    EXPECT_EQ(lu(), six_lignes(nouveau));

    // The third hook takes a path and a mode and fails every call with ENOSPC. No folder can be
    // created, as on a full disk.
    FichierAtomique::remplace_systeme({{}, {}, [](const char *, mode_t) {
                                           errno = ENOSPC;
                                           return -1;
                                       }});
    try {
        bd(tirage({{4, 2, 1}})).enregistre_tous_les_datac();
        ADD_FAILURE() << "enregistré";
    } catch (const CarreauError &e) {
        EXPECT_TRUE(e.message().contains("Le disque est plein : le fichier A/A.sql")) << e.what();
        // The message must name neither the absolute root nor the hidden working folder.
        EXPECT_FALSE(e.message().contains(racine())) << e.what();
        EXPECT_FALSE(e.message().contains(".tirage")) << e.what();
    }
    FichierAtomique::remplace_systeme({});
    // The draw completed by reprend is still the one on disk.
    EXPECT_EQ(lu(), six_lignes(nouveau));
}

namespace {

// A save of two lines with the draw's other files: value files at the top, in
// a folder of their own and under a new letter, a store completed from its
// copy, and files removed.
fichiers_datac::ensemble_fichiers autres_fichiers(const QString &P)
{
    // valeurs are value files to write, prepares are files a callback writes at a given
    // destination, and retires are files to remove.
    fichiers_datac::ensemble_fichiers e;
    e.valeurs = {{"titres.pickle", QCborArray{"Partie n° 1"}},
                 {"A/saquetsG/sqG_0.pickle", QCborArray{QCborArray{1, 0, 1}}},
                 {"B/saquetsG/sqG_0.pickle", QCborValue(nullptr)},
                 {"dico/dico.pickle", QCborMap{{"1", "NOUVEAU"}}}};
    // Copies the current inscrits.txt to the destination and appends to it, which yields "ancien +
    // nouveau". A failed append throws, so the whole save fails.
    e.prepares = {{"inscrits.txt", [P](const QString &destination) {
                       QFile::copy(P + "/inscrits.txt", destination);
                       QFile f(destination);
                       if (!f.open(QIODevice::Append) || f.write(" + nouveau") < 0)
                           throw CarreauError("écriture impossible");
                   }}};
    // absent.pickle does not exist, and removing it does not fail the save.
    e.retires = {"gains.pickle", "absent.pickle"};
    return e;
}

} // namespace

TEST_F(DatacStore, theDrawsOtherFilesAreSavedInTheSameSet)
{
    enregistre(tirage({{4, 2, 1}, {2, 1}, {1}}, champ::NB_CLASSIQUE, "old"));
    ValueFile::write(P + "/titres.pickle", "ancien");
    ValueFile::write(P + "/gains.pickle", 5);
    ValueFile::write(P + "/A/saquetsG/sqG_7.pickle", "ancien");
    ValueFile::write(P + "/dico/dico.pickle", "ancien");
    QFile f(P + "/inscrits.txt");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("ancien") == 6);
    f.close();
    // Snapshot of every file's bytes. Each failed swap below must leave exactly this tree.
    const QMap<QString, QByteArray> ancien = contenu_arbre(P);
    const tot_datac nouveau = tirage({{8, 4, 2, 1}, {4, 2, 1}});

    // Each rename of the swap failing in turn, then none: three letters and
    // four files aside, two letters and three files in.
    const int renommages = chaque_renommage_en_echec([&] { bd().enregistre_tous_les_datac(nouveau, autres_fichiers(P)); },
                                                     [&](int k) { EXPECT_EQ(contenu_arbre(P), ancien) << k; });
    // 3 letters + 4 files aside, then 2 letters + 3 files in: 12 renames, each made to fail once
    // before the final success.
    EXPECT_EQ(renommages, 12);
    EXPECT_EQ(lu(), six_lignes(nouveau));
    // gains.pickle is removed and folder C goes with the old draw.
    EXPECT_EQ(contenu_dossier(P), QStringList({"A", "B", "dico", "inscrits.txt", "titres.pickle"}));
    EXPECT_EQ(contenu_dossier(P + "/A"), QStringList({"A.sql", "saquetsG"}));
    // sqG_7.pickle of the old A folder is not carried over.
    EXPECT_EQ(contenu_dossier(P + "/A/saquetsG"), QStringList{"sqG_0.pickle"});
    EXPECT_EQ(ValueFile::read(P + "/A/saquetsG/sqG_0.pickle"), (QCborArray{QCborArray{1, 0, 1}}));
    // The default "absent" is not null, so a null result proves that the stored null was read from
    // an existing file.
    EXPECT_TRUE(ValueFile::read(P + "/B/saquetsG/sqG_0.pickle", "absent").isNull());
    EXPECT_EQ(ValueFile::read(P + "/titres.pickle"), QCborArray{"Partie n° 1"});
    EXPECT_EQ(ValueFile::read(P + "/dico/dico.pickle"), (QCborMap{{"1", "NOUVEAU"}}));
    EXPECT_EQ(contenuFichier(P + "/inscrits.txt"), QByteArray("ancien + nouveau"));
}

TEST_F(DatacStore, aFileOfTheSetThatCannotBeWrittenKeepsThePreviousDraw)
{
    enregistre(tirage({{4, 2, 1}, {2, 1}}, champ::NB_CLASSIQUE, "old"));
    ValueFile::write(P + "/titres.pickle", "ancien");
    ValueFile::write(P + "/gains.pickle", 5);
    // A regular file named dico blocks the folder that dico/dico.pickle needs.
    QFile f(P + "/dico");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QFile g(P + "/inscrits.txt");
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.close();
    const QMap<QString, QByteArray> ancien = contenu_arbre(P);

    // "dico" is a regular file: dico/dico.pickle cannot go in (ENOTDIR).
    EXPECT_THROW(bd().enregistre_tous_les_datac(tirage({{2, 1}}), autres_fichiers(P)), CarreauError);
    // The refused save leaves every file byte for byte as it was, titres.pickle and gains.pickle
    // included.
    EXPECT_EQ(contenu_arbre(P), ancien);

    // A prepared file whose writer fails.
    QFile::remove(P + "/dico");
    const QMap<QString, QByteArray> sans_dico = contenu_arbre(P);
    fichiers_datac::ensemble_fichiers e = autres_fichiers(P);
    // The writer of inscrits.txt throws, and the whole set must be refused.
    e.prepares.first().ecrit = [](const QString &) { throw CarreauError("échec"); };
    EXPECT_THROW(bd().enregistre_tous_les_datac(tirage({{2, 1}}), e), CarreauError);
    EXPECT_EQ(contenu_arbre(P), sans_dico);
}

TEST_F(DatacStore, pathsOfTheSetStayInTheCompetitionFolder)
{
    const tot_datac t = enregistre(tirage({{2, 1}, {1}}));
    const QMap<QString, QByteArray> avant = contenu_arbre(P);
    // Each path is refused: a parent escape, an absolute path, a bare letter folder, C (a letter
    // the two-line draw does not have), the working folder, an inner "..", a doubled slash and an
    // empty path.
    for (const QString &chemin : {QString("../dehors.pickle"), QString("/tmp/x.pickle"), QString("A"),
                                  QString("C/saquetsG/sqG_0.pickle"), QString(".tirage_nouveau/x"),
                                  QString("a/../b.pickle"), QString("a//b.pickle"), QString("")}) {
        fichiers_datac::ensemble_fichiers e;
        e.valeurs = {{chemin, 1}};
        EXPECT_THROW(bd().enregistre_tous_les_datac(tirage({{2}, {1}}), e), CarreauError) << qPrintable(chemin);
    }
    fichiers_datac::ensemble_fichiers deux_fois;
    deux_fois.valeurs = {{"x.pickle", 1}};
    deux_fois.retires = {"x.pickle"};
    // The same path both written and removed.
    EXPECT_THROW(bd().enregistre_tous_les_datac(tirage({{2}}), deux_fois), CarreauError);
    fichiers_datac::ensemble_fichiers sous_lettre;
    sous_lettre.retires = {"A/A.sql"};
    // A letter's own store file cannot be named for removal.
    EXPECT_THROW(bd().enregistre_tous_les_datac(tirage({{2}}), sous_lettre), CarreauError);
    EXPECT_EQ(contenu_arbre(P), avant);
    EXPECT_EQ(lu(), t);
}

TEST_F(DatacStore, hostileNamesSurviveSaveAndUpdates)
{
    tot_datac t = tirage({{4, 2}});
    // The four games of round 0 get hostile names in both name fields.
    const QStringList hostiles = noms_hostiles();
    for (int i = 0; i < 4; ++i) {
        t[0][0][i][champ::nom1A] = hostiles.at(i);
        t[0][0][i][champ::noms1a4B] = hostiles.at(i + 4);
    }
    enregistre(t);
    EXPECT_EQ(lu(), six_lignes(t));

    // Opened on file A, table tour1. Each update gives a field, a value, a key value and the key
    // column.
    Gestion_bd_sqlite apres_coup(P, {}, fichier("A"), "tour1");
    apres_coup.update_noms_apres_coup({{"noms1a4A", hostiles.at(0), "1", "ordre"},
                                       {"nom1B", hostiles.at(4), "1", "ordre"},
                                       {"noms1a4B", hostiles.at(3), t[0][1][0][champ::numEqA], "numEqA"}});
    // Key ordre "1" reaches the row at index 1, and the numEqA key reaches row 0.
    t[0][1][1][champ::noms1a4A] = hostiles.at(0);
    t[0][1][1][champ::nom1B] = hostiles.at(4);
    t[0][1][0][champ::noms1a4B] = hostiles.at(3);
    // An empty list changes nothing.
    apres_coup.update_noms_apres_coup({});
    EXPECT_EQ(lu(), six_lignes(t));
    SqliteFile db(fichier("A"), SqliteFile::Mode::ReadOnly);
    // The updates created no table besides the two rounds.
    EXPECT_EQ(db.roundTables(), QStringList({"tour0", "tour1"}));
}

TEST_F(DatacStore, keyedUpdatesChangeTheRowOfTheirOrdreOnly)
{
    tot_datac t = enregistre(tirage({{5, 2}, {2}}));
    const QString A = fichier("A");

    // Replaces the row at index 3 of line A, round 0, matched by its ordre.
    datac entiere = partie(0, 0, 3, 30, "new");
    bd().update_ligne_entiere_datac(0, 0, entiere);
    t[0][0][3] = entiere;

    // The last argument "1" is the ordre, so only row 1 changes.
    bd().update_fields_resultats(A, "tour0", {"rA", "rB"}, {"G", "P"}, "1");
    t[0][0][1][champ::rA] = "G";
    t[0][0][1][champ::rB] = "P";

    bd().update_fields_12_13_14(A, "tour0", {"pionG", "y_G", "x_G"}, {"?", "", ""}, "2");
    t[0][0][2][champ::pionG] = "?";
    t[0][0][2][champ::y_G] = "";
    t[0][0][2][champ::x_G] = "";

    // Besides the four name fields, "7" lands in jeu and "0" selects the row by ordre.
    bd().update_fields_noms(fichier("B"), "tour0", {"numEqB", "nom1B", "noms1a4B", "ref_au_tirageB"},
                            {"12", "L'EAU", " L'EAU, RIVIÈRE ", " Equipe n° 12"}, "7", "0");
    t[1][0][0][champ::numEqB] = "12";
    t[1][0][0][champ::nom1B] = "L'EAU";
    t[1][0][0][champ::noms1a4B] = " L'EAU, RIVIÈRE ";
    t[1][0][0][champ::ref_au_tirageB] = " Equipe n° 12";
    t[1][0][0][champ::jeu] = "7";

    // No row has these keys: nothing changes, nothing is said.
    bd().update_ligne_entiere_datac(0, 1, partie(0, 1, 9, 30, "x"));
    bd().update_fields_resultats(A, "tour1", {"rA", "rB"}, {"G", "P"}, "5");

    EXPECT_EQ(lu(), t);
}

TEST_F(DatacStore, lanesOfARoundAndExchangedGames)
{
    tot_datac t = enregistre(tirage({{5, 2}}));
    // Three lanes for a round of five games: rows 0 to 2 get 11, 12 and 13, and rows 3 and 4 keep
    // theirs.
    bd().update_tous_les_jeux_datac(0, 0, {"11", "12", "13"});
    for (int i = 0; i < 3; ++i)
        t[0][0][i][champ::jeu] = QString::number(11 + i);
    EXPECT_EQ(lu(), t);

    // Two game lines exchanged in memory are written each under its own ordre.
    datac g0 = t[0][1][0], g1 = t[0][1][1];
    std::swap(g0[champ::jeu], g1[champ::jeu]);
    // The list order does not matter, since each row is written under its own ordre. Only the
    // first two entries are used.
    bd().inverse_2_a_2_attribution_des_jeux(0, 1, {g1, g0, partie(0, 1, 0, 30, "ignored")});
    t[0][1][0] = g0;
    t[0][1][1] = g1;
    // A single game has nothing to exchange with, so nothing is written.
    bd().inverse_2_a_2_attribution_des_jeux(0, 1, {partie(0, 1, 0, 30, "alone")});
    EXPECT_EQ(lu(), t);
}

TEST_F(DatacStore, wholeDrawUpdatesAreWrittenTogether)
{
    tot_datac t = enregistre(tirage({{4, 2, 1}, {2, 1}}));
    for (auto &ligne : t)
        for (auto &tour : ligne)
            for (auto &d : tour) {
                d[champ::ref_au_tirageA] = " " + d[champ::nom1A];
                d[champ::ref_au_tirageB] = " " + d[champ::nom1B];
            }
    // Writes the draw given to the constructor, whose reference fields all changed above.
    bd(t).update_tous_les_5_25_datac();
    EXPECT_EQ(lu(), t);

    tot_datac m = t;
    m[0][1][1] = partie(0, 1, 1, 30, "m");
    m[1][0][0] = partie(1, 0, 0, 30, "m");
    m[1][1][0][champ::rA] = "changed but not listed";
    // Keys are (line, round) and values are row indexes. Round (1, 1) is not listed, so its
    // changed rA is not written.
    bd(m).update_ligne_datac({{{0, 1}, {1}}, {{1, 0}, {0}}});
    t[0][1][1] = m[0][1][1];
    t[1][0][0] = m[1][0][0];
    EXPECT_EQ(lu(), t);
}

TEST_F(DatacStore, aGroupOfUpdatesIsAppliedWholeOrNotAtAll)
{
    tot_datac t = enregistre(tirage({{2, 1}, {2}}));
    const datac gagnant = partie(0, 1, 0, 30, "g");
    const datac perdant = partie(1, 0, 1, 30, "p");

    // The second update names a round line B does not have: nothing is written.
    QList<MajChamps> groupe{bd().prepare_ligne_entiere_datac(0, 1, gagnant),
                            bd().prepare_ligne_entiere_datac(1, 5, perdant)};
    // Line B has no round 5, so the group fails and its first, valid update is not kept either.
    EXPECT_THROW(Gestion_bd_sqlite::applique_mises_a_jour(groupe), CarreauError);
    EXPECT_EQ(lu(), t);

    groupe[1] = bd().prepare_ligne_entiere_datac(1, 0, perdant);
    // Both updates now exist and are applied together.
    Gestion_bd_sqlite::applique_mises_a_jour(groupe);
    t[0][1][0] = gagnant;
    t[1][0][1] = perdant;
    EXPECT_EQ(lu(), t);
}

TEST_F(DatacStore, namesOfTablesAndFieldsNeverComeFromOutside)
{
    const tot_datac t = enregistre(tirage({{2}}));
    const QString A = fichier("A");
    // Refused: a table name carrying SQL, a field name carrying SQL, two fields with one value,
    // and a key column carrying SQL.
    EXPECT_THROW(bd().update_fields_resultats(A, "tour0; DROP TABLE tour0", {"rA", "rB"}, {"G", "P"}, "0"), CarreauError);
    EXPECT_THROW(bd().update_fields_resultats(A, "tour0", {"rA = 'G', rB", "rB"}, {"G", "P"}, "0"), CarreauError);
    EXPECT_THROW(bd().update_fields_resultats(A, "tour0", {"rA", "rB"}, {"G"}, "0"), CarreauError);
    EXPECT_THROW(Gestion_bd_sqlite(P, {}, A, "tour0").update_noms_apres_coup({{"nom1A", "X", "0", "1=1 OR ordre"}}),
                 CarreauError);
    EXPECT_EQ(lu(), t);
}

TEST_F(DatacStore, updatesOfAMissingFileOrTableFailAndCreateNothing)
{
    enregistre(tirage({{2}}));
    EXPECT_THROW(bd().update_ligne_entiere_datac(3, 0, partie(3, 0, 0)), CarreauError);
    EXPECT_THROW(bd().update_ligne_entiere_datac(0, 4, partie(0, 4, 0)), CarreauError);
    EXPECT_THROW(bd().update_tous_les_jeux_datac(7, 0, {"1"}), CarreauError);
    // The failed updates created no folder or file.
    EXPECT_EQ(contenu_dossier(P), QStringList{"A"});
}

} // namespace fichier_DatacStoreTest
