#pragma once

#include "draw/types_structure.h"

#include <QList>

// The game lines are the truth: a bag of winners' slots that disagrees with
// them (a result stored while its bag was not written, a cancel whose slot did
// not go back) is rebuilt from them. A bag holds exactly the open slots of the
// rounds it feeds that no route holds: one per game of its round still waiting
// to draw its winner's slot.
namespace reconstruction_saquets {

// One bag as stored: the winners of round `tour` of line cc draw from it.
struct sac_stocke
{
    int cc = 0;
    int tour = 0;
    QList<route> contenu;
};

// Whether slot r can no longer be drawn: no such game, the missing side of a
// bye, a team already there, or a route of a game (a winner's or a loser's,
// drawn or fixed by the draw) that names it.
bool place_prise(const tot_datac &tot, const route &r);

// The bag without the slots taken (place_prise), each slot once, in stored
// order: what a result may draw from.
QList<route> sans_places_prises(const tot_datac &tot, const QList<route> &sac);

// Every bag rebuilt, in the order given: taken slots leave it (a slot is in
// one bag only), and a bag that holds fewer slots than games of its round
// waiting for one takes the open slots that no bag holds, among the rounds it
// feeds (those of its slots, of its round's drawn routes, and the next round
// of its line), then the later rounds of its line, the nearest round first.
// A bag whose file was lost
// is given here empty: it is made again from the game lines alone.
QList<QList<route>> reconstruit(const tot_datac &tot, const QList<sac_stocke> &sacs);

// The games of round `tour` of line cc still to draw their winner's slot:
// undecided, no bye, no fixed winner's route.
int nb_parties_en_attente(const tot_datac &tot, int cc, int tour);

// Whether the winners of round `tour` of line cc need no bag: in a pool
// competition (`poules`) line A's pool rounds and barrage, whose routes the
// draw fixed; elsewhere a round none of whose games waits for its winner's
// slot. A missing or damaged bag file of such a round is written as none.
bool tour_a_routes_fixes(const tot_datac &tot, bool poules, int cc, int tour);

// What the organizer is told once a missing (or, `abime`, unreadable) bag
// file is written again from the game lines: the competition, the file as
// seen from its folder, and `ou`, which round's winners draw from it.
QString avis_refait(const QString &fichier, bool abime, const QString &ou);

} // namespace reconstruction_saquets
