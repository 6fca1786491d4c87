#pragma once

#include "common/Ecran.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>

// What the small panels over the games-to-points window share.
namespace panneaux_points {

// The panel of type T shown over `fenetre`, if any.
template<typename T>
T *ouvert(QWidget *fenetre)
{
    for (T *p : fenetre->findChildren<T *>(QString(), Qt::FindDirectChildrenOnly))
        if (p->isVisible())
            return p;
    return nullptr;
}

// A label that answers a click: `survol` text and a hand cursor while the
// pointer is on it, `couleur` again when it leaves (X11 colours on `fond`).
inline void survol_cliquable(QLabel *l, const QEvent *event, const QString &survol, const QString &couleur,
                             const QString &fond)
{
    if (event->type() == QEvent::Enter) {
        l->setStyleSheet(style_couleurs(survol, fond));
        l->setCursor(Qt::PointingHandCursor);
    } else if (event->type() == QEvent::Leave) {
        l->setStyleSheet(style_couleurs(couleur, fond));
        l->unsetCursor();
    }
}

} // namespace panneaux_points
