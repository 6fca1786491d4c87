/*
 * Builds the one-line hover reminder of a competition's definition from its stored keys, and reads
 * that definition from a competition folder to build it.
 */
#include "shell/rappel_definition.h"

#include "stores/definitions_concours.h"

using namespace definitions_concours;

QString texte_rappel_genre_concours(const QCborMap &definitions)
{
    QString rappel = texte(definitions, cle::composition) + QStringLiteral(", ") + texte(definitions, cle::formation);
    QString deroulement = texte(definitions, cle::deroulement);
    // A course of "Néant" adds nothing; for example "Goal Average puis élimination" gives "…, GAV
    // puis élimination" after composition and formation.
    if (!est_neant(deroulement)) {
        if (deroulement == QStringLiteral("Goal Average puis élimination"))
            deroulement = QStringLiteral("GAV puis élimination");
        // The structure chooser's code for a structure with pools is no text
        // for the organizer.
        else if (deroulement == QStringLiteral("AVEC_poules"))
            deroulement = QStringLiteral("avec Poules");
        rappel += QStringLiteral(", ") + deroulement;
    }
    return rappel;
}

QString rappel_genre_concours(const QString &path_concours)
{
    const std::optional<QCborMap> definitions = lecture_definitions_si_presentes(path_concours);
    // A folder with no definition gives the empty text; an exception from the read is not caught
    // here.
    return definitions ? texte_rappel_genre_concours(*definitions) : QString();
}
