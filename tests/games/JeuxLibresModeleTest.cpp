#include "concours_test.h"

#include "common/Hasard.h"
#include "games/etat_parties.h"
#include "games/fichiers_parties.h"
#include "games/jeux_libres.h"
#include "games/navigation_parties.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QMap>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace fichier_JeuxLibresModeleTest {

using concours_test::demande;
using concours_test::genre;
using concours_test::jouable;
using concours_test::position;

namespace {

bool en_attente(const datac &g) { return g.at(champ::rA).isEmpty() && g.at(champ::rB).isEmpty() && !est_IMPAIR(g); }

std::string nom(const position &p)
{
    return LETTRES().value(p.cc).toStdString() + "/" + std::to_string(p.tour) + "/" + std::to_string(p.y);
}

// Game y of line A's first pool round and game y of its second are the same
// pool's games and are drawn on the same lane: the second is played only once
// the first is decided, so they never want it at the same time.
bool meme_jeu_de_poule(bool poules, const position &a, const position &b)
{
    return poules && a.cc == 0 && b.cc == 0 && a.y == b.y && a.tour + b.tour == 1;
}

// Sorted, as a vector: QList's == hands memcmp a null pointer on two empty lists.
std::vector<int> trie(const QList<int> &l)
{
    std::vector<int> v(l.cbegin(), l.cend());
    std::sort(v.begin(), v.end());
    return v;
}

// The lanes after any change: no lane held by two pending games (but a pool's
// two rounds), every lane held a usable one, the free lanes exactly the usable
// ones no pending game holds, in memory and in their file, and a game ready
// to be played waits for a lane only while none is free.
void verifie_jeux(const Etat_parties &etat, const QString &P)
{
    const tot_datac &tot = etat.tot_list_datac_parties();
    QMap<int, position> tenus;
    bool attend_un_jeu = false;
    for (int cc = 0; cc < tot.size(); ++cc)
        for (int t = 0; t < tot.at(cc).size(); ++t)
            for (int y = 0; y < tot.at(cc).at(t).size(); ++y) {
                const datac &g = tot.at(cc).at(t).at(y);
                if (!en_attente(g))
                    continue;
                const position p{cc, t, y};
                const std::optional<int> j = jeux_libres::jeu_de(g);
                if (!j) {
                    attend_un_jeu = attend_un_jeu || jouable(g);
                    continue;
                }
                ASSERT_TRUE(etat.list_nb_jeux_utiles().contains(*j)) << "jeu " << *j << " de " << nom(p);
                if (tenus.contains(*j)) {
                    ASSERT_TRUE(meme_jeu_de_poule(etat.poules(), tenus.value(*j), p))
                        << "jeu " << *j << " tenu par " << nom(tenus.value(*j)) << " et " << nom(p);
                } else {
                    tenus.insert(*j, p);
                }
            }
    QList<int> libres;
    for (int j : etat.list_nb_jeux_utiles())
        if (!tenus.contains(j))
            libres.append(j);
    ASSERT_EQ(trie(etat.saquet_jeux()), trie(libres)) << "table des jeux libres";
    ASSERT_EQ(trie(fichiers_parties::lecture_saquet_jeux(P)), trie(libres)) << "fichier des jeux libres";
    ASSERT_FALSE(attend_un_jeu && !libres.isEmpty()) << "une partie attend un jeu libre";
}

struct Cas
{
    const char *nom;
    demande d;
    std::vector<unsigned> graines;
    bool cadrage = false;
    int retardataires = 0; // late teams of each of the two late entries
};

void PrintTo(const Cas &c, std::ostream *os) { *os << c.nom; }

class JeuxLibresModele : public ConcoursTemporaire, public ::testing::WithParamInterface<Cas>
{
protected:
    void TearDown() override
    {
        Hasard::scripteFort(nullptr);
        ConcoursTemporaire::TearDown();
    }
};

class JeuxLibresCas : public ConcoursTemporaire
{
protected:
    void TearDown() override
    {
        Hasard::scripteFort(nullptr);
        ConcoursTemporaire::TearDown();
    }
};

} // namespace

// Seeded sequences of results, cancellations, results entered again, lanes
// taken from the free-lanes table, round changes and a few reopenings, over
// the lines and rounds of small competitions: after each step the lanes hold
// as verifie_jeux says.
TEST_P(JeuxLibresModele, noLaneSharedAndTheFreeLanesTableIsTheComplementOfTheLanesInUse)
{
    const Cas c = GetParam();
    // The cadrage, placed again at each late entry for the new team count
    // (none when that count takes none).
    const auto place_cadrage = [&c](demande &d) {
        const int x = c.cadrage ? concours_test::premier_cadrage_possible(d.nb, d.cas) : -1;
        d.cadrages = x > 0 ? index_cadrages{x} : index_cadrages{};
    };
    for (const unsigned graine : c.graines) {
        demande d = c.d;
        place_cadrage(d);
        ASSERT_EQ(d.cadrages.isEmpty(), !c.cadrage);
        QDir(P).removeRecursively();
        QDir().mkpath(P);
        std::mt19937 hasard{graine};
        const auto un_de = [&hasard](const auto &liste) { return liste.at(int(hasard() % unsigned(liste.size()))); };
        Hasard::graine(quint64(graine));
        Hasard::scripteFort([&hasard](int n) { return int(hasard() % unsigned(n)); });
        const tirage_des_parties tirage = concours_test::enregistre(P, d);
        auto etat = std::make_unique<Etat_parties>(P, tirage.tot_list_datac_parties, tirage.tot_list_titres);
        std::string pas = "seed " + std::to_string(graine) + ", opening";
        verifie_jeux(*etat, P);
        ASSERT_FALSE(HasFatalFailure()) << pas;
        // Half the time the organizer numbers the lanes from another first
        // lane before playing.
        if (hasard() % 2 == 0) {
            const int premier = 1 + int(hasard() % 20);
            pas += ", first lane " + std::to_string(premier);
            ASSERT_EQ(etat->renumerote_premier_jeu(0, 0, premier), etat->renumerotation_possible(0, 0)) << pas;
            verifie_jeux(*etat, P);
            ASSERT_FALSE(HasFatalFailure()) << pas;
        }
        // Twice: first-round results entered, lanes moved, every result
        // cancelled, and late teams merged into the first round.
        for (int entree = 0; entree < 2 && c.retardataires > 0; ++entree) {
            const auto premier = [&etat] { return etat->tot_list_datac_parties().at(0).at(0); };
            const int n = int(premier().size());
            QList<int> cliques;
            for (int y = 0; y < n; ++y)
                if (jouable(premier().at(y)) && hasard() % 3 != 0) {
                    pas = "seed " + std::to_string(graine) + ", late entry " + std::to_string(entree) + ": result "
                          + std::to_string(y);
                    ASSERT_TRUE(etat->clic_case(0, 0, y, hasard() % 2 == 0)) << pas;
                    cliques.append(y);
                    if (hasard() % 4 == 0 && !etat->saquet_jeux().isEmpty()) {
                        const int suivant = int(hasard() % unsigned(n));
                        if (jouable(premier().at(suivant)))
                            etat->remplace_jeu(0, 0, suivant, un_de(etat->saquet_jeux()));
                    }
                }
            std::shuffle(cliques.begin(), cliques.end(), hasard);
            for (int y : std::as_const(cliques)) {
                pas = "seed " + std::to_string(graine) + ", late entry " + std::to_string(entree) + ": cancel "
                      + std::to_string(y);
                ASSERT_TRUE(etat->annule_resultat(0, 0, y).annule) << pas;
                verifie_jeux(*etat, P);
                ASSERT_FALSE(HasFatalFailure()) << pas;
            }
            ASSERT_TRUE(navigation_parties::apres_coup_permis(etat->tot_list_datac_parties(), 0));
            d.nb += c.retardataires;
            place_cadrage(d);
            pas = "seed " + std::to_string(graine) + ", late entry " + std::to_string(entree) + " of "
                  + std::to_string(c.retardataires) + " teams, " + std::to_string(d.nb) + " in all";
            concours_test::ajoute_retardataires(P, d, c.retardataires);
            etat = std::make_unique<Etat_parties>(P);
            verifie_jeux(*etat, P);
            ASSERT_FALSE(HasFatalFailure()) << pas;
            etat->attribue_jeux();
            verifie_jeux(*etat, P);
            ASSERT_FALSE(HasFatalFailure()) << pas << ", lanes given";
        }
        QList<position> joues;
        for (int n = 0; n < 120; ++n) {
            const tot_datac &tot = etat->tot_list_datac_parties();
            QList<position> jouables, annulables, avec_jeu;
            for (int cc = 0; cc < tot.size(); ++cc)
                for (int t = 0; t < tot.at(cc).size(); ++t)
                    for (int y = 0; y < tot.at(cc).at(t).size(); ++y) {
                        const datac &g = tot.at(cc).at(t).at(y);
                        if (jouable(g))
                            jouables.append({cc, t, y});
                        else if (annulation_resultat::annulable(tot, cc, t, y))
                            annulables.append({cc, t, y});
                        if (en_attente(g) && jeux_libres::jeu_de(g))
                            avec_jeu.append({cc, t, y});
                    }
            if (jouables.isEmpty())
                break;
            pas = "seed " + std::to_string(graine) + ", step " + std::to_string(n) + ": ";
            const unsigned choix = hasard() % 20;
            if (choix < 12 || (annulables.isEmpty() && choix < 16)) {
                const position p = un_de(jouables);
                pas += "result " + nom(p);
                ASSERT_TRUE(etat->clic_case(p.cc, p.tour, p.y, hasard() % 2 == 0)) << pas;
                joues.append(p);
            } else if (choix < 16) {
                // Mostly the latest result, as an organizer mending a slip,
                // often entered again at once the other way.
                position p = un_de(annulables);
                for (int k = int(joues.size()) - 1; k >= 0 && hasard() % 2 == 0; --k)
                    if (annulables.contains(joues.at(k))) {
                        p = joues.at(k);
                        break;
                    }
                const bool A_gagnait = tot.at(p.cc).at(p.tour).at(p.y).at(champ::rA) == QStringLiteral("G");
                pas += "cancel " + nom(p);
                ASSERT_TRUE(etat->annule_resultat(p.cc, p.tour, p.y).annule) << pas;
                if (hasard() % 2 == 0) {
                    verifie_jeux(*etat, P);
                    ASSERT_FALSE(HasFatalFailure()) << pas;
                    pas += ", entered again";
                    ASSERT_TRUE(etat->clic_case(p.cc, p.tour, p.y, !A_gagnait)) << pas;
                }
            } else if (choix < 18 && !avec_jeu.isEmpty() && !etat->saquet_jeux().isEmpty()) {
                const position p = un_de(avec_jeu);
                const int jeu = un_de(etat->saquet_jeux());
                pas += "lane " + std::to_string(jeu) + " to " + nom(p);
                ASSERT_TRUE(etat->remplace_jeu(p.cc, p.tour, p.y, jeu)) << pas;
            } else if (choix < 19 && hasard() % 2 == 0) {
                pas += "round change";
                etat->attribue_jeux();
            } else if (choix < 19) {
                // The first round's lane swap of any two rows: refused for a
                // bye and once a game of that round is decided.
                const int nb = int(tot.at(0).at(0).size());
                const int a = int(hasard() % unsigned(nb));
                const int b = int(hasard() % unsigned(nb));
                pas += "swap of " + std::to_string(a) + " and " + std::to_string(b);
                etat->inverse_2_jeux(a, b, hasard() % 2 == 0);
            } else {
                // Reopened from its files: the lanes are the stored ones; the
                // window then gives lanes, unless it opens on the first pool round.
                pas += "reopening";
                const tot_datac avant = tot;
                etat = std::make_unique<Etat_parties>(P);
                ASSERT_EQ(etat->tot_list_datac_parties(), avant) << pas;
                verifie_jeux(*etat, P);
                ASSERT_FALSE(HasFatalFailure()) << pas;
                if (hasard() % 2 == 0)
                    etat->attribue_jeux();
            }
            verifie_jeux(*etat, P);
            ASSERT_FALSE(HasFatalFailure()) << pas;
        }
    }
}

// The first seeds, and seeds whose sequences once shared a lane or hit an
// empty free-lanes table.
INSTANTIATE_TEST_SUITE_P(Familles, JeuxLibresModele,
                         ::testing::Values(Cas{"eliminationOf11", {genre::SANS_poule, 11, 1, {}}, {1, 2, 16}, false, 1},
                                           Cas{"linesOf13", {genre::SANS_poule, 13, 5, {}}, {1, 2, 33}, false, 2},
                                           Cas{"linesOf27WithACadrage", {genre::SANS_poule, 27, 5, {}}, {1}, true, 1},
                                           Cas{"poolsOf12", {genre::AVEC_poules, 12, 5, {}}, {1, 6, 32}},
                                           Cas{"poolsOf13", {genre::AVEC_poules, 13, 4, {}}, {1, 8, 12}, false, 1},
                                           Cas{"rattrapageOf13", {genre::RATTRAPAGE, 13, 7, {}}, {1, 2, 3}, false, 1}),
                         [](const ::testing::TestParamInfo<Cas> &i) { return std::string(i.param.nom); });

// 27 teams on lines A and B (CAS 2), a cadrage on line A's second round:
// every first-round result clicked, then cancelled, moves the lanes about (a
// cancelled game takes the reserve lane 14); then one late team, the cadrage
// placed on the third round. The late team takes the bye's place in a game
// that must get a lane no pending game holds.
TEST_F(JeuxLibresCas, aLateTeamAfterCancelsTakesALaneNoPendingGameHolds)
{
    Hasard::graine(1);
    Hasard::scripteFort([](int n) { return n - 1; });
    const tirage_des_parties tirage = concours_test::enregistre(P, {genre::SANS_poule, 27, 2, {1}});
    auto etat = std::make_unique<Etat_parties>(P, tirage.tot_list_datac_parties, tirage.tot_list_titres);
    for (int y = 0; y < 13; ++y)
        ASSERT_TRUE(etat->clic_case(0, 0, y, y % 2 == 0)) << "result " << y;
    for (int y = 0; y < 13; ++y)
        ASSERT_TRUE(etat->annule_resultat(0, 0, y).annule) << "cancel " << y;
    verifie_jeux(*etat, P);
    ASSERT_FALSE(HasFatalFailure());
    // The bye's lane, 14, is held by a pending game; another lane is free.
    ASSERT_EQ(etat->saquet_jeux().size(), 1);
    ASSERT_NE(etat->saquet_jeux().first(), 14);

    concours_test::ajoute_retardataires(P, {genre::SANS_poule, 28, 2, {2}}, 1);
    etat = std::make_unique<Etat_parties>(P);
    const datac &tardive = etat->tot_list_datac_parties().at(0).at(0).at(13);
    ASSERT_EQ(tardive.at(champ::numEqB), QStringLiteral("28"));
    EXPECT_NE(tardive.at(champ::jeu), QStringLiteral("14"));
    verifie_jeux(*etat, P);
    ASSERT_FALSE(HasFatalFailure()) << "after the late team";
    etat->attribue_jeux();
    verifie_jeux(*etat, P);
}

} // namespace fichier_JeuxLibresModeleTest
