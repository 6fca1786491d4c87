#pragma once

#include "common/datac.h"
#include "points/reglages_score.h"

#include <QList>
#include <QString>
#include <QStringList>

// The draw of every round of a competition to points played to a score to
// reach or as card games: the first half of the teams, rotated one place to
// the left before each round, plays the fixed second half.
namespace calcul_datac_parties_a_points {

struct Tirage
{
    tot_datac tot_list_datac_parties;   // [line A][round][game]
    QList<QStringList> tot_list_titres; // [line A][round]
};

// A team whose filled clubs (fields 11 to 14) are all one club.
bool est_meme_club(const QStringList &equipe);

// One team order per round: the round's rotated first half, then the second
// half, each team line cut to its first 16 fields, the bye placeholder
// ("IMPAIR", no name) last when `yaIMPAIR`. Same-club teams come first, each
// group shuffled with the ordinary generator.
QList<QList<QStringList>> calcul_news_list_valides_AVEC_et_SANS_meme_CLUB_tous_les_tours(
    int nb_parties, const QList<QStringList> &list_valide, bool yaIMPAIR);

// The rounds of line A for the teams of `list_valide` (no round for fewer
// than two teams). Sides by a strong random choice, game order shuffled.
ligne_datac tirage_tours(const QList<QStringList> &list_valide, const points::ReglagesScore &r);

// Draws, writes tot_list_titres.pickle and A/A.sql, and returns the draw.
// Refuses fewer than two teams (CarreauError, nothing written); any file error
// is a CarreauError and leaves the previous draw in place.
Tirage calcul(const QList<QStringList> &list_valide, const QString &PATH_CONCOURS);

// Writes the rounds of the first line to <competition>/<lettre>/<lettre>.sql,
// a new folder swapped in for the old one (the old one stays on failure).
bool enregistre_tous_les_datac(const QString &PATH_CONCOURS, const tot_datac &tot_list_datac_parties,
                               const QString &lettre);

} // namespace calcul_datac_parties_a_points
