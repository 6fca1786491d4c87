#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Ecran;
class QWidget;

// The screens that the main menu's dispatch and the definitions window open,
// each behind one constructor in a table. A screen not built yet has no
// constructor: the caller then shows PAS_DISPONIBLE and stays. Wiring a
// window is one line of the table in ecrans_suivants.cpp; tests put their own
// constructors in place to record what would be opened.
namespace ecrans_suivants {

enum class Cible { Definitions, Inscriptions, Parties, Parties_a_points, Tableur };

// Everything a target's constructor may need; each takes what its screen uses.
struct Demande
{
    QString nom_logo;
    QString path_concours;
    // The screen the new one closes once it is built (registration window).
    QWidget *feuille_a_fermer = nullptr;
    // The registration window's mode ("" for none).
    QString mode;
    tot_datac tot_list_datac_parties;
    QList<QStringList> tot_list_titres;
};

// Returns the screen constructed, not shown; its commandement() shows it.
using Constructeur = std::function<Ecran *(const Demande &)>;

inline const QString PAS_DISPONIBLE = QStringLiteral("Cet écran n'est pas encore disponible.");

// The constructed screen, or nullptr when the target has no constructor.
// The constructor's CarreauError goes to the caller.
Ecran *construit(Cible cible, const Demande &demande);
bool disponible(Cible cible);

// Puts `constructeur` in place of the target's (an empty one removes it).
void enregistre(Cible cible, Constructeur constructeur);
// Back to the program's own table.
void restaure();

} // namespace ecrans_suivants
