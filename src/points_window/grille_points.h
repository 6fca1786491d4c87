#pragma once

#include "points_window/rendu_grille_points.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollBar;

// The game grid of the games-to-points window: a title row and at most nine
// rows of nine label cells (0 margin, 1 spacer, 2 side A, 3 score A,
// 4 "<< >>", 5 side B, 6 score B, 7 lane, 8 margin), painted from the rows
// that rendu_grille_points computes; a scroll bar and the wheel move a
// round with more games than rows one game at a time.
class GrillePoints : public QWidget
{
    Q_OBJECT

public:
    static constexpr int NB_COLONNES = 9;

    struct Options
    {
        int nb_lignes = 9;
        int dim_lettre = 12;
        bool jeux_numerotes = false;
        bool cartes = false;   // score columns 4 characters wide, narrow margins
        bool marathon = false; // a loser's name stays upright
        QString couleur_feuille = QStringLiteral("grey75");
    };

    GrillePoints(QWidget *parent, const Options &options);

    // Paints `rangees` into the rows from the first; the rows beyond stay blank.
    void deroule(const QList<rendu_grille_points::Rangee> &rangees);
    // raz_grille_partie: every cell blank in the sheet colour.
    void raz();
    // re_affiche_les_contre: "<< >>" on the first `n` rows.
    void re_affiche_les_contre(int n);
    // The "Jeu" column and its title shown or hidden.
    void montre_jeux(bool oui);

    // The scroll bar for a round of `nb_parties` games, back at its top.
    void regle_defilement(int nb_parties);
    int offset() const;

    QLabel *cellule(int ligne, int colonne) const; // ligne from 1
    QLabel *titre(int colonne) const { return m_titres.value(colonne); }
    QScrollBar *barre() const { return m_S; }
    int nb_lignes() const { return int(m_cases.size()); }
    QFont police(rendu_grille_points::Police p) const;
    // The line height of the tallest of the grid's fonts: every row is higher.
    int hauteur_ligne() const { return m_hauteur_ligne; }

Q_SIGNALS:
    void clic(int ligne, int colonne);
    void double_clic(int ligne, int colonne);
    void entree(int ligne, int colonne);
    void sortie(int ligne, int colonne);
    // The first shown game changed by the scroll bar or the wheel.
    void defile(int offset);

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void peint(QLabel *cellule, const rendu_grille_points::Case &c);
    void vide(QLabel *cellule);
    void roule(int crans);
    std::pair<int, int> position(QObject *objet) const;

    Options m_options;
    QFont m_fonteG, m_fonteP_NE, m_fonteP, m_fonteP_IMPAIR;
    QList<QList<QLabel *>> m_cases; // tot_list_cases_partie
    QList<QLabel *> m_titres;
    QScrollBar *m_S = nullptr;
    int m_hauteur_ligne = 0;
};
