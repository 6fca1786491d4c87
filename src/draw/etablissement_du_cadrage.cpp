/*
 * Works out whether a cadrage round may stand at a given round of a line, and what that line's
 * rounds become with it.
 */
#include "draw/etablissement_du_cadrage.h"

// n & (n - 1) clears the lowest set bit, so the result is zero only when exactly one bit is set.
bool est_puissance_de_deux(int n) { return n > 0 && (n & (n - 1)) == 0; }

int puissance_de_deux_sous(int n)
{
    int p = 1;
    // Comparing with n / 2 keeps p * 2 from passing n. For n = 12, p goes 1, 2, 4, 8 and stops
    // because 8 > 6.
    while (p <= n / 2)
        p *= 2;
    return p;
}

std::optional<ligne_nbnb> calcul_cadrage(const ligne_nbnb &ligne, int x)
{
    if (x < 0 || x >= ligne.size())
        return std::nullopt;
    const int n = ligne.at(x).equipes();
    if (n < 5 || n >= NB_EQUIPES_MAX_CADRAGE || est_puissance_de_deux(n))
        return std::nullopt;
    const int p = puissance_de_deux_sous(n);
    ligne_nbnb tours = ligne.mid(0, x);
    tours.append({n - p, n - p});
    // For n = 12 at x = 1, p = 8: round 1 becomes [4, 4], followed by [4, 4], [2, 2] and [1, 1].
    for (int k = p / 2; k >= 1; k /= 2)
        tours.append({k, k});
    return tours;
}

int index_mini_cadrage(famille f, int cas, int ligne)
{
    // Per case 1 to 9, per line A, B, ...
    static const QList<QList<int>> sans_poule{
        {1}, {1, 1}, {2, 2}, {1, 1, 1}, {2, 1, 1}, {2, 2, 1}, {1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}};
    static const QList<QList<int>> avec_poules{{4}, {4, 1}, {4, 2}, {4, 2}, {4, 3}, {4, 1}, {3}, {3, 1}, {3, 2}};
    if (cas < 1 || cas > 9)
        return -1;
    const QList<int> &mini = (f == famille::SANS_poule ? sans_poule : avec_poules).at(cas - 1);
    return ligne >= 0 && ligne < mini.size() ? mini.at(ligne) : -1;
}

bool cadrage_permis(famille f, int cas, int ligne, const ligne_nbnb &tours, int x)
{
    const int mini = index_mini_cadrage(f, cas, ligne);
    return mini >= 0 && x >= mini && calcul_cadrage(tours, x).has_value();
}
