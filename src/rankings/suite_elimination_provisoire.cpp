// Stand-in of the brackets builder until it is in the tree: refuses, so that
// the ranking table shows the reason and stays open with nothing written.
#include "elimination/suite_elimination.h"

namespace suite_elimination {

Resultat command_OK_SUITE(const QString &, const tot_datac &, const Choix &)
{
    throw CarreauError(QStringLiteral("La suite en élimination directe n'est pas encore disponible."));
}

} // namespace suite_elimination
