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

// What writes interrupted by a crash left in the working folder and the PDF
// folders (printouts, lists, cards, each competition's PDFs): the atomic
// writer's temporaries, removed; any other file stays.
void retire_temporaires_impressions(const Paths &paths = Paths::current());

} // namespace demarrage
