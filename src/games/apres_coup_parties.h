#pragma once

#include "common/datac.h"

#include <QString>

// The rules of the games window's "Après coup" menu: which late changes a
// drawn competition offers and what each hands over.
namespace apres_coup_parties {

// The entries of the menu, by the competition's structure and composition.
struct entrees
{
    bool incorporation_IMPAIR = false; // late teams in place of the byes of pools of three
    bool retardataires = false;        // late teams of any other competition
    bool composition = false;          // a mêlée's composition
    bool change_nom = false;           // a player's name, chosen teams
};

// A pool competition of case below 7 (pools of four and three).
bool poules_de_quatre(const QString &genre_origine, int cas_origine);

// `tot` is the whole draw; its line A's first round counts the pools of three.
entrees calcul_entrees(const QString &genre_origine, int cas_origine, bool choisies, const tot_datac &tot);

// The late teams a pool competition of case below 7 accepts: one per pool of
// three; 0 (no limit) for any other competition.
int quota_retardataires(const QString &genre_origine, int cas_origine, const tot_datac &tot);

} // namespace apres_coup_parties
