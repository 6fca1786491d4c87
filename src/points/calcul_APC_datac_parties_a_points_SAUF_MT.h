#pragma once

#include "common/datac.h"
#include "points/equipe_points.h"
#include "points/reglages_score.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Late teams merged into a drawn competition to points (games to a score to
// reach, card games): paired among themselves into round 0, the bye given to
// or taken from a late team, every later round drawn again by rotating round
// 0's side-A teams against its side-B teams.
namespace calcul_APC_datac_parties_a_points_SAUF_MT {

using table_blocs = QHash<QString, points::bloc_equipe>; // trimmed team number -> block

// The block of a late team: number and first name as given, the names text,
// the reference ("Equipe n° <number>" or the first name).
points::bloc_equipe bloc_APC(const QStringList &equipe, const QString &ref_au_tirage);

// Merges the late teams (in the order given; struck-out ones left out) into
// round 0 of `tours` and draws the later rounds again. Returns as many rounds
// as `tours` holds; no round when it holds none.
ligne_datac fusionne_retardataires(const ligne_datac &tours, const QList<QStringList> &list_APC,
                                   const QString &ref_au_tirage, const points::ReglagesScore &r);

// Rounds 1 to nbTours - 1 rebuilt from the merged round 0.
ligne_datac calcul_des_autres_datac_parties(const tour_datac &R0, int nbTours, const table_blocs &blocs,
                                            const points::ReglagesScore &r);

class Datac_parties_a_points
{
public:
    // Shuffles the late lines (a copy keeps the given order), reads the
    // definition and the score settings (CarreauError when they cannot be
    // read). `composition`, `equilibrage_melees`, `nb_noms` and
    // `tot_list_datac_parties` do not change the result: the composition
    // comes from the definition, the draw from the store.
    Datac_parties_a_points(const QString &composition, const QString &equilibrage_melees, int nb_noms,
                           const QList<QStringList> &list_APC, const QString &PATH_CONCOURS,
                           const tot_datac &tot_list_datac_parties = {},
                           const QList<QStringList> &list_formation = {});

    // Reads the stored draw, merges, and replaces the stored rounds, the
    // registrations of chosen late teams and the formation list in one go: on
    // any failure the stored draw stays as it was and CarreauError is thrown.
    // Refused once the competition continues in direct elimination.
    // Returns the six lines A to F, line A holding the merged rounds.
    tot_datac commandement();

private:
    void enregistre_INSCRIPTIONS() const;

    QList<QStringList> m_list_APC;         // shuffled
    QList<QStringList> m_list_APC_origine; // in the caller's order
    QList<QStringList> m_list_formation;
    QString m_path;
    QString m_ref_au_tirage;
    bool m_melees = false;
    points::ReglagesScore m_reglages;
};

} // namespace calcul_APC_datac_parties_a_points_SAUF_MT
