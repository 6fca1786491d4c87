/*
 * Offers three rows for n players from trois_splits(n, 2, 3): one without a bye, one with a team
 * bye and one with a one-player bye. A row that does not fit is replaced by an empty proposal. The
 * round count is 0 below 10 players, 4 up to 13 players, 5 up to 15 and 6 beyond, so n = 14 gives
 * 5.
 */
#include "formation/MT/calcul_MT_nbD_nbT_JI_preference_DOUBLETTES.h"

namespace calcul_MT_nbD_nbT_JI_preference_DOUBLETTES {

PropositionsMT calcul(int n)
{
    const QString D = QStringLiteral("Doublette");
    const QString T = QStringLiteral("Triplette");
    const QString parties = texte_nb_parties(n < 10 ? 0 : n <= 13 ? 4 : n <= 15 ? 5 : 6);
    const auto [a, b, c] = proposition_MT::trois_splits(n, 2, 3);
    PropositionsMT rangees{proposition_MT::rangee(a, D, T, QString(""), parties),
                           PropositionMT::aucune(D, T, TEXTE_IMPAIR), PropositionMT::aucune(D, T, TEXTE_1_JOUEUR_IMPAIR)};
    // An even number of doublettes alone leaves no one out and needs no bye.
    if (a.a == 0 && a.p != 0 && a.p % 2 == 0)
        return rangees;
    rangees[1] = proposition_MT::rangee(b, D, T, TEXTE_IMPAIR, parties);
    rangees[2] = proposition_MT::rangee(c, D, T, TEXTE_1_JOUEUR_IMPAIR, parties);
    // At most one of the two bye rows survives: a c.a above zero withdraws the one-player row, and
    // otherwise a c.p above zero withdraws the team-bye row.
    if (c.a > 0)
        rangees[2] = PropositionMT::aucune(D, T, TEXTE_1_JOUEUR_IMPAIR);
    else if (c.p > 0)
        rangees[1] = PropositionMT::aucune(D, T, TEXTE_IMPAIR);
    return rangees;
}

} // namespace calcul_MT_nbD_nbT_JI_preference_DOUBLETTES
