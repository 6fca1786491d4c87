#pragma once

#include <QString>

// The print queues of the machine (CUPS): which printer is the default, whether
// a queue takes jobs, and handing it a finished PDF as one job. Every refusal
// is a CarreauError with a French message for the organizer, so that nothing
// is reported as printed that the queue did not take.
namespace file_impression {

// The default printer's name; empty when there is none.
QString imprimante_par_defaut();

// Throws CarreauError when `imprimante` is unknown, stopped or refuses jobs.
void verifie_imprimante(const QString &imprimante);

// Sends the PDF file `fichier` to `imprimante` as one job named `titre` and
// returns the job's number; throws CarreauError when the queue refuses it.
int envoie_pdf(const QString &imprimante, const QString &fichier, const QString &titre);

} // namespace file_impression
