/*
 * Checks the ranking search: names found by their beginning whatever the case and accents, team
 * numbers found only whole, and the first row shown so that a chosen row stays in view.
 */
#include "rankings/recherche_classement.h"

#include <gtest/gtest.h>

namespace fichier_RechercheClassementTest {

using namespace recherche_classement;

TEST(RechercheClassement, namesMatchTheirBeginningWhateverCaseAndAccents)
{
    const QList<QStringList> noms{{"DUPONT Jean", "MARTIN Luc"}, {" DURAND Élise", "ŒUVRAY Zoé"}, {"DUPONT Jeanne", "BÉRARD Paul"}};
    // Each candidate carries the index of its list in `noms`, so the two Dupont lines come from
    // lists 0 and 2.
    EXPECT_EQ(candidats_noms(noms, "DUPONT J", 2),
              (QList<Candidat>{{"DUPONT Jean", 0, 2}, {"DUPONT Jeanne", 2, 2}}));
    // The first name's letters are found whatever their case, as accents are.
    EXPECT_EQ(candidats_noms(noms, "DUPONT JEANN", 2), (QList<Candidat>{{"DUPONT Jeanne", 2, 2}}));
    // The stored name's leading blank is dropped, both for matching and in the candidate.
    EXPECT_EQ(candidats_noms(noms, "DURAND E", 2), (QList<Candidat>{{"DURAND Élise", 1, 2}}));
    EXPECT_EQ(candidats_noms(noms, "BERARD", 2), (QList<Candidat>{{"BÉRARD Paul", 2, 3}}));
    EXPECT_EQ(candidats_noms(noms, "oeuvray z", 2), (QList<Candidat>{{"ŒUVRAY Zoé", 1, 3}}));
    EXPECT_EQ(candidats_noms(noms, "Œu", 2), (QList<Candidat>{{"ŒUVRAY Zoé", 1, 3}}));
    // An empty text offers all six names.
    EXPECT_EQ(candidats_noms(noms, "", 2).size(), 6);
    EXPECT_TRUE(candidats_noms(noms, "X", 2).isEmpty());
}

TEST(RechercheClassement, teamNumbersMatchWhole)
{
    EXPECT_EQ(candidats_equipes({12, 1, 10}, "1"), (QList<Candidat>{{"1", 1, 1}}));
    // "1" is only the beginning of 12 and of 10, so neither is offered.
    EXPECT_TRUE(candidats_equipes({12, 10}, "1").isEmpty());
}

TEST(RechercheClassement, firstRowShownForAChosenRow)
{
    struct Cas
    {
        int y, nb, haut;
    };
    // With 30 rows the top stays 0 up to row 13 and stops at 15 for row 29; 22 rows stop at 7, and
    // 15 or fewer never move.
    for (const Cas &c : {Cas{0, 30, 0}, Cas{13, 30, 0}, Cas{14, 30, 1}, Cas{15, 30, 1}, Cas{19, 30, 5}, Cas{29, 30, 15},
                         Cas{14, 15, 0}, Cas{9, 12, 0}, Cas{21, 22, 7}})
        EXPECT_EQ(ligne_du_haut_tableau(c.y, c.nb), c.haut) << c.y << " of " << c.nb;
}

} // namespace fichier_RechercheClassementTest
