/*
 * Checks the bank settings, each kept in its own text file in the banks folder and read through
 * ReglagesBanque: missing or odd contents give a default, and reading never writes a file. The
 * fixture gives a temporary root and two helpers; each test writes a file, then reads the setting
 * back.
 */
#include "banks/fichiers_banque.h"
#include "banks/reglages_banque.h"
#include "support/RacineTemporaire.h"

#include <QDate>

namespace fichier_ReglagesBanqueTest {

class ReglagesBanqueTest : public RacineTemporaire
{
protected:
    // Both helpers must name the same banks folder, or a test would read a different file from the
    // one it wrote.
    QByteArray fichier(const char *nom) const { return contenuFichier(dossier_banquesCR() + "/" + nom); }
    void ecrit(const char *nom, const QByteArray &valeur) const
    {
        ecritFichier(QStringLiteral("Donnees_ruvorUZ/banquesCR/") + nom, valeur);
    }
};

// A read writes nothing: a setting is written when the user changes it.
TEST_F(ReglagesBanqueTest, missingFilesGiveTheirDefaultsAndAreNotWritten)
{
    const ReglagesBanque r;
    const QByteArray an = QByteArray::number(QDate::currentDate().year());
    EXPECT_EQ(r.lecture_dim_lettre_banque(), 12);
    EXPECT_EQ(r.lecture_nom_banque_active(), "locale");
    EXPECT_FALSE(r.lecture_licence_active());
    EXPECT_EQ(r.lecture_annee_licence_courante(), QString::fromLatin1(an));
    EXPECT_EQ(r.lecture_modele_feuille_licence_imprimeA4_1_A4_2_A5_1_A5_2(), "A5_1");
    // With no stored size, which reads as 12, a 1366-pixel-wide screen opens at 10.
    EXPECT_EQ(r.dim_lettre_a_l_ouverture(1366), 10);
    for (const char *nom : {"dim_lettre_banque.txt", "banque_active.txt", "licence_active.txt",
                            "annee_licence_courante.txt", "modele_feuille_licence.txt"})
        EXPECT_EQ(fichier(nom), "<absent>") << nom;
}

TEST_F(ReglagesBanqueTest, storedValuesAndTheirOddForms)
{
    const ReglagesBanque r;
    ecrit("dim_lettre_banque.txt", "14\r\n10\r\n"); // the last line counts
    EXPECT_EQ(r.lecture_dim_lettre_banque(), 10);
    ecrit("dim_lettre_banque.txt", "grand");
    EXPECT_EQ(r.lecture_dim_lettre_banque(), 12);
    ecrit("dim_lettre_banque.txt", "");
    EXPECT_EQ(r.lecture_dim_lettre_banque(), 12);

    ecrit("dim_lettre_banque.txt", "12");
    // Stored 12 opens at 12 on a 1600-wide screen but at 10 on a 1366-wide one, and the file keeps
    // "12".
    EXPECT_EQ(r.dim_lettre_a_l_ouverture(1600), 12);
    EXPECT_EQ(r.dim_lettre_a_l_ouverture(1366), 10);
    EXPECT_EQ(fichier("dim_lettre_banque.txt"), "12");

    ecrit("banque_active.txt", "federale");
    // The file says "federale", yet the reader returns "locale" and leaves the file as it is.
    EXPECT_EQ(r.lecture_nom_banque_active(), "locale");
    EXPECT_EQ(fichier("banque_active.txt"), "federale");

    ecrit("licence_active.txt", "oui\n");
    EXPECT_TRUE(r.lecture_licence_active());
    // Only lowercase "oui" counts; a trailing newline is ignored, but case is not.
    ecrit("licence_active.txt", "OUI");
    EXPECT_FALSE(r.lecture_licence_active());

    // An empty year file reads as empty, unlike a missing one, which gives the current year.
    ecrit("annee_licence_courante.txt", "");
    EXPECT_EQ(r.lecture_annee_licence_courante(), QString());
    EXPECT_EQ(fichier("annee_licence_courante.txt"), "");
    r.enregistre_annee_reprise("2024");
    EXPECT_EQ(r.lecture_annee_licence_courante(), "2024");

    // An empty model file still gives "A5_1".
    ecrit("modele_feuille_licence.txt", "");
    EXPECT_EQ(r.lecture_modele_feuille_licence_imprimeA4_1_A4_2_A5_1_A5_2(), "A5_1");
    EXPECT_EQ(fichier("modele_feuille_licence.txt"), "");
    r.enregistre_modele_feuille_licence_imprimeA4_1_A4_2_A5_1_A5_2("A5_22");
    EXPECT_EQ(r.lecture_modele_feuille_licence_imprimeA4_1_A4_2_A5_1_A5_2(), "A5_22");
}

} // namespace fichier_ReglagesBanqueTest
