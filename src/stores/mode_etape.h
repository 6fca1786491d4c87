#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The records that tell the main menu where to reopen a competition: the
// stage record mode_etape.pickle (a list of texts, item 1 the stage) and the
// pending mode mode.pickle (one text) of the competition folder, and
// logo.pickle (the club display name) under the data root. Each is one value
// file written whole. Missing files read as "nothing stored"; an unreadable
// one throws CarreauError.
namespace mode_etape {

// Stages (item 1), compared exactly.
inline const QString GESTION = QStringLiteral("gestion");
inline const QString DEFINITIONS = QStringLiteral("definitions");
inline const QString INSCRIPTIONS = QStringLiteral("inscriptions");
inline const QString PARTIES = QStringLiteral("parties");
inline const QString PARTIES_A_POINTS = QStringLiteral("Parties_a_points");

// Pending modes of the registration window.
inline const QString CONSULTATION = QStringLiteral("consultation");
inline const QString APRES_COUP = QStringLiteral("apres_coup");
inline const QString APRES_COUP_ET_RETIRAGE = QStringLiteral("apres_coup_et_retirage");

QString chemin_mode_etape(const QString &path_concours);
QString chemin_mode(const QString &path_concours);
QString chemin_logo();

bool existe_mode_etape(const QString &path_concours);
// The stage a text of item 1 names: "gestion", "definitions" and
// "inscriptions" exactly, or one beginning with "parties" or
// "Parties_a_points" (followed by the round counts); any other text is none.
enum class Etape { Inconnue, Gestion, Definitions, Inscriptions, Parties, Parties_a_points };
Etape etape_de(const QString &etape);
// Whether `etape` is a stage the main menu opens.
bool est_etape_connue(const QString &etape);
// What is at the stage record: no file, a list whose item 1 is a known stage,
// or a file that holds no stage (empty, not CBOR, another value, a list
// without a known stage text at item 1). A read the disk
// refused, or a pipe or a link loop at its path, throws
// ValueFile::LectureImpossible: nothing is known of it then.
enum class EtatRecord { Absent, Lisible, Abime };
EtatRecord etat_mode_etape(const QString &path_concours);
// The whole record; an empty list when the file is missing.
QStringList lecture_mode_etape(const QString &path_concours);
// Item 1; the empty text when the record is missing or shorter.
QString lecture_etape(const QString &path_concours);
void enregistre_mode_etape(const QString &path_concours, const QStringList &record);

// ["", "gestion", dossier_courant, P]
void enregistre_etape_gestion(const QString &path_concours, const QString &dossier_courant);
// ["", "definitions", P]
void enregistre_etape_definitions(const QString &path_concours);
// The stored record with item 1 set to "inscriptions" (["", "inscriptions"] when none).
void enregistre_etape_inscriptions(const QString &path_concours);
// `base` followed by "," and each line's round count: "parties,5,3".
QString etape_avec_tours(const QString &base, const QList<int> &nb_tours);
// ["", "parties,<n>,..."] and ["", "Parties_a_points,<n>,..."]
void enregistre_etape_parties(const QString &path_concours, const QList<int> &nb_tours);
void enregistre_etape_Parties_a_points(const QString &path_concours, const QList<int> &nb_tours);

// The pending mode; "" when the file is missing.
QString lecture_mode(const QString &path_concours);
void enregistre_mode(const QString &path_concours, const QString &mode);

// The club display name of logo.pickle; "" when missing.
QString lecture_logo();
void enregistre_logo(const QString &nom_logo);

} // namespace mode_etape
