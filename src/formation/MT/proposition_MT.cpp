/*
 * Fills and reads the rows of the rotating-mêlée sizing tables. For a player count, it also finds
 * the splits into two team sizes that rows A, B and C propose.
 */
#include "formation/MT/proposition_MT.h"

PropositionMT PropositionMT::aucune(const QString &libelle1, const QString &libelle2, const QString &texte_impair)
{
    return {0, libelle1, 0, libelle2, texte_impair, QString(""), texte_nb_parties(0)};
}

int PropositionMT::nb_isoles() const
{
    // Only the texts that name isolated players count; "IMPAIR", the bye of a whole team, gives 0.
    if (texte_impair == TEXTE_1_JOUEUR_IMPAIR)
        return 1;
    if (texte_impair == QStringLiteral("2 joueurs en IMPAIR"))
        return 2;
    if (texte_impair == QStringLiteral("3 joueurs en IMPAIR"))
        return 3;
    return 0;
}

int PropositionMT::nb_parties() const
{
    // Example: "4  parties" gives 4; an empty text gives 0.
    return texte_parties.isEmpty() ? 0 : texte_parties.left(1).toInt();
}

QString texte_nb_parties(int nb)
{
    return nb == 0 ? QStringLiteral("0  partie") : QStringLiteral("%1  parties").arg(nb);
}

QString libelle_pluriel(const QString &singulier, int nb) { return nb > 1 ? singulier + QLatin1Char('s') : singulier; }

int nb_tours_quadrettes(int nbJoueurs)
{
    if (nbJoueurs <= 18)
        return 4;
    if (nbJoueurs <= 22)
        return 5;
    return 6;
}

namespace proposition_MT {

Split cherche_split(int n, int taillePreferee, int tailleAutre, int parite, int aPart)
{
    // Tries a = 0, 1, ... and keeps the first fit, the one with the fewest teams of the other
    // size; it returns {0, 0} once the rest turns negative. Example with n = 13, sizes 3 and 2 and
    // odd parity: a = 0 and a = 1 leave 13 and 11, neither a multiple of 3; a = 2 leaves 9, so {3,
    // 2}.
    for (int a = 0;; ++a) {
        const int reste = n - aPart - tailleAutre * a;
        if (reste < 0)
            return {};
        if (reste % taillePreferee != 0)
            continue;
        const int p = reste / taillePreferee;
        if ((p + a) % 2 == parite && p >= a)
            return {p, a};
    }
}

std::array<Split, 3> trois_splits(int n, int taillePreferee, int tailleAutre)
{
    return {cherche_split(n, taillePreferee, tailleAutre, 0, 0), cherche_split(n, taillePreferee, tailleAutre, 1, 0),
            cherche_split(n, taillePreferee, tailleAutre, 0, 1)};
}

PropositionMT rangee(Split s, const QString &singulier1, const QString &singulier2, const QString &impair,
                     const QString &parties)
{
    return {s.p, libelle_pluriel(singulier1, s.p), s.a, libelle_pluriel(singulier2, s.a), impair, QString(""), parties};
}

} // namespace proposition_MT
