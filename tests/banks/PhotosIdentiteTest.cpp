/*
 * Tests how identity photos are named and how their folders are prepared. The first test runs
 * keys, including path-like and reserved ones, through the naming functions and checks the file
 * names they give. The fixture tests write files under a temporary root and call
 * prepare_dossiers_photos. They check which folder is moved aside to "BANQUES CR_copie", which one
 * is kept, and which placeholders get copied in. After each test the fixture puts back the real
 * stat, since one test replaces it to fake a refusal.
 */
#include "banks/nom_fichier_sur.h"
#include "banks/photos_identite.h"
#include "common/Erreur.h"
#include "common/NatureChemin.h"
#include "support/DisquePlein.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fichier_PhotosIdentiteTest {

using namespace photos_identite;

TEST(NomsPhotos, namesOfPhotosIncludingHostileOnes)
{
    struct Cas { const char *cle; const char *nom; };
    // Each key maps to the expected name: separators and leading dots are dropped ("../../ETC
    // PASSWD" gives "ETCPASSWD.png"), a doubled dot becomes one, "NUL" gets a leading underscore,
    // and keys left with no letters (".." , blanks, "/") give an empty name.
    const Cas parNom[] = {
        {"AB CD EF", "ABCDEF.png"}, {"DE LA RUE  JEAN", "DELARUEJEAN.png"}, {"ÉMERY JOSÉ", "ÉMERYJOSÉ.png"},
        {"../../ETC PASSWD", "ETCPASSWD.png"}, {"..", ""}, {".CACHE X", "CACHEX.png"},
        {"A/B\\C D", "ABCD.png"}, {"*DUPONT :LEA?", "DUPONTLEA.png"}, {"D'ARTAGNAN C.", "D'ARTAGNANC.png"}, {"NUL", "_NUL.png"},
        {"A..B", "A.B.png"}, {"", ""}, {"   ", ""}, {"/", ""}, {"NUL\x01" "X", "NULX.png"},
    };
    for (const Cas &c : parNom)
        EXPECT_EQ(nom_fichier_nom_prenom(QString::fromUtf8(c.cle)), QString::fromUtf8(c.nom)) << c.cle;
    EXPECT_EQ(nom_fichier_licence(" 01234567 "), "01234567.png");
    EXPECT_EQ(nom_fichier_code("403999NY/ANA00"), "403999NYANA00.png");
    EXPECT_EQ(nom_fichier_sur("../.."), QString());
}

class PhotosIdentiteTest : public RacineTemporaire
{
protected:
    void TearDown() override
    {
        // Restores the real stat before the base teardown, so a stat faked by one test does not
        // reach later tests.
        NatureChemin::remplace_stat({});
        RacineTemporaire::TearDown();
    }
};

TEST_F(PhotosIdentiteTest, photoOrPlaceholder)
{
    // No photo file exists yet, so the placeholder is expected; the empty name made from ".." also
    // falls back to it, in the bristol folder when that replacement is asked.
    EXPECT_EQ(photo_a_montrer("ABCDEF.png"), paths().photosIdentite() + "/" + PENGUIN);
    EXPECT_EQ(photo_a_montrer(nom_fichier_nom_prenom(".."), Remplacant::Bristol), paths().bristol() + "/" + PENGUIN);
    ecritFichier("BANQUES CR/bristol_licence/identite_recto/ABCDEF.png", "png");
    EXPECT_EQ(photo_a_montrer(nom_fichier_nom_prenom("AB CD EF")), paths().photosIdentite() + "/ABCDEF.png");
    EXPECT_EQ(chemin_photo(QString()), QString());
}

TEST_F(PhotosIdentiteTest, foldersArePreparedAndAForeignFolderMovedOnce)
{
    paths().prepareProgramme(); // the shipped placeholder
    const QString ancienne = ecritFichier("BANQUES CR/bristol_licence/identite_recto/VIEILLE.png", "ancienne");

    // The folder already holds a photo before the first preparation, so it is expected to be moved
    // whole into "BANQUES CR_copie".
    prepare_dossiers_photos(true);
    EXPECT_TRUE(QFileInfo::exists(racine() + "/BANQUES CR_copie/bristol_licence/identite_recto/VIEILLE.png"));
    EXPECT_FALSE(QFileInfo::exists(ancienne));
    const QImage penguin(paths().photosIdentite() + "/" + PENGUIN);
    EXPECT_EQ(penguin.size(), QSize(165, 212));
    EXPECT_TRUE(QFileInfo::exists(paths().bristol() + "/" + PENGUIN));

    // A folder this program made stays at the next start, with its photos.
    const QString nouvelle = ecritFichier("BANQUES CR/bristol_licence/identite_recto/NOUVELLE.png", "nouvelle");
    // With the copy gone, a second start must keep the folder the first start made and make no new
    // copy: the move happens only once.
    QDir(racine() + "/BANQUES CR_copie").removeRecursively();
    prepare_dossiers_photos(true);
    EXPECT_TRUE(QFileInfo::exists(nouvelle));
    EXPECT_FALSE(QFileInfo::exists(racine() + "/BANQUES CR_copie"));

    // An organizer's own placeholder is kept.
    QFile::remove(paths().bristol() + "/" + PENGUIN);
    // This placeholder is written before preparation and read back after it, so preparation must
    // not overwrite an existing one.
    ecritFichier("BANQUES CR/bristol_licence/penguin165x212.png", "le mien");
    prepare_dossiers_photos(false);
    QFile f(paths().bristol() + "/" + PENGUIN);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "le mien");
}

// A shipped image that the disk does not take is said with the disk's answer.
TEST_F(PhotosIdentiteTest, anImageTheFullDiskRefusesIsNamedWithTheCause)
{
    paths().prepareProgramme();
    try {
        // While `plein` lives, writes fail as on a full disk; the error must name the file
        // (blanc.png) and the cause.
        const DisquePlein plein(0);
        prepare_dossiers_photos(true);
        ADD_FAILURE() << "a copy on a full disk succeeded";
    } catch (const CarreauError &e) {
        EXPECT_TRUE(e.message().contains("blanc.png")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("plein")) << e.message().toStdString();
    }
    // No partial blanc.png may be left, and a retry once the disk has room writes it with content.
    EXPECT_FALSE(QFileInfo::exists(paths().bristol() + "/blanc.png"));
    prepare_dossiers_photos(true);
    EXPECT_TRUE(QFileInfo(paths().bristol() + "/blanc.png").size() > 0);
}

TEST_F(PhotosIdentiteTest, aForeignFolderBesideAnExistingCopyIsKeptAndAdopted)
{
    // A copy folder already exists, so the foreign folder cannot be moved there; it stays in place
    // with its photo, and it still stays after the copy is removed.
    ecritFichier("BANQUES CR_copie/x", "copie");
    const QString photo = ecritFichier("BANQUES CR/bristol_licence/identite_recto/A.png", "a");
    prepare_dossiers_photos(true);
    EXPECT_TRUE(QFileInfo::exists(photo));
    QDir(racine() + "/BANQUES CR_copie").removeRecursively();
    prepare_dossiers_photos(true);
    EXPECT_TRUE(QFileInfo::exists(photo));
}

// A marker the system refused to look at says nothing of who made the
// folder: nothing is moved nor marked, and the warning says what was met.
TEST_F(PhotosIdentiteTest, aRefusedLookAtTheMarkerMovesNothing)
{
    const QString marque = paths().banquesCR() + "/" + MARQUE_BANQUES_CR;
    const QByteArray nom_marque = QFile::encodeName(marque);
    struct Refus
    {
        const char *nom;
        std::function<void()> pose;
        const char *dit;
    };
    // A symbolic link to itself makes stat fail with a loop; the replacing stat returns EIO only
    // for the marker's path and passes every other path to the real stat.
    const QList<Refus> refus = {
        {"link loop", [&] { ASSERT_EQ(::symlink(nom_marque.constData(), nom_marque.constData()), 0); },
         "liens qui se renvoient"},
        {"disk error",
         [&] {
             NatureChemin::remplace_stat([nom_marque](const char *chemin, struct stat *etat) {
                 if (nom_marque == chemin) {
                     errno = EIO;
                     return -1;
                 }
                 return ::stat(chemin, etat);
             });
         },
         "erreur d'entrée-sortie"},
    };
    for (const Refus &r : refus) {
        SCOPED_TRACE(r.nom);
        const QString photo = ecritFichier("BANQUES CR/bristol_licence/identite_recto/A.png", "a");
        r.pose();
        // Both kinds of call must warn, with the cause, and leave the photo and the folder
        // untouched.
        for (bool demarrage : {true, false}) {
            const QString dit = prepare_dossiers_photos(demarrage);
            EXPECT_TRUE(dit.contains("BANQUES CR/.carreau n'a pas pu être examiné")) << dit.toStdString();
            EXPECT_TRUE(dit.contains(r.dit)) << dit.toStdString();
            EXPECT_EQ(contenuFichier(photo), "a");
            EXPECT_FALSE(QFileInfo::exists(racine() + "/BANQUES CR_copie"));
        }
        NatureChemin::remplace_stat({});
        EXPECT_FALSE(QFileInfo(marque).isFile());
        // Removing the folder also removes the link, so the next case starts from an empty root.
        ASSERT_TRUE(QDir(paths().banquesCR()).removeRecursively());
    }
}

TEST_F(PhotosIdentiteTest, aFolderThatCannotBeMadeIsReported)
{
    // A plain file stands where the folder must go, so making the folder fails and a CarreauError
    // is expected.
    ecritFichier("BANQUES CR", "un fichier");
    EXPECT_THROW(prepare_dossiers_photos(false), CarreauError);
}

} // namespace fichier_PhotosIdentiteTest
