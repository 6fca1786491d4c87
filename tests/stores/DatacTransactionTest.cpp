#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/fabrique_datac.h"
#include "stores/reprise_concours.h"
#include "support/RacineTemporaire.h"

#include <QDir>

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

