/*
 * Tests attribution_points for marathon competitions. table_affichee chooses the seven-value table
 * to show, lecture_champs parses the seven edited fields, dialogue_permis decides whether the
 * dialog may open for a round, and enregistre writes a confirmed table. The fixture reads the
 * stored table back from its CBOR file to compare it with what was saved. Saving is checked on
 * success, through a reopened Etat_points, and on failure, where the whole temporary tree and the
 * in-memory state must stay unchanged.
 */
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "points_window/attribution_points.h"
#include "points_window/concours_points.h"
#include "points_window/etat_points.h"
#include "stores/fabrique_datac.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QFile>
#include <gtest/gtest.h>

namespace fichier_AttributionPointsTest {

using namespace concours_points;

namespace {

class AttributionPoints : public ConcoursTemporaire
{
protected:
    QString fichier_table() const { return racine() + "/Donnees_ruvorUZ/banquesCR/pt_marathon.pickle"; }
    QString fichier_score() const { return racine() + "/Donnees_ruvorUZ/CLASSIQUE/score_max_TOUR0.pickle"; }
    QList<int> table_stockee() const
    {
        QList<int> l;
        for (const QCborValue &v : ValueFile::read(fichier_table()).toArray())
            l.append(int(v.toInteger()));
        return l;
    }
};

} // namespace

TEST(AttributionPointsRegles, theTableShownAndTheFieldsRead)
{
    using attribution_points::table_affichee;
    const QList<int> defaut{5, 3, 2, 5, 5, 8, 13};
    // No stored table and a four-value table both fall back to the default; a seven-value table is
    // shown as stored.
    EXPECT_EQ(table_affichee(std::nullopt), defaut);
    EXPECT_EQ(table_affichee(QList<int>{3, 2, 1, 2}), defaut); // the main menu's first table
    EXPECT_EQ(table_affichee(QList<int>{6, 4, 2, 4, 5, 10, 13}), (QList<int>{6, 4, 2, 4, 5, 10, 13}));

    struct Cas
    {
        QStringList champs;
        int refuse; // -1: read
    } cas[] = {
        {{"6", "4", "2", "4", "5", "10", "13"}, -1},
        {{" 6 ", "04", "0", "4", "5", "10", "999"}, -1},
        {{"6", "4", "2", "x", "5", "10", "13"}, 3},
        {{"6", "", "2", "4", "5", "10", "13"}, 1},
        {{"6", "4", "2", "4", "5", "10", "-1"}, 6},
        {{"6", "4", "2", "4", "5", "1000", "13"}, 5},
        {{"6", "4", "2", "4", "2.5", "10", "13"}, 4},
        {{"6", "4", "2"}, 3},
        // Too large for an int: refused, never read as 0.
        {{"6", "4", "99999999999", "4", "5", "10", "13"}, 2},
        {{"6", "4", "2", "4", "5", "10", "4294967296"}, 6},
    };
    // refuse is the index of the first field rejected. Spaces and a leading zero are read, and 0
    // and 999 pass, while -1, 1000, 2.5, an empty field and a missing fourth field are each
    // refused at their own index.
    for (const Cas &c : cas) {
        const attribution_points::Lecture l = attribution_points::lecture_champs(c.champs);
        EXPECT_EQ(l.champ, c.refuse) << qPrintable(c.champs.join('|'));
        EXPECT_EQ(l.erreur.isEmpty(), c.refuse < 0);
        // The table has its 7 values only when every field is read; on a refusal it stays empty
        // and an error text is set.
        EXPECT_EQ(l.table.size(), c.refuse < 0 ? 7 : 0);
    }
    EXPECT_EQ(attribution_points::lecture_champs({" 6 ", "04", "0", "4", "5", "10", "999"}).table,
              (QList<int>{6, 4, 0, 4, 5, 10, 999}));
    EXPECT_TRUE(attribution_points::lecture_champs({"6", "4", "2", "x", "5", "10", "13"}).erreur.contains("En cas d'IMPAIR"));
}

TEST_F(AttributionPoints, opensForAMarathonWhileTheShownRoundHasNoResultButTheBye)
{
    const Tirage t = tire(P, MARATHON, 9);
    Etat_points etat(P, t.tot, t.titres);
    EXPECT_TRUE(attribution_points::dialogue_permis(etat, 0)); // the bye is won already
    etat.change([](tot_datac &tot) {
        tot[0][1][0][champ::rA] = "G";
        // The returned map names what was changed: key {0, 1} with game 0, matching tot[0][1][0].
        return fichiers_datac::dico_cc_tour_t{{{0, 1}, {0}}};
    });
    // A result entered in round 1 blocks the dialog there, while round 2, still without results,
    // allows it; a competition drawn as X_POINTS is refused at round 0.
    EXPECT_FALSE(attribution_points::dialogue_permis(etat, 1));
    EXPECT_TRUE(attribution_points::dialogue_permis(etat, 2));
    const QString autre = racine() + "/CLASSIQUE/concours2";
    const Tirage x = tire(autre, X_POINTS, 9);
    EXPECT_FALSE(attribution_points::dialogue_permis(Etat_points(autre, x.tot, x.titres), 0));
}

TEST_F(AttributionPoints, theConfirmedTableReachesItsFileAndEveryByeFromTheShownRoundStoredWhole)
{
    const Tirage t = tire(P, MARATHON, 9);
    ValueFile::write(fichier_table(), QCborArray{3, 2, 1, 2});
    const QList<int> table{6, 4, 2, 4, 5, 10, 13};
    {
        Etat_points etat(P, t.tot, t.titres);
        attribution_points::enregistre(etat, 2, table);
        // Saving from round 2 with {6, 4, 2, 4, 5, 10, 13}: the bye score is the fifth value, 5,
        // and the max score file checked below gets the last value, 13.
        EXPECT_EQ(etat.score_IMPAIR(), "5");
        EXPECT_EQ(stockes(P).at(0), etat.tot_list_datac_parties().at(0));
    }
    EXPECT_EQ(table_stockee(), table);
    EXPECT_EQ(ValueFile::read(fichier_score()).toInteger(), 13);
    // Reopened from the store: the bye's goal average is there too.
    const Etat_points rouvert(P);
    for (int r = 0; r < rouvert.nb_tours(0); ++r) {
        SCOPED_TRACE(r);
        const tour_datac &tour = rouvert.tour(0, r);
        if (r < 2) {
            EXPECT_EQ(tour, t.tot[0][r]);
            continue;
        }
        const datac &bye = tour.last();
        ASSERT_TRUE(est_IMPAIR(bye));
        // Bye rows from round 2 on carry 10 and 4, the sixth and fourth values, plus 5 and 13. The
        // first game takes the bye score but keeps its own ptA, and the games between are
        // untouched.
        EXPECT_EQ((QStringList{bye[champ::pointA], bye[champ::ptA], bye[champ::ptB], bye[champ::scoreIMP], bye[champ::scoreMAX]}),
                  (QStringList{"10", "4", "", "5", "13"}));
        EXPECT_EQ(tour.first()[champ::scoreIMP], "5");
        EXPECT_EQ(tour.first()[champ::ptA], t.tot[0][r].first()[champ::ptA]);
        for (int y = 1; y + 1 < tour.size(); ++y)
            EXPECT_EQ(tour[y], t.tot[0][r][y]);
    }
}

TEST_F(AttributionPoints, aFailingSaveLeavesEveryFileAsItWas)
{
    const Tirage t = tire(P, MARATHON, 9);
    ValueFile::write(fichier_table(), QCborArray{3, 2, 1, 2});
    Etat_points etat(P, t.tot, t.titres);
    // The round files cannot take the change.
    QFile f(P + "/A/A.sql");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("pas une base");
    f.close();
    // This snapshot covers every file under the root, including the four-value table written
    // above, so the failed save must leave even that table in place.
    const auto avant = contenu_arbre(racine());
    EXPECT_THROW(attribution_points::enregistre(etat, 0, {6, 4, 2, 4, 5, 10, 13}), CarreauError);
    EXPECT_EQ(contenu_arbre(racine()), avant);
    EXPECT_EQ(etat.tot_list_datac_parties(), t.tot);
}

} // namespace fichier_AttributionPointsTest
