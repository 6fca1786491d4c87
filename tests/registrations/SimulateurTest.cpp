/*
 * Checks that the registration simulator builds teams of distinct players, capped by the list it
 * draws from and coloured by the T/P letter. It also checks that a registration state takes a
 * simulation only when no real registrations are stored, and that a simulation list can be built
 * from a member bank. The rest covers the delivered simulation list, and the name search with its
 * prefix match, Œ/OE folding and grid placement.
 */
#include "banks/creation_bd_simulation.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "registrations/concours_inscriptions.h"
#include "registrations/recherche_nom.h"
#include "registrations/simulateur.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QSet>

namespace fichier_SimulateurTest {

namespace {

// Builds n rows of 17 empty strings with a name at 1, a sex at 3 (M for even i), a T/P/empty
// letter at 4 cycling on i%3, and one of seven clubs at 11. For example, i=4 gives "NOM4 PRENOM",
// M, P, "CLUB 4".
QList<QStringList> liste_fictive(int n)
{
    QList<QStringList> l;
    for (int i = 0; i < n; ++i) {
        QStringList r(17, QString(""));
        r[1] = QStringLiteral("NOM%1 PRENOM").arg(i);
        r[3] = i % 2 ? "F" : "M";
        r[4] = i % 3 == 0 ? "T" : i % 3 == 1 ? "P" : "";
        r[11] = QStringLiteral("CLUB %1").arg(i % 7);
        l.append(r);
    }
    return l;
}

// Fixes ref_a_linscription to "Tous les noms", so each case differs only in composition, formation
// and balancing.
ConfigInscriptions config(const QString &composition, const QString &formation, const QString &equilibrage)
{
    ConfigInscriptions c;
    c.composition = composition;
    c.formation = formation;
    c.equilibrage = equilibrage;
    c.ref_a_linscription = "Tous les noms";
    return c;
}

TEST(Simulateur, EquipesDeJoueursDistinctsBrideesParLaListe)
{
    // A fixed seed makes the draw repeatable, so exact counts and the values of single lines can
    // be asserted.
    Hasard::graine(7);
    const auto quadrettes = config("Choisies", "Quadrettes", "");
    simulateur::Simulation s = simulateur::calcul_simulation(12000, liste_fictive(40000), quadrettes);
    // Asking for 12000 quadrettes yields 9999 lines, yet the list flag stays false, so this cap is
    // not put down to the 40000-name list.
    ASSERT_EQ(s.lignes.size(), 9999);
    QSet<QString> noms;
    for (const QStringList &l : s.lignes)
        for (int x = 1; x <= 4; ++x)
            noms.insert(l.at(x));
    // 9999 lines × 4 players = 39996 distinct names, so no player is used twice.
    EXPECT_EQ(noms.size(), 39996);
    EXPECT_EQ(s.lignes.at(24).at(0), "25");
    EXPECT_EQ(s.lignes.at(0).at(7), "grey30");
    EXPECT_TRUE(s.lignes.at(0).at(21).isEmpty()); // no licence, no paid mark
    EXPECT_FALSE(s.bride_par_la_liste);

    // A short list makes as many teams as it can, and says so.
    s = simulateur::calcul_simulation(10, liste_fictive(25), quadrettes);
    // 25 names fill 6 quadrettes (24 players), leaving one over, and the flag reports the
    // shortfall.
    EXPECT_EQ(s.lignes.size(), 6);
    EXPECT_TRUE(s.bride_par_la_liste);

    // A mêlée by shooter / pointer: colours from the T/P letter.
    s = simulateur::calcul_simulation(300, liste_fictive(300), config("Mêlées", "Triplettes", "TIREUR / MILIEU / POINTEUR"));
    for (const QStringList &l : s.lignes) {
        // The player's source row is found in dico_joueurs by the name at 1, so the colour at 7
        // and the club at 11 can be checked against it.
        const QStringList r = ValueFile::toStringList(s.dico_joueurs.value(l.at(1)));
        const QString attendu = r.at(4) == "T" ? "blue" : r.at(4) == "P" ? "darkorange" : "grey30";
        EXPECT_EQ(l.at(7), attendu);
        EXPECT_EQ(l.at(11), r.at(11));
    }
}

class SimulateurEtat : public ConcoursTemporaire
{
};

TEST_F(SimulateurEtat, RemplaceUneListeVideEtJamaisDeVraiesInscriptions)
{
    prepare_concours(P, {.composition = "Mêlées"});
    auto etat = ouvre_etat(P);
    // Uses the stored competition's config, so the simulated lines match its "Mêlées" composition.
    const auto s = simulateur::calcul_simulation(25, liste_fictive(100), etat->config());
    ResultatOperation r = etat->remplace_par_simulation(s.lignes, s.dico_joueurs, s.dico_Eq_tousjoueurs);
    ASSERT_TRUE(r.fait) << qPrintable(r.erreur);
    EXPECT_EQ(lignes_stockees(P).size(), 25);
    EXPECT_EQ(etat->nb_impayes(), 25);
    EXPECT_EQ(ValueFile::read(fichiers_inscriptions::chemin_non_simulee(P)).toString(), "");
    EXPECT_EQ(ValueFile::read(fichiers_inscriptions::chemin_dico_joueurs(P)).toMap().size(), 25);

    // Real registrations: refused, nothing written.
    QFile::remove(fichiers_inscriptions::chemin_INSCRIPTIONS(P));
    stocke_lignes(P, {ligne_test(1, {"VRAI JOUEUR"})});
    etat = ouvre_etat(P);
    r = etat->remplace_par_simulation(s.lignes, s.dico_joueurs, s.dico_Eq_tousjoueurs);
    EXPECT_FALSE(r.fait);
    EXPECT_EQ(lignes_stockees(P).size(), 1);
    EXPECT_EQ(lignes_stockees(P).at(0).at(1), "VRAI JOUEUR");
}

TEST_F(SimulateurEtat, ListeDeSimulationConstruiteDUneBanque)
{
    Hasard::graine(3);
    banque_adherents banque;
    for (int i = 0; i < 10; ++i) {
        lineAdherent l = nouvelle_lineAdherent();
        l.met(champ_adherent::nom, QStringLiteral("NOM%1").arg(i));
        l.met(champ_adherent::prenom, i % 2 ? QStringLiteral("ANNE") : QStringLiteral("LUC"));
        l.met(champ_adherent::Sexe, i % 2 ? QStringLiteral("F") : QStringLiteral("M"));
        l.met(champ_adherent::Naissance, QStringLiteral("01/01/19%1").arg(50 + i));
        l.met(champ_adherent::Nom_Club, QStringLiteral("CLUB%1").arg(i));
        banque.append(l);
    }
    const QList<QStringList> liste = simulation::creation_bd_simulation(banque);
    // With 3 members the result is empty (see the last check).
    ASSERT_EQ(liste.size(), 8); // 10 rounded down to a multiple of 4
    for (const QStringList &l : liste) {
        ASSERT_EQ(l.size(), 17);
        // The first name alternates LUC/ANNE in step with the sex, so a name ending in ANNE must
        // come out F.
        EXPECT_EQ(l.at(3), l.at(1).endsWith("ANNE") ? "F" : "M"); // the sex of the first name
        EXPECT_TRUE(l.at(4) == "T" || l.at(4) == "P" || l.at(4).isEmpty());
    }
    EXPECT_TRUE(simulation::creation_bd_simulation(banque.mid(0, 3)).isEmpty());

}

TEST(ListeDeSimulationLivree, ServeNeufMilleNeufCentQuatreVingtDixNeufQuadrettes)
{
    const QCborArray livree =
        ValueFile::read(cheminJoint(Paths::defaultAssetsDir(), "list_inscrits_simulation.pickle")).toArray();
    // 39996 is the 9999 quadrettes × 4 that the simulator can draw; the set below requires every
    // name to be unique.
    ASSERT_GE(livree.size(), 39996);
    QSet<QString> noms;
    for (const QCborValue &v : livree) {
        const QStringList l = ValueFile::toStringList(v);
        ASSERT_EQ(l.size(), 17);
        noms.insert(l.at(1));
    }
    EXPECT_EQ(noms.size(), livree.size());
}

TEST(RechercheNom, NomsQuiCommencentParLeTexteTriesEtPlaceDansLaGrille)
{
    const QList<QStringList> listT{
        ligne_test(1, {"MARTIN", "BERNARD", "BERTRAND"}),
        ligne_test(2, {"DUPONT", "BERGER", ""}),
        ligne_test(3, {QString(25, '='), QString(25, '=')}),
        ligne_test(4, {" BERNARD", "X", ""}),
        ligne_test(5, {"ROBERT", "", ""}),
    };
    // Searches 3 name columns for "BER". ROBERT, which only contains it, and the row of '=' signs
    // are left out.
    const auto t = recherche_nom::init_list_pour_recherche_nom(listT, 3, "BER");
    QStringList noms;
    QList<int> index;
    for (const auto &x : t) {
        noms.append(x.nom);
        index.append(x.index);
    }
    // Sorted by name, so the leading space puts " BERNARD" first. Each index is the row's position
    // in listT.
    EXPECT_EQ(noms, QStringList({" BERNARD", "BERGER", "BERNARD"})); // one per line, its first match
    EXPECT_EQ(index, QList<int>({3, 1, 0}));
    EXPECT_TRUE(recherche_nom::init_list_pour_recherche_nom(listT, 3, "").isEmpty());
    // "Œ" and "OE" find the same names.
    const QList<QStringList> ligatures{ligne_test(1, {"ŒUVRAY", "OEUVRE", ""}), ligne_test(2, {"COEUR", "ŒDIPE", ""})};
    for (const QString &t : {QStringLiteral("OEUV"), QStringLiteral("ŒUV")}) {
        const auto l = recherche_nom::init_list_pour_recherche_nom(ligatures, 3, t);
        ASSERT_EQ(l.size(), 1) << qPrintable(t);
        EXPECT_EQ(l.first().nom, "ŒUVRAY") << qPrintable(t);
    }
    // The folding also applies after the first letter: "CŒ" finds COEUR.
    EXPECT_EQ(recherche_nom::init_list_pour_recherche_nom(ligatures, 3, "CŒ").size(), 1);
    // The text is uppercased, the leading space and '=' are dropped, and the trailing space is
    // kept.
    EXPECT_EQ(recherche_nom::texte_recherche(" be=r "), "BER ");
    // For 3 results in 10 rows the first shown is 0 at row 3; for 20 results the first is 11 at
    // row 9.
    EXPECT_EQ(recherche_nom::place_dans_la_grille(3, 10).premier, 0);
    EXPECT_EQ(recherche_nom::place_dans_la_grille(3, 10).rangee, 3);
    EXPECT_EQ(recherche_nom::place_dans_la_grille(20, 10).premier, 11);
    EXPECT_EQ(recherche_nom::place_dans_la_grille(20, 10).rangee, 9);
}

} // namespace

} // namespace fichier_SimulateurTest
