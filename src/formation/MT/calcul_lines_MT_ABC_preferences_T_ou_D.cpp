#include "formation/MT/calcul_lines_MT_ABC_preferences_T_ou_D.h"

#include "formation/MT/lignes_joueurs_MT.h"

#include <algorithm>

namespace calcul_lines_MT_ABC_preferences_T_ou_D {

using namespace lignes_joueurs_MT;

formations_MT calcul_lines_A_B_C(int, const QList<int> &comptes, const QList<QStringList> &lignes_valides,
                                 const QString &lettre, const QString &preference)
{
    const bool doublettesPreferees = preference == QLatin1String("Doublettes");
    const int nbT = comptes.value(doublettesPreferees ? 1 : 0);
    const int nbD = comptes.value(doublettesPreferees ? 0 : 1);
    const int isoles = std::clamp(int(comptes.value(2)), 0, 1);
    const QList<QStringList> joueurs = ordonne_les_joueurs(lignes_valides, lettre);
    const int n = int(joueurs.size());
    verifie_effectifs(3 * nbT + 2 * nbD + isoles, n);

    const int L = nbT + nbD;
    const bool troisLignes = !(doublettesPreferees && nbT == 0);
    QList<int> ligne1 = ligne_de_joueurs(0, n, L);
    // Doublettes alone with an odd player: he stands at an extra last place of
    // line 2, so that a different player is isolated each round.
    QList<int> ligne2 = ligne_de_joueurs(L, n, troisLignes ? L : L + isoles);
    QList<int> ligne3 = troisLignes ? ligne_de_joueurs(2 * L, n, L + isoles) : QList<int>();
    const QList<int> &ligneIsole = troisLignes ? ligne3 : ligne2;

    formations_MT tours;
    // At most 8 rounds, and never more rounds than there are teams.
    const int nbTours = std::min(L, 8);
    for (int r = 0; r < nbTours; ++r) {
        tourne(ligne2, 1);
        // Without a third line this is an empty list, which tourne leaves unchanged.
        tourne(ligne3, -1);
        QList<QList<int>> triplettes, doublettes;
        for (int x : colonnes_au_hasard(L)) {
            const int troisieme = troisLignes ? ligne3.at(x) : BLANC;
            if (troisieme == BLANC)
                doublettes.append(QList<int>{ligne1.at(x), ligne2.at(x)});
            else
                triplettes.append(QList<int>{ligne1.at(x), ligne2.at(x), troisieme});
        }
        QList<QList<int>> places = triplettes + doublettes;
        if (isoles == 1)
            places.append(QList<int>{ligneIsole.at(L)});
        tours.append(numerote(places, joueurs));
    }
    return tours;
}

} // namespace calcul_lines_MT_ABC_preferences_T_ou_D
