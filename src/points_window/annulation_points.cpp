/*
 * Decides whether a double click may cancel a game's result, rejecting empty cells, byes, games
 * with no result for side A, and forfeited Marathon teams' games before deferring to the
 * elimination flags, and empties both sides' result fields.
 */
#include "points_window/annulation_points.h"

namespace annulation_points {

bool dialogue_permis(const datac &p, const QString &texte, const Contexte &c)
{
    if (texte.trimmed().isEmpty() || est_IMPAIR(p) || p.value(champ::rA).trimmed().isEmpty())
        return false;
    if (c.marathon
        && (c.abandons.contains(p.value(champ::numEqA).trimmed()) || c.abandons.contains(p.value(champ::numEqB).trimmed())))
        return false;
    return !c.phase_elimination || c.annulable_elimination;
}

void efface_resultat(datac &p)
{
    for (int f : {champ::rA, champ::pointA, champ::appel_microA, champ::rB, champ::pointB, champ::appel_microB})
        p[f] = QString();
}

} // namespace annulation_points
