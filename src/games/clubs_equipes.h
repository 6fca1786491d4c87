#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The clubs of each team, shown in the games window's hover when the clubs
// display is on.
namespace clubs_equipes {

// calcul_dico_Eq_clubs: team number (rang, trimmed) -> its non-empty clubs
// club1 to club4 in order, each after a blank, joined by commas (" X, Y");
// struck-out lines (a "=" in rang) left out.
QMap<QString, QString> calcul_dico_Eq_clubs(const QList<QStringList> &listT_ins);

// recup_list_inscriptions: every registration line of the competition's
// INSCRIPTIONS.sql (the table created empty when absent).
QList<QStringList> recup_list_inscriptions(const QString &path_concours);

} // namespace clubs_equipes
