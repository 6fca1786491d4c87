#pragma once

#include <QStringList>
#include <QWidget>

// The strip of line tabs of the games window: 38 pixels high, "grey70", one
// rounded tab per line (its letter in blue), 80 pixels apart, the row ending
// 163 pixels from the right edge. A click picks a tab by its x alone.
class OngletsParties : public QWidget
{
    Q_OBJECT

public:
    static constexpr int HAUTEUR = 38;
    static constexpr int LARGEUR_ONGLET = 80;

    OngletsParties(QWidget *parent, int largeur_ecran, const QStringList &couleurs_feuilles);

    void montre_ligne(int cc);
    int ligne_montree() const { return m_courant; }
    // x of the left edge of tab i.
    int x_onglet(int i) const;
    // The tab under x, or -1.
    int onglet_en(int x) const;

Q_SIGNALS:
    // A click on the tab of another line than the one shown.
    void choisi(int cc);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int m_largeur_ecran;
    QStringList m_couleurs;
    int m_courant = 0;
};
