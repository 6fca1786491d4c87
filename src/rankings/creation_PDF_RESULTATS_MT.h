#pragma once

#include "common/datac.h"
#include "rankings/classement_joueurs_MT.h"
#include "rankings/tableau_pdf_classement.h"

#include <QList>
#include <QString>
#include <QStringList>

// The players' ranking of a rotating mêlée up to a round as a landscape A4
// PDF: rank, name, each round's game won and difference, the totals NbPG
// and GAV. The rows are those of the players' ranking window.
namespace creation_PDF_RESULTATS_MT {

struct Arguments
{
    QString path_pdf;
    QString path_concours;          // the registrations, the number and the date
    ligne_datac list_datac_parties; // line A, [round][game]
    int tour_courant = 0;           // the last round counted, from 0
    int score_max = 13;             // the bye's goal average is score_max - score_IMPAIR
    int score_IMPAIR = 6;
};

class PDF_RESULTATS_MT : public tableau_pdf_classement::DocumentClassement
{
public:
    // Ranks the players, reads the club's name and the date, lays out the
    // columns. CarreauError when the registrations cannot be read.
    explicit PDF_RESULTATS_MT(Arguments arguments);

private:
    Arguments m_a;
};

// The printed row: rank, name, PG and Score of each round, NbPG, GAV.
QStringList ligne_imprimee(const classement_joueurs_MT::Ligne_joueur &ligne);

} // namespace creation_PDF_RESULTATS_MT
