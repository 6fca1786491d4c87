#pragma once

#include <QCborArray>
#include <QCborValue>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The files of a competition to points that the games-to-points window reads
// and writes beside its game lines. Each .pickle holds one value written
// whole; a missing file gives the default said, an unreadable one throws
// CarreauError (never read as "nothing stored").
namespace fichiers_points {

inline const QString METHODE_TEMPS_LIMITE = QStringLiteral("PARTIES À TEMPS LIMITÉ");
inline const QString METHODE_X_POINTS = QStringLiteral("PARTIES EN X POINTS ATTEINTS");
inline const QString METHODE_GGPP = QStringLiteral("GGPP");
inline const QString RESULTATS_AUX_POINTS_REELS = QStringLiteral(" RÉSULTATS AUX POINTS RÉELS");

QString chemin(const QString &path_concours, const QString &nom);

// methode_attribution_points.pickle: the stored text, or `defaut` when the
// file is missing or holds no text.
QString lecture_methode_attribution_points(const QString &path_concours, const QString &defaut);
void enregistre_methode_attribution_points(const QString &path_concours, const QString &methode);

// points_en_compte.pickle: created holding true when missing.
inline const QString POINTS_EN_COMPTE = QStringLiteral("points_en_compte.pickle");
bool lecture_points_en_compte(const QString &path_concours);
void enregistre_points_en_compte(const QString &path_concours, bool oui);

// tot_list_numEquipe_abandon.pickle: per round of letter A, the team numbers
// (as texts) that forfeited by that round. Created with one empty list per
// round when missing; a round with no entry reads as an empty list.
QList<QStringList> lecture_tot_list_numEquipe_abandon(const QString &path_concours, int nb_tours);
void enregistre_tot_list_numEquipe_abandon(const QString &path_concours, const QList<QStringList> &abandons);
// The file's name in the competition folder, and the value written.
inline const QString TOT_LIST_NUMEQUIPE_ABANDON = QStringLiteral("tot_list_numEquipe_abandon.pickle");
QCborArray valeur_tot_list_numEquipe_abandon(const QList<QStringList> &abandons);

// lineTXT_Eq_Clubs.txt as dico_Eq_clubs: team number (the text before the
// first comma) to a blank followed by the other items, leading blanks
// removed, joined by ", ". Empty when the file is missing.
QHash<QString, QString> lecture_dico_Eq_clubs(const QString &path_concours);

// banquesCR/pt_marathon.pickle as whole numbers; none when missing or not a
// list of whole numbers.
std::optional<QList<int>> lecture_pt_marathon();

// banquesCR/dim_lettre_incompatibles.txt: one line, the letter size.
void enregistre_dim_lettre_incompatibles(int dim_lettre);

// The licence and club dictionary of the registrations, read only when the
// identity-photo folder exists and the file is present; else an empty map.
QCborValue lecture_dico_nom__licence_club_numcomite_numclub();

// tour_max_elimination.pickle: the points rounds taken into the ranking
// before the continuation; none when missing.
std::optional<int> lecture_tour_max_elimination(const QString &path_concours);

// dico_list_repere_Eq_fg.pickle: team number to its bracket colour.
QHash<int, QString> lecture_dico_list_repere_Eq_fg(const QString &path_concours);

// The bracket colours of the teams kept in a bracket.
inline const QStringList &COULEURS_RETENUES()
{
    static const QStringList c{QStringLiteral("blue"), QStringLiteral("ivory"), QStringLiteral("red")};
    return c;
}

} // namespace fichiers_points
