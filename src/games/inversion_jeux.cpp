/*
 * Swaps the lanes of games in line A's first round. inversion_permise decides whether a swap may
 * be offered, and jeu_accepte turns a typed lane into a row index or refuses it. inverse_2_jeux or
 * inverse_2_poules then edits the round in place and returns the rows it changed, so the caller
 * can store them. Pools are found by grouping rows on their numPoule field, and a pool is refused
 * when any of its games is a bye.
 */
#include "games/inversion_jeux.h"

#include <algorithm>

namespace inversion_jeux {

namespace {

// An empty text is refused, and only ASCII digits pass, so "-3" and "+3" are refused.
bool chiffres(const QString &t)
{
    return !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QList<int> poule_de(const tour_datac &tour, const QString &numPoule)
{
    QList<int> jeux;
    for (int i = 0; i < tour.size(); ++i)
        if (tour.at(i).value(champ::numPoule) == numPoule)
            jeux << i;
    return jeux;
}

bool poule_avec_IMPAIR(const tour_datac &tour, const QList<int> &poule)
{
    return std::any_of(poule.cbegin(), poule.cend(), [&tour](int i) { return est_IMPAIR(tour.at(i)); });
}

} // namespace

bool inversion_permise(const tot_datac &tot, int cc, int tour)
{
    // Only line A's first round qualifies, and an empty game list never does.
    if (cc != 0 || tour != 0 || tot.isEmpty() || tot.first().isEmpty())
        return false;
    const tour_datac &premier = tot.first().first();
    // Only a non-bye game with both results filled forbids the swap; a game with rA alone does
    // not.
    return std::none_of(premier.cbegin(), premier.cend(), [](const datac &g) {
        return !g.value(champ::rA).isEmpty() && !g.value(champ::rB).isEmpty() && !est_IMPAIR(g);
    });
}

std::optional<int> verif_si_jeu_existe(const tour_datac &tour, const QString &jeu)
{
    for (int i = 0; i < tour.size(); ++i)
        if (tour.at(i).value(champ::jeu) == jeu)
            return i;
    return std::nullopt;
}

std::optional<int> jeu_accepte(const tour_datac &tour, const QString &texte, bool poules)
{
    const QString t = texte.trimmed();
    // "0" is refused only in pools; outside pools it passes if it is some game's lane.
    if (!chiffres(t) || (poules && t == QStringLiteral("0")))
        return std::nullopt;
    const std::optional<int> i = verif_si_jeu_existe(tour, t);
    if (!i || (poules && poule_avec_IMPAIR(tour, poule_de(tour, tour.at(*i).value(champ::numPoule)))))
        return std::nullopt;
    return i;
}

QList<int> inverse_2_jeux(tour_datac &tour, int a, int b)
{
    // Whole rows are copied crosswise, then each gets back the ordre and lane of the row it lands
    // in. For example, row a with lane "3" and row b with lane "7": afterwards row a holds b's
    // teams under lane "3".
    datac en_a = tour.at(b);
    datac en_b = tour.at(a);
    for (int c : {champ::ordre, champ::jeu}) {
        en_a[c] = tour.at(a).value(c);
        en_b[c] = tour.at(b).value(c);
    }
    tour[a] = en_a;
    tour[b] = en_b;
    // With a == b the row is rewritten with itself and reported once.
    return a == b ? QList<int>{a} : QList<int>{a, b};
}

std::optional<QList<int>> inverse_2_poules(tour_datac &tour, int a, int b)
{
    const QString pa = tour.at(a).value(champ::numPoule);
    const QString pb = tour.at(b).value(champ::numPoule);
    if (pa == pb)
        return inverse_2_jeux(tour, a, b);
    const QList<int> A = poule_de(tour, pa);
    const QList<int> B = poule_de(tour, pb);
    // Each pool must hold exactly two games, and neither may hold a bye; otherwise nothing is
    // changed.
    if (A.size() != 2 || B.size() != 2 || poule_avec_IMPAIR(tour, A) || poule_avec_IMPAIR(tour, B))
        return std::nullopt;
    for (int k = 0; k < 2; ++k) {
        datac &x = tour[A.at(k)];
        datac &y = tour[B.at(k)];
        // Offset 0 is side A and champ::B is side B. For each side, every field from numEqA to
        // ref_au_tirageA is swapped, so both pools' teams cross whole while lanes and order stay
        // in place.
        for (int d : {0, champ::B})
            for (int c = champ::numEqA; c <= champ::ref_au_tirageA; ++c)
                std::swap(x[c + d], y[c + d]);
    }
    return QList<int>{A.at(0), A.at(1), B.at(0), B.at(1)};
}

} // namespace inversion_jeux
