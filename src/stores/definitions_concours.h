#pragma once

#include "stores/fichiers_datac.h"

#include <QCborMap>
#include <QString>
#include <optional>

// The definition record definitions.pickle of a competition folder: one map
// from text keys to values (texts, except the whole numbers
// NB_COLONNES_tableau_melees and, once drawn, cas_origine). Always read whole
// and written whole; keys nobody knows are kept.
namespace definitions_concours {

namespace cle {
inline const QString formation = QStringLiteral("formation");
inline const QString composition = QStringLiteral("composition");
inline const QString deroulement = QStringLiteral("deroulement");
inline const QString ref_a_linscription = QStringLiteral("ref_a_linscription");
inline const QString ref_au_tirage = QStringLiteral("ref_au_tirage");
inline const QString tete_de_serie = QStringLiteral("tete de serie");
inline const QString equilibrage_melees = QStringLiteral("equilibrage_melees");
inline const QString rappel_intitule_genre_concours = QStringLiteral("rappel_intitule_genre_concours");
inline const QString jeuxnumerotes = QStringLiteral("jeuxnumerotes");
inline const QString genre_origine = QStringLiteral("genre_origine");
inline const QString cas_origine = QStringLiteral("cas_origine");
inline const QString genre = QStringLiteral("genre");
inline const QString annonces_micro = QStringLiteral("annonces_micro");
inline const QString NB_COLONNES_tableau_melees = QStringLiteral("NB_COLONNES_tableau_melees");
inline const QString Affiche_CLUB = QStringLiteral("Affiche_CLUB"); // "oui" or "non"
} // namespace cle

inline const QString NEANT = QStringLiteral("Néant");
inline const QString NEANT_SANS_ACCENT = QStringLiteral("Neant");
inline const QString EQUIPE_NUM = QStringLiteral("Equipe n°");
inline const QString UN_SEUL_NOM = QStringLiteral("Un seul Nom");
inline const QString MELEES = QStringLiteral("Mêlées");
// The deroulement of rotating mêlées: new teams drawn at every round.
inline const QString MELEES_TOURNANTES = QStringLiteral("Mêlées tournantes");

QString chemin_definitions(const QString &path_concours);

// The record a competition gets when the definitions window first opens it.
QCborMap definitions_par_defaut();

bool existe_definitions(const QString &path_concours);
// The stored record. Missing, unreadable or not a map: CarreauError (the
// stages after the definitions window expect it).
QCborMap lecture_definitions(const QString &path_concours);
// The stored record, or nothing when the file is missing (the main menu's
// summary); unreadable: CarreauError.
std::optional<QCborMap> lecture_definitions_si_presentes(const QString &path_concours);
// Writes the whole record (the folder is created when missing).
void enregistre_definitions(const QString &path_concours, const QCborMap &definitions);
// definitions.pickle as a value file written with a change of game lines
// (its path relative to the competition folder).
fichiers_datac::fichier_valeur fichier_definitions(const QCborMap &definitions);

// The text of a key; `defaut` when the key is missing. Numbers come back as
// their decimal text.
QString texte(const QCborMap &definitions, const QString &cle, const QString &defaut = QString(""));

// "Néant" and "Neant" alike.
bool est_neant(const QString &deroulement);
// "oui" in any case ("oui", "OUI", "Oui").
bool est_oui(const QString &valeur);
bool jeux_numerotes(const QCborMap &definitions);
bool annonces_micro(const QCborMap &definitions);
// "Un seul Nom" registers a team under one name; any other value means all names.
bool un_seul_nom(const QCborMap &definitions);
// `composition` "Mêlées", without regard to case.
bool est_melees(const QCborMap &definitions);

// What a games window adds to its copy of a record made before these keys
// existed: ref_au_tirage "Equipe n°", jeuxnumerotes and annonces_micro "non"
// (elimination games window) or "NON" (games-to-points window). Keys present
// are kept.
void complete_pour_parties(QCborMap &definitions, bool a_points);

} // namespace definitions_concours
