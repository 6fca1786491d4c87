#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/fabrique_datac.h"
#include "stores/reprise_concours.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>

namespace fichier_DatacTransactionTest {

using GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite;
using namespace fichiers_datac;

namespace {

class DatacTransaction : public ConcoursTemporaire
{
protected:
    tot_datac lu() const { return Gestion_bd_sqlite(P).lecture_tous_les_datac(); }
    QString chemin(const QString &nom) const { return P + "/" + nom; }
    MajChamps maj(int cc, const QString &valeur) const
    {
        return {fichier_lettre(P, cc), "tour0", {"rA"}, {valeur}, "0"};
    }
};

} // namespace

TEST_F(DatacTransaction, rowsAndValueFilesOfOneOperationAreStoredTogether)
{
    const tot_datac t = six_lignes(tirage({{2, 1}, {1}}));
    Gestion_bd_sqlite(P, t).enregistre_tous_les_datac();
    ValueFile::write(chemin("sac.pickle"), 1);

    applique({maj(0, "G"), maj(1, "P")}, P, {{"sac.pickle", 2}, {"neuf.pickle", 3}});
    EXPECT_EQ(lu()[0][0][0][champ::rA], "G");
    EXPECT_EQ(lu()[1][0][0][champ::rA], "P");
    EXPECT_EQ(ValueFile::read(chemin("sac.pickle")), QCborValue(2));
    EXPECT_EQ(ValueFile::read(chemin("neuf.pickle")), QCborValue(3));
}

// The last file cannot be written once the rows are committed: the change
// stands, the operation says so, and the files are all written before the
// next operation, from the journal it left.
TEST_F(DatacTransaction, aFileThatCannotBeWrittenAfterTheCommitIsWrittenBeforeTheNextOperation)
{
    const tot_datac t = six_lignes(tirage({{2, 1}, {1}}));
    Gestion_bd_sqlite(P, t).enregistre_tous_les_datac();
    ValueFile::write(chemin("sac.pickle"), 1);
    const QByteArray sac = contenuFichier(chemin("sac.pickle"));
    ASSERT_TRUE(QDir().mkpath(chemin("bloque.pickle/x")));

    EXPECT_THROW(applique({maj(0, "G"), maj(1, "P")}, P, {{"sac.pickle", 2}, {"neuf.pickle", 3}, {"bloque.pickle", 4}}),
                 reprise_concours::EcritureInachevee);
    EXPECT_EQ(lu()[0][0][0][champ::rA], "G");
    EXPECT_EQ(lu()[1][0][0][champ::rA], "P");
    EXPECT_TRUE(QFile::exists(chemin(reprise_concours::JOURNAL_OPERATION)));

    // Still blocked: the next operation is refused before it starts.
    EXPECT_THROW(applique({maj(0, "P")}, P, {{"sac.pickle", 9}}), CarreauError);
    EXPECT_EQ(lu()[0][0][0][champ::rA], "G");

    ASSERT_TRUE(QDir(chemin("bloque.pickle")).removeRecursively());
    reprise_concours::regle_journal_operation(P);
    EXPECT_EQ(ValueFile::read(chemin("sac.pickle")), QCborValue(2));
    EXPECT_EQ(ValueFile::read(chemin("neuf.pickle")), QCborValue(3));
    EXPECT_EQ(ValueFile::read(chemin("bloque.pickle")), QCborValue(4));
    EXPECT_FALSE(QFile::exists(chemin(reprise_concours::JOURNAL_OPERATION)));
}

// A journal whose rows were never committed is dropped: its files are not
// written, so they never run ahead of the game lines.
TEST_F(DatacTransaction, aJournalOfAnUncommittedChangeIsDropped)
{
    const tot_datac t = six_lignes(tirage({{2, 1}, {1}}));
    Gestion_bd_sqlite(P, t).enregistre_tous_les_datac();
    ValueFile::write(chemin("sac.pickle"), 1);
    const QByteArray sac = contenuFichier(chemin("sac.pickle"));
    reprise_concours::ecrit_journal_operation(P, {maj(0, "G"), maj(1, "P")}, {{"sac.pickle", 2}});
    reprise_concours::reprend(P);
    EXPECT_EQ(lu(), t);
    EXPECT_EQ(contenuFichier(chemin("sac.pickle")), sac);
    EXPECT_FALSE(QFile::exists(chemin(reprise_concours::JOURNAL_OPERATION)));
}

TEST_F(DatacTransaction, aMissingGameLineFileWritesNothing)
{
    const tot_datac t = six_lignes(tirage({{2, 1}, {1}}));
    Gestion_bd_sqlite(P, t).enregistre_tous_les_datac();
    ValueFile::write(chemin("sac.pickle"), 1);
    const QByteArray sac = contenuFichier(chemin("sac.pickle"));
    EXPECT_THROW(applique({maj(2, "G")}, P, {{"sac.pickle", 5}}), CarreauError);
    EXPECT_EQ(contenuFichier(chemin("sac.pickle")), sac);
    EXPECT_FALSE(QFile::exists(chemin(reprise_concours::JOURNAL_OPERATION)));
}


// SQLite settles a transaction over several files from its super-journal,
// recorded by its absolute path: in a folder moved after a crash, each file
// stays as it was left, the change in line A and not in line B. The
// operation journal finishes it: both rows, and its value files.
TEST_F(DatacTransaction, aChangeFoundInSomeFilesOnlyIsFinishedFromTheJournal)
{
    const tot_datac t = six_lignes(tirage({{2, 1}, {1}}));
    Gestion_bd_sqlite(P, t).enregistre_tous_les_datac();
    ValueFile::write(chemin("sac.pickle"), 1);
    reprise_concours::ecrit_journal_operation(P, {maj(0, "G"), maj(1, "P")}, {{"sac.pickle", 2}});
    applique({maj(0, "G")});
    EXPECT_TRUE(reprise_concours::reprend(P).isEmpty());
    EXPECT_EQ(lu()[0][0][0][champ::rA], "G");
    EXPECT_EQ(lu()[1][0][0][champ::rA], "P");
    EXPECT_EQ(ValueFile::read(chemin("sac.pickle")), QCborValue(2));
    EXPECT_FALSE(QFile::exists(chemin(reprise_concours::JOURNAL_OPERATION)));
}

// An operation or draw journal that cannot be followed never blocks the
// competition: it is set aside under a dated visible name, nothing is
// written, renamed or removed through it (outside the folder, through a
// link), the stores stay as they are, the organizer is told which
// competition, what was set aside and what to check, and the next change is
// made.
TEST_F(DatacTransaction, aDamagedOrHostileJournalIsSetAsideAndTheNextChangeIsMade)
{
    const tot_datac t = six_lignes(tirage({{2, 1}, {1}}));
    Gestion_bd_sqlite(P, t).enregistre_tous_les_datac();
    ValueFile::write(chemin("sac.pickle"), 1);
    // Outside the competition folder, reached through a link in it.
    const QString dehors = racine() + "/dehors";
    QDir().mkpath(dehors + "/A");
    ASSERT_TRUE(QFile::copy(fichier_lettre(P, 0), dehors + "/A/A.sql"));
    ValueFile::write(dehors + "/sac.pickle", 1);
    ASSERT_TRUE(QFile::link(dehors, chemin("lien")));
    const auto dehors_avant = [&] {
        QMap<QString, QByteArray> m;
        for (const QString &f : {QStringLiteral("/A/A.sql"), QStringLiteral("/sac.pickle")})
            m.insert(f, contenuFichier(dehors + f));
        return m;
    };
    const QMap<QString, QByteArray> dehors_initial = dehors_avant();

    const auto maj_cbor = [](const QString &fichier) {
        return QCborArray{fichier, "tour0", QCborArray{"rA"}, QCborArray{"G"}, "0", "ordre", false};
    };
    const auto operation = [&](const QCborArray &lignes, const QCborArray &fichiers) {
        return QCborValue(QCborMap{{QStringLiteral("maj"), lignes}, {QStringLiteral("fichiers"), fichiers}}).toCbor();
    };
    const auto tirage_cbor = [](const QString &de, const QString &vers) {
        return QCborValue(QCborArray{QCborArray{de, vers}}).toCbor();
    };
    const struct
    {
        const char *cas;
        QString journal;
        QByteArray contenu; // empty with `lien_vers`: the journal is a link
        QString lien_vers = {};
    } cas[] = {
        {"operation empty", reprise_concours::JOURNAL_OPERATION, ""},
        {"operation garbled", reprise_concours::JOURNAL_OPERATION, "\xa2\x63maj\x9f\x01garbage"},
        {"operation of the wrong shape", reprise_concours::JOURNAL_OPERATION, QCborValue(QCborArray{1, 2}).toCbor()},
        {"operation row of the wrong shape", reprise_concours::JOURNAL_OPERATION,
         operation({QCborArray{"A/A.sql", "tour0"}}, {})},
        {"operation with ..", reprise_concours::JOURNAL_OPERATION,
         operation({maj_cbor("A/A.sql")}, {QCborArray{"../../../dehors/sac.pickle", 2}})},
        {"operation with an absolute path", reprise_concours::JOURNAL_OPERATION,
         operation({maj_cbor(dehors + "/A/A.sql")}, {QCborArray{"sac.pickle", 2}})},
        {"operation through a link", reprise_concours::JOURNAL_OPERATION,
         operation({maj_cbor("lien/A/A.sql")}, {QCborArray{"lien/sac.pickle", 2}})},
        {"operation naming a missing store", reprise_concours::JOURNAL_OPERATION,
         operation({maj_cbor("A/A.sql"), maj_cbor("Z/Z.sql")}, {QCborArray{"sac.pickle", 2}})},
        {"operation that is a link", reprise_concours::JOURNAL_OPERATION, "", dehors + "/sac.pickle"},
        {"draw empty", reprise_concours::JOURNAL_TIRAGE, ""},
        {"draw garbled", reprise_concours::JOURNAL_TIRAGE, "\x9f\x82\x61"},
        {"draw of the wrong shape", reprise_concours::JOURNAL_TIRAGE, tirage_cbor("A", "B")},
        {"draw with ..", reprise_concours::JOURNAL_TIRAGE, tirage_cbor(".tirage_nouveau/../../../dehors/A", "../../../dehors/A")},
        {"draw with an absolute path", reprise_concours::JOURNAL_TIRAGE, tirage_cbor(".tirage_nouveau/" + dehors + "/A", dehors + "/A")},
        {"draw through a link", reprise_concours::JOURNAL_TIRAGE, tirage_cbor("lien/A", ".tirage_ancien/lien/A")},
        {"draw naming a missing store", reprise_concours::JOURNAL_TIRAGE, tirage_cbor(".tirage_nouveau/Z", "Z")},
        {"draw that is a link", reprise_concours::JOURNAL_TIRAGE, "", dehors + "/sac.pickle"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        const QString journal = chemin(c.journal);
        if (c.lien_vers.isEmpty()) {
            QFile f(journal);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contenu);
        } else {
            ASSERT_TRUE(QFile::link(c.lien_vers, journal));
        }
        QStringList notes;
        ASSERT_NO_THROW(notes = reprise_concours::reprend(P));
        ASSERT_EQ(notes.size(), 1);
        const std::string note = notes.first().toStdString();
        EXPECT_TRUE(notes.first().startsWith("Concours n° 1 (CLASSIQUE) : Le journal " + c.journal)) << note;
        EXPECT_TRUE(notes.first().contains("mis de côté")) << note;
        EXPECT_TRUE(notes.first().contains("Vérifiez")) << note;
        EXPECT_FALSE(QFileInfo(journal).exists() || QFileInfo(journal).isSymLink());
        const QStringList ecartes =
            QDir(P).entryList({c.journal.mid(1) + ".ecarte-*"}, QDir::Files | QDir::System | QDir::Hidden);
        ASSERT_EQ(ecartes.size(), 1);
        EXPECT_TRUE(notes.first().contains(ecartes.first())) << note;
        EXPECT_EQ(lu(), t);
        EXPECT_EQ(ValueFile::read(chemin("sac.pickle")), QCborValue(1));
        EXPECT_EQ(dehors_avant(), dehors_initial);
        // The next change is made.
        applique({maj(0, "G"), maj(1, "P")}, P, {{"sac.pickle", 2}});
        EXPECT_EQ(lu()[1][0][0][champ::rA], "P");
        EXPECT_EQ(dehors_avant(), dehors_initial);
        Gestion_bd_sqlite(P, t).enregistre_tous_les_datac();
        ValueFile::write(chemin("sac.pickle"), 1);
        ASSERT_TRUE(QFile::remove(P + "/" + ecartes.first()));
        if (HasFailure())
            return;
    }
}

} // namespace fichier_DatacTransactionTest
