/*
 * Computes the lanes the games window may hand out and gives free lanes to games that need one.
 * The usable lanes come from line A's first round (one per non-bye game) plus one reserve lane.
 * calcul_saquet_jeux removes the lanes held by undecided games to leave the free ones.
 * saquet_jeux_du_tirage returns those free lanes sorted, and recence_jeux_in_saquet_jeux draws
 * from them to give a lane to every eligible game, writing into the game list it is passed.
 */
#include "games/jeux_libres.h"

#include "common/Hasard.h"

#include <algorithm>

namespace jeux_libres {

namespace {

bool sans_resultat(const datac &g) { return g.value(champ::rA).isEmpty() && g.value(champ::rB).isEmpty(); }

bool equipes_connues(const datac &g)
{
    return !g.value(champ::numEqA).trimmed().isEmpty() && !g.value(champ::numEqB).trimmed().isEmpty();
}

} // namespace

int calcul_num_jeu_reserve_technique(const tour_datac &premier_tour_A, int num_premier_jeu)
{
    const int n = int(premier_tour_A.size());
    // For example, 8 games and first lane 1 give 8 when the last game is a bye and 9 otherwise.
    const bool IMPAIR_en_dernier = n > 0 && est_IMPAIR(premier_tour_A.last());
    return n + num_premier_jeu - (IMPAIR_en_dernier ? 1 : 0);
}

QList<int> calcul_list_nb_jeux_utiles(const tour_datac &premier_tour_A, int num_premier_jeu)
{
    QList<int> jeux;
    for (int i = 0; i < premier_tour_A.size(); ++i)
        if (premier_tour_A.at(i).value(champ::jeu) != JEU_IMPAIR)
            jeux.append(num_premier_jeu + i);
    const int reserve = calcul_num_jeu_reserve_technique(premier_tour_A, num_premier_jeu);
    // For example, 5 games from lane 10 with the last a bye give 10, 11, 12, 13, then reserve 14;
    // with no bye they give 10 to 14, then 15.
    if (!jeux.contains(reserve))
        jeux.append(reserve);
    return jeux;
}

QList<int> jeux_utilisables(const QList<int> &list_nb_jeux_utiles, int num_jeu_reserve_technique)
{
    QList<int> jeux;
    for (int j : list_nb_jeux_utiles)
        if (!jeux.contains(j))
            jeux.append(j);
    if (!jeux.contains(num_jeu_reserve_technique))
        jeux.append(num_jeu_reserve_technique);
    return jeux;
}

std::optional<int> jeu_de(const datac &partie)
{
    bool ok = false;
    // An empty lane or a bye's text fails toInt, so it gives no lane.
    const int j = partie.value(champ::jeu).trimmed().toInt(&ok);
    return ok ? std::optional<int>(j) : std::nullopt;
}

QList<int> calcul_saquet_jeux(const tot_datac &tot, const QList<int> &jeux_utiles)
{
    QList<int> sac = jeux_utiles;
    for (const ligne_datac &ligne : tot)
        for (const tour_datac &tour : ligne)
            for (const datac &g : tour)
                if (sans_resultat(g))
                    if (const auto j = jeu_de(g))
                        sac.removeAll(*j);
    return sac;
}

QList<int> saquet_jeux_du_tirage(const tot_datac &tot, int num_premier_jeu)
{
    // An empty draw, or one whose line A has no round, has no lanes.
    if (tot.isEmpty() || tot.first().isEmpty())
        return {};
    const tour_datac &premier = tot.first().first();
    QList<int> sac = calcul_saquet_jeux(
        tot, jeux_utilisables(calcul_list_nb_jeux_utiles(premier, num_premier_jeu),
                              calcul_num_jeu_reserve_technique(premier, num_premier_jeu)));
    std::sort(sac.begin(), sac.end());
    return sac;
}

attribution recence_jeux_in_saquet_jeux(tot_datac &tot, const QList<int> &jeux_utiles)
{
    QList<int> sac = calcul_saquet_jeux(tot, jeux_utiles);

    attribution a;
    // Each loop stops as soon as no free lane is left, so the remaining eligible games keep an
    // empty lane.
    for (int cc = 0; cc < tot.size() && !sac.isEmpty(); ++cc)
        for (int t = 0; t < tot.at(cc).size() && !sac.isEmpty(); ++t)
            for (int y = 0; y < tot.at(cc).at(t).size() && !sac.isEmpty(); ++y) {
                const datac &g = tot.at(cc).at(t).at(y);
                // Only an undecided game that is not a bye, has both teams and has a blank lane
                // takes one.
                if (!sans_resultat(g) || est_IMPAIR(g) || !equipes_connues(g) || !g.value(champ::jeu).trimmed().isEmpty())
                    continue;
                // takeAt removes the drawn lane from the free ones, so no two games get the same
                // lane in one pass.
                const int j = sac.takeAt(Hasard::indiceFort(int(sac.size())));
                tot[cc][t][y][champ::jeu] = QString::number(j);
                a.parties[{cc, t}].append(y);
            }
    std::sort(sac.begin(), sac.end());
    a.saquet_jeux = sac;
    return a;
}

} // namespace jeux_libres
