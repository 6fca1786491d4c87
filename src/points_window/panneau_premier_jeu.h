#pragma once

#include <QFrame>

class Parties_a_points;
class QLabel;
class QLineEdit;

// allume_frame_propose_num_premier_jeu: the small panel of the first-lane
// renumbering over the games-to-points window. Allowed, it asks for the first
// lane (up to four digits of the main keyboard) and Return renumbers the
// round shown and every later round; otherwise it says that renumbering is
// impossible at this stage. Its "X" closes it.
class PanneauPremierJeu : public QFrame
{
    Q_OBJECT

public:
    // Closes the panel already open over `fenetre`, then opens a new one.
    static PanneauPremierJeu *allume_frame_propose_num_premier_jeu(Parties_a_points *fenetre);
    static PanneauPremierJeu *ouvert(Parties_a_points *fenetre);

    QLineEdit *entree() const { return m_entree; } // nullptr when refused
    void ferme();

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    PanneauPremierJeu(Parties_a_points *fenetre, bool permis);
    void Return_entree();

    Parties_a_points *m_fenetre;
    QLineEdit *m_entree = nullptr;
    QLabel *m_croix = nullptr;
};
