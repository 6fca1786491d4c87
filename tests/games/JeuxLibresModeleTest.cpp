#include "concours_test.h"

#include "common/Hasard.h"
#include "games/etat_parties.h"
#include "games/fichiers_parties.h"
#include "games/jeux_libres.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QMap>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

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

} // namespace

// Seeded sequences of results, cancellations, results entered again, lanes
// taken from the free-lanes table, round changes and a few reopenings, over
// the lines and rounds of small competitions: after each step the lanes hold
// as verifie_jeux says.
TEST_P(JeuxLibresModele, noLaneSharedAndTheFreeLanesTableIsTheComplementOfTheLanesInUse)
{
    const Cas c = GetParam();
    demande d = c.d;
    if (c.cadrage) {
        const int x = concours_test::premier_cadrage_possible(d.nb, d.cas);
        ASSERT_GT(x, 0);
        d.cadrages = {x};
    }
    for (const unsigned graine : c.graines) {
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
                         ::testing::Values(Cas{"eliminationOf11", {genre::SANS_poule, 11, 1, {}}, {1, 2, 16}},
                                           Cas{"linesOf13", {genre::SANS_poule, 13, 5, {}}, {1, 2, 33}},
                                           Cas{"linesOf27WithACadrage", {genre::SANS_poule, 27, 5, {}}, {1}, true},
                                           Cas{"poolsOf12", {genre::AVEC_poules, 12, 5, {}}, {1, 6, 32}},
                                           Cas{"poolsOf13", {genre::AVEC_poules, 13, 4, {}}, {1, 8, 12}},
                                           Cas{"rattrapageOf13", {genre::RATTRAPAGE, 13, 7, {}}, {1, 2, 3}}),
                         [](const ::testing::TestParamInfo<Cas> &i) { return std::string(i.param.nom); });
