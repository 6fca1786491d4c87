/*
 * Draws a winner's slot from its round's bag while steering who gets the next round's bye. The
 * line's past byes and the next round's bye triple are read from the stored rounds, and both are
 * passed to the draw.
 */
#include "games/tirage_saquet.h"

#include "common/Hasard.h"

namespace tirage_saquet {

namespace {
// Draws with replacement looked at before the bye slot is given up on.
constexpr int ESSAIS_IMPAIR = 100;
} // namespace

QStringList init_list_deja_IMPAIR(const ligne_datac &ligne)
{
    QStringList deja;
    // x + 1 < size leaves the line's last round out; a team that had two byes appears twice.
    for (int x = 0; x + 1 < ligne.size(); ++x) {
        if (ligne.at(x).isEmpty())
            continue;
        const datac &derniere = ligne.at(x).last();
        const QString eq = derniere.value(champ::numEqA).trimmed();
        if (est_IMPAIR(derniere) && !eq.isEmpty())
            deja.append(eq);
    }
    return deja;
}

std::optional<route> triple_IMPAIR(const ligne_datac &ligne, int cc, int tour)
{
    if (tour < 0 || tour >= ligne.size() || ligne.at(tour).isEmpty() || !est_IMPAIR(ligne.at(tour).last()))
        return std::nullopt;
    return route{2 * int(ligne.at(tour).size()) - 2, cc, tour};
}

std::optional<int> tire_au_saquet_pionG(const QList<route> &sac, const std::optional<route> &T, const QString &eq,
                                        const QStringList &deja_IMPAIR, int attendus)
{
    const int n = int(sac.size());
    if (n == 0)
        return std::nullopt;
    if (!T)
        return Hasard::indiceFort(n);
    const int iT = int(sac.indexOf(*T));
    if (deja_IMPAIR.contains(eq.trimmed())) {
        // Given even when it is T; with more triples, the first index other than T's is returned,
        // with no random draw.
        if (n == 1)
            return 0;
        for (int i = 0; i < n; ++i)
            if (i != iT)
                return i;
    }
    if (n == 2)
        return iT >= 0 ? iT : Hasard::indiceFort(2);
    // Up to 100 draws that stop on T's index almost force T: with n = 10, all of them miss with a
    // chance of 0.9^100, about 0.00003.
    if (attendus < 4 && iT >= 0) {
        for (int essai = 0; essai < ESSAIS_IMPAIR; ++essai) {
            const int i = Hasard::indiceFort(n);
            if (i == iT)
                return i;
        }
    }
    return Hasard::indiceFort(n);
}

} // namespace tirage_saquet
