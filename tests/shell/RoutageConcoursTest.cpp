/*
 * Tests routage_concours. route is a pure function that maps a stage string, a pending mode, a
 * course and an elimination flag to a Route. prepare_suite_concours opens slot 2 of CLASSIQUE on
 * disk: it reads the stage record mode_etape.pickle, or rebuilds it or sets it aside when it is
 * missing or damaged. It then picks a route, loads the stored lines and titles, and returns notes
 * for the organizer. The SuiteConcoursTest fixture lays out files with pose and definit and
 * compares folder snapshots before and after opening, to check what is written, kept or erased. A
 * child process runs GO then SUITE and is killed at each step, and message_ouverture's one-head
 * rule is checked at the end.
 */
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/ValueFile.h"
#include "points/stockage_tours.h"
#include "shell/choix_definitions.h"
#include "shell/identite_club.h"
#include "shell/routage_concours.h"
#include "shell/suppression_concours.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/definitions_concours.h"
#include "stores/fabrique_datac.h"
#include "stores/mode_etape.h"
#include "support/EnfantArrete.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QCborValue>
#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

// Found by the argument's namespace: a failed comparison shows the route.
namespace routage_concours {

// Lets GoogleTest print a Route field by field when EXPECT_EQ fails. It is found through the
// argument's namespace, so it must stay in routage_concours.
void PrintTo(const Route &r, std::ostream *os)
{
    *os << "{ecran " << int(r.ecran) << ", mode \"" << r.mode.toStdString() << "\", efface " << r.efface_mode
        << ", remise " << r.remise_a_zero << ", lignes " << int(r.lignes) << "}";
}

} // namespace routage_concours

namespace fichier_RoutageConcoursTest {

using namespace routage_concours;

namespace {

// Stands for "no pending mode" in the table and in direct calls to route.
const QString PAS_DE_MODE = QString("");
const QString NEANT = QStringLiteral("Néant");

// Builds an expected Route with only the screen and lines set, leaving the other fields as a
// default Route has them. The helpers below each set one more field, so expectations compose, as
// in efface(remise(vers(Ecran::Definitions))).
Route vers(Ecran ecran, Lignes lignes = Lignes::Aucune)
{
    Route r;
    r.ecran = ecran;
    r.lignes = lignes;
    return r;
}
Route avec_mode(Route r, const QString &mode)
{
    r.mode = mode;
    return r;
}
Route efface(Route r)
{
    r.efface_mode = true;
    return r;
}
Route remise(Route r)
{
    r.remise_a_zero = true;
    return r;
}

// One row of the routing table: the four inputs of route and the Route expected from them.
struct Cas
{
    QString etape;
    QString mode;
    QString deroulement;
    bool a_elimin;
    Route attendue;
};

} // namespace

TEST(RoutageConcours, everyStageModeAndCourse)
{
    const QString MT = QStringLiteral("Mêlées tournantes");
    const QList<Cas> cas = {
        // No pending mode: the stage decides.
        {"gestion", PAS_DE_MODE, NEANT, false, remise(vers(Ecran::Definitions))},
        {"gestion", PAS_DE_MODE, PARTIES_EN_X_POINTS, true, remise(vers(Ecran::Definitions))},
        {"definitions", PAS_DE_MODE, NEANT, false, vers(Ecran::Definitions)},
        {"definitions", PAS_DE_MODE, PARTIES_EN_X_POINTS, false, vers(Ecran::Definitions)},
        {"inscriptions", PAS_DE_MODE, NEANT, false, vers(Ecran::Inscriptions)},
        // A competition to a score still registers at "inscriptions".
        {"inscriptions", PAS_DE_MODE, PARTIES_EN_X_POINTS, false, vers(Ecran::Inscriptions)},
        {"inscriptions", PAS_DE_MODE, AVEC_POULES, false, vers(Ecran::Inscriptions)},
        {"parties,5,3", PAS_DE_MODE, NEANT, false, vers(Ecran::Parties, Lignes::Points)},
        {"parties,5,3", PAS_DE_MODE, AVEC_POULES, false, vers(Ecran::Parties, Lignes::Points)},
        {"parties", PAS_DE_MODE, QString(""), false, vers(Ecran::Parties, Lignes::Points)},
        {"parties,4", PAS_DE_MODE, MT, false, vers(Ecran::Parties, Lignes::Points)},
        {"parties,4", PAS_DE_MODE, PARTIES_EN_X_POINTS, false, vers(Ecran::Parties_a_points, Lignes::Points)},
        {"parties,4", PAS_DE_MODE, PARTIES_EN_X_POINTS, true, vers(Ecran::Parties_a_points, Lignes::Points_elimin)},
        {"Parties_a_points,6", PAS_DE_MODE, QStringLiteral("Marathon"), false,
         vers(Ecran::Parties_a_points, Lignes::Points)},
        {"Parties_a_points,6,3,2", PAS_DE_MODE, PARTIES_EN_X_POINTS, true,
         vers(Ecran::Parties_a_points, Lignes::Points_elimin)},
        {"Parties_a_points", PAS_DE_MODE, QString(""), false, vers(Ecran::Parties_a_points, Lignes::Points)},
        // Exact, case-sensitive tests: anything else opens nothing.
        {"Parties,5", PAS_DE_MODE, NEANT, false, vers(Ecran::Aucun)},
        {"parties_a_points,5", PAS_DE_MODE, PARTIES_EN_X_POINTS, false,
         vers(Ecran::Parties_a_points, Lignes::Points)}, // begins with "parties"
        {"Gestion", PAS_DE_MODE, NEANT, false, vers(Ecran::Aucun)},
        {" inscriptions", PAS_DE_MODE, NEANT, false, vers(Ecran::Aucun)},
        {"", PAS_DE_MODE, NEANT, false, vers(Ecran::Aucun)},
        // "consultation" is dropped and the stage decides.
        {"inscriptions", "consultation", NEANT, false, efface(vers(Ecran::Inscriptions))},
        {"gestion", "consultation", NEANT, false, efface(remise(vers(Ecran::Definitions)))},
        {"parties,5", "consultation", AVEC_POULES, false, efface(vers(Ecran::Parties, Lignes::Points))},
        {"Parties_a_points,5", "consultation", NEANT, false, efface(vers(Ecran::Parties_a_points, Lignes::Points))},
        // A late-entry mode wins over the stage.
        {"parties,5", "apres_coup", NEANT, false, avec_mode(vers(Ecran::Inscriptions), "apres_coup")},
        {"parties,5", "apres_coup_et_retirage", QStringLiteral("Neant"), false,
         avec_mode(vers(Ecran::Inscriptions), "apres_coup_et_retirage")},
        {"Parties_a_points,5", "apres_coup", PARTIES_EN_X_POINTS, true,
         avec_mode(vers(Ecran::Inscriptions), "apres_coup")},
        {"inscriptions", "apres_coup_et_retirage", MT, false,
         avec_mode(vers(Ecran::Inscriptions), "apres_coup_et_retirage")},
        {"gestion", "apres_coup", NEANT, false, avec_mode(vers(Ecran::Inscriptions), "apres_coup")},
        // ... except for pools: the games window opens on the stored lines.
        {"parties,5,3", "apres_coup", AVEC_POULES, false, efface(vers(Ecran::Parties, Lignes::Classiques))},
        {"parties,5,3", "apres_coup_et_retirage", AVEC_POULES, false, efface(vers(Ecran::Parties, Lignes::Classiques))},
        // A mode the registration window does not know is no pending mode.
        {"inscriptions", "APRES_COUP", NEANT, false, vers(Ecran::Inscriptions)},
        {"parties,5", "autre", NEANT, false, vers(Ecran::Parties, Lignes::Points)},
    };
    // Each row is checked twice. First, against its own expected route with the row's mode.
    for (const Cas &c : cas) {
        EXPECT_EQ(routage_concours::route(c.etape, c.mode, c.deroulement, c.a_elimin), c.attendue)
            << "stage \"" << qPrintable(c.etape) << "\", mode \"" << qPrintable(c.mode) << "\", course \""
            << qPrintable(c.deroulement) << "\", A_elimin " << c.a_elimin;
        // A stage the record may hold is exactly one that opens a screen.
        EXPECT_EQ(mode_etape::est_etape_connue(c.etape),
                  routage_concours::route(c.etape, PAS_DE_MODE, c.deroulement, c.a_elimin).ecran != Ecran::Aucun)
            << qPrintable(c.etape);
    }
}

namespace {

// Fixture for opening slot 2 of CLASSIQUE under a temporary root. P is the folder path that
// prepare_suite_concours is expected to return and work in.
class SuiteConcoursTest : public RacineTemporaire
{
protected:
    using RacineTemporaire::RacineTemporaire;
    void SetUp() override
    {
        RacineTemporaire::SetUp();
        P = paths().concours(QStringLiteral("CLASSIQUE"), 2);
    }
    // The club name passed in is "Club Test" with an empty second field. By default the files are
    // deleted through the system Effaceur, and a test can pass one whose deletions fail.
    Ouverture ouvre(const Effaceur &effaceur = Effaceur::systeme())
    {
        return prepare_suite_concours(QStringLiteral("CLASSIQUE"), 2, {QStringLiteral("Club Test"), QString()}, effaceur);
    }
    // Writes the default definitions with only the course replaced, so tests can choose the course
    // that routing depends on.
    void definit(const QString &deroulement)
    {
        QCborMap d = definitions_concours::definitions_par_defaut();
        d[definitions_concours::cle::deroulement] = deroulement;
        definitions_concours::enregistre_definitions(P, d);
    }
    void TearDown() override
    {
        // Restores the default rename, since a test below replaces it with one that fails with
        // EROFS. Without this step, later tests would see every rename fail.
        FichierAtomique::remplace_renommage({});
        RacineTemporaire::TearDown();
    }
    QStringList fichiers() const { return contenu_dossier(P); }
    // Writes a file of the competition folder.
    void pose(const QString &relatif, const QByteArray &contenu) const
    {
        // This relative path must name the same folder as P. Everything a test lays down goes into
        // that competition folder.
        ecritFichier(QStringLiteral("Donnees_ruvorUZ/CLASSIQUE/concours2/") + relatif, contenu);
    }
    // The folder emptied.
    void vide() const
    {
        // Removes the folder and recreates it empty, so each case in a loop starts from a clean
        // slot.
        ASSERT_TRUE(QDir(P).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(P));
    }
    QString P;
};

} // namespace

TEST_F(SuiteConcoursTest, newCompetitionIsCreatedAtStageGestion)
{
    // The slot did not exist before this call. Opening it creates the folder and a record at
    // "gestion".
    const Ouverture o = ouvre();
    EXPECT_EQ(o.route, remise(vers(Ecran::Definitions)));
    EXPECT_EQ(o.path_concours, P);
    EXPECT_TRUE(QFileInfo(P).isDir());
    // A fresh record holds four items: an empty mode, "gestion", the competition's kind and its
    // folder path.
    EXPECT_EQ(mode_etape::lecture_mode_etape(P),
              (QStringList{"", "gestion", "CLASSIQUE", P}));
    EXPECT_EQ(mode_etape::lecture_logo(), QStringLiteral("Club Test"));
    // Besides the record, nothing is written into the folder, so the club name is stored outside
    // it.
    EXPECT_EQ(fichiers(), QStringList{"mode_etape.pickle"});
}

// A record at "gestion" says only that the folder held nothing when it was
// written: whatever the folder holds now decides, as without a record, and
// nothing it holds is erased.
TEST_F(SuiteConcoursTest, aGestionRecordResetsOnlyAFolderHoldingNoEntry)
{
    // One folder state that is laid over a "gestion" record, with the route, rewritten record and
    // note text that the opening must give.
    struct Dossier
    {
        const char *nom;
        std::function<void()> prepare;
        Route route;
        QStringList record; // empty: the record is left as it was
        const char *dit;
    };
    const QList<Dossier> cas = {
        {"a chosen definition", [&] { definit(QStringLiteral("Marathon")); }, vers(Ecran::Definitions),
         {"", "definitions", P}, "le concours est rouvert à sa définition"},
        {"registrations copied in after a first GO", [&] { pose("INSCRIPTIONS.sql", "x"); },
         vers(Ecran::Inscriptions), {"", "inscriptions"}, "le concours est rouvert aux inscriptions"},
        {"a definition and registrations",
         [&] {
             definit(QStringLiteral("Marathon"));
             pose("INSCRIPTIONS.sql", "x");
             pose("dico_joueurs/dico_joueurs.pickle", "x");
         },
         vers(Ecran::Inscriptions), {"", "inscriptions"}, "le concours est rouvert aux inscriptions"},
        {"other entries", [&] { pose("notes.txt", "x"); }, vers(Ecran::Definitions), {},
         "Rien n'est effacé ni enregistré"},
    };
    // Each case starts from an emptied folder with a "gestion" record, then adds its own files.
    // This way the record always claims a blank folder that in fact holds something.
    for (const Dossier &c : cas) {
        SCOPED_TRACE(c.nom);
        vide();
        mode_etape::enregistre_etape_gestion(P, QStringLiteral("CLASSIQUE"));
        c.prepare();
        // The tree is snapshotted before opening, so that any erased or altered file shows up in
        // the comparison.
        QMap<QString, QByteArray> avant = contenu_arbre(P);
        const Ouverture o = ouvre();
        EXPECT_EQ(o.route, c.route);
        // When a record is expected, it was rewritten, so it is dropped from both snapshots. The
        // comparison then covers only the files the opening must leave alone.
        if (!c.record.isEmpty()) {
            EXPECT_EQ(mode_etape::lecture_mode_etape(P), c.record);
            avant.remove("mode_etape.pickle");
        }
        QMap<QString, QByteArray> apres = contenu_arbre(P);
        if (!c.record.isEmpty())
            apres.remove("mode_etape.pickle");
        EXPECT_EQ(apres, avant);
        // Each case yields exactly one note. It says the record still claims "gestion" and then
        // says what was done, such as reopening at the definition or at registrations.
        ASSERT_EQ(o.notes.size(), 1);
        const QString &note = o.notes.first();
        EXPECT_TRUE(note.contains("mode_etape.pickle, qui garde son étape, le dit encore à définir (étape « gestion »)"))
            << note.toStdString();
        EXPECT_TRUE(note.contains(c.dit)) << note.toStdString();
    }

    // Leftover temporaries alone: the folder is reset, and a file that
    // stays stops the reset with the error, nothing recreated.
    struct EffaceurBloque : Effaceur
    {
        // Deletion always fails, so the leftover temporary cannot be removed. The reset must then
        // stop before writing anything.
        bool supprime_fichier(const QString &) const override { return false; }
    };
    vide();
    mode_etape::enregistre_etape_gestion(P, QStringLiteral("CLASSIQUE"));
    pose("definitions.pickle.tmp-Ab12Cd", "x");
    // The throw leaves the record at "gestion" and nothing else is recreated. The same temporary
    // is then laid again and opened with the system deleter.
    EXPECT_THROW(ouvre(EffaceurBloque()), CarreauError);
    EXPECT_EQ(mode_etape::lecture_etape(P), QStringLiteral("gestion"));
    pose("definitions.pickle.tmp-Ab12Cd", "x");
    const Ouverture o = ouvre();
    EXPECT_EQ(o.route, remise(vers(Ecran::Definitions)));
    // The temporary was erased and only a fresh record remains. A reset like this produces no
    // note.
    EXPECT_EQ(fichiers(), QStringList{"mode_etape.pickle"});
    EXPECT_EQ(mode_etape::lecture_mode_etape(P), (QStringList{"", "gestion", "CLASSIQUE", P}));
    EXPECT_TRUE(o.notes.isEmpty());
}

namespace {

// Name of the environment variable that carries the temporary root to the child process.
const char *const RACINE_ENFANT = "CARREAU_ENFANT_GO_SUITE";

// The organizer's choice on the definitions window.
QCborMap definition_choisie()
{
    // Mimics the organizer's clicks on the definitions window: Doublettes as formation and
    // Marathon as course, over the defaults.
    QCborMap d = definitions_concours::definitions_par_defaut();
    choix_definitions::clic(d, choix_definitions::Groupe::Formation, QStringLiteral("Doublettes"));
    choix_definitions::clic(d, choix_definitions::Groupe::Deroulement, QStringLiteral("Marathon"));
    return d;
}

// The child's side of the crash test below: GO on the blank slot 2 of the
// root in RACINE_ENFANT, then SUITE on the chosen definition.
void go_puis_suite_enfant()
{
    // The child takes its root from the environment, since it does not share the parent's fixture.
    Paths::setCurrent(Paths(QString::fromUtf8(qgetenv(RACINE_ENFANT))));
    const Ouverture o =
        prepare_suite_concours(QStringLiteral("CLASSIQUE"), 2, {QStringLiteral("Club Test"), QString()}, Effaceur::systeme());
    // The slot is blank, so GO must land on the definitions screen before SUITE is run.
    ASSERT_EQ(o.route.ecran, Ecran::Definitions);
    QCborMap d = definition_choisie();
    // SUITE writes the chosen definition and moves the stage on. The loop below counts kills that
    // fall between these two writes.
    choix_definitions::enregistre_suite(o.path_concours, d);
}

class ArretEntreGoEtSuite : public SuiteConcoursTest
{
protected:
    // Builds the same fixture as SuiteConcoursTest, but with the Support::Memoire argument instead
    // of the default.
    ArretEntreGoEtSuite() : SuiteConcoursTest(Support::Memoire) {}
};

} // namespace

TEST_ENFANT_ARRETE(GoPuisSuiteEnfant, definitLeConcours, go_puis_suite_enfant)

// Killed at any step of GO on a blank slot and SUITE, the next GO keeps every
// file: the chosen definition, once written, is opened and never replaced.
TEST_F(ArretEntreGoEtSuite, theNextGoKeepsTheChosenDefinitionWhereverTheKillFell)
{
    // Each run starts from a blank slot and no club name for the printouts.
    const auto lance = [&](int k) {
        // Every run starts from a slot with no folder and no stored club name, so each kill step
        // sees the same sequence of writes.
        EXPECT_TRUE(QDir(P).removeRecursively());
        QFile::remove(mode_etape::chemin_logo());
        // Runs go_puis_suite_enfant in a child with the root in RACINE_ENFANT, stopped at step k.
        // k = 0 lets it run to the end.
        return lance_enfant_arrete(go_puis_suite_enfant, {{RACINE_ENFANT, racine()}}, k);
    };
    // The clean run gives the reference definition bytes and propre.etapes, the step count that
    // verifie_arret checks each stop against.
    const FinEnfant propre = lance(0);
    ASSERT_FALSE(propre.tue);
    const QByteArray choisie = contenuFichier(definitions_concours::chemin_definitions(P));
    ASSERT_EQ(definitions_concours::lecture_definitions(P).value(definitions_concours::cle::deroulement).toString(),
              QStringLiteral("Marathon"));
    int definition_sans_etape = 0;
    // k goes up until a child finishes without being killed, which means every step has been
    // tried. The bound of 100 stops a run that never ends.
    for (int k = 1;; ++k) {
        SCOPED_TRACE(QStringLiteral("arrêt à l'étape %1").arg(k).toStdString());
        ASSERT_LT(k, 100);
        const FinEnfant fin = lance(k);
        verifie_arret(fin, k, propre.etapes);
        // What GO may rewrite or remove: the stage record, and leftover temporaries.
        const auto garde = [&] {
            QMap<QString, QByteArray> arbre = contenu_arbre(P);
            for (const QString &nom : arbre.keys())
                if (nom == "mode_etape.pickle" || FichierAtomique::est_temporaire(nom))
                    arbre.remove(nom);
            return arbre;
        };
        const QMap<QString, QByteArray> avant = garde();
        const bool definie = avant.contains("definitions.pickle");
        // A definition already on disk with a record still at "gestion" is the state left by a
        // kill between SUITE's two writes.
        if (definie && QFileInfo::exists(mode_etape::chemin_mode_etape(P))
            && mode_etape::lecture_etape(P) == mode_etape::GESTION)
            ++definition_sans_etape;

        Ouverture o;
        // Whatever step the kill fell on, the next GO must open without throwing, and always at
        // the definitions screen.
        ASSERT_NO_THROW(o = ouvre());
        EXPECT_EQ(o.route.ecran, Ecran::Definitions);
        EXPECT_EQ(garde(), avant);
        // When the definition was written, it must be the clean run's bytes, with no reset and a
        // record moved to "definitions". Otherwise the record must still be at "gestion".
        if (definie) {
            EXPECT_EQ(avant.value("definitions.pickle"), choisie);
            EXPECT_FALSE(o.route.remise_a_zero);
            EXPECT_EQ(mode_etape::lecture_mode_etape(P), (QStringList{"", "definitions", P}));
        } else {
            EXPECT_EQ(mode_etape::lecture_etape(P), mode_etape::GESTION);
        }
        // The loop stops at the first failure, so one broken step does not flood the output with
        // repeats.
        if (!fin.tue || HasFailure())
            break;
    }
    // The kill between SUITE's two writes was met.
    EXPECT_GT(definition_sans_etape, 0);
}

TEST_F(SuiteConcoursTest, consultationIsDroppedAndTheStageDecides)
{
    mode_etape::enregistre_etape_definitions(P);
    // "consultation" is stored as the pending mode, and the stage is "definitions" with a course
    // of Néant.
    mode_etape::enregistre_mode(P, QStringLiteral("consultation"));
    definit(NEANT);
    const Ouverture o = ouvre();
    EXPECT_EQ(o.route.ecran, Ecran::Definitions);
    EXPECT_FALSE(o.route.remise_a_zero);
    // The mode is cleared on disk, not just ignored, while the definition is kept and no reset
    // happens.
    EXPECT_EQ(mode_etape::lecture_mode(P), QString(""));
    EXPECT_TRUE(definitions_concours::existe_definitions(P));
}

TEST_F(SuiteConcoursTest, pendingLateEntryOfPoolsOpensTheGamesOnTheStoredLines)
{
    // Stores a draw, titles and a "parties" stage for a competition with pools, then leaves
    // "apres_coup" pending.
    const tot_datac tirage_stocke = tirage({{3, 2}, {1}});
    GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P, tirage_stocke).enregistre_tous_les_datac();
    points::enregistre_titres(P, {{"Partie n° 1", "Partie n° 2"}, {"Finale"}});
    mode_etape::enregistre_etape_parties(P, {2, 1});
    definit(AVEC_POULES);
    mode_etape::enregistre_mode(P, QStringLiteral("apres_coup"));

    const Ouverture o = ouvre();
    // Pools override late entry: the games screen opens on the stored classic lines instead of
    // registrations.
    EXPECT_EQ(o.route, efface(vers(Ecran::Parties, Lignes::Classiques)));
    // The lines returned are the stored draw passed through six_lignes, and the titles are those
    // written above.
    EXPECT_EQ(o.tot_list_datac_parties, six_lignes(tirage_stocke));
    EXPECT_EQ(o.tot_list_titres, (QList<QStringList>{{"Partie n° 1", "Partie n° 2"}, {"Finale"}}));
    // The pending mode is cleared once it has been used to open the games screen.
    EXPECT_EQ(mode_etape::lecture_mode(P), QString(""));
}

TEST_F(SuiteConcoursTest, missingTitlesKeepTheCompetitionClosedAndItsPendingMode)
{
    GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P, tirage({{2}})).enregistre_tous_les_datac();
    mode_etape::enregistre_etape_parties(P, {1});
    definit(AVEC_POULES);
    mode_etape::enregistre_mode(P, QStringLiteral("apres_coup"));
    // With no titles stored, opening throws and the "apres_coup" mode stays as it was. The next
    // check shows it throws with no mode too.
    EXPECT_THROW(ouvre(), CarreauError);
    EXPECT_EQ(mode_etape::lecture_mode(P), QStringLiteral("apres_coup"));

    mode_etape::enregistre_mode(P, QString(""));
    EXPECT_THROW(ouvre(), CarreauError);
}

TEST_F(SuiteConcoursTest, gamesToAScoreOpenOnTheEliminationBracketsOnceTheyExist)
{
    using Points = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite;
    // Rounds of one group, A, in a competition of games to a score, with no elimination brackets
    // yet.
    const ligne_datac tours_de_A = tours(0, {4, 4, 4}, champ::NB_POINTS);
    Points(P).enregistre_tous_les_datac(tours_de_A);
    points::enregistre_titres(P, {{"Partie n° 1", "Partie n° 2", "Partie n° 3"}});
    definit(PARTIES_EN_X_POINTS);
    mode_etape::enregistre_etape_parties(P, {3});

    Ouverture o = ouvre();
    // Before brackets exist, the screen opens on the score lines of group A.
    EXPECT_EQ(o.route, vers(Ecran::Parties_a_points, Lignes::Points));
    EXPECT_EQ(o.tot_list_datac_parties, six_lignes({tours_de_A}));

    const tot_datac brackets = tirage({{2, 1}, {1}}, champ::NB_POINTS, QStringLiteral("E"));
    // Once brackets are stored and the stage is moved to Parties_a_points, the lines switch to
    // Points_elimin and come from the brackets.
    Points(P).enregistre_tous_les_datac_si_ABC_elimination(brackets);
    mode_etape::enregistre_etape_Parties_a_points(P, {2, 1});
    o = ouvre();
    EXPECT_EQ(o.route, vers(Ecran::Parties_a_points, Lignes::Points_elimin));
    EXPECT_EQ(o.tot_list_datac_parties, six_lignes(brackets));
}

TEST_F(SuiteConcoursTest, anUnreadableDefinitionCountsAsNoCourse)
{
    // The stage still decides.
    mode_etape::enregistre_mode_etape(P, {"", "inscriptions"});
    // A definition file that cannot be read gives no course, so only the stage picks the screen.
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/CLASSIQUE/concours2/definitions.pickle"), "\xff\xff");
    EXPECT_EQ(ouvre().route, vers(Ecran::Inscriptions));
}

TEST_F(SuiteConcoursTest, anEmptiedLineStoreIsNamedAsDamagedAndLeftAsItIs)
{
    GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P, tirage({{2, 1}})).enregistre_tous_les_datac();
    points::enregistre_titres(P, {{"Partie n° 1", "Finale"}});
    mode_etape::enregistre_etape_parties(P, {2});
    definit(NEANT);
    // An empty A/A.sql stands for a line store that was emptied.
    const QString A = ecritFichier(QStringLiteral("Donnees_ruvorUZ/CLASSIQUE/concours2/A/A.sql"), QByteArray());
    try {
        ouvre();
        ADD_FAILURE() << "an emptied store opens";
    } catch (const CarreauError &e) {
        // The reader's message already names this competition, so message_ouverture adds no head.
        // It asks for a restore from a backup.
        EXPECT_EQ(message_ouverture("CLASSIQUE", 2, e.message()),
                  "Le fichier A/A.sql du concours n° 2 (CLASSIQUE) est endommagé : il n'est ni lu ni remplacé. "
                  "Remettez-le depuis une sauvegarde.");
    }
    // The damaged file is neither rewritten nor removed, and it keeps its size of 0.
    EXPECT_EQ(QFileInfo(A).size(), 0);
}

// Without its stage record a competition reopens at the stage its folder
// shows, is told so, and its record is written back; a pipe or a link loop at
// the record is refused and the folder left as it is.
TEST_F(SuiteConcoursTest, aLostStageRecordIsRebuiltFromWhatTheFolderHolds)
{
    using Points = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite;
    // One folder without a record: what to lay down, the record it should be rebuilt to, the
    // route, and a fragment of the note.
    struct Reprise
    {
        const char *nom;
        std::function<void()> prepare;
        QStringList record;
        Route route;
        const char *dit;
    };
    const QList<Reprise> cas = {
        {"definition", [&] { definit(NEANT); }, {"", "definitions", P}, vers(Ecran::Definitions), "à sa définition"},
        {"registrations",
         [&] {
             definit(NEANT);
             ecritFichier(QStringLiteral("Donnees_ruvorUZ/CLASSIQUE/concours2/INSCRIPTIONS.sql"), "");
         },
         {"", "inscriptions"}, vers(Ecran::Inscriptions), "aux inscriptions"},
        {"classic games",
         [&] {
             definit(NEANT);
             GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P, tirage({{2, 1}, {1}})).enregistre_tous_les_datac();
             points::enregistre_titres(P, {{"Partie n° 1", "Finale"}, {"Finale"}});
         },
         {"", "parties,2,1,0,0,0,0"}, vers(Ecran::Parties, Lignes::Points), "aux parties"},
        {"games to points, without a definition",
         [&] {
             Points(P).enregistre_tous_les_datac(tours(0, {4, 4, 4}, champ::NB_POINTS));
             points::enregistre_titres(P, {{"Partie n° 1", "Partie n° 2", "Partie n° 3"}});
         },
         {"", "Parties_a_points,3,0,0,0,0,0"}, vers(Ecran::Parties_a_points, Lignes::Points),
         "aux parties à points"},
        // A pending late entry wins, and the note says what opened.
        {"games to points, a late entry pending",
         [&] {
             Points(P).enregistre_tous_les_datac(tours(0, {4, 4, 4}, champ::NB_POINTS));
             points::enregistre_titres(P, {{"Partie n° 1", "Partie n° 2", "Partie n° 3"}});
             mode_etape::enregistre_mode(P, mode_etape::APRES_COUP);
         },
         {"", "Parties_a_points,3,0,0,0,0,0"}, avec_mode(vers(Ecran::Inscriptions), "apres_coup"),
         "son étape, les parties à points, est enregistrée à nouveau, et le concours est ouvert aux inscriptions en "
         "MODE APRÈS COUP"},
    };
    // Each case starts with no record at all, so the stage must come only from the files present.
    for (const Reprise &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(QDir(P).removeRecursively());
        QDir().mkpath(P);
        c.prepare();
        const QStringList avant = fichiers();
        const Ouverture o = ouvre();
        EXPECT_EQ(o.route, c.route);
        EXPECT_EQ(mode_etape::lecture_mode_etape(P), c.record);
        // The only file added is the rebuilt record, so the folder's other names must match the
        // snapshot taken before opening.
        QStringList apres = fichiers();
        apres.removeAll("mode_etape.pickle");
        EXPECT_EQ(apres, avant);
        ASSERT_EQ(o.notes.size(), 1);
        // The note starts with the competition's head and names the record file, and the rest
        // depends on the case.
        EXPECT_TRUE(o.notes.first().startsWith("Concours n° 2 (CLASSIQUE) : le fichier mode_etape.pickle"));
        EXPECT_TRUE(o.notes.first().contains(c.dit)) << o.notes.first().toStdString();
    }

    for (const char *obstacle : {"pipe", "link loop"}) {
        SCOPED_TRACE(obstacle);
        // The record path is replaced by a named pipe or by a link to itself, and neither can be
        // read as a file.
        const QByteArray record = QFile::encodeName(mode_etape::chemin_mode_etape(P));
        ::unlink(record.constData());
        ASSERT_EQ(std::string(obstacle) == "pipe" ? ::mkfifo(record.constData(), 0600)
                                                  : ::symlink(record.constData(), record.constData()),
                  0);
        const QStringList avant = fichiers();
        try {
            ouvre();
            ADD_FAILURE() << "opened";
        } catch (const CarreauError &e) {
            const QString dit = message_ouverture("CLASSIQUE", 2, e.message());
            EXPECT_TRUE(dit.startsWith("Concours n° 2 (CLASSIQUE) : ")) << dit.toStdString();
            // The refusal message names the competition exactly once, since message_ouverture adds
            // no second head.
            EXPECT_EQ(dit.count("Concours n° 2 (CLASSIQUE)"), 1) << dit.toStdString();
        }
        // Nothing in the folder changes when the record cannot be read.
        EXPECT_EQ(fichiers(), avant);
    }
}

// Without its stage record a folder that holds no competition is reset only
// when it holds no entry at all (leftover temporaries aside); any other opens
// at its definition with every file kept and nothing written, the note naming
// what it holds.
TEST_F(SuiteConcoursTest, withoutItsRecordOnlyAFolderHoldingNothingIsReset)
{
    QStringList restes;
    // Names are padded to two digits, so reste_10 and reste_11 sort after reste_09. The note then
    // names the first 8 and counts "3 autres", 8 + 3 = 11.
    for (int i = 1; i <= 11; ++i)
        restes.append(QStringLiteral("reste_%1.txt").arg(i, 2, 10, QLatin1Char('0')));
    struct Dossier
    {
        const char *nom;
        QStringList fichiers;
        QStringList dit;
    };
    const QList<Dossier> cas = {
        {"an elimination bracket",
         {"A_elimin/A.sql", "list_num_tour_courant.pickle"},
         {"2 autres éléments : A_elimin (dossier) et list_num_tour_courant.pickle."}},
        {"eleven leftovers", restes, {"11 autres éléments : reste_01.txt, reste_02.txt", "reste_08.txt et 3 autres."}},
        {"a pending mode", {"mode.pickle"}, {"un autre élément : mode.pickle."}},
    };
    // Each folder holds only non-competition entries and no record, so the opening must go to
    // definitions without resetting.
    for (const Dossier &c : cas) {
        SCOPED_TRACE(c.nom);
        vide();
        for (const QString &f : c.fichiers)
            pose(f, "x");
        const QMap<QString, QByteArray> avant = contenu_arbre(P);
        const Ouverture o = ouvre();
        EXPECT_EQ(o.route, vers(Ecran::Definitions));
        // The whole tree, contents included, is unchanged. Nothing is written, not even a record.
        EXPECT_EQ(contenu_arbre(P), avant);
        ASSERT_EQ(o.notes.size(), 1);
        const QString &note = o.notes.first();
        EXPECT_TRUE(note.startsWith("Concours n° 2 (CLASSIQUE) : le fichier mode_etape.pickle")) << note.toStdString();
        EXPECT_TRUE(note.contains("Rien n'est effacé ni enregistré")) << note.toStdString();
        for (const QString &d : c.dit)
            EXPECT_TRUE(note.contains(d)) << note.toStdString();
    }

    // Leftover temporaries and a dangling link at the record hold nothing.
    vide();
    // Leftover temporaries and a dangling link at the record count as an empty folder, so this one
    // is reset.
    pose("definitions.pickle.tmp-Ab12Cd", "x");
    ASSERT_EQ(::symlink("ailleurs", QFile::encodeName(mode_etape::chemin_mode_etape(P)).constData()), 0);
    const Ouverture o = ouvre();
    EXPECT_EQ(o.route, remise(vers(Ecran::Definitions)));
    // The temporary is removed, and a record is written at the link's place, with nothing else.
    EXPECT_EQ(fichiers(), QStringList{"mode_etape.pickle"});
    EXPECT_EQ(mode_etape::lecture_mode_etape(P), (QStringList{"", "gestion", "CLASSIQUE", P}));
    EXPECT_TRUE(o.notes.isEmpty());
}

// An empty record, or bytes that are no record, are set aside under a dated
// name and the stage is rebuilt from the folder as for a lost record; one
// that cannot be set aside stays as it is and nothing is written over it.
TEST_F(SuiteConcoursTest, aDamagedStageRecordIsSetAsideAndRebuiltFromTheFolder)
{
    const QString record = mode_etape::chemin_mode_etape(P);
    // Lists the set-aside copies of the record by their name pattern, since each copy's name is
    // dated.
    const auto gardes = [this] { return QDir(P).entryList({QStringLiteral("mode_etape.endommage-*.pickle")}); };
    // Encodes a CBOR array as a whole file, to make records that decode but have the wrong shape.
    const auto liste = [](const QCborArray &a) { return QCborValue(a).toCbor(); };
    // Empty, no CBOR, another value, and lists without a stage at item 1.
    const QList<QByteArray> abimes = {QByteArray(),
                                      QByteArray("\xff\xff\xff"),
                                      QCborValue("inscriptions").toCbor(),
                                      liste({}),
                                      liste({""}),
                                      liste({"", 42}),
                                      liste({"", "xyz"})};
    // For each damaged record, the folder also holds a definition and INSCRIPTIONS.sql. The
    // rebuild should therefore land on registrations.
    for (const QByteArray &abime : abimes) {
        SCOPED_TRACE(abime.toHex().toStdString());
        vide();
        definit(NEANT);
        pose("INSCRIPTIONS.sql", "");
        pose("mode_etape.pickle", abime);
        const Ouverture o = ouvre();
        EXPECT_EQ(o.route, vers(Ecran::Inscriptions));
        EXPECT_EQ(mode_etape::lecture_mode_etape(P), (QStringList{"", "inscriptions"}));
        ASSERT_EQ(gardes().size(), 1);
        // The set-aside copy keeps the damaged bytes exactly, and the note gives its name.
        EXPECT_EQ(contenuFichier(cheminJoint(P, gardes().first())), abime);
        ASSERT_EQ(o.notes.size(), 1);
        const QString &note = o.notes.first();
        EXPECT_TRUE(note.contains("mode_etape.pickle, qui garde son étape, est abîmé")) << note.toStdString();
        EXPECT_TRUE(note.contains("gardé à côté sous le nom « " + gardes().first() + " »")) << note.toStdString();
        EXPECT_TRUE(note.contains("rouvert aux inscriptions et cette étape est enregistrée à nouveau"))
            << note.toStdString();
    }

    // The damaged record alone: what is set aside is kept, nothing else is written.
    vide();
    pose("mode_etape.pickle", "\xff");
    Ouverture o = ouvre();
    EXPECT_EQ(o.route, vers(Ecran::Definitions));
    // With only a damaged record, it is set aside and no new record is written. The folder then
    // holds just the copy, which the note lists as "un autre élément".
    ASSERT_EQ(fichiers(), gardes());
    EXPECT_EQ(contenuFichier(cheminJoint(P, gardes().first())), QByteArray("\xff"));
    ASSERT_EQ(o.notes.size(), 1);
    EXPECT_TRUE(o.notes.first().contains("un autre élément : " + gardes().first())) << o.notes.first().toStdString();

    // A record that cannot be renamed is left as it is: the competition
    // opens at its stage, not recorded.
    vide();
    definit(NEANT);
    pose("INSCRIPTIONS.sql", "");
    pose("mode_etape.pickle", "\xff\xff");
    // Every rename fails with EROFS, so the damaged record cannot be set aside. TearDown restores
    // the normal rename.
    FichierAtomique::remplace_renommage([](const char *, const char *) {
        errno = EROFS;
        return -1;
    });
    o = ouvre();
    EXPECT_EQ(o.route, vers(Ecran::Inscriptions));
    // The record stays byte for byte and no copy appears. The competition still opens at
    // registrations, but its stage is not written.
    EXPECT_EQ(contenuFichier(record), QByteArray("\xff\xff"));
    EXPECT_TRUE(gardes().isEmpty());
    ASSERT_EQ(o.notes.size(), 1);
    EXPECT_TRUE(o.notes.first().contains("n'a pas pu être mis de côté : il est laissé tel quel")) << o.notes.first().toStdString();
    EXPECT_TRUE(o.notes.first().contains("rouvert aux inscriptions, sans que son étape soit enregistrée"))
        << o.notes.first().toStdString();
}

// A name file that could not be read says nothing of the club's name: the
// one of the printouts stays, and the note says why.
TEST_F(SuiteConcoursTest, aClubNameThatCouldNotBeReadLeavesThePrintoutsNameAsItIs)
{
    mode_etape::enregistre_logo(QStringLiteral("Ancien Club"));
    // The club-name file is replaced by a named pipe, so reading it yields an empty name.
    ASSERT_EQ(::mkfifo(QFile::encodeName(identite_club::chemin_nom_logo()).constData(), 0600), 0);
    const identite_club::NomLogo lu = identite_club::lit_nom_logo();
    EXPECT_TRUE(lu.nom.isEmpty());
    const Ouverture o = prepare_suite_concours(QStringLiteral("CLASSIQUE"), 2, lu, Effaceur::systeme());
    // An empty name read from a file that could not be read does not overwrite the stored name.
    // "Ancien Club" stays on the printouts.
    EXPECT_EQ(mode_etape::lecture_logo(), QStringLiteral("Ancien Club"));
    ASSERT_FALSE(o.notes.isEmpty());
    EXPECT_TRUE(o.notes.first().contains("nom_logo.txt ne mène pas à un fichier ordinaire")) << o.notes.first().toStdString();
    EXPECT_TRUE(o.notes.first().contains("(logo.pickle) est laissé tel quel")) << o.notes.first().toStdString();
}

TEST(MessageOuverture, everyMessageOfAnOpeningNamesTheCompetitionOnce)
{
    // A message that does not name the competition gets the head "Concours n° 3 (CLASSIQUE) : ".
    EXPECT_EQ(message_ouverture("CLASSIQUE", 3, "La définition du concours est introuvable."),
              "Concours n° 3 (CLASSIQUE) : La définition du concours est introuvable.");
    // A message that already names this same competition, here "concours n° 12 (AVEC TOURNOI)", is
    // returned without a head.
    EXPECT_EQ(message_ouverture("AVEC TOURNOI", 12, "Le concours n° 12 (AVEC TOURNOI) n'a pas de parties à afficher."),
              "Le concours n° 12 (AVEC TOURNOI) n'a pas de parties à afficher.");
    // Naming a different competition number does not count, so the head for n° 1 is still added.
    EXPECT_EQ(message_ouverture("CLASSIQUE", 1, "Le concours n° 12 (CLASSIQUE) est ailleurs."),
              "Concours n° 1 (CLASSIQUE) : Le concours n° 12 (CLASSIQUE) est ailleurs.");
    // A reader's message that begins with the competition keeps its one head.
    EXPECT_EQ(message_ouverture("CLASSIQUE", 1, "Concours n° 1 (CLASSIQUE) : Le fichier A/A.sql n'a pas pu être lu."),
              "Concours n° 1 (CLASSIQUE) : Le fichier A/A.sql n'a pas pu être lu.");
}

} // namespace fichier_RoutageConcoursTest
