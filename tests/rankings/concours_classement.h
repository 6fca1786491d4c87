#pragma once

#include "common/datac.h"

#include <QString>
#include <QStringList>

// Competitions to points drawn and stored as the program stores them, with
// results entered, for the ranking windows' tests.
namespace concours_classement {

// Draws `nb` teams of `deroulement` into P (concours_points::tire), enters
// the results of the first `tours` rounds so that teams tie on every
// criterion, stores line A and returns it as stored.
ligne_datac joue(const QString &P, const QString &deroulement, int nb, int tours);

// The registration lines of a rotating mêlée: every player of round 0, plus
// a struck-out line and a player who plays no game ("ZZ ABSENT").
void inscrit_joueurs_MT(const QString &P, const ligne_datac &A);

// The slot date of competition `numero` in <data root>/CLASSIQUE/gestion.
void ecrit_date(int numero, const QString &date);

// The ranked rows of a PDF, page after page, each as its words joined by one
// blank (titles, headings and page numbers left out).
QStringList lignes_pdf(const QString &pdf);

} // namespace concours_classement
