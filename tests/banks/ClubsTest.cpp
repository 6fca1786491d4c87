/*
 * Checks how the federation's club file is read and stored. Each case installs a club file under a
 * temporary root, then compares the registration list, the code-to-name dictionary and the files
 * they are stored in with fixed expectations. The parameterised suite runs every check on a UTF-8
 * copy and a Windows-1252 copy of the same file, so the readers must agree whatever the encoding
 * and line ends. Other tests cover a missing file, a store that cannot be written, malformed or
 * oversized input, and the Windows-1252 text helpers.
 */
#include "banks/I_maj_base_nom_clubs.h"
#include "banks/lecture_base_club.h"
#include "banks/texte_windows1252.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "support/RacineTemporaire.h"

#include <QCborMap>
#include <QDir>

namespace fichier_ClubsTest {

namespace {

// Registration names: each distinct name once, uppercased and sorted. The two codes of PETANQUE
// CLUB DE LA GARE give one entry, and the whole text after the first slash stays in a name.
const QStringList LISTE_ATTENDUE{"BOULE ÉTOILÉE", "BOULE ÉTOILÉE 13", "CŒUR DE PROVENCE", "LA BOULE D'OR/ANCIEN NOM",
                                 "PETANQUE CLUB DE LA GARE"};

} // namespace

// The same club file in UTF-8 with LF, and in Windows-1252 with CRLF; both
// hold a line without "/", an empty line, and a last line without line end.
class BaseClubTest : public RacineTemporaire, public ::testing::WithParamInterface<const char *>
{
protected:
    // Reads the fixture named by the test parameter, so every TEST_P runs once per encoding.
    QByteArray octets() const { return contenuFichier(fixture(QStringLiteral("banks/") + GetParam())); }
    // Writes that fixture at the given path under the temporary root and returns the full path,
    // which the readers below take.
    QString installe(const QString &relatif) const { return ecritFichier(relatif, octets()); }
};

TEST_P(BaseClubTest, clubListForRegistration)
{
    // recupere_clubs_de_GC reads the club file from the Gestion_Concours folder, so the file has
    // to be in place before the call.
    installe("Gestion_Concours/Base.club");
    LISTE_CLUBS clubs;
    // Gives the list and the dictionary and also stores both, which the two ValueFile reads below
    // confirm.
    const auto [liste, dico] = clubs.recupere_clubs_de_GC();
    EXPECT_EQ(liste, LISTE_ATTENDUE);
    // Code 0130002 appears twice in the file and the map holds the name of its later line, while
    // the earlier name BOULE ÉTOILÉE still has its own entry in the list.
    const QMap<QString, QString> dicoAttendu{{"0130001", "PETANQUE CLUB DE LA GARE"},
                                             {"0130002", "BOULE ÉTOILÉE 13"}, // the later line wins
                                             {"0130003", "PETANQUE CLUB DE LA GARE"},
                                             {"0840007", "LA BOULE D'OR/ANCIEN NOM"},
                                             {"0840042", "CŒUR DE PROVENCE"}};
    EXPECT_EQ(dico, dicoAttendu);
    EXPECT_EQ(ValueFile::toStringList(ValueFile::read(chemin_list_clubs_GC())), LISTE_ATTENDUE);
    EXPECT_EQ(ValueFile::read(chemin_dico_ComiteNumclub_Nomclub()).toMap().value("0130002").toString(), "BOULE ÉTOILÉE 13");

    // Once stored, the list is what registration takes: a newer club file is not read.
    ecritFichier("Gestion_Concours/Base.club", "9990001/NOUVEAU CLUB\n");
    // Once the list is stored, it is what is read; otherwise the one-club file written just before
    // would give NOUVEAU CLUB.
    EXPECT_EQ(liste_clubs_pour_inscription(), LISTE_ATTENDUE);
}

TEST_P(BaseClubTest, eachReaderKeepsItsOwnRules)
{
    // The registration window's dictionary: up to the first empty line, the
    // name up to the next "/", letters unchanged.
    const auto lignes = lecture_base_club(octets(), {.arret_premiere_ligne_vide = true, .nom_jusqu_au_slash_suivant = true});
    const QMap<QString, QString> attendu{{"0130001", "PETANQUE CLUB DE LA GARE"},
                                         {"0130002", "BOULE ÉTOILÉE 13"},
                                         {"0130003", "PETANQUE CLUB DE LA GARE"},
                                         {"0840007", "La Boule d'Or"}};
    // dico_codes_clubs turns the lines into a code-to-name map. The second 0130002 line comes
    // before the empty line, so here too the later name wins.
    EXPECT_EQ(dico_codes_clubs(lignes), attendu);

    // The bank window's club codes: file order, repeats kept.
    EXPECT_FALSE(recup_list_des_ComitesClubsGC(paths().gestionConcours() + "/Base.club").has_value());
    const QString base = installe("Gestion_Concours/Base.club");
    // Every line with a code counts, before and after the empty line, in file order, with 0130002
    // listed twice.
    EXPECT_EQ(recup_list_des_ComitesClubsGC(base),
              (QStringList{"0130001", "0130002", "0840007", "0130003", "0130002", "0840042"}));

    // The club identity panel's lists from the working folder's copy: no repeats.
    EXPECT_TRUE(releve_list_num_comite_et_club(paths().programme() + "/Base_club.txt").comites.isEmpty());
    const ComitesEtClubs listes = releve_list_num_comite_et_club(installe("programme/Base_club.txt"));
    // Committees are the first three characters of each code, each kept once, in the order first
    // met.
    EXPECT_EQ(listes.comites, (QStringList{"013", "084"}));
    // Codes without repeats, in the order of their first line.
    EXPECT_EQ(listes.comites_clubs, (QStringList{"0130001", "0130002", "0840007", "0130003", "0840042"}));
}

// Names the two fixture files that every TEST_P of BaseClubTest runs on.
INSTANTIATE_TEST_SUITE_P(Encodages, BaseClubTest, ::testing::Values("Base_utf8.club", "Base_cp1252.club"));

using ListeClubsTest = RacineTemporaire;

TEST_F(ListeClubsTest, withoutClubFileNothingIsWrittenSoTheNextOpeningTriesAgain)
{
    // The list stays empty with no Gestion_Concours folder, and again with an empty one. Neither
    // store file is created, so the next call reads the club file again, but the store folder
    // under donnees is still made.
    EXPECT_TRUE(liste_clubs_pour_inscription().isEmpty());
    QDir().mkpath(paths().gestionConcours());
    EXPECT_TRUE(liste_clubs_pour_inscription().isEmpty());
    EXPECT_FALSE(ValueFile::exists(chemin_list_clubs_GC()));
    EXPECT_FALSE(ValueFile::exists(chemin_dico_ComiteNumclub_Nomclub()));
    EXPECT_TRUE(QDir(paths().donnees() + "/bd_clubsGC").exists());

    // As soon as a club file appears, the next call reads it, and the lowercase name comes back
    // uppercased.
    ecritFichier("Gestion_Concours/Base.club", "0130001/club\n");
    EXPECT_EQ(liste_clubs_pour_inscription(), QStringList{"CLUB"});
}

TEST_F(ListeClubsTest, aFailedWriteIsReportedAndKeepsWhatWasRead)
{
    ecritFichier("Gestion_Concours/Base.club", "0130001/club\n");
    LISTE_CLUBS clubs;
    // The store folder is removed and a plain file is written at bd_clubsGC, so storing the lists
    // fails.
    QDir(paths().donnees()).rmdir("bd_clubsGC");
    ecritFichier("Donnees_ruvorUZ/bd_clubsGC", "un fichier à la place du dossier");
    // The failed store surfaces as CarreauError rather than being ignored.
    EXPECT_THROW(clubs.recupere_clubs_de_GC(), CarreauError);
    // The clubs read before the failed store stay in the object.
    EXPECT_EQ(clubs.list_clubs(), QStringList{"CLUB"});
}

// Club files that are not what the federation writes: read as the clubs they
// hold, or refused with no club at all.
TEST_F(ListeClubsTest, hostileClubFilesAreReadAsTheClubsTheyHoldOrRefused)
{
    // Two clubs with accented names; every accepted case below must give these two codes and these
    // two names.
    const QString texte = QStringLiteral("0130001/PÉTANQUE DE LA GARE\n0840042/CŒUR DE PROVENCE\n");
    // UTF-16 is built by hand: a byte-order mark, then each character's two bytes in the stated
    // order. These names stay in the basic plane, so one QChar is one code unit.
    QByteArray utf16le("\xff\xfe");
    for (const QChar c : texte)
        utf16le.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
    QByteArray utf16be("\xfe\xff");
    for (const QChar c : texte)
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    // 4096 bytes from a fixed arithmetic sequence modulo 256, with the nine bytes at offset 100
    // replaced by a club-like line. A valid-looking line inside binary data must not make the file
    // acceptable.
    QByteArray binaire;
    for (int i = 0; i < 4096; ++i)
        binaire.append(char((i * 7919 + 13) % 256));
    binaire.replace(100, 9, "0130009/X");
    QByteArray trop_grand;
    // Repeats the two-club text until the size passes TAILLE_MAX_BASE_CLUB, so this file is
    // refused only for its size.
    while (trop_grand.size() <= TAILLE_MAX_BASE_CLUB)
        trop_grand.append(texte.toUtf8());

    const QStringList deux_clubs{"0130001", "0840042"};
    struct Cas
    {
        const char *nom;
        QByteArray octets;
        QStringList codes; // none: refused
    };
    // Three files are refused despite holding clubs: UTF-16 without its mark, the oversized file,
    // and a file whose first line is 5 << 20 bytes long with valid lines after it. Bare CR, mixed
    // CR and CRLF, a UTF-8 mark and a trailing DOS end byte are all accepted.
    const QList<Cas> cas{
        {"UTF-16, little end first", utf16le, deux_clubs},
        {"UTF-16, big end first", utf16be, deux_clubs},
        {"UTF-16 without its mark", utf16le.mid(2), {}},
        {"binary", binaire, {}},
        {"CR line ends", texte.toUtf8().replace('\n', '\r'), deux_clubs},
        {"UTF-8 mark, CRLF and a DOS end mark", "\xef\xbb\xbf" + texte.toUtf8().replace("\n", "\r\n") + '\x1a', deux_clubs},
        {"Windows-1252, mixed line ends", "0130001/P\xc9TANQUE DE LA GARE\r0840042/C\x8cUR DE PROVENCE\r\n", deux_clubs},
        {"over the size limit", trop_grand, {}},
        {"one line of 5 MB", "0130001/" + QByteArray(5 << 20, 'X') + "\n" + texte.toUtf8(), {}},
        {"invisible characters and a combining accent", "0130001/PE\xcc\x81TANQUE DE\xe2\x80\x8b LA GARE\n0840042/C\xc5\x92UR DE PROVENCE\xe2\x80\xae\n", deux_clubs},
    };
    const QString chemin = cheminJoint(paths().gestionConcours(), "Base.club");
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ecritFichier("Gestion_Concours/Base.club", c.octets);
        // A refused file gives no value here, and the code-list reader gives no value too.
        const auto lignes = lecture_fichier_base_club(chemin);
        EXPECT_EQ(lignes.has_value(), !c.codes.isEmpty());
        // value_or turns a refusal into an empty list, which matches the empty codes of a refused
        // case.
        EXPECT_EQ(recup_list_des_ComitesClubsGC(chemin).value_or(QStringList()), c.codes);
        if (c.codes.isEmpty())
            continue;
        // In the last case the combining accent and the invisible characters must not change the
        // names: the map holds the same plain names as every other accepted case.
        EXPECT_EQ(dico_codes_clubs(*lignes),
                  (QMap<QString, QString>{{"0130001", "PÉTANQUE DE LA GARE"}, {"0840042", "CŒUR DE PROVENCE"}}));
    }
}

TEST(TexteWindows1252, decodesEncodesAndReplaces)
{
    // Bytes 0x80 to 0x9F hold letters such as € and Œ in Windows-1252, the range where it differs
    // from Latin-1.
    EXPECT_EQ(decode_windows1252("\x80\xc9\x8c\x9c"), "€ÉŒœ");
    EXPECT_EQ(encode_windows1252("€ÉŒœ"), "\x80\xc9\x8c\x9c");
    // Characters outside Windows-1252 become ?, except that Ą loses its accent and is written A. Š
    // and Á exist in the code page and keep their bytes, and the emoji, two UTF-16 units, gives a
    // single ?.
    EXPECT_EQ(encode_windows1252("ŁUKASZ ĄNNA ŠÁRKA 😀"), "?UKASZ ANNA \x8a\xc1RKA ?");
    // Valid UTF-8 is read as UTF-8 with its mark dropped; bytes that are not valid UTF-8 fall back
    // to Windows-1252.
    EXPECT_EQ(decode_utf8_ou_windows1252("\xef\xbb\xbf\xc3\x89T\xc3\x89"), "ÉTÉ");
    EXPECT_EQ(decode_utf8_ou_windows1252("\xc9T\xc9"), "ÉTÉ");
}

} // namespace fichier_ClubsTest
