// A data root on a disk that accepts only reads opens to look: the start
// knows it, the lock (which cannot be made there) is not needed, the slots
// stay usable, and GO opens a played competition although logo.pickle and
// the slot lists were never written.
// The disk is a real read-only bind mount, made in a user and mount
// namespace of its own by `unshare` for a child run of this test binary; or
// the root is read-only by its permissions for a child run as another user.
// Where the machine refuses either, the case skips: the file layer's refusal
// (LancementTest) plays both everywhere.

#include "common/Hasard.h"
#include "common/Paths.h"
#include "common/VerrouInstance.h"
#include "games/_PARTIES.h"
#include "games/concours_test.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "shell/lancement.h"
#include "shell/lecture_seule.h"
#include "stores/mode_etape.h"
#include "support/EcranTemporaire.h"

#include <QFile>
#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace fichier_LectureSeuleTest {

namespace {

const char *const RACINE_LECTURE_SEULE = "CARREAU_TEST_RACINE_LECTURE_SEULE";
const char *const CAUSE_LECTURE_SEULE = "CARREAU_TEST_CAUSE_LECTURE_SEULE";

bool unshare_possible()
{
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        return false;
    QProcess p;
    p.start(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class LectureSeule : public EcranTemporaire
{
protected:
    void TearDown() override
    {
        ferme_les_ecrans();
        EcranTemporaire::TearDown();
    }

    // A competition played on a writable disk, logo.pickle never written.
    void prepare_concours()
    {
        Hasard::graine(8);
        const QString P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
        concours_test::enregistre(P, {concours_test::genre::SANS_poule, 10, 1, {}});
        auto *parties = new Parties(QString(), QString(), P);
        parties->commandement();
        (new Gestion())->commandement();
        ferme_les_ecrans();
        QFile::remove(mode_etape::chemin_logo());
        EXPECT_FALSE(lecture_seule::racine_en_lecture_seule(paths()));
    }

    // Runs the test below on the root through `programme` and `arguments`
    // (the test binary follows them), which make the root read-only;
    // `cause` is what the start must find.
    void lance_enfant(const QString &programme, const QStringList &arguments, const QString &cause)
    {
        QProcess enfant;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(RACINE_LECTURE_SEULE, paths().racine());
        env.insert(CAUSE_LECTURE_SEULE, cause);
        enfant.setProcessEnvironment(env);
        enfant.setProcessChannelMode(QProcess::MergedChannels);
        enfant.start(programme, arguments
                                    + QStringList{QCoreApplication::applicationFilePath(),
                                                  QStringLiteral("--gtest_filter=LectureSeuleEnfant.*")});
        ASSERT_TRUE(enfant.waitForFinished(120000));
        const QString sortie = QString::fromLocal8Bit(enfant.readAll());
        EXPECT_EQ(enfant.exitCode(), 0) << sortie.toStdString();
        EXPECT_TRUE(sortie.contains("[  PASSED  ] 1 test")) << sortie.toStdString();
    }
};

TEST_F(LectureSeule, aReadOnlyDataRootOpensToLook)
{
    if (!unshare_possible())
        GTEST_SKIP() << "espaces de noms d'utilisateur et de montage impossibles ici (unshare -rm)";
    prepare_concours();
    // The same root, mounted read-only for a child run of the test below.
    lance_enfant(QStringLiteral("unshare"),
                 {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"),
                  QStringLiteral("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && shift && exec \"$@\""),
                  QStringLiteral("sh"), paths().racine()},
                 QStringLiteral("disque"));
}

// A backup copied as another user: the root is read-only by its
// permissions for the child run of the test below as user nobody.
TEST_F(LectureSeule, aDataRootReadOnlyByItsPermissionsOpensToLook)
{
    if (::geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "il faut être administrateur, avec setpriv, pour lancer l'enfant sous un autre utilisateur";
    prepare_concours();
    QDirIterator it(paths().racine(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        ::chmod(QFile::encodeName(chemin).constData(), it.fileInfo().isDir() ? 0555 : 0444);
    }
    ::chmod(QFile::encodeName(paths().racine()).constData(), 0555);
    lance_enfant(QStringLiteral("setpriv"),
                 {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")},
                 QStringLiteral("dossier"));
}

// Run only as the child above, on the read-only root.
TEST(LectureSeuleEnfant, onTheReadOnlyRoot)
{
    const QString racine = qEnvironmentVariable(RACINE_LECTURE_SEULE);
    if (racine.isEmpty())
        GTEST_SKIP() << "lancé par les cas LectureSeule seulement";
    const bool disque = qEnvironmentVariable(CAUSE_LECTURE_SEULE) == QStringLiteral("disque");
    const double echelle = Pause::echelle();
    Pause::setEchelle(0);
    const Paths precedent = Paths::current();
    Paths::setCurrent(Paths(racine));
    EXPECT_EQ(lecture_seule::racine_en_lecture_seule(), disque);
    // The start as the program makes it: no lock, the menu, the slots
    // usable, and GO clicked opens the competition.
    QStringList erreurs, informations;
    const lancement::Dire dit = [&](lancement::Avis avis, const QString &texte, QWidget *) {
        (avis == lancement::Avis::Information ? informations : erreurs).append(texte);
    };
    VerrouInstance verrou(Paths::current());
    lecture_seule::Cause cause = lecture_seule::Cause::Aucune;
    ASSERT_TRUE(lancement::prend_verrou(verrou, cause, dit));
    EXPECT_EQ(cause, disque ? lecture_seule::Cause::Disque : lecture_seule::Cause::Dossier);
    Gestion *menu = lancement::ouvre(cause, dit);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(erreurs, QStringList{});
    ASSERT_EQ(informations.size(), 1);
    EXPECT_TRUE(informations.first().contains("n'accepte que la lecture"));
    auto *grille = menu->findChild<QWidget *>(QStringLiteral("grille_creneaux"));
    ASSERT_NE(grille, nullptr);
    EXPECT_TRUE(grille->isEnabled());
    auto *GO = menu->findChild<QWidget *>(QStringLiteral("GO_1"));
    ASSERT_NE(GO, nullptr);
    QTest::mouseClick(GO, Qt::LeftButton, {}, GO->rect().center());
    laisse_passer();
    Parties *parties = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<Parties *>(w); p && p->isVisible())
            parties = p;
    EXPECT_NE(parties, nullptr) << "GO opens the competition to look";
    EXPECT_FALSE(QFile::exists(mode_etape::chemin_logo()));
    ferme_les_ecrans();
    Paths::setCurrent(precedent);
    Pause::setEchelle(echelle);
}

} // namespace

} // namespace fichier_LectureSeuleTest
