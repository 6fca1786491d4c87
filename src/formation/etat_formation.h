#pragma once

#include "common/datac.h"
#include "formation/lineFormation.h"
#include "stores/fichiers_datac.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The rules of the formation window (Formations_affichee) that need no
// screen: its column count, the name search, the late players fitted into
// free places and the files its hand-over writes.
namespace etat_formation {

// The team-number column plus the name columns: 5 with quadrettes, 4 with
// triplettes, else 3; the definition's `formation` ("Quadrettes",
// "Triplettes", "Doublettes") decides when it names one.
int nb_colonnes_nom(int nbQ, int nbT, int nbD, const QString &formation);

// Grid rows: 13 for letter sizes up to 14, 7 for 16.
int nbl_pour_lettre(int dim_lettre);

// The highest first team index the scroll can reach.
int premier_max(int nb_equipes, int NBL);

// One name found by the search.
struct Trouve
{
    QString nom;
    int equipe = 0;  // index in the teams shown
    int colonne = 1; // name column 1 to 4
};
// The places whose name (leading blanks dropped) begins with `texte`,
// compared without regard to case or accents (cle_trouvee: a blank ending
// `texte` ends a word), sorted by name, team, column.
// An empty text matches every place, empty ones included.
QList<Trouve> recherche_noms(const formation &equipes, int nb_noms, const QString &texte);

// Where the grid stands to show team `y`: (first team shown, grid row).
std::pair<int, int> position_pour(int y, int NBL);

// ---- late players fitted into the free places of a simple mêlée
struct PlaceRemplie
{
    int equipe = 0;   // index in the formation
    int colonne = 1;  // name column
    QString numero;   // team number
    QString nom;
};
struct Remplissage
{
    QList<PlaceRemplie> places;
    QList<QStringList> restants;   // late players with no free place, for the draw
    QList<QStringList> a_inscrire; // every late player's registration line
};
// Names per team from the counts: 4 with quadrettes, 3 with triplettes, 2
// with doublettes; otherwise from the definition's `formation`.
int taille_equipe(int nbQ, int nbT, int nbD, const QString &formation);
// Deals the shuffled late players (registration lines: 0 rang, 1 name, 7
// colour, 11 club) one per team into the lowest free place of the teams in
// order; the placed names take "violet" in `equipes`. `sans_violet` gets
// the same teams with the players' own colours.
Remplissage modif_list_formation_apres_coup(formation &equipes, formation &sans_violet,
                                             const QList<QStringList> &tardifs, int taille);

// The first-round game lines of line A of the filled teams take the added
// names (and, along its winner route, the next game of a team that had the
// first-round bye); with `tous_les_tours` (a competition to points, whose
// rounds are all drawn) every round of line A does. The changes are applied
// to `datac_total` and returned as keyed updates of the competition's stores.
QList<fichiers_datac::MajChamps>
mise_a_jour_datac_suite_apres_coup_dans_espace_disponible(const QString &path_concours, tot_datac &datac_total,
                                                         const QList<PlaceRemplie> &places,
                                                         bool tous_les_tours = false);

} // namespace etat_formation
