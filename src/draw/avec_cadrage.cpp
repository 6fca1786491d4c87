/*
 * Builds a line with a cadrage at round c and deals the tokens that send the v winners of round c
 * - 1 into round c + 1 or into the cadrage. route_du_jeton turns each token into a route, with
 * exempt tokens skipping one round.
 */
#include "draw/avec_cadrage.h"

#include "draw/etablissement_du_cadrage.h"
#include "draw/outils_construction.h"

#include "common/Hasard.h"

std::optional<avant_cadrage_apres> calcul_avant_cadrage_apres(const ligne_nbnb &tours, int c)
{
    if (c < 1 || c >= tours.size() || tours.at(c).equipes() != tours.at(c - 1).premier)
        return std::nullopt;
    const auto avec = calcul_cadrage(tours, c);
    if (!avec)
        return std::nullopt;
    const int v = tours.at(c - 1).premier;
    const int p = puissance_de_deux_sous(v);
    const int K = v - p;

    // Example: v = 6 gives p = 4 and K = 2, so two plain slots for the cadrage winners plus two
    // exempt tokens and four plain tokens, six in all for the six winners.
    QList<int> ordre = places_melangees(p);
    // Moving slot 0 to the end puts it among the exempt tokens (ordre.mid(K)), so the bye team
    // skips the cadrage.
    if (tours.at(c - 1).a_IMPAIR())
        ordre.move(ordre.indexOf(0), ordre.size() - 1);

    avant_cadrage_apres r;
    r.tours = *avec;
    r.jetons_cadrage = ordre.mid(0, K);
    Hasard::melange(r.jetons_cadrage);
    for (int s : ordre.mid(K))
        r.jetons_avant.append(s + JETON_EXEMPT);
    for (int s = 0; s < 2 * K; ++s)
        r.jetons_avant.append(s);
    Hasard::melange(r.jetons_avant);
    return r;
}

route route_du_jeton(int jeton, int ligne, int tour)
{
    if (jeton >= JETON_EXEMPT)
        return {jeton - JETON_EXEMPT, ligne, tour + 2};
    return {jeton, ligne, tour + 1};
}
