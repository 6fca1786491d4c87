/*
 * Tests the bag draw that picks which route of a bag a team gets while keeping byes fair, plus two
 * helpers that read the byes already given in a line of rounds. Each table case fixes the bag, the
 * bye slot, whether team " 7 " already had a bye, a pending count and scripted answers of the
 * strong source. The fixture then checks both the index returned and how many strong draws were
 * made. A case with zero draws shows that the choice was forced without any randomness.
 */
#include "games/tirage_saquet.h"

#include "common/Hasard.h"

#include <gtest/gtest.h>

namespace fichier_TirageSaquetTest {

using tirage_saquet::tire_au_saquet_pionG;

namespace {

// The strong source answers the given values in turn (the last one again
// once they run out) and counts the draws.
class TirageSaquetTest : public ::testing::Test
{
protected:
    // Clearing the script after every test gives the strong source back its normal behaviour, so
    // later tests are not fed these answers.
    void TearDown() override { Hasard::scripteFort(nullptr); }
    void reponses(QList<int> valeurs)
    {
        m_tirages = 0;
        // The lambda ignores its bound and reads m_tirages through `this`. The index is clamped,
        // so with {0, 2, 0, 1} the fifth draw and every one after it returns 1 again.
        Hasard::scripteFort([this, valeurs](int) { return valeurs.at(std::min<int>(m_tirages++, valeurs.size() - 1)); });
    }
    int m_tirages = 0;
};

const route T{8, 0, 2};
const route a{1, 0, 2}, b{2, 0, 2}, c{3, 0, 2};

} // namespace

TEST_F(TirageSaquetTest, byeRulesOfTheDraw)
{
    struct cas
    {
        const char *nom;
        QList<route> sac;
        std::optional<route> T;
        bool deja_IMPAIR;
        int attendus;
        QList<int> hasard;
        int attendu;
        int tirages;
    };
    // Two pending with the bye slot among them needs no draw: a team without a bye takes T ({a, T}
    // gives 1), and one with a bye takes the other route ({T, a} gives 1). With three pending and
    // no bye yet, draws repeat until T comes up: 0, 2, 0, 1 takes four draws. If T never comes,
    // the 101st draw is kept. With four pending, one uniform draw is made.
    const cas table[] = {
        {"no bye slot: the strong choice alone", {a, b, c}, std::nullopt, true, 1, {2}, 2, 1},
        {"no bye slot, many pending", {a, b, c}, std::nullopt, false, 9, {1}, 1, 1},
        {"two left, one the bye slot, never had a bye", {a, T}, T, false, 9, {0}, 1, 0},
        {"two left, one the bye slot, had a bye", {T, a}, T, true, 9, {0}, 1, 0},
        {"two left without the bye slot", {a, b}, T, false, 9, {1}, 1, 1},
        {"the bye slot alone, had a bye", {T}, T, true, 1, {0}, 0, 0},
        {"had a bye, bye slot first in stored order", {T, b, a, c}, T, true, 9, {0}, 1, 0},
        {"had a bye, bye slot already gone", {c, b, a}, T, true, 2, {1}, 0, 0},
        {"three pending, never had a bye: drawn until the bye slot", {a, T, b}, T, false, 3, {0, 2, 0, 1}, 1, 4},
        {"three pending, the bye slot never comes: the 101st draw", {a, T, b}, T, false, 3, {2}, 2, 101},
        {"four pending: one uniform draw", {a, T, b}, T, false, 4, {0}, 0, 1},
        {"bye slot no longer in the bag", {a, b, c}, T, false, 2, {2}, 2, 1},
    };
    for (const cas &k : table) {
        reponses(k.hasard);
        // The team is passed as " 7 " with spaces while the list holds "7", so the lookup must
        // ignore surrounding spaces; "3" stands for a team that never had a bye.
        const QStringList deja = k.deja_IMPAIR ? QStringList{"7"} : QStringList{"3"};
        EXPECT_EQ(tire_au_saquet_pionG(k.sac, k.T, QStringLiteral(" 7 "), deja, k.attendus), k.attendu) << k.nom;
        EXPECT_EQ(m_tirages, k.tirages) << k.nom;
    }
    // An empty bag gives no index.
    EXPECT_EQ(tire_au_saquet_pionG({}, T, "7", {}, 1), std::nullopt);
}

TEST_F(TirageSaquetTest, byeListAndByeTriple)
{
    // Builds a game whose side A is team `a`, marked as a bye when asked.
    const auto partie = [](const QString &a, bool bye) {
        datac g = nouveau_datac();
        g[champ::numEqA] = a;
        if (bye)
            met_IMPAIR(g);
        return g;
    };
    const ligne_datac ligne{{partie("1", false), partie(" 12 ", true)},
                            {partie("3", false), partie("", true)},
                            {partie("5", false), partie("14", false)},
                            {partie("9", true)}};
    // Only "12" is expected: the number is trimmed, and the bye with an empty number is skipped.
    // The bye of team 9 in the last round is not listed.
    EXPECT_EQ(tirage_saquet::init_list_deja_IMPAIR(ligne), QStringList{"12"});
    // With third argument 1 the bye game of round 1, its second game, is found. Argument 2 names a
    // round without a bye and 4 is past the last round, so both give nullopt.
    EXPECT_EQ(tirage_saquet::triple_IMPAIR(ligne, 1, 1), (route{2, 1, 1}));
    EXPECT_EQ(tirage_saquet::triple_IMPAIR(ligne, 1, 2), std::nullopt);
    EXPECT_EQ(tirage_saquet::triple_IMPAIR(ligne, 1, 4), std::nullopt);
}

} // namespace fichier_TirageSaquetTest
