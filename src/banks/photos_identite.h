#pragma once

#include "common/Paths.h"

#include <QString>

// The identity photos of the players: PNG files of 175 × 225 pixels in the
// folder Paths::photosIdentite(), named by a key followed by ".png".
namespace photos_identite {

// The picture that stands in for a missing photo.
inline const QString PENGUIN = QStringLiteral("penguin165x212.png");
constexpr int LG_CAM = 35 * 5;
constexpr int HT_CAM = 45 * 5;

// File names of a photo, made safe for the folder (see nom_fichier_sur); empty
// text when the key leaves nothing usable, and then no file is written or
// looked for.
QString nom_fichier_licence(const QString &licence);      // <licence>.png
QString nom_fichier_nom_prenom(const QString &nomPrenom); // the name and first name, every blank removed
QString nom_fichier_code(const QString &licenceCR);       // <player code>.png

// The path of a photo in the identity folder, to write or to look for; empty
// text for an empty file name.
QString chemin_photo(const QString &nomFichier, const Paths &paths = Paths::current());

// Where the placeholder is taken from: the registration window and the bank
// take the copy of the identity folder, the games windows the one of
// bristol_licence.
enum class Remplacant { IdentiteRecto, Bristol };
QString chemin_remplacant(Remplacant ou = Remplacant::IdentiteRecto, const Paths &paths = Paths::current());

// The photo to show: the player's file when it exists, otherwise the placeholder.
QString photo_a_montrer(const QString &nomFichier, Remplacant ou = Remplacant::IdentiteRecto,
                        const Paths &paths = Paths::current());

// Prepares the card and photo folders, at start (`demarrage`) and at each
// opening of the bank window. At start, a BANQUES CR folder that this program
// did not create (it has no marker) is first moved to "BANQUES CR_copie" when
// no such copy exists; a folder kept in place is adopted (marked), so the move
// happens at most once. Then BANQUES CR, bristol_licence and identite_recto
// are created when missing, and from the working folder's PHOTOS_CR the images
// blanc.png, tgv.png and the placeholder are copied into bristol_licence, the
// placeholder into identite_recto, each only when missing there. A marker
// (or a copy) the system refused to look at leaves BANQUES CR where it is,
// unmarked: the warning returned says so ("" otherwise). Throws CarreauError
// when a folder cannot be moved or made, or an image copied.
QString prepare_dossiers_photos(bool demarrage, const Paths &paths = Paths::current());

// The marker file that tells a BANQUES CR folder made by this program.
inline const QString MARQUE_BANQUES_CR = QStringLiteral(".carreau");

} // namespace photos_identite
