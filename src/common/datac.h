#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A game line: one game of one round of one line, a list of text fields
// (30 for elimination and pool competitions, 36 for competitions to points).
// Side B's fields sit at side A's index + 20.
using datac = QStringList;
using tour_datac = QList<datac>;          // the games of one round, in `ordre` order
using ligne_datac = QList<tour_datac>;    // the rounds of one line, in play order
using tot_datac = QList<ligne_datac>;     // tot_list_datac_parties: [line A..F][round][game]

namespace champ {
constexpr int numEqA = 0;
constexpr int nom1A = 1;
constexpr int noms1a4A = 2;
constexpr int payeA = 3;
constexpr int reserve4 = 4;
constexpr int ref_au_tirageA = 5;
constexpr int rA = 6;
constexpr int pointA = 7;
constexpr int appel_microA = 8;
constexpr int reserve9 = 9;
constexpr int numPoule = 10;
constexpr int reserve11 = 11;
constexpr int pionG = 12;
constexpr int y_G = 13;
constexpr int x_G = 14;
constexpr int ordre = 15;
constexpr int pionP = 16;
constexpr int y_P = 17;
constexpr int x_P = 18;
constexpr int reserve19 = 19;
constexpr int numEqB = 20;
constexpr int nom1B = 21;
constexpr int noms1a4B = 22;
constexpr int payeB = 23;
constexpr int reserve24 = 24;
constexpr int ref_au_tirageB = 25;
constexpr int rB = 26;
constexpr int pointB = 27;
constexpr int appel_microB = 28;
constexpr int jeu = 29;
constexpr int scoreA = 30;
constexpr int scoreB = 31;
constexpr int ptA = 32;
constexpr int ptB = 33;
constexpr int scoreMAX = 34;
constexpr int scoreIMP = 35;

constexpr int B = 20;              // offset of side B
constexpr int NB_CLASSIQUE = 30;
constexpr int NB_POINTS = 36;
} // namespace champ

// The line letters, index 0 = A.
inline const QStringList &LETTRES()
{
    static const QStringList lettres{"A", "B", "C", "D", "E", "F"};
    return lettres;
}

// The column names of a game line of n fields (30 or 36), in field order.
const QStringList &noms_champs_datac(int n = champ::NB_CLASSIQUE);

// An empty game line of n fields.
datac nouveau_datac(int n = champ::NB_CLASSIQUE);

// The opponent of a bye. Written by one helper everywhere; readers test the
// trimmed side-B number.
inline const QString IMPAIR = QStringLiteral("IMPAIR");
inline const QString JEU_IMPAIR = QStringLiteral("--------");

// Makes side B of `ligne` the bye opponent: number "IMPAIR", label " IMPAIR", no names.
void met_IMPAIR(datac &ligne);
bool est_IMPAIR(const datac &ligne);

// A game as its grid row shows it, to name it in a box that covers the row:
// each side's reference and score, when it has one ("DUPONT 13  << >>  MARTIN 7").
QString texte_partie(const datac &ligne);

// The players' names of side A (`cote` 0) or B (`cote` champ::B) as the game
// line alone tells them, trimmed, blanks left out: the first player's own
// field (nom1), then the names after it in the joined text (a comma inside
// the first name thus splits nothing); none for a bye's missing opponent.
// Where the team's own lines are at hand, their fields are better still.
QStringList noms_du_cote(const datac &ligne, int cote);

// An empty tot_list_datac_parties with six lines.
tot_datac tot_datac_vide();
