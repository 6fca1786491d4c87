/*
 * Tests of renumerotation_jeux against an Etat_points built on a drawn competition in the
 * fixture's temporary folder: when renumbering is possible, what renumerote stores, and which
 * keystrokes filtre_saisie keeps. tire_numerote draws, then saves jeuxnumerotes as "OUI", because
 * possible is false without it.
 */
#include "points_window/concours_points.h"
#include "points_window/etat_points.h"
#include "points_window/renumerotation_jeux.h"
#include "stores/definitions_concours.h"
#include "support/RacineTemporaire.h"

#include <QCborMap>
#include <gtest/gtest.h>

namespace fichier_RenumerotationJeuxTest {

using namespace concours_points;
namespace def = definitions_concours;

namespace {

class RenumerotationJeux : public ConcoursTemporaire
{
protected:
    // A drawn competition with numbered lanes.
    Tirage tire_numerote(const QString &deroulement, int nb)
    {
        // P is the competition path from the base fixture.
        const Tirage t = tire(P, deroulement, nb);
        QCborMap d = def::lecture_definitions(P);
        d[def::cle::jeuxnumerotes] = QStringLiteral("OUI");
        def::enregistre_definitions(P, d);
        return t;
    }
};

} // namespace

// Nine teams give four games plus the bye. Renumbering from round 1 at lane 7 gives 7, 8, 9 and 10
// in every later round and leaves round 0 as drawn.
TEST_F(RenumerotationJeux, fromLaneSevenEveryRoundFromTheShownOneIsRenumberedAndTheByeKeepsItsDashes)
{
    const Tirage t = tire_numerote(MARATHON, 9);
    Etat_points etat(P, t.tot, t.titres);
    ASSERT_TRUE(etat.ya_IMPAIR());
    ASSERT_TRUE(renumerotation_jeux::possible(etat, 0, 1));
    renumerotation_jeux::renumerote(etat, 1, 7);
    const tot_datac stocke = stockes(P);
    EXPECT_EQ(stocke.at(0), etat.tot_list_datac_parties().at(0));
    EXPECT_EQ(stocke[0][0], t.tot[0][0]); // the round before the shown one keeps its lanes
    for (int r = 1; r < stocke[0].size(); ++r) {
        SCOPED_TRACE(r);
        const tour_datac &tour = stocke[0][r];
        QStringList jeux;
        for (const datac &p : tour)
            jeux.append(p[champ::jeu]);
        EXPECT_EQ(jeux, (QStringList{"7", "8", "9", "10", JEU_IMPAIR}));
        for (int y = 0; y < tour.size(); ++y) {
            // Clearing the lane on both copies shows that the lane is the only field renumbering
            // changes.
            datac sans_jeu = tour[y], avant = t.tot[0][r][y];
            sans_jeu[champ::jeu] = avant[champ::jeu] = QString();
            EXPECT_EQ(sans_jeu, avant);
        }
    }
    // Lane 0 is a first lane like any other.
    renumerotation_jeux::renumerote(etat, 3, 0);
    EXPECT_EQ(stockes(P)[0][3][3][champ::jeu], "3");
}

TEST_F(RenumerotationJeux, offeredOnlyWithNumberedLanesOnARoundWithItsTeamsAndNoResult)
{
    const Tirage t = tire_numerote(X_POINTS, 8);
    const Etat_points seule(P, t.tot, t.titres);
    EXPECT_TRUE(renumerotation_jeux::possible(seule, 0, 0));
    EXPECT_TRUE(renumerotation_jeux::possible(seule, 0, 2)); // letter A alone: any round
    // Reopened from the main menu: six letters, letter A's first round only.
    const Etat_points rouvert(P);
    EXPECT_TRUE(renumerotation_jeux::possible(rouvert, 0, 0));
    EXPECT_FALSE(renumerotation_jeux::possible(rouvert, 0, 2));

    // Tests round 1 of letter A on a modified copy of the drawn games.
    const auto avec = [&](const std::function<void(tot_datac &)> &change) {
        tot_datac tot = t.tot;
        change(tot);
        return renumerotation_jeux::possible(Etat_points(P, tot, t.titres), 0, 1);
    };
    EXPECT_TRUE(avec([](tot_datac &) {}));
    // One result in the round blocks renumbering.
    EXPECT_FALSE(avec([](tot_datac &tot) { tot[0][1][2][champ::rA] = "G"; }));
    // So does a game with a blank side B.
    EXPECT_FALSE(avec([](tot_datac &tot) { tot[0][1][3][champ::numEqB] = " "; }));

    QCborMap d = def::lecture_definitions(P);
    d[def::cle::jeuxnumerotes] = QStringLiteral("NON");
    def::enregistre_definitions(P, d);
    EXPECT_FALSE(renumerotation_jeux::possible(Etat_points(P, t.tot, t.titres), 0, 0));
}

// Each case gives the text after a key, the key itself and whether it came from the keypad, and
// expects what is kept. A fifth digit, an empty key, Backspace, a keypad digit and a letter all
// empty the entry.
TEST(RenumerotationJeuxSaisie, theEntryKeepsUpToFourDigitsOfTheMainKeyboard)
{
    struct Cas
    {
        QString texte, touche;
        bool pave;
        QString garde;
    } cas[] = {
        {"7", "7", false, "7"},       {"2024", "4", false, "2024"}, {"20245", "5", false, ""},
        {"20", "", false, ""},        {"2", "\b", false, ""},       {"12", "2", true, ""},
        {"1a", "a", false, ""},
    };
    for (const Cas &c : cas)
        EXPECT_EQ(renumerotation_jeux::filtre_saisie(c.texte, c.touche, c.pave), c.garde) << qPrintable(c.texte);
}

} // namespace fichier_RenumerotationJeuxTest
