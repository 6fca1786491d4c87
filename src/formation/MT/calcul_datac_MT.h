#pragma once

#include "common/datac.h"
#include "formation/lineFormation.h"

#include <QList>
#include <QString>

// The game lines of a rotating mêlée, built from the teams of every round.
struct ResultatPartiesMT
{
    ligne_datac parties;         // the kept rounds: 36-field game lines, the bye line last
    formations_MT formations;    // the team rounds that match them, as given (not shuffled)
    QList<int> tours_supprimes;  // rounds dropped because they gave a player a second bye (from 0)
};

namespace calcul_datac_MT {

// The lane shown on a bye line of a rotating mêlée.
inline const QString JEU_IMPAIR_MT = QStringLiteral("-----");

// Bye mode: the first round has an odd number of team lines; the last team
// line of every round then has the bye.
bool avec_IMPAIR(const formations_MT &tours);

// Each round's team lines shuffled; in bye mode the last one stays last.
formations_MT shuffle_les_formations(const formations_MT &tours, bool impair);

// The game lines of each round: lines 1 and 2 play game 0, 3 and 4 game 1, ...
// (the first of each pair on side A); in bye mode the last team gets a bye
// won 13 to 6, after the games.
ligne_datac calcul_datac_parties(const formations_MT &tours, bool impair);

// The rounds (from 0) whose bye falls on a player who had one before, in
// order. Every name of every bye counts, also those of a dropped round.
QList<int> tours_a_IMPAIR_repete(const ligne_datac &parties, bool impair);

// Shuffles, builds the game lines and drops the rounds with a second bye,
// together with their team rounds.
ResultatPartiesMT calcul_parties_MT(const formations_MT &tours);

// "Tour n° 1" to "Tour n° 15".
QStringList titres_MT();

} // namespace calcul_datac_MT

// The rotating mêlée's game-line builder over the competition folder.
class Parties_MT
{
public:
    Parties_MT(formations_MT list_formations, QString PATH_CONCOURS);

    // Builds the game lines of every round (calcul_datac_MT::calcul_parties_MT),
    // writes `tot_list_titres.pickle` (one line of fifteen titles) and rewrites
    // `list_formation_melees_MT.pickle` with the kept team rounds only, so that
    // stored teams and game lines stay round for round the same. Throws
    // CarreauError when a file cannot be written.
    ResultatPartiesMT commandement();

private:
    formations_MT m_formations;
    QString m_path_concours;
};
