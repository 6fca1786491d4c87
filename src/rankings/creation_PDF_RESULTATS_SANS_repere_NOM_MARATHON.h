#pragma once

#include "rankings/contenu_tableau.h"
#include "rankings/tableau_pdf_classement.h"

#include <QList>
#include <QString>
#include <QStringList>

// The ranking of a Marathon up to a round as a landscape A4 PDF without the
// players' names: rank, team, cumulated points and goal average, then each
// round's. It prints the rows exactly as the ranking table holds them
// (forfeited teams left out, so ranks may skip); it ranks nothing itself.
namespace creation_PDF_RESULTATS_SANS_repere_NOM_MARATHON {

struct Arguments
{
    QString path_pdf;
    QString path_concours; // the number and the date
    int tour_courant = 1;  // the number of rounds counted, from 1
    QList<contenu_tableau::Ligne_resultat> list_pour_affichage;
};

class PDF_RESULTATS_SANS_repere_NOM : public tableau_pdf_classement::DocumentClassement
{
public:
    // Reads the club's name and the date and lays out the columns.
    explicit PDF_RESULTATS_SANS_repere_NOM(Arguments arguments);

private:
    Arguments m_a;
};

// The printed row: rank, team, Pts, GAV, then each round's Pt and GAV.
QStringList ligne_imprimee(const contenu_tableau::Ligne_resultat &ligne);

// The columns' scale: 1 up to 10 rounds, 0.8 for 11 and 12, 0.75 beyond.
double facteur(int tours);

} // namespace creation_PDF_RESULTATS_SANS_repere_NOM_MARATHON
