#pragma once

#include "games/figurine_synoptique.h"

#include <QWidget>

// The course diagram drawn on the games window ("grey98", grooved border):
// the shapes of figurine_synoptique, built once with the window; a click
// anywhere on it hides it.
class Figurine_synoptique : public QWidget
{
    Q_OBJECT

public:
    Figurine_synoptique(QWidget *parent, figurine_synoptique::Figure figure);
    const figurine_synoptique::Figure &figure() const { return m_figure; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    figurine_synoptique::Figure m_figure;
};
