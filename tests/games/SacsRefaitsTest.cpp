// A bag file of the winners' slots removed or garbled never blocks its round:
// it is made again from the game lines, at the opening or when a winner
// draws from it, the organizer is told once, and the competition plays to its
// finals.

#include "concours_test.h"

#include "common/FichierAtomique.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "draw/fichiers_du_tirage.h"
#include "games/etat_parties.h"
#include "games/saquets_pionG.h"
#include "stores/reprise_concours.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <random>

namespace fichier_SacsRefaitsTest {

using concours_test::demande;
using concours_test::genre;

namespace {

// How a bag file is spoiled.
enum class Degat { Retire, Octets, Texte, Triples };

void abime(const QString &fichier, Degat d)
{
    switch (d) {
    case Degat::Retire:
        ASSERT_TRUE(QFile::remove(fichier));
        break;
    case Degat::Octets: {
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\xff\x00 pas du CBOR", 15);
        break;
    }
    case Degat::Texte:
        ValueFile::write(fichier, QStringLiteral("sac"));
        break;
    case Degat::Triples:
        ValueFile::write(fichier, QCborArray{QCborArray{QStringLiteral("1"), 0, 2}});
        break;
    }
}

class SacsRefaits : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        Hasard::graine(graine());
        m_fort.seed(graine());
        Hasard::scripteFort([this](int n) { return int(m_fort() % unsigned(n)); });
        FichierAtomique::remplace_systeme({{}, [](int) { return 0; }});
    }
    void TearDown() override
    {
        FichierAtomique::remplace_systeme({});
        Hasard::scripteFort(nullptr);
        ConcoursTemporaire::TearDown();
    }

    // A fresh folder P drawn for `d`.
    tirage_des_parties tire(const demande &d)
    {
        QDir(P).removeRecursively();
        QDir().mkpath(P);
        return concours_test::enregistre(P, d);
    }

    // Every bag file of the competition, spoiled in turn by each way.
    QStringList abime_tous(const tot_datac &tot, int decalage)
    {
        QStringList fichiers;
        for (int cc = 0; cc < tot.size(); ++cc)
            for (int t = 0; t + 1 < tot.at(cc).size(); ++t) {
                const QString f = saquets_pionG::chemin(P, cc, t);
                if (!QFile::exists(f))
                    continue;
                abime(f, Degat((fichiers.size() + decalage) % 4));
                fichiers.append(f);
            }
        return fichiers;
    }

    std::minstd_rand m_fort;

    // Plays every playable game, each click recording its result, until the
    // finals are decided. `apres` runs after each click; it stops when false.
    static void joue(Etat_parties &etat, const std::function<bool()> &apres = {})
    {
        concours_test::joue_tout(
            etat.tot_list_datac_parties(),
            [&](const concours_test::position &p, bool cote_A) {
                ASSERT_NO_THROW(ASSERT_TRUE(etat.clic_case(p.cc, p.tour, p.y, cote_A)))
                    << p.cc << "/" << p.tour << "/" << p.y;
            },
            [&] { return !::testing::Test::HasFailure() && (!apres || apres()); });
    }

    // A play where winners before a cadrage fill it while slots of the round
    // after it are still open.
    static unsigned graine() { return 20261218; }

    static void finales_jouees(const tot_datac &tot)
    {
        for (int cc = 0; cc < tot.size(); ++cc)
            for (const datac &g : tot.at(cc).last())
                EXPECT_FALSE(g.at(champ::rA).isEmpty()) << "finale de la ligne " << cc;
    }

    // Each spoiled file named in one notice, each once, with the competition.
    static void annonces(const QStringList &avis, const QStringList &fichiers)
    {
        for (const QString &f : fichiers) {
            const QString nom = f.mid(f.indexOf(QStringLiteral("/concours1/")) + 11);
            EXPECT_EQ(avis.filter(nom).size(), 1) << nom.toStdString() << "\n" << avis.join("\n").toStdString();
        }
        for (const QString &a : avis)
            EXPECT_TRUE(a.startsWith(QStringLiteral("Concours n° 1 (CLASSIQUE) : le fichier "))) << a.toStdString();
    }
};

const demande CAS[] = {
    {genre::SANS_poule, 23, 4, {}},  // lines A to C fed by the losers, byes
    {genre::SANS_poule, 27, 1, {1}}, // a cadrage in line A
    {genre::AVEC_poules, 18, 2, {}}, // pools (their bags: none), line B
};

// Spoiled before the opening: the opening makes every bag again, tells it
// once, and the competition plays to its finals.
TEST_F(SacsRefaits, spoiledBeforeTheOpeningTheCompetitionPlaysToItsFinals)
{
    int n = 0;
    for (const demande &d : CAS) {
        SCOPED_TRACE(n++);
        const tirage_des_parties c = tire(d);
        const QStringList fichiers = abime_tous(c.tot_list_datac_parties, n);
        ASSERT_GE(fichiers.size(), 3);
        Etat_parties etat(P);
        annonces(etat.prend_avis(), fichiers);
        for (const QString &f : fichiers)
            EXPECT_NO_THROW(ValueFile::read(f)) << f.toStdString();
        joue(etat);
        finales_jouees(etat.tot_list_datac_parties());
        EXPECT_TRUE(etat.prend_avis().isEmpty());
        if (HasFailure())
            return;
    }
}

// Spoiled while the window is open, half the games played: the winners draw
// from bags made again at that moment, each told once, and play goes on to
// the finals; a cancel gives its slot back to a bag made again too.
TEST_F(SacsRefaits, spoiledDuringPlayTheWinnersDrawFromBagsMadeAgain)
{
    int n = 0;
    for (const demande &d : CAS) {
        SCOPED_TRACE(n++);
        const tirage_des_parties c = tire(d);
        Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
        int clics = 0;
        joue(etat, [&] { return ++clics < 12; });
        const QStringList fichiers = abime_tous(etat.tot_list_datac_parties(), n + 1);
        // The last result taken back, then entered again.
        std::optional<concours_test::position> dernier;
        const tot_datac &tot = etat.tot_list_datac_parties();
        for (int cc = 0; cc < tot.size(); ++cc)
            for (int t = 0; t + 1 < tot.at(cc).size(); ++t)
                for (int y = 0; y < tot.at(cc).at(t).size(); ++y)
                    if (!est_IMPAIR(tot.at(cc).at(t).at(y)) && annulation_resultat::annulable(tot, cc, t, y))
                        dernier = concours_test::position{cc, t, y};
        ASSERT_TRUE(dernier);
        ASSERT_TRUE(etat.annule_resultat(dernier->cc, dernier->tour, dernier->y).annule);
        joue(etat);
        finales_jouees(etat.tot_list_datac_parties());
        QStringList avis = etat.prend_avis();
        EXPECT_FALSE(avis.isEmpty());
        // Rounds that drew nothing since (decided, or routes all fixed) are
        // made again at the next opening: every file once in all.
        avis.append(Etat_parties(P).prend_avis());
        annonces(avis, fichiers);
        if (HasFailure())
            return;
    }
}

// A journal that can't be followed, found when the games window opens by
// itself (the direct access), is told there too, and play goes on.
TEST_F(SacsRefaits, aJournalSetAsideAtTheOpeningIsToldByTheWindow)
{
    tire(CAS[0]);
    QFile journal(P + QLatin1Char('/') + reprise_concours::JOURNAL_OPERATION);
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("\xff pas un journal");
    journal.close();
    Etat_parties etat(P);
    const QStringList avis = etat.prend_avis();
    ASSERT_EQ(avis.size(), 1);
    EXPECT_TRUE(avis.first().contains(QStringLiteral("mis de côté"))) << avis.first().toStdString();
    EXPECT_FALSE(journal.exists());
    joue(etat);
    finales_jouees(etat.tot_list_datac_parties());
}

} // namespace

} // namespace fichier_SacsRefaitsTest
