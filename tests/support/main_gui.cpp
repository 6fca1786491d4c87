/*
 * Runs the Google Test cases in an offscreen QApplication, unless a platform is already set, with
 * Ouvreur's recorder dropping every message.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include "common/Ouvreur.h"

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    Ouvreur::installeEnregistreur([](const QString &) {});
    return RUN_ALL_TESTS();
}
