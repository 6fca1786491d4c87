/*
 * Plays whole competitions of each draw family (no pools, pools, rattrapage) from the draw to the
 * last final, clicking any playable game at random, then takes every result back, last first.
 * After each click the store must equal memory, the bags must hold only free slots, each once, and
 * no lane may be held twice. Once play ends, every team's path is checked, a reopened competition
 * must match, and after all the cancellations the store and bags must equal the draw apart from
 * lanes. SetUp fixes both random sources, so a failing run plays the same clicks again.
 */
#include "concours_test.h"

#include "games/annulation_resultat.h"
#include "games/etat_parties.h"
#include "games/jeux_libres.h"
#include "games/routage_resultat.h"
#include "games/saquets_pionG.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"

#include "common/Hasard.h"
#include "support/RacineTemporaire.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
#include <random>

namespace fichier_CompetitionsCompletesTest {

using concours_test::demande;
using concours_test::genre;

namespace {

using concours_test::jouable;
using concours_test::position;

// decalage 0 reads side A's team number and champ::B reads side B's; the trim makes a padded " 3"
// compare equal to "3".
QString numero_equipe(const datac &g, int decalage) { return g.at(champ::numEqA + decalage).trimmed(); }

// An empty result means the slot leads nowhere, and verifie_parcours counts that as the end of the
// team's path.
std::optional<route> route_ou_rien(const tot_datac &tot, const datac &g, int pion)
{
    return routage_resultat::route_de(tot, g, pion);
}

class CompetitionsCompletesTest : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        // Both sources are fixed: Hasard's seed and a strong source drawn from m_fort, so the
        // clicks and the slots taken repeat on every run; the lambda maps to 0..n-1, so n must be
        // positive.
        Hasard::graine(20260214);
        m_fort.seed(7);
        Hasard::scripteFort([this](int n) { return int(m_fort() % unsigned(n)); });
    }
    void TearDown() override
    {
        // The script captures this, which does not outlive the test, so it is removed before the
        // fixture goes.
        Hasard::scripteFort(nullptr);
        ConcoursTemporaire::TearDown();
    }

    // The stored game lines are the ones held.
    void verifie_magasin(const Etat_parties &etat)
    {
        const tot_datac lu = GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac();
        const tot_datac &tot = etat.tot_list_datac_parties();
        // The store may hold more lines than memory; those extra lines must be empty.
        for (int cc = 0; cc < lu.size(); ++cc)
            ASSERT_EQ(lu.at(cc), cc < tot.size() ? tot.at(cc) : ligne_datac()) << "ligne " << cc;
    }

    // Every triple left in a bag names a free slot, once.
    void verifie_saquets(const tot_datac &tot)
    {
        for (int cc = 0; cc < tot.size(); ++cc)
            for (int r = 0; r + 1 < tot.at(cc).size(); ++r) {
                const saquet sac = saquets_pionG::lecture_saquet_pionG(P, cc, r);
                // A round without a bag file has nothing to check.
                if (!sac)
                    continue;
                QSet<QString> vus;
                for (const route &t : *sac) {
                    const QString cle = QStringLiteral("%1/%2/%3").arg(t.pion).arg(t.ligne).arg(t.tour);
                    ASSERT_FALSE(vus.contains(cle)) << "double " << cle.toStdString();
                    vus.insert(cle);
                    // pion / 2 is the game within the round and an odd pion is side B: pion 5 is
                    // game 2, side B.
                    const datac &g = tot.at(t.ligne).at(t.tour).at(t.pion / 2);
                    ASSERT_TRUE(numero_equipe(g, t.pion % 2 ? champ::B : 0).isEmpty())
                        << "place prise " << cle.toStdString() << " dans le sac " << cc << "/" << r;
                }
            }
    }

    // No lane is held by two games that can be played, nor is a held lane free;
    // a playable game has a lane unless none is free.
    void verifie_jeux(const Etat_parties &etat)
    {
        QMap<int, int> tenus;
        // Set when a playable game has no lane; that is allowed only while the free-lane bag is
        // empty.
        bool sans_jeu = false;
        for (const ligne_datac &ligne : etat.tot_list_datac_parties())
            for (const tour_datac &tour : ligne)
                for (const datac &g : tour) {
                    if (!jouable(g))
                        continue;
                    if (const auto j = jeux_libres::jeu_de(g))
                        ++tenus[*j];
                    else
                        sans_jeu = true;
                }
        for (auto it = tenus.cbegin(); it != tenus.cend(); ++it) {
            ASSERT_EQ(it.value(), 1) << "jeu " << it.key();
            ASSERT_FALSE(etat.saquet_jeux().contains(it.key())) << "jeu " << it.key();
        }
        if (sans_jeu) {
            ASSERT_TRUE(etat.saquet_jeux().isEmpty());
        }
    }

    // Plays the competition to its end, any playable game at random, checking
    // the store, the bags and the lanes after every click; returns the games
    // clicked, in order.
    QList<position> joue_tout(Etat_parties &etat)
    {
        // The first callback clicks one side of a game; the second runs every check and returns
        // false after a fatal failure, which stops play.
        return concours_test::joue_tout(
            etat.tot_list_datac_parties(),
            [&](const position &c, bool cote_A) { EXPECT_TRUE(etat.clic_case(c.cc, c.tour, c.y, cote_A)); },
            [&] {
                verifie_magasin(etat);
                verifie_saquets(etat.tot_list_datac_parties());
                verifie_jeux(etat);
                return !testing::Test::HasFatalFailure();
            });
    }

    // Every game is decided; each team enters line A's first round once, is in
    // at most one game of a round, reaches the slots its routes name, and ends
    // once: eliminated or winner of a final.
    void verifie_parcours(const tot_datac &tot, int nb)
    {
        QMap<QString, int> fins, entrees;
        for (int cc = 0; cc < tot.size(); ++cc) {
            // The first game of each line's last round must be decided: the final was played.
            ASSERT_FALSE(tot.at(cc).last().first().at(champ::rA).isEmpty()) << "finale de la ligne " << cc;
            for (int t = 0; t < tot.at(cc).size(); ++t) {
                QSet<QString> du_tour;
                for (const datac &g : tot.at(cc).at(t)) {
                    ASSERT_FALSE(g.at(champ::rA).isEmpty()) << "partie " << cc << "/" << t << "/" << g.at(champ::ordre).toStdString();
                    // 0 and champ::B pick sides A and B.
                    for (int d : {0, int(champ::B)}) {
                        const QString eq = numero_equipe(g, d);
                        // A bye is no team: it neither enters, meets nor ends.
                        if (eq == IMPAIR)
                            continue;
                        ASSERT_FALSE(du_tour.contains(eq)) << eq.toStdString();
                        du_tour.insert(eq);
                        if (cc == 0 && t == 0)
                            ++entrees[eq];
                    }
                    const bool A_gagne = g.at(champ::rA) == QStringLiteral("G");
                    const QString gagnant = numero_equipe(g, A_gagne ? 0 : champ::B);
                    const QString perdant = numero_equipe(g, A_gagne ? champ::B : 0);
                    // With no route the team's path ends there (a bye is not counted); otherwise
                    // the destination slot must already hold this team.
                    const auto suivant = [&](int pion, const QString &eq) {
                        const auto r = route_ou_rien(tot, g, pion);
                        if (!r) {
                            if (eq != IMPAIR)
                                ++fins[eq];
                            return;
                        }
                        const datac &dest = tot.at(r->ligne).at(r->tour).at(r->pion / 2);
                        EXPECT_EQ(numero_equipe(dest, r->pion % 2 ? champ::B : 0), eq)
                            << "route " << cc << "/" << t << " vers " << r->ligne << "/" << r->tour << "/" << r->pion;
                    };
                    // A decided game is never won by the bye.
                    ASSERT_NE(gagnant, IMPAIR);
                    suivant(champ::pionG, gagnant);
                    suivant(champ::pionP, perdant);
                }
            }
        }
        // Both maps must name all nb teams, which with the loop below means each enters once and
        // ends once.
        ASSERT_EQ(entrees.size(), nb);
        ASSERT_EQ(fins.size(), nb);
        for (auto it = entrees.cbegin(); it != entrees.cend(); ++it) {
            EXPECT_EQ(it.value(), 1) << it.key().toStdString();
            EXPECT_EQ(fins.value(it.key()), 1) << it.key().toStdString();
        }
    }

    void joue(const demande &d)
    {
        // The draw is stored in P first; lanes are given at opening except in pool competitions.
        const tirage_des_parties c = concours_test::enregistre(P, d);
        Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
        etat.enregistre_ouverture();
        if (!etat.poules())
            etat.attribue_jeux();
        verifie_magasin(etat);
        verifie_jeux(etat);
        // The bags as drawn, kept to compare after every result is taken back.
        const tot_list_saquetG sacs_tires = concours_test::saquets_tries(P, c.tot_list_datac_parties);
        const QList<position> clics = joue_tout(etat);
        if (HasFatalFailure())
            return;
        // A rough bound: finishing nb teams takes more clicks than half of nb.
        EXPECT_GT(clics.size(), d.nb / 2);
        verifie_parcours(etat.tot_list_datac_parties(), d.nb);

        // Reopened from the store, the competition is the same.
        Etat_parties rouvert(P);
        EXPECT_EQ(rouvert.tot_list_datac_parties(), etat.tot_list_datac_parties());
        EXPECT_EQ(rouvert.tot_list_titres(), c.tot_list_titres);

        // Cancelling runs on the reopened state, so it also proves that reopening leaves it
        // usable.
        annule_tout(rouvert, clics);
        if (HasFatalFailure())
            return;
        verifie_magasin(rouvert);
        verifie_comme_tire(c.tot_list_datac_parties, sacs_tires);
    }

    // Takes every result back, last first; before each, a result whose next
    // game is decided is refused and changes nothing.
    void annule_tout(Etat_parties &etat, const QList<position> &clics)
    {
        // Last click first: a result can only be taken back once the games it fed are pending
        // again.
        for (int k = int(clics.size()) - 1; k >= 0; --k) {
            const tot_datac avant = etat.tot_list_datac_parties();
            QList<position> bloques;
            // Earlier clicks that annulable refuses now; a random one of them must be refused with
            // no message and no change.
            for (int j = 0; j < k; ++j)
                if (!annulation_resultat::annulable(avant, clics.at(j).cc, clics.at(j).tour, clics.at(j).y))
                    bloques.append(clics.at(j));
            if (!bloques.isEmpty()) {
                const position b = Hasard::choix(bloques);
                const Etat_parties::issue_annulation refus = etat.annule_resultat(b.cc, b.tour, b.y);
                ASSERT_FALSE(refus.annule);
                ASSERT_TRUE(refus.avis.isEmpty());
                ASSERT_EQ(etat.tot_list_datac_parties(), avant);
            }
            const position c = clics.at(k);
            const Etat_parties::issue_annulation issue = etat.annule_resultat(c.cc, c.tour, c.y);
            ASSERT_TRUE(issue.annule) << c.cc << "/" << c.tour << "/" << c.y;
            ASSERT_TRUE(jouable(etat.tot_list_datac_parties().at(c.cc).at(c.tour).at(c.y)));
            verifie_saquets(etat.tot_list_datac_parties());
            verifie_jeux(etat);
            if (testing::Test::HasFatalFailure())
                return;
        }
    }

    // The stored game lines are the drawn ones but for their lanes, and the
    // bags hold the drawn slots again.
    void verifie_comme_tire(const tot_datac &tire, const tot_list_saquetG &sacs_tires)
    {
        const tot_datac lu = concours_test::sans_jeux(GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac());
        const tot_datac attendu = concours_test::sans_jeux(tire);
        for (int cc = 0; cc < attendu.size(); ++cc)
            ASSERT_EQ(lu.at(cc), attendu.at(cc)) << "ligne " << cc;
        EXPECT_EQ(concours_test::saquets_tries(P, tire), sacs_tires);
    }

    // The generator behind the strong source, seeded in SetUp.
    std::mt19937 m_fort;
};

} // namespace

TEST_F(CompetitionsCompletesTest, lineAOnlyWith37TeamsAndACadrage)
{
    // A positive value means a cadrage round exists for 37 teams in CAS 1.
    const int x = concours_test::premier_cadrage_possible(37, 1);
    ASSERT_GT(x, 0);
    joue({genre::SANS_poule, 37, 1, {x}});
}

TEST_F(CompetitionsCompletesTest, linesAToCFedByLosersWith64Teams)
{
    joue({genre::SANS_poule, 64, 4, {}});
}

TEST_F(CompetitionsCompletesTest, poolsWith22Teams)
{
    joue({genre::AVEC_poules, 22, 5, {}});
}

TEST_F(CompetitionsCompletesTest, rattrapageWith30Teams)
{
    joue({genre::RATTRAPAGE, 30, 8, {}});
}

// The other cases of each family, small fields with byes where they bite.
TEST_F(CompetitionsCompletesTest, everyCaseOfEachFamily)
{
    // Each entry gives the family, team count, CAS and cadrage rounds.
    const demande table[] = {
        {genre::SANS_poule, 19, 2, {}}, {genre::SANS_poule, 19, 3, {}}, {genre::SANS_poule, 21, 5, {}},
        {genre::SANS_poule, 23, 6, {}}, {genre::SANS_poule, 33, 7, {}}, {genre::SANS_poule, 35, 8, {}},
        {genre::SANS_poule, 67, 9, {}}, {genre::SANS_poule, 7, 1, {}},   {genre::SANS_poule, 3, 1, {}},
        {genre::AVEC_poules, 13, 1, {}}, {genre::AVEC_poules, 18, 2, {}}, {genre::AVEC_poules, 9, 3, {}},
        {genre::AVEC_poules, 13, 4, {}}, {genre::AVEC_poules, 13, 5, {}}, {genre::AVEC_poules, 18, 6, {}},
        {genre::RATTRAPAGE, 13, 7, {}},  {genre::RATTRAPAGE, 7, 7, {}},   {genre::RATTRAPAGE, 18, 8, {}},
        {genre::RATTRAPAGE, 13, 9, {}},  {genre::RATTRAPAGE, 6, 9, {}},
    };
    for (const demande &d : table) {
        SCOPED_TRACE(QStringLiteral("%1 équipes, CAS %2, genre %3").arg(d.nb).arg(d.cas).arg(int(d.g)).toStdString());
        // Each case needs an empty folder, since joue stores a new draw in P.
        QDir(P).removeRecursively();
        QDir().mkpath(P);
        joue(d);
        // Stop at the first case with a fatal failure rather than go on to the others.
        if (HasFatalFailure())
            return;
    }
}

} // namespace fichier_CompetitionsCompletesTest
