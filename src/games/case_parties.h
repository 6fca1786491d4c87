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
class CaseParties : public EtiquetteMesuree
{
    Q_OBJECT
    Q_PROPERTY(QString fond READ fond)
    Q_PROPERTY(QString couleur READ couleur)

public:
    CaseParties(QWidget *parent, std::shared_ptr<MesuresEtiquettes> mesures);

    // Text `couleur` on `fond`. A light ends here, as any repaint of the cell ends it.
    void colore(const QString &couleur, const QString &fond);
    const QString &fond() const { return m_fond; }
    const QString &couleur() const { return m_couleur; }
    // The grid hands the same few fonts again and again: one of them given
    // last time is known without comparing it.
    void regle_police(const QFont &police);

protected:
    // As QLabel paints a plain text with no margin, indent or frame.
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_couleur, m_fond;
    QColor m_c_texte, m_c_fond;
    QFont m_police;
};
