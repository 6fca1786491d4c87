/*
 * Turns the competition's definitions record into the few fields that the points draws and ranking
 * need, and maps a formation name to a player count.
 */
#include "points/definition_points.h"

#include "stores/definitions_concours.h"

namespace points {

DefinitionPoints lecture_definition(const QString &path_concours)
{
    namespace dc = definitions_concours;
    const QCborMap definitions = dc::lecture_definitions(path_concours);
    DefinitionPoints d;
    d.deroulement = dc::texte(definitions, dc::cle::deroulement);
    d.formation = dc::texte(definitions, dc::cle::formation);
    d.composition = dc::texte(definitions, dc::cle::composition);
    // Only the reference label gets an explicit fallback, EQUIPE_NUM; the other three texts take
    // whatever texte returns for a missing key.
    d.ref_au_tirage = dc::texte(definitions, dc::cle::ref_au_tirage, dc::EQUIPE_NUM);
    d.melees = dc::est_melees(definitions);
    return d;
}

int nb_noms_formation(const QString &formation)
{
    // The comparisons are exact and case-sensitive, so "triplettes" falls through to one player.
    if (formation == QLatin1String("Quadrettes"))
        return 4;
    if (formation == QLatin1String("Triplettes"))
        return 3;
    if (formation == QLatin1String("Doublettes"))
        return 2;
    return 1;
}

} // namespace points
