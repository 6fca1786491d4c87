/*
 * Builds the course diagram as plain shapes. calcul_nbnb and calcul_nbEq reduce a drawn structure
 * to game counts per round and a starting team count, and famille_de and cas_de pick the layout
 * family and the loser-arrow case. construit turns these into a Figure. Geometrie, shared by every
 * drawing step, maps a line and a round to pixel positions and checks them against the counts.
 * construit writes each line's headers and hands the line to ronds_de_ligne for its circles and
 * blue arrows, then adds the pool bracket, the violet loser arrows of fleches_du_cas and the
 * footer texts.
 */
#include "games/figurine_synoptique.h"

#include <optional>

namespace figurine_synoptique {

namespace {

// Radius of every round circle; the ticks, the arrow ends and the lowered cadrage and rattrapage
// circles are all offset by multiples of it.
constexpr double r = 6;
const QString BLEU = QStringLiteral("blue");
const QString VIOLET = QStringLiteral("violet");
const QString GRIS = QStringLiteral("grey10");

struct Geometrie
{
    Famille f;
    int pasH = 0;
    int pasV = 0;
    const jeux_par_tour *nbnb = nullptr;
    double axe(int ligne) const { return 70 + pasV * ligne; }
    double cx(int ligne, int x) const
    {
        // With pools, line B starts one step to the right, so its round 0 lines up under line A's
        // round 1.
        const double X0 = f == Famille::avec_Poules && ligne == 1 ? 100 + pasH : 100;
        return X0 + pasH * x;
    }
    bool existe(int ligne, int x) const
    {
        // False for any line or round outside nbnb, so a case's arrows can name rounds that a
        // smaller draw lacks.
        return ligne >= 0 && ligne < nbnb->size() && x >= 0 && x < nbnb->at(ligne).size();
    }
};

// Rounds from 16 on get no label. With pools, line A's first three rounds are the two series and
// the barrage, and numbering then restarts: x = 3 gives "1". Without pools, only line A is
// labelled.
QString libelle(Famille f, int ligne, int x)
{
    if (x >= 16)
        return QString();
    if (f == Famille::hors_Poules)
        return ligne == 0 ? QString::number(x + 1) : QString();
    if (f == Famille::avec_Poules && ligne == 0) {
        static const QStringList debut{QStringLiteral("Série 1"), QStringLiteral("Série 2"), QStringLiteral("Barrage")};
        return x < 3 ? debut.at(x) : QString::number(x - 2);
    }
    if (f == Famille::avec_Rattrapage && ligne == 0)
        return x == 1 ? QStringLiteral("Rattrapage") : QString::number(x + 1);
    return QString::number(x + 1);
}

void fleche(Figure &fig, QList<QPointF> points, const QString &couleur, int largeur = 1)
{
    fig.traits.append({std::move(points), couleur, largeur, true});
}

void ronds_de_ligne(Figure &fig, const Geometrie &g, int ligne, const QStringList &titres)
{
    const int n = int(g.nbnb->at(ligne).size());
    const double axe = g.axe(ligne);
    // Only the first round titled "Cadrage" is drawn as a cadrage.
    std::optional<int> k;
    for (int x = 0; x < n && !k; ++x)
        if (titres.value(x) == QStringLiteral("Cadrage"))
            k = x;
    const bool rattrapage_A = g.f == Famille::avec_Rattrapage && ligne == 0;
    for (int x = 0; x < n; ++x) {
        const double cx = g.cx(ligne, x);
        const QString l = libelle(g.f, ligne, x);
        if (!l.isEmpty())
            fig.textes.append({l, {cx, axe - 38}, 8, false, GRIS, true});
        if (k == x)
            fig.textes.append({QStringLiteral("Cadrage"), {cx, axe - 26}, 8, false, GRIS, true});
        const auto [a, b] = g.nbnb->at(ligne).at(x);
        fig.textes.append({QStringLiteral("%1 / %2").arg(a).arg(b), {cx, axe - 16}, 6, false, GRIS, true});
        // The tick reaches 2r lower for a cadrage or rattrapage round, because its circle sits
        // below the axis.
        const bool bas = k == x || (rattrapage_A && x == 1);
        fig.traits.append({{{cx, axe - r - 4}, {cx, axe + r + 4 + (bas ? 2 * r : 0)}}, GRIS, 1, false});
        if (k == x)
            fig.ronds.append({{cx, axe + r + 5}, r, QStringLiteral("orange")});
        else if (rattrapage_A && x == 1)
            fig.ronds.append({{cx, axe + 2 * r}, r, QStringLiteral("ivory")});
        else
            fig.ronds.append({{cx, axe}, r, QStringLiteral("ivory")});
    }
    // Blue arrow from round x's centre to the left edge of round vers, left out when vers is past
    // the last round.
    const auto droite = [&](int x, int vers) {
        if (vers < n)
            fleche(fig, {{g.cx(ligne, x), axe}, {g.cx(ligne, vers) - r, axe}}, BLEU);
    };
    // The main arrow skips the cadrage at x+1 and goes to x+2, and a second arrow bends down into
    // the cadrage circle below the axis.
    const auto vers_cadrage = [&](int x) {
        droite(x, x + 2);
        fleche(fig, {{g.cx(ligne, x) + r, axe}, {g.cx(ligne, x) + 2 * r, axe + r}, {g.cx(ligne, x + 1) - r, axe + 2 * r}},
               BLEU);
    };
    // From a circle below the axis at round x, back up to round x+1's left edge on the axis.
    const auto depuis_bas = [&](int x, const QString &couleur) {
        if (x + 1 < n)
            fleche(fig,
                   {{g.cx(ligne, x) + r, axe + 2 * r},
                    {g.cx(ligne, x) + g.pasH / 2.0 - r, axe + 2 * r},
                    {g.cx(ligne, x + 1) - r, axe}},
                   couleur);
    };
    // Example on line A with 5 rounds: arrows 0→3 and 2→4 from the loop, then 0→2, a violet drop
    // from 0 into the rattrapage round 1, and 1→2.
    if (g.f == Famille::avec_Rattrapage && !k) {
        for (int x = 0; x + 2 < n; ++x) {
            if (ligne == 0 && x == 1)
                continue;
            droite(x, ligne == 0 && x == 0 ? 3 : x + 2);
        }
        if (ligne == 0 && n > 1) {
            droite(0, 2);
            fleche(fig, {{g.cx(0, 0) + r, axe}, {g.cx(0, 0) + 2 * r, axe + r}, {g.cx(0, 1) - r, axe + 2 * r}}, VIOLET);
            depuis_bas(1, BLEU);
        }
        return;
    }
    // Otherwise each round points to the next one, except that the round before a cadrage detours
    // through it and the cadrage rises to the round after.
    for (int x = 0; x + 1 < n; ++x) {
        if (rattrapage_A && x <= 1) {
            if (x == 0) {
                droite(0, 2);
                fleche(fig, {{g.cx(0, 0) + r, axe}, {g.cx(0, 0) + 2 * r, axe + r}, {g.cx(0, 1) - r, axe + 2 * r}},
                       VIOLET);
            } else {
                depuis_bas(1, BLEU);
            }
            continue;
        }
        if (k && x == *k - 1)
            vers_cadrage(x);
        else if (k == x)
            depuis_bas(x, BLEU);
        else
            droite(x, x + 1);
    }
}

// One violet loser arrow from (de_ligne, de_tour) to (vers_ligne, vers_tour); e pulls the curve's
// middle point to the left.
struct Perdants
{
    int de_ligne, de_tour, vers_ligne, vers_tour;
    double e; // in steps pasH; 0: 4r
};

// Cases as produced by cas_de; any other case draws no loser arrows.
QList<Perdants> fleches_du_cas(int cas)
{
    switch (cas) {
    case 12: return {{0, 0, 1, 0, 0}};
    case 13: return {{0, 0, 1, 0, 0}, {0, 1, 1, 1, 0}};
    case 14: return {{0, 0, 1, 0, 0}, {1, 0, 2, 0, 0}};
    case 15: return {{0, 0, 1, 0, 0}, {1, 0, 2, 0, 0}, {0, 1, 2, 0, 0.75}};
    case 16: return {{0, 0, 1, 0, 0}, {1, 0, 2, 0, 0}, {0, 1, 1, 1, 0}};
    case 17: return {{0, 0, 1, 0, 0}, {1, 0, 2, 0, 0}, {2, 0, 3, 0, 0}};
    case 18: return {{0, 0, 1, 0, 0}, {1, 0, 2, 0, 0}, {2, 0, 3, 0, 0}, {3, 0, 4, 0, 0}};
    case 19: return {{0, 0, 1, 0, 0}, {1, 0, 2, 0, 0}, {2, 0, 3, 0, 0}, {3, 0, 4, 0, 0}, {4, 0, 5, 0, 0}};
    case 22: return {{0, 1, 1, 0, 0.5}, {0, 2, 1, 0, 1.5}};
    case 23: return {{0, 1, 1, 0, 1.5}, {0, 2, 1, 1, 1.5}};
    case 24: return {{0, 1, 1, 0, 0.5}, {0, 2, 1, 0, 1.5}, {0, 3, 1, 1, 1.5}};
    case 25: return {{0, 1, 1, 0, 0.5}, {0, 2, 1, 1, 0.5}, {0, 3, 1, 2, 0.5}};
    case 26: return {{0, 1, 1, 0, 0.5}, {0, 2, 1, 0, 1.5}, {0, 3, 1, 0, 2.5}};
    case 28: return {{0, 1, 1, 0, 1.5}, {0, 2, 1, 0, 2.2}};
    case 29: return {{0, 1, 1, 0, 1.5}, {0, 2, 1, 1, 1.5}};
    default: return {};
    }
}

} // namespace

// Lines with no round are left out, so any later line moves up a place. Example: a round of 5
// games, one of them a bye, gives (5, 4).
jeux_par_tour calcul_nbnb(const tot_datac &tot)
{
    jeux_par_tour nbnb;
    for (const ligne_datac &ligne : tot) {
        QList<std::pair<int, int>> tours;
        for (const tour_datac &tour : ligne) {
            const int n = int(tour.size());
            const int sans = int(std::count_if(tour.cbegin(), tour.cend(), [](const datac &g) { return !est_IMPAIR(g); }));
            tours.append({n, sans});
        }
        if (!tours.isEmpty())
            nbnb.append(tours);
    }
    return nbnb;
}

// Example: a first round of 5 games with one bye gives 4·2 + 1 = 9 teams; an empty structure gives
// 0.
int calcul_nbEq(const tot_datac &tot)
{
    int n = 0;
    if (!tot.isEmpty() && !tot.first().isEmpty())
        for (const datac &g : tot.first().first())
            n += est_IMPAIR(g) ? 1 : 2;
    return n;
}

Famille famille_de(const QString &genre_origine)
{
    if (genre_origine == QStringLiteral("AVEC_poules"))
        return Famille::avec_Poules;
    if (genre_origine == QStringLiteral("RATTRAPAGE"))
        return Famille::avec_Rattrapage;
    return Famille::hors_Poules;
}

// Example: ("RATTRAPAGE", 3) gives 23, and an unknown genre with 3 gives 13.
int cas_de(const QString &genre_origine, int cas_origine)
{
    return (famille_de(genre_origine) == Famille::hors_Poules ? 10 : 20) + cas_origine;
}

Figure construit(Famille f, int cas, int nbEq, const jeux_par_tour &nbnb, const QList<QStringList> &titres)
{
    Figure fig;
    Geometrie g{f};
    g.nbnb = &nbnb;
    g.pasV = f == Famille::hors_Poules ? 70 : 90;
    const int lg = nbEq < 1000 ? 340 : 700;
    // Line A's rounds set the step for every line: 4 rounds over 340 pixels give pasH = 340 / 3 =
    // 113 after integer division.
    const int tours_A = nbnb.isEmpty() ? 0 : int(nbnb.first().size());
    // A single round has no step to share: it takes the whole length.
    g.pasH = tours_A > 1 ? lg / (tours_A - 1) : lg;
    fig.pasH = g.pasH;
    fig.pasV = g.pasV;
    // An empty draw still counts one line, so the figure is at least 100 pixels tall.
    const int nb_lignes = std::max<int>(1, int(nbnb.size()));
    fig.largeur = lg + 150;
    fig.hauteur = g.pasV * (nb_lignes - 1) + 100;
    for (int i = 0; i < nbnb.size(); ++i) {
        const double axe = g.axe(i);
        fig.textes.append({QStringLiteral("  ") + LETTRES().value(i), {10, axe}, 10, true, BLEU, true});
        const auto [a, b] = nbnb.at(i).value(0);
        // a + b is the first round's team count: each game counts once and each non-bye game once
        // more, so (5, 4) shows 9.
        fig.textes.append({QString::number(a + b), {40, axe}, 8, true, GRIS, true});
        if (i == 0)
            fleche(fig, {{65, axe}, {85, axe}}, BLEU, 3);
        ronds_de_ligne(fig, g, i, titres.value(i));
    }
    // The bracket runs three steps from half a step before round 0, covering the two series and
    // the barrage.
    if (f == Famille::avec_Poules && tours_A > 0) {
        const double axe = g.axe(0) - 46;
        const double x0 = g.cx(0, 0) - g.pasH / 2.0;
        const double x1 = x0 + 3 * g.pasH;
        fig.traits.append({{{x0 - 4, axe + 4}, {x0, axe}, {x1, axe}, {x1 + 4, axe + 4}}, BLEU, 2, false});
        fig.textes.append({QStringLiteral("POULES"), {g.cx(0, 1), g.axe(0) - 54}, 8, true, GRIS, true});
    }
    for (const Perdants &p : fleches_du_cas(cas)) {
        if (!g.existe(p.de_ligne, p.de_tour) || !g.existe(p.vers_ligne, p.vers_tour))
            continue;
        QPointF P(g.cx(p.de_ligne, p.de_tour), g.axe(p.de_ligne));
        // The rattrapage round 1 sits 2r below the axis, so its loser arrow starts from there.
        if (f == Famille::avec_Rattrapage && p.de_ligne == 0 && p.de_tour == 1)
            P.ry() += 2 * r;
        const QPointF Q(g.cx(p.vers_ligne, p.vers_tour), g.axe(p.vers_ligne));
        // Example: e = 0.5 with pasH 113 gives 56 pixels to the left, and e = 0 gives 24. The bend
        // drops floor((pasV − r) / 2) pixels, which is 42 with pasV 90.
        const double e = p.e > 0 ? std::floor(p.e * g.pasH) : 4 * r;
        fleche(fig, {{P.x(), P.y() + r}, {P.x() - e, P.y() + r + std::floor((g.pasV - r) / 2)}, {Q.x() - r, Q.y()}},
               VIOLET);
    }
    fig.textes.append({QStringLiteral("Clic pour Fermer"), {10, double(fig.hauteur - 5)}, 8, true,
                       QStringLiteral("red"), false});
    fig.textes.append({QStringLiteral("Synoptique"), {double(fig.largeur - 75), double(fig.hauteur - 5)}, 10, true, BLEU,
                       false});
    return fig;
}

} // namespace figurine_synoptique
