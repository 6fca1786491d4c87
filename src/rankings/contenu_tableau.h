#pragma once

#include "common/datac.h"
#include "points/result_Calcul_RESULTATS_UNIVERSEL.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the ranking table of a competition to points (games to a score to
// reach, Marathon, card games) holds: its columns, its rows and the lists
// made from them. The window shows these; the printout prints the same rows.
namespace contenu_tableau {

using result_Calcul_RESULTATS_UNIVERSEL::Ligne_resultat;

inline const QString MARATHON = QStringLiteral("Marathon");
inline const QString X_POINTS = QStringLiteral("Parties en X points atteints");
inline const QString CARTES = QStringLiteral("Jeu de cartes");

// The table's two modes: the ranking, and the choice of the brackets of a
// continuation in direct elimination.
enum class Mode { classement, elimination };

struct Colonnes
{
    QStringList L1_titres;      // one grid column per title
    QList<int> lt_width_label;  // their widths, in characters
    QStringList L2_titres;      // one title per value of the per-round strip
    QStringList titres_strip;   // "P1", "P2" … one box per counted round
};

// The columns of a kind and a mode, `nb_noms` names shown per team.
Colonnes colonnes(const QString &deroulement, int nb_noms, int tour_max, Mode mode);

// One entry of the "Ordre" column of the elimination mode.
struct EntreeOrdre
{
    int numero = 0;
    QString couleur;
    int numEq = 0;
    bool operator==(const EntreeOrdre &) const = default;
};

struct Contenu
{
    QString deroulement;
    int choix_classement = 1; // 1 points then goal average; 4 score (card games)
    int nb_noms = 1;          // names shown per team (one for a Marathon)
    int nb_noms_reel = 1;     // names per team of the formation
    int tour_max = 0;
    Mode mode = Mode::classement;
    Colonnes colonnes;
    QList<Ligne_resultat> list_pour_affichage; // best first, `nb_noms` names each
    QList<int> list_Eq_affichees;
    QList<EntreeOrdre> list_ordre; // elimination mode only

    bool cartes() const { return deroulement == CARTES; }
};

// The forfeit lists of tot_list_numEquipe_abandon.pickle (one per round, team
// numbers as texts); a missing file means no forfeits. Writes nothing.
QList<QStringList> recupere_tot_list_numEquipe_abandon(const QString &path_concours);

// The Marathon's rows: those of the teams in `abandons` dropped, the others
// cut to their first name; ranks are left as computed.
QList<Ligne_resultat> retire_abandons(const QList<Ligne_resultat> &lignes, const QStringList &abandons);

// continue_apres_changement_choix_classement without the grid: the columns,
// the ranking of line A's rounds 0 to tour_max - 1 by the ranking computation,
// the Marathon's forfeits removed (those of round tour_max - 1), the shown
// team numbers and, in the elimination mode, the neutral "Ordre" list.
// CarreauError when the definition or a file cannot be read.
Contenu continue_apres_changement_choix_classement(const ligne_datac &list_datac_parties, int num_concours,
                                                   int tour_max, const QString &path_concours,
                                                   Mode mode = Mode::classement);

// The text of grid column `colonne` of a row: rank, team, names, totals.
QString texte_case(const Contenu &contenu, const Ligne_resultat &ligne, int colonne);
// Every grid text of a row, in column order.
QStringList textes_rangee(const Contenu &contenu, const Ligne_resultat &ligne);

// The first grid column of a row that shows a name, and of the totals.
inline int colonne_premier_nom() { return 2; }
int colonne_premier_total(const Contenu &contenu);

} // namespace contenu_tableau
