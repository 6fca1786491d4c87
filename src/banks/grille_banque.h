#pragma once

#include "banks/grille_adherents.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>

// The grid of the bank window as one painted widget: the row of column
// titles, then 15 rows of 12 cells (list_case_adherent). Only the cells are
// kept; the window fills them from the bank at each redraw, so the cost of a
// redraw does not depend on the bank's size. Thin lines of the background
// show between the cells: a cell of an even column has a one-pixel margin
// left and right, a cell of an odd grid row one above and below.
class GrilleBanque : public QWidget
{
    Q_OBJECT

public:
    // `dim_lettre`: the window's letter size (cells and titles in arial
    // bold); `figurine`: the printer image of column 11's title, drawn at a
    // fifth of its size.
    GrilleBanque(QWidget *parent, int dim_lettre, const QPixmap &figurine);

    const grille_adherents::CaseGrille &cellule(int rangee, int colonne) const;
    void met_cellule(int rangee, int colonne, const grille_adherents::CaseGrille &contenu);
    void met_texte(int rangee, int colonne, const QString &texte);
    void met_rangee(int rangee, const grille_adherents::RangeeGrille &contenu);
    // Every cell empty on "ivory".
    void vide_cellules();
    // The 12 texts of a row.
    QStringList textes_rangee(int rangee) const;

    // A hidden column shows neither its title nor its cells, and takes no click.
    void montre_colonne(int colonne, bool montree);
    bool colonne_montree(int colonne) const { return !m_cachees.contains(colonne); }

    // The row shown in the sweep colour (-1: none).
    void met_rangee_balayee(int rangee);
    int rangee_balayee() const { return m_rangee_balayee; }

    // Places, in the grid's coordinates.
    QRect rect_cellule(int rangee, int colonne) const;
    QRect rect_titre(int colonne) const;
    // The cell under `point`: row -1 for the title row; nothing outside.
    std::optional<QPoint> cellule_en(QPoint point) const; // x: column, y: row
    int largeur_colonne(int colonne) const;
    const QFont &police() const { return m_police; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The pointer entered or left the cell of (rangee, colonne); rangee -1 is
    // the title row.
    void entree_cellule(int rangee, int colonne);
    void sortie_cellule(int rangee, int colonne);
    // Wheel notches over the grid: `crans` lines further down (negative: up).
    void molette(int crans);
    void clic_cellule(int rangee, int colonne, Qt::MouseButton bouton, Qt::KeyboardModifiers modificateurs);
    void clic_titre(int colonne);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *objet, QEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    void survole(std::optional<QPoint> cellule);

    QFont m_police;
    QPixmap m_figurine;
    QList<int> m_x, m_l; // left edge and width of each column's cells
    QList<int> m_y;      // top of each row of cells
    int m_hauteur_cellule = 0;
    int m_hauteur_titres = 0;
    QSize m_taille;
    QList<grille_adherents::RangeeGrille> m_cellules;
    int m_rangee_balayee = -1;
    QList<int> m_cachees;
    std::optional<QPoint> m_survolee;
    int m_reste_molette = 0;
};
