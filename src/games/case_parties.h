#pragma once

#include "common/EtiquetteMesuree.h"

#include <QColor>
#include <QFont>
#include <QString>

// A cell of the games grid, measured as EtiquetteMesuree, that paints its own
// colours: a palette or a style sheet set on each change is resolved or parsed
// again, a dozen times per result. Its X11 colour names are its "fond" and
// "couleur" properties. A light on the cell (a style sheet of its own, set by
// a search) is painted by QLabel.
//
// A scroll or a result compares every cell with what it should show: the
// cell keeps its text and whether it has a style sheet beside its colours, so
// that comparison reads the cell alone, not the label's private data spread
// over the memory (a cache miss per cell and per read).
class CaseParties : public EtiquetteMesuree
{
    Q_OBJECT
    Q_PROPERTY(QString fond READ fond)
    Q_PROPERTY(QString couleur READ couleur)

public:
    CaseParties(QWidget *parent, std::shared_ptr<MesuresEtiquettes> mesures);

    // The grid sets a cell's text only here.
    void ecrit(const QString &texte);
    const QString &texte() const { return m_texte; }
    // Text `couleur` on `fond`. A light ends here, as any repaint of the cell ends it.
    void colore(const QString &couleur, const QString &fond);
    const QString &fond() const { return m_fond; }
    const QString &couleur() const { return m_couleur; }
    // The grid hands the same few fonts again and again: one of them given
    // last time is known without comparing it.
    void regle_police(const QFont &police);
    const QFont &police() const { return m_police; }

protected:
    // As QLabel paints a plain text with no margin, indent or frame.
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    QString m_texte, m_couleur, m_fond;
    // A style sheet of its own, as last seen when the cell was polished or
    // its style changed.
    bool m_feuille = false;
    QColor m_c_texte, m_c_fond;
    QFont m_police;
};
