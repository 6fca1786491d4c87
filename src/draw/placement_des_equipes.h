#pragma once

#include "draw/equipes_du_tirage.h"

// The placement of the registered teams into line A's first round of a built
// structure. Both check first that the number of teams is the one the
// structure was built for, and fail with a CarreauError otherwise.

// The order in which teams fill an elimination first round, two by two: with
// seeds, each seeded team in turn followed, while unseeded teams remain, by
// one of them chosen at random (ordinary generator); then the remaining
// unseeded teams in their order. Without seeds, the teams as given.
QList<equipe_tirage> ordre_du_tirage(const QList<equipe_tirage> &equipes, bool tetes_de_serie);

// Elimination and rattrapage structures: the teams, shuffled, fill line A's
// first round in draw order (names in the elimination form, fourth player's
// name in field 4); with an odd count the last team has the bye, decided at
// once, and stands already in the slot of the bye game's winner route.
void place_SANS_poule_ou_RATTRAPAGE(construction &c, const QList<QStringList> &equipes, bool tetes_de_serie,
                                    const QString &ref_au_tirage);

// Pool structures: the teams, in the order given, fill the first pool series
// four by four, the pools of three last (their second game against the bye
// placeholder, as built). The team alone in each pool of three stands already
// in its game of the second series. Returns the numbers of those teams (the
// teams that have had a bye). Seed marks have no effect.
QStringList place_AVEC_poules(construction &c, const QList<QStringList> &equipes, const QString &ref_au_tirage);
