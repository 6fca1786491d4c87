#include <QProcess>
#include <gtest/gtest.h>

namespace fichier_FiletExceptionTest {

// A timer throws while a handler waits in a nested loop (a pause): the
// organizer is told once, with the windows hidden; while the message shows
// none of the program's timers, queued calls or held keys run, and after it
// the process ends: the waiting handler never goes on, the event loop never
// returns.
TEST(FiletException, afterTheLastMessageNothingOfTheProgramRunsOn)
{
    QProcess programme;
    programme.start(QStringLiteral(CARREAU_FILET_EXCEPTION), {});
    ASSERT_TRUE(programme.waitForFinished(60000));
    EXPECT_EQ(programme.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(programme.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(programme.readAllStandardOutput()).toStdString(),
              "attente\n"
              "message : Une erreur inattendue est survenue : panne simulée\n"
              "message fermé\n");
    EXPECT_TRUE(QString::fromUtf8(programme.readAllStandardError()).contains("Erreur inattendue : panne simulée"));
}

} // namespace fichier_FiletExceptionTest
