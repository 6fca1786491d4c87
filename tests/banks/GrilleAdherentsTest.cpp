/*
 * Tests the member grid's paging, its redraw and the ordering of a bank by name.
 * `derouler_grille_adherents` renumbers every line's rank as a whole number, clears fields made
 * only of zeros and returns at most fourteen rows with their cell colours. `nettoyage_banque`
 * clears bad roles and fills empty card years, and reports whether it changed anything.
 * `mise_en_ordre_par_nom` sorts the lines and renumbers them.
 */
#include "banks/grille_adherents.h"
#include "banks/mise_en_ordre.h"

#include <gtest/gtest.h>

namespace fichier_GrilleAdherentsTest {

using namespace grille_adherents;

namespace {

// Every line gets role T, the card year as text and the ivory cell colour, so a test only sets
// what it checks.
lineAdherent joueur(const QString &nom, const QString &prenom = "P", const QString &annee = "2025")
{
    lineAdherent l = nouvelle_lineAdherent();
    l.met(champ_adherent::nom, nom);
    l.met(champ_adherent::prenom, prenom);
    l.met(champ_adherent::TouP, "T");
    l.met(champ_adherent::Reprise, annee);
    l.met(champ_adherent::coul_case, "ivory");
    return l;
}

banque_adherents banque_de(int n)
{
    banque_adherents b;
    for (int i = 0; i < n; ++i)
        b.append(joueur(QString("N%1").arg(i, 3, 10, QChar('0'))));
    return b;
}

} // namespace

TEST(GrilleAdherentsTest, pageShowsFourteenLinesAtMostAboveTheEntryRow)
{
    // lines, first line asked, first shown, rows drawn, entry row
    const QList<std::tuple<int, int, int, int, int>> cas = {
        {0, 0, 0, 0, 0}, {1, 0, 0, 1, 1}, {14, 0, 0, 14, 14}, {14, 3, 0, 14, 14},
        {15, 0, 0, 14, 14}, {15, 1, 1, 14, 14}, {40, 26, 26, 14, 14}, {40, 99, 26, 14, 14}, {40, -3, 0, 14, 14},
    };
    for (const auto &[n, i, premiere, rangees, entree] : cas) {
        banque_adherents banque = banque_de(n);
        const Deroulement d = derouler_grille_adherents(banque, i, "2025");
        EXPECT_EQ(d.premiere, premiere) << n << " " << i;
        ASSERT_EQ(d.rangees.size(), rangees) << n << " " << i;
        EXPECT_EQ(d.rangee_entree, entree) << n;
        for (int r = 0; r < rangees; ++r) {
            // The first cell shows the rank, premiere+r+1, which the redraw also writes back into
            // the bank as a whole number.
            EXPECT_EQ(d.rangees.at(r).at(0).texte, QString::number(premiere + r + 1));
            EXPECT_EQ(banque.at(premiere + r).entier(champ_adherent::rang), premiere + r + 1);
            EXPECT_TRUE(banque.at(premiere + r).estEntier(champ_adherent::rang));
        }
        EXPECT_FALSE(d.nettoyage);
    }
}

TEST(GrilleAdherentsTest, redrawEmptiesZerosNotesTheCleanUpAndColoursCardYears)
{
    banque_adherents banque{joueur(" DURAND ", "LUC", "2024"), joueur("MARTIN", "EVE", "2020"), joueur("NY")};
    // A licence and a committee made only of zeros are emptied and `zeros_effaces` is set, while
    // "0013", which has a non-zero digit, is kept.
    banque[0].met(champ_adherent::Licence, "00000000");
    banque[0].met(champ_adherent::Num_comite, "000");
    banque[0].met(champ_adherent::Num_club, "0013");
    banque[1].met(champ_adherent::TouP, "=");
    banque[1].met(champ_adherent::coul_case, "gold");
    banque[2].metEntier(champ_adherent::Reprise, 2026);
    Deroulement d = derouler_grille_adherents(banque, 0, "2025");
    EXPECT_TRUE(d.zeros_effaces);
    EXPECT_FALSE(d.nettoyage);
    EXPECT_EQ(banque.at(0).valeur(champ_adherent::Licence), "");
    EXPECT_EQ(banque.at(0).valeur(champ_adherent::Num_comite), "");
    EXPECT_EQ(banque.at(0).valeur(champ_adherent::Num_club), "0013");
    EXPECT_EQ(d.rangees.at(0).at(1), (CaseGrille{"DURAND", "ivory", "grey20"}));
    // With 2025 proposed, card year 2024 shows orange, 2020 red and 2026 the plain grey20.
    EXPECT_EQ(d.rangees.at(0).at(10), (CaseGrille{"2024", "ivory", "orange"}));
    EXPECT_EQ(d.rangees.at(1).at(10), (CaseGrille{"2020", "gold", "red"}));
    EXPECT_EQ(d.rangees.at(2).at(10), (CaseGrille{"2026", "ivory", "grey20"}));

    // A role other than T, P or "=", or an empty card year, notes the clean-up.
    banque[0].met(champ_adherent::TouP, "x");
    banque[1].met(champ_adherent::Reprise, "");
    d = derouler_grille_adherents(banque, 0, "2025");
    EXPECT_TRUE(d.nettoyage);
    EXPECT_FALSE(d.zeros_effaces);
    EXPECT_EQ(d.rangees.at(1).at(10), (CaseGrille{"", "gold", "grey20"}));
    // Clean-up empties the role "x", keeps "=" and fills the empty card year with 2025; a second
    // pass finds nothing and returns false.
    EXPECT_TRUE(nettoyage_banque(banque, "2025"));
    EXPECT_EQ(banque.at(0).valeur(champ_adherent::TouP), "");
    EXPECT_EQ(banque.at(1).valeur(champ_adherent::TouP), "=");
    EXPECT_EQ(banque.at(1).valeur(champ_adherent::Reprise), "2025");
    EXPECT_FALSE(nettoyage_banque(banque, "2025"));
    // An empty proposed year leaves empty card years as they are.
    banque[2].met(champ_adherent::Reprise, "");
    EXPECT_FALSE(nettoyage_banque(banque, ""));
}

// Accented names stand with their letters, not after Z.
TEST(GrilleAdherentsTest, bankIsPutInTheOrderOfNames)
{
    banque_adherents banque{joueur("ÉLIE"), joueur("ZOÉ"), joueur("MARTIN", "PAUL"), joueur(" ABEL"),
                            joueur("MARTIN", "ANNE"), joueur("MARTINEZ"), joueur("ABEL")};
    banque[0].met(champ_adherent::coul_case, "gold");
    // A three-value line (empty rank, name, first name) checks that ordering neither pads nor
    // rejects short lines.
    banque.append(lineAdherent(QStringList{"", "DUPONT", "LEA"}));
    mise_en_ordre_par_nom(banque);
    QStringList ordre;
    for (const lineAdherent &l : banque)
        ordre.append(l.valeur(champ_adherent::nom) + "/" + l.valeur(champ_adherent::prenom));
    // The leading blank puts " ABEL" before "ABEL", ÉLIE sorts between DUPONT and MARTIN, and
    // first names decide between the MARTIN lines.
    EXPECT_EQ(ordre, (QStringList{" ABEL/P", "ABEL/P", "DUPONT/LEA", "ÉLIE/P", "MARTIN/ANNE", "MARTIN/PAUL", "MARTINEZ/P",
                                  "ZOÉ/P"}));
    for (int i = 0; i < banque.size(); ++i)
        EXPECT_EQ(banque.at(i).entier(champ_adherent::rang), i + 1);
    // ÉLIE, now at index 3, was gold before ordering and comes out ivory.
    EXPECT_EQ(banque.at(3).valeur(champ_adherent::coul_case), "ivory");
    EXPECT_EQ(banque.at(2).taille(), 3); // a short line stays short
}

} // namespace fichier_GrilleAdherentsTest
