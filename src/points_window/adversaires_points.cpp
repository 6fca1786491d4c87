/*
 * Builds and places floating labels for each side of a knock-out game. These labels sit over the
 * window instead of in a layout: the opponent's text, a frame holding its complement and game, the
 * "<< >>" marker and the players' line. montre fills one side and positions each label with pose
 * against grid cells mapped into window coordinates. The event filter hides both sides when the
 * pointer enters a widget registered through eteint_en_entrant, and shows or hides the players
 * under the opponent's text on hover. After each change, ecarte_panneau pushes the panel given to
 * laisse_libre below any visible cell, and eteint puts it back at its recorded height.
 */
#include "points_window/adversaires_points.h"

#include "common/Ecran.h"
#include "common/Messages.h"
#include "common/Polices.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Shared by the cells of both sides; the players' line takes it together with ivory, in the other
// argument position.
const QString GRIS = QStringLiteral("grey35");

enum class Hauteur { Milieu, Bas, Dessous };

// Places `w` at its natural size against `cellule`: its left edge on the
// cell's left (side A) or its right edge on the cell's right, in the middle
// of the cell, at its bottom, or under it; a message shown on the window
// stays above it.
void pose(QWidget *w, const QWidget *cellule, const QWidget *fenetre, bool cote_A, Hauteur h)
{
    // Sized first so that the width and height used below are the widget's natural size and not a
    // stale one.
    w->adjustSize();
    // The anchor is the cell's top-left corner (side A) or top-right corner, in window
    // coordinates, because the floating widgets are children of the window and not of the grid.
    const QPoint p = cellule->mapTo(fenetre, QPoint(cote_A ? 0 : cellule->width(), 0));
    // Example: a cell at y 100, 30 high, and a widget 20 high give y 115 for Milieu, 110 for Bas
    // and 130 for Dessous.
    const int y = h == Hauteur::Dessous ? p.y() + cellule->height()
                  : h == Hauteur::Bas   ? p.y() + cellule->height() - w->height()
                                        : p.y() + (cellule->height() - w->height()) / 2;
    // On side B the widget's right edge meets the anchor, so x is the anchor minus the width.
    w->move(cote_A ? p.x() : p.x() - w->width(), y);
    w->show();
    w->raise();
    messages_au_dessus(w);
}

} // namespace

AdversairesPoints::AdversairesPoints(QWidget *fenetre, int dim_lettre, const QString &couleur_feuille,
                                     std::function<QString(const QString &)> noms)
    : QObject(fenetre), m_fenetre(fenetre), m_noms(std::move(noms))
{
    for (int i = 0; i < 2; ++i) {
        const QString c = i == 0 ? QStringLiteral("A") : QStringLiteral("B");
        m_adversaire[i] = etiquette(fenetre, QString(), Polices::helvetica(dim_lettre), GRIS, QStringLiteral("ivory"),
                                    QStringLiteral("Adversaire_") + c);
        m_adversaire[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Filtered so that hovering the opponent's text shows its players (see eventFilter).
        m_adversaire[i]->installEventFilter(this);
        m_cadre[i] = new QFrame(fenetre);
        m_cadre[i]->setObjectName(QStringLiteral("frame_complement_Adversaire_") + c);
        auto *h = new QHBoxLayout(m_cadre[i]);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        const QFont petite = Polices::helvetica(dim_lettre - 2);
        m_complement[i] = etiquette(m_cadre[i], QString(), petite, GRIS, couleur_feuille,
                                    QStringLiteral("complement_Adversaire_") + c);
        m_jeu[i] = etiquette(m_cadre[i], QString(), petite, GRIS, couleur_feuille,
                             QStringLiteral("complement_Jeu_Adversaire_") + c);
        // Only side A's game label keeps a minimum width of 12 characters; side B's label sizes to
        // its text.
        if (i == 0)
            m_jeu[i]->setMinimumWidth(largeur_caracteres(petite, 12));
        h->addWidget(m_complement[i], 0, Qt::AlignBottom);
        h->addWidget(m_jeu[i], 0, Qt::AlignBottom);
        m_contre[i] = etiquette(fenetre, QStringLiteral("<< >>"), Polices::helvetica(dim_lettre, false), GRIS,
                                couleur_feuille, QStringLiteral("contre") + c);
        m_compo[i] = etiquette(fenetre, QString(), Polices::helvetica(dim_lettre - 4), QStringLiteral("ivory"), GRIS,
                               QStringLiteral("compo_Adversaire_") + c);
    }
    // Everything starts empty and hidden; m_panneau is still null here, so nothing else moves.
    eteint();
}

void AdversairesPoints::montre(bool cote_A, const survol_elimination::Adversaire &a, QLabel *reference, QWidget *haut,
                               QWidget *contre)
{
    const int i = cote_A ? 0 : 1;
    // Clears and hides the side being shown, so its previous display, players' line included, goes
    // away; the other side's display stays as it was.
    eteint(cote_A, !cote_A);
    m_adversaire[i]->setText(a.adversaire);
    m_complement[i]->setText(a.complement);
    m_jeu[i]->setText(a.jeu);
    pose(m_adversaire[i], reference, m_fenetre, cote_A, Hauteur::Milieu);
    // With no row above, the complement frame stays hidden from the eteint call.
    if (haut)
        pose(m_cadre[i], haut, m_fenetre, cote_A, Hauteur::Bas);
    // On side A, `contre` must not be null, because pose maps from it.
    if (cote_A) {
        pose(m_contre[i], contre, m_fenetre, true, Hauteur::Milieu);
        ecarte_panneau();
        return;
    }
    // Side B's marker stands at the left of the opponent's column, right of
    // the lane it would hide and of the grid's scroll bar; the opponent keeps
    // the room left beside it.
    pose(m_contre[i], reference, m_fenetre, true, Hauteur::Milieu);
    if (contre && contre->isVisible()) {
        // Two pixels past the right edge of `contre`, in window coordinates; the marker is pushed
        // there when it would overlap.
        const int droite = contre->mapTo(m_fenetre, QPoint(contre->width(), 0)).x() + 2;
        if (m_contre[i]->x() < droite)
            m_contre[i]->move(droite, m_contre[i]->y());
    }
    // Example: the opponent's right edge at 900 and the marker's at 700 give libre 198. An
    // opponent 250 wide is then elided to 194 pixels of text, resized to 198 and moved to x 703,
    // so its right edge stays at 900.
    const int libre = m_adversaire[i]->geometry().right() - m_contre[i]->geometry().right() - 2;
    if (m_adversaire[i]->width() > libre) {
        const int droite = m_adversaire[i]->geometry().right();
        m_adversaire[i]->setText(texte_elide(m_adversaire[i]->font(), a.adversaire, std::max(0, libre - 4)));
        m_adversaire[i]->resize(std::max(0, libre), m_adversaire[i]->height());
        m_adversaire[i]->move(droite - m_adversaire[i]->width() + 1, m_adversaire[i]->y());
    }
    ecarte_panneau();
}

void AdversairesPoints::laisse_libre(QWidget *panneau)
{
    m_panneau = panneau;
    // The panel's current height becomes its home position; a null panel turns the pushing off.
    m_y_panneau = panneau ? panneau->y() : 0;
}

void AdversairesPoints::ecarte_panneau()
{
    // The QPointer is also null once the panel has been deleted.
    if (!m_panneau)
        return;
    // Starts from home each time, so the panel rises again when a display shrinks or goes away.
    m_panneau->move(m_panneau->x(), m_y_panneau);
    // Lowered under each shown cell it meets (the opponent's players under
    // its text included), until it meets none.
    const QList<QWidget *> cases = cellules();
    // Each move puts the panel's top 4 pixels below a cell it overlapped, so its y only grows and
    // the loop ends once a full pass moves nothing.
    for (bool bouge = true; bouge;) {
        bouge = false;
        for (const QWidget *w : cases)
            if (w->isVisible() && w->geometry().intersects(m_panneau->geometry())) {
                m_panneau->move(m_panneau->x(), w->geometry().bottom() + 4);
                bouge = true;
            }
    }
}

void AdversairesPoints::eteint(bool A, bool B)
{
    for (int i = 0; i < 2; ++i)
        if (i == 0 ? A : B) {
            // Texts are cleared as well as hidden, so a later Enter on a hidden label finds no
            // stale opponent.
            for (QLabel *l : {m_adversaire[i], m_complement[i], m_jeu[i], m_compo[i]})
                l->setText(QString());
            for (QWidget *w : {static_cast<QWidget *>(m_adversaire[i]), static_cast<QWidget *>(m_cadre[i]),
                               static_cast<QWidget *>(m_contre[i]), static_cast<QWidget *>(m_compo[i])})
                w->hide();
        }
    // The panel goes back home on every call, even when both flags are false.
    if (m_panneau)
        m_panneau->move(m_panneau->x(), m_y_panneau);
}

void AdversairesPoints::eteint_en_entrant(QWidget *w)
{
    // Null widgets are ignored.
    if (!w)
        return;
    m_eteignent.append(w);
    w->installEventFilter(this);
}

bool AdversairesPoints::eventFilter(QObject *objet, QEvent *event)
{
    // An Enter on a registered widget hides both sides; the event still reaches its target.
    if (event->type() == QEvent::Enter && m_eteignent.contains(objet))
        eteint();
    for (int i = 0; i < 2; ++i) {
        if (objet != m_adversaire[i])
            continue;
        if (event->type() == QEvent::Enter) {
            // "(IMPAIR) ..." on side A: the team plays on at once, nobody to show.
            const QString texte = m_adversaire[i]->text();
            // Otherwise the players come from the m_noms callback given at construction, and an
            // empty answer shows nothing.
            const QString noms = i == 0 && texte.contains(QStringLiteral("(IMPAIR)")) ? QString() : m_noms(texte);
            if (!noms.isEmpty()) {
                m_compo[i]->setText(noms);
                // Placed under the opponent's text and aligned like it: left for A, right for B.
                pose(m_compo[i], m_adversaire[i], m_fenetre, i == 0, Hauteur::Dessous);
                ecarte_panneau();
            }
        } else if (event->type() == QEvent::Leave) {
            // Leave hides only the players' line; the rest of the display stays.
            m_compo[i]->hide();
            ecarte_panneau();
        }
    }
    // The event is never consumed, so the labels and registered widgets keep their own handling.
    return QObject::eventFilter(objet, event);
}

QList<QWidget *> AdversairesPoints::cellules() const
{
    QList<QWidget *> l;
    for (int i = 0; i < 2; ++i)
        l << m_adversaire[i] << m_cadre[i] << m_contre[i] << m_compo[i];
    return l;
}
