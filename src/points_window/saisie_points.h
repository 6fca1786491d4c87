#pragma once

#include "points_window/rendu_grille_points.h"
#include "points_window/resultats_points.h"

#include <QString>
#include <optional>
#include <utility>

class Etat_points;

// The entry of one result in the games-to-points window, without its screen:
// a click on a team opens the entry of its kind (or records an immediate
// win; in a knock-out round the winner is sent on, see elimination_points),
// the keys of the score keypad or of the card keypad complete it, and
// each result is stored at once through Etat_points (one transaction; memory
// put back and CarreauError thrown when storing fails). A score keyed on one
// side only stays here, never in the game line, until the other is keyed.
class Saisie_points
{
public:
    // What the window does after an action.
    enum class Suite {
        Rien,          // nothing changed
        Cache_clavier, // hide the keypad; the marks of the entry stay
        Redessine,     // draw the round again: the entry has ended
        Clavier,       // show the keypad where clavier_A() says, with its keys
        Enregistre,    // a result was stored: draw the round again
        Affichage,     // the card keypad's display changed
    };

    // The entry being keyed.
    struct Entree
    {
        int cc = 0;
        int tour = 0;
        int y = 0;
        resultats_points::Voie voie = resultats_points::Voie::Gagnant_perdant;
        bool clic_A = true;    // the side clicked
        bool clavier_A = true; // the side the keypad stands under
        std::optional<int> scoreA, scoreB;
        bool credit_IMPAIR = false; // card games: the bye credit
    };

    explicit Saisie_points(Etat_points &etat);

    // clic_case on the cell of grid column `colonne` (2, 3 side A, 5, 6 side B)
    // of game y of round `tour` of letter cc.
    Suite clic(int cc, int tour, int y, int colonne);

    // The points keypad: key n (refused above touche_max()), FORFAIT, ANNULATION.
    Suite touche(int n);
    Suite forfait();
    Suite annulation();

    // The card keypad: a digit, VALIDER, CLEAR, ANNULER.
    Suite chiffre(int d);
    Suite valider();
    Suite clear();
    Suite annuler();
    const QString &affichage() const { return m_affichage; }
    // Why the last action recorded nothing, when the organizer must be told
    // (equal card totals); emptied by reading it.
    QString prend_refus() { return std::exchange(m_refus, QString()); }

    // Keyboard digits on the points keypad: a number is taken as soon as no
    // further digit could make a larger key; Return takes what was typed.
    Suite frappe(int d);
    Suite frappe_entree();

    // The round was drawn again (scrolling, another round, a result): the
    // keypad is hidden and the marks of an unfinished entry are gone.
    void redessine();

    bool clavier_visible() const { return m_visible; }
    bool clavier_A() const { return m_entree && m_entree->clavier_A; }
    const std::optional<Entree> &entree() const { return m_entree; }
    bool cartes() const;
    bool marathon() const;
    // The keypad's title and highest enabled key.
    QString titre_clavier() const;
    int touche_max() const;
    int nb_touches() const;

    // The row of game `y` of round (cc, tour) with the marks of the entry
    // over what the grid draws from the game line.
    rendu_grille_points::Rangee marque(int cc, int tour, int y, const rendu_grille_points::Rangee &rangee) const;

private:
    Suite ouvre(int cc, int tour, int y, resultats_points::Voie voie, bool cote_A);
    Suite victoire_immediate(int cc, int tour, int y, bool cote_A);
    Suite termine_marathon();
    Suite termine_cartes(int n);
    bool meme_partie(int cc, int tour, int y) const;
    // The digits typed on the keyboard and not yet taken, as a number.
    std::optional<int> tapes() const;
    int score_max() const;

    Etat_points &m_etat;
    std::optional<Entree> m_entree;
    bool m_visible = false;
    QString m_affichage;
    QString m_tampon;
    QString m_refus;
};
