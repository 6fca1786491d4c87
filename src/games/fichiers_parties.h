#pragma once

#include <QCborValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The files of a competition folder that the games window reads and creates
// beside the game lines and the bags. Each holds one value written whole; an
// unreadable file throws CarreauError unless said otherwise.
namespace fichiers_parties {

QString chemin(const QString &path_concours, const QString &nom);

// The competition number: the digits of the folder name "concours<N>", or "".
QString numero_concours(const QString &path_concours);
// The model folder of a competition folder: its parent's name when it is
// "CLASSIQUE" or "AVEC TOURNOI", else "EN MITIGE".
QString dossier_courant(const QString &path_concours);

// concours_courant_lettre.pickle and list_num_tour_courant.pickle: created
// holding 0 and one 0 per line when missing, never rewritten.
void cree_lettre_et_tours_courants(const QString &path_concours, int nb_feuilles);

// num_premier_jeu.pickle: the first lane; 1 when missing. enregistre_num_premier_jeu writes it.
int lecture_num_premier_jeu(const QString &path_concours);
// The same, none when the file is missing or holds an empty text.
std::optional<int> lecture_num_premier_jeu_stocke(const QString &path_concours);
void enregistre_num_premier_jeu(const QString &path_concours, int num_premier_jeu);

// list_nb_jeux_utiles.pickle: the usable lanes once the first lane was
// renumbered; none when missing.
std::optional<QList<int>> lecture_list_nb_jeux_utiles(const QString &path_concours);

// saquet_jeux.pickle: the free lanes; a missing or unreadable file gives none.
QList<int> lecture_saquet_jeux(const QString &path_concours);
QCborValue valeur_saquet_jeux(const QList<int> &saquet_jeux);

// lecture_tot_list_gains: tot_list_gains.pickle, created holding one null per
// line when missing; a content that is null, or whose first entry is null,
// reads as null.
QCborValue lecture_tot_list_gains(const QString &path_concours, int nb_feuilles);

// tot_list_12_13_14_15_16_17_18.pickle: per game of line A's first round, its
// fields 12 to 18 as texts; empty when missing.
QList<QStringList> lecture_tot_valeur_12_13_14_15_16_17_18_pour_poule1(const QString &path_concours);

} // namespace fichiers_parties
