// Writes that fail part way: a full disk at every byte position of the write,
// a failing sync, and a disk that fills up (played by the file layer, and a
// real small file system where the machine lets the test mount one).

#include "banks/ecriture_atomique.h"
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/PagePdf.h"
#include "common/SqliteFile.h"
#include "common/ValueFile.h"
#include "support/DisquePlein.h"
#include "support/PetitDisque.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <atomic>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fichier_DisquePleinTest {

namespace {

QCborValue grande_valeur()
{
    QCborArray liste;
    for (int i = 0; i < 40; ++i)
        liste.append(QCborArray{i, QStringLiteral("ÉQUIPE %1").arg(i), QString(""), 2.5});
    return QCborMap{{QStringLiteral("liste"), liste}};
}

void dessine_pdf(const QString &chemin)
{
    PagePdf pdf(chemin);
    pdf.setFont(QStringLiteral("Helvetica"), 14);
    pdf.drawStringInBox(50, 700, 300, QStringLiteral("Concours du samedi"));
    pdf.save();
}

class DisquePleinTest : public RacineTemporaire
{
protected:
    // The files of the folder, temporaries included.
    QStringList contenu_dossier() const
    {
        return QDir(racine()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    // `ecrit` fails with a full disk at every byte position (from `debut`, every
    // `pas`) of the files it writes, and always leaves the old files whole and
    // no temporary; the message names the file and the full disk.
    void echoue_a_chaque_octet(const QStringList &chemins, qint64 taille, const std::function<void()> &ecrit,
                               int pas = 1, qint64 debut = 0)
    {
        QList<QByteArray> avant;
        for (const QString &c : chemins)
            avant.append(contenuFichier(c));
        const QStringList fichiers = contenu_dossier();
        for (qint64 place = debut; place < taille; place += pas) {
            DisquePlein disque(place);
            try {
                ecrit();
                ADD_FAILURE() << "écriture réussie avec " << place << " octets libres sur " << taille;
            } catch (const CarreauError &e) {
                EXPECT_TRUE(e.message().contains(QStringLiteral("disque est plein"))) << e.what();
                bool nomme = false;
                for (const QString &c : chemins)
                    nomme = nomme || e.message().contains(QDir::toNativeSeparators(c));
                EXPECT_TRUE(nomme) << e.what();
            }
            for (int i = 0; i < chemins.size(); ++i)
                ASSERT_EQ(contenuFichier(chemins.at(i)), avant.at(i)) << place;
            ASSERT_EQ(contenu_dossier(), fichiers) << place;
        }
        ecrit();
    }
};

} // namespace

TEST_F(DisquePleinTest, aValueFileFailsAtEveryByteAndKeepsTheOldOne)
{
    const QString chemin = racine() + "/definitions.pickle";
    ValueFile::write(chemin, QCborArray{"ancien"});
    const qint64 taille = grande_valeur().toCbor().size();
    echoue_a_chaque_octet({chemin}, taille, [&] { ValueFile::write(chemin, grande_valeur()); });
    EXPECT_EQ(ValueFile::read(chemin), grande_valeur());
}

TEST_F(DisquePleinTest, aPdfFailsAtEveryByteAndKeepsTheOldOne)
{
    const QString chemin = racine() + "/partie.pdf";
    dessine_pdf(chemin);
    const QByteArray complet = contenuFichier(chemin);
    ecritFichier("partie.pdf", "%PDF ancien");
    // A PDF holds its fonts: every 97th byte, and each of the last ones.
    echoue_a_chaque_octet({chemin}, complet.size(), [&] { dessine_pdf(chemin); }, 97);
    echoue_a_chaque_octet({chemin}, complet.size(), [&] { dessine_pdf(chemin); }, 1, complet.size() - 40);
    EXPECT_TRUE(contenuFichier(chemin).startsWith("%PDF-"));
}

TEST_F(DisquePleinTest, aGroupOfBankFilesFailsWholeAtEveryByte)
{
    const QString a = racine() + "/banque.pickle", b = racine() + "/dico.pickle";
    ecritures_atomiques({{a, "A ancien"}, {b, "B ancien"}});
    const QByteArray nouveauA(300, 'a'), nouveauB(200, 'b');
    echoue_a_chaque_octet({a, b}, nouveauA.size() + nouveauB.size(), [&] {
        ecritures_atomiques({{a, nouveauA}, {b, nouveauB}});
    });
    EXPECT_EQ(contenuFichier(a), nouveauA);
    EXPECT_EQ(contenuFichier(b), nouveauB);
}

TEST_F(DisquePleinTest, aFailingSyncIsAnErrorNotASave)
{
    const QString chemin = racine() + "/mode.pickle";
    ValueFile::write(chemin, "ancien");
    FichierAtomique::remplace_systeme({{}, [](int) {
                                           errno = EIO;
                                           return -1;
                                       }});
    EXPECT_THROW(ValueFile::write(chemin, "nouveau"), CarreauError);
    FichierAtomique::remplace_systeme({});
    EXPECT_EQ(ValueFile::read(chemin), QCborValue("ancien"));
    EXPECT_EQ(contenu_dossier(), QStringList{"mode.pickle"});
}

// On a disk with `pages_libres` pages left (0 to 2), as `remplit` leaves it,
// a value file, a PDF and a base too large for them fail with the full disk
// named, and each keeps its old content.
void verifie_disque_plein(const QString &dossier, const std::function<void(int pages_libres)> &remplit)
{
    const QString valeur = dossier + "/tot_list_titres.pickle", pdf = dossier + "/partie.pdf", base = dossier + "/A.sql";
    ValueFile::write(valeur, "ancien");
    {
        SqliteFile db(base);
        db.execute("CREATE TABLE tour0 (nom TEXT)");
        db.execute("INSERT INTO tour0 VALUES ('ancien')");
    }
    dessine_pdf(pdf);
    const QByteArray pdf_avant = contenuFichier(pdf);
    for (int pages_libres = 0; pages_libres < 3; ++pages_libres) {
        remplit(pages_libres);
        QCborArray gros;
        for (int i = 0; i < 3000; ++i)
            gros.append(QStringLiteral("JOUEUR %1").arg(i));
        EXPECT_THROW(ValueFile::write(valeur, gros), CarreauError) << pages_libres;
        EXPECT_EQ(ValueFile::read(valeur), QCborValue("ancien"));
        // Ten pages of lines: more than the two pages left free.
        EXPECT_THROW(
            {
                PagePdf grand(pdf);
                for (int p = 0; p < 10; ++p) {
                    grand.showPage();
                    for (int l = 0; l < 60; ++l)
                        grand.drawStringInBox(20, 800 - 12 * l, 400,
                                              QStringLiteral("Ligne %1 de la page %2 ........").arg(l).arg(p));
                }
                grand.save();
            },
            CarreauError)
            << pages_libres;
        EXPECT_EQ(contenuFichier(pdf), pdf_avant);
        try {
            SqliteFile db(base, SqliteFile::Mode::ReadWrite);
            SqliteTransaction t(db);
            for (int i = 0; i < 50; ++i)
                db.execute("INSERT INTO tour0 VALUES (?)", {QString(2000, QLatin1Char('x'))});
            t.commit();
            ADD_FAILURE() << "base écrite sur un disque plein";
        } catch (const CarreauError &e) {
            EXPECT_TRUE(e.message().contains("disque est plein")) << e.what();
        }
        EXPECT_EQ(SqliteFile(base, SqliteFile::Mode::ReadOnly).query("SELECT nom FROM tour0"),
                  QList<QStringList>{{"ancien"}});
    }
}

// The disk fills up as the file layer answers it: the check runs on every
// machine.
TEST_F(DisquePleinTest, aFullDiskKeepsEveryOldFile)
{
    std::optional<DisquePlein> disque;
    verifie_disque_plein(racine(), [&](int pages_libres) {
        disque.reset();
        disque.emplace(pages_libres * 4096);
    });
}

// The same on a real file system that fills up: a small tmpfs, where the
// machine lets the test mount one (CI runs as root).
TEST_F(DisquePleinTest, aRealFullFileSystemKeepsEveryOldFile)
{
    const QString point = racine() + "/petit_disque";
    QDir().mkpath(point);
    const PetitDisque disque(point, "size=64k");
    if (!disque.monte())
        GTEST_SKIP() << "montage d'un tmpfs impossible ici (il faut être administrateur)";
    // The rest of the disk is filled, then freed a page at a time.
    verifie_disque_plein(point, [&](int pages_libres) { ASSERT_TRUE(disque.laisse_libres(pages_libres)); });
}

// The files of a group are synced side by side: whichever sync fails, no file
// of the group is put in place and none of its temporaries is left.
TEST_F(DisquePleinTest, aGroupWhoseSyncFailsKeepsEveryOldFile)
{
    const QStringList chemins{racine() + "/banque.pickle", racine() + "/dico.pickle", racine() + "/A.txt"};
    for (const QString &c : chemins)
        ecriture_atomique(c, "ancien");
    const QStringList fichiers = contenu_dossier();
    for (int echec = 1; echec <= chemins.size(); ++echec) {
        std::atomic<int> appels = 0;
        FichierAtomique::remplace_systeme({{}, [&appels, echec](int fd) {
                                               if (++appels != echec)
                                                   return ::fsync(fd);
                                               errno = EIO;
                                               return -1;
                                           }});
        QList<QPair<QString, QByteArray>> nouveaux;
        for (const QString &c : chemins)
            nouveaux.append({c, "nouveau"});
        EXPECT_THROW(ecritures_atomiques(nouveaux), CarreauError) << echec;
        FichierAtomique::remplace_systeme({});
        for (const QString &c : chemins)
            EXPECT_EQ(contenuFichier(c), "ancien") << echec;
        EXPECT_EQ(contenu_dossier(), fichiers) << echec;
    }
}

} // namespace fichier_DisquePleinTest
