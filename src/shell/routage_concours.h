#pragma once

#include "common/datac.h"
#include "shell/identite_club.h"

#include <QList>
#include <QString>
#include <QStringList>

class Effaceur;

// Where GO on a slot reopens a competition: the screen, the mode it opens in
// and what has to be read or reset first, from the stage record, the pending
// mode and the course stored in the competition folder.
namespace routage_concours {

enum class Ecran { Aucun, Definitions, Inscriptions, Parties, Parties_a_points };

// Which game lines the screen is opened on.
enum class Lignes {
    Aucune,
    Classiques,    // classic store, folders A to F
    Points,        // points-kind store, folders A to F
    Points_elimin, // points-kind store, folders A_elimin to F_elimin
};

struct Route
{
    Ecran ecran = Ecran::Aucun;
    // The registration window's mode: the pending mode, or "".
    QString mode;
    // mode.pickle is set to "" before the screen opens.
    bool efface_mode = false;
    // "gestion": the competition folder is emptied and its stage record
    // written again (GO routes there only a folder holding no entry).
    bool remise_a_zero = false;
    // The game lines and round titles to read (none for the first two screens).
    Lignes lignes = Lignes::Aucune;

    bool operator==(const Route &) const = default;
};

inline const QString AVEC_POULES = QStringLiteral("AVEC_poules");
inline const QString PARTIES_EN_X_POINTS = QStringLiteral("Parties en X points atteints");

// The routing rule. `etape` is item 1 of the stage record, `mode` the text of
// mode.pickle as stored, `deroulement` the course of the definition ("" when
// none), `a_elimin` whether the folder A_elimin exists. A pending late-entry
// mode ("apres_coup", "apres_coup_et_retirage") wins over the stage; a
// pending "consultation" is dropped (efface_mode) and the stage decides; any
// other mode counts as none. Stage and course are compared exactly.
Route route(const QString &etape, const QString &mode, const QString &deroulement, bool a_elimin);

// What the dispatch opens, once the files are ready.
struct Ouverture
{
    Route route;
    QString path_concours;
    QString etape;
    tot_datac tot_list_datac_parties;
    QList<QStringList> tot_list_titres;
    // What the organizer is told about the reopening (a journal set aside).
    QStringList notes;
};

// Prepares competition N of the model folder `dossier_courant` for opening:
// creates the model and competition folders when missing, writes logo.pickle
// with the club's name (left as it is when nom_logo.txt could not be read,
// which a note says); when the stage record is missing, damaged (no known
// stage at item 1; first renamed beside itself, dated) or at "gestion",
// writes the one the folder's content shows (told in `notes`), or "gestion"
// for a folder holding no entry; a folder holding other entries but no
// competition opens at the definitions with nothing written, a note naming
// what it holds. Then resets
// a pending "consultation" and applies the route: empties and recreates the
// folder at stage "gestion" (through `effaceur`), reads the round titles and
// the game lines, and clears a dropped pending mode once everything is read.
// Throws CarreauError when a record cannot be read (a refused read, a pipe,
// a link loop) or written, when the folder cannot be emptied (nothing is
// recreated then), or when the round titles of a played competition are
// missing; the screen to open is then none.
Ouverture prepare_suite_concours(const QString &dossier_courant, int N, const identite_club::NomLogo &nom_logo,
                                 const Effaceur &effaceur);

// How the route opens the competition, as the notes say it ("aux
// inscriptions en MODE APRÈS COUP, qui était en attente").
QString texte_ouvert(const Route &r);

// A message of the opening of competition N of `dossier_courant` as the menu
// shows it: it names the competition ("Concours n° N (dossier) : " before it,
// unless it names it already).
QString message_ouverture(const QString &dossier_courant, int N, const QString &message);

} // namespace routage_concours
