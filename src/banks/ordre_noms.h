#pragma once

#include "banks/lineAdherent.h"

#include <QString>
#include <QStringView>
#include <functional>

// The one order of names in the bank, whichever operation orders them (the
// window's opening and its sorts, the federation import, the workbook
// restore, the search's results, the pick-lists of the name index): as a
// French reader orders them. Letters stand with their base letter, as the
// searches match them (cle_recherche.h: É with E, Ø with O, Ł with L, Œ and
// Æ as OE and AE), capitals and small letters alike, so accented names do
// not come after Z; texts equal in that order then follow character code, so
// the order is total and stable.
int compare_noms(const QString &a, const QString &b);

// The key of that order: two keys compare by character code as the texts
// compare in it, but for texts that differ only in accents or case, which
// compare_noms() then tells apart by code.
QString cle_francaise(const QString &texte);

// The key of a player's name and first name in that order: the name first,
// then the first name, as two values (MARTIN PAUL before MARTIN DU GARD
// ANNE), each trimmed; two keys compare by character code. The grid, the
// bank search and the pick-lists all order players by it.
QString cle_ordre_nom_prenom(QStringView nom, QStringView prenom);
int compare_nom_prenom(QStringView nom_a, QStringView prenom_a, QStringView nom_b, QStringView prenom_b);

// The key of a whole player line in that order: the keys of its values from
// the name to the card year, then those values as stored, each ended by a
// character lower than any in the values. Lines compare by code on it.
QString cle_ligne_par_nom(const lineAdherent &ligne);

// Puts the lines in the order of their keys (compared by code); lines of
// equal keys keep their order.
void trie_par_cles(banque_adherents &banque, const std::function<QString(const lineAdherent &)> &cle);

// Puts the lines in that order by name, first name and the values after
// them; wholly equal lines keep their order. Nothing else in them changes.
void trie_par_nom(banque_adherents &banque);
