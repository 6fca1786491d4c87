#pragma once

#include "common/Paths.h"

// What the start of the program prepares before the main menu is shown.
namespace demarrage {

// The bank folder banquesCR under the data root, and the Marathon points
// table pt_marathon.pickle in it, [3, 2, 1, 2], when the file is missing.
void prepare_banquesCR(const Paths &paths = Paths::current());

// The card and photo folders under BANQUES CR with their placeholder images
// (the bank's preparation at start). Returns what the organizer is to be
// told ("" for nothing); throws CarreauError when an image is missing from
// the working folder or a folder cannot be made.
QString prepare_dossiers_cartes(const Paths &paths = Paths::current());

// The folder dico_nom__licence_club_numcomite_numclub under the data root.
void cree_dossier_licences_clubs(const Paths &paths = Paths::current());

// What writes interrupted by a crash left in every folder the program writes
// in: the atomic writer's temporaries (FichierAtomique::est_temporaire),
// removed; any other file, and any link, stays. In the data folder, where
// the program alone writes (banks, indexes, players' files, competitions),
// the form earlier versions left goes too; in the folders the organizer
// uses as well (the working folder, the PDF, card and workbook folders),
// only the form this version gives, which no file of his takes by chance.
// While a change of the banks is still to finish (its journal is there), the
// data folder is left as it is: its temporaries are that change's new files.
// Called by the start on a data root that takes writes only.
void retire_temporaires(const Paths &paths = Paths::current());

} // namespace demarrage
