#include "support/RacineTemporaire.h"

#include <QDir>
#include <QProcess>
#include <unistd.h>

namespace fichier_RapportsSautesTest {

using RapportsSautes = RacineTemporaire;

// A green run whose build folder is reached through a link: CTest names each
// report by the link's path, the list of skipped cases finds it by the
// folder's own path; every report is there. One report gone fails the run.
TEST_F(RapportsSautes, aGreenRunThroughALinkToTheBuildFolderHasEveryReport)
{
    const QString reel = racine() + "/construction", lien = racine() + "/lien";
    ASSERT_TRUE(QDir().mkpath(reel + "/rapports"));
    ASSERT_EQ(::symlink(QFile::encodeName(reel).constData(), QFile::encodeName(lien).constData()), 0);
    ecritFichier(QStringLiteral("construction/CTestTestfile.cmake"),
                 "add_test(cas \"/bin/true\" \"--gtest_output=xml:" + QFile::encodeName(lien) + "/rapports/cas.xml\")\n");
    const QString rapport = ecritFichier(
        QStringLiteral("construction/rapports/cas.xml"),
        "<?xml version=\"1.0\"?>\n<testsuites><testsuite name=\"S\"><testcase name=\"c\" classname=\"S\"/>"
        "</testsuite></testsuites>\n");
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "rapport présent" : "rapport absent");
        if (!present) {
            ASSERT_TRUE(QFile::remove(rapport));
        }
        QProcess liste;
        liste.setWorkingDirectory(lien);
        liste.start(QStringLiteral(CARREAU_TEST_SKIPPED), {QStringLiteral("--ctest"), QStringLiteral("."),
                                                           QStringLiteral("rapports")});
        ASSERT_TRUE(liste.waitForFinished(60000));
        const QString sortie = QString::fromUtf8(liste.readAllStandardOutput() + liste.readAllStandardError());
        EXPECT_EQ(liste.exitCode(), present ? 0 : 1) << qPrintable(sortie);
        EXPECT_EQ(sortie.contains(QStringLiteral("Rapport absent : cas")), !present) << qPrintable(sortie);
    }
}

} // namespace fichier_RapportsSautesTest
