#include "common/VerrouInstance.h"

#include "common/FichierAtomique.h"
#include "common/FichierEndommage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <set>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// When the process `pid` started, in clock ticks since the boot: with the
// process number and the boot, what tells one process from a later one given
// the same number. Empty where the system does not say.
QByteArray depart_processus(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray texte = stat.readAll();
    // The fields after the program's name (in brackets), from the third on.
    const QList<QByteArray> champs = texte.mid(texte.lastIndexOf(')') + 1).trimmed().split(' ');
    return champs.size() > 19 ? champs.at(19) : QByteArray();
}

// Who wrote a lock file: its lines are the process, the program, the machine's
// name, the machine's identity, the boot's identity and when the process
// started (the last three may be missing from a lock of an older version).
struct Detenteur
{
    qint64 pid = 0;
    QString programme;
    QString machine;
    QByteArray id_machine;
    QByteArray demarrage;
    QByteArray depart;
    QDateTime depuis;

    bool lisible() const { return pid > 0; }
    bool autre_machine() const
    {
        if (!machine.isEmpty() && machine != QSysInfo::machineHostName())
            return true;
        const QByteArray ici = QSysInfo::machineUniqueId();
        return !id_machine.isEmpty() && !ici.isEmpty() && id_machine != ici;
    }
    // Written during an earlier boot of this machine: its process is gone,
    // whatever process now has its number.
    bool boot_precedent() const { return !demarrage.isEmpty() && demarrage != QSysInfo::bootUniqueId(); }
};

Detenteur lit(int fd)
{
    QByteArray texte;
    char tampon[1024];
    for (off_t pos = 0; texte.size() < 8192;) {
        const ssize_t n = ::pread(fd, tampon, sizeof tampon, pos);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        texte.append(tampon, n);
        pos += n;
    }
    Detenteur d;
    const QList<QByteArray> lignes = texte.split('\n');
    if (lignes.size() < 3)
        return d;
    bool ok = false;
    d.pid = lignes.at(0).trimmed().toLongLong(&ok);
    if (!ok)
        d.pid = 0;
    d.programme = QString::fromUtf8(lignes.at(1));
    d.machine = QString::fromUtf8(lignes.at(2));
    if (lignes.size() > 3)
        d.id_machine = lignes.at(3).trimmed();
    if (lignes.size() > 4)
        d.demarrage = lignes.at(4).trimmed();
    if (lignes.size() > 5)
        d.depart = lignes.at(5).trimmed();
    struct stat st{};
    if (::fstat(fd, &st) == 0)
        d.depuis = QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec);
    return d;
}

QByteArray contenu_de_ce_programme()
{
    return QByteArray::number(qint64(::getpid())) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n'
        + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
        + QSysInfo::bootUniqueId() + '\n' + depart_processus(::getpid()) + '\n';
}

// The open file is still the one the path names (its holder did not remove it
// in between).
bool meme_fichier(int fd, const QByteArray &chemin)
{
    struct stat ouvert{}, nomme{};
    return ::fstat(fd, &ouvert) == 0 && ::stat(chemin.constData(), &nomme) == 0 && ouvert.st_dev == nomme.st_dev
        && ouvert.st_ino == nomme.st_ino;
}

bool processus_vivant(qint64 pid) { return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM); }

bool ecrit(int fd, const QByteArray &contenu)
{
    if (::ftruncate(fd, 0) != 0)
        return false;
    for (qsizetype fait = 0; fait < contenu.size();) {
        const ssize_t n = ::pwrite(fd, contenu.constData() + fait, contenu.size() - fait, fait);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        fait += n;
    }
    return ::fsync(fd) == 0;
}

bool &verrous_noyau_refuses()
{
    static bool refuses = false;
    return refuses;
}

VerrouInstance::Systeme &verrou_systeme()
{
    static VerrouInstance::Systeme s;
    return s;
}

int &verrou_age_reste()
{
    static int secondes = 60;
    return secondes;
}

int lien_systeme(const char *de, const char *vers)
{
    return verrou_systeme().link ? verrou_systeme().link(de, vers) : ::link(de, vers);
}

int date_maintenant_systeme(int fd)
{
    return verrou_systeme().date_maintenant ? verrou_systeme().date_maintenant(fd) : ::futimens(fd, nullptr);
}

// A copy runs: a step may replace the seams, itself included.
void verrou_etape(std::function<void()> etape)
{
    if (etape)
        etape();
}

// The lock's own files, never through a link; a data root that refuses
// writes (tests) refuses their creation as the disk would.
int ouvre_fichier_verrou(const QByteArray &chemin, int drapeaux)
{
    if ((drapeaux & (O_CREAT | O_RDWR)) && FichierAtomique::ecritures_refusees()) {
        errno = FichierAtomique::ecritures_refusees();
        return -1;
    }
    return ::open(chemin.constData(), drapeaux | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0644);
}

int temporaire_verrou(QByteArray &modele)
{
    if (FichierAtomique::ecritures_refusees()) {
        errno = FichierAtomique::ecritures_refusees();
        return -1;
    }
    return ::mkostemp(modele.data(), O_CLOEXEC);
}

bool fichier_ordinaire(int fd)
{
    struct stat st{};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// How a file naming no holder stands against the file system's clock, read
// on this program's own file just written there (`recent`): no clock of
// another machine is compared. It is a leftover once that clock shows it
// older than any write of a lock takes. One dated ahead of that clock (a
// folder restored with its dates, a clock set back since) is dated now, so
// that it is held as long as a file written now, never until its date;
// `AVenir` when it could not be dated so (`erreur` says why).
enum class AgeReste { Recent, Ancien, AVenir };

AgeReste age_reste(int fd, const struct stat &fichier, int recent, int *erreur = nullptr)
{
    struct stat maintenant{};
    if (::fstat(recent, &maintenant) != 0)
        return AgeReste::Recent;
    const qint64 age = qint64(maintenant.st_mtim.tv_sec) - qint64(fichier.st_mtim.tv_sec);
    if (age < 0) {
        if (date_maintenant_systeme(fd) == 0)
            return AgeReste::Recent;
        if (erreur)
            *erreur = errno;
        return AgeReste::AVenir;
    }
    return age >= verrou_age_reste() ? AgeReste::Ancien : AgeReste::Recent;
}

// The lock files this process holds without kernel locks: a lock file that
// names this process is live only when it is one of them.
std::set<QByteArray> &tenus_ici()
{
    static std::set<QByteArray> tenus;
    return tenus;
}

// 0 when the kernel lock on `fd` is taken, else the errno. A call
// interrupted by a signal says nothing of the holder: it is made again.
int verrou_noyau(int fd)
{
    if (verrous_noyau_refuses())
        return ENOLCK;
    for (;;) {
        const int r = verrou_systeme().flock ? verrou_systeme().flock(fd, LOCK_EX | LOCK_NB)
                                             : ::flock(fd, LOCK_EX | LOCK_NB);
        if (r == 0)
            return 0;
        if (errno != EINTR)
            return errno;
    }
}

// Makes `cible` the file `temporaire` holds, only where no file is: 0, or the
// errno (EEXIST when a file is there). A link is made whole at once; where
// the file system has no links, an exclusive creation written afterwards.
int cree_exclusif(const QByteArray &temporaire, const QByteArray &cible, const QByteArray &contenu)
{
    if (lien_systeme(temporaire.constData(), cible.constData()) == 0)
        return 0;
    const int erreur = errno;
    struct stat st{};
    // A network share may lose the answer of a link it made.
    if (erreur != EEXIST && ::stat(temporaire.constData(), &st) == 0 && st.st_nlink == 2)
        return 0;
    if (erreur != EPERM && erreur != EOPNOTSUPP && erreur != ENOSYS && erreur != EMLINK)
        return erreur;
    const int fd = ouvre_fichier_verrou(cible, O_RDWR | O_CREAT | O_EXCL);
    if (fd < 0)
        return errno;
    verrou_etape(verrou_systeme().fichier_cree);
    const bool ecrit_entier = ecrit(fd, contenu);
    ::close(fd);
    if (ecrit_entier)
        return 0;
    ::unlink(cible.constData());
    return EIO;
}

// The holder `d`, still running on this machine.
bool detenteur_vivant(const Detenteur &d, const QByteArray &nom)
{
    if (!d.lisible() || d.autre_machine() || d.boot_precedent())
        return false;
    if (d.pid == ::getpid())
        return tenus_ici().count(nom) > 0;
    if (!processus_vivant(d.pid))
        return false;
    // A process that got the number of a gone holder is not it.
    const QByteArray depart = d.depart.isEmpty() ? QByteArray() : depart_processus(d.pid);
    return depart.isEmpty() || depart == d.depart;
}

Detenteur lit_chemin(const QByteArray &nom)
{
    const int fd = ouvre_fichier_verrou(nom, O_RDONLY);
    if (fd < 0)
        return {};
    const Detenteur d = fichier_ordinaire(fd) ? lit(fd) : Detenteur{};
    ::close(fd);
    return d;
}

QString message_deja_ouvert(const QString &dossier, const QString &fichier, const Detenteur &d)
{
    QString detenteur;
    if (d.lisible() && !d.autre_machine())
        detenteur = QStringLiteral(" (programme %1, processus %2, depuis le %3 ; verrou %4)")
                        .arg(d.programme)
                        .arg(d.pid)
                        .arg(d.depuis.toString(QStringLiteral("dd/MM/yyyy à HH:mm")), fichier);
    return QStringLiteral("Carreau est déjà ouvert sur les données %1%2. Fermez-le avant de le rouvrir : "
                          "deux programmes ouverts sur les mêmes concours effaceraient des résultats.")
        .arg(dossier, detenteur);
}

// The wait before a lock that names no holder is a leftover, in words.
QString delai_reste()
{
    const int secondes = verrou_age_reste();
    return secondes == 60 ? QStringLiteral("une minute") : QStringLiteral("%1 secondes").arg(secondes);
}

QString nom_utilisateur(uid_t uid)
{
    struct passwd pw{};
    struct passwd *trouve = nullptr;
    char tampon[4096];
    if (::getpwuid_r(uid, &pw, tampon, sizeof tampon, &trouve) == 0 && trouve)
        return QString::fromLocal8Bit(pw.pw_name);
    return QStringLiteral("n° %1").arg(uid);
}

// What the disk answered of the lock file itself.
QString cause_fichier(int erreur)
{
    return erreur == EACCES || erreur == EPERM ? QStringLiteral("l'accès au fichier est refusé")
                                               : cause_erreur_disque(erreur);
}

// The user the file at `chemin` belongs to; "" when it can't be looked at.
QString proprietaire(const QByteArray &chemin)
{
    struct stat st{};
    return ::lstat(chemin.constData(), &st) == 0 ? nom_utilisateur(st.st_uid) : QString();
}

// A lock that names no holder yet: a program may be writing it, or one that
// stopped left it so; none is known to run.
QString message_sans_detenteur(const QString &dossier, const QString &fichier)
{
    return QStringLiteral("Le verrou %1 des données %2 ne dit pas encore qui l'a pris : un Carreau est en train de "
                          "l'écrire en démarrant, ou un Carreau arrêté l'a laissé vide ou à moitié écrit. Il est "
                          "gardé %3 à partir de sa date : relancez Carreau dans %3 ; s'il est resté ainsi, il "
                          "sera repris.")
        .arg(fichier, dossier, delai_reste());
}

// A file naming no holder dated ahead of the share's clock, which could not
// be dated now: until when it is held, why, and who may remove it.
QString date_a_venir(const QByteArray &nom, const struct stat &st, int erreur)
{
    const QString a_qui = proprietaire(nom);
    // Once its date is passed it reads as written then, so it is held for as
    // long as a lock just written: until its date plus that delay. The
    // message gives the minute from which it is surely free, rounded up: a
    // relaunch in the minute it names, before the second it is free, would
    // still be refused.
    const QString format = QStringLiteral("dd/MM/yyyy à HH:mm");
    const qint64 libre = st.st_mtim.tv_sec + verrou_age_reste();
    const qint64 minute_libre = (libre + 59) / 60 * 60;
    return QStringLiteral("porte une date à venir (le %1), qui ne peut pas être ramenée à maintenant (%2%3) : ce "
                          "fichier est gardé %4 après cette date, comme un fichier qu'un Carreau écrirait encore, et "
                          "Carreau ne démarre pas sur ces données d'ici là, même relancé ; relancé à partir du %5, "
                          "il démarre")
        .arg(QDateTime::fromSecsSinceEpoch(st.st_mtim.tv_sec).toString(format), cause_fichier(erreur),
             a_qui.isEmpty() ? QString() : QStringLiteral(" ; il appartient à l'utilisateur %1").arg(a_qui),
             delai_reste(), QDateTime::fromSecsSinceEpoch(minute_libre).toString(format));
}

// Removing a file of the lock, by this user or by its owner.
QString retirez(const QByteArray &nom)
{
    const QString a_qui = proprietaire(nom);
    return QStringLiteral("retirez le fichier %1%2")
        .arg(QDir::toNativeSeparators(QFile::decodeName(nom)),
             a_qui.isEmpty() ? QString()
                             : QStringLiteral(" (ou faites-le retirer par l'utilisateur %1 ou un administrateur)").arg(a_qui));
}

// The same, dated ahead of the share's clock and not to be dated now.
QString message_date_a_venir(const QString &dossier, const QString &fichier, const QByteArray &nom,
                             const struct stat &st, int erreur)
{
    return QStringLiteral("Le verrou %1 des données %2 ne dit pas qui l'a pris et %3. Si aucun Carreau n'est ouvert "
                          "sur ces données, %4, puis relancez Carreau.")
        .arg(fichier, dossier, date_a_venir(nom, st, erreur), retirez(nom));
}

// A lock this user may not read: whether a program holds it is unknown.
QString message_illisible(const QString &dossier, const QString &fichier, const QByteArray &nom, int erreur)
{
    const QString a_qui = proprietaire(nom);
    return QStringLiteral("Le verrou %1 des données %2 ne peut pas être lu (%3)%4 : rien ne dit si un Carreau est "
                          "ouvert sur ces données, il est donc gardé. Si aucun Carreau n'y est ouvert, retirez ce "
                          "fichier%5, puis relancez Carreau.")
        .arg(fichier, dossier, cause_fichier(erreur),
             a_qui.isEmpty() ? QString() : QStringLiteral(" ; il appartient à l'utilisateur %1").arg(a_qui),
             a_qui.isEmpty() ? QString()
                             : QStringLiteral(" (ou faites-le retirer par l'utilisateur %1 ou un administrateur)")
                                   .arg(a_qui));
}

// Why the lock `d` is a leftover.
QString cause_reste(const Detenteur &d)
{
    return d.lisible() ? QStringLiteral("le Carreau qui l'a pris (processus %1, depuis le %2) n'est plus ouvert")
                             .arg(d.pid)
                             .arg(d.depuis.toString(QStringLiteral("dd/MM/yyyy à HH:mm")))
                       : QStringLiteral("il ne dit pas qui l'a pris depuis plus de %1").arg(delai_reste());
}

// A gone holder's lock that another program is taking over, its take-over
// mark naming no one yet.
QString message_reprise_en_cours(const QString &dossier, const QString &fichier, const Detenteur &d,
                                 const QByteArray &marque)
{
    const QString reste = cause_reste(d);
    return QStringLiteral("Le verrou %1 des données %2 est un reste : %3. Un autre Carreau est en train de le "
                          "reprendre, mais sa marque de reprise %4 ne dit pas encore qui il est : il démarre, ou il a "
                          "été arrêté pendant la reprise. Relancez Carreau dans %5 : si la marque est restée ainsi, "
                          "la reprise sera refaite.")
        .arg(fichier, dossier, reste, QDir::toNativeSeparators(QFile::decodeName(marque)), delai_reste());
}

// The same, its mark dated ahead of the share's clock and not to be dated now.
QString message_marque_a_venir(const QString &dossier, const QString &fichier, const Detenteur &d,
                               const QByteArray &marque, const struct stat &st, int erreur)
{
    return QStringLiteral("Le verrou %1 des données %2 est un reste : %3. Un autre Carreau a commencé de le reprendre, "
                          "mais sa marque de reprise %4 ne dit pas qui il est et %5. Si aucun Carreau ne démarre sur "
                          "ces données, %6, puis relancez Carreau.")
        .arg(fichier, dossier, cause_reste(d), QDir::toNativeSeparators(QFile::decodeName(marque)),
             date_a_venir(marque, st, erreur), retirez(marque));
}

// Under the kernel lock no program holds the data: a lock file this user may
// not open was left by a program of another user.
QString message_verrou_d_un_autre(const QString &dossier, const QString &fichier, const QByteArray &nom, int erreur)
{
    const QString a_qui = proprietaire(nom);
    return QStringLiteral("Le verrou %1 a été laissé par un Carreau de l'utilisateur %2, et cet utilisateur-ci (%3) "
                          "ne peut pas l'ouvrir (%4) ; aucun Carreau ne tient les données %5, qui acceptent "
                          "l'écriture. Retirez ce fichier (ou faites-le retirer par l'utilisateur %2 ou un "
                          "administrateur), puis relancez Carreau.")
        .arg(fichier, a_qui, nom_utilisateur(::geteuid()), cause_fichier(erreur), dossier);
}

// Asks the organizer whether the lock `d` of another machine is taken over;
// the refusal's message otherwise.
QString refus_autre_machine(const QString &dossier, const QString &fichier, const Detenteur &d,
                            const std::function<bool(const QString &)> &confirme_reprise)
{
    const QString depuis = d.depuis.toString(QStringLiteral("dd/MM/yyyy à HH:mm"));
    const QString question =
        QStringLiteral("Les données %1 sont marquées ouvertes par Carreau sur la machine %2 depuis le %3 "
                       "(verrou %4).\n\nSi Carreau n'est plus ouvert sur %2 (machine arrêtée ou plantée, "
                       "données déplacées sur cette machine), vous pouvez les reprendre ici.\n\n"
                       "Attention : si Carreau est réellement encore ouvert sur %2, les deux programmes "
                       "écriraient dans les mêmes concours et effaceraient des résultats. Reprendre les "
                       "données sur cette machine ?")
            .arg(dossier, d.machine, depuis, fichier);
    if (confirme_reprise && confirme_reprise(question)) {
        qWarning("Verrou de la machine %s repris : %s", qPrintable(d.machine), qPrintable(fichier));
        return {};
    }
    return QStringLiteral("Les données %1 restent marquées ouvertes par Carreau sur la machine %2 "
                          "depuis le %3 (verrou %4) : Carreau ne démarre pas sur cette machine.")
        .arg(dossier, d.machine, depuis, fichier);
}

bool ecriture_refusee(int erreur) { return erreur == EROFS || erreur == EACCES || erreur == EPERM; }

// Whether the data folder refuses a new file of this program (a read-only
// disk, or a folder read-only by its permissions).
bool dossier_refuse_ecriture(const QString &dossier)
{
    QByteArray essai = QFile::encodeName(cheminJoint(dossier, QStringLiteral("carreau.verrou.tmp-XXXXXX")));
    const int fd = temporaire_verrou(essai);
    if (fd >= 0) {
        ::unlink(essai.constData());
        ::close(fd);
        return false;
    }
    return ecriture_refusee(errno);
}

// What a program that died while taking the lock left: its temporaries and
// take-over marks. Removed by the holder, for which they no longer matter;
// those of a program taking the lock right now stay, or it would fail on
// its own vanished file rather than be told the data is already open.
void retire_restes(const QString &dossier)
{
    const QStringList restes = QDir(dossier).entryList(
        {QStringLiteral("carreau.verrou.tmp-*"), QStringLiteral("carreau.verrou.reprise-*")},
        QDir::Files | QDir::System | QDir::Hidden);
    for (const QString &reste : restes) {
        const QByteArray chemin = QFile::encodeName(cheminJoint(dossier, reste));
        if (!detenteur_vivant(lit_chemin(chemin), chemin))
            ::unlink(chemin.constData());
    }
}

} // namespace

VerrouInstance::VerrouInstance(const Paths &paths) : m_paths(paths) {}

VerrouInstance::~VerrouInstance() { libere(); }

QString VerrouInstance::chemin(const Paths &paths) { return cheminJoint(paths.donnees(), QStringLiteral("carreau.verrou")); }

void VerrouInstance::sans_verrous_noyau(bool sans) { verrous_noyau_refuses() = sans; }

void VerrouInstance::remplace_systeme(const Systeme &s) { verrou_systeme() = s; }

void VerrouInstance::age_d_un_reste(int secondes) { verrou_age_reste() = secondes; }

// The file goes only while it is still this program's: the path names the
// file this program holds, and it says this process.
void VerrouInstance::libere()
{
    if (m_fd < 0)
        return;
    const QByteArray nom = QFile::encodeName(chemin(m_paths));
    if (meme_fichier(m_fd, nom) && lit(m_fd).pid == ::getpid())
        ::unlink(nom.constData());
    tenus_ici().erase(nom);
    ::close(m_fd);
    m_fd = -1;
    if (m_dossier >= 0)
        ::close(m_dossier);
    m_dossier = -1;
}

bool VerrouInstance::refuse(const QString &message)
{
    m_message = message;
    qWarning("%s", qPrintable(m_message));
    return false;
}

bool VerrouInstance::pas_un_fichier()
{
    return refuse(QStringLiteral("Le verrou %1 n'est pas un fichier ordinaire (un lien, un dossier ou un tube) : "
                                 "il n'est ni suivi ni remplacé. Retirez-le du dossier des données, puis "
                                 "relancez Carreau.")
                      .arg(QDir::toNativeSeparators(chemin(m_paths))));
}

bool VerrouInstance::impossible(int erreur)
{
    const QString fichier = QDir::toNativeSeparators(chemin(m_paths));
    if (erreur == ELOOP || erreur == EISDIR || erreur == ENXIO)
        return pas_un_fichier();
    // Only the folder itself refusing a file of its own says it is
    // read-only: a lock file that another user made is no reason to run
    // without a lock on a folder where this program writes.
    if (ecriture_refusee(erreur) && dossier_refuse_ecriture(m_paths.donnees())) {
        m_lecture_seule = true;
        return refuse(QStringLiteral("Le dossier des données %1 n'accepte que la lecture : le verrou %2 ne peut pas "
                                     "y être créé, et rien ne peut y être changé.")
                          .arg(QDir::toNativeSeparators(m_paths.donnees()), fichier));
    }
    return refuse(QStringLiteral("Le verrou %1 ne peut pas être créé (dossier des données en lecture seule ?) : "
                                 "Carreau ne peut pas démarrer.")
                      .arg(fichier));
}

bool VerrouInstance::prend(const std::function<bool(const QString &question)> &confirme_reprise)
{
    m_message.clear();
    m_lecture_seule = false;
    if (tenu())
        return true;
    if (!QDir(m_paths.donnees()).exists() && !QDir().mkpath(m_paths.donnees()))
        return refuse(QStringLiteral("Le dossier des données %1 ne peut pas être créé : Carreau ne peut pas démarrer.")
                          .arg(QDir::toNativeSeparators(m_paths.donnees())));
    const int dossier = ::open(QFile::encodeName(m_paths.donnees()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossier < 0)
        return impossible(errno);
    const int erreur = verrou_noyau(dossier);
    if (erreur == EWOULDBLOCK) {
        ::close(dossier);
        return refuse(message_deja_ouvert(QDir::toNativeSeparators(m_paths.donnees()),
                                          QDir::toNativeSeparators(chemin(m_paths)),
                                          lit_chemin(QFile::encodeName(chemin(m_paths)))));
    }
    if (erreur != 0) {
        ::close(dossier);
        return prend_sans_verrou_noyau(confirme_reprise);
    }
    m_dossier = dossier;
    if (prend_sous_verrou_noyau(confirme_reprise))
        return true;
    ::close(m_dossier);
    m_dossier = -1;
    return false;
}

// The data folder is locked: no other program runs on it, and the file only
// says who held it last.
bool VerrouInstance::prend_sous_verrou_noyau(const std::function<bool(const QString &)> &confirme_reprise)
{
    const QString dossier = QDir::toNativeSeparators(m_paths.donnees());
    const QString fichier = QDir::toNativeSeparators(chemin(m_paths));
    const QByteArray nom = QFile::encodeName(chemin(m_paths));
    const int fd = ouvre_fichier_verrou(nom, O_RDWR | O_CREAT);
    if (fd < 0) {
        const int erreur = errno;
        struct stat st{};
        if (ecriture_refusee(erreur) && ::lstat(nom.constData(), &st) == 0 && S_ISREG(st.st_mode)
            && !dossier_refuse_ecriture(m_paths.donnees()))
            return refuse(message_verrou_d_un_autre(dossier, fichier, nom, erreur));
        return impossible(erreur);
    }
    if (!fichier_ordinaire(fd)) {
        ::close(fd);
        return pas_un_fichier();
    }
    const Detenteur d = lit(fd);
    // An earlier version held the file itself.
    if (verrou_noyau(fd) == EWOULDBLOCK) {
        ::close(fd);
        return refuse(message_deja_ouvert(dossier, fichier, d));
    }
    if (d.lisible() && d.autre_machine()) {
        // Data moved from another machine: held here while the organizer is
        // asked, so a second program on this machine is refused meanwhile.
        const QString refus = refus_autre_machine(dossier, fichier, d, confirme_reprise);
        if (!refus.isEmpty()) {
            ::close(fd);
            return refuse(refus);
        }
    } else if (d.lisible() && d.boot_precedent()) {
        qWarning("Verrou %s écrit avant le dernier démarrage de la machine : repris", qPrintable(fichier));
    }
    if (!ecrit(fd, contenu_de_ce_programme())) {
        const int erreur = errno;
        ::close(fd);
        return impossible(erreur);
    }
    m_fd = fd;
    retire_restes(m_paths.donnees());
    return true;
}

// No kernel lock: the file is made whole where none is (a link of a written
// temporary, or an exclusive creation then written); one there is live while
// its process on this machine runs, and one naming no holder while it is
// younger than any write takes. A gone holder's file is replaced by the one
// program that made the take-over mark of that very file (named after it),
// and only while the path still names it: two programs taking over the same
// file can't both win.
bool VerrouInstance::prend_sans_verrou_noyau(const std::function<bool(const QString &)> &confirme_reprise)
{
    const QString dossier = QDir::toNativeSeparators(m_paths.donnees());
    const QString fichier = QDir::toNativeSeparators(chemin(m_paths));
    const QByteArray nom = QFile::encodeName(chemin(m_paths));
    const QByteArray contenu = contenu_de_ce_programme();
    for (int essai = 0; essai < 10; ++essai) {
        QByteArray temporaire = nom + ".tmp-XXXXXX";
        const int t = temporaire_verrou(temporaire);
        if (t < 0)
            return impossible(errno);
        const auto abandonne = [&] {
            ::unlink(temporaire.constData());
            ::close(t);
        };
        if (!ecrit(t, contenu)) {
            const int erreur = errno;
            abandonne();
            return impossible(erreur);
        }
        const int cree = cree_exclusif(temporaire, nom, contenu);
        if (cree == 0) {
            abandonne();
            m_fd = ouvre_fichier_verrou(nom, O_RDWR);
            if (m_fd < 0)
                return impossible(errno);
            tenus_ici().insert(nom);
            retire_restes(m_paths.donnees());
            return true;
        }
        if (cree == ENOENT) {
            abandonne();
            continue; // our temporary cleared meanwhile by a new holder
        }
        if (cree != EEXIST) {
            abandonne();
            return impossible(cree);
        }
        const int present = ouvre_fichier_verrou(nom, O_RDONLY);
        if (present < 0) {
            const int erreur = errno;
            abandonne();
            if (erreur == ENOENT)
                continue; // gone meanwhile
            if (erreur == ELOOP)
                return pas_un_fichier();
            return refuse(message_illisible(dossier, fichier, nom, erreur));
        }
        if (!fichier_ordinaire(present)) {
            ::close(present);
            abandonne();
            return pas_un_fichier();
        }
        struct stat st{};
        ::fstat(present, &st);
        const Detenteur d = lit(present);
        verrou_etape(verrou_systeme().detenteur_lu);
        QString refus;
        if (d.lisible() && d.autre_machine())
            refus = refus_autre_machine(dossier, fichier, d, confirme_reprise);
        else if (detenteur_vivant(d, nom))
            refus = message_deja_ouvert(dossier, fichier, d);
        else if (!d.lisible()) {
            int erreur_date = 0;
            switch (age_reste(present, st, t, &erreur_date)) {
            case AgeReste::Recent:
                refus = message_sans_detenteur(dossier, fichier);
                break;
            case AgeReste::AVenir:
                refus = message_date_a_venir(dossier, fichier, nom, st, erreur_date);
                break;
            case AgeReste::Ancien:
                break;
            }
        }
        if (!refus.isEmpty()) {
            ::close(present);
            abandonne();
            return refuse(refus);
        }
        const QByteArray marque =
            nom + ".reprise-" + QByteArray::number(quint64(st.st_dev)) + '-' + QByteArray::number(quint64(st.st_ino));
        const int marquee = cree_exclusif(temporaire, marque, contenu);
        if (marquee == ENOENT) {
            ::close(present);
            abandonne();
            continue; // our temporary cleared meanwhile by a new holder
        }
        if (marquee == EEXIST) {
            // Another program is taking the same file over: it runs, unless
            // it died doing so (its mark names it, or names no one and is
            // old).
            Detenteur autre;
            bool en_ecriture = false;
            struct stat st_marque{};
            int erreur_date = 0;
            AgeReste age = AgeReste::Ancien;
            if (const int m = ouvre_fichier_verrou(marque, O_RDONLY); m >= 0) {
                if (fichier_ordinaire(m) && ::fstat(m, &st_marque) == 0) {
                    autre = lit(m);
                    if (!autre.lisible())
                        age = age_reste(m, st_marque, t, &erreur_date);
                    en_ecriture = !autre.lisible() && age != AgeReste::Ancien;
                }
                ::close(m);
            }
            if (detenteur_vivant(autre, marque) || (autre.lisible() && autre.autre_machine()) || en_ecriture) {
                ::close(present);
                abandonne();
                return refuse(age == AgeReste::AVenir ? message_marque_a_venir(dossier, fichier, d, marque, st_marque,
                                                                                erreur_date)
                              : en_ecriture           ? message_reprise_en_cours(dossier, fichier, d, marque)
                                                      : message_deja_ouvert(dossier, fichier, autre));
            }
            ::unlink(marque.constData());
        } else if (marquee != 0) {
            ::close(present);
            abandonne();
            return impossible(marquee);
        } else if (meme_fichier(present, nom)) {
            if (d.lisible() && d.boot_precedent())
                qWarning("Verrou %s écrit avant le dernier démarrage de la machine : repris", qPrintable(fichier));
            const bool remplace = ::rename(temporaire.constData(), nom.constData()) == 0;
            const int erreur = errno;
            ::unlink(marque.constData());
            ::close(present);
            if (!remplace && erreur == ENOENT) {
                abandonne();
                continue;
            }
            if (!remplace) {
                abandonne();
                return impossible(erreur);
            }
            m_fd = t;
            tenus_ici().insert(nom);
            retire_restes(m_paths.donnees());
            return true;
        } else {
            ::unlink(marque.constData());
        }
        ::close(present);
        abandonne();
    }
    return impossible(EAGAIN);
}
