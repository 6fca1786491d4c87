#pragma once

#include "banks/lineAdherent.h"
#include "banks/planche_licences.h"
#include "common/Paths.h"

// The member-card command of the bank: the sheet of the players whose card
// mark is empty, written, opened and then marked "✓".
namespace cartes_membre {

// The printed mark of a card.
inline const QString coche = QStringLiteral("✓");

QString chemin_cartes_A4(const Paths &paths = Paths::current()); // cartes_A4.pdf in the working folder
QString chemin_verso(const Paths &paths = Paths::current());     // bristol_licence/tgv.png

// One card per line whose mark is the empty text, in the bank's order.
QList<planche_licences::Carte> cartes_a_imprimer(const banque_adherents &banque);

// The sheet command: nothing to print gives 0, and nothing is written,
// opened or marked; otherwise the sheet is written, opened once in the
// viewer, and every line whose mark was empty is marked "✓". Returns the
// number of cards. Throws CarreauError, before any mark changes, when the
// sheet cannot be written or the viewer cannot open it.
int imprimer_carte_membre_A4(banque_adherents &banque, bool verso, const Paths &paths = Paths::current());

// "Effacer toutes les cases": every card mark becomes empty.
void efface_marques(banque_adherents &banque);

// Replaces the verso picture: by the program's own (PHOTOS_CR/tgv.png)
// when `image` is empty, otherwise by that picture resized to 856 × 540
// pixels, as PNG. Throws CarreauError when it cannot be read or written.
void enregistre_verso(const QString &image = QString(), const Paths &paths = Paths::current());

// The bank with its name index and the memories of the marks kept beside
// it, the mark memory and the name lookup (the registration's code reader
// finds a card just printed), as one change. Throws CarreauError on failure.
void enregistre_marques(const banque_adherents &banque, const Paths &paths = Paths::current());

} // namespace cartes_membre
