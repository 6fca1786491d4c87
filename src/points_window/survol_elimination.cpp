/*
 * Finds, for the winning side of a decided knock-out game, the game its route leads to and the
 * opponent's text there, then builds the label naming the letter, the round title and the lane.
 * The pionG, y_G and x_G fields of the game line give the slot, the letter and the round reached.
 * Every lookup goes through partie, so a route that points outside the stored games yields no
 * answer.
 */
#include "points_window/survol_elimination.h"

#include "points_window/elimination_points.h"

namespace survol_elimination {

namespace {

// Returns null for any index outside tot, so routes read back from text need no range checks of
// their own.
const datac *partie(const tot_datac &tot, int cc, int tour, int y)
{
    if (cc < 0 || cc >= tot.size() || tour < 0 || tour >= tot.at(cc).size() || y < 0 || y >= tot.at(cc).at(tour).size())
        return nullptr;
    return &tot.at(cc).at(tour).at(y);
}

// Empty for text that is not a whole number or is negative: " 7 " gives 7, while "-1" and "x" give
// nothing.
std::optional<int> nombre(const QString &texte)
{
    bool ok = false;
    const int n = texte.trimmed().toInt(&ok);
    return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
}

QString titre(const QList<QStringList> &titres, int cc, int tour)
{
    const QString t = titres.value(cc).value(tour);
    return t.isEmpty() ? QStringLiteral("Tour n° %1").arg(tour + 1) : t;
}

} // namespace

std::optional<Adversaire> recherche_adversaire(const tot_datac &tot, const QList<QStringList> &titres,
                                               bool jeux_numerotes, int cc, int tour, int y, bool cote_A, int tme)
{
    const datac *g = partie(tot, cc, tour, y);
    if (!g || !elimination_points::tour_knock_out(cc, tour, tme) || (!cote_A && est_IMPAIR(*g))
        || g->value(champ::rA + (cote_A ? 0 : champ::B)) != QStringLiteral("G"))
        return std::nullopt;
    const std::optional<int> pion = nombre(g->value(champ::pionG));
    const std::optional<int> cs = nombre(g->value(champ::y_G));
    const std::optional<int> ts = nombre(g->value(champ::x_G));
    if (!pion || !cs || !ts)
        return std::nullopt;
    // Each game holds two slots. Slot 5 lands in game 2 of round ts of letter cs, and being odd it
    // meets side A's text there; slot 4 meets side B's.
    const datac *dest = partie(tot, *cs, *ts, *pion / 2);
    if (!dest)
        return std::nullopt;
    QString adversaire = dest->value(*pion % 2 == 0 ? champ::ref_au_tirageB : champ::ref_au_tirageA);
    int t_titre = *ts;
    const datac *jeu_de = dest;
    const datac *apres = nullptr;
    bool mot_IMPAIR = adversaire.trimmed() == IMPAIR;
    // A side A that lands against a bye meets side B of game 0 of the next round. A side A that
    // won a bye game meets side B of game 0 of the round after the hovered one. The title follows
    // that round.
    if (cote_A && mot_IMPAIR) {
        apres = partie(tot, *cs, *ts + 1, 0);
        t_titre = *ts + 1;
    } else if (cote_A && est_IMPAIR(*g)) {
        apres = partie(tot, *cs, tour + 1, 0);
        t_titre = tour + 1;
    }
    if (apres) {
        adversaire = (mot_IMPAIR ? QStringLiteral("(IMPAIR) ") : QString()) + apres->value(champ::ref_au_tirageB);
        jeu_de = apres;
        mot_IMPAIR = false;
    } else if (mot_IMPAIR) {
        adversaire = IMPAIR;
    }
    Adversaire a;
    a.adversaire = adversaire;
    a.complement = LETTRES().value(*cs) + QStringLiteral("- ") + titre(titres, *cs, t_titre) + QLatin1Char(' ');
    const QString jeu = jeu_de->value(champ::jeu).trimmed();
    // A lane is shown only when lanes are numbered, the opponent is not a bye, and the stored lane
    // is a single value with no dash.
    if (jeux_numerotes && !mot_IMPAIR && !jeu.isEmpty() && !jeu.contains(QLatin1Char('-'))) {
        a.complement += QStringLiteral("Jeu");
        a.jeu = jeu;
    }
    return a;
}

} // namespace survol_elimination
