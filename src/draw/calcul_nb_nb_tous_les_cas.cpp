/*
 * Computes the rounds of every case as [ceil(m/2), floor(m/2)] pairs. calcul_nb_nb_suite halves a
 * team count until one team remains. Each commandement derives from n the team counts that feed
 * the later lines and joins their suites, and structure_du_cas picks one case of one family.
 */
#include "draw/calcul_nb_nb_tous_les_cas.h"

#include "common/Erreur.h"

namespace {

int moitie_haute(int m) { return (m + 1) / 2; }

nbnb tour_de(int m) { return {moitie_haute(m), m / 2}; }

// A line whose team count is at least two, or nothing.
std::optional<ligne_nbnb> ligne_si_jouable(int m)
{
    if (m < 2)
        return std::nullopt;
    return calcul_nb_nb_suite(m);
}

} // namespace

ligne_nbnb calcul_nb_nb_suite(int m)
{
    ligne_nbnb tours;
    // Example: m = 5 gives [3, 2], then 3 gives [2, 1], then 2 gives [1, 1], and 1 stops the loop.
    while (m > 1) {
        tours.append(tour_de(m));
        m = moitie_haute(m);
    }
    return tours;
}

neuf_cas SANS_poule::commandement(int n) const
{
    neuf_cas cas;
    if (n < NB_EQUIPES_MIN)
        return cas;
    const int nb01 = moitie_haute(n);
    const int nb10 = n / 2;
    // Each count is half the one before it, rounded down: the losers of the first round of the
    // previous line.
    const int nb20 = nb10 / 2;
    const int nb30 = nb20 / 2;
    const int nb40 = nb30 / 2;
    const int nb50 = nb40 / 2;
    // L counts the losers of A's second round, and nb11 adds them to B's first-round winners: for
    // n = 11, nb01 = 6, nb10 = 5, L = 3 and nb11 = 3 + 3 = 6.
    const int L = nb01 / 2;
    const int nb11 = moitie_haute(nb10) + L;

    const ligne_nbnb A = calcul_nb_nb_suite(n);
    cas[0] = tot_list_nbnb{A};
    if (nb10 < 2)
        return cas;
    const ligne_nbnb B = calcul_nb_nb_suite(nb10);
    const ligne_nbnb B_joint = ligne_nbnb{tour_de(nb10)} + calcul_nb_nb_suite(nb11);
    cas[1] = tot_list_nbnb{A, B};
    cas[2] = tot_list_nbnb{A, B_joint};
    // CAS 5 is tried before the nb20 check, so it can exist even when CAS 4 does not.
    if (const auto C = ligne_si_jouable(nb20 + L))
        cas[4] = tot_list_nbnb{A, B, *C};
    if (nb20 < 2)
        return cas;
    const ligne_nbnb C = calcul_nb_nb_suite(nb20);
    cas[3] = tot_list_nbnb{A, B, C};
    cas[5] = tot_list_nbnb{A, B_joint, C};
    tot_list_nbnb lignes{A, B, C};
    const int suivants[] = {nb30, nb40, nb50};
    // The loop stops at the first count below two, which leaves every later case absent as well.
    for (int k = 0; k < 3 && suivants[k] >= 2; ++k) {
        lignes.append(calcul_nb_nb_suite(suivants[k]));
        cas[6 + k] = lignes;
    }
    return cas;
}

poules AVEC_poules::calcul_poules(int n) const
{
    if (n < NB_EQUIPES_MIN_POULES)
        throw CarreauError(QStringLiteral("Les poules demandent au moins %1 équipes (%2 inscrites).")
                               .arg(NB_EQUIPES_MIN_POULES)
                               .arg(n));
    // P3 makes n - 3 * P3 a multiple of four: n = 7 gives one pool of three and one of four, and n
    // = 9 gives three pools of three.
    static const int P3_selon_reste[] = {0, 3, 2, 1};
    const int P3 = P3_selon_reste[n % 4];
    return {n, (n - 3 * P3) / 4, P3};
}

neuf_cas AVEC_poules::commandement(int n) const
{
    neuf_cas cas;
    // The rattrapage cases are filled before the pool threshold, so CAS 7 to 9 exist from four
    // teams on.
    const auto rattrapage = Rattrapage().commandement(n);
    for (int k = 0; k < 3; ++k)
        cas[6 + k] = rattrapage[k];
    if (n < NB_EQUIPES_MIN_POULES)
        return cas;

    const poules p = calcul_poules(n);
    const int P4 = p.nbPoules4;
    const int P = P4 + p.nbPoules3;
    const int a = 2 * P;
    const nbnb serie{a, n - a};
    // Line A: both series take [a, n - a], the barrage [P, P], then the bracket of the a qualified
    // teams.
    const ligne_nbnb A = ligne_nbnb{serie, serie, nbnb{P, P}} + calcul_nb_nb_suite(a);
    cas[0] = tot_list_nbnb{A};
    if (n == NB_EQUIPES_MIN_POULES)
        return cas;

    const nbnb quatriemes = tour_de(P4); // [0, 0] or [1, 0] kept as they are
    const int m4 = P4 + P;
    const int m5 = quatriemes.premier + P;
    cas[1] = tot_list_nbnb{A, calcul_nb_nb_suite(P4 + P)};
    cas[2] = tot_list_nbnb{A, ligne_nbnb{quatriemes} + calcul_nb_nb_suite(P + quatriemes.premier)};
    cas[3] = tot_list_nbnb{A, ligne_nbnb{tour_de(m4)} + calcul_nb_nb_suite(P + moitie_haute(m4))};
    cas[4] = tot_list_nbnb{A, ligne_nbnb{quatriemes, tour_de(m5)} + calcul_nb_nb_suite(P + moitie_haute(m5))};
    cas[5] = tot_list_nbnb{A, calcul_nb_nb_suite(P4 + 2 * P)};
    return cas;
}

std::array<std::optional<tot_list_nbnb>, 3> Rattrapage::commandement(int n) const
{
    std::array<std::optional<tot_list_nbnb>, 3> cas;
    if (n < NB_EQUIPES_MIN_RATTRAPAGE)
        return cas;
    const nbnb t1 = tour_de(n);
    const nbnb t2 = tour_de(t1.second);
    // Round 3 joins the winners of round 1 and of the rattrapage: n = 9 gives [5, 4], [2, 2], then
    // [4, 3].
    const nbnb t3 = tour_de(t1.premier + t2.premier);
    const ligne_nbnb A = ligne_nbnb{t1, t2, t3} + calcul_nb_nb_suite(t3.premier);
    const nbnb perdants_rattrapage = tour_de(t2.second); // [1, 0] for a single one
    cas[0] = tot_list_nbnb{A};
    cas[1] = tot_list_nbnb{A, calcul_nb_nb_suite(t2.second + t3.second)};
    cas[2] = tot_list_nbnb{A, ligne_nbnb{perdants_rattrapage}
                                  + calcul_nb_nb_suite(t3.second + perdants_rattrapage.premier)};
    return cas;
}

std::optional<tot_list_nbnb> structure_du_cas(famille f, int cas, int n)
{
    // Both families compute all nine cases, and the requested one is read at index cas - 1.
    if (cas < 1 || cas > 9)
        return std::nullopt;
    const neuf_cas tous = f == famille::SANS_poule ? SANS_poule().commandement(n) : AVEC_poules().commandement(n);
    return tous[cas - 1];
}
