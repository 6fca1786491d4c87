#pragma once

// Stand-in of the brackets builder's entry point, used until
// src/elimination/suite_elimination.h is in the tree (see
// src/rankings/CMakeLists.txt): same declarations.

#include "common/Erreur.h"
#include "common/datac.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace suite_elimination {

struct Choix
{
    int tour_max = 0;
    QList<std::optional<int>> list_i_cadrage;     // 3 entries, A B C
    QList<std::optional<int>> list_nbA_nbB_nbC;   // 3 entries, absent = bracket not chosen
    QList<QList<QPair<int, int>>> tot_list_nb_nb; // per chosen bracket, cadrage applied
    QList<int> list_Eq_affichees;                 // ranking rows' team numbers, best first
    QMap<int, QString> dico_list_repere_Eq_fg;    // team -> "blue"/"ivory"/"red"/"grey15"
};

struct Resultat
{
    tot_datac lignes;
    QList<QStringList> titres;
};

// Builds and stores the brackets all or nothing; throws CarreauError on failure.
Resultat command_OK_SUITE(const QString &path_concours, const tot_datac &list_datac_parties, const Choix &choix);

} // namespace suite_elimination
