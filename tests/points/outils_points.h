#pragma once

#include "common/datac.h"

#include <QCborMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace outils_points {

// A registration line of 39 fields: number, names, clubs of the players.
QStringList equipe(int numero, const QStringList &noms = {}, const QStringList &clubs = {});
QList<QStringList> equipes(int nb, int premier = 1);

// Every team of `attendues` plays once in each round (the bye included), the
// bye is last with lane "--------", `ordre` and lanes follow the game order,
// every line has 36 fields; with `sansRevanche`, no pair meets twice.
::testing::AssertionResult tours_valides(const ligne_datac &tours, const QSet<QString> &attendues,
                                         bool sansRevanche = true);

// The unordered pairs of team numbers of one round (byes left out).
QSet<QString> paires(const tour_datac &tour);
QString paire(const QString &a, const QString &b);

// The rounds stored in <path_concours>/A/A.sql.
ligne_datac tours_stockes(const QString &path_concours);

// Writes definitions.pickle into a competition folder.
void ecrit_definition(const QString &path_concours, const QCborMap &valeurs);

// A bye line of the team of side A of `bye` (fields 0, 1, 2, 5) against
// "IMPAIR", with `valeurs` set and every other field empty.
datac bye_attendu(const datac &bye, const QList<std::pair<int, QString>> &valeurs);

// A game line of a competition to points with the given teams and result.
datac partie(const QString &numA, const QString &numB, const QString &rA = {}, const QString &pA = {},
             const QString &rB = {}, const QString &pB = {});

} // namespace outils_points
