#pragma once

#include <QString>
#include <array>

// One row of the rotating-mêlée sizing tables: [count, kind name, count, kind
// name, bye text, "", round-count text].
struct PropositionMT
{
    int nb1 = 0;
    QString libelle1;
    int nb2 = 0;
    QString libelle2;
    QString texte_impair;   // "", "IMPAIR", "1 joueur en IMPAIR", "2 joueurs en IMPAIR", "3 joueurs en IMPAIR"
    QString reserve;        // always ""
    QString texte_parties;  // "4  parties"; "0  partie" for a row without proposal

    // A row without proposal: both counts 0, the singular kind names.
    static PropositionMT aucune(const QString &libelle1, const QString &libelle2, const QString &texte_impair);

    bool est_proposee() const { return nb1 != 0 || nb2 != 0; }
    // The isolated players, counted from the bye text.
    int nb_isoles() const;
    // The round count carried along: the first character of the round-count text.
    int nb_parties() const;
    bool operator==(const PropositionMT &) const = default;
};

// Rows A (even number of teams), B (odd: one team has a bye each round) and C
// (teams plus isolated players).
using PropositionsMT = std::array<PropositionMT, 3>;

inline const QString TEXTE_IMPAIR = QStringLiteral("IMPAIR");
inline const QString TEXTE_1_JOUEUR_IMPAIR = QStringLiteral("1 joueur en IMPAIR");

// "<nb>  parties", or "0  partie" for 0.
QString texte_nb_parties(int nb);

// "Triplette" or "Triplettes" after the count.
QString libelle_pluriel(const QString &singulier, int nb);

// Rounds of a rotating mêlée in quadrettes: 4 up to 18 players, 5 up to 22, 6 from 23.
int nb_tours_quadrettes(int nbJoueurs);

namespace proposition_MT {

// A split of n players (less `aPart` set apart) into p teams of the preferred
// size and a teams of the other size, with p + a of the given parity and
// p >= a. The other count is tried from 0 up; {0, 0} when none fits.
struct Split
{
    int p = 0;
    int a = 0;
};
Split cherche_split(int n, int taillePreferee, int tailleAutre, int parite, int aPart);

// The splits of rows A (even), B (odd) and C (even, one player set apart).
std::array<Split, 3> trois_splits(int n, int taillePreferee, int tailleAutre);

// The row of a split, each kind name made plural past 1.
PropositionMT rangee(Split s, const QString &singulier1, const QString &singulier2, const QString &impair,
                     const QString &parties);

} // namespace proposition_MT
