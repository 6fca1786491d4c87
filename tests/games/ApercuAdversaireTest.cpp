#include "concours_test.h"

#include "games/apercu_adversaire.h"
#include "games/etat_parties.h"

#include "common/Hasard.h"
#include "support/RacineTemporaire.h"

#include <gtest/gtest.h>

namespace fichier_ApercuAdversaireTest {

using concours_test::genre;

namespace {

datac ligne_vide() { return datac(champ::NB_CLASSIQUE, QString()); }

datac partie(const QString &eqA, const QString &rA, const QString &eqB, const QString &rB, const QStringList &routes)
{
    datac g = ligne_vide();
    g[champ::numEqA] = eqA;
    g[champ::ref_au_tirageA] = QStringLiteral(" Equipe n° ") + eqA;
    g[champ::rA] = rA;
    g[champ::numEqB] = eqB;
    g[champ::ref_au_tirageB] = eqB == IMPAIR ? QStringLiteral(" IMPAIR") : QStringLiteral(" Equipe n° ") + eqB;
    g[champ::rB] = rB;
    for (int k = 0; k < routes.size(); ++k)
        g[champ::pionG + k] = routes.at(k);
    return g;
}

} // namespace

// Where a hovered side goes: the winner by fields 12-14, the loser by 16-18;
// no slot ("" or "?"), a pending game or the bye side go nowhere; an empty
// round is the next one.
TEST(ApercuAdversaireTest, theHoveredSideFollowsItsRoute)
{
    const QStringList routes = {"5", "0", "2", "4", "3", "1", ""};
    const struct
    {
        datac g;
        bool cote_A;
        std::optional<std::array<int, 3>> attendu;
    } cas[] = {
        {partie("1", "G", "2", "P", routes), true, std::array{5, 0, 2}},
        {partie("1", "G", "2", "P", routes), false, std::array{3, 1, 2}},
        {partie("1", "P", "2", "G", routes), true, std::array{3, 1, 2}},
        {partie("1", "G", "2", "P", {"?", "", "", "4", "", "", ""}), true, std::nullopt},
        {partie("1", "G", "2", "P", {"5", "0", "2", "4", "", "", ""}), false, std::nullopt},
        {partie("1", "", "2", "", routes), true, std::nullopt},
        {partie("1", "G", IMPAIR, "P", routes), false, std::nullopt},
    };
    for (const auto &c : cas) {
        const auto r = apercu_adversaire::route_survol(c.g, c.cote_A, 1);
        ASSERT_EQ(r.has_value(), c.attendu.has_value());
        if (r) {
            EXPECT_EQ((std::array{r->pion, r->ligne, r->tour}), *c.attendu);
        }
    }
    EXPECT_EQ(apercu_adversaire::titre_court(QStringLiteral("Poules Série 2")), "Poules 2");
    EXPECT_EQ(apercu_adversaire::titre_court(QStringLiteral("Tour n° 3")), "Tour n° 3");
}

// Against a bye the preview shows "IMPAIR" with the lane of the game the bye
// leads to; lanes not numbered show none. The opponent's names are found in
// the round shown or an earlier one of the line.
TEST(ApercuAdversaireTest, aTeamSentToAByeSeesTheLaneAfterIt)
{
    tot_datac tot(1);
    tot[0] = {{partie("3", "G", "4", "P", {"0", "0", "1", "", "", "", ""})},
              {partie("", "", IMPAIR, "", {"0", "0", "2", "", "", "", ""})},
              {partie("", "", "9", "", {})}};
    tot[0][0][0][champ::noms1a4A] = QStringLiteral(" NOM3, AUTRE3");
    tot[0][2][0][champ::jeu] = QStringLiteral("7");
    const QList<QStringList> titres = {{"Partie n° 1", "Partie n° 2", "Finale"}};
    const auto r = apercu_adversaire::route_survol(tot[0][0][0], true, 0);
    ASSERT_TRUE(r);
    auto a = apercu_adversaire::recherche_adversaire(tot, titres, true, *r);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->adversaire, " IMPAIR");
    EXPECT_EQ(a->complement, "A- Partie n° 2 Jeu");
    EXPECT_EQ(a->jeu, "7");
    a = apercu_adversaire::recherche_adversaire(tot, titres, false, *r);
    EXPECT_EQ(a->complement, "A- Partie n° 2 ");
    EXPECT_EQ(a->jeu, "");
    EXPECT_FALSE(apercu_adversaire::recherche_adversaire(tot, titres, true, {4, 0, 1}));

    EXPECT_EQ(apercu_adversaire::noms_adversaire(tot[0], 2, QStringLiteral(" Equipe n° 3"), true), " NOM3, AUTRE3");
    EXPECT_EQ(apercu_adversaire::noms_adversaire(tot[0], 2, QStringLiteral(" IMPAIR"), true), "");
}

namespace {

class ApercuConcoursTest : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        Hasard::graine(5);
        Hasard::scripteFort([](int n) { return n / 2; });
    }
    void TearDown() override
    {
        Hasard::scripteFort(nullptr);
        ConcoursTemporaire::TearDown();
    }
};

} // namespace

// A whole first round of lines A to C played: every side of every game of
// it sees, in its next game, the team placed beside it (or nothing yet), with
// that game's line, title and lane; an eliminated loser sees nothing.
TEST_F(ApercuConcoursTest, everyDecidedTeamSeesWhereItPlaysNext)
{
    const tirage_des_parties c = concours_test::enregistre(P, {genre::SANS_poule, 32, 4, {}});
    Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
    ASSERT_TRUE(etat.change_jeux_numerotes(true, 0, 0));
    for (int y = 0; y < etat.tot_list_datac_parties().at(0).at(0).size(); ++y)
        ASSERT_TRUE(etat.clic_case(0, 0, y, y % 3 != 0));
    const tot_datac &tot = etat.tot_list_datac_parties();
    int vus = 0;
    for (const datac &g : tot.at(0).at(0))
        for (bool cote_A : {true, false}) {
            const auto r = apercu_adversaire::route_survol(g, cote_A, 0);
            if (!r) {
                EXPECT_EQ(g.at(champ::pionP), "") << "a loser with a route sees where he goes";
                continue;
            }
            const datac &suivante = tot.at(r->ligne).at(r->tour).at(r->pion / 2);
            const int moi = r->pion % 2 == 0 ? 0 : champ::B;
            EXPECT_EQ(suivante.at(champ::numEqA + moi), g.at(champ::numEqA + (cote_A ? 0 : champ::B)));
            const auto a = apercu_adversaire::recherche_adversaire(tot, etat.tot_list_titres(), true, *r);
            ASSERT_TRUE(a);
            EXPECT_EQ(a->adversaire, suivante.at(champ::ref_au_tirageB - moi));
            EXPECT_EQ(a->jeu, suivante.at(champ::jeu).trimmed());
            const QString debut = LETTRES().at(r->ligne) + "- " + etat.titre(r->ligne, r->tour) + " ";
            EXPECT_EQ(a->complement, a->jeu.isEmpty() ? debut : debut + "Jeu");
            ++vus;
        }
    // Every winner, and every loser that goes on to line B.
    EXPECT_GT(vus, int(tot.at(0).at(0).size()));
}

} // namespace fichier_ApercuAdversaireTest
