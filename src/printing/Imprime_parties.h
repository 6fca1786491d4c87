#pragma once

#include "common/datac.h"
#include "printing/DocumentImprimante.h"
#include "printing/lignes_de_partie.h"

#include <QString>

// The games sheet of one round, printed on a printer: per game the two team
// numbers and their players' names, "contre" between the sides and, as the
// competition needs, the pool number, the lane and the two scores in circles.
namespace Imprime_parties {

struct Arguments
{
    tour_datac datac_partie;                 // the round's game lines, in game order
    QString type_papier = QStringLiteral("A4");
    int nb_noms = 1;                         // names per team, 1 to 4
    int orientation = 1;                     // 1 portrait, 2 landscape (see orientation())
    QString logo;                            // the club's display name
    QString dedicace;
    int num_concours = 0;
    QString date_du_concours;                // as stored, DD/MM/YYYY
    QString symbole;                         // not used
    QString poules = QStringLiteral("non");  // "oui": pool column, pools of two games
    QString nom_partie;                      // the round's title
    bool jeu_numerote = false;               // lane column
    QString avec_points;                     // "oui": scores in circles; any value: landscape
    lignes_de_partie::NomsDesEquipes equipes; // the players' names of each team
};

// The sheet's page geometry, in points from the top-left of the printable area.
struct Geometrie
{
    bool paysage = false;
    double largeur = 595;  // page
    double hauteur = 815;
    double mmH = 17.0 / 6; // points per horizontal millimetre
    double mmV = 815.0 / 297;
    int noms = 1;          // names a row is sized for
    double hauteur_ligne = 0;
    int par_page_premiere = 0;
    int par_page_suivantes = 0;
    double haut_premiere = 0;  // top rule of the grid
    double haut_suivantes = 0;
    // Column edges: left, end of pools, end of side A, start of side B,
    // end of side B, right.
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

class Init_imprimante
{
public:
    // Throws CarreauError for a paper other than "A4", `poules` other than
    // "oui" or "non", or `nb_noms` outside 1 to 4.
    explicit Init_imprimante(Arguments arguments);

    const Geometrie &geometrie() const { return m_g; }
    // 2 (landscape) when avec_points is given or with pools and lanes; else
    // the orientation asked.
    int orientation() const { return m_g.paysage ? 2 : 1; }
    int nb_pages() const;
    // What the sheet asks of its document.
    OptionsDocument options() const;

    // Prints every page as one job on the document the factory makes.
    void calcul_ordonnees_cadres(const FabriqueDocument &fabrique) const;
    // Draws the pages onto a begun document.
    void dessine(DocumentImprimante &doc) const;

private:
    void dessine_page(DocumentImprimante &doc, int page, int nb_pages) const;
    void dessine_entete(DocumentImprimante &doc, double haut) const;
    void dessine_partie(DocumentImprimante &doc, const datac &partie, int z, double haut) const;

    Arguments m_a;
    Geometrie m_g;
};

} // namespace Imprime_parties
