#pragma once

#include "common/datac.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <utility>

// The course diagram ("Synoptique") of a drawn structure, as a list of
// shapes in pixels (x to the right, y downwards): one axis per line, one
// circle per round with its game counts, the cadrage marked, blue arrows
// from round to round and violet arrows carrying the losers into another
// line. It shows the structure only, not the results.
namespace figurine_synoptique {

enum class Famille { hors_Poules, avec_Poules, avec_Rattrapage };

struct Texte
{
    QString texte;
    QPointF pos;     // the centre, or the start of the baseline when not centred
    int taille = 8;
    bool gras = false;
    QString couleur;
    bool centre = true;
};

struct Rond
{
    QPointF centre;
    double r = 6;
    QString fond;
};

// A line or a smooth curve through its points, with an arrowhead at its end
// when `fleche`.
struct Trait
{
    QList<QPointF> points;
    QString couleur;
    int largeur = 1;
    bool fleche = true;
};

struct Figure
{
    int largeur = 0;
    int hauteur = 0;
    int pasH = 0;
    int pasV = 0;
    QList<Texte> textes;
    QList<Rond> ronds;
    QList<Trait> traits;
};

// Per line, per round: [game lines, those not against the bye].
using jeux_par_tour = QList<QList<std::pair<int, int>>>;
jeux_par_tour calcul_nbnb(const tot_datac &tot);
// The teams of line A's first round: two per game, one per bye game.
int calcul_nbEq(const tot_datac &tot);

// The family of genre_origine ("AVEC_poules", "RATTRAPAGE", any other
// without pools) and the diagram case: 10 + cas_origine without pools,
// 20 + cas_origine otherwise.
Famille famille_de(const QString &genre_origine);
int cas_de(const QString &genre_origine, int cas_origine);

// The whole drawing. A line A of a single round steps by the whole length;
// an arrow to a round that the draw does not have is left out.
Figure construit(Famille f, int cas, int nbEq, const jeux_par_tour &nbnb, const QList<QStringList> &titres);

} // namespace figurine_synoptique
