/*
 * Checks that prepare_banquesCR writes the marathon table [3, 2, 1, 2] as integers to
 * banquesCR/pt_marathon.pickle only when the file is missing, and leaves an existing table of
 * another length alone.
 */
#include "common/ValueFile.h"
#include "shell/demarrage.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>

namespace fichier_DemarrageTest {

class DemarrageTest : public RacineTemporaire
{
};

TEST_F(DemarrageTest, marathonTableWrittenOnlyWhenMissing)
{
    const QString chemin = cheminJoint(paths().donnees(), QStringLiteral("banquesCR/pt_marathon.pickle"));
    demarrage::prepare_banquesCR();
    const QCborValue v = ValueFile::read(chemin);
    EXPECT_EQ(v, QCborValue(QCborArray{3, 2, 1, 2}));
    // Stored as CBOR integers, not as doubles.
    EXPECT_TRUE(v.toArray().at(0).isInteger());

    // A seven-entry table already on disk is still seven entries long after the second call.
    ValueFile::write(chemin, QCborArray{5, 3, 2, 5, 5, 8, 13});
    demarrage::prepare_banquesCR();
    EXPECT_EQ(ValueFile::read(chemin).toArray().size(), 7);
}

} // namespace fichier_DemarrageTest
