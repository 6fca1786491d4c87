/*
 * Builds the search panel as a hidden frame over its parent. One event filter, on the legend, the
 * entry and the list's viewport, routes the user's actions to signals. ouvre clears and shows the
 * panel. Each key released in the entry normalises the text through recherche_nom::texte_recherche
 * and emits texte_change; the owner answers with montre_candidats. A click on an item, or Return
 * with exactly one candidate, emits choisi. Clicks in the entry or on empty list space clear
 * everything and emit abandon, while a click on the legend emits clic_legende.
 */
#include "rankings/panneau_recherche.h"

#include "common/Ecran.h"
#include "registrations/recherche_nom.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

PanneauRecherche::PanneauRecherche(QWidget *parent, const QString &legende, const Style &style) : QFrame(parent)
{
    setObjectName(QStringLiteral("frame_recherche_nom"));
    setAutoFillBackground(true);
    colore(this, style.couleur_legende, style.fond);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(2, 2, 2, 2);
    m_legende = etiquette(this, legende, style.police_legende, style.couleur_legende, style.fond,
                          QStringLiteral("legende_recherche"));
    m_legende->setAlignment(Qt::AlignCenter);
    m_legende->installEventFilter(this);
    v->addWidget(m_legende);
    m_entree = new QLineEdit(this);
    m_entree->setObjectName(QStringLiteral("entry_recherche_nom"));
    m_entree->setFont(style.police_entree);
    m_entree->setAlignment(Qt::AlignCenter);
    // Widths are counted in characters of each font, so the panel follows the fonts chosen in
    // Style.
    m_entree->setFixedWidth(largeur_caracteres(style.police_entree, style.largeur_entree));
    m_entree->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid black; background: white; }"));
    m_entree->installEventFilter(this);
    v->addWidget(m_entree);
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("liste_recherche_nom"));
    m_liste->setFont(style.police_liste);
    m_liste->setFixedWidth(largeur_caracteres(style.police_liste, style.largeur_liste));
    // The height holds lignes_liste rows of font height plus 2, plus 4 for the frame. For example,
    // a 16-pixel font and 6 rows give (16 + 2) * 6 + 4 = 112 pixels.
    m_liste->setFixedHeight((QFontMetrics(style.police_liste).height() + 2) * style.lignes_liste + 4);
    m_liste->setStyleSheet(QStringLiteral("QListWidget { %1 }").arg(style_couleurs(style.texte_liste, style.fond_liste)));
    // An empty couleur_barre keeps the platform's own scroll bar.
    if (!style.couleur_barre.isEmpty())
        m_liste->verticalScrollBar()->setStyleSheet(
            QStringLiteral("QScrollBar { %1 width: 15px; }").arg(style_couleurs(QString(), style.couleur_barre)));
    // The filter sits on the viewport, because that is where mouse events over the list's items
    // and empty space arrive.
    m_liste->viewport()->installEventFilter(this);
    // The index emitted is the item's row, which matches the order of the texts given to
    // montre_candidats.
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { Q_EMIT choisi(m_liste->row(item)); });
    v->addWidget(m_liste);
    // Sized from its contents, then hidden until ouvre is called.
    adjustSize();
    hide();
}

void PanneauRecherche::ouvre(QPoint position)
{
    // Clearing before showing means a reopened panel never shows old text or candidates.
    // adjustSize runs again in case the legend's text was changed meanwhile.
    raz();
    adjustSize();
    move(position);
    show();
    raise();
    m_entree->setFocus();
}

void PanneauRecherche::raz()
{
    m_entree->clear();
    m_liste->clear();
}

void PanneauRecherche::montre_candidats(const QStringList &textes, Qt::Alignment alignement)
{
    m_liste->clear();
    for (const QString &t : textes) {
        auto *item = new QListWidgetItem(t, m_liste);
        // AlignVCenter is always added, so the caller chooses only the horizontal alignment.
        item->setTextAlignment(alignement | Qt::AlignVCenter);
    }
}

int PanneauRecherche::nb_candidats() const { return m_liste->count(); }

bool PanneauRecherche::eventFilter(QObject *objet, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (objet == m_legende) {
        // Hovering lights the legend red with a pointing hand; leaving puts it back to black with
        // the arrow.
        if (t == QEvent::Enter || t == QEvent::Leave) {
            const bool entre = t == QEvent::Enter;
            colore(m_legende, entre ? QStringLiteral("red") : QStringLiteral("black"), QString());
            m_legende->setStyleSheet(style_couleurs(entre ? QStringLiteral("red") : QStringLiteral("black")));
            m_legende->setCursor(entre ? Qt::PointingHandCursor : Qt::ArrowCursor);
        } else if (t == QEvent::MouseButtonPress) {
            raz();
            Q_EMIT clic_legende();
            return true;
        }
        return false;
    }
    if (objet == m_entree) {
        // The filter reacts on key release, not press, so the line edit has already applied the
        // key and text() holds the new text.
        if (t == QEvent::KeyRelease) {
            const auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // The only candidate is chosen before retour, so the owner acts on it before
                // closing the panel.
                if (m_liste->count() == 1)
                    Q_EMIT choisi(0);
                Q_EMIT retour();
                return true;
            }
            // A typed "=" is stripped everywhere in the text, and the event stops there without
            // emitting texte_change.
            if (k->text() == QLatin1String("=")) {
                m_entree->setText(m_entree->text().remove(QLatin1Char('=')));
                return true;
            }
            // Any other key, including arrows and modifiers, normalises again and emits
            // texte_change even when nothing changed. setText is called only on a difference, so
            // an unchanged entry is left alone.
            const QString propre = recherche_nom::texte_recherche(m_entree->text());
            if (propre != m_entree->text())
                m_entree->setText(propre);
            Q_EMIT texte_change(propre);
            return true;
        }
        // A click inside the entry counts as giving up: both the text and the list are cleared.
        if (t == QEvent::MouseButtonPress) {
            raz();
            Q_EMIT abandon();
            return true;
        }
        return false;
    }
    // Only a release on empty list space abandons. A release on an item falls through to the base
    // filter, so itemClicked still fires and emits choisi.
    if (objet == m_liste->viewport() && t == QEvent::MouseButtonRelease) {
        const auto *m = static_cast<QMouseEvent *>(event);
        if (!m_liste->itemAt(m->position().toPoint())) {
            raz();
            Q_EMIT abandon();
        }
    }
    return QFrame::eventFilter(objet, event);
}
