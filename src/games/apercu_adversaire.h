#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The preview of a team's next game, shown when the pointer rests on a
// decided team of the games grid: the opponent already placed there, the
// line letter and round title, and the lane.
namespace apercu_adversaire {

// A slot of a later round: slot `pion` of round `tour` of line `ligne`.
struct route
{
    int pion = 0;
    int ligne = 0;
    int tour = 0;
};

// Where side A (or B) of game g of round `tour` goes from there: the
// winner's route when it won and field 12 is a slot, the loser's when it lost
// and field 16 is a slot (side B of a bye never goes anywhere). Neither empty
// nor "?" is a slot; an empty round is taken as the next one. None otherwise.
std::optional<route> route_survol(const datac &g, bool cote_A, int tour);

// The game whose lane the preview of route r shows, as (line, round, game):
// the next game, or against a bye the game the bye leads to. None when the
// route points at no game.
std::optional<std::array<int, 3>> partie_du_jeu(const tot_datac &tot, const route &r);
// Button1_complement_Jeu: that game, when it may have its lane replaced (no
// result yet, a lane that is not the bye's); none otherwise.
std::optional<std::array<int, 3>> jeu_a_remplacer(const tot_datac &tot, const route &r);

// What the preview shows.
struct apercu
{
    QString adversaire; // the opponent's shown text, as stored
    QString complement; // "<letter>- <round title> " and "Jeu" when a lane follows
    QString jeu;        // the lane, empty when lanes are not numbered
};

// "Poules Série 2" gives "Poules 2"; other titles stay.
QString titre_court(const QString &titre);

// continue_recherche_adversaire: the next game is game pion // 2 of the
// route's round; the team lands on side A for an even slot, so the opponent is
// side B's text (else side A's). Against a bye, the lane and line are those
// of the game the bye leads to. None when the route points at no game.
std::optional<apercu> recherche_adversaire(const tot_datac &tot, const QList<QStringList> &titres, bool jeux_numerotes,
                                           const route &r);

// Enter_Adversaire: the names of the previewed opponent, looked up in round
// `tour` of `ligne` and then up to six earlier rounds, most recent first, by
// its team number (the shown text less "Equipe n°") when teams are shown by
// number, else by its first player's name. Empty when not found.
QString noms_adversaire(const ligne_datac &ligne, int tour, const QString &texte, bool par_numero);

} // namespace apercu_adversaire
