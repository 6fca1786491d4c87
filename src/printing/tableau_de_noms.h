#pragma once

#include "printing/DocumentImprimante.h"

#include <QList>
#include <QString>
#include <QStringList>

// The table of numbered name columns shared by the registration list and the
// mêlée team lists: a number column, then one column per name, cyan rules.
namespace tableau_de_noms {

using Ligne = QStringList;  // 0 number, 1-4 names, 7-10 type colours of names 1-4
using Liste = QList<Ligne>;

// Rows on each page of a list of `n` rows: the first page holds `premiere`,
// every later one `suivantes`. No page for no row.
QList<int> pagination(int n, int premiere, int suivantes);

// The role letter printed before name `i` (1 to 4): "F", "T", "P" from the
// type colour, or from the name's first character ("*", "!", ":") when the
// colour is another one; empty when the colour is empty or tells nothing.
QString lettre_de_role(const Ligne &ligne, int i);

// The column titles for the title `titre`: the number column, then Nom1 to Nom4.
QStringList titres_colonnes(const QString &titre, const QString &composition);

// Everything fixed by the number of names: orientation, units, columns.
struct Mise_en_page
{
    explicit Mise_en_page(int nb_noms);

    int nb_noms;
    bool paysage;
    double mmH, mmV;          // points in one millimetre across and down
    double largeur, hauteur;  // page, points
    int lignes_page1, lignes_pages;
    double haut_page1;        // table top of a first page
    double haut_pages;        // table top of a later page
    int x1, x2;               // left edge and end of the top rule
    QList<int> regles;        // the vertical rules, left to right

    OptionsDocument options() const;
};

struct Entete
{
    QStringList lignes;        // header lines at the top left (club, dedication)
    QList<double> y_lignes;    // their tops, in millimetres down
    QString titre;
    double x_titre = 0;        // points
    double y_titre = 0;        // points
    QString concours;          // "Concours n° … du …"
    double y_concours = 0;     // millimetres down
    QStringList titres_colonnes;
};

// Draws one page of `lignes` (a slice of the whole list), the header on a
// first page, then ends the page.
void dessine_page(DocumentImprimante &doc, const Mise_en_page &m, const Liste &lignes, bool premiere,
                  const Entete *entete, int numero, int total, bool lettres);

} // namespace tableau_de_noms
