/*
 * Checks how impression_points turns an Etat_points of a drawn competition into the arguments of
 * the PDF request (demande_pdf) and of the printed sheet (arguments_feuille). The competition
 * number comes from the folder name and the date from the saved date list of the competition's
 * type. The name count comes from a column count, which is passed in for the PDF and taken from
 * the formation for the sheet.
 */
#include "common/Paths.h"
#include "points_window/concours_points.h"
#include "points_window/etat_points.h"
#include "points_window/impression_points.h"
#include "shell/creneaux.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <gtest/gtest.h>

namespace fichier_ArgumentsImpressionTest {

using namespace concours_points;

namespace {

class ArgumentsImpression : public RacineTemporaire
{
};

} // namespace

TEST_F(ArgumentsImpression, competitionTwelveReadsSlotTwelveAndItsNumberWhole)
{
    const QString Q = racine() + "/CLASSIQUE/concours12";
    const Tirage t = tire(Q, X_POINTS, 6);
    const Etat_points etat(Q, t.tot, t.titres);
    const QString pdf = Paths::current().pdf();

    // Without the slot dates: no date.
    creation_PDF_PARTIE_paysage::DemandePdfPartie d = impression_points::demande_pdf(etat, 0, 1, true, 3);
    EXPECT_EQ(d.numconcours, 12);
    EXPECT_EQ(d.date_du_concours, "");
    EXPECT_EQ(impression_points::arguments_feuille(etat, 0, 1, "").date_du_concours, "");

    // Fifteen blank dates, with index 11 and index 0 set to different values: getting 14/07/2025
    // rather than 01/01/2025 shows that competition 12 reads index 11.
    QStringList dates(15, creneaux::date_vierge);
    dates[11] = "14/07/2025";
    dates[0] = "01/01/2025";
    creneaux::enregistre_list_valeur("CLASSIQUE", creneaux::LIST_DATES, dates);
    d = impression_points::demande_pdf(etat, 0, 1, true, 3);
    EXPECT_EQ(d.date_du_concours, "14/07/2025");
    // The slashes of the date become dashes in the folder name, and round index 1 is printed as
    // partie n° 2.
    EXPECT_EQ(creation_PDF_PARTIE_paysage::chemin_pdf_partie(d.numconcours, d.date_du_concours, d.cc, d.tour_courant),
              QDir(pdf).filePath("Concours 12 du 14-07-2025/A partie n° 2.pdf"));
    EXPECT_TRUE(d.tot_list_datac_parties == t.tot);
    EXPECT_EQ(d.avec_points, "oui");
    EXPECT_EQ(d.txt_partie_num, "Tour n° 2");

    const Imprime_parties::Arguments a = impression_points::arguments_feuille(etat, 0, 1, "Dédicace");
    EXPECT_TRUE(a.datac_partie == t.tot[0][1]);
    EXPECT_EQ(a.num_concours, 12);
    EXPECT_EQ(a.date_du_concours, "14/07/2025");
    EXPECT_EQ((QStringList{a.poules, a.avec_points, a.nom_partie, a.dedicace}),
              (QStringList{"non", "oui", "Tour n° 2", "Dédicace"}));
}

TEST_F(ArgumentsImpression, thePdfCountsNamesPerSideTheSheetFollowsTheFormation)
{
    const QString Q = racine() + "/CLASSIQUE/concours1";
    Tirage t = tire(Q, X_POINTS, 6); // doublettes
    // Copying each side's first name into its list field gives one name per side, so the computed
    // column count below is 2.
    for (tour_datac &tour : t.tot[0])
        for (datac &p : tour) {
            p[champ::noms1a4A] = p[champ::nom1A];
            p[champ::noms1a4B] = p[champ::nom1B];
        }
    Etat_points etat(Q, t.tot, t.titres);
    const int colonnes = etat.calcul_et_enregistre_NB_COLONNES_NOM();
    EXPECT_EQ(colonnes, 2);
    EXPECT_EQ(impression_points::demande_pdf(etat, 0, 0, false, colonnes).nb_noms, 1);
    EXPECT_EQ(impression_points::arguments_feuille(etat, 0, 0, "").nb_noms, 2);
    // Kept within what the writer lays out.
    for (const auto &[nb_colonnes, nb_noms] : {std::pair{1, 1}, {3, 2}, {5, 4}, {7, 4}})
        EXPECT_EQ(impression_points::demande_pdf(etat, 0, 0, false, nb_colonnes).nb_noms, nb_noms) << nb_colonnes;
}

} // namespace fichier_ArgumentsImpressionTest
