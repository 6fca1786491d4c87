#pragma once

#include "banks/lineAdherent.h"

#include <QList>
#include <QString>

// The search of the bank window: by name and first name, or by licence
// number, bringing the line found into view.
namespace recherche_banque {

// The subjects of the search: the grid column of what is searched.
constexpr int SUJET_NOM = 1;
constexpr int SUJET_LICENCE = 7;

struct Resultat
{
    QString texte; // as the result list shows it
    int position;  // the line in the bank
    int colonne;   // the cell that flashes: SUJET_NOM or SUJET_LICENCE
    friend bool operator==(const Resultat &, const Resultat &) = default;
};

// The subject that what is typed asks for, each time: a text beginning with
// a digit searches licences, any other text names; an empty text keeps
// `sujet`.
int sujet_du_texte(const QString &texte, int sujet);

// The lines found for `texte` (its search key, cle_recherche.h, without
// leading blanks): by name, those whose name and first name, each without
// leading blanks, joined by one blank, begin with it on their base letters
// ("ET" finds ÉTIENNE, "COEUR" finds CŒUR; every line for an empty text); by
// licence, only for a text of more than 4 characters, those whose licence
// number without leading blanks begins with it. A result shows the player's
// name and first name and his licence (by licence: the licence first).
// Ordered by what is searched (names in the one order of names and first
// names, ordre_noms.h), then by position.
QList<Resultat> init_list_pour_recherche_nom(const banque_adherents &banque, const QString &texte, int sujet);

// Where the line at `position` comes into view: the first line drawn and
// the grid row of the line (the line stands on row 14 at most).
struct Vue
{
    int premiere;
    int rangee;
    friend bool operator==(const Vue &, const Vue &) = default;
};
Vue vue_pour(int position);

} // namespace recherche_banque
