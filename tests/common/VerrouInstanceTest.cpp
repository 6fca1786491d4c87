#include "common/FichierAtomique.h"
#include "common/Hasard.h"
#include "common/VerrouInstance.h"
#include "games/concours_test.h"
#include "games/etat_parties.h"
#include "support/RacineTemporaire.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <pwd.h>
#include <vector>
#include <sys/file.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gmock/gmock.h>

namespace fichier_VerrouInstanceTest {

using ::testing::AnyOf;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

QStringList contenuDonnees(const Paths &paths)
{
    return QDir(paths.donnees()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Another program that takes the lock of `racine` and holds it until killed
// or its input closes; `options` say how it answers a take-over question and
// on which file system it plays (see carreau_tient_verrou).
class AutreProgramme
{
public:
    explicit AutreProgramme(const QString &racine, const QStringList &options = {})
    {
        m_process.start(QStringLiteral(CARREAU_TIENT_VERROU), QStringList{racine} + options);
        m_process.waitForStarted();
    }
    ~AutreProgramme()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // The next line it writes, empty once it ended.
    QByteArray ligne()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(-1))
                break;
        return m_process.readLine().trimmed();
    }
    bool tientLeVerrou() { return ligne() == "verrou pris"; }
    // Answers the question it waits on.
    void repond() { m_process.write("oui\n"); }
    // Closes its input: a program that holds the lock ends normally.
    int termine()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished(-1);
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
    }
    QString erreurs() { return QString::fromUtf8(m_process.readAllStandardError()); }
    // SIGKILL: nothing of the program runs, its lock file stays behind.
    void tue()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

// A lock file as another program wrote it.
QByteArray verrouDe(qint64 pid, const QString &machine, const QByteArray &idMachine, const QByteArray &demarrage)
{
    QByteArray texte = QByteArray::number(pid) + "\nCarreau\n" + machine.toUtf8() + "\n";
    if (!idMachine.isNull())
        texte += idMachine + "\n" + demarrage + "\n";
    return texte;
}

// A process number that no process has now: a child's, once it ended.
qint64 processus_fini()
{
    const pid_t enfant = ::fork();
    if (enfant == 0)
        ::_exit(0);
    ::waitpid(enfant, nullptr, 0);
    return enfant;
}

// The test runs as on a file system without kernel locks while it lives.
struct SansVerrouNoyau
{
    explicit SansVerrouNoyau(bool sans) { VerrouInstance::sans_verrous_noyau(sans); }
    ~SansVerrouNoyau() { VerrouInstance::sans_verrous_noyau(false); }
};

QStringList sans_noyau_si(bool sans)
{
    return sans ? QStringList{QStringLiteral("--sans-verrou-noyau")} : QStringList{};
}

int lien_refuse(const char *, const char *) { return errno = EPERM, -1; }

// The seams a case sets are put back whatever it ends on.
class VerrouInstanceTest : public RacineTemporaire
{
protected:
    void TearDown() override
    {
        VerrouInstance::sans_verrous_noyau(false);
        VerrouInstance::remplace_systeme({});
        VerrouInstance::age_d_un_reste(60);
        FichierAtomique::refuse_ecritures(0);
        RacineTemporaire::TearDown();
    }
};

// The share's clock goes on `secondes`: the file's date moves back as much.
void vieillit(const QByteArray &chemin, qint64 secondes)
{
    struct stat st{};
    ASSERT_EQ(::stat(chemin.constData(), &st), 0);
    const timespec dates[2] = {st.st_atim, {st.st_mtim.tv_sec - secondes, st.st_mtim.tv_nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, chemin.constData(), dates, 0), 0);
}

// The take-over mark of the lock file at `chemin`, as a program taking it
// over names it.
QByteArray marque_de_reprise(const QByteArray &chemin)
{
    struct stat st{};
    ::stat(chemin.constData(), &st);
    return chemin + ".reprise-" + QByteArray::number(quint64(st.st_dev)) + '-' + QByteArray::number(quint64(st.st_ino));
}

const QByteArray AUTRE_MACHINE = "4242\nCarreau\nPC-CLUB\n0123456789abcdef0123456789abcdef\n"
                                 "01234567-89ab-cdef-0123-456789abcdef\n";

} // namespace

TEST_F(VerrouInstanceTest, aSecondProgramOnTheSameRootIsRefusedWithTheMessageAndTouchesNothing)
{
    for (const bool sans_noyau : {false, true}) {
        SCOPED_TRACE(sans_noyau ? "sans verrous du noyau" : "verrous du noyau");
        const SansVerrouNoyau mode(sans_noyau);
        {
            VerrouInstance premier(paths());
            ASSERT_TRUE(premier.prend()) << qPrintable(premier.message());
            EXPECT_TRUE(QFile::exists(VerrouInstance::chemin(paths())));
            const QStringList avant = contenuDonnees(paths());
            const QByteArray verrouAvant = contenuFichier(VerrouInstance::chemin(paths()));

            VerrouInstance second(paths());
            EXPECT_FALSE(second.prend());
            EXPECT_FALSE(second.tenu());
            EXPECT_THAT(second.message().toStdString(), HasSubstr("Carreau est déjà ouvert sur les données"));
            EXPECT_THAT(second.message().toStdString(), HasSubstr(QDir::toNativeSeparators(paths().donnees()).toStdString()));
            EXPECT_EQ(contenuDonnees(paths()), avant);
            EXPECT_EQ(contenuFichier(VerrouInstance::chemin(paths())), verrouAvant);

            // Another data root is another set of competitions: it opens.
            QTemporaryDir autre;
            VerrouInstance ailleurs{Paths(autre.path())};
            EXPECT_TRUE(ailleurs.prend()) << qPrintable(ailleurs.message());
        }
        EXPECT_FALSE(QFile::exists(VerrouInstance::chemin(paths())));
    }
}

TEST_F(VerrouInstanceTest, theLockOfAProgramThatClosedOrWasKilledDoesNotBlockTheNextStart)
{
    for (const bool sans_noyau : {false, true}) {
        SCOPED_TRACE(sans_noyau ? "sans verrous du noyau" : "verrous du noyau");
        const SansVerrouNoyau mode(sans_noyau);
        {
            VerrouInstance ferme(paths());
            ASSERT_TRUE(ferme.prend());
        }
        EXPECT_FALSE(QFile::exists(VerrouInstance::chemin(paths())));

        AutreProgramme autre(racine(), sans_noyau_si(sans_noyau));
        ASSERT_TRUE(autre.tientLeVerrou());
        VerrouInstance pendant(paths());
        EXPECT_FALSE(pendant.prend());
        EXPECT_THAT(pendant.message().toStdString(), HasSubstr("carreau_tient_verrou"));

        autre.tue();
        ASSERT_TRUE(QFile::exists(VerrouInstance::chemin(paths())));
        VerrouInstance apres(paths());
        EXPECT_TRUE(apres.prend()) << qPrintable(apres.message());
    }
}

// Nobody holds these locks: a file left half written, one of a process that
// ended, one written during an earlier boot (its process number now taken by
// a running process), one of an older version without the boot's identity.
// Without kernel locks, only the process and the boot tell: the older
// version's lock of a running process number is not taken, nor a file that
// names no holder while it may still be being written.
TEST_F(VerrouInstanceTest, aLockWhoseHolderIsGoneIsTakenOver)
{
    const QString ici = QSysInfo::machineHostName();
    const struct
    {
        const char *nom;
        QByteArray contenu;
        bool pris_sans_noyau;
    } cas[] = {
        {"à moitié écrit", QByteArray(), false},
        {"processus fini", verrouDe(processus_fini(), ici, QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId()),
         true},
        {"démarrage précédent", verrouDe(1, ici, QSysInfo::machineUniqueId(), "00000000-0000-0000-0000-000000000000"),
         true},
        {"sans démarrage", verrouDe(1, ici, {}, {}), false},
    };
    for (const bool sans_noyau : {false, true}) {
        const SansVerrouNoyau mode(sans_noyau);
        for (const auto &c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (sans_noyau ? ", sans verrous du noyau" : ""));
            ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou"), c.contenu);
            VerrouInstance verrou(paths());
            const bool pris = !sans_noyau || c.pris_sans_noyau;
            EXPECT_EQ(verrou.prend(), pris) << qPrintable(verrou.message());
            if (pris)
                EXPECT_TRUE(contenuFichier(VerrouInstance::chemin(paths()))
                                .startsWith(QByteArray::number(::getpid()) + "\n"));
            else
                EXPECT_EQ(contenuFichier(VerrouInstance::chemin(paths())), c.contenu);
            // Nothing of the taking is left beside the lock.
            EXPECT_EQ(contenuDonnees(paths()), QStringList{"carreau.verrou"});
        }
    }
}

// Taking the lock clears what a program that died while taking it left (its
// temporary and take-over mark), never the temporary of a program taking it
// at that moment: that one must read the lock and be told the data is open.
TEST_F(VerrouInstanceTest, theTakingClearsTheLeftoversOfDeadProgramsOnly)
{
    const QString ici = QSysInfo::machineHostName();
    const QByteArray mort = verrouDe(processus_fini(), ici, QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId());
    const QByteArray vivant = verrouDe(::getppid(), ici, QSysInfo::machineUniqueId(), QSysInfo::bootUniqueId());
    for (const bool sans_noyau : {false, true}) {
        SCOPED_TRACE(sans_noyau ? "sans verrous du noyau" : "verrous du noyau");
        const SansVerrouNoyau mode(sans_noyau);
        ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou.tmp-Mort01"), mort);
        ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou.reprise-1-2"), mort);
        ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou.tmp-Vivant"), vivant);
        {
            VerrouInstance verrou(paths());
            ASSERT_TRUE(verrou.prend()) << qPrintable(verrou.message());
            EXPECT_EQ(contenuDonnees(paths()), (QStringList{"carreau.verrou", "carreau.verrou.tmp-Vivant"}));
        }
        QFile::remove(QDir(paths().donnees()).filePath(QStringLiteral("carreau.verrou.tmp-Vivant")));
    }
}

// The data folder's lock holds whatever becomes of the file: removed,
// replaced by a copy of an old lock (restored from a backup, renamed over),
// or an old lock copied into it, no second program gets in while the first
// runs, and none is asked to take over. Once it ended, the next one starts.
TEST_F(VerrouInstanceTest, aLockFileReplacedUnderItsHolderLetsNoSecondProgramIn)
{
    const QString chemin = VerrouInstance::chemin(paths());
    const QByteArray ancien = verrouDe(processus_fini(), QSysInfo::machineHostName(), QSysInfo::machineUniqueId(),
                                       QSysInfo::bootUniqueId());
    const struct
    {
        const char *nom;
        std::function<void()> fait;
    } cas[] = {
        {"effacé", [&] { ASSERT_TRUE(QFile::remove(chemin)); }},
        {"renommé par-dessus",
         [&] {
             const QString copie = ecritFichier(QStringLiteral("copie.verrou"), ancien);
             ASSERT_EQ(::rename(QFile::encodeName(copie).constData(), QFile::encodeName(chemin).constData()), 0);
         }},
        {"restauré d'une sauvegarde",
         [&] {
             ASSERT_TRUE(QFile::remove(chemin));
             ecritFichier(QDir(racine()).relativeFilePath(chemin), ancien);
         }},
        {"copié dedans", [&] { ecritFichier(QDir(racine()).relativeFilePath(chemin), ancien); }},
        {"d'une autre machine", [&] { ecritFichier(QDir(racine()).relativeFilePath(chemin), AUTRE_MACHINE); }},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        AutreProgramme premier(racine());
        ASSERT_TRUE(premier.tientLeVerrou());
        c.fait();
        QStringList questions;
        VerrouInstance second(paths());
        EXPECT_FALSE(second.prend([&](const QString &q) { return questions.append(q), true; }));
        EXPECT_THAT(second.message().toStdString(), HasSubstr("Carreau est déjà ouvert sur les données"));
        EXPECT_TRUE(questions.isEmpty());
        EXPECT_EQ(premier.termine(), 0);
        VerrouInstance suivant(paths());
        EXPECT_TRUE(suivant.prend([](const QString &) { return true; })) << qPrintable(suivant.message());
    }
}

// Without kernel locks (a network share), with links or without them, of
// two programs started together exactly one runs, on a folder without a
// lock as on one whose holder is gone, where both take it over at once.
TEST_F(VerrouInstanceTest, withoutKernelLocksExactlyOneOfTwoProgramsStartedTogetherRuns)
{
    const QByteArray laisse = verrouDe(processus_fini(), QSysInfo::machineHostName(), QSysInfo::machineUniqueId(),
                                       QSysInfo::bootUniqueId());
    for (int paire = 0; paire < 40; ++paire) {
        const bool sans_liens = paire >= 20;
        SCOPED_TRACE(std::to_string(paire) + (sans_liens ? ", sans liens" : ""));
        if (paire % 2 == 1)
            ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou"), laisse);
        QStringList options{QStringLiteral("--sans-verrou-noyau")};
        if (sans_liens)
            options.append(QStringLiteral("--sans-liens"));
        AutreProgramme un(racine(), options);
        AutreProgramme deux(racine(), options);
        const bool un_tient = un.tientLeVerrou();
        const bool deux_tient = deux.tientLeVerrou();
        ASSERT_NE(un_tient, deux_tient);
        AutreProgramme &refuse = un_tient ? deux : un;
        EXPECT_EQ(refuse.termine(), 1);
        // Without links the lock, or the take-over mark, may be seen before
        // the other program wrote it.
        EXPECT_THAT(refuse.erreurs().toStdString(), AnyOf(HasSubstr("Carreau est déjà ouvert sur les données"),
                                                          HasSubstr("un Carreau est en train de l'écrire"),
                                                          HasSubstr("Un autre Carreau est en train de le reprendre")));
        EXPECT_EQ((un_tient ? un : deux).termine(), 0);
        EXPECT_EQ(contenuDonnees(paths()), QStringList{}) << qPrintable(contenuDonnees(paths()).join(' '));
    }
}

// The clock stepped forward after the first program started (a flat clock
// battery corrected, the date set by hand): its lock file now looks older
// than the machine's start, and it stays held all the same.
TEST_F(VerrouInstanceTest, aRunningProgramsLockStaysHeldWhateverItsFileTimeSays)
{
    AutreProgramme autre(racine());
    ASSERT_TRUE(autre.tientLeVerrou());
    const QByteArray chemin = QFile::encodeName(VerrouInstance::chemin(paths()));
    const timespec autrefois[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, chemin.constData(), autrefois, 0), 0);
    const QByteArray avant = contenuFichier(VerrouInstance::chemin(paths()));

    VerrouInstance second(paths());
    EXPECT_FALSE(second.prend([](const QString &) { return true; }));
    EXPECT_THAT(second.message().toStdString(), HasSubstr("Carreau est déjà ouvert sur les données"));
    EXPECT_EQ(contenuFichier(VerrouInstance::chemin(paths())), avant);
}

// Two programs started on data moved from another machine both confirm the
// take-over: the first holds the lock while it asks, the second is refused
// as a second program and ends without freeing it. A program that ends
// leaves a lock file that is no longer its own where it is.
TEST_F(VerrouInstanceTest, ofTwoProgramsConfirmingATakeOverExactlyOneRunsAndNeitherFreesTheOthersLock)
{
    ecritFichier(QDir(racine()).relativeFilePath(VerrouInstance::chemin(paths())), AUTRE_MACHINE);
    AutreProgramme premier(racine(), {QStringLiteral("--reprend-apres-ligne")});
    ASSERT_EQ(premier.ligne(), "question");

    AutreProgramme second(racine(), {QStringLiteral("--reprend")});
    EXPECT_EQ(second.termine(), 1);
    EXPECT_THAT(second.erreurs().toStdString(), HasSubstr("Carreau est déjà ouvert sur les données"));
    EXPECT_EQ(contenuFichier(VerrouInstance::chemin(paths())), AUTRE_MACHINE);

    premier.repond();
    ASSERT_EQ(premier.ligne(), "verrou pris");
    EXPECT_FALSE(VerrouInstance(paths()).prend([](const QString &) { return true; }));
    const QByteArray sien = contenuFichier(VerrouInstance::chemin(paths()));
    EXPECT_NE(sien, AUTRE_MACHINE);

    // Its file replaced behind its back, no other program gets in; the first
    // one ending leaves the file that is not its own in place.
    ASSERT_TRUE(QFile::remove(VerrouInstance::chemin(paths())));
    ecritFichier(QDir(racine()).relativeFilePath(VerrouInstance::chemin(paths())), AUTRE_MACHINE);
    EXPECT_FALSE(VerrouInstance(paths()).prend([](const QString &) { return true; }));
    EXPECT_EQ(premier.termine(), 0);
    EXPECT_EQ(contenuFichier(VerrouInstance::chemin(paths())), AUTRE_MACHINE);
}

// Data moved on a key after the program died on another machine: the start
// says which machine took the lock, when, and in which file, and takes the
// data over only once the organizer confirms; the competition then opens
// and plays.
TEST_F(VerrouInstanceTest, aLockOfAnotherMachineIsShownAndTakenOverOnceConfirmed)
{
    const QString P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
    QDir().mkpath(P);
    Hasard::graine(20261215);
    concours_test::enregistre(P, {concours_test::genre::SANS_poule, 12, 1, {}});
    const QByteArray autre = AUTRE_MACHINE;
    ecritFichier(QDir(racine()).relativeFilePath(VerrouInstance::chemin(paths())), autre);

    QStringList questions;
    VerrouInstance refuse(paths());
    EXPECT_FALSE(refuse.prend([&](const QString &q) { return questions.append(q), false; }));
    ASSERT_EQ(questions.size(), 1);
    for (const QString &attendu : {QStringLiteral("PC-CLUB"), QDir::toNativeSeparators(VerrouInstance::chemin(paths())),
                                   QFileInfo(VerrouInstance::chemin(paths())).lastModified().toString("dd/MM/yyyy à HH:mm"),
                                   QStringLiteral("effaceraient des résultats")})
        EXPECT_TRUE(questions.first().contains(attendu)) << qPrintable(attendu) << "\n" << qPrintable(questions.first());
    EXPECT_THAT(refuse.message().toStdString(), HasSubstr("PC-CLUB"));
    EXPECT_EQ(contenuFichier(VerrouInstance::chemin(paths())), autre);
    // Without anyone to ask (no confirmation), nothing is taken.
    EXPECT_FALSE(VerrouInstance(paths()).prend());

    VerrouInstance repris(paths());
    ASSERT_TRUE(repris.prend([](const QString &) { return true; })) << qPrintable(repris.message());
    EXPECT_NE(contenuFichier(VerrouInstance::chemin(paths())), autre);
    // The lock is this program's now: a second start is refused.
    EXPECT_FALSE(VerrouInstance(paths()).prend([](const QString &) { return true; }));

    Etat_parties etat(P);
    concours_test::joue_tout(etat.tot_list_datac_parties(), [&](const concours_test::position &c, bool cote_A) {
        EXPECT_TRUE(etat.clic_case(c.cc, c.tour, c.y, cote_A));
    });
    EXPECT_FALSE(etat.tot_list_datac_parties().at(0).last().first().at(champ::rA).isEmpty());
}

// Without kernel locks nor links, the lock (and a take-over mark) is created
// empty, then written: a program that finds it still empty, or half written,
// does not take it while it may still be being written; once the file
// system's own clock shows it older than that (or the threshold is nothing),
// it is a leftover.
TEST_F(VerrouInstanceTest, withoutKernelLocksNorLinksALockNamingNoHolderIsHeldUntilOld)
{
    const SansVerrouNoyau mode(true);
    VerrouInstance::remplace_systeme({.link = lien_refuse});

    // A first program stopped between creating a file and writing it: its
    // lock on a free folder, or its take-over mark of a gone holder's lock.
    // The second one is refused, the first one runs.
    const QByteArray parti = verrouDe(processus_fini(), QSysInfo::machineHostName(), QSysInfo::machineUniqueId(),
                                      QSysInfo::bootUniqueId());
    for (const bool marque : {false, true}) {
        SCOPED_TRACE(marque ? "marque de reprise" : "verrou");
        if (marque)
            ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou"), parti);
        AutreProgramme premier(racine(), {QStringLiteral("--sans-verrou-noyau"), QStringLiteral("--sans-liens"),
                                          QStringLiteral("--attend-apres-creation")});
        ASSERT_EQ(premier.ligne(), "créé");
        VerrouInstance second(paths());
        EXPECT_FALSE(second.prend());
        EXPECT_THAT(second.message().toStdString(), HasSubstr(marque ? "sa marque de reprise" : "ne dit pas encore qui"));
        EXPECT_EQ(contenuFichier(VerrouInstance::chemin(paths())), marque ? parti : QByteArray());
        premier.repond();
        ASSERT_EQ(premier.ligne(), "verrou pris");
        EXPECT_FALSE(VerrouInstance(paths()).prend());
        EXPECT_EQ(premier.termine(), 0);
        EXPECT_EQ(contenuDonnees(paths()), QStringList{});
    }

    const QByteArray chemin = QFile::encodeName(VerrouInstance::chemin(paths()));
    const timespec autrefois[2] = {{1000, 0}, {1000, 0}};
    const struct
    {
        const char *nom;
        QByteArray contenu;
        bool ancien;
        int seuil;
        bool pris;
    } cas[] = {
        {"vide, récent", QByteArray(), false, 60, false},
        {"à moitié écrit, récent", QByteArray::number(::getpid()), false, 60, false},
        {"vide, ancien", QByteArray(), true, 60, true},
        {"à moitié écrit, ancien", QByteArray::number(::getpid()), true, 60, true},
        {"vide, sans délai", QByteArray(), false, 0, true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou"), c.contenu);
        if (c.ancien) {
            ASSERT_EQ(::utimensat(AT_FDCWD, chemin.constData(), autrefois, 0), 0);
        }
        VerrouInstance::age_d_un_reste(c.seuil);
        VerrouInstance verrou(paths());
        EXPECT_EQ(verrou.prend(), c.pris) << qPrintable(verrou.message());
        EXPECT_EQ(contenuFichier(VerrouInstance::chemin(paths())).startsWith(QByteArray::number(::getpid()) + "\n"),
                  c.pris);
        EXPECT_EQ(contenuDonnees(paths()), QStringList{"carreau.verrou"});
    }
}

// A program reads a gone holder's lock; before it makes its take-over mark,
// another program takes the lock over and runs: the first one is refused,
// with links or without, and the second keeps its lock.
TEST_F(VerrouInstanceTest, aTakeOverBetweenReadingTheHolderAndMarkingLetsOneProgramRun)
{
    const SansVerrouNoyau mode(true);
    for (const bool sans_liens : {false, true}) {
        SCOPED_TRACE(sans_liens ? "sans liens" : "liens");
        ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou"),
                     verrouDe(processus_fini(), QSysInfo::machineHostName(), QSysInfo::machineUniqueId(),
                              QSysInfo::bootUniqueId()));
        QStringList options{QStringLiteral("--sans-verrou-noyau")};
        if (sans_liens)
            options.append(QStringLiteral("--sans-liens"));
        std::optional<AutreProgramme> autre;
        VerrouInstance::Systeme systeme;
        if (sans_liens)
            systeme.link = lien_refuse;
        bool autre_tient = false;
        systeme.detenteur_lu = [&] {
            VerrouInstance::remplace_systeme({.link = systeme.link});
            autre.emplace(racine(), options);
            autre_tient = autre->tientLeVerrou();
        };
        VerrouInstance::remplace_systeme(systeme);
        VerrouInstance premier(paths());
        EXPECT_FALSE(premier.prend());
        EXPECT_TRUE(autre_tient);
        EXPECT_THAT(premier.message().toStdString(), HasSubstr("Carreau est déjà ouvert sur les données"));
        const QByteArray sien = contenuFichier(VerrouInstance::chemin(paths()));
        EXPECT_FALSE(sien.startsWith(QByteArray::number(::getpid()) + "\n")) << sien.constData();
        ASSERT_TRUE(autre.has_value());
        EXPECT_EQ(autre->termine(), 0);
        EXPECT_EQ(contenuDonnees(paths()), QStringList{});
        VerrouInstance::remplace_systeme({});
    }
}

// A lock call interrupted by a signal is made again, never read as a holder.
TEST_F(VerrouInstanceTest, anInterruptedKernelLockIsTriedAgain)
{
    int appels = 0;
    VerrouInstance::remplace_systeme({.flock = [&](int fd, int operation) {
        if (appels++ == 0)
            return errno = EINTR, -1;
        return ::flock(fd, operation);
    }});
    VerrouInstance verrou(paths());
    EXPECT_TRUE(verrou.prend()) << qPrintable(verrou.message());
    EXPECT_GE(appels, 2);
}

// A link, a folder or a pipe at the lock's path is neither followed nor
// replaced: the file a link leads to stays as it was, and the program says
// what is in the way.
TEST_F(VerrouInstanceTest, whatIsNotAFileAtTheLocksPathIsNeitherFollowedNorReplaced)
{
    const QString dehors = ecritFichier(QStringLiteral("dehors.txt"), "à garder\n");
    const QByteArray chemin = QFile::encodeName(VerrouInstance::chemin(paths()));
    const struct
    {
        const char *nom;
        std::function<void()> pose;
    } cas[] = {
        {"lien", [&] { ASSERT_EQ(::symlink(QFile::encodeName(dehors).constData(), chemin.constData()), 0); }},
        {"lien brisé", [&] { ASSERT_EQ(::symlink("/nulle/part", chemin.constData()), 0); }},
        {"dossier", [&] { ASSERT_EQ(::mkdir(chemin.constData(), 0755), 0); }},
        {"tube", [&] { ASSERT_EQ(::mkfifo(chemin.constData(), 0644), 0); }},
    };
    QDir().mkpath(paths().donnees());
    for (const bool sans_noyau : {false, true}) {
        const SansVerrouNoyau mode(sans_noyau);
        for (const auto &c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (sans_noyau ? ", sans verrous du noyau" : ""));
            c.pose();
            VerrouInstance verrou(paths());
            EXPECT_FALSE(verrou.prend());
            EXPECT_THAT(verrou.message().toStdString(), HasSubstr("n'est pas un fichier ordinaire"));
            EXPECT_FALSE(verrou.lecture_seule());
            EXPECT_EQ(contenuFichier(dehors), "à garder\n");
            struct stat st{};
            EXPECT_EQ(::lstat(chemin.constData(), &st), 0);
            EXPECT_EQ(contenuDonnees(paths()), QStringList{"carreau.verrou"});
            ::unlink(chemin.constData());
            ::rmdir(chemin.constData());
        }
    }
}

// A data folder that refuses this program's files (a read-only disk, or
// permissions) gives no lock and says the program may only look; one that
// takes them gives the lock.
TEST_F(VerrouInstanceTest, aDataFolderRefusingWritesIsSaidReadOnly)
{
    for (const bool sans_noyau : {false, true}) {
        const SansVerrouNoyau mode(sans_noyau);
        for (const int erreur : {EROFS, EACCES}) {
            SCOPED_TRACE(std::string(sans_noyau ? "sans verrous du noyau, " : "") + std::strerror(erreur));
            FichierAtomique::refuse_ecritures(erreur);
            VerrouInstance verrou(paths());
            EXPECT_FALSE(verrou.prend());
            FichierAtomique::refuse_ecritures(0);
            EXPECT_TRUE(verrou.lecture_seule());
            EXPECT_THAT(verrou.message().toStdString(), HasSubstr("n'accepte que la lecture"));
            EXPECT_EQ(contenuDonnees(paths()), QStringList{});
        }
    }
}

// A lock or a take-over mark that names no holder, dated ahead of the
// share's clock (a folder restored with its dates, a clock set back since),
// is held as one written now: refused at once and half a minute on, taken a
// minute on, never kept until its date.
TEST_F(VerrouInstanceTest, aLockNamingNoHolderDatedAheadIsHeldNoLongerThanOneWrittenNow)
{
    const SansVerrouNoyau mode(true);
    const QByteArray chemin = QFile::encodeName(VerrouInstance::chemin(paths()));
    for (const bool marque : {false, true}) {
        for (const qint64 avance : {qint64(3600), qint64(366) * 86400}) {
            SCOPED_TRACE(std::string(marque ? "marque de reprise" : "verrou") + ", " + std::to_string(avance) + " s");
            QByteArray sans_detenteur = chemin;
            if (marque) {
                ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou"),
                             verrouDe(processus_fini(), QSysInfo::machineHostName(), QSysInfo::machineUniqueId(),
                                      QSysInfo::bootUniqueId()));
                sans_detenteur = marque_de_reprise(chemin);
                ecritFichier(QDir(racine()).relativeFilePath(QFile::decodeName(sans_detenteur)), QByteArray());
            } else {
                ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou"), QByteArray());
            }
            const timespec a_venir[2] = {{::time(nullptr) + avance, 0}, {::time(nullptr) + avance, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, sans_detenteur.constData(), a_venir, 0), 0);
            for (const int attente : {0, 30}) {
                vieillit(sans_detenteur, attente);
                VerrouInstance verrou(paths());
                EXPECT_FALSE(verrou.prend());
                EXPECT_THAT(verrou.message().toStdString(), HasSubstr("dans une minute"));
            }
            vieillit(sans_detenteur, 31);
            VerrouInstance verrou(paths());
            EXPECT_TRUE(verrou.prend()) << qPrintable(verrou.message());
            EXPECT_EQ(contenuDonnees(paths()), QStringList{"carreau.verrou"});
        }
    }
}

// The refusal of a program of another user than the lock file's owner:
// nobody where the tests run as root, else this user (the file's mode then
// refuses every access).
QString refus_d_un_autre_utilisateur(const QString &racine, const Paths &paths, bool sans_noyau)
{
    if (::geteuid() != 0) {
        VerrouInstance verrou(paths);
        EXPECT_FALSE(verrou.prend());
        return verrou.message();
    }
    QProcess autre;
    autre.setChildProcessModifier([] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(3);
    });
    autre.start(QStringLiteral(CARREAU_TIENT_VERROU), QStringList{racine} + sans_noyau_si(sans_noyau));
    autre.closeWriteChannel();
    EXPECT_TRUE(autre.waitForFinished(60000));
    EXPECT_EQ(autre.exitCode(), 1);
    return QString::fromUtf8(autre.readAllStandardError());
}

// Each refusal says what stands: a running program is to be closed; a lock
// that names no one yet, a take-over under way, a lock another user left or
// one that can't be read are not said to be a program open, and the message
// says what to do; one held until a date ahead says until when and which
// file to remove, never to wait a minute.
TEST_F(VerrouInstanceTest, theLockMessagesSayWhatStands)
{
    const QString fichier = QDir::toNativeSeparators(VerrouInstance::chemin(paths()));
    const QByteArray chemin = QFile::encodeName(VerrouInstance::chemin(paths()));
    const std::string proprietaire = "l'utilisateur " + std::string(::getpwuid(::geteuid())->pw_name);
    QDir().mkpath(paths().donnees());
    ASSERT_EQ(::chmod(QFile::encodeName(racine()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(paths().donnees()).constData(), 0777), 0);
    const auto pose_sans_acces = [&] {
        ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou"), verrouDe(processus_fini(), "PC", {}, {}));
        ASSERT_EQ(::chmod(chemin.constData(), 0), 0);
    };
    // A file naming no holder, dated two days ahead at 50 seconds past a
    // minute, that this program may not date now (a file of another user on
    // a share): free a minute later, at 50 seconds past the next minute, so
    // surely free from the minute after that one.
    const qint64 apres_demain = (::time(nullptr) + 2 * 86400) / 60 * 60 + 50;
    const std::string date = QDateTime::fromSecsSinceEpoch(apres_demain).toString("dd/MM/yyyy à HH:mm").toStdString();
    const std::string garde = "gardé une minute après cette date";
    const std::string libre = "relancé à partir du " +
                              QDateTime::fromSecsSinceEpoch(apres_demain + 70).toString("dd/MM/yyyy à HH:mm").toStdString() +
                              ", il démarre";
    const auto date_a_venir = [&](const QByteArray &fichier_vide) {
        ecritFichier(QDir(racine()).relativeFilePath(QFile::decodeName(fichier_vide)), QByteArray());
        const timespec dates[2] = {{apres_demain, 0}, {apres_demain, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, fichier_vide.constData(), dates, 0), 0);
        VerrouInstance::remplace_systeme({.date_maintenant = [](int) { return errno = EPERM, -1; }});
    };
    const auto pose_verrou_parti = [&] {
        ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou"),
                     verrouDe(processus_fini(), QSysInfo::machineHostName(), QSysInfo::machineUniqueId(),
                              QSysInfo::bootUniqueId()));
    };
    const std::string marque = fichier.toStdString() + ".reprise-";
    std::optional<AutreProgramme> ouvert;
    const struct
    {
        const char *nom;
        bool sans_noyau;
        std::function<void()> pose;
        bool autre_utilisateur;
        std::vector<std::string> dit;
        std::vector<std::string> tait;
    } cas[] = {
        {"un programme ouvert", false, [&] { ouvert.emplace(racine()); ASSERT_TRUE(ouvert->tientLeVerrou()); }, false,
         {"Carreau est déjà ouvert", "Fermez-le"}, {}},
        {"un verrou vide", true,
         [&] { ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou"), QByteArray()); }, false,
         {"ne dit pas encore qui l'a pris", "relancez Carreau dans une minute"}, {"déjà ouvert", "Fermez-le"}},
        {"une marque de reprise vide", true,
         [&] {
             pose_verrou_parti();
             ecritFichier(QDir(racine()).relativeFilePath(QFile::decodeName(marque_de_reprise(chemin))), QByteArray());
         },
         false, {"n'est plus ouvert", "sa marque de reprise", "Relancez Carreau dans une minute"},
         {"ne dit pas encore qui l'a pris", "déjà ouvert", "Fermez-le"}},
        // Held until a minute after its date: no relaunch within a minute takes it.
        {"un verrou vide daté à venir, qui ne peut pas être daté maintenant", true, [&] { date_a_venir(chemin); }, false,
         {"date à venir (le " + date + ")", "ne peut pas être ramenée à maintenant", proprietaire,
          garde, "d'ici là, même relancé", libre, "retirez le fichier " + fichier.toStdString()},
         {"dans une minute", "déjà ouvert", "Fermez-le"}},
        {"une marque de reprise vide datée à venir, qui ne peut pas être datée maintenant", true,
         [&] {
             pose_verrou_parti();
             date_a_venir(marque_de_reprise(chemin));
         },
         false,
         {"n'est plus ouvert", "sa marque de reprise " + marque, "date à venir (le " + date + ")", proprietaire,
          garde, "d'ici là, même relancé", libre, "retirez le fichier " + marque},
         {"dans une minute", "déjà ouvert", "Fermez-le"}},
        {"le verrou d'un autre utilisateur", false, pose_sans_acces, true,
         {fichier.toStdString(), proprietaire, "aucun Carreau ne tient les données", "Retirez ce fichier"},
         {"lecture seule", "déjà ouvert", "Fermez-le"}},
        {"un verrou illisible", true, pose_sans_acces, true,
         {fichier.toStdString(), "ne peut pas être lu", proprietaire, "retirez ce fichier"},
         {"déjà ouvert", "Fermez-le"}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const SansVerrouNoyau mode(c.sans_noyau);
        c.pose();
        QString message;
        if (c.autre_utilisateur) {
            message = refus_d_un_autre_utilisateur(racine(), paths(), c.sans_noyau);
        } else {
            VerrouInstance verrou(paths());
            EXPECT_FALSE(verrou.prend());
            message = verrou.message();
        }
        for (const std::string &texte : c.dit)
            EXPECT_THAT(message.toStdString(), HasSubstr(texte));
        for (const std::string &texte : c.tait)
            EXPECT_THAT(message.toStdString(), Not(HasSubstr(texte)));
        ouvert.reset();
        VerrouInstance::remplace_systeme({});
        for (const QString &reste : contenuDonnees(paths()))
            QFile::remove(cheminJoint(paths().donnees(), reste));
    }
}

// A lock whose process number another process now has (numbers come round)
// is a leftover: it names the process as it started, and that one is gone.
TEST_F(VerrouInstanceTest, aLockWhoseProcessNumberWentToAnotherProcessIsTakenOver)
{
    const SansVerrouNoyau mode(true);
    AutreProgramme autre(racine(), {QStringLiteral("--sans-verrou-noyau")});
    ASSERT_TRUE(autre.tientLeVerrou());
    EXPECT_FALSE(VerrouInstance(paths()).prend());
    QList<QByteArray> lignes = contenuFichier(VerrouInstance::chemin(paths())).split('\n');
    ASSERT_GT(lignes.size(), 5);
    lignes[5] = QByteArray::number(lignes.at(5).toLongLong() + 1);
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou"), lignes.join('\n'));
    VerrouInstance verrou(paths());
    EXPECT_TRUE(verrou.prend()) << qPrintable(verrou.message());
    autre.tue();
}

} // namespace fichier_VerrouInstanceTest
