/*
 * Records the result of one clicked game and moves both teams on through the game lines held in
 * memory. continue_clic_case checks the game and picks the winner's route: first-pool routes from
 * the context, a slot drawn from the round's bag, or the route the game already holds. It then
 * writes G and P and passes the winner, then the loser, through place and joue_IMPAIR. Every game
 * line touched is noted in the returned map, and a bag drawn from is returned in its new state;
 * nothing is written to disk here.
 */
#include "games/routage_resultat.h"

#include "common/Erreur.h"
#include "games/navigation_parties.h"
#include "games/tirage_saquet.h"

namespace routage_resultat {

namespace {

// The marks stored in rA and rB: the winner's side gets G, the loser's side P.
const QString G = QStringLiteral("G");
const QString P = QStringLiteral("P");

// The fields a team carries from game to game, side A's (side B's at + 20).
constexpr int CHAMPS_EQUIPE[] = {champ::numEqA, champ::nom1A, champ::noms1a4A, champ::ref_au_tirageA};

// The four team fields of one side, in CHAMPS_EQUIPE order; place writes them back in that same
// order, so equipe must keep this size.
QStringList valeurs_equipe(const datac &g, int decalage)
{
    QStringList v;
    for (int f : CHAMPS_EQUIPE)
        v.append(g.value(f + decalage));
    return v;
}

// A blank or "?" route field means no route yet, so route_de returns none instead of parsing it.
bool sans_route(const QString &pion)
{
    const QString p = pion.trimmed();
    return p.isEmpty() || p == QStringLiteral("?");
}

// A route fills three consecutive fields from pion: slot, line, round.
void ecrit_route(datac &g, int pion, const route &r)
{
    g[pion] = QString::number(r.pion);
    g[pion + 1] = QString::number(r.ligne);
    g[pion + 2] = QString::number(r.tour);
}

// Puts a team on the slot of `r`; a slot that holds another team is refused.
void place(tot_datac &tot, const route &r, const QStringList &equipe, fichiers_datac::dico_cc_tour_t &parties)
{
    // Slots count sides: slot 5 is side B of game index 2 (5 / 2 = 2, odd).
    datac &dest = tot[r.ligne][r.tour][r.pion / 2];
    const int decalage = r.pion % 2 == 0 ? 0 : champ::B;
    const QString occupant = dest.value(champ::numEqA + decalage).trimmed();
    // The same team number already on the slot is accepted; only a different team is refused.
    if (!occupant.isEmpty() && occupant != equipe.first().trimmed())
        throw CarreauError(QStringLiteral("La place de l'équipe %1 (ligne %2, %3e tour, partie %4) est déjà prise "
                                          "par l'équipe %5 : le résultat n'est pas enregistré.")
                               .arg(equipe.first().trimmed(), LETTRES().value(r.ligne))
                               .arg(r.tour + 1)
                               .arg(r.pion / 2 + 1)
                               .arg(occupant));
    for (int k = 0; k < equipe.size(); ++k)
        dest[CHAMPS_EQUIPE[k] + decalage] = equipe.at(k);
    note_partie(parties, r.ligne, r.tour, r.pion / 2);
}

// A team placed on side A of a bye game wins it at once and goes on to that
// game's own winner route (one step).
void joue_IMPAIR(tot_datac &tot, const route &r, const QStringList &equipe, fichiers_datac::dico_cc_tour_t &parties)
{
    // Only side A of a bye plays at once; a team landing on side B, or on an ordinary game, waits
    // there.
    if (r.pion % 2 != 0 || !est_IMPAIR(tot.at(r.ligne).at(r.tour).at(r.pion / 2)))
        return;
    datac &bye = tot[r.ligne][r.tour][r.pion / 2];
    bye[champ::rA] = G;
    bye[champ::rB] = P;
    // The bye's own winner route is followed one step only, since place is called and not
    // joue_IMPAIR again.
    const std::optional<route> suite = route_de(tot, bye, champ::pionG);
    if (!suite)
        throw CarreauError(QStringLiteral("La partie contre IMPAIR (ligne %1, %2e tour) ne mène nulle part : "
                                          "le résultat n'est pas enregistré.")
                               .arg(LETTRES().value(r.ligne))
                               .arg(r.tour + 1));
    place(tot, *suite, equipe, parties);
}

} // namespace

void note_partie(fichiers_datac::dico_cc_tour_t &parties, int cc, int tour, int y)
{
    // operator[] creates the (line, round) entry on first use; the check keeps each game index
    // once.
    QList<int> &ys = parties[{cc, tour}];
    if (!ys.contains(y))
        ys.append(y);
}

std::optional<route> route_de(const tot_datac &tot, const datac &partie, int pion)
{
    if (sans_route(partie.value(pion)))
        return std::nullopt;
    bool ok1 = false, ok2 = false, ok3 = false;
    const route r{partie.value(pion).trimmed().toInt(&ok1), partie.value(pion + 1).trimmed().toInt(&ok2),
                  partie.value(pion + 2).trimmed().toInt(&ok3)};
    // All three fields must parse and name an existing game: slot 7 in a round of 3 games fails,
    // because 7 / 2 = 3 is past the last index.
    const bool existe = ok1 && ok2 && ok3 && r.pion >= 0 && r.ligne >= 0 && r.ligne < tot.size() && r.tour >= 0
                        && r.tour < tot.at(r.ligne).size() && r.pion / 2 < tot.at(r.ligne).at(r.tour).size();
    if (!existe)
        throw CarreauError(QStringLiteral("La route %1, %2, %3 ne mène à aucune partie : le résultat n'est pas "
                                          "enregistré.")
                               .arg(partie.value(pion), partie.value(pion + 1), partie.value(pion + 2)));
    return r;
}

resultat_clic continue_clic_case(tot_datac &tot, const contexte &ctx, int cc, int tour, int y, bool cote_A)
{
    // Out-of-range coordinates return a default result, whose enregistre is false.
    if (cc < 0 || cc >= tot.size() || tour < 0 || tour >= tot.at(cc).size() || y < 0 || y >= tot.at(cc).at(tour).size())
        return {};
    {
        const datac &g = tot.at(cc).at(tour).at(y);
        // rA and rB are tested untrimmed, so a result field holding only blanks already counts as
        // decided.
        if (g.value(champ::numEqA).trimmed().isEmpty() || g.value(champ::numEqB).trimmed().isEmpty() || est_IMPAIR(g)
            || !g.value(champ::rA).isEmpty() || !g.value(champ::rB).isEmpty())
            return {};
    }
    resultat_clic res;
    res.enregistre = true;
    note_partie(res.parties, cc, tour, y);

    // A copy taken before any change: team values and the original winner route are read from it
    // after the live game is rewritten.
    const datac avant = tot.at(cc).at(tour).at(y);
    const QStringList gagnant = valeurs_equipe(avant, cote_A ? 0 : champ::B);
    const QStringList perdant = valeurs_equipe(avant, cote_A ? champ::B : 0);
    const auto ecrit_resultat = [&] {
        datac &g = tot[cc][tour][y];
        g[champ::rA] = cote_A ? G : P;
        g[champ::rB] = cote_A ? P : G;
    };

    // In a line's last round only the result is written: the winner is not routed and the loser
    // route is not followed.
    if (tour == tot.at(cc).size() - 1) {
        ecrit_resultat();
        return res;
    }

    // The winner's route.
    std::optional<route> rg;
    // First-pool routes apply only to a game with a full seven-text entry; the bag is then not
    // read.
    const bool routes_poule1 =
        ctx.poules && cc == 0 && tour == 0 && y < ctx.routes_poule1.size() && ctx.routes_poule1.at(y).size() == 7;
    saquet sac = !routes_poule1 && ctx.lecture_saquet ? ctx.lecture_saquet(cc, tour) : saquet();
    if (routes_poule1) {
        const QStringList &e = ctx.routes_poule1.at(y);
        datac &g = tot[cc][tour][y];
        // Entries 0 to 2 fill the winner route, entries 4 to 6 fill pionG + 4 to pionG + 6, and
        // entry 3 is left as it is in the game.
        for (int k : {0, 1, 2})
            g[champ::pionG + k] = e.at(k);
        for (int k : {4, 5, 6})
            g[champ::pionG + k] = e.at(k);
        rg = route_de(tot, g, champ::pionG);
    } else if (sac && !sac->isEmpty() && sans_route(avant.value(champ::pionG))) {
        // A slot is drawn only when the bag has slots and the game has no winner route yet.
        const int attendus = navigation_parties::calcul_nb_resultats_attendus(tot.at(cc).at(tour)).attendus;
        const std::optional<int> i = tirage_saquet::tire_au_saquet_pionG(
            *sac, tirage_saquet::triple_IMPAIR(tot.at(cc), cc, tour + 1), gagnant.first(),
            tirage_saquet::init_list_deja_IMPAIR(tot.at(cc)), attendus);
        // The drawn slot is written into the game and removed from the bag, and the shortened bag
        // is returned for the caller to store.
        ecrit_route(tot[cc][tour][y], champ::pionG, sac->at(*i));
        sac->removeAt(*i);
        res.saquet = {{cc, tour}, *sac};
        // Read back from the live game, because avant still holds the empty winner fields.
        rg = route_de(tot, tot.at(cc).at(tour).at(y), champ::pionG);
    } else {
        rg = route_de(tot, avant, champ::pionG);
    }
    if (!rg)
        throw CarreauError(QStringLiteral("Aucune place n'est libre pour le gagnant de la partie %1 (ligne %2, %3e "
                                          "tour) : le résultat n'est pas enregistré.")
                               .arg(y + 1)
                               .arg(LETTRES().value(cc))
                               .arg(tour + 1));
    // The result is written only once a winner route exists, so a missing route throws before the
    // game's result fields change.
    ecrit_resultat();
    place(tot, *rg, gagnant, res.parties);
    joue_IMPAIR(tot, *rg, gagnant, res.parties);

    // The loser's route: "" means the loser is out.
    if (const std::optional<route> rp = route_de(tot, tot.at(cc).at(tour).at(y), champ::pionP)) {
        // The loser route comes from the live game, which may hold first-pool fields just copied
        // in.
        place(tot, *rp, perdant, res.parties);
        joue_IMPAIR(tot, *rp, perdant, res.parties);
    }
    return res;
}

} // namespace routage_resultat
