#pragma once

#include "concours_test.h"

#include "games/_PARTIES.h"
#include "games/grille_parties.h"

#include <QScrollBar>
#include <gtest/gtest.h>

// The games window driven as the organizer does, game by game.
namespace fenetre_parties_test {

// Shows game p in the grid of `f`: its line, its round, the bar scrolled to
// it; returns its grid row (from 1).
inline int montre(Parties *f, const concours_test::position &p)
{
    if (f->concours_courant_lettre() != p.cc)
        f->change_ligne(p.cc);
    while (f->num_tour_courant() < p.tour)
        f->affiche_partie_avale();
    while (f->num_tour_courant() > p.tour)
        f->affiche_partie_amont();
    QScrollBar *S = f->grille()->barre();
    if (S->isVisible())
        S->setValue(std::min(p.y, S->maximum()));
    const int ligne = p.y - f->offset() + 1;
    EXPECT_GE(ligne, 1);
    EXPECT_LE(ligne, f->grille()->nb_lignes());
    return ligne;
}

// Plays the competition shown by `f` to its end: any playable game at
// random (ordinary generator), won by a click on one of its teams, until
// none is left. Stops when a click records nothing. Returns the games played.
inline QList<concours_test::position> joue_jusqu_a_la_fin(Parties *f)
{
    const tot_datac &tot = f->etat().tot_list_datac_parties();
    concours_test::position dernier{};
    return concours_test::joue_tout(
        tot,
        [&](const concours_test::position &p, bool cote_A) {
            dernier = p;
            f->clic_case(montre(f, p), cote_A ? 2 : 5);
        },
        [&] {
            const bool joue = !tot.at(dernier.cc).at(dernier.tour).at(dernier.y).at(champ::rA).isEmpty();
            EXPECT_TRUE(joue) << dernier.cc << "/" << dernier.tour << "/" << dernier.y;
            return joue && !testing::Test::HasFatalFailure();
        });
}

} // namespace fenetre_parties_test
