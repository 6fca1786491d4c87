/*
 * Gives lane numbers (jeu) to games that have both teams but no result yet. The free lanes are the
 * useful lanes not held by any undecided game in any letter or round, and each one given is drawn
 * at random from that pool and removed from it, so one call never gives the same lane twice.
 * recence_jeux_in_saquet_jeux fills games across every letter, while
 * verification_etat_saquet_jeux_et_garnit_jeu works on letter `b` only and first takes lanes back
 * from its undecided games that lack a team. Both return, per (letter, round), the indexes of the
 * games they changed.
 */
#include "points_window/jeux_points.h"

#include "common/Hasard.h"

#include <QSet>

namespace jeux_points {

namespace {

bool a_une_equipe(const datac &p, int offset) { return !p.value(champ::numEqA + offset).trimmed().isEmpty(); }

// Undecided: no score A and not a bye; such a game holds its lane even without teams.
bool indecise(const datac &p) { return p.value(champ::rA).trimmed().isEmpty() && !est_IMPAIR(p); }

// Lanes held by undecided games, in every letter and round.
QSet<int> jeux_tenus(const tot_datac &tot)
{
    QSet<int> tenus;
    for (const ligne_datac &ligne : tot)
        for (const tour_datac &tour : ligne)
            for (const datac &p : tour)
                if (indecise(p))
                    if (const std::optional<int> j = jeu_de(p))
                        tenus.insert(*j);
    return tenus;
}

QList<int> libres(const QList<int> &jeux_utiles, const QSet<int> &tenus)
{
    QList<int> l;
    // Lanes listed twice in jeux_utiles are kept once.
    for (int j : jeux_utiles)
        if (!tenus.contains(j) && !l.contains(j))
            l.append(j);
    return l;
}

int tire(QList<int> &libres)
{
    // `libres` must not be empty; both callers check first.
    const int i = Hasard::indiceFort(int(libres.size()));
    return libres.takeAt(i);
}

} // namespace

// One lane per game of letter A's first round plus one more: 5 games from lane 1 give lanes 1 to
// 6.
QList<int> calcul_list_nb_jeux_utiles(const tour_datac &premier_tour_A, int num_premier_jeu)
{
    QList<int> jeux;
    const int n = int(premier_tour_A.size());
    for (int i = 0; i < n; ++i)
        jeux.append(num_premier_jeu + i);
    jeux.append(num_premier_jeu + n);
    return jeux;
}

bool en_attente_avec_equipes(const datac &partie)
{
    return partie.value(champ::rA).trimmed().isEmpty() && a_une_equipe(partie, 0) && a_une_equipe(partie, champ::B)
           && !est_IMPAIR(partie);
}

std::optional<int> jeu_de(const datac &partie)
{
    bool ok = false;
    // An empty or non-numeric lane gives none, so that game holds no lane in jeux_tenus.
    const int j = partie.value(champ::jeu).trimmed().toInt(&ok);
    return ok ? std::optional<int>(j) : std::nullopt;
}

fichiers_datac::dico_cc_tour_t recence_jeux_in_saquet_jeux(tot_datac &tot, const QList<int> &jeux_utiles)
{
    fichiers_datac::dico_cc_tour_t changees;
    QList<int> l = libres(jeux_utiles, jeux_tenus(tot));
    for (int cc = 0; cc < tot.size(); ++cc)
        for (int t = 0; t < tot.at(cc).size(); ++t)
            for (int y = 0; y < tot.at(cc).at(t).size(); ++y) {
                datac &p = tot[cc][t][y];
                // Stops once the pool is empty; the remaining waiting games keep an empty lane.
                if (l.isEmpty())
                    return changees;
                // A game whose lane text is not empty, even text that is not a number, is left as
                // it is.
                if (!en_attente_avec_equipes(p) || !p.value(champ::jeu).trimmed().isEmpty())
                    continue;
                p[champ::jeu] = QString::number(tire(l));
                changees[{cc, t}].append(y);
            }
    return changees;
}

fichiers_datac::dico_cc_tour_t verification_etat_saquet_jeux_et_garnit_jeu(tot_datac &tot, int b,
                                                                          const QList<int> &jeux_utiles)
{
    fichiers_datac::dico_cc_tour_t changees;
    // A letter out of range changes nothing.
    if (b < 0 || b >= tot.size())
        return changees;
    // A game about to give its lane back does not hold it any more.
    for (int t = 0; t < tot.at(b).size(); ++t)
        for (int y = 0; y < tot.at(b).at(t).size(); ++y) {
            datac &p = tot[b][t][y];
            if (indecise(p) && (!a_une_equipe(p, 0) || !a_une_equipe(p, champ::B))
                && !p.value(champ::jeu).trimmed().isEmpty()) {
                p[champ::jeu] = QString();
                changees[{b, t}].append(y);
            }
        }
    // The pool is worked out after the clearing, so lanes just taken back can be given again.
    QList<int> l = libres(jeux_utiles, jeux_tenus(tot));
    for (int t = 0; t < tot.at(b).size(); ++t)
        for (int y = 0; y < tot.at(b).at(t).size(); ++y) {
            datac &p = tot[b][t][y];
            if (!en_attente_avec_equipes(p) || !p.value(champ::jeu).trimmed().isEmpty() || l.isEmpty())
                continue;
            p[champ::jeu] = QString::number(tire(l));
            changees[{b, t}].append(y);
        }
    return changees;
}

} // namespace jeux_points
