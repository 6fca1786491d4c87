#pragma once

#include "common/datac.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class CaseParties;
class QLabel;
class QScrollBar;

// The games grid of one line: a title row and a fixed set of rows of nine label
// cells (0 blank, 1 pool number, 2 side A, 3 side A's call mark, 4 "<< >>",
// 5 side B, 6 side B's call mark, 7 lane, 8 blank), relabelled from an offset
// of the shown round; a scroll bar pages a round with more games than rows.
class GrilleParties : public QWidget
{
    Q_OBJECT

public:
    static constexpr int NB_COLONNES = 9;

    struct Options
    {
        int nb_lignes = 10;          // game rows
        int dim_lettre = 12;
        bool jeux_numerotes = false; // the lane column is shown
        bool poules_ligne_A = false; // line A of a pool competition: pool labels
        QString couleur_feuille = QStringLiteral("grey75");
        // The widest the grid may be (the screen's width); 0: no limit.
        int largeur_max = 0;
        // The room a next game's preview takes in an outer column: they are
        // narrowed below it only once the team columns are at their narrowest.
        int largeur_apercu = 0;
    };

    GrilleParties(QWidget *parent, const Options &options);

    // derouler_grille_parties: the games `premiere` onward of `tour` in the
    // rows; `tour_de_poule`: one of line A's two pool rounds; `premier_tour`:
    // the line's first round (a bye's side is struck through there).
    void deroule(const tour_datac &tour, int premiere, bool tour_de_poule, bool premier_tour);
    // raz_grille_partie: every cell blank in the sheet colour.
    void raz();
    // re_affiche_les_contre: "<< >>" in "grey35" on the first `n` rows.
    void re_affiche_les_contre(int n);
    // rafraichit_les_contre_milieu: the "<< >>" cells turn "grey30".
    void rafraichit_les_contre_milieu();

    // The scroll bar for a round of `nb_parties` games: shown with one step per
    // game when they outnumber the rows, hidden otherwise; back to the top.
    void regle_defilement(int nb_parties);
    int offset() const;
    void fixe_offset(int offset);

    QLabel *cellule(int ligne, int colonne) const; // ligne from 1
    // The lane cell of row `ligne` turns yellow (the lane chosen for
    // replacement); any other yellow lane cell turns ivory again.
    void marque_jeu_a_remplacer(int ligne);
    // The rectangle, in the grid's coordinates, that covers the cells of rows
    // `ligne` to `ligne` + `nb` - 1 (row 0: the titles; rows past the last
    // are left out) and columns `col_debut` to `col_fin`; in pool rounds the
    // pool-number cells under the pool labels are left out.
    QRect rect_cases(int ligne, int nb, int col_debut, int col_fin) const;
    // The rectangle, in the grid's coordinates, of the games as shown: the
    // titles and rows of columns 1 to 7 and the scroll bar when they are not
    // hidden (the outer columns 0 and 8 only hold previews).
    QRect rect_jeux() const;
    QScrollBar *barre() const { return m_S; }
    int nb_lignes() const { return m_options.nb_lignes; }

Q_SIGNALS:
    // A left click on cell (ligne from 1, colonne).
    void clic(int ligne, int colonne);
    // A double click on cell (ligne from 1, colonne).
    void double_clic(int ligne, int colonne);
    // The pointer enters cell (ligne from 1, colonne), or leaves a cell.
    void survol(int ligne, int colonne);
    void quitte();
    // The first shown game changed by the scroll bar or the wheel.
    void defile(int offset);

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // Sets what differs from the cell's present text, font, colours and
    // "fond" property: each change re-lays out or repaints the cell.
    void peint(CaseParties *cellule, const QString &texte, const QString &fond, const QString &couleur, const QFont &police);
    void roule(int crans);

    Options m_options;
    QFont m_fonteN, m_fonteG, m_fonteP, m_fonteP_NE, m_font_TILD;
    QList<QList<CaseParties *>> m_cases; // tot_list_cases_partie
    QList<CaseParties *> m_titres;       // list_cases_titre_column
    QList<CaseParties *> m_poules;       // list_cases_poules: one per pair of rows
    QScrollBar *m_S = nullptr;
    int m_pas = 1;                      // games per wheel notch
};
