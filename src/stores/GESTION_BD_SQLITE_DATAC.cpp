/*
 * Game-line store of classic competitions, built on fichiers_datac::Magasin_datac with
 * NB_CLASSIQUE fields per line. Reading goes through lecture_lettres and is then checked by
 * lignes_endommagees::verifie. Saving fills an ensemble_fichiers with the letters of the draw and
 * passes it to remplace_ensemble. The update methods collect MajChamps items and hand them to
 * applique in one call, using the draw, path, file and table the constructor gave the base.
 */
#include "stores/GESTION_BD_SQLITE_DATAC.h"

#include "common/Erreur.h"
#include "stores/lignes_endommagees.h"

namespace GESTION_BD_SQLITE_DATAC {

using namespace fichiers_datac;

Gestion_bd_sqlite::Gestion_bd_sqlite(const QString &path_concours, const tot_datac &tot_list_datac_parties,
                                     const QString &nom_bd, const QString &nom_table, const QString &numconcours)
    : Magasin_datac(champ::NB_CLASSIQUE, path_concours, tot_list_datac_parties, nom_bd, nom_table, numconcours)
{
}

tot_datac Gestion_bd_sqlite::lecture_tous_les_datac() const
{
    tot_datac tot = lecture_lettres(m_path_concours);
    lignes_endommagees::verifie(m_path_concours, QString(), tot);
    return tot;
}

void Gestion_bd_sqlite::enregistre_tous_les_datac() const { enregistre_tous_les_datac(m_tot); }

void Gestion_bd_sqlite::enregistre_tous_les_datac(const tot_datac &tot) const
{
    enregistre_tous_les_datac(tot, ensemble_fichiers());
}

void Gestion_bd_sqlite::enregistre_tous_les_datac(const tot_datac &tot, ensemble_fichiers autres) const
{
    // A draw with more lines than there are letters is refused before anything is written.
    if (tot.size() > LETTRES().size())
        throw CarreauError(QStringLiteral("Un tirage a au plus six lignes ; il n'est pas enregistré."));
    autres.lettres_retirees.clear();
    autres.lettres.clear();
    // Every letter is marked removed and only the lines of `tot` are listed again, so a draw of
    // four lines writes letters 0 to 3 while the folders of 4 and 5 only go; letters already in
    // `autres` are discarded.
    for (int cc = 0; cc < LETTRES().size(); ++cc)
        autres.lettres_retirees.append(cc);
    for (int cc = 0; cc < tot.size(); ++cc)
        autres.lettres.append({cc, tot.at(cc)});
    autres.nb_champs = champ::NB_CLASSIQUE;
    autres.table_si_vide = true;
    remplace_ensemble(m_path_concours, autres);
}

void Gestion_bd_sqlite::update_fields_resultats(const QString &nom_bd, const QString &nom_table,
                                                const QStringList &champs, const QStringList &valeurs,
                                                const QString &ordre) const
{
    update_champs(nom_bd, nom_table, champs, valeurs, ordre);
}

void Gestion_bd_sqlite::update_fields_12_13_14(const QString &nom_bd, const QString &nom_table,
                                               const QStringList &champs, const QStringList &valeurs,
                                               const QString &ordre) const
{
    update_champs(nom_bd, nom_table, champs, valeurs, ordre);
}

void Gestion_bd_sqlite::update_tous_les_5_25_datac() const
{
    QList<MajChamps> maj;
    for (int cc = 0; cc < m_tot.size(); ++cc)
        for (int n = 0; n < m_tot.at(cc).size(); ++n)
            for (int i = 0; i < m_tot.at(cc).at(n).size(); ++i)
                maj.append(maj_ref_au_tirage(fichier_de_ligne(cc), n, m_tot.at(cc).at(n).at(i), QString::number(i)));
    applique(maj);
}

void Gestion_bd_sqlite::update_noms_apres_coup(const QList<QStringList> &tot_list_modif) const
{
    QList<MajChamps> maj;
    for (const QStringList &modif : tot_list_modif) {
        // Every item is checked before applique runs, so one malformed item writes nothing at all.
        if (modif.size() != 4)
            throw CarreauError(QStringLiteral("Changement de nom incomplet : rien n'est enregistré."));
        // The item's field and new value become the single column and value set; its key value and
        // key field pick the row.
        maj.append({m_nom_bd, m_nom_table, {modif.at(0)}, {modif.at(1)}, modif.at(2), modif.at(3)});
    }
    applique(maj);
}

} // namespace GESTION_BD_SQLITE_DATAC
