// "OK SUITE" stores the brackets as one change: the games-to-points window
// reopens on them, and a refused choice, a failing write or rename, or a
// crash at any step leaves the competition as it was (or, after a crash,
// as the whole change left it).

#include "elimination/concours_elimination.h"

#include "common/FichierAtomique.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "elimination/suite_elimination.h"
#include "points/stockage_tours.h"
#include "points_window/etat_points.h"
#include "shell/routage_concours.h"
#include "shell/suppression_concours.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/fabrique_datac.h"
#include "stores/fichiers_datac.h"
#include "stores/reprise_concours.h"
#include "support/EnfantArrete.h"
#include "support/RacineTemporaire.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fichier_SuiteEliminationTest {

using namespace concours_elimination;

namespace {

// Environment variable that tells the crash child which folder to work on.
const char *const ENFANT = "CARREAU_ENFANT_SUITE_ELIMINATION";
constexpr int NB_EQUIPES = 13;
constexpr int TOUR_MAX = 2;

// The continuation every test of this file makes: brackets A of 8 and B of 5.
suite_elimination::Resultat continue_concours(const QString &P)
{
    // Rebuilds the competition from disk rather than from the fixture's copy, so each run reads
    // what the folder holds at that moment. The fixed seed makes every run draw the same way,
    // which the before/after comparisons need.
    Concours c;
    c.tot = fichiers_datac::lecture_lettres(P);
    c.tour_max = TOUR_MAX;
    c.classement = classement(c.tot.at(0), TOUR_MAX);
    Hasard::graine(11);
    return suite_elimination::command_OK_SUITE(P, c.tot, choix(c, {8, 5}));
}

class SuiteEliminationTest : public ConcoursTemporaire
{
protected:
    SuiteEliminationTest() : ConcoursTemporaire(Support::Memoire) {}

    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        c = joue(P, NB_EQUIPES, TOUR_MAX);
        // Snapshot of the folder after the points rounds; every failing run must leave the folder
        // in this state.
        avant = contenu_arbre(P);
    }
    void TearDown() override
    {
        // Restores the real write, fsync and rename, so a test that fails midway does not leave a
        // broken seam for the next test.
        FichierAtomique::remplace_systeme({});
        fichiers_datac::remplace_renommage({});
        ConcoursTemporaire::TearDown();
    }

    // P becomes the folder as it was before the continuation.
    void remet_avant()
    {
        // Rebuilds the folder from the snapshot: keys ending in '/' become empty folders, and the
        // other keys become files written byte for byte.
        QDir(P).removeRecursively();
        QDir().mkpath(P);
        for (auto it = avant.cbegin(); it != avant.cend(); ++it) {
            const QString chemin = P + "/" + it.key();
            QDir().mkpath(it.key().endsWith('/') ? chemin : QFileInfo(chemin).absolutePath());
            if (it.key().endsWith('/'))
                continue;
            QFile f(chemin);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_EQ(f.write(it.value()), it.value().size());
        }
    }

    // Runs the continuation with the k-th call of a seam failing, for every
    // k the continuation reaches: each failure it reports leaves the folder
    // as it was, and its message keeps the failure's own reason (`raison`).
    void echoue_a_chaque_appel(const std::function<void(int *appels, int k)> &installe, const QString &raison = {})
    {
        int echecs = 0;
        // k goes up until a run makes fewer than k seam calls, at which point every call has been
        // failed once; the cap of 500 stops a loop that never ends.
        for (int k = 1;; ++k) {
            SCOPED_TRACE(k);
            ASSERT_LT(k, 500);
            remet_avant();
            int appels = 0;
            installe(&appels, k);
            try {
                continue_concours(P);
                // A run that still succeeds, because the code absorbed that failure, must have
                // written bracket A's file.
                EXPECT_TRUE(QFileInfo(P + "/A_elimin/A.sql").isFile());
            } catch (const CarreauError &e) {
                ++echecs;
                EXPECT_FALSE(e.message().isEmpty());
                EXPECT_TRUE(e.message().contains(raison)) << qPrintable(e.message());
                ASSERT_EQ(contenu_arbre(P), avant);
            }
            FichierAtomique::remplace_systeme({});
            fichiers_datac::remplace_renommage({});
            if (appels < k)
                break;
        }
        // More than three failures show that the seam lies on the continuation's own path.
        EXPECT_GT(echecs, 3);
    }

    Concours c;
    QMap<QString, QByteArray> avant;
};

} // namespace

TEST_F(SuiteEliminationTest, theGamesWindowReopensOnTheBrackets)
{
    const suite_elimination::Resultat r = continue_concours(P);
    // Etat_points reads the folder the way the games window does when it reopens.
    Etat_points etat(P, {}, points::lecture_titres(P));
    EXPECT_TRUE(etat.en_phase_elimination());
    EXPECT_EQ(etat.erreur_elimination(), QString());
    EXPECT_EQ(etat.tour_max_elimination(), TOUR_MAX);
    EXPECT_EQ(etat.tot_list_titres(), r.titres);
    tot_datac attendues = r.lignes;
    // The window holds six lines; lines beyond those of the continuation are empty.
    attendues.resize(6);
    EXPECT_EQ(etat.tot_list_datac_parties(), attendues);
    EXPECT_EQ(etat.nb_feuilles(), 2);
    EXPECT_EQ(etat.titre(1, 0), QStringLiteral("Tour n° %1").arg(TOUR_MAX + 1));
    EXPECT_EQ(etat.dico_list_repere_Eq_fg().size(), NB_EQUIPES);
    EXPECT_EQ(etat.list_Eq_retenue().size(), 13);
    EXPECT_EQ(ValueFile::read(P + "/tour_max_elimination.pickle"), QCborValue(TOUR_MAX));
    // The main menu reopens the competition on the brackets.
    etat.enregistre_ouverture(12);
    // The main menu's reopening must route to the points screen with the elimination lines, and
    // must load the same rows and titles.
    const routage_concours::Ouverture o =
        routage_concours::prepare_suite_concours(QStringLiteral("CLASSIQUE"), 1, {QStringLiteral("Club"), QString()},
                                                 Effaceur::systeme());
    EXPECT_EQ(o.route.ecran, routage_concours::Ecran::Parties_a_points);
    EXPECT_EQ(o.route.lignes, routage_concours::Lignes::Points_elimin);
    EXPECT_EQ(o.tot_list_datac_parties, attendues);
    EXPECT_EQ(o.tot_list_titres, r.titres);
    // The points rounds of A/A.sql are left as they were, the results of the
    // round after the last one counted included.
    EXPECT_EQ(fichiers_datac::lecture_fichier(P + "/A/A.sql"), c.tot.at(0));
    EXPECT_EQ(c.tot.at(0).at(TOUR_MAX).first().at(champ::rA), "G");
    // The window's view of that round shows no result, although the file keeps one.
    EXPECT_EQ(etat.tour(0, TOUR_MAX).first().at(champ::rA), "");
}

TEST_F(SuiteEliminationTest, aRefusedChoiceWritesNothing)
{
    struct Cas
    {
        const char *nom;
        std::function<void(suite_elimination::Choix &)> change;
    };
    // Each case spoils one part of a valid choice; OK SUITE must then throw before it writes
    // anything.
    const QList<Cas> cas{
        {"sans tableau A", [this](suite_elimination::Choix &ch) { ch = choix(c, {}); }},
        {"couleur fausse", [](suite_elimination::Choix &ch) { ch.dico_list_repere_Eq_fg[ch.list_Eq_affichees.first()] = "ivory"; }},
        {"couleur manquante", [](suite_elimination::Choix &ch) { ch.dico_list_repere_Eq_fg.remove(ch.list_Eq_affichees.at(9)); }},
        {"équipes en trop", [](suite_elimination::Choix &ch) { ch.list_nbA_nbB_nbC[1] = 50; }},
        {"tours incohérents", [](suite_elimination::Choix &ch) { ch.tot_list_nb_nb[0] = {{4, 4}, {2, 2}}; }},
        {"tour aux points absent", [](suite_elimination::Choix &ch) { ch.tour_max = 40; }},
    };
    for (const Cas &k : cas) {
        SCOPED_TRACE(k.nom);
        suite_elimination::Choix ch = choix(c, {8, 5});
        k.change(ch);
        EXPECT_THROW(suite_elimination::command_OK_SUITE(P, c.tot, ch), CarreauError);
        EXPECT_EQ(contenu_arbre(P), avant);
    }
    // Once continued, a second OK SUITE is refused and changes nothing.
    continue_concours(P);
    const QMap<QString, QByteArray> apres = contenu_arbre(P);
    EXPECT_THROW(continue_concours(P), CarreauError);
    EXPECT_EQ(contenu_arbre(P), apres);
}

TEST_F(SuiteEliminationTest, aFailingWriteOrSyncLeavesTheCompetitionAsItWas)
{
    // Builds a predicate that is true only on the k-th call and sets errno to ENOSPC, so the error
    // carries the disk-full reason.
    const auto echoue = [](int *appels, int k) {
        return [appels, k]() {
            if (++*appels != k)
                return false;
            errno = ENOSPC;
            return true;
        };
    };
    // First the write call fails, at each step in turn; then, in a separate pass, fsync fails.
    echoue_a_chaque_appel([&](int *appels, int k) {
        FichierAtomique::remplace_systeme({[f = echoue(appels, k)](int fd, const void *data, size_t n) -> ssize_t {
                                               return f() ? -1 : ::write(fd, data, n);
                                           },
                                           {}});
    }, QStringLiteral("Le disque est plein"));
    echoue_a_chaque_appel([&](int *appels, int k) {
        FichierAtomique::remplace_systeme({{}, [f = echoue(appels, k)](int fd) { return f() ? -1 : ::fsync(fd); }});
    }, QStringLiteral("Le disque est plein"));
}

TEST_F(SuiteEliminationTest, aFailingRenameLeavesTheCompetitionAsItWas)
{
    echoue_a_chaque_appel([](int *appels, int k) {
        // Every call other than the k-th renames through QDir, so the continuation proceeds
        // normally.
        fichiers_datac::remplace_renommage([appels, k](const QString &de, const QString &vers) {
            if (++*appels != k)
                return QDir().rename(de, vers);
            errno = ENOSPC;
            return false;
        });
    }, QStringLiteral("Le disque est plein"));
}

// The child's side of the crash test below, with the system's own writes.
static void continue_enfant()
{
    // The child resets the seams so that its writes and renames are the real ones.
    FichierAtomique::remplace_systeme({});
    fichiers_datac::remplace_renommage({});
    continue_concours(QString::fromUtf8(qgetenv(ENFANT)));
}

TEST_ENFANT_ARRETE(SuiteEliminationEnfant, continueLeConcours, continue_enfant)

TEST_F(SuiteEliminationTest, aCrashAtAnyStepReopensAsBeforeOrAsAfter)
{
    // lance(k) runs the continuation in a child that is stopped at step k; with 0 the child runs
    // to the end.
    const auto lance = [&](int k) { return lance_enfant_arrete(continue_enfant, {{ENFANT, P}}, k); };

    remet_avant();
    const FinEnfant propre = lance(0);
    ASSERT_FALSE(propre.tue);
    // The folder as the finished continuation leaves it is the only other acceptable state.
    const QMap<QString, QByteArray> apres = contenu_arbre(P);
    ASSERT_NE(apres, avant);

    int k = 1;
    for (;; ++k) {
        SCOPED_TRACE(QStringLiteral("arrêt à l'étape %1").arg(k).toStdString());
        ASSERT_LT(k, 400);
        remet_avant();
        const FinEnfant fin = lance(k);
        verifie_arret(fin, k, propre.etapes);
        // Recovery runs as it would on reopening; after it, the folder must equal either the state
        // before or the state after.
        reprise_concours::reprend(P);
        const QMap<QString, QByteArray> reste = contenu_arbre(P);
        ASSERT_TRUE(reste == avant || reste == apres) << QStringList(reste.keys()).join(' ').toStdString();
        // A child that was not killed means k is past the last step, so every step has been tried.
        if (!fin.tue || HasFailure())
            break;
    }
    // More than ten steps show that the stop points cover the continuation.
    EXPECT_GT(k, 10);
}

} // namespace fichier_SuiteEliminationTest
