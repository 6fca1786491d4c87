/*
 * Draws the strip of line tabs and turns clicks into a choice of line. The tab positions depend
 * only on the screen width and the number of colours, and x_onglet and onglet_en share that layout
 * for drawing, clicking and the cursor. montre_ligne sets which tab is the current one; clicking
 * that tab emits nothing.
 */
#include "games/onglets_parties.h"

#include "common/Couleurs.h"
#include "common/Polices.h"
#include "common/datac.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

OngletsParties::OngletsParties(QWidget *parent, int largeur_ecran, const QStringList &couleurs_feuilles)
    : QWidget(parent), m_largeur_ecran(largeur_ecran), m_couleurs(couleurs_feuilles)
{
    setObjectName(QStringLiteral("canvas_onglet"));
    setFixedHeight(HAUTEUR);
    setMouseTracking(true);
}

void OngletsParties::montre_ligne(int cc)
{
    m_courant = cc;
    update();
}

int OngletsParties::x_onglet(int i) const
{
    // For example, a width of 1920 with 6 colours gives x0 = 1920 - 560 - 80 = 1280. The last tab
    // starts at 1680, and its 77-pixel body ends at 1757, 163 pixels from the right edge.
    const int x0 = m_largeur_ecran - LARGEUR_ONGLET * (int(m_couleurs.size()) + 1) - LARGEUR_ONGLET;
    return x0 + LARGEUR_ONGLET * i;
}

int OngletsParties::onglet_en(int x) const
{
    for (int i = 0; i < m_couleurs.size(); ++i)
        if (x_onglet(i) - 1 < x && x < x_onglet(i) + 78)
            return i;
    return -1;
}

void OngletsParties::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Couleurs::couleurX11(QStringLiteral("grey70")));
    p.setFont(Polices::police(QStringLiteral("helvetica"), 18, true));
    for (int i = 0; i < m_couleurs.size(); ++i) {
        const QRectF onglet(x_onglet(i), 4, 77, HAUTEUR - 4);
        QPainterPath chemin;
        // The path extends 8 pixels below the tab and is clipped to it, so only the top corners
        // look rounded.
        chemin.addRoundedRect(onglet.adjusted(0, 0, 0, 8), 8, 8);
        p.save();
        p.setClipRect(onglet);
        p.fillPath(chemin, Couleurs::couleurX11(m_couleurs.at(i)));
        // The outline colour is the only mark of the shown line.
        p.setPen(Couleurs::couleurX11(i == m_courant ? QStringLiteral("grey75") : QStringLiteral("grey40")));
        p.drawPath(chemin);
        p.restore();
        p.setPen(Couleurs::couleurX11(QStringLiteral("blue")));
        // QStringList::value gives an empty label when there are more colours than letters.
        p.drawText(onglet, Qt::AlignCenter, LETTRES().value(i));
    }
}

void OngletsParties::mousePressEvent(QMouseEvent *event)
{
    const int i = onglet_en(int(event->position().x()));
    if (i >= 0 && i != m_courant)
        Q_EMIT choisi(i);
}

void OngletsParties::mouseMoveEvent(QMouseEvent *event)
{
    const int i = onglet_en(int(event->position().x()));
    setCursor(i >= 0 && i != m_courant ? Qt::PointingHandCursor : Qt::ArrowCursor);
}
