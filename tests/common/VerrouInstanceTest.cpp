#include "common/VerrouInstance.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QFile>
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
