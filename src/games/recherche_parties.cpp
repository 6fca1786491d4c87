/*
 * Searches the games of one round for a name, a team number or a lane, and answers the follow-up
 * questions the games window asks about what it found. init_list_pour_recherche_nom builds the
 * sorted hit list, and parmi_les_trouves tests a typed text against that list. cote_tient looks
 * for an exact value on one side of a game, and jeux_poule1 uses it to pick the pair of
 * first-round pool games to show. debut_pour places a game on the grid. Texts are compared on
 * their cle_recherche keys, not as typed.
 */
#include "games/recherche_parties.h"

#include "banks/cle_recherche.h"
#include "banks/ordre_noms.h"

#include <algorithm>

namespace recherche_parties {

QList<trouve> init_list_pour_recherche_nom(const tour_datac &tour, const QString &mot, mode m)
{
    QList<trouve> hits;
    // Names match on their base letters ("OE" finds "Œ", "ET" finds "É"),
    // both under the bank's character rule (a name of an earlier build, a paste).
    const QString T = cle_cherchee(mot);
    if (T.isEmpty())
        return hits;
    // A leading digit switches the names mode to team numbers; the lanes mode skips this test, so
    // lanes are searched whatever the text starts with.
    const bool numeros = m == mode::noms_ou_equipes && T.at(0).isDigit();
    QList<std::pair<int, int>> champs; // field, grid column
    if (m == mode::jeux)
        champs = {{champ::jeu, 7}};
    else if (numeros)
        champs = {{champ::numEqA, 2}, {champ::numEqB, 5}};
    else
        champs = {{champ::noms1a4A, 2}, {champ::noms1a4B, 5}};
    for (int y = 0; y < tour.size(); ++y)
        for (const auto &[f, colonne] : champs)
            for (const QString &morceau : tour.at(y).value(f).split(QLatin1Char(','))) {
                const QString p = morceau.trimmed();
                if (!cle_trouvee(cle_recherche(p), T))
                    continue;
                trouve h;
                h.y = y;
                h.colonne = colonne;
                bool ok = false;
                const int n = p.toInt(&ok);
                // A parsed number is kept only in the lanes or team-number searches; a piece that
                // fails toInt there, or any piece in the names search, stays a text hit.
                if (m == mode::jeux || numeros) {
                    h.nombre = ok;
                    h.n = n;
                }
                // The two blanks become part of texte, so both the sort and affiche see them.
                if (!h.nombre)
                    h.texte = QStringLiteral("  ") + p;
                hits.append(h);
            }
    // Numbers sort before texts, then by value, then by game index and column. For example, team 3
    // in game 5 column 2 sorts before team 3 in game 5 column 5, and after team 2 anywhere.
    std::stable_sort(hits.begin(), hits.end(), [](const trouve &a, const trouve &b) {
        if (a.nombre != b.nombre)
            return a.nombre;
        if (a.nombre ? a.n != b.n : a.texte != b.texte)
            return a.nombre ? a.n < b.n : compare_noms(a.texte, b.texte) < 0;
        return std::pair(a.y, a.colonne) < std::pair(b.y, b.colonne);
    });
    return hits;
}

int debut_pour(int y, int nb_parties, int nb_lignes)
{
    // With 20 games and 10 rows: y = 15 gives min(7, 10) = 7, so game 15 sits on the ninth row; y
    // = 3 gives 0; y = 19 gives min(11, 10) = 10, the last full page.
    return std::max(0, std::min(y - (nb_lignes - 2), nb_parties - nb_lignes));
}

bool parmi_les_trouves(const QList<trouve> &hits, const QString &mot)
{
    // Names match on their base letters ("OE" finds "Œ").
    const QString T = cle_recherche(mot).trimmed();
    for (const trouve &h : hits)
        if (cle_recherche(h.affiche()).trimmed() == T)
            return true;
    return false;
}

bool cote_tient(const datac &g, int d, const QString &mot)
{
    // Names match on their base letters ("OE" finds "Œ").
    const QString T = cle_recherche(mot).trimmed();
    if (T.isEmpty())
        return false;
    // Side B's fields sit at offset champ::B from side A's, so d must be 0 or champ::B.
    const int f = T.at(0).isDigit() ? champ::numEqA + d : champ::noms1a4A + d;
    for (const QString &morceau : g.value(f).split(QLatin1Char(',')))
        if (cle_recherche(morceau).trimmed() == T)
            return true;
    return false;
}

std::optional<QList<int>> jeux_poule1(const tour_datac &tour0, const QString &mot)
{
    for (const datac &g : tour0)
        if (cote_tient(g, 0, mot) || cote_tient(g, champ::B, mot)) {
            bool ok = false;
            const int p = g.value(champ::numPoule).trimmed().toInt(&ok);
            // Pool p needs game indexes 2(p - 1) and 2(p - 1) + 1 in the round; for example, p = 3
            // needs at least 6 games. The first matching game decides, even when its pool is
            // unreadable.
            if (!ok || p < 1 || 2 * p > tour0.size())
                return std::nullopt;
            return QList<int>{2 * (p - 1), 2 * (p - 1) + 1};
        }
    return std::nullopt;
}

} // namespace recherche_parties
