/*
 * Prints the games sheet: each game of a round is a row with team A, a contre band and team B,
 * plus optional pool and lane cells and score circles. The constructor checks the arguments and
 * fixes the whole geometry in m_g: orientation, mm scales, row height, games per page and column
 * edges a to f. Every drawing method reads that geometry. calcul_ordonnees_cadres opens one job,
 * and dessine draws each page with its rules, the heading on page 0 only, and the games
 * lignes_de_partie::tranche assigns to it.
 */
#include "printing/Imprime_parties.h"

#include "common/Erreur.h"
#include "printing/lignes_de_partie.h"

#include <cmath>
#include <numbers>

namespace Imprime_parties {

namespace {

// Games per page: names per team 1 to 4; portrait first and next pages,
// landscape first and next pages.
constexpr int PAR_PAGE[4][4] = {{32, 36, 14, 16}, {18, 22, 12, 14}, {12, 14, 8, 10}, {10, 12, 6, 8}};
// Top of the first name below the middle of the row less a row, vertical mm.
constexpr double DECALAGE_NOMS[4] = {5.2, 7.6, 10.0, 12.5};
// Radius of the score circles, in points.
constexpr double RAYON_CERCLE = 17;
const QString PRODUIT = QStringLiteral("AVEC CARREAU Pro");

// Truncates toward zero, keeping rules and labels on whole points.
double entier(double v) { return std::trunc(v); }

} // namespace

Init_imprimante::Init_imprimante(Arguments arguments) : m_a(std::move(arguments))
{
    if (m_a.type_papier != QLatin1String("A4"))
        throw CarreauError(QStringLiteral("Seul le papier A4 est prévu pour la feuille des parties."));
    if (m_a.poules != QLatin1String("oui") && m_a.poules != QLatin1String("non"))
        throw CarreauError(QStringLiteral("Feuille des parties : « poules » doit valoir oui ou non."));
    if (m_a.nb_noms < 1 || m_a.nb_noms > 4)
        throw CarreauError(QStringLiteral("Feuille des parties : de 1 à 4 noms par équipe."));

    const bool poules = m_a.poules == QLatin1String("oui");
    Geometrie &g = m_g;
    // Landscape whenever avec_points holds any text, pools come with numbered lanes, or
    // orientation is 2.
    g.paysage = !m_a.avec_points.isEmpty() || (poules && m_a.jeu_numerote) || m_a.orientation == 2;
    // An A4 page measured with 17/6 points per mm along its short side and
    // 815/297 along its long side.
    constexpr double court = 17.0 / 6;
    constexpr double long_ = 815.0 / 297;
    g.largeur = g.paysage ? 815 : 595;
    g.hauteur = g.paysage ? 595 : 815;
    g.mmH = g.paysage ? long_ : court;
    g.mmV = g.paysage ? court : long_;

    g.noms = lignes_de_partie::noms_par_equipe(m_a.datac_partie, m_a.nb_noms, m_a.equipes);
    // Five mm per name plus 2: e.g. two names give 12 mm, about 32.9 points in portrait.
    g.hauteur_ligne = (5 * g.noms + 2) * g.mmV;
    // Rows are indexed by noms - 1, so noms must be 1 to 4. The columns hold first and following
    // pages, portrait then landscape.
    g.par_page_premiere = PAR_PAGE[g.noms - 1][g.paysage ? 2 : 0];
    g.par_page_suivantes = PAR_PAGE[g.noms - 1][g.paysage ? 3 : 1];
    // The first rule's y is 46 mm in landscape and 50 in portrait, both counted in short-side mm.
    g.haut_premiere = (g.paysage ? 46 : 50) * court;
    if (g.noms == 4 && g.paysage && poules)
        g.haut_suivantes = 30 * g.mmV - g.hauteur_ligne;
    else
        g.haut_suivantes = g.haut_premiere - (5 - g.noms) * g.hauteur_ligne;

    const double poule = poules ? 13 * g.mmH : 0;
    const double jeu = m_a.jeu_numerote ? 13 * g.mmH : 0;
    // The table, 182 mm plus any 13 mm pool and lane cells, is centred across the page.
    const double gauche = (g.largeur - (182 * g.mmH + poule + jeu)) / 2;
    const double apres_poule = gauche + poule;
    // Column edges: a; b after the pool cell; c at the end of team A, 85 mm on; d after the 12 mm
    // contre band; e at the end of team B, 182 mm on; f after the lane cell. Portrait without
    // either cell gives a = b = 39, c 280, d 314 and e = f = 555.
    g.a = entier(gauche);
    g.b = entier(apres_poule);
    g.c = entier(apres_poule + 85 * g.mmH);
    g.d = entier(apres_poule + 97 * g.mmH);
    g.e = entier(apres_poule + 182 * g.mmH);
    g.f = entier(apres_poule + 182 * g.mmH + jeu);
}

int Init_imprimante::nb_pages() const
{
    return lignes_de_partie::nb_pages(m_a.datac_partie.size(), m_g.par_page_premiere, m_g.par_page_suivantes);
}

OptionsDocument Init_imprimante::options() const
{
    OptionsDocument o;
    o.orientation = orientation();
    o.epaisseur_trait = 5;
    return o;
}

void Init_imprimante::calcul_ordonnees_cadres(const FabriqueDocument &fabrique) const
{
    imprime_document(fabrique, options(), QStringLiteral("coulamoi"), [this](DocumentImprimante &doc) { dessine(doc); });
}

void Init_imprimante::dessine(DocumentImprimante &doc) const
{
    const int n = nb_pages();
    for (int page = 0; page < n; ++page) {
        dessine_page(doc, page, n);
        // Every page, the last one included, is closed with end_page.
        doc.end_page();
    }
}

void Init_imprimante::dessine_page(DocumentImprimante &doc, int page, int nb_pages) const
{
    const Geometrie &g = m_g;
    const bool poules = m_a.poules == QLatin1String("oui");
    const double haut = page == 0 ? g.haut_premiere : g.haut_suivantes;
    const int lignes = page == 0 ? g.par_page_premiere : g.par_page_suivantes;
    const double bas = haut + lignes * g.hauteur_ligne;

    // Every row the page can hold is ruled; the "contre" band is not. With
    // pools the rule between a pool's two games leaves the pool cell open.
    for (int r = 0; r <= lignes; ++r) {
        const double y = haut + r * g.hauteur_ligne;
        const double debut = poules && r % 2 == 1 ? g.b : g.a;
        doc.line({debut, y}, {g.c, y});
        doc.line({g.d, y}, {g.f, y});
    }

    doc.setfont(QStringLiteral("arial"), 12, false);
    // The page number, e.g. "2 / 5", goes in the last 20 horizontal mm of the page, 5 mm down.
    doc.text({g.largeur - 20 * g.mmH, 5 * g.mmV}, 20 * g.mmH, QStringLiteral("%1 / %2").arg(page + 1).arg(nb_pages));

    if (page == 0)
        dessine_entete(doc, haut);

    QList<double> verticales{g.a};
    // The edges never decrease, so skipping an edge equal to the last kept one drops the repeats
    // left by a missing pool or lane cell.
    for (double x : {g.b, g.c, g.d, g.e, g.f})
        if (x != verticales.last())
            verticales.append(x);
    for (double x : verticales)
        doc.line({x, haut}, {x, bas});

    // First game index and game count for this page, from the same per-page counts as nb_pages.
    const auto [debut, nombre] = lignes_de_partie::tranche(m_a.datac_partie.size(), g.par_page_premiere,
                                                           g.par_page_suivantes, page);
    for (qsizetype z = 0; z < nombre; ++z)
        dessine_partie(doc, m_a.datac_partie.at(debut + z), static_cast<int>(z), haut);
}

void Init_imprimante::dessine_entete(DocumentImprimante &doc, double haut) const
{
    const Geometrie &g = m_g;
    // The heading's lines run from 2 mm inside the page's left side to as far
    // inside its right one.
    const double gauche = 2 * g.mmH;
    const double largeur = g.largeur - 2 * gauche;
    doc.setfont(QStringLiteral("arial"), 16, true);
    doc.text({gauche, 10 * g.mmV}, largeur, m_a.logo.trimmed().toUpper());
    // The dedication under the club name, the product line after it: the
    // dedication leaves it its room.
    double x_produit = gauche;
    if (!m_a.dedicace.trimmed().isEmpty()) {
        // Room for the dedication: the line's width less the product text's width and an 8 mm gap.
        const double place = largeur - 8 * g.mmH - doc.largeur_texte(PRODUIT);
        const QString dedicace = m_a.dedicace.trimmed();
        doc.text({gauche, 17 * g.mmV}, place, dedicace);
        // The product follows the dedication's measured width, capped at its room, plus 8 mm.
        x_produit = gauche + std::min(doc.largeur_texte(dedicace), place) + 8 * g.mmH;
    }
    doc.text({x_produit, 17 * g.mmV}, gauche + largeur - x_produit, PRODUIT);

    doc.setfont(QStringLiteral("arial"), 14, false);
    doc.text({gauche, 25 * g.mmV}, largeur,
             QStringLiteral("Concours n° %1 du %2").arg(m_a.num_concours).arg(m_a.date_du_concours));

    doc.setfont(QStringLiteral("arial"), 18, true);
    // The title is centred on an estimate of 4 mm per character, shifted 2 mm right, and never
    // placed left of the heading margin.
    const double x_titre =
        std::max(gauche, std::floor((g.largeur - 4 * g.mmH * m_a.nom_partie.size()) / 2) + 2 * g.mmH);
    doc.text({x_titre, haut - 15 * g.mmV}, gauche + largeur - x_titre, m_a.nom_partie);

    doc.setfont(QStringLiteral("arial"), 14, false);
    // Column headings sit 5 mm above the first rule.
    const double y = haut - 5 * g.mmV;
    if (m_a.poules == QLatin1String("oui"))
        doc.text({g.a + 1 * g.mmH, y}, g.b - g.a - 1 * g.mmH, QStringLiteral("Poule"));
    doc.text({g.b, y}, g.c - g.b, QStringLiteral("Équipe"));
    doc.text({g.d, y}, g.e - g.d, QStringLiteral("Équipe"));
    if (m_a.jeu_numerote) {
        // (13/4 - 0.5) mm is 2.75 mm, truncated to whole points.
        const double x = g.e + entier((13.0 / 4 - 0.5) * g.mmH);
        doc.text({x, y}, g.f - x, QStringLiteral("Jeu"));
    }
}

namespace {

// Indent of a short number in its cell, horizontal mm.
double retrait(const QString &texte)
{
    // One character gives 5.3 mm, two give 4 and three give 2.5; longer texts, and empty ones,
    // give 1 mm.
    switch (texte.size()) {
    case 1:
        return 5.3;
    case 2:
        return 4;
    case 3:
        return 2.5;
    default:
        return 1;
    }
}

void cercle(DocumentImprimante &doc, double cx, double cy)
{
    // 360 chords, one per whole degree.
    QPointF precedent(cx + RAYON_CERCLE, cy);
    // Starts at angle 0 and ends on degree 360, closing the circle.
    for (int degre = 1; degre <= 360; ++degre) {
        const double angle = degre * std::numbers::pi / 180;
        const QPointF point(cx + RAYON_CERCLE * std::cos(angle), cy + RAYON_CERCLE * std::sin(angle));
        doc.line(precedent, point);
        precedent = point;
    }
}

void score(DocumentImprimante &doc, double cx, double cy, const QString &points)
{
    if (points.isEmpty())
        return;
    // Moves the text left by its estimated width at a 14/12 scale: about 8.2 points for two
    // characters, 4.7 for one, and 10 for any other length.
    const double decalage = points.size() == 2 ? 7.0 * 14 / 12 : points.size() == 1 ? 4.0 * 14 / 12 : 10;
    // The text sits 9 points above the centre, and its box ends one radius right of the centre.
    doc.text({cx - decalage, cy - 9}, RAYON_CERCLE + decalage, points);
}

} // namespace

void Init_imprimante::dessine_partie(DocumentImprimante &doc, const datac &partie, int z, double haut) const
{
    const Geometrie &g = m_g;
    const double h = g.hauteur_ligne;
    // Middle of row z, on whole points.
    const double yy = entier(haut + z * h + std::floor(h / 2));
    const bool impair = est_IMPAIR(partie);

    if (m_a.avec_points == QLatin1String("oui")) {
        // The circles stand 2 mm outside the table, left of b and right of f.
        const double cx_a = entier(g.b - RAYON_CERCLE - 2 * g.mmH);
        const double cx_b = entier(g.f + RAYON_CERCLE + 2 * g.mmH);
        cercle(doc, cx_a, yy);
        cercle(doc, cx_b, yy);
        doc.setfont(QStringLiteral("arial"), 18, true);
        // Scores are drawn only when avec_points is "oui", though any non-empty value made the
        // page landscape.
        score(doc, cx_a, yy, partie.value(champ::pointA).trimmed());
        score(doc, cx_b, yy, partie.value(champ::pointB).trimmed());
    }

    // Numbers stand in their cells, a team's number before its names.
    const double noms_a = g.b + 13 * g.mmH;
    const double noms_b = g.d + 13 * g.mmH;
    doc.setfont(QStringLiteral("arial"), 16, true);
    const QString poule = partie.value(champ::numPoule).trimmed();
    // The pool number is written once per pool, on game I's row, 7 points above the rule shared
    // with game P, so it straddles both rows.
    if (m_a.poules == QLatin1String("oui") && z % 2 == 0 && !poule.isEmpty()) {
        const double x = g.a + retrait(poule) * g.mmH;
        doc.text({x, haut + (z + 1) * h - 7}, g.b - x, poule);
    }
    const QString eq_a = partie.value(champ::numEqA).trimmed();
    if (!eq_a.isEmpty()) {
        const double x = g.b + retrait(eq_a) * g.mmH;
        doc.text({x, yy - 7}, noms_a - x, eq_a);
    }
    const QString eq_b = partie.value(champ::numEqB).trimmed();
    if (impair) {
        // IMPAIR is placed 34.6 mm right of d and fills the space up to e.
        const double x = g.d + 1 * g.mmH + 2.8 * 12 * g.mmH;
        doc.text({x, yy - 7}, g.e - x, IMPAIR);
    } else if (!eq_b.isEmpty()) {
        const double x = g.d + retrait(eq_b) * g.mmH;
        doc.text({x, yy - 7}, noms_b - x, eq_b);
    }

    doc.setfont(QStringLiteral("arial"), 12, false);
    const double x_contre = entier(g.c + 1 * g.mmH);
    doc.text({x_contre, yy - entier(2 * g.mmV)}, g.d - x_contre, QStringLiteral("contre"));

    // Each name cut to 26 characters, then fitted between its side's number
    // and the column's right rule, 1 mm inside it.
    doc.setfont(QStringLiteral("arial"), 14, true);
    const double haut_noms = yy - h + DECALAGE_NOMS[g.noms - 1] * g.mmV;
    const auto noms = [&](int cote, double x, double fin) {
        const QStringList noms_cote = m_a.equipes.noms(partie, cote);
        // At most g.noms names are printed per side, however many the list holds.
        for (int i = 0; i < noms_cote.size() && i < g.noms; ++i)
            doc.text({x, haut_noms + 5 * g.mmV * i}, fin - 1 * g.mmH - x, noms_cote.at(i).left(26));
    };
    noms(0, noms_a, g.c);
    noms(champ::B, noms_b, g.e);

    if (m_a.jeu_numerote) {
        doc.setfont(QStringLiteral("arial"), 16, true);
        const QString jeu = partie.value(champ::jeu).trimmed();
        // The bye's lane shows as dashes.
        if (jeu == JEU_IMPAIR) {
            const double x = g.e + 0.5 * g.mmH;
            doc.text({x, yy - 7}, g.f - x, QStringLiteral("-------"));
        } else if (!jeu.isEmpty()) {
            const double x = g.e + retrait(jeu) * g.mmH;
            doc.text({x, yy - 7}, g.f - x, jeu);
        }
    }
}

} // namespace Imprime_parties
