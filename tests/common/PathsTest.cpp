/*
 * Checks where Paths puts each folder under the temporary root that the RacineTemporaire fixture
 * provides, what the default root is, and how prepareProgramme fills the working folder. The
 * fixture's paths(), racine() and ecritFichier() are the shared state, and every path is compared
 * as a plain string.
 */
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace fichier_PathsTest {

namespace {

// Reads the whole file, or gives an empty array when it cannot be opened, so a missing file fails
// the comparison instead of aborting the test.
QByteArray contenu(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

using PathsTest = RacineTemporaire;

TEST_F(PathsTest, everyFixedFolderLiesUnderTheRoot)
{
    const Paths &p = paths();
    const QString r = racine();
    EXPECT_EQ(p.donnees(), r + "/Donnees_ruvorUZ");
    EXPECT_EQ(p.bristol(), r + "/BANQUES CR/bristol_licence");
    EXPECT_EQ(p.photosIdentite(), r + "/BANQUES CR/bristol_licence/identite_recto");
    EXPECT_EQ(p.pdf(), r + "/BANQUE_PDF");
    EXPECT_EQ(p.excel(), r + "/BANQUES EXCEL ruvorUZ");
    EXPECT_EQ(p.gestionConcours(), r + "/Gestion_Concours");
    EXPECT_EQ(p.programme(), r + "/programme");
    // A competition folder is the category under the data folder, then "concours" and the number,
    // so ("CLASSIQUE", 3) gives …/Donnees_ruvorUZ/CLASSIQUE/concours3.
    EXPECT_EQ(p.concours("CLASSIQUE", 3), r + "/Donnees_ruvorUZ/CLASSIQUE/concours3");
}

TEST(PathsDefaut, defaultRootIsUnderTheHomeFolder)
{
    // This is a plain TEST with no fixture, so a default-constructed Paths shows its own root, the
    // Carreau folder in the home directory.
    EXPECT_EQ(Paths().racine(), QDir::homePath() + "/Carreau");
}

TEST_F(PathsTest, workingFolderIsFilledWithMissingAssetsOnly)
{
    QTemporaryDir assets;
    ASSERT_TRUE(assets.isValid());
    // The subfolder shows that nested assets are copied along with their folder.
    QDir(assets.path()).mkpath("PHOTOS_CR");
    auto ecrit = [](const QString &path, const QByteArray &data) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    ecrit(assets.path() + "/PHOTOS_CR/a.png", "image livrée");
    ecrit(assets.path() + "/liste.pickle", "liste livrée");
    // The organizer's own copy of one asset must survive.
    ecritFichier("programme/liste.pickle", "liste de l'organisateur");

    // Missing assets are copied in, including the nested image, while the organizer's existing
    // file must keep its own content.
    paths().prepareProgramme(assets.path());

    EXPECT_EQ(contenu(paths().programme() + "/PHOTOS_CR/a.png"), "image livrée");
    EXPECT_EQ(contenu(paths().programme() + "/liste.pickle"), "liste de l'organisateur");
}

} // namespace fichier_PathsTest
