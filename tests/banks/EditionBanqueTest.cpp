/*
 * Tests the editing and storage of the player bank, a list of lineAdherent rows whose fields are
 * reached by champ_adherent indexes. The first tests check helpers that only touch the lists they
 * are given: cell edits through Return_WModif, card-year marks, club renaming and reference-year
 * colours, column sorting, range deletion, search and the incompatible-pair editor. The
 * RacineTemporaire tests write files under a temporary root. They cover the local bank saved with
 * its per-initial name index, the local bank rebuilt from the federal one, the player-to-club
 * store and the conversion of a licensee CSV export.
 */
#include "banks/I_maj_base_dico_noms_club.h"
#include "banks/codage_pour_licence_CR.h"
#include "banks/csv_to_txt_lignes_GC.h"
#include "banks/edition_banque.h"
#include "banks/edition_incompatibles.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/mise_a_jour_bk_locale.h"
#include "banks/mise_en_ordre.h"
#include "banks/recherche_banque.h"
#include "banks/suppression_banque.h"
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <functional>

namespace fichier_EditionBanqueTest {

using namespace champ_adherent;

namespace {

lineAdherent joueur(const QString &nom, const QString &prenom, const QString &naissance = QString(),
                    const QString &club = QStringLiteral("BOULE D'OR"), const QString &licence = QString())
{
    // Every test line gets card year 2024 and cell colour ivory, so later checks can tell whether
    // an edit or a sort changed them.
    lineAdherent l = nouvelle_lineAdherent();
    l.met(champ_adherent::nom, nom);
    l.met(champ_adherent::prenom, prenom);
    l.met(Naissance, naissance);
    l.met(Nom_Club, club);
    l.met(Licence, licence);
    l.met(Reprise, QStringLiteral("2024"));
    l.met(coul_case, QStringLiteral("ivory"));
    return l;
}

// Name/first name of each line in bank order, so an expected order reads as a list of strings.
QStringList noms(const banque_adherents &banque)
{
    QStringList n;
    for (const lineAdherent &l : banque)
        n.append(l.valeur(champ_adherent::nom) + QLatin1Char('/') + l.valeur(prenom));
    return n;
}

} // namespace

TEST(EditionBanque, cellEditsAreCheckedStoredAndKeepThePlayerCode)
{
    struct Cas
    {
        int colonne;
        QString tape;
        edition_banque::ResultatModif::Genre genre;
        QString stocke; // the field afterwards
    };
    using G = edition_banque::ResultatModif;
    // Each case starts from a fresh bank. A refused value leaves the field as it was, and accepted
    // text is trimmed and uppercased. A seven-digit licence gets a leading zero to make eight, and
    // a committee number is padded to three digits. The name " martin " becomes MARTIN LEA, the
    // same player as row 1, so it is a duplicate: position 1 is returned and DUPONT stays.
    const Cas cas[] = {
        {Naissance, "05031960", G::Accepte, "05/03/1960"},
        {Naissance, "05-03-1960", G::Accepte, "05/03/1960"},
        {Naissance, "5/3/1960", G::Refus, "01/01/2000"},
        {Naissance, "", G::Refus, "01/01/2000"},
        {Sexe, "f", G::Accepte, "F"},
        {Sexe, "X", G::Refus, ""},
        {TouP, "", G::Accepte, ""},
        {TouP, "p", G::Accepte, "P"},
        {TouP, "=", G::Refus, ""},
        {champ_adherent::nom, "  ", G::Refus, "DUPONT"},
        {champ_adherent::nom, "durand", G::Accepte, "DURAND"},
        {champ_adherent::nom, " martin ", G::Doublon, "DUPONT"},
        {prenom, "léa", G::Accepte, "LÉA"},
        {Reprise, "20a5", G::Refus, "2024"},
        {Reprise, "2019", G::Accepte, "2019"},
        {Licence, " 01234567 ", G::Accepte, "01234567"},
        {Licence, "0123456", G::Accepte, "00123456"}, // the leading zero a spreadsheet drops
        {Licence, "013", G::Refus, ""},
        {Naissance, "31/02/2000", G::Refus, "01/01/2000"},
        {Naissance, "00000000", G::Refus, "01/01/2000"},
        {Num_comite, "84", G::Accepte, "084"},
        {Num_comite, "84X", G::Refus, ""},
    };
    for (const Cas &c : cas) {
        // Row 0 gets its code 032000DUPOLEA before the edit, so the check below can see whether
        // the edit keeps it or makes it again.
        banque_adherents banque{joueur("DUPONT", "LEA", "01/01/2000"), joueur("MARTIN", "LEA")};
        met_code_licenceCR(banque[0]);
        QString dt = QStringLiteral("2025");
        // dt is the reference year, passed by reference: only an accepted card-year edit writes
        // the typed year into it, and every other case leaves 2025.
        const auto r = edition_banque::Return_WModif(banque, 0, c.colonne, c.tape, dt);
        EXPECT_EQ(r.genre, c.genre) << c.colonne << " " << qPrintable(c.tape);
        EXPECT_EQ(banque.at(0).valeur(c.colonne), c.stocke) << c.colonne << " " << qPrintable(c.tape);
        if (c.genre == G::Doublon) {
            EXPECT_EQ(r.position, 1);
        }
        EXPECT_EQ(dt, c.colonne == Reprise && c.genre == G::Accepte ? c.tape : QStringLiteral("2025"));
        // The code names the photo: a name edit keeps it, a birth date makes
        // it again, a card year leaves a code there as it is.
        if (c.genre == G::Accepte) {
            const QString code = banque.at(0).valeur(LicenceCR);
            // 05/03/1960 gives 31 × 3 + 5 = 098 and 960, so only a birth-date edit changes the
            // code. A renamed DURAND still carries DUPO.
            EXPECT_EQ(code, c.colonne == Naissance ? QStringLiteral("098960DUPOLEA") : QStringLiteral("032000DUPOLEA"))
                << c.colonne << " " << qPrintable(c.tape);
        }
    }
    // The entry row: the value only.
    banque_adherents banque{joueur("DUPONT", "LEA")};
    QString dt;
    // With no row given, nothing in the bank changes; only the converted value comes back in
    // valeur.
    const auto r = edition_banque::Return_WModif(banque, std::nullopt, champ_adherent::nom, "martin", dt);
    EXPECT_EQ(r.genre, G::Accepte);
    EXPECT_EQ(r.valeur, QStringLiteral("MARTIN"));
    EXPECT_EQ(banque.at(0).valeur(champ_adherent::nom), QStringLiteral("DUPONT"));
}

TEST(EditionBanque, cardYearMarksAnUnprintedCardAndTheMarkToggles)
{
    banque_adherents banque{joueur("A", "B"), joueur("C", "D")};
    banque[1].met(Imprim_licence, "✓");
    QString dt;
    // An accepted card year sets the print mark to - on a line without one, while an existing ✓
    // stays.
    edition_banque::Return_WModif(banque, 0, Reprise, "2023", dt);
    edition_banque::Return_WModif(banque, 1, Reprise, "2023", dt);
    EXPECT_EQ(banque.at(0).valeur(Imprim_licence), QStringLiteral("-"));
    EXPECT_EQ(banque.at(1).valeur(Imprim_licence), QStringLiteral("✓"));
    // An imported line, without a code, gets one.
    banque_adherents importee{joueur("NY", "ANA", "31/12/1999")};
    // The card-year edit also makes the missing code: 403999NYANA00 from 31/12/1999 and NY ANA.
    edition_banque::Return_WModif(importee, 0, Reprise, "2023", dt);
    EXPECT_EQ(importee.at(0).valeur(LicenceCR), QStringLiteral("403999NYANA00"));
    // The mark toggles between empty and ✓. The other tick ✔ clears, and - is left as it is.
    const QList<std::pair<QString, QString>> bascules{{"", "✓"}, {"✓", ""}, {"✔", ""}, {"-", "-"}};
    for (const auto &[avant, apres] : bascules)
        EXPECT_EQ(edition_banque::bascule_marque(avant), apres) << qPrintable(avant);
    // Whether a field opens depends on its column and current value: TouP and Licence open even
    // when empty, the committee number does not, and column 0 holding 3 does not.
    EXPECT_TRUE(edition_banque::ouvre_champ_modif(TouP, ""));
    EXPECT_TRUE(edition_banque::ouvre_champ_modif(Licence, ""));
    EXPECT_FALSE(edition_banque::ouvre_champ_modif(Num_comite, ""));
    EXPECT_FALSE(edition_banque::ouvre_champ_modif(0, "3"));
}

TEST(EditionBanque, clubRenamedInEveryLineWhateverItsBlanksAndReferenceYearColours)
{
    banque_adherents banque{joueur("A", "B", "", " PC VALLEE"), joueur("C", "D", "", "PC VALLEE"),
                            joueur("E", "F", "", "AUTRE")};
    // Lines whose club is PC VALLEE with or without a leading blank are both renamed, and the
    // count of renamed lines is returned. The new name is trimmed and uppercased.
    EXPECT_EQ(edition_banque::renomme_club(banque, "PC VALLEE", " pétanque vallée "), 2);
    EXPECT_EQ(banque.at(0).valeur(Nom_Club), QStringLiteral("PÉTANQUE VALLÉE"));
    EXPECT_EQ(banque.at(1).valeur(Nom_Club), QStringLiteral("PÉTANQUE VALLÉE"));
    EXPECT_EQ(banque.at(2).valeur(Nom_Club), QStringLiteral("AUTRE"));

    // An admitted reference year comes back trimmed; empty or non-digit text gives no value.
    EXPECT_FALSE(edition_banque::annee_reference_admise(""));
    EXPECT_FALSE(edition_banque::annee_reference_admise("20a5"));
    EXPECT_EQ(edition_banque::annee_reference_admise(" 2025 "), QStringLiteral("2025"));
    banque[0].met(Reprise, "2025");
    banque[1].met(Reprise, "2026");
    banque[2].met(Reprise, "");
    // Sets each line's fg_case_reprise from its card year: grey20 for the same year, red for a
    // later year, grey20 for an empty year.
    edition_banque::applique_annee_reference(banque, "2025");
    EXPECT_EQ(banque.at(0).valeur(fg_case_reprise), QStringLiteral("grey20"));
    EXPECT_EQ(banque.at(1).valeur(fg_case_reprise), QStringLiteral("red"));
    EXPECT_EQ(banque.at(2).valeur(fg_case_reprise), QStringLiteral("grey20"));
}

TEST(MiseEnOrdre, everyColumnSortsStablyWithAccentsWhereAFrenchReaderLooks)
{
    banque_adherents banque{
        joueur("ÉMILE", "ZOÉ", "31/12/1999", "CLUB B", "1234567"),
        joueur("FABRE", "ANNE", "", "CLUB A", ""),
        joueur("EVRARD", "ÉLISE", "01/01/2000", " CLUB C", "00000042"),
        joueur("ECHE", "BRUNO", "15/06/1980", "CLUB A", "7"),
        joueur("ŒUVRE", "ALAIN", "01/01/2000", "CLUB Z", "9X"),
    };
    banque[0].met(Sexe, "F");
    banque[2].met(Sexe, "F");
    banque[1].met(TouP, "T");
    banque[3].met(TouP, "P");
    banque[0].met(Num_comite, "84");
    banque[1].met(Num_comite, "013");
    banque[0].met(Num_club, "42");
    banque[0].met(coul_case, "gold");
    const QList<std::pair<int, QStringList>> attendus{
        {1, {"ECHE/BRUNO", "ÉMILE/ZOÉ", "EVRARD/ÉLISE", "FABRE/ANNE", "ŒUVRE/ALAIN"}},
        {2, {"ŒUVRE/ALAIN", "FABRE/ANNE", "ECHE/BRUNO", "EVRARD/ÉLISE", "ÉMILE/ZOÉ"}},
        // An empty date first, equal dates by name.
        {3, {"FABRE/ANNE", "ECHE/BRUNO", "ÉMILE/ZOÉ", "EVRARD/ÉLISE", "ŒUVRE/ALAIN"}},
        {4, {"ECHE/BRUNO", "FABRE/ANNE", "ŒUVRE/ALAIN", "ÉMILE/ZOÉ", "EVRARD/ÉLISE"}},
        {5, {"ÉMILE/ZOÉ", "EVRARD/ÉLISE", "ŒUVRE/ALAIN", "ECHE/BRUNO", "FABRE/ANNE"}},
        // A leading blank first.
        {6, {"EVRARD/ÉLISE", "ECHE/BRUNO", "FABRE/ANNE", "ÉMILE/ZOÉ", "ŒUVRE/ALAIN"}},
        // Empty first, numbers by value, a value not made of digits last.
        {7, {"FABRE/ANNE", "ECHE/BRUNO", "EVRARD/ÉLISE", "ÉMILE/ZOÉ", "ŒUVRE/ALAIN"}},
        {8, {"ECHE/BRUNO", "EVRARD/ÉLISE", "ŒUVRE/ALAIN", "FABRE/ANNE", "ÉMILE/ZOÉ"}},
        {9, {"ECHE/BRUNO", "EVRARD/ÉLISE", "FABRE/ANNE", "ŒUVRE/ALAIN", "ÉMILE/ZOÉ"}},
    };
    // Going by the expected orders, ties fall back to name order, such as the three lines with no
    // Sexe or the two CLUB A lines. Accented letters sort as their plain letters and Œ as OE, so
    // ÉMILE lies between ECHE and EVRARD.
    for (const auto &[id, ordre] : attendus) {
        banque_adherents b = banque;
        // Sorts in place by the column id, renumbers rang from 1 and resets every cell colour to
        // ivory, which the gold of the first line shows.
        init_critere_ordination(b, id);
        EXPECT_EQ(noms(b), ordre) << id;
        for (int i = 0; i < b.size(); ++i) {
            EXPECT_EQ(b.at(i).entier(rang), i + 1);
            EXPECT_EQ(b.at(i).valeur(coul_case), QStringLiteral("ivory"));
        }
        // Sorting again changes nothing (stable).
        banque_adherents encore = b;
        init_critere_ordination(encore, id);
        // A second sort of a sorted bank must leave it equal field by field.
        EXPECT_EQ(encore, b) << id;
    }
    // Numbers are written back with their leading zeros; others stay.
    banque_adherents b = banque;
    init_critere_ordination(b, 7);
    // Sorting by licence pads numeric licences to eight digits, so 7 becomes 00000007; the empty
    // licence and 9X stay as they were.
    EXPECT_EQ(b.at(1).valeur(Licence), QStringLiteral("00000007"));
    EXPECT_EQ(b.at(3).valeur(Licence), QStringLiteral("01234567"));
    EXPECT_EQ(b.at(0).valeur(Licence), QString());
    EXPECT_EQ(b.at(4).valeur(Licence), QStringLiteral("9X"));
    init_critere_ordination(b, 8);
    // Sorting by committee writes 84 as 084, and sorting by club number writes 42 as 0042, each on
    // the last line of its order.
    EXPECT_EQ(b.last().valeur(Num_comite), QStringLiteral("084"));
    init_critere_ordination(b, 9);
    EXPECT_EQ(b.last().valeur(Num_club), QStringLiteral("0042"));
}

TEST(SuppressionBanque, shiftClicksMakeARangeAndItsMessageCountsThePlayers)
{
    // Positions are 0-based rows, while the message uses the rank text passed in, so row 2 is Rang
    // 3.
    suppression_banque::SelectionSuppression s;
    s.clic(2, false);
    EXPECT_EQ(suppression_banque::message_suppression(s, "3", 10), QStringLiteral("Supprimer la ligne du Rang 3"));
    s.clic(6, true);
    // A shift-click after a plain click makes the range rows 2 to 6, ranks 3 to 7: five players in
    // a bank of 10.
    EXPECT_EQ(suppression_banque::message_suppression(s, "7", 10),
              QStringLiteral("Supprimer les lignes du Rang 3 au Rang 7 (5 joueurs)"));
    // Only lines that exist are counted, as only they go.
    EXPECT_EQ(suppression_banque::message_suppression(s, "7", 5),
              QStringLiteral("Supprimer les lignes du Rang 3 au Rang 5 (3 joueurs)"));
    // With 3 lines only row 2 exists, so the message goes back to a single line.
    EXPECT_EQ(suppression_banque::message_suppression(s, "7", 3), QStringLiteral("Supprimer la ligne du Rang 3"));
    s.clic(4, true);
    // A shift-click inside the range leaves it as it is; one before it moves the start.
    EXPECT_EQ(s.positions(), (QList<int>{2, 6}));
    s.clic(0, true);
    EXPECT_EQ(s.positions(), (QList<int>{0, 6}));
    // Kept within a bank that got shorter.
    EXPECT_EQ(s.bornes(4), (std::pair<int, int>{0, 3}));
    s.vide();
    // An emptied selection gives bounds with the first past the second, an empty range.
    EXPECT_GT(s.bornes(4).first, s.bornes(4).second);

    banque_adherents banque;
    for (const char *n : {"A", "B", "C", "D", "E"})
        banque.append(joueur(n, "X"));
    // Rows 1 to 3 inclusive go, the count is returned and ranks are renumbered, so E moves to rank
    // 2.
    EXPECT_EQ(suppression_banque::supprime_lignes(banque, 1, 3), 3);
    EXPECT_EQ(noms(banque), (QStringList{"A/X", "E/X"}));
    EXPECT_EQ(banque.at(1).entier(rang), 2);
    // A range past the end removes nothing and returns 0.
    EXPECT_EQ(suppression_banque::supprime_lignes(banque, 5, 9), 0);
}

TEST(SuppressionBanque, aClubStoredWithAndWithoutALeadingBlankGoesWhole)
{
    banque_adherents banque{joueur("A", "X", "", " PC VALLEE"), joueur("B", "X", "", "PC VALLEE"),
                            joueur("C", "X", "", "AUTRE"), joueur("D", "X", "", "ZED")};
    // Club names as stored, each once and sorted, so the blank-led variant comes first and is
    // listed apart from PC VALLEE.
    EXPECT_EQ(suppression_banque::clubs_de_banque(banque), (QStringList{" PC VALLEE", "AUTRE", "PC VALLEE", "ZED"}));
    // Choosing the blank-led variant also takes the PC VALLEE line: two lines plus ZED make 3.
    EXPECT_EQ(suppression_banque::compte_lignes_clubs(banque, {" PC VALLEE", "ZED"}), 3);
    EXPECT_EQ(suppression_banque::supprime_clubs(banque, {" PC VALLEE", "ZED"}), 3);
    EXPECT_EQ(noms(banque), QStringList{"C/X"});
    // The only line left is renumbered rank 1.
    EXPECT_EQ(banque.at(0).entier(rang), 1);
}

TEST(RechercheBanque, byNameOrByLicenceAndWhereTheLineComesIntoView)
{
    // Name results are sorted by name and licence results by licence, with the leading blank of
    // MARTINEZ dropped. The third value is 1 in every name result and 7 in every licence result.
    banque_adherents banque{joueur("MARTIN", "PAUL", "", "", "01234567"), joueur(" MARTINEZ", "ANA", "", "", "01299999"),
                            joueur("DUPONT", "LEA", "", "", "01234000"), joueur("MARTIN", "ANNE")};
    using R = recherche_banque::Resultat;
    // A result names the player and his licence.
    EXPECT_EQ(recherche_banque::init_list_pour_recherche_nom(banque, "  martin", recherche_banque::SUJET_NOM),
              (QList<R>{{"MARTIN ANNE", 3, 1}, {"MARTIN PAUL  –  01234567", 0, 1}, {"MARTINEZ ANA  –  01299999", 1, 1}}));
    // An empty name text matches every line.
    EXPECT_EQ(recherche_banque::init_list_pour_recherche_nom(banque, "", recherche_banque::SUJET_NOM).size(), 4);
    // Four licence digits give nothing, while five give the prefix matches; 01299999 does not
    // start with 01234.
    EXPECT_TRUE(recherche_banque::init_list_pour_recherche_nom(banque, "0123", recherche_banque::SUJET_LICENCE).isEmpty());
    EXPECT_EQ(recherche_banque::init_list_pour_recherche_nom(banque, "01234", recherche_banque::SUJET_LICENCE),
              (QList<R>{{"01234000  –  DUPONT LEA", 2, 7}, {"01234567  –  MARTIN PAUL", 0, 7}}));
    // What is typed says what is searched, each time.
    const QList<std::tuple<QString, int, int>> sujets{
        {"0123", recherche_banque::SUJET_NOM, recherche_banque::SUJET_LICENCE},
        {" 8", recherche_banque::SUJET_NOM, recherche_banque::SUJET_LICENCE},
        {"ROU", recherche_banque::SUJET_LICENCE, recherche_banque::SUJET_NOM},
        {"", recherche_banque::SUJET_LICENCE, recherche_banque::SUJET_LICENCE},
        {"", recherche_banque::SUJET_NOM, recherche_banque::SUJET_NOM},
    };
    // Digits, even after a blank, switch to a licence search, and letters switch to a name search;
    // empty text keeps the subject it had.
    for (const auto &[texte, avant, apres] : sujets)
        EXPECT_EQ(recherche_banque::sujet_du_texte(texte, avant), apres) << qPrintable(texte) << avant;
    // Ligatures match written out, whichever way, and sort as written out;
    // accents stand with their letters.
    banque_adherents ligatures{joueur("ŒUVRAY", "JÉRÔME"), joueur("OEUVRE", "PAUL"), joueur("CŒUR", "ANNE"),
                               joueur("OÉLIE", "ANNE"), joueur("OZANNE", "LUC")};
    // Œ and OE match each other in both directions.
    EXPECT_EQ(recherche_banque::init_list_pour_recherche_nom(ligatures, "oeuv", recherche_banque::SUJET_NOM),
              (QList<R>{{"ŒUVRAY JÉRÔME", 0, 1}, {"OEUVRE PAUL", 1, 1}}));
    EXPECT_EQ(recherche_banque::init_list_pour_recherche_nom(ligatures, "œuv", recherche_banque::SUJET_NOM),
              (QList<R>{{"ŒUVRAY JÉRÔME", 0, 1}, {"OEUVRE PAUL", 1, 1}}));
    // Sorting treats Œ as OE and É as E: OELIE, OEUVRAY, OEUVRE, OZANNE.
    EXPECT_EQ(recherche_banque::init_list_pour_recherche_nom(ligatures, "o", recherche_banque::SUJET_NOM),
              (QList<R>{{"OÉLIE ANNE", 3, 1}, {"ŒUVRAY JÉRÔME", 0, 1}, {"OEUVRE PAUL", 1, 1}, {"OZANNE LUC", 4, 1}}));
    // The typed text runs across name and first name, so COEUR A finds CŒUR ANNE.
    EXPECT_EQ(recherche_banque::init_list_pour_recherche_nom(ligatures, "COEUR A", recherche_banque::SUJET_NOM),
              (QList<R>{{"CŒUR ANNE", 2, 1}}));
    // Up to row 13 the view stays at the top and the row sits at its own place. Past that, the
    // view starts 13 rows above the row, so row 20 gives a top of 20 − 13 = 7.
    const QList<std::pair<int, recherche_banque::Vue>> vues{{0, {0, 0}}, {13, {0, 13}}, {14, {1, 13}}, {20, {7, 13}}};
    for (const auto &[p, vue] : vues)
        EXPECT_EQ(recherche_banque::vue_pour(p), vue) << p;
}

// One search kept over a bank that changes between keys gives what a search
// made afresh gives: a name, a first name or a licence changed, lines
// removed, added or put in another order, a line with names but no licence.
TEST(RechercheBanque, aSearchKeptFromKeyToKeyFollowsTheBank)
{
    banque_adherents banque{joueur("MARTIN", "PAUL", "", "", "01234567"),
                            joueur(" MARTINEZ", "ANA", "", "", "01299999"), joueur("DUPONT", "LEA", "", "", "01234000"),
                            joueur("MARTIN", "ANNE")};
    // The changes pile up: each one is applied to the bank left by those before it.
    const QList<std::function<void(banque_adherents &)>> changements{
        [](banque_adherents &) {},
        [](banque_adherents &b) { b[0].met(champ_adherent::nom, "MARTINET"); },
        [](banque_adherents &b) { b[3].met(champ_adherent::prenom, "ÉLISE"); },
        [](banque_adherents &b) { b[2].met(Licence, "01234999"); },
        [](banque_adherents &b) { b.removeAt(1); },
        [](banque_adherents &b) { std::reverse(b.begin(), b.end()); },
        [](banque_adherents &b) { b.append(joueur("MARTIN", "ZOE", "", "", "01234111")); },
        [](banque_adherents &b) { b[0] = joueur("", ""); },
    };
    // One Recherche object lives over all steps, so whatever it keeps between calls must follow
    // each change.
    recherche_banque::Recherche recherche;
    for (int i = 0; i < changements.size(); ++i) {
        changements.at(i)(banque);
        for (const auto &[texte, sujet] : QList<std::pair<QString, int>>{{"MART", recherche_banque::SUJET_NOM},
                                                                        {"", recherche_banque::SUJET_NOM},
                                                                        {"01234", recherche_banque::SUJET_LICENCE}})
            EXPECT_EQ(recherche.cherche(banque, texte, sujet),
                      recherche_banque::init_list_pour_recherche_nom(banque, texte, sujet))
                << i << qPrintable(texte);
    }
}

TEST(EditionIncompatibles, pairsAreMadeTwoNamesAtATimeAndRemovedByRow)
{
    // Pairs given to the constructor are sorted for display, while pairs added later go at the
    // end; the rows removed below are counted in that order.
    EditionIncompatibles e({{"ZED Z", "ALPHA A"}, {"BRAVO B", "ALPHA A"}});
    EXPECT_EQ(e.paires().first(), (paire_incompatibles{"BRAVO B", "ALPHA A"})); // shown sorted
    using S = EditionIncompatibles::Suite;
    // A first name waits for its partner and joins liste_nom1 as typed, blank included.
    EXPECT_EQ(e.select_nom_incompatible(" CHARLIE C"), S::Attente);
    EXPECT_EQ(e.liste_nom1().size(), 3);
    EXPECT_EQ(e.liste_nom1().last(), QStringLiteral(" CHARLIE C"));
    // The same name again, blanks trimmed, does nothing.
    EXPECT_EQ(e.select_nom_incompatible(" CHARLIE C "), S::Rien);
    // The second name completes the pair, which is stored trimmed.
    EXPECT_EQ(e.select_nom_incompatible(" DELTA D"), S::Ajoutee);
    EXPECT_EQ(e.paires().last(), (paire_incompatibles{"CHARLIE C", "DELTA D"}));
    // The same pair in the other order is refused.
    e.select_nom_incompatible("DELTA D");
    EXPECT_EQ(e.select_nom_incompatible("CHARLIE C"), S::Refusee);
    EXPECT_EQ(e.paires().size(), 3);
    EXPECT_EQ(e.liste_nom1().size(), e.liste_nom2().size());
    // Rows 0 and 2 go, row 1 stays; a pending name goes from the lists only.
    e.select_nom_incompatible("ECHO E");
    // Rows 0 and 2 here are BRAVO B/ALPHA A and CHARLIE C/DELTA D, and row 3 belongs to the
    // pending ECHO E. true says something was removed.
    EXPECT_TRUE(e.efface_incompatibles({2, 0, 3}));
    EXPECT_EQ(e.paires(), (QList<paire_incompatibles>{{"ZED Z", "ALPHA A"}}));
    EXPECT_FALSE(e.nom_en_attente());
    // An empty selection removes nothing and returns false.
    EXPECT_FALSE(e.efface_incompatibles({}));
}

TEST_F(RacineTemporaire, bankAndIndexAreSavedTogetherOrNotAtAll)
{
    const banque_adherents avant{joueur("DUPONT", "LEA")};
    // Saving writes the bank and the index files under dossier_index("locale"); D.txt holds
    // DUPONT.
    enregistre_bk_locale(avant);
    const QString index_d = cheminJoint(dossier_index("locale"), "D.txt");
    const QByteArray d_avant = contenuFichier(index_d);
    // An index file that cannot be replaced: neither file changes.
    const QString index_m = cheminJoint(dossier_index("locale"), "M.txt");
    QFile::remove(index_m);
    // A folder in place of M.txt makes the next save fail when it reaches the index for MARTIN.
    QDir().mkpath(index_m);
    banque_adherents apres = avant;
    apres.append(joueur("MARTIN", "PAUL"));
    EXPECT_THROW(enregistre_bk_locale(apres), CarreauError);
    // The bank and D.txt both keep their earlier content: no file is replaced unless every file
    // can be.
    EXPECT_EQ(lecture_bk_locale(), avant);
    EXPECT_EQ(contenuFichier(index_d), d_avant);

    // A new player: the bank and his initial's file, appended at its end.
    QDir(index_m).removeRecursively();
    enregistre_bk_locale(avant);
    banque_adherents plus = avant;
    plus.append(joueur("DURAND", "ALAIN"));
    // Only the new player's line is appended to the file of his initial, D for DURAND, rather than
    // the whole index being rewritten.
    enregistre_bk_locale_avec_nouveau_joueur(plus);
    EXPECT_EQ(lecture_bk_locale(), plus);
    // The file grows by exactly that player's index line.
    EXPECT_EQ(contenuFichier(index_d), d_avant + ligne_index(plus.last()));
    // A failing append leaves both as they were.
    QFile::remove(index_d);
    // A folder at D.txt makes the append for DUBOIS fail, and the stored bank stays the two-line
    // one.
    QDir().mkpath(index_d);
    banque_adherents encore = plus;
    encore.append(joueur("DUBOIS", "JEAN"));
    EXPECT_THROW(enregistre_bk_locale_avec_nouveau_joueur(encore), CarreauError);
    EXPECT_EQ(lecture_bk_locale(), plus);
}

TEST_F(RacineTemporaire, localBankRebuiltFromTheFederalBankByCommitteeAndClubTogether)
{
    const auto numerote = [](lineAdherent l, const QString &comite, const QString &club) {
        l.met(Num_comite, comite);
        l.met(Num_club, club);
        return l;
    };
    // The stored local bank names clubs 084/0042 and 013/0007; the VISITE club appears in no shown
    // line.
    enregistre_bk_locale({numerote(joueur("ANCIEN", "A"), "084", "0042"), numerote(joueur("VISITE", "V"), "013", "0007")});
    banque_adherents federale{numerote(joueur("ZOLA", "EMILE", "02/04/1940"), "084", "0042"),
                              numerote(joueur("MEME", "CLUB"), "013", "0007"),
                              // Same club number, another committee: not the club.
                              numerote(joueur("AUTRE", "COMITE"), "084", "0007"),
                              numerote(joueur("LOIN", "X"), "006", "0001")};
    // Federal lines are extended to 25 fields, and the rebuilt line keeps that size.
    for (lineAdherent &l : federale)
        l.etend(25);
    enregistre_bk_federale(federale);
    const banque_adherents shown{numerote(joueur("ANCIEN", "A"), "084", "0042"), joueur("SANS", "NUMERO")};
    // The result takes the federal lines whose committee and club both match a club of the stored
    // local bank, and keeps shown lines without numbers. ANCIEN, absent from the federal bank, is
    // not in it. The lines are sorted by name, rang is renumbered, codes are made and the bank is
    // saved.
    const banque_adherents nouvelle = mise_a_jour_bk_locale(shown);
    EXPECT_EQ(noms(nouvelle), (QStringList{"MEME/CLUB", "SANS/NUMERO", "ZOLA/EMILE"}));
    EXPECT_EQ(nouvelle.at(2).entier(rang), 3);
    // ZOLA born 02/04/1940 gives 31 × 4 + 2 = 126 and 940.
    EXPECT_EQ(nouvelle.at(2).valeur(LicenceCR), QStringLiteral("126940ZOLAEMIL"));
    EXPECT_EQ(nouvelle.at(2).taille(), 25);
    // The rebuilt bank is also what the local bank file now holds.
    EXPECT_EQ(lecture_bk_locale(), nouvelle);
}

TEST_F(RacineTemporaire, playerToClubStoreIsReadAndWrittenWhole)
{
    // With no store file the dictionary is empty.
    EXPECT_TRUE(recupere_dico_noms_club().isEmpty());
    const dico_noms_club dico{{"DUPONT LEA", "PC VALLEE"}, {"MARTIN PAUL", "BOULE D'OR"}};
    enregistre_dico_noms_club(dico);
    // The store is written at this fixed path under donnees.
    EXPECT_TRUE(QFileInfo::exists(cheminJoint(paths().donnees(), "bd_dico_joueurs_clubs_CR/dico_joueurs_club_CR.pickle")));
    EXPECT_EQ(recupere_dico_noms_club(), dico);
}

TEST_F(RacineTemporaire, licenseeFileConvertedToPlayerLinePositions)
{
    // nettoyer trims, drops the outer quotes and uppercases. A doubled double quote becomes one,
    // while a doubled single quote stays doubled.
    EXPECT_EQ(nettoyer("  'o''neil' "), QStringLiteral("O''NEIL"));
    EXPECT_EQ(nettoyer(" \"dit \"\"le\"\" grand\" "), QStringLiteral("DIT \"LE\" GRAND"));
    // Windows-1252, a quoted club name holding a comma, a quoted name over
    // two lines (its break a blank) on a row of the header's fields.
    const QByteArray export_gc = "LICENCE,NOM,PRENOM,NAISSANCE,SEXE,X,CD,CLUB,NOMCLUB,Y,ANNEE\r\n"
                                 "01234567,h\xe9lo\xefse,l\xe9" "a,01/02/2000,F,,084,0042,\"PC VALLEE, LE\",,2026\r\n"
                                 "07654321,court,paul\r\n"
                                 "07000001,\"de la\r\nfontaine\",jean,,,,,,,,\r\n";
    // Fields are found by header name, so the X and Y columns are skipped.
    const QString source = ecritFichier("export.csv", export_gc);
    const QString cible = cheminJoint(racine(), "sortie/lignes_GC.pickle");
    // Writes the lines to the target through ValueFile, with a comma-separated .txt copy beside
    // it.
    csv_en_pickle_lignes_GC(source, cible);
    // Each row has eleven values: an empty first, NOM, PRENOM, NAISSANCE, SEXE, an empty one,
    // NOMCLUB, LICENCE, CD, CLUB and ANNEE, uppercased and decoded from Windows-1252. A short row
    // fills the rest with empty values, and the line break inside a quoted name becomes a blank.
    const QList<QStringList> attendues{
        {"", "HÉLOÏSE", "LÉA", "01/02/2000", "F", "", "PC VALLEE, LE", "01234567", "084", "0042", "2026"},
        {"", "COURT", "PAUL", "", "", "", "", "07654321", "", "", ""},
        {"", "DE LA FONTAINE", "JEAN", "", "", "", "", "07000001", "", "", ""}};
    QList<QStringList> lues;
    for (const QCborValue &l : ValueFile::read(cible).toArray())
        lues.append(ValueFile::toStringList(l));
    EXPECT_EQ(lues, attendues);
    // In the .txt a value holding a comma is quoted again.
    EXPECT_EQ(contenuFichier(cheminJoint(racine(), "sortie/lignes_GC.txt")),
              QStringLiteral(",HÉLOÏSE,LÉA,01/02/2000,F,,\"PC VALLEE, LE\",01234567,084,0042,2026\n"
                             ",COURT,PAUL,,,,,07654321,,,\n"
                             ",DE LA FONTAINE,JEAN,,,,,07000001,,,\n")
                  .toUtf8());
    // A missing source file throws CarreauError.
    EXPECT_THROW(csv_en_pickle_lignes_GC(cheminJoint(racine(), "absent.csv"), cible), CarreauError);
}

} // namespace fichier_EditionBanqueTest
