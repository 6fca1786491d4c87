#pragma once

#include "common/Paths.h"

#include <QHash>
#include <QString>

// The store from a player (name, blank, first name) to a club name, kept in
// dico_joueurs_club_CR.pickle in the folder bd_dico_joueurs_clubs_CR under
// the data root. Nothing fills it yet.
using dico_noms_club = QHash<QString, QString>;

QString chemin_dico_joueurs_club_CR(const Paths &paths = Paths::current());
// The whole store; empty when the file is missing. Throws CarreauError when
// it cannot be read (an entry whose value is not a text is skipped).
dico_noms_club recupere_dico_noms_club(const Paths &paths = Paths::current());
// Writes it whole, atomically (folder created); throws CarreauError.
void enregistre_dico_noms_club(const dico_noms_club &dico, const Paths &paths = Paths::current());
