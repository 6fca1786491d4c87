/*
 * The first-lane panel is a frame child of the points window. Opening it closes any earlier panel,
 * asks renumerotation_jeux whether renumbering is possible for the current letter and round, and
 * builds either an entry or a refusal title. Each key release runs the text through
 * renumerotation_jeux::filtre_saisie, which may cut it; Return checks the number, calls
 * renumerote, scrolls the grid to its top and closes. Closing hides the panel and defers its
 * deletion, so ouvert, which returns only visible panels, stops finding it at once.
 */
#include "points_window/panneau_premier_jeu.h"

#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "games/premier_jeu.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/panneaux_points.h"
#include "points_window/renumerotation_jeux.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

const QString FOND_PREMIER_JEU = QStringLiteral("grey95");
const QString TEXTE = QStringLiteral("grey15");

} // namespace

PanneauPremierJeu *PanneauPremierJeu::ouvert(Parties_a_points *fenetre)
{
    return panneaux_points::ouvert<PanneauPremierJeu>(fenetre);
}

PanneauPremierJeu *PanneauPremierJeu::allume_frame_propose_num_premier_jeu(Parties_a_points *fenetre)
{
    // Only direct children are closed; a closed panel may still exist until deletion runs, but it
    // is hidden.
    for (auto *p : fenetre->findChildren<PanneauPremierJeu *>(QString(), Qt::FindDirectChildrenOnly))
        p->ferme();
    const bool permis =
        renumerotation_jeux::possible(fenetre->etat(), fenetre->concours_courant_lettre(), fenetre->num_tour_courant());
    auto *p = new PanneauPremierJeu(fenetre, permis);
    p->adjustSize();
    p->move(10, 300);
    p->show();
    p->raise();
    // m_entree is null when refused, so focus is only given to a real entry.
    if (p->m_entree)
        p->m_entree->setFocus();
    return p;
}

PanneauPremierJeu::PanneauPremierJeu(Parties_a_points *fenetre, bool permis) : QFrame(fenetre), m_fenetre(fenetre)
{
    setObjectName(QStringLiteral("frame_propose_num_premier_jeu"));
    setStyleSheet(QStringLiteral("#frame_propose_num_premier_jeu { %1 border: 1px solid %2; }")
                      .arg(style_couleurs(TEXTE, FOND_PREMIER_JEU), hex_x11(TEXTE)));
    const int dim = fenetre->dim_lettre();
    auto *g = new QGridLayout(this);
    g->setContentsMargins(4, 2, 4, 2);
    const QString titre = permis ? QStringLiteral(" N° du premier JEU     ")
                                 : QStringLiteral(" À ce stade la renumérotation\ndes jeux est Impossible ");
    g->addWidget(etiquette(this, titre, Polices::arial(dim), TEXTE, FOND_PREMIER_JEU, QStringLiteral("titre_premier_jeu")), 0, 0);
    m_croix = etiquette(this, QStringLiteral("X"), Polices::arial(dim - 4), TEXTE, FOND_PREMIER_JEU, QStringLiteral("croix_premier_jeu"));
    m_croix->installEventFilter(this);
    g->addWidget(m_croix, 0, 1, Qt::AlignRight | Qt::AlignTop);
    // Refused: only title and X remain, m_entree stays null and the filter's entry branches never
    // match.
    if (!permis)
        return;
    const QFont police = Polices::arial(dim);
    m_entree = new QLineEdit(this);
    m_entree->setObjectName(QStringLiteral("entry_num_premier_jeu"));
    m_entree->setFont(police);
    m_entree->setAlignment(Qt::AlignCenter);
    // Wide enough for four characters, the longest number the panel takes.
    m_entree->setFixedWidth(largeur_caracteres(police, 4) + 8);
    m_entree->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(style_couleurs(TEXTE, FOND_PREMIER_JEU)));
    m_entree->installEventFilter(this);
    g->addWidget(m_entree, 1, 0, Qt::AlignCenter);
    // Row 2 is a spacer; row 3 receives the refusal message.
    g->setRowMinimumHeight(2, 4);
}

void PanneauPremierJeu::ferme()
{
    hide();
    deleteLater();
}

bool PanneauPremierJeu::eventFilter(QObject *objet, QEvent *event)
{
    if (objet == m_croix) {
        panneaux_points::survol_cliquable(m_croix, event, QStringLiteral("red"), TEXTE, FOND_PREMIER_JEU);
        if (event->type() == QEvent::MouseButtonPress) {
            // The press is consumed after ferme so the label does no more work on an event for a
            // panel about to go.
            ferme();
            return true;
        }
    } else if (objet == m_entree && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Return is handled on KeyPress and consumed so the line edit does not act on it; its
        // KeyRelease is skipped below so the filter does not rework the validated text.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Return_entree();
            return true;
        }
    } else if (objet == m_entree && event->type() == QEvent::KeyRelease) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) {
            // filtre_saisie gets the whole text, the key's text and whether the key came from the
            // keypad; only a changed result replaces the text and brings the message.
            const QString garde = renumerotation_jeux::filtre_saisie(m_entree->text(), k->text(),
                                                                     k->modifiers().testFlag(Qt::KeypadModifier));
            if (garde != m_entree->text()) {
                m_entree->setText(garde);
                // Emptied: the organizer is told what the entry takes, on
                // rows of the panel under the entry, within the panel's width
                // (it stays beside the grid's names); the panel shrinks back
                // once the message is gone.
                const int largeur = contentsRect().width() - 8;
                QLabel *l = message_transitoire(
                    this, QStringLiteral("Le n° du premier jeu s'écrit avec 1 à 4 chiffres (pas ceux du pavé numérique)"),
                    QStringLiteral("red"), QStringLiteral("ivory"), Polices::arial(10), QPoint(), 3000);
                l->setText(texte_sur_largeur(l->text(), l->font(), largeur));
                l->setObjectName(QStringLiteral("msg_premier_jeu_refuse"));
                static_cast<QGridLayout *>(layout())->addWidget(l, 3, 0, 1, 2, Qt::AlignLeft);
                adjustSize();
                // Resizing is queued to the event loop so it runs after the destroyed label has
                // left the panel, not while it is still a child.
                connect(l, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { adjustSize(); }); });
            }
        }
    }
    return QFrame::eventFilter(objet, event);
}

void PanneauPremierJeu::Return_entree()
{
    const QString texte = m_entree->text().trimmed();
    // An empty entry just closes the panel; nothing is renumbered.
    if (texte.isEmpty()) {
        ferme();
        return;
    }
    bool ok = false;
    const int premier = texte.toInt(&ok);
    // Example: "12a" fails toInt and "-3" is below 0; both are refused with the allowed range, 0
    // to PREMIER_JEU_MAX inclusive, and the panel stays open for a correction.
    if (!ok || premier < 0 || premier > premier_jeu::PREMIER_JEU_MAX) {
        m_fenetre->signale(
            QStringLiteral("Le n° du premier jeu doit être un nombre entier de 0 à %1.").arg(premier_jeu::PREMIER_JEU_MAX));
        return;
    }
    // A CarreauError from renumerote shows its message and leaves the panel open and the grid
    // unscrolled.
    try {
        renumerotation_jeux::renumerote(m_fenetre->etat(), m_fenetre->num_tour_courant(), premier);
    } catch (const CarreauError &e) {
        m_fenetre->signale(e.message());
        return;
    }
    // The grid returns to its first game only after a successful renumbering.
    m_fenetre->derouler_grille_parties(0);
    ferme();
}
