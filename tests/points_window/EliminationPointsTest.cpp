#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "points/stockage_tours.h"
#include "points_window/concours_elimination.h"
#include "points_window/elimination_points.h"
#include "points_window/etat_points.h"
#include "points_window/survol_elimination.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace fichier_EliminationPointsTest {

namespace ep = elimination_points;
using namespace concours_elimination;

namespace {

// Answers of the strong source in turn; the last one repeats.
void script(const QList<int> &reponses)
{
    auto i = std::make_shared<int>(0);
    Hasard::scripteFort([reponses, i](int) { return reponses.at(std::min<int>((*i)++, int(reponses.size()) - 1)); });
}

QByteArray contenu(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class EliminationPoints : public ConcoursTemporaire
{
protected:
    void TearDown() override
    {
        Hasard::scripteFort(nullptr);
        ConcoursTemporaire::TearDown();
    }

    // A competition of 12 teams after 2 points rounds, bracket A of `nb` teams.
    Etat_points ouvre(const Tableau &A, const QList<Tableau> &autres = {})
    {
        continue_en_elimination(P, {12, 2, QList<Tableau>{A} + autres});
        return Etat_points(P, {}, points::lecture_titres(P));
    }
};

} // namespace

// The bye rule, slot 9 being the next round's bye slot: a team that had a
// bye keeps away from it while another is left; others are sent to it by
// one chance in |L| with 2 to 4 slots left, sought over 100 draws with fewer
// than 5 results pending, else drawn like any slot.
TEST_F(EliminationPoints, theByeSlotIsKeptFromTeamsThatHadOneAndPushedTowardOthers)
{
    // -1 in the answers: the place of index 0 among the shuffled indexes; -2: of index 1.
    const struct
    {
        QList<int> sac;
        bool T;
        bool deja;
        int attendus;
        QList<int> reponses;
        std::optional<int> indice;
    } cas[] = {
        {{9, 1, 2}, true, true, 9, {0}, 1},
        {{9}, true, true, 0, {0}, 0},
        {{1, 2}, true, true, 0, {1}, 0},
        {{1, 9, 2}, true, false, 9, {-1}, 1},
        {{1, 2, 9}, true, false, 9, {-2, 2, 2, 0}, 0},
        {{1, 9}, true, false, 9, {-2, 1}, 1},
        {{1, 2, 3, 4}, true, false, 0, {-1, 3}, 3},
        {{1, 2, 3, 4, 9, 5}, true, false, 4, {0, 1, 4}, 4},
        {{1, 2, 3, 4, 9, 5}, true, false, 4, {1}, 1},
        {{1, 2, 3, 4, 9, 5}, true, false, 5, {2}, 2},
        {{9}, true, false, 7, {0}, 0},
        {{1, 2, 3}, false, true, 0, {2}, 2},
        {{}, true, false, 0, {0}, std::nullopt},
    };
    const route T{9, 0, 3};
    int n = 0;
    for (const auto &c : cas) {
        SCOPED_TRACE(n++);
        QList<route> L;
        for (int s : c.sac)
            L.append({s, 0, 3});
        // The ordinary shuffles are replayed to know where each index lands.
        Hasard::graine(3);
        QList<int> indices;
        for (int i = 0; i < c.sac.size(); ++i)
            indices.append(i);
        Hasard::melange(indices);
        Hasard::melange(indices);
        QList<int> reponses;
        for (int r : c.reponses)
            reponses.append(r == -1 ? int(indices.indexOf(0)) : r == -2 ? int(indices.indexOf(1)) : r);
        script(reponses);
        Hasard::graine(3);
        EXPECT_EQ(ep::tire_au_saquet_pionG(L, c.T ? std::optional<route>(T) : std::nullopt, QStringLiteral(" 7 "),
                                           c.deja ? QStringList{"7"} : QStringList{"8"}, c.attendus),
                  c.indice);
    }
}

// The final takes its win alone; a one-game cadrage draws like any round.
TEST_F(EliminationPoints, theFinalDrawsNothingAndAOneGameCadrageDraws)
{
    // Bracket A of 9 with a cadrage on its first round: one game, then 8 teams.
    Etat_points etat = ouvre({9, 0}, {{2, {}}});
    ASSERT_EQ(etat.tour(0, 2).size(), 1);
    ASSERT_EQ(etat.titre(0, 2), QStringLiteral("Cadrage"));
    ep::enregistre_victoire(etat, 0, 2, 0, false);
    const datac &cadrage = etat.tour(0, 2).at(0);
    EXPECT_EQ(cadrage.at(champ::rB), "G");
    EXPECT_EQ(cadrage.at(champ::x_G), "3");
    EXPECT_TRUE(ep::lecture_saquet_pionsCC(P, 0)->first().isEmpty());
    EXPECT_EQ(etat.tour(0, 3).at(cadrage.at(champ::pionG).toInt() / 2).at(champ::numEqA + cadrage.at(champ::pionG).toInt() % 2 * champ::B),
              cadrage.at(champ::numEqB));

    // Bracket B of 2: its only round is its final.
    const QByteArray sac = contenu(P + "/" + ep::nom_saquet(1));
    ep::enregistre_victoire(etat, 1, 0, 0, true);
    EXPECT_EQ(etat.tour(1, 0).at(0).at(champ::rA), "G");
    EXPECT_EQ(etat.tour(1, 0).at(0).at(champ::pionG), "");
    EXPECT_EQ(contenu(P + "/" + ep::nom_saquet(1)), sac);
    EXPECT_EQ(concours_points::stockes(P).mid(0, 3), etat.tot_list_datac_parties().mid(0, 3));
}

// A bag emptied, removed or garbled is made again from the game lines and
// the win goes through; a store that cannot be written leaves the game
// undecided in memory and store, the bag as it was.
TEST_F(EliminationPoints, aWinThatCannotBeSentOnLeavesTheGameUndecidedInMemoryAndStore)
{
    Etat_points etat = ouvre({8, {}});
    const QString sac = P + "/" + ep::nom_saquet(0);
    const QByteArray bon = contenu(sac);
    const QList<std::function<void()>> abimes{
        [&] { ValueFile::write(sac, ep::valeur_saquet({{}, {}})); },
        [&] { QFile::remove(sac); },
        [&] { ValueFile::write(sac, QStringLiteral("sac")); },
    };
    for (const auto &abime : abimes) {
        abime();
        ep::enregistre_victoire(etat, 0, 2, 1, true);
        EXPECT_EQ(etat.tour(0, 2).at(1).at(champ::rA), "G");
        EXPECT_EQ(concours_points::stockes(P).mid(0, 3), etat.tot_list_datac_parties().mid(0, 3));
        ep::enregistre_annulation(etat, 0, 2, 1);
        EXPECT_EQ(etat.tour(0, 2).at(1).at(champ::rA), "");
        EXPECT_EQ(ep::lecture_saquet_pionsCC(P, 0)->first().size(), 4);
    }

    // The store of bracket A out of reach: nothing changes, the bag neither.
    {
        QFile f(sac);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bon);
    }
    ASSERT_TRUE(QDir(P).rename("A_elimin/A.sql", "A.sql.ailleurs"));
    try {
        ep::enregistre_victoire(etat, 0, 2, 1, true);
        ADD_FAILURE() << "recorded";
    } catch (const CarreauError &) {
    }
    EXPECT_EQ(etat.tour(0, 2).at(1).at(champ::rA), "");
    EXPECT_EQ(contenu(sac), bon);
    ASSERT_TRUE(QDir(P).rename("A.sql.ailleurs", "A_elimin/A.sql"));
    ep::enregistre_victoire(etat, 0, 2, 1, true);
    EXPECT_EQ(etat.tour(0, 2).at(1).at(champ::rA), "G");
    EXPECT_EQ(concours_points::stockes(P).mid(0, 3), etat.tot_list_datac_parties().mid(0, 3));
    EXPECT_EQ(ep::lecture_saquet_pionsCC(P, 0)->first().size(), 3);

    // The last points round ranked the brackets: no result changes there.
    etat.change([](tot_datac &tot) {
        tot[0][1][0][champ::rA] = tot[0][1][0][champ::rB] = QString();
        return fichiers_datac::dico_cc_tour_t{{{0, 1}, {0}}};
    });
    EXPECT_THROW(ep::enregistre_victoire(etat, 0, 1, 0, true), CarreauError);
    EXPECT_EQ(etat.tour(0, 1).at(0).at(champ::rA), "");
}

// The next opponent of a knock-out winner: the game its slot reached, a bye
// played through, the bye game itself, and nothing for the others.
TEST(SurvolElimination, theWinnerMeetsTheTeamOfTheGameItsSlotReached)
{
    const auto partie = [](const QString &a, const QString &b, const QString &rA, const QString &route,
                           const QString &jeu) {
        datac p = nouveau_datac(champ::NB_POINTS);
        p[champ::numEqA] = a;
        p[champ::ref_au_tirageA] = a.isEmpty() ? QString() : "Equipe n° " + a;
        p[champ::numEqB] = b;
        p[champ::ref_au_tirageB] = b.isEmpty() ? QString() : "Equipe n° " + b;
        if (b == IMPAIR)
            met_IMPAIR(p);
        if (!rA.isEmpty()) {
            p[champ::rA] = rA;
            p[champ::rB] = rA == "G" ? "P" : "G";
        }
        const QStringList r = route.split(',');
        if (r.size() == 3)
            for (int k = 0; k < 3; ++k)
                p[champ::pionG + k] = r.at(k);
        p[champ::jeu] = jeu;
        return p;
    };
    const tour_datac points{partie("1", "2", "G", "0,0,2", "1")};
    const tot_datac tot{{points,
                         points,
                         {partie("1", "2", "G", "1,0,3", "1"), partie("3", "4", "P", "0,0,3", "2"),
                          partie("6", "5", "G", "2,0,3", "3")},
                         {partie("4", "1", "", "", "7"), partie("6", IMPAIR, "G", "0,0,4", "-------")},
                         {partie("6", "", "", "", "")}}};
    const QList<QStringList> titres{{"Tour n° 1", "Tour n° 2", "Tour n° 3", "Tour n° 4", "Finale"}};
    using survol_elimination::Adversaire;
    const struct
    {
        int tour, y;
        bool cote_A, jeux_numerotes;
        std::optional<Adversaire> attendu;
    } cas[] = {
        {2, 0, true, true, Adversaire{"Equipe n° 4", "A- Tour n° 4 Jeu", "7"}},
        {2, 0, true, false, Adversaire{"Equipe n° 4", "A- Tour n° 4 ", ""}},
        {2, 1, false, true, Adversaire{"Equipe n° 1", "A- Tour n° 4 Jeu", "7"}},
        {2, 2, true, true, Adversaire{"(IMPAIR) ", "A- Finale ", ""}},
        {3, 1, true, true, Adversaire{"", "A- Finale ", ""}},
        {3, 1, false, true, std::nullopt},
        {2, 1, true, true, std::nullopt},
        {3, 0, true, true, std::nullopt},
        {1, 0, true, true, std::nullopt},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.tour).arg(c.y).arg(c.cote_A).toStdString());
        EXPECT_EQ(survol_elimination::recherche_adversaire(tot, titres, c.jeux_numerotes, 0, c.tour, c.y, c.cote_A, 2),
                  c.attendu);
    }
}

// At opening, a bracket's bags that still hold the slots two wins took (their
// results stored, the bag file not written) are rebuilt from the game lines,
// and the bracket plays to its final.
TEST_F(EliminationPoints, staleBracketBagsAreRebuiltFromTheGameLinesAtOpening)
{
    Etat_points etat = ouvre({8, {}});
    const QString sac = P + "/" + ep::nom_saquet(0);
    const std::optional<ep::saquets_tableau> avant = ep::lecture_saquet_pionsCC(P, 0);
    ASSERT_TRUE(avant && !avant->isEmpty());
    ep::enregistre_victoire(etat, 0, 2, 1, true);
    ep::enregistre_victoire(etat, 0, 2, 2, false);
    const std::optional<ep::saquets_tableau> juste = ep::lecture_saquet_pionsCC(P, 0);
    ASSERT_NE(juste, avant);
    ValueFile::write(sac, ep::valeur_saquet(*avant));

    const auto en_ensembles = [](ep::saquets_tableau s) {
        for (QList<route> &l : s)
            std::sort(l.begin(), l.end(), [](const route &a, const route &b) {
                return std::tie(a.ligne, a.tour, a.pion) < std::tie(b.ligne, b.tour, b.pion);
            });
        return s;
    };
    Etat_points rouvert(P, {}, points::lecture_titres(P));
    rouvert.enregistre_ouverture(12);
    EXPECT_EQ(en_ensembles(*ep::lecture_saquet_pionsCC(P, 0)), en_ensembles(*juste));

    for (int t = 2; t < rouvert.nb_tours(0); ++t)
        for (int y = 0; y < rouvert.tour(0, t).size(); ++y) {
            const datac &g = rouvert.tour(0, t).at(y);
            if (g.at(champ::rA).isEmpty() && !est_IMPAIR(g)) {
                ASSERT_NO_THROW(ep::enregistre_victoire(rouvert, 0, t, y, y % 2 == 0)) << t << " " << y;
            }
        }
    EXPECT_EQ(rouvert.tour(0, rouvert.nb_tours(0) - 1).at(0).at(champ::rA).isEmpty(), false);
    EXPECT_EQ(concours_points::stockes(P).mid(0, 3), rouvert.tot_list_datac_parties().mid(0, 3));
}

} // namespace fichier_EliminationPointsTest
