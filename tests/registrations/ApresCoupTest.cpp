#include "common/ValueFile.h"
#include "registrations/concours_inscriptions.h"
#include "support/RacineTemporaire.h"

#include <QFile>

namespace fichier_ApresCoupTest {

namespace fi = fichiers_inscriptions;
using namespace champ_inscription;
using R = ResultatSaisie;

namespace {

class ApresCoup : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        prepare_concours(P, {.formation = "Doublettes"}, "parties,4");
        QList<QStringList> lignes;
        for (int i = 1; i <= 8; ++i)
            lignes.append(ligne_test(i, {QStringLiteral("E%1A").arg(i), QStringLiteral("E%1B").arg(i)}));
        stocke_lignes(P, lignes);
    }
    std::unique_ptr<EtatInscriptions> ouvre_poules(int nb_Poules3)
    {
        return ouvre_etat(P, mode_etape::APRES_COUP, {.genre_origine = "AVEC_poules", .cas_origine = "3"}, nb_Poules3);
    }
};

TEST_F(ApresCoup, LesLignesTardivesAttendentSuiteSansEtreStockees)
{
    auto etat = ouvre_poules(2);
    etat->Return_WN("T1");
    EXPECT_EQ(etat->Return_WN("T2").etat, R::LigneComplete);
    EXPECT_EQ(lignes_stockees(P).size(), 8);
    EXPECT_EQ(etat->listT_complementaire_apres_coup().size(), 1);
    EXPECT_EQ(etat->listT().last().at(0), "9");
    EXPECT_FALSE(etat->cota_apres_coup_poules_atteint());

    // Closing and opening again loses nothing.
    auto rouvert = ouvre_poules(2);
    ASSERT_EQ(rouvert->listT_complementaire_apres_coup().size(), 1);
    // The reopened state keeps the waiting line's number and both of its names.
    EXPECT_EQ(rouvert->listT_complementaire_apres_coup().at(0).mid(0, 3), (QStringList{"9", "T1", "T2"}));
    EXPECT_FALSE(rouvert->voir_si_verouillage_apc(8));
    // A name already on a waiting line is refused as a duplicate.
    EXPECT_EQ(rouvert->Return_WN("T1").etat, R::Doublon);

    // The second late team reaches the quota of two 3-team pools.
    rouvert->Return_WN("U1");
    const R r = rouvert->Return_WN("U2");
    // U1 and U2 make the second late team, reaching the quota set by ouvre_poules(2).
    EXPECT_TRUE(r.quota_atteint);
    // Once the quota is reached, a further name changes nothing.
    EXPECT_EQ(rouvert->Return_WN("V1").etat, R::Rien);
    const auto suite = rouvert->determine_si_tirage_choisies_possible(false, QString());
    EXPECT_TRUE(suite.active);
    EXPECT_TRUE(suite.message_cota);
}

TEST_F(ApresCoup, LeMotCleNeRadiePasLesEquipesDejaTirees)
{
    auto etat = ouvre_poules(10000);
    etat->Return_WN("T1");
    etat->Return_WN("T2");
    etat->Return_WN("U1");
    etat->Return_WN("U2");
    // Index 7 is the eighth stored line, already drawn, so it cannot be struck.
    ASSERT_FALSE(etat->radiation_possible(7));
    ASSERT_TRUE(etat->bascule_marque(9, MP).fait);
    // After this both late lines are gone: the stored eight keep numbers 1 to 8, and the line
    // being built takes 9 again.
    ASSERT_TRUE(etat->radier_ligne(9, true).fait);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(etat->listT().at(i).at(0), QString::number(i + 1));
    // The late lines struck out were never stored: they leave the list.
    EXPECT_EQ(etat->nb_lignes(), 8);
    EXPECT_EQ(etat->line_ins().at(0), "9");
    EXPECT_TRUE(etat->listT_complementaire_apres_coup().isEmpty());
    EXPECT_EQ(lignes_stockees(P).size(), 8);
    EXPECT_EQ(lignes_stockees(P).at(0).at(1), "E1A");
    // A reopening shows none of them, and no late line waits.
    auto rouvert = ouvre_poules(10000);
    EXPECT_EQ(rouvert->nb_lignes(), 8);
    EXPECT_TRUE(rouvert->listT_complementaire_apres_coup().isEmpty());

    // A late line struck between two others: the one after it takes its number.
    for (const char *nom : {"A1", "A2", "B1", "B2", "C1", "C2"})
        rouvert->Return_WN(nom);
    ASSERT_TRUE(rouvert->radier_ligne(9, false).fait);
    ASSERT_EQ(rouvert->listT_complementaire_apres_coup().size(), 2);
    EXPECT_EQ(rouvert->listT_complementaire_apres_coup().at(1).mid(0, 3), (QStringList{"10", "C1", "C2"}));
    EXPECT_EQ(rouvert->Return_WN("B1").etat, R::NomPlace); // free again
    EXPECT_EQ(rouvert->line_ins().at(0), "11");
    // A fresh opening reads the same waiting lines, with 10 known and the freed 11 unknown.
    const auto encore = ouvre_poules(10000);
    EXPECT_EQ(encore->listT_complementaire_apres_coup(), rouvert->listT_complementaire_apres_coup());
    EXPECT_TRUE(encore->dico_Eq_tousjoueurs().contains(QStringLiteral("10")));
    EXPECT_FALSE(encore->dico_Eq_tousjoueurs().contains(QStringLiteral("11")));
}

TEST_F(ApresCoup, SuiteDUneMeleeAttendDesEquipesCompletes)
{
    prepare_concours(P, {.composition = "Mêlées"}, "parties,4");
    ValueFile::write(fi::chemin_cas_melees(P), QCborValue(0));
    auto etat = ouvre_etat(P, mode_etape::APRES_COUP);
    EXPECT_TRUE(etat->suite_active(false, QString()));
    QList<bool> actives;
    // Six late players are typed one by one, and the next step's state is read after each.
    for (int i = 1; i <= 6; ++i) {
        etat->Return_WN(QStringLiteral("TARD%1").arg(i));
        actives.append(etat->suite_active(false, QString()));
    }
    // Triplettes first, doublettes besides: every count but a lone player makes whole teams.
    EXPECT_EQ(actives, (QList<bool>{false, true, true, true, true, true}));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(etat->radier_ligne(etat->nb_lignes() - 1, false).fait); // a struck late line leaves the list
    EXPECT_FALSE(etat->suite_active(false, QString()));

    // A drawn doublette with a free place takes a lone late player.
    OrigineInscriptions origine;
    // An origin with one incomplete drawn team gives the lone player a place.
    origine.equipes_incompletes = 1;
    auto place = ouvre_etat(P, mode_etape::APRES_COUP, origine);
    EXPECT_TRUE(place->suite_active(false, QString()));
}

TEST_F(ApresCoup, JeuDeCartesEtEquipesAMoitieSaisies)
{
    prepare_concours(P, {.composition = "Mêlées", .deroulement = "Jeu de cartes"});
    QFile::remove(fi::chemin_INSCRIPTIONS(P));
    stocke_lignes(P, {ligne_test(1, {"A"}), ligne_test(2, {"B"}), ligne_test(3, {"C"}), ligne_test(4, {"D"}),
                      ligne_test(5, {"E"})});
    auto cartes = ouvre_etat(P);
    // Five lone card players do not let the step go on; a sixth does.
    EXPECT_FALSE(cartes->suite_active(false, QString()));
    cartes->Return_WN("F");
    EXPECT_TRUE(cartes->suite_active(false, QString()));

    prepare_concours(P, {.formation = "Triplettes"});
    QFile::remove(fi::chemin_INSCRIPTIONS(P));
    QList<QStringList> lignes;
    for (int i = 1; i <= 6; ++i)
        lignes.append(ligne_test(i, {QStringLiteral("N%1").arg(i), "x" + QString::number(i), "y" + QString::number(i)}));
    stocke_lignes(P, lignes);
    auto choisies = ouvre_etat(P);
    EXPECT_TRUE(choisies->suite_active(false, QString()));
    choisies->Return_WN("Z");
    EXPECT_FALSE(choisies->suite_active(false, QString())); // a team half entered
}

} // namespace

} // namespace fichier_ApresCoupTest
