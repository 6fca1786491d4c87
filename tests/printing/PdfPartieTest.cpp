/*
 * Tests the landscape sheet of one round's games: its path and folder name, how many games each
 * page holds, the columns for each case and points setting, bye and winner marks, role letters in
 * a mêlée, and the errors when the file cannot be written or opened. The fixture creates
 * competition folder 3, writes its definitions and the club name file, and swaps the opener for a
 * recorder, so no viewer starts and each opened path is kept. arguments() builds a drawing whose
 * single line A round is printed by PDF_parties to racine(). verifieRangees then checks that every
 * name sits inside its game's row.
 */
#include "common/Erreur.h"
#include "common/Ouvreur.h"
#include "common/ValueFile.h"
#include "printing/creation_PDF_PARTIE_paysage.h"
#include "printing/parties_test.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace fichier_PdfPartieTest {

using namespace parties_test;
using namespace creation_PDF_PARTIE_paysage;

namespace {

class PdfPartie : public RacineTemporaire
{
protected:
    void SetUp() override
    {
        RacineTemporaire::SetUp();
        // The competition path every test writes beneath: definitions, the registration database
        // and formed teams.
        P = paths().concours(QStringLiteral("CLASSIQUE"), 3);
        definitions(QStringLiteral("Choisies"), QStringLiteral("Néant"));
        // Club name, committee number and club number; the club name heads each page.
        ValueFile::write(paths().donnees() + "/list_nom_logo_num_comite_num_club.pickle",
                         ValueFile::fromStringList({"PETANQUE DU PORT", "013", "0042"}));
        // Opened paths are collected in ouverts instead of reaching a viewer.
        Ouvreur::installeEnregistreur([this](const QString &path) { ouverts.append(path); });
    }

    void TearDown() override
    {
        // The recorder captured this fixture, so it is replaced before the fixture goes away;
        // otherwise a later open would append to a destroyed list.
        Ouvreur::installeEnregistreur([](const QString &) {});
        RacineTemporaire::TearDown();
    }

    void definitions(const QString &composition, const QString &deroulement)
    {
        // Starts from the defaults so that only composition and déroulement differ;
        // ColumnsByCaseAndPoints rewrites them for each case.
        QCborMap d = definitions_concours::definitions_par_defaut();
        d.insert(definitions_concours::cle::composition, composition);
        d.insert(definitions_concours::cle::deroulement, deroulement);
        definitions_concours::enregistre_definitions(P, d);
    }

    // Line `cc` alone holding `tour` as its round `numero`.
    static tot_datac tirage(int cc, int numero, const tour_datac &tour)
    {
        tot_datac tot = tot_datac_vide();
        // Rounds before numero are filled with a two-game round of teams from 500, whose names
        // cannot match the tested round's. numero + 1 rounds leave `tour` as the last one.
        tot[cc] = ligne_datac(numero + 1, parties_test::tour(2, 1, 500));
        tot[cc][numero] = tour;
        return tot;
    }

    Arguments arguments(const tour_datac &tour, int nb_noms)
    {
        Arguments a;
        a.path_pdf = racine() + "/partie.pdf";
        a.path_concours = P;
        // Line A with the tested round as its first and only round.
        a.tot_list_datac_parties = tirage(0, 0, tour);
        a.date_du_concours = QStringLiteral("05-07-2025");
        // "non" leaves out the PtA and PtB columns, as ColumnsByCaseAndPoints checks.
        a.avec_points = QStringLiteral("non");
        a.nb_noms = nb_noms;
        a.txt_partie_num = QStringLiteral("1ère partie");
        return a;
    }

    QString P;
    QStringList ouverts;
};

// Every name of game i lies within its row (the grid starts 140 points below
// the page's top on the first page and 80 below on the next ones).
void verifieRangees(const PDF_parties &pdf, int premiere, int suivantes, const QList<Mot> &mots)
{
    // Row height comes from the layout, so larger teams give taller rows and fewer games a page.
    const double h = pdf.hauteur_ligne();
    for (qsizetype i = 0; i < pdf.partie().size(); ++i) {
        // Example with 10 games on the first page and 12 after: game 25 gives page index 1 + 15 /
        // 12 = 2 (the third page) and row z = 15 % 12 = 3, whose top is 80 + 3h.
        const int page = i < premiere ? 0 : 1 + int((i - premiere) / suivantes);
        const qsizetype z = page == 0 ? i : (i - premiere) % suivantes;
        const double haut = (page == 0 ? 140 : 80) + z * h;
        for (int cote : {0, champ::B})
            for (const QString &nom : pdf.partie().at(i).value(champ::noms1a4A + cote).split(',')) {
                // A bye side shows IMPAIR instead of names.
                if (nom.trimmed() == IMPAIR)
                    continue;
                const Mot m = trouveMot(mots, nom.trimmed());
                EXPECT_EQ(m.page, page + 1) << nom.toStdString();
                EXPECT_GT(m.yMin, haut) << nom.toStdString();
                EXPECT_LT(m.yMax, haut + h) << nom.toStdString();
            }
    }
}

} // namespace

TEST_F(PdfPartie, RoundOfLineBIsTheShownLinesAndOpens)
{
    tot_datac tot = tot_datac_vide();
    // Line A holds one round and line B two; cc 1 with tour_courant 1 selects line B's second
    // round, teams 201 to 208.
    tot[0] = {tour(3, 2, 1)};
    tot[1] = {tour(3, 2, 101), tour(4, 2, 201)};
    DemandePdfPartie d;
    d.path_concours = P;
    d.tot_list_datac_parties = tot;
    d.cc = 1;
    d.tour_courant = 1;
    d.numconcours = 3;
    d.date_du_concours = QStringLiteral("05/07/2025");
    d.jeux_numerotes = true;
    d.nb_noms = 2;
    d.txt_partie_num = QStringLiteral("Cadrage");
    const QString path = imprime_depuis_pdf(d);

    // The folder takes the date with dashes for slashes; the file takes the line letter and round
    // number + 1.
    EXPECT_EQ(path, paths().pdf() + QStringLiteral("/Concours 3 du 05-07-2025/B partie n° 2.pdf"));
    // The written file is opened exactly once.
    EXPECT_EQ(ouverts, QStringList{path});
    const QStringList pages = pagesPdf(path);
    ASSERT_EQ(pages.size(), 1);
    for (const char *texte : {"PETANQUE DU PORT", "Concours 3 du 05-07-2025", "B Cadrage", "EqA", "NomA", "EqB", "NomB",
                              "Jeu", "<< >>"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(texte))) << texte;
    EXPECT_FALSE(pages[0].contains("PtA"));
    for (int t = 201; t <= 208; ++t)
        EXPECT_TRUE(pages[0].contains(QStringLiteral("J%1n2").arg(t))) << t;
    // Neither line A's round nor line B's first round is printed.
    EXPECT_FALSE(pages[0].contains("J1n1"));
    EXPECT_FALSE(pages[0].contains("J101n1"));
}

TEST_F(PdfPartie, ThirtyGamesOfDoublettesOnThreePages)
{
    // With two names a side, the first page holds 10 games and the others 12, so 30 games split
    // 10, 12, 8.
    PDF_parties pdf(arguments(tour(30, 2), 2));
    EXPECT_EQ(pdf.nb_pages(), 3);
    ASSERT_TRUE(pdf.commandement());
    const QString fichier = racine() + "/partie.pdf";
    const QStringList pages = pagesPdf(fichier);
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(pages[p].contains(QRegularExpression(QStringLiteral("%1 ?/ ?3").arg(p + 1)))) << p;
    // The count of '<< >>' on each page matches the games that page holds.
    EXPECT_EQ(pages[0].count("<< >>"), 10);
    EXPECT_EQ(pages[1].count("<< >>"), 12);
    EXPECT_EQ(pages[2].count("<< >>"), 8);
    verifieRangees(pdf, 10, 12, motsPdf(fichier));
}

TEST_F(PdfPartie, RowsFitTheLargestSide)
{
    tour_datac partie = tour(12, 2);
    // One side of three names makes every row three names tall: 50 points, with 8 games on the
    // first page and 9 on the next.
    partie[3][champ::noms1a4B] = noms_equipe(8, 3);
    PDF_parties pdf(arguments(partie, 2));
    EXPECT_EQ(pdf.noms_par_equipe(), 3);
    EXPECT_EQ(pdf.hauteur_ligne(), 50);
    pdf.commandement();
    verifieRangees(pdf, 8, 9, motsPdf(racine() + "/partie.pdf"));
}

TEST_F(PdfPartie, ByeAndLongNameAndWinner)
{
    tour_datac partie = tour(2, 1);
    // A 30-character name with a leading blank, and side A marked G as the winner.
    partie[0][champ::noms1a4A] = QStringLiteral(" ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    partie[0][champ::rA] = QStringLiteral("G");
    // Appends a game against a bye, whose side shows IMPAIR.
    partie.append(contre_impair(2, 9, 1));
    Arguments a = arguments(partie, 1);
    PDF_parties(a).commandement();
    const QString page = pagesPdf(a.path_pdf).value(0);
    EXPECT_TRUE(page.contains(QRegularExpression("I ?M ?P ?A ?I ?R")));
    EXPECT_EQ(page.count("-----"), 2);
    // A name that its column holds prints whole, within the column.
    const QList<Mot> mots = motsPdf(a.path_pdf);
    const Mot nom = trouveMot(mots, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    // A second layout from the same arguments gives the column bounds, because the printing one
    // was a temporary.
    const PDF_parties disposition(a);
    const auto noms = std::find_if(disposition.colonnes().begin(), disposition.colonnes().end(),
                                   [](const Colonne &c) { return c.titre == QLatin1String("NomA"); });
    EXPECT_GT(nom.xMin, noms->gauche);
    EXPECT_LT(nom.xMax, noms->droite());
}

// A club name longer than the page is wide stays whole on the page.
TEST_F(PdfPartie, ALongClubNameStaysInsideThePage)
{
    const QString club = QStringLiteral("ASSOCIATION SPORTIVE ET CULTURELLE DES BOULISTES DU GRAND PORT DE MARSEILLE "
                                        "ET DE SES ENVIRONS");
    ValueFile::write(paths().donnees() + "/list_nom_logo_num_comite_num_club.pickle",
                     ValueFile::fromStringList({club, "013", "0042"}));
    Arguments a = arguments(tour(2, 1), 1);
    PDF_parties(a).commandement();
    EXPECT_EQ(motsHorsPage(a.path_pdf), QStringList());
    // simplified() turns line breaks into single blanks, so a club name set over several lines
    // still matches as one text.
    EXPECT_TRUE(pagesPdf(a.path_pdf).value(0).simplified().contains(club));
}

// Names are printed from the registration lines: a comma inside a name keeps
// it whole and its partner on the next line, and a player named IMPAIR is
// printed as any player (only the bye's number says "no opponent").
TEST_F(PdfPartie, NamesFromTheirOwnFieldsWithCommasAndAPlayerNamedImpair)
{
    GESTION_BD_SQLITE::Gestion_bd_sqlite bd(P + "/INSCRIPTIONS.sql");
    bd.creation_bd();
    QList<QStringList> lignes;
    for (const QStringList &joueurs : {QStringList{"MARTIN, PIERRE", "DUPONT"}, QStringList{"IMPAIR", "LEGRAND"}}) {
        QStringList l(GESTION_BD_SQLITE::NB_CHAMPS, QString(""));
        // Field 0 holds team number 1 or 2; fields 1 and 2 hold its players.
        l[0] = QString::number(lignes.size() + 1);
        l[1] = joueurs.at(0);
        l[2] = joueurs.at(1);
        lignes.append(l);
    }
    bd.ajout_lignes(lignes);
    // Game 0 is team 1 against team 2; contre_impair adds team 3 against a bye.
    tour_datac partie = {parties_test::partie(0, 1, 2, 2, 2), contre_impair(1, 3, 2)};
    partie[0][champ::nom1A] = QStringLiteral("MARTIN, PIERRE");
    // The game line's own names form a comma-joined text in which 'MARTIN, PIERRE' would split;
    // the sheet must print from the registration fields instead.
    partie[0][champ::noms1a4A] = QStringLiteral(" MARTIN, PIERRE, DUPONT ");
    Arguments a = arguments(partie, 2);
    PDF_parties(a).commandement();

    const QList<Mot> mots = motsPdf(a.path_pdf);
    const Mot martin = trouveMot(mots, "MARTIN,");
    // 'MARTIN,' and 'PIERRE' share a line, and DUPONT lies below it.
    EXPECT_NEAR(trouveMot(mots, "PIERRE").yMin, martin.yMin, 0.5);
    EXPECT_GT(trouveMot(mots, "DUPONT").yMin, martin.yMax - 0.5);
    // IMPAIR is found once, on MARTIN's line, as team 2's first player.
    EXPECT_EQ(tousLesMots(mots, "IMPAIR").size(), 1);
    EXPECT_LT(std::abs(trouveMot(mots, "IMPAIR").yMin - martin.yMin), 0.5);
    trouveMot(mots, "LEGRAND");
}

TEST_F(PdfPartie, ColumnsByCaseAndPoints)
{
    struct Cas
    {
        int cas;
        QString avec_points;
        QString deroulement;
        QStringList titres;
        double gauche;        // left edge of the grid
        double largeur_points;
    };
    // 841.89 points is the long side of A4. The width is split into 264 parts, 272 for a card
    // game, 258 with the Poule column and 230 for case 4.
    const double k264 = 841.89 / 264;
    const double k272 = 841.89 / 272;
    // In case 3 with points the grid starts 14 parts in, 14 × 841.89 / 264 ≈ 44.65 points, and PtA
    // is 10 parts wide, ≈ 31.89. Without points the grid starts 24 parts in. A card game widens
    // the points columns to 14 parts. Case 1 adds Poule, and case 4 has no Jeu column.
    const QList<Cas> cas = {
        {3, "oui", "Néant", {"EqA", "NomA", "PtA", "milieu", "EqB", "NomB", "PtB", "Jeu"}, 14 * k264, 10 * k264},
        {3, "non", "Néant", {"EqA", "NomA", "milieu", "EqB", "NomB", "Jeu"}, 24 * k264, 0},
        {3, "oui", "Jeu de cartes", {"EqA", "NomA", "PtA", "milieu", "EqB", "NomB", "PtB", "Jeu"}, 14 * k272, 14 * k272},
        {1, "", "Néant", {"Poule", "EqA", "NomA", "milieu", "EqB", "NomB", "Jeu"}, 14 * 841.89 / 258, 0},
        {4, "", "Néant", {"EqA", "NomA", "milieu", "EqB", "NomB"}, 14 * 841.89 / 230, 0},
    };
    for (const Cas &c : cas) {
        definitions(QStringLiteral("Choisies"), c.deroulement);
        Arguments a = arguments(tour(2, 1), 1);
        a.cas = c.cas;
        a.avec_points = c.avec_points;
        const PDF_parties pdf(a);
        QStringList titres;
        for (const Colonne &col : pdf.colonnes())
            titres.append(col.titre);
        EXPECT_EQ(titres, c.titres) << c.cas;
        EXPECT_NEAR(pdf.colonnes().first().gauche, c.gauche, 1e-6) << c.cas;
        if (c.largeur_points > 0) {
            // Column 2 is PtA whenever points are shown.
            EXPECT_NEAR(pdf.colonnes().at(2).largeur, c.largeur_points, 1e-6);
        }
    }
}

TEST_F(PdfPartie, PlayerTypeLettersForAMelee)
{
    definitions(QStringLiteral("Mêlées"), QStringLiteral("Néant"));
    GESTION_BD_SQLITE::Gestion_bd_sqlite bd(P + "/INSCRIPTIONS.sql");
    bd.creation_bd();
    QList<QStringList> lignes;
    const QList<std::pair<QString, QString>> joueurs = {
        {"J1n1", "darkorange"}, {"J2n1", "red"}, {"J3n1", "grey30"}, {"J4n1", "blue"}};
    for (const auto &[nom, couleur] : joueurs) {
        QStringList l(GESTION_BD_SQLITE::NB_CHAMPS, QString(""));
        l[0] = QString::number(lignes.size() + 1);
        l[1] = nom;
        l[7] = couleur;
        lignes.append(l);
    }
    bd.ajout_lignes(lignes);
    Arguments a = arguments(tour(2, 1), 1);
    a.arg_melees = QStringLiteral("avec");
    PDF_parties(a).commandement();
    const QList<Mot> mots = motsPdf(a.path_pdf);
    for (const auto &[lettre, nom] : QList<std::pair<QString, QString>>{{"P", "J1n1"}, {"F", "J2n1"}, {"T", "J4n1"}}) {
        const Mot n = trouveMot(mots, nom);
        int vus = 0;
        for (const Mot &m : tousLesMots(mots, lettre))
            vus += m.xMax <= n.xMin + 0.5 && n.xMin - m.xMin < 8 && std::abs(m.yMax - n.yMax) < 6;
        EXPECT_EQ(vus, 1) << nom.toStdString();
    }
    // Exactly three letters on the page: none for J3n1 and none anywhere else.
    EXPECT_EQ(tousLesMots(mots, "P").size() + tousLesMots(mots, "F").size() + tousLesMots(mots, "T").size(), 3);
}

TEST_F(PdfPartie, AViewerThatFailsIsToldWithTheWholePath)
{
    // The viewer reports failure for every path.
    Ouvreur::installeVisionneuse([](const QString &) { return false; });
    DemandePdfPartie d;
    d.path_concours = P;
    d.tot_list_datac_parties = tirage(0, 0, tour(2, 1));
    d.numconcours = 3;
    d.date_du_concours = QStringLiteral("05/07/2025");
    const QString path = paths().pdf() + QStringLiteral("/Concours 3 du 05-07-2025/A partie n° 1.pdf");
    try {
        imprime_depuis_pdf(d);
        ADD_FAILURE() << "no error";
    } catch (const CarreauError &e) {
        // The message gives the native form of the whole path, and the file stays written.
        EXPECT_EQ(e.message(), QStringLiteral("Le fichier %1 est écrit mais n'a pas pu être ouvert.")
                                   .arg(QDir::toNativeSeparators(path)));
    }
    EXPECT_TRUE(QFileInfo::exists(path));
}

TEST_F(PdfPartie, UnwritableFileIsAnErrorAndNothingOpens)
{
    // A plain file takes the PDF folder's name, so the folder cannot be made; writing fails and
    // nothing is opened.
    ecritFichier(QFileInfo(paths().pdf()).fileName(), "un fichier, pas un dossier");
    DemandePdfPartie d;
    d.path_concours = P;
    d.tot_list_datac_parties = tirage(0, 0, tour(2, 1));
    d.numconcours = 3;
    d.date_du_concours = QStringLiteral("05/07/2025");
    EXPECT_THROW(imprime_depuis_pdf(d), CarreauError);
    EXPECT_TRUE(ouverts.isEmpty());

    // Round 4 of a line holding one round also throws.
    d.tour_courant = 4;
    EXPECT_THROW(imprime_depuis_pdf(d), CarreauError);
}

TEST_F(PdfPartie, FolderNameKeepsDigitsDashesAndBlanks)
{
    // Dots are dropped, slashes become dashes, runs of blanks close up and the ends are trimmed.
    // So '. . /. . /. . . .' leaves '  -  -   ', which gives '- -', and an empty date leaves the
    // bare prefix.
    const QList<std::pair<QString, QString>> cas = {
        {"14/07/2025", "Concours 2 du 14-07-2025"},
        {"../../14/07/2025", "Concours 2 du --14-07-2025"},
        {". . /. . /. . . .", "Concours 2 du - -"},
        {"", "Concours 2 du"},
    };
    for (const auto &[date, nom] : cas) {
        const QString dossier = dossier_pdf_concours(2, date);
        EXPECT_EQ(QFileInfo(dossier).fileName(), nom) << date.toStdString();
        // Every folder sits directly in the PDF folder, so a '../' in the date does not climb out
        // of it.
        EXPECT_EQ(QFileInfo(dossier).absolutePath(), QFileInfo(paths().pdf()).absoluteFilePath());
    }
    EXPECT_EQ(QFileInfo(chemin_pdf_partie(2, "14/07/2025", 5, 0)).fileName(), QStringLiteral("F partie n° 1.pdf"));
    EXPECT_THROW(chemin_pdf_partie(2, "14/07/2025", 6, 0), CarreauError);
}

} // namespace fichier_PdfPartieTest
