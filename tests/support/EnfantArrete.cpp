#include "support/EnfantArrete.h"

#include "common/PointDArret.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

constexpr int ATTENTE_MAX_MS = 120000;

bool un_seul_fil() { return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() == 1; }

// The failed assertions of the running test from the `depuis`-th part on.
bool echec_depuis(int depuis)
{
    const ::testing::TestResult *r = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (int i = depuis; i < r->total_part_count(); ++i)
        if (r->GetTestPartResult(i).failed())
            return true;
    return false;
}

int parts_du_test() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

// The forked child's side: never returns.
[[noreturn]] void joue_dans_l_enfant(const std::function<void()> &corps, const QList<QPair<QString, QString>> &env, int k)
{
    for (const auto &[nom, valeur] : env)
        qputenv(nom.toLocal8Bit().constData(), valeur.toLocal8Bit());
    qputenv("CARREAU_ARRET_ETAPE", QByteArray::number(k));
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
#if defined(__SANITIZE_ADDRESS__)
    // As a child started afresh would at its exit.
    if (!echec && __lsan_do_recoverable_leak_check() != 0)
        echec = true;
#endif
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::_exit(echec ? 1 : 0);
}

bool lance_par_fork(const std::function<void()> &corps, const QList<QPair<QString, QString>> &env, int k)
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork impossible";
        return false;
    }
    if (pid == 0)
        joue_dans_l_enfant(corps, env, k);

    int statut = 0;
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd >= 0) {
        pollfd p{pidfd, POLLIN, 0};
        int n;
        do
            n = ::poll(&p, 1, ATTENTE_MAX_MS);
        while (n < 0 && errno == EINTR);
        ::close(pidfd);
        if (n == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &statut, 0);
            ADD_FAILURE() << "l'enfant ne finit pas";
            return false;
        }
    }
    while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(statut))
        return true;
    EXPECT_EQ(WEXITSTATUS(statut), 0);
    return false;
}

bool lance_par_exec(const QString &filtre, const QList<QPair<QString, QString>> &env, int k)
{
    QProcess enfant;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const auto &[nom, valeur] : env)
        e.insert(nom, valeur);
    e.insert("CARREAU_ARRET_ETAPE", QString::number(k));
    enfant.setProcessEnvironment(e);
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filtre});
    EXPECT_TRUE(enfant.waitForFinished(ATTENTE_MAX_MS));
    if (enfant.exitStatus() == QProcess::CrashExit)
        return true;
    EXPECT_EQ(enfant.exitCode(), 0) << enfant.readAllStandardOutput().toStdString();
    return false;
}

} // namespace

bool lance_enfant_arrete(const QString &filtre, const std::function<void()> &corps,
                         const QList<QPair<QString, QString>> &env, int k)
{
    if (un_seul_fil())
        return lance_par_fork(corps, env, k);
    return lance_par_exec(filtre, env, k);
}
