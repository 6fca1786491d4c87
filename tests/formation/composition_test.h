#pragma once

#include "common/datac.h"
#include "formation/lineFormation.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Drawn mêlées for the tests of the composition changes, and the check that
// the team file, the registrations and the game lines name the same players.
namespace composition_test {

// An elimination mêlée drawn in P: players J1 to J20 registered (J5 a woman,
// J8 a shooter), teams 1 to 6 triplettes, team 7 the doublette J19, J20; 7
// teams in line A, so one team has the first-round bye.
formation melee_tiree(const QString &P);

// The same players and teams in a mêlée to points (games to a score to
// reach), every round drawn and stored in line A.
formation melee_a_points_tiree(const QString &P);

// A rotating mêlée drawn in P: players M1 to M14, three rounds of four
// triplettes and one doublette (the last team of each round), their game
// lines stored in line A.
formations_MT melee_tournante_tiree(const QString &P);

// Every player of the team file has exactly one valid registration line, with
// the same colour, and nobody else has one; every game side of a team shows
// its players (first name and names text).
void verifie_accord(const QString &P);
// The same for a rotating mêlée: the players of round 1 against the
// registrations, each round's teams against that round's games.
void verifie_accord_MT(const QString &P);

// What the three stores hold, to compare before and after.
struct Stores
{
    QByteArray formation;
    QList<QStringList> inscriptions;
    tot_datac parties;
    bool operator==(const Stores &) const = default;
};
Stores lit(const QString &P, bool tournante = false);

} // namespace composition_test
