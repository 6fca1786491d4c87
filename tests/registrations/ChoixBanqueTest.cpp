#include "common/ValueFile.h"
#include "registrations/banque_test.h"
#include "registrations/choix_banque.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>

namespace fichier_ChoixBanqueTest {

using namespace choix_banque;

namespace {

class ChoixBanque : public RacineTemporaire
{
protected:
    QStringList noms(const QList<QStringList> &liste) const
    {
        QStringList n;
        for (const QStringList &r : liste)
            n.append(r.value(slot::nom_prenom));
        return n;
    }
};

TEST_F(ChoixBanque, ListeDansLOrdreDeLIndexAvecLesDonneesDuJoueur)
{
    installe_banque_locale();
    ListeChoix liste;
    const QList<QStringList> bar = liste.liste_a_retenir_pour_ins_clic("locale", "BAR", false);
    EXPECT_EQ(noms(bar), QStringList({"BARBE JEAN", "BARBE JÉRÔME", "BARBIER LUC", "BARON ANNE"}));
    EXPECT_EQ(bar.at(3).mid(0, NB_SLOTS), QStringList({"BARON ANNE", "12/03/1970", "F", "P", "BOULE D'OR", "01234567",
                                                       "013", "0007", "2099"}));

    struct Cas
    {
        QString tape;
        bool melee;
        QStringList attendus;
    };
    const QList<Cas> cas{
        {"BARBE J", false, {"BARBE JEAN", "BARBE JÉRÔME"}}, // across the blank, file order kept
        {"BARBE JE", false, {"BARBE JEAN", "BARBE JÉRÔME"}}, // on base letters
        {"*BARO", true, {"BARON ANNE"}},                    // a mêlée drops the prefix
        {"  BARO\n", true, {"BARON ANNE"}},
        {"ÉL", false, {"ÉLOI MARC"}},
        {"EL", false, {"ÉLOI MARC"}}, // a French keyboard reaches the accented initial
        {"*BARO", false, {"*BARO"}}, // chosen teams keep the "*": no initial file
        {"-AB", false, {"-AB"}},
        {"ZZ", false, {"ZZ"}},
    };
    for (const Cas &c : cas) {
        const QList<QStringList> l = liste.liste_a_retenir_pour_ins_clic("locale", c.tape, c.melee);
        EXPECT_EQ(noms(l), c.attendus) << qPrintable(c.tape);
        if (l.size() == 1 && c.attendus.at(0) == l.at(0).at(0) && !c.attendus.at(0).contains(' ')) {
            EXPECT_EQ(l.at(0).value(slot::Nom_Club), CLUB_INCONNU) << qPrintable(c.tape);
        }
    }
    // No bank: no table at all; a bank without index offers the text alone.
    EXPECT_TRUE(liste.liste_a_retenir_pour_ins_clic("aucune", "BAR", false).isEmpty());
    EXPECT_TRUE(liste.liste_a_retenir_pour_ins_clic("locale", "  ", false).isEmpty());
    EXPECT_EQ(noms(liste.liste_a_retenir_pour_ins_clic("federale", "BAR", false)), QStringList({"BAR"}));
    EXPECT_EQ(noms(liste.liste_a_retenir_pour_ins_clic("simulation", "BAR", false)), QStringList({"BAR"}));

    // A player saved in the bank meanwhile is offered at the next key.
    banque_adherents b = banque_locale_test();
    b.append(joueur_banque({"BARA", "ZOÉ", "", "F", "", "X", "", "", "", "2099"}));
    installe_banque_locale(b);
    EXPECT_EQ(noms(liste.liste_a_retenir_pour_ins_clic("locale", "BARA", false)), QStringList({"BARA ZOÉ"}));
}

// A name typed whole is the one player of the bank it names as names are
// compared: a stray dot, comma or semicolon, typed or in the bank, reads as
// a blank. His exact name, then his base letters, come first; two players
// of that name are left to the organizer's pick.
TEST_F(ChoixBanque, UnNomTapeAvecUnSigneEstLeJoueurQuIlNomme)
{
    banque_adherents b = banque_locale_test();
    for (const QStringList &j : {QStringList{"MOREL", "BASILE", "05000001"}, QStringList{"MOREL.", "ANNE", "05000002"},
                                 QStringList{"ST JEAN", "LUC", "05000003"}, QStringList{"ST. JEAN", "LUC", "05000004"},
                                 QStringList{"MORELLI", "BASILE", "05000005"}})
        b.append(joueur_banque({j.at(0), j.at(1), "", "M", "", "CLUB", j.at(2), "013", "0001", "2099"}));
    installe_banque_locale(b);
    ListeChoix liste;
    const struct
    {
        QString tape;
        QString licence; // empty: nobody
    } cas[] = {
        {"MOREL BASILE.", "05000001"},  {"MOREL, BASILE", "05000001"}, {"morel basile;", "05000001"},
        {"MOREL BASILE", "05000001"},   {"MOREL ANNE", "05000002"},    {"MOREL, ANNE.", "05000002"},
        {"*MOREL BASILE.", "05000001"}, {"ST JEAN LUC", "05000003"},   {"ST. JEAN LUC", "05000004"},
        {"ST JEAN LUC,", ""},           {"ST.JEAN LUC", ""},           {"MOREL BASILE 2", ""},
        {"MOREL-BASILE", ""},           {"MOREL", ""},                 {".", ""},
    };
    for (const auto &c : cas) {
        const std::optional<QStringList> record = liste.joueur_tape("locale", c.tape, true);
        EXPECT_EQ(record ? record->value(slot::Licence) : QString(), c.licence) << qPrintable(c.tape);
    }
    EXPECT_FALSE(liste.joueur_tape("aucune", "MOREL BASILE.", false));
}

TEST_F(ChoixBanque, LeChoixPrendLeTypeTapeEtJamaisLeTPDeLaBanque)
{
    const QStringList record{"BARBE JEAN", "01/01/1960", "M", "T", "LA PÉTANQUE", "07654321", "083", "0042", "2099", "x"};
    struct Cas
    {
        QString boite, type_retenu, sexe, tp;
    };
    const QList<Cas> cas{
        {"BARB", "", "M", ""},
        {"*BARB", "", "F", ""},
        {"!BARB", "", "M", "T"},
        {":BARB", "", "M", "P"},
        {"BARB", "F", "F", ""},
        {"", "", "M", ""},
    };
    for (const Cas &c : cas) {
        const QStringList pick = record_choisi(record, c.boite, c.type_retenu);
        ASSERT_EQ(pick.size(), NB_SLOTS);
        EXPECT_EQ(pick.at(slot::Sexe), c.sexe) << qPrintable(c.boite);
        EXPECT_EQ(pick.at(slot::TouP), c.tp) << qPrintable(c.boite);
        EXPECT_EQ(pick.at(slot::Licence), "07654321");
    }
}

TEST_F(ChoixBanque, LeDictionnaireDesChoixSEtendEtGardeUneEntreeParNom)
{
    const QStringList jean{"BARBE JEAN", "", "M", "", "LA PÉTANQUE", "07654321", "083", "0042", "2099"};
    const QStringList anne{"BARON ANNE", "", "F", "", "BOULE D'OR", "01234567", "013", "0007", "2099"};
    // An earlier pick is kept by the next ones.
    enregistre_choix(jean, true);
    enregistre_choix(anne, false);
    enregistre_choix(anne, false);
    const QCborMap fichier = ValueFile::read(chemin_dico_choix()).toMap();
    ASSERT_EQ(fichier.size(), 2);
    EXPECT_EQ(ValueFile::toStringList(fichier.value(QStringLiteral("BARBE JEAN"))),
              QStringList({"07654321", "BARBE JEAN", "LA PÉTANQUE", "083", "0042"}));
    EXPECT_EQ(ValueFile::toStringList(fichier.value(QStringLiteral("BARON ANNE"))),
              QStringList({"01234567", "BARON ANNE", "", "", ""}));
}

} // namespace

} // namespace fichier_ChoixBanqueTest
