/*
 * Tests opening a contest's registrations in the normal, after-the-fact,
 * after-the-fact-with-redraw and consultation modes. Each test prepares a temporary contest with a
 * stage string and stores rows. It then opens the state with ouvre_etat and checks two things: the
 * rows in memory, and what the opening wrote back to disk (stored rows, recorded stage, side
 * files). The fixture adds nothing to ConcoursTemporaire.
 */
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "registrations/concours_inscriptions.h"
#include "support/RacineTemporaire.h"

#include <QFile>
#include <QFileInfo>

namespace fichier_OuvertureInscriptionsTest {

namespace fi = fichiers_inscriptions;

namespace {

class OuvertureInscriptions : public ConcoursTemporaire
{
};

TEST_F(OuvertureInscriptions, RenumeroteLesLignesEtGardeLesRadiees)
{
    prepare_concours(P);
    // A struck-off row: its first field is replaced by "=====" and fields 5 and 6 by "=", placed
    // between two live rows numbered 7 and 9.
    QStringList radiee = ligne_test(2, {QString(25, '='), QString(25, '='), QString(25, '=')});
    radiee[0] = "=====";
    radiee[5] = radiee[6] = "=";
    stocke_lignes(P, {ligne_test(7, {"A", "B", "C"}), radiee, ligne_test(9, {"D", "E", "F"})});
    auto etat = ouvre_etat(P);
    QStringList rangs;
    for (const QStringList &l : etat->listT())
        rangs.append(l.at(0));
    // Live rows are renumbered by position, so 7 becomes 1 and 9 becomes 3. The struck row keeps
    // its marker but still takes position 2.
    EXPECT_EQ(rangs, (QStringList{"1", "=====", "3"}));
    // The store follows, in the normal mode: every change names its row by
    // the number shown.
    QStringList stockes;
    for (const QStringList &l : lignes_stockees(P))
        stockes.append(l.at(0));
    EXPECT_EQ(stockes, rangs);
    EXPECT_EQ(etat->nb_inscriptions_valides(), 2);
    EXPECT_EQ(etat->nb_impayes(), 2);
    // Three rows are shown, so the entry box sits at row 3 and the next number offered is 4.
    EXPECT_EQ(etat->ligne_WN_grille(), 3);
    EXPECT_EQ(etat->line_ins().at(0), "4");
    // The normal mode records the stage; both side files exist.
    EXPECT_EQ(mode_etape::lecture_etape(P), "inscriptions");
    EXPECT_TRUE(QFile::exists(fi::chemin_dico_joueurs(P)));
    EXPECT_TRUE(QFile::exists(fi::chemin_dico_Eq_tousjoueurs(P)));
}

TEST_F(OuvertureInscriptions, ApresCoupLesNumerosStockesSontCeuxDesParties)
{
    // A gap left by an earlier version: the game lines know teams 1, 2 and 4.
    prepare_concours(P, {}, "parties,4");
    stocke_lignes(P, {ligne_test(1, {"A", "B", "C"}), ligne_test(2, {"D", "E", "F"}), ligne_test(4, {"G", "H", "I"})});
    // After the fact, stored numbers must match those in the game lines, so the gap stays. The
    // next number is the highest plus one, 5.
    auto etat = ouvre_etat(P, mode_etape::APRES_COUP);
    EXPECT_EQ(etat->listT().at(2).at(0), "4");
    EXPECT_EQ(etat->line_ins().at(0), "5");
    EXPECT_EQ(lignes_stockees(P).at(2).at(0), "4");
    // Entering three names fills one extra team, which gets the next number, 5, in the
    // complementary list.
    for (const char *nom : {"J", "K", "L"})
        etat->Return_WN(nom);
    EXPECT_EQ(etat->listT_complementaire_apres_coup().at(0).at(0), "5");
}

TEST_F(OuvertureInscriptions, LesModesApresCoupVerrouillentOuNon)
{
    prepare_concours(P, {.composition = "Mêlées"}, "parties,5");
    stocke_lignes(P, {ligne_test(1, {"A"}), ligne_test(2, {"B"})});
    // Creating an empty mêlée formation file lets the two modes be told apart: plain
    // after-the-fact keeps it, while redraw deletes it.
    QFile(fi::chemin_formation_melees_sql(P)).open(QIODevice::WriteOnly);

    auto apc = ouvre_etat(P, mode_etape::APRES_COUP);
    EXPECT_EQ(mode_etape::lecture_etape(P), "parties,5"); // the stage is kept
    EXPECT_TRUE(apc->voir_si_verouillage_apc(0));
    EXPECT_TRUE(apc->affichee_verrouillee(1));
    EXPECT_FALSE(apc->radiation_possible(0));
    EXPECT_FALSE(apc->marque_possible(1, champ_inscription::MP));
    // A locked row refuses edits, so changing field 1 of row 0 gives no result.
    EXPECT_EQ(apc->Return_WModif(0, 1, "X").etat, ResultatSaisie::Rien);
    EXPECT_TRUE(QFile::exists(fi::chemin_formation_melees_sql(P)));

    auto retirage = ouvre_etat(P, mode_etape::APRES_COUP_ET_RETIRAGE);
    EXPECT_FALSE(retirage->voir_si_verouillage_apc(0));
    EXPECT_FALSE(retirage->affichee_verrouillee(0));
    EXPECT_TRUE(retirage->radiation_possible(0));
    // A mêlée goes back to registration and will be formed again.
    EXPECT_EQ(mode_etape::lecture_etape(P), "inscriptions");
    EXPECT_FALSE(QFile::exists(fi::chemin_formation_melees_sql(P)));
}

TEST_F(OuvertureInscriptions, LaBoiteDeSaisieEstSousLaDerniereLigne)
{
    prepare_concours(P, {.formation = "Tête à tête"});
    // With 0, 3, 10 and 11 rows, the entry box follows the last row but never goes past row 10, so
    // 11 rows still give 10.
    for (int n : {0, 3, 10, 11}) {
        QFile::remove(fi::chemin_INSCRIPTIONS(P));
        QList<QStringList> lignes;
        for (int i = 1; i <= n; ++i)
            lignes.append(ligne_test(i, {QStringLiteral("N%1").arg(i)}));
        // With no rows, nothing is stored, so the registrations file stays removed.
        if (n)
            stocke_lignes(P, lignes);
        EXPECT_EQ(ouvre_etat(P)->ligne_WN_grille(), std::min(n, 10)) << n;
    }
}

TEST_F(OuvertureInscriptions, ConsultationLitSansRenumeroterNiEcrireLEtape)
{
    prepare_concours(P, {}, "parties,3");
    stocke_lignes(P, {ligne_test(4, {"A", "B", "C"})});
    auto etat = ouvre_etat(P, mode_etape::CONSULTATION);
    // Consultation leaves the stored number 4 as it is and does not overwrite the stage
    // "parties,3".
    EXPECT_EQ(etat->listT().at(0).at(0), "4");
    EXPECT_EQ(mode_etape::lecture_etape(P), "parties,3");
    EXPECT_TRUE(etat->suite_active(false, QString()));
}

TEST_F(OuvertureInscriptions, LaConsultationNeCreeNiNeReecritLesInscriptions)
{
    prepare_concours(P, {}, "parties,3");
    const QString fichier = fi::chemin_INSCRIPTIONS(P);
    // Missing, then emptied: the consultation says so and leaves the folder as it is.
    for (const bool vide : {false, true}) {
        if (vide)
            QFile(fichier).open(QIODevice::WriteOnly);
        try {
            ouvre_etat(P, mode_etape::CONSULTATION);
            ADD_FAILURE() << "consulté sans inscriptions";
        } catch (const CarreauError &e) {
            EXPECT_TRUE(e.message().contains("concours n° 1 (CLASSIQUE)")) << qPrintable(e.message());
        }
        // After the error, the file exists only when the test created it, and it is still empty.
        EXPECT_EQ(QFile::exists(fichier), vide);
        if (vide) {
            EXPECT_EQ(QFileInfo(fichier).size(), 0);
        }
    }
}

} // namespace

} // namespace fichier_OuvertureInscriptionsTest
