// The bank window's entry row: a new player typed column by column.

#include "banks/_BANQUE.h"

#include "banks/fichiers_banque.h"
#include "banks/grille_adherents.h"
#include "banks/grille_banque.h"
#include "common/Messages.h"
#include "common/Pause.h"
#include "common/Polices.h"

#include <QLabel>
#include <QLineEdit>

using namespace grille_adherents;

namespace {

constexpr int ETAPES_CLIGNOTEMENT = 15;
constexpr int DUREE_ETAPE_MS = 100;

} // namespace

void Tableur::Return_WN()
{
    const int rangee = m_rangee_WN;
    if (rangee < 0)
        return;
    const QStringList avant = m_grille->textes_rangee(rangee);
    QStringList cellules = avant;
    const int colonne = m_colonne_WN;
    const saisie_adherent::SuiteReturn suite =
        saisie_adherent::Return_WN(colonne, m_WN->text(), cellules, m_dtDatetime, m_list_inscrits, m_options);
    efface_refus_cellule();
    if (suite.genre == saisie_adherent::SuiteReturn::Refus) {
        montre_refus_cellule(rangee, colonne, false, m_WN->text());
        return;
    }
    for (int c = 1; c < NB_COLONNES; ++c)
        if (cellules.at(c) != avant.at(c))
            m_grille->met_texte(rangee, c, cellules.at(c));

    switch (suite.genre) {
    case saisie_adherent::SuiteReturn::Colonne:
        place_WN(rangee, suite.colonne, suite.texte_WN);
        // A value filled in for the organizer (the club, the card year) is
        // selected: Return keeps it, the first key typed replaces it.
        m_WN->selectAll();
        m_WN->setFocus();
        break;
    case saisie_adherent::SuiteReturn::Doublon:
        // A licence refused stands under its cell; a name blinks.
        if (!suite.message.isEmpty())
            montre_sous_cellule(rangee, colonne, suite.message);
        else
            montre_msg_deja_inscrit(suite.position, rangee, QPoint(64, 24));
        break;
    case saisie_adherent::SuiteReturn::Completion:
        completion();
        break;
    case saisie_adherent::SuiteReturn::Refus:
        break;
    }
}

void Tableur::completion()
{
    // The row's cells make the new line, appended to the bank and saved with
    // its name index.
    const lineAdherent ligne = saisie_adherent::ligne_saisie(m_grille->textes_rangee(m_rangee_WN));
    m_list_inscrits.append(ligne);
    sans_erreur([&ligne] { saisie_adherent::enregistre_fiche_joueur(ligne); });
    // The bank and the one index file of the new player's initial, together.
    // A bank unreadable at opening is not written over (refused and shown):
    // the player leaves the screen, not kept there as if he were saved.
    if (m_banque_illisible) {
        enregistre_bk_locale();
        m_list_inscrits.removeLast();
        Raz_cases_seulement_tableau_inscriptions();
    } else if (!sans_erreur([this, &ligne] {
                   // A role typed goes to the card-mark memory in the same change.
                   enregistre_bk_locale_avec_nouveau_joueur(m_list_inscrits, Paths::current(),
                                                            !ligne.valeur(champ_adherent::TouP).isEmpty());
               })) {
        // Not saved: the row stays as typed, to try again.
        m_list_inscrits.removeLast();
    } else {
        // The row is now the new player's line: the entry row starts empty.
        m_grille->met_rangee(m_rangee_WN, rangee_vide());
    }

    // The entry field goes to the next row, or stays on the last one, where
    // the grid then shows the last page.
    const int n = int(m_list_inscrits.size());
    m_WN->clear();
    derouler_grille_adherents(n >= NB_RANGEES ? derniere_page(n) : 0);
}

void Tableur::Button_1_WN()
{
    fermer_toutes_frames_modif();
    for (lineAdherent &ligne : m_list_inscrits)
        if (ligne.taille() > champ_adherent::coul_case)
            ligne.met(champ_adherent::coul_case, FOND_CASE);
    for (int r = 0; r < NB_RANGEES; ++r)
        for (int c = 0; c < NB_COLONNES; ++c)
            if (m_grille->cellule(r, c).fond != FOND_ENTREE && m_grille->cellule(r, c).fond != FOND_CASE) {
                CaseGrille cellule = m_grille->cellule(r, c);
                cellule.fond = FOND_CASE;
                m_grille->met_cellule(r, c, cellule);
            }
}

// ---- the blinking duplicate message ----

void Tableur::montre_msg_deja_inscrit(int position, int rangee, QPoint decalage)
{
    const QPoint coin = m_grille->mapTo(this, m_grille->rect_cellule(rangee, champ_adherent::nom).topLeft());
    if (!m_label_deja_inscrit) {
        m_label_deja_inscrit = new QLabel(this);
        m_label_deja_inscrit->setObjectName(QStringLiteral("label_deja_inscrit"));
        m_label_deja_inscrit->setFont(Polices::police(QStringLiteral("arial"), dim_lettre(), true));
        m_label_deja_inscrit->setStyleSheet(QStringLiteral("QLabel { %1 border: 1px solid black; }")
                                                .arg(style_couleurs(QStringLiteral("red"), QStringLiteral("yellow"))));
        m_label_deja_inscrit->hide();
    }
    m_label_deja_inscrit->setText(QStringLiteral(" Nom + Prénom déjà inscrit ligne %1 ").arg(position + 1));
    m_label_deja_inscrit->adjustSize();
    clignotement_msg_deja_inscrit(coin.x() + decalage.x(), coin.y() + decalage.y());
}

void Tableur::clignotement_msg_deja_inscrit(int x, int y)
{
    // A second duplicate starts the blinking again.
    m_place_msg_deja_inscrit = QPoint(x, y);
    m_compteur = 0;
    m_clignotement.stop();
    etape_clignotement();
}

void Tableur::etape_clignotement()
{
    if (!m_label_deja_inscrit) {
        // Closed in the meantime with the other transient frames.
        m_compteur = 0;
        return;
    }
    if (m_compteur % 2 == 0) {
        m_label_deja_inscrit->move(m_place_msg_deja_inscrit);
        m_label_deja_inscrit->show();
        m_label_deja_inscrit->raise();
    } else {
        m_label_deja_inscrit->hide();
    }
    ++m_compteur;
    if (m_compteur < ETAPES_CLIGNOTEMENT) {
        m_clignotement.start(Pause::duree(DUREE_ETAPE_MS));
        return;
    }
    m_compteur = 0;
    fermer_toutes_frames_modif();
}

void Tableur::ferme_cadre(QPointer<QFrame> &cadre)
{
    // Deleted later: the click that closes it may come from one of its own widgets.
    if (cadre) {
        cadre->hide();
        cadre->deleteLater();
    }
    cadre = nullptr;
}

void Tableur::fermer_toutes_frames_modif()
{
    m_clignotement.stop();
    m_compteur = 0;
    delete m_label_deja_inscrit.data();
    efface_refus_cellule();
    if (m_fr_aide)
        m_fr_aide->ferme();
    m_fr_aide = nullptr;
    if (m_WModif) {
        m_WModif->hide();
        m_rangee_modif = -1;
        m_colonne_modif = -1;
    }
    for (QPointer<QFrame> *cadre : {&m_frame_modifier_nom_club, &m_editeur_annee, &m_msg_supprimer, &m_msg_supprimer_tout})
        ferme_cadre(*cadre);
    for (QPointer<PanneauClic> *page : {&m_aide_reprise, &m_aide_titre})
        if (*page)
            (*page)->ferme();
    if (m_frame_recherche)
        m_frame_recherche->hide();
    destroy_frame_tableau_suppression_club();
    update();
}
