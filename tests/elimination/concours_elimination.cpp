/*
 * Builds small score-to-reach competitions for tests and checks every continuation into
 * direct-elimination brackets. `joue` draws the teams and numbers the lanes of round 0. It makes
 * side A win the played rounds, stores line A and ranks the teams with `classement`. `choix` cuts
 * that ranking into consecutive bracket groups to fill a suite_elimination::Choix.
 * `continuation_valide` compares a produced continuation with the Concours and Choix it came from,
 * using `rencontres` for the pairs of the last points round, so `joue` must run before `choix`,
 * and both before the check.
 */
#include "elimination/concours_elimination.h"
#include "common/ValueFile.h"

#include "points_window/concours_points.h"
#include "rankings/choix_tableaux_ABC.h"
#include "points_window/jeux_points.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"

#include <QMap>

namespace concours_elimination {

namespace {

// Trims, then parses; text that is not an integer, such as a name, gives no value rather than 0,
// so callers can tell a team number from an empty or bye side.
std::optional<int> numero(const QString &texte)
{
    bool ok = false;
    const int n = texte.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Orders the two numbers so (5, 2) and (2, 5) both give (2, 5), letting set lookups ignore which
// side a team played.
QPair<int, int> paire(int x, int y) { return {std::min(x, y), std::max(x, y)}; }

// Slot key "pion@tour", e.g. pion 3 in round 2 gives "3@2"; open slots and bag routes are compared
// as these strings.
QString cle(int pion, int tour) { return QStringLiteral("%1@%2").arg(pion).arg(tour); }

} // namespace

Concours joue(const QString &P, int nb, int tour_max, int premier)
{
    Concours c;
    // Only the drawn rounds are kept from the draw result.
    c.tot = concours_points::tire(P, concours_points::X_POINTS, nb).tot;
    c.tour_max = tour_max;
    // Stored under P so that code reading num_premier_jeu.pickle sees the same first lane that is
    // written into the games below.
    ValueFile::write(P + QStringLiteral("/num_premier_jeu.pickle"), premier);
    // Only round 0 gets lanes: game y takes premier + y, e.g. premier 1 gives 1, 2, 3…; a bye is
    // skipped but still uses up its index, so its number is left out.
    for (tour_datac &tour : c.tot[0])
        for (int y = 0; y < tour.size(); ++y)
            if (!est_IMPAIR(tour.at(y)))
                tour[y][champ::jeu] = QString::number(premier + y);
    // Results go to rounds 0 to tour_max inclusive, bounded by the rounds actually drawn, so the
    // round after the last played one is filled when it exists.
    for (int t = 0; t <= tour_max && t < c.tot.at(0).size(); ++t)
        for (datac &p : c.tot[0][t])
            if (!est_IMPAIR(p)) {
                // Every game is a 13 to 5 win for side A.
                p[champ::rA] = QStringLiteral("G");
                p[champ::pointA] = QStringLiteral("13");
                p[champ::rB] = QStringLiteral("P");
                p[champ::pointB] = QStringLiteral("5");
            }
    // Only line A is stored.
    GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(P).enregistre_tous_les_datac(c.tot.at(0));
    c.classement = classement(c.tot.at(0), tour_max);
    return c;
}

// Reads round tour_max - 1, so tour_max must be at least 1. The two teams of each game go in side
// order, and the bye team goes last, e.g. games 3–8, 1–5 and bye 6 give [3, 8, 1, 5, 6].
QList<int> classement(const ligne_datac &A, int tour_max)
{
    QList<int> l;
    std::optional<int> exempt;
    for (const datac &p : A.at(tour_max - 1)) {
        if (est_IMPAIR(p)) {
            exempt = numero(p.at(champ::numEqA));
            continue;
        }
        // Both sides are dereferenced: every non-bye game of that round must carry numeric team
        // numbers.
        l << *numero(p.at(champ::numEqA)) << *numero(p.at(champ::numEqB));
    }
    if (exempt)
        l.append(*exempt);
    return l;
}

QList<QPair<int, int>> tours(int n, std::optional<int> cadrage)
{
    // With a cadrage the rounds come from rounds_avec_cadrage, otherwise from calcul_nb_nb_suite.
    return cadrage ? choix_tableaux_ABC::rounds_avec_cadrage(n, *cadrage) : choix_tableaux_ABC::calcul_nb_nb_suite(n);
}

suite_elimination::Choix choix(const Concours &c, const QList<int> &nbs, const QList<std::optional<int>> &cadrages)
{
    // One colour per bracket A, B, C; teams outside every bracket get grey15 below.
    static const QStringList couleurs{"blue", "ivory", "red"};
    suite_elimination::Choix ch;
    ch.tour_max = c.tour_max;
    ch.list_Eq_affichees = c.classement;
    int debut = 0;
    // Always three passes, so list_i_cadrage and list_nbA_nbB_nbC both end with three entries
    // while tot_list_nb_nb has only as many as nbs.
    for (int b = 0; b < 3; ++b) {
        // value() gives nullopt past the end, so a short or empty cadrages list means no cadrage.
        const std::optional<int> cadrage = cadrages.value(b);
        ch.list_i_cadrage.append(cadrage);
        if (b >= nbs.size()) {
            ch.list_nbA_nbB_nbC.append(std::nullopt);
            continue;
        }
        ch.list_nbA_nbB_nbC.append(nbs.at(b));
        ch.tot_list_nb_nb.append(tours(nbs.at(b), cadrage));
        // Each bracket takes the next slice of the ranking, e.g. 10 teams with nbs {4, 4}: teams
        // 0–3 blue, 4–7 ivory, and 8–9 grey15 by the loop below.
        for (int e : c.classement.mid(debut, nbs.at(b)))
            ch.dico_list_repere_Eq_fg.insert(e, couleurs.at(b));
        debut += nbs.at(b);
    }
    for (int e : c.classement.mid(debut))
        ch.dico_list_repere_Eq_fg.insert(e, QStringLiteral("grey15"));
    return ch;
}

QSet<QPair<int, int>> rencontres(const tour_datac &tour)
{
    QSet<QPair<int, int>> s;
    // Bye games are skipped; the other pairs are normalised by paire.
    for (const datac &p : tour)
        if (!est_IMPAIR(p))
            s.insert(paire(*numero(p.at(champ::numEqA)), *numero(p.at(champ::numEqB))));
    return s;
}

::testing::AssertionResult continuation_valide(const Concours &c, const suite_elimination::Choix &choix,
                                               const tot_datac &lignes, const QList<QList<QList<route>>> &saquets,
                                               const QList<QList<int>> &jeux_reserves, int num_premier_jeu,
                                               bool sans_revanche)
{
    using namespace champ;
    const int tm = c.tour_max;
    const auto echec = [](const QString &m) { return ::testing::AssertionFailure() << m.toStdString(); };
    // Exactly three lines, with line A holding at least the tour_max points rounds.
    if (lignes.size() != 3 || lignes.at(0).size() < tm)
        return echec("trois lignes attendues, la ligne A avec ses tours aux points");
    for (int t = 0; t < tm; ++t) {
        if (lignes.at(0).at(t).size() != c.tot.at(0).at(t).size())
            return echec(QStringLiteral("tour aux points %1 changé").arg(t));
        for (int y = 0; y < c.tot.at(0).at(t).size(); ++y) {
            datac avant = c.tot.at(0).at(t).at(y), apres = lignes.at(0).at(t).at(y);
            // In the last points round the six entry-slot fields are cleared on both copies, since
            // the continuation writes entry slots there; every other field must stay as drawn.
            if (t == tm - 1)
                for (int f : {pionG, y_G, x_G, pionP, y_P, x_P})
                    avant[f] = apres[f] = QString();
            if (avant != apres)
                return echec(QStringLiteral("partie %1 du tour aux points %2 changée").arg(y).arg(t));
        }
    }
    // Lanes usable from round 0 and the first lane; every bracket lane must be among them.
    const QList<int> utiles = jeux_points::calcul_list_nb_jeux_utiles(c.tot.at(0).at(0), num_premier_jeu);
    // Pairs met in the last points round, for the rematch check.
    const QSet<QPair<int, int>> deja = rencontres(c.tot.at(0).at(tm - 1));
    // Shared across the three brackets, so no lane may serve two brackets or two games.
    QSet<int> jeux_donnes;
    // Walks the ranking the same way `choix` does, so each bracket's teams are the same slice.
    int debut = 0;
    for (int b = 0; b < 3; ++b) {
        const std::optional<int> n = choix.list_nbA_nbB_nbC.value(b);
        // An unchosen bracket must leave its line empty.
        if (!n) {
            if (!lignes.at(b).isEmpty())
                return echec(QStringLiteral("tableau %1 non choisi mais rempli").arg(b));
            continue;
        }
        const QList<int> equipes = choix.list_Eq_affichees.mid(debut, *n);
        debut += *n;
        // Bracket A's rounds follow the points rounds on line A, while B and C start at index 0;
        // e.g. with tm 3, bracket A's first round is at index 3.
        const int alfa = b == 0 ? tm : 0;
        // The first number of each pair is the game count of that round.
        const QList<QPair<int, int>> R = choix.tot_list_nb_nb.at(b);
        const ligne_datac &ligne = lignes.at(b);
        if (ligne.size() != alfa + R.size())
            return echec(QStringLiteral("tableau %1 : %2 tours").arg(b).arg(ligne.size()));
        for (int x = 0; x < R.size(); ++x) {
            if (ligne.at(alfa + x).size() != R.at(x).first)
                return echec(QStringLiteral("tableau %1, tour %2 : %3 parties").arg(b).arg(x).arg(ligne.at(alfa + x).size()));
            for (const datac &p : ligne.at(alfa + x))
                if (p.size() != NB_POINTS)
                    return echec("partie de longueur inattendue");
        }

        // Entry slots: recorded in the last points round, where the team stands.
        QMap<int, route> entree;
        // A side with an empty pion field has no entry slot; the field after it must equal b, so
        // only slots of this bracket count.
        for (const datac &p : lignes.at(0).at(tm - 1))
            for (int cote : {0, int(B)}) {
                // Side A's slot starts at pionG, side B's at pionP, and cote shifts numEqA to the
                // matching team number.
                const int f = cote == 0 ? pionG : pionP;
                if (p.at(f).isEmpty() || p.at(f + 1).toInt() != b)
                    continue;
                const int eq = *numero(p.at(numEqA + cote));
                // A team may have only one entry slot in this bracket.
                if (entree.contains(eq))
                    return echec(QStringLiteral("équipe %1 deux fois").arg(eq));
                entree.insert(eq, {p.at(f).toInt(), p.at(f + 1).toInt(), p.at(f + 2).toInt()});
            }
        // The placed teams must equal the bracket's slice, with nobody missing and nobody extra.
        if (QSet<int>(equipes.cbegin(), equipes.cend()) != QSet<int>(entree.keyBegin(), entree.keyEnd()))
            return echec(QStringLiteral("tableau %1 : équipes placées différentes des équipes du tableau").arg(b));
        // Counts how often each numeric team number appears in the bracket's rounds.
        QMap<int, int> vues;
        for (int x = 0; x < R.size(); ++x)
            for (const datac &p : ligne.at(alfa + x))
                for (int cote : {0, int(B)})
                    if (const auto eq = numero(p.at(numEqA + cote)))
                        ++vues[*eq];
        for (auto it = entree.cbegin(); it != entree.cend(); ++it) {
            const route &r = it.value();
            // The route must point inside the bracket: pion / 2 is the game and an odd pion is
            // side B, e.g. pion 5 is game 2, side B, and that side must hold the team.
            if (r.tour < alfa || r.tour >= ligne.size() || r.pion / 2 >= ligne.at(r.tour).size()
                || numero(ligne.at(r.tour).at(r.pion / 2).at(numEqA + (r.pion % 2 ? B : 0))) != it.key())
                return echec(QStringLiteral("équipe %1 absente de sa place d'entrée").arg(it.key()));
            const datac &place = ligne.at(r.tour).at(r.pion / 2);
            // A team whose entry game is a bye must appear twice in the bracket, any other team
            // exactly once.
            if (vues.value(it.key()) != (est_IMPAIR(place) ? 2 : 1))
                return echec(QStringLiteral("équipe %1 vue %2 fois").arg(it.key()).arg(vues.value(it.key())));
        }

        // The bags hold exactly the open slots.
        QSet<QString> ouverts, dans_sacs;
        // Open slots are the empty sides from round 1 on. Side A of game 0 is not open when the
        // previous round's pair is uneven.
        for (int x = 1; x < R.size(); ++x)
            for (int y = 0; y < ligne.at(alfa + x).size(); ++y) {
                const datac &p = ligne.at(alfa + x).at(y);
                if (p.at(numEqA).isEmpty() && !(y == 0 && R.at(x - 1).first != R.at(x - 1).second))
                    ouverts.insert(cle(2 * y, alfa + x));
                if (p.at(numEqB).isEmpty())
                    ouverts.insert(cle(2 * y + 1, alfa + x));
            }
        // One bag per round after the first.
        if (saquets.value(b).size() != R.size() - 1)
            return echec(QStringLiteral("tableau %1 : %2 sacs").arg(b).arg(saquets.value(b).size()));
        for (const QList<route> &sac : saquets.at(b))
            for (const route &r : sac) {
                const QString k = cle(r.pion, r.tour);
                // Each route must belong to bracket b and name a slot not already bagged.
                if (r.ligne != b || dans_sacs.contains(k))
                    return echec(QStringLiteral("tableau %1 : place %2 deux fois ou d'une autre ligne").arg(b).arg(k));
                dans_sacs.insert(k);
            }
        // The bags must hold exactly the open slots, no more and no fewer.
        if (ouverts != dans_sacs)
            return echec(QStringLiteral("tableau %1 : les sacs ne sont pas les places libres").arg(b));

        // Lanes.
        for (int x = 0; x < R.size(); ++x)
            for (const datac &p : ligne.at(alfa + x)) {
                const QString lane = p.at(champ::jeu);
                if (est_IMPAIR(p)) {
                    // A bye carries the exact dash string as its lane, never a number.
                    if (lane != "-------")
                        return echec("exempt sans ses sept tirets");
                    continue;
                }
                // True only when both teams of the game are known.
                const bool deux = !p.at(numEqA).isEmpty() && !p.at(numEqB).isEmpty();
                if (lane.isEmpty()) {
                    // A missing lane fails in round 0, and in round 1 for a two-team game when the
                    // cadrage is 0; elsewhere it is allowed.
                    if (x == 0 || (x == 1 && deux && choix.list_i_cadrage.value(b) == 0))
                        return echec(QStringLiteral("tableau %1, tour %2 : partie sans jeu").arg(b).arg(x));
                    continue;
                }
                const int j = lane.toInt();
                // A lane must be usable, reserved for this bracket and not given before in any
                // bracket.
                if (!utiles.contains(j) || !jeux_reserves.value(b).contains(j) || jeux_donnes.contains(j))
                    return echec(QStringLiteral("jeu %1 hors des jeux utiles, du tableau ou donné deux fois").arg(j));
                jeux_donnes.insert(j);
                // Only with sans_revanche, in brackets of four teams or more, and for games with
                // both teams: a pair from the last points round must not meet again.
                if (sans_revanche && *n >= 4 && deux && deja.contains(paire(*numero(p.at(numEqA)), *numero(p.at(numEqB)))))
                    return echec(QStringLiteral("revanche %1 - %2").arg(p.at(numEqA), p.at(numEqB)));
            }
    }
    return ::testing::AssertionSuccess();
}

} // namespace concours_elimination
