#pragma once

#include "common/Paths.h"

#include <QMap>
#include <QPair>
#include <QStringList>

// The federation's club list for the registration window, built from
// `Base.club` of the federation program's folder.
class LISTE_CLUBS
{
public:
    // Creates the data root and the folders bd_clubsGC and
    // dico_ComiteNumclub_NomclubGC when missing.
    explicit LISTE_CLUBS(const Paths &paths = Paths::current());

    // Reads `Base.club` (lines without "/" skipped), keeps the distinct club
    // names in capitals in ascending order and the dictionary code → name,
    // writes them to list_clubs_GC.pickle and dico_ComiteNumclub_Nomclub.pickle
    // and returns them. When the federation program's folder or its club file
    // is missing or unreadable, nothing is written and both come back empty,
    // so the next opening tries again. Throws CarreauError when a file cannot
    // be written; what was read stays in list_clubs() and dico_clubs().
    QPair<QStringList, QMap<QString, QString>> recupere_clubs_de_GC();

    const QStringList &list_clubs() const { return m_list_clubs; }
    const QMap<QString, QString> &dico_clubs() const { return m_dico_clubs; }

private:
    Paths m_paths;
    QStringList m_list_clubs;
    QMap<QString, QString> m_dico_clubs;
};

QString chemin_list_clubs_GC(const Paths &paths = Paths::current());
QString chemin_dico_ComiteNumclub_Nomclub(const Paths &paths = Paths::current());
QString chemin_base_club(const Paths &paths = Paths::current());

// The club list the registration window takes when it opens: the stored
// list_clubs_GC.pickle when it exists, otherwise the list LISTE_CLUBS builds
// (and stores) from `Base.club`.
QStringList liste_clubs_pour_inscription(const Paths &paths = Paths::current());
