/*
 * Scans letter A's rounds from index 1 on and returns a French refusal naming the first round,
 * counted from 1, where either side holds a result outside a bye.
 */
#include "points_window/apres_coup_points.h"

namespace apres_coup_points {

QString refus_retardataires(const ligne_datac &lettre_A)
{
    for (int t = 1; t < lettre_A.size(); ++t)
        for (const datac &p : lettre_A.at(t))
            if (!est_IMPAIR(p) && !(p.value(champ::rA).isEmpty() && p.value(champ::rB).isEmpty()))
                return QStringLiteral("Des résultats sont déjà saisis au tour n° %1 : les retardataires referaient "
                                      "les tours suivants et ces résultats seraient perdus. Annulez-les d'abord.")
                    .arg(t + 1);
    return QString();
}

} // namespace apres_coup_points
