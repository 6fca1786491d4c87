// The knock-out brackets of a competition to points: a bag file removed or
// garbled is made again from the game lines and the brackets play to their
// finals; after the lanes were renumbered, the knock-out games play on lanes
// of the new range.

#include "common/FichierAtomique.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "points/stockage_tours.h"
#include "points_window/concours_elimination.h"
#include "points_window/elimination_points.h"
#include "points_window/etat_points.h"
#include "points_window/jeux_points.h"
#include "points_window/resultats_points.h"
#include "support/RacineTemporaire.h"

#include <QFile>
#include <gtest/gtest.h>

namespace fichier_TableauxRefaitsTest {

namespace ep = elimination_points;
using namespace concours_elimination;

namespace {

class TableauxRefaits : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        Hasard::scripteFort([](int n) { return Hasard::indiceOrdinaire(n); });
        FichierAtomique::remplace_systeme({{}, [](int) { return 0; }});
    }
    void TearDown() override
    {
        FichierAtomique::remplace_systeme({});
        Hasard::scripteFort(nullptr);
        ConcoursTemporaire::TearDown();
    }

    // Wins every knock-out game that can be played, in order, until none is
    // left; `apres` runs after each win and stops the play when false.
    static void joue(Etat_points &etat, const std::function<bool()> &apres = {})
    {
        const int tme = *etat.tour_max_elimination();
        for (int n = 0;; ++n) {
            ASSERT_LT(n, 200);
            std::optional<std::array<int, 3>> suivant;
            const tot_datac &tot = etat.tot_list_datac_parties();
            for (int b = 0; b < tot.size() && !suivant; ++b)
                for (int t = b == 0 ? tme : 0; t < tot.at(b).size() && !suivant; ++t)
                    for (int y = 0; y < tot.at(b).at(t).size() && !suivant; ++y)
                        if (resultats_points::partie_ouvrable(tot.at(b).at(t).at(y)))
                            suivant = std::array<int, 3>{b, t, y};
            if (!suivant)
                return;
            ASSERT_NO_THROW(ep::enregistre_victoire(etat, (*suivant)[0], (*suivant)[1], (*suivant)[2], n % 3 != 0));
            if (apres && !apres())
                return;
        }
    }

    static void finales_jouees(const Etat_points &etat)
    {
        for (int b = 0; b < 3; ++b)
            if (!etat.tot_list_datac_parties().value(b).isEmpty()) {
                for (const datac &g : etat.tot_list_datac_parties().at(b).last())
                    EXPECT_EQ(g.at(champ::rA).isEmpty(), false) << "finale du tableau " << b;
            }
    }
};

// Brackets A of 8 and B of 7 (a bye) after 2 points rounds; each bag file
// spoiled one way, at the opening and during play.
TEST_F(TableauxRefaits, aBracketBagRemovedOrGarbledIsMadeAgainAndTheBracketsReachTheirFinals)
{
    const QList<std::function<void(const QString &)>> degats{
        [](const QString &f) { QFile::remove(f); },
        [](const QString &f) { ValueFile::write(f, QStringLiteral("sac")); },
        [](const QString &f) {
            QFile fichier(f);
            fichier.open(QIODevice::WriteOnly | QIODevice::Truncate);
            fichier.write("\xff\xff");
        },
    };
    for (int k = 0; k < degats.size(); ++k)
        for (const bool pendant : {false, true}) {
            SCOPED_TRACE(QStringLiteral("dégât %1, %2").arg(k).arg(pendant ? "pendant le jeu" : "avant l'ouverture").toStdString());
            QDir(P).removeRecursively();
            QDir().mkpath(P);
            Hasard::graine(7 + k);
            continue_en_elimination(P, {16, 2, {{8, {}}, {7, {}}}});
            const QStringList fichiers{P + "/" + ep::nom_saquet(0), P + "/" + ep::nom_saquet(1)};
            if (!pendant)
                for (const QString &f : fichiers)
                    degats.at(k)(f);
            Etat_points etat(P, {}, points::lecture_titres(P));
            etat.enregistre_ouverture(12);
            QStringList avis = etat.prend_avis();
            if (pendant) {
                int n = 0;
                joue(etat, [&] { return ++n < 3; });
                for (const QString &f : fichiers)
                    degats.at(k)(f);
            }
            joue(etat);
            finales_jouees(etat);
            avis += etat.prend_avis();
            for (const QString &f : fichiers) {
                const QString nom = QFileInfo(f).fileName();
                EXPECT_EQ(avis.filter(nom).size(), 1) << avis.join("\n").toStdString();
                EXPECT_NO_THROW(ep::lecture_saquet_pionsCC(P, nom.back().digitValue()));
            }
            for (const QString &a : avis)
                EXPECT_TRUE(a.startsWith(QStringLiteral("Concours n° 1 (CLASSIQUE) : le fichier saquet_pionsCC")))
                    << a.toStdString();
            if (HasFailure())
                return;
        }
}

// The lanes renumbered from 20 in the window, then the continuation: every
// knock-out game, of the first round and of every round after it, plays on a
// lane of the new range, never on one of the old.
TEST_F(TableauxRefaits, afterARenumberingEveryKnockOutGamePlaysOnALaneOfTheNewRange)
{
    Hasard::graine(3);
    Choix choix{16, 2, {{8, {}}, {5, {}}, {3, {}}}};
    choix.renumerotation = 20;
    continue_en_elimination(P, choix);
    Etat_points etat(P, {}, points::lecture_titres(P));
    etat.enregistre_ouverture(12);
    const int n = int(etat.tour(0, 0).size());
    const auto verifie = [&] {
        const tot_datac &tot = etat.tot_list_datac_parties();
        for (int b = 0; b < tot.size(); ++b)
            for (int t = b == 0 ? 2 : 0; t < tot.at(b).size(); ++t)
                for (const datac &g : tot.at(b).at(t))
                    if (const std::optional<int> j = jeux_points::jeu_de(g)) {
                        EXPECT_TRUE(*j >= 20 && *j <= 20 + n) << "tableau " << b << ", tour " << t << " : jeu " << *j;
                    }
        return !HasFailure();
    };
    ASSERT_TRUE(verifie());
    int parties_avec_jeu = 0;
    joue(etat, [&] {
        ++parties_avec_jeu;
        return verifie();
    });
    finales_jouees(etat);
    // Lanes were given past the first knock-out round.
    const tot_datac &tot = etat.tot_list_datac_parties();
    EXPECT_TRUE(jeux_points::jeu_de(tot.at(0).at(3).at(0)).has_value());
    EXPECT_GT(parties_avec_jeu, 5);
}

} // namespace

} // namespace fichier_TableauxRefaitsTest
