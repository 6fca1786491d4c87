// The bank window's outputs: the workbook save and restore and the PDF listing.

#include "banks/_BANQUE.h"

#include "banks/BanqueCR_Excel.h"
#include "banks/creation_PDF_BANQUES.h"
#include "banks/grille_banque.h"
#include "banks/mise_en_ordre.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Pause.h"
#include "common/Polices.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

namespace {

constexpr int DUREE_CONFIRMATION_MS = 4500;

} // namespace

QLabel *Tableur::message_classeur(const QString &texte)
{
    // On as many lines as the screen's width asks (a long folder name).
    const QFont police = Polices::arial(18, false);
    auto *message = new QLabel(texte_sur_largeur(texte, police, largeur_ecran() - 20), this);
    message->setObjectName(QStringLiteral("message_classeur"));
    message->setTextFormat(Qt::PlainText);
    message->setAlignment(Qt::AlignCenter);
    message->setFont(police);
    message->setStyleSheet(style_couleurs(QStringLiteral("blue"), couleur_fond()));
    message->adjustSize();
    // In the empty band between the banner and the title, and never lower
    // than the title: the grid's column titles stay in sight.
    const int haut = m_banniere->geometry().bottom() + 1;
    message->move((largeur_ecran() - message->width()) / 2,
                  std::min(haut + std::max(0, (m_titre->y() - haut - message->height()) / 2),
                           m_titre->geometry().bottom() + 1 - message->height()));
    message->show();
    message->raise();
    message->repaint();
    return message;
}

void Tableur::sauvegarde_sur_excel()
{
    QToolButton *bouton = m_boutons.value(QStringLiteral("Sauvegarde EXCEL CR"));
    const QString style = bouton->styleSheet();
    bouton->setStyleSheet(style + QStringLiteral(" QToolButton { background-color: lightblue; }"));
    QLabel *en_cours = message_classeur(QStringLiteral("Sauvegarde EXCEL en cours"));
    QString resultat;
    try {
        resultat = classeur_banque::sauvegarde_sur_excel(m_list_inscrits);
    } catch (const CarreauError &e) {
        montre_erreur(e.message());
    }
    delete en_cours;
    if (resultat == QStringLiteral("OK EXCEL"))
        allume_sauvegarde_excel_effectuee(classeur_banque::BANQUE_LOCALE);
    bouton->setStyleSheet(style);
}

void Tableur::allume_sauvegarde_excel_effectuee(const QString &bk)
{
    QLabel *confirmation = message_classeur(QStringLiteral("Sauvegarde de votre %1 effectuée dans le dossier %2")
                                                .arg(bk.chopped(2).toUpper(), Paths::current().excel()));
    confirmation->setObjectName(QStringLiteral("confirmation_classeur"));
    Pause::bloque(DUREE_CONFIRMATION_MS);
    delete confirmation;
}

void Tableur::recupere_fichier_EXCEL()
{
    QLabel *en_cours = message_classeur(QStringLiteral("Récupération de votre %1 en cours")
                                            .arg(classeur_banque::BANQUE_LOCALE.chopped(2).toUpper()));
    std::optional<BanqueCR_Excel::Restauration> restauration;
    try {
        restauration = classeur_banque::recupere_fichier_EXCEL();
    } catch (const CarreauError &e) {
        montre_erreur(e.message());
    }
    if (restauration) {
        const banque_adherents avant = m_list_inscrits;
        m_list_inscrits = restauration->lignes;
        // In the order of names, as the window opens on it: the bank's order
        // stays the same from the restore to the next opening.
        mise_en_ordre_par_nom(m_list_inscrits);
        m_critere_ordination = champ_adherent::nom;
        m_selection.vide();
        fermer_toutes_frames_modif();
        Raz_cases_seulement_tableau_inscriptions();
        reinit_scrollbar_S();
        derouler_grille_adherents(0);
        // The bank and its name index are replaced together; a bank that
        // could not be read at opening is repaired by its backup (the
        // unreadable file kept aside).
        QString note;
        if (sans_erreur([this, &note] { note = classeur_banque::enregistre_restauration(m_list_inscrits); })) {
            m_banque_illisible = false;
            QStringList rapport = restauration->rapport;
            if (!note.isEmpty())
                rapport.prepend(note);
            if (!rapport.isEmpty())
                montre_erreur(rapport.join(QLatin1Char('\n')));
        } else {
            m_list_inscrits = avant;
            Raz_cases_seulement_tableau_inscriptions();
            reinit_scrollbar_S();
            derouler_grille_adherents(calcul_nrst0());
        }
    }
    delete en_cours;
}

void Tableur::imprimer_banque() { creation_banque_PDF(); }

void Tableur::creation_banque_PDF()
{
    if (m_banque_active != QStringLiteral("locale"))
        return;
    try {
        PDF_banque(m_list_inscrits, m_banque_active).commandement();
    } catch (const CarreauError &e) {
        montre_erreur(e.message());
    }
}
