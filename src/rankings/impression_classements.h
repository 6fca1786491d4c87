#pragma once

#include "common/datac.h"
#include "rankings/contenu_tableau.h"

#include <QString>

// The printouts of the ranking windows: where each PDF goes, writing it and
// opening it in the system's viewer.
namespace impression_classements {

// BANQUE_PDF/Concours <N> du <date>/PDF_RESULTATS <kind> jusqu'au_tour <tour_max> inclus.pdf
QString chemin_pdf_tableau(const QString &path_concours, int num_concours, const QString &deroulement, int tour_max);

// The table's printout: the Marathon's rows as shown (forfeits left out),
// other kinds ranked from line A's rounds up to tour_max - 1 by the same
// computation. Writes the file, then opens it; returns its path. CarreauError
// when it cannot be written (nothing is opened) or the viewer cannot be asked.
QString imprime_tableau(const contenu_tableau::Contenu &contenu, const ligne_datac &list_datac_parties,
                        const QString &path_concours, int num_concours);

// The players' ranking of a rotating mêlée: PDF_RESULTATS_MT.pdf in the
// working folder, rounds 0 to tour_max - 1, then opened. As above.
QString imprime_resultats_MT(const ligne_datac &list_datac_parties, const QString &path_concours, int tour_max,
                             int score_max, int score_IMPAIR);

} // namespace impression_classements
