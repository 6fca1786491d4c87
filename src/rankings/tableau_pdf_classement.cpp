/*
 * Lays out and writes the ranking printout as a landscape PDF. A MiseEnPage holds the columns,
 * group titles, headings and row capacities; ajuste_a_la_page scales or shifts it into the page
 * width, nb_pages counts the pages, and dessine cuts the rows into page-sized slices for
 * dessine_page. Headings, group titles and column titles appear on the first page only, while page
 * numbers, rows and rules appear on every page. ecrit creates the folder, draws and saves. The
 * last helpers read the competition's number and date from its path.
 */
#include "rankings/tableau_pdf_classement.h"

#include "common/Erreur.h"
#include "common/PagePdf.h"
#include "common/SurfaceDessin.h"
#include "printing/lectures_concours.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace tableau_pdf_classement {

// The right edge of the last column: gauche plus every column width.
double MiseEnPage::droite() const
{
    double x = gauche;
    for (const Colonne &c : colonnes)
        x += c.largeur;
    return x;
}

Colonne colonne_cm(const QString &titre, double largeur_cm, bool titre_gras, bool valeur_grasse)
{
    Colonne c;
    c.titre = titre;
    c.largeur = largeur_cm * unites::cm;
    c.police_titre = titre_gras ? QStringLiteral("Helvetica-Bold") : QStringLiteral("Helvetica");
    c.police_valeur = valeur_grasse ? QStringLiteral("Helvetica-Bold") : QStringLiteral("Helvetica");
    return c;
}

// Rounded-up division over the following pages. For example, with 20 rows on the first page and 25
// on the others, 60 rows give 1 + (40 + 24) / 25 = 3 pages. No rows still give one page.
int nb_pages(const MiseEnPage &m, int nb_lignes)
{
    if (nb_lignes <= m.lignes_premiere)
        return 1;
    return 1 + (nb_lignes - m.lignes_premiere + m.lignes_suivantes - 1) / m.lignes_suivantes;
}

// A table wider than the page less its two margins is scaled by k, and its group centres keep
// their distance from gauche in proportion. Otherwise it is only shifted, never resized.
void ajuste_a_la_page(MiseEnPage &m, double largeur_page)
{
    const double marge = 0.5 * unites::cm;
    const double largeur = m.droite() - m.gauche;
    if (largeur > largeur_page - 2 * marge) {
        const double k = (largeur_page - 2 * marge) / largeur;
        for (Colonne &c : m.colonnes)
            c.largeur *= k;
        for (Groupe &g : m.groupes) {
            g.centre = marge + (g.centre - m.gauche) * k;
            g.largeur *= k;
        }
        m.gauche = marge;
        return;
    }
    // When the table runs past the right margin it moves left, but never past the left margin. For
    // example, with gauche 40, a right edge 2 past the right margin and a margin of 14: max(14 -
    // 40, min(0, -2)) = -2.
    const double decalage = std::max(marge - m.gauche, std::min(0.0, largeur_page - marge - m.droite()));
    m.gauche += decalage;
    for (Groupe &g : m.groupes)
        g.centre += decalage;
}

namespace {

// Draws rows debut to debut + nb - 1 of lignes, then ends the page.
void dessine_page(SurfaceDessin &pdf, const MiseEnPage &m, const QList<QStringList> &lignes, int debut, int nb,
                  int page, int pages)
{
    const bool premiere = page == 0;
    pdf.setFillColor(QStringLiteral("black"));
    pdf.setFont(m.police_page, m.taille_page);
    // Headings across the page, between its margins; titles over their columns.
    const double marge = 0.5 * unites::cm;
    const double fin_page = pdf.pageWidth() - marge;
    pdf.drawStringInBox(m.x_page, m.y_page, fin_page - m.x_page, QStringLiteral("%1 / %2").arg(page + 1).arg(pages));
    const double haut = premiere ? m.haut_premiere : m.haut_suivantes;
    // Holds one more x than there are columns, one for each vertical rule.
    QList<double> bords{m.gauche};
    for (const Colonne &c : m.colonnes)
        bords.append(bords.last() + c.largeur);

    if (premiere) {
        for (const Texte &t : m.titres) {
            pdf.setFont(t.police, t.taille);
            if (t.centre) {
                const BoiteTexte b = boiteCentree(t.x, marge, fin_page);
                pdf.drawStringInBox(b.x, t.y, b.largeur, t.texte, Alignement::Centre);
            } else {
                // Uncentred headings end at t.fin when it lies right of t.x, otherwise at the
                // right margin.
                pdf.drawStringInBox(t.x, t.y, (t.fin > t.x ? t.fin : fin_page) - t.x, t.texte);
            }
        }
        for (const Groupe &g : m.groupes) {
            // A title wider than its columns is drawn smaller, so that
            // neighbouring titles never run into each other.
            double taille = m.taille_groupe;
            // Steps down by half a point to no less than 6. A group of width 0 keeps its size and
            // is centred between the page margins.
            while (g.largeur > 0 && taille > 6 && pdf.stringWidth(g.titre, m.police_groupe, taille) > g.largeur - 2)
                taille -= 0.5;
            pdf.setFont(m.police_groupe, taille);
            const BoiteTexte b = g.largeur > 0 ? BoiteTexte{g.centre - g.largeur / 2, g.largeur}
                                               : boiteCentree(g.centre, marge, fin_page);
            pdf.drawStringInBox(b.x, haut + m.groupes_au_dessus, b.largeur, g.titre, Alignement::Centre);
        }
        for (int x = 0; x < m.colonnes.size(); ++x) {
            const Colonne &c = m.colonnes.at(x);
            pdf.setFont(c.police_titre, c.taille_titre);
            pdf.drawStringInBox(bords.at(x), haut + m.titres_au_dessus, c.largeur, c.titre, Alignement::Centre);
        }
    }

    for (int z = 0; z < nb; ++z) {
        const QStringList &ligne = lignes.at(debut + z);
        // Each row's baseline lies premiere_base below the top rule, with rows pas apart.
        const double y = haut - m.premiere_base - m.pas * z;
        pdf.setFillColor(z % 2 == 0 ? QStringLiteral("black") : QStringLiteral("blue"));
        // Cells beyond the columns are not drawn; a short row leaves its last columns blank.
        for (int x = 0; x < m.colonnes.size() && x < ligne.size(); ++x) {
            const Colonne &c = m.colonnes.at(x);
            pdf.setFont(c.police_valeur, c.taille_valeur);
            // Within the column, 3.5 points off its rules.
            pdf.drawStringInBox(bords.at(x) + 3.5, y, c.largeur - 7, ligne.at(x),
                                c.a_gauche ? Alignement::Gauche : Alignement::Centre);
        }
    }

    pdf.setStrokeColor(QStringLiteral("darkblue"));
    pdf.setLineWidth(0.1);
    // The vertical rules end below the last row of this page, not at a fixed page bottom.
    const double bas = haut - m.pas * nb;
    if (premiere || m.filet_haut_chaque_page)
        pdf.line(bords.first(), haut, bords.last(), haut);
    for (double x : std::as_const(bords))
        pdf.line(x, haut, x, bas);
    // The thick frame spans columns epais_premiere to epais_derniere. It is drawn only when that
    // range lies within the columns, so a negative epais_premiere turns it off.
    if (m.epais_premiere >= 0 && m.epais_derniere < m.colonnes.size()) {
        pdf.setLineWidth(m.epaisseur_epaisse);
        const double g = bords.at(m.epais_premiere);
        const double d = bords.at(m.epais_derniere + 1);
        if (premiere || m.filet_haut_chaque_page)
            pdf.line(g, haut, d, haut);
        pdf.line(g, haut, g, bas);
        pdf.line(d, haut, d, bas);
    }
    pdf.showPage();
}

} // namespace

void dessine(SurfaceDessin &pdf, const MiseEnPage &m, const QList<QStringList> &lignes)
{
    const int pages = nb_pages(m, int(lignes.size()));
    QList<QStringList> toutes = lignes;
    // Padding applies only to a table of several pages. Blank rows fill the last page, so its
    // rules reach as low as those of the full pages.
    if (pages > 1 && m.complete_derniere_page) {
        const int places = m.lignes_premiere + (pages - 1) * m.lignes_suivantes;
        while (toutes.size() < places)
            toutes.append(QStringList(m.colonnes.size(), QString()));
    }
    int debut = 0;
    for (int page = 0; page < pages; ++page) {
        const int capacite = page == 0 ? m.lignes_premiere : m.lignes_suivantes;
        // The last page takes whatever rows remain.
        const int nb = std::min<int>(capacite, int(toutes.size()) - debut);
        dessine_page(pdf, m, toutes, debut, nb, page, pages);
        debut += nb;
    }
}

void ecrit(const QString &path, const MiseEnPage &m, const QList<QStringList> &lignes)
{
    const QString dossier = QFileInfo(path).absolutePath();
    // When the folder cannot be made, the error is thrown before any PDF is started.
    if (!QDir().mkpath(dossier))
        throw CarreauError(QStringLiteral("Le dossier %1 n'a pas pu être créé.").arg(QDir::toNativeSeparators(dossier)));
    PagePdf pdf(path, QPageLayout::Landscape);
    dessine(pdf, m, lignes);
    pdf.save();
}

void entete_23_29(MiseEnPage &m, const QString &ligne_concours, int tours)
{
    using unites::cm;
    m.titres = {
        {lectures_concours::nom_club(), QStringLiteral("Helvetica-Bold"), 14, 0.5 * cm, 19.5 * cm, false},
        {ligne_concours, QStringLiteral("Helvetica-Bold"), 14, 0.5 * cm, 18.9 * cm, false},
        {QStringLiteral("Résultats jusqu'au tour %1 inclus").arg(tours), QStringLiteral("Helvetica-Bold"), 20, 420.6,
         17.5 * cm, true},
    };
    m.x_page = LARGEUR_A4 - 60;
    m.y_page = HAUTEUR_A4 - 25;
    m.haut_premiere = HAUTEUR_A4 - 160;
    m.haut_suivantes = HAUTEUR_A4 - 60;
}

int numero_concours(const QString &path_concours)
{
    // The number is the trailing digits of the last path component, so ".../concours12" gives 12.
    // A path with no such digits gives 0.
    static const QRegularExpression re(QStringLiteral("concours(\\d+)$"));
    const auto match = re.match(QFileInfo(QDir::cleanPath(path_concours)).fileName());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString date_concours(const QString &path_concours)
{
    // The date is looked up by the name of the folder that holds the competition, with its slashes
    // turned into dashes. It is empty when the lookup finds none.
    const QString modele = QFileInfo(QFileInfo(QDir::cleanPath(path_concours)).absolutePath()).fileName();
    QString date = lectures_concours::date_concours(modele, numero_concours(path_concours)).value_or(QString());
    date.replace(QLatin1Char('/'), QLatin1Char('-'));
    return date;
}

} // namespace tableau_pdf_classement
