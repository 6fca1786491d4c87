/*
 * Tests the simple melee team formation in three layers: the raw deal
 * (calcul_la_repartition_FMTNP), the seeded draw with incompatible pairs (tirage_melee_simple)
 * driven by the team counts that solution_melees_simples proposes, and the file-backed
 * Calcul_formation_melee_simple, which writes and reads a stored formation under a temporary root.
 * The anonymous helpers build named players, pull member names out of team lines, and rebuild the
 * dealing order from finished teams. That rebuilt order lets a test check how players were grouped
 * without knowing the deal's internals. Each random draw is preceded by Hasard::graine, so every
 * case is reproducible.
 */
#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "formation/calcul_formation_melees_simple.h"
#include "formation/fichiers_formation.h"
#include "formation/solution_melees_simples.h"
#include "formation/inscriptions_test.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QHash>
#include <QSet>
#include <gtest/gtest.h>

namespace fichier_FormationMeleeSimpleTest {

namespace {

// Builds neutral-coloured players with an empty text field, each carrying its list index as the
// last field.
QList<JoueurMelee> joueurs_nommes(const QStringList &noms)
{
    QList<JoueurMelee> joueurs;
    for (int i = 0; i < noms.size(); ++i)
        joueurs.append({noms.at(i), couleur_joueur::NEUTRE, QString(), i});
    return joueurs;
}

// Maps each team line to its member names through noms_de_lineFormation, keeping team order.
QList<QStringList> noms_des_equipes(const formation &equipes)
{
    QList<QStringList> noms;
    for (const lineFormation &e : equipes)
        noms.append(noms_de_lineFormation(e));
    return noms;
}

// Numbering starts at 1, so noms("G", 3) gives G1 G2 G3; an n of zero gives an empty list.
QStringList noms(const QString &prefixe, int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l.append(prefixe + QString::number(i));
    return l;
}

// The team counts of proposal `rang` (the panel's six rows) for n players.
struct Comptes
{
    // Counts of 4-, 3- and 2-player teams, in that order, as used later to pick k.
    int nbQ = 0, nbT = 0, nbD = 0;
};
// Ranks 0–1 read the Q survey, 2–3 the T survey and 4–5 the D survey; even ranks take the first
// proposal, odd ranks the second. Returns false for proposals with fewer than two teams, and the
// caller skips those ranks.
bool comptes_de_la_proposition(int n, int rang, Comptes &c)
{
    using namespace solution_melees_simples;
    const auto propositions = rang < 2 ? recence_solutionsQ(n) : rang < 4 ? recence_solutionsT(n) : recence_solutionsD(n);
    const PropositionMelee p = rang % 2 == 0 ? propositions.first : propositions.second;
    if (p.nb_equipes() < 2)
        return false;
    // The pair (premier, second) lands on different fields per survey: for the D survey, premier
    // counts the 2-player teams and second the 3-player ones.
    if (rang < 2)
        c = {p.premier, p.second, 0};
    else if (rang < 4)
        c = {0, p.premier, p.second};
    else
        c = {0, p.second, p.premier};
    return true;
}

// The dealing order read back from the teams: segment c is the c-th player
// of every team; the reversed segments are read backwards.
QStringList ordre_relu(const formation &equipes, int k)
{
    QStringList ordre;
    for (int c = 1; c <= k; ++c) {
        QStringList segment;
        for (const lineFormation &e : equipes)
            if (!e.at(c).isEmpty())
                segment.append(e.at(c));
        // For k = 4 or 2, segments 2 and 4 are reversed; for k = 3, segments 1 and 3 are. In the
        // worked example, segment 2 reads G8 G7 G6 G5 and is reversed to G5..G8.
        const bool renverse = k == 3 ? c % 2 == 1 : c % 2 == 0;
        if (renverse)
            std::reverse(segment.begin(), segment.end());
        ordre += segment;
    }
    return ordre;
}

// The groups met along the order, each run of one group counted once.
QStringList suite_des_groupes(const QStringList &ordre, const QHash<QString, QString> &groupe)
{
    QStringList suite;
    for (const QString &nom : ordre)
        if (suite.isEmpty() || suite.last() != groupe.value(nom))
            suite.append(groupe.value(nom));
    return suite;
}

} // namespace

// Arguments 2, 2, 0 ask for two quadrettes, two triplettes and no doublettes, giving 14 places for
// 14 players.
TEST(FormationMeleeSimple, dealOfTheWorkedExample)
{
    // Eleven other players then three women, two quadrettes and two triplettes.
    const QStringList ordre = noms("G", 11) + noms("F", 3);
    const Repartition r = calcul_la_repartition_FMTNP(joueurs_nommes(ordre), 2, 2, 0);
    EXPECT_EQ(noms_des_equipes(r.equipes), (QList<QStringList>{{"G1", "G8", "G9", "F3"},
                                                               {"G2", "G7", "G10", "F2"},
                                                               {"G3", "G6", "G11"},
                                                               {"G4", "G5", "F1"}}));
    EXPECT_TRUE(r.non_places.isEmpty());
    // Every team line is 30 columns wide, and column 0 holds the 1-based team number as text.
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(r.equipes[y].size(), 30);
        EXPECT_EQ(r.equipes[y][0], QString::number(y + 1));
    }
}

TEST(FormationMeleeSimple, dealWithMoreOrFewerPlayersThanPlaces)
{
    // Seven players for two triplettes: the first of the last segment is left out, and said so.
    const Repartition plus = calcul_la_repartition_FMTNP(joueurs_nommes(noms("J", 7)), 0, 2, 0);
    // Reading the order back gives J1 J2 J3 J4 J6 J7, so index 4 (J5) is the one reported as not
    // placed.
    EXPECT_EQ(noms_des_equipes(plus.equipes), (QList<QStringList>{{"J2", "J3", "J7"}, {"J1", "J4", "J6"}}));
    EXPECT_EQ(plus.non_places, QList<int>{4});
    // Five players for six places: the second triplette is one short, and nobody is left out.
    const Repartition moins = calcul_la_repartition_FMTNP(joueurs_nommes(noms("J", 5)), 0, 2, 0);
    EXPECT_EQ(noms_des_equipes(moins.equipes), (QList<QStringList>{{"J2", "J3", "J5"}, {"J1", "J4"}}));
    EXPECT_TRUE(moins.non_places.isEmpty());
    // With no teams requested, all five players end up in non_places.
    const Repartition aucune = calcul_la_repartition_FMTNP(joueurs_nommes(noms("J", 5)), 0, 0, 0);
    EXPECT_TRUE(aucune.equipes.isEmpty());
    EXPECT_EQ(aucune.non_places.size(), 5);
}

TEST(FormationMeleeSimple, everyProposalPlacesEachPlayerOnceWithTypesInTheirOrder)
{
    struct Melange
    {
        int femmes, pointeurs, tireurs;
    };
    for (const QString type : {"FM", "TMP", "SANS"}) {
        for (int n : {12, 13, 14, 23, 26, 37, 61}) {
            // The mixes are none, a fifth women, half women, a quarter pointers with a third
            // shooters, half of each, and a sixth of each colour.
            const Melange melanges[] = {{0, 0, 0}, {n / 5, 0, 0}, {n / 2, 0, 0},
                                        {0, n / 4, n / 3}, {0, n / 2, n / 2}, {n / 6, n / 6, n / 6}};
            for (const Melange &m : melanges) {
                const QList<QStringList> lignes = inscriptions(n, m.femmes, m.pointeurs, m.tireurs);
                QHash<QString, QStringList> parNom;
                for (const QStringList &l : lignes)
                    parNom.insert(l.at(1), l);
                for (int rang = 0; rang < 6; ++rang) {
                    Comptes c;
                    if (!comptes_de_la_proposition(n, rang, c))
                        continue;
                    SCOPED_TRACE(QStringLiteral("%1 n=%2 F%3 P%4 T%5 proposition %6")
                                     .arg(type).arg(n).arg(m.femmes).arg(m.pointeurs).arg(m.tireurs).arg(rang)
                                     .toStdString());
                    // Seeding from n and the rank makes each case replay the same draw.
                    Hasard::graine(n * 100 + rang);
                    const ResultatFormationMelee res = tirage_melee_simple(
                        lignes, c.nbQ, c.nbT, c.nbD, type_melees_depuis_texte(type), PairesIncompatibles());
                    const int R = c.nbQ + c.nbT + c.nbD;
                    // k is the largest team size present and grandes is the count of teams of that
                    // size. For example, nbQ = 2 and nbT = 2 give R = 4, k = 4 and grandes = 2, so
                    // teams 1–2 expect four members and teams 3–4 expect three.
                    const int k = c.nbQ ? 4 : c.nbT ? 3 : 2;
                    const int grandes = k == 4 ? c.nbQ : k == 3 ? c.nbT : c.nbD;
                    ASSERT_EQ(res.equipes.size(), R);
                    EXPECT_TRUE(res.non_places.isEmpty());
                    EXPECT_FALSE(res.incompatible);

                    QSet<QString> vus;
                    int femmesParEquipeMax = 0;
                    for (int y = 0; y < R; ++y) {
                        const lineFormation &e = res.equipes[y];
                        EXPECT_EQ(e[0], QString::number(y + 1));
                        const QStringList membres = noms_de_lineFormation(e);
                        EXPECT_EQ(membres.size(), y < grandes ? k : k - 1) << "équipe " << y + 1;
                        int femmes = 0;
                        for (int p = 0; p < membres.size(); ++p) {
                            EXPECT_FALSE(vus.contains(membres[p])) << membres[p].toStdString();
                            vus.insert(membres[p]);
                            const QStringList &l = parNom.value(membres[p]);
                            // Member p's column 7 and column 11 are copied into team columns 7 + p
                            // and 11 + p.
                            EXPECT_EQ(e[7 + p], l.at(7));
                            EXPECT_EQ(e[11 + p], l.at(11));
                            femmes += l.at(7) == couleur_joueur::FEMME;
                        }
                        femmesParEquipeMax = std::max(femmesParEquipeMax, femmes);
                    }
                    // With no duplicate seen and n distinct names, every registration is placed
                    // exactly once.
                    EXPECT_EQ(vus.size(), n);

                    // The dealing order keeps each type together, the larger typed group first.
                    QHash<QString, QString> groupe;
                    QString premier, second;
                    if (type == "FM") {
                        const int autres = n - m.femmes;
                        for (const QStringList &l : lignes)
                            groupe.insert(l.at(1), l.at(7) == couleur_joueur::FEMME ? "F" : "A");
                        // The larger group comes first, and ties go to women; with no women,
                        // premier is "A".
                        premier = m.femmes >= autres ? "F" : "A";
                        second = premier == "F" ? "A" : "F";
                        // While there are no more women than teams, no team may hold two of them.
                        if (m.femmes <= R) {
                            EXPECT_LE(femmesParEquipeMax, 1);
                        }
                    } else if (type == "TMP") {
                        for (const QStringList &l : lignes)
                            groupe.insert(l.at(1), l.at(7) == couleur_joueur::POINTEUR ? "P"
                                                   : l.at(7) == couleur_joueur::TIREUR ? "T" : "N");
                        // Ties go to pointers; players of neither colour form group "N".
                        premier = m.pointeurs >= m.tireurs ? "P" : "T";
                        second = premier == "P" ? "T" : "P";
                    } else {
                        // SANS has no typed groups, so its order is not checked.
                        continue;
                    }
                    QStringList attendue{premier, second, "N"};
                    // Groups absent from this draw are dropped: with FM and no women, the expected
                    // sequence is just "A", since FM never produces "N".
                    attendue.removeIf([&](const QString &g) { return !groupe.values().contains(g); });
                    EXPECT_EQ(suite_des_groupes(ordre_relu(res.equipes, k), groupe), attendue);
                }
            }
        }
    }
}

TEST(FormationMeleeSimple, incompatiblePairsEndInDifferentTeams)
{
    struct Cas
    {
        QString type;
        int n, femmes, pointeurs, tireurs, nbQ, nbT, nbD;
        QList<paire_incompatibles> paires;
    };
    // Pair names come in both orders, and a name may sit in two pairs (J1 and J2 in the first
    // case).
    const Cas cas[] = {
        {"SANS", 30, 0, 0, 0, 0, 10, 0, {{"J1", "J2"}, {"J9", "J3"}, {"J2", "J7"}, {"J20", "J21"}, {"J4", "J30"}}},
        {"FM", 26, 5, 0, 0, 0, 6, 4, {{"J1", "J2"}, {"J6", "J1"}, {"J10", "J11"}, {"J3", "J25"}}},
        {"TMP", 24, 0, 8, 8, 6, 0, 0, {{"J1", "J9"}, {"J17", "J18"}, {"J24", "J2"}, {"J10", "J20"}}},
        {"SANS", 14, 0, 0, 0, 0, 0, 7, {{"J1", "J2"}, {"J3", "J4"}, {"J5", "J6"}, {"J7", "J8"}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.type.toStdString() + " " + std::to_string(c.n));
        // Twenty seeds per case, with the pair set rebuilt on each pass.
        for (std::uint64_t graine = 1; graine <= 20; ++graine) {
            Hasard::graine(graine);
            const PairesIncompatibles paires(c.paires);
            const ResultatFormationMelee res =
                tirage_melee_simple(inscriptions(c.n, c.femmes, c.pointeurs, c.tireurs), c.nbQ, c.nbT, c.nbD,
                                    type_melees_depuis_texte(c.type), paires);
            EXPECT_FALSE(res.incompatible) << graine;
            EXPECT_TRUE(res.paires_ensemble.isEmpty());
            // Recomputing the pairs on the final teams cross-checks the reported empty list.
            EXPECT_TRUE(paires_incompatibles_ensemble(res.equipes, paires).isEmpty());
        }
    }
}

TEST(FormationMeleeSimple, pairThatNoRedrawSeparatesIsReported)
{
    // "TMP" without pointers or shooters deals the players in their order,
    // so every redraw gives the same teams: 1 is J4 J5 J12.
    const PairesIncompatibles paires(QList<paire_incompatibles>{{"J5", "J4"}, {"J12", "J5"}, {"J1", "J2"}});
    const ResultatFormationMelee res = tirage_melee_simple(inscriptions(12), 0, 4, 0, TypeMelees::TMP, paires);
    EXPECT_TRUE(res.incompatible);
    // The draw exhausts its redraws and reports the pair conflict instead of failing.
    EXPECT_EQ(res.nb_retirages, 50);
    EXPECT_EQ(noms_de_lineFormation(res.equipes[0]), (QStringList{"J4", "J5", "J12"}));
    // Each entry gives the two names in team order, not in the order of the pair, plus the team
    // number as text; {J1, J2} is absent because those two players are not together.
    EXPECT_EQ(res.paires_ensemble, (QList<PaireEnsemble>{{"J4", "J5", "1"}, {"J5", "J12", "1"}}));
}

using FormationMeleeSimpleFichier = RacineTemporaire;

TEST_F(FormationMeleeSimpleFichier, drawStoresTheTeamsOfTheValidRegistrations)
{
    Hasard::graine(7);
    // Thirteen valid registrations with three women, followed by a crossed-out line and a
    // blank-named line.
    QList<QStringList> lignes = inscriptions(13, 3);
    QStringList barree = inscription(14, QString(25, QChar('=')));
    barree[0] = "=====";
    lignes.append(barree);
    lignes.append(inscription(15, "   "));
    const QString dossier = racine() + "/concours1";
    // Three triplettes and two doublettes make 13 places. Having none left over shows the two
    // extra lines were not dealt.
    const ResultatFormationMelee res =
        Calcul_formation_melee_simple(dossier, "", lignes, {}, 0, 3, 2, "FM").commandement();
    EXPECT_EQ(res.equipes.size(), 5);
    EXPECT_TRUE(res.non_places.isEmpty());

    const QCborArray stockees = ValueFile::read(chemin_formation_melee_simple(dossier)).toArray();
    ASSERT_EQ(stockees.size(), 5);
    for (int y = 0; y < 5; ++y) {
        EXPECT_EQ(stockees[y].toArray().size(), 30);
        // In memory the number is text, but it is written to the file as a CBOR integer.
        EXPECT_EQ(stockees[y].toArray()[0], QCborValue(y + 1)) << "team numbers are stored as integers";
    }
    // Reading back turns the stored integers into text again, so the round trip matches.
    EXPECT_EQ(lecture_formation_melee_simple(dossier), res.equipes);
}

TEST_F(FormationMeleeSimpleFichier, latePlayersAreAppendedAndThoseLeftOverReported)
{
    Hasard::graine(3);
    const QString dossier = racine() + "/concours2";
    formation avant;
    // Three earlier teams, numbered 1 to 3, each holding one name in column 1.
    for (int y = 1; y <= 3; ++y) {
        lineFormation e = nouvelle_lineFormation(y);
        e[1] = QStringLiteral("A%1").arg(y);
        avant.append(e);
    }
    // A formation rewritten by the window holds its numbers as texts: they stay so.
    QCborArray avantBrut;
    // Written through fromStringList, so these numbers are stored as text, like a window-edited
    // file.
    for (const lineFormation &e : avant)
        avantBrut.append(ValueFile::fromStringList(e));
    ValueFile::write(chemin_formation_melee_simple(dossier), avantBrut);

    QList<QStringList> retard;
    for (int i = 1; i <= 7; ++i)
        retard.append(inscription(100 + i, QStringLiteral("R%1").arg(i)));
    // In "apres_coup" mode only the seven latecomers are dealt, into two triplettes, which is six
    // places; one latecomer is left over, and the new teams follow on as 4 and 5.
    const ResultatFormationMelee res =
        Calcul_formation_melee_simple(dossier, "apres_coup", inscriptions(12), retard, 0, 2, 0, "SANS").commandement();

    ASSERT_EQ(res.equipes.size(), 5);
    QStringList places;
    for (int y = 0; y < 5; ++y)
        EXPECT_EQ(res.equipes[y][0], QString::number(y + 1));
    for (int y = 3; y < 5; ++y)
        places += noms_de_lineFormation(res.equipes[y]);
    ASSERT_EQ(res.non_places.size(), 1);
    places.append(res.non_places[0].at(1));
    places.sort();
    // Teams 4–5 plus the leftover are exactly R1..R7, so none of the twelve first registrations is
    // dealt again.
    EXPECT_EQ(places, noms("R", 7));

    const QCborArray stockees = ValueFile::read(chemin_formation_melee_simple(dossier)).toArray();
    ASSERT_EQ(stockees.size(), 5);
    // The earlier teams are rewritten unchanged, text numbers included, while new team 4 is stored
    // as an integer.
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(stockees[y], avantBrut[y]);
    EXPECT_EQ(stockees[3].toArray()[0], QCborValue(4));
}

TEST_F(FormationMeleeSimpleFichier, lateDrawWithoutStoredFormationIsRefused)
{
    const QString dossier = racine() + "/concours3";
    Calcul_formation_melee_simple calcul(dossier, "apres_coup", {}, inscriptions(6), 0, 2, 0, "SANS");
    // A late draw needs an existing formation: it throws CarreauError and creates no file.
    EXPECT_THROW(calcul.commandement(), CarreauError);
    EXPECT_FALSE(ValueFile::exists(chemin_formation_melee_simple(dossier)));
}

} // namespace fichier_FormationMeleeSimpleTest
