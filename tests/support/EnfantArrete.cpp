/*
 * Runs a crash test's body in a child process armed to die at its k-th writing step, and reads
 * back how it ended. A single-threaded parent forks; otherwise this binary is started again on the
 * test that enregistre_enfant_arrete recorded for the body, and that test calls
 * joue_enfant_arrete. Either way the child runs joue, which arms PointDArret, runs the body and,
 * when nothing failed, writes its step count into the file named by CARREAU_ETAPES_FAITES.
 * lance_enfant_arrete turns the exit status and that file into a FinEnfant, which verifie_arret
 * judges against the clean run's count.
 */
#include "support/EnfantArrete.h"

#include "common/PointDArret.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Two minutes: a child still running then is killed and reported as never ending.
constexpr int ATTENTE_MAX_MS = 120000;
// The file where a child that ran to its end writes the steps it passed.
const char *const ETAPES_FAITES = "CARREAU_ETAPES_FAITES";

// Body to "Suite.Name", filled by the static initialisers that TEST_ENFANT_ARRETE declares, before
// any test runs.
QHash<CorpsEnfant, QString> &tests_enfants()
{
    static QHash<CorpsEnfant, QString> tests;
    return tests;
}

// fork copies only the calling thread, so forking is chosen only when /proc/self/task lists a
// single one.
bool un_seul_fil() { return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() == 1; }

// The parts recorded so far, so that joue judges only the assertions the body adds.
int parts_du_test() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

// The failed assertions of the running test from the `depuis`-th part on.
bool echec_depuis(int depuis)
{
    const ::testing::TestResult *r = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = depuis; i < r->total_part_count(); ++i)
        if (r->GetTestPartResult(i).failed())
            return true;
    return false;
}

// Runs the body armed at its k-th step; false when it failed (an exception
// or a failed assertion). Having run to its end, it writes its steps.
bool joue(CorpsEnfant corps, long k)
{
    // Taken before the body runs: failed assertions in gtest throw nothing and are only found
    // among these parts afterwards.
    const int depuis = parts_du_test();
    PointDArret::arme(k);
    bool echec = false;
    try {
        corps();
    } catch (const std::exception &e) {
        std::cerr << "exception dans l'enfant : " << e.what() << std::endl;
        echec = true;
    } catch (...) {
        std::cerr << "exception dans l'enfant" << std::endl;
        echec = true;
    }
    echec = echec || echec_depuis(depuis);
    QFile etapes(QString::fromLocal8Bit(qgetenv(ETAPES_FAITES)));
    // The count is written only after a clean run; a file that cannot be written turns it into a
    // failure, and the parent then keeps etapes at -1.
    if (!echec && (!etapes.open(QIODevice::WriteOnly) || etapes.write(QByteArray::number(PointDArret::nombre())) < 0))
        echec = true;
    return !echec;
}

// The forked child's side: never returns.
[[noreturn]] void joue_dans_l_enfant(CorpsEnfant corps, const QList<QPair<QString, QString>> &env, int k)
{
    for (const auto &[nom, valeur] : env)
        qputenv(nom.toLocal8Bit().constData(), valeur.toLocal8Bit());
    // The forked child sets the variables in its own environment, so the body reads them just as a
    // freshly started child would.
    qputenv("CARREAU_ARRET_ETAPE", QByteArray::number(k));
    bool echec = !joue(corps, k);
#if defined(__SANITIZE_ADDRESS__)
    // As a child started afresh would at its exit.
    if (!echec && __lsan_do_recoverable_leak_check() != 0)
        echec = true;
#endif
    // _exit skips stdio's own flushing and static destructors, so every buffer is flushed by hand
    // first; exit code 1 marks a failure.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(echec ? 1 : 0);
}

// Waits for the child; its status, or none when it never ends (then killed).
std::optional<int> attend(pid_t pid)
{
    int statut = 0;
    // A pidfd lets poll wait for the child's end with a time limit; where pidfd_open fails,
    // waitpid below waits without one.
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd p{pidfd, POLLIN, 0};
        int n;
        do
            n = ::poll(&p, 1, ATTENTE_MAX_MS);
        while (n < 0 && errno == EINTR);
        ::close(pidfd);
        // Timed out: the child is killed and reaped so that it leaves no zombie.
        if (n == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &statut, 0);
            return std::nullopt;
        }
    }
    // Reaps the child, retrying when a signal interrupts the wait.
    while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
    }
    return statut;
}

std::optional<int> lance_par_fork(CorpsEnfant corps, const QList<QPair<QString, QString>> &env, int k)
{
    // Flushing before fork keeps buffered output from being written twice, once by each process.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork impossible";
        return std::nullopt;
    }
    if (pid == 0)
        joue_dans_l_enfant(corps, env, k);
    return attend(pid);
}

// Its output goes to `sortie`, shown when it fails.
std::optional<int> lance_par_exec(CorpsEnfant corps, const QList<QPair<QString, QString>> &env, int k,
                                  const QString &sortie)
{
    const QString test = tests_enfants().value(corps);
    if (test.isEmpty()) {
        // Without a registered test there is nothing to start again, so the child cannot run.
        ADD_FAILURE() << "aucun test TEST_ENFANT_ARRETE pour ce corps";
        return std::nullopt;
    }
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const auto &[nom, valeur] : env)
        e.insert(nom, valeur);
    e.insert("CARREAU_ARRET_ETAPE", QString::number(k));
    // textes owns the bytes that envp points into; both must live until posix_spawn has run.
    std::vector<QByteArray> textes;
    for (const QString &kv : e.toStringList())
        textes.push_back(kv.toLocal8Bit());
    std::vector<char *> envp;
    for (QByteArray &t : textes)
        envp.push_back(t.data());
    envp.push_back(nullptr);
    QByteArray programme = QFile::encodeName(QCoreApplication::applicationFilePath());
    QByteArray filtre = ("--gtest_filter=" + test).toLocal8Bit();
    // The filter makes the new process run only the test registered for this body.
    char *argv[] = {programme.data(), filtre.data(), nullptr};
    std::cout.flush();
    std::fflush(nullptr);
    const QByteArray fichier_sortie = QFile::encodeName(sortie);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, fichier_sortie.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0600);
    pid_t pid = 0;
    const int erreur = ::posix_spawn(&pid, programme.constData(), &actions, nullptr, argv, envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    if (erreur != 0) {
        ADD_FAILURE() << "l'enfant ne démarre pas";
        return std::nullopt;
    }
    // A timed-out exec'd child is killed like a forked one.
    return attend(pid);
}

} // namespace

bool enregistre_enfant_arrete(CorpsEnfant corps, const char *test)
{
    tests_enfants().insert(corps, QString::fromLatin1(test));
    return true;
}

void joue_enfant_arrete(CorpsEnfant corps)
{
    if (!qEnvironmentVariableIsSet(ETAPES_FAITES))
        GTEST_SKIP() << "lancé par un test d'arrêt brutal seulement";
    // A child started afresh finds its step number in CARREAU_ARRET_ETAPE, set by lance_par_exec.
    const bool ok = joue(corps, qEnvironmentVariableIntValue("CARREAU_ARRET_ETAPE"));
    EXPECT_TRUE(ok);
}

FinEnfant lance_enfant_arrete(CorpsEnfant corps, const QList<QPair<QString, QString>> &env, int k)
{
    SCOPED_TRACE(QStringLiteral("enfant arrêté à l'étape %1").arg(k).toStdString());
    // The folder and the steps and output files in it are removed when this function returns.
    QTemporaryDir dossier;
    const QString etapes = dossier.filePath(QStringLiteral("etapes"));
    QList<QPair<QString, QString>> variables = env;
    variables.append({QString::fromLatin1(ETAPES_FAITES), etapes});
    const QString sortie = dossier.filePath(QStringLiteral("sortie"));
    const std::optional<int> statut =
        un_seul_fil() ? lance_par_fork(corps, variables, k) : lance_par_exec(corps, variables, k, sortie);
    FinEnfant fin;
    if (!statut) {
        ADD_FAILURE() << "l'enfant ne finit pas";
        return fin;
    }
    // Only SIGKILL is the planned stop at step k; any other signal fails the test and leaves tue
    // false.
    if (WIFSIGNALED(*statut)) {
        fin.tue = WTERMSIG(*statut) == SIGKILL;
        EXPECT_EQ(WTERMSIG(*statut), SIGKILL) << "l'enfant est mort du signal " << strsignal(WTERMSIG(*statut))
                                              << ", pas tué à son étape";
        return fin;
    }
    QFile sa_sortie(sortie);
    // Shows the last 3000 bytes of the output; only an exec'd child writes into `sortie`, so after
    // a forked one the text is empty.
    EXPECT_EQ(WEXITSTATUS(*statut), 0) << "l'enfant a échoué\n"
                                       << (sa_sortie.open(QIODevice::ReadOnly) ? sa_sortie.readAll().right(3000).toStdString()
                                                                               : std::string());
    QFile f(etapes);
    // etapes is read only after a zero exit; otherwise it stays -1.
    if (WEXITSTATUS(*statut) == 0 && f.open(QIODevice::ReadOnly))
        fin.etapes = f.readAll().toLong();
    return fin;
}

void verifie_arret(const FinEnfant &fin, long k, long etapes_propres)
{
    // Example: a clean run of 5 steps; k from 1 to 5 must die by SIGKILL, while k = 0 or k = 6
    // must run on to the end with etapes equal to 5.
    if (k >= 1 && k <= etapes_propres) {
        EXPECT_TRUE(fin.tue) << "l'enfant n'est pas tué à l'étape " << k << " (fini après " << fin.etapes << " étapes)";
    } else {
        EXPECT_FALSE(fin.tue) << "l'enfant est tué à l'étape " << k << ", après les " << etapes_propres
                              << " étapes du déroulement propre";
        EXPECT_EQ(fin.etapes, etapes_propres) << "l'enfant ne va pas au bout";
    }
}
