#include "common/Hasard.h"
#include "common/VerrouInstance.h"
#include "games/concours_test.h"
#include "games/etat_parties.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gmock/gmock.h>

using ::testing::HasSubstr;
using VerrouInstanceTest = RacineTemporaire;

namespace {

QStringList contenuDonnees(const Paths &paths)
{
    return QDir(paths.donnees()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Another program that takes the lock of `racine` and holds it until killed.
class AutreProgramme
{
public:
    explicit AutreProgramme(const QString &racine)
    {
        m_process.start(QStringLiteral(CARREAU_TIENT_VERROU), {racine});
        m_ok = m_process.waitForStarted() && m_process.waitForReadyRead()
            && m_process.readLine().trimmed() == "verrou pris";
    }
    ~AutreProgramme()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool tientLeVerrou() const { return m_ok; }
    // SIGKILL: nothing of the program runs, its lock file stays behind.
    void tue()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
    bool m_ok = false;
};

} // namespace

TEST_F(VerrouInstanceTest, aSecondProgramOnTheSameRootIsRefusedWithTheMessageAndTouchesNothing)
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

TEST_F(VerrouInstanceTest, theLockOfAProgramThatClosedOrWasKilledDoesNotBlockTheNextStart)
{
    {
        VerrouInstance ferme(paths());
        ASSERT_TRUE(ferme.prend());
    }
    EXPECT_FALSE(QFile::exists(VerrouInstance::chemin(paths())));

    AutreProgramme autre(racine());
    ASSERT_TRUE(autre.tientLeVerrou());
    VerrouInstance pendant(paths());
    EXPECT_FALSE(pendant.prend());
    EXPECT_THAT(pendant.message().toStdString(), HasSubstr("carreau_tient_verrou"));

    autre.tue();
    ASSERT_TRUE(QFile::exists(VerrouInstance::chemin(paths())));
    VerrouInstance apres(paths());
    EXPECT_TRUE(apres.prend()) << qPrintable(apres.message());
}

TEST_F(VerrouInstanceTest, aLockFileLeftHalfWrittenIsTakenOver)
{
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/carreau.verrou"), QByteArray());
    VerrouInstance verrou(paths());
    EXPECT_TRUE(verrou.prend()) << qPrintable(verrou.message());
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
    const QByteArray autre = "4242\nCarreau\nPC-CLUB\n0123456789abcdef0123456789abcdef\n"
                             "01234567-89ab-cdef-0123-456789abcdef\n";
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
