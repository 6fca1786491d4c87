#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>
#include <QStringList>

// SUITE of the registration window for a competition to points of chosen
// teams: the clubs file of the teams, and the draw (or the merge of the late
// teams into the drawn rounds) whose game lines the games-to-points window
// then opens on.
namespace suite_points {

// The kinds of competition to points.
bool est_genre_points(const QString &deroulement);

// lineTXT_Eq_Clubs.txt, written afresh: one line per valid registration line
// (no "=" in its number), in order: the number, ", ", then, when the team has
// a club, a blank and its non-empty clubs joined by ", ". With no valid line
// no file remains. CarreauError when it cannot be written.
void enregistre_lineTXT_Eq_Clubs(const QString &path_concours, const QList<QStringList> &listT);

// Whether SUITE writes that file: chosen teams of any kind but the rotating
// mêlée and the card game.
bool ecrit_lineTXT_Eq_Clubs(bool choisies, const QString &deroulement);

struct Tirage
{
    tot_datac tot_list_datac_parties; // [letter][round][game]
    QList<QStringList> tot_list_titres;
};

// The draw by kind and mode: the Marathon is drawn from every line of
// `listT` (in "apres_coup" its late lines are then appended to the
// registrations); the other kinds are drawn from the valid lines, or, in
// "apres_coup", get the late lines merged into the stored draw. The draws
// store their game lines and titles; the pending late lines are cleared once
// they are stored. CarreauError when the draw is refused or cannot be stored.
Tirage tirage(const QString &path_concours, const QString &mode, const QList<QStringList> &listT,
              const QList<QStringList> &listT_complementaire_apres_coup);

} // namespace suite_points
