#pragma once

#include <QList>
#include <QString>

// The direct access of the games window to the other drawn competitions.
namespace acces_direct {

// The competition slots 1 to 4 of the model folder holding `path_concours`,
// other than its own, whose folder holds line A's game folder `A` or that of
// the direct-elimination continuation `A_elimin/A`, in order.
QList<int> concours_existants(const QString &path_concours);

} // namespace acces_direct
