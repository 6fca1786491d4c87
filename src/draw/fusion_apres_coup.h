#pragma once

#include "draw/equipes_du_tirage.h"

// Teams registered after the draw, merged into the stored first round. The
// structure `c` is built for every team, late ones included, and holds no
// team yet; the merge writes line A's first rounds into it and leaves its
// other rounds as built. Late teams are placed in the order given (the
// caller shuffles them). Each fails with a CarreauError, nothing changed, when
// the structure does not fit the stored draw and the late teams.

// Elimination and rattrapage draws. With N stored games and L late teams:
// - no bye stored, L odd: the stored games keep their places, the other late
//   teams play each other after them, one late team chosen at random has the
//   new bye (last game, decided, already in its next game);
// - bye stored, L even: the stored games keep their places but the bye game,
//   which moves, whole and decided, after the late games;
// - bye stored, L odd: one late team chosen at random takes the placeholder's
//   place in the stored bye game, the others play each other after it;
// - no bye stored, L even: the late teams play each other after the stored games.
// The stored games keep their teams and lanes, not their results (but a bye's);
// routes are the new structure's. With no late team the first round is kept
// and the bye decided again: the pass that follows a late entry with nobody.
// Lanes count from `num_premier_jeu`, the stored first lane: a new game takes
// first lane + its index, or a free lane when a stored pending game holds
// that one; no lane is left to two pending games.
void fusionne_SANS_poule_ou_RATTRAPAGE(construction &c, const tour_datac &stocke,
                                       const QList<QStringList> &retardataires, const QString &ref_au_tirage,
                                       int num_premier_jeu = 1);

// The number of pools of three of a pool draw: games of its first pool
// series against the bye placeholder. As many late teams fit in it.
int nb_Poules3(const tour_datac &premiere_serie);

// Pool draws: each late team fills a pool of three, in game order, in place
// of its placeholder; the pool count stays. The two stored pool series keep
// their teams, lanes and pool numbers; results of the first series stay (but
// those of a filled pool's bye, now a game to play); results of the second
// series are cleared, as what they decided (barrage, bracket, line B) is the
// new structure's, and a pool of three's game against the placeholder is
// decided again and its team sent on. More late teams than pools of three:
// CarreauError "Le cota des Inscriptions est atteint". A filled pool's games
// take first lane + their index, or a free lane as above. Returns the teams
// still alone in a pool of three.
QStringList fusionne_AVEC_poules(construction &c, const ligne_datac &stocke_A,
                                 const QList<QStringList> &retardataires, const QString &ref_au_tirage,
                                 int num_premier_jeu = 1);

// A result the organizer entered (a game decided between two teams) that a
// late entry clears.
struct resultat_efface
{
    int ligne = 0;
    int tour = 0;
    int partie = 0;
    QString numEqA;
    QString numEqB;
    QString rA;
    QString rB;
    friend bool operator==(const resultat_efface &, const resultat_efface &) = default;
};

// The results of `stocke` that a late entry clears: all of them, but those
// of the first pool series when `garde_premiere_serie` (a pool merge with
// late teams).
QList<resultat_efface> resultats_effaces(const tot_datac &stocke, bool garde_premiere_serie);

// "Ligne A, tour 1, partie 4 : équipe 3 (G) contre équipe 8 (P)".
QString texte_resultat_efface(const resultat_efface &r);
