// The games window's name change after the draw: the panel over the grid,
// opened empty from the menu and filled from the search.

#include "games/_PARTIES.h"

#include "common/Ecran.h"
#include "common/Confirmation.h"
#include "common/Erreur.h"
#include "common/Paths.h"
#include "games/changement_nom.h"
#include "games/grille_parties.h"
#include "games/panneau_changement_nom.h"
#include "games/panneau_recherche_parties.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/reprise_concours.h"

#include <QLabel>

#include <algorithm>

void Parties::ouvre_changement_nom(const QString &banque)
{
    if (m_etat->composition() != QStringLiteral("Choisies"))
        return;
    QCborMap dico;
    try {
        dico = changement_nom::lecture_dico(m_etat->path_concours());
    } catch (const CarreauError &e) {
        signale(e.message());
        return;
    }
    m_banque_reference = banque;
    retire_panneau(m_change_nom);
    auto *panneau = new PanneauChangementNom(this, banque, calcul_nb_noms(), dico, dim_lettre(), QStringLiteral("grey75"));
    connect(panneau, &PanneauChangementNom::validation, this, &Parties::Mise_a_jour_datac_suite_a_change_nom);
    connect(panneau, &PanneauChangementNom::fermeture, this, &Parties::fermer_masque_grilles_parties);
    connect(panneau, &PanneauChangementNom::refus, this, &Parties::signale);
    // Laid over the grid's games, hiding them; the direct access to the other
    // competitions, placed clear of the games, stays whole beside it.
    const QRect grille(m_grille->mapTo(this, QPoint(0, 0)), m_grille->size());
    const QRect jeux = m_grille->rect_jeux().translated(grille.topLeft());
    const QSize taille = panneau->sizeHint().expandedTo(QSize(jeux.width(), grille.height()));
    const int x = std::clamp(jeux.center().x() - taille.width() / 2, 0, std::max(0, width() - taille.width()));
    panneau->setGeometry(x, grille.y(), taille.width(), taille.height());
    panneau->show();
    panneau->raise();
    m_change_nom = panneau;
    construit_frame_recherche_nom(true);
}

void Parties::allume_frame_pour_change_nom(const datac &choisie, const QString &mot_clique)
{
    if (!m_change_nom)
        return;
    // A copy: storing a pending change rewrites the games' lines.
    const datac g = choisie;
    const std::optional<changement_nom::equipe> e = changement_nom::trouve_equipe(g, mot_clique);
    if (!e)
        return;
    if (m_change_nom->change_en_attente()) {
        // Another pick would drop the change typed: the organizer says what
        // becomes of it.
        const int reponse = Confirmation::choix(
            this, QStringLiteral("Changement de Nom"),
            QStringLiteral("Le changement de nom de l'équipe %1 n'est pas validé.\n"
                           "Garder : rester sur l'équipe %1 avec son changement.\n"
                           "Valider : enregistrer ce changement, puis passer à l'équipe %2.\n"
                           "Abandonner : oublier ce changement et passer à l'équipe %2.")
                .arg(m_change_nom->numEq(), e->numEq),
            {QStringLiteral("Garder"), QStringLiteral("Valider"), QStringLiteral("Abandonner")});
        if (reponse == 0)
            return;
        if (reponse == 1) {
            const QString banque = m_change_nom->banque();
            const bool meme_equipe = m_change_nom->numEq() == e->numEq;
            m_change_nom->valide();
            // Refused, said already: the change stays on screen. The same
            // team picked again: its names are stored, the panel closed.
            if (m_change_nom || meme_equipe)
                return;
            // Stored: a fresh panel, with the dictionary as now stored, for
            // the team picked.
            ouvre_changement_nom(banque);
            m_recherche->ferme();
            if (!m_change_nom)
                return;
        }
    }
    QStringList inscription;
    try {
        GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(cheminJoint(m_etat->path_concours(), QStringLiteral("INSCRIPTIONS.sql")));
        inscription = inscriptions.recupere_line_entiere(e->numEq).value_or(QStringList());
    } catch (const CarreauError &err) {
        signale(err.message());
        return;
    }
    m_change_nom->montre_equipe(e->numEq, e->noms, inscription, e->position);
}

void Parties::Mise_a_jour_datac_suite_a_change_nom()
{
    if (!m_change_nom || m_change_nom->numEq().isEmpty())
        return;
    try {
        m_etat->change_noms_equipe(m_change_nom->numEq(), m_change_nom->inscription(), calcul_nb_noms(),
                                   m_change_nom->dico_a_enregistrer(), m_change_nom->fiches_choisies(),
                                   m_change_nom->banques().joueurs);
    } catch (const reprise_concours::EcritureInachevee &e) {
        // The names are stored: the panel closes, the message stays.
        signale(e.message());
    } catch (const CarreauError &e) {
        signale(e.message());
        return;
    }
    fermer_masque_grilles_parties();
    derouler_grille_parties(offset());
}

void Parties::fermer_masque_grilles_parties()
{
    retire_panneau(m_change_nom, true);
    // The search and its hint line go with the panel they served.
    m_recherche->ferme();
    m_recherche->aide_repere_double_asterisque()->hide();
    m_pour_change_nom = false;
}

PanneauChangementNom *Parties::panneau_change_nom() const { return m_change_nom; }
