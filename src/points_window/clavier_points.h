#pragma once

#include <QFrame>
#include <QList>

class QLabel;
class QPushButton;

// The score keypad of the games-to-points window (scorescope): a title, the
// number keys 0 to 19 (more for a score to reach above 19) in rows of five,
// and ANNULATION, with FORFAIT before it for the Marathon. Only the keys
// up to the highest allowed are enabled.
class ClavierPoints : public QFrame
{
    Q_OBJECT

public:
    ClavierPoints(QWidget *parent, int dim_lettre, int nb_touches, bool marathon, int largeur_ecran);

    // init_touches_scorescope: the title and keys 0 to `touche_max` enabled.
    void prepare(const QString &titre, int touche_max);
    QPushButton *touche(int n) const { return m_touches.value(n); }
    QLabel *titre() const { return m_titre; }
    QPushButton *bouton_forfait() const { return m_forfait; }
    QPushButton *bouton_annulation() const { return m_annulation; }
    // The warning shown beside FORFAIT while the pointer is over it.
    QLabel *avertissement() const { return m_avertissement; }

Q_SIGNALS:
    void touche_pressee(int n);
    void forfait();
    void annulation();

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    QLabel *m_titre = nullptr;
    QList<QPushButton *> m_touches;
    QPushButton *m_forfait = nullptr;
    QPushButton *m_annulation = nullptr;
    QLabel *m_avertissement = nullptr;
};

// The card keypad: a display of up to five digits, the keys 1 to 9 and 0,
// "VALIDER *", "ANNULER" and "CLEAR". A right click on a digit or on
// "VALIDER *" validates.
class ClavierCartes : public QFrame
{
    Q_OBJECT

public:
    ClavierCartes(QWidget *parent, int dim_lettre);

    void montre_affichage(const QString &texte);
    QLabel *affichage() const { return m_affichage; }
    QPushButton *chiffre(int d) const { return m_chiffres.value(d); }
    QPushButton *bouton(const QString &nom) const;

Q_SIGNALS:
    void chiffre_presse(int d);
    void valider();
    void annuler();
    void clear();

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    QLabel *m_affichage = nullptr;
    QList<QPushButton *> m_chiffres;
    QPushButton *m_valider = nullptr;
};
