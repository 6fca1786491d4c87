#pragma once

#include "common/Paths.h"

#include <QString>

// The organizing club's identity (identite_club::chemin_identite): three
// texts, the club's name, its committee number and its club number.
struct IdentiteClub
{
    QString nom_club;
    QString num_comite;
    QString num_club;

    // All three known: the federation import is offered.
    bool complete() const { return !nom_club.isEmpty() && !num_comite.isEmpty() && !num_club.isEmpty(); }
};

// The three texts when the file holds exactly three values; three empty
// texts otherwise, also when the file is missing or cannot be read. Nothing
// is shown or written.
IdentiteClub voir_si_authentifie_a_FFPJP(const Paths &paths = Paths::current());
