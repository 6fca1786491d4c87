/*
 * Checks how Construction_datac_parties places registered teams into the first round of a
 * structure built by construit_datac. The fixture seeds the random generator and writes the
 * competition definitions before each test. Its tirage helper builds the structure and keeps it in
 * `structure`, and the tests then run one placement and compare the result with that unplaced
 * structure. The checks cover every team placed once, byes marked won with their team carried
 * along its route, and seeded teams facing unseeded ones. They also cover pools of three with
 * their lone team, name texts under each reference setting, and the refusal of a wrong placement
 * kind or team count.
 */
#include "outils_tirage.h"

#include "draw/Construction_datac_parties.h"
#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/construit_datac.h"
#include "draw/equipes_du_tirage.h"
#include "draw/fichiers_du_tirage.h"

#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/definitions_concours.h"
#include "stores/fabrique_datac.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>

namespace fichier_TirageTest {

namespace cle = definitions_concours::cle;

namespace {

// The fixed seed makes each draw reproducible, so the expected seats in the tests below stay
// stable from run to run.
class Tirage : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        Hasard::graine(20240611);
        ecrit_definitions(P);
    }

    // Rebuilds `structure` for equipes.size() teams on every call, replacing the previous one. The
    // returned object has not placed anyone yet; the caller picks which placement to run.
    Construction_datac_parties tirage(famille f, int cas, const QList<QStringList> &equipes,
                                      const index_cadrages &cadrages = {})
    {
        structure = construit_datac(f, int(equipes.size()), cas, cadrages);
        return Construction_datac_parties(P, "", f, cas, structure, equipes);
    }

    tot_datac relu() const { return GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac(); }

    // The construction from the last tirage call, used as the unplaced reference for the drawn
    // rounds.
    construction structure;
};

// The fields a placement writes on a side.
const QList<int> CHAMPS_EQUIPE{champ::numEqA, champ::nom1A, champ::noms1a4A, champ::reserve4, champ::ref_au_tirageA};

// `place` equals `construit` but on the team fields of both sides, results and lane.
bool meme_partie_hors_equipes(datac place, datac construit)
{
    // Blanks the team fields and the result of both sides in both copies. Each side's field is
    // reached by adding the side offset to the side-A field index. The copies are taken by value,
    // so the caller's games are left unchanged.
    for (int cote : {COTE_A, COTE_B})
        for (int c : CHAMPS_EQUIPE + QList<int>{champ::rA})
            place[cote + c] = construit[cote + c] = QString();
    // The lane is blanked too, because byes get JEU_IMPAIR and games get g + 1, while the
    // structure holds neither.
    place[champ::jeu] = construit[champ::jeu] = QString();
    return place == construit;
}

// Where a route leads: the side of a game.
QString numero_en(const tot_datac &t, const route &r)
{
    // An even pion names side A and an odd one side B of game pion / 2, so pion 5 is side B of
    // game 2.
    return numero(t.at(r.ligne).at(r.tour).at(r.pion / 2), r.pion % 2 == 0 ? COTE_A : COTE_B);
}

// Builds "1" to "n" as strings, for example {"1", "2", "3"} for n = 3, to compare against the
// placed team numbers.
QStringList numeros(int n)
{
    QStringList l;
    for (int k = 1; k <= n; ++k)
        l.append(QString::number(k));
    return l;
}

} // namespace

// Every team once in the first round (the first pool series), byes where the
// rules put them and their teams already one game on, the rest of the
// structure untouched; seeds meet unseeded teams first.
TEST_F(Tirage, everyTeamIsPlacedOnceAndByesAndSeedsFollowTheRules)
{
    ecrit_definitions(P, {{cle::tete_de_serie, "oui"}});
    QList<int> nombres;
    for (int n = 3; n <= 34; ++n)
        nombres.append(n);
    // Adds larger counts just below and above powers of two, on top of every count from 3 to 34.
    nombres << 47 << 64 << 65 << 100 << 129 << 255;
    for (famille f : {famille::SANS_poule, famille::AVEC_poules})
        for (int cas = 1; cas <= 9; ++cas)
            for (int n : nombres) {
                // Skips combinations the family does not offer for this count.
                if (!structure_du_cas(f, cas, n))
                    continue;
                QList<QStringList> inscrits = equipes_inscrites(n);
                // Marks every fourth team as seeded in column 5: for 10 teams these are teams 1, 5
                // and 9.
                for (int k = 0; k < n; k += 4)
                    inscrits[k][5] = "X";
                Construction_datac_parties t = tirage(f, cas, inscrits);
                const bool poules = f == famille::AVEC_poules && cas <= 6;
                // Pool cases run the pool placement and all others the elimination placement,
                // because each placement refuses the other kind.
                if (poules)
                    t.calcul_repatition_equipes_AVEC_poules();
                else
                    t.calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE();
                const tot_datac &d = t.tot_list_datac_parties();
                const tour_datac &premier = d.at(0).at(0);
                const QString ou = QStringLiteral("famille %1 CAS %2, %3 équipes").arg(int(f) + 1).arg(cas).arg(n);
                SCOPED_TRACE(qPrintable(ou));

                QStringList places = equipes_du_tour(premier);
                // Sorts numerically, because a plain string sort would put "10" before "2".
                std::sort(places.begin(), places.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
                ASSERT_EQ(places, numeros(n));

                // Byes: decided, no lane, their team already in the next game.
                tot_datac attendu = structure.datac;
                QStringList exemptes;
                for (int g = 0; g < premier.size(); ++g) {
                    const datac &p = premier.at(g);
                    // Every first-round game keeps the structure's fields apart from teams,
                    // results and lane.
                    EXPECT_TRUE(meme_partie_hors_equipes(p, structure.datac.at(0).at(0).at(g))) << g;
                    // A bye shows side A won (G) and side B lost (P) on the IMPAIR lane. The team
                    // found at the winner's route must be side A's, and copie_equipe applies the
                    // same carry-over to the expected tree.
                    if (est_IMPAIR(p)) {
                        EXPECT_EQ(p.at(champ::rA), "G");
                        EXPECT_EQ(p.at(champ::rB), "P");
                        EXPECT_EQ(p.at(champ::jeu), JEU_IMPAIR);
                        EXPECT_EQ(p.at(champ::ref_au_tirageB), " IMPAIR");
                        const route r = *route_gagnant(p);
                        EXPECT_EQ(numero_en(d, r), numero(p, COTE_A));
                        copie_equipe(attendu, p, COTE_A, r);
                        exemptes.append(numero(p, COTE_A));
                    } else {
                        EXPECT_EQ(p.at(champ::rA) + p.at(champ::rB), "");
                        EXPECT_EQ(p.at(champ::jeu), QString::number(g + 1));
                    }
                }
                // Pools give one bye per pool of three, listed in list_deja_IMPAIR in draw order;
                // 18 teams, for instance, have two. Without pools there is one bye exactly when n
                // is odd, and it is always the last game.
                if (poules) {
                    EXPECT_EQ(exemptes.size(), AVEC_poules().calcul_poules(n).nbPoules3);
                    EXPECT_EQ(t.list_deja_IMPAIR(), exemptes);
                } else {
                    EXPECT_EQ(exemptes.size(), n % 2);
                    EXPECT_EQ(est_IMPAIR(premier.last()), n % 2 == 1);
                    EXPECT_TRUE(t.list_deja_IMPAIR().isEmpty());
                }
                // Once round 0 and the bye carry-overs are put in, the whole drawn tree must equal
                // the structure, so nothing else was touched.
                attendu[0][0] = premier;
                EXPECT_EQ(d, attendu);

                // Seeds: every seeded team meets an unseeded one while they last.
                if (!poules) {
                    // The seed check covers the first min(S, U) games. Team numbers are 1-based,
                    // hence the − 1 when indexing inscrits. With 10 teams, S = 3 and U = 7, so
                    // games 0 to 2 must each pair a seeded A side with an unseeded B side.
                    const int S = int(std::count_if(inscrits.cbegin(), inscrits.cend(), est_tete_de_serie));
                    const int U = n - S;
                    for (int g = 0; g < std::min(S, U); ++g) {
                        const int a = numero(premier.at(g), COTE_A).toInt() - 1;
                        const int b = numero(premier.at(g), COTE_B).toInt() - 1;
                        EXPECT_TRUE(est_tete_de_serie(inscrits.at(a)) && !est_tete_de_serie(inscrits.at(b))) << g;
                    }
                }
            }
}

TEST_F(Tirage, sevenTeamsGiveTheLastOneTheByeAndSendItToTheSecondRound)
{
    Construction_datac_parties t = tirage(famille::SANS_poule, 1, equipes_inscrites(7));
    t.calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE();
    const tot_datac &d = t.tot_list_datac_parties();
    // Seven teams give four games: three real ones and the bye in last place.
    ASSERT_EQ(d.at(0).at(0).size(), 4);
    const datac &bye = d.at(0).at(0).at(3);
    // Side B of the bye holds "IMPAIR" as its number, four blank fields, then " IMPAIR" as its
    // reference.
    EXPECT_EQ(bye.mid(champ::numEqB, 6), QStringList({"IMPAIR", "", "", "", "", " IMPAIR"}));
    EXPECT_EQ(bye.at(champ::jeu), "--------");
    EXPECT_EQ(bye.at(champ::rA) + bye.at(champ::rB), "GP");
    // The bye team sits on side A of the second round's first game, with the same team fields.
    const datac &suivant = d.at(0).at(1).at(0);
    for (int c : CHAMPS_EQUIPE)
        EXPECT_EQ(suivant.at(c), bye.at(c)) << c;
}

TEST_F(Tirage, evenTeamsWithoutSeedsHaveNoByeAndDrawnRoutes)
{
    Construction_datac_parties t = tirage(famille::SANS_poule, 1, equipes_inscrites(16));
    t.calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE();
    const tour_datac &premier = t.tot_list_datac_parties().at(0).at(0);
    for (int g = 0; g < 8; ++g) {
        EXPECT_FALSE(est_IMPAIR(premier.at(g)));
        EXPECT_EQ(premier.at(g).at(champ::rA) + premier.at(g).at(champ::rB), "");
        EXPECT_EQ(premier.at(g).at(champ::jeu), QString::number(g + 1));
        // With an even count and no seeds every game is real, undecided and on lane g + 1, and
        // each has the same pionG value.
        EXPECT_EQ(premier.at(g).at(champ::pionG), "?");
    }
}

// Seeded teams play unseeded ones first; surplus seeded teams meet each other.
TEST_F(Tirage, seedsAsTheDefinitionSays)
{
    struct cas_de_tetes
    {
        QString tete_de_serie;
        int n;
        QList<int> tetes;
        // One flag per first-round game; the flag lists' length also fixes the expected game
        // count.
        QList<bool> tetes_en_A; // per game: side A holds a seeded team
        QList<bool> tetes_en_B;
    };
    const QList<cas_de_tetes> table{
        {"oui", 10, {2, 5, 9}, {true, true, true, false, false}, {false, false, false, false, false}},
        {"oui", 5, {1, 2, 3, 5}, {true, true, true}, {false, true, false}},
    };
    for (const cas_de_tetes &c : table) {
        ecrit_definitions(P, {{cle::tete_de_serie, c.tete_de_serie}});
        QList<QStringList> inscrits = equipes_inscrites(c.n);
        // Seed numbers are 1-based, so team k is row k − 1.
        for (int k : c.tetes)
            inscrits[k - 1][5] = "X";
        Construction_datac_parties t = tirage(famille::SANS_poule, 1, inscrits);
        t.calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE();
        const tour_datac &premier = t.tot_list_datac_parties().at(0).at(0);
        ASSERT_EQ(premier.size(), c.tetes_en_A.size());
        for (int g = 0; g < premier.size(); ++g) {
            EXPECT_EQ(c.tetes.contains(numero(premier.at(g), COTE_A).toInt()), c.tetes_en_A.at(g)) << c.n << " " << g;
            EXPECT_EQ(c.tetes.contains(numero(premier.at(g), COTE_B).toInt()), c.tetes_en_B.at(g)) << c.n << " " << g;
        }
        if (c.n == 5) {
            EXPECT_TRUE(est_IMPAIR(premier.last()));
            EXPECT_TRUE(c.tetes.contains(numero(premier.last(), COTE_A).toInt()));
        }
    }

    // With "non" the marks change nothing: the same draw as without them.
    ecrit_definitions(P, {{cle::tete_de_serie, "non"}});
    QList<QStringList> marquees = equipes_inscrites(12);
    for (int k : {0, 1, 2, 3, 4, 5})
        marquees[k][5] = "X";
    // The same seed before both draws makes their random sequences match, so any difference could
    // only come from the marks.
    Hasard::graine(7);
    Construction_datac_parties avec = tirage(famille::SANS_poule, 1, marquees);
    avec.calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE();
    // A copy is taken because the next tirage call overwrites `structure`.
    const construction structure_avec = structure;
    Hasard::graine(7);
    Construction_datac_parties sans = tirage(famille::SANS_poule, 1, equipes_inscrites(12));
    sans.calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE();
    EXPECT_EQ(structure.datac, structure_avec.datac);
    EXPECT_EQ(equipes_du_tour(avec.tot_list_datac_parties().at(0).at(0)),
              equipes_du_tour(sans.tot_list_datac_parties().at(0).at(0)));
}

TEST_F(Tirage, poolsOfThreeHaveTheirByeAndTheirLoneTeamInTheSecondSeries)
{
    // 18 teams form 3 pools of four and 2 of three. That gives 10 games in the first series, two
    // per pool, and pool number g / 2 + 1.
    Construction_datac_parties t = tirage(famille::AVEC_poules, 1, equipes_inscrites(18));
    t.calcul_repatition_equipes_AVEC_poules();
    const tot_datac &d = t.tot_list_datac_parties();
    const tour_datac &serie1 = d.at(0).at(0);
    const tour_datac &serie2 = d.at(0).at(1);
    ASSERT_EQ(serie1.size(), 10);
    QStringList seules;
    for (int g = 0; g < 10; ++g) {
        // The byes are games 7 and 9, the second game of pools 4 and 5, which are the pools of
        // three.
        EXPECT_EQ(est_IMPAIR(serie1.at(g)), g == 7 || g == 9) << g;
        EXPECT_EQ(serie1.at(g).at(champ::numPoule), QString::number(g / 2 + 1));
    }
    for (int g : {7, 9}) {
        // Each lone team goes to side B of game g − 1 in the second series, keeping its reference
        // text.
        EXPECT_EQ(numero(serie2.at(g - 1), COTE_B), numero(serie1.at(g), COTE_A));
        EXPECT_EQ(serie2.at(g - 1).at(champ::ref_au_tirageB), serie1.at(g).at(champ::ref_au_tirageA));
        seules.append(numero(serie1.at(g), COTE_A));
    }
    EXPECT_EQ(t.list_deja_IMPAIR(), seules);
    // Pool form of the names: a blank on both sides of each comma.
    const int k = numero(serie1.at(0), COTE_A).toInt();
    EXPECT_EQ(serie1.at(0).at(champ::noms1a4A),
              k % 3 == 0 ? QString(" N%1A , N%1B , N%1C , N%1D ").arg(k) : QString(" N%1A , N%1B , N%1C ").arg(k));

    // 20 teams form five pools of four, so there is no pool of three and nothing goes in
    // list_deja_IMPAIR.
    Construction_datac_parties vingt = tirage(famille::AVEC_poules, 1, equipes_inscrites(20));
    vingt.calcul_repatition_equipes_AVEC_poules();
    EXPECT_EQ(nb_Poules3(vingt.tot_list_datac_parties().at(0).at(0)), 0);
    EXPECT_TRUE(vingt.list_deja_IMPAIR().isEmpty());
}

TEST_F(Tirage, teamTextsFollowTheReferenceSetting)
{
    struct cas_de_texte
    {
        QString ref_au_tirage;
        QString reference;
    };
    // The reference reads " Equipe n° k" under the first setting and the team's first name under
    // the second.
    for (const cas_de_texte &c : {cas_de_texte{"Equipe n°", " Equipe n° %1"}, cas_de_texte{"Un seul Nom", " N%1A"}}) {
        ecrit_definitions(P, {{cle::ref_au_tirage, c.ref_au_tirage}});
        QList<QStringList> inscrits = equipes_inscrites(6);
        // Team 2's second name is blank, so its name list holds only its first and third names: "
        // N2A, N2C ".
        inscrits[1][2] = "  "; // a blank second name is left out
        Construction_datac_parties t = tirage(famille::SANS_poule, 1, inscrits);
        t.calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE();
        for (const datac &p : t.tot_list_datac_parties().at(0).at(0))
            for (int cote : {COTE_A, COTE_B}) {
                const int k = numero(p, cote).toInt();
                EXPECT_EQ(p.at(cote + champ::ref_au_tirageA), c.reference.arg(k));
                EXPECT_EQ(p.at(cote + champ::nom1A), QString("N%1A").arg(k));
                // Outside pools the names are joined by ", " without a blank before the comma,
                // unlike the pool form.
                const QString noms = k == 2   ? QString(" N2A, N2C ")
                                     : k == 3 ? QString(" N3A, N3B, N3C, N3D ")
                                     : k == 6 ? QString(" N6A, N6B, N6C, N6D ")
                                              : QString(" N%1A, N%1B, N%1C ").arg(k);
                EXPECT_EQ(p.at(cote + champ::noms1a4A), noms);
                EXPECT_EQ(p.at(cote + champ::reserve4), k % 3 == 0 ? QString("N%1D").arg(k) : QString());
            }
    }
}

TEST_F(Tirage, aPlacementOfTheOtherKindOrAWrongCountIsRefused)
{
    // AVEC_poules CAS 2 is a pool case, so the elimination placement refuses it, and the pool
    // placement refuses an elimination case.
    Construction_datac_parties poules = tirage(famille::AVEC_poules, 2, equipes_inscrites(18));
    EXPECT_THROW(poules.calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE(), CarreauError);
    Construction_datac_parties elimination = tirage(famille::SANS_poule, 2, equipes_inscrites(18));
    EXPECT_THROW(elimination.calcul_repatition_equipes_AVEC_poules(), CarreauError);

    // A structure built for 20 teams is given 19 teams, and one built for 18 pool teams is also
    // given 19; both placements refuse.
    const construction de_20 = construit_datac(famille::SANS_poule, 20, 1);
    Construction_datac_parties mauvais(P, "", famille::SANS_poule, 1, de_20, equipes_inscrites(19));
    EXPECT_THROW(mauvais.calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE(), CarreauError);
    const construction poules_18 = construit_datac(famille::AVEC_poules, 18, 1);
    Construction_datac_parties mauvaises(P, "", famille::AVEC_poules, 1, poules_18, equipes_inscrites(19));
    EXPECT_THROW(mauvaises.calcul_repatition_equipes_AVEC_poules(), CarreauError);
    // The full draw refuses the wrong count too. Afterwards the folder still holds only the
    // definitions file, so no draw file was written.
    EXPECT_THROW(mauvaises.commandement(), CarreauError);
    EXPECT_EQ(contenu_dossier(P), QStringList{"definitions.pickle"});
}

} // namespace fichier_TirageTest
