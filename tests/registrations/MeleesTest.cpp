// The mêlée side of the registration window without a screen: the sizing
// proposals, the forcing table, the draw of SUITE and what it stores.
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Hasard.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "formation/fichiers_formation.h"
#include "formation/inscriptions_test.h"
#include "registrations/choix_melees.h"
#include "registrations/fichiers_inscriptions.h"
#include "registrations/forcage_melees.h"
#include "registrations/suite_melees.h"
#include "shell/creneaux.h"
#include "shell/routage_concours.h"
#include "shell/suppression_concours.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/definitions_concours.h"
#include "support/EnfantArrete.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"
#include "registrations/concours_inscriptions.h"
#include "formation/MT/calcul_lines_MT_ABC_preferences_T_ou_D.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace fichier_MeleesTest {

namespace cm = choix_melees;

namespace {

QString ligne_panneau(const cm::RangeeMelee &r)
{
    return QStringLiteral("%1 %2 %3 %4%5").arg(r.premier).arg(r.libelle1).arg(r.second).arg(r.libelle2,
                                                                                          r.active() ? "" : " -");
}

} // namespace

TEST(ChoixMelees, PanneauSimpleSelonLeNombreDeJoueurs)
{
    const QList<std::pair<int, QStringList>> cas{
        {26,
         {"0 Quadrette 0 Triplette -", "5 Quadrettes 2 Triplettes", "6 Triplettes 4 Doublettes",
          "8 Triplettes 1 Doublette", "10 Doublettes 2 Triplettes", "13 Doublettes 0 Triplette"}},
        {24,
         {"6 Quadrettes 0 Triplette", "0 Quadrette 0 Triplette -", "8 Triplettes 0 Doublette",
          "0 Triplette 0 Doublette -", "12 Doublettes 0 Triplette", "0 Doublette 0 Triplette -"}},
    };
    for (const auto &[n, attendu] : cas) {
        QStringList vu;
        for (const cm::RangeeMelee &r : cm::rangees_melees_simples(n))
            vu.append(ligne_panneau(r));
        EXPECT_EQ(vu, attendu) << n;
    }
    // Only 6 teams or more can be chosen: with 12 players only 6 doublettes.
    int actives = 0;
    for (const cm::RangeeMelee &r : cm::rangees_melees_simples(12))
        if (r.active()) {
            ++actives;
            EXPECT_EQ(r.cas, 2);
        }
    EXPECT_EQ(actives, 1);
    for (const cm::RangeeMelee &r : cm::rangees_melees_simples(11))
        EXPECT_FALSE(r.active());

    const cm::RangeeMelee r = cm::rangees_melees_simples(26)[2];
    EXPECT_EQ(r.cas, 0);
    EXPECT_EQ(r.texte(), "6  Triplettes  et  4  Doublettes");
    EXPECT_EQ(r.formule(), QCborArray({6, "Triplettes", 4, "Doublettes"}));
    const cm::Comptes c = cm::comptes_formule(r.cas, r.formule());
    EXPECT_EQ(c.nbT, 6);
    EXPECT_EQ(c.nbD, 4);
    EXPECT_EQ(cm::formation_du_cas(0, c), "Triplettes");
}

TEST(ChoixMelees, Equilibrage)
{
    const QList<std::tuple<QString, int, QString, QString>> cas{
        {"FÉMININ / MASCULIN", 1, "FM", "F"},
        {"TIREUR / MILIEU / POINTEUR", 2, "TMP", "T"},
        {"SANS équilibrage", 3, "SANS", "S"},
        {"SANS", 3, "SANS", "S"},
        {"", 3, "SANS", "S"},
    };
    for (const auto &[texte, choix, type, lettre] : cas) {
        EXPECT_EQ(cm::choix_equilibrage(texte), choix) << qPrintable(texte);
        EXPECT_EQ(cm::type_melees(texte), type) << qPrintable(texte);
        EXPECT_EQ(cm::lettre_equilibrage(texte), lettre) << qPrintable(texte);
    }
}

TEST(ChoixMelees, PropositionsMeleesTournantes)
{
    // 11 players: the 4-team triplettes row cannot lead to SUITE, the 5-team doublettes row can.
    const PropositionsMT t11 = cm::propositions_MT_T(11);
    const auto c1 = cm::choix_MT("T", 0, t11[0]);
    ASSERT_TRUE(c1);
    EXPECT_EQ(std::make_tuple(c1->nbT, c1->nbD, c1->JI), std::make_tuple(3, 1, 0));
    EXPECT_FALSE(c1->suffisant());
    const auto c2 = cm::choix_MT("D", 1, cm::propositions_MT_D(11)[1]);
    ASSERT_TRUE(c2);
    EXPECT_EQ(std::make_tuple(c2->nbD, c2->nbT), std::make_tuple(4, 1));
    EXPECT_TRUE(c2->suffisant());
    EXPECT_EQ(c2->formation(), "Triplettes");
    // 13 players: 4 triplettes and one isolated player.
    const auto c3 = cm::choix_MT("T", 2, cm::propositions_MT_T(13)[2]);
    ASSERT_TRUE(c3);
    EXPECT_EQ(c3->comptes(), QList<int>({4, 0, 1}));
    EXPECT_TRUE(c3->suffisant());
    EXPECT_EQ(c3->formation(), "Triplettes");
    // Ten players or fewer: placeholders, nothing to choose.
    for (const PropositionMT &p : cm::propositions_MT_D(10))
        EXPECT_FALSE(cm::choix_MT("D", 0, p));
}

TEST(TableForcage, ValideForcageSelonLesCases)
{
    // Triplette formula of 10 triplettes and 2 doublettes: 3 cells a line, two marks allowed.
    const QCborArray formule{10, "Triplettes", 2, "Doublettes"};
    struct Cas
    {
        const char *nom;
        QStringList ligne1;
        bool marque1;
        QStringList ligne2;
        bool marque2;
        bool valide;
    };
    const QList<Cas> cas{
        {"vide", {}, false, {}, false, false},
        {"une triplette", {"A", "B", "C"}, false, {}, false, true},
        {"une doublette", {"A", "B"}, true, {}, false, true},
        {"doublette incomplète", {"A", "B"}, false, {}, false, false},
        {"seconde commencée", {"A", "B", "C"}, false, {"D"}, false, false},
        {"deux triplettes", {"A", "B", "C"}, false, {"D", "E", "F"}, false, true},
        {"seconde vide marquée", {"A", "B", "C"}, false, {}, true, true},
    };
    for (const Cas &c : cas) {
        TableForcage t(0, formule);
        if (c.marque2) {
            EXPECT_TRUE(t.clic(1, 2)) << c.nom;
        }
        if (c.marque1) {
            EXPECT_TRUE(t.clic(0, 2)) << c.nom;
        }
        for (const QString &n : c.ligne1)
            t.place(n, "grey30");
        for (const QString &n : c.ligne2)
            t.place(n, "grey30");
        EXPECT_EQ(t.determine_state_Button_valide_forcage_suite(), c.valide) << c.nom;
    }
}

TEST(TableForcage, MarquesEtNoms)
{
    // Quadrettes with one triplette: one mark, removed by a double click only.
    TableForcage q(4, {7, "Quadrettes", 1, "Triplette"});
    EXPECT_EQ(q.nb_cases(), 4);
    EXPECT_TRUE(q.clic(0, 3));
    EXPECT_FALSE(q.clic(0, 3));
    EXPECT_FALSE(q.clic(1, 3)); // the one mark allowed is taken
    EXPECT_TRUE(q.double_clic(0, 3));
    EXPECT_TRUE(q.lignes()[0][3].libre());

    // A name is placed once only; a full table places nothing.
    TableForcage d(2, {6, "Doublettes", 0, "Triplette"});
    EXPECT_EQ(d.nb_cases(), 2);
    EXPECT_FALSE(d.clic(0, 1));
    EXPECT_EQ(d.place("A", "red"), TableForcage::Placement::Place);
    EXPECT_EQ(d.place("A", "red"), TableForcage::Placement::DejaUtilise);
    EXPECT_FALSE(d.determine_state_Button_valide_forcage_suite());
    d.place("B", "grey30");
    EXPECT_TRUE(d.determine_state_Button_valide_forcage_suite());
    d.place("C", "grey30");
    EXPECT_FALSE(d.determine_state_Button_valide_forcage_suite());
    d.place("D", "grey30");
    EXPECT_EQ(d.place("E", "grey30"), TableForcage::Placement::Plein);
    EXPECT_TRUE(d.determine_state_Button_valide_forcage_suite());
    d.double_clic(0, 0); // removing a name of line 1 makes it incomplete
    EXPECT_FALSE(d.determine_state_Button_valide_forcage_suite());
    d.raz();
    EXPECT_TRUE(d.vide());

    // Doublettes with one triplette: both lines open as doublettes, line 1's mark fixed.
    TableForcage d1(2, {7, "Doublettes", 1, "Triplette"});
    EXPECT_EQ(d1.lignes()[0][2].fond, TableForcage::INTERDIT_STRICTE);
    EXPECT_EQ(d1.lignes()[1][2].fond, TableForcage::INTERDIT_SIMPLE);
    EXPECT_FALSE(d1.double_clic(0, 2));
    EXPECT_TRUE(d1.double_clic(1, 2));
}

TEST(ChoixMelees, PlanDesRetardatairesPlaceChacun)
{
    // (late players, teams with a free place, team size, second size) ->
    // places taken, sizes of the new teams; nullopt: someone would be left out.
    struct Cas
    {
        int n, incompletes, taille, seconde;
        std::optional<std::pair<int, QList<int>>> attendu;
    };
    const QList<Cas> table{
        {1, 1, 3, 2, {{1, {}}}},
        {2, 1, 3, 2, {{0, {2}}}},     // one in the free place would leave one alone
        {3, 1, 3, 2, {{1, {2}}}},     // the free place first, then a doublette
        {4, 1, 3, 2, {{1, {3}}}},
        {5, 0, 3, 2, {{0, {3, 2}}}},
        {4, 3, 3, 2, {{2, {2}}}},     // three places and one alone: two places and a doublette
        {1, 0, 3, 2, std::nullopt},
        {1, 0, 3, 0, std::nullopt},
        {3, 0, 2, 3, {{0, {3}}}},     // doublettes first, a triplette for three
        {7, 0, 4, 3, {{0, {4, 3}}}},
        {0, 2, 3, 2, {{0, {}}}},
    };
    for (const Cas &c : table) {
        const cm::PlanTardifs p = cm::plan_tardifs(c.n, c.incompletes, c.taille, c.seconde);
        EXPECT_EQ(p.possible, c.attendu.has_value()) << c.n << " " << c.incompletes;
        if (p.possible && c.attendu) {
            EXPECT_EQ(p.places, c.attendu->first) << c.n << " " << c.incompletes;
            EXPECT_EQ(p.tailles_nouvelles, c.attendu->second) << c.n << " " << c.incompletes;
        }
    }
    EXPECT_EQ(cm::taille_seconde(0), 2);
    EXPECT_EQ(cm::taille_seconde(3), 3);
    EXPECT_EQ(cm::taille_seconde(5), 3);
}

TEST(TableForcage, ComptesRestants)
{
    formation forcees{lineFormation{"0", "A", "B", "C", "", "", "", "", "", "", "", "", "", "", "", "", ""}};
    const cm::Comptes r = forcage_melees::comptes_restants({0, 10, 2}, forcees);
    EXPECT_EQ(std::make_tuple(r.nbQ, r.nbT, r.nbD), std::make_tuple(0, 9, 2));
    forcees.append(lineFormation{"0", "D", "E", "F", "G", "", "", "", "", "", "", "", "", "", "", "", ""});
    EXPECT_THROW(forcage_melees::comptes_restants({0, 10, 2}, forcees), CarreauError);
}

class SuiteMelees : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        DefinitionTest d;
        d.composition = definitions_concours::MELEES;
        d.formation = "Triplettes";
        d.equilibrage = "SANS équilibrage";
        prepare_concours(P, d, mode_etape::INSCRIPTIONS);
        Hasard::graine(29);
    }
};

TEST_F(SuiteMelees, MeleeSimpleDe37JoueursAvecDeuxEquipesForceesEtUnePaireIncompatible)
{
    const QList<QStringList> listT = inscriptions(37, 6, 5, 5);
    // The panel: 11 triplettes and 2 doublettes (odd number of teams, case 1).
    const cm::RangeeMelee choix = cm::rangees_melees_simples(37)[3];
    ASSERT_EQ(choix.cas, 1);
    ASSERT_EQ(choix.texte(), "11  Triplettes  et  2  Doublettes");
    cm::enregistre_choix(P, choix);
    EXPECT_EQ(fichiers_inscriptions::lecture_cas_meleesTP_selectionne(P), std::optional<int>(1));

    // Forcing: a triplette J1 J2 J3 and a doublette J4 J5.
    TableForcage table(choix.cas, choix.formule());
    for (const char *n : {"J1", "J2", "J3", "J4", "J5"})
        table.place(n, "grey30");
    EXPECT_FALSE(table.determine_state_Button_valide_forcage_suite());
    ASSERT_TRUE(table.clic(1, 2));
    ASSERT_TRUE(table.determine_state_Button_valide_forcage_suite());
    const formation forcees = table.equipes_forcees(listT);
    ASSERT_EQ(forcees.size(), 2);
    EXPECT_EQ(forcees[0].value(champ_formation::club1), "Club 1");

    const PairesIncompatibles paires(QList<paire_incompatibles>{{"J10", "J11"}});
    const suite_melees::TirageMeleeSimple t = suite_melees::tirage_melee_simple_suite(
        choix.cas, choix.formule(), "SANS équilibrage", listT, forcees, {}, paires);

    ASSERT_EQ(t.equipes.size(), 13);
    EXPECT_TRUE(t.paires_ensemble.isEmpty());
    EXPECT_TRUE(t.non_places.isEmpty());
    EXPECT_TRUE(suite_melees::controle_formation(listT, t.equipes).sain());
    EXPECT_EQ(suite_melees::comptes_par_taille(t.equipes).nbT, 11);
    EXPECT_EQ(suite_melees::comptes_par_taille(t.equipes).nbD, 2);
    bool triplette = false, doublette = false;
    for (int i = 0; i < t.equipes.size(); ++i) {
        const lineFormation &e = t.equipes.at(i);
        EXPECT_EQ(e.value(0), QString::number(i + 1));
        const QStringList noms = noms_de_lineFormation(e);
        triplette |= noms == QStringList{"J1", "J2", "J3"};
        doublette |= noms == QStringList{"J4", "J5"};
        EXPECT_FALSE(noms.contains("J10") && noms.contains("J11")) << qPrintable(noms.join(","));
    }
    EXPECT_TRUE(triplette);
    EXPECT_TRUE(doublette);
    // Nothing stored before the teams are kept; then the teams and the
    // definition's formation.
    EXPECT_FALSE(ValueFile::exists(chemin_formation_melee_simple(P)));
    QCborMap def = definitions_concours::lecture_definitions(P);
    suite_melees::enregistre_tirage_melee_simple(P, def, t);
    EXPECT_EQ(lecture_formation_melee_simple(P), t.equipes);
    EXPECT_EQ(definitions_concours::texte(def, "formation"), "Triplettes");
    EXPECT_EQ(definitions_concours::texte(definitions_concours::lecture_definitions(P), "formation"), "Triplettes");
}

TEST_F(SuiteMelees, LeTirageRefuseUneFormuleQuiNeCorrespondPlusAuxInscrits)
{
    const cm::RangeeMelee choix = cm::rangees_melees_simples(26)[2];
    EXPECT_THROW(suite_melees::tirage_melee_simple_suite(choix.cas, choix.formule(), "SANS", inscriptions(27), {}, {},
                                                         {}),
                 CarreauError);
    EXPECT_FALSE(ValueFile::exists(chemin_formation_melee_simple(P)));
}

TEST_F(SuiteMelees, PaireInseparableSignalee)
{
    // Every pair incompatible: no redraw can split them, and the draw says so.
    QList<QStringList> listT = inscriptions(12);
    const cm::RangeeMelee choix = cm::rangees_melees_simples(12)[4];
    QList<paire_incompatibles> liste;
    for (int i = 1; i <= 12; ++i)
        for (int j = i + 1; j <= 12; ++j)
            liste.append({QStringLiteral("J%1").arg(i), QStringLiteral("J%1").arg(j)});
    const suite_melees::TirageMeleeSimple t = suite_melees::tirage_melee_simple_suite(
        choix.cas, choix.formule(), "SANS", listT, {}, {}, PairesIncompatibles(liste));
    EXPECT_EQ(t.paires_ensemble.size(), 6);
    EXPECT_TRUE(suite_melees::rapport_tirage(t.paires_ensemble, {}).startsWith("Joueurs incompatibles"));
}

TEST_F(SuiteMelees, RetardatairesDUneMeleeSimpleTiree)
{
    formation stockees;
    for (int i = 1; i <= 12; ++i) {
        lineFormation e = nouvelle_lineFormation(i);
        for (int p = 1; p <= 3; ++p)
            e[p] = QStringLiteral("E%1P%2").arg(i).arg(p);
        stockees.append(e);
    }
    enregistre_formation_melee_simple(P, stockees);
    QList<QStringList> tardifs;
    for (int i = 1; i <= 7; ++i)
        tardifs.append(inscription(36 + i, QStringLiteral("T%1").arg(i)));
    QCborMap def = definitions_concours::lecture_definitions(P);
    const suite_melees::EquipesApresCoup a = suite_melees::equipes_apres_coup(P, def, tardifs, 3);
    ASSERT_EQ(a.formation_complete.size(), 14);
    EXPECT_EQ(a.nouvelles[0].value(0), "13");
    EXPECT_EQ(a.nouvelles[1].value(0), "14");
    EXPECT_EQ(a.comptes.nbT, 12);
    EXPECT_EQ(a.formation_definie, "Triplettes");
    // The seventh player makes no team: reported, not dropped silently.
    EXPECT_EQ(a.non_places.size(), 1);
}

namespace {

// The rounds of a rotating mêlée of the players of `listT` as the panel's
// proposal `rangee` of the preference `preference` builds them.
formations_MT tours_MT(const QList<QStringList> &listT, const QString &preference, int rangee)
{
    const int n = int(listT.size());
    const bool T = preference == QLatin1String("T");
    const PropositionsMT propositions = T ? cm::propositions_MT_T(n) : cm::propositions_MT_D(n);
    const auto choix = cm::choix_MT(preference, rangee, propositions[rangee]);
    if (!choix || !choix->suffisant()) {
        ADD_FAILURE() << "proposition refusée";
        return {};
    }
    return calcul_lines_MT_ABC_preferences_T_ou_D::calcul_lines_A_B_C(
        n, choix->comptes(), listT, cm::lettre_equilibrage("FÉMININ / MASCULIN"), T ? "Triplettes" : "Doublettes");
}

} // namespace

TEST_F(SuiteMelees, MeleeTournanteDe26Joueurs)
{
    const QList<QStringList> listT = inscriptions(26, 4, 6, 6);
    const suite_melees::MeleeTournante m = suite_melees::enregistre_melee_tournante(P, tours_MT(listT, "T", 0));

    ASSERT_FALSE(m.parties.isEmpty());
    EXPECT_EQ(m.parties.size(), m.formations.size());
    EXPECT_EQ(m.titres.size(), 3);
    EXPECT_EQ(m.titres[0].size(), 16);
    for (const formation &tour : m.formations)
        EXPECT_TRUE(suite_melees::controle_formation(listT, tour).sain());
    // Stored: the rounds kept and their game lines, round for round.
    EXPECT_EQ(lecture_formation_melees_MT(P), m.formations);
    const tot_datac lu = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(P).lecture_tous_les_datac();
    EXPECT_EQ(lu[0], m.parties);
    // Without the competition's date the rounds are not printed: said, the draw stands.
    EXPECT_EQ(m.avis_pdf, "La date du concours n° 1 est introuvable : le PDF de la formation n'est pas écrit.");
}

namespace {

const char *const RACINE_ENFANT = "CARREAU_ENFANT_MELEE_TOURNANTE";
const QString PDF_CONCOURS = QStringLiteral("Concours 1 du 14-12-2026");

QString concours_1() { return Paths::current().concours(QStringLiteral("CLASSIQUE"), 1); }

// 11 players: 4 doublettes and a triplette, 5 rounds with a bye.
formations_MT tours_de_11() { return tours_MT(inscriptions(11, 3), "D", 1); }

// The registration window's SUITE of a rotating mêlée, then the first write
// of the games-to-points window's opening, its stage: the child's side of the
// crash test below, on the root in RACINE_ENFANT.
void suite_melee_tournante_enfant()
{
    Paths::setCurrent(Paths(QString::fromUtf8(qgetenv(RACINE_ENFANT))));
    // A kill loses nothing that was written, synced or not.
    FichierAtomique::remplace_systeme({{}, [](int) { return 0; }});
    // The same rounds at every run: each child passes the steps of the clean run.
    Hasard::graine(11);
    const suite_melees::MeleeTournante m = suite_melees::enregistre_melee_tournante(concours_1(), tours_de_11());
    ASSERT_EQ(m.avis_pdf, QString());
    mode_etape::enregistre_etape_Parties_a_points(concours_1(), {int(m.parties.size())});
}

TEST_ENFANT_ARRETE(SuiteMeleeTournanteEnfant, tireLesParties, suite_melee_tournante_enfant)

class ArretSuiteMeleeTournante : public ConcoursTemporaire
{
protected:
    ArretSuiteMeleeTournante() : ConcoursTemporaire(Support::Memoire) {}

    // The competition at the registrations, before SUITE; no printout yet.
    void remet_aux_inscriptions()
    {
        // The whole root: the opening of the games writes files of its own there.
        ASSERT_TRUE(QDir(racine()).removeRecursively());
        QDir().mkpath(P);
        DefinitionTest d;
        d.composition = definitions_concours::MELEES;
        d.deroulement = definitions_concours::MELEES_TOURNANTES;
        prepare_concours(P, d, mode_etape::INSCRIPTIONS);
        QStringList dates(15, QStringLiteral(". . /. . /. . . ."));
        dates[0] = QStringLiteral("14/12/2026");
        creneaux::enregistre_list_valeur(QStringLiteral("CLASSIQUE"), creneaux::LIST_DATES, dates);
    }

    // Each stored round has its PDF, which holds every team of that round,
    // its number and its names in order on one line; no PDF of a later round.
    void verifie_pdfs_des_tours()
    {
        const formations_MT tours = lecture_formation_melees_MT(P);
        ASSERT_FALSE(tours.isEmpty());
        const QDir dossier(paths().pdf() + "/" + PDF_CONCOURS);
        for (int k = 0; k < tours.size(); ++k) {
            const QString pdf = dossier.filePath(QStringLiteral("formation Partie%1.pdf").arg(k + 1));
            ASSERT_TRUE(QFile::exists(pdf)) << pdf.toStdString();
            const QStringList lignes = pagesPdf(pdf).join('\n').split('\n');
            for (const lineFormation &e : tours[k]) {
                QString motif = QStringLiteral("^\\s*%1\\b").arg(e.value(champ_formation::numero));
                for (const QString &nom : noms_de_lineFormation(e))
                    motif += QStringLiteral(".*\\b%1\\b").arg(QRegularExpression::escape(nom));
                const QRegularExpression ligne(motif);
                EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(),
                                        [&](const QString &l) { return ligne.match(l).hasMatch(); }))
                    << "partie " << k + 1 << " : " << motif.toStdString();
            }
        }
        EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("formation Partie%1.pdf").arg(tours.size() + 1))));
    }
};

} // namespace

// Killed at any step of the rotating mêlée's SUITE, up to the games window's
// record of its stage, the next start either reopens the registrations, whose
// SUITE draws again, or opens the games: either way the formation PDF of
// every round is there, and it is the round stored.
TEST_F(ArretSuiteMeleeTournante, LesPdfDeLaFormationSontLesToursEnregistresOuQueTombeLArret)
{
    const auto lance = [&](int k) {
        remet_aux_inscriptions();
        return lance_enfant_arrete(suite_melee_tournante_enfant, {{RACINE_ENFANT, racine()}}, k);
    };
    const FinEnfant propre = lance(0);
    ASSERT_FALSE(propre.tue);
    verifie_pdfs_des_tours();
    int aux_inscriptions = 0;
    int aux_parties = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE(QStringLiteral("arrêt à l'étape %1").arg(k).toStdString());
        ASSERT_LT(k, 300);
        const FinEnfant fin = lance(k);
        verifie_arret(fin, k, propre.etapes);
        routage_concours::Ouverture o;
        ASSERT_NO_THROW(o = routage_concours::prepare_suite_concours(QStringLiteral("CLASSIQUE"), 1,
                                                                     {QStringLiteral("Club Test"), QString()},
                                                                     Effaceur::systeme()));
        if (o.route.ecran == routage_concours::Ecran::Inscriptions) {
            ++aux_inscriptions;
            // The organizer picks a proposal again and presses SUITE.
            const suite_melees::MeleeTournante m = suite_melees::enregistre_melee_tournante(P, tours_de_11());
            EXPECT_EQ(m.avis_pdf, QString());
        } else {
            ASSERT_EQ(o.route.ecran, routage_concours::Ecran::Parties_a_points);
            ++aux_parties;
        }
        verifie_pdfs_des_tours();
        if (!fin.tue || HasFailure())
            break;
    }
    EXPECT_GT(aux_inscriptions, 0);
    EXPECT_GT(aux_parties, 0);
}

} // namespace fichier_MeleesTest
