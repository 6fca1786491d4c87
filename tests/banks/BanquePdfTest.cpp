/*
 * Tests the bank listing PDF built by PDF_banque from banks of made-up players. Most tests write
 * the file and read it back through pdftotext-based helpers for words, positions and page texts.
 * The colour test instead draws pages on a recording surface. The fixture stores every path the
 * listing asks to open, so a test can check that only the written PDF is shown, or nothing when
 * writing fails.
 */
#include "banks/creation_PDF_BANQUES.h"
#include "common/Erreur.h"
#include "shell/identite_club.h"
#include "common/Ouvreur.h"
#include "common/SurfaceDessin.h"
#include "common/ValueFile.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QDir>
#include <QRegularExpression>

#include <iterator>

namespace fichier_BanquePdfTest {

namespace {

lineAdherent joueur(int i)
{
    // Cycled by i % 5 and suffixed with i so every player is distinct: player 32 gets "LÉGER32".
    // The names carry an apostrophe, accents, hyphens and a leading "=", which the listing must
    // print as given.
    const QStringList noms{"MARTIN", "D'ARTAGNAN", "LÉGER", "=SUM(A1)", "ÉTIENNE-ŒIL"};
    lineAdherent l = nouvelle_lineAdherent();
    l.metEntier(champ_adherent::rang, i + 1);
    l.met(champ_adherent::nom, noms.at(i % noms.size()) + QString::number(i));
    l.met(champ_adherent::prenom, i % 2 ? "HÉLÈNE" : "JEAN-FRANÇOIS");
    l.met(champ_adherent::Naissance, "01/02/1990");
    l.met(champ_adherent::Sexe, "F");
    l.met(champ_adherent::Nom_Club, "PÉTANQUE L'AVENIR");
    l.met(champ_adherent::Licence, "01234567");
    l.metEntier(champ_adherent::Reprise, 2025);
    return l;
}

banque_adherents banque_de(int n)
{
    banque_adherents b;
    for (int i = 0; i < n; ++i)
        b.append(joueur(i));
    return b;
}

// Records the texts drawn, with their page and colour.
class SurfaceEnregistree : public SurfaceDessin
{
public:
    // One drawn text, with the page it was drawn on and the fill colour current at that moment.
    struct Texte
    {
        int page;
        QString texte;
        QString couleur;
        double y;
    };
    QList<Texte> textes;

    // A fixed 842 × 595 page, and widths of half the font size per character, give the layout code
    // predictable numbers.
    double pageWidth() const override { return 842; }
    double pageHeight() const override { return 595; }
    void setFont(const QString &, double) override {}
    void setFillColor(const QString &name, double) override { m_couleur = name; }
    void setFillRgb(const QColor &) override {}
    void setStrokeColor(const QString &, double) override {}
    void setStrokeRgb(const QColor &) override {}
    void setLineWidth(double) override {}
    void setDash(double, double) override {}
    void setDash() override {}
    void drawStringInBox(double, double y, double, const QString &t, Alignement) override
    {
        textes.append({m_page, t, m_couleur, y});
    }
    double stringWidth(const QString &t, const QString &, double size) const override { return t.size() * size / 2; }
    void line(double, double, double, double) override {}
    void rect(double, double, double, double, bool, bool) override {}
    void roundRect(double, double, double, double, double, bool, bool) override {}
    void drawImage(const QImage &, double, double, double, double, bool) override {}
    // Pages start at 1 and advance on each showPage, which the colour test calls between pages.
    void showPage() override { ++m_page; }

private:
    int m_page = 1;
    QString m_couleur = "black";
};

class BanquePdfTest : public RacineTemporaire
{
protected:
    void SetUp() override
    {
        RacineTemporaire::SetUp();
        // Open requests land in m_ouverts; TearDown puts a do-nothing recorder back so that
        // nothing outlives this fixture.
        Ouvreur::installeEnregistreur([this](const QString &p) { m_ouverts.append(p); });
    }
    void TearDown() override
    {
        Ouvreur::installeEnregistreur([](const QString &) {});
        RacineTemporaire::TearDown();
    }
    QStringList m_ouverts;
};

} // namespace

TEST_F(BanquePdfTest, everyPlayerOfALargeBankIsListedInTheBanksOrder)
{
    const banque_adherents banque = banque_de(5000);
    const PDF_banque listing(banque, "locale");
    listing.commandement();
    EXPECT_EQ(m_ouverts, QStringList{cheminJoint(paths().pdf(), "banque_locale.pdf")});
    // The counts checked below put 32 rows on page 1 and 34 on each later page: 32 + 146 × 34 =
    // 4996 < 5000 ≤ 32 + 147 × 34, hence 148.
    EXPECT_EQ(PDF_banque::nombre_de_pages(5000), 148);

    QString texte = QString::fromUtf8(outilPoppler("pdftotext", {listing.chemin(), "-"}));
    // Collapsing whitespace lets "nom / prenom" match however pdftotext spaced the columns.
    texte.replace(QRegularExpression("\\s+"), " ");
    // Each name is searched from just past the previous match, so finding all 5000 proves the
    // bank's order is kept.
    qsizetype depuis = 0;
    for (const lineAdherent &l : banque) {
        const QString nom = l.valeur(champ_adherent::nom) + " / " + l.valeur(champ_adherent::prenom);
        const qsizetype trouve = texte.indexOf(nom, depuis);
        ASSERT_GE(trouve, 0) << qPrintable(nom);
        depuis = trouve + nom.size();
    }
    EXPECT_TRUE(texte.contains("148 / 148"));
}

TEST_F(BanquePdfTest, pagesRowsAndHeader)
{
    // An empty bank still gives one page; 33 spills onto page 2, which fills up at 66.
    for (const auto &[joueurs, pages] : {std::pair{0, 1}, {32, 1}, {33, 2}, {66, 2}, {67, 3}})
        EXPECT_EQ(PDF_banque::nombre_de_pages(joueurs), pages) << joueurs;

    // The identity alone gives no club name: the federation program's folder is missing.
    ValueFile::write(identite_club::chemin_identite(), QCborArray{QStringLiteral("PC VALLEE"), QStringLiteral("084"),
                                                                  QStringLiteral("0042")});
    PDF_banque(banque_de(33), "locale").commandement();
    QList<Mot> mots = motsPdf(cheminJoint(paths().pdf(), "banque_locale.pdf"));
    EXPECT_TRUE(tousLesMots(mots, "VALLEE").isEmpty());
    EXPECT_EQ(trouveMot(mots, "Banque").page, 1);
    // The 33rd player stands alone on page 2, its baseline 18.7 cm up.
    const Mot seul = trouveMot(mots, "LÉGER32");
    EXPECT_EQ(seul.page, 2);
    // The position is compared with 21 − 18.7 = 2.3 cm, a distance from the top of a 21 cm high
    // page, with 4 units of slack.
    EXPECT_NEAR(seul.yMax, (21 - 18.7) * unites::cm, 4);
    EXPECT_TRUE(pagesPdf(cheminJoint(paths().pdf(), "banque_locale.pdf")).at(1).contains(QRegularExpression("2 */ *2")));

    // Once this folder exists the club name appears. An empty bank still prints one page, numbered
    // 1 / 1.
    QDir().mkpath(paths().gestionConcours());
    PDF_banque(banque_de(0), "locale").commandement();
    mots = motsPdf(cheminJoint(paths().pdf(), "banque_locale.pdf"));
    EXPECT_EQ(trouveMot(mots, "VALLEE").page, 1);
    const QStringList vide = pagesPdf(cheminJoint(paths().pdf(), "banque_locale.pdf"));
    ASSERT_EQ(vide.size(), 1);
    EXPECT_TRUE(vide.at(0).contains(QRegularExpression("1 */ *1"))) << qPrintable(vide.at(0));
}

TEST_F(BanquePdfTest, rowsAlternateBlueAndDarkRedFromTheTopOfEveryPage)
{
    const banque_adherents banque = banque_de(40);
    const PDF_banque listing(banque, "locale");
    // Pages are drawn straight onto the recorder and no file is written.
    SurfaceEnregistree s;
    for (int page = 1; page <= 2; ++page) {
        listing.construction_banque_locale_PDF(s, page, 2);
        s.showPage();
    }
    // Returns the colour of the first matching text, or "<absent>", so a missing row fails with a
    // readable value.
    const auto couleur = [&s](const QString &texte) {
        for (const auto &t : s.textes)
            if (t.texte == texte)
                return t.couleur;
        return QStringLiteral("<absent>");
    };
    for (const int i : {0, 1, 32, 33}) {
        // Names are drawn with two spaces around the slash. Rows 0 and 32 each open a page, so
        // both are blue and the row after them dark red, while ranks stay black.
        const QString nom = banque.at(i).valeur(champ_adherent::nom) + "  /  " + banque.at(i).valeur(champ_adherent::prenom);
        EXPECT_EQ(couleur(nom), (i == 0 || i == 32) ? "blue" : "darkred") << i;
        EXPECT_EQ(couleur(QString::number(i + 1)), "black") << i;
    }
}

TEST_F(BanquePdfTest, aListingThatCannotBeWrittenIsReportedAndNothingIsOpened)
{
    // A non-empty directory sits where the PDF goes, so writing must throw and no open be
    // requested.
    QDir().mkpath(cheminJoint(cheminJoint(paths().pdf(), "banque_locale.pdf"), "occupe"));
    EXPECT_THROW(PDF_banque(banque_de(3), "locale").commandement(), CarreauError);
    EXPECT_TRUE(m_ouverts.isEmpty());
}

// A name or a club wider than its column is drawn smaller, then shortened
// with "…": on paper it never runs into the next column.
TEST_F(BanquePdfTest, longNamesAndClubsStayInsideTheirColumns)
{
    banque_adherents banque = banque_de(3);
    banque[0].met(champ_adherent::nom, "DE LA ROCHEFOUCAULD-MONTMORENCY-LAVAL");
    banque[0].met(champ_adherent::prenom, "JEAN-BAPTISTE-MARIE");
    banque[0].met(champ_adherent::Nom_Club, "AMICALE BOULISTE DES PETANQUEURS REUNIS DE SAINT-REMY-DE-PROVENCE");
    banque[1].met(champ_adherent::nom, "DURAND-LEFEBVRE");
    banque[1].met(champ_adherent::prenom, "ANNE-SOPHIE");
    banque[1].met(champ_adherent::Licence, "0123456789012345");
    const PDF_banque listing(banque, "locale");
    listing.commandement();

    // Every word lies between the rules of its column.
    const double regles[] = {1.55, 2.81, 10.70, 12.90, 13.55, 14.21, 22.10, 24.08, 25.17, 26.49, 27.80};
    const QList<Mot> mots = motsPdf(listing.chemin());
    const Mot date = trouveMot(mots, "01/02/1990");
    for (const Mot &m : mots) {
        // Keeps only the words from 3 units above the date's line down to one centimetre below it,
        // which are the three rows.
        if (m.yMax < date.yMax - 3 || m.yMax > date.yMax + 1.0 * unites::cm + 3)
            continue; // the titles, the page number: only the three rows
        // A word belongs to the column whose rules surround its middle, and it must lie wholly
        // between them within 0.5. A middle at 5 cm, for example, must stay between 2.81 and 10.70
        // cm.
        const double milieu = (m.xMin + m.xMax) / 2 / unites::cm;
        for (int k = 0; k + 1 < int(std::size(regles)); ++k)
            if (milieu > regles[k] && milieu < regles[k + 1]) {
                EXPECT_GE(m.xMin, regles[k] * unites::cm - 0.5) << qPrintable(m.texte);
                EXPECT_LE(m.xMax, regles[k + 1] * unites::cm + 0.5) << qPrintable(m.texte);
            }
    }
    // As pdftotext lays the rows out: the columns keep their values whole.
    const QString page = pagesPdf(listing.chemin()).value(0);
    for (const QString &ligne : page.split(u'\n')) {
        if (!ligne.contains(QStringLiteral("ROCHEFOUCAULD")) && !ligne.contains(QStringLiteral("DURAND")))
            continue;
        // Date and sex remain separate fields and the line ends with the Reprise value 2025, so a
        // shortened name or club swallowed no neighbour.
        EXPECT_TRUE(ligne.contains(QRegularExpression("\\s01/02/1990\\s+F\\s"))) << qPrintable(ligne);
        EXPECT_TRUE(ligne.contains(QRegularExpression("\\s2025\\s*$"))) << qPrintable(ligne);
    }
    EXPECT_TRUE(page.contains(QStringLiteral("ROCHEFOUCAULD"))) << qPrintable(page);
    EXPECT_TRUE(page.contains(QStringLiteral("AMICALE BOULISTE"))) << qPrintable(page);
    EXPECT_TRUE(page.contains(QRegularExpression("DURAND-LEFEBVRE\\s+/\\s+ANNE-SOPHIE"))) << qPrintable(page);
}

} // namespace fichier_BanquePdfTest
