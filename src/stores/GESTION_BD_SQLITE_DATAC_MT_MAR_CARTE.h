#pragma once

#include "stores/fichiers_datac.h"

// The game-line store of competitions to points: 36-field game lines, the
// drawn rounds in <P>/A/A.sql and, once games to a score continue in direct
// elimination, the brackets in <P>/<L>_elimin/<L>.sql (one table tour<n> per
// round). Also reads 30-field classic files as stored. Each operation opens
// the files it needs, commits and closes them; errors throw CarreauError.
namespace GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE {

using fichiers_datac::dico_cc_tour_t;
using fichiers_datac::MajChamps;

inline const QString ELIMIN = QStringLiteral("_elimin");

class Gestion_bd_sqlite : public fichiers_datac::Magasin_datac
{
public:
    // `tot_list_datac_parties` is [line][round][game]; `numconcours`,
    // `nom_bd`, `nom_table` and `tour_max` are kept.
    explicit Gestion_bd_sqlite(const QString &path_concours, const tot_datac &tot_list_datac_parties = {},
                               const QString &nom_bd = QString(), const QString &nom_table = QString(),
                               const QString &numconcours = QString(), int tour_max = 0);

    // Replaces folder A whole with the rounds of line A ([round][game]): one
    // table per round, a round without games included. Written beside the old
    // folder and swapped in: on failure the old one stays and CarreauError is
    // thrown. Other letters are not touched. Without argument: line A of the
    // constructor's game lines.
    void enregistre_tous_les_datac() const;
    void enregistre_tous_les_datac(const ligne_datac &tours_de_A) const;

    // Saves the brackets ([bracket][round][game]) into <L>_elimin/<L>.sql:
    // each bracket with games in one transaction, a round table per round, a
    // round without games included (a table that exists already gets the new
    // rows in place of its old ones). Bracket A is written last, as its folder marks the
    // elimination phase; the folders this call created are removed again if
    // it fails. Without argument: the constructor's game lines.
    void enregistre_tous_les_datac_si_ABC_elimination() const;
    void enregistre_tous_les_datac_si_ABC_elimination(const tot_datac &brackets) const;

    // Six lines A to F read from <P>/<L><elimin>/<L>.sql, `elimin` "" or "_elimin".
    tot_datac lecture_tous_les_datac(const QString &elimin = QString()) const;

    // rA, pointA, rB, pointB, scoreMAX, scoreIMP of the row `ordre` from
    // `valeurs` (six values); `champs` is not used.
    void update_fields_resultats_rA_pointA_rB_pointB(const QString &nom_bd, const QString &nom_table,
                                                     const QStringList &champs, const QStringList &valeurs,
                                                     const QString &ordre) const;
    // Four named fields of the row `ordre`.
    void update_fields_score_max_et_IMPAIR(const QString &nom_bd, const QString &nom_table, const QStringList &champs,
                                           const QStringList &valeurs, const QString &ordre) const;
    // update_tous_les_jeux_datac in <P>/A/A.sql whatever `cc`.
    void update_tous_les_jeux_datac_parties_a_points(int cc, int num_tour, const QStringList &list_jeux) const;
    // ref_au_tirageA and ref_au_tirageB of every game line of line A of the
    // constructor's game lines, keyed by its `ordre`, in `nom_bd` (default
    // <P>/A/A.sql), in one transaction.
    void update_datac_ref_au_tirage(const QString &nom_bd = QString()) const;

    // True once <P>/A_elimin exists: whole-line updates then go to the
    // _elimin files.
    bool en_phase_elimination() const;

protected:
    QString fichier_ligne_entiere(int cc) const override;

private:
    int m_tour_max;
};

} // namespace GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE
