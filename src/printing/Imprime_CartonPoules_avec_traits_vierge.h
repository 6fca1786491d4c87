#pragma once

#include "common/datac.h"
#include "printing/DocumentImprimante.h"

#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>

// The pool scorecards: one card per team of the first pool round, three to a
// landscape sheet, laid out so that the sheets cut into three stacks A, B and
// C give the cards in sort order, stack after stack.
namespace Imprime_CartonPoules_avec_traits_vierge {

struct Arguments
{
    QString path_concours;     // where the player dictionary is read
    tour_datac datac_partie_0; // the first pool round: game I then game P of each pool
    QString motif;             // title of every card
    int nbParties = 12;        // rounds of the competition; 100: no stack reference
    QString cadrage;           // "oui" when there is a cadrage round
    QString classement = QStringLiteral("par_nom"); // else by team number
    bool barrage_jeux_PAIRS = true; // the barrage on game P's lane (or the next one after a bye)
    int cartons_vierges = 0;   // blank cards printed after the teams' cards
};

// One card: 0 name (or team number), 1 team number (or name), 2-3 the teams
// of game I, 4-5 of game P, 6 lane of game I, 7 of game P, 8 pool, 9 club.
using Carton = QStringList;

struct Piles
{
    QList<Carton> A, B, C;
};

// The scorecards of a pool competition as its games window asks for them:
// the first pool round of line A, the number of rounds of line A, "oui" when
// one of them is a cadrage, the dedication as the cards' title. Throws
// CarreauError when the first round holds no whole pools.
Arguments arguments_du_concours(const QString &path_concours, const ligne_datac &ligne_A, const QStringList &titres_A,
                                const QString &dedicace);

class Init_imprimante
{
public:
    explicit Init_imprimante(Arguments arguments);

    // The player dictionary of the competition folder; empty when missing.
    QCborMap recupere_dico_nom__licence_club_numcomite_numclub() const;
    // The cards dealt into the three stacks, blank cards closing stack C.
    Piles calcul_list_data_Carton() const;
    // Of the nine round rows ("1ère" … "Finale"), those struck out.
    QList<bool> rangs_barres() const;
    OptionsDocument options() const;

    // Reads the players, builds the cards and prints every sheet in one job.
    void commandement(const FabriqueDocument &fabrique) const;

private:
    QString club(const QCborMap &dico, const QString &nom) const;
    void dessine_carton(DocumentImprimante &doc, double X, const Carton &c, const QString &reference) const;

    Arguments m_a;
};

} // namespace Imprime_CartonPoules_avec_traits_vierge
