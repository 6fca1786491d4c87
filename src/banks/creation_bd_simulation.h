#pragma once

#include "banks/lineAdherent.h"
#include "common/Paths.h"

#include <QList>
#include <QStringList>

// The simulation list of the registration window's simulator: fictitious
// players made from a bank by shuffling apart its names, first names, birth
// dates and clubs. Each line has 17 texts: 1 name and first name, 2 birth
// date, 3 sex (of the first name's player), 4 role "T", "" or "P" drawn from a
// pool of one shooter in ten and one neither in four, 11 club.
namespace simulation {

constexpr int NB_MAX_BANQUE = 41000;
constexpr int NB_MAX_LISTE = 50000;
constexpr int TAILLE_LIGNE = 17;

// At most 41,000 lines of the bank (rounded down to a multiple of 4), drawn
// with the ordinary generator; lines of the same name and first name kept
// once; the list shuffled. A bank of fewer than 4 lines gives an empty list.
QList<QStringList> creation_bd_simulation(const banque_adherents &banque);

// list_inscrits_simulation.pickle of the working folder.
QString chemin_list_inscrits_simulation(const Paths &paths = Paths::current());
QList<QStringList> lecture_list_inscrits_simulation(const Paths &paths = Paths::current());
void enregistre_list_inscrits_simulation(const QList<QStringList> &liste, const Paths &paths = Paths::current());

} // namespace simulation
