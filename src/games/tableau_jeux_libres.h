#pragma once

#include <QFrame>
#include <QList>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QScrollBar;

// The free-lanes panel of the games window: its title (with the lane chosen
// for replacement in red), 19 cells showing the free lanes from a scroll
// offset, and the first-lane row under them.
class TableauJeuxLibres : public QFrame
{
    Q_OBJECT

public:
    static constexpr int NB_CASES = 19;

    TableauJeuxLibres(QWidget *parent, const QString &numconcours, int dim_lettre, const QString &couleur_feuille);

    // remplit_tableau_des_jeux_libres: the bag sorted, or the reserve lane
    // alone for an empty bag; the chosen lane emptied, as raz() does.
    void remplit(QList<int> saquet, int reserve);
    // raz_tableau_des_jeux_libres: cells and chosen lane emptied.
    void raz();
    // The lane chosen for replacement, shown in red in the title; empty: none.
    void montre_jeu_a_remplacer(const QString &jeu);
    QString jeu_a_remplacer() const;
    // voir_si_possible_redefinir_premier_jeu's state of the first-lane row.
    void regle_premier_jeu(bool possible);
    bool premier_jeu_possible() const;

    QLabel *case_jeu(int k) const { return m_cases.value(k); }
    QLineEdit *entree_premier_jeu() const { return m_entree; }
    QScrollBar *barre() const { return m_barre; }

Q_SIGNALS:
    // A click on a free lane while a lane is chosen for replacement.
    void jeu_choisi(int jeu);
    // Return in the first-lane entry, with its text.
    void premier_jeu_propose(const QString &texte);

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    void deroule(int i);

    QList<int> m_saquet;
    QList<QLabel *> m_cases;
    QLabel *m_lb_jeu_a_remplacer = nullptr;
    QScrollBar *m_barre = nullptr;
    QLineEdit *m_entree = nullptr;
    QLabel *m_pas_possible = nullptr;
    QWidget *m_rangee_premier = nullptr;
    std::optional<bool> m_premier_possible;
};
