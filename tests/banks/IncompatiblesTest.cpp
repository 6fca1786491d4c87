/*
 * Tests the store of incompatible name pairs, kept as CBOR in a file under a temporary root, and
 * the lookup built from such pairs. Reading without a file gives no pair, and only the dialog's
 * read creates the file. Stored pairs come back in order, malformed entries are skipped, and a top
 * value that is not an array throws CarreauError.
 */
#include "banks/incompatibles.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>

namespace fichier_IncompatiblesTest {

using IncompatiblesTest = RacineTemporaire;

TEST_F(IncompatiblesTest, missingFileGivesNoPairAndTheDialogCreatesIt)
{
    EXPECT_TRUE(lecture_list_noms_incompatibles().isEmpty());
    EXPECT_FALSE(ValueFile::exists(chemin_incompatibles()));
    // Passing true makes the read write the missing file, holding an empty CBOR array.
    EXPECT_TRUE(lecture_list_noms_incompatibles(true).isEmpty());
    EXPECT_EQ(ValueFile::read(chemin_incompatibles()), QCborValue(QCborArray()));
}

TEST_F(IncompatiblesTest, pairsComeBackInStoredOrderAndBadEntriesAreSkipped)
{
    const QList<paire_incompatibles> paires{{"DUPONT LEA", "MARTIN PAUL"}, {"ZOLA EMILE", "ABEL ANNE"}};
    enregistre_list_noms_incompatibles(paires);
    EXPECT_EQ(lecture_list_noms_incompatibles(), paires);

    ValueFile::write(chemin_incompatibles(),
                     QCborArray{QCborArray{"A B", "C D"}, QCborArray{"SEUL"}, "texte", QCborArray{"E F", 3}});
    // A one-name entry, a bare string and a pair with a number are each dropped.
    EXPECT_EQ(lecture_list_noms_incompatibles(), (QList<paire_incompatibles>{{"A B", "C D"}}));

    ValueFile::write(chemin_incompatibles(), QCborValue("pas une liste"));
    EXPECT_THROW(lecture_list_noms_incompatibles(), CarreauError);
}

TEST(PairesIncompatibles, orderInsidePairsDoesNotMatterForTheDraw)
{
    const PairesIncompatibles paires({{"DUPONT LEA", "MARTIN PAUL"}, {" ZOLA EMILE ", "ABEL ANNE"}});
    EXPECT_TRUE(paires.sont_incompatibles("MARTIN PAUL", "DUPONT LEA"));
    // Blanks around a name are ignored on the stored side and on the queried side alike.
    EXPECT_TRUE(paires.sont_incompatibles("ZOLA EMILE", " ABEL ANNE"));
    EXPECT_FALSE(paires.sont_incompatibles("DUPONT LEA", "ABEL ANNE"));
    // Only DUPONT LEA and MARTIN PAUL form a stored pair here, which is enough to flag the team.
    EXPECT_TRUE(paires.equipe_contient_incompatibles({"ABEL ANNE", "DUPONT LEA", "MARTIN PAUL"}));
    EXPECT_FALSE(paires.equipe_contient_incompatibles({"ABEL ANNE", "DUPONT LEA", "X Y"}));
    EXPECT_FALSE(PairesIncompatibles().equipe_contient_incompatibles({"A", "B"}));
}

} // namespace fichier_IncompatiblesTest
