#include "registrations/etat_inscriptions.h"

#include "registrations/choix_melees.h"

#include "common/Erreur.h"
#include "registrations/fichiers_inscriptions.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/mode_etape.h"

#include <QFile>

using namespace champ_inscription;
using GESTION_BD_SQLITE::Gestion_bd_sqlite;
using GESTION_BD_SQLITE::RANG_RADIE;

namespace {
const QString MARQUE_VERROU = QStringLiteral("x");
} // namespace

EtatInscriptions::EtatInscriptions(QString path_concours, ConfigInscriptions config, QString mode,
                                   OrigineInscriptions origine)
    : m_P(std::move(path_concours)), m_config(std::move(config)), m_mode(std::move(mode)), m_origine(std::move(origine))
{
    nouvelle_ligne();
}

bool EtatInscriptions::apres_coup() const { return m_mode == mode_etape::APRES_COUP; }
bool EtatInscriptions::apres_coup_et_retirage() const { return m_mode == mode_etape::APRES_COUP_ET_RETIRAGE; }
bool EtatInscriptions::consultation() const { return m_mode == mode_etape::CONSULTATION; }

bool EtatInscriptions::quota_applicable() const
{
    bool ok = false;
    const int cas = m_origine.cas_origine.toInt(&ok);
    return apres_coup() && m_origine.genre_origine == QStringLiteral("AVEC_poules") && ok && cas < 7;
}

void EtatInscriptions::ouverture(const QString &etape)
{
    const bool charge = etape == mode_etape::INSCRIPTIONS || etape == mode_etape::DEFINITIONS || apres_coup()
        || apres_coup_et_retirage();
    if (charge) {
        Gestion_bd_sqlite bd(fichiers_inscriptions::chemin_INSCRIPTIONS(m_P));
        bd.creation_bd();
        m_listT = bd.lecture_totale();
        m_dico_joueurs = fichiers_inscriptions::lecture_dico(fichiers_inscriptions::chemin_dico_joueurs(m_P));
        m_dico_Eq = fichiers_inscriptions::lecture_dico(fichiers_inscriptions::chemin_dico_Eq_tousjoueurs(m_P));
    }
    m_nb_ouverture = nb_lignes();

    if (m_mode.isEmpty())
        mode_etape::enregistre_etape_inscriptions(m_P);
    if (apres_coup_et_retirage() && m_config.melee()) {
        mode_etape::enregistre_etape_inscriptions(m_P);
        const QString formation = fichiers_inscriptions::chemin_formation_melees_sql(m_P);
        if (QFile::exists(formation) && !QFile::remove(formation))
            throw CarreauError(QStringLiteral("La formation des mêlées ne peut pas être effacée."));
    }
    if (!m_mode.isEmpty())
        marque_verrous();

    if (apres_coup()) {
        // Late lines typed at an earlier opening and not handed over yet.
        for (const QStringList &ligne : fichiers_inscriptions::lecture_apres_coup_en_attente(m_P)) {
            QStringList l = ligne;
            while (l.size() < style_inscriptions::WIDTH_JOUEUR)
                l.append(QString(""));
            l[reserve16] = QString("");
            m_listT.append(l);
            if (!est_radiee(nb_lignes() - 1))
                m_apres_coup.append(nb_lignes() - 1);
        }
        if (quota_applicable() && m_apres_coup.size() >= m_origine.cota_list_apres_coup)
            m_cota_atteint = true;
    }
    renumerotation();
    nouvelle_ligne();
    compte_nb_inscriptions_valides();
}

void EtatInscriptions::ouverture_consultation()
{
    // Read-only: a missing or damaged store is reported, never made anew.
    m_listT = Gestion_bd_sqlite(fichiers_inscriptions::chemin_INSCRIPTIONS(m_P)).lecture_consultation();
    m_nb_ouverture = nb_lignes();
    nouvelle_ligne();
    compte_nb_inscriptions_valides();
}

void EtatInscriptions::renumerotation()
{
    for (int i = 0; i < nb_lignes(); ++i)
        if (m_listT[i].value(rang) != RANG_RADIE)
            m_listT[i][rang] = QString::number(i + 1);
}

void EtatInscriptions::marque_verrous()
{
    for (QStringList &ligne : m_listT)
        ligne[reserve16] = MARQUE_VERROU;
}

void EtatInscriptions::nouvelle_ligne()
{
    m_line_ins = QStringList(style_inscriptions::WIDTH_JOUEUR, QString(""));
    m_line_ins[rang] = QString::number(nb_lignes() + 1);
    m_colonne = 1;
    m_type_retenu.clear();
}

int EtatInscriptions::ligne_WN_grille() const { return std::min(nb_lignes(), style_inscriptions::NBL); }

QList<QStringList> EtatInscriptions::listT_complementaire_apres_coup() const
{
    QList<QStringList> lignes;
    for (int i : m_apres_coup)
        lignes.append(m_listT.at(i));
    return lignes;
}

bool EtatInscriptions::est_radiee(int index) const
{
    return index >= 0 && index < nb_lignes() && m_listT.at(index).value(rang).contains(QLatin1Char('='));
}

bool EtatInscriptions::voir_si_verouillage_apc(int index) const
{
    return apres_coup() && index >= 0 && index < nb_lignes() && !m_listT.at(index).value(reserve16).isEmpty();
}

bool EtatInscriptions::affichee_verrouillee(int index) const
{
    return !apres_coup_et_retirage() && index >= 0 && index < nb_lignes()
        && !m_listT.at(index).value(reserve16).isEmpty();
}

void EtatInscriptions::compte_nb_inscriptions_valides()
{
    m_nb_valides = 0;
    m_nb_impayes = 0;
    for (const QStringList &ligne : m_listT) {
        if (ligne.value(rang) != RANG_RADIE)
            ++m_nb_valides;
        if (ligne.value(MP).isEmpty())
            ++m_nb_impayes;
    }
}

EtatInscriptions::EtatSuite EtatInscriptions::determine_si_tirage_choisies_possible(bool edition_ouverte,
                                                                                    const QString &texte_WN) const
{
    EtatSuite e;
    if (!m_config.choisies())
        return e;
    if (m_cota_atteint) {
        e.active = true;
        e.message_cota = true;
        return e;
    }
    e.active = m_colonne == 1 && !edition_ouverte && m_nb_valides > m_config.nb_inscriptions_mini()
        && texte_WN.trimmed().isEmpty();
    return e;
}

int EtatInscriptions::taille_equipe_apres_coup() const
{
    if (m_config.jeu_de_cartes())
        return 2; // card games are played as doublettes
    if (m_config.melee_tournante())
        return 1; // late players are completed into teams by the formation window
    return modulo_cas(m_origine.cas_meleesTP_selectionne);
}

bool EtatInscriptions::suite_apres_coup_melees_possible() const
{
    const int taille = taille_equipe_apres_coup();
    const int seconde = m_config.jeu_de_cartes() || m_config.melee_tournante()
                            ? 0
                            : choix_melees::taille_seconde(m_origine.cas_meleesTP_selectionne.value_or(-1));
    return choix_melees::plan_tardifs(int(m_apres_coup.size()), m_origine.equipes_incompletes, taille, seconde).possible;
}

bool EtatInscriptions::suite_active(bool edition_ouverte, const QString &texte_WN) const
{
    if (consultation())
        return true;
    if (m_config.choisies())
        return determine_si_tirage_choisies_possible(edition_ouverte, texte_WN).active;
    if (apres_coup())
        return suite_apres_coup_melees_possible();
    // Card games need no sizing panel; the other mêlées are enabled by their panel.
    return m_config.jeu_de_cartes() && m_nb_valides > 5;
}
