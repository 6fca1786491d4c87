/*
 * Decides whether a round's lanes may be renumbered from a new first lane, tells which rounds that
 * touches, and computes the lane texts for one round. A check runs on the structure kind and on
 * the round's games; jeux_du_tour fills a shared list of usable lanes that may span several
 * rounds.
 */
#include "games/premier_jeu.h"

#include "common/Erreur.h"

namespace premier_jeu {

namespace {

bool tour_permis(const tot_datac &tot, const QString &genre_origine, int cc, int tour)
{
    const bool A_seule = tot.size() == 1;
    if (!A_seule)
        return cc == 0 && tour == 0;
    if (genre_origine == QStringLiteral("AVEC_poules"))
        return tour == 0 || tour >= 3;
    if (genre_origine == QStringLiteral("SANS_poule"))
        return true;
    if (genre_origine == QStringLiteral("RATTRAPAGE"))
        return tour == 0 || tour >= 2;
    // Any other structure kind refuses.
    return false;
}

} // namespace

bool voir_si_possible_redefinir_premier_jeu(const tot_datac &tot, const QString &genre_origine, int cc, int tour)
{
    // Range checks come before any indexing of tot.
    if (cc < 0 || cc >= tot.size() || tour < 0 || tour >= tot.at(cc).size() || !tour_permis(tot, genre_origine, cc, tour))
        return false;
    for (const datac &g : tot.at(cc).at(tour)) {
        if (est_IMPAIR(g)) {
            if (g.value(champ::numEqA).trimmed().isEmpty())
                return false;
            continue;
        }
        // Any result on side A refuses.
        if (!g.value(champ::rA).isEmpty() || g.value(champ::numEqA).trimmed().isEmpty()
            || g.value(champ::numEqB).trimmed().isEmpty())
            return false;
    }
    return true;
}

QList<int> tours_concernes(bool poules, int cc, int tour)
{
    if (poules && cc == 0 && tour == 0)
        return {0, 1};
    return {tour};
}

QStringList jeux_du_tour(const tour_datac &tour, bool poules, int premier, QList<int> &utiles)
{
    if (premier > PREMIER_JEU_MAX)
        throw CarreauError(QStringLiteral("Le n° du premier jeu ne peut pas dépasser %1.").arg(PREMIER_JEU_MAX));
    QStringList jeux;
    for (int i = 0; i < tour.size(); ++i) {
        const int j = premier + i;
        const bool bye = est_IMPAIR(tour.at(i));
        jeux.append(bye ? JEU_IMPAIR : QString::number(j));
        // utiles is never cleared, so calling this for each round of tours_concernes gathers lanes
        // without duplicates. For example, premier 5 over game, bye, game gives "5", JEU_IMPAIR,
        // "7", and utiles 5 and 7, or 5, 6 and 7 with pools.
        if ((!bye || poules) && !utiles.contains(j))
            utiles.append(j);
    }
    return jeux;
}

} // namespace premier_jeu
