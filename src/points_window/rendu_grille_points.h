#pragma once

#include "common/datac.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What one row of the points window's grid shows for one game: the texts,
// X11 colours and fonts of the two names, the two scores and the lane, by
// the state of the game (result, drawn Marathon game, bye, forfeits, the
// last points round after the continuation in direct elimination). The
// widget only paints what this returns.
namespace rendu_grille_points {

inline const QString COUL_G = QStringLiteral("#ADFF2F");
inline const QString COUL_P = QStringLiteral("grey90");
inline const QString COUL_N = QStringLiteral("ivory");
inline const QString COUL_ABANDON = QStringLiteral("grey67");
inline const QString BG_EGALITE = QStringLiteral("#C8E6C9");
inline const QString BG_POINT = QStringLiteral("#d3c04d");
inline const QString FG_POINT = QStringLiteral("ivory");

// The window's fonts by their role. The widget makes `P` upright for a
// Marathon (a loser's name is not struck through there).
enum class Police { G, P_NE, P, P_IMPAIR };

struct Case
{
    QString texte;
    QString couleur = QStringLiteral("grey15");
    QString fond;
    Police police = Police::P_NE;
    bool bordure = false;

    bool operator==(const Case &) const = default;
};

struct Rangee
{
    Case nomA, scoreA, nomB, scoreB, jeu;
    bool operator==(const Rangee &) const = default;
};

// What the rows depend on besides the game.
struct Contexte
{
    bool marathon = false;
    // The teams that forfeited by the round shown (Marathon).
    QStringList abandons;
    QString score_max;
    // points_en_compte: false when scores are not kept.
    bool points_en_compte = true;
    // The elimination phase: the points rounds of letter A; none before it.
    std::optional<int> tour_max_elimination;
    int cc = 0;
    int tour = 0;
    // Elimination phase: team number to its bracket colour, and the teams kept.
    QHash<int, QString> dico_list_repere_Eq_fg;
};

// Rules 1 to 4 of a Marathon forfeit on one game line: the forfeiting side
// scores 0, its opponent the score to reach (a forfeiting team facing the bye
// or another forfeiter: 0 to 0). True when the line changed.
bool applique_abandons(datac &partie, const Contexte &c);

// The row of one game, its forfeits applied.
Rangee aspect_partie(const datac &partie, const Contexte &c);

} // namespace rendu_grille_points
