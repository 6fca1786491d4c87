// The bank window's outputs: the workbook save and restore and the PDF listing.

#include "banks/_BANQUE.h"

#include "banks/BanqueCR_Excel.h"
#include "banks/creation_PDF_BANQUES.h"
#include "banks/grille_banque.h"
#include "banks/mise_en_ordre.h"
#include "banks/reprise_banques.h"
#include "common/Erreur.h"
#include "common/MessageVu.h"
#include "common/Messages.h"
#include "common/Pause.h"
#include "common/Polices.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>

namespace {

constexpr int DUREE_CONFIRMATION_MS = 4500;
// The workbook's messages: from 18 points down to 10 to find room.
constexpr int TAILLE_MAX_MESSAGE_CLASSEUR = 18;
constexpr int TAILLE_MIN_MESSAGE_CLASSEUR = 10;
constexpr int MARGE_MESSAGE_CLASSEUR = 10;

} // namespace

QLabel *Tableur::message_classeur(const QString &texte)
{
    auto *message = new QLabel(this);
    message->setObjectName(QStringLiteral("message_classeur"));
    message->setTextFormat(Qt::PlainText);
    message->setAlignment(Qt::AlignCenter);
    message->setStyleSheet(style_couleurs(QStringLiteral("blue"), couleur_fond()));
    place_message_haut(message, texte);
    message->show();
    message->raise();
    message->repaint();
    return message;
}

void Tableur::place_message_haut(QLabel *message, const QString &texte)
{
    // In the empty band between the banner and the title, or beside the
    // club's name, whichever takes the message at the larger letters (on as
    // many lines as its width asks): the title and the name stay in sight.
    const int haut_titre = m_titre->y();
    const QRect bande(0, m_banniere->geometry().bottom() + 1, largeur_ecran(), haut_titre - m_banniere->geometry().bottom() - 1);
    const int gauche = m_banniere->geometry().right() + 1 + MARGE_MESSAGE_CLASSEUR;
    const QRect cote(gauche, m_banniere->y(), largeur_ecran() - gauche - MARGE_MESSAGE_CLASSEUR, haut_titre - m_banniere->y());
    QRect zone = bande;
    QFont police = Polices::arial(TAILLE_MIN_MESSAGE_CLASSEUR, false);
    const auto essaie = [&](int taille) {
        for (const QRect &z : {bande, cote}) {
            const QFont f = Polices::arial(taille, false);
            if (z.width() <= 2 * MARGE_MESSAGE_CLASSEUR)
                continue;
            message->setFont(f);
            message->setText(texte_sur_largeur(texte, f, z.width() - 2 * MARGE_MESSAGE_CLASSEUR));
            message->adjustSize();
            if (message->height() <= z.height() && message->width() <= z.width()) {
                zone = z;
                police = f;
                return true;
            }
        }
        return false;
    };
    bool place = false;
    for (int taille = TAILLE_MAX_MESSAGE_CLASSEUR; taille >= TAILLE_MIN_MESSAGE_CLASSEUR && !place; --taille)
        place = essaie(taille);
    if (!place) {
        // Nowhere whole: at the smallest letters, over the band and above the title.
        message->setFont(police);
        message->setText(texte_sur_largeur(texte, police, largeur_ecran() - 2 * MARGE_MESSAGE_CLASSEUR));
        message->adjustSize();
        zone = QRect(0, std::max(0, haut_titre - message->height()), largeur_ecran(), message->height());
    }
    message->move(zone.x() + (zone.width() - message->width()) / 2, zone.y() + (zone.height() - message->height()) / 2);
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
    confirmation_classeur(QStringLiteral("Sauvegarde de votre %1 effectuée dans le dossier %2")
                              .arg(bk.chopped(2).toUpper(), Paths::current().excel()),
                          QStringLiteral("confirmation_classeur"));
}

void Tableur::confirmation_classeur(const QString &texte, const QString &nom, const std::function<void()> &vue)
{
    QLabel *confirmation = message_classeur(texte);
    confirmation->setObjectName(nom);
    quand_vu(confirmation, vue);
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
        classeur_banque::RestaurationEnregistree enregistree;
        if (sans_erreur([this, &enregistree, &restauration] {
                enregistree = classeur_banque::enregistre_restauration(m_list_inscrits, restauration->rapport);
            })) {
            m_banque_illisible = false;
            delete en_cours;
            en_cours = nullptr;
            // Said at once, the rows not taken and the merges with the count;
            // without them, said as the save is. What the organizer has not
            // seen (the window closed first, the program stopped) is told by
            // the next start.
            const auto vue = [lot = enregistree.notes] { reprise_banques::notes_montrees(lot); };
            if (enregistree.note.isEmpty() && restauration->rapport.isEmpty()) {
                confirmation_classeur(classeur_banque::restauration_effectuee(m_list_inscrits.size()),
                                      QStringLiteral("confirmation_recuperation"), vue);
            } else {
                quand_vu(montre_erreur(classeur_banque::message_restauration(m_list_inscrits.size(), enregistree.note,
                                                                              restauration->rapport)),
                         vue);
            }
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
