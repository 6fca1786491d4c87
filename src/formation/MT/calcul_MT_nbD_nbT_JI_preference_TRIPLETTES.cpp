/*
 * Offers three rows for n players from trois_splits(n, 3, 2): one without a bye, one with a team
 * bye and one with a one-player bye. A row that does not fit becomes an empty proposal. The round
 * count is 0 below 10 players, 4 up to 13 players and 5 beyond.
 */
#include "formation/MT/calcul_MT_nbD_nbT_JI_preference_TRIPLETTES.h"

namespace calcul_MT_nbD_nbT_JI_preference_TRIPLETTES {

PropositionsMT calcul(int n)
{
    const QString T = QStringLiteral("Triplette");
    const QString D = QStringLiteral("Doublette");
    const QString parties = texte_nb_parties(n < 10 ? 0 : n <= 13 ? 4 : 5);
    const auto [a, b, c] = proposition_MT::trois_splits(n, 3, 2);
    PropositionsMT rangees{proposition_MT::rangee(a, T, D, QString(""), parties),
                           PropositionMT::aucune(T, D, TEXTE_IMPAIR), PropositionMT::aucune(T, D, TEXTE_1_JOUEUR_IMPAIR)};
    if (a.a == 0 && a.p != 0 && a.p % 2 == 0) {
        // An even number of triplettes alone: the row carries no round count.
        rangees[0].texte_parties = texte_nb_parties(0);
        return rangees;
    }
    rangees[1] = proposition_MT::rangee(b, T, D, TEXTE_IMPAIR, parties);
    rangees[2] = proposition_MT::rangee(c, T, D, TEXTE_1_JOUEUR_IMPAIR, parties);
    // When c.a is above 1, the one-player row is withdrawn but still shows the round count. When
    // c.a is 0 and c.p is even and non-zero, the team-bye row is withdrawn instead.
    if (c.a > 1) {
        rangees[2] = PropositionMT::aucune(T, D, TEXTE_1_JOUEUR_IMPAIR);
        rangees[2].texte_parties = parties;
    } else if (c.a == 0 && c.p != 0 && c.p % 2 == 0) {
        rangees[1] = PropositionMT::aucune(T, D, TEXTE_IMPAIR);
    }
    return rangees;
}

} // namespace calcul_MT_nbD_nbT_JI_preference_TRIPLETTES
