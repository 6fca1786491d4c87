/*
 * Checks that the local bank workbook round-trips. A generated bank is saved, read back here, and
 * compared cell by cell with the CSV that LibreOffice exports from the same workbook. A CSV built
 * here is turned into xlsx by LibreOffice and must restore an equal bank. Sheets written cell by
 * cell with libxlsxwriter are either read with a report of what was left out or refused with a
 * message naming the reason. A last test checks that control characters are stripped and that a
 * folder that cannot be made makes the save throw.
 */
#include "banks/BanqueCR_Excel.h"
#include "banks/classeur_xlsx.h"
#include "banks/lecture_csv.h"
#include "common/Erreur.h"
#include "support/LibreOffice.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace fichier_ClasseurBanqueTest {

namespace {

// A bank of `n` players with accents, apostrophes, texts that a spreadsheet
// would take for formulas, leading zeros, whole numbers, first names an
// earlier version stored as a placeholder, imported lines of 25 values and
// one typed line of 22.
banque_adherents banque_variee(int n)
{
    // The names begin with "=", "+", "-" and "@" so a spreadsheet could take them for formulas,
    // and the last one holds a quote and a comma to exercise CSV quoting.
    const QStringList noms{"MARTIN", "D'ARTAGNAN", "LÉGER-ÇA", "=SUM(A1)", "+33 6", "-DUPONT", "@NOM", "O\"BRIEN, JR"};
    const QStringList provisoires{"-", "?", "."};
    banque_adherents banque;
    for (int i = 0; i < n; ++i) {
        // Every seventh line (i = 0, 7, 14, …) has 25 values and the rest have 23.
        lineAdherent l(i % 7 == 0 ? 25 : 23);
        l.metEntier(champ_adherent::rang, i + 1);
        l.met(champ_adherent::nom, noms.at(i % noms.size()) + QString::number(i));
        // Placeholders go to lines with i % 11 == 4 and are picked by i % 3: i = 4 gives "?" and i
        // = 15 gives "-". Other lines get HÉLÈNE when i % 3 is nonzero and JEAN-FRANÇOIS
        // otherwise.
        l.met(champ_adherent::prenom, i % 11 == 4 ? provisoires.at(i % 3)
                                      : i % 3     ? QStringLiteral("HÉLÈNE")
                                                  : QStringLiteral("JEAN-FRANÇOIS"));
        // 1 + i % 9 runs from 1 to 9, so the day is always two digits, from "01" to "09".
        l.met(champ_adherent::Naissance, QStringLiteral("0%1/01/1990").arg(1 + i % 9));
        l.met(champ_adherent::Sexe, i % 2 ? "F" : "M");
        l.met(champ_adherent::TouP, i % 2 ? "T" : "P");
        l.met(champ_adherent::Nom_Club, QStringLiteral("PÉTANQUE L'AVENIR"));
        // With i = 5 this gives "01000005", a leading zero that must survive as text.
        l.met(champ_adherent::Licence, QStringLiteral("0%1").arg(1000000 + i));
        l.met(champ_adherent::Num_comite, "013");
        l.met(champ_adherent::Num_club, "0042");
        // Every fifth line keeps the year as the text "2024", and the others store it as a whole
        // number.
        if (i % 5)
            l.metEntier(champ_adherent::Reprise, 2020 + i % 6);
        else
            l.met(champ_adherent::Reprise, "2024");
        l.met(champ_adherent::Imprim_licence, i % 4 ? "✓" : "");
        l.met(champ_adherent::coul_case, "ivory");
        l.met(champ_adherent::fg_case_reprise, "grey20");
        // The index is zero-padded to four digits: i = 42 gives "19900101MA0042".
        l.met(champ_adherent::LicenceCR, QStringLiteral("19900101MA%1").arg(i, 4, 10, QLatin1Char('0')));
        banque.append(l);
    }
    // The line has 22 empty values and no rank.
    lineAdherent tapee(QStringList(22, QString()));
    tapee.met(champ_adherent::nom, "TAPÉ");
    tapee.met(champ_adherent::Nom_Club, "CLUB");
    banque.append(tapee);
    return banque;
}

// The line as the workbook holds it: its first 23 values.
lineAdherent en_23(const lineAdherent &ligne)
{
    // Each field keeps its kind, whole number or text. Values past the first NB fields, such as
    // the extra two in a 25-value line, are dropped.
    lineAdherent l(champ_adherent::NB);
    for (int c = 0; c < champ_adherent::NB; ++c) {
        if (ligne.estEntier(c))
            l.metEntier(c, *ligne.entier(c));
        else
            l.met(c, ligne.valeur(c));
    }
    return l;
}

// Turns each CSV record into a QStringList. A failed open is reported but not fatal, so it yields
// no records.
QList<QStringList> lecture_csv(const QString &chemin)
{
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texte = QString::fromUtf8(f.readAll());
    LecteurCsv lecteur(texte);
    QList<QStringList> lignes;
    QList<QStringView> champs;
    while (lecteur.suivant(champs)) {
        QStringList l;
        for (const QStringView c : champs)
            l.append(c.toString());
        lignes.append(l);
    }
    return lignes;
}

QString champ_csv(const QString &t)
{
    // Quotes a value only when it holds a quote, comma or newline, doubling any inner quotes:
    // O"BRIEN, JR becomes "O""BRIEN, JR".
    return t.contains(QRegularExpression("[\",\\n]")) ? '"' + QString(t).replace("\"", "\"\"") + '"' : t;
}

class ClasseurBanqueTest : public RacineTemporaire
{
};

} // namespace

TEST_F(ClasseurBanqueTest, aSavedBankReadsTheSameInLibreOfficeAndBackHere)
{
    const banque_adherents banque = banque_variee(5000);
    EXPECT_EQ(classeur_banque::sauvegarde_sur_excel(banque), "OK EXCEL");
    const QString classeur = BanqueCR_Excel(classeur_banque::BANQUE_LOCALE).chemin();
    ASSERT_TRUE(QFile::exists(classeur));

    // Read back here: the first 23 fields of every line, whole numbers as
    // whole numbers, texts (leading zeros, formula-like names) as texts.
    const std::optional<BanqueCR_Excel::Restauration> relue = classeur_banque::recupere_fichier_EXCEL();
    ASSERT_TRUE(relue);
    // An empty report means no row or column was left out.
    EXPECT_EQ(relue->rapport, QStringList());
    ASSERT_EQ(relue->lignes.size(), banque.size());
    for (int i = 0; i < banque.size(); ++i)
        ASSERT_EQ(relue->lignes.at(i), en_23(banque.at(i))) << i;

    // LibreOffice sees the same cells.
    QTemporaryDir sortie;
    const QStringList csv = convertit_libreoffice({classeur}, "csv:Text - txt - csv (StarCalc):44,34,76,1",
                                                  sortie.path());
    const QList<QStringList> lignes = lecture_csv(csv.value(0));
    // The export has the title row plus one row per line.
    ASSERT_EQ(lignes.size(), banque.size() + 1);
    EXPECT_EQ(lignes.at(0), BanqueCR_Excel::TITRES());
    for (int i = 0; i < banque.size(); ++i) {
        const QStringList &cellules = lignes.at(i + 1);
        ASSERT_EQ(cellules.size(), champ_adherent::NB) << i;
        for (int c = 0; c < champ_adherent::NB; ++c)
            ASSERT_EQ(cellules.at(c), banque.at(i).valeur(c)) << i << "," << c;
    }
}

TEST_F(ClasseurBanqueTest, aWorkbookSavedByLibreOfficeRestoresAnEqualBank)
{
    banque_adherents banque;
    for (const lineAdherent &l : banque_variee(300))
        banque.append(en_23(l));
    // The typed line comes last in the generated bank.
    banque.removeLast(); // the typed line has no rank
    // Rewrites every Reprise as a whole number, including the text "2024" of each fifth line,
    // since the restore reads that column as numbers.
    for (lineAdherent &l : banque)
        l.metEntier(champ_adherent::Reprise, *l.entier(champ_adherent::Reprise));

    QTemporaryDir dossier;
    const QString csv = dossier.filePath("banque localeCR.csv");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QStringList lignes{BanqueCR_Excel::TITRES().join(',')};
    for (const lineAdherent &l : banque) {
        QStringList champs;
        for (const QString &v : l.valeurs())
            champs.append(champ_csv(v));
        lignes.append(champs.join(','));
    }
    // Uses CRLF between records and after the last one.
    f.write(lignes.join("\r\n").toUtf8() + "\r\n");
    f.close();
    // Every column as text, but the rank and the card year.
    QStringList formats;
    // Builds column/format pairs, "1/1/2/2/…/11/1/…/23/2", with format 1 as standard and 2 as
    // text. Columns 1 and 11 hold the rank and Reprise.
    for (int c = 1; c <= champ_adherent::NB; ++c)
        formats << QString::number(c) << (c == 1 || c == 11 ? "1" : "2");
    QDir().mkpath(paths().excel());
    convertit_libreoffice({csv}, "xlsx", paths().excel(), "CSV:44,34,76,1," + formats.join('/'));

    const std::optional<BanqueCR_Excel::Restauration> relue = classeur_banque::recupere_fichier_EXCEL();
    ASSERT_TRUE(relue);
    ASSERT_EQ(relue->lignes.size(), banque.size());
    for (int i = 0; i < banque.size(); ++i)
        ASSERT_EQ(relue->lignes.at(i), banque.at(i)) << i;
}

namespace {

// A sheet made cell by cell: texts, or numbers for cells starting with "#".
void ecrit_feuille(const QString &chemin, const QList<QStringList> &lignes)
{
    // Empty strings write no cell, so an empty row list leaves a blank sheet row.
    lxw_workbook *classeur = workbook_new(QFile::encodeName(chemin).constData());
    lxw_worksheet *feuille = workbook_add_worksheet(classeur, nullptr);
    for (int r = 0; r < lignes.size(); ++r)
        for (int c = 0; c < lignes.at(r).size(); ++c) {
            const QString v = lignes.at(r).at(c);
            if (v.startsWith('#'))
                worksheet_write_number(feuille, r, c, v.mid(1).toDouble(), nullptr);
            else if (!v.isEmpty())
                worksheet_write_string(feuille, r, c, v.toUtf8().constData(), nullptr);
        }
    // If the close fails, the ASSERT ends only this helper and the calling test goes on.
    ASSERT_EQ(workbook_close(classeur), LXW_NO_ERROR);
}

} // namespace

TEST_F(ClasseurBanqueTest, handMadeSheetsAreReadAsTheyStandOrRefusedWithTheirReason)
{
    const QString chemin = BanqueCR_Excel(classeur_banque::BANQUE_LOCALE).chemin();
    // Before any workbook exists, the restore returns no value instead of throwing.
    EXPECT_FALSE(classeur_banque::recupere_fichier_EXCEL()) << "no workbook: nothing to restore";
    QDir().mkpath(paths().excel());

    // An empty row inside the sheet (left out and said), a 24th column (not
    // a field of the bank: left out and said), a real number.
    QStringList titres = BanqueCR_Excel::TITRES();
    // Sheet row 3 is empty. Row 4 puts NOTE in the 24th column, past W. Row 2 puts the real number
    // 2024.5 in column 11, Reprise, which must come back as text.
    ecrit_feuille(chemin, {titres + QStringList{"EN PLUS"}, {"#1", "NOM", "", "", "", "", "", "", "", "", "#2024.5"}, {},
                           {"#3", "AUTRE", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "NOTE"}});
    const std::optional<BanqueCR_Excel::Restauration> lues = classeur_banque::recupere_fichier_EXCEL();
    ASSERT_TRUE(lues);
    ASSERT_EQ(lues->lignes.size(), 2);
    for (const lineAdherent &l : lues->lignes)
        EXPECT_EQ(l.taille(), champ_adherent::NB);
    EXPECT_TRUE(lues->lignes.at(0).estEntier(champ_adherent::rang));
    EXPECT_EQ(lues->lignes.at(0).valeur(champ_adherent::Reprise), "2024.5");
    EXPECT_EQ(lues->lignes.at(1).valeur(champ_adherent::nom), "AUTRE");
    EXPECT_EQ(lues->rapport, (QStringList{"1 ligne vide du classeur n'est pas reprise : ligne 3.",
                                          "Les valeurs au-delà de la colonne W (LicenceCR) ne sont pas reprises : lignes 4."}));

    // Each case holds a name for the trace, a step that writes the bad file, and a fragment the
    // error message must contain.
    struct Refus
    {
        const char *cas;
        std::function<void()> fait;
        const char *message;
    };
    QStringList autres = titres;
    // Renames the seventh title, which should be Nom_Club.
    autres[6] = "Club";
    const QList<Refus> refus{
        {"title row alone", [&] { ecrit_feuille(chemin, {titres}); }, "aucun joueur"},
        {"other columns", [&] { ecrit_feuille(chemin, {autres, {"#1", "NOM"}}); }, "« Club » au lieu de « Nom_Club »"},
        {"not a workbook", [&] {
             QFile f(chemin);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("Rang;Nom\n1;MARTIN\n");
         }, "ce n'est pas un classeur"},
        {"truncated", [&] {
             ecrit_feuille(chemin, {titres, {"#1", "NOM"}});
             QFile f(chemin);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // Keeps the first half of the workbook's bytes and writes them back alone over the
             // emptied file.
             const QByteArray debut = f.read(f.size() / 2);
             f.resize(0);
             f.write(debut);
         }, "ne peut pas être lu"},
    };
    // A restore that returns instead of throwing CarreauError counts as a failure.
    for (const Refus &r : refus) {
        SCOPED_TRACE(r.cas);
        r.fait();
        try {
            classeur_banque::recupere_fichier_EXCEL();
            ADD_FAILURE() << "not refused";
        } catch (const CarreauError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(r.message))) << qPrintable(e.message());
        }
    }
}

TEST_F(ClasseurBanqueTest, controlCharactersAreLeftOutAndAFailedSaveIsReported)
{
    banque_adherents banque = banque_variee(2);
    // The name holds a control character, U+0001, and a tab.
    banque[0].met(champ_adherent::nom, QStringLiteral("MAR\u0001TIN\tX"));
    classeur_banque::sauvegarde_sur_excel(banque);
    const QString chemin = BanqueCR_Excel(classeur_banque::BANQUE_LOCALE).chemin();
    // The restore takes out the control characters, as every way into the
    // bank does; the tab the workbook kept is a blank.
    EXPECT_EQ(classeur_banque::recupere_fichier_EXCEL()->lignes.at(0).valeur(champ_adherent::nom), "MARTIN X");

    // The workbook folder cannot be made: a file stands in its place.
    const Paths bloque(racine() + "/bloque");
    QDir().mkpath(bloque.racine());
    // Creates an empty file where the workbook folder should be, so the folder cannot be created.
    QFile(bloque.excel()).open(QIODevice::WriteOnly);
    EXPECT_THROW(classeur_banque::sauvegarde_sur_excel(banque, bloque), CarreauError);
}

} // namespace fichier_ClasseurBanqueTest
