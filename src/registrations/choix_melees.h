#pragma once

#include "formation/MT/proposition_MT.h"

#include <QCborArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The rules of the mêlée sizing panels of the registration window: the
// proposals shown for a number of players, which of them can be chosen, the
// balancing choice, and the choice files of a simple mêlée.
namespace choix_melees {

// ---- balancing
inline const QString FEMININ_MASCULIN = QStringLiteral("FÉMININ / MASCULIN");
inline const QString TIREUR_MILIEU_POINTEUR = QStringLiteral("TIREUR / MILIEU / POINTEUR");
inline const QString SANS_EQUILIBRAGE = QStringLiteral("SANS équilibrage");
// The three texts in the order of the choices 1 to 3.
const QStringList &list_text_choix();
// Choice 1 for "FÉMININ / MASCULIN", 2 for "TIREUR / MILIEU / POINTEUR", 3 otherwise.
int choix_equilibrage(const QString &equilibrage);
// "FM", "TMP" or "SANS" handed to the simple draw ("SANS" and "SANS équilibrage" give "SANS").
QString type_melees(const QString &equilibrage);
// "F", "T" or "S" handed to the rotation of a rotating mêlée.
QString lettre_equilibrage(const QString &equilibrage);

// ---- simple mêlée
// One row of the panel: counts and kind names as shown, its case code.
struct RangeeMelee
{
    int cas = 0;          // 4, 5, 0, 1, 2, 3 for rows 0 to 5
    int premier = 0;
    QString libelle1;
    int second = 0;
    QString libelle2;
    bool impair = false;  // the row of an odd number of teams

    int nb_equipes() const { return premier + second; }
    // Enabled when the row makes 6 teams or more.
    bool active() const { return nb_equipes() >= 6; }
    // [first count, first kind, second count, second kind], stored as the formula.
    QCborArray formule() const;
    // "6  Triplettes  et  4  Doublettes".
    QString texte() const;
};
constexpr int NB_EQUIPES_MINI = 6;
// The six rows for n valid registrations, in the panel's order.
std::array<RangeeMelee, 6> rangees_melees_simples(int n);

// The team counts of a case code and its formula.
struct Comptes
{
    int nbQ = 0;
    int nbT = 0;
    int nbD = 0;
    int total() const { return nbQ + nbT + nbD; }
};
Comptes comptes_formule(int cas, const QCborArray &formule);
// The names per team of the first kind: 4, 3 or 2 (0 for an unknown case).
int taille_premiere(int cas);
// The names per team of the second kind: 3 for cases 4, 5, 2 and 3, 2 for
// cases 0 and 1 (0 for an unknown case).
int taille_seconde(int cas);
// The definition's `formation` after the draw of case `cas` with these counts.
QString formation_du_cas(int cas, const Comptes &c);

// How the late players of a drawn simple mêlée are all seated: first one
// each in `places` teams that still have a free place (at most
// `incompletes`, as many as possible), the others formed into new teams of
// `taille` players, or of `taille_seconde` where whole teams of `taille` do
// not come out. Not possible when some player would be left with no team.
struct PlanTardifs
{
    bool possible = false;
    int places = 0;
    QList<int> tailles_nouvelles; // sizes of the new teams, the larger first
};
PlanTardifs plan_tardifs(int nb_tardifs, int incompletes, int taille, int taille_seconde);

// Writes formule_formations_melees_retenues.pickle, then cas_meleesTP_selectionne.pickle.
void enregistre_choix(const QString &path_concours, const RangeeMelee &rangee);

// ---- rotating mêlée
// The rows of the triplettes-first and doublettes-first sections for n valid
// registrations: the calculators' proposals above 10 players, otherwise the
// placeholders.
PropositionsMT propositions_MT_T(int n);
PropositionsMT propositions_MT_D(int n);
// What a click on row r (0 to 2) of a section chooses.
struct ChoixMT
{
    QString preference;   // "T" or "D"
    int nbT = 0;
    int nbD = 0;
    int JI = 0;           // isolated player
    // [preferred count, other count, JI] for the rotation.
    QList<int> comptes() const;
    // SUITE needs more than 4 teams and isolated players together.
    bool suffisant() const { return nbT + nbD + JI > 4; }
    // "Triplettes" or "Doublettes" for the definition: "Doublettes" only
    // without any triplette.
    QString formation() const { return nbT > 0 ? QStringLiteral("Triplettes") : QStringLiteral("Doublettes"); }
};
std::optional<ChoixMT> choix_MT(const QString &preference, int r, const PropositionMT &p);
// The chosen-proposal line: four blanks, then each of the five cells followed by a blank, and one more blank.
QString texte_choix_MT(const PropositionMT &p);

} // namespace choix_melees
