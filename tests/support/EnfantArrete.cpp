#include "support/EnfantArrete.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

bool lance_enfant_arrete(const QString &filtre, const QList<QPair<QString, QString>> &env, int k)
{
    QProcess enfant;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const auto &[nom, valeur] : env)
        e.insert(nom, valeur);
    e.insert("CARREAU_ARRET_ETAPE", QString::number(k));
    enfant.setProcessEnvironment(e);
    enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    enfant.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + filtre});
    EXPECT_TRUE(enfant.waitForFinished(120000));
    if (enfant.exitStatus() == QProcess::CrashExit)
        return true;
    EXPECT_EQ(enfant.exitCode(), 0) << enfant.readAllStandardOutput().toStdString();
    return false;
}
