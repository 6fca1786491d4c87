// Strike-out of registration lines and the seeded and paid marks.
#include "registrations/radiation.h"

#include "common/Erreur.h"
#include "common/Reglages.h"
#include "registrations/etat_inscriptions.h"
#include "registrations/fichiers_inscriptions.h"
#include "stores/GESTION_BD_SQLITE.h"

using namespace champ_inscription;
using GESTION_BD_SQLITE::Gestion_bd_sqlite;

namespace radiation {

QString mot_cle()
{
    return Reglages::valeur(QStringLiteral("inscriptions/mot_cle_radiation"), QStringLiteral("ZIZIDUZ")).toString();
}

bool correspond_mot_cle(const QString &texte, const QString &mot_cle)
{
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
    return index >= 0 && index < nb_lignes() && !est_radiee(index) && !voir_si_verouillage_apc(index);
}

void EtatInscriptions::radie_en_memoire(QStringList &ligne) const
{
    const QStringList &radie = list_text_radier();
    ligne[rang] = radie.at(rang);
    for (int x = 1; x <= m_config.NB_COLONNES_NOM(); ++x)
        ligne[x] = radie.at(x);
    ligne[MP] = radie.at(MP);
    if (m_config.choisies())
        ligne[TS] = radie.at(TS);
}

ResultatOperation EtatInscriptions::radier_ligne(int index, bool jusqu_a_1)
{
    ResultatOperation r;
    if (!radiation_possible(index))
        return r;
    const QString numero = m_listT.at(index).at(rang);
    QList<int> cibles;
    if (jusqu_a_1) {
        for (int i = 0; i <= index; ++i)
            if (!est_radiee(i) && !voir_si_verouillage_apc(i))
                cibles.append(i);
    } else {
        cibles.append(index);
    }

    const QList<QStringList> avant = m_listT;
    const QList<int> apres_coup_avant = m_apres_coup;
    const QCborMap dico_avant = m_dico_joueurs;
    for (int i : cibles) {
        QStringList &ligne = m_listT[i];
        for (int x = 1; x <= m_config.NB_COLONNES_NOM(); ++x)
            m_dico_joueurs.remove(ligne.at(x));
        radie_en_memoire(ligne);
        if (!jusqu_a_1)
            ligne[fg_joueur] = QStringLiteral("grey30");
        m_apres_coup.removeAll(i);
    }

    // The store: late lines of "apres_coup" live only in the pending file,
    // and every stored line is locked in that mode.
    QString erreur;
    if (apres_coup()) {
        erreur = enregistre_en_attente();
    } else {
        try {
            Gestion_bd_sqlite bd(fichiers_inscriptions::chemin_INSCRIPTIONS(m_P));
            if (jusqu_a_1)
                bd.radier_depuis_rang1(numero.toInt());
            else
                bd.radier(numero);
        } catch (const CarreauError &e) {
            erreur = e.message();
        }
    }
    if (!erreur.isEmpty()) {
        m_listT = avant;
        m_apres_coup = apres_coup_avant;
        m_dico_joueurs = dico_avant;
        r.erreur = erreur;
        return r;
    }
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
    if (colonne == TS && !m_config.choisies())
        return false;
    const QString &dernier = m_listT.at(index).at(m_config.NB_COLONNES_NOM());
    return !dernier.isEmpty() && !dernier.contains(QLatin1Char('='));
}

ResultatOperation EtatInscriptions::bascule_marque(int index, int colonne)
{
    ResultatOperation r;
    if (!marque_possible(index, colonne))
        return r;
    QString &marque = m_listT[index][colonne];
    const QString avant = marque;
    marque = avant == QStringLiteral("X") ? QString("") : QStringLiteral("X");
    QString erreur;
    if (apres_coup() && index >= m_nb_ouverture) {
        erreur = enregistre_en_attente();
    } else {
        try {
            Gestion_bd_sqlite(fichiers_inscriptions::chemin_INSCRIPTIONS(m_P))
                .update_TS_MP_ou_value_rang(marque, m_listT.at(index).at(rang), colonne);
        } catch (const CarreauError &e) {
            erreur = e.message();
        }
    }
    if (!erreur.isEmpty()) {
        marque = avant;
        r.erreur = erreur;
        return r;
    }
    r.fait = true;
    compte_nb_inscriptions_valides();
    return r;
}
