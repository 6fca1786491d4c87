#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class SqliteFile;

// The round tables of a game-line file of a competition to points
// (<competition>/<L>/<L>.sql, one table tour<n> per round, 36 text columns).
namespace points {

// <path_concours>/<lettre>/<lettre>.sql
QString chemin_sql(const QString &path_concours, const QString &lettre);

// In an open transaction of `db`: drops its round tables and writes one table
// tour<n> per round (a round without games gets an empty table).
void ecrit_tours(SqliteFile &db, const ligne_datac &tours);

// Replaces every round of the file in one transaction. `avant_validation`,
// when given, runs inside it: if it throws, the old rounds stay and the
// error goes on to the caller.
void remplace_tours(const QString &chemin, const ligne_datac &tours,
                    const std::function<void()> &avant_validation = {});

// Writes the rounds into a new folder <lettre> beside the old one and swaps
// it in at the end: a failure leaves the old folder as it was.
void enregistre_dossier_neuf(const QString &path_concours, const QString &lettre, const ligne_datac &tours);

// The rounds of a file in numeric order, rows in stored order; a missing file
// reads as no round.
ligne_datac lecture_tours(const QString &chemin);

// tot_list_titres.pickle of the competition folder.
void enregistre_titres(const QString &path_concours, const QList<QStringList> &titres);

} // namespace points
