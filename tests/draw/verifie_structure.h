#pragma once

#include "draw/types_structure.h"

// What a structure is asked for.
struct demande_structure
{
    famille f = famille::SANS_poule;
    int nb = 0;
    int cas = 1;
    index_cadrages cadrages;
    int num_premier_jeu = 1;
};

QString texte(const demande_structure &d);

// "A: 5/4 3/2 2/1 1/1; B: 2/2 1/1".
QString texte(const tot_list_nbnb &structure);

// The non-empty fields of a game line, "name=value" in field order; a value that
// holds a blank is quoted.
QString resume(const datac &partie);

// The faults of a built structure against the rules every structure keeps; empty
// when there is none.
QStringList defauts_de_construction(const demande_structure &d, const construction &c);

// Per line of a case (without cadrage), the round indexes that may take a cadrage.
QList<QList<int>> cadrages_possibles(famille f, int cas, const tot_list_nbnb &structure);
