/*
 * Computes the look of one grid row of the points window: text, colours, font and border of both
 * names, both scores and the lane. regle sorts a game into one case, abandons before results;
 * applique_abandons rewrites abandoned teams' points, and aspect_partie applies it to a copy, so
 * the caller's line changes only when the caller calls applique_abandons itself. In aspect_partie
 * later steps override earlier ones: result case, scores, elimination phase, abandons, then the
 * marathon bye.
 */
#include "points_window/rendu_grille_points.h"

#include "points_window/fichiers_points.h"

namespace rendu_grille_points {

namespace {

// The order of the checks in regle follows this list: abandons outrank any result.
enum class Regle { AbandonContreIMPAIR = 1, DeuxAbandons, AbandonB, AbandonA, GagneA, GagneB, Egalite, SansResultat };

bool abandonne(const datac &p, int offset, const Contexte &c)
{
    // Abandons count only in a marathon; offset 0 tests side A's team number, champ::B side B's.
    return c.marathon && c.abandons.contains(p.value(champ::numEqA + offset).trimmed());
}

Regle regle(const datac &p, const Contexte &c)
{
    const bool abA = abandonne(p, 0, c);
    const bool abB = abandonne(p, champ::B, c);
    // Tested first: a marathon side A that abandoned and lost to the bye gives 0 to both, where
    // AbandonA would give the bye score_max.
    if (c.marathon && p.value(champ::rA) == QStringLiteral("P") && est_IMPAIR(p) && abA)
        return Regle::AbandonContreIMPAIR;
    if (abA && abB)
        return Regle::DeuxAbandons;
    if (abB)
        return Regle::AbandonB;
    if (abA)
        return Regle::AbandonA;
    if (p.value(champ::rA) == QStringLiteral("G"))
        return Regle::GagneA;
    if (p.value(champ::rB) == QStringLiteral("G"))
        return Regle::GagneB;
    if (p.value(champ::rA) == QStringLiteral("E"))
        return Regle::Egalite;
    return Regle::SansResultat;
}

int numero(const datac &p, int offset)
{
    bool ok = false;
    const int n = p.value(champ::numEqA + offset).trimmed().toInt(&ok);
    // -1 for a blank or non-numeric team number, which finds no colour in the elimination marks.
    return ok ? n : -1;
}

QString nom(const datac &p, int offset)
{
    return QStringLiteral(" ") + p.value(champ::ref_au_tirageA + offset).trimmed();
}

} // namespace

bool applique_abandons(datac &p, const Contexte &c)
{
    QString a = p.value(champ::pointA), b = p.value(champ::pointB);
    // Example with score_max "13" and side B abandoned: points "7"/"9" become "13"/"0" and true is
    // returned; already "13"/"0" returns false.
    switch (regle(p, c)) {
    case Regle::AbandonContreIMPAIR:
    case Regle::DeuxAbandons:
        a = b = QStringLiteral("0");
        break;
    case Regle::AbandonB:
        a = c.score_max;
        b = QStringLiteral("0");
        break;
    case Regle::AbandonA:
        a = QStringLiteral("0");
        b = c.score_max;
        break;
    // Any case without an abandon leaves the points untouched.
    default:
        return false;
    }
    if (a == p.value(champ::pointA) && b == p.value(champ::pointB))
        return false;
    p[champ::pointA] = a;
    p[champ::pointB] = b;
    return true;
}

Rangee aspect_partie(const datac &source, const Contexte &c)
{
    // A copy, so drawing a row never changes the caller's game line.
    datac p = source;
    applique_abandons(p, c);
    Rangee r;
    const bool impair = est_IMPAIR(p);
    Police jeu = Police::G;
    switch (regle(p, c)) {
    case Regle::AbandonContreIMPAIR:
        r.nomA = {QString(), {}, COUL_ABANDON, Police::P};
        r.nomB = {QString(), {}, COUL_P, Police::P};
        break;
    case Regle::DeuxAbandons:
        r.nomA = {QString(), {}, COUL_ABANDON, Police::P};
        r.nomB = {QString(), {}, COUL_ABANDON, Police::P};
        break;
    case Regle::AbandonB:
        r.nomA = {QString(), {}, COUL_G, Police::G};
        r.nomB = {QString(), {}, COUL_ABANDON, Police::P};
        break;
    case Regle::AbandonA:
        r.nomA = {QString(), {}, COUL_ABANDON, Police::P};
        r.nomB = {QString(), {}, COUL_G, Police::G};
        break;
    case Regle::GagneA:
        r.nomA = {QString(), {}, COUL_G, Police::G};
        r.nomB = {QString(), {}, COUL_P, impair ? Police::P_IMPAIR : Police::P};
        jeu = Police::P;
        break;
    case Regle::GagneB:
        r.nomA = {QString(), {}, COUL_P, Police::P};
        r.nomB = {QString(), {}, COUL_G, Police::G};
        jeu = Police::P;
        break;
    case Regle::Egalite:
        r.nomA = {QString(), {}, BG_EGALITE, Police::P_NE};
        r.nomB = {QString(), {}, BG_EGALITE, Police::P_NE};
        break;
    case Regle::SansResultat:
        r.nomA = {QString(), {}, COUL_N, Police::P_NE};
        r.nomB = {QString(), {}, COUL_N, Police::P_NE};
        jeu = Police::P_NE;
        break;
    }
    const bool elimin = c.tour_max_elimination.has_value();
    const bool tour_points_apres_suite =
        elimin && !c.dico_list_repere_Eq_fg.isEmpty() && c.cc == 0 && c.tour < *c.tour_max_elimination;
    const Regle regle_partie = regle(p, c);
    if (tour_points_apres_suite && (regle_partie == Regle::GagneA || regle_partie == Regle::GagneB)) {
        r.nomA.police = Police::P_NE;
        r.nomB.police = impair ? Police::P_IMPAIR : Police::P_NE;
    }

    // Scores.
    const QString pA = p.value(champ::pointA), pB = p.value(champ::pointB);
    r.scoreA = {pA, QStringLiteral("grey15"), r.nomA.fond, Police::G};
    r.scoreB = {pB, QStringLiteral("grey15"), r.nomB.fond, Police::G};
    const Case point_marque{QString(), FG_POINT, BG_POINT, Police::G, true};
    // Equal non-empty points: both cells marked and neither name bold. Only A filled: A marked, B
    // blank on COUL_P.
    if (!pA.isEmpty() && pA == pB) {
        r.scoreA = point_marque;
        r.scoreB = point_marque;
        r.nomA.police = Police::P_NE;
        r.nomB.police = Police::P_NE;
    } else if (!pA.isEmpty() && pB.isEmpty()) {
        r.scoreA = point_marque;
        r.scoreB = {QString(), QStringLiteral("grey15"), COUL_P, Police::G};
    } else if (!pA.isEmpty()) {
        r.scoreA = point_marque;
        r.scoreB = point_marque;
    } else if (c.points_en_compte) {
        r.scoreA = {QString(), COUL_N, COUL_N, Police::G};
        r.scoreB = {QString(), COUL_N, COUL_N, Police::G};
    }
    // Set last because point_marque carries no text.
    r.scoreA.texte = pA;
    r.scoreB.texte = pB;

    // The elimination phase.
    if (elimin) {
        const int tme = *c.tour_max_elimination;
        // Another letter, or a round of the elimination itself: scores take their name's
        // background, grey text and no border.
        if (c.cc != 0 || c.tour >= tme) {
            r.scoreA.fond = r.nomA.fond;
            r.scoreA.couleur = QStringLiteral("grey15");
            r.scoreA.bordure = false;
            r.scoreB.fond = r.nomB.fond;
            r.scoreB.couleur = QStringLiteral("grey15");
            r.scoreB.bordure = false;
        } else if (c.tour == tme - 1) {
            const auto marque = [&](Case &n, Case &s, int offset) {
                const int eq = numero(p, offset);
                const QString couleur = c.dico_list_repere_Eq_fg.value(eq);
                if (offset == champ::B && impair) {
                    n.couleur = QStringLiteral("grey65");
                    n.police = Police::P;
                    s.couleur = QStringLiteral("grey25");
                    return;
                }
                const bool retenue = fichiers_points::COULEURS_RETENUES().contains(couleur);
                n.couleur = retenue ? QStringLiteral("grey15") : QStringLiteral("grey65");
                n.police = retenue ? Police::G : Police::P;
                if (!couleur.isEmpty())
                    s.couleur = couleur;
            };
            marque(r.nomA, r.scoreA, 0);
            marque(r.nomB, r.scoreB, champ::B);
        }
    }

    // Texts.
    r.nomA.texte = nom(p, 0);
    // In that same round the bye's side B shows its team number instead of a name.
    r.nomB.texte = elimin && c.cc == 0 && c.tour == c.tour_max_elimination.value_or(-1) - 1 && impair
                       ? QStringLiteral(" ") + p.value(champ::numEqB).trimmed()
                       : nom(p, champ::B);
    // An abandoned side's score is forced to "0" whatever the steps above set.
    if (r.nomA.fond == COUL_ABANDON)
        r.scoreA = {QStringLiteral("0"), QStringLiteral("grey25"), COUL_ABANDON, Police::G};
    if (r.nomB.fond == COUL_ABANDON)
        r.scoreB = {QStringLiteral("0"), QStringLiteral("grey25"), COUL_ABANDON, Police::G};
    // In a marathon the bye's score cell is blank.
    if (c.marathon && impair)
        r.scoreB = {QString(), QStringLiteral("grey15"), COUL_P, Police::G};
    r.jeu = {p.value(champ::jeu), QStringLiteral("grey25"), COUL_P, jeu};
    return r;
}

} // namespace rendu_grille_points
