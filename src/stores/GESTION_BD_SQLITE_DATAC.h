#pragma once

#include "stores/fichiers_datac.h"

// The game-line store of elimination, pool and rattrapage competitions: the
// 30-field game lines of line L in <P>/<L>/<L>.sql, one table tour<n> per
// round. Each operation opens the files it needs, commits and closes them
// before returning; errors throw CarreauError. Names are stored as given.
namespace GESTION_BD_SQLITE_DATAC {

using fichiers_datac::dico_cc_tour_t;
using fichiers_datac::MajChamps;

class Gestion_bd_sqlite : public fichiers_datac::Magasin_datac
{
public:
    // `nom_bd` and `nom_table` (one line's file and one round's table) serve
    // update_noms_apres_coup only; `numconcours` is kept.
    explicit Gestion_bd_sqlite(const QString &path_concours, const tot_datac &tot_list_datac_parties = {},
                               const QString &nom_bd = QString(), const QString &nom_table = QString(),
                               const QString &numconcours = QString());

    // Six lines A to F, each its rounds by their number tour<n>; a line
    // without folder or file is empty. Nothing is written.
    tot_datac lecture_tous_les_datac() const;

    // Saves a whole draw ([line][round][game], at most six lines): each line i
    // becomes <P>/<letter i>/<letter i>.sql, one table per round, a round
    // without games included, so that every round keeps its index; every
    // letter folder A to F of the previous draw goes, whatever it held.
    // Written beside the old folders and swapped in at the end: on failure
    // the previous draw stays whole and CarreauError is thrown.
    void enregistre_tous_les_datac() const;
    void enregistre_tous_les_datac(const tot_datac &tot) const;
    // The same save with the draw's other files, all in one set (see
    // fichiers_datac::remplace_ensemble): `autres` gives the value files,
    // prepared files and removed files; its letters are those of `tot`.
    void enregistre_tous_les_datac(const tot_datac &tot, fichiers_datac::ensemble_fichiers autres) const;

    // Keyed updates of one row of `nom_table` in file `nom_bd`.
    void update_fields_resultats(const QString &nom_bd, const QString &nom_table, const QStringList &champs,
                                 const QStringList &valeurs, const QString &ordre) const;
    void update_fields_12_13_14(const QString &nom_bd, const QString &nom_table, const QStringList &champs,
                                const QStringList &valeurs, const QString &ordre) const;

    // ref_au_tirageA and ref_au_tirageB of every game of the constructor's
    // draw, row `ordre` = game index, in one transaction.
    void update_tous_les_5_25_datac() const;

    // Each item [field, new value, key value, key field], in order, in the
    // constructor's file and table, in one transaction; the value is stored
    // as given. An empty list writes nothing.
    void update_noms_apres_coup(const QList<QStringList> &tot_list_modif) const;
};

} // namespace GESTION_BD_SQLITE_DATAC
