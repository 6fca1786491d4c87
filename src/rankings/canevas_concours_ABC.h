#pragma once

#include "rankings/choix_tableaux_ABC.h"

#include <QList>
#include <QPoint>
#include <QWidget>
#include <optional>

class QPushButton;

// The canvas of one direct-elimination bracket (A, B or C) in the ranking
// table: its letter and team count, then one circle per round on a blue
// baseline, under the round's number and its pair "a / b", the cadrage
// marked over its orange circle, and the bracket's erase button. It only
// shows: clicks on a circle and on the button go to the table, which asks
// choix_tableaux_ABC and calls montre() again.
class CanevasConcours : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BASE = 91; // height of the baseline

    // Bracket `indice` (0 A, 1 B, 2 C) of `n` teams; its rounds are numbered
    // from tour_max + 1; circles of radius `r`.
    CanevasConcours(QWidget *parent, int indice, int n, int tour_max, int r, int hauteur);

    // The rounds as shown, and the round holding the cadrage, if any.
    void montre(const QList<choix_tableaux_ABC::Paire> &rounds, std::optional<int> cadrage);

    int nb() const { return m_n; }
    const QList<choix_tableaux_ABC::Paire> &rounds() const { return m_rounds; }
    std::optional<int> cadrage() const { return m_cadrage; }
    // "orange" for the circle of the cadrage, else "ivory".
    QString couleur_cercle(int i) const;
    QPoint centre_cercle(int i) const;
    QPushButton *bouton_efface() const { return m_efface; }

Q_SIGNALS:
    void cercle_clique(int i);
    void efface_clique();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int x_round(int i) const;

    int m_indice;
    int m_n;
    int m_tour_max;
    int m_r;
    QList<choix_tableaux_ABC::Paire> m_rounds;
    std::optional<int> m_cadrage;
    QPushButton *m_efface = nullptr;
};
