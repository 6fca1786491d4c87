#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/fabrique_datac.h"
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

// The last file cannot be written: the rows stay, the files written before it
// are put back, and a file that did not exist is gone again.
TEST_F(DatacTransaction, aFileThatCannotBeWrittenUndoesTheWholeOperation)
{
    const tot_datac t = six_lignes(tirage({{2, 1}, {1}}));
    Gestion_bd_sqlite(P, t).enregistre_tous_les_datac();
    ValueFile::write(chemin("sac.pickle"), 1);
    const QByteArray sac = contenuFichier(chemin("sac.pickle"));
    ASSERT_TRUE(QDir().mkpath(chemin("bloque.pickle/x")));

    EXPECT_THROW(applique({maj(0, "G"), maj(1, "P")}, P, {{"sac.pickle", 2}, {"neuf.pickle", 3}, {"bloque.pickle", 4}}),
                 CarreauError);
    EXPECT_EQ(lu(), t);
    EXPECT_EQ(contenuFichier(chemin("sac.pickle")), sac);
    EXPECT_FALSE(QFile::exists(chemin("neuf.pickle")));

    // A missing game-line file: nothing is written at all.
    EXPECT_THROW(applique({maj(2, "G")}, P, {{"sac.pickle", 5}}), CarreauError);
    EXPECT_EQ(contenuFichier(chemin("sac.pickle")), sac);
}

