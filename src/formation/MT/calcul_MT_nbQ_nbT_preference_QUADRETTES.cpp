/*
 * Splits n players into quadrettes plus either one triplette or leftover players. Exactly one of
 * three rows is filled: the no-bye row, the team-bye row or the row for leftover players. The
 * other two rows stay empty proposals.
 */
#include "formation/MT/calcul_MT_nbQ_nbT_preference_QUADRETTES.h"

namespace calcul_MT_nbQ_nbT_preference_QUADRETTES {

namespace {
const QString QUADRETTE = QStringLiteral("Quadrette");
const QString TRIPLETTE = QStringLiteral("Triplette");

QString texte_isoles(int isoles)
{
    if (isoles == 1)
        return TEXTE_1_JOUEUR_IMPAIR;
    return QStringLiteral("%1 joueurs en IMPAIR").arg(isoles);
}
} // namespace

PropositionsMT calcul(int n)
{
    const int q = n / 4;
    const int r = n % 4;
    int t = 0;
    int isoles = r;
    // Three leftover players become a triplette only when q is odd or a multiple of 4. For n = 15,
    // q = 3 gives one triplette. For n = 11, q = 2 leaves 3 players out.
    if (r == 3 && (q % 2 == 1 || q % 4 == 0)) {
        t = 1;
        isoles = 0;
    }
    // The round count follows the rotation, which plays 6 rounds from 23 players.
    const QString parties = texte_nb_parties(n < 12 ? 0 : nb_tours_quadrettes(n));
    PropositionsMT rangees{PropositionMT::aucune(QUADRETTE, TRIPLETTE, QString("")),
                           PropositionMT::aucune(QUADRETTE, TRIPLETTE, TEXTE_IMPAIR),
                           PropositionMT::aucune(QUADRETTE, TRIPLETTE, TEXTE_1_JOUEUR_IMPAIR)};
    // Leftover players pick row 2; otherwise an even team count picks row 0 and an odd count picks
    // row 1. For n = 19, four quadrettes and a triplette make 5 teams, which picks row 1.
    const int rang = isoles > 0 ? 2 : ((q + t) % 2 == 0 ? 0 : 1);
    // With no leftover players, the chosen row keeps its own bye text; leftovers get their count,
    // so 3 gives "3 joueurs en IMPAIR".
    const QString impair = isoles > 0 ? texte_isoles(isoles) : rangees[rang].texte_impair;
    rangees[rang] = {q, q != 0 ? QUADRETTE + QLatin1Char('s') : QUADRETTE, t, TRIPLETTE, impair, QString(""), parties};
    return rangees;
}

} // namespace calcul_MT_nbQ_nbT_preference_QUADRETTES
