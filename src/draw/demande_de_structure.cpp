/*
 * Turns a requested case and cadrages into a checked structure. It throws a CarreauError with a
 * French message instead of returning nothing, and avec_cadrages then applies the cadrages already
 * checked to each line.
 */
#include "draw/demande_de_structure.h"

#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/etablissement_du_cadrage.h"

#include "common/Erreur.h"

tot_list_nbnb structure_exigee(famille f, int cas, int nb, int premier_cas, int dernier_cas)
{
    // The range is checked first, so a case outside the builder's span is reported even if it
    // exists for nb teams.
    if (cas < premier_cas || cas > dernier_cas)
        throw CarreauError(QStringLiteral("Le CAS %1 ne peut pas être construit ici (CAS %2 à %3).")
                               .arg(cas)
                               .arg(premier_cas)
                               .arg(dernier_cas));
    const auto structure = structure_du_cas(f, cas, nb);
    if (!structure)
        throw CarreauError(QStringLiteral("Le CAS %1 n'est pas possible pour %2 équipes.").arg(cas).arg(nb));
    return *structure;
}

QList<std::optional<int>> cadrages_exiges(famille f, int cas, const tot_list_nbnb &structure,
                                          const index_cadrages &demandes)
{
    // One entry per line, absent by default. Absent requests are skipped, but a request for a line
    // the case lacks throws.
    QList<std::optional<int>> cadrages(structure.size());
    for (int y = 0; y < demandes.size(); ++y) {
        if (!demandes.at(y))
            continue;
        const int x = *demandes.at(y);
        if (y >= structure.size())
            throw CarreauError(QStringLiteral("Le CAS %1 n'a pas de ligne %2 pour y placer un cadrage.")
                                   .arg(cas)
                                   .arg(LETTRES().value(y, QString::number(y))));
        if (!cadrage_permis(f, cas, y, structure.at(y), x))
            throw CarreauError(QStringLiteral("Un cadrage ne peut pas être placé au tour %1 de la ligne %2.")
                                   .arg(x + 1)
                                   .arg(LETTRES().at(y)));
        cadrages[y] = x;
    }
    return cadrages;
}

tot_list_nbnb avec_cadrages(const tot_list_nbnb &structure, const QList<std::optional<int>> &cadrages)
{
    // Expects cadrages as made by cadrages_exiges for this structure: one entry per line, each one
    // already allowed.
    tot_list_nbnb resultat = structure;
    for (int y = 0; y < resultat.size(); ++y)
        if (cadrages.at(y))
            resultat[y] = *calcul_cadrage(structure.at(y), *cadrages.at(y));
    return resultat;
}
