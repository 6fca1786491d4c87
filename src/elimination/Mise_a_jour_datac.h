#pragma once

#include "common/datac.h"
#include "draw/types_structure.h"
#include "elimination/fichiers_elimination.h"
#include "stores/fichiers_datac.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The knock-out rounds of a competition to a score to reach continued in
// direct elimination, in up to three brackets A, B and C cut from the top of
// the ranking. Line A keeps the points rounds counted and goes on with
// bracket A's rounds; brackets B and C become lines B and C. Each bracket's
// first round avoids the pairs of the last points round wherever a try finds
// how, its bye goes to a team that did not have the last one, every team gets
// its entry slot (recorded in its game of the last points round), the games
// of the first round get lanes, and the bags of the slots into which the
// winners are drawn are made. Shuffles and draws use the ordinary generator.
//
// Nothing is written here: the value files that go with the game lines are
// returned by fichiers(), and the caller saves everything as one change.
class Mise_a_jour_datac
{
public:
    // A round of t teams as [a, b]: a = ⌈t/2⌉ games, b = ⌊t/2⌋ of them with two
    // teams; a ≠ b means its last game is a bye.
    using nb_nb = QList<QPair<int, int>>;

    // `list_i_cadrage` and `list_nbA_nbB_nbC` have one entry per bracket A, B,
    // C (absent: no cadrage, bracket not chosen); `tot_list_nb_nb` the rounds
    // of each chosen bracket, cadrage applied; `list_Eq_affichees` the ranked
    // team numbers, best first. The first lane is read from
    // num_premier_jeu.pickle of `path_concours` (1 when missing).
    Mise_a_jour_datac(int tour_max, const tot_datac &list_datac_parties, const QList<std::optional<int>> &list_i_cadrage,
                      const QList<std::optional<int>> &list_nbA_nbB_nbC, const QList<nb_nb> &tot_list_nb_nb,
                      const QList<int> &list_Eq_affichees, const QString &path_concours);

    // Runs every step: (game lines [A, B, C], round titles [A, B, C]). A
    // bracket not chosen gives an empty line. CarreauError when the choice does
    // not fit the competition (brackets, rounds or teams that cannot be placed).
    std::pair<tot_datac, QList<QStringList>> commandement();

    // The files that go with the game lines, paths relative to the competition
    // folder: the bags and lanes of each chosen bracket, the lanes kept back
    // for all of them and the titles.
    const QList<fichiers_datac::fichier_valeur> &fichiers() const { return m_fichiers; }

    // ---- the steps, in their call order
    // The pairs met in the last points round and the teams that had its bye.
    void determine_deja_rencontre_et_deja_eu_IMPAIR();
    // The team numbers of each chosen bracket.
    void recupere_list_Eq_A_B_C();

    struct Appariement
    {
        QList<QPair<int, int>> couples; // each couple one game, first team first
        std::optional<int> exempt;      // the bye team of an odd bracket
    };
    // The pairing of one bracket's teams (see the class comment).
    Appariement calcul_couples_compatibles(QList<int> equipes) const;
    // ⌈n/2⌉ lanes per chosen bracket of n teams, numbered on from the first lane.
    void calcul_list_saquet_jeux_ABC();
    // The empty knock-out rounds of bracket b: their games, byes and bye routes.
    ligne_datac calcul_list_datac_vide(int b) const;

    struct Emplacements
    {
        QList<route> entrees;                        // the teams' entry slots, in dealing order
        fichiers_elimination::saquets_bracket saquets; // one bag per round but the last
    };
    // The entry slots and the bags of bracket b.
    Emplacements calcul_list_tup_avant_et_cote_elimin(int b) const;
    // Line b assembled (line A: the points rounds kept, then bracket A's
    // rounds) and its teams placed in their entry slots.
    void integre_tot_list_datac_avec_tot_list_datac_VIDE(int b, const ligne_datac &vide, const Appariement &appariement,
                                                          const Emplacements &emplacements);
    // Lanes drawn for the games of bracket b's first round (and, with a
    // cadrage on it, for the games of the round after it that have their two
    // teams); the lanes left are kept in the bracket's lane bag.
    void intregre_jeux_dans_datac(int b);
    // "Tour n° k" for every round of each line (at least up to 15), the
    // knock-out rounds numbered on after the points rounds, "Cadrage" where
    // one stands.
    QList<QStringList> enregistre_tot_list_titre_tour() const;

    // ---- reading, for the tests
    const QSet<QPair<int, int>> &deja_rencontre() const { return m_deja_rencontre; }
    const QList<int> &deja_eu_IMPAIR() const { return m_deja_eu_IMPAIR; }
    const QList<QList<int>> &list_Eq_A_B_C() const { return m_equipes; }
    const QList<QList<int>> &tot_saquet_jeuxCC_max() const { return m_jeux_max; }
    const QList<QList<int>> &saquet_jeuxCC() const { return m_jeux_restants; }
    const QList<fichiers_elimination::saquets_bracket> &saquet_pionsCC() const { return m_saquets; }

private:
    // Index of bracket b's first knock-out round in its line.
    int alfa(int b) const;
    // Index of bracket b's rounds in tot_list_nb_nb (brackets chosen only).
    const nb_nb &tours_de(int b) const;
    void verifie_choix() const;

    int m_tour_max;
    tot_datac m_list_datac_parties;
    QList<std::optional<int>> m_list_i_cadrage;
    QList<std::optional<int>> m_list_nbA_nbB_nbC;
    QList<nb_nb> m_tot_list_nb_nb;
    QList<int> m_list_Eq_affichees;
    QString m_path_concours;
    int m_num_premier_jeu = 1;

    QSet<QPair<int, int>> m_deja_rencontre;
    QList<int> m_deja_eu_IMPAIR;
    QList<QList<int>> m_equipes;       // per bracket A, B, C (empty: not chosen)
    QList<QList<int>> m_jeux_max;      // per chosen bracket
    QList<QList<int>> m_jeux_restants; // per bracket A, B, C
    QList<fichiers_elimination::saquets_bracket> m_saquets; // per bracket A, B, C
    tot_datac m_lignes;                // [A, B, C]
    QList<fichiers_datac::fichier_valeur> m_fichiers;
};
