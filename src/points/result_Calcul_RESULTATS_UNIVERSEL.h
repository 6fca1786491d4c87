#pragma once

#include "common/datac.h"

#include <QList>
#include <QString>
#include <QStringList>

// The ranking of the teams of a competition to points (games to a score to
// reach, Marathon, card games) over rounds 0 to tour_max - 1 of line A.
namespace result_Calcul_RESULTATS_UNIVERSEL {

// One row of the ranking, best team first. All kinds but card games:
// totaux = {points, score difference}, par_tour = points and difference of
// each counted round in turn. Card games: totaux = {score}, par_tour = the
// score of each counted round.
struct Ligne_resultat
{
    int rang = 0;
    int numEq = 0;
    QStringList noms; // exactly nb_noms names, missing ones empty
    QList<int> totaux;
    QList<int> par_tour;

    bool operator==(const Ligne_resultat &) const = default;
};

// The scoring method when methode_attribution_points.pickle is missing.
QString methode_par_defaut(const QString &deroulement);

// The ranking itself, from the game lines and the settings; reads no file.
// Teams are those of round 0; equal totals share a rank (1, 2, 2, 4), the
// higher team number listed first.
QList<Ligne_resultat> classement(const ligne_datac &list_datac_parties, int tour_max, const QString &deroulement,
                                 int nb_noms, const QString &methode_attribution_points);

class Calcul_Resultats
{
public:
    // Reads definitions.pickle (kind and formation; CarreauError when missing
    // or unreadable) and methode_attribution_points.pickle of path_concours.
    // `num_concours`, `deroulement` and `choix_classement` do not change the
    // result: the kind comes from the definition, and the order is points
    // then score difference (card games: total score).
    Calcul_Resultats(const ligne_datac &list_datac_parties, int num_concours, int tour_max,
                     const QString &deroulement, int choix_classement, const QString &path_concours);

    QList<Ligne_resultat> commandement() const;

    const QString &deroulement() const { return m_deroulement; }
    const QString &methode() const { return m_methode; }
    int nb_noms() const { return m_nb_noms; }

private:
    ligne_datac m_tours;
    int m_tour_max;
    QString m_deroulement;
    QString m_methode;
    int m_nb_noms;
};

} // namespace result_Calcul_RESULTATS_UNIVERSEL
