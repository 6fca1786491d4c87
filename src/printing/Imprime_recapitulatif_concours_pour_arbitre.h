#pragma once

#include "common/datac.h"
#include "printing/DocumentImprimante.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// The umpire's summary: one page listing the winners, the losing finalist,
// the semi-final and quarter-final losers of line A, each player with
// licence, name, club, committee and club numbers.
namespace Imprime_recapitulatif_concours_pour_arbitre {

// The final of line A is decided: its last round holds one game whose side A
// result is set.
bool finale_decidee(const ligne_datac &lignes_A);

// The x no value crosses, in the layout's points: the columns' starts, the
// same-club mark and the boxes' right edge.
QList<double> separations();

struct Arguments
{
    QString dossier_courant = QStringLiteral("CLASSIQUE");
    ligne_datac data_parties;    // every round of line A, first round first
    QStringList titres_parties;  // not printed
    QString path_concours;
    QString formation;           // "Doublettes", "Triplettes", "Quadrettes"; else one player
    int numconcours = 1;
    QString choix;               // not used
    QString ABCDEF;              // not used
    QDate date_impression = QDate::currentDate();
};

// One player's row.
struct Joueur
{
    QString licence, nom, club, numCD, numClub;
};

// One module: a team's players, or none for a bye or a team not found.
struct Module
{
    QString numero;
    QList<Joueur> joueurs;
};

class Init_imprimante
{
public:
    // Reads the registration lines, the teams of a mêlée and the competition's
    // date. CarreauError when the date list or the date is missing.
    explicit Init_imprimante(Arguments arguments);

    // The team numbers of the eight places: winner, finalist, the two
    // semi-final losers, the four quarter-final losers; "IMPAIR" for a bye,
    // empty where the bracket has no such game.
    QStringList selection() const;
    // The eight modules, each at its own place.
    QList<Module> modules() const;
    int joueurs_par_equipe() const { return m_joueurs; }
    // Top and height of module k (0 to 7), in points from the top of the page.
    double haut_module(int k) const;
    double hauteur_module() const;
    QString date_du_concours() const { return m_date; }
    OptionsDocument options() const;

    // Prints the page as one job on the document the factory makes.
    void commandement(const FabriqueDocument &fabrique) const;
    void dessine(DocumentImprimante &doc) const;

private:
    QList<Joueur> joueurs_de(const QString &numero) const;

    Arguments m_a;
    QList<QStringList> m_inscriptions;
    bool m_melee = false;
    QList<QStringList> m_equipes_melee; // the formed teams
    QString m_date;
    int m_joueurs = 1;
};

} // namespace Imprime_recapitulatif_concours_pour_arbitre
