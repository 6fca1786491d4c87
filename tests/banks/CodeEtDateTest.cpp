/*
 * Tests the bank's date and player-code helpers. encodage_pour_licence builds a player code from
 * name, first name and birth date, and met_code_licenceCR stores it in the LicenceCR field.
 * voir_si_date_correcte checks a typed date and writes it as dd/mm/yyyy, and jour_de_naissance
 * reads a stored birth date into a QDate. calcul and couleur_annee_grille pick the colours of a
 * card year against a reference year. Each case table pairs an input with its expected result.
 */
#include "banks/calcul_fg_case_reprise.h"
#include "banks/codage_pour_licence_CR.h"
#include "banks/verifie_date.h"

#include <gtest/gtest.h>

namespace fichier_CodeEtDateTest {

namespace {

lineAdherent joueur(const QString &nom, const QString &prenom, const QString &naissance)
{
    // A fresh line carrying only the three fields the code is made from.
    lineAdherent l = nouvelle_lineAdherent();
    l.met(champ_adherent::nom, nom);
    l.met(champ_adherent::prenom, prenom);
    l.met(champ_adherent::Naissance, naissance);
    return l;
}

} // namespace

TEST(CodageLicenceCR, codesForATableOfPlayers)
{
    // Every expected code fits this reading: 31 × month + day on three digits, then the last three
    // year digits, then the first four characters of the name with blanks removed and of the first
    // name, uppercased and padded with 0 to at least seven characters. For example, 31/12/1999
    // gives 31 × 12 + 31 = 403 and 999, and NY ANA gives NYANA00.
    struct Cas { const char *nom, *prenom, *naissance, *code; };
    const Cas cas[] = {
        {"DUPONT", "LEA", "01/01/2000", "032000DUPOLEA"},
        {"NY", "ANA", "31/12/1999", "403999NYANA00"},
        {"DE LA RUE", "JEAN PIERRE", "05/03/1960", "098960DELAJEAN"},
        {" LE-BON ", "MARIE-ÈVE", "14/07/1985", "231985LE-BMARI"},
        {"ÉMERY", "josé", "09/11/2011", "350011ÉMERJOSÉ"},
        {"NGUYEN", "", "01/02/1970", "063970NGUY000"},
    };
    for (const Cas &c : cas) {
        const auto code = encodage_pour_licence(joueur(c.nom, c.prenom, c.naissance));
        ASSERT_TRUE(code.has_value()) << c.nom;
        EXPECT_EQ(*code, QString::fromUtf8(c.code)) << c.nom;
    }
}

TEST(CodageLicenceCR, noCodeWithoutDayAndMonth)
{
    // A date that is empty, too short, or whose day and month are not digits gives no code.
    for (const char *date : {"", "ab/cd/2000", "1"})
        EXPECT_FALSE(encodage_pour_licence(joueur("DUPONT", "LEA", date)).has_value()) << date;

    // A line of 22 values grows to 23, the code last; field 22 of a short line reads empty.
    lineAdherent courte(22);
    EXPECT_EQ(courte.valeur(champ_adherent::LicenceCR), QString());
    courte.met(champ_adherent::nom, "NY");
    courte.met(champ_adherent::prenom, "ANA");
    courte.met(champ_adherent::Naissance, "31/12/1999");
    // met_code_licenceCR extends the short line by one field to hold the code.
    met_code_licenceCR(courte);
    EXPECT_EQ(courte.taille(), 23);
    EXPECT_EQ(courte.valeur(champ_adherent::LicenceCR), "403999NYANA00");
    courte.met(champ_adherent::Naissance, "");
    // Once the birth date is gone, the stored code is cleared rather than left stale.
    met_code_licenceCR(courte);
    EXPECT_EQ(courte.valeur(champ_adherent::LicenceCR), QString());
}

TEST(VerifieDate, acceptsAndNormalisesOrRefuses)
{
    struct Cas { const char *tape, *resultat; };
    // Accepted: two-digit day and month and a four-digit year, with '/' or '-' in the two
    // separator places (mixed or none). Parts are checked only for digits, so 00000000 passes.
    // Refused: one-digit parts, dots, spaces, year-first order, extra characters and full-width
    // digits.
    const Cas cas[] = {
        {"01012000", "01/01/2000"}, {"01-01-2000", "01/01/2000"}, {"01/01/2000", "01/01/2000"},
        {"01-01/2000", "01/01/2000"}, {"00000000", "00/00/0000"}, {"31129999", "31/12/9999"},
        {"1/1/2000", "incorrect"}, {"0101200", "incorrect"}, {"01.01.2000", "incorrect"},
        {"01 01 2000", "incorrect"}, {"", "incorrect"}, {"2000-01-01", "incorrect"},
        {"1234567890", "incorrect"}, {"//////////", "incorrect"}, {"01/01/20000", "incorrect"},
        {"0101-2000", "incorrect"}, {"01/012000 ", "incorrect"}, {"０１０１２０００", "incorrect"},
    };
    // The first argument is left empty; the typed text is the second.
    for (const Cas &c : cas)
        EXPECT_EQ(voir_si_date_correcte(QString(), QString::fromUtf8(c.tape)), QString::fromUtf8(c.resultat)) << c.tape;
}

// A birth date read as the day it names, whatever the form the bank or an
// export wrote it in; an unknown or unreadable date is no day.
TEST(VerifieDate, aBirthDateIsTheDayItNames)
{
    const QDate jour(1950, 1, 2);
    // Accepted forms: day first with '/', '-' or '.', one-digit parts allowed; eight digits; year
    // first with '-' or '/', with surrounding blanks trimmed.
    for (const char *date : {"02/01/1950", "2/1/1950", "02-01-1950", "02.01.1950", "02011950", "1950-01-02",
                             " 1950-1-2 ", "1950/01/02"})
        EXPECT_EQ(jour_de_naissance(QString::fromUtf8(date)), jour) << date;
    // Unlike voir_si_date_correcte, this reader refuses mixed separators. It also refuses
    // impossible days such as 31/02, 00/00/0000, two-digit years, a trailing time or extra
    // characters.
    for (const char *date : {"00/00/0000", "00000000", "", "31/02/1950", "02/01-1950", "02/01/50", "02/01/1950/",
                             "1950-01-02 00:00", "02//1950", "０２/01/1950", "incorrect", "123/01/1950"})
        EXPECT_FALSE(jour_de_naissance(QString::fromUtf8(date)).isValid()) << date;
}

TEST(CouleurAnneeCarte, editorAndGridRules)
{
    struct Cas { const char *carte; const char *editeur; const char *grille; };
    // Against 2025, the editor gives its first colour for the same year and for an empty or
    // non-numeric card; 2026 and 2024 both show red only because both other colours are red here.
    // The grid gives grey20 for the same or a later year, orange one year behind and red two years
    // behind.
    const Cas cas[] = {
        {"2025", "grey20", "grey20"}, {"2026", "red", "grey20"}, {"2024", "red", "orange"},
        {"2023", "red", "red"}, {"", "grey20", "grey20"}, {"20x5", "grey20", "grey20"},
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(calcul("2025", "2031", c.carte, "grey20", "red", "red"), c.editeur) << c.carte;
        lineAdherent l = nouvelle_lineAdherent();
        l.met(champ_adherent::Reprise, c.carte);
        EXPECT_EQ(couleur_annee_grille("2025", l), c.grille) << c.carte;
    }
    // The editor's three colours are distinct roles; a whole-number card year reads like its text.
    EXPECT_EQ(calcul("2025", "", "2024", "ok", "moins1", "no"), "moins1");
    EXPECT_EQ(calcul("2025", "", "2026", "ok", "moins1", "no"), "no");
    lineAdherent l = nouvelle_lineAdherent();
    // metEntier stores 2023 as a number, and the grid still reads it as two years behind.
    l.metEntier(champ_adherent::Reprise, 2023);
    EXPECT_EQ(couleur_annee_grille("2025", l), "red");
    // Without a reference year the grid shows the stored colour.
    EXPECT_EQ(couleur_annee_grille("", l), "grey20");
    l.met(champ_adherent::fg_case_reprise, "red");
    EXPECT_EQ(couleur_annee_grille("", l), "red");
}

} // namespace fichier_CodeEtDateTest
