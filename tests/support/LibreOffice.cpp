/*
 * Runs soffice headless once for all the files, with a temporary profile folder and HOME pointed
 * at it, then expects one output per input in `sortie`.
 */
#include "support/LibreOffice.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

QStringList convertit_libreoffice(const QStringList &fichiers, const QString &filtre, const QString &sortie,
                                  const QString &filtre_entree)
{
    QTemporaryDir profil;
    QStringList arguments{"-env:UserInstallation=" + QUrl::fromLocalFile(profil.path()).toString(),
                          "--headless", "--norestore"};
    if (!filtre_entree.isEmpty())
        arguments << "--infilter=" + filtre_entree;
    arguments << "--convert-to" << filtre << "--outdir" << sortie << fichiers;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", profil.path());
    p.setProcessEnvironment(env);
    p.start("soffice", arguments);
    // Five minutes at most for the whole batch.
    const bool fini = p.waitForFinished(300000);
    EXPECT_TRUE(fini && p.exitCode() == 0) << p.readAllStandardError().toStdString();
    // The output extension is the filter's part before its first colon: with "csv:..." the file
    // "liste.v2.xlsx" gives "liste.v2.csv".
    const QString extension = filtre.section(':', 0, 0);
    QStringList produits;
    for (const QString &f : fichiers) {
        const QString produit = QDir(sortie).filePath(QFileInfo(f).completeBaseName() + '.' + extension);
        // A missing output is reported with soffice's messages, yet its path is still returned.
        EXPECT_TRUE(QFileInfo::exists(produit)) << produit.toStdString() << "\n"
                                                << p.readAllStandardOutput().toStdString();
        produits.append(produit);
    }
    return produits;
}
