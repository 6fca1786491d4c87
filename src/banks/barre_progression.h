#pragma once

#include <QFrame>
#include <QList>

class QLabel;

// The import's progress bar: nb_lb_case_slider cells side by side in a thin
// border, lit blue from the left as a long task goes on. The task runs
// without returning to the event loop: the bar is redrawn at once.
class BarreProgression : public QFrame
{
public:
    explicit BarreProgression(QWidget *parent);

    // The first `nb_cases` cells lit, the others empty.
    void montre(int nb_cases);
    int nb_cases_allumees() const { return m_allumees; }

private:
    QList<QLabel *> m_cases;
    int m_allumees = 0;
};
