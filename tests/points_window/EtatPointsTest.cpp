/*
 * Tests Etat_points, the in-memory state of a competition played to points, against a temporary
 * root. Each test first draws a competition with tire or tire_avec_elimination. It then builds an
 * Etat_points from the drawn rounds, or reads one back from the store by path alone. Checks cover
 * both the accessors and the files written under the competition path and the shared data
 * directory. ValueFile::remplace_lecture swaps the read function ValueFile uses, so a disk error
 * can be raised on one chosen file; the fixture clears it after every test.
 */
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "points_window/concours_points.h"
#include "points_window/etat_points.h"
#include "stores/definitions_concours.h"
#include "stores/fichiers_datac.h"
#include "stores/mode_etape.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QCborMap>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>
#include <gtest/gtest.h>

namespace fichier_EtatPointsTest {

using namespace concours_points;

namespace {

// Adds to ConcoursTemporaire only the reset of the read hook, so a failing reader installed by one
// test cannot reach the next one.
class EtatPoints : public ConcoursTemporaire
{
protected:
    void TearDown() override
    {
        // An empty function removes any hook a test installed.
        ValueFile::remplace_lecture({});
        ConcoursTemporaire::TearDown();
    }
};

// Joins a competition path and a file name, e.g. fichier("/r/c1", "x.pickle") gives
// "/r/c1/x.pickle".
QString fichier(const QString &P, const QString &nom) { return P + "/" + nom; }

} // namespace

TEST_F(EtatPoints, eachKindOpensAndWritesItsFiles)
{
    // One row per kind of competition: what the method file holds, what texte_methode shows, and
    // whether the forfeit-list file is expected.
    struct Cas
    {
        QString deroulement;
        int nb;
        QString methode_stockee; // "" when no file
        QString texte_methode;
        bool abandons;
    };
    // The stored and shown methods differ for X_POINTS (shown with an elimination note) and CARTES
    // (nothing stored, a text still shown); only MARATHON expects the forfeit file.
    const QList<Cas> cas{
        {X_POINTS, 7, "PARTIES EN X POINTS ATTEINTS", "PARTIES EN X POINTS ATTEINTS (avec élimination possible)", false},
        {MT, 5, "PARTIES EN X POINTS ATTEINTS", "PARTIES EN X POINTS ATTEINTS", false},
        {MARATHON, 9, "PARTIES À TEMPS LIMITÉ", "PARTIES À TEMPS LIMITÉ", true},
        {CARTES, 6, "", " RÉSULTATS AUX POINTS RÉELS", false},
    };
    int n = 0;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.deroulement.toStdString());
        // The same ++n names the directory concours1 to concours4 and gives the number numconcours
        // must return.
        const QString Pc = racine() + QStringLiteral("/CLASSIQUE/concours%1").arg(++n);
        const Tirage t = tire(Pc, c.deroulement, c.nb);
        Etat_points etat(Pc, t.tot, t.titres);
        // The 12 passed here is what dim_lettre_incompatibles.txt is checked to hold below.
        etat.enregistre_ouverture(12);
        EXPECT_EQ(etat.numconcours(), QString::number(n));
        // An empty first entry, then the kind and the number of rounds of letter A, e.g.
        // "Parties_a_points,6" when six rounds were drawn.
        EXPECT_EQ(mode_etape::lecture_mode_etape(Pc),
                  (QStringList{"", QStringLiteral("Parties_a_points,%1").arg(t.tot.at(0).size())}));
        EXPECT_EQ(mode_etape::lecture_mode(Pc), "");
        EXPECT_EQ(ValueFile::toText(ValueFile::read(fichier(Pc, "methode_attribution_points.pickle"))), c.methode_stockee);
        EXPECT_EQ(etat.texte_methode(), c.texte_methode);
        EXPECT_TRUE(ValueFile::read(fichier(Pc, "points_en_compte.pickle")).isTrue());
        EXPECT_EQ(etat.points_en_compte(), std::optional<bool>(true));
        EXPECT_EQ(ValueFile::read(fichier(Pc, "num_premier_jeu.pickle")).toInteger(), 1);
        EXPECT_EQ(ValueFile::read(fichier(Pc, "concours_courant_lettre.pickle")).toInteger(), 0);
        EXPECT_EQ(ValueFile::exists(fichier(Pc, "tot_list_numEquipe_abandon.pickle")), c.abandons);
        EXPECT_EQ(contenuFichier(racine() + "/Donnees_ruvorUZ/banquesCR/dim_lettre_incompatibles.txt"), "12");
        // The settings come from the last game of letter A's first round.
        const datac &derniere = t.tot.at(0).at(0).last();
        EXPECT_EQ(etat.score_max(), derniere.at(champ::scoreMAX));
        EXPECT_EQ(etat.score_IMPAIR(), derniere.at(champ::scoreIMP));
        // A bye exists only for an odd team count: 7, 5 and 9 give one, 6 does not.
        EXPECT_EQ(etat.ya_IMPAIR(), c.nb % 2 == 1);
        EXPECT_EQ(etat.score_max_CARTES(), QString());
        EXPECT_EQ(etat.nb_feuilles(), 1);
        // Rounds are zero-based, so round 1 carries the second title.
        EXPECT_EQ(etat.titre(0, 1), "Tour n° 2");
    }
}

TEST_F(EtatPoints, storedMethodIsKeptAndReopeningCountsEveryLetterEntry)
{
    // The method and points flag are written after the draw and before the state is built, so the
    // state must take the stored values over the kind's defaults.
    tire(P, X_POINTS, 8);
    ValueFile::write(fichier(P, "methode_attribution_points.pickle"), QStringLiteral("PARTIES À TEMPS LIMITÉ"));
    ValueFile::write(fichier(P, "points_en_compte.pickle"), false);
    Etat_points etat(P); // read back from the store: six letter entries
    etat.enregistre_ouverture(14);
    EXPECT_EQ(etat.methode_attribution_points(), "PARTIES À TEMPS LIMITÉ");
    EXPECT_EQ(etat.points_en_compte(), std::optional<bool>(false));
    // The stored false reaches each round's display context, not only the accessor.
    EXPECT_FALSE(etat.contexte(0, 0).points_en_compte);
    const int nb = etat.nb_tours(0);
    // The round count is taken from the state so the check does not fix how many rounds 8 teams
    // get.
    EXPECT_EQ(mode_etape::lecture_etape(P), QStringLiteral("Parties_a_points,%1,0,0,0,0,0").arg(nb));
}

TEST_F(EtatPoints, refusesWhatIsNoCompetitionToPoints)
{
    EXPECT_THROW(Etat_points{P}, CarreauError); // no definition
    ecrit_definition(P, QStringLiteral("Néant"));
    // A full 36-field game is still refused under a definition that is not a points kind, so the
    // refusal rests on the definition.
    EXPECT_THROW(Etat_points(P, {{{nouveau_datac(36)}}}), CarreauError);
    ecrit_definition(P, X_POINTS);
    EXPECT_THROW(Etat_points(P, {{{}}}), CarreauError);                        // no game
    EXPECT_THROW(Etat_points(P, {{{nouveau_datac(30)}}}), CarreauError);       // short lines
}

TEST_F(EtatPoints, ampersandsShowAsApostrophesInMemoryOnly)
{
    Tirage t = tire(P, X_POINTS, 4);
    // Both name fields are set, one of them a comma list with an '&' in each name.
    t.tot[0][0][0][champ::nom1A] = "D&ARTAGNAN";
    t.tot[0][0][0][champ::noms1a4B] = "L&OURS,X&Y";
    t.tot[0][1][0][champ::nom1A] = "R&R";
    const Etat_points etat(P, t.tot, t.titres);
    EXPECT_EQ(etat.tour(0, 0)[0][champ::nom1A], "D'ARTAGNAN");
    EXPECT_EQ(etat.tour(0, 0)[0][champ::noms1a4B], "L'OURS,X'Y");
    // The same character in round 1 stays as written: only round 0 shows the change.
    EXPECT_EQ(etat.tour(0, 1)[0][champ::nom1A], "R&R");
}

TEST_F(EtatPoints, aFailedSaveLeavesMemoryAsStored)
{
    const Tirage t = tire(P, X_POINTS, 6);
    Etat_points etat(P, t.tot, t.titres);
    // Replacing the letter's database with plain bytes makes the save inside change fail.
    QFile f(P + "/A/A.sql");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("pas une base");
    f.close();
    EXPECT_THROW(etat.change([](tot_datac &tot) {
        tot[0][0][0][champ::rA] = "G";
        tot[0][0][1][champ::rA] = "G";
        // Names games 0 and 1 of letter 0, round 0 as the ones to save.
        return fichiers_datac::dico_cc_tour_t{{{0, 0}, {0, 1}}};
    }),
                 CarreauError);
    // The edits made by the callback must not remain in memory once the save threw.
    EXPECT_EQ(etat.tot_list_datac_parties(), t.tot);
}

TEST_F(EtatPoints, marathonForfeitsAreWrittenAndStoredWhenTheRoundIsDrawn)
{
    const Tirage t = tire(P, MARATHON, 7);
    Etat_points etat(P, t.tot, t.titres);
    etat.enregistre_ouverture(12);
    const tour_datac r1 = etat.tour(0, 1);
    // The forfeiting team is side A of the first game of round 1.
    const QString forfait = r1.at(0).at(champ::numEqA).trimmed();
    // A list shorter than the rounds: the missing entries count as empty.
    etat.enregistre_tot_list_numEquipe_abandon({{}, {forfait}});
    // Letter 4 lies beyond the two entries given, so it reads as empty.
    EXPECT_EQ(etat.abandons(4), QStringList());
    etat.applique_abandons_du_tour(0, 1);
    const datac &p = etat.tour(0, 1).at(0);
    EXPECT_EQ(p.at(champ::pointA), "0");
    // Applying the forfeit scores the forfeiting side 0 and gives its opponent the maximum score.
    EXPECT_EQ(p.at(champ::pointB), etat.score_max());
    // The scored game is also written to the store, not only kept in memory.
    EXPECT_EQ(concours_points::stockes(P)[0][1][0], p);
    const rendu_grille_points::Rangee r = rendu_grille_points::aspect_partie(p, etat.contexte(0, 1));
    // The grid paints the forfeiting side's name in the forfeit colour.
    EXPECT_EQ(r.nomA.fond, rendu_grille_points::COUL_ABANDON);
    EXPECT_EQ(r.scoreA.texte, "0");
}

TEST_F(EtatPoints, scoreSettingsCarriedFromTheShownRoundOnWithTheByeStored)
{
    const Tirage t = tire(P, MARATHON, 5);
    Etat_points etat(P, t.tot, t.titres);
    // Round 2 is the shown round; the new maximum and odd score apply from there on.
    etat.maj_score_max_tous_datac(2, "15", "5", {6, 4, 2, 4, 5, 10, 13});
    // The maximum is also saved for the whole CLASSIQUE directory in the shared data root.
    EXPECT_EQ(ValueFile::read(racine() + "/Donnees_ruvorUZ/CLASSIQUE/score_max_TOUR0.pickle").toInteger(), 15);
    const tot_datac stocke = concours_points::stockes(P);
    EXPECT_EQ(stocke[0], etat.tot_list_datac_parties()[0]);
    // Round 1, before the shown round, must still match the draw.
    EXPECT_EQ(stocke[0][1], t.tot[0][1]); // rounds before the shown one untouched
    for (int r = 2; r < stocke[0].size(); ++r) {
        const datac &bye = stocke[0][r].last();
        ASSERT_TRUE(est_IMPAIR(bye));
        EXPECT_EQ(bye[champ::ptA], "4");
        EXPECT_EQ(bye[champ::ptB], "");
        EXPECT_EQ(bye[champ::pointA], "10");
        EXPECT_EQ(bye[champ::scoreMAX], "15");
        EXPECT_EQ(stocke[0][r][0][champ::scoreIMP], "5");
    }
}

TEST_F(EtatPoints, nameColumnsAndSingleNameTestOfARotatingMelee)
{
    const Tirage t = tire(P, MT, 4);
    Etat_points etat(P, t.tot, t.titres);
    // With 4 teams the melee table gets 3 name columns, and the same number is written to the
    // definitions.
    EXPECT_EQ(etat.calcul_et_enregistre_NB_COLONNES_NOM(), 3);
    EXPECT_EQ(definitions_concours::lecture_definitions(P)[definitions_concours::cle::NB_COLONNES_tableau_melees].toInteger(), 3);
    // Builds a one-round competition from side sizes taken in pairs, one game per pair; a trailing
    // unpaired size is skipped.
    const auto round0 = [&](const QList<int> &tailles) {
        tot_datac tot{{{}}};
        // E.g. {3, 3, 3, 2} gives two games, 3 names against 3 and 3 against 2.
        for (int i = 0; i + 1 < tailles.size(); i += 2) {
            datac p = nouveau_datac(36);
            QStringList a, b;
            for (int k = 0; k < tailles[i]; ++k)
                a.append("a");
            for (int k = 0; k < tailles[i + 1]; ++k)
                b.append("b");
            p[champ::noms1a4A] = a.join(",");
            p[champ::noms1a4B] = b.join(",");
            tot[0][0].append(p);
        }
        // calcul_nbT_nbD_MT answers whether one name must be added to round 0.
        return Etat_points(P, tot).calcul_nbT_nbD_MT();
    };
    // Players of round 0 (3 per triplette, 2 per doublette) numbering 11 plus a multiple of 6.
    const struct
    {
        QList<int> tailles;
        bool ajout_un_nom;
    } cas[] = {
        {{3, 3, 3, 2}, true},          // 11 players
        {{3, 3, 3, 3}, false},         // 12
        {{3, 3, 2, 2, 2, 2}, false},   // 14
        {{3, 3, 3, 3, 3, 2}, true},    // 17
        {{3, 3, 2, 2}, false},         // 10
        {{3, 3, 3, 2, 3, 1}, false},   // a single name counts nothing: 14
    };
    for (const auto &c : cas)
        EXPECT_EQ(round0(c.tailles), c.ajout_un_nom) << "sides: " << c.tailles.size();
}

TEST_F(EtatPoints, keypadResultAndDrawReferencesReachTheirFiles)
{
    const Tirage t = tire(P, X_POINTS, 6);
    Etat_points etat(P, t.tot, t.titres);
    // Takes round 1's settings so the saved game carries its maximum and odd score.
    etat.prend_reglages_du_tour(0, 1);
    etat.enregistre_cc0_rA_pointA_rB_pointB_datac(0, 1, "2", "G", "13", "P", "8");
    // The "2" sent above is the game index, hence game 2 of round 1.
    const datac stocke = stockes(P)[0][1][2];
    EXPECT_EQ((QStringList{stocke[champ::rA], stocke[champ::pointA], stocke[champ::rB], stocke[champ::pointB],
                           stocke[champ::scoreMAX], stocke[champ::scoreIMP]}),
              (QStringList{"G", "13", "P", "8", etat.score_max(), etat.score_IMPAIR()}));

    // After the continuation the draw references go to the elimination files.
    const QString E = racine() + "/CLASSIQUE/concours5";
    tire_avec_elimination(E, 8, 2);
    Etat_points suite(E);
    suite.change([](tot_datac &tot) {
        tot[0][0][0][champ::ref_au_tirageA] = "NOM";
        // No game is listed for saving here, so the reference found in the store comes from the
        // call below.
        return fichiers_datac::dico_cc_tour_t{};
    });
    suite.enregistre_modif_datac_ref_au_tirage();
    EXPECT_EQ(stockes(E)[0][0][0][champ::ref_au_tirageA], "NOM");
}

TEST_F(EtatPoints, anEliminationPhaseWithoutItsRoundCountIsNotPlayedOnGuesses)
{
    tire_avec_elimination(P, 8, 2);
    // Without this file the state cannot know how many knock-out rounds there are.
    QFile::remove(P + "/tour_max_elimination.pickle");
    Etat_points etat(P);
    EXPECT_TRUE(etat.en_phase_elimination());
    EXPECT_FALSE(etat.erreur_elimination().isEmpty());
    // The context leaves the round count unknown rather than filling in a value.
    EXPECT_EQ(etat.contexte(0, 1).tour_max_elimination, std::nullopt);
}

// The round count and the bracket colours the disk could not read block the
// knock-out rounds only while it does not read them: the next action reads
// them again, and neither file is written.
TEST_F(EtatPoints, knockOutFilesTheDiskCouldNotReadAreReadAgainAtTheNextAction)
{
    tire_avec_elimination(P, 8, 2);
    QString en_panne;
    // Fails with EIO only when the descriptor resolves, through /proc/self/fd, to the file under
    // test; every other read goes to the real read.
    ValueFile::remplace_lecture([&](int fd, void *tampon, size_t taille) -> ssize_t {
        if (!en_panne.isEmpty() && QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).canonicalFilePath() == en_panne) {
            errno = EIO;
            return -1;
        }
        return ::read(fd, tampon, taille);
    });
    for (const char *nom : {"dico_list_repere_Eq_fg.pickle", "tour_max_elimination.pickle"}) {
        SCOPED_TRACE(nom);
        // Canonical, so it compares equal to the path resolved from the descriptor; it is empty
        // when the file is missing, hence the assertion.
        const QString fichier = QFileInfo(P + "/" + nom).canonicalFilePath();
        ASSERT_FALSE(fichier.isEmpty());
        // Kept to prove below that the failed read led to no rewrite.
        const QByteArray avant = contenuFichier(fichier);
        en_panne = fichier;
        Etat_points etat(P);
        const QString message = etat.erreur_elimination();
        EXPECT_TRUE(message.contains(QStringLiteral("n'a pas pu être lu : le disque a répondu une erreur")))
            << message.toStdString();
        // A disk error must not be reported as unreadable content or a missing file.
        EXPECT_FALSE(message.contains(QStringLiteral("illisibles")) || message.contains(QStringLiteral("introuvable")));
        en_panne.clear();
        // With the hook off, the next action reads both files again and clears the error.
        EXPECT_EQ(etat.erreur_elimination(), QString());
        EXPECT_TRUE(etat.tour_max_elimination().has_value());
        EXPECT_FALSE(etat.dico_list_repere_Eq_fg().isEmpty());
        EXPECT_EQ(contenuFichier(fichier), avant);
    }
    // Cleared here as well, so the lambda capturing en_panne is not used after the test's locals
    // go away.
    ValueFile::remplace_lecture({});
}

} // namespace fichier_EtatPointsTest
