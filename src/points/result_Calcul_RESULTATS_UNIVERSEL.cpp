/*
 * Ranks the teams of a points competition. The teams and their names come from round 0, and the
 * per-round values come from the card-game score reader or from both Marathon readers. Each team's
 * values are then summed, the rows sorted and ranks assigned. Calcul_Resultats reads its settings
 * from the competition folder once, at construction, and each call of commandement passes them
 * with the stored rounds to classement.
 */
#include "points/result_Calcul_RESULTATS_UNIVERSEL.h"

#include "common/Paths.h"
#include "common/ValueFile.h"
#include "points/definition_points.h"
#include "points/equipe_points.h"
#include "points/reglages_score.h"
#include "points/releve_commun.h"
#include "points/result_JEU_DE_CARTES_releve_SCORE.h"
#include "points/result_Marathon_releve_POINTS.h"
#include "points/result_Marathon_releve_SCORE.h"

#include <algorithm>

namespace result_Calcul_RESULTATS_UNIVERSEL {

namespace {

// The `nb_noms` names of a side, each from its own place (a comma inside the
// first name splits nothing), empty where the team has fewer.
QStringList noms_de(const datac &ligne, int cote, int nb_noms)
{
    QStringList noms = noms_du_cote(ligne, cote);
    // resize cuts extra names or pads with null strings; the nulls are then replaced by empty
    // texts so every row holds nb_noms non-null names.
    noms.resize(nb_noms);
    for (QString &nom : noms) {
        if (nom.isNull())
            nom = QString("");
    }
    return noms;
}

// The teams of round 0 in order of first appearance (side A before side B),
// with their names.
QList<Ligne_resultat> equipes_du_tour0(const tour_datac &R0, int nb_noms)
{
    QList<Ligne_resultat> equipes;
    QList<int> vues;
    const auto prend = [&](const datac &ligne, int offset) {
        const auto numero = points::numero_equipe(ligne, offset + champ::numEqA);
        // A side without a readable number, or a team already met, is skipped, so a team appearing
        // twice in round 0 keeps the names from its first line.
        if (!numero || vues.contains(*numero))
            return;
        vues.append(*numero);
        Ligne_resultat equipe;
        equipe.numEq = *numero;
        equipe.noms = noms_de(ligne, offset, nb_noms);
        equipes.append(equipe);
    };
    for (const datac &ligne : R0) {
        prend(ligne, 0);
        // Side B of a bye is not a team and is not read.
        if (!points::est_partie_IMPAIR(ligne))
            prend(ligne, champ::B);
    }
    return equipes;
}

} // namespace

QString methode_par_defaut(const QString &deroulement)
{
    return deroulement == QLatin1String("Parties en X points atteints") ? points::X_POINTS_ATTEINTS
                                                                        : points::TEMPS_LIMITE;
}

QList<Ligne_resultat> classement(const ligne_datac &list_datac_parties, int tour_max, const QString &deroulement,
                                 int nb_noms, const QString &methode_attribution_points)
{
    if (list_datac_parties.isEmpty())
        return {};
    QList<Ligne_resultat> lignes = equipes_du_tour0(list_datac_parties.first(), nb_noms);
    // The readers' lists are indexed by team number, so they are sized by the highest number plus
    // one rather than by the team count. Example: teams 1 and 4 give 5 places. The size is at
    // least 1 when round 0 holds no team.
    int nb_lines_datac = 1;
    for (const Ligne_resultat &l : std::as_const(lignes))
        nb_lines_datac = std::max(nb_lines_datac, l.numEq + 1);

    const bool cartes = deroulement == points::JEU_DE_CARTES;
    QList<QList<int>> valeurs;
    QList<QList<int>> ecarts;
    if (cartes) {
        valeurs = result_JEU_DE_CARTES_releve_SCORE::JEU_DE_CARTES_releve_SCORE_in_tous_les_tours(
            list_datac_parties, nb_lines_datac, tour_max);
    } else {
        valeurs = result_Marathon_releve_POINTS::Marathon_releve_POINTS_in_tous_les_tours(
            list_datac_parties, nb_lines_datac, methode_attribution_points, tour_max);
        // Only kinds other than card games read the score difference; for card games ecarts stays
        // empty and is never indexed.
        ecarts = result_Marathon_releve_SCORE::Marathon_releve_SCORE_in_tous_les_tours(
            list_datac_parties, nb_lines_datac, methode_attribution_points, tour_max);
    }

    for (Ligne_resultat &l : lignes) {
        int total = 0;
        int totalEcart = 0;
        for (int t = 0; t < valeurs.size(); ++t) {
            // value gives 0 for a team number outside a round's list.
            const int v = valeurs.at(t).value(l.numEq);
            total += v;
            l.par_tour.append(v);
            if (!cartes) {
                const int e = ecarts.at(t).value(l.numEq);
                totalEcart += e;
                // Points and difference alternate round by round: two rounds give {p0, e0, p1,
                // e1}.
                l.par_tour.append(e);
            }
        }
        l.totaux = cartes ? QList<int>{total} : QList<int>{total, totalEcart};
    }

    std::sort(lignes.begin(), lignes.end(), [](const Ligne_resultat &x, const Ligne_resultat &y) {
        if (x.totaux != y.totaux)
            return std::lexicographical_compare(y.totaux.begin(), y.totaux.end(), x.totaux.begin(), x.totaux.end());
        return x.numEq > y.numEq;
    });
    for (int i = 0; i < lignes.size(); ++i)
        lignes[i].rang = (i > 0 && lignes.at(i).totaux == lignes.at(i - 1).totaux) ? lignes.at(i - 1).rang : i + 1;
    return lignes;
}

Calcul_Resultats::Calcul_Resultats(const ligne_datac &list_datac_parties, int, int tour_max, const QString &, int,
                                   const QString &path_concours)
    : m_tours(list_datac_parties), m_tour_max(tour_max)
{
    const points::DefinitionPoints definition = points::lecture_definition(path_concours);
    m_deroulement = definition.deroulement;
    m_nb_noms = points::nb_noms_formation(definition.formation);
    const QString fichier = cheminJoint(path_concours, QStringLiteral("methode_attribution_points.pickle"));
    // The stored method text is used as read; in the points reader, any text other than
    // TEMPS_LIMITE selects counting wins.
    m_methode = ValueFile::exists(fichier) ? ValueFile::toText(ValueFile::read(fichier))
                                           : methode_par_defaut(m_deroulement);
}

QList<Ligne_resultat> Calcul_Resultats::commandement() const
{
    // Each call recomputes the ranking from the stored copy of the rounds; nothing is cached
    // between calls.
    return classement(m_tours, m_tour_max, m_deroulement, m_nb_noms, m_methode);
}

} // namespace result_Calcul_RESULTATS_UNIVERSEL
