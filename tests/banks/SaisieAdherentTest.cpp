/*
 * Checks how one player is entered and stored. Return_WN is the core: it checks a value typed in
 * one column of the entry row, writes the cleaned value into its cell and says where the row goes
 * next: another column, a refusal, a duplicate or a completed row. Along the way it carries the
 * proposed card year in dtDatetime from one call to the next. The helper parcours chains these
 * calls the way Return moves the field, so that each CLUB auto / shortcut combination can be
 * followed to the point where the row completes. Further tests cover the duplicate lookup, the
 * refusal texts, the one-holder licence rule shared with edition_banque, the 23-field line and
 * where each player's file is placed.
 */
#include "banks/codage_pour_licence_CR.h"
#include "banks/edition_banque.h"
#include "banks/nom_fichier_sur.h"
#include "banks/refus_cellule.h"
#include "banks/saisie_adherent.h"
#include "common/ValueFile.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace fichier_SaisieAdherentTest {

using namespace saisie_adherent;

namespace {

// Sets only the name and first name on a fresh line; every other field keeps what
// nouvelle_lineAdherent gives it.
lineAdherent joueur(const QString &nom, const QString &prenom)
{
    lineAdherent l = nouvelle_lineAdherent();
    l.met(champ_adherent::nom, nom);
    l.met(champ_adherent::prenom, prenom);
    return l;
}

// Types `textes` in the entry row of an empty bank, column after column,
// following the field as Return moves it. Returns the cells, the columns
// visited and whether the row completed.
struct Parcours
{
    QStringList cellules;
    QList<int> colonnes;
    bool complete = false;
    QString dtDatetime;
};
// Starts at column 1 with 12 empty cells and visited list {1}. A Completion stops the loop without
// adding anything to the list. A Colonne result moves the field to the column it names. Any other
// result (a refusal, a duplicate) leaves the field where it was, so the same column is appended
// again.
Parcours parcours(const QStringList &textes, const OptionsSaisie &options, const QString &annee = "2025")
{
    // Twelve cells, one per grid column; cell 0 is the rank and is never typed here.
    Parcours p{QStringList(12), {1}, false, annee};
    int colonne = 1;
    for (const QString &texte : textes) {
        // The bank passed is empty, so a duplicate never stops the walk; dtDatetime carries the
        // proposed year from one call to the next.
        const SuiteReturn suite = Return_WN(colonne, texte, p.cellules, p.dtDatetime, {}, options);
        if (suite.genre == SuiteReturn::Completion) {
            p.complete = true;
            break;
        }
        if (suite.genre == SuiteReturn::Colonne)
            colonne = suite.colonne;
        // A refusal repeats the column. With CLUB auto off, the empty club gives 6 and "CLUB X"
        // then completes, hence {…, 5, 6, 6}.
        p.colonnes.append(colonne);
    }
    return p;
}

} // namespace

// Blanks around the year are trimmed. Only four ASCII digits or nothing are accepted, and an
// accepted year becomes the proposal, empty included. Full-width digits and a letter O are
// refused.
TEST(SaisieAdherentTest, yearCheckAcceptsFourDigitsOrNothingAndProposesIt)
{
    const QList<std::tuple<QString, bool, QString>> cas = {
        {"2024", true, "2024"}, {" 1999 ", true, "1999"}, {"", true, ""},     {"  ", true, ""},
        {"24", false, "X"},     {"20245", false, "X"},    {"2O24", false, "X"}, {"２０２４", false, "X"},
    };
    for (const auto &[an, admis, propose] : cas) {
        // Seeded with "X" so that a refusal is seen to leave the proposal untouched.
        QString dtDatetime = "X";
        EXPECT_EQ(verifie_annee_reprise(an, dtDatetime), admis) << qPrintable(an);
        EXPECT_EQ(dtDatetime, propose) << qPrintable(an);
    }
}

// The cell afterwards holds the normalised value, or stays empty on a refusal. Text goes to
// capitals with zero-width and direction marks dropped and accents composed. A 7-digit licence
// gains a leading zero. A committee number is padded to 3 digits ("84" → "084") and a club number
// to 4 ("42" → "0042"). A date takes / or - only, and must be a real calendar day.
TEST(SaisieAdherentTest, eachColumnChecksItsValue)
{
    // column, typed text, accepted, cell afterwards
    const QList<std::tuple<int, QString, bool, QString>> cas = {
        {1, " dupont ", true, "DUPONT"}, {1, "  ", false, ""},
        {2, "léa", true, "LÉA"},         {2, "", false, ""},
        {1, QStringLiteral("du\u200Bpont\u202E "), true, "DUPONT"}, {2, QStringLiteral("le\u0301a"), true, "LÉA"},
        {2, QStringLiteral("\u200B"), false, ""},
        {3, "01012000", true, "01/01/2000"}, {3, "01-01-2000", true, "01/01/2000"}, {3, "", true, ""},
        {3, "1/1/2000", false, ""},      {3, "2000-01-01", false, ""},          {3, "01.01.2000", false, ""},
        {4, "m", true, "M"},             {4, "F", true, "F"},   {4, "X", false, ""}, {4, "", false, ""},
        {5, "t", true, "T"},             {5, "", true, ""},     {5, "=", false, ""},
        {6, "", false, ""},              {6, "boule d'or", true, "BOULE D'OR"},
        {3, "31022000", false, ""},      {3, "00/00/0000", false, ""},          {3, "29-02-2001", false, ""},
        {3, "31/04/1990", false, ""},    {3, "15/13/1990", false, ""},          {3, "29022000", true, "29/02/2000"},
        {7, "", true, ""},               {7, "01234567", true, "01234567"},     {7, "1234567", true, "01234567"},
        {7, "123456789", false, ""},     {7, "1234567A", false, ""},            {7, "１２３４５６７８", true, "12345678"},
        {7, "013", false, ""},
        {7, " 12345601 ", true, "12345601"},
        {8, "013", true, "013"},         {8, "84", true, "084"},                {8, "", true, ""},
        {8, "1234", false, ""},          {8, "8X", false, ""},                  {9, "", true, ""},
        {9, "42", true, "0042"},         {9, " 0042 ", true, "0042"}, {9, "4x2", false, ""},
        {9, "12345", false, ""},         {9, "-42", false, ""},       {9, "４２", false, ""},
    };
    // CLUB auto off and shortcut off, so column 6 is typed and no column ends the row early.
    const OptionsSaisie options{false, false, "CLUB"};
    for (const auto &[colonne, texte, admis, cellule] : cas) {
        // Fresh cells for each case, so an untouched cell shows that the value was refused.
        QStringList cellules(12);
        QString dtDatetime = "2025";
        const SuiteReturn suite = Return_WN(colonne, texte, cellules, dtDatetime, {}, options);
        // Every outcome other than Refus counts as accepted here, a moved column or a completed
        // row alike.
        EXPECT_EQ(suite.genre != SuiteReturn::Refus, admis) << colonne << qPrintable(texte);
        EXPECT_EQ(cellules.at(colonne), cellule) << colonne << qPrintable(texte);
    }
}

// What the refusal of a number says is taken is taken: every example it
// gives is accepted in its column, and each count of digits it names is
// the length of an accepted number (a licence: 8 digits, or 7).
TEST(SaisieAdherentTest, aRefusalOfANumberSaysWhatTheColumnTakes)
{
    // The digit counts each column's refusal must name, no more and no fewer.
    const QList<std::pair<int, QSet<int>>> cas{
        {champ_adherent::Licence, {8, 7}}, {champ_adherent::Num_comite, {3}}, {champ_adherent::Num_club, {4}}};
    for (const auto &[colonne, comptes_voulus] : cas)
        for (const bool correction : {false, true}) {
            const QString raison = raison_refus_cellule(colonne, correction);
            SCOPED_TRACE(raison.toStdString());
            QSet<int> comptes;
            for (const QRegularExpressionMatch &m :
                 QRegularExpression(QStringLiteral("(\\d+)( chiffres?)?")).globalMatch(raison)) {
                QString dt;
                if (!m.captured(2).isEmpty()) {
                    const int n = m.captured(1).toInt();
                    comptes.insert(n);
                    EXPECT_TRUE(valeur_admise(colonne, QString(n, u'1'), dt).has_value()) << n;
                    continue;
                }
                EXPECT_TRUE(valeur_admise(colonne, m.captured(1), dt).has_value()) << qPrintable(m.captured(1));
            }
            // Comparing sets catches both a missing count and an extra one.
            EXPECT_EQ(comptes, comptes_voulus);
        }
}

TEST(SaisieAdherentTest, switchesDecideWhereTheRowCompletes)
{
    const QStringList jusqua_TP{"NY", "ANA", "", "F", "P"};
    // CLUB auto on: the club is the organizer's, without a blank around it.
    Parcours p = parcours(jusqua_TP, {true, true, "  Pétanque Club "});
    EXPECT_TRUE(p.complete);
    EXPECT_EQ(p.cellules.at(6), "PÉTANQUE CLUB");
    EXPECT_EQ(p.cellules.at(10), ""); // the redraw fills it

    // Without the shortcut the club is filled in and the licence comes next:
    // each value typed in the row's order lands in its column.
    p = parcours(jusqua_TP + QStringList{"12345601", "42", "3", "2023"}, {true, false, "CLUB"});
    EXPECT_TRUE(p.complete);
    EXPECT_EQ(p.colonnes, (QList<int>{1, 2, 3, 4, 5, 7, 8, 9, 10}));
    // The committee and club numbers in their 3 and 4 digits.
    EXPECT_EQ(p.cellules.mid(6, 5), (QStringList{"CLUB", "12345601", "042", "0003", "2023"}));
    // The year typed in column 10 becomes the proposal for the next player.
    EXPECT_EQ(p.dtDatetime, "2023");
    const QStringList cellules(12);
    QString annee = "2025";
    QStringList c = cellules;
    // With the shortcut off, Return after the role skips the club CLUB auto fills and goes to the
    // licence, emptying the entry text.
    const SuiteReturn apres_TP = Return_WN(5, "P", c, annee, {}, {true, false, "CLUB"});
    EXPECT_EQ(apres_TP.colonne, champ_adherent::Licence);
    EXPECT_EQ(apres_TP.texte_WN, "");

    // CLUB auto off: the club is typed; with the shortcut the proposed year ends the row.
    p = parcours(jusqua_TP + QStringList{"", "CLUB X"}, {false, true, "CLUB"}, "2021");
    EXPECT_TRUE(p.complete);
    EXPECT_EQ(p.colonnes, (QList<int>{1, 2, 3, 4, 5, 6, 6}));
    EXPECT_EQ(p.cellules.mid(6, 5), (QStringList{"CLUB X", "", "", "", "2021"}));

    // Column 9 left empty shows the proposed year in the card-year cell too.
    p = parcours(jusqua_TP + QStringList{"CLUB X", "", "", ""}, {false, false, "CLUB"});
    // The last empty text moved the field to column 10 rather than completing the row.
    EXPECT_FALSE(p.complete);
    EXPECT_EQ(p.colonnes.last(), 10);
    EXPECT_EQ(p.cellules.at(10), "2025");
    // An empty year is accepted and proposed empty for the next player.
    p = parcours(jusqua_TP + QStringList{"CLUB X", "", "", "1", ""}, {false, false, "CLUB"});
    EXPECT_TRUE(p.complete);
    EXPECT_EQ(p.cellules.at(10), "");
    EXPECT_EQ(p.dtDatetime, "");
}

// The first name and last name are compared after trimming, folding case and normalising, so
// blanks, case, a decomposed accent or a zero-width space still match.
TEST(SaisieAdherentTest, duplicateFoundWhateverItsBlanksAndCase)
{
    banque_adherents banque;
    for (int i = 0; i < 9; ++i)
        banque.append(joueur(QString("NOM%1").arg(i), "PRENOM"));
    banque[6] = joueur("  DURAND ", " jean");
    EXPECT_EQ(voir_si_nom_prenom_deja_inscrit(banque, "durand", "JEAN "), 6);
    // The fourth argument leaves out position 6, so a line never counts as its own duplicate.
    EXPECT_EQ(voir_si_nom_prenom_deja_inscrit(banque, "DURAND", "JEAN", 6), std::nullopt);
    EXPECT_EQ(voir_si_nom_prenom_deja_inscrit(banque, "DURAND", "JEANNE"), std::nullopt);
    banque[7] = joueur("E\u0301LOI", "MARC"); // stored by an earlier build
    EXPECT_EQ(voir_si_nom_prenom_deja_inscrit(banque, "éloi", "MA\u200BRC"), 7);

    QStringList cellules(12);
    cellules[1] = "DURAND";
    QString dtDatetime = "2025";
    // Once both names are present in the cells, the bank is searched. The result gives the
    // position and the text as typed, while cell 2 already holds the capitals.
    const SuiteReturn suite = Return_WN(2, "jean", cellules, dtDatetime, banque, {});
    EXPECT_EQ(suite.genre, SuiteReturn::Doublon);
    EXPECT_EQ(suite.position, 6);
    EXPECT_EQ(suite.texte_WN, "jean");
    EXPECT_EQ(cellules.at(2), "JEAN");
}

// A licence belongs to one line: typed for another player, in the entry row
// or in a cell, it is refused and its holder named; the holder keeps it.
TEST(SaisieAdherentTest, aLicenceHeldByAnotherLineIsRefusedNamingItsHolder)
{
    banque_adherents banque{joueur("DUPONT", "JEAN"), joueur("DOUBLE", "LUC")};
    banque[0].met(champ_adherent::Licence, "13000002");
    // Names the holder with its 1-based line number: position 0 reads "ligne 1".
    const QString message = " Licence 13000002 déjà attribuée à DUPONT JEAN ligne 1 ";
    QStringList cellules(12);
    QString dtDatetime = "2025";
    // The leading blank is trimmed before the lookup, so the licence still matches.
    SuiteReturn suite = Return_WN(champ_adherent::Licence, " 13000002", cellules, dtDatetime, banque, {});
    EXPECT_EQ(suite.genre, SuiteReturn::Doublon);
    EXPECT_EQ(suite.position, 0);
    EXPECT_EQ(suite.message, message);
    EXPECT_EQ(cellules.at(champ_adherent::Licence), "");
    suite = Return_WN(champ_adherent::Licence, "13000003", cellules, dtDatetime, banque, {});
    EXPECT_EQ(suite.genre, SuiteReturn::Colonne);
    EXPECT_EQ(suite.colonne, champ_adherent::Num_comite);

    // Both another stored line (position 1) and no line (the entry row) are refused with the same
    // message.
    for (const std::optional<int> ligne : {std::optional<int>(1), std::optional<int>()}) {
        const auto r = edition_banque::Return_WModif(banque, ligne, champ_adherent::Licence, "13000002", dtDatetime);
        EXPECT_EQ(r.genre, edition_banque::ResultatModif::Doublon);
        EXPECT_EQ(r.message, message);
    }
    EXPECT_EQ(banque.at(1).valeur(champ_adherent::Licence), "");
    // The holder's own line may take its licence again, and an empty licence never conflicts.
    EXPECT_EQ(edition_banque::Return_WModif(banque, 0, champ_adherent::Licence, "13000002", dtDatetime).genre,
              edition_banque::ResultatModif::Accepte);
    EXPECT_EQ(edition_banque::Return_WModif(banque, 1, champ_adherent::Licence, "", dtDatetime).genre,
              edition_banque::ResultatModif::Accepte); // an empty licence is nobody's
}

TEST(SaisieAdherentTest, newLineHasItsTwentyThreeFieldsAndItsCode)
{
    // Cells 0 to 11 are copied as they stand, so the leading blank of " CLUB" stays.
    QStringList cellules{"5", "NY", "ANA", "31/12/1999", "F", "P", " CLUB", "", "", "", "2025", ""};
    const lineAdherent ligne = ligne_saisie(cellules);
    ASSERT_EQ(ligne.taille(), 23);
    EXPECT_EQ(ligne.valeurs().mid(0, 12), cellules);
    // Fields 12 to 19 start empty.
    EXPECT_EQ(ligne.valeurs().mid(12, 8), QStringList(8));
    EXPECT_EQ(ligne.valeur(champ_adherent::coul_case), "ivory");
    EXPECT_EQ(ligne.valeur(champ_adherent::fg_case_reprise), "grey20");
    EXPECT_EQ(ligne.valeur(champ_adherent::LicenceCR), "403999NYANA00");
    cellules[3].clear();
    // Without a birth date the player code stays empty.
    EXPECT_EQ(ligne_saisie(cellules).valeur(champ_adherent::LicenceCR), "");
}

using FicheJoueurTest = RacineTemporaire;

TEST_F(FicheJoueurTest, playerFileStaysInsideItsFolderWhateverTheName)
{
    // Each player's file goes in this folder, whatever the name holds.
    const QString dossier = QDir::cleanPath(paths().donnees() + "/bk_locale/nom_prenom");
    const lineAdherent ligne = joueur("DUPONT", "LÉA");
    enregistre_fiche_joueur(ligne);
    EXPECT_EQ(ValueFile::read(dossier + "/DUPONT LÉA").toArray().size(), 23); // a plain name keeps its file
    EXPECT_TRUE(QFileInfo(paths().donnees() + "/bk_generale/nom_prenom").isDir());

    // Dot segments, separators, characters a file name cannot hold, an empty name and a reserved
    // device name must all land in the folder and hold the name as typed.
    for (const auto &[nom, prenom] : {std::pair{"../../..", "/ETC"}, std::pair{"A\\B:C", "*?"}, std::pair{".", "."},
                                      std::pair{"", ""}, std::pair{"CON", ""}}) {
        const lineAdherent l = joueur(nom, prenom);
        const QString chemin = chemin_fiche_joueur(l);
        EXPECT_EQ(QFileInfo(chemin).absolutePath(), dossier) << nom;
        enregistre_fiche_joueur(l);
        EXPECT_EQ(ValueFile::read(chemin).toArray().at(champ_adherent::nom).toString(), nom);
    }
    // Nothing escapes into the root.
    EXPECT_EQ(QDir(paths().racine()).entryList(QDir::Files), QStringList());
}

// Names that only differ by characters a file name cannot hold each keep
// their own file: saving one never replaces another.
TEST_F(FicheJoueurTest, differentNamesNeverShareAFile)
{
    const QStringList noms{"DUPONT/JEAN", "DUPONTJEAN", "DUPONT:JEAN", "DUPONT%3AJEAN", "DUPONT%003AJEAN",
                           "DUPONT\\JEAN", "DUPONT.", "DUPONT", "DUPONT ", ".DUPONT", "DUPONT\x01"};
    QSet<QString> chemins;
    for (const QString &nom : noms)
        chemins.insert(chemin_fiche_joueur(joueur(nom, "PIERRE")));
    // One path per name: no two names share a file.
    EXPECT_EQ(chemins.size(), noms.size());
    for (const QString &nom : noms)
        enregistre_fiche_joueur(joueur(nom, "PIERRE"));
    for (const QString &nom : noms)
        EXPECT_EQ(ValueFile::read(chemin_fiche_joueur(joueur(nom, "PIERRE"))).toArray().at(champ_adherent::nom).toString(),
                  nom);
    // Escapes use % and the character's code in four hex digits: '/' gives %002F, and '%' itself
    // gives %0025, so a name already holding "%3A" cannot collide with an escaped ':'. A trailing
    // blank and the first letter of a reserved name are escaped too.
    EXPECT_EQ(nom_fichier_injectif("DUPONT/JEAN PIERRE"), "DUPONT%002FJEAN PIERRE");
    EXPECT_EQ(nom_fichier_injectif("CON "), "CON%0020");
    EXPECT_EQ(nom_fichier_injectif("CON.X Y"), "%0043ON.X Y");
    EXPECT_EQ(nom_fichier_injectif("100%"), "100%0025");
}

} // namespace fichier_SaisieAdherentTest
