/*
 * Starts a private CUPS scheduler under a temporary folder, with a cups-pdf queue as this
 * process's default printer, so printing tests produce PDF files. demarre writes the
 * configuration, starts cupsd (in its own mount namespace when unshare allows it, else with a
 * per-queue configuration copied into /etc/cups), waits for its socket, points CUPS_SERVER and the
 * CUPS library at it, and creates the queue with lpadmin; its error text goes into m_erreur, empty
 * on success. travaux_termines waits for the queue's jobs and returns the PDFs of those not yet
 * returned; the destructor stops cupsd and restores the environment.
 */
#include "support/FileCupsPrivee.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace {

// The scheduler, the PDF backend and its PPD; demarre refuses to start when any one is missing.
const QString CUPSD = QStringLiteral("/usr/sbin/cupsd");
const QString BACKEND = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString PPD = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

// Checks `condition` every few milliseconds, serving events meanwhile, until
// it holds or `delai_ms` has passed.
bool attend_que(const std::function<bool()> &condition, int delai_ms)
{
    const QDeadlineTimer fin(delai_ms);
    while (!condition()) {
        if (fin.hasExpired())
            return false;
        // A short local event loop rather than a sleep, so that queued events and the QProcess's
        // state changes are served while waiting.
        QEventLoop boucle;
        QTimer::singleShot(20, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    return true;
}

bool ecrit(const QString &chemin, const QString &contenu)
{
    QFile f(chemin);
    // False when the file cannot be opened or not all of the UTF-8 bytes are written.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenu.toUtf8()) == contenu.toUtf8().size();
}

// Every job of one queue, in all states, fetched at construction and freed when it goes out of
// scope.
struct Travaux
{
    Travaux(const QString &file) { n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, file.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL); }
    ~Travaux() { cupsFreeJobs(n, jobs); }
    cups_job_t *jobs = nullptr;
    int n = 0;
};

} // namespace

FileCupsPrivee::FileCupsPrivee()
{
    m_erreur = demarre();
}

QString FileCupsPrivee::impossible_ici()
{
    // The check runs before anything is created, so an unprivileged run gets the reason and no
    // scheduler.
    if (geteuid() != 0)
        return QStringLiteral("file d'impression privée : le pilote cups-pdf (mode 0700, propriétaire root) ne tourne "
                              "que sous un ordonnanceur lancé en administrateur ; lancez les tests en administrateur "
                              "(sudo scripts/test)");
    return QString();
}

QString FileCupsPrivee::demarre()
{
    if (const QString impossible = impossible_ici(); !impossible.isEmpty())
        return impossible;
    for (const QString &f : {CUPSD, BACKEND, PPD})
        if (!QFileInfo::exists(f))
            return QStringLiteral("%1 is missing (packages cups and printer-driver-cups-pdf)").arg(f);
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");

    const QString d = m_dir.path();
    // "sortie" takes cups-pdf's PDFs, "spool-pdf" its spool; the others are the scheduler's own
    // folders named in cups-files.conf.
    for (const char *sous : {"conf", "spool", "tmp", "cache", "state", "log", "run", "sortie", "spool-pdf"})
        QDir(d).mkpath(QString::fromLatin1(sous));
    // The filters run as the scheduler's user "lp": they go through the
    // folder and write their temporary files in tmp.
    ::chmod(QFile::encodeName(d).constData(), 0755);
    ::chmod(QFile::encodeName(d + "/tmp").constData(), 01777);
    // The pid in the queue's name keeps two test processes running at once on distinct queues.
    m_file = QStringLiteral("Carreau_%1").arg(QCoreApplication::applicationPid());
    m_socket = d + "/run/cups.sock";
    m_sortie = d + "/sortie";

    const QString conf = d + "/conf";
    // The writes short-circuit: the first one that fails stops the rest. cupsd.conf listens only
    // on the private socket and its policy allows every request; cups-pdf.conf sends output to
    // "sortie".
    const bool ok = ecrit(conf + "/cups-files.conf", QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\n"
                                                                    "TempDir %1/tmp\nCacheDir %1/cache\n"
                                                                    "StateDir %1/state\nAccessLog %1/log/access_log\n"
                                                                    "ErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                                                    "FileDevice No\nSystemGroup root\n")
                                                         .arg(d))
                    && ecrit(conf + "/cupsd.conf", QStringLiteral("Listen %1\nBrowsing No\nWebInterface No\n"
                                                                  "LogLevel info\nDefaultAuthType None\n"
                                                                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                                  "  </Limit>\n</Policy>\n")
                                                       .arg(m_socket))
                    && ecrit(conf + "/cups-pdf.conf", QStringLiteral("Out %1\nAnonDirName %1\nSpool %2/spool-pdf\nLog %2/log\n")
                                                          .arg(m_sortie, d));
    if (!ok)
        return QStringLiteral("the scheduler's configuration cannot be written in %1").arg(conf);

    // A mount namespace of its own, where our cups-pdf.conf stands in place of the system's.
    QString uri = QStringLiteral("cups-pdf:/");
    // A trial `unshare -m ... true` checks that a private mount namespace can be made here before
    // cupsd depends on one.
    QProcess essai;
    essai.start(QStringLiteral("unshare"), {"-m", "--propagation", "private", "true"});
    const bool espace_propre = essai.waitForFinished(10000) && essai.exitStatus() == QProcess::NormalExit && essai.exitCode() == 0;
    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    m_cupsd.setStandardOutputFile(d + "/log/cupsd.out");
    const QStringList cupsd_args = {"-f", "-c", conf + "/cupsd.conf", "-s", conf + "/cups-files.conf"};
    if (espace_propre) {
        // Inside the namespace sh binds our cups-pdf.conf over the system's, then execs cupsd; $0
        // is that configuration and "$@" is cupsd with its arguments, and private propagation
        // keeps the bind away from the rest of the machine.
        m_cupsd.start(QStringLiteral("unshare"),
                      QStringList{"-m", "--propagation", "private", "sh", "-c",
                                  "mount --bind \"$0\" /etc/cups/cups-pdf.conf && exec \"$@\"", conf + "/cups-pdf.conf", CUPSD}
                          + cupsd_args);
    } else {
        // No namespace: the queue reads cups-pdf-<queue>.conf, named after it.
        m_conf_etc = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(m_file);
        // QFile::copy does not overwrite, so it also fails when the file already exists; clearing
        // m_conf_etc keeps the destructor from removing a file it did not create.
        if (!QFile::copy(conf + "/cups-pdf.conf", m_conf_etc)) {
            m_conf_etc.clear();
            return QStringLiteral("no mount namespace (unshare -m: %1) and /etc/cups cannot take the queue's "
                                  "cups-pdf configuration")
                .arg(QString::fromLocal8Bit(essai.readAllStandardError()).trimmed());
        }
        // The URI becomes "cups-pdf:/Carreau_<pid>", which makes the backend read that queue's
        // configuration.
        uri += m_file;
        m_cupsd.start(CUPSD, cupsd_args);
    }
    if (!m_cupsd.waitForStarted(10000))
        return QStringLiteral("cupsd does not start: %1").arg(m_cupsd.errorString());
    // Ready once the socket exists; an exit of cupsd ends the wait early and is reported with the
    // tail of its logs.
    if (!attend_que([this] { return QFileInfo::exists(m_socket) || m_cupsd.state() == QProcess::NotRunning; }, 20000)
        || m_cupsd.state() == QProcess::NotRunning)
        return QStringLiteral("cupsd does not listen on %1: %2").arg(m_socket, journal());

    // The process prints to this scheduler alone, on its default printer.
    m_serveur_avant = qgetenv("CUPS_SERVER");
    // Set before the switch so the destructor restores the environment only when it was changed.
    m_serveur_change = true;
    qputenv("CUPS_SERVER", m_socket.toUtf8());
    // LPDEST and PRINTER would override the default destination, so they are removed.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    cupsSetServer(m_socket.toUtf8().constData());

    // -E enables the queue and makes it accept jobs, -v gives its device URI, -P its PPD.
    QString refus = lance(QStringLiteral("lpadmin"), {"-p", m_file, "-E", "-v", uri, "-P", PPD,
                                                     // poppler's cairo output keeps the text readable in the PDF
                                                     "-o", "pdftops-renderer-default=pdftocairo"});
    // The queue is made the default only once it exists; the first refusal is what demarre
    // returns.
    if (refus.isEmpty())
        refus = lance(QStringLiteral("lpadmin"), {"-d", m_file});
    return refus;
}

FileCupsPrivee::~FileCupsPrivee()
{
    arrete();
    // Only when demarre got as far as changing the server; cupsSetServer(nullptr) sends the
    // library back to its default.
    if (m_serveur_change) {
        if (m_serveur_avant.isNull())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", m_serveur_avant);
        cupsSetServer(nullptr);
    }
    if (!m_conf_etc.isEmpty())
        QFile::remove(m_conf_etc);
}

void FileCupsPrivee::arrete()
{
    if (m_cupsd.state() == QProcess::NotRunning)
        return;
    // SIGTERM first; a kill only when cupsd has not ended after 20 seconds.
    m_cupsd.terminate();
    if (!m_cupsd.waitForFinished(20000)) {
        m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }
}

QString FileCupsPrivee::lance(const QString &programme, const QStringList &arguments) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Each tool talks to the private scheduler whatever the parent's environment holds.
    env.insert(QStringLiteral("CUPS_SERVER"), m_socket);
    p.setProcessEnvironment(env);
    p.start(programme, arguments);
    // A timeout, a crash or a non-zero exit all count as a refusal, reported with the tool's
    // stderr.
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1 %2 fails: %3 %4")
            .arg(programme, arguments.join(' '), QString::fromLocal8Bit(p.readAllStandardError()), p.errorString());
    return QString();
}

QString FileCupsPrivee::journal() const
{
    QString texte;
    for (const QString &f : QDir(m_dir.path() + "/log").entryList(QDir::Files)) {
        QFile fichier(m_dir.path() + "/log/" + f);
        if (!fichier.open(QIODevice::ReadOnly))
            continue;
        QStringList lignes = QString::fromUtf8(fichier.readAll()).split(QLatin1Char('\n'));
        // Lines containing "Limiting Get-Jobs" are dropped, so the last 40 lines kept show other
        // entries.
        lignes.removeIf([](const QString &l) { return l.contains(QLatin1String("Limiting Get-Jobs")); });
        texte += QStringLiteral("--- %1\n%2\n").arg(f, lignes.mid(std::max<qsizetype>(0, lignes.size() - 40)).join('\n'));
    }
    return texte;
}

int FileCupsPrivee::nb_travaux() const
{
    cups_job_t *jobs = nullptr;
    // A null destination counts the jobs of every queue on the current server, unlike Travaux,
    // which asks for one queue.
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(n, jobs);
    return n;
}

QStringList FileCupsPrivee::travaux_termines()
{
    // IPP job states from stopped upwards (stopped, canceled, aborted, completed) count as ended;
    // an empty queue passes at once, and the wait gives up after 60 seconds.
    const bool fini = attend_que(
        [this] {
            const Travaux t(m_file);
            return std::all_of(t.jobs, t.jobs + t.n, [](const cups_job_t &j) { return j.state >= IPP_JSTATE_STOPPED; });
        },
        60000);
    EXPECT_TRUE(fini) << "the queue's jobs do not end\n" << journal().toStdString();

    QList<int> nouveaux;
    {
        const Travaux t(m_file);
        for (int i = 0; i < t.n; ++i) {
            // Jobs returned by an earlier call are skipped, so each call returns only the PDFs of
            // new ones.
            if (t.jobs[i].id <= m_dernier_travail)
                continue;
            EXPECT_EQ(t.jobs[i].state, IPP_JSTATE_COMPLETED) << "job " << t.jobs[i].id << " did not print\n"
                                                            << journal().toStdString();
            nouveaux.append(t.jobs[i].id);
        }
    }
    // Sorted by id, so the files come in the order the jobs were submitted.
    std::sort(nouveaux.begin(), nouveaux.end());
    QStringList fichiers;
    for (int id : nouveaux) {
        // cups-pdf names its file "<title>-job_<id>.pdf".
        const QStringList f = QDir(m_sortie).entryList({QStringLiteral("*-job_%1.pdf").arg(id)}, QDir::Files);
        EXPECT_EQ(f.size(), 1) << "job " << id << " left no PDF\n" << journal().toStdString();
        if (!f.isEmpty())
            fichiers.append(m_sortie + "/" + f.first());
        // Advanced even when no PDF was found, so a missing file is reported once only.
        m_dernier_travail = std::max(m_dernier_travail, id);
    }
    return fichiers;
}

void FileCupsPrivee::commande(const QString &programme, const QStringList &arguments)
{
    // The queue's name goes last; a refusal adds a non-fatal failure to the running test.
    const QString refus = lance(programme, arguments + QStringList{m_file});
    EXPECT_TRUE(refus.isEmpty()) << refus.toStdString();
}
