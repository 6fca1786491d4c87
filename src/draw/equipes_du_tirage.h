#pragma once

#include "draw/types_structure.h"

#include <QStringList>
#include <optional>

// A team as the draw reads it: field 0 its number, 1 to 4 its players' names
// (empty when absent), 5 its seed mark "X". A registration line of chosen
// teams and a formed mêlée team both start this way.
using equipe_tirage = QStringList;

// The first six fields of a team record, missing ones empty.
equipe_tirage six_premiers_champs(const QStringList &ligne);
QList<equipe_tirage> six_premiers_champs(const QList<QStringList> &lignes);

// A seeded team: seed mark "X".
bool est_tete_de_serie(const equipe_tirage &e);

// The names text of elimination and rattrapage draws and of late teams: a
// blank and the first name, ", " and each further name, a closing blank
// (" DUPONT, DURAND ").
QString texte_noms_elimination(const equipe_tirage &e);
// The names text of pool draws: each name between blanks, joined by commas
// (" DUPONT , DURAND ").
QString texte_noms_poules(const equipe_tirage &e);

// " Equipe n° 12" when `ref_au_tirage` is "Equipe n°", otherwise a blank and
// the first player's name.
QString texte_reference(const equipe_tirage &e, const QString &ref_au_tirage);

// Side A is at offset 0 of a game line, side B at champ::B.
constexpr int COTE_A = 0;
constexpr int COTE_B = champ::B;

// Writes a team on one side: number, first player's name, names text and
// reference text.
void pose_equipe(datac &partie, int cote, const equipe_tirage &e, const QString &noms, const QString &reference);

// Empties number, first player's name, names text and reference text of one side.
void vide_cote(datac &partie, int cote);

// Clears the result of a game.
void efface_resultat(datac &partie);
// A decided bye: side A won, side B lost.
void decide_IMPAIR(datac &partie);

// The winner route of a game; nothing when it is not a whole-number slot.
std::optional<route> route_gagnant(const datac &partie);

// Copies the team of side `cote` of `source` (number, names, fourth player's
// name, reference) into slot r.pion of round r.tour of line r.ligne: side A of
// game pion / 2 for an even slot, side B for an odd one. CarreauError when the
// slot is outside the draw.
void copie_equipe(tot_datac &tot, const datac &source, int cote, const route &r);

// Copies the fields `champs` of `source` into `cible`.
void garde_champs(datac &cible, const datac &source, std::initializer_list<int> champs);
