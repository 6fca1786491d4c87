/*
 * These tests cover construction_inscriptions, which reads a prepared competition under P and
 * returns a ConstructionInscriptions holding the active bank, its banner text, the step, the
 * competition number, the grid configuration and the late-entry quota. Along the way it writes the
 * mode, the bank reference and the not-simulated flag back to disk. Each test calls
 * prepare_concours from the ConcoursTemporaire fixture, edits a side file through ValueFile or
 * QFile, then calls construction_inscriptions again and checks the returned fields or the files.
 * With no step or no definitions file the call throws CarreauError. The bandeau_inscriptions text
 * helpers are checked without any fixture.
 */
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "registrations/bandeau_inscriptions.h"
#include "registrations/concours_inscriptions.h"
#include "support/RacineTemporaire.h"

#include <QDir>

namespace fichier_ConstructionInscriptionsTest {

namespace fi = fichiers_inscriptions;

namespace {

// Adds nothing to ConcoursTemporaire; the tests use only its path P and its prepare_concours
// helper.
class ConstructionInscriptions_ : public ConcoursTemporaire
{
};

TEST_F(ConstructionInscriptions_, EcritLeModeLaBanqueEtLeDrapeauDeSimulation)
{
    prepare_concours(P);
    // The quota 3 passed here comes back unchanged as cota_list_apres_coup, and APRES_COUP is what
    // makes lecture_mode read "apres_coup" just after.
    const ConstructionInscriptions c = construction_inscriptions(P, mode_etape::APRES_COUP, 3);
    EXPECT_EQ(mode_etape::lecture_mode(P), "apres_coup");
    EXPECT_EQ(c.bk_active, "locale");
    EXPECT_EQ(ValueFile::read(fi::chemin_banque_ref(P)).toString(), "locale");
    // The trailing blank belongs to the expected banner, so a trimmed banner would fail here and
    // at the simulation case below.
    EXPECT_EQ(c.banque_ref_pour_inscription, "BANQUE LOCALE SÉLECTIONNÉE ");
    EXPECT_TRUE(ValueFile::read(fi::chemin_non_simulee(P)).isTrue());
    EXPECT_EQ(c.etape, "definitions");
    EXPECT_EQ(c.numconcours, 1);
    EXPECT_EQ(c.cota_list_apres_coup, 3); // chosen teams: the 3-team pools

    // A null code becomes "aucune", written back; "simulation" keeps its banner.
    ValueFile::write(fi::chemin_banque_ref(P), QCborValue(QCborValue::Null));
    // The empty QString mode still builds everything; only the stored bank code is changed before
    // this call.
    EXPECT_EQ(construction_inscriptions(P, QString()).bk_active, "aucune");
    EXPECT_EQ(ValueFile::read(fi::chemin_banque_ref(P)).toString(), "aucune");
    // The banner colour is derived from the banner text, so the text for "aucune" must map to red.
    EXPECT_EQ(fi::couleur_banniere_banque(fi::texte_banniere_banque("aucune")), "red");
    ValueFile::write(fi::chemin_banque_ref(P), QStringLiteral("simulation"));
    EXPECT_EQ(construction_inscriptions(P, QString()).banque_ref_pour_inscription, "BANQUE SIMULATION SÉLECTIONNÉE ");
    // Each call with an empty mode rewrites the mode, so the "apres_coup" written by the first
    // call no longer reads back.
    EXPECT_EQ(mode_etape::lecture_mode(P), "");
}

TEST_F(ConstructionInscriptions_, SansEtapeNiDefinitionLeConcoursNeSOuvrePas)
{
    // Before prepare_concours nothing exists under P, so the first call must fail.
    EXPECT_THROW(construction_inscriptions(P, QString()), CarreauError);
    prepare_concours(P);
    // Only the definitions file is removed; its absence alone is enough to make the call throw
    // again.
    QFile::remove(definitions_concours::chemin_definitions(P));
    EXPECT_THROW(construction_inscriptions(P, QString()), CarreauError);
}

TEST_F(ConstructionInscriptions_, DictionnaireComitesClubsEnModeNormal)
{
    prepare_concours(P);
    // The worked lines: the second 0130001 line replaces the first, and 0130003 comes after the
    // blank line and is not read. The dictionary therefore holds 2 codes.
    ecritFichier("Gestion_Concours/Base.club",
                 "0130001/PETANQUE/ARLESIENNE/x\n0130002/BOULE DORÉE\n0130001/CLUB REMPLACÉ\n\n0130003/APRES VIDE\n");
    construction_inscriptions(P, QString());
    // This dictionary path takes no P, so the file does not belong to one competition.
    const QCborMap dico = ValueFile::read(fi::chemin_dico_ComiteClub__nomClub()).toMap();
    EXPECT_EQ(dico.size(), 2);
    EXPECT_EQ(dico.value("0130001").toString(), "CLUB REMPLACÉ");
    EXPECT_EQ(dico.value("0130002").toString(), "BOULE DORÉE");
}

TEST_F(ConstructionInscriptions_, ColonnesEtNomsParLigneSelonLaDefinition)
{
    struct Cas
    {
        DefinitionTest d;
        int noms;
        QList<int> colonnes;
    };
    // Each case gives the name count and the visible column indexes. For example, Doublettes gives
    // 2 names and columns 0,1,2 plus 5,6,7. "Un seul Nom" cuts that back to 1 name. A mêlée keeps
    // 1 name and drops column 5 whatever the formation.
    const QList<Cas> cas{
        {{.formation = "Tête à tête"}, 1, {0, 1, 5, 6, 7}},
        {{.formation = "Doublettes"}, 2, {0, 1, 2, 5, 6, 7}},
        {{.formation = "Doublettes", .ref_a_linscription = "Un seul Nom"}, 1, {0, 1, 5, 6, 7}},
        {{.formation = "triplettes"}, 3, {0, 1, 2, 3, 5, 6, 7}},
        {{.formation = "Quadrettes"}, 4, {0, 1, 2, 3, 4, 5, 6, 7}},
        {{.composition = "Mêlées", .formation = "Quadrettes"}, 1, {0, 1, 6, 7}},
    };
    for (const Cas &c : cas) {
        // The same P is prepared again in each pass, so every case overwrites the previous
        // definitions.
        prepare_concours(P, c.d);
        const ConfigInscriptions config = construction_inscriptions(P, QString()).config;
        EXPECT_EQ(config.NB_COLONNES_NOM(), c.noms) << c.d.formation.toStdString();
        EXPECT_EQ(config.colonnes(), c.colonnes) << c.d.formation.toStdString();
        // The letter size does not depend on the definition; it stays 12 in every case.
        EXPECT_EQ(config.DIM_LETTRE, 12);
    }
    // numero_concours reads the number back from the folder path that paths().concours builds.
    EXPECT_EQ(numero_concours(paths().concours("CLASSIQUE", 12)), 12);
    EXPECT_EQ(numero_concours(paths().concours("CLASSIQUE", 3)), 3);
}

TEST_F(ConstructionInscriptions_, MeleeSimpleApresCoupRelitLeCasChoisi)
{
    prepare_concours(P, {.composition = "Mêlées"});
    // With case 2 selected the modulo is 2; with case 5 it becomes 4. The quota then reads 10000,
    // not a pool count.
    ValueFile::write(fi::chemin_cas_melees(P), QCborValue(2));
    ValueFile::write(fi::chemin_formule_melees(P), QCborArray{6, "Doublettes", 2, "Triplettes"});
    ConstructionInscriptions c = construction_inscriptions(P, mode_etape::APRES_COUP);
    EXPECT_EQ(c.cas_meleesTP_selectionne, 2);
    EXPECT_EQ(c.modulo, 2);
    EXPECT_EQ(c.cota_list_apres_coup, 10000);
    ValueFile::write(fi::chemin_cas_melees(P), QCborValue(5));
    EXPECT_EQ(construction_inscriptions(P, mode_etape::APRES_COUP).modulo, 4);

    // Once prepared again as a rotating mêlée, no case is selected, even in late-entry mode.
    prepare_concours(P, {.composition = "Mêlées", .deroulement = "Mêlées tournantes"});
    EXPECT_FALSE(construction_inscriptions(P, mode_etape::APRES_COUP).cas_meleesTP_selectionne.has_value());
}

TEST(BandeauInscriptions, TextesSelonLeConcours)
{
    EXPECT_EQ(bandeau_inscriptions::titre(12), "INSCRIPTIONS CONCOURS N° 12");
    ConfigInscriptions c;
    c.formation = "Doublettes";
    // Doublettes offers the homogeneity cases 0 and 3; Triplettes offers 0, 1 and 2.
    EXPECT_EQ(bandeau_inscriptions::cas_homogeneite(c), (QList<int>{0, 3}));
    c.formation = "Triplettes";
    EXPECT_EQ(bandeau_inscriptions::cas_homogeneite(c), (QList<int>{0, 1, 2}));
    EXPECT_EQ(bandeau_inscriptions::texte_homogeneite_suite(1),
              "2 ou 3 Joueurs d'une équipe appartenant à un\nmême club constituent une équipe Homogène");
    // For case 3 the continuation text is the same as the main text.
    EXPECT_EQ(bandeau_inscriptions::texte_homogeneite_suite(3), bandeau_inscriptions::texte_homogeneite(3));
}

} // namespace

} // namespace fichier_ConstructionInscriptionsTest
