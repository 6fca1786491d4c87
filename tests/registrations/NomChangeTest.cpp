// A name typed over a registered one, in the registration cell, the mêlée
// team edit or the games name change: the line holds the player it now names,
// as the banks tell one from another, or a name alone; never the old player
// under another's name.
#include "banks/index_noms.h"
#include "banks/recherche_joueur.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "formation/modification_composition.h"
#include "games/changement_nom.h"
#include "registrations/banque_test.h"
#include "registrations/choix_banque.h"
#include "registrations/concours_inscriptions.h"
#include "registrations/identite_inscrite.h"
#include "support/RacineTemporaire.h"

#include <QFile>
#include <gtest/gtest.h>

namespace fichier_NomChangeTest {

namespace {

using identite_inscrite::Joueur;
namespace mc = modification_composition;

// The six fields of a name column.
QStringList six(const Joueur &j) { return {j.nom, j.club, j.licence, j.cd, j.numclub, j.nom_banque}; }

QStringList ligne_de(const Joueur &j)
{
    QStringList l = ligne_test(1, {});
    identite_inscrite::ecrit(l, 1, j);
    return l;
}

// A bank player as a pick registers him.
Joueur de_la_banque(const QString &nom, const QString &prenom, const QString &club, const QString &licence)
{
    const QString n = nom + " " + prenom;
    return {n, club, licence, "013", "0001", n};
}

// Two players one letter apart, two brothers told apart by a suffix, a
// husband whose wife is in no bank, and a player who is in it once.
const Joueur LEA = de_la_banque("MARTIN", "LEA", "CLUB LEA", "07200001");
const Joueur LEO = de_la_banque("MARTIN", "LEO", "CLUB LEO", "07200002");
const Joueur YANN = de_la_banque("HAMON", "YANN", "CLUB H", "31000021");
const Joueur YANN_II = de_la_banque("HAMON", "YANN II", "CLUB H", "31000022");
const Joueur PAUL = de_la_banque("MARTIN", "PAUL", "CLUB A", "01111111");
const Joueur NOEMIE = de_la_banque("SALLES", "NOÉMIE", "CLUB S", "31000030");
// Two namesakes of the banks.
const Joueur PIERRE = de_la_banque("MARTIN", "PIERRE", "CLUB P", "55555551");
const Joueur PIERRE_BIS = de_la_banque("MARTIN", "PIERRE", "CLUB Q", "55555552");
// In no bank.
const Joueur DUPONT{"DUPONT JEAN", "CLUB D", "02222222", "013", "0002", "DUPONT JEAN"};
const Joueur LONG{"DE LA FONTAINE-BEAUMARCHAIS JEAN-BAPTISTE", "CLUB F", "08000020", "013", "0006",
                  "DE LA FONTAINE-BEAUMARCHAIS JEAN-BAPTISTE"};
// A son whose name fills a cell exactly; his father is in no bank.
const Joueur JR{"DESCHAMPS CHRISTOPHE JR", "CLUB J", "09000001", "013", "0009", "DESCHAMPS CHRISTOPHE JR"};
// A cell an earlier version gave another player, keeping the first one's bank name.
const Joueur ANCIEN{"MARTIN LUC", "CLUB M", "02222223", "013", "0002", "DUPONT JEAN"};

Joueur seul(const QString &nom) { return {nom, "", "", "", "", ""}; }

// The same player under the name typed.
Joueur sous(Joueur j, const QString &nom)
{
    j.nom = nom;
    return j;
}

class NomChange : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        installe({LEA, LEO, YANN, YANN_II, PAUL, NOEMIE, PIERRE, PIERRE_BIS});
        prepare_concours(P, {.composition = "Mêlées", .formation = "Triplettes", .equilibrage = "SANS équilibrage"});
    }
    // The local bank of these players, and the banks that read it.
    void installe(const QList<Joueur> &joueurs)
    {
        banques.reset();
        banque_adherents banque;
        for (const Joueur &j : joueurs) {
            const qsizetype blanc = j.nom.indexOf(' ');
            banque.append(joueur_banque({j.nom.left(blanc), j.nom.mid(blanc + 1), "01/01/1970", "M", "", j.club,
                                         j.licence, j.cd, j.numclub, "2099"}));
        }
        installe_banque_locale(banque);
        recherche = std::make_unique<RechercheJoueur>();
        banques = std::make_unique<identite_inscrite::BanquesDuDossier>(*recherche);
    }
    void inscrit(const Joueur &j) { inscrit(QList<QStringList>{ligne_de(j)}); }
    void inscrit(const QList<QStringList> &lignes)
    {
        QFile::remove(P + "/INSCRIPTIONS.sql");
        stocke_lignes(P, lignes);
    }
    // The banks of the temporary root, made once it is the data root.
    std::unique_ptr<RechercheJoueur> recherche;
    std::unique_ptr<identite_inscrite::BanquesDuDossier> banques;
};

} // namespace

// Each way a name is typed over another (the text offered alone by the
// registration's pick-list, picked, is typed) applies one rule: the old
// player is kept under his name corrected on base letters (a stray dot or
// comma, a tab or a line break pasted, changing nothing), told apart by a
// number, or cut exactly to a cell's width; a name the banks hold for one
// player is that player (a name alone with no reference bank); any other
// name is a name alone.
TEST_F(NomChange, LaLigneEstLeJoueurQuElleNommeOuPersonne)
{
    const QString locale = "locale";
    const QString aucune = "aucune";
    const struct
    {
        Joueur avant;
        QString tape;
        QString banque;
        Joueur apres;
    } cas[] = {
        // Two players one letter apart.
        {LEA, "MARTIN LEO", locale, LEO},
        {LEA, "martin leo", aucune, seul("MARTIN LEO")},
        // Two brothers, one told apart by a suffix.
        {YANN, "HAMON YANN II", locale, YANN_II},
        {YANN_II, "HAMON YANN", locale, YANN},
        // His wife, in no bank; another first name after his.
        {PAUL, "MARTIN PAULE", locale, seul("MARTIN PAULE")},
        {PAUL, "MARTIN PAUL HENRI", locale, seul("MARTIN PAUL HENRI")},
        // A slip is a name alone; corrected, she is herself again.
        {LEA, "MARTIN LAEE", locale, seul("MARTIN LAEE")},
        {seul("MARTIN LAEE"), "MARTIN LEA", locale, LEA},
        {seul("BLANC PAUL"), "salles noemie", locale, sous(NOEMIE, "SALLES NOEMIE")},
        // Two namesakes of the banks: the organizer picks one.
        {LEA, "MARTIN PIERRE", locale, seul("MARTIN PIERRE")},
        // Still himself.
        {LEA, "martin léa", locale, sous(LEA, "MARTIN LÉA")},
        {LEA, "MARTIN LEA 2", locale, sous(LEA, "MARTIN LEA 2")},
        {DUPONT, "dupont jean 2", aucune, sous(DUPONT, "DUPONT JEAN 2")},
        {LONG, "DE LA FONTAINE-BEAUMARC", locale, sous(LONG, "DE LA FONTAINE-BEAUMARC")},
        {DUPONT, "DUPONT JEAN.", locale, sous(DUPONT, "DUPONT JEAN.")},
        {DUPONT, "DUPONT, JEAN", locale, sous(DUPONT, "DUPONT, JEAN")},
        {DUPONT, "dupont jean;", aucune, sous(DUPONT, "DUPONT JEAN;")},
        {LEA, "martin, léa", locale, sous(LEA, "MARTIN, LÉA")},
        {LEA, "MARTIN\nLÉA", locale, sous(LEA, "MARTIN LÉA")},
        {DUPONT, "dupont\r\n\tjean 2", aucune, sous(DUPONT, "DUPONT JEAN 2")},
        // Someone else.
        {DUPONT, "DUPONT JAEN", locale, seul("DUPONT JAEN")},
        {DUPONT, "dupont jeanne", locale, seul("DUPONT JEANNE")},
        {DUPONT, "DUPONT JEAN LYON", locale, seul("DUPONT JEAN LYON")},
        {ANCIEN, "MARTIN LUCE", locale, seul("MARTIN LUCE")},
        {ANCIEN, "DUPONT JEAN", locale, seul("DUPONT JEAN")},
        {DUPONT, "DUPONT-JEAN", locale, seul("DUPONT-JEAN")},
        // Shorter than the cell's width left him: his father, or a name alone.
        {JR, "DESCHAMPS CHRISTOPHE", locale, seul("DESCHAMPS CHRISTOPHE")},
        {LONG, "DE LA FONTAINE-BEAUMAR", locale, seul("DE LA FONTAINE-BEAUMAR")},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(qPrintable(c.avant.nom + " → " + c.tape + " (" + c.banque + ")"));
        const identite_inscrite::BanquesDuNom du_nom{banques.get(), c.banque};
        // In the registration cell.
        inscrit(c.avant);
        auto etat = ouvre_etat(P);
        etat->connait_les_banques(banques.get(), &c.banque);
        const ResultatSaisie r = etat->Return_WModif(0, 1, c.tape);
        ASSERT_EQ(r.etat, ResultatSaisie::Remplace) << qPrintable(r.message);
        EXPECT_EQ(six(identite_inscrite::joueur_de(lignes_stockees(P).at(0), 1)), six(c.apres)) << "cellule";
        // The text offered alone in the cell's pick-list, picked.
        inscrit(c.avant);
        etat = ouvre_etat(P);
        etat->connait_les_banques(banques.get(), &c.banque);
        SourceNom offert;
        offert.type = SourceNom::Choix;
        offert.record = choix_banque::record_choisi(
            choix_banque::record_inconnu(choix_banque::texte_recherche(c.tape, true)), c.tape, {});
        ASSERT_EQ(etat->Return_WModif(0, 1, offert.record.at(0), offert).etat, ResultatSaisie::Remplace);
        EXPECT_EQ(six(identite_inscrite::joueur_de(lignes_stockees(P).at(0), 1)), six(c.apres)) << "choisi";
        // In the mêlée team edit.
        inscrit(c.avant);
        formation equipes{nouvelle_lineFormation(1)};
        equipes[0][1] = c.avant.nom;
        const mc::Modification m = mc::change_nom({P, {}, {}}, equipes, {0, 1}, mc::lecture_saisie(c.tape), du_nom);
        ASSERT_NO_THROW(mc::enregistre(P, m));
        EXPECT_EQ(six(identite_inscrite::joueur_de(lignes_stockees(P).at(0), 1)), six(c.apres)) << "mêlée";
        // In the games name change.
        const changement_nom::validation v =
            changement_nom::valide(ligne_de(c.avant), "1", {c.avant.nom},
                                   {changement_nom::normalise_saisie(c.tape).trimmed()}, {}, du_nom);
        EXPECT_EQ(six(identite_inscrite::joueur_de(v.inscription, 1)), six(c.apres)) << "parties";
    }
}

// A name typed that names a player registered on another line under a name
// of his (told apart from a namesake) is refused: no licence on two lines.
TEST_F(NomChange, UnJoueurInscritAilleursEstRefuse)
{
    const QString locale = "locale";
    const QList<QStringList> lignes{ligne_de(sous(LEA, "MARTIN LEA 2")), ligne_test(2, {"BLANC PAUL"})};
    const QString deja = "Déjà inscrit Rang 1 colonne Nom1";
    const auto inscrits = [&] {
        QFile::remove(P + "/INSCRIPTIONS.sql");
        stocke_lignes(P, lignes);
    };
    inscrits();
    auto etat = ouvre_etat(P);
    etat->connait_les_banques(banques.get(), &locale);
    const ResultatSaisie r = etat->Return_WModif(1, 1, "MARTIN LEA");
    EXPECT_EQ(r.etat, ResultatSaisie::Doublon);
    EXPECT_EQ(r.message, deja);
    formation equipes{nouvelle_lineFormation(1), nouvelle_lineFormation(2)};
    equipes[0][1] = "MARTIN LEA 2";
    equipes[1][1] = "BLANC PAUL";
    const mc::Modification m =
        mc::change_nom({P, {}, {}}, equipes, {1, 1}, mc::lecture_saisie("martin lea"), {banques.get(), locale});
    EXPECT_EQ(m.refus, deja);
    EXPECT_THROW(mc::enregistre(P, m), CarreauError);
    EXPECT_EQ(lignes_stockees(P), lignes);
    const changement_nom::validation v =
        changement_nom::valide(lignes.at(1), "2", {"BLANC PAUL"}, {"MARTIN LEA"}, {}, {banques.get(), locale});
    EXPECT_EQ(changement_nom::nom_deja_inscrit(lignes, "2", {identite_inscrite::joueur_de(v.inscription, 1)}), deja);
}

// MARTIN PAUL and MARTIN PAULE share one licence in the local bank and are
// both registered. Another player of MARTIN PAUL's team renamed, or MARTIN
// PAUL told apart by a number, is free in the games name change and the
// mêlée team edit: a shared licence refuses nobody by itself. MARTIN PAULE
// taken once more, typed or picked, is still « Déjà inscrit ».
TEST_F(NomChange, UneLicencePartageeNeRefuseQueSonJoueur)
{
    const Joueur paul = de_la_banque("MARTIN", "PAUL", "CLUB A", "01000009");
    const Joueur paule = de_la_banque("MARTIN", "PAULE", "CLUB A", "01000009");
    installe({paul, paule});
    const identite_inscrite::BanquesDuNom du_nom{banques.get(), "locale"};
    const QString deja = "Déjà inscrit Rang 2 colonne Nom1";
    const QStringList fiche_paule{"MARTIN PAULE", "01/01/1970", "M", "", "CLUB A", "01000009", "013", "0001", "2099"};

    // The games: a doublette each, MARTIN PAULE told apart on hers.
    QStringList equipe1 = ligne_test(1, {"ZOLA LUC"});
    identite_inscrite::ecrit(equipe1, 2, paul);
    QStringList equipe2 = ligne_test(2, {"", "BLANC LEON"});
    identite_inscrite::ecrit(equipe2, 1, sous(paule, "MARTIN PAULE 2"));
    const QList<QStringList> lignes{equipe1, equipe2};
    const QStringList avant{"ZOLA LUC", "MARTIN PAUL"};
    const struct
    {
        QStringList apres;
        QList<QStringList> choix;
        std::optional<QString> refus;
    } cas[] = {
        {{"ZOLA LUCIEN", "MARTIN PAUL"}, {}, std::nullopt},
        {{"ZOLA LUC", "MARTIN PAUL 2"}, {}, std::nullopt},
        {{"MARTIN PAULE", "MARTIN PAUL"}, {fiche_paule}, deja},
        {{"MARTIN PAULE 2", "MARTIN PAUL"}, {}, deja},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(qPrintable(c.apres.join(" / ")));
        const changement_nom::validation v = changement_nom::valide(equipe1, "1", avant, c.apres, c.choix, du_nom);
        const QList<Joueur> joueurs{identite_inscrite::joueur_de(v.inscription, 1),
                                    identite_inscrite::joueur_de(v.inscription, 2)};
        EXPECT_EQ(changement_nom::nom_deja_inscrit(lignes, "1", joueurs, banques.get()), c.refus);
    }

    // The mêlée: one player a line.
    const auto melee = [&](const mc::Place &place, const QString &tape) {
        QFile::remove(P + "/INSCRIPTIONS.sql");
        QStringList ligne_paule = ligne_de(paule);
        ligne_paule[champ_inscription::rang] = "2";
        stocke_lignes(P, {ligne_de(paul), ligne_paule, ligne_test(3, {"ZOLA LUC"})});
        formation equipes{nouvelle_lineFormation(1), nouvelle_lineFormation(2)};
        equipes[0][1] = paul.nom;
        equipes[0][2] = "ZOLA LUC";
        equipes[1][1] = paule.nom;
        return mc::change_nom({P, {}, {}}, equipes, place, mc::lecture_saisie(tape), du_nom);
    };
    const mc::Modification m = melee({0, 1}, "MARTIN PAUL 2");
    EXPECT_EQ(m.refus, "");
    ASSERT_NO_THROW(mc::enregistre(P, m));
    EXPECT_EQ(six(identite_inscrite::joueur_de(lignes_stockees(P).at(0), 1)), six(sous(paul, "MARTIN PAUL 2")));
    EXPECT_EQ(melee({0, 2}, "martin paule").refus, deja);
}

// A registered player retyped with a stray dot, comma or semicolon keeps his
// licence: picked again onto another line, he is « Déjà inscrit ».
TEST_F(NomChange, UnPointTapeNeLibereSonJoueur)
{
    const QString locale = "locale";
    for (const QString tape : {"MARTIN LEA.", "MARTIN, LEA", "MARTIN LEA;"}) {
        SCOPED_TRACE(qPrintable(tape));
        inscrit(LEA);
        auto etat = ouvre_etat(P);
        etat->connait_les_banques(banques.get(), &locale);
        ASSERT_EQ(etat->Return_WModif(0, 1, tape).etat, ResultatSaisie::Remplace);
        SourceNom pick;
        pick.type = SourceNom::Choix;
        pick.record =
            QStringList{"MARTIN LEA", "01/01/1970", "M", "", LEA.club, LEA.licence, LEA.cd, LEA.numclub, "2099"};
        const ResultatSaisie r = etat->Return_WN("MARTIN LEA", pick);
        EXPECT_EQ(r.etat, ResultatSaisie::Doublon);
        EXPECT_EQ(r.message, "Déjà inscrit Rang 1 colonne Nom1");
    }
}

// DUPONT JEAN registered (typed, or picked with his licence): his name with
// a stray dot, comma or semicolon, on another line, is he again, refused on
// every way in: the registration's entry box and cell, the text its
// pick-list offers alone picked, the mêlée team edit, the games name change
// (ZOLA LUC becoming « DUPONT JEAN. »).
TEST_F(NomChange, SonNomAUnSignePresEstDejaInscrit)
{
    const QString locale = "locale";
    const identite_inscrite::BanquesDuNom du_nom{banques.get(), locale};
    const QString deja = "Déjà inscrit Rang 1 colonne Nom1";
    for (const Joueur &present : {seul("DUPONT JEAN"), DUPONT, PAUL})
        for (const QString signe : {".", ",", ";"}) {
            QString tape = present.nom;
            if (signe == ",")
                tape.insert(tape.indexOf(' '), signe);
            else
                tape += signe;
            SCOPED_TRACE(qPrintable(present.nom + " / " + tape));
            const QList<QStringList> lignes{ligne_de(present), ligne_test(2, {"ZOLA LUC"})};
            // The registration: the entry box, the cell, the text offered
            // alone picked over the cell.
            inscrit(lignes);
            auto etat = ouvre_etat(P);
            etat->connait_les_banques(banques.get(), &locale);
            ResultatSaisie r = etat->Return_WN(tape);
            EXPECT_EQ(r.etat, ResultatSaisie::Doublon) << "case d'entrée";
            EXPECT_EQ(r.message, deja) << "case d'entrée";
            etat->abandonne_ligne_en_cours();
            r = etat->Return_WModif(1, 1, tape);
            EXPECT_EQ(r.etat, ResultatSaisie::Doublon) << "cellule";
            EXPECT_EQ(r.message, deja) << "cellule";
            SourceNom offert;
            offert.type = SourceNom::Choix;
            offert.record = choix_banque::record_choisi(
                choix_banque::record_inconnu(choix_banque::texte_recherche(tape, true)), tape, {});
            r = etat->Return_WModif(1, 1, offert.record.at(0), offert);
            EXPECT_EQ(r.etat, ResultatSaisie::Doublon) << "choisi";
            EXPECT_EQ(r.message, deja) << "choisi";
            EXPECT_EQ(lignes_stockees(P), lignes);
            // The mêlée team edit.
            formation equipes{nouvelle_lineFormation(1), nouvelle_lineFormation(2)};
            equipes[0][1] = present.nom;
            equipes[1][1] = "ZOLA LUC";
            const mc::Modification m = mc::change_nom({P, {}, {}}, equipes, {1, 1}, mc::lecture_saisie(tape), du_nom);
            EXPECT_EQ(m.refus, deja) << "mêlée";
            // The games name change.
            const changement_nom::validation v = changement_nom::valide(
                lignes.at(1), "2", {"ZOLA LUC"}, {changement_nom::normalise_saisie(tape).trimmed()}, {}, du_nom);
            EXPECT_EQ(changement_nom::nom_deja_inscrit(lignes, "2", {identite_inscrite::joueur_de(v.inscription, 1)},
                                                      banques.get()),
                      deja)
                << "parties";
        }
}

// The games name change asks every player who changes, whatever his letters:
// DUPONT JEROME (one licence) becoming, picked from the bank, the DUPONT
// JÉRÔME of another licence registered on team 2 is refused; his own name
// corrected to DUPONT JÉRÔME, typed, is still he, and free.
TEST_F(NomChange, UnAutreJoueurAuxMemesLettresEstDemande)
{
    const Joueur jerome_accents = de_la_banque("DUPONT", "JÉRÔME", "CLUB B", "04000002");
    installe({jerome_accents});
    const identite_inscrite::BanquesDuNom du_nom{banques.get(), "locale"};
    const Joueur jerome{"DUPONT JEROME", "CLUB A", "04000001", "013", "0001", "DUPONT JEROME"};
    QStringList equipe1 = ligne_test(1, {});
    identite_inscrite::ecrit(equipe1, 1, jerome);
    QStringList equipe2 = ligne_test(2, {});
    identite_inscrite::ecrit(equipe2, 1, jerome_accents);
    const QList<QStringList> lignes{equipe1, equipe2};
    const QStringList fiche{"DUPONT JÉRÔME", "01/01/1970", "M", "", "CLUB B", "04000002", "013", "0001", "2099"};
    const struct
    {
        QList<QStringList> choix;
        std::optional<QString> refus;
        QString licence;
    } cas[] = {
        {{fiche}, QString("Déjà inscrit Rang 2 colonne Nom1"), "04000002"},
        {{}, std::nullopt, "04000001"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.licence.toStdString());
        const changement_nom::validation v =
            changement_nom::valide(equipe1, "1", {"DUPONT JEROME"}, {"DUPONT JÉRÔME"}, c.choix, du_nom);
        const Joueur apres = identite_inscrite::joueur_de(v.inscription, 1);
        EXPECT_EQ(apres.licence, c.licence);
        EXPECT_EQ(changement_nom::nom_deja_inscrit(lignes, "1", {apres}, banques.get()), c.refus);
    }
}

// A namesake refused in the mêlée team edit and in the games name change is
// told as the registration tells him: who is registered, and how to register
// the other one. The mêlée says so before « Déjà présent » (the name in
// another team), which stays for a player who has no namesake. The games name
// change says what its « VALIDER » does with the name that tells him apart,
// typed in APRÈS: stored without licence or club, as it then is.
TEST_F(NomChange, UnHomonymeEstDitCommeALInscription)
{
    const QString locale = "locale";
    const identite_inscrite::BanquesDuNom du_nom{banques.get(), locale};
    QList<QStringList> lignes{ligne_test(1, {"BLANC PAUL"}), ligne_test(2, {"ZOLA LUC"}), ligne_de(PIERRE)};
    lignes[2][champ_inscription::rang] = "3";
    inscrit(lignes);
    auto etat = ouvre_etat(P);
    etat->connait_les_banques(banques.get(), &locale);
    const ResultatSaisie r = etat->Return_WModif(1, 1, "MARTIN PIERRE");
    ASSERT_EQ(r.etat, ResultatSaisie::Doublon);
    ASSERT_TRUE(r.message.startsWith("Homonyme : MARTIN PIERRE, licence 55555551, est déjà inscrit Rang 3 colonne Nom1"))
        << qPrintable(r.message);
    formation equipes{nouvelle_lineFormation(1), nouvelle_lineFormation(2), nouvelle_lineFormation(3)};
    equipes[0][1] = "BLANC PAUL";
    equipes[1][1] = "ZOLA LUC";
    equipes[2][1] = PIERRE.nom;
    const struct
    {
        QString tape;
        QString refus;
    } melee[] = {
        {"martin pierre", r.message},
        {"blanc paul", "Déjà présent dans Équipe 1 colonne Nom1"},
    };
    for (const auto &c : melee) {
        SCOPED_TRACE(qPrintable(c.tape));
        const mc::Modification m = mc::change_nom({P, {}, {}}, equipes, {1, 1}, mc::lecture_saisie(c.tape), du_nom);
        EXPECT_EQ(mc::refus_saisie(equipes, 3, c.tape, {1, 1}, m), c.refus);
    }

    // The games: MARTIN PIERRE typed, or the other one picked from the bank.
    const QString homonyme = "Homonyme : MARTIN PIERRE, licence 55555551, est déjà inscrit Rang 3 colonne Nom1. Pour "
                             "inscrire l'autre MARTIN PIERRE%1 tapez « MARTIN PIERRE » suivi de ce qui le distingue "
                             "(« MARTIN PIERRE 2 », sa ville) puis « VALIDER »%2";
    const QStringList fiche_bis{"MARTIN PIERRE", "01/01/1970", "M", "", "CLUB Q", "55555552", "013", "0001", "2099"};
    const struct
    {
        QList<QStringList> choix;
        QString refus;
    } parties[] = {
        {{}, homonyme.arg(",", ".")},
        {{fiche_bis}, homonyme.arg(", licence 55555552,", " : ce nom est enregistré sans licence ni club.")},
    };
    for (const auto &c : parties) {
        SCOPED_TRACE(c.choix.size());
        const changement_nom::validation v =
            changement_nom::valide(lignes.at(1), "2", {"ZOLA LUC"}, {"MARTIN PIERRE"}, c.choix, du_nom);
        EXPECT_EQ(changement_nom::nom_deja_inscrit(lignes, "2", {identite_inscrite::joueur_de(v.inscription, 1)},
                                                  banques.get()),
                  c.refus);
    }
    // The advice followed: the name alone, accepted.
    const changement_nom::validation v =
        changement_nom::valide(lignes.at(1), "2", {"ZOLA LUC"}, {"MARTIN PIERRE 2"}, {}, du_nom);
    const Joueur apres = identite_inscrite::joueur_de(v.inscription, 1);
    EXPECT_EQ(six(apres), six(seul("MARTIN PIERRE 2")));
    EXPECT_EQ(changement_nom::nom_deja_inscrit(lignes, "2", {apres}, banques.get()), std::nullopt);
}

// The wrong one of two namesakes registered: the other one picked from the
// bank over him in the games name change takes his place, with his licence
// and club, in the registration line and its dictionaries; unless he is
// registered on another team, refused then as any player. The same player
// picked again changes nothing.
TEST_F(NomChange, LAutreHomonymeChoisiPrendSaPlace)
{
    const identite_inscrite::BanquesDuNom du_nom{banques.get(), "locale"};
    const QStringList fiche{"MARTIN PIERRE", "01/01/1970", "M", "", "CLUB P", "55555551", "013", "0001", "2099"};
    const QStringList fiche_bis{"MARTIN PIERRE", "01/01/1970", "M", "", "CLUB Q", "55555552", "013", "0001", "2099"};
    const QStringList equipe1 = ligne_de(PIERRE);
    QStringList bis_en_2 = ligne_de(PIERRE_BIS);
    bis_en_2[champ_inscription::rang] = "2";
    const struct
    {
        QStringList equipe2;
        QStringList choix;
        Joueur apres;
        std::optional<QString> refus;
    } cas[] = {
        {ligne_test(2, {"ZOLA LUC"}), fiche_bis, PIERRE_BIS, std::nullopt},
        {bis_en_2, fiche_bis, PIERRE_BIS, QString("Déjà inscrit Rang 2 colonne Nom1")},
        {ligne_test(2, {"ZOLA LUC"}), fiche, PIERRE, std::nullopt},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(qPrintable(c.choix.at(champ_index::Licence) + " / " + c.equipe2.at(1)));
        const changement_nom::validation v =
            changement_nom::valide(equipe1, "1", {PIERRE.nom}, {PIERRE.nom}, {c.choix}, du_nom);
        const Joueur apres = identite_inscrite::joueur_de(v.inscription, 1);
        EXPECT_EQ(six(apres), six(c.apres));
        EXPECT_EQ(v.choisis.size(), c.apres.licence == PIERRE.licence ? 0 : 1);
        EXPECT_EQ(changement_nom::nom_deja_inscrit({equipe1, c.equipe2}, "1", {apres}, banques.get()), c.refus);
    }

    // The registrations' dictionary holds the player picked.
    QCborMap joueurs;
    joueurs[PIERRE.nom] = ValueFile::fromStringList(fiche);
    QCborMap equipes;
    changement_nom::dicos_apres_changement(joueurs, equipes, "1", {PIERRE.nom}, {PIERRE.nom}, {{PIERRE.nom, fiche_bis}});
    EXPECT_EQ(ValueFile::toStringList(joueurs.value(PIERRE.nom)), fiche_bis);
}

// A bank player typed into an empty place of a mêlée is that player.
TEST_F(NomChange, UnJoueurDeLaBanqueAjouteALaMeleeEstCeJoueur)
{
    inscrit(LEA);
    formation equipes{nouvelle_lineFormation(1)};
    equipes[0][1] = LEA.nom;
    const mc::Modification m =
        mc::change_nom({P, {}, {}}, equipes, {0, 2}, mc::lecture_saisie("salles noémie"), {banques.get(), "locale"});
    ASSERT_NO_THROW(mc::enregistre(P, m));
    ASSERT_EQ(lignes_stockees(P).size(), 2);
    EXPECT_EQ(six(identite_inscrite::joueur_de(lignes_stockees(P).at(1), 1)), six(NOEMIE));
}

// A bank player's whole name typed with a stray dot, comma or semicolon
// into an empty place of a mêlée is that player, with his licence and club:
// the banks are asked as names are compared.
TEST_F(NomChange, UnJoueurDeLaBanqueTapeAvecUnSigneEstCeJoueur)
{
    const Joueur basile = de_la_banque("MOREL", "BASILE", "CLUB M", "06000007");
    installe({basile, LEA, PIERRE, PIERRE_BIS});
    for (const QString tape : {"MOREL BASILE.", "MOREL, BASILE", "MOREL BASILE;", "morel basile ."}) {
        SCOPED_TRACE(qPrintable(tape));
        inscrit(LEA);
        formation equipes{nouvelle_lineFormation(1)};
        equipes[0][1] = LEA.nom;
        const mc::NomSaisi saisi = mc::lecture_saisie(tape);
        const mc::Modification m = mc::change_nom({P, {}, {}}, equipes, {0, 2}, saisi, {banques.get(), "locale"});
        ASSERT_NO_THROW(mc::enregistre(P, m));
        ASSERT_EQ(lignes_stockees(P).size(), 2);
        EXPECT_EQ(six(identite_inscrite::joueur_de(lignes_stockees(P).at(1), 1)), six(sous(basile, saisi.nom)));
    }
    // Two players of that name: a name alone, the organizer tells which.
    inscrit(LEA);
    formation equipes{nouvelle_lineFormation(1)};
    equipes[0][1] = LEA.nom;
    const mc::Modification m =
        mc::change_nom({P, {}, {}}, equipes, {0, 2}, mc::lecture_saisie("MARTIN, PIERRE"), {banques.get(), "locale"});
    ASSERT_NO_THROW(mc::enregistre(P, m));
    EXPECT_EQ(six(identite_inscrite::joueur_de(lignes_stockees(P).at(1), 1)), six(seul("MARTIN, PIERRE")));
}

// Two bank players whose names differ by a sign are namesakes: the one
// refused beside the other is told to type his own name followed by what
// tells him apart, in the mêlée team edit as at the registration; the edit,
// which stores that name alone, says so.
TEST_F(NomChange, LHomonymeAUnSignePresEstDitSousSonNom)
{
    const Joueur st = de_la_banque("ST JEAN", "LUC", "CLUB S", "21000001");
    const Joueur st_point = de_la_banque("ST. JEAN", "LUC", "CLUB T", "21000002");
    installe({st, st_point, LEA});
    const QString locale = "locale";
    QList<QStringList> lignes{ligne_de(st), ligne_test(2, {"BLANC PAUL"})};
    inscrit(lignes);
    const QString attendu = "Homonyme : ST JEAN LUC, licence 21000001, est déjà inscrit Rang 1 colonne Nom1. Pour "
                            "inscrire l'autre ST. JEAN LUC, licence 21000002, tapez « ST. JEAN LUC » suivi de ce qui "
                            "le distingue (« ST. JEAN LUC 2 », sa ville) puis Entrée : %1.";
    auto etat = ouvre_etat(P);
    etat->connait_les_banques(banques.get(), &locale);
    SourceNom pick;
    pick.type = SourceNom::Choix;
    pick.record = QStringList{"ST. JEAN LUC", "01/01/1970", "M", "", "CLUB T", "21000002", "013", "0001", "2099"};
    EXPECT_EQ(etat->Return_WModif(1, 1, "ST. JEAN LUC", pick).message, attendu.arg("il garde sa licence et son club"));
    formation equipes{nouvelle_lineFormation(1), nouvelle_lineFormation(2)};
    equipes[0][1] = st.nom;
    equipes[1][1] = "BLANC PAUL";
    EXPECT_EQ(
        mc::change_nom({P, {}, {}}, equipes, {1, 1}, mc::lecture_saisie("st. jean luc"), {banques.get(), locale}).refus,
        attendu.arg("ce nom est enregistré sans licence ni club"));
}

} // namespace fichier_NomChangeTest
