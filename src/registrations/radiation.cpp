// Strike-out of registration lines and the seeded and paid marks.
#include "registrations/radiation.h"

#include "common/Erreur.h"
#include "common/Reglages.h"
#include "registrations/etat_inscriptions.h"
#include "registrations/fichiers_inscriptions.h"
#include "stores/GESTION_BD_SQLITE.h"

#include <QCborArray>

using namespace champ_inscription;
using GESTION_BD_SQLITE::Gestion_bd_sqlite;

namespace radiation {

QString mot_cle()
{
    return Reglages::valeur(QStringLiteral("inscriptions/mot_cle_radiation"), QStringLiteral("ZIZIDUZ")).toString();
}

bool correspond_mot_cle(const QString &texte, const QString &mot_cle)
{
    // An empty keyword never matches, not even an empty typed text. Both sides are trimmed and put
    // in capitals before they are compared, so " abc" typed against a keyword "ABC " matches.
    return !mot_cle.isEmpty() && texte.trimmed().toUpper() == mot_cle.trimmed().toUpper();
}

QString texte_aide_ouverture(const QString &numero) { return QStringLiteral("Supprimer le Rang %1").arg(numero); }

QString texte_aide(const QString &numero, bool mot_cle_tape)
{
    return mot_cle_tape ? QStringLiteral("Supprimer 1 à %1").arg(numero).toUpper()
                        : QStringLiteral("Supprimer le rang %1").arg(numero);
}

} // namespace radiation

bool EtatInscriptions::radiation_possible(int index) const
{
    // Refused for an index outside the list, a line already struck, or a line that
    // voir_si_verouillage_apc reports as locked.
    return index >= 0 && index < nb_lignes() && !est_radiee(index) && !voir_si_verouillage_apc(index);
}

void EtatInscriptions::radie_en_memoire(QStringList &ligne) const
{
    // Only the rank, each name column in use, MP, and TS (when config().choisies()) take the
    // struck template's values. The line's other cells keep what they held.
    const QStringList &radie = list_text_radier();
    ligne[rang] = radie.at(rang);
    for (int x = 1; x <= config().NB_COLONNES_NOM(); ++x)
        ligne[x] = radie.at(x);
    ligne[MP] = radie.at(MP);
    if (config().choisies())
        ligne[TS] = radie.at(TS);
}

// Nothing changes and r.fait stays false when radiation_possible refuses the index. With jusqu_a_1
// and index 3, the targets are each line from 0 to 3 that is neither struck nor locked, in
// ascending order, the line at 3 included.
ResultatOperation EtatInscriptions::radier_ligne(int index, bool jusqu_a_1)
{
    ResultatOperation r;
    if (!radiation_possible(index))
        return r;
    // The names struck leave the dictionaries: refused while they cannot be
    // read, or they would come back from the file.
    if (const QString refus = refus_dicos(); !refus.isEmpty()) {
        r.erreur = refus;
        return r;
    }
    QList<int> cibles;
    if (jusqu_a_1) {
        for (int i = 0; i <= index; ++i)
            if (!est_radiee(i) && !voir_si_verouillage_apc(i))
                cibles.append(i);
    } else {
        cibles.append(index);
    }

    // Every piece of in-memory state that follows is copied here, so that a failed pending-file
    // write or store update restores the list, rowids, late lines, both dictionaries and the input
    // line exactly.
    const QList<QStringList> avant = m_listT;
    const QList<qint64> rowids_avant = m_rowids;
    const QList<int> apres_coup_avant = m_apres_coup;
    const QCborMap dico_avant = m_dico_joueurs;
    const QCborMap dico_Eq_avant = m_dico_Eq;
    const QStringList line_ins_avant = m_line_ins;
    const auto remet = [&] {
        m_listT = avant;
        m_rowids = rowids_avant;
        m_apres_coup = apres_coup_avant;
        m_dico_joueurs = dico_avant;
        m_dico_Eq = dico_Eq_avant;
        m_line_ins = line_ins_avant;
    };
    // Both branches need the struck names gone from the player dictionary. remet brings them back
    // on failure.
    for (int i : cibles)
        for (int x = 1; x <= config().NB_COLONNES_NOM(); ++x)
            m_dico_joueurs.remove(m_listT.at(i).at(x));

    QString erreur;
    if (apres_coup()) {
        // Every stored line is locked in this mode: the lines struck are late
        // lines, kept only in the pending file. They leave the list, and the
        // late lines after them take the numbers the store will give them, so
        // that no gap is ever stored.
        for (int i : m_apres_coup)
            m_dico_Eq.remove(m_listT.at(i).at(rang));
        // cibles is ascending, so removing from its end keeps the indices still to be removed
        // valid. For cibles {2, 5}, 5 goes first, then 2.
        for (auto it = cibles.crbegin(); it != cibles.crend(); ++it) {
            m_listT.removeAt(*it);
            m_rowids.removeAt(*it);
        }
        // The late lines are taken to be every line from m_nb_ouverture to the end.
        m_apres_coup.clear();
        for (int i = m_nb_ouverture; i < nb_lignes(); ++i)
            m_apres_coup.append(i);
        numerote_apres_coup();
        for (int i : m_apres_coup) {
            m_dico_Eq[m_listT.at(i).at(rang)] =
                fichiers_inscriptions::equipe_tousjoueurs(m_listT.at(i).at(rang), m_listT.at(i).mid(1, 4));
        }
        // The input line's number must follow the renumbered list, or the next late line would
        // reuse or skip a number.
        m_line_ins[rang] = prochain_numero();
        erreur = enregistre_en_attente();
        if (!erreur.isEmpty()) {
            remet();
            r.erreur = erreur;
            return r;
        }
    } else {
        // Each row named by its rowid and the number shown, in one transaction.
        QList<Gestion_bd_sqlite::MajLigne> maj;
        for (int i : cibles)
            maj.append({rowid(i), m_listT.at(i).at(rang), Gestion_bd_sqlite::colonnes_radiation()});
        // maj was filled before this step because it must carry each rank as shown before
        // radie_en_memoire overwrites it. Only a single strike-out greys the line.
        for (int i : cibles) {
            radie_en_memoire(m_listT[i]);
            if (!jusqu_a_1)
                m_listT[i][fg_joueur] = QStringLiteral("grey30");
        }
        try {
            Gestion_bd_sqlite(fichiers_inscriptions::chemin_INSCRIPTIONS(m_P)).maj_lignes(maj);
        } catch (const CarreauError &e) {
            // The store and memory may now disagree, so besides restoring memory the caller is
            // asked to reload.
            remet();
            r.erreur = echec_store(e.message());
            r.recharge = true;
            return r;
        }
    }
    // The dictionaries are saved after the strike-out has succeeded. A save error is reported, but
    // r.fait is still true.
    r.erreur = enregistre_dicos();
    r.fait = true;
    compte_nb_inscriptions_valides();
    return r;
}

bool EtatInscriptions::marque_possible(int index, int colonne) const
{
    if (index < 0 || index >= nb_lignes() || (colonne != TS && colonne != MP) || est_radiee(index)
        || voir_si_verouillage_apc(index))
        return false;
    if (colonne == TS && !config().choisies())
        return false;
    // A line whose last name column is empty or holds '=' takes no mark.
    const QString &dernier = m_listT.at(index).at(config().NB_COLONNES_NOM());
    return !dernier.isEmpty() && !dernier.contains(QLatin1Char('='));
}

ResultatOperation EtatInscriptions::bascule_marque(int index, int colonne)
{
    ResultatOperation r;
    if (!marque_possible(index, colonne))
        return r;
    QString &marque = m_listT[index][colonne];
    const QString avant = marque;
    // The mark toggles between "X" and empty. Any other stored value becomes "X".
    marque = avant == QStringLiteral("X") ? QString("") : QStringLiteral("X");
    // A negative rowid means the line exists only in the pending file, so the whole file is
    // rewritten. Otherwise only this one cell of the stored row is updated.
    if (rowid(index) < 0) {
        const QString erreur = enregistre_en_attente();
        if (!erreur.isEmpty()) {
            marque = avant;
            r.erreur = erreur;
            return r;
        }
    } else {
        try {
            Gestion_bd_sqlite(fichiers_inscriptions::chemin_INSCRIPTIONS(m_P))
                .maj_lignes({{rowid(index), m_listT.at(index).at(rang), {{colonne, marque}}}});
        } catch (const CarreauError &e) {
            // The mark goes back to its old value, and the caller is asked to reload, since the
            // store may not match memory.
            marque = avant;
            r.erreur = echec_store(e.message());
            r.recharge = true;
            return r;
        }
    }
    r.fait = true;
    compte_nb_inscriptions_valides();
    return r;
}
