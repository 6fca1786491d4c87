/*
 * Tests the late-entry merge, where teams registered after a first draw join the saved draw. Each
 * test first draws and saves with `tire`, then builds the merge with `apres_coup` over a structure
 * made for all the teams. It reads `resultats_effaces`, optionally places the teams, and calls
 * `commandement`, which saves. The stored draw must exist before `apres_coup` runs, because the
 * merge starts from what is on disk. The test compares the result with the new structure kept in
 * `nouvelle`, and the disk with `relu` and `contenu_arbre` snapshots.
 */
#include "outils_tirage.h"

#include "draw/Construction_datac_parties.h"
#include "draw/construit_datac.h"
#include "draw/equipes_du_tirage.h"
#include "draw/fichiers_du_tirage.h"

#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/definitions_concours.h"
#include "stores/fabrique_datac.h"
#include "support/PetitDisque.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QFile>

namespace fichier_FusionApresCoupTest {

namespace cle = definitions_concours::cle;

namespace {

// Fields that identify a team on one side. `meme_equipe` adds each field to the side's base index,
// `COTE_A` or `COTE_B`. Lane and result are not in the list, so two games can hold the same team
// and still differ in lane.
const QList<int> CHAMPS_EQUIPE{champ::numEqA, champ::nom1A, champ::noms1a4A, champ::reserve4, champ::ref_au_tirageA};

// Fixture for one saved competition folder `P`. The helpers draw, merge, write back and read back
// through the same folder.
class FusionApresCoup : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        // Fixed seed for `Hasard`, so each test's draws come out the same from run to run.
        Hasard::graine(27182);
        // Definitions are on file before any draw or merge reads them.
        ecrit_definitions(P);
    }

    // A first draw of n teams, saved.
    tot_datac tire(famille f, int cas, int n)
    {
        // An empty mode string makes an ordinary first draw over teams 1..n. `commandement` saves
        // it and returns what it built.
        Construction_datac_parties t(P, "", f, cas, construit_datac(f, n, cas), equipes_inscrites(n));
        return t.commandement().tot_list_datac_parties;
    }

    // The late-entry draw object for L teams registered after n; `nouvelle`
    // keeps the structure built for them all.
    Construction_datac_parties apres_coup(famille f, int cas, int n, int L)
    {
        // Kept as the reference: the merged draw must take its routes and its untouched rounds
        // from this structure.
        nouvelle = construit_datac(f, n + L, cas);
        // Late teams are numbered from n + 1, which is why tests can spot a late team by a number
        // greater than n.
        const QList<QStringList> tard = equipes_inscrites(L, n + 1);
        // `tard` goes in twice, once as the late teams and once as the teams to register, along
        // with a one-entry player dictionary and a one-entry team dictionary.
        return Construction_datac_parties(P, "apres_coup", f, cas, nouvelle, equipes_inscrites(n + L), tard, tard,
                                          QCborMap{{"N1A", 1}}, QCborMap{{"1", "N1A"}});
    }

    // Reads every stored game back from the competition's database, so a test can check that what
    // was saved equals what `commandement` returned.
    tot_datac relu() const { return GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac(); }

    // Writes back the games of line l, round t listed.
    void ecrit(const tot_datac &d, int l, int t, const QList<int> &parties) const
    {
        // Rewrites only the listed games of one (line, round). Tests use it to store results
        // entered after the first draw.
        GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).update_ligne_datac(d, {{{l, t}, parties}});
    }

    // Overwritten by each `apres_coup` call, so it always holds the structure of the last merge
    // built.
    construction nouvelle;
};

// Side A wins game g of round t of line l; both teams go where fixed routes send them.
void joue(tot_datac &d, int l, int t, int g)
{
    // A reference, so the results and copied teams land in `d` itself.
    datac &p = d[l][t][g];
    p[champ::rA] = "G";
    p[champ::rB] = "P";
    // Dereferences the winner route, so the game must have one. The winner's team fields are
    // copied into the game that route points at.
    copie_equipe(d, p, COTE_A, *route_gagnant(p));
    // An empty `pionP` means the loser has no route and stays where it is. Otherwise side B is
    // copied to {pionP, y_P, x_P}.
    if (!p.at(champ::pionP).isEmpty())
        copie_equipe(d, p, COTE_B, {p.at(champ::pionP).toInt(), p.at(champ::y_P).toInt(), p.at(champ::x_P).toInt()});
}

// Sorts by numeric value, so "10" comes after "9". The list is taken by value, so the caller's
// list is left alone.
QStringList tries(QStringList l)
{
    std::sort(l.begin(), l.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    return l;
}

// Builds "1".."n" in order, for example numeros(3) = {"1", "2", "3"}. It returns an empty list
// when n ≤ 0.
QStringList numeros(int n)
{
    QStringList l;
    for (int k = 1; k <= n; ++k)
        l.append(QString::number(k));
    return l;
}

// Compares only the fields in `CHAMPS_EQUIPE`. `value` returns an empty string for a missing
// field, so two games that both lack a side compare equal.
bool meme_equipe(const datac &a, int cote_a, const datac &b, int cote_b)
{
    for (int c : CHAMPS_EQUIPE)
        if (a.value(cote_a + c) != b.value(cote_b + c))
            return false;
    return true;
}

// One merge scenario: family, case, stored team count `n`, late count `L`, and the round that the
// first-round bye winner is routed to.
struct cas_elimination
{
    famille f;
    int cas;
    int n;
    int L;
    int tour_suivant; // next winners' round
};

// Lets gtest print a readable parameter, with the family numbered from 1.
void PrintTo(const cas_elimination &c, std::ostream *os)
{
    *os << "famille " << int(c.f) + 1 << " CAS " << c.cas << ", " << c.n << " + " << c.L;
}

class FusionElimination : public FusionApresCoup, public ::testing::WithParamInterface<cas_elimination>
{
};

} // namespace

// The four cases of late teams over an elimination or rattrapage first round,
// and the pass without late team.
TEST_P(FusionElimination, lateTeamsJoinTheStoredFirstRound)
{
    // Each parameter first saves a draw of n teams, then merges L late teams into it.
    const cas_elimination c = GetParam();
    const tot_datac stocke = tire(c.f, c.cas, c.n);
    const tour_datac S0 = stocke.at(0).at(0);
    const int N = int(S0.size());
    // An odd n means the stored first round ends with a bye game.
    const bool bye = c.n % 2 == 1;

    Construction_datac_parties t = apres_coup(c.f, c.cas, c.n, c.L);
    // No result has been entered, so the merge has nothing to clear.
    EXPECT_TRUE(t.resultats_effaces().isEmpty());
    // Places the late teams before `commandement` builds and saves the merge.
    t.calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE();
    const tirage_des_parties r = t.commandement();
    const tot_datac &d = r.tot_list_datac_parties;
    const tour_datac &F = d.at(0).at(0);
    const int total = c.n + c.L;

    // The first round holds ceil(total / 2) games. For example, 17 + 2 = 19 teams gives 10 games.
    ASSERT_EQ(F.size(), (total + 1) / 2);
    // The sorted teams equal 1..total, so every team is present exactly once.
    EXPECT_EQ(tries(equipes_du_tour(F)), numeros(total));
    // What was saved equals what was returned.
    EXPECT_EQ(relu(), six_lignes(d));
    EXPECT_TRUE(r.list_deja_IMPAIR.isEmpty());

    // Stored games keep their teams and lanes in place (but a bye that moves).
    const int gardees = bye && c.L % 2 == 0 ? N - 1 : N;
    // For example, with n = 17 and L = 2 (N = 9), the stored bye team moves to the new last bye
    // game, so 8 games are kept whole. With L = 1, all 9 are kept, and the bye game takes a late
    // opponent.
    for (int i = 0; i < gardees; ++i) {
        EXPECT_TRUE(meme_equipe(F.at(i), COTE_A, S0.at(i), COTE_A)) << i;
        // The stored bye game had no side B or lane to keep.
        if (!(bye && i == N - 1)) {
            EXPECT_TRUE(meme_equipe(F.at(i), COTE_B, S0.at(i), COTE_B)) << i;
            EXPECT_EQ(F.at(i).at(champ::jeu), S0.at(i).at(champ::jeu)) << i;
        }
    }
    // Late games after them, lane = index + 1.
    for (int i = gardees; i < F.size(); ++i) {
        // A new bye game holds only one team, so the late-game checks skip it.
        if (est_IMPAIR(F.at(i)))
            continue;
        EXPECT_GT(numero(F.at(i), COTE_A).toInt(), c.n) << i;
        EXPECT_GT(numero(F.at(i), COTE_B).toInt(), c.n) << i;
        EXPECT_EQ(F.at(i).at(champ::jeu), QString::number(i + 1)) << i;
        // The side-B names follow the rows of `equipes_inscrites`. Team 18, a multiple of 3, gives
        // " N18A, N18B, N18C, N18D ".
        EXPECT_EQ(F.at(i).at(champ::noms1a4B), QString(" N%1A, N%1B, N%1C%2 ")
                                                   .arg(numero(F.at(i), COTE_B))
                                                   .arg(numero(F.at(i), COTE_B).toInt() % 3 == 0
                                                            ? QString(", N%1D").arg(numero(F.at(i), COTE_B))
                                                            : QString()));
    }
    if (bye && c.L % 2 == 1) { // the stored bye game becomes a game to play
        // The former bye game takes lane N, one past its index.
        EXPECT_EQ(F.at(N - 1).at(champ::jeu), QString::number(N));
        EXPECT_GT(numero(F.at(N - 1), COTE_B).toInt(), c.n);
    }

    // Routes are the new structure's; the rest of the structure stays as built
    // but the bye team, already in its next game.
    tot_datac attendu = nouvelle.datac;
    for (int i = 0; i < F.size(); ++i) {
        // The route fields from `pionG` to `x_P` match the new structure. `ordre` is left out here
        // and checked next as the game's index.
        for (int f = champ::pionG; f <= champ::x_P; ++f)
            if (f != champ::ordre) {
                EXPECT_EQ(F.at(i).at(f), nouvelle.datac.at(0).at(0).at(i).at(f)) << i << " " << f;
            }
        EXPECT_EQ(F.at(i).at(champ::ordre), QString::number(i));
        // Only bye games carry a result, "GP", set by the draw itself.
        EXPECT_EQ(F.at(i).at(champ::rA) + F.at(i).at(champ::rB), est_IMPAIR(F.at(i)) ? "GP" : "") << i;
    }
    // A bye game closes the round exactly when the total is odd.
    EXPECT_EQ(est_IMPAIR(F.last()), total % 2 == 1);
    // Apart from the first round, the expected draw is the structure as built.
    attendu[0][0] = F;
    if (total % 2 == 1) {
        EXPECT_EQ(F.last().at(champ::jeu), JEU_IMPAIR);
        EXPECT_EQ(*route_gagnant(F.last()), (route{0, 0, c.tour_suivant}));
        EXPECT_TRUE(meme_equipe(d.at(0).at(c.tour_suivant).at(0), COTE_A, F.last(), COTE_A));
        // With L even, the stored bye team is still the one given the bye.
        if (bye && c.L % 2 == 0)
            EXPECT_TRUE(meme_equipe(F.last(), COTE_A, S0.last(), COTE_A));
        else
            EXPECT_GT(numero(F.last(), COTE_A).toInt(), c.n);
        // Mirrors the draw placing the bye team in its next game, the one change outside the first
        // round.
        copie_equipe(attendu, F.last(), COTE_A, *route_gagnant(F.last()));
    }
    EXPECT_EQ(d, attendu);
    EXPECT_EQ(fichiers_du_tirage::lecture_contenu_tirage(P, {int(d.at(0).size())}).saquets.value(0),
              nouvelle.saquets.value(0));
}

// Odd and even n crossed with odd and even L, passes with L = 0, another case, and pool structures
// whose winners go on to round 2.
INSTANTIATE_TEST_SUITE_P(QuatreCas, FusionElimination,
                         ::testing::Values(cas_elimination{famille::SANS_poule, 1, 17, 2, 1},
                                           cas_elimination{famille::SANS_poule, 1, 16, 1, 1},
                                           cas_elimination{famille::SANS_poule, 1, 17, 1, 1},
                                           cas_elimination{famille::SANS_poule, 1, 16, 2, 1},
                                           cas_elimination{famille::SANS_poule, 3, 16, 3, 1},
                                           cas_elimination{famille::SANS_poule, 1, 17, 0, 1},
                                           cas_elimination{famille::SANS_poule, 1, 16, 0, 1},
                                           cas_elimination{famille::AVEC_poules, 7, 17, 2, 2},
                                           cas_elimination{famille::AVEC_poules, 8, 16, 1, 2},
                                           cas_elimination{famille::AVEC_poules, 9, 21, 3, 2},
                                           cas_elimination{famille::AVEC_poules, 7, 20, 4, 2}));

// A result entered before the late entry is named first, then cleared, and
// the winner it had sent into the second round goes too.
TEST_F(FusionApresCoup, resultsClearedByAnEliminationMergeAreNamedAndLeaveNoOrphan)
{
    // Runs once without and once with a late team. Each pass draws again, which overwrites the
    // previous save.
    for (int L : {0, 1}) {
        tot_datac d = tire(famille::SANS_poule, 1, 17);
        // Game 2 played: its winner drawn into slot 5 of the second round.
        datac &p = d[0][0][2];
        p[champ::rA] = "G";
        p[champ::rB] = "P";
        p[champ::pionG] = "5";
        p[champ::y_G] = "0";
        p[champ::x_G] = "1";
        copie_equipe(d, p, COTE_A, {5, 0, 1});
        // Both rounds are written, so the stored second round holds the winner that the merge must
        // remove.
        ecrit(d, 0, 0, {2});
        ecrit(d, 0, 1, {2});

        Construction_datac_parties t = apres_coup(famille::SANS_poule, 1, 17, L);
        const QList<resultat_efface> effaces = t.resultats_effaces();
        // Exactly one result is named, even when no team is added.
        ASSERT_EQ(effaces.size(), 1) << L;
        EXPECT_EQ(effaces.first(), (resultat_efface{0, 0, 2, p.at(champ::numEqA), p.at(champ::numEqB), "G", "P"}));
        EXPECT_EQ(texte_resultat_efface(effaces.first()),
                  QString("Ligne A, tour 1, partie 3 : équipe %1 (G) contre équipe %2 (P)")
                      .arg(p.at(champ::numEqA), p.at(champ::numEqB)));

        const tot_datac f = t.commandement().tot_list_datac_parties;
        EXPECT_EQ(f.at(0).at(0).at(2).at(champ::rA) + f.at(0).at(0).at(2).at(champ::rB), "");
        // A cleared game gets "?" as its winner route.
        EXPECT_EQ(f.at(0).at(0).at(2).at(champ::pionG), "?");
        // Round 2 holds the bye team alone, if any.
        const QStringList second = equipes_du_tour(f.at(0).at(1));
        EXPECT_FALSE(second.contains(p.at(champ::numEqA)));
        // With L = 0, the 17 teams are odd and the bye team alone reaches round 2. With L = 1, the
        // 18 teams are even and round 2 is empty.
        EXPECT_EQ(second.size(), L == 0 ? 1 : 0);
    }
}

// Pools of 18 and one late team: it fills the first pool of three; entered
// first-series results stay, second-series ones are named and cleared.
TEST_F(FusionApresCoup, aLateTeamFillsAPoolOfThree)
{
    tot_datac d = tire(famille::AVEC_poules, 2, 18);
    // The first draw as it was before any result, used to check that game 7 keeps its side A.
    const tot_datac tire_avant = d;
    for (int g : {0, 1, 8})
        joue(d, 0, 0, g);
    // The loser of game 8 faces the placeholder in the second series: decided,
    // and sent on to the barrage.
    joue(d, 0, 1, 9);
    joue(d, 0, 1, 0);
    ecrit(d, 0, 0, {0, 1, 8});
    ecrit(d, 0, 1, {0, 1, 8, 9});
    ecrit(d, 0, 2, {0, 1, 2, 3, 4});
    ecrit(d, 0, 3, {0, 1, 2});
    ecrit(d, 1, 0, {0, 1, 2, 3});

    Construction_datac_parties t = apres_coup(famille::AVEC_poules, 2, 18, 1);
    // Captured from `d`, since the merge clears this game's result.
    const datac s2g0 = d.at(0).at(1).at(0);
    // Only second-series game 0 is named. First-series results and the decided bye game 9 are not.
    EXPECT_EQ(t.resultats_effaces(), (QList<resultat_efface>{{0, 1, 0, s2g0.at(champ::numEqA), s2g0.at(champ::numEqB), "G", "P"}}));
    t.calcul_repatition_equipes_AVEC_poules();
    const tirage_des_parties r = t.commandement();
    const tot_datac &f = r.tot_list_datac_parties;
    const tour_datac &S1 = f.at(0).at(0);
    const tour_datac &S2 = f.at(0).at(1);

    EXPECT_EQ(tries(equipes_du_tour(S1)), numeros(19));
    const datac &g7 = S1.at(7);
    // Team 19 fills side B of game 7: number, name, names, two empty fields and label.
    EXPECT_EQ(g7.mid(champ::numEqB, 6), QStringList({"19", "N19A", " N19A, N19B, N19C ", "", "", " Equipe n° 19"}));
    EXPECT_EQ(g7.at(champ::rA) + g7.at(champ::rB), "");
    EXPECT_EQ(g7.at(champ::jeu), "8");
    EXPECT_TRUE(meme_equipe(g7, COTE_A, tire_avant.at(0).at(0).at(7), COTE_A));
    // Both games 6 and 7 of the second series lose their side-B team.
    EXPECT_EQ(S2.at(6).mid(champ::numEqB, 6), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(S2.at(7).mid(champ::numEqB, 6), QStringList({"", "", "", "", "", ""}));
    EXPECT_EQ(S2.at(7).at(champ::jeu), "8");
    EXPECT_TRUE(est_IMPAIR(S1.at(9)));
    EXPECT_TRUE(est_IMPAIR(S2.at(9)));
    // Only the first-series bye team is recorded as already given a bye.
    EXPECT_EQ(r.list_deja_IMPAIR, QStringList{numero(S1.at(9), COTE_A)});

    // First-series results and what they decided stay.
    for (int g : {0, 1, 8}) {
        EXPECT_EQ(S1.at(g).at(champ::rA) + S1.at(g).at(champ::rB), "GP") << g;
        EXPECT_EQ(S1.at(g).mid(0, 6), d.at(0).at(0).at(g).mid(0, 6)) << g;
    }
    for (int g : {0, 1, 8, 9})
        EXPECT_TRUE(meme_equipe(S2.at(g), COTE_A, d.at(0).at(1).at(g), COTE_A)) << g;
    EXPECT_TRUE(meme_equipe(S2.at(0), COTE_B, d.at(0).at(1).at(0), COTE_B));
    // Second series: results cleared, but the bye decided again and its team
    // sent into the new barrage.
    EXPECT_EQ(S2.at(0).at(champ::rA) + S2.at(0).at(champ::rB), "");
    EXPECT_EQ(S2.at(9).at(champ::rA) + S2.at(9).at(champ::rB), "GP");
    // The barrage route comes from the new structure, and its round is 2.
    const route barrage = *route_gagnant(nouvelle.datac.at(0).at(1).at(9));
    EXPECT_EQ(barrage.tour, 2);
    tot_datac attendu = nouvelle.datac;
    attendu[0][0] = S1;
    attendu[0][1] = S2;
    copie_equipe(attendu, S2.at(9), COTE_A, barrage);
    EXPECT_EQ(f, attendu);
    // Every route field of all 10 games of both series matches the new structure.
    for (int serie : {0, 1})
        for (int g = 0; g < 10; ++g)
            for (int c = champ::pionG; c <= champ::x_P; ++c)
                EXPECT_EQ(f.at(0).at(serie).at(g).at(c), nouvelle.datac.at(0).at(serie).at(g).at(c));

    EXPECT_EQ(relu(), six_lignes(f));
    // Read with the round count of each line, taken from the merged draw.
    const auto contenu = fichiers_du_tirage::lecture_contenu_tirage(P, {int(f.at(0).size()), int(f.at(1).size())});
    EXPECT_EQ(contenu.list_deja_IMPAIR, r.list_deja_IMPAIR);
    // The stored first-series routes are recomputed from the merged first series.
    EXPECT_EQ(contenu.routes_premiere_serie, fichiers_du_tirage::calcul_routes_poules(S1));
    EXPECT_EQ(contenu.saquets, nouvelle.saquets);
}

TEST_F(FusionApresCoup, aPoolDrawTakesNoMoreLateTeamsThanItsPoolsOfThree)
{
    tire(famille::AVEC_poules, 1, 18);
    // Snapshot of the whole folder, to show that a refused merge writes nothing.
    const QMap<QString, QByteArray> avant = contenu_arbre(P);
    try {
        // Three late teams are one more than the quota allowed for this 18-team pool draw.
        apres_coup(famille::AVEC_poules, 1, 18, 3);
        ADD_FAILURE() << "quota dépassé accepté";
    } catch (const CarreauError &e) {
        EXPECT_EQ(e.message(), "Le cota des Inscriptions est atteint");
    }
    EXPECT_EQ(contenu_arbre(P), avant);

    // Up to the quota: no pool of three remains.
    Construction_datac_parties t = apres_coup(famille::AVEC_poules, 1, 18, 2);
    const tirage_des_parties r = t.commandement();
    // Two late teams fill every pool of three, so none remains.
    EXPECT_EQ(nb_Poules3(r.tot_list_datac_parties.at(0).at(0)), 0);
    EXPECT_EQ(tries(equipes_du_tour(r.tot_list_datac_parties.at(0).at(0))), numeros(20));
    EXPECT_TRUE(r.list_deja_IMPAIR.isEmpty());
    // The empty bye list is still written to its file.
    EXPECT_EQ(ValueFile::read(P + "/list_deja_IMPAIR.pickle"), QCborArray());
}

TEST_F(FusionApresCoup, aPassWithoutLateTeamDrawsThePoolsAnew)
{
    tot_datac d = tire(famille::AVEC_poules, 1, 18);
    joue(d, 0, 0, 0);
    ecrit(d, 0, 0, {0});
    ecrit(d, 0, 1, {0, 1});
    Construction_datac_parties t = apres_coup(famille::AVEC_poules, 1, 18, 0);
    // The one result entered is named, even though no team is added.
    EXPECT_EQ(t.resultats_effaces().size(), 1);
    t.calcul_repatition_equipes_AVEC_poules();
    const tot_datac f = t.commandement().tot_list_datac_parties;
    EXPECT_EQ(tries(equipes_du_tour(f.at(0).at(0))), numeros(18));
    // The pools are drawn again, so the first series differs from the stored one.
    EXPECT_NE(f.at(0).at(0), d.at(0).at(0));
    for (const datac &p : f.at(0).at(0))
        EXPECT_EQ(p.at(champ::rA) + p.at(champ::rB), est_IMPAIR(p) ? "GP" : "");
    EXPECT_EQ(equipes_du_tour(f.at(0).at(1)).size(), 2);
}

// Late chosen teams are registered once each, under their own numbers, with
// the dictionaries handed over; a mêlée's late players are not registered here.
TEST_F(FusionApresCoup, lateChosenTeamsAreRegisteredOnce)
{
    // The registration database lives in the competition folder, where the merge registers late
    // teams.
    const QString chemin = P + "/INSCRIPTIONS.sql";
    GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(chemin);
    inscriptions.creation_bd();
    inscriptions.ajout_lignes(equipes_inscrites(16));
    tire(famille::SANS_poule, 1, 16);

    const QList<QStringList> tard = equipes_inscrites(2, 17);
    QList<QStringList> complementaires = tard;
    // Adds a second copy of team 17 and a copy of already registered team 5. The count of 18 below
    // shows that neither is registered again.
    complementaires << equipes_inscrites(1, 17) << equipes_inscrites(1, 5);
    Construction_datac_parties t(P, "apres_coup", famille::SANS_poule, 1, construit_datac(famille::SANS_poule, 18, 1),
                                 equipes_inscrites(18), tard, complementaires, QCborMap{{"N17A", 17}},
                                 QCborMap{{"17", "N17A"}});
    t.commandement();
    const QList<QStringList> lues = inscriptions.lecture_totale();
    ASSERT_EQ(lues.size(), 18);
    // The late teams are added after the 16 stored ones, in their given order.
    EXPECT_EQ(lues.mid(16), tard);
    EXPECT_EQ(lues.mid(0, 16), equipes_inscrites(16));
    EXPECT_EQ(ValueFile::read(P + "/dico_joueurs/dico_joueurs.pickle"), (QCborMap{{"N17A", 17}}));
    EXPECT_EQ(ValueFile::read(P + "/dico_Eq_tousjoueurs/dico_Eq_tousjoueurs.pickle"), (QCborMap{{"17", "N17A"}}));

    // The definitions switch to a mêlée, so the next merge must register no one.
    ecrit_definitions(P, {{cle::composition, "Mêlées"}, {cle::genre_origine, "SANS_poule"}, {cle::cas_origine, 1}});
    Construction_datac_parties melee(P, "apres_coup", famille::SANS_poule, 1, construit_datac(famille::SANS_poule, 19, 1),
                                     equipes_inscrites(19), equipes_inscrites(1, 19), equipes_inscrites(1, 19));
    melee.commandement();
    EXPECT_EQ(inscriptions.lecture_totale().size(), 18);
}

TEST_F(FusionApresCoup, aStructureOfAnotherKindIsRefused)
{
    tire(famille::SANS_poule, 1, 16);
    const QMap<QString, QByteArray> avant = contenu_arbre(P);
    // A pool structure offered over a stored draw of the other family is refused before anything
    // is written.
    EXPECT_THROW(apres_coup(famille::AVEC_poules, 7, 16, 1), CarreauError);
    EXPECT_THROW(apres_coup(famille::AVEC_poules, 1, 16, 2), CarreauError);
    // The structure must be built for the stored teams and the late ones.
    Construction_datac_parties mauvaise(P, "apres_coup", famille::SANS_poule, 1,
                                        construit_datac(famille::SANS_poule, 20, 1), equipes_inscrites(20),
                                        equipes_inscrites(1, 17), equipes_inscrites(1, 17));
    // This mismatch is caught by `commandement`, not by the constructor.
    EXPECT_THROW(mauvaise.commandement(), CarreauError);
    // Neither refusal changed the folder.
    EXPECT_EQ(contenu_arbre(P), avant);
}

// A merge whose save fails leaves the stored draw, the registrations and the
// dictionaries as they were.
TEST_F(FusionApresCoup, aFailedMergeKeepsEverythingAsItWas)
{
    GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(P + "/INSCRIPTIONS.sql");
    inscriptions.creation_bd();
    inscriptions.ajout_lignes(equipes_inscrites(16));
    tire(famille::SANS_poule, 1, 16);
    // A file takes the place of the `dico_joueurs` folder, so saving the dictionaries fails
    // partway through the merge.
    ecritFichier(QDir(racine()).relativeFilePath(P + "/dico_joueurs"), "pas un dossier");
    const QMap<QString, QByteArray> avant = contenu_arbre(P);
    Construction_datac_parties t = apres_coup(famille::SANS_poule, 1, 16, 2);
    EXPECT_THROW(t.commandement(), CarreauError);
    // The draw written before the failure is rolled back along with everything else.
    EXPECT_EQ(contenu_arbre(P), avant);
    // No late team stays registered.
    EXPECT_EQ(inscriptions.lecture_totale().size(), 16);
}

// A merge on a real disk that fills up (a small tmpfs over the competition
// folder, where the machine lets the test mount one), with each number of
// pages left free until it fits: every failure names the disk's answer and
// leaves the folder as it was.
TEST_F(FusionApresCoup, aMergeOnAFullDiskNamesTheDiskAtEveryPageLeft)
{
    // A 1 MiB tmpfs is mounted over `P`, which hides what the fixture had written there.
    const PetitDisque disque(P, "size=1m");
    if (!disque.monte())
        GTEST_SKIP() << "montage d'un tmpfs impossible ici (il faut être administrateur)";
    // The definitions are written again, since the mount hides the fixture's copy.
    ecrit_definitions(P);
    GESTION_BD_SQLITE::Gestion_bd_sqlite(P + "/INSCRIPTIONS.sql").creation_bd();
    GESTION_BD_SQLITE::Gestion_bd_sqlite(P + "/INSCRIPTIONS.sql").ajout_lignes(equipes_inscrites(16));
    tire(famille::SANS_poule, 1, 16);
    int echecs = 0;
    // Frees one more page on each pass, up to 400, and stops at the first merge that fits.
    for (int pages_libres = 0; pages_libres < 400; ++pages_libres) {
        ASSERT_TRUE(disque.laisse_libres(pages_libres));
        // Snapshot taken per pass, since each failed attempt must leave the folder exactly as
        // before it.
        const QMap<QString, QByteArray> avant = contenu_arbre(P);
        try {
            apres_coup(famille::SANS_poule, 1, 16, 2).commandement();
            break;
        } catch (const CarreauError &e) {
            ++echecs;
            EXPECT_TRUE(e.message().contains(QStringLiteral("disque est plein"))) << pages_libres << " : " << e.what();
            // An `ASSERT`, so the first page count that leaves a trace stops the test.
            ASSERT_EQ(contenu_arbre(P), avant) << pages_libres;
        }
    }
    // At least one failure shows that the disk was actually tight.
    EXPECT_GT(echecs, 0);
    // The successful merge registered both late teams.
    EXPECT_EQ(GESTION_BD_SQLITE::Gestion_bd_sqlite(P + "/INSCRIPTIONS.sql").lecture_totale().size(), 18);
}

} // namespace fichier_FusionApresCoupTest
