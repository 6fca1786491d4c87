#pragma once

#include "registrations/config_inscriptions.h"

#include <QCborMap>
#include <QList>
#include <QStringList>

// The registration simulator: a number of teams of fictitious players drawn
// at random from the simulation list, laid out as registration lines.
namespace simulateur {

constexpr int MAX_EQUIPES = 9999;

struct Simulation
{
    QList<QStringList> lignes;  // the registration lines, numbered from 1
    QCborMap dico_joueurs;      // name to the player's simulation record
    QCborMap dico_Eq_tousjoueurs; // team number to [number, names]
    int demandees = 0;
    // The list held too few players: fewer teams than asked were made.
    bool bride_par_la_liste = false;
};

// n teams (at most 9999, and at most what the list holds) of the names per
// line of the competition, taken in the order of `liste` once shuffled with
// the ordinary generator. In a mêlée the colour is the player's type under
// the balancing choice.
Simulation calcul_simulation(int n, QList<QStringList> liste, const ConfigInscriptions &config);

// "Seules %1 équipes ont pu être simulées : la liste de simulation ne compte que %2 joueurs."
QString message_bride(const Simulation &s, qsizetype taille_liste);

} // namespace simulateur
