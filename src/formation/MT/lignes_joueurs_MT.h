#pragma once

#include "formation/lineFormation.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the two rotations of a rotating mêlée share: the order of the players,
// the player lines that turn against each other, and the team lines they give.
namespace lignes_joueurs_MT {

constexpr int BLANC = -1; // an empty place of a player line

// The players in the order of the balancing letter: "F" every player but the
// women, then the women; "T" the pointers, then the neutral players, then the
// shooters; any other letter the given order. Never shuffled.
QList<QStringList> ordonne_les_joueurs(const QList<QStringList> &lignes, const QString &lettre);

// The player line of `nb` places holding the players premier, premier + 1, ...
// while they last (below `fin`), blanks after them.
QList<int> ligne_de_joueurs(int premier, int fin, int nb);

// Turns the line by `pas` places: to the right when positive (the last entry
// becomes the first), to the left when negative.
void tourne(QList<int> &ligne, int pas);

// The columns 0 .. nb - 1 in a random order.
QList<int> colonnes_au_hasard(int nb);

// A 17-field team line numbered `numero`: the players of `places` that are not
// blank, in order, as names in fields 1.. and colours in fields 7.. .
lineFormation equipe(int numero, const QList<QStringList> &joueurs, const QList<int> &places);

// Numbers the team lines of a round 1, 2, ... in their order.
formation numerote(const QList<QList<int>> &places, const QList<QStringList> &joueurs);

// Refuses counts that do not place every player exactly once.
void verifie_effectifs(int places, int nbJoueurs);

} // namespace lignes_joueurs_MT
