#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The hand-over of stored game lines to the games-to-points window: a formed
// mêlée (formed teams, rotating mêlée), or the brackets of a continuation in
// direct elimination. While that window
// is not part of the program the organizer is told so and `depuis` stays.
namespace vers_parties_a_points {

// True when the games-to-points window was opened (and `depuis` closed).
// `avis`, when given, is a failure of the hand-over that left the games as
// they are (a printout not written): shown on the window opened, or on
// `depuis` when none opens.
bool ouvre(QWidget *depuis, const QString &nom_logo, const QString &path_concours, const tot_datac &parties,
           const QList<QStringList> &titres, const QString &avis = QString());

} // namespace vers_parties_a_points
