#pragma once

#include "banks/incompatibles.h"
#include "common/datac.h"
#include "formation/calcul_formation_melees_simple.h"
#include "formation/lineFormation.h"
#include "registrations/choix_melees.h"

#include <QCborArray>
#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>

// What SUITE of the registration window does for the mêlées before the next
// window opens: the simple mêlée's draw (with its forced teams), the late
// teams of a drawn simple mêlée, and the rounds and game lines of a rotating
// mêlée. Each writes its files and throws CarreauError when one cannot be
// read or written; what the draw could not do comes back for the organizer.
namespace suite_melees {

struct TirageMeleeSimple
{
    formation equipes;                    // 17-field lines numbered from 1
    choix_melees::Comptes comptes;        // the formula's counts, forced teams included
    QString formation_definie;            // the definition's `formation` recorded
    QList<PaireEnsemble> paires_ensemble; // incompatible pairs the redraws left together
    QList<QStringList> non_places;        // registration lines in no team
    int nb_forcees = 0;
};

// The simple mêlée draw of SUITE (normal and "apres_coup_et_retirage"
// modes): the formula's counts less the forced teams, the valid players but
// the forced ones dealt by player type (`equilibrage`) with the incompatible
// pairs kept apart; the forced teams are added, all teams shuffled and
// numbered from 1. A club the draw leaves empty comes from `dico_joueurs`
// (slot 11 of the player's record). Writes nothing: the organizer may still
// refuse the teams. Refuses (CarreauError) when the players registered no
// longer fill the formula.
TirageMeleeSimple tirage_melee_simple_suite(int cas, const QCborArray &formule, const QString &equilibrage,
                                            const QList<QStringList> &listT, const formation &forcees,
                                            const QCborMap &dico_joueurs, const PairesIncompatibles &paires);
// The teams kept: records `formation` in the definition and writes
// list_formation_melee_simple.pickle; `definitions` takes the change once
// both are written.
void enregistre_tirage_melee_simple(const QString &path_concours, QCborMap &definitions, const TirageMeleeSimple &t);

// The late players of a drawn simple mêlée: first seated one per team in the
// free places of the stored teams (the formation window places them), the
// others formed into new teams numbered after the stored ones
// (choix_melees::plan_tardifs).
struct EquipesApresCoup
{
    formation formation_complete; // the stored teams, then the new ones
    formation nouvelles;
    QList<QStringList> a_placer;   // late players for the free places
    choix_melees::Comptes comptes; // counted on the stored teams by size
    QString formation_definie;
    QList<QStringList> non_places; // late players that cannot all be seated
};
// The teams of `equipes` with a blank among their first names, as many as
// the largest team holds.
int equipes_incompletes(const formation &equipes);
// Reads the stored formation (CarreauError when it is missing), records
// `formation` from its largest team; the late lines are shuffled. New teams
// have `modulo` players, or `taille_seconde` where whole teams of `modulo`
// do not come out (0: never).
EquipesApresCoup equipes_apres_coup(const QString &path_concours, QCborMap &definitions,
                                    const QList<QStringList> &lignes_tardives, int modulo, int taille_seconde = 0);

// The same for a mêlée to points: the players of the new teams are dealt by
// type (Calcul_list_APC_pour_melees), the new teams shuffled and numbered
// after the stored formation.
EquipesApresCoup equipes_apres_coup_points(const QString &path_concours, const QString &equilibrage,
                                           const QList<QStringList> &lignes_tardives, int nb_noms,
                                           int taille_seconde = 0);

// The teams counted by size: a fourth name makes a quadrette, else a third a
// triplette, else a second a doublette.
choix_melees::Comptes comptes_par_taille(const formation &equipes);

// A rotating mêlée: stores the rounds of teams, builds the game lines of
// every round and stores them (A/A.sql), then writes the formation PDF of
// each round kept ("formation Partie<k>.pdf", not opened). The rounds kept
// come back with their game lines; the titles handed to the games-to-points
// window are "Tour n° 1" to "Tour n° 16", three times. A PDF that cannot be
// written leaves the draw as stored: `avis_pdf` says why.
struct MeleeTournante
{
    ligne_datac parties;
    formations_MT formations;
    QList<QStringList> titres;
    QString avis_pdf;
};
MeleeTournante enregistre_melee_tournante(const QString &path_concours, const formations_MT &tours);

// Every player of the valid registrations in exactly one team: the names
// missing from the teams and the names placed twice (empty when sound).
struct Controle
{
    QStringList absents;
    QStringList doubles;
    bool sain() const { return absents.isEmpty() && doubles.isEmpty(); }
};
Controle controle_formation(const QList<QStringList> &listT, const formation &equipes);

// The message the organizer reads after a draw that left pairs together or
// players out; empty when the draw is sound.
QString rapport_tirage(const QList<PaireEnsemble> &paires, const QList<QStringList> &non_places);

} // namespace suite_melees
