#pragma once

#include <QCborArray>
#include <QCborValue>
#include <QList>
#include <QStringList>

// One team of a mêlée, at the places of a registration line: 0 the team
// number, 1-4 the names, 7-10 their type colours, 11-14 their clubs. 17
// fields, or 30 for the lines of the simple draw; readers use fields 0-14.
using lineFormation = QStringList;
using formation = QList<lineFormation>;       // the teams, in team order
using formations_MT = QList<formation>;       // a rotating mêlée: the teams of every round

namespace champ_formation {
constexpr int numero = 0;
constexpr int nom1 = 1;       // names at nom1 .. nom1 + 3
constexpr int couleur1 = 7;   // colours at couleur1 .. couleur1 + 3
constexpr int club1 = 11;     // clubs at club1 .. club1 + 3
constexpr int NB_NOMS = 4;
constexpr int NB_CHAMPS = 17;
constexpr int NB_CHAMPS_TIRAGE = 30;
} // namespace champ_formation

// An empty team line of `nbChamps` fields numbered `numero`.
lineFormation nouvelle_lineFormation(int numero, int nbChamps = champ_formation::NB_CHAMPS);

// The names of fields 1-4 that are not blank, trimmed, in field order.
QStringList noms_de_lineFormation(const lineFormation &ligne);

// Value-file form: the team number as an integer when it is a whole number
// (as the draws store it), every other field as text.
QCborArray formation_vers_cbor(const formation &equipes);
QCborArray formations_MT_vers_cbor(const formations_MT &tours);
// Reads either form; numbers become texts.
formation formation_depuis_cbor(const QCborValue &valeur);
formations_MT formations_MT_depuis_cbor(const QCborValue &valeur);
