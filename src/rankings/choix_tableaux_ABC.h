#pragma once

#include "elimination/fichiers_elimination.h"
#include "elimination/suite_elimination.h"
#include "rankings/contenu_tableau.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <array>
#include <optional>

// The choice of the direct-elimination brackets A, B and C cut from the top
// of a ranking: the rounds of a bracket with or without its cadrage, and the
// state the ranking table shows while the organizer chooses (the "Ordre"
// column, the counts, the cadrages). The table calls these on each click.
namespace choix_tableaux_ABC {

using contenu_tableau::EntreeOrdre;

// A round of a + b teams: a games and teams that go on, b games with two
// teams (a != b: its last game is a bye).
using Paire = QPair<int, int>;

using fichiers_elimination::NEUTRE;
using fichiers_elimination::COULEURS;
inline const QString LETTRES_ABC = QStringLiteral("ABC");

// 2, 4, 8 … 16384.
bool puissance_de_deux(int n);

// The rounds of n teams without cadrage: [ceil(n/2), floor(n/2)] while more
// than one team is left (2 -> 1/1; 7 -> 4/3, 2/2, 1/1).
QList<Paire> calcul_nb_nb_suite(int n);

// A cadrage in a round of AVANT teams (not a power of two): APRES, the
// largest power of two below AVANT, go on; CADRAGE = 2 (AVANT - APRES) teams
// play it, the others skip it.
struct AvantCadrageApres
{
    int AVANT = 0;
    int CADRAGE = 0;
    int APRES = 0;
    bool operator==(const AvantCadrageApres &) const = default;
};
AvantCadrageApres calcul_AVANT_CADRAGE_APRES(int AVANT);
// The same computation, as "OK SUITE" names it.
inline AvantCadrageApres calcul_cadrage_AVANT_CADRAGE_APRES(int AVANT) { return calcul_AVANT_CADRAGE_APRES(AVANT); }

// The rounds of n teams with a cadrage at round i: the rounds before i, then
// [CADRAGE/2, CADRAGE/2], then [APRES/2, APRES/2] halving down to [1, 1].
QList<Paire> rounds_avec_cadrage(int n, int i);

// "a / b", as a bracket canvas shows a round.
QString texte_paire(const Paire &p);

// The state of the choice, one per ranking table in its elimination mode.
class Choix
{
public:
    // `list_ordre`: numbers from 1, all neutral (contenu_tableau builds it).
    explicit Choix(QList<EntreeOrdre> list_ordre = {});

    const QList<EntreeOrdre> &list_ordre() const { return m_ordre; }
    // The team counts of A, B and C (absent: the bracket is not chosen).
    const std::array<std::optional<int>, 3> &nb() const { return m_nb; }
    // Per bracket: the round holding its cadrage, or absent.
    const std::array<std::optional<int>, 3> &list_i_cadrage() const { return m_cadrage; }
    // Per bracket: its rounds without cadrage (empty while not chosen).
    const std::array<QList<Paire>, 3> &tot_list_nb_nb_ABC() const { return m_rounds; }
    // Set once C is chosen: rows are no longer highlighted under the pointer.
    bool repere_rouge() const { return m_rouge; }

    // Whether the pointer on row `ligne` lights its order number.
    bool survolable(int ligne) const;
    // A click on row `ligne`: with n its order number (neutral, not 1, no red
    // mark), the next bracket takes the n best neutral rows. Returns the
    // bracket chosen (0 A, 1 B, 2 C), or nothing when the click does nothing.
    std::optional<int> Button_case(int ligne);

    // The bracket that an erase button may remove: the last one chosen.
    std::optional<int> dernier_choisi() const;
    // The erase button of bracket `b`: acts only on the last bracket chosen,
    // whose rows become neutral again, numbered from 1. Returns whether it acted.
    bool Efface(int b);

    // Whether a click on circle i of bracket b would place a cadrage there.
    bool cadrage_possible(int b, int i) const;
    // A click on circle i of bracket b: places the cadrage there when it can
    // stand there, else clears the bracket's cadrage.
    void clic_cercle(int b, int i);

    // The rounds of bracket b with a cadrage at round i.
    QList<Paire> calcul_list_nb_nb_si_cadrage(int b, int i) const;
    // The rounds bracket b shows: with its cadrage when it has one.
    QList<Paire> rounds_affiches(int b) const;

    // What "OK SUITE" stores: the rounds of each chosen bracket, in the
    // order A, B, C, its cadrage applied ...
    QList<QList<Paire>> tot_list_nb_nb() const;
    // ... and the colour of every ranked team.
    QMap<int, QString> dico_list_repere_Eq_fg() const;

private:
    int premier_neutre() const;
    // From row `debut` on: numbered from 1 and, when `neutres`, neutral.
    void renumerote(int debut, bool neutres);

    QList<EntreeOrdre> m_ordre;
    std::array<std::optional<int>, 3> m_nb;
    std::array<std::optional<int>, 3> m_cadrage;
    std::array<QList<Paire>, 3> m_rounds;
    bool m_rouge = false;
};

// What "OK SUITE" hands to the brackets builder: `tour_max` points rounds
// kept, the state of the choice, the ranked teams best first. Bracket A must
// have been chosen.
suite_elimination::Choix demande_OK_SUITE(const Choix &choix, int tour_max, const QList<int> &list_Eq_affichees);

} // namespace choix_tableaux_ABC
