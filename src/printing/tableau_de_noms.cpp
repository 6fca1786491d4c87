/*
 * Lays out and draws a paged table of numbered rows with one to four name columns through
 * DocumentImprimante. Mise_en_page fixes everything that depends on the name count: orientation,
 * millimetre-to-point factors, rows and table top per page, and the x of each vertical rule.
 * `pagination` splits the row count into per-page counts for the caller. `dessine_page` draws one
 * slice of rows, the header only on a first page, with optional role letters from
 * `lettre_de_role`.
 */
#include "printing/tableau_de_noms.h"

#include "formation/joueurs_melee.h"

#include <algorithm>
#include <cmath>

namespace tableau_de_noms {

QList<int> pagination(int n, int premiere, int suivantes)
{
    QList<int> pages;
    // Example: 100 rows, with 29 on the first page and 35 on later ones, give [29, 35, 35, 1]; 40
    // rows give [29, 11].
    if (n <= 0)
        return pages;
    pages.append(std::min(n, premiere));
    for (int reste = n - pages.first(); reste > 0; reste -= pages.last())
        pages.append(std::min(reste, suivantes));
    return pages;
}

QString lettre_de_role(const Ligne &ligne, int i)
{
    // The colour of name i sits at index 6 + i, so name 1 reads field 7.
    const QString couleur = ligne.value(6 + i).trimmed();
    if (couleur.isEmpty())
        return {};
    // A colour that couleur_joueur knows gives its letter. Any other non-empty colour lets the
    // name's first character decide, and a name starting with none of the three marks gives no
    // letter.
    if (const QString lettre = couleur_joueur::lettre(couleur); !lettre.isEmpty())
        return lettre;
    const QString nom = ligne.value(i);
    if (nom.startsWith(QLatin1Char('*')))
        return QStringLiteral("F");
    if (nom.startsWith(QLatin1Char('!')))
        return QStringLiteral("T");
    if (nom.startsWith(QLatin1Char(':')))
        return QStringLiteral("P");
    return {};
}

QStringList titres_colonnes(const QString &titre, const QString &composition)
{
    QStringList titres;
    // The number column is titled "Eq n°" for chosen-team registrations and "Ordre" for other
    // registrations; any other title gets " Eq n°" with a leading space.
    if (titre == QLatin1String("INSCRIPTIONS"))
        titres.append(composition == QLatin1String("Choisies") ? QStringLiteral("Eq n°") : QStringLiteral("Ordre"));
    else
        titres.append(QStringLiteral(" Eq n°"));
    // Four name titles are always listed; `dessine_page` reads only the first `nb_noms` + 1.
    for (int i = 1; i <= 4; ++i)
        titres.append(QStringLiteral("Nom%1").arg(i));
    return titres;
}

// `paysage` reads `nb_noms` already clamped, which holds because `nb_noms` is declared first in
// the struct. Only four names turn the page to landscape.
Mise_en_page::Mise_en_page(int noms) : nb_noms(std::clamp(noms, 1, 4)), paysage(nb_noms == 4)
{
    // The two factors swap with the orientation, so each physical side of the sheet keeps its own
    // scale. Portrait is 210 × 17/6 = 595 by 297 × 815/297 = 815 points; landscape swaps those.
    const double a = 17.0 / 6.0;
    const double b = 815.0 / 297.0;
    mmH = paysage ? b : a;
    mmV = paysage ? a : b;
    largeur = paysage ? 297 * mmH : 210 * mmH;
    hauteur = paysage ? 210 * mmV : 297 * mmV;
    lignes_page1 = paysage ? 18 : 29;
    lignes_pages = paysage ? 21 : 35;
    haut_page1 = paysage ? 46 * mmV : 50 * mmH;
    haut_pages = 20 * mmV;
    // The table is a 12 mm number column plus 60 mm per name. Example, portrait with 3 names:
    // table 544, offset trunc(8.5) = 8, left (595 − 544)/2 − 8 = 17.5. That gives x1 17, x2 561
    // and rules [17, 51, 221, 391, 561].
    const double table = nb_noms * 60 * mmH + 12 * mmH;
    // A negative offset in landscape (trunc(−5.49) = −5) shifts the table right instead of left.
    const double decalage = std::trunc((paysage ? -2 : 3) * mmH);
    const double gauche = (largeur - table) / 2 - decalage;
    x1 = int(std::trunc(gauche));
    x2 = int(std::trunc(gauche + table));
    regles = {x1, int(std::trunc(x1 + 12 * mmH))};
    for (int i = 1; i <= nb_noms; ++i)
        regles.append(int(std::trunc(x1 + 12 * mmH + i * 60 * mmH)));
}

OptionsDocument Mise_en_page::options() const
{
    OptionsDocument o;
    // Landscape is passed as orientation 2 and portrait as 1.
    o.orientation = paysage ? 2 : 1;
    o.epaisseur_trait = 15;
    return o;
}

void dessine_page(DocumentImprimante &doc, const Mise_en_page &m, const Liste &lignes, bool premiere,
                  const Entete *entete, int numero, int total, bool lettres)
{
    const QString arial = QStringLiteral("arial");
    doc.setfont(arial, 12, false);
    // The page number "n / total" is drawn in a 20 mm wide box 5 mm down, ending at the right edge
    // of the page.
    doc.text({m.largeur - 20 * m.mmH, 5 * m.mmV}, 20 * m.mmH, QStringLiteral("%1 / %2").arg(numero).arg(total));

    const double haut = premiere ? m.haut_page1 : m.haut_pages;
    if (premiere && entete) {
        // The heading's lines run from 2 mm inside the page's left side to as
        // far inside its right one.
        const double gauche = 2 * m.mmH;
        const double droite = m.largeur - gauche;
        doc.setfont(arial, 16, true);
        for (int k = 0; k < entete->lignes.size(); ++k)
            doc.text({gauche, entete->y_lignes.value(k) * m.mmV}, droite - gauche, entete->lignes[k]);
        doc.setfont(arial, 18, true);
        // The title never starts left of the 2 mm margin.
        const double x_titre = std::max(gauche, entete->x_titre);
        doc.text({x_titre, entete->y_titre}, droite - x_titre, entete->titre);
        doc.setfont(arial, 14, false);
        doc.text({gauche, entete->y_concours * m.mmV}, droite - gauche, entete->concours);
        doc.setfont(arial, 14, true);
        const double y = haut - 5 * m.mmV;
        doc.text({double(m.x1), y}, m.regles[1] - m.x1, entete->titres_colonnes.value(0));
        for (int i = 1; i <= m.nb_noms; ++i) {
            // Each column title starts 4.5 mm left of its column's middle. Example, portrait
            // column 1: 17 + 34 + 85 − 12.75 = 123.25, truncated to 123.
            const double x =
                std::trunc(m.x1 + 12 * m.mmH + (i - 1) * 60 * m.mmH + std::floor(60 * m.mmH / 2) - 4.5 * m.mmH);
            doc.text({x, y}, m.regles[i + 1] - x, entete->titres_colonnes.value(i));
        }
        doc.line({double(m.x1), haut}, {double(m.x2), haut});
    }

    // The rules run down 8 mm for each row of this slice, counting rows that are skipped below.
    const double bas = haut + lignes.size() * 8 * m.mmV;
    for (int x : m.regles)
        doc.line({double(x), haut}, {double(x), bas});

    // Every text in its column, 1 mm inside the rule that ends it.
    const double case_ordre = std::trunc(12 * m.mmH);
    const double decale_nom = std::trunc(2 * m.mmH);
    for (int k = 0; k < lignes.size(); ++k) {
        const Ligne &ligne = lignes[k];
        // A row with five or fewer fields prints nothing, but it still takes its 8 mm slot,
        // because y follows k.
        if (ligne.size() <= 5)
            continue;
        const double y = haut + k * 8 * m.mmV + 2 * m.mmV;
        doc.setfont(arial, 12, false);
        const QString numero_ligne = ligne.value(0);
        // Centres the number in the 12 mm box, taking each character as about 2 mm wide, and never
        // closer than 1 mm to the left edge. Example: "7" gives x1 + floor((34 − 5.67)/2) = x1 +
        // 14.
        const double x_numero =
            std::max(m.x1 + 1 * m.mmH, m.x1 + std::floor((case_ordre - 2 * m.mmH * numero_ligne.size()) / 2));
        doc.text({x_numero, y}, m.regles[1] - 1 * m.mmH - x_numero, numero_ligne);
        for (int i = 1; i <= m.nb_noms; ++i) {
            double x = m.regles[i] + m.mmH;
            const double fin = m.regles[i + 1] - m.mmH;
            const QString lettre = lettres ? lettre_de_role(ligne, i) : QString();
            if (!lettre.isEmpty()) {
                // The letter is drawn bold at 8 points, 1 mm higher, and the name then starts
                // trunc(2 mm) further right with its width reduced to match.
                doc.setfont(arial, 8, true);
                doc.text({x, y - m.mmV}, decale_nom, lettre);
                x += decale_nom;
                doc.setfont(arial, 12, false);
            }
            doc.text({x, y}, fin - x, ligne.value(i));
        }
    }
    // Every page is ended here, the last one included.
    doc.end_page();
}

} // namespace tableau_de_noms
