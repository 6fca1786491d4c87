/*
 * Implements the grid cell that keeps its text, colour names and font beside the label's own. Each
 * setter returns early when nothing has changed. Colours are resolved through a per-thread cache.
 * Whenever the cell has a style sheet, the label's own painting takes over.
 */
#include "games/case_parties.h"

#include "common/Ecran.h"

#include <QEvent>
#include <QHash>
#include <QPainter>
#include <QStyle>

namespace {

// A colour name's colour, black for an unknown name as hex_x11() gives it;
// the grid asks for the same few.
QColor couleur_case(const QString &nom)
{
    // One table per thread, so lookups need no lock, and each name is converted only once per
    // thread.
    thread_local QHash<QString, QColor> vues;
    auto it = vues.constFind(nom);
    if (it == vues.constEnd())
        it = vues.insert(nom, QColor(hex_x11(nom)));
    return *it;
}

} // namespace

CaseParties::CaseParties(QWidget *parent, std::shared_ptr<MesuresEtiquettes> mesures)
    : EtiquetteMesuree(parent, std::move(mesures))
{
    setAutoFillBackground(true);
}

void CaseParties::ecrit(const QString &texte)
{
    if (texte == m_texte)
        return;
    m_texte = texte;
    setText(texte);
}

void CaseParties::colore(const QString &couleur, const QString &fond)
{
    // Clearing a light's style sheet first lets the cell's own painting return even when the
    // colours are the same.
    if (m_feuille)
        setStyleSheet(QString());
    if (m_couleur == couleur && m_fond == fond)
        return;
    if (m_couleur != couleur) {
        m_couleur = couleur;
        m_c_texte = couleur_case(couleur);
    }
    if (m_fond != fond) {
        m_fond = fond;
        m_c_fond = couleur_case(fond);
    }
    update();
}

void CaseParties::regle_police(const QFont &police)
{
    // isCopyOf is a check on shared font data, cheaper than a full comparison; setFont runs only
    // when the font really differs.
    if (m_police.isCopyOf(police))
        return;
    if (font() != police)
        setFont(police);
    m_police = police;
}

bool CaseParties::event(QEvent *event)
{
    // Kept up to date here so colore knows whether a sheet must be cleared without reading it each
    // time.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::Polish)
        m_feuille = !styleSheet().isEmpty();
    return EtiquetteMesuree::event(event);
}

void CaseParties::paintEvent(QPaintEvent *event)
{
    // A cell with a style sheet, or one not yet given a background, is painted by the label.
    if (!styleSheet().isEmpty() || m_fond.isEmpty()) {
        EtiquetteMesuree::paintEvent(event);
        return;
    }
    QPainter p(this);
    p.fillRect(rect(), m_c_fond);
    const QString t = text();
    if (t.isEmpty())
        return;
    const Qt::LayoutDirection sens = t.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // The alignment is mirrored for right-to-left text, and the direction is forced so drawText
    // does not guess it again.
    const int drapeaux = int(QStyle::visualAlignment(sens, alignment()))
                         | (sens == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    p.setPen(QPen(QBrush(m_c_texte), p.pen().widthF()));
    p.drawText(contentsRect(), drapeaux, t);
}
