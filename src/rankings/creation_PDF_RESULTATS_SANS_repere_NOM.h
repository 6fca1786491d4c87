#pragma once

#include "common/datac.h"
#include "rankings/contenu_tableau.h"
#include "rankings/tableau_pdf_classement.h"

#include <QList>
#include <QString>
#include <QStringList>

// The ranking of a competition to a score to reach or of card games, from
// round 1 up to a given round, as a landscape A4 PDF without the players'
// names: rank, team, each round's values, the totals. It prints the rows of
// the ranking table (the same ranking computation), in its own layout.
namespace creation_PDF_RESULTATS_SANS_repere_NOM {

struct Arguments
{
    QString path_pdf;
    QString path_concours;         // definitions.pickle, its number and date
    ligne_datac list_datac_parties; // line A, [round][game]
    int tour_courant = 0;          // the last round counted, from 0
};

class PDF_RESULTATS_SANS_repere_NOM : public tableau_pdf_classement::DocumentClassement
{
public:
    // Ranks the rounds 0 to tour_courant, reads the club's name and the
    // date, lays out the columns. CarreauError when the definition cannot be read.
    explicit PDF_RESULTATS_SANS_repere_NOM(Arguments arguments);

private:
    Arguments m_a;
};

// The printed row of a ranking row: rank, team, each counted round's values
// (points and goal average; card games: the score), then the totals.
QStringList ligne_imprimee(const contenu_tableau::Ligne_resultat &ligne);

} // namespace creation_PDF_RESULTATS_SANS_repere_NOM
