/*
 * Maps each screen target to its constructor in one table, built on first use from the program's
 * own list. construit and disponible look a target up there, enregistre replaces or removes one
 * entry, and restaure rebuilds the whole table. The table is a function-local static, so every
 * caller in the process shares it, and a change made through enregistre lasts until restaure.
 */
#include "shell/ecrans_suivants.h"

#include "banks/_BANQUE.h"
#include "games/_PARTIES.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "registrations/_INSCRIPTIONS.h"
#include "shell/_DEFINITION_DES_CONCOURS.h"

#include <QHash>

namespace ecrans_suivants {

namespace {

// The program's screens, one line each. A target missing here is not built yet.
QHash<Cible, Constructeur> table_du_programme()
{
    // Each screen gets an empty text as its second argument; Inscriptions also gets two empty
    // texts, an empty list and 0 before the window it is to close.
    return {
        {Cible::Definitions,
         [](const Demande &d) -> Ecran * { return new Definitions(d.nom_logo, QString(), d.path_concours); }},
        {Cible::Parties,
         [](const Demande &d) -> Ecran * {
             return new Parties(d.nom_logo, QString(), d.path_concours, d.tot_list_datac_parties, d.tot_list_titres);
         }},
        {Cible::Inscriptions,
         [](const Demande &d) -> Ecran * {
             return new Inscriptions(d.nom_logo, d.path_concours, d.mode, QString(), QString(), {}, 0,
                                     d.feuille_a_fermer);
         }},
        {Cible::Parties_a_points,
         [](const Demande &d) -> Ecran * {
             return new Parties_a_points(d.nom_logo, QString(), d.path_concours, d.tot_list_datac_parties,
                                         d.tot_list_titres);
         }},
        {Cible::Tableur, [](const Demande &d) -> Ecran * { return new Tableur(d.nom_logo); }},
    };
}

QHash<Cible, Constructeur> &table()
{
    // Built once, on the first call of any function below; later calls reach the same table,
    // including the entries enregistre changed.
    static QHash<Cible, Constructeur> t = table_du_programme();
    return t;
}

} // namespace

Ecran *construit(Cible cible, const Demande &demande)
{
    // value() on a target with no entry gives an empty std::function, which tests false, so such a
    // target yields nullptr instead of a call.
    const Constructeur constructeur = table().value(cible);
    return constructeur ? constructeur(demande) : nullptr;
}

bool disponible(Cible cible) { return bool(table().value(cible)); }

void enregistre(Cible cible, Constructeur constructeur)
{
    // An empty constructor is removed rather than stored, so disponible turns false for it.
    if (constructeur)
        table().insert(cible, std::move(constructeur));
    else
        table().remove(cible);
}

// Also brings back targets that enregistre removed.
void restaure() { table() = table_du_programme(); }

} // namespace ecrans_suivants
