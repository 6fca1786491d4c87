#pragma once

#include "draw/types_structure.h"

#include <QCborValue>
#include <QList>
#include <QString>
#include <array>

// The files of a continuation in direct elimination, in the competition
// folder, beside the brackets' game lines <L>_elimin/<L>.sql.
namespace fichiers_elimination {

// One integer: the points rounds kept before the knock-out rounds.
inline const QString TOUR_MAX_ELIMINATION = QStringLiteral("tour_max_elimination.pickle");
// Team number (integer) -> its bracket's colour, or NEUTRE outside the brackets.
inline const QString DICO_LIST_REPERE_EQ_FG = QStringLiteral("dico_list_repere_Eq_fg.pickle");
// The colours of brackets A, B and C, and of a team in none.
inline const std::array<QString, 3> COULEURS = {QStringLiteral("blue"), QStringLiteral("ivory"), QStringLiteral("red")};
inline const QString NEUTRE = QStringLiteral("grey15");
// One list of lanes per chosen bracket, in the order A, B, C.
inline const QString TOT_SAQUET_JEUX_CC_MAX = QStringLiteral("tot_saquet_jeuxCC_max.pickle");
// saquet_pionsCC<n>.pickle: bracket n's bags, one per round but its last, of
// slot triples (slot, bracket, round).
QString saquet_pionsCC(int n);
// saquet_jeuxCC<n>.pickle: the lanes bracket n kept back and has not given.
QString saquet_jeuxCC(int n);

// The lane of a bye game in the knock-out rounds: seven dashes.
inline const QString JEU_IMPAIR_ELIMINATION = QStringLiteral("-------");

// The bags of one bracket, one per round but the last.
using saquets_bracket = QList<QList<route>>;

QCborValue valeur_saquets(const saquets_bracket &saquets);
QCborValue valeur_jeux(const QList<int> &jeux);
// Bracket n's bags as stored; none when the file is missing. CarreauError
// when it cannot be read or is not a list of lists of three whole numbers.
std::optional<saquets_bracket> lecture_saquet_pionsCC(const QString &path_concours, int n);

// The first lane of the knock-out rounds, the lanes the competition played
// on: the lowest lane held by a game of its last points round (a renumbering
// of the lanes does not rewrite num_premier_jeu.pickle), else the stored first
// lane. The brackets are numbered from it, and the window that plays them
// takes its usable lanes from it.
int premier_jeu_des_tableaux(const tour_datac &dernier_tour_points, int premier_jeu_stocke);

} // namespace fichiers_elimination
