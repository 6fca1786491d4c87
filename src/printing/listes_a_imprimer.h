#pragma once

#include "printing/Imprime_formations_MT.h"
#include "printing/Imprime_inscriptions_melees.h"

// The name lists as the registration and formation windows print them on the
// default printer: how many name columns (1 to 4), the titles, role letters
// for the players of a mêlée.
namespace listes_a_imprimer {

struct Concours
{
    QString logo;      // the club's display name
    QString dedicace;
    int numero = 0;
    QString date;      // as stored in the slot dates
};

// The registration lines, titled "INSCRIPTIONS"; in a mêlée each player's
// role letter stands before the name.
Imprime_inscriptions_melees::Arguments inscriptions(const tableau_de_noms::Liste &lignes, int nb_noms,
                                                    const QString &composition, const Concours &c);

// The teams of a simple mêlée, with their players' role letters.
Imprime_inscriptions_melees::Arguments equipes_melee(const tableau_de_noms::Liste &equipes, int nb_noms,
                                                     const Concours &c);

// The teams of every round of a rotating mêlée (the printout prints the
// first three), with their players' role letters.
Imprime_formations_MT::Arguments equipes_melees_tournantes(const QList<tableau_de_noms::Liste> &tours, int nb_noms,
                                                           const Concours &c);

} // namespace listes_a_imprimer
