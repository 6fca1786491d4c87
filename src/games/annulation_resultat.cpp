#include "games/annulation_resultat.h"

#include "common/Erreur.h"
#include "games/jeux_libres.h"

namespace annulation_resultat {

namespace {

// The fields a team carries from game to game, side A's (side B's at + 20),
// with its check-off and call marks, which go with it.
constexpr int CHAMPS_EQUIPE[] = {champ::numEqA, champ::nom1A,  champ::noms1a4A,    champ::payeA,
                                 champ::ref_au_tirageA, champ::rA, champ::appel_microA};

bool partie_existe(const tot_datac &tot, int cc, int tour, int y)
{
    return cc >= 0 && cc < tot.size() && tour >= 0 && tour < tot.at(cc).size() && y >= 0 && y < tot.at(cc).at(tour).size();
}

bool decide(const datac &g) { return !g.value(champ::rA).isEmpty() || !g.value(champ::rB).isEmpty(); }

int decalage_du_pion(int pion) { return pion % 2 == 0 ? 0 : champ::B; }

// The game a team on route `r` plays next, looking through a bye it is carried past.
const datac *prochaine_partie(const tot_datac &tot, const route &r)
{
    const datac *d = &tot.at(r.ligne).at(r.tour).at(r.pion / 2);
    if (r.pion % 2 == 0 && est_IMPAIR(*d))
        if (const auto suite = routage_resultat::route_de(tot, *d, champ::pionG))
            return &tot.at(suite->ligne).at(suite->tour).at(suite->pion / 2);
    return d;
}

void vide_jeu(datac &g)
{
    if (jeux_libres::jeu_de(g))
        g[champ::jeu] = QString();
}

// Takes team `eq` off the slot of `r` when it stands there; returns whether it did.
bool retire(tot_datac &tot, const route &r, const QString &eq, fichiers_datac::dico_cc_tour_t &parties)
{
    datac &d = tot[r.ligne][r.tour][r.pion / 2];
    const int decalage = decalage_du_pion(r.pion);
    if (d.value(champ::numEqA + decalage).trimmed() != eq)
        return false;
    for (int f : CHAMPS_EQUIPE)
        d[f + decalage] = QString();
    routage_resultat::note_partie(parties, r.ligne, r.tour, r.pion / 2);
    return true;
}

// Takes team `eq` out of the game route `r` sent it to, and out of the game
// beyond when that game is a bye it was carried through. `garde_jeu`: the
// lane of the game it leaves stays.
void retire_de_la_suite(tot_datac &tot, const route &r, const QString &eq, bool garde_jeu,
                        fichiers_datac::dico_cc_tour_t &parties)
{
    if (!retire(tot, r, eq, parties))
        return;
    datac &d = tot[r.ligne][r.tour][r.pion / 2];
    if (!garde_jeu)
        vide_jeu(d);
    if (r.pion % 2 != 0 || !est_IMPAIR(d))
        return;
    d[champ::rB] = QString();
    if (const auto suite = routage_resultat::route_de(tot, d, champ::pionG))
        if (retire(tot, *suite, eq, parties))
            vide_jeu(tot[suite->ligne][suite->tour][suite->pion / 2]);
}

} // namespace

bool voir_si_aval_resultat_non_valide(const tot_datac &tot, int cc, int tour, int y)
{
    const datac &g = tot.at(cc).at(tour).at(y);
    for (int pion : {champ::pionG, champ::pionP})
        if (const auto r = routage_resultat::route_de(tot, g, pion))
            if (decide(*prochaine_partie(tot, *r)))
                return false;
    return true;
}

bool annulable(const tot_datac &tot, int cc, int tour, int y)
{
    if (!partie_existe(tot, cc, tour, y))
        return false;
    const datac &g = tot.at(cc).at(tour).at(y);
    if (est_IMPAIR(g) || g.value(champ::rA).isEmpty())
        return false;
    try {
        return voir_si_aval_resultat_non_valide(tot, cc, tour, y);
    } catch (const CarreauError &) {
        return false;
    }
}

std::optional<position> jeu_pris_ailleurs(const tot_datac &tot, bool poules, const position &p)
{
    const std::optional<int> j = jeux_libres::jeu_de(tot.at(p.cc).at(p.tour).at(p.y));
    if (!j)
        return std::nullopt;
    // The same pool's game of the second round, drawn on the same lane, is
    // played after this one: it shares the lane without a conflict.
    const bool avec_meme_poule = poules && p.cc == 0 && p.tour == 0;
    const position meme_poule{0, 1, p.y};
    for (int cc = 0; cc < tot.size(); ++cc)
        for (int t = 0; t < tot.at(cc).size(); ++t)
            for (int y = 0; y < tot.at(cc).at(t).size(); ++y) {
                const position q{cc, t, y};
                const datac &g = tot.at(cc).at(t).at(y);
                if (q != p && !(avec_meme_poule && q == meme_poule) && !decide(g) && !est_IMPAIR(g) && jeux_libres::jeu_de(g) == j)
                    return q;
            }
    return std::nullopt;
}

std::optional<QString> IMPAIR_pointe_en_aval(const tot_datac &tot, int cc, int tour, int y)
{
    if (!partie_existe(tot, cc, tour, y))
        return std::nullopt;
    std::optional<route> r;
    try {
        r = routage_resultat::route_de(tot, tot.at(cc).at(tour).at(y), champ::pionG);
    } catch (const CarreauError &) {
        return std::nullopt;
    }
    if (!r || r->pion % 2 != 0)
        return std::nullopt;
    const datac &bye = tot.at(r->ligne).at(r->tour).at(r->pion / 2);
    if (!est_IMPAIR(bye) || bye.value(champ::payeA) != QStringLiteral("X"))
        return std::nullopt;
    return bye.value(champ::ref_au_tirageA);
}

resultat_annulation continue_efface_resultat(tot_datac &tot, const routage_resultat::contexte &ctx, int cc, int tour,
                                             int y)
{
    if (!annulable(tot, cc, tour, y))
        throw CarreauError(QStringLiteral("Ce résultat ne peut plus être annulé : une partie suivante est déjà jouée."));
    // Routes are read before anything changes, so that a broken one changes nothing.
    const datac avant = tot.at(cc).at(tour).at(y);
    const std::optional<route> rg = routage_resultat::route_de(tot, avant, champ::pionG);
    const std::optional<route> rp = routage_resultat::route_de(tot, avant, champ::pionP);
    const bool A_gagne = avant.value(champ::rA) == QStringLiteral("G");
    const QString gagnant = avant.value(champ::numEqA + (A_gagne ? 0 : champ::B)).trimmed();
    const QString perdant = avant.value(champ::numEqA + (A_gagne ? champ::B : 0)).trimmed();
    const bool poules_A = ctx.poules && cc == 0;
    const bool routes_poule1 = poules_A && tour == 0;

    resultat_annulation res;
    routage_resultat::note_partie(res.parties, cc, tour, y);
    datac &g = tot[cc][tour][y];
    for (int f : {champ::rA, champ::rB, champ::appel_microA, champ::appel_microB, champ::payeA, champ::payeB})
        g[f] = QString();

    if (rg) {
        retire_de_la_suite(tot, *rg, gagnant, routes_poule1, res.parties);
        saquet sac = !routes_poule1 && ctx.lecture_saquet ? ctx.lecture_saquet(cc, tour) : saquet();
        if (sac) {
            datac &h = tot[cc][tour][y];
            h[champ::pionG] = QStringLiteral("?");
            h[champ::y_G] = QString();
            h[champ::x_G] = QString();
            if (!sac->contains(*rg))
                sac->append(*rg);
            res.saquet = {{cc, tour}, *sac};
        }
    }
    if (rp)
        retire_de_la_suite(tot, *rp, perdant, poules_A && tour != 1, res.parties);
    return res;
}

} // namespace annulation_resultat
