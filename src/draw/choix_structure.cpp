/*
 * Applies the chooser's rules: which cases are offered for n teams, how a click moves or removes a
 * line's cadrage and why a round refuses one, the labels recorded for a family, and the checks
 * before GO TIRAGE.
 */
#include "draw/choix_structure.h"

#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/etablissement_du_cadrage.h"
#include "stores/definitions_concours.h"

std::array<bool, 9> cas_offerts(famille f, int n)
{
    std::array<bool, 9> offerts{};
    for (int k = 1; k <= 9; ++k)
        offerts[k - 1] = structure_du_cas(f, k, n).has_value();
    return offerts;
}

std::optional<int> cadrage_apres_clic(famille f, int cas, int ligne, const ligne_nbnb &tours,
                                      std::optional<int> actuel, int tour)
{
    // Comparing an absent actuel with tour gives false, so only a second click on the current
    // cadrage round removes it.
    if (actuel == tour || !cadrage_permis(f, cas, ligne, tours, tour))
        return std::nullopt;
    return tour;
}

QString refus_cadrage(famille f, int cas, int ligne, const ligne_nbnb &tours, int tour)
{
    if (cadrage_permis(f, cas, ligne, tours, tour))
        return {};
    // Messages are chosen in order: first round, then a round before the first one allowed (mini <
    // 0 allows none), then the team-count rule.
    const int mini = index_mini_cadrage(f, cas, ligne);
    if (tour == 0)
        return QStringLiteral("Pas de cadrage au premier tour d'une ligne.");
    if (mini < 0 || tour < mini)
        return QStringLiteral("Pas de cadrage à ce tour : le premier tour possible de cette ligne est plus loin.");
    return QStringLiteral("Pas de cadrage à ce tour : il faut au moins 5 équipes,\n"
                          "en nombre qui ne soit pas une puissance de 2 (4, 8, 16, 32…).");
}

QString genre_de_famille(famille f)
{
    return f == famille::SANS_poule ? QStringLiteral("sans Poule") : QStringLiteral("AVEC_poules");
}

QString deroulement_de_famille(famille f)
{
    return f == famille::SANS_poule ? definitions_concours::NEANT_SANS_ACCENT : QStringLiteral("AVEC_poules");
}

verdict_go verifie_go_tirage(bool apres_coup, const QString &genre_origine, famille f, std::optional<int> cas)
{
    if (!cas || *cas < 1 || *cas > 9)
        return verdict_go::aucun_cas;
    // Without a recorded genre, or in a full redraw, any family and case is accepted.
    if (!apres_coup || genre_origine.isEmpty())
        return verdict_go::accepte;
    QString choisi = QStringLiteral("SANS_poule");
    // Family 2 splits by case, CAS 1 to 6 as pools and 7 to 9 as rattrapage, to match the recorded
    // genre.
    if (f == famille::AVEC_poules)
        choisi = *cas <= 6 ? QStringLiteral("AVEC_poules") : QStringLiteral("RATTRAPAGE");
    return choisi == genre_origine ? verdict_go::accepte : verdict_go::incompatible;
}
