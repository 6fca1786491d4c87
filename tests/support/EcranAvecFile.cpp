/*
 * Sets up each window test of this fixture: the competition folder, a date list of fifteen blank
 * slots whose first is set, and a private print queue, skipping the test where that queue cannot
 * run. TearDown closes the screens first, then stops the queue, then leaves the data root.
 */
#include "support/EcranAvecFile.h"

#include "common/Messages.h"
#include "shell/creneaux.h"

#include <QDir>
#include <QLabel>

void EcranAvecFile::SetUp()
{
    EcranTemporaire::SetUp();
    P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
    QDir().mkpath(P);
    QStringList dates(15, creneaux::date_vierge);
    dates[0] = QStringLiteral("02/09/2024");
    creneaux::enregistre_list_valeur(QStringLiteral("CLASSIQUE"), creneaux::LIST_DATES, dates);
    // A skip here still lets TearDown run, with `file` still null, which reset accepts.
    if (const QString impossible = FileCupsPrivee::impossible_ici(); !impossible.isEmpty())
        GTEST_SKIP() << impossible.toStdString();
    file = std::make_unique<FileCupsPrivee>();
    // A queue that started but reports an error fails the test with the scheduler's text.
    ASSERT_TRUE(file->erreur().isEmpty()) << "private print scheduler: " << file->erreur().toStdString();
}

void EcranAvecFile::TearDown()
{
    ferme_les_ecrans();
    file.reset();
    EcranTemporaire::TearDown();
}

void EcranAvecFile::declenche(QWidget *fenetre, const QString &action)
{
    auto *a = fenetre->findChild<QAction *>(action);
    ASSERT_NE(a, nullptr) << qPrintable(action);
    a->trigger();
    laisse_passer();
}

QString EcranAvecFile::message_erreur(const QWidget *fenetre)
{
    // A null window, or one with no panel named "message_erreur", gives an empty string; otherwise
    // each label's text on its own line.
    const auto *m = fenetre ? fenetre->findChild<PanneauClic *>(QStringLiteral("message_erreur")) : nullptr;
    if (!m)
        return QString();
    QStringList textes;
    for (const QLabel *l : m->findChildren<QLabel *>())
        textes.append(l->text());
    return textes.join(QLatin1Char('\n'));
}
