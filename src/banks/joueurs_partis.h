#pragma once

#include "common/Paths.h"

#include <QString>
#include <QStringList>
#include <functional>

// The players that a federation import took out of the local bank, laid out
// for the organizer: as many names as the screen holds, and the whole list in
// a file when they are too many.
namespace joueurs_partis {

// The whole list, one name a line (UTF-8): joueurs_sortis_banque_locale.txt
// in the folder of the bank listing (BANQUE_PDF).
QString chemin_liste(const Paths &paths = Paths::current());
// Writes it, replacing the list of an earlier import. Throws CarreauError
// when it cannot be written.
void enregistre_liste(const QStringList &noms, const Paths &paths = Paths::current());

// The licences that a federation import found on several rows of the
// export, one a line: licences_en_double.txt beside that list. Throws
// CarreauError when it cannot be written.
QString chemin_licences_en_double(const Paths &paths = Paths::current());
void enregistre_licences_en_double(const QStringList &licences, const Paths &paths = Paths::current());
// Writes that list and says where it is, or why it could not be written.
QString ecrit_liste_licences_en_double(const QStringList &licences, const Paths &paths = Paths::current());
// What that says when the list is written.
QString liste_licences_en_double_ecrite(const Paths &paths = Paths::current());

struct Disposition
{
    QStringList lignes; // the names joined by ", ", one line each
    int nb_omis = 0;    // the names that found no room, the last ones
};
// The names in their order on lines no wider than `largeur_max` as `largeur`
// measures them (a name wider than that stands alone on its line), at most
// `nb_lignes_max` lines.
Disposition en_lignes(const QStringList &noms, const std::function<int(const QString &)> &largeur, int largeur_max,
                      int nb_lignes_max);

} // namespace joueurs_partis
