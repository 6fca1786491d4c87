#pragma once

#include <QLabel>
#include <memory>

// What the labels of one screen have measured: shared by its labels, so a text
// measured for one of them is not measured again for another.
struct MesuresEtiquettes;
std::shared_ptr<MesuresEtiquettes> nouvelles_mesures();

// A label whose size hints are measured once per text, font and shape for all
// the labels sharing its MesuresEtiquettes. A QLabel measures its text again
// at every new text, and a grid that is relabelled on each scroll or result
// would lay out every text again, though most were shown a moment before, in
// another cell. A label of fixed width showing one line is not measured per
// text at all: its width is set and a line is as high as its font.
// A text it does not lay out itself (rich, wrapped, empty) is measured by
// QLabel, which measures again only once its text, font or indent changed: a
// minimum size changed alone then asks for setIndent(indent()).
class EtiquetteMesuree : public QLabel
{
public:
    EtiquetteMesuree(QWidget *parent, std::shared_ptr<MesuresEtiquettes> mesures);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // For a label of counts ("Nombre de ...: 248"): where the font gives every
    // digit the same width, a text is measured once whatever its digits.
    void mesure_par_chiffres_egaux() { m_chiffres_egaux = true; }

private:
    const std::pair<QSize, QSize> &mesure() const;
    std::pair<QSize, QSize> mesure_neuve() const;

    std::shared_ptr<MesuresEtiquettes> m_mesures;
    bool m_chiffres_egaux = false;
};
