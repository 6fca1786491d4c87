#pragma once

#include "games/feuille_indemnites.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QFrame;
class QPushButton;

// The prize-money sheet's window over the window that opens it: the fund
// (share per team, club dotation), each line's dotation and the gain of
// each round, with the line cumuls, the rest to share and a suggested split.
// Its rules are FeuilleIndemnites's. Only "Fermer" closes it, saving it.
class Tableau_indemnites : public QWidget
{
    Q_OBJECT

public:
    // CarreauError when the competition is not drawn.
    Tableau_indemnites(QWidget *support, const QString &path_concours, int largeur = 1500, int hauteur = 900);

    // Reads the paid flags and the saved inputs, builds and shows the window; returns.
    void commandement();
    // "Fermer": saves (a failure is shown and the sheet stays), then closes.
    void Enregistrer();

    const FeuilleIndemnites &feuille() const { return m_f; }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    void creation_menus();
    void creation_frame_haut();
    void creation_frame_ABC();
    void Return_part_equipe();
    void Return_dotation_club();
    void recalcule(int l);
    // Every text and colour from the sheet's state.
    void rafraichit();
    void aide();
    // On a screen too small for the sheet at its letter sizes, its letters
    // shrink until it fits; the spaces between the line tables hold.
    void ajuste_a_l_ecran();
    void place_suggestion();

    FeuilleIndemnites m_f;
    QLineEdit *m_part = nullptr;
    QLineEdit *m_club = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_cumul_repartitions = nullptr;
    QLabel *m_reste = nullptr;
    QList<QLineEdit *> m_dotations;
    QList<QList<QLabel *>> m_titres;
    QList<QList<QLineEdit *>> m_gains;
    QList<QLabel *> m_cumuls, m_restes, m_finales;
    QList<QLabel *> m_statuts;
    QFrame *m_suggestion = nullptr;
    QList<QLabel *> m_valeurs_suggestion;
    QPointer<QWidget> m_aide;
    QPushButton *m_fermer = nullptr;
    QPushButton *m_aide_bouton = nullptr;
    QPointer<QLabel> m_msg_fermer;
    int m_largeur;
    int m_hauteur;
};
