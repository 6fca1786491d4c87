/*
 * Tests the bank files and the lookups built from them. Each save is read back and compared for
 * equal lines, per-line lengths and whether a value is stored as a whole number or as text. A
 * missing bank reads as empty, while a damaged file or a failed read throws `CarreauError` and
 * leaves the file as it was. `RechercheJoueur` is checked for lookups by licence and by name
 * against lookup files written just before. Each test runs under a fresh temporary root from
 * `RacineTemporaire`.
 */
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/recherche_joueur.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QDir>
#include <QFile>
#include <cerrno>
#include <functional>
#include <unistd.h>

namespace fichier_FichiersBanqueTest {

namespace {

// Builds a line of `taille` values with name, first name and licence set, the licence even when
// empty. The default 23 is the usual length; tests pass 22 or 25 to check that shorter and longer
// lines keep their own length.
lineAdherent joueur(const QString &nom, const QString &prenom, const QString &licence = QString(), int taille = 23)
{
    lineAdherent l(taille);
    l.met(champ_adherent::nom, nom);
    l.met(champ_adherent::prenom, prenom);
    l.met(champ_adherent::Licence, licence);
    return l;
}

} // namespace

using FichiersBanqueTest = RacineTemporaire;

TEST_F(FichiersBanqueTest, banksComeBackWholeWithTheirLengthsAndNumberForms)
{
    lineAdherent tapee = joueur("DUPONT", "LÉA", "01234567");
    // `Reprise` is stored here as a whole number and in `importee` as the text "2025", so the
    // round trip must keep both forms apart while `entier` reads the same value from each.
    tapee.metEntier(champ_adherent::rang, 1);
    tapee.metEntier(champ_adherent::Reprise, 2025);
    tapee.met(champ_adherent::Naissance, "01/01/2000");
    tapee.met(champ_adherent::Imprim_licence, "✓");
    tapee.met(champ_adherent::LicenceCR, "032000DUPOLÉA");
    lineAdherent importee = joueur("MARTIN", "PAUL", "07654321", 25);
    importee.met(champ_adherent::Reprise, "2025");
    const lineAdherent restauree = joueur("NY", "ANA", "", 22);
    const banque_adherents banque{tapee, importee, restauree};

    // Saving the local bank also rewrites its name index, which is why the index file for initial
    // D can be checked without a separate write.
    enregistre_bk_locale(banque);
    const banque_adherents relue = lecture_bk_locale();
    ASSERT_EQ(relue, banque);
    EXPECT_EQ(relue[0].taille(), 23);
    EXPECT_EQ(relue[1].taille(), 25);
    EXPECT_EQ(relue[2].taille(), 22);
    EXPECT_TRUE(relue[0].estEntier(champ_adherent::Reprise));
    EXPECT_FALSE(relue[1].estEntier(champ_adherent::Reprise));
    EXPECT_EQ(relue[0].entier(champ_adherent::Reprise), relue[1].entier(champ_adherent::Reprise));

    // The same save rewrote the local index.
    EXPECT_TRUE(contenuFichier(dossier_index("locale") + "/D.txt").startsWith("DUPONT*LÉA*"));

    enregistre_bk_federale(banque);
    EXPECT_EQ(lecture_bk_federale(), banque);
    // A bank file is an ordinary value file: a list of lists.
    EXPECT_EQ(ValueFile::read(chemin_bk_federale()).toArray().at(1).toArray().size(), 25);
}

TEST_F(FichiersBanqueTest, missingBankIsEmptyButAnUnreadableOneIsRefusedAndKept)
{
    EXPECT_TRUE(lecture_bk_locale().isEmpty());
    // Each byte string is a damaged bank file; the read must refuse every one and must not delete
    // or rewrite it.
    for (const QByteArray &abime : {QByteArray("\x82\x83", 2), QByteArray("\x81\x61x"), QByteArray("\x63\x61\x62\x63"),
                                 QByteArray("\x81\x81\x7b\x00\x00\x00\x00\x7f\xff\xff\xff", 11)}) {
        // Written at the local bank's path under the temporary root, so `lecture_bk_locale` reads
        // it in place of a saved bank.
        const QString chemin = ecritFichier("Donnees_ruvorUZ/banquesCR/bk_locale_CR.pickle", abime);
        EXPECT_THROW(lecture_bk_locale(), CarreauError) << abime.toHex().constData();
        EXPECT_EQ(contenuFichier(chemin), abime);
    }
}

TEST_F(FichiersBanqueTest, emptyBankAndEmptyLookupComeBackEmpty)
{
    enregistre_bk_locale({});
    EXPECT_TRUE(lecture_bk_locale().isEmpty());
    enregistre_dico_nom_prenom__lineIns_bk_locale({});
    EXPECT_TRUE(lecture_dico_nom_prenom__lineIns_bk_locale().isEmpty());
}

TEST_F(FichiersBanqueTest, failedSaveThrows)
{
    // A regular file stands where the bank folder must be, so any save below it fails; the bank
    // save and the licence lookup save both have to throw.
    ecritFichier("Donnees_ruvorUZ/banquesCR", "un fichier à la place du dossier");
    EXPECT_THROW(enregistre_bk_locale({joueur("A", "B")}), CarreauError);
    EXPECT_THROW(enregistre_dicoLicence_lineGC({}), CarreauError);
}

TEST_F(FichiersBanqueTest, lookupsByLicenceAndByName)
{
    const lineAdherent premier = joueur("DUPONT", "LEA", "01234567");
    // Same name as `premier` but a licence ending in a lowercase letter; lookups by licence must
    // match it in capitals.
    lineAdherent second = joueur("DUPONT", "LEA", "0123456a");
    second.met(champ_adherent::Nom_Club, "SECOND");
    const lineAdherent blanc = joueur("MARTIN ", "PAUL", "");
    enregistre_dicoLicence_lineGC(dicoLicence_lineGC({premier, second}));
    enregistre_dico_nom_prenom__lineIns_bk_locale({premier, second, blanc});
    enregistre_dico_nomprenom_coche(dico_nomprenom_coche({blanc}));

    RechercheJoueur recherche;
    EXPECT_TRUE(recherche.licences_disponibles());
    EXPECT_EQ(recherche.par_code("01234567"), premier);
    EXPECT_EQ(recherche.par_code("0123456A"), second);
    EXPECT_EQ(recherche.par_licence(" 0123456a "), second); // licence keys are in capitals
    // Both DUPONT LEA lines share one name key, and the line given later in the list is the one
    // kept under it.
    EXPECT_EQ(recherche.par_code("DUPONT LEA"), second); // the later line wins
    // The stored key joins "MARTIN " and "PAUL" with a blank, giving two blanks; the lookup must
    // still find it from that exact text.
    EXPECT_EQ(recherche.par_code("MARTIN  PAUL"), blanc); // the name as stored, trailing blank kept
    // Under the character rule a run of blanks is one blank: the same name.
    EXPECT_EQ(recherche.par_code("MARTIN PAUL"), blanc);
    EXPECT_FALSE(recherche.par_code("MARTIN PAULE").has_value());
    EXPECT_FALSE(recherche.par_code("99999999").has_value());
    EXPECT_TRUE(lecture_dico_nomprenom_coche().contains("MARTIN PAUL"));

    // A lookup rewritten on disk is read again.
    enregistre_dico_nom_prenom__lineIns_bk_locale({joueur("NOUVEAU", "JOUEUR")});
    // The same `RechercheJoueur` object sees the rewritten file, so it reads the lookup again
    // rather than keeping its first copy.
    EXPECT_TRUE(recherche.par_code("NOUVEAU JOUEUR").has_value());
    EXPECT_FALSE(recherche.par_code("DUPONT LEA").has_value());

    // Keys written by an earlier build in another form are found by every
    // form of the name, and by it only.
    const lineAdherent etienne = joueur("E\u0301TIENNE", "LUC", "05000005");
    // The first key is written with a decomposed E and combining accent; the composed, decomposed
    // and zero-width-space forms must all reach it, while the unaccented ETIENNE must reach
    // nothing.
    enregistre_dico_nom_prenom__lineIns_bk_locale({etienne, joueur("ÉTIENNE", "LUCIE", "")});
    for (const QString &forme : {QStringLiteral("ÉTIENNE LUC"), QStringLiteral("E\u0301TIENNE LUC"),
                                 QStringLiteral("ÉTI\u200BENNE LUC")})
        EXPECT_EQ(recherche.par_code(forme), etienne) << qPrintable(forme);
    QString cle;
    // The lookup that ignores case also returns, through `cle`, the key in its stored composed
    // capital form.
    EXPECT_EQ(recherche.par_nom_prenom_sans_casse("étienne luc", &cle), etienne);
    EXPECT_EQ(cle, "ÉTIENNE LUC");
    EXPECT_FALSE(recherche.par_code("ETIENNE LUC").has_value());
}

TEST_F(FichiersBanqueTest, withoutLicenceLookupTheReaderIsNotOffered)
{
    RechercheJoueur recherche;
    EXPECT_FALSE(recherche.licences_disponibles());
    EXPECT_FALSE(recherche.par_code("01234567").has_value());
}

// A bank file the disk fails to give, or one cut short by a copy made over
// it while it is read, is a disk error naming the file: never a crash, never
// an empty bank; the next read, the disk answering again, gives it whole.
TEST_F(FichiersBanqueTest, aBankFileTheDiskFailsOrThatShrinksWhileReadIsToldAndReadsAgainAfter)
{
    // The bank holds 300 players so that each of the three files has content to cut in half.
    banque_adherents banque;
    for (int i = 0; i < 300; ++i)
        banque.append(joueur(QStringLiteral("NOM%1").arg(i), "PRENOM", QStringLiteral("%1").arg(10000000 + i)));
    enregistre_bk_locale(banque);
    enregistre_bk_federale(banque);
    enregistre_dicoLicence_lineGC(dicoLicence_lineGC(banque));
    const std::function<void()> lectures[] = {[] { lecture_bk_locale(); }, [] { lecture_bk_federale(); },
                                              [] { lecture_dicoLicence_lineGC(); }};
    const QString noms[] = {chemin_bk_locale(), chemin_bk_federale(), chemin_dicoLicence_lineGC()};
    for (int i = 0; i < 3; ++i)
        for (const bool raccourci : {false, true}) {
            SCOPED_TRACE(noms[i].toStdString() + (raccourci ? " shrinks" : " EIO"));
            const QByteArray avant = contenuFichier(noms[i]);
            // The replaced read either fails at once with EIO, or cuts the file to half its saved
            // size before reading, as a copy made over it would.
            ValueFile::remplace_lecture([&](int fd, void *tampon, size_t taille) -> ssize_t {
                if (!raccourci)
                    return errno = EIO, -1;
                QFile::resize(noms[i], avant.size() / 2);
                return ::read(fd, tampon, taille);
            });
            QString message;
            try {
                lectures[i]();
            } catch (const CarreauError &e) {
                message = e.message();
            }
            // The real read is put back before any check, so the restore and re-read below use the
            // disk as it is.
            ValueFile::remplace_lecture({});
            EXPECT_TRUE(message.contains(QFileInfo(noms[i]).fileName() + QStringLiteral(" n'a pas pu être lu")))
                << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("Réessayez"))) << message.toStdString();
            if (raccourci) {
                // A file cut short has to be written back whole before the next read can succeed;
                // an EIO read never touches the file.
                ASSERT_TRUE(ecritFichier(QDir(racine()).relativeFilePath(noms[i]), avant).size() > 0);
            }
            // Whatever the failure, the bytes on disk after restoring match those saved, and
            // reading them again does not throw.
            EXPECT_EQ(contenuFichier(noms[i]), avant);
            EXPECT_NO_THROW(lectures[i]());
        }
    EXPECT_EQ(lecture_bk_federale(), banque);
}

} // namespace fichier_FichiersBanqueTest
