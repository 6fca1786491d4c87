/*
 * Builds the teams of every round of a rotating mêlée in quadrettes from four player lines. The
 * first player line stays fixed: it holds the quadrettes' first players, with blanks in the
 * triplettes' columns. The other three turn by different steps each round, and their columns, read
 * in random order, give the teams.
 */
#include "formation/MT/calcul_lines_MT_ABCD_preferences_QUADRETTES.h"

#include "formation/MT/lignes_joueurs_MT.h"
#include "formation/MT/proposition_MT.h"

#include <algorithm>

namespace calcul_lines_MT_ABCD_preferences_QUADRETTES {

using namespace lignes_joueurs_MT;

formations_MT calcul_lines_A_B_C_D(int, const QList<int> &comptes, const QList<QStringList> &lignes_valides,
                                   const QString &lettre)
{
    const int nbQ = comptes.value(0);
    const int nbT = comptes.value(1);
    // At most three isolated players, one for each turning line; comptes.value gives 0 for a
    // missing item.
    const int isoles = std::clamp(int(comptes.value(2)), 0, 3);
    const QList<QStringList> joueurs = ordonne_les_joueurs(lignes_valides, lettre);
    const int n = int(joueurs.size());
    verifie_effectifs(4 * nbQ + 3 * nbT + isoles, n);

    // Line 1 has blanks in the triplettes' columns; lines 2 to 4 each take one
    // isolated player at an extra last place.
    const int L = nbQ + nbT;
    const QList<int> ligne1 = ligne_de_joueurs(0, nbQ, L);
    int debut = nbQ;
    QList<QList<int>> lignes;
    for (int l = 0; l < 3; ++l) {
        const int nb = L + (isoles > l ? 1 : 0);
        lignes.append(ligne_de_joueurs(debut, n, nb));
        debut += nb;
    }

    formations_MT tours;
    const int nbTours = nb_tours_quadrettes(n);
    for (int r = 0; r < nbTours; ++r) {
        tourne(lignes[0], 1);
        tourne(lignes[1], -1);
        tourne(lignes[2], -2);
        QList<QList<int>> quadrettes, triplettes;
        for (int x : colonnes_au_hasard(L)) {
            const QList<int> colonne{ligne1.at(x), lignes[0].at(x), lignes[1].at(x), lignes[2].at(x)};
            (ligne1.at(x) == BLANC ? triplettes : quadrettes).append(colonne);
        }
        QList<int> isolesDuTour;
        for (int l = 0; l < isoles; ++l)
            isolesDuTour.append(lignes[l].at(L));
        QList<QList<int>> places = quadrettes;
        if (isoles > 0)
            places.append(isolesDuTour);
        tours.append(numerote(places + triplettes, joueurs));
    }
    return tours;
}

} // namespace calcul_lines_MT_ABCD_preferences_QUADRETTES
