#pragma once

#include "common/datac.h"

#include <QString>

enum class GenrePoints;

// What the "Résultats" and "Suite en ÉLIMINATION" entries of the
// games-to-points window ask for: the ranking of the rounds from the first
// to the one shown, in the window of the kind, or nothing while games of
// the shown round are still pending.
namespace demande_resultats {

enum class Fenetre {
    Aucune,    // nothing opens; `message` says why
    Resultats, // the players' ranking of a rotating mêlée
    Tableau,   // the ranking table of the other kinds
};

struct Demande
{
    Fenetre fenetre = Fenetre::Aucune;
    int tour_min = 0;
    int tour_max = 0; // rounds 0 to tour_max - 1 are ranked
    bool elimination = false;
    int score_max = 0;
    int score_IMPAIR = 0;
    QString message;
};

// affiche_resultat: a rotating mêlée opens whatever is pending (its score
// to reach and bye score must be whole numbers); a Marathon opens while its
// games are played; the other kinds only once every game of the shown round
// has its result.
Demande affiche_resultat(GenrePoints genre, const tour_datac &tour_montre, int num_tour_courant, bool elimination,
                         const QString &score_max, const QString &score_IMPAIR);

} // namespace demande_resultats
