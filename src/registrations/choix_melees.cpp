/*
 * Turns a count of players into the choices of the mêlée sizing panels, and a chosen row into team
 * counts. For a simple mêlée, rangees_melees_simples asks solution_melees_simples for quadrette,
 * triplette and doublette proposals and lays them out as six rows with case codes. comptes_formule
 * and the team-size functions read a stored case and formula back, and plan_tardifs seats players
 * who come late. For a rotating mêlée, the two calculators give the proposals above 10 players,
 * and choix_MT turns a clicked row into counts. The balancing text is mapped to a choice number,
 * from which its codes and letter are derived.
 */
#include "registrations/choix_melees.h"

#include <algorithm>
#include <functional>

#include "common/ValueFile.h"
#include "formation/MT/calcul_MT_nbD_nbT_JI_preference_DOUBLETTES.h"
#include "formation/MT/calcul_MT_nbD_nbT_JI_preference_TRIPLETTES.h"
#include "formation/solution_melees_simples.h"
#include "registrations/config_inscriptions.h"
#include "registrations/fichiers_inscriptions.h"

namespace choix_melees {

const QStringList &list_text_choix()
{
    static const QStringList textes{FEMININ_MASCULIN, TIREUR_MILIEU_POINTEUR, SANS_EQUILIBRAGE};
    return textes;
}

int choix_equilibrage(const QString &equilibrage)
{
    const QString e = equilibrage.trimmed();
    if (e == FEMININ_MASCULIN)
        return 1;
    if (e == TIREUR_MILIEU_POINTEUR)
        return 2;
    // Any other text, empty or unknown included, falls to choice 3, no balancing.
    return 3;
}

QString type_melees(const QString &equilibrage)
{
    switch (choix_equilibrage(equilibrage)) {
    case 1:
        return QStringLiteral("FM");
    case 2:
        return QStringLiteral("TMP");
    default:
        return QStringLiteral("SANS");
    }
}

QString lettre_equilibrage(const QString &equilibrage)
{
    // Choices 1 to 3 index the list from 0, and the first letter is kept: "F", "T" or "S".
    return list_text_choix().at(choix_equilibrage(equilibrage) - 1).left(1);
}

// ---- simple mêlée

QCborArray RangeeMelee::formule() const { return {premier, libelle1, second, libelle2}; }

QString RangeeMelee::texte() const
{
    return QStringLiteral("%1  %2  et  %3  %4").arg(premier).arg(libelle1).arg(second).arg(libelle2);
}

std::array<RangeeMelee, 6> rangees_melees_simples(int n)
{
    const QString Q = QStringLiteral("Quadrette");
    const QString T = QStringLiteral("Triplette");
    const QString D = QStringLiteral("Doublette");
    const PropositionsMelee q = solution_melees_simples::recence_solutionsQ(n);
    const PropositionsMelee t = solution_melees_simples::recence_solutionsT(n);
    const PropositionsMelee d = solution_melees_simples::recence_solutionsD(n);
    const auto rangee = [](int cas, const PropositionMelee &p, const QString &k1, const QString &k2) {
        RangeeMelee r;
        r.cas = cas;
        // The odd case codes 5, 1 and 3 are the second proposal of each kind.
        r.impair = cas % 2 == 1;
        // An empty proposal keeps both counts at 0, so the row shows zero teams and, under 6
        // teams, stays disabled.
        if (!p.vide) {
            r.premier = p.premier;
            r.second = p.second;
        }
        r.libelle1 = libelle_pluriel(k1, r.premier);
        r.libelle2 = libelle_pluriel(k2, r.second);
        return r;
    };
    // The kind pairs Q/T, T/D and D/T give case codes 4-5, 0-1 and 2-3, in the panel's order.
    return {rangee(4, q.first, Q, T), rangee(5, q.second, Q, T), rangee(0, t.first, T, D),
            rangee(1, t.second, T, D), rangee(2, d.first, D, T), rangee(3, d.second, D, T)};
}

Comptes comptes_formule(int cas, const QCborArray &formule)
{
    // Slots 0 and 2 of the formula hold the counts. An integer is read as it is; anything else is
    // read as trimmed text, and text that is not a number gives 0.
    const auto entier = [&](int i) {
        const QCborValue v = formule.at(i);
        return v.isInteger() ? int(v.toInteger()) : ValueFile::toText(v).trimmed().toInt();
    };
    Comptes c;
    switch (cas) {
    case 4:
    case 5:
        c.nbQ = entier(0);
        c.nbT = entier(2);
        break;
    case 0:
    case 1:
        c.nbT = entier(0);
        c.nbD = entier(2);
        break;
    case 2:
    case 3:
        c.nbD = entier(0);
        c.nbT = entier(2);
        break;
    // An unknown case leaves every count at 0.
    default:
        break;
    }
    return c;
}

int taille_premiere(int cas) { return modulo_cas(cas); }

int taille_seconde(int cas)
{
    switch (cas) {
    case 0:
    case 1:
        return 2;
    case 2:
    case 3:
    case 4:
    case 5:
        return 3;
    default:
        return 0;
    }
}

PlanTardifs plan_tardifs(int nb_tardifs, int incompletes, int taille, int taille_seconde)
{
    PlanTardifs p;
    // A team size under 1 or a negative count of late players gives a plan that is not possible.
    if (taille < 1 || nb_tardifs < 0)
        return p;
    // Fills as many free places as it can first, then as many whole teams of taille as it can,
    // with fewer teams until the rest splits into teams of taille_seconde. Example: 7 late
    // players, 2 incomplete teams, taille 3, seconde 2. With k=2 the rest is 5; a=1 leaves 2,
    // which makes one team of 2. The plan is 2 places and new teams [3, 2].
    for (int k = std::min(nb_tardifs, std::max(incompletes, 0)); k >= 0; --k) {
        const int reste = nb_tardifs - k;
        for (int a = reste / taille; a >= 0; --a) {
            const int b_joueurs = reste - a * taille;
            // This split is rejected when the rest is not a whole number of second-size teams, or
            // when there is no second size.
            if (b_joueurs != 0 && (taille_seconde < 1 || b_joueurs % taille_seconde != 0))
                continue;
            p.possible = true;
            p.places = k;
            p.tailles_nouvelles = QList<int>(a, taille);
            if (b_joueurs)
                p.tailles_nouvelles += QList<int>(b_joueurs / taille_seconde, taille_seconde);
            // With taille 2 and seconde 3, for example, the sort puts the teams of 3 first.
            if (taille_seconde > taille)
                std::sort(p.tailles_nouvelles.begin(), p.tailles_nouvelles.end(), std::greater<int>());
            return p;
        }
    }
    return p;
}

QString formation_du_cas(int cas, const Comptes &c)
{
    const QString Q = QStringLiteral("Quadrettes");
    const QString T = QStringLiteral("Triplettes");
    const QString D = QStringLiteral("Doublettes");
    if (cas == 4 || cas == 5)
        return c.nbQ > 0 ? Q : T;
    return c.nbT > 0 ? T : D;
}

void enregistre_choix(const QString &path_concours, const RangeeMelee &rangee)
{
    // The formula is written first and the case code second.
    ValueFile::write(fichiers_inscriptions::chemin_formule_melees(path_concours), rangee.formule());
    ValueFile::write(fichiers_inscriptions::chemin_cas_melees(path_concours), rangee.cas);
}

// ---- rotating mêlée

namespace {

PropositionsMT placeholders(const QString &k1, const QString &k2)
{
    // One row for each parity text, each proposing nothing but naming the two kinds.
    return {PropositionMT::aucune(k1, k2, QString("")), PropositionMT::aucune(k1, k2, TEXTE_IMPAIR),
            PropositionMT::aucune(k1, k2, TEXTE_1_JOUEUR_IMPAIR)};
}

} // namespace

PropositionsMT propositions_MT_T(int n)
{
    // For 10 players or fewer the calculator is not run, and only the placeholders are shown.
    if (n <= 10)
        return placeholders(QStringLiteral("Triplette"), QStringLiteral("Doublette"));
    return calcul_MT_nbD_nbT_JI_preference_TRIPLETTES::calcul(n);
}

PropositionsMT propositions_MT_D(int n)
{
    if (n <= 10)
        return placeholders(QStringLiteral("Doublette"), QStringLiteral("Triplette"));
    return calcul_MT_nbD_nbT_JI_preference_DOUBLETTES::calcul(n);
}

QList<int> ChoixMT::comptes() const
{
    // The preferred kind's count comes first, then the other kind, then JI.
    return preference == QLatin1String("T") ? QList<int>{nbT, nbD, JI} : QList<int>{nbD, nbT, JI};
}

std::optional<ChoixMT> choix_MT(const QString &preference, int r, const PropositionMT &p)
{
    // A row that proposes nothing chooses nothing.
    if (!p.est_proposee())
        return std::nullopt;
    ChoixMT c;
    c.preference = preference;
    if (preference == QLatin1String("T")) {
        c.nbT = p.nb1;
        c.nbD = p.nb2;
        // With triplettes preferred, only row 2 can carry the isolated player. With doublettes
        // preferred, any row whose text is the single odd player carries it.
        c.JI = r == 2 && p.texte_impair == TEXTE_1_JOUEUR_IMPAIR ? 1 : 0;
    } else {
        c.nbD = p.nb1;
        c.nbT = p.nb2;
        c.JI = p.texte_impair == TEXTE_1_JOUEUR_IMPAIR ? 1 : 0;
    }
    return c;
}

QString texte_choix_MT(const PropositionMT &p)
{
    // arg(p.libelle2, p.texte_impair) fills %4 and %5 in one call, so a percent sign inside
    // libelle2 is not substituted again.
    return QStringLiteral("    %1 %2 %3 %4 %5  ").arg(p.nb1).arg(p.libelle1).arg(p.nb2).arg(p.libelle2, p.texte_impair);
}

} // namespace choix_melees
