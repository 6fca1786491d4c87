/*
 * Lays out a bank's player list as a paged landscape PDF. The constructor keeps the players and
 * bank name and, when the competition folder exists, reads the club name. commandement() creates
 * the PDF folder, counts pages, has construction_banque_locale_PDF draw each page in turn onto one
 * PagePdf, saves, then opens the file. Page 1 carries the club name, the bank title, the column
 * titles and a header line. Every page carries the column rules, its slice of rows and a page
 * number.
 */
#include "banks/creation_PDF_BANQUES.h"

#include "banks/identite_club.h"
#include "common/Erreur.h"
#include "common/Ouvreur.h"
#include "common/PagePdf.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {

constexpr double CM = unites::cm;
// These row counts must agree between nombre_de_pages and the slicing in
// construction_banque_locale_PDF.
constexpr int RANGS_PAGE_1 = 32;
constexpr int RANGS_SUIVANTES = 34;
// Vertical distance between two rows, in cm.
constexpr double PAS = 0.5;
const QString HELVETICA = QStringLiteral("Helvetica");
const QString GRIS = QStringLiteral("grey");

struct Colonne
{
    const char *titre;
    int champ;       // -1: name and first name
    double centre;
    double gauche;   // left-aligned values from here; 0: centred
};

// Column k lies between REGLES[k] and REGLES[k + 1], so REGLES holds one more entry than COLONNES
// (11 against 10), and both must stay in the same order.
const Colonne COLONNES[] = {
    {"Rang", champ_adherent::rang, 2.15, 0},
    {"Nom / Prénom", -1, 6.76, 3.01},
    {"Naissance", champ_adherent::Naissance, 11.80, 0},
    {"Sx", champ_adherent::Sexe, 13.22, 0},
    {"T/P", champ_adherent::TouP, 13.88, 0},
    {"Nom Club", champ_adherent::Nom_Club, 18.16, 14.41},
    {"Licence", champ_adherent::Licence, 23.09, 0},
    {"CD", champ_adherent::Num_comite, 24.62, 0},
    {"Club", champ_adherent::Num_club, 25.83, 0},
    {"Année", champ_adherent::Reprise, 27.15, 0},
};
const double REGLES[] = {1.55, 2.81, 10.70, 12.90, 13.55, 14.21, 22.10, 24.08, 25.17, 26.49, 27.80};

// The left margin, and where the title begins (cm).
constexpr double BANQUE_MARGE = 0.5;
constexpr double BANQUE_FIN_CLUB = 12.2;

// The club name centred on 2.7 cm when it fits between the margin and 4.9 cm;
// otherwise from the margin up to where the title begins, narrowed, then cut
// when need be.
void dessine_nom_club(SurfaceDessin &pdf, const QString &nom)
{
    if (nom.isEmpty())
        return;
    pdf.setFont(HELVETICA, 18);
    const BoiteTexte centre = boiteCentree(2.7 * CM, BANQUE_MARGE * CM, BANQUE_FIN_CLUB * CM);
    if (pdf.stringWidth(nom, HELVETICA, 18) <= centre.largeur) {
        pdf.drawStringInBox(centre.x, 19.5 * CM, centre.largeur, nom, Alignement::Centre);
        return;
    }
    // Too wide to centre: drawn left-aligned from the margin across all the space before the
    // title.
    pdf.drawStringInBox(BANQUE_MARGE * CM, 19.5 * CM, (BANQUE_FIN_CLUB - BANQUE_MARGE) * CM, nom);
}

// Values at 10 points, kept clear of their column's rules by this much (cm).
constexpr double TAILLE_VALEURS = 10;
constexpr double MARGE_COLONNE = 0.1;

} // namespace

PDF_banque::PDF_banque(const banque_adherents &list_inscrits, const QString &nom_banque, const Paths &paths)
    : m_list_inscrits(list_inscrits), m_nom_banque(nom_banque), m_paths(paths)
{
    // Without that folder m_nom_club stays empty, and dessine_nom_club then draws nothing.
    if (QFileInfo(paths.gestionConcours()).isDir())
        m_nom_club = voir_si_authentifie_a_FFPJP(paths).nom_club;
}

int PDF_banque::nombre_de_pages(int nb_joueurs)
{
    if (nb_joueurs <= RANGS_PAGE_1)
        return 1;
    // Ceiling division of the players after page 1: 100 players give 1 + (68 + 33) / 34 = 3 pages;
    // 0 players still give 1.
    return 1 + (nb_joueurs - RANGS_PAGE_1 + RANGS_SUIVANTES - 1) / RANGS_SUIVANTES;
}

QList<double> PDF_banque::bords_des_colonnes()
{
    QList<double> bords;
    for (const double x : REGLES)
        bords.append(x * CM);
    return bords;
}

QString PDF_banque::chemin() const
{
    return cheminJoint(m_paths.pdf(), QStringLiteral("banque_%1.pdf").arg(m_nom_banque));
}

void PDF_banque::construction_banque_locale_PDF(SurfaceDessin &pdf, int page, int nb_pages) const
{
    const bool premiere = page == 1;
    if (premiere) {
        dessine_nom_club(pdf, m_nom_club);
        pdf.setFont(HELVETICA, 18);
        const BoiteTexte titre = boiteCentree(14.84 * CM, BANQUE_FIN_CLUB * CM, pdf.pageWidth());
        pdf.drawStringInBox(titre.x, 19.5 * CM, titre.largeur, QStringLiteral("Banque %1 CR").arg(m_nom_banque),
                            Alignement::Centre);
        // Each title centred over its column, between its rules.
        pdf.setFont(HELVETICA, 12);
        for (int k = 0; k < int(std::size(COLONNES)); ++k) {
            const Colonne &c = COLONNES[k];
            const BoiteTexte b = boiteCentree(c.centre * CM, REGLES[k] * CM, REGLES[k + 1] * CM);
            pdf.drawStringInBox(b.x, 18.3 * CM, b.largeur, QString::fromUtf8(c.titre), Alignement::Centre);
        }
        pdf.setStrokeColor(GRIS);
        pdf.line(1.55 * CM, 18.1 * CM, 27.80 * CM, 18.1 * CM);
    }
    pdf.setStrokeColor(GRIS);
    // Rules reach the header line on page 1, and 1 cm higher on later pages, which have no titles.
    const double haut = premiere ? 18.1 : 19.1;
    for (const double x : REGLES)
        pdf.line(x * CM, 2 * CM, x * CM, haut * CM);

    // Page p from 2 on starts at 32 + 34 × (p − 2); page 3 starts at row 66.
    const int debut = premiere ? 0 : RANGS_PAGE_1 + RANGS_SUIVANTES * (page - 2);
    const int rangs = premiere ? RANGS_PAGE_1 : RANGS_SUIVANTES;
    const double base = premiere ? 17.7 : 18.7;
    // Stops at the list's end, so the last page may be partly filled.
    for (int j = 0; j < rangs && debut + j < m_list_inscrits.size(); ++j) {
        const lineAdherent &ligne = m_list_inscrits.at(debut + j);
        const double y = (base - PAS * j) * CM;
        for (int k = 0; k < int(std::size(COLONNES)); ++k) {
            const Colonne &c = COLONNES[k];
            // The rank is black; other values alternate blue and dark red, with j counted from
            // each page's first row.
            pdf.setFillColor(c.champ == champ_adherent::rang ? QStringLiteral("black")
                             : j % 2 == 0                    ? QStringLiteral("blue")
                                                             : QStringLiteral("darkred"));
            const QString texte = c.champ < 0 ? ligne.valeur(champ_adherent::nom) + QStringLiteral("  /  ") +
                                                    ligne.valeur(champ_adherent::prenom)
                                              : ligne.valeur(c.champ);
            // Between the column's rules, less a margin on each side: a value
            // too long is narrowed, then cut.
            pdf.setFont(HELVETICA, TAILLE_VALEURS);
            if (c.gauche > 0) {
                // Left-aligned values run from c.gauche to 0.1 cm before the next rule: Nom Club
                // from 14.41 to 22.00 cm.
                pdf.drawStringInBox(c.gauche * CM, y, (REGLES[k + 1] - MARGE_COLONNE - c.gauche) * CM, texte);
            } else {
                // Naissance at 11.80 between rules 10.70 and 12.90: min(1.10, 1.10) − 0.1 = 1.00,
                // a box from 10.80 to 12.80 cm.
                const double demi = std::min(c.centre - REGLES[k], REGLES[k + 1] - c.centre) - MARGE_COLONNE;
                pdf.drawStringInBox((c.centre - demi) * CM, y, 2 * demi * CM, texte, Alignement::Centre);
            }
        }
    }
    // Reset so the page number is not drawn in the last row's colour.
    pdf.setFillColor(QStringLiteral("black"));
    pdf.setFont(HELVETICA, 12);
    const BoiteTexte numero = boiteCentree(14.8 * CM, 0, pdf.pageWidth());
    pdf.drawStringInBox(numero.x, 1.0 * CM, numero.largeur, QStringLiteral("%1 / %2").arg(page).arg(nb_pages),
                        Alignement::Centre);
}

void PDF_banque::commandement() const
{
    QDir().mkpath(m_paths.pdf());
    const int nb_pages = nombre_de_pages(int(m_list_inscrits.size()));
    {
        PagePdf pdf(chemin(), QPageLayout::Landscape);
        for (int page = 1; page <= nb_pages; ++page) {
            construction_banque_locale_PDF(pdf, page, nb_pages);
            pdf.showPage();
        }
        pdf.save();
    }
    // When opening fails the PDF is already written, and the error names its path.
    if (!Ouvreur::ouvre(chemin()))
        throw CarreauError(QStringLiteral("La liste de la banque a été écrite dans %1, mais n'a pas pu être ouverte.")
                               .arg(chemin()));
}
