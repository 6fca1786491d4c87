/*
 * Builds the import's row of progress cells and lights them: the constructor makes one blank label
 * per cell, and montre recolours only the cells whose state changes, keeping the lit count in
 * m_allumees.
 */
#include "banks/barre_progression.h"

#include "banks/recupere_bk_federale_de_GC.h"
#include "common/Couleurs.h"
#include "common/Polices.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// With autoFillBackground set, a label paints this Window colour behind its text.
QPalette fond_uni(const QString &couleur)
{
    QPalette palette;
    palette.setColor(QPalette::Window, Couleurs::couleurX11(couleur));
    return palette;
}

} // namespace

BarreProgression::BarreProgression(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("barre_progression"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    auto *cases = new QHBoxLayout(this);
    cases->setContentsMargins(1, 1, 1, 1);
    cases->setSpacing(0);
    for (int i = 0; i < nb_lb_case_slider; ++i) {
        auto *cellule = new QLabel(QStringLiteral(" "), this);
        cellule->setFont(Polices::police(QStringLiteral("vrinda"), 4));
        cellule->setAutoFillBackground(true);
        cellule->setPalette(fond_uni(QStringLiteral("ivory")));
        cases->addWidget(cellule);
        m_cases.append(cellule);
    }
}

void BarreProgression::montre(int nb_cases)
{
    nb_cases = std::clamp(nb_cases, 0, int(m_cases.size()));
    if (nb_cases == m_allumees)
        return;
    const QPalette eteinte = fond_uni(QStringLiteral("ivory"));
    const QPalette allumee = fond_uni(QStringLiteral("blue"));
    // Only cells between the old and new counts change: from 3 lit to 7, cells 3 to 6 turn blue;
    // from 7 to 2, cells 2 to 6 turn ivory.
    for (int i = std::min(nb_cases, m_allumees); i < std::max(nb_cases, m_allumees); ++i)
        m_cases.at(i)->setPalette(i < nb_cases ? allumee : eteinte);
    m_allumees = nb_cases;
    repaint();
}
