/*
 * Rules for the result of a game in the points window, applied to `datac` lines in memory. The
 * caller stores the lines and redraws. The keypad helpers (`nb_touches`, `touche_max`, `frappe`,
 * `est_refusee`) bound and parse the keys. The result writers fill the letters and scores through
 * `ecrit` and copy the score settings through `reglages`. The forfeit and bye-credit writers walk
 * letter A's rounds and return the games they changed.
 */
#include "points_window/resultats_points.h"

#include "points_window/etat_points.h"
#include "points_window/fichiers_points.h"

#include <algorithm>

namespace resultats_points {

namespace {

const QString G = QStringLiteral("G");
const QString P = QStringLiteral("P");
const QString E = QStringLiteral("E");
// The points keypad has at least 20 keys. A score to reach that is missing or unreadable counts as
// 13. The card display holds at most 5 digits.
constexpr int NB_TOUCHES_MIN = 20;
constexpr int SCORE_MAX_DEFAUT = 13;
constexpr int MAX_CHIFFRES_CARTES = 5;

QString num(int n) { return QString::number(n); }

// `offset` 0 reads side A's team field and `champ::B` reads side B's. A field holding only blanks
// counts as no team.
bool a_une_equipe(const datac &p, int offset) { return !p.value(champ::numEqA + offset).trimmed().isEmpty(); }

// Writes the result letter and score of each side. Callers pass "" to leave a score empty.
void ecrit(datac &p, const QString &rA, const QString &pointA, const QString &rB, const QString &pointB)
{
    p[champ::rA] = rA;
    p[champ::pointA] = pointA;
    p[champ::rB] = rB;
    p[champ::pointB] = pointB;
}

void reglages(datac &p, const QString &score_max, const QString &score_IMPAIR)
{
    p[champ::scoreMAX] = score_max;
    p[champ::scoreIMP] = score_IMPAIR;
}

} // namespace

Voie voie_du_clic(GenrePoints genre, bool phase_elimination, bool points_en_compte, const QString &texte_methode)
{
    // The mode is tested before the kind, so even a card game in the elimination phase, or with
    // scores not counted, is won by a click.
    if (phase_elimination || !points_en_compte)
        return Voie::Victoire_immediate;
    if (genre == GenrePoints::Jeu_de_cartes)
        return Voie::Cartes;
    return texte_methode == fichiers_points::METHODE_TEMPS_LIMITE ? Voie::Marathon : Voie::Gagnant_perdant;
}

bool partie_ouvrable(const datac &partie)
{
    // Both result letters must be blank after trimming, both teams present, and the game must not
    // be the bye.
    return partie.value(champ::rA).trimmed().isEmpty() && partie.value(champ::rB).trimmed().isEmpty()
           && a_une_equipe(partie, 0) && a_une_equipe(partie, champ::B) && !est_IMPAIR(partie);
}

// For example, a score to reach of 13 gives 20 keys (0 to 19), and 25 gives 26 keys (0 to 25).
int nb_touches(int score_max) { return std::max(NB_TOUCHES_MIN, score_max + 1); }

int touche_max(bool marathon, int score_max, bool un_cote_au_score_max)
{
    // With a score to reach of 13, the Marathon allows keys up to 13 until one side holds 13, then
    // up to 12. The other kinds always stop at 12.
    return marathon && !un_cote_au_score_max ? score_max : score_max - 1;
}

// An empty buffer is never refused.
bool est_refusee(const QString &tampon, int max) { return !tampon.isEmpty() && tampon.toInt() > max; }

std::optional<int> frappe(QString &tampon, int chiffre, int max)
{
    if (chiffre < 0 || chiffre > 9)
        return std::nullopt;
    // A refused number on show gives way to the next digit.
    const QString t = (est_refusee(tampon, max) ? QString() : tampon) + num(chiffre);
    const int v = t.toInt();
    if (v > max) {
        // No key holds it: it stays on show, and nothing is recorded.
        tampon = t;
        return std::nullopt;
    }
    // Zero is returned at once because no digit after a leading zero can make a new key. A value
    // whose tenfold exceeds `max` cannot grow any further.
    if (v == 0 || v * 10 > max) {
        tampon.clear();
        return v;
    }
    tampon = t;
    return std::nullopt;
}

int score_max_entier(const QString &score_max)
{
    bool ok = false;
    const int n = score_max.trimmed().toInt(&ok);
    // Text that is not a whole number, or that is 0 or negative, falls back to 13.
    return ok && n > 0 ? n : SCORE_MAX_DEFAUT;
}

void resultat_gagnant_perdant(datac &partie, bool gagnant_A, const QString &score_max, int n,
                              const QString &score_IMPAIR)
{
    // The winner's score is the score to reach exactly as given, and the loser's is `n`.
    if (gagnant_A)
        ecrit(partie, G, score_max, P, num(n));
    else
        ecrit(partie, P, num(n), G, score_max);
    reglages(partie, score_max, score_IMPAIR);
}

void victoire_immediate(datac &partie, bool gagnant_A)
{
    // The letters are written with both scores emptied.
    ecrit(partie, gagnant_A ? G : P, QString(), gagnant_A ? P : G, QString());
}

// Seven entries. `resultat_marathon` reads indexes 0 to 2 and `abandon_marathon` reads indexes 4
// and 6.
QList<int> table_pt_marathon_defaut() { return {5, 3, 2, 5, 5, 8, 13}; }

QList<int> table_pt_marathon(const std::optional<QList<int>> &stockee)
{
    // A stored table with 3 to 6 entries is kept. `abandon_marathon` then falls back to 13 and 5
    // through `value()` defaults.
    return stockee && stockee->size() >= 3 ? *stockee : table_pt_marathon_defaut();
}

void resultat_marathon(datac &p, int a, int b, int score_max, const QList<int> &table)
{
    QString rA = P, rB = P;
    int ptA = 0, ptB = 0;
    // A draw is tested first, so 13 to 13 is "E". Example with the default table: 13–7 gives A 5
    // points, 9–7 gives A 3, and 6–6 gives 2 each. The loser gets 0, and the scores are written as
    // keyed.
    if (a == b) {
        rA = rB = E;
        ptA = ptB = table.at(2);
    } else if (b == score_max) {
        rB = G;
        ptB = table.at(0);
    } else if (a == score_max) {
        rA = G;
        ptA = table.at(0);
    } else if (a > b) {
        rA = G;
        ptA = table.at(1);
    } else {
        rB = G;
        ptB = table.at(1);
    }
    ecrit(p, rA, num(a), rB, num(b));
    p[champ::ptA] = num(ptA);
    p[champ::ptB] = num(ptB);
}

resultat_abandon abandon_marathon(tot_datac &tot, int tour, int y, bool cote_A, const QList<int> &table,
                                  const QList<QStringList> &abandons)
{
    resultat_abandon r;
    ligne_datac &rounds = tot[0];
    // The number of the forfeiting team, read from the chosen side of game y in round `tour`.
    const QString equipe = rounds.at(tour).at(y).value(cote_A ? champ::numEqA : champ::numEqB).trimmed();
    const QString score_gagnant = num(table.value(6, 13));
    const QString pt_gagnant = num(table.value(4, 5));
    r.abandons = abandons;
    // One list per round is guaranteed, so `r.abandons[t]` is valid for each round walked.
    while (r.abandons.size() < rounds.size())
        r.abandons.append(QStringList());
    for (int t = tour; t < rounds.size(); ++t) {
        // The teams out before this forfeit, in this round.
        const QStringList deja = r.abandons.at(t);
        // The team is added once only, even if it is already listed for that round.
        if (!r.abandons[t].contains(equipe))
            r.abandons[t].append(equipe);
        tour_datac &parties = rounds[t];
        for (int i = 0; i < parties.size(); ++i) {
            datac &p = parties[i];
            // In the round of the forfeit the game under the keypad; later the team's game.
            const bool sur_A = t == tour ? i == y && cote_A : p.value(champ::numEqA).trimmed() == equipe;
            const bool sur_B = t == tour ? i == y && !cote_A : p.value(champ::numEqB).trimmed() == equipe;
            if (!sur_A && !sur_B)
                continue;
            const QString adversaire = p.value(sur_A ? champ::numEqB : champ::numEqA).trimmed();
            // The bye, or an opponent that forfeited earlier, gets no win: both sides lose 0 to 0
            // with 0 points.
            if (adversaire == IMPAIR || deja.contains(adversaire)) {
                ecrit(p, P, num(0), P, num(0));
                p[champ::ptA] = num(0);
                p[champ::ptB] = num(0);
            } else if (sur_A) {
                ecrit(p, P, num(0), G, score_gagnant);
                p[champ::ptA] = num(0);
                p[champ::ptB] = pt_gagnant;
            } else {
                ecrit(p, G, score_gagnant, P, num(0));
                p[champ::ptA] = pt_gagnant;
                p[champ::ptB] = num(0);
            }
            // Each game written is listed under key {0, t} for the store.
            r.parties[{0, t}].append(i);
            // Only the first matching game in a round is changed.
            break;
        }
    }
    return r;
}

bool resultat_cartes(datac &partie, int a, int b, const QString &score_max, const QString &score_IMPAIR)
{
    // Equal totals leave the line untouched; the caller shows the refusal.
    if (a == b)
        return false;
    // For example, 250 to 180 writes A "G" 250 and B "P" 180.
    ecrit(partie, a > b ? G : P, num(a), a > b ? P : G, num(b));
    reglages(partie, score_max, score_IMPAIR);
    return true;
}

QString ajoute_chiffre(const QString &affichage, int chiffre)
{
    if (affichage.size() >= MAX_CHIFFRES_CARTES || chiffre < 0 || chiffre > 9)
        return affichage;
    // Passing through `toInt` drops a leading zero: "0" followed by 5 gives "5". Digits after the
    // fifth are ignored.
    return num((affichage + num(chiffre)).toInt());
}

fichiers_datac::dico_cc_tour_t credit_IMPAIR_cartes(tot_datac &tot, int tour, int credit, const QString &score_max,
                                                     const QString &score_IMPAIR)
{
    fichiers_datac::dico_cc_tour_t changees;
    // An empty store changes nothing and returns an empty map.
    if (tot.isEmpty())
        return changees;
    for (int t = std::max(0, tour); t < tot.at(0).size(); ++t) {
        tour_datac &parties = tot[0][t];
        for (int i = 0; i < parties.size(); ++i) {
            if (!est_IMPAIR(parties.at(i)))
                continue;
            // Every bye from round `tour` on is rewritten and listed, even one that already held
            // this credit.
            ecrit(parties[i], G, num(credit), P, QString());
            reglages(parties[i], score_max, score_IMPAIR);
            changees[{0, t}].append(i);
        }
    }
    return changees;
}

} // namespace resultats_points
