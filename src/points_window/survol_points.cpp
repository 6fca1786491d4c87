/*
 * Picks the players of the hovered side of a game line. When asked, it adds that team's clubs from
 * the team-to-clubs table, provided players are listed.
 */
#include "points_window/survol_points.h"

namespace survol_points {

Composition composition(const datac &p, int colonne, bool avec_clubs, const QHash<QString, QString> &dico_Eq_clubs)
{
    const int cote = colonne == 5 || colonne == 6 ? champ::B : 0;
    const QString equipe = p.value(champ::numEqA + cote).trimmed();
    if (equipe.isEmpty() || equipe == IMPAIR)
        return {};
    Composition c{p.value(champ::noms1a4A + cote), {}};
    if (avec_clubs && !c.noms.trimmed().isEmpty())
        c.clubs = dico_Eq_clubs.value(equipe);
    return c;
}

} // namespace survol_points
