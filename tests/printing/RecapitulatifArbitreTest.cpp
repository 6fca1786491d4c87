/*
 * Tests the referee's summary sheet for a competition's last rounds: which teams it selects and in
 * what order, where each module box sits, and what each box prints from registration lines or from
 * formed mêlée teams. The fixture writes the dates file and registers teams. It builds Arguments
 * for competition 1 with a quarter-final choice and a fixed print date, then prints to a PDF under
 * racine(). verifieModules reads the words back and checks that each expected word lies between a
 * module's top and that top plus the module height.
 */
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "formation/fichiers_formation.h"
#include "printing/DocumentEnregistre.h"
#include "printing/DocumentPdf.h"
#include "printing/Imprime_recapitulatif_concours_pour_arbitre.h"
#include "printing/parties_test.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "printing/travaux_pdf.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <QRegularExpression>

namespace fichier_RecapitulatifArbitreTest {

using namespace parties_test;
namespace recap = Imprime_recapitulatif_concours_pour_arbitre;

namespace {

class Recapitulatif : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        // Writes the dates file; competition 1's header is expected to read 05/07/2025.
        ecrit_dates(paths().donnees());
    }

    // Registers teams `equipes` (by default 1 to 8) of `noms` players.
    void inscrit_equipes(int noms, const QList<int> &equipes = {1, 2, 3, 4, 5, 6, 7, 8})
    {
        QList<QStringList> lignes;
        for (int t : equipes)
            lignes.append(equipe_inscrite(t, noms));
        inscrit(lignes);
    }

    void inscrit(const QList<QStringList> &lignes)
    {
        GESTION_BD_SQLITE::Gestion_bd_sqlite bd(P + "/INSCRIPTIONS.sql");
        bd.creation_bd();
        bd.ajout_lignes(lignes);
    }

    recap::Arguments arguments(const ligne_datac &rounds, const QString &formation)
    {
        recap::Arguments a;
        a.data_parties = rounds;
        a.path_concours = P;
        a.formation = formation;
        a.numconcours = 1;
        // With 1/4 FINALE the sheet has eight modules, down to the quarter-final losers.
        a.choix = QStringLiteral("1/4 FINALE");
        // A fixed print date, so the "Le 3 MAI 2025" line is known in advance.
        a.date_impression = QDate(2025, 5, 3);
        return a;
    }

    QString imprime(const recap::Init_imprimante &sheet)
    {
        const QString pdf = racine() + "/recapitulatif.pdf";
        sheet.commandement(DocumentPdf::fabrique(pdf));
        return pdf;
    }

    // Each word expected in module k lies inside its box.
    static void verifieModules(const recap::Init_imprimante &sheet, const QList<Mot> &mots,
                               const QList<QStringList> &attendus)
    {
        // Module k spans haut_module(k) to haut_module(k) + hauteur_module(); an empty word list
        // for a module checks nothing.
        for (int k = 0; k < attendus.size(); ++k)
            for (const QString &mot : attendus.at(k)) {
                const Mot m = trouveMot(mots, mot);
                EXPECT_GT(m.yMin, sheet.haut_module(k)) << mot.toStdString() << " module " << k;
                EXPECT_LT(m.yMax, sheet.haut_module(k) + sheet.hauteur_module()) << mot.toStdString();
            }
    }
};

} // namespace

TEST(RecapitulatifSelection, FinalDecided)
{
    // A one-round bracket whose final has a result.
    ligne_datac rounds = tableau(1);
    EXPECT_TRUE(recap::finale_decidee(rounds));
    // Clearing side A's result leaves the final undecided.
    rounds.last()[0][champ::rA] = QString();
    EXPECT_FALSE(recap::finale_decidee(rounds));
    // A last round of two games is not a final, even when its result is set.
    rounds.last().append(partie(1, 9, 10, 1, 1));
    rounds.last()[0][champ::rA] = QStringLiteral("G");
    EXPECT_FALSE(recap::finale_decidee(rounds));
    // No rounds means no final.
    EXPECT_FALSE(recap::finale_decidee({}));
}

TEST_F(Recapitulatif, DecidedFinalOfDoublettes)
{
    inscrit_equipes(2);
    const recap::Init_imprimante sheet(arguments(tableau(2), QStringLiteral("Doublettes")));
    // Winner 5, finalist 1, semi-final losers 3 and 7, then quarter-final losers 2, 4, 6 and 8.
    EXPECT_EQ(sheet.selection(), QStringList({"5", "1", "3", "7", "2", "4", "6", "8"}));
    EXPECT_EQ(sheet.haut_module(0), 130);
    // Modules are 43 points high, with 60 more somewhere before module 7: 130 + 7 × 43 + 60 = 491.
    EXPECT_EQ(sheet.haut_module(7), 130 + 7 * 43 + 60);

    const QString pdf = imprime(sheet);
    const QStringList pages = pagesPdf(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char *texte : {"ÉTAT RÉCAPITULATIF du concours n° 1 du 05/07/2025 en Doublettes", "LIEU DU DÉROULEMENT:",
                              "VAINQUEURS", "PERDANTS FINALE", "PERDANTS 1/2 FINALE", "PERDANTS 1/4 FINALE",
                              "Nom - Prénom", "Licence", "page 1 / 1"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(texte))) << texte;
    // The number of blanks between "Le" and the date may vary, hence ' +'.
    EXPECT_TRUE(pages[0].contains(QRegularExpression("Le +3 MAI 2025"))) << pages[0].toStdString();

    QList<QStringList> attendus;
    for (const QString &t : sheet.selection())
        attendus.append({"J" + t + "n1", "J" + t + "n2", "L" + t + "1", "L" + t + "2", "CLUB" + t});
    verifieModules(sheet, motsImprimes(pdf), attendus);
}

TEST_F(Recapitulatif, SameClubMarkBesideTheTeamsOfOneClub)
{
    inscrit_equipes(2);
    const recap::Init_imprimante sheet(arguments(tableau(2), QStringLiteral("Doublettes")));
    // Records the drawing operations of each page in imprimees instead of writing a file.
    DocumentEnregistre doc(sheet.options());
    doc.begin_document();
    sheet.dessine(doc);
    doc.end_document();
    // A vertical line at x = 505.5 in the line pen beside each team of one
    // club: all but team 2 (module 4).
    QList<int> marques;
    for (const OperationImprimee &op : doc.imprimees.first())
        if (const auto *t = std::get_if<TraitImprime>(&op); t && t->de.x() == 10110 && t->a.x() == 10110) {
            EXPECT_EQ(t->crayon.couleur, QColor(255, 0, 255));
            for (int k = 0; k < 8; ++k)
                if (-t->de.y() == int((sheet.haut_module(k) + 5) * 20))
                    marques.append(k);
        }
    // Team 2, in module 4, is expected to have no mark.
    EXPECT_EQ(marques, QList<int>({0, 1, 2, 3, 5, 6, 7}));
}

TEST_F(Recapitulatif, TeamsKeepTheirPlacesWithAByeOrATeamNotRegistered)
{
    // Team 3 (a semi-final loser) has no registration line; team 8 is a bye.
    ligne_datac rounds = tableau(2);
    rounds[0][3] = contre_impair(3, 7, 2);
    // Teams 3 and 8 get no registration line.
    inscrit_equipes(2, {1, 2, 4, 5, 6, 7});
    const recap::Init_imprimante sheet(arguments(rounds, QStringLiteral("Doublettes")));
    EXPECT_EQ(sheet.selection(), QStringList({"5", "1", "3", "7", "2", "4", "6", "IMPAIR"}));
    const QList<recap::Module> modules = sheet.modules();
    // A missing registration and a bye both leave the module without players, but it keeps its
    // place.
    EXPECT_TRUE(modules.at(2).joueurs.isEmpty());
    EXPECT_TRUE(modules.at(7).joueurs.isEmpty());

    const QList<Mot> mots = motsImprimes(imprime(sheet));
    verifieModules(sheet, mots, {{"J5n1"}, {"J1n1"}, {}, {"J7n1", "L72"}, {"J2n1"}, {"J4n1"}, {"J6n2"}});
    // The bye's module prints no IMPAIR.
    EXPECT_TRUE(tousLesMots(mots, "IMPAIR").isEmpty());
}

TEST_F(Recapitulatif, APlayerNamedImpairIsPrintedAsAnyPlayer)
{
    QList<QStringList> lignes;
    for (int t = 1; t <= 8; ++t)
        lignes.append(equipe_inscrite(t, 2));
    lignes[2][2] = QStringLiteral("IMPAIR"); // team 3, a semi-final loser
    inscrit(lignes);
    const recap::Init_imprimante sheet(arguments(tableau(2), QStringLiteral("Doublettes")));
    const QList<Mot> mots = motsImprimes(imprime(sheet));
    verifieModules(sheet, mots, {{"J5n1"}, {"J1n1"}, {"J3n1", "IMPAIR", "L32"}});
    // Printed once, as a player in module 2.
    EXPECT_EQ(tousLesMots(mots, "IMPAIR").size(), 1);
}

TEST_F(Recapitulatif, TwoRoundsLeaveTheQuarterFinalBoxesEmpty)
{
    inscrit_equipes(3);
    // Dropping the first of three rounds leaves the semi-finals and the final, so the four
    // quarter-final places stay empty strings.
    const ligne_datac rounds = tableau(3).mid(1);
    const recap::Init_imprimante sheet(arguments(rounds, QStringLiteral("Triplettes")));
    EXPECT_EQ(sheet.selection(), QStringList({"5", "1", "3", "7", "", "", "", ""}));
    verifieModules(sheet, motsImprimes(imprime(sheet)), {{"J5n3"}, {"J1n3"}, {"J3n2"}, {"J7n1"}});
}

TEST_F(Recapitulatif, MeleeTeamsAreFoundFromTheFormedTeams)
{
    // One registration line a player, numbered 1 to 16; the formed team t
    // holds players 17 - t and t (so registration line 5 is not team 5).
    auto definitions = definitions_concours::definitions_par_defaut();
    // The mêlée composition makes the sheet take its teams from the formed teams.
    definitions.insert(definitions_concours::cle::composition, definitions_concours::MELEES);
    definitions_concours::enregistre_definitions(P, definitions);
    QList<QStringList> lignes;
    for (int r = 1; r <= 16; ++r) {
        QStringList l(GESTION_BD_SQLITE::NB_CHAMPS, QString(""));
        // Fields: 0 number, 1 player, 11 club, 21 licence, 31 committee, 35 club number.
        l[0] = QString::number(r);
        l[1] = QStringLiteral("JOUEUR%1").arg(r);
        l[21] = QStringLiteral("LIC%1").arg(r);
        l[11] = QStringLiteral("CLUB%1").arg(r);
        l[31] = QStringLiteral("013");
        l[35] = QStringLiteral("00%1").arg(r);
        lignes.append(l);
    }
    inscrit(lignes);
    formation equipes;
    for (int t = 1; t <= 8; ++t) {
        lineFormation e = nouvelle_lineFormation(t);
        e[champ_formation::nom1] = QStringLiteral("JOUEUR%1").arg(17 - t);
        e[champ_formation::nom1 + 1] = QStringLiteral("JOUEUR%1").arg(t);
        equipes.append(e);
    }
    enregistre_formation_melee_simple(P, equipes);

    const recap::Init_imprimante sheet(arguments(tableau(2), QStringLiteral("Doublettes")));
    const QList<recap::Module> modules = sheet.modules();
    ASSERT_EQ(modules.at(0).joueurs.size(), 2);
    EXPECT_EQ(modules.at(0).joueurs.at(0).licence, QStringLiteral("LIC12"));
    EXPECT_EQ(modules.at(0).joueurs.at(1).licence, QStringLiteral("LIC5"));
    EXPECT_EQ(modules.at(0).joueurs.at(1).numClub, QStringLiteral("005"));
    // Module 1 is team 1 (JOUEUR16, JOUEUR1); module 2 is team 3, with licences LIC14 and LIC3.
    verifieModules(sheet, motsImprimes(imprime(sheet)),
                   {{"JOUEUR12", "LIC12", "JOUEUR5", "LIC5"}, {"JOUEUR16", "JOUEUR1"}, {"LIC14", "LIC3"}});
}

TEST_F(Recapitulatif, MissingDateIsShownNotPrinted)
{
    recap::Arguments a = arguments(tableau(1), QStringLiteral("Simple"));
    a.numconcours = 16;
    // Competition 16 is expected to have no date, and building the sheet throws instead of
    // printing without one.
    EXPECT_THROW(recap::Init_imprimante{a}, CarreauError);
}

// Every text inside the page and the boxes' right edge, whatever the month's
// name and however long the names, clubs and numbers typed.
TEST_F(Recapitulatif, EveryTextStaysInsideThePage)
{
    QList<QStringList> lignes;
    for (int t = 1; t <= 8; ++t) {
        QStringList l = equipe_inscrite(t, 4);
        for (int k = 0; k < 4; ++k) {
            // Four players a team, with 200-character names and clubs, 30-digit licences and
            // longer committee and club numbers, all of which the sheet must keep inside the page.
            l[1 + k] = QStringLiteral("NOM%1 ").arg(t) + QString(200, QLatin1Char('W'));
            l[11 + k] = QString(200, QLatin1Char('M'));
            l[21 + k] = QString(30, QLatin1Char('9'));
            l[31 + k] = QStringLiteral("01399");
            l[35 + k] = QStringLiteral("004299");
        }
        lignes.append(l);
    }
    inscrit(lignes);
    // Two long month names for the date line, checked in upper case below.
    for (const QDate &jour : {QDate(2026, 12, 15), QDate(2026, 9, 30)}) {
        recap::Arguments a = arguments(tableau(2), QStringLiteral("Quadrettes"));
        a.date_impression = jour;
        const QString pdf = imprime(recap::Init_imprimante(a));
        { const QStringList hors = motsHorsPage(pdf, 0); EXPECT_TRUE(hors.isEmpty()) << jour.toString().toStdString() << ": " << hors.mid(0, 5).join("\n").toStdString(); }
        for (const Mot &m : motsImprimes(pdf))
            EXPECT_LE(m.xMax, 575.5 + 0.5) << m.texte.toStdString();
        EXPECT_TRUE(pagesPdf(pdf).value(0).contains(jour.month() == 12 ? "DÉCEMBRE" : "SEPTEMBRE"));
    }
}

} // namespace fichier_RecapitulatifArbitreTest
