/*
 * Tests the points window's menu bar, its late-change entries, when the ranking may open, the
 * notes under the buttons, and the switches held by Etat_points. The first tests feed tables of
 * cases to functions that take only a kind, a composition, flags or game lines, and compare what
 * comes back. The SwitchesPoints tests draw a temporary competition with tire, open an Etat_points
 * on it, flip a setting, and then check both the game lines in memory and what stockes or a
 * reopened Etat_points reads back from the store. The helpers boutons and entrees flatten a bar
 * into button texts and one button's entry texts.
 */
#include "common/ValueFile.h"
#include "points_window/apres_coup_points.h"
#include "points_window/concours_points.h"
#include "points_window/demande_resultats.h"
#include "points_window/etat_points.h"
#include "points_window/fichiers_points.h"
#include "points_window/menus_points.h"
#include "points_window/notes_menus_points.h"
#include "stores/definitions_concours.h"
#include "support/RacineTemporaire.h"

#include <gtest/gtest.h>

namespace fichier_MenusPointsTest {

using namespace concours_points;
namespace def = definitions_concours;

namespace {

// Keeps the buttons in bar order, so a comparison with an expected list checks their order as well
// as their names.
QStringList boutons(const QList<menus_points::Bouton> &barre)
{
    QStringList l;
    for (const auto &b : barre)
        l.append(b.texte);
    return l;
}

// Takes the entries of the first button whose text matches exactly, spaces included, as with "
// Jeux ".
QStringList entrees(const QList<menus_points::Bouton> &barre, const QString &bouton)
{
    for (const auto &b : barre)
        if (b.texte == bouton) {
            QStringList l;
            for (const auto &e : b.entrees)
                l.append(e.texte);
            return l;
        }
    // The "<absent>" sentinel makes a missing button fail against any expected list, even an empty
    // one.
    return {"<absent>"};
}

} // namespace

// Each case is a kind, a composition and whether a knock-out continuation exists. In these cases
// "Réf au Tirage" appears only with "Choisies", "Points" only for X_points with no continuation
// yet, and a continuation removes both "Points" and "Suite en ÉLIMINATION".
TEST(MenusPoints, theBarOfEachKind)
{
    const QString choisies = "Choisies", melees = "Mêlées";
    struct Cas
    {
        GenrePoints genre;
        QString composition;
        bool a_elimin;
        QStringList boutons;
    } cas[] = {
        {GenrePoints::X_points, choisies, false,
         {"Après coup", "Banque", "Réf au Tirage", "Points", " Jeux ", "Consultation", "Concours", "Imprimer",
          "Résultats", "Suite en ÉLIMINATION", "Quitter"}},
        {GenrePoints::X_points, melees, false,
         {"Après coup", "Banque", "Points", " Jeux ", "Consultation", "Concours", "Imprimer", "Résultats",
          "Suite en ÉLIMINATION", "Quitter"}},
        {GenrePoints::X_points, choisies, true,
         {"Après coup", "Banque", "Réf au Tirage", " Jeux ", "Consultation", "Concours", "Imprimer", "Résultats",
          "Quitter"}},
        {GenrePoints::Marathon, choisies, false,
         {"Après coup", "Déf. Points", "Banque", "Réf au Tirage", " Jeux ", "Affiche Clubs", "Consultation",
          "Concours", "Imprimer", "Résultats", "Quitter"}},
        {GenrePoints::Jeu_de_cartes, choisies, false,
         {"Après coup", "Banque", "Réf au Tirage", " Jeux ", "Consultation", "Concours", "Imprimer", "Résultats",
          "Quitter"}},
        {GenrePoints::Jeu_de_cartes, melees, false,
         {"Après coup", "Banque", " Jeux ", "Consultation", "Concours", "Imprimer", "Résultats", "Quitter"}},
        {GenrePoints::Melees_tournantes, melees, false,
         {"Après coup", "Banque", " Jeux ", "Consultation", "Concours", "Imprimer", "Résultats", "Quitter"}},
    };
    for (const Cas &c : cas) {
        const auto barre = menus_points::barre(c.genre, c.composition, c.a_elimin);
        // The streamed values name the failing case in the test output.
        EXPECT_EQ(boutons(barre), c.boutons) << int(c.genre) << qPrintable(c.composition) << c.a_elimin;
        // Consultation offers FORMATION only when the composition is not "Choisies".
        EXPECT_EQ(entrees(barre, "Consultation"), c.composition == choisies ? QStringList({"INSCRIPTIONS"})
                                                                            : QStringList({"INSCRIPTIONS", "FORMATION"}));
    }
    const auto x = menus_points::barre(GenrePoints::X_points, choisies, false);
    EXPECT_EQ(entrees(x, "Réf au Tirage"), QStringList({"Un nom seul", "Equipe n°"}));
    EXPECT_EQ(entrees(x, "Points"),
              QStringList({"LES POINTS SONT PRIS EN COMPTE", "LES POINTS NE SONT PAS PRIS EN COMPTE"}));
    // The empty fourth text is part of the expected list, so the entry count and positions matter.
    EXPECT_EQ(entrees(x, " Jeux "), QStringList({"OUI", "NON", "AIDE", "", " OK  "}));
    for (const auto &b : x) {
        if (b.texte == " Jeux ") {
            // Only the last " Jeux " entry, " OK  ", is checked for its cascade.
            EXPECT_EQ(b.entrees.last().cascade, "RENUMÉROTATION DES JEUX  ");
        }
    }
    EXPECT_EQ(entrees(x, "Résultats"), QStringList({"DU TOUR N°1 JUSQU'AU TOUR COURANT", "Aide"}));
    EXPECT_EQ(entrees(x, "Suite en ÉLIMINATION"), QStringList({"À PARTIR DU TOUR SUIVANT", "Aide"}));
    EXPECT_EQ(entrees(x, "Quitter"), QStringList({" QUITTER"}));
    EXPECT_EQ(entrees(menus_points::barre(GenrePoints::Marathon, choisies, false), "Déf. Points"),
              QStringList({"DÉTERMINE POINTS POUR CLASSEMENT"}));
    EXPECT_EQ(entrees(menus_points::barre(GenrePoints::Marathon, choisies, false), "Affiche Clubs"),
              QStringList({"LES CLUBS SERONT AFFICHÉS", "LES CLUBS NE SERONT PAS AFFICHÉS"}));
    EXPECT_EQ(entrees(x, "Imprimer"), QStringList({"IMPRIMER depuis un fichier PDF ", "IMPRIMER direct "}));
}

// The redraw confirmation is expected as the last entry of "Après coup" for every kind. For
// Melees_tournantes, the fourth argument to barre decides whether the single-name entry replaces
// RETARDATAIRES or whether the confirmation stands alone.
TEST(MenusPoints, lateChangesByKindTheNewDrawOnlyBehindItsConfirmation)
{
    const QString redraw = " ATTENTION LE TIRAGE SERA REFAIT et je VALIDE";
    const QString retardataires = "RETARDATAIRES", un_nom = "ADJONCTION D'UN SEUL NOM À UNE UNIQUE DOUBLETTE";
    struct Cas
    {
        GenrePoints genre;
        QString composition;
        bool ajout_un_nom;
        QStringList entrees;
    } cas[] = {
        {GenrePoints::X_points, "Choisies", false, {retardataires, redraw}},
        {GenrePoints::X_points, "Mêlées", false, {retardataires, redraw}},
        {GenrePoints::Marathon, "Choisies", false, {retardataires, redraw}},
        {GenrePoints::Jeu_de_cartes, "Mêlées", false, {retardataires, redraw}},
        {GenrePoints::Melees_tournantes, "Mêlées", true, {un_nom, redraw}},
        {GenrePoints::Melees_tournantes, "Mêlées", false, {redraw}},
    };
    for (const Cas &c : cas) {
        const auto barre = menus_points::barre(c.genre, c.composition, false, c.ajout_un_nom);
        EXPECT_EQ(entrees(barre, "Après coup"), c.entrees) << int(c.genre) << c.ajout_un_nom;
        // The confirmation alone starts the new draw: it stands in the cascade, never in the drop-down.
        const menus_points::Entree &e = barre.first().entrees.last();
        EXPECT_EQ(e.nom, "action_nouveau_tirage");
        EXPECT_EQ(e.cascade, "RETOUR AUX INSCRIPTIONS AVEC NOUVEAU TIRAGE");
        // Every entry except the last must have an empty cascade.
        for (const menus_points::Entree &autre : barre.first().entrees.mid(0, barre.first().entrees.size() - 1))
            EXPECT_TRUE(autre.cascade.isEmpty());
    }
}

TEST(MenusPoints, lateTeamsAreRefusedWhileALaterRoundHoldsAResultTheyWouldRedraw)
{
    // A bye is a game whose team B is IMPAIR.
    const auto partie = [](const QString &rA, bool bye) {
        datac p = nouveau_datac(champ::NB_POINTS);
        p[champ::numEqA] = "1";
        p[champ::numEqB] = bye ? IMPAIR : "2";
        p[champ::rA] = rA;
        return p;
    };
    // A round whose only result is the bye's "G" counts as free.
    const tour_datac libre{partie("", false), partie("G", true)};
    struct Cas
    {
        ligne_datac lettre_A;
        // Rounds here are numbered from 1, as in the message. In the second case the "P" result
        // sits in the third round (index 2), so the refusal names "tour n° 3". Bye results never
        // cause a refusal, and an empty letter is allowed.
        int tour_refuse; // 0: allowed
    } cas[] = {
        {{libre, libre, libre}, 0},
        {{libre, {partie("", false), partie("G", true)}, {partie("P", false), partie("G", true)}}, 3},
        {{libre, {partie("G", false)}, libre}, 2},
        {{}, 0},
    };
    for (const Cas &c : cas) {
        const QString refus = apres_coup_points::refus_retardataires(c.lettre_A);
        EXPECT_EQ(refus.isEmpty(), c.tour_refuse == 0) << refus.toStdString();
        if (c.tour_refuse) {
            EXPECT_TRUE(refus.contains(QStringLiteral("tour n° %1").arg(c.tour_refuse))) << refus.toStdString();
        }
    }
}

// Called with round index 3, the result gives tour_max 4, and the elimination flag is echoed back.
// In these cases X_points and Jeu_de_cartes open nothing while a game still lacks rA. Marathon
// opens the table even then. Melees_tournantes opens the results window, but not when score_max is
// empty.
TEST(MenusPoints, theRankingOpensByKindOnceTheShownRoundAllows)
{
    using demande_resultats::Fenetre;
    datac decidee = nouveau_datac(champ::NB_POINTS);
    decidee[champ::rA] = "G";
    const datac attendue = nouveau_datac(champ::NB_POINTS);
    const tour_datac complet{decidee, decidee}, incomplet{decidee, attendue};
    struct Cas
    {
        GenrePoints genre;
        tour_datac tour;
        QString score_max;
        Fenetre fenetre;
    } cas[] = {
        {GenrePoints::X_points, complet, "13", Fenetre::Tableau},
        {GenrePoints::X_points, incomplet, "13", Fenetre::Aucune},
        {GenrePoints::Jeu_de_cartes, incomplet, "1200", Fenetre::Aucune},
        {GenrePoints::Marathon, incomplet, "13", Fenetre::Tableau},
        {GenrePoints::Melees_tournantes, incomplet, "13", Fenetre::Resultats},
        {GenrePoints::Melees_tournantes, complet, "", Fenetre::Aucune},
    };
    for (const Cas &c : cas) {
        const auto d = demande_resultats::affiche_resultat(c.genre, c.tour, 3, true, c.score_max, "6");
        EXPECT_EQ(d.fenetre, c.fenetre) << int(c.genre);
        EXPECT_EQ(d.tour_max, 4);
        EXPECT_TRUE(d.elimination);
        // A message comes back exactly when no window opens.
        EXPECT_EQ(d.message.isEmpty(), c.fenetre != Fenetre::Aucune);
    }
    // The incomplete round has one game with an empty rA, so the message counts one result still
    // to enter.
    EXPECT_EQ(demande_resultats::affiche_resultat(GenrePoints::X_points, incomplet, 0, false, "13", "6").message,
              "Il reste 1 résultat à saisir dans ce tour.");
}

TEST(MenusPoints, theNotesUnderTheButtons)
{
    datac partie = nouveau_datac(champ::NB_POINTS);
    partie[champ::numEqA] = "1";
    partie[champ::numEqB] = "2";
    datac bye = partie;
    bye[champ::numEqB] = IMPAIR;
    bye[champ::rA] = "G";
    datac decidee = partie, sans_equipe = partie;
    decidee[champ::rA] = "G";
    sans_equipe[champ::numEqB] = "";
    using notes_menus_points::verifie_tous_les_nom_presents_et_aucun_resultat_valide;
    // The bye already holds "G" yet the answer stays "normal", so only results of real games
    // count. A decided game or a missing team B gives "disabled".
    EXPECT_EQ(verifie_tous_les_nom_presents_et_aucun_resultat_valide({partie, bye}), "normal");
    EXPECT_EQ(verifie_tous_les_nom_presents_et_aucun_resultat_valide({decidee, bye}), "disabled");
    EXPECT_EQ(verifie_tous_les_nom_presents_et_aucun_resultat_valide({partie, sans_equipe}), "disabled");

    struct Cas
    {
        QString bouton;
        notes_menus_points::Etat etat;
        // A "-" marks a case where note returns nothing. For fileMenu_affiche_clubs the note
        // echoes the "OUI" setting given in the state.
        QString note; // "-": none
    } cas[] = {
        {"fileMenu_jeu_numerotes", {{partie, bye}, true, "NON", 1}, "-"},
        {"fileMenu_jeu_numerotes", {{decidee, bye}, true, "NON", 0}, " Modification impossible "},
        {"menu_Def_Points", {{partie}, true, "NON", 1}, "Aucun résultat ne doit être validé"},
        {"fileMenu_Points", {{partie}, true, "NON", 1}, "-"},
        {"fileMenu_Points", {{decidee}, false, "NON", 0}, "Modification impossible"},
        {"fileMenu_affiche_clubs", {{partie}, true, "OUI", 1}, "OUI"},
        {"menu_Suite_elimination", {{partie}, true, "NON", 1}, "Il faut Nombre de résultats attendus: 0"},
        {"menu_Suite_elimination", {{decidee}, true, "NON", 0}, "-"},
        {"menu_Banque", {{partie}, true, "NON", 1}, "-"},
    };
    for (const Cas &c : cas) {
        const auto n = notes_menus_points::note(c.bouton, c.etat);
        EXPECT_EQ(n ? n->texte : QString("-"), c.note) << qPrintable(c.bouton);
    }
}

namespace {

// The fixture supplies P, the temporary competition path that tire and Etat_points use.
class SwitchesPoints : public ConcoursTemporaire
{
};

} // namespace

TEST_F(SwitchesPoints, drawReferenceRewritesLetterAAndIsSavedWithTheDefinition)
{
    const Tirage t = tire(P, X_POINTS, 7);
    {
        Etat_points etat(P, t.tot, t.titres);
        EXPECT_FALSE(etat.change_ref_au_tirage(def::EQUIPE_NUM)); // in force already
        // Switching to "Un nom seul" rewrites both reference columns of letter A. Side A takes the
        // first name, and side B takes the first name or IMPAIR for the bye.
        EXPECT_TRUE(etat.change_ref_au_tirage("Un nom seul"));
        for (const tour_datac &tour : etat.tot_list_datac_parties().at(0))
            for (const datac &p : tour) {
                EXPECT_EQ(p[champ::ref_au_tirageA].trimmed(), p[champ::nom1A].trimmed());
                EXPECT_EQ(p[champ::ref_au_tirageB].trimmed(), est_IMPAIR(p) ? IMPAIR : p[champ::nom1B].trimmed());
            }
        // The rewrite must already be stored, because reopening below reads only from P.
        EXPECT_TRUE(stockes(P).at(0) == etat.tot_list_datac_parties().at(0));
    }
    // The first Etat_points has left scope, so this one sees only what was stored, including the
    // reference setting.
    Etat_points rouvert(P);
    EXPECT_EQ(rouvert.ref_au_tirage(), "Un nom seul");
    EXPECT_TRUE(rouvert.change_ref_au_tirage(def::EQUIPE_NUM));
    const datac &p = rouvert.tour(0, 0).at(0);
    // The team-number reference is "Equipe n° " followed by the team number.
    EXPECT_EQ(p[champ::ref_au_tirageA].trimmed(), "Equipe n° " + p[champ::numEqA].trimmed());
}

TEST_F(SwitchesPoints, numberedLanesRefusedOnceAResultIsInLeaveTheSettingAsItWas)
{
    const Tirage t = tire(P, X_POINTS, 7);
    {
        Etat_points etat(P, t.tot, t.titres);
        EXPECT_TRUE(etat.change_jeux_numerotes(true, 0, 0));
        EXPECT_TRUE(etat.jeux_numerotes());
        // change applies the lambda and receives the changed games, keyed by letter and round,
        // here game 0 of letter 0, round 0.
        etat.change([](tot_datac &tot) {
            tot[0][0][0][champ::rA] = "G";
            tot[0][0][0][champ::rB] = "P";
            return fichiers_datac::dico_cc_tour_t{{{0, 0}, {0}}};
        });
        // Switching lanes off is still accepted after a result.
        EXPECT_TRUE(etat.change_jeux_numerotes(false, 0, 0));
        // A refused "OUI" leaves "NON" in force.
        EXPECT_FALSE(etat.change_jeux_numerotes(true, 0, 0));
        EXPECT_FALSE(etat.jeux_numerotes());
        // The points switch may not change either once a result is in.
        EXPECT_FALSE(etat.change_points_en_compte(false, 0));
    }
    // The definitions file, read after the window state is gone, still holds "NON".
    EXPECT_EQ(def::texte(def::lecture_definitions(P), def::cle::jeuxnumerotes), "NON");
}

// Seven teams force a bye. Turning scores off from round index 1 leaves the bye points of round 0
// unchanged and empties them in every later round. Turning scores back on refills the round 1 bye
// with 13 to 6.
TEST_F(SwitchesPoints, scoresNotCountedEmptyTheByeScoresFromTheShownRoundOn)
{
    const Tirage t = tire(P, X_POINTS, 7);
    Etat_points etat(P, t.tot, t.titres);
    ASSERT_TRUE(etat.ya_IMPAIR());
    EXPECT_TRUE(etat.change_points_en_compte(false, 1));
    EXPECT_EQ(etat.points_en_compte(), false);
    EXPECT_FALSE(fichiers_points::lecture_points_en_compte(P));
    EXPECT_EQ(etat.tour(0, 0).last()[champ::pointA], t.tot[0][0].last()[champ::pointA]);
    for (int r = 1; r < etat.nb_tours(0); ++r)
        EXPECT_EQ(etat.tour(0, r).last()[champ::pointA] + etat.tour(0, r).last()[champ::pointB], "");
    EXPECT_TRUE(etat.change_points_en_compte(true, 1));
    EXPECT_EQ(etat.tour(0, 1).last()[champ::pointA], "13");
    EXPECT_EQ(etat.tour(0, 1).last()[champ::pointB], "6");
    EXPECT_TRUE(stockes(P).at(0) == etat.tot_list_datac_parties().at(0));
}

} // namespace fichier_MenusPointsTest
