/*
 * Holds the registration lines of one competition and the rules for opening, reloading, numbering
 * and counting them. The lines are read from the SQLite store together with their rowids. In
 * "apres_coup", pending late lines are then appended with rowid -1, and their indexes are kept in
 * m_apres_coup. ouverture and recharge follow the same order: load the store, note the count at
 * opening, mark the locks, take back the late lines, renumber, set the number of the line being
 * built, then count. SUITE's rules are derived from the settings, the late-entry quota and those
 * counts.
 */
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
// The lock mark written into reserve16 of every loaded line; the lock tests only check that
// reserve16 is not empty.
const QString MARQUE_VERROU = QStringLiteral("x");
} // namespace

EtatInscriptions::EtatInscriptions(QString path_concours, ConfigInscriptions config, QString mode,
                                   OrigineInscriptions origine)
    : m_P(std::move(path_concours)), m_config(std::move(config)), m_mode(std::move(mode)), m_origine(std::move(origine))
{
    // listT is still empty here, so the line being built gets number 1 in every mode.
    nouvelle_ligne();
}

// config() reads through m_reglages, which points at m_config in the other constructor and at the
// caller's settings here.
EtatInscriptions::EtatInscriptions(QString path_concours, const ConfigInscriptions *reglages, QString mode,
                                   OrigineInscriptions origine)
    : m_P(std::move(path_concours)), m_reglages(reglages), m_mode(std::move(mode)), m_origine(std::move(origine))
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
    // A case that is not a number, or a case of 7 or more, gives false, as does any genre other
    // than "AVEC_poules".
    return apres_coup() && m_origine.genre_origine == QStringLiteral("AVEC_poules") && ok && cas < 7;
}

void EtatInscriptions::charge_store()
{
    Gestion_bd_sqlite bd(fichiers_inscriptions::chemin_INSCRIPTIONS(m_P));
    // Unlike ouverture_consultation, creation_bd is called before the full read.
    bd.creation_bd();
    m_listT.clear();
    m_rowids.clear();
    // listT and m_rowids grow together, so rowid(i) names the stored row of line i.
    for (auto &[rowid, ligne] : bd.lecture_totale_rowid()) {
        m_listT.append(ligne);
        m_rowids.append(rowid);
    }
}

void EtatInscriptions::charge_apres_coup_en_attente()
{
    // Late lines typed at an earlier opening and not handed over yet; one
    // struck out there was never stored and is left out.
    m_apres_coup.clear();
    for (const QStringList &ligne : fichiers_inscriptions::lecture_apres_coup_en_attente(m_P)) {
        QStringList l = ligne;
        // Short pending lines are padded to WIDTH_JOUEUR so that rang and reserve16 can be
        // indexed.
        while (l.size() < style_inscriptions::WIDTH_JOUEUR)
            l.append(QString(""));
        if (l.at(rang).contains(QLatin1Char('=')))
            continue;
        // marque_verrous has already run, so clearing reserve16 keeps this late line unlocked.
        l[reserve16] = QString("");
        m_listT.append(l);
        m_rowids.append(-1);
        m_apres_coup.append(nb_lignes() - 1);
    }
    // For example, a quota of 10 with 10 pending late lines gives true.
    m_cota_atteint = quota_applicable() && m_apres_coup.size() >= m_origine.cota_list_apres_coup;
}

void EtatInscriptions::ouverture(const QString &etape)
{
    // For any other stage nothing is loaded, and m_nb_ouverture becomes 0.
    const bool charge = etape == mode_etape::INSCRIPTIONS || etape == mode_etape::DEFINITIONS || apres_coup()
        || apres_coup_et_retirage();
    // Dictionaries the disk does not give are said at the end: the window
    // opens, and they are read again at the next change.
    QString erreur_dicos;
    if (charge) {
        charge_store();
        // A dictionary failure is only held here, so the rest of the opening still runs; it is
        // thrown at the end.
        try {
            lit_dicos();
        } catch (const CarreauError &e) {
            erreur_dicos = e.message()
                + QStringLiteral(" Les inscriptions restent possibles : ce fichier sera relu à la prochaine "
                                 "inscription, et il n'est pas écrit avant.");
        }
    }
    m_nb_ouverture = nb_lignes();

    if (m_mode.isEmpty())
        mode_etape::enregistre_etape_inscriptions(m_P);
    if (apres_coup_et_retirage() && config().melee()) {
        mode_etape::enregistre_etape_inscriptions(m_P);
        const QString formation = fichiers_inscriptions::chemin_formation_melees_sql(m_P);
        // A formation file that does not exist is fine; only one that exists and cannot be removed
        // stops the opening.
        if (QFile::exists(formation) && !QFile::remove(formation))
            throw CarreauError(QStringLiteral("La formation des mêlées ne peut pas être effacée."));
    }
    if (!m_mode.isEmpty())
        marque_verrous();
    if (apres_coup())
        charge_apres_coup_en_attente();
    // Renumbering must come after the late lines are taken back, because numerote_apres_coup reads
    // m_apres_coup; nouvelle_ligne comes after it so prochain_numero sees the final base and
    // count.
    renumerotation();
    nouvelle_ligne();
    compte_nb_inscriptions_valides();
    if (!erreur_dicos.isEmpty())
        throw CarreauError(erreur_dicos);
}

void EtatInscriptions::recharge()
{
    charge_store();
    m_nb_ouverture = nb_lignes();
    if (!m_mode.isEmpty())
        marque_verrous();
    if (apres_coup())
        charge_apres_coup_en_attente();
    renumerotation();
    // The line being built is kept as it is; only its number is updated.
    m_line_ins[rang] = prochain_numero();
    compte_nb_inscriptions_valides();
}

QString EtatInscriptions::echec_store(const QString &message)
{
    QString texte = message + QStringLiteral(" Les inscriptions sont relues depuis le fichier.");
    // The reload's own failure is added to the message, and the text is returned in both cases.
    try {
        recharge();
    } catch (const CarreauError &e) {
        texte += QLatin1Char(' ') + e.message();
    }
    return texte;
}

void EtatInscriptions::reglages_changes() { m_type_retenu.clear(); }

void EtatInscriptions::ouverture_consultation()
{
    // Read-only: a missing or damaged store is reported, never made anew.
    m_listT = Gestion_bd_sqlite(fichiers_inscriptions::chemin_INSCRIPTIONS(m_P)).lecture_consultation();
    // Every rowid is -1, so no line names a stored row.
    m_rowids = QList<qint64>(m_listT.size(), -1);
    m_nb_ouverture = nb_lignes();
    nouvelle_ligne();
    compte_nb_inscriptions_valides();
}

void EtatInscriptions::renumerotation()
{
    if (apres_coup()) {
        // The game lines know the stored lines by the numbers stored.
        m_base_apres_coup = m_nb_ouverture;
        // For example, 5 stored lines numbered 1, 2, 4, 5, 7 give a base of 7, so the late lines
        // take 8, 9 and so on; the base is never below the count at opening.
        for (int i = 0; i < m_nb_ouverture; ++i)
            m_base_apres_coup = std::max(m_base_apres_coup, m_listT.at(i).value(rang).toInt());
        numerote_apres_coup();
        return;
    }
    QList<Gestion_bd_sqlite::MajLigne> corrections;
    for (int i = 0; i < nb_lignes(); ++i) {
        if (m_listT[i].value(rang) == RANG_RADIE)
            continue;
        const QString numero = QString::number(i + 1);
        // Only stored rows are corrected; each correction carries the number the row held before.
        if (m_listT[i][rang] != numero && rowid(i) >= 0)
            corrections.append({rowid(i), m_listT[i][rang], {{rang, numero}}});
        m_listT[i][rang] = numero;
    }
    // All corrections go in one write, and none is made when every number already matches.
    if (!corrections.isEmpty())
        Gestion_bd_sqlite(fichiers_inscriptions::chemin_INSCRIPTIONS(m_P)).maj_lignes(corrections);
}

void EtatInscriptions::numerote_apres_coup()
{
    for (int k = 0; k < m_apres_coup.size(); ++k)
        m_listT[m_apres_coup.at(k)][rang] = QString::number(m_base_apres_coup + k + 1);
}

QString EtatInscriptions::prochain_numero() const
{
    // With base 7, 5 lines at opening and 7 lines now, there are 2 late lines, so the next number
    // is 10.
    const int tardives = apres_coup() ? nb_lignes() - m_nb_ouverture : 0;
    return QString::number(apres_coup() ? m_base_apres_coup + tardives + 1 : nb_lignes() + 1);
}

void EtatInscriptions::marque_verrous()
{
    for (QStringList &ligne : m_listT)
        ligne[reserve16] = MARQUE_VERROU;
}

void EtatInscriptions::nouvelle_ligne()
{
    m_line_ins = QStringList(style_inscriptions::WIDTH_JOUEUR, QString(""));
    m_line_ins[rang] = prochain_numero();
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
    // A line counts as struck out when its rank contains '=' anywhere; an index out of range gives
    // false.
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
        // Valid lines are those whose rank is not exactly RANG_RADIE.
        if (ligne.value(rang) != RANG_RADIE)
            ++m_nb_valides;
        // A line with an empty MP counts as unpaid, struck out or not.
        if (ligne.value(MP).isEmpty())
            ++m_nb_impayes;
    }
}

EtatInscriptions::EtatSuite EtatInscriptions::determine_si_tirage_choisies_possible(bool edition_ouverte,
                                                                                    const QString &texte_WN) const
{
    EtatSuite e;
    if (!config().choisies())
        return e;
    // Once the quota is reached, SUITE is enabled whatever the other conditions.
    if (m_cota_atteint) {
        e.active = true;
        e.message_cota = true;
        return e;
    }
    // The count must be strictly greater than the minimum.
    e.active = m_colonne == 1 && !edition_ouverte && m_nb_valides > config().nb_inscriptions_mini()
        && texte_WN.trimmed().isEmpty();
    return e;
}

int EtatInscriptions::taille_equipe_apres_coup() const
{
    if (config().jeu_de_cartes())
        return 2; // card games are played as doublettes
    if (config().melee_tournante())
        return 1; // late players are completed into teams by the formation window
    return modulo_cas(m_origine.cas_meleesTP_selectionne);
}

bool EtatInscriptions::suite_apres_coup_melees_possible() const
{
    const int taille = taille_equipe_apres_coup();
    // The second size is 0 for card games and rotating mêlées; a case not chosen passes -1.
    const int seconde = m_config.jeu_de_cartes() || m_config.melee_tournante()
                            ? 0
                            : choix_melees::taille_seconde(m_origine.cas_meleesTP_selectionne.value_or(-1));
    return choix_melees::plan_tardifs(int(m_apres_coup.size()), m_origine.equipes_incompletes, taille, seconde).possible;
}

bool EtatInscriptions::suite_active(bool edition_ouverte, const QString &texte_WN) const
{
    // In consultation, SUITE is always enabled.
    if (consultation())
        return true;
    if (config().choisies())
        return determine_si_tirage_choisies_possible(edition_ouverte, texte_WN).active;
    if (apres_coup())
        return suite_apres_coup_melees_possible();
    // Card games need no sizing panel; the other mêlées are enabled by their panel.
    return config().jeu_de_cartes() && m_nb_valides > 5;
}
