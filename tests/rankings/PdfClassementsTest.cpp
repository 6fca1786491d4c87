/*
 * Tests that the ranking PDFs for points, card, marathon and rotating-melee competitions print
 * exactly the rows of their tables, split into the expected page counts and keep their columns
 * inside the page. The fixture gives each test a temporary root with a folder for competition 12.
 * It also hands Ouvreur a recorder, so every path passed to it lands in ouverts. The expected rows
 * come from the same ligne_imprimee functions the printers use. So the checks cover which rows are
 * printed and their order, not the text format of a row. A PDF that cannot be written must throw
 * and open nothing.
 */
#include "common/Erreur.h"
#include "common/Ouvreur.h"
#include "common/Paths.h"
#include "common/SurfaceDessin.h"
#include "common/ValueFile.h"
#include "points/outils_points.h"
#include "points_window/concours_points.h"
#include "rankings/classement_joueurs_MT.h"
#include "rankings/concours_classement.h"
#include "rankings/contenu_tableau.h"
#include "rankings/creation_PDF_RESULTATS_MT.h"
#include "rankings/creation_PDF_RESULTATS_SANS_repere_NOM.h"
#include "rankings/creation_PDF_RESULTATS_SANS_repere_NOM_MARATHON.h"
#include "rankings/impression_classements.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QDir>
#include <QRegularExpression>

namespace fichier_PdfClassementsTest {

namespace cp = concours_points;
namespace PTS = creation_PDF_RESULTATS_SANS_repere_NOM;
namespace MAR = creation_PDF_RESULTATS_SANS_repere_NOM_MARATHON;
namespace MT = creation_PDF_RESULTATS_MT;
using contenu_tableau::Ligne_resultat;

namespace {

// Flattens each row into one string with runs of whitespace collapsed and the ends trimmed, so
// that a row such as {"1", " A  B"} becomes "1 A B". This makes doc.lignes() comparable with the
// text read back by lignes_pdf.
QStringList joints(const QList<QStringList> &lignes)
{
    QStringList j;
    for (const QStringList &l : lignes)
        j.append(l.join(' ').simplified());
    return j;
}

class PdfClassements : public RacineTemporaire
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, so P and the recorder are built under this test's own
        // temporary root.
        RacineTemporaire::SetUp();
        P = paths().concours("CLASSIQUE", 12);
        QDir().mkpath(P);
        // The lambda captures this, and the tests read ouverts to learn which printed file was
        // handed on to be opened.
        Ouvreur::installeEnregistreur([this](const QString &c) { ouverts.append(c); });
    }
    void TearDown() override
    {
        // A no-op recorder replaces the capturing lambda before the fixture is destroyed, so
        // Ouvreur never keeps a pointer into a dead fixture.
        Ouvreur::installeEnregistreur([](const QString &) {});
        RacineTemporaire::TearDown();
    }
    QString pdf(const QString &nom) const { return racine() + "/" + nom + ".pdf"; }

    // One round of `nb` teams, team 1 beating team 2, 3 beating 4, ...
    ligne_datac un_tour(int nb)
    {
        // Every call rewrites the competition definition as a points game in doublettes. The loop
        // pairs teams (e, e+1), with the loser scoring e % 12. For nb = 5 this gives 1–2 and 3–4,
        // and team 5 then meets IMPAIR 13–6.
        outils_points::ecrit_definition(P, {{QString("deroulement"), cp::X_POINTS}, {QString("formation"), QString("Doublettes")}});
        tour_datac tour;
        for (int e = 1; e + 1 <= nb; e += 2)
            tour.append(outils_points::partie(QString::number(e), QString::number(e + 1), "G", "13", "P", QString::number(e % 12)));
        if (nb % 2)
            tour.append(outils_points::partie(QString::number(nb), IMPAIR, "G", "13", "P", "6"));
        return {tour};
    }

    QString P;
    QStringList ouverts;
};

} // namespace

// The printed rows are the table's rows, in order, for both kinds.
TEST_F(PdfClassements, pointsAndCardsPrintTheTableRows)
{
    // The date written here shows up with dashes in both the expected folder name and the page
    // title.
    concours_classement::ecrit_date(12, "14/06/2025");
    for (const QString &kind : {cp::X_POINTS, cp::CARTES}) {
        const ligne_datac A = concours_classement::joue(P, kind, 11, 3);
        const contenu_tableau::Contenu c = contenu_tableau::continue_apres_changement_choix_classement(A, 12, 3, P);
        // The expected rows are built from list_pour_affichage in order, so any row the printer
        // drops, adds or reorders makes the comparison fail.
        QStringList attendu;
        for (const Ligne_resultat &l : c.list_pour_affichage)
            attendu.append(PTS::ligne_imprimee(l).join(' '));
        const QString path = impression_classements::imprime_tableau(c, A, P, 12);
        EXPECT_EQ(QDir::cleanPath(path),
                  QDir::cleanPath(paths().pdf() + "/Concours 12 du 14-06-2025/PDF_RESULTATS " + kind + " jusqu'au_tour 3 inclus.pdf"));
        // value() yields an empty string when nothing was recorded, so a missing open fails the
        // check instead of reading out of range.
        EXPECT_EQ(ouverts.value(ouverts.size() - 1), path);
        EXPECT_EQ(concours_classement::lignes_pdf(path), attendu) << kind.toStdString();
        const QString texte = pagesPdf(path).join('\n');
        EXPECT_TRUE(texte.contains("Concours 12 du 14-06-2025 en " + kind)) << texte.toStdString();
        EXPECT_TRUE(texte.contains("Résultats jusqu'au tour 3 inclus"));
        EXPECT_TRUE(texte.contains("Tour 3"));
        EXPECT_TRUE(texte.contains("CUMUL"));
    }
}

// A long club name stays inside the page of the printed ranking.
TEST_F(PdfClassements, aLongClubNameStaysInsideThePage)
{
    // This club name is wider than the page. motsHorsPage must return no word lying outside the
    // page.
    ValueFile::write(paths().donnees() + "/list_nom_logo_num_comite_num_club.pickle",
                     ValueFile::fromStringList({"ASSOCIATION SPORTIVE ET CULTURELLE DES BOULISTES DU GRAND PORT DE "
                                                "MARSEILLE ET DE SES ENVIRONS",
                                                "013", "0042"}));
    concours_classement::ecrit_date(12, "14/06/2025");
    const ligne_datac A = concours_classement::joue(P, cp::X_POINTS, 11, 3);
    const contenu_tableau::Contenu c = contenu_tableau::continue_apres_changement_choix_classement(A, 12, 3, P);
    const QString path = impression_classements::imprime_tableau(c, A, P, 12);
    EXPECT_EQ(motsHorsPage(path), QStringList());
}

TEST_F(PdfClassements, pointsPagesOf23Then29Rows)
{
    struct Cas
    {
        int equipes, pages;
    };
    // The first page holds 23 rows and later pages hold 29. So 23 teams fit on one page, 24 need
    // two, and 52 = 23 + 29 still fits on two.
    for (const Cas &c : {Cas{23, 1}, Cas{24, 2}, Cas{52, 2}}) {
        const PTS::PDF_RESULTATS_SANS_repere_NOM doc({pdf("points"), P, un_tour(c.equipes), 0});
        EXPECT_EQ(doc.nb_pages(), c.pages);
        doc.commandement();
        EXPECT_EQ(pagesPdf(pdf("points")).size(), c.pages) << c.equipes;
        // The rows are read back from the file and compared with the document's own lignes(), so
        // pagination neither loses nor duplicates a row.
        EXPECT_EQ(concours_classement::lignes_pdf(pdf("points")), joints(doc.lignes())) << c.equipes;
    }
    // Up to round 1: one pair of columns under "Tour 1", the title naming round 1.
    const PTS::PDF_RESULTATS_SANS_repere_NOM un({pdf("un"), P, un_tour(4), 0});
    un.commandement();
    const QString texte = pagesPdf(pdf("un")).join('\n');
    EXPECT_TRUE(texte.contains("Résultats jusqu'au tour 1 inclus"));
    EXPECT_FALSE(texte.contains("Tour 2"));
    EXPECT_EQ(un.mise_en_page().colonnes.size(), 6);
}

// A card game prints one column per round: its "Tour n" titles and "CUMUL"
// stand apart, however many rounds are counted; and the club's display name
// heads the page as soon as it is entered, without the club's numbers.
TEST_F(PdfClassements, cardRoundTitlesStandApartUnderTheClubDisplayName)
{
    // Only the display name is written. The page must show it even though no club numbers exist.
    ecritFichier("Donnees_ruvorUZ/nom_logo.txt", "Boule Joyeuse\n");
    outils_points::ecrit_definition(P, {{QString("deroulement"), cp::CARTES}, {QString("formation"), QString("Doublettes")}});
    for (const int tours : {3, 12}) {
        SCOPED_TRACE(tours);
        ligne_datac A;
        for (int t = 0; t < tours; ++t) {
            tour_datac tour;
            for (int e = 1; e + 1 <= 8; e += 2)
                tour.append(outils_points::partie(QString::number(e), QString::number(e + 1), "G", "1500", "P", "-120"));
            A.append(tour);
        }
        // With tours - 1 as the last argument, the page is expected to title every round from Tour
        // 1 to Tour tours.
        PTS::PDF_RESULTATS_SANS_repere_NOM({pdf("cartes"), P, A, tours - 1}).commandement();
        const QString page = pagesPdf(pdf("cartes")).value(0);
        EXPECT_TRUE(page.contains("Boule Joyeuse")) << qPrintable(page);
        QStringList attendu;
        for (int t = 1; t <= tours; ++t)
            attendu.append(QStringLiteral("Tour %1").arg(t));
        attendu.append("CUMUL");
        // The titles are joined with \s+, so they must appear in order with only whitespace
        // between them. For 3 rounds this is "Tour 1\s+Tour 2\s+Tour 3\s+CUMUL".
        EXPECT_TRUE(page.contains(QRegularExpression(attendu.join("\\s+")))) << qPrintable(page);
        // The words of the titles' line, left to right, never over each other.
        const QList<Mot> mots = motsPdf(pdf("cartes"));
        const Mot cumul = trouveMot(mots, "CUMUL");
        QList<Mot> ligne;
        for (const Mot &m : mots)
            if (m.page == cumul.page && std::abs(m.yMax - cumul.yMax) < 2)
                ligne.append(m);
        std::sort(ligne.begin(), ligne.end(), [](const Mot &a, const Mot &b) { return a.xMin < b.xMin; });
        // Each "Tour n" reads back as two words, plus one for CUMUL. That gives 7 words for 3
        // rounds and 25 for 12.
        ASSERT_EQ(ligne.size(), 2 * tours + 1);
        // After sorting by left edge, each word must end at or before the next one starts, which
        // means no two titles overlap.
        for (int k = 1; k < ligne.size(); ++k)
            EXPECT_LE(ligne.at(k - 1).xMax, ligne.at(k).xMin) << qPrintable(ligne.at(k - 1).texte) << " "
                                                              << qPrintable(ligne.at(k).texte);
    }
}

TEST_F(PdfClassements, marathonPrintsTheShownRowsWithoutForfeits)
{
    const ligne_datac A = concours_classement::joue(P, cp::MARATHON, 9, 3);
    // The second and third per-round lists name team 3. Of the 9 teams, team 3 must be absent and
    // 8 rows must remain.
    ValueFile::write(P + "/tot_list_numEquipe_abandon.pickle", QCborArray{QCborArray{}, QCborArray{"3"}, QCborArray{"3"}});
    const contenu_tableau::Contenu c = contenu_tableau::continue_apres_changement_choix_classement(A, 12, 3, P);
    const QString path = impression_classements::imprime_tableau(c, A, P, 12);
    QStringList attendu;
    for (const Ligne_resultat &l : c.list_pour_affichage) {
        attendu.append(MAR::ligne_imprimee(l).join(' '));
        EXPECT_NE(l.numEq, 3);
    }
    EXPECT_EQ(attendu.size(), 8);
    EXPECT_EQ(concours_classement::lignes_pdf(path), attendu);
    const QString texte = pagesPdf(path).join('\n');
    EXPECT_TRUE(texte.contains("Concours 12 Marathon du")) << texte.toStdString();
    EXPECT_TRUE(texte.contains("Résultats jusqu'au tour 3 inclus"));
}

TEST_F(PdfClassements, marathonPagesAndScale)
{
    struct Cas
    {
        int lignes, pages;
    };
    // Marathon pages hold 25 rows on the first page and 33 on later ones. So 25 → 1 page, 26 → 2,
    // 58 = 25 + 33 → 2, and 59 → 3.
    for (const Cas &c : {Cas{25, 1}, Cas{26, 2}, Cas{58, 2}, Cas{59, 3}}) {
        QList<Ligne_resultat> lignes;
        for (int i = 0; i < c.lignes; ++i)
            lignes.append({i + 1, 100 + i, {"X"}, {c.lignes - i, i}, {c.lignes - i, i}});
        const MAR::PDF_RESULTATS_SANS_repere_NOM doc({pdf("marathon"), P, 1, lignes});
        EXPECT_EQ(doc.nb_pages(), c.pages);
        doc.commandement();
        EXPECT_EQ(pagesPdf(pdf("marathon")).size(), c.pages);
        EXPECT_EQ(concours_classement::lignes_pdf(pdf("marathon")), joints(doc.lignes()));
    }
    struct Echelle
    {
        int tours;
        double largeur_cm;
    };
    // The table width follows the number of rounds and is checked to 0.01 cm against these
    // expected widths. It does not grow steadily: 11 rounds give a narrower table than 10.
    for (const Echelle &e : {Echelle{10, 27.0}, Echelle{11, 23.36}, Echelle{13, 25.2}}) {
        const MAR::PDF_RESULTATS_SANS_repere_NOM doc({pdf("m"), P, e.tours, {}});
        const auto &m = doc.mise_en_page();
        EXPECT_NEAR((m.droite() - m.gauche) / unites::cm, e.largeur_cm, 0.01) << e.tours;
    }
    // Past the page's width the columns shrink to fit it.
    const MAR::PDF_RESULTATS_SANS_repere_NOM large({pdf("m"), P, 24, {}});
    EXPECT_GE(large.mise_en_page().gauche, 0.5 * unites::cm - 0.01);
    EXPECT_LE(large.mise_en_page().droite(), tableau_pdf_classement::LARGEUR_A4 - 0.5 * unites::cm + 0.01);
}

TEST_F(PdfClassements, rotatingMeleePrintsTheWindowRanking)
{
    const ligne_datac A = concours_classement::joue(P, cp::MT, 5, 2);
    concours_classement::inscrit_joueurs_MT(P, A);
    const QString path = impression_classements::imprime_resultats_MT(A, P, 2, 13, 7);
    // This printer writes to a fixed file in the program folder, not to the competition's PDF
    // folder.
    EXPECT_EQ(path, paths().programme() + "/PDF_RESULTATS_MT.pdf");
    EXPECT_EQ(ouverts.value(0), path);
    QStringList attendu;
    // The expected ranking is computed with the same arguments 13 and 7 that were passed to the
    // printer.
    for (const auto &l : classement_joueurs_MT::classement(A, 0, 2, classement_joueurs_MT::joueurs_inscrits(P), 13, 7))
        attendu.append(MT::ligne_imprimee(l).join(' '));
    EXPECT_EQ(concours_classement::lignes_pdf(path), attendu);
    const QString texte = pagesPdf(path).join('\n');
    // No date was written for this competition, so the title may contain either one or two spaces
    // where the date would go.
    EXPECT_TRUE(texte.contains("Concours 12 du  en Mêlées Tournantes") || texte.contains("Concours 12 du en Mêlées Tournantes"))
        << texte.toStdString();
    EXPECT_TRUE(texte.contains("Résultats jusqu'au tour 2 inclus"));
}

TEST_F(PdfClassements, rotatingMeleePages)
{
    struct Cas
    {
        int joueurs, pages;
    };
    for (const Cas &c : {Cas{23, 1}, Cas{24, 2}, Cas{52, 2}}) {
        // The database is removed before each case, so players from an earlier case do not add to
        // this one.
        QFile::remove(P + "/INSCRIPTIONS.sql");
        GESTION_BD_SQLITE::Gestion_bd_sqlite bd(P + "/INSCRIPTIONS.sql");
        bd.creation_bd();
        QList<QStringList> lignes;
        for (int i = 0; i < c.joueurs; ++i) {
            QStringList l(GESTION_BD_SQLITE::NB_CHAMPS, QString(""));
            l[0] = QString::number(i + 1);
            // Padding numbers to two digits keeps the names sorting as text in number order, for
            // example JOUEUR 09 before JOUEUR 10.
            l[1] = QStringLiteral("JOUEUR %1").arg(i + 1, 2, 10, QLatin1Char('0'));
            lignes.append(l);
        }
        bd.ajout_lignes(lignes);
        const MT::PDF_RESULTATS_MT doc({pdf("mt"), P, {{}}, 0, 13, 6});
        EXPECT_EQ(doc.nb_pages(), c.pages);
        doc.commandement();
        EXPECT_EQ(pagesPdf(pdf("mt")).size(), c.pages);
        // Nobody has played: every player shares rank 1, names in descending order.
        const QStringList rangs = concours_classement::lignes_pdf(pdf("mt"));
        ASSERT_EQ(rangs.size(), c.joueurs);
        // With every player tied, the descending name order puts the highest number first and
        // JOUEUR 01 last.
        EXPECT_EQ(rangs.first(), QStringLiteral("1 JOUEUR %1 0 0 0 0").arg(c.joueurs, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(rangs.last(), QStringLiteral("1 JOUEUR 01 0 0 0 0"));
    }
}

TEST_F(PdfClassements, aFileThatCannotBeWrittenOpensNothing)
{
    const ligne_datac A = concours_classement::joue(P, cp::X_POINTS, 4, 1);
    const contenu_tableau::Contenu c = contenu_tableau::continue_apres_changement_choix_classement(A, 12, 1, P);
    // The PDF folder stands where a file is.
    QDir().mkpath(paths().racine());
    // Any directory already at the PDF path is deleted, and an empty file is written in its place.
    // This leaves the printer unable to create its folder there.
    QFile bouchon(paths().pdf());
    QDir(paths().pdf()).removeRecursively();
    ASSERT_TRUE(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    EXPECT_THROW(impression_classements::imprime_tableau(c, A, P, 12), CarreauError);
    // The throw must come before anything is handed to Ouvreur, so the recorder stays empty.
    EXPECT_TRUE(ouverts.isEmpty());
}

} // namespace fichier_PdfClassementsTest
