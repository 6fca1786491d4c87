/*
 * Tests calcul_parties_MT, which turns the rounds of a rotating mêlée into game lines and drops
 * any round that would give a team a second bye. Small helpers build rounds of named pairs whose
 * last team is chosen, and verifie_coherence checks every kept round: its number of game lines,
 * both sides of each game, the bye line, and the fixed scores. The cases cover rounds built by the
 * two line builders under seeds 1 to 5, the exact fields of a bye line, which rounds are dropped,
 * and Parties_MT rewriting the stored rounds to the kept ones. Hasard::graine is set before each
 * case, so every draw can be repeated.
 */
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "formation/MT/calcul_datac_MT.h"
#include "formation/MT/calcul_lines_MT_ABCD_preferences_QUADRETTES.h"
#include "formation/MT/calcul_lines_MT_ABC_preferences_T_ou_D.h"
#include "formation/fichiers_formation.h"
#include "formation/inscriptions_test.h"
#include "support/RacineTemporaire.h"

#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace fichier_PartiesMTTest {

using namespace calcul_datac_MT;

namespace {

lineFormation equipe(int numero, const QStringList &noms)
{
    // The team number goes in field 0 and the names in fields 1 and up; every other field keeps
    // what nouvelle_lineFormation gives.
    lineFormation e = nouvelle_lineFormation(numero);
    for (int i = 0; i < noms.size(); ++i)
        e[1 + i] = noms[i];
    return e;
}

// A round of `nb` teams of two whose last team (the bye team when nb is odd) is `exempte`.
formation tour_avec(int nb, const QStringList &exempte, int tour)
{
    formation f;
    for (int y = 1; y < nb; ++y)
        f.append(equipe(y, {QStringLiteral("t%1e%2a").arg(tour).arg(y), QStringLiteral("t%1e%2b").arg(tour).arg(y)}));
    // The last team takes the given names, and an empty list gives a team with no names.
    f.append(equipe(nb, exempte));
    return f;
}

// Side A or B of a game line as the builder writes it for a team.
void verifie_cote(const datac &ligne, int decalage, const lineFormation &e)
{
    const QString numero = e[0];
    EXPECT_EQ(ligne[champ::numEqA + decalage], numero);
    EXPECT_EQ(ligne[champ::nom1A + decalage], e[1]);
    // The names field joins the team's names with ", " and wraps them in one space on each side.
    EXPECT_EQ(ligne[champ::noms1a4A + decalage], " " + noms_de_lineFormation(e).join(", ") + " ");
    EXPECT_EQ(ligne[champ::ref_au_tirageA + decalage], "Equipe n° " + numero + " ");
}

// Every kept round's game lines hold each of its teams once, with its names.
void verifie_coherence(const ResultatPartiesMT &res)
{
    ASSERT_EQ(res.parties.size(), res.formations.size());
    // Whether rounds are odd is read from the first round only and then applied to every round.
    const bool impair = !res.formations.isEmpty() && res.formations[0].size() % 2 == 1;
    for (int r = 0; r < res.parties.size(); ++r) {
        SCOPED_TRACE(r);
        const formation &equipes = res.formations[r];
        const tour_datac &lignes = res.parties[r];
        QHash<QString, lineFormation> parNumero;
        for (const lineFormation &e : equipes)
            parNumero.insert(e[0], e);
        // For example, 7 teams give 3 games plus one bye line, 4 lines in all.
        const int nbParties = int(equipes.size()) / 2;
        ASSERT_EQ(lignes.size(), nbParties + (impair ? 1 : 0));
        QSet<QString> vus;
        for (int g = 0; g < lignes.size(); ++g) {
            const datac &l = lignes[g];
            ASSERT_EQ(l.size(), champ::NB_POINTS);
            // ordre counts lines from 0, while jeu counts games from 1.
            EXPECT_EQ(l[champ::ordre], QString::number(g));
            // Every line, bye line included, carries the six scores 13, 6, 13, 6, 13, 6.
            EXPECT_EQ(l.mid(champ::scoreA, 6), (QStringList{"13", "6", "13", "6", "13", "6"}));
            ASSERT_TRUE(parNumero.contains(l[champ::numEqA]));
            verifie_cote(l, 0, parNumero[l[champ::numEqA]]);
            EXPECT_FALSE(vus.contains(l[champ::numEqA]));
            vus.insert(l[champ::numEqA]);
            if (g < nbParties) {
                ASSERT_TRUE(parNumero.contains(l[champ::numEqB]));
                verifie_cote(l, champ::B, parNumero[l[champ::numEqB]]);
                EXPECT_FALSE(vus.contains(l[champ::numEqB]));
                vus.insert(l[champ::numEqB]);
                EXPECT_EQ(l[champ::jeu], QString::number(g + 1));
                // A real game has no result yet on side A.
                EXPECT_TRUE(l[champ::rA].isEmpty());
            } else {
                // Any line after the last real game is the bye line, and it must belong to the
                // round's last team.
                EXPECT_TRUE(est_IMPAIR(l));
                EXPECT_EQ(l[champ::numEqA], equipes.last()[0]) << "the last team has the bye";
            }
        }
        // Every team appears in exactly one line.
        EXPECT_EQ(vus.size(), equipes.size());
    }
}

} // namespace

TEST(PartiesMT, gameLinesOfEveryRoundMatchItsTeams)
{
    using calcul_lines_MT_ABC_preferences_T_ou_D::calcul_lines_A_B_C;
    using calcul_lines_MT_ABCD_preferences_QUADRETTES::calcul_lines_A_B_C_D;
    for (std::uint64_t graine = 1; graine <= 5; ++graine) {
        Hasard::graine(graine);
        const formations_MT cas[] = {
            calcul_lines_A_B_C(12, {4, 0, 0}, inscriptions(12), "S", "Triplettes"),    // 4 teams: no bye
            calcul_lines_A_B_C(19, {8, 1, 0}, inscriptions(19, 5), "F", "Doublettes"),  // 9 teams: a bye
            calcul_lines_A_B_C(13, {4, 0, 1}, inscriptions(13), "S", "Triplettes"),    // the isolated player has the bye
            calcul_lines_A_B_C_D(13, {3, 0, 1}, inscriptions(13), "S"),                 // the isolated line plays
            calcul_lines_A_B_C_D(200, {50, 0, 0}, inscriptions(200, 0, 50, 50), "T"),
        };
        for (const formations_MT &tours : cas) {
            const ResultatPartiesMT res = calcul_parties_MT(tours);
            // Each input round is either kept with its game lines or listed as dropped.
            EXPECT_EQ(res.parties.size() + res.tours_supprimes.size(), tours.size());
            verifie_coherence(res);
        }
    }
}

TEST(PartiesMT, byeLineOfARoundOfSevenTeams)
{
    Hasard::graine(5);
    formations_MT tours{tour_avec(7, {"X", " Y "}, 0)};
    const ResultatPartiesMT res = calcul_parties_MT(tours);
    ASSERT_EQ(res.parties.size(), 1);
    // Three games and the bye line, which comes last with ordre "3".
    ASSERT_EQ(res.parties[0].size(), 4);
    datac attendue = nouveau_datac(champ::NB_POINTS);
    attendue[champ::numEqA] = "7";
    attendue[champ::nom1A] = "X";
    // The padded name " Y " shows up trimmed in the names field.
    attendue[champ::noms1a4A] = " X, Y ";
    attendue[champ::ref_au_tirageA] = "Equipe n° 7 ";
    // The bye team is given a win by 13 to 6 against IMPAIR, and the game number is "-----".
    attendue[champ::rA] = "G";
    attendue[champ::pointA] = "13";
    attendue[champ::ordre] = "3";
    attendue[champ::numEqB] = "IMPAIR";
    attendue[champ::ref_au_tirageB] = " IMPAIR";
    attendue[champ::rB] = "P";
    attendue[champ::pointB] = "6";
    attendue[champ::jeu] = "-----";
    for (int f = champ::scoreA; f <= champ::scoreIMP; ++f)
        attendue[f] = (f - champ::scoreA) % 2 ? "6" : "13";
    EXPECT_EQ(res.parties[0][3], attendue);
}

TEST(PartiesMT, roundsGivingASecondByeAreDroppedWithTheirTeams)
{
    Hasard::graine(9);
    // Round 2 gives a second bye to A; round 3 to C, whose first bye came in the dropped round 2;
    // rounds 5 and 6 give byes to teams without names.
    const formations_MT tours{tour_avec(5, {"A"}, 0), tour_avec(5, {"B"}, 1), tour_avec(5, {"A", "C"}, 2),
                              tour_avec(5, {"C"}, 3), tour_avec(5, {"D"}, 4), tour_avec(5, {}, 5),
                              tour_avec(5, {}, 6)};
    // Round 6 is dropped even though its bye team has no names, because round 5's bye team had
    // none either; a bye to an unnamed team therefore counts as a bye to the same team.
    const ResultatPartiesMT res = calcul_parties_MT(tours);
    EXPECT_EQ(res.tours_supprimes, (QList<int>{2, 3, 6}));
    // Only the kept rounds remain, in their original order.
    EXPECT_EQ(res.formations, (formations_MT{tours[0], tours[1], tours[4], tours[5]}));
    verifie_coherence(res);
}

using PartiesMTFichier = RacineTemporaire;

TEST_F(PartiesMTFichier, storedTeamRoundsFollowTheKeptGameRounds)
{
    Hasard::graine(4);
    const QString dossier = racine() + "/concours4";
    // The bye goes to A in rounds 0 and 1, so round 1 is dropped.
    const formations_MT tours{tour_avec(3, {"A"}, 0), tour_avec(3, {"A"}, 1), tour_avec(3, {"B"}, 2)};
    // The registration window stores every round it built first.
    enregistre_formation_melees_MT(dossier, tours);
    const ResultatPartiesMT res = Parties_MT(tours, dossier).commandement();
    EXPECT_EQ(res.tours_supprimes, QList<int>{1});
    // The stored rounds are rewritten to match the kept game rounds.
    EXPECT_EQ(lecture_formation_melees_MT(dossier), (formations_MT{tours[0], tours[2]}));
    const QCborArray titres = ValueFile::read(dossier + "/tot_list_titres.pickle").toArray();
    ASSERT_EQ(titres.size(), 1);
    const QStringList ligne = ValueFile::toStringList(titres[0]);
    // The title row has 15 entries, from "Tour n° 1" to "Tour n° 15", although only two rounds are
    // kept.
    ASSERT_EQ(ligne.size(), 15);
    EXPECT_EQ(ligne.first(), "Tour n° 1");
    EXPECT_EQ(ligne.last(), "Tour n° 15");
}

} // namespace fichier_PartiesMTTest
