#pragma once

#include <QFrame>

class BarreProgression;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The import dialog of the bank window: a "grey75" frame over the grid with,
// at its centre, the box of the committee and club entries, "OK" and the
// progress bar. It only shows and takes input: the window answers its
// signals with the import's rules.
class TableauRecupDonnees : public QFrame
{
    Q_OBJECT

public:
    // Covers `zone` of `parent`, at the window's letter size.
    TableauRecupDonnees(QWidget *parent, const QRect &zone, int dim_lettre);

    QLineEdit *entree_comite() const { return m_comite; }
    QLineEdit *entree_club() const { return m_club; }
    QPushButton *bouton_ok() const { return m_ok; }
    QToolButton *bouton_fermer() const { return m_fermer; }

    // Fills the entries and gives the focus to the club entry when both hold
    // text, to the committee entry otherwise.
    void remplit(const QString &comite, const QString &club);

    // A refusal laid over the entries for 2.5 seconds.
    void message_sur_entrees(const QString &texte);

    // The first `nb_cases` cells lit, the others empty; the bar is redrawn
    // at once (the import runs without returning to the event loop).
    void montre_progression(int nb_cases);
    int nb_cases_allumees() const;

Q_SIGNALS:
    void fermeture_demandee();
    void Return_entry_num_comite();
    void Return_entry_num_club();

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    QLineEdit *entree_numero(int longueur_max, const QString &nom);

    int m_dim_lettre;
    QFrame *m_boite = nullptr;
    QToolButton *m_fermer = nullptr;
    QLineEdit *m_comite = nullptr;
    QLineEdit *m_club = nullptr;
    QPushButton *m_ok = nullptr;
    BarreProgression *m_barre = nullptr;
};
