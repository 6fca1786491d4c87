#include "banks/BanqueCR_Excel.h"
#include "banks/banque_sous_la_regle.h"
#include "banks/caracteres_banque.h"
#include "banks/cartes_membre.h"
#include "banks/code_qr.h"
#include "banks/fichiers_banque.h"
#include "banks/planche_licences.h"
#include "banks/recupere_bk_federale_de_GC.h"
#include "common/Erreur.h"
#include "common/Ouvreur.h"
#include "common/PagePdf.h"
#include "registrations/lecteur_qr.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <xlsxwriter.h>

namespace fichier_CartesMembreTest {

namespace {

using namespace planche_licences;

lineAdherent joueur(const QString &nom, const QString &prenom, const QString &marque = QString())
{
    lineAdherent l = nouvelle_lineAdherent();
    l.met(champ_adherent::nom, nom);
    l.met(champ_adherent::prenom, prenom);
    l.met(champ_adherent::Sexe, QStringLiteral("M"));
    l.met(champ_adherent::Nom_Club, QStringLiteral("PÉTANQUE CLUB DE LA VALLÉE"));
    l.met(champ_adherent::Reprise, QStringLiteral("2099"));
    l.met(champ_adherent::Imprim_licence, marque);
    return l;
}

// The texts of the codes zbarimg finds in each page of the PDF rendered at 300 dpi.
QStringList codes_lus(const QString &pdf)
{
    QTemporaryDir dossier;
    outilPoppler("pdftoppm", {"-r", "300", "-gray", "-png", pdf, dossier.filePath("page")});
    QStringList codes;
    for (const QString &png : QDir(dossier.path()).entryList({"*.png"}, QDir::Files, QDir::Name)) {
        QProcess p;
        p.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Sqrcode.enable", dossier.filePath(png)});
        EXPECT_TRUE(p.waitForFinished(60000));
        for (const QString &ligne : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (!ligne.isEmpty())
                codes.append(ligne);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

class CartesMembreTest : public RacineTemporaire
{
protected:
    void SetUp() override
    {
        RacineTemporaire::SetUp();
        Ouvreur::installeEnregistreur([this](const QString &p) { m_ouverts.append(p); });
    }
    void TearDown() override
    {
        Ouvreur::installeEnregistreur(nullptr); // as main_tests installs it: nothing is opened
        RacineTemporaire::TearDown();
    }
    QStringList m_ouverts;
};

} // namespace

TEST_F(CartesMembreTest, everyCodeOfASheetOfTwentyFivePlayersReadsBackAndRegistersItsPlayer)
{
    banque_adherents banque;
    QStringList attendus;
    for (int i = 0; i < 25; ++i) {
        const QString nom = QStringList{"MARTIN", "D'ARTAGNAN", "LÉGER", "DE LA FONTAINE", "NGUYỄN"}.at(i % 5) +
                            QString::number(i);
        const QString prenom = i == 3 ? QStringLiteral("JEAN-MARIE ") : QStringLiteral("HÉLÈNE");
        banque.append(joueur(nom, prenom));
        attendus.append(nom + QLatin1Char(' ') + prenom);
    }
    // Marked players get no card and keep their mark.
    const QStringList marques{"✓", "✔", "-"};
    for (const QString &m : marques)
        banque.append(joueur("DEJA" + QString::number(marques.indexOf(m)), "IMPRIME", m));
    enregistre_dico_nom_prenom__lineIns_bk_locale(banque);

    EXPECT_EQ(cartes_membre::imprimer_carte_membre_A4(banque, false), 25);
    cartes_membre::enregistre_marques(banque);
    const QString pdf = cartes_membre::chemin_cartes_A4();
    EXPECT_EQ(m_ouverts, QStringList{pdf});
    EXPECT_EQ(pagesPdf(pdf).size(), 3);

    std::sort(attendus.begin(), attendus.end());
    const QStringList codes = codes_lus(pdf);
    EXPECT_EQ(codes, attendus);

    // The registration's code reader finds each player by the code, a first
    // name ending in a blank included.
    RechercheJoueur recherche;
    ASSERT_TRUE(codes.contains("DE LA FONTAINE3 JEAN-MARIE "));
    for (const QString &code : codes) {
        const lecteur_qr::Scan scan = lecteur_qr::analyse(code, recherche, QStringLiteral("SANS"));
        EXPECT_EQ(scan.etat, lecteur_qr::Scan::Trouve) << qPrintable(code);
        EXPECT_EQ(scan.ligne.value(lecteur_qr::champ::nom) + ' ' + scan.ligne.value(lecteur_qr::champ::prenom), code);
    }

    // Every line now holds a mark, the older ones as they were, in the bank
    // file and in the mark memory under the trimmed key.
    const banque_adherents stockee = lecture_bk_locale();
    ASSERT_EQ(stockee.size(), 28);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(stockee.at(i).valeur(champ_adherent::Imprim_licence), cartes_membre::coche);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stockee.at(25 + i).valeur(champ_adherent::Imprim_licence), marques.at(i));
    const dico_adherents coches = lecture_dico_nomprenom_coche();
    EXPECT_EQ(coches.size(), 28);
    EXPECT_EQ(coches.value("DE LA FONTAINE3 JEAN-MARIE").valeur(champ_adherent::Imprim_licence), cartes_membre::coche);

    // A second command finds nothing left to print: nothing written or opened.
    QFile::remove(pdf);
    EXPECT_EQ(cartes_membre::imprimer_carte_membre_A4(banque, true), 0);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(m_ouverts.size(), 1);

    cartes_membre::efface_marques(banque);
    EXPECT_EQ(cartes_membre::cartes_a_imprimer(banque).size(), 28);
}

// A club's bank where most names are accented: every card's code reads back
// with zbarimg as its own player's name and first name (a standard reader
// must not take the UTF-8 bytes for Latin-1 or Shift JIS), and the code
// reader registers that player.
TEST_F(CartesMembreTest, theCardsOfABankOfAccentedNamesReadBackToTheirPlayers)
{
    const QList<QPair<QString, QString>> club = {
        {"ÉRIC", "DUPONT"},        {"ŒUVRAY", "JÉRÔME"},      {"NOËL", "JEAN-CHRISTOPHE"}, {"LEFÈVRE", "FRANÇOIS"},
        {"D'ALÈS", "MAËLLE"},      {"GARÇON", "HÉLOÏSE"},     {"CÔTÉ", "RENÉ"},            {"L'HÔTE", "ÉMILE"},
        {"DESCHÊNES", "ZOÉ"},      {"BŒUF", "CHLOÉ"},         {"MÜLLER", "JOËL"},          {"PÉGUY", "CÉCILE"},
        {"SAINT-ÉLOI", "NOÉMIE"},  {"N'DIAYE", "GAËTAN"},     {"HÉBERT", "MARIE-HÉLÈNE"},  {"ÈVE", "ANDRÉ"},
        {"LŒUILLET", "THÉO"},      {"FAÏSSE", "AGATHE"},      {"DE L'ÉPÉE", "SÉBASTIEN"},  {"ÇELIK", "HERVÉ"},
        {"BÉNÉZET", "ÏSAAC"},      {"GRÉGOIRE", "LÉA"},       {"ÉTIENNE", "JEAN-FRANÇOIS"}, {"MARTIN", "PAUL"},
        {"O'NEILL", "CLÉMENCE"},   {"ŒHMICHEN", "ANAÏS"},     {"PRÉVÔT", "NOËLLE"},        {"D'HUMIÈRES", "BÉATRICE"},
        {"VIÑAS", "JOSÉ"},         {"BERNARD", "ÉLODIE"},
    };
    banque_adherents banque;
    QStringList attendus;
    for (const auto &[nom, prenom] : club) {
        banque.append(joueur(nom, prenom));
        attendus.append(nom + QLatin1Char(' ') + prenom);
    }
    enregistre_dico_nom_prenom__lineIns_bk_locale(banque);
    ASSERT_EQ(cartes_membre::imprimer_carte_membre_A4(banque, false), int(club.size()));

    std::sort(attendus.begin(), attendus.end());
    const QStringList codes = codes_lus(cartes_membre::chemin_cartes_A4());
    EXPECT_EQ(codes, attendus);
    RechercheJoueur recherche;
    for (const QString &code : codes) {
        const lecteur_qr::Scan scan = lecteur_qr::analyse(code, recherche, QStringLiteral("SANS"));
        EXPECT_EQ(scan.etat, lecteur_qr::Scan::Trouve) << qPrintable(code);
        EXPECT_EQ(scan.ligne.value(lecteur_qr::champ::nom) + ' ' + scan.ligne.value(lecteur_qr::champ::prenom), code);
    }
}

// Names that came in from an export with invisible characters (a zero-width
// space, a right-to-left override, a noncharacter) or a combining accent:
// the bank holds them under its character rule, so each card's code reads
// back to its player, and a reader sending the accent apart finds him too.
TEST_F(CartesMembreTest, theCardsOfNamesThatCameInWithInvisibleCharactersReadBack)
{
    const QByteArray export_csv =
        "LICENCE,NOM,PRENOM,DATENAISSANCE,SEXE,CATEGORIE,COMITE,NUMCLUB,NOMCLUB,PAYS,ANNEEREPRISE\r\n"
        "08400100,DU\xe2\x80\x8bPONT,JEAN,01/01/2000,M,SEN,084,0042,C,FRA,2099\r\n"
        "08400101,MARTIN\xe2\x80\xae,LUC,01/01/2000,M,SEN,084,0042,C,FRA,2099\r\n"
        "08400102,DURAND,L\xef\xbf\xbf\xc3\x89" "A,01/01/2000,F,SEN,084,0042,C,FRA,2099\r\n"
        "08400103,E\xcc\x81RIC,PAUL,01/01/2000,M,SEN,084,0042,C,FRA,2099\r\n";
    recupere_bk_federale_de_GC(export_csv, {"084", "0042", 2099});
    banque_adherents banque = lecture_bk_locale();
    enregistre_dico_nom_prenom__lineIns_bk_locale(banque);
    ASSERT_EQ(cartes_membre::imprimer_carte_membre_A4(banque, false), 4);

    const QStringList attendus{"DUPONT JEAN", "DURAND LÉA", "MARTIN LUC", "ÉRIC PAUL"};
    const QStringList codes = codes_lus(cartes_membre::chemin_cartes_A4());
    EXPECT_EQ(codes, attendus);
    RechercheJoueur recherche;
    for (const QString &code : codes + QStringList{"E\u0301RIC PAUL"}) {
        const lecteur_qr::Scan scan = lecteur_qr::analyse(code, recherche, QStringLiteral("SANS"));
        EXPECT_EQ(scan.etat, lecteur_qr::Scan::Trouve) << qPrintable(code);
        EXPECT_EQ(scan.ligne.value(lecteur_qr::champ::nom) + ' ' + scan.ligne.value(lecteur_qr::champ::prenom),
                  code.normalized(QString::NormalizationForm_C));
    }
    // A code holding what no name holds was made for none.
    EXPECT_EQ(lecteur_qr::analyse("DU\u200BPONT JEAN", recherche, QStringLiteral("SANS")).etat, lecteur_qr::Scan::Illisible);
}

TEST_F(CartesMembreTest, sheetsFillTheirPlacesAndStartANewPageWhenFull)
{
    struct Cas
    {
        bool verso;
        int cartes;
        int pages;
    };
    for (const Cas &cas : {Cas{false, 10, 1}, Cas{false, 11, 2}, Cas{true, 5, 1}, Cas{true, 6, 2}}) {
        SCOPED_TRACE(testing::Message() << cas.verso << " " << cas.cartes);
        banque_adherents banque;
        for (int i = 0; i < cas.cartes; ++i)
            banque.append(joueur("NOM" + QString::number(i), "PRENOM"));
        ASSERT_EQ(cartes_membre::imprimer_carte_membre_A4(banque, cas.verso), cas.cartes);
        const QList<Mot> mots = motsPdf(cartes_membre::chemin_cartes_A4());
        const QList<Mot> prenoms = tousLesMots(mots, "PRENOM");
        ASSERT_EQ(prenoms.size(), cas.cartes);
        EXPECT_EQ(prenoms.last().page, cas.pages);
        // The last card's place: its first name starts 37 mm into the card,
        // its baseline 24 mm below the card's top.
        const int place = (cas.cartes - 1) % (cas.verso ? 5 : 10);
        const int rangee = cas.verso ? place : place / 2;
        const int colonne = cas.verso ? 0 : place % 2;
        const double gauche = cas.verso ? 19.05 : 16.9 + colonne * 90.6;
        EXPECT_NEAR(prenoms.last().xMin, (gauche + 37) * unites::mm, 1.5);
        EXPECT_NEAR(prenoms.last().yMax, (5.5 + 58 * rangee + 24) * unites::mm, 3);
        // The versos have no picture here.
        EXPECT_EQ(tousLesMots(mots, "introuvable").size(), cas.verso ? cas.cartes : 0);
    }
}

TEST_F(CartesMembreTest, versoPictureAndFooterWhenTheImageIsThere)
{
    QDir().mkpath(paths().bristol());
    QImage image(856, 540, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(cartes_membre::chemin_verso()));
    banque_adherents banque{joueur("NOM", "PRENOM")};
    cartes_membre::imprimer_carte_membre_A4(banque, true);
    const QStringList pages = pagesPdf(cartes_membre::chemin_cartes_A4());
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.at(0).contains("CARREAU PRO - Verso"));
    EXPECT_FALSE(pages.at(0).contains("introuvable"));
}

TEST_F(CartesMembreTest, theVersoPictureIsReplacedByTheOrganizersOwnOrTheDefault)
{
    paths().prepareProgramme();
    QImage photo(400, 400, QImage::Format_RGB32);
    photo.fill(Qt::red);
    const QString choisie = cheminJoint(racine(), "club.jpg");
    ASSERT_TRUE(photo.save(choisie));
    cartes_membre::enregistre_verso(choisie);
    EXPECT_EQ(QImage(cartes_membre::chemin_verso()).size(), QSize(856, 540));
    cartes_membre::enregistre_verso();
    const QImage defaut(cheminJoint(paths().programme(), "PHOTOS_CR/tgv.png"));
    ASSERT_FALSE(defaut.isNull());
    EXPECT_EQ(QImage(cartes_membre::chemin_verso()).convertToFormat(QImage::Format_ARGB32),
              defaut.convertToFormat(QImage::Format_ARGB32));
    EXPECT_THROW(cartes_membre::enregistre_verso(cheminJoint(racine(), "absente.png")), CarreauError);
}

TEST_F(CartesMembreTest, aSheetThatCannotBeWrittenOrOpenedMarksNothing)
{
    banque_adherents banque{joueur("NOM", "PRENOM")};
    const banque_adherents avant = banque;

    // The viewer refuses the file.
    Ouvreur::installeVisionneuse([](const QString &) { return false; });
    EXPECT_THROW(cartes_membre::imprimer_carte_membre_A4(banque, false), CarreauError);
    EXPECT_EQ(banque, avant);

    // The sheet's place holds a folder.
    Ouvreur::installeEnregistreur([this](const QString &p) { m_ouverts.append(p); });
    QFile::remove(cartes_membre::chemin_cartes_A4());
    QDir().mkpath(cheminJoint(cartes_membre::chemin_cartes_A4(), "occupe"));
    EXPECT_THROW(cartes_membre::imprimer_carte_membre_A4(banque, false), CarreauError);
    EXPECT_EQ(banque, avant);
    EXPECT_TRUE(m_ouverts.isEmpty());
}

// ---- text fitting, against the PDF's own widths ----

namespace {

class AjustementTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    PagePdf m_pdf{m_dir.filePath("mesure.pdf")};
    double largeur(const QString &t, double taille, const QString &police = "Helvetica-Bold") const
    {
        return m_pdf.stringWidth(t, police, taille);
    }
};

} // namespace

TEST_F(AjustementTest, clubNameOnOneLineTwoLinesOrCut)
{
    const double max = 75.6 * unites::mm;
    Lignes court = split_text_two_lines(m_pdf, "PC VALLEE", max, "Helvetica-Bold", 13, 7);
    EXPECT_EQ(court.lignes, QStringList{"PC VALLEE"});
    EXPECT_EQ(court.taille, 13);

    // Too long for one line at 13 points: cut at the first word that lets
    // both lines fit, at the largest size that allows it.
    const QString long_club = "AMICALE BOULISTE DES PETANQUEURS REUNIS DE SAINT REMY";
    ASSERT_GT(largeur(long_club, 13), max);
    const Lignes deux = split_text_two_lines(m_pdf, long_club, max, "Helvetica-Bold", 13, 7);
    ASSERT_EQ(deux.lignes.size(), 2);
    EXPECT_EQ(deux.lignes.join(' '), long_club);
    EXPECT_LE(largeur(deux.lignes.at(0), deux.taille), max);
    EXPECT_LE(largeur(deux.lignes.at(1), deux.taille), max);
    const int mots_l1 = int(deux.lignes.at(0).split(' ').size());
    if (mots_l1 > 1) {
        const QStringList mots = long_club.split(' ');
        EXPECT_GT(largeur(mots.mid(mots_l1 - 1).join(' '), deux.taille), max) << "an earlier cut fitted";
    }

    const QString un_mot = QString(60, 'W');
    const Lignes coupe = split_text_two_lines(m_pdf, un_mot, max, "Helvetica-Bold", 13, 7);
    EXPECT_EQ(coupe.lignes, QStringList{QString(20, 'W') + "…"});
    EXPECT_EQ(coupe.taille, 7);
}

TEST_F(AjustementTest, nameAndFirstNameShareOneSizeAndOnlyTheLongOneIsShortened)
{
    const double max = 40.6 * unites::mm;
    DeuxTextes a = fit_two_texts_same_size(m_pdf, "JEAN", "DUPONT", max, "Helvetica", 11, 7);
    EXPECT_EQ(a.taille, 11);
    EXPECT_EQ(a.t2, "DUPONT");

    const QString moyen = "DE LA FONTAINE-SAINT-ANDRE";
    const DeuxTextes b = fit_two_texts_same_size(m_pdf, "JO", moyen, max, "Helvetica", 11, 7);
    EXPECT_LT(b.taille, 11);
    EXPECT_GE(b.taille, 7);
    EXPECT_EQ(b.t2, moyen);
    EXPECT_GT(largeur(moyen, b.taille + 1, "Helvetica"), max);

    const QString tres_long = QString(80, 'M');
    const DeuxTextes c = fit_two_texts_same_size(m_pdf, "JO", tres_long, max, "Helvetica", 11, 7);
    EXPECT_EQ(c.taille, 7);
    EXPECT_EQ(c.t1, "JO");
    EXPECT_TRUE(c.t2.endsWith("…"));
    EXPECT_TRUE(tres_long.startsWith(c.t2.chopped(1)));
    EXPECT_LE(largeur(c.t2, 7, "Helvetica"), max);
    EXPECT_GT(largeur(c.t2.chopped(1) + "M…", 7, "Helvetica"), max);
}

TEST(CodeQr, smallestVersionAndImageWithItsBorder)
{
    const code_qr::Modules m = code_qr::modules("MARTIN JEAN");
    EXPECT_EQ(m.cote, 21); // version 1 holds 11 alphanumeric characters at level M
    const QImage img = code_qr::image(m);
    EXPECT_EQ(img.width(), (21 + 2) * 10);
    EXPECT_EQ(qGray(img.pixel(5, 5)), 255);   // the border
    EXPECT_EQ(qGray(img.pixel(15, 15)), 0);   // the finder pattern's corner
}

// A long name stays inside the card, beside its QR code: smaller, then
// shortened with "…"; the short first name stays whole.
TEST_F(CartesMembreTest, aLongNameStaysInsideItsCard)
{
    banque_adherents banque{joueur("DE LA ROCHEFOUCAULD-MONTMORENCY-LAVAL", "JO")};
    ASSERT_EQ(cartes_membre::imprimer_carte_membre_A4(banque, false), 1);
    const QList<Mot> mots = motsPdf(cartes_membre::chemin_cartes_A4());
    const Mot prenom = trouveMot(mots, "JO");
    const double droite_carte = (16.9 + 85.6) * unites::mm;
    int sur_la_ligne = 0;
    for (const Mot &m : mots)
        if (std::abs(m.yMax - (prenom.yMax + 7 * unites::mm)) < 3) {
            ++sur_la_ligne;
            EXPECT_GE(m.xMin, (16.9 + 37) * unites::mm - 1) << qPrintable(m.texte);
            EXPECT_LE(m.xMax, droite_carte - 3 * unites::mm) << qPrintable(m.texte);
        }
    EXPECT_GT(sur_la_ligne, 0);
    EXPECT_TRUE(std::any_of(mots.begin(), mots.end(), [](const Mot &m) { return m.texte.startsWith("ROCHEFOUCAULD"); }));
}

// The longest name and first name the bank takes make a card whose code
// reads back whole and registers its player.
TEST_F(CartesMembreTest, theCardOfTheLongestNameTheBankTakesReadsBack)
{
    const QString nom = QString(LONGUEUR_MAX_NOM - 2, QLatin1Char('E')) + QStringLiteral("ÉE");
    const QString prenom = QString(LONGUEUR_MAX_NOM - 1, QLatin1Char('J')) + QStringLiteral("Ô");
    banque_adherents banque{joueur(nom, prenom)};
    enregistre_bk_locale(banque);
    ASSERT_EQ(cartes_membre::imprimer_carte_membre_A4(banque, false), 1);
    const QStringList codes = codes_lus(cartes_membre::chemin_cartes_A4());
    ASSERT_EQ(codes, QStringList{nom + QLatin1Char(' ') + prenom});
    RechercheJoueur recherche;
    const lecteur_qr::Scan scan = lecteur_qr::analyse(codes.first(), recherche, QStringLiteral("SANS"));
    EXPECT_EQ(scan.etat, lecteur_qr::Scan::Trouve);
    EXPECT_EQ(scan.ligne.value(lecteur_qr::champ::nom), nom);
}

// A bank restored from a workbook where a name holds ß, in small letters or
// in capitals: the cards printed then read the same players after the next
// start, which rewrites no name.
TEST_F(CartesMembreTest, cardsOfARestoredBankReadTheSameAfterTheNextStart)
{
    QDir().mkpath(paths().excel());
    lxw_workbook *classeur =
        workbook_new(QFile::encodeName(BanqueCR_Excel(classeur_banque::BANQUE_LOCALE).chemin()).constData());
    lxw_worksheet *feuille = workbook_add_worksheet(classeur, nullptr);
    for (int c = 0; c < champ_adherent::NB; ++c)
        worksheet_write_string(feuille, 0, lxw_col_t(c), BanqueCR_Excel::TITRES().at(c).toUtf8().constData(), nullptr);
    const QList<QPair<QString, QString>> joueurs{{"GROß", "HANS"}, {"Weiß", "Jürgen"}, {"STRAßBURGER", "ÉLISE"}};
    for (int r = 0; r < joueurs.size(); ++r) {
        worksheet_write_number(feuille, lxw_row_t(r + 1), 0, r + 1, nullptr);
        worksheet_write_string(feuille, lxw_row_t(r + 1), champ_adherent::nom, joueurs.at(r).first.toUtf8().constData(), nullptr);
        worksheet_write_string(feuille, lxw_row_t(r + 1), champ_adherent::prenom, joueurs.at(r).second.toUtf8().constData(),
                               nullptr);
        worksheet_write_string(feuille, lxw_row_t(r + 1), champ_adherent::Reprise, "2099", nullptr);
    }
    ASSERT_EQ(workbook_close(classeur), LXW_NO_ERROR);
    const auto restauration = classeur_banque::recupere_fichier_EXCEL();
    ASSERT_TRUE(restauration);
    classeur_banque::enregistre_restauration(restauration->lignes);
    banque_adherents banque = lecture_bk_locale();
    ASSERT_EQ(cartes_membre::imprimer_carte_membre_A4(banque, false), 3);
    cartes_membre::enregistre_marques(banque);
    const QStringList codes = codes_lus(cartes_membre::chemin_cartes_A4());
    EXPECT_EQ(codes, (QStringList{"GROß HANS", "STRAßBURGER ÉLISE", "WEIß JÜRGEN"}));

    for (const bool apres_demarrage : {false, true}) {
        SCOPED_TRACE(apres_demarrage);
        if (apres_demarrage) {
            EXPECT_EQ(banque_sous_la_regle::reprend_banque_locale(), QStringList());
        }
        EXPECT_EQ(lecture_bk_locale(), banque);
        RechercheJoueur recherche;
        for (const QString &code : codes) {
            const lecteur_qr::Scan scan = lecteur_qr::analyse(code, recherche, QStringLiteral("SANS"));
            EXPECT_EQ(scan.etat, lecteur_qr::Scan::Trouve) << qPrintable(code);
            EXPECT_EQ(scan.ligne.value(lecteur_qr::champ::nom) + ' ' + scan.ligne.value(lecteur_qr::champ::prenom), code);
        }
    }
}

// Every card made from a bank line reads as that line's player, before and
// after a start: a name that begins with a digit (never read as a licence
// while it names a player, even when its digits make one that another player
// holds), a name an earlier version left in small letters with a dotless ı,
// which the start writes in capitals, and the placeholder first names that
// stored banks hold, which the start keeps.
TEST_F(CartesMembreTest, everyCardReadsAsItsOwnPlayerBeforeAndAfterTheStart)
{
    const struct
    {
        QString nom, prenom, licence;
    } cas[] = {
        {"2CV", "CLUB", "01000001"},
        {"0", "8000001", "01000002"},
        {"kayıs", "ılker", "01000003"},
        {"DUPONT", "-", "01000004"},
        {"DUPONT", ".", "01000005"},
        {"MARTIN", "?", "01000006"},
        {"MARTIN", "--", "01000007"},
        {"BLANC", "'", "01000008"},
        {"BLANC", "*", "01000009"},
    };
    banque_adherents banque;
    for (const auto &c : cas) {
        banque.append(joueur(c.nom, c.prenom));
        banque.last().met(champ_adherent::Licence, c.licence);
    }
    enregistre_bk_locale(banque);
    enregistre_dico_nom_prenom__lineIns_bk_locale(banque);
    // The holder of licence 08000001 is another player.
    lineAdherent titulaire = joueur("DURAND", "PAUL");
    titulaire.met(champ_adherent::Licence, "08000001");
    titulaire.etend(25);
    enregistre_dicoLicence_lineGC(dicoLicence_lineGC({titulaire}));

    ASSERT_EQ(cartes_membre::imprimer_carte_membre_A4(banque, false), int(std::size(cas)));
    const QStringList codes = codes_lus(cartes_membre::chemin_cartes_A4());
    QStringList attendus;
    for (const auto &c : cas)
        attendus.append(c.nom + ' ' + c.prenom);
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(codes, attendus);
    for (const bool apres_demarrage : {false, true}) {
        SCOPED_TRACE(apres_demarrage);
        if (apres_demarrage)
            banque_sous_la_regle::reprend_banque_locale();
        RechercheJoueur recherche;
        for (const auto &c : cas) {
            const QString code = c.nom + ' ' + c.prenom;
            ASSERT_TRUE(codes.contains(code));
            const lecteur_qr::Scan scan = lecteur_qr::analyse(code, recherche, QStringLiteral("SANS"));
            EXPECT_EQ(scan.etat, lecteur_qr::Scan::Trouve) << qPrintable(code);
            EXPECT_EQ(scan.ligne.value(lecteur_qr::champ::Licence), c.licence) << qPrintable(code);
            EXPECT_FALSE(scan.licence_federale) << qPrintable(code);
        }
        // The licence itself still reads as its holder.
        const lecteur_qr::Scan licence = lecteur_qr::analyse("08000001", recherche, QStringLiteral("SANS"));
        EXPECT_TRUE(licence.licence_federale);
        EXPECT_EQ(licence.ligne.value(lecteur_qr::champ::nom), "DURAND");
    }
    EXPECT_EQ(lecture_bk_locale().at(2).valeur(champ_adherent::nom), "KAYIS");
}

} // namespace fichier_CartesMembreTest
