#include "banks/forme_licence.h"
#include "banks/saisie_adherent.h"
#include "registrations/banque_test.h"
#include "registrations/concours_inscriptions.h"
#include "registrations/lecteur_qr.h"
#include "support/RacineTemporaire.h"

namespace fichier_FormesDeLicenceTest {

namespace {

class FormesDeLicence : public ConcoursTemporaire
{
};

} // namespace

// One reading of a licence at every entry: its digits grouped by blanks, dots
// or dashes are the licence; a text that begins with a digit and is no
// licence is refused as one. The bank grid stores the licence or refuses the
// text, the reader finds the holder or refuses the code unlooked-up, and the
// registration's typed entry never takes either as a player's name.
TEST_F(FormesDeLicence, uneLicenceSousToutesSesFormesOuRefuseeJamaisUnNom)
{
    lineAdherent ciric = joueur_banque({"ĆIRIĆ", "ŁUKASZ", "", "M", "", "KLUB", "03000000", "013", "0003", "2099"});
    ciric.etend(25);
    enregistre_dicoLicence_lineGC(dicoLicence_lineGC({ciric}));
    RechercheJoueur recherche;
    prepare_concours(P, {.formation = "Doublettes", .equilibrage = "SANS équilibrage"});
    auto etat = ouvre_etat(P);

    const QString inconnue = "Licence 03000000 inconnue : aucun joueur de la banque fédérale ne la porte. Tapez son "
                             "nom et son prénom, ou passez sa carte au lecteur.";
    const struct
    {
        QString texte;
        std::optional<QString> licence; // nothing: refused as a licence
    } cas[] = {
        {"03000000", "03000000"},
        {"03 000 000", "03000000"},
        {"03-000-000", "03000000"},
        {"03.000.000", "03000000"},
        {" 03 - 000 . 000 ", "03000000"},
        {"03\u2013000\u2013000", "03000000"}, // en dash
        {"３０００００0", "03000000"},        // full width, leading zero left out
        {"0300000O", std::nullopt},           // a letter O among the digits
        {"0300000o", std::nullopt},
        {"03..000.000", std::nullopt},
        {"03000000-", std::nullopt},
        {"030000001", std::nullopt},
        {"03000000 DUPONT", std::nullopt},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(qPrintable(c.texte));
        const LectureLicence lue = lecture_licence(c.texte);
        EXPECT_EQ(lue.etat, c.licence ? LectureLicence::Licence : LectureLicence::Refusee);
        EXPECT_EQ(lue.licence, c.licence.value_or(QString()));

        QString annee;
        EXPECT_EQ(saisie_adherent::valeur_admise(champ_adherent::Licence, c.texte, annee), c.licence);

        const lecteur_qr::Scan scan = lecteur_qr::analyse(c.texte, recherche, QString());
        EXPECT_EQ(scan.etat, c.licence ? lecteur_qr::Scan::Trouve : lecteur_qr::Scan::LicenceIllisible);
        EXPECT_EQ(scan.ligne.value(lecteur_qr::champ::Licence), c.licence.value_or(QString()));

        for (const QString &prefixe : {QString(), QStringLiteral("*")}) {
            const ResultatSaisie r = etat->Return_WN(prefixe + c.texte);
            EXPECT_EQ(r.etat, ResultatSaisie::Doublon);
            if (c.licence)
                EXPECT_EQ(r.message, inconnue);
            else
                EXPECT_TRUE(r.message.startsWith("« " + c.texte.trimmed().toUpper() + " » n'est pas un numéro de licence"))
                    << qPrintable(r.message);
        }
    }
    EXPECT_EQ(etat->Return_WN("DUPONT").etat, ResultatSaisie::NomPlace);
    EXPECT_EQ(etat->Return_WModif(-1, 1, "03-000-000").etat, ResultatSaisie::Doublon);
    EXPECT_EQ(etat->Return_WModif(-1, 1, "0300000O").etat, ResultatSaisie::Doublon);
    EXPECT_EQ(etat->line_ins().at(1), "DUPONT");
    EXPECT_EQ(etat->nb_lignes(), 0);
    // A licence of zeros is none; a text that does not begin with a digit is a name.
    EXPECT_EQ(lecture_licence(u"0").etat, LectureLicence::Refusee);
    EXPECT_EQ(lecture_licence(u"O3000000").etat, LectureLicence::Nom);
    EXPECT_EQ(lecture_licence(u" DUPONT 2").etat, LectureLicence::Nom);
}

} // namespace fichier_FormesDeLicenceTest
