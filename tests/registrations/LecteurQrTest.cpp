#include "registrations/banque_test.h"
#include "registrations/lecteur_qr.h"
#include "support/RacineTemporaire.h"

#include <gtest/gtest.h>

namespace fichier_LecteurQrTest {

namespace {

class LecteurQrTest : public RacineTemporaire
{
};

} // namespace

// A card's code is the bank's name and first name as stored: two players whose
// first names differ by a trailing blank are told apart, a code whose blank
// the bank no longer holds is still found, the reader's line end is dropped,
// and the letters' case is not compared (the name shown is the bank's).
TEST_F(LecteurQrTest, aCardIsFoundByTheNameAsStoredBlanksIncluded)
{
    installe_banque_locale({
        joueur_banque({"LEROY", "ANNE ", "", "F", "", "CLUB BLANC", "01111111", "013", "0001", "2099"}),
        joueur_banque({"LEROY", "ANNE", "", "F", "", "CLUB NET", "02222222", "013", "0002", "2099"}),
        joueur_banque({"MOREL", "PAUL", "", "M", "", "CLUB MOREL", "03333333", "013", "0003", "2099"}),
        joueur_banque({"ŒUVRAY", "JÉRÔME", "", "M", "", "CLUB ŒUVRAY", "04444444", "013", "0004", "2099"}),
    });
    RechercheJoueur recherche;
    struct Cas
    {
        QString lu;
        lecteur_qr::Scan::Etat etat;
        QString club;
        QString nom_affiche;
    };
    const QList<Cas> cas{
        {"LEROY ANNE ", lecteur_qr::Scan::Trouve, "CLUB BLANC", "*LEROY ANNE "},
        {"LEROY ANNE \r\n", lecteur_qr::Scan::Trouve, "CLUB BLANC", "*LEROY ANNE "},
        {"LEROY ANNE", lecteur_qr::Scan::Trouve, "CLUB NET", "*LEROY ANNE"},
        {"MOREL PAUL ", lecteur_qr::Scan::Trouve, "CLUB MOREL", "MOREL PAUL"},
        {" MOREL PAUL\n", lecteur_qr::Scan::Trouve, "CLUB MOREL", "MOREL PAUL"},
        {"MOREL PAUL  X", lecteur_qr::Scan::Inconnu, "", ""},
        {"leroy anne ", lecteur_qr::Scan::Trouve, "CLUB BLANC", "*LEROY ANNE "},
        {"Leroy Anne", lecteur_qr::Scan::Trouve, "CLUB NET", "*LEROY ANNE"},
        {"Morel Paul \n", lecteur_qr::Scan::Trouve, "CLUB MOREL", "MOREL PAUL"},
        {"œuvray jérôme", lecteur_qr::Scan::Trouve, "CLUB ŒUVRAY", "ŒUVRAY JÉRÔME"},
        {"   \r\n", lecteur_qr::Scan::Vide, "", ""},
    };
    for (const Cas &c : cas) {
        const lecteur_qr::Scan scan = lecteur_qr::analyse(c.lu, recherche, QStringLiteral("FÉMININ / MASCULIN"));
        EXPECT_EQ(scan.etat, c.etat) << qPrintable(c.lu);
        EXPECT_EQ(scan.ligne.value(lecteur_qr::champ::Nom_Club), c.club) << qPrintable(c.lu);
        EXPECT_EQ(scan.nom_affiche, c.nom_affiche) << qPrintable(c.lu);
    }
}

} // namespace fichier_LecteurQrTest
