#include "draw/choix_structure.h"

#include "draw/calcul_nb_nb_tous_les_cas.h"

#include <gtest/gtest.h>

namespace fichier_ChoixStructureTest {

namespace {

QString offerts(famille f, int n)
{
    QString s;
    const auto o = cas_offerts(f, n);
    for (int k = 0; k < 9; ++k)
        if (o[k])
            s += QString::number(k + 1);
    return s;
}

} // namespace

TEST(ChoixStructureTest, casOffertsParNombreEquipes)
{
    struct attendu
    {
        int n;
        const char *famille1;
        const char *famille2;
    };
    const attendu table[] = {
        {2, "", ""},           {3, "1", ""},          {4, "1235", "789"},
        {5, "1235", "789"},    {6, "1235", "1789"},   {7, "1235", "123456789"},
        {8, "123456", "123456789"}, {16, "1234567", "123456789"}, {20, "1234567", "123456789"},
        {37, "12345678", "123456789"}, {100, "123456789", "123456789"},
    };
    for (const attendu &a : table) {
        SCOPED_TRACE(a.n);
        EXPECT_EQ(offerts(famille::SANS_poule, a.n), a.famille1);
        EXPECT_EQ(offerts(famille::AVEC_poules, a.n), a.famille2);
    }
}

TEST(ChoixStructureTest, clicsSurLesToursDUneLigne)
{
    const ligne_nbnb vingt = calcul_nb_nb_suite(20); // 10/10 5/5 3/2 2/1 1/1
    const famille F1 = famille::SANS_poule;
    // First round, a round of 3 teams or a power of two: no cadrage, and the
    // line's cadrage goes.
    EXPECT_EQ(cadrage_apres_clic(F1, 1, 0, vingt, std::nullopt, 0), std::nullopt);
    EXPECT_EQ(cadrage_apres_clic(F1, 1, 0, vingt, 1, 0), std::nullopt);
    EXPECT_EQ(cadrage_apres_clic(F1, 1, 0, vingt, 1, 3), std::nullopt);
    EXPECT_EQ(cadrage_apres_clic(F1, 1, 0, vingt, std::nullopt, 1), 1);
    // A second click on the cadrage round removes it; a click elsewhere moves it.
    EXPECT_EQ(cadrage_apres_clic(F1, 1, 0, vingt, 1, 1), std::nullopt);
    EXPECT_EQ(cadrage_apres_clic(F1, 1, 0, vingt, 1, 2), 2);
    // CAS 3 of family 1 takes a cadrage on line A from its third round only.
    EXPECT_EQ(cadrage_apres_clic(F1, 3, 0, vingt, std::nullopt, 1), std::nullopt);
    // Pools: never in the pool rounds, the barrage nor the first bracket round.
    const auto poules = structure_du_cas(famille::AVEC_poules, 1, 40);
    ASSERT_TRUE(poules);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(cadrage_apres_clic(famille::AVEC_poules, 1, 0, poules->at(0), std::nullopt, t), std::nullopt);
}

TEST(ChoixStructureTest, goTirageExigeUnCasEtLaFamilleDuTirage)
{
    const famille F1 = famille::SANS_poule, F2 = famille::AVEC_poules;
    // Never without a selected case, whatever the mode.
    EXPECT_EQ(verifie_go_tirage(false, "", F1, std::nullopt), verdict_go::aucun_cas);
    EXPECT_EQ(verifie_go_tirage(true, "RATTRAPAGE", F1, std::nullopt), verdict_go::aucun_cas);
    EXPECT_EQ(verifie_go_tirage(false, "", F2, 3), verdict_go::accepte);
    struct attendu
    {
        const char *origine;
        famille f;
        int cas;
        verdict_go v;
    };
    const attendu table[] = {
        {"SANS_poule", F1, 4, verdict_go::accepte},     {"SANS_poule", F2, 2, verdict_go::incompatible},
        {"SANS_poule", F2, 8, verdict_go::incompatible}, {"AVEC_poules", F2, 5, verdict_go::accepte},
        {"AVEC_poules", F1, 1, verdict_go::incompatible}, {"AVEC_poules", F2, 7, verdict_go::incompatible},
        {"RATTRAPAGE", F2, 9, verdict_go::accepte},     {"RATTRAPAGE", F2, 1, verdict_go::incompatible},
        {"RATTRAPAGE", F1, 2, verdict_go::incompatible},
    };
    for (const attendu &a : table) {
        SCOPED_TRACE(QString("%1 %2").arg(a.origine).arg(a.cas).toStdString());
        EXPECT_EQ(verifie_go_tirage(true, a.origine, a.f, a.cas), a.v);
        // A full redraw may change family.
        EXPECT_EQ(verifie_go_tirage(false, a.origine, a.f, a.cas), verdict_go::accepte);
    }
    EXPECT_EQ(genre_de_famille(F1), "sans Poule");
    EXPECT_EQ(genre_de_famille(F2), "AVEC_poules");
}

} // namespace fichier_ChoixStructureTest
