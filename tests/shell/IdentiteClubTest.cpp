/*
 * Checks the club identity rules: the committee and club number checks as pure functions of the
 * typed text and the lists, then what is kept on disk. Each check table gives the typed text, the
 * lists, and the expected normalised entry, next step (`Suite`) and message. The disk tests run on
 * a temporary root and cover reading and writing the display name, the three-item identity record
 * and its lookup by name, and the order in which the club list files are consulted.
 */
#include "banks/lecture_base_club.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "shell/identite_club.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QDir>

namespace fichier_IdentiteClubTest {

using namespace identite_club;

namespace {
// Committees on one side, seven-digit codes on the other; a code is a committee number followed by
// a club number, so 0130123 is committee 013 with club 0123.
const ComitesEtClubs LISTES{{QStringLiteral("013"), QStringLiteral("084")},
                            {QStringLiteral("0130123"), QStringLiteral("0840007")}};
// With no lists, neither check can look up a number.
const ComitesEtClubs SANS_LISTE{};
} // namespace

// A committee shorter than three digits is padded with zeros ("13" becomes "013", "99" becomes
// "099"). The message differs between a number typed whole and a padded one. Too short ("1") or
// too long ("0130") empties the entry.
TEST(IdentiteClub, committeeCheck)
{
    const struct
    {
        const char *tape;
        const ComitesEtClubs &listes;
        const char *entree;
        VerificationComite::Suite suite;
        const char *message;
    } cas[] = {
        {"013", LISTES, "013", VerificationComite::FocusClub, ""},
        {"13", LISTES, "013", VerificationComite::FocusClub, ""},
        {"099", LISTES, "099", VerificationComite::Message, "Le N° de Comité 099 n'a pa été trouvé"},
        {"99", LISTES, "099", VerificationComite::Message, "Le Comité 099 n'a pa été trouvé"},
        // Without a list the committee cannot be checked: the club check says why.
        {"99", SANS_LISTE, "099", VerificationComite::FocusClub, ""},
        {"013", SANS_LISTE, "013", VerificationComite::FocusClub, ""},
        {"1", LISTES, "", VerificationComite::Vide, ""},
        {"0130", LISTES, "", VerificationComite::Vide, ""},
    };
    for (const auto &k : cas) {
        SCOPED_TRACE(k.tape);
        const VerificationComite v = verification_comite(QString::fromUtf8(k.tape), k.listes);
        EXPECT_EQ(v.entree, QString::fromUtf8(k.entree));
        EXPECT_EQ(v.suite, k.suite);
        EXPECT_EQ(v.message, QString::fromUtf8(k.message));
    }
}

// The club number is padded to four digits ("7" becomes "0007"), but the committee is not: "13"
// with "0123" is not found. Both entries empty gives `VideTout`, and no list gives `ListeAbsente`.
TEST(IdentiteClub, clubCheck)
{
    const struct
    {
        const char *comite;
        const char *club;
        const ComitesEtClubs &listes;
        VerificationClub::Suite suite;
        const char *message;
        const char *entree;
    } cas[] = {
        {"013", "0123", LISTES, VerificationClub::Enregistre, "", "0123"},
        {"084", "0123", LISTES, VerificationClub::Message, "Le Club 0123 n'a pas été trouvé", "0123"},
        {"13", "0123", LISTES, VerificationClub::Message, "Le Club 0123 n'a pas été trouvé", "0123"},
        {"013", "0123", SANS_LISTE, VerificationClub::ListeAbsente, "", "0123"},
        {"", "", LISTES, VerificationClub::VideTout, "", ""},
        // A short club number is completed as the committee number is.
        {"013", "123", LISTES, VerificationClub::Enregistre, "", "0123"},
        {"084", "7", LISTES, VerificationClub::Enregistre, "", "0007"},
        {"084", "42", LISTES, VerificationClub::Message, "Le Club 0042 n'a pas été trouvé", "0042"},
        // Anything else is refused with what to type, the entry as typed.
        {"013", "", LISTES, VerificationClub::Refuse, "Le N° de Club se tape en 4 chiffres, par exemple 0042 ou 42", ""},
        {"013", "01234", LISTES, VerificationClub::Refuse, "Le N° de Club se tape en 4 chiffres, par exemple 0042 ou 42", "01234"},
        {"013", "4A", LISTES, VerificationClub::Refuse, "Le N° de Club se tape en 4 chiffres, par exemple 0042 ou 42", "4A"},
    };
    for (const auto &k : cas) {
        SCOPED_TRACE(std::string(k.comite) + "/" + k.club);
        const VerificationClub v = verification_club(QString::fromUtf8(k.comite), QString::fromUtf8(k.club), k.listes);
        EXPECT_EQ(v.suite, k.suite);
        EXPECT_EQ(v.message, QString::fromUtf8(k.message));
        EXPECT_EQ(v.entree, QString::fromUtf8(k.entree));
    }
}

// Only the temporary root of `RacineTemporaire` is needed.
class IdentiteClubDisque : public RacineTemporaire
{
};

TEST_F(IdentiteClubDisque, recordAndDisplayName)
{
    // Without any file, the name is empty and the record is three empty strings.
    EXPECT_EQ(lecture_nom_logo(), QString());
    EXPECT_EQ(voir_si_authentifie_a_FFPJP(), QStringList(3, QString()));

    // Only the first line is kept, with its spaces, and without the "\r\n".
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/nom_logo.txt"), "  Boule Joyeuse  \r\nseconde ligne\n");
    EXPECT_EQ(lecture_nom_logo(), QStringLiteral("  Boule Joyeuse  "));

    // The stored record holds the name trimmed of its spaces.
    enregistre_identite(lecture_nom_logo(), QStringLiteral("013"), QStringLiteral("0123"));
    EXPECT_EQ(ValueFile::toStringList(ValueFile::read(chemin_identite())),
              (QStringList{QStringLiteral("Boule Joyeuse"), QStringLiteral("013"), QStringLiteral("0123")}));
    // The lookup ignores case and surrounding spaces; a different name gives two empty numbers.
    EXPECT_EQ(numeros_enregistres(QStringLiteral(" BOULE joyeuse")),
              qMakePair(QStringLiteral("013"), QStringLiteral("0123")));
    EXPECT_EQ(numeros_enregistres(QStringLiteral("Autre club")), qMakePair(QString(), QString()));

    // A record of another length counts as none.
    ValueFile::write(chemin_identite(), ValueFile::fromStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(voir_si_authentifie_a_FFPJP(), QStringList(3, QString()));
}

TEST_F(IdentiteClubDisque, displayNameIsWrittenAsOneLine)
{
    // Runs of spaces, tabs and newlines become one space, the ends are trimmed, and the file gets
    // one line ending with "\n".
    enregistre_nom_logo(QStringLiteral("  Pétanque\nde l'Île \t "));
    EXPECT_EQ(contenuFichier(chemin_nom_logo()), QByteArray("Pétanque de l'Île\n"));
    EXPECT_EQ(lecture_nom_logo(), QStringLiteral("Pétanque de l'Île"));

    // A data root under a regular file cannot take it: the failure is told.
    const Paths sous_un_fichier(chemin_nom_logo());
    EXPECT_THROW(enregistre_nom_logo(QStringLiteral("Autre"), sous_un_fichier), CarreauError);
    EXPECT_EQ(lecture_nom_logo(), QStringLiteral("Pétanque de l'Île"));
}

TEST_F(IdentiteClubDisque, clubListFallsBackOnTheFederationFile)
{
    // With no list file, the list is empty and the message names Base.club and the
    // Gestion_Concours folder.
    EXPECT_TRUE(liste_clubs_identite().comites_clubs.isEmpty());
    EXPECT_TRUE(message_liste_clubs_absente().contains(QStringLiteral("Base.club")));
    EXPECT_TRUE(message_liste_clubs_absente().contains(QDir::toNativeSeparators(paths().gestionConcours())));

    // Each line contributes the code before its slash; the CRLF line ending is handled.
    ecritFichier(QStringLiteral("Gestion_Concours/Base.club"), "0840042/PETANQUE CARPENTRAS\r\n");
    EXPECT_EQ(liste_clubs_identite().comites_clubs, QStringList{QStringLiteral("0840042")});

    // The working folder's copy comes first.
    ecritFichier(QStringLiteral("programme/Base_club.txt"), "0130123/PETANQUE TEST\n");
    EXPECT_EQ(liste_clubs_identite().comites_clubs, QStringList{QStringLiteral("0130123")});

    // A copy that is not text gives way to the federation's file.
    ecritFichier(QStringLiteral("programme/Base_club.txt"), QByteArray("\x00\x01PK\x03\x04/0130123/X", 17));
    EXPECT_EQ(liste_clubs_identite().comites_clubs, QStringList{QStringLiteral("0840042")});
}

} // namespace fichier_IdentiteClubTest
