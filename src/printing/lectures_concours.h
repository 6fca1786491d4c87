#pragma once

#include <QString>
#include <optional>

// What the printouts read of the competition shell's files.
namespace lectures_concours {

// The organizing club's name: its display name (nom_logo.txt) once entered,
// else item 0 of list_nom_logo_num_comite_num_club.pickle under the data
// root; empty when neither is there. An unreadable identity: CarreauError.
QString nom_club();

// The date of competition `numconcours` as stored (DD/MM/YYYY): entry
// numconcours - 1 of <data root>/<dossier_courant>/gestion/list_dates.pickle.
// Nothing when the file is missing or holds no such entry; unreadable:
// CarreauError.
std::optional<QString> date_concours(const QString &dossier_courant, int numconcours);

} // namespace lectures_concours
