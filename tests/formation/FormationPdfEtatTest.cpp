// The formation PDF and the formation window's rules without a screen.
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "formation/creation_PDF_FORMATION_SIMPLE.h"
#include "formation/etat_formation.h"
#include "formation/inscriptions_test.h"
#include "shell/creneaux.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <QFile>
#include <gtest/gtest.h>

namespace fichier_FormationPdfEtatTest {

namespace pf = creation_PDF_FORMATION_SIMPLE;

namespace {

// A first-round game: team numA (names nomsA) against numB (nomsB).
datac partie_de(const QString &numA, const QString &nomsA, const QString &numB, const QString &nomsB, int ordre)
{
    // Starts from a fresh game line, so every field the test does not set keeps the default from
    // nouveau_datac. Only the two team numbers, their name lists and the order are filled in.
    datac g = nouveau_datac();
    g[champ::numEqA] = numA;
    g[champ::noms1a4A] = nomsA;
    g[champ::numEqB] = numB;
    g[champ::noms1a4B] = nomsB;
    // The order is stored as text, for example 1 becomes "1". The update test later expects this
    // text as the key of the row it changes.
    g[champ::ordre] = QString::number(ordre);
    return g;
}

// Builds n teams numbered from 1. Name p of team i is "N<i>X<p>", for example "N2X3" for team 2,
// place 3. Each name's colour sits six columns after it and starts neutral.
formation equipes_de(int n, int noms = 3)
{
    formation f;
    for (int i = 1; i <= n; ++i) {
        lineFormation e = nouvelle_lineFormation(i);
        for (int p = 1; p <= noms; ++p) {
            e[p] = QStringLiteral("N%1X%2").arg(i).arg(p);
            // The colour of name column p is column p + 6, so names 1 to 3 have their colours in
            // columns 7 to 9. The tests overwrite those columns to give players marks.
            e[p + 6] = couleur_joueur::NEUTRE;
        }
        f.append(e);
    }
    return f;
}

} // namespace

TEST(PdfFormation, PagesSelonLeNombreDEquipes)
{
    // The cases fix the page breaks: up to 29 teams fit on one page, 30 to 61 take two, and 62
    // take three. An empty formation still gives one page.
    for (const auto &[n, pages] : QList<std::pair<int, int>>{{0, 1}, {29, 1}, {30, 2}, {61, 2}, {62, 3}})
        EXPECT_EQ(pf::PDF_formations(equipes_de(n), 3, 1, "02/09/2024", "CLUB").nb_pages(), pages) << n;
}

class PdfFormationFichier : public RacineTemporaire
{
};

TEST_F(PdfFormationFichier, EquipesTitresEtLettresDeType)
{
    formation f = equipes_de(30);
    // Team 1's three names get three different colours: woman, shooter and violet. Only the first
    // two should get a letter in the PDF.
    f[0][7] = couleur_joueur::FEMME;
    f[0][8] = couleur_joueur::TIREUR;
    f[0][9] = QStringLiteral("violet");
    const QString chemin = pf::PDF_formations(f, 3, 12, "02/09/2024", "PETANQUE CLUB", "avec", 2).commandement();
    // The folder name carries the competition number and the date with its slashes turned into
    // dashes. The file name carries the round number.
    EXPECT_TRUE(chemin.endsWith("BANQUE_PDF/Concours 12 du 02-09-2024/formation Partie3.pdf")) << qPrintable(chemin);
    const QStringList pages = pagesPdf(chemin);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("FORMATION DES ÉQUIPES PARTIE 3"));
    EXPECT_TRUE(pages[0].contains("Concours 12 du 02-09-2024"));
    EXPECT_TRUE(pages[0].contains("PETANQUE CLUB"));
    // Blanks are removed so that the page counter matches however the PDF text spaces it.
    EXPECT_TRUE(QString(pages[0]).remove(QLatin1Char(' ')).contains("1/2"));
    EXPECT_TRUE(pages[1].contains("N30X3"));
    // The second page still holds the last team, but not the word the first page's heading uses.
    EXPECT_FALSE(pages[1].contains("Equipe"));
    const QList<Mot> mots = motsPdf(chemin);
    // "F" before the woman, "T" before the shooter, nothing before the violet name.
    const Mot femme = trouveMot(mots, "N1X1");
    const Mot tireur = trouveMot(mots, "N1X2");
    const Mot violet = trouveMot(mots, "N1X3");
    // Counts the F, T or P words that sit on the same line as N1X1, within 6 points vertically.
    // Each must stand before N1X1 or between N1X1 and N1X2, and none may stand between N1X2 and
    // N1X3. The total must be exactly 2.
    int lettres = 0;
    for (const Mot &m : mots)
        if (m.page == 1 && (m.texte == "F" || m.texte == "T" || m.texte == "P") && std::abs(m.yMax - femme.yMax) < 6) {
            ++lettres;
            EXPECT_TRUE(m.xMax <= femme.xMin || (m.xMax <= tireur.xMin && m.xMin > femme.xMax));
            EXPECT_FALSE(m.xMin > tireur.xMax && m.xMax <= violet.xMin);
        }
    EXPECT_EQ(lettres, 2);
}

// Every round of a rotating mêlée on its own file; a later round that an
// earlier draw left on paper goes, so that the files are the rounds given.
TEST_F(PdfFormationFichier, LesPdfDUneMeleeTournanteSontSesToursEtEuxSeuls)
{
    const QString P = paths().concours(QStringLiteral("CLASSIQUE"), 12);
    // Stores fifteen dates, so competition 12 finds its date when the folder name is built.
    creneaux::enregistre_list_valeur(QStringLiteral("CLASSIQUE"), creneaux::LIST_DATES,
                                     QStringList(15, QStringLiteral("02/09/2024")));
    const QString dossier = paths().pdf() + "/Concours 12 du 02-09-2024/";
    // The prefix tags each name with the draw letter and the round, so text found in a file shows
    // which call wrote it.
    const auto tours = [](const QString &tirage, int n) {
        formations_MT t;
        for (int k = 1; k <= n; ++k)
            t.append(doublettes(4, QStringLiteral("%1P%2E").arg(tirage).arg(k)));
        return t;
    };
    // The first call writes three rounds, one file each.
    ASSERT_EQ(pf::ecrit_pdfs_formations_MT(P, tours("A", 3), 2).size(), 3);
    EXPECT_TRUE(pagesPdf(dossier + "formation Partie3.pdf").join("").contains("AP3E4B"));
    // A second draw with only two rounds must return just those two paths. It must also remove the
    // third-round file left by the first draw.
    const QStringList ecrits = pf::ecrit_pdfs_formations_MT(P, tours("B", 2), 2);
    EXPECT_EQ(ecrits, (QStringList{dossier + "formation Partie1.pdf", dossier + "formation Partie2.pdf"}));
    EXPECT_TRUE(pagesPdf(ecrits[1]).join("").contains("BP2E4B"));
    EXPECT_FALSE(QFile::exists(dossier + "formation Partie3.pdf"));
}

TEST(EtatFormation, ColonnesRechercheEtPosition)
{
    EXPECT_EQ(etat_formation::nb_colonnes_nom(0, 5, 2, ""), 4);
    EXPECT_EQ(etat_formation::nb_colonnes_nom(0, 5, 2, "Doublettes"), 3);
    EXPECT_EQ(etat_formation::nb_colonnes_nom(3, 0, 0, ""), 5);

    // The search trims names and ignores case. "  Dupont" and "DUPRÉ" match "dup", while "ADUPONT"
    // does not, because it only contains it. Results give the trimmed name, the team index from 0
    // and the name column.
    formation f = equipes_de(3);
    f[2][1] = QStringLiteral("  Dupont");
    f[0][2] = QStringLiteral("DUPRÉ");
    f[1][3] = QStringLiteral("ADUPONT");
    const QList<etat_formation::Trouve> t = etat_formation::recherche_noms(f, 3, "dup");
    ASSERT_EQ(t.size(), 2);
    // In the one order of names: DUPONT before DUPRÉ.
    EXPECT_EQ(std::make_tuple(t[0].nom, t[0].equipe, t[0].colonne), std::make_tuple(QString("Dupont"), 2, 1));
    EXPECT_EQ(std::make_tuple(t[1].nom, t[1].equipe, t[1].colonne), std::make_tuple(QString("DUPRÉ"), 0, 2));
    // An empty search matches every name: 3 teams times 3 names gives 9.
    EXPECT_EQ(etat_formation::recherche_noms(f, 3, "").size(), 9);

    EXPECT_EQ(etat_formation::position_pour(15, 13), std::make_pair(3, 12));
    EXPECT_EQ(etat_formation::position_pour(4, 13), std::make_pair(0, 4));
}

TEST(EtatFormation, RetardatairesDansLesPlacesLibres)
{
    // A fixed seed makes the random choice of free places repeatable.
    Hasard::graine(3);
    formation f = equipes_de(20);
    // Teams 4, 9, 15 and 18 lose their third name, which leaves four free places for three late
    // players.
    for (int t : {4, 9, 15, 18})
        f[t - 1][3] = QString("");
    const QList<QStringList> tardifs{inscription(61, "L1", couleur_joueur::FEMME), inscription(62, "L2"),
                                     inscription(63, "L3")};
    formation sans_violet;
    const etat_formation::Remplissage r = etat_formation::modif_list_formation_apres_coup(f, sans_violet, tardifs, 3);
    ASSERT_EQ(r.places.size(), 3);
    QList<int> equipes;
    for (const etat_formation::PlaceRemplie &p : r.places) {
        equipes.append(p.equipe + 1);
        EXPECT_EQ(p.colonne, 3);
        // Each filled place is marked violet in the main formation but not in the second one.
        EXPECT_EQ(f[p.equipe][9], "violet");
        EXPECT_NE(sans_violet[p.equipe][9], "violet");
    }
    // With seed 3 the places chosen are those of teams 4, 9 and 15, so team 18 stays empty.
    EXPECT_EQ(equipes, QList<int>({4, 9, 15}));
    EXPECT_TRUE(f[17][3].isEmpty());
    EXPECT_TRUE(r.restants.isEmpty());
    ASSERT_EQ(r.a_inscrire.size(), 3);
    // The registration line built for the first late player keeps her woman colour.
    EXPECT_EQ(r.a_inscrire[0][champ_inscription::fg_joueur], couleur_joueur::FEMME);

    // More late players than free places: the others stay for the draw.
    formation g = equipes_de(4);
    // With only team 2's third place free, one player is placed. The other two remain for the
    // draw, yet all three are still to be registered.
    g[1][3] = QString("");
    const etat_formation::Remplissage r2 =
        etat_formation::modif_list_formation_apres_coup(g, sans_violet, tardifs, 3);
    EXPECT_EQ(r2.places.size(), 1);
    EXPECT_EQ(r2.restants.size(), 2);
    EXPECT_EQ(r2.a_inscrire.size(), 3);
}

TEST(EtatFormation, NomsAjoutesAuxPartiesDuPremierTour)
{
    // Team 4 plays team 7 in game 0; team 9 has the bye and goes to slot 3 of round 1.
    tot_datac d = tot_datac_vide();
    const datac g0 = partie_de("4", " A, B ", "7", " C, D ", 0);
    datac g1 = partie_de("9", " E, F ", "", "", 1);
    met_IMPAIR(g1);
    g1[champ::pionG] = "3";
    g1[champ::y_G] = "0";
    g1[champ::x_G] = "1";
    datac s0 = nouveau_datac();
    s0[champ::ordre] = "0";
    datac s1 = nouveau_datac();
    s1[champ::ordre] = "1";
    s1[champ::noms1a4B] = " E, F ";
    d[0] = {{g0, g1}, {s0, s1}};
    const QList<fichiers_datac::MajChamps> maj = etat_formation::mise_a_jour_datac_suite_apres_coup_dans_espace_disponible(
        "P", d, {{0, 3, "7", "X"}, {1, 3, "9", "Y"}});
    // The names keep the draw's layout: no blank before a comma.
    EXPECT_EQ(d[0][0][0][champ::noms1a4B], " C, D, X ");
    // The bye team's name is written both on side A of the game and on side B of the matching line
    // in the second list.
    EXPECT_EQ(d[0][0][1][champ::noms1a4A], " E, F, Y ");
    EXPECT_EQ(d[0][1][1][champ::noms1a4B], " E, F, Y ");
    ASSERT_EQ(maj.size(), 3);
    // Three field updates are expected. The third one targets table tour1, field noms1a4B, in the
    // row whose key is "1".
    EXPECT_EQ(maj[2].table, "tour1");
    EXPECT_EQ(maj[2].champs, QStringList({"noms1a4B"}));
    EXPECT_EQ(maj[2].cle_valeur, "1");
}

TEST(EtatFormation, NomAjouteDansUnePouleGardeLaMiseEnPageDesPoules)
{
    // The pool draw writes each name between blanks.
    tot_datac d = tot_datac_vide();
    d[0] = {{partie_de("2", " A , B ", "5", " C , D ", 0)}};
    etat_formation::mise_a_jour_datac_suite_apres_coup_dans_espace_disponible("P", d, {{0, 3, "5", " X "}});
    // The pool layout joins names with " , ", and the added name keeps the blanks it was given.
    // Side A, which is not changed, keeps its text.
    EXPECT_EQ(d[0][0][0][champ::noms1a4B], " C , D , X ");
    EXPECT_EQ(d[0][0][0][champ::noms1a4A], " A , B ");
}

} // namespace fichier_FormationPdfEtatTest
