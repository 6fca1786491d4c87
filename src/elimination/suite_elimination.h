#pragma once

#include "common/datac.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// "OK SUITE" of the ranking table's elimination mode: the brackets chosen
// become knock-out rounds, saved with their files as one change.
namespace suite_elimination {

struct Choix {
    int tour_max = 0;                                  // points rounds kept
    QList<std::optional<int>> list_i_cadrage;          // 3 entries, A B C
    QList<std::optional<int>> list_nbA_nbB_nbC;        // 3 entries, absent = bracket not chosen
    QList<QList<QPair<int, int>>> tot_list_nb_nb;      // per chosen bracket, cadrage applied
    QList<int> list_Eq_affichees;                      // ranking rows' team numbers, best first
    QMap<int, QString> dico_list_repere_Eq_fg;         // team -> "blue"/"ivory"/"red"/"grey15"
};
struct Resultat { tot_datac lignes; QList<QStringList> titres; };

// Builds the brackets and stores them all or nothing: on any failure the
// competition folder is exactly as before and CarreauError says why.
//
// Stored: <L>_elimin/<L>.sql of each chosen bracket (line A: the points rounds
// kept, then its knock-out rounds), the bags and lanes of the brackets, the
// round titles, tour_max_elimination.pickle and dico_list_repere_Eq_fg.pickle.
// Refused (nothing written) while bracket A is not chosen, once the
// competition continues in direct elimination already, or when the colours
// do not match the brackets.
Resultat command_OK_SUITE(const QString &path_concours, const tot_datac &list_datac_parties, const Choix &choix);

}
