/*
 * Builds simulated registrations. calcul_simulation shuffles the simulation list and cuts it into
 * consecutive groups of the competition's names per line. Those groups become numbered lines and
 * the two side dictionaries. remplace_par_simulation writes them into an empty competition's store
 * and files, then reloads the list from the store.
 */
#include "registrations/simulateur.h"

#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "formation/joueurs_melee.h"

#include <QCborArray>

namespace simulateur {

namespace {

// Simulation records hold the name in slot 1, so the sex is read from slot 3 and the type from
// slot 4. Any other case, including with chosen teams, stays neutral.
QString couleur_simulee(const QStringList &record, const ConfigInscriptions &config)
{
    if (config.choisies())
        return couleur_joueur::NEUTRE;
    if (config.equilibrage == QStringLiteral("FÉMININ / MASCULIN"))
        return record.value(3) == QStringLiteral("F") ? couleur_joueur::FEMME : couleur_joueur::NEUTRE;
    if (config.equilibrage == QStringLiteral("TIREUR / MILIEU / POINTEUR")) {
        if (record.value(4) == QStringLiteral("T"))
            return couleur_joueur::TIREUR;
        if (record.value(4) == QStringLiteral("P"))
            return couleur_joueur::POINTEUR;
    }
    return couleur_joueur::NEUTRE;
}

} // namespace

Simulation calcul_simulation(int n, QList<QStringList> liste, const ConfigInscriptions &config)
{
    Simulation s;
    const int noms = config.NB_COLONNES_NOM();
    // Integer division drops a short remainder. With 3 names per line, 50 players give 16 teams
    // and 2 players stay unused. Asking 20 then sets bride_par_la_liste.
    s.demandees = std::clamp(n, 0, MAX_EQUIPES);
    const int possibles = int(liste.size() / noms);
    const int equipes = std::min(s.demandees, possibles);
    s.bride_par_la_liste = equipes < s.demandees;
    Hasard::melange(liste);
    // Team e takes records e*noms onward, so no record serves twice. A name met twice keeps its
    // last record in dico_joueurs.
    for (int e = 0; e < equipes; ++e) {
        QStringList ligne(39, QString(""));
        const QString numero = QString::number(e + 1);
        ligne[0] = numero;
        QCborArray equipe{numero};
        for (int k = 0; k < noms; ++k) {
            const QStringList &record = liste.at(e * noms + k);
            const QString nom = record.value(1).trimmed();
            ligne[k + 1] = nom;
            ligne[k + 11] = record.value(11);
            s.dico_joueurs[nom] = ValueFile::fromStringList(record);
            if (k == 0)
                ligne[7] = couleur_simulee(record, config);
        }
        // The team entry always holds the number and cells 1 to 4; these are empty on lines of
        // fewer names.
        for (int c = 1; c <= 4; ++c)
            equipe.append(ligne.at(c));
        if (config.choisies())
            ligne[7] = couleur_joueur::NEUTRE;
        s.dico_Eq_tousjoueurs[numero] = equipe;
        s.lignes.append(ligne);
    }
    return s;
}

QString message_bride(const Simulation &s, qsizetype taille_liste)
{
    return QStringLiteral("Seules %1 équipes ont pu être simulées : la liste de simulation ne compte que %2 joueurs.")
        .arg(s.lignes.size())
        .arg(taille_liste);
}

} // namespace simulateur

// ---- the registrations replaced by a simulation

#include "common/Erreur.h"
#include "registrations/etat_inscriptions.h"
#include "registrations/fichiers_inscriptions.h"
#include "stores/GESTION_BD_SQLITE.h"

ResultatOperation EtatInscriptions::remplace_par_simulation(const QList<QStringList> &lignes, const QCborMap &dico_joueurs,
                                                            const QCborMap &dico_Eq_tousjoueurs)
{
    ResultatOperation r;
    // A line being typed (m_colonne past 1) also counts as a registration.
    if (!m_listT.isEmpty() || m_colonne > 1) {
        r.erreur = QStringLiteral("Le simulateur ne remplit qu'un concours sans aucune inscription.");
        return r;
    }
    try {
        GESTION_BD_SQLITE::Gestion_bd_sqlite bd(fichiers_inscriptions::chemin_INSCRIPTIONS(m_P));
        bd.drop_table(QStringLiteral("INSCRIPTIONS"));
        bd.creation_bd();
        bd.ajout_lignes(lignes);
        ValueFile::write(fichiers_inscriptions::chemin_non_simulee(m_P), QString(""));
        fichiers_inscriptions::enregistre_dico(fichiers_inscriptions::chemin_dico_joueurs(m_P), dico_joueurs);
        fichiers_inscriptions::enregistre_dico(fichiers_inscriptions::chemin_dico_Eq_tousjoueurs(m_P), dico_Eq_tousjoueurs);
    } catch (const CarreauError &e) {
        r.erreur = e.message();
    }
    // What was written stands for the list, even after a failure midway.
    try {
        // The list is reloaded even after an error, so memory matches what the store holds. If the
        // reload fails, the list is left empty.
        charge_store();
    } catch (const CarreauError &) {
        m_listT.clear();
        m_rowids.clear();
    }
    // On failure the side files may be partly written, so memory starts from empty dictionaries.
    m_dico_joueurs = r.erreur.isEmpty() ? dico_joueurs : QCborMap();
    m_dico_Eq = r.erreur.isEmpty() ? dico_Eq_tousjoueurs : QCborMap();
    nouvelle_ligne();
    compte_nb_inscriptions_valides();
    r.fait = r.erreur.isEmpty();
    return r;
}
