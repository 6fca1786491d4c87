#pragma once

#include "printing/Imprime_parties.h"
#include "printing/creation_PDF_PARTIE_paysage.h"

#include <QString>

class Etat_points;

// The "Imprimer" entries of the games-to-points window: what they hand to the
// printed games sheet and to the round's PDF for the round shown (round
// `tour` of letter `cc`). Neither changes a game: both take a copy.
namespace impression_points {

// "IMPRIMER direct ": the round's games in order, names per team after the
// definition's `formation`, the club's display name read now, the
// dedication, the competition's number and stored date (empty when the slot
// dates are missing), no pools, the round's title, the lane column when lanes
// are numbered, and both scores in circles (a landscape sheet). CarreauError
// when a file it reads is unreadable.
Imprime_parties::Arguments arguments_feuille(const Etat_points &etat, int cc, int tour, const QString &dedicace);

// "IMPRIMER depuis un fichier PDF ": the whole draw with the round shown, the
// lane column when lanes are numbered, the scores only while "Résultats" is
// enabled (`avec_points`), and `nb_colonnes_noms` - 1 names per side (the
// name columns counted on letter A's first round), kept within 1 to 4.
// CarreauError when the slot dates are unreadable.
creation_PDF_PARTIE_paysage::DemandePdfPartie demande_pdf(const Etat_points &etat, int cc, int tour, bool avec_points,
                                                          int nb_colonnes_noms);

} // namespace impression_points
