#pragma once

#include "points_window/survol_elimination.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QFrame;
class QLabel;
class QWidget;

// The floating cells of the games-to-points window that show a knock-out
// winner's next opponent beside its game: the opponent's text (Adversaire_A
// at the left of the grid for side A, Adversaire_B at its right for side
// B), its letter, round and lane in the row above, the marker "<< >>", and
// the opponent's players while the pointer is on its text.
class AdversairesPoints : public QObject
{
    Q_OBJECT

public:
    // `noms`: the players of the opponent shown as this text ("" when none).
    AdversairesPoints(QWidget *fenetre, int dim_lettre, const QString &couleur_feuille,
                      std::function<QString(const QString &)> noms);

    // Shows side A's or B's display: `reference` is the grid cell of the
    // game's row where the opponent stands (column 0 or 8), `haut` the same
    // column one row up. Side A's marker stands at the left of `contre`
    // (column 1); side B's at the left of the opponent's column, right of
    // `contre` (the grid's scroll bar) when it is shown there.
    void montre(bool cote_A, const survol_elimination::Adversaire &a, QLabel *reference, QWidget *haut, QWidget *contre);
    // eteint_adversaire: hides side A's display, side B's, or both.
    void eteint(bool A = true, bool B = true);
    // Both displays hide when the pointer enters `w` (the menu bar, the
    // header lines, the grid's column titles).
    void eteint_en_entrant(QWidget *w);
    // Keeps `panneau` (the direct access to the other competitions) whole
    // and clickable beside a display: from where it stands it goes under a
    // display that would cover it, the opponent's players shown under its
    // text included, and back up when they go.
    void laisse_libre(QWidget *panneau);

    QLabel *adversaire(bool cote_A) const { return m_adversaire[cote_A ? 0 : 1]; }
    QLabel *complement(bool cote_A) const { return m_complement[cote_A ? 0 : 1]; }
    QLabel *complement_jeu(bool cote_A) const { return m_jeu[cote_A ? 0 : 1]; }
    QLabel *compo(bool cote_A) const { return m_compo[cote_A ? 0 : 1]; }
    // Every cell of both displays, shown or not.
    QList<QWidget *> cellules() const;

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    void ecarte_panneau();

    QWidget *m_fenetre;
    QList<QObject *> m_eteignent;
    std::function<QString(const QString &)> m_noms;
    QLabel *m_adversaire[2] = {};
    QFrame *m_cadre[2] = {};
    QLabel *m_complement[2] = {};
    QLabel *m_jeu[2] = {};
    QLabel *m_contre[2] = {};
    QLabel *m_compo[2] = {};
    QPointer<QWidget> m_panneau;
    int m_y_panneau = 0;
};
