#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;
class QScrollBar;
class QWheelEvent;

// The grid of a ranking window: a title row and at most NBL rows of label
// cells, refilled from the ranked rows as the grid scrolls (never one row of
// cells per ranked row). A scroll bar stands on the right when there are
// more rows than grid rows; the window turns the mouse wheel into roule().
class GrilleClassement : public QWidget
{
    Q_OBJECT

public:
    struct Colonne
    {
        QString titre;
        int largeur = 4; // characters of `police`
        QFont police;
        Qt::Alignment alignement = Qt::AlignCenter;
        QString texte;   // X11 colours of the data cells
        QString fond;
    };

    // `nb_lignes`: the ranked rows; `fond`: the grid's background.
    GrilleClassement(QWidget *parent, const QList<Colonne> &colonnes, int nb_lignes, int NBL, const QString &fond,
                     const QFont &police_titres, const QString &couleur_titres,
                     const QString &couleur_barre = QString());

    // A heading over `span` columns from `colonne`, above the title row.
    QLabel *ajoute_sur_titre(const QString &texte, int colonne, int span);

    int nb_rangees() const { return int(m_cases.size()); }
    int nb_lignes() const { return m_nb_lignes; }
    QLabel *cellule(int rangee, int colonne) const { return m_cases.value(rangee).value(colonne); }
    QLabel *titre(int colonne) const { return m_titres.value(colonne); }
    const Colonne &colonne(int x) const { return m_colonnes.at(x); }
    QScrollBar *barre() const { return m_barre; }

    // The ranked row shown on the first grid row.
    int premier() const { return m_premier; }
    // Shows from ranked row `premier` (kept within the rows): the scroll bar
    // follows and defile() is sent.
    void place(int premier);
    // Moves by `crans` rows (negative: towards the first).
    void roule(int crans) { place(m_premier + crans); }
    // The wheel turned over the window: one row per notch, towards the first
    // row for a turn away from the user.
    void molette(QWheelEvent *event);
    // A found cell in yellow on black for 1.5 seconds, the window holding
    // user input meanwhile, then back to its colours.
    void surligne(int rangee, int colonne);
    // Every data cell back to its column's colours.
    void couleurs_normales();
    void couleurs_normales(int rangee);

Q_SIGNALS:
    void entree(int rangee, int colonne);
    void sortie(int rangee, int colonne);
    void clic(int rangee, int colonne);
    void defile(int premier);

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    QList<Colonne> m_colonnes;
    QGridLayout *m_grille = nullptr;
    QList<QList<QLabel *>> m_cases;
    QList<QLabel *> m_titres;
    QScrollBar *m_barre = nullptr;
    int m_nb_lignes = 0;
    int m_premier = 0;
};
