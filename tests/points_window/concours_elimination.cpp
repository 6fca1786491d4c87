/*
 * Builds, in a competition folder, a competition to a score that continues in direct elimination,
 * for the tests. It draws line A with the real draw, writes the first lane and, when asked,
 * renumbers the lanes through an Etat_points. It then marks the kept points rounds as decided and
 * stores them. Next it fills a suite_elimination request whose ranking is the team numbers in
 * order, runs the real continuation, and records the stage with the round count of each letter.
 */
#include "points_window/concours_elimination.h"

#include "common/ValueFile.h"
#include "elimination/suite_elimination.h"
#include "rankings/choix_tableaux_ABC.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "points_window/etat_points.h"
#include "points_window/renumerotation_jeux.h"
#include "stores/mode_etape.h"

using Magasin = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite;

namespace concours_elimination {

concours_points::Tirage continue_en_elimination(const QString &P, const Choix &choix)
{
    concours_points::Tirage t = concours_points::tire(P, concours_points::X_POINTS, choix.nb_equipes);
    ValueFile::write(P + QStringLiteral("/num_premier_jeu.pickle"), choix.num_premier_jeu);
    if (choix.renumerotation) {
        Etat_points etat(P, {}, t.titres);
        // The renumbering works on the window state, so the lines are read back from it for the
        // rounds decided below.
        renumerotation_jeux::renumerote(etat, 0, *choix.renumerotation);
        t.tot = etat.tot_list_datac_parties();
    }
    const int tme = choix.tour_max;
    // Only A has rounds before the continuation; B and C start empty.
    tot_datac tot{concours_points::tours_decides(t.tot.at(0), tme), {}, {}};
    Magasin(P).enregistre_tous_les_datac(tot.at(0));

    // The ranking is the team numbers in order; each bracket takes the next
    // best teams, as the choice screen gives them.
    suite_elimination::Choix demande;
    demande.tour_max = tme;
    const QStringList teintes{QStringLiteral("blue"), QStringLiteral("ivory"), QStringLiteral("red")};
    for (int e = 1; e <= choix.nb_equipes; ++e) {
        demande.list_Eq_affichees.append(e);
        // Every team starts grey15; the loop below recolours only the teams that fall in a
        // bracket.
        demande.dico_list_repere_Eq_fg.insert(e, QStringLiteral("grey15"));
    }
    int premiere = 1;
    for (int b = 0; b < 3; ++b) {
        const Tableau tab = choix.tableaux.value(b);
        // A bracket of fewer than two teams is left out, but a null is still appended so that
        // positions 0, 1 and 2 stay A, B and C.
        const bool choisi = tab.nb >= 2;
        demande.list_nbA_nbB_nbC.append(choisi ? std::optional<int>(tab.nb) : std::nullopt);
        demande.list_i_cadrage.append(choisi ? tab.cadrage : std::nullopt);
        if (!choisi)
            continue;
        demande.tot_list_nb_nb.append(tab.cadrage ? choix_tableaux_ABC::rounds_avec_cadrage(tab.nb, *tab.cadrage)
                                                  : choix_tableaux_ABC::calcul_nb_nb_suite(tab.nb));
        // With A of 8 and B of 7, teams 1 to 8 are blue and 9 to 15 ivory.
        for (int e = premiere; e < premiere + tab.nb; ++e)
            demande.dico_list_repere_Eq_fg[e] = teintes.at(b);
        premiere += tab.nb;
    }
    const suite_elimination::Resultat r = suite_elimination::command_OK_SUITE(P, tot, demande);

    // The number of rounds of each letter, for the stage record that reopens the competition.
    QList<int> nb;
    for (const ligne_datac &l : r.lignes)
        nb.append(int(l.size()));
    mode_etape::enregistre_etape_Parties_a_points(P, nb);
    t.tot = r.lignes;
    t.titres = r.titres;
    return t;
}

} // namespace concours_elimination
