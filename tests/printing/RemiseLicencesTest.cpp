/*
 * Tests the licence-return list end to end. `entrees` turns registration rows into sorted (name,
 * number) entries. `mise_en_forme_espace` groups those entries under their initials.
 * `mise_en_forme_pour_colonne` splits the resulting rows into padded columns and pages.
 * `calcul_date` spells the date in a chosen language. `imprime_remise_licences` and
 * `Init_imprimante` write the PDFs through `travaux_pdf`, and the tests read their text and word
 * positions back.
 */
#include "printing/imprimer_retraitlicences.h"
#include "printing/travaux_pdf.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

namespace fichier_RemiseLicencesTest {

using namespace imprimer_retraitlicences;

namespace {

// Builds a 39-field registration row with the rank in field 0 and the names from field 1, so at
// most 38 names fit.
QStringList inscription(const QString &rang, const QStringList &noms)
{
    QStringList l(39, QString());
    l[0] = rang;
    for (int i = 0; i < noms.size(); ++i)
        l[1 + i] = noms[i];
    return l;
}

// `n` rows of players, none blank.
QList<LigneImprimee> joueurs(int n)
{
    QList<LigneImprimee> l;
    for (int k = 0; k < n; ++k)
        l.append({QStringLiteral("NOM%1").arg(k, 3, 10, QLatin1Char('0')), QString::number(k)});
    return l;
}

QList<int> hauteurs(const Page &page)
{
    QList<int> h;
    for (const Colonne &c : page)
        h.append(int(c.size()));
    return h;
}

int remplies(const Colonne &c)
{
    // Counts the non-blank rows. Padding rows add to a column's size but not to this count.
    return int(std::count_if(c.begin(), c.end(), [](const LigneImprimee &l) { return !l.value(0).isEmpty(); }));
}

class RemiseLicences : public RacineTemporaire
{
};

} // namespace

// Shows that the "=====" row is dropped and that empty names are skipped. " martin " is trimmed
// and upper-cased, and É sorts after Z.
TEST(RemiseLicencesListe, EntriesOfTheTeamsNotStruckOutGroupedByInitial)
{
    const QList<Entree> liste = entrees({inscription("2", {" martin ", "", "Bernard"}),
                                         inscription("=====", {"RAYE"}),
                                         inscription("10", {"Zoé", "Émile", "arnaud"}),
                                         inscription("1", {"MARTIN"})});
    const QList<Entree> attendues = {{"ARNAUD", "10"}, {"BERNARD", "2"}, {"MARTIN", "1"},
                                     {"MARTIN", "2"},  {"ZOÉ", "10"},    {"ÉMILE", "10"}};
    EXPECT_EQ(liste, attendues);

    const QList<LigneImprimee> lignes = mise_en_forme_espace(liste);
    // Each initial gets a heading row, then its names, then a blank row. The last group has no
    // blank row after it.
    const QList<LigneImprimee> groupes = {{"A", ""},     {"ARNAUD", "10"}, {"", ""},       {"B", ""},
                                          {"BERNARD", "2"}, {"", ""},       {"M", ""},      {"MARTIN", "1"},
                                          {"MARTIN", "2"}, {"", ""},        {"Z", ""},      {"ZOÉ", "10"},
                                          {"", ""},        {"É", ""},       {"ÉMILE", "10"}};
    EXPECT_EQ(lignes, groupes);
}

TEST(RemiseLicencesListe, ColumnsOfFortyEightThenFiftyThreeRowsThreeToAPage)
{
    // With 48 players everything fits on one page. The second column is still 48 rows, all blank.
    const QList<Page> une = mise_en_forme_pour_colonne(joueurs(48));
    ASSERT_EQ(une.size(), 1);
    EXPECT_EQ(hauteurs(une[0]), (QList<int>{48, 48}));
    EXPECT_EQ(remplies(une[0][1]), 0);

    // Of 200 rows, 3 × 48 = 144 fill page one. The remaining 56 go into columns of 53: 53 rows,
    // then 3 padded to 53.
    const QList<Page> deux = mise_en_forme_pour_colonne(joueurs(200));
    ASSERT_EQ(deux.size(), 2);
    EXPECT_EQ(hauteurs(deux[0]), (QList<int>{48, 48, 48}));
    EXPECT_EQ(hauteurs(deux[1]), (QList<int>{53, 53}));
    EXPECT_EQ(remplies(deux[1][0]), 53);
    EXPECT_EQ(remplies(deux[1][1]), 3);

    // A blank row that would open the second column is dropped; the column
    // takes the row after its last one instead.
    QList<LigneImprimee> lignes = joueurs(100);
    // The blank row lands at index 48, the first row of column two. Dropping it makes column two
    // run from NOM048 to NOM095, still 48 rows.
    lignes.insert(48, {QString(), QString()});
    const QList<Page> sans = mise_en_forme_pour_colonne(lignes);
    EXPECT_EQ(sans[0][1].first().value(0), QStringLiteral("NOM048"));
    EXPECT_EQ(sans[0][1].last().value(0), QStringLiteral("NOM095"));

    // Empty input still yields a page with one blank column of 48 rows.
    const QList<Page> vide = mise_en_forme_pour_colonne({});
    ASSERT_EQ(vide.size(), 1);
    EXPECT_EQ(hauteurs(vide[0]), (QList<int>{48}));
}

TEST(RemiseLicencesListe, DateInEachLanguage)
{
    const QDate date(2025, 7, 5);
    // The second argument picks the language: 0 gives French, 1 English, and 4 gives "Marco" for
    // March.
    EXPECT_EQ(calcul_date(date, 0), QStringLiteral("5 Juillet 2025"));
    EXPECT_EQ(calcul_date(date, 1), QStringLiteral("5 July 2025"));
    EXPECT_EQ(calcul_date(QDate(2025, 3, 14), 4), QStringLiteral("14 Marco 2025"));
}

TEST_F(RemiseLicences, HundredAndTwentyPlayersPrintOnePageAJob)
{
    QList<Entree> liste;
    for (int k = 0; k < 120; ++k)
        liste.append({QStringLiteral("%1JOUEUR%2").arg(QChar(u'A' + k % 20)).arg(k), QString::number(k / 2 + 1)});
    QStringList fichiers;
    imprime_remise_licences(travaux_pdf(racine() + "/remise", fichiers), liste, QStringLiteral("12"),
                            QStringLiteral("PETANQUE CLUB"));
    // 120 names, 20 initials and 19 blank rows: three columns of 48, then 15.
    ASSERT_EQ(fichiers.size(), 2);
    const QStringList premiere = pagesPdf(fichiers[0]);
    ASSERT_EQ(premiere.size(), 1);
    for (const char *texte : {"page 1 / 2", "PETANQUE CLUB", "Concours n°12", "Appartenance Nom / Inscription",
                              "RUVOR UZ l'organiseur de concours de boules"})
        EXPECT_TRUE(premiere[0].contains(QString::fromUtf8(texte))) << texte;
    const QStringList seconde = pagesPdf(fichiers[1]);
    ASSERT_EQ(seconde.size(), 1);
    EXPECT_TRUE(seconde[0].contains(QStringLiteral("page 2 / 2")));
    EXPECT_FALSE(seconde[0].contains(QStringLiteral("PETANQUE CLUB")));

    QList<Mot> mots = motsImprimes(fichiers[0]);
    mots.append(motsImprimes(fichiers[1]));
    for (const Entree &e : liste) {
        const Mot nom = trouveMot(mots, e[0]);
        const bool trouve = std::any_of(mots.begin(), mots.end(), [&](const Mot &m) {
            // A name's number must be on the same page as the name, within 2 points of its height,
            // and to its right.
            return m.texte == e[1] && m.page == nom.page && std::abs(m.yMin - nom.yMin) < 2 && m.xMin > nom.xMax;
        });
        EXPECT_TRUE(trouve) << e[0].toStdString();
    }
    // Three groups on the first page, at 10, 200 and 390; one centred on the last.
    EXPECT_NEAR(trouveMot(mots, QStringLiteral("AJOUEUR0")).xMin, 10, 1);
    EXPECT_NEAR(trouveMot(mots, QStringLiteral("TJOUEUR119")).xMin, 200, 1);
}

TEST_F(RemiseLicences, NoPlayerStillPrintsTheHeadings)
{
    // With no entries the headings are still printed. The last argument sets the orientation that
    // `options()` reports.
    Init_imprimante sortie({}, QStringLiteral("3"), QStringLiteral("CLUB"), 1);
    EXPECT_EQ(sortie.options().orientation, 1);
    EXPECT_FALSE(sortie.options().gras_par_defaut);
    QStringList fichiers;
    sortie.commandement(travaux_pdf(racine() + "/vide", fichiers));
    ASSERT_EQ(fichiers.size(), 1);
    const QStringList pages = pagesPdf(fichiers[0]);
    ASSERT_EQ(pages.size(), 1);
    for (const char *texte : {"page 1 / 1", "CLUB", "Contest 3", "Membership", "Name / Inscription",
                              "CARREAU contest organizer balls"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(texte))) << texte;
}

} // namespace fichier_RemiseLicencesTest
