#pragma once

#include "formation/lineFormation.h"
#include "registrations/choix_melees.h"

#include <QCborArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The forcing table of a simple mêlée: up to two teams formed by hand before
// the draw. Two lines of N cells (4 for a quadrette formula, 3 for a
// triplette one, 3 or 2 for a doublette one with or without triplettes);
// only the last cell of a line may be closed, which makes that team one
// player short.
class TableForcage
{
public:
    inline static const QString LIBRE = QStringLiteral("ivory");
    inline static const QString INTERDIT_SIMPLE = QStringLiteral("black");
    inline static const QString INTERDIT_STRICTE = QStringLiteral("red");

    struct Case
    {
        QString nom;
        QString couleur; // the player's type colour
        QString fond = LIBRE;
        bool libre() const { return nom.isEmpty() && fond == LIBRE; }
        bool marquee() const { return nom.isEmpty() && fond != LIBRE; }
    };
    using Ligne = QList<Case>;

    enum class Placement { Place, DejaUtilise, Plein };

    // The table of the chosen formula (case code and [count, kind, count, kind]).
    TableForcage(int cas, const QCborArray &formule);

    int nb_cases() const { return m_N; }
    int nb_marques_permises() const { return m_k; } // nb_cases_colorees_Max
    const std::array<Ligne, 2> &lignes() const { return m_lignes; }
    const QStringList &list_forcage_inscriptions() const { return m_noms; }
    bool vide() const { return m_noms.isEmpty(); }

    // A registered name clicked in the grid: into the first free cell, line 1
    // before line 2, left to right.
    Placement place(const QString &nom, const QString &couleur);
    // place() would put `nom` into the table: it is not there yet and a cell
    // is free.
    bool peut_prendre(const QString &nom) const;
    // A click on cell `c` of line `l` (0 or 1): marks or frees an empty last cell
    // within the formula's allowance. True when something changed.
    bool clic(int l, int c);
    // A double click: removes the cell's name, a black mark becomes free.
    bool double_clic(int l, int c);
    // "Raz": every name removed; the marks stay.
    void raz();

    // VALIDE FORÇAGE may be used: line 1 is a complete team, line 2 a complete
    // team or no team at all.
    bool determine_state_Button_valide_forcage_suite() const;

    // The forced teams (17-field lines numbered 0) read from the table: the
    // names of each line up to its first empty cell, with their colours and
    // the club of their registration line in `listT`.
    formation equipes_forcees(const QList<QStringList> &listT) const;

private:
    int nb_marques() const;

    int m_cas;
    char m_genre = 'T'; // first kind: 'Q', 'T' or 'D'
    int m_N = 3;
    int m_k = 0;
    std::array<Ligne, 2> m_lignes;
    QStringList m_noms;
};

namespace forcage_melees {

// The counts left to the draw once the forced teams are taken off the
// formula's counts by size. CarreauError when a forced team does not fit.
choix_melees::Comptes comptes_restants(const choix_melees::Comptes &formule, const formation &forcees);

// The registration lines without those of the forced players.
QList<QStringList> inscriptions_sans_forces(const QList<QStringList> &listT, const formation &forcees);

} // namespace forcage_melees
