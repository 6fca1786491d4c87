// The two name boxes of the window: the entry box on the next free name cell
// and the edit box over a registered name.
#include "registrations/_INSCRIPTIONS.h"

#include "common/Messages.h"
#include "common/Polices.h"
#include "formation/joueurs_melee.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

void Inscriptions::KeyRelease_WN()
{
    if (detourne_vers_leurre())
        return;
    const QString texte = m_etat->filtre_frappe(m_WN->text());
    if (texte != m_WN->text())
        m_WN->setText(texte);
    ferme_WModif();
    montre_liste_choix(m_WN);
    maj_suite();
}

void Inscriptions::montre_liste_choix(QLineEdit *boite)
{
    const QString t = boite->text().trimmed();
    if (t.isEmpty() || (t.size() == 1 && couleur_joueur::est_prefixe(t.front())))
        fermer_tableau_saisie_des_inscriptions_par_clic();
    else
        suite_2_KeyRelease_WN_ou_WModif(boite);
}

void Inscriptions::KeyRelease_WModif()
{
    const QString texte = m_etat->filtre_frappe(m_WModif->text());
    if (texte != m_WModif->text())
        m_WModif->setText(texte);
    montre_liste_choix(m_WModif);
}

void Inscriptions::affiche_msg_deja_inscrit(const QString &msg, QWidget *sous)
{
    efface_msg_deja_inscrit();
    auto *label = new QLabel(msg, this);
    label->setObjectName(QStringLiteral("msg_deja_inscrit"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(Polices::police(QStringLiteral("arial"), m_c.config.DIM_LETTRE, true));
    label->setStyleSheet(QStringLiteral("QLabel { %1 border: 1px solid black; }").arg(style_couleurs("white", "violet")));
    // A long message (a namesake's) wraps inside the window.
    const QPoint place = sous->mapTo(this, QPoint(3 + 4, 24));
    const int sur_une_ligne = label->sizeHint().width();
    label->setWordWrap(true);
    label->setFixedWidth(std::min(sur_une_ligne, std::max(200, width() - place.x() - 8)));
    label->adjustSize();
    label->move(place);
    label->show();
    label->raise();
    // Read while the window answers, until the organizer acts: the keys
    // typed meanwhile show in the box, which holds only what they type.
    jusqu_a_l_action(label);
    m_msg_deja_inscrit = label;
}

void Inscriptions::efface_msg_deja_inscrit() { delete m_msg_deja_inscrit.data(); }

void Inscriptions::traite_ecriture(const ResultatSaisie &r)
{
    if (r.etat == ResultatSaisie::Echec)
        affiche_erreur_ecran(r.message);
    else if (!r.erreur_fichiers.isEmpty())
        affiche_erreur_ecran(r.erreur_fichiers);
}

void Inscriptions::Return_WN(const SourceNom &source)
{
    fermer_tableau_saisie_des_inscriptions_par_clic();
    // The source first: a licence typed alone puts its holder's name in the box.
    const SourceNom source_nom = source.type == SourceNom::Saisie ? source_tapee(m_WN) : source;
    const ResultatSaisie r = m_etat->Return_WN(m_WN->text(), source_nom);
    switch (r.etat) {
    case ResultatSaisie::PrefixeSeul:
        m_WN->clear();
        break;
    case ResultatSaisie::Doublon:
        // Nothing of the name refused is kept: the box shows it empty.
        m_WN->clear();
        affiche_msg_deja_inscrit(r.message, m_WN);
        break;
    case ResultatSaisie::NomPlace:
        m_WN->clear();
        derouler_grille_inscriptions(premier_visible());
        place_WN();
        break;
    case ResultatSaisie::LigneComplete:
        m_WN->clear();
        derouler_fin();
        break;
    default:
        break;
    }
    traite_ecriture(r);
    maj_suite();
    if (m_WN->isVisible())
        m_WN->setFocus();
    if (m_mode_inscription_avec_lecteur)
        active_Lecteur();
}

void Inscriptions::Return_WModif(const SourceNom &source)
{
    fermer_tableau_saisie_des_inscriptions_par_clic();
    if (m_WModif_row < 0)
        return;
    const bool ligne_de_saisie = m_WModif_row == m_etat->ligne_WN_grille();
    const int index = ligne_de_saisie ? -1 : index_de_rangee(m_WModif_row);
    const SourceNom source_nom = source.type == SourceNom::Saisie ? source_tapee(m_WModif) : source;
    const ResultatSaisie r = m_etat->Return_WModif(index, m_WModif_col, m_WModif->text(), source_nom);
    if (r.etat == ResultatSaisie::Doublon) {
        // The cell shows the name it still holds.
        ferme_WModif();
        affiche_msg_deja_inscrit(r.message, m_WModif);
    } else if (r.etat == ResultatSaisie::Remplace) {
        oublie_choix_melees(); // a changed name needs a new proposal
        derouler_grille_inscriptions(premier_visible());
    } else if (r.recharge) {
        ferme_WModif();
        derouler_grille_inscriptions(premier_visible());
        place_WN();
    }
    traite_ecriture(r);
    if (r.etat != ResultatSaisie::Rien)
        m_WN->setFocus();
    maj_suite();
}
