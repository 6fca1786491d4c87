/*
 * Writes one round of one line as a landscape A4 PDF listing its games, then opens the file. The
 * constructor checks the layout case, the name count and the line and round indexes, and reads the
 * titles. For mêlées with player markers it also reads each registered player's colour. It then
 * sizes the rows and shares the page width out into named columns. dessine() loops over the pages,
 * dessine_page() draws each page's slice of games into the columns it finds by title, and
 * dessine_noms() writes the names of one side. imprime_depuis_pdf() builds the arguments from a
 * request, writes the file and opens it.
 */
#include "printing/creation_PDF_PARTIE_paysage.h"

#include "formation/joueurs_melee.h"

#include "common/Erreur.h"
#include "common/Ouvreur.h"
#include "common/PagePdf.h"
#include "common/Paths.h"
#include "printing/lectures_concours.h"
#include "printing/lignes_de_partie.h"
#include "printing/tableau_de_noms.h"
#include "shell/suppression_concours.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace creation_PDF_PARTIE_paysage {

namespace {

// A4 landscape, points.
constexpr double LARGEUR = 841.89;
constexpr double HAUTEUR = 595.28;

// Names per team 1 to 4: row height; rows on the first and next pages,
// without then with pools.
struct Lignes
{
    double hauteur;
    int premiere, suivantes, premiere_poules, suivantes_poules;
};
// Entry i is for i + 1 names per team, and both tables are indexed by m_noms − 1. With two names
// and pools, rows are 37 points high, 10 on the first page and 12 on each later page.
constexpr Lignes LIGNES[4] = {{23, 16, 19, 16, 20}, {37, 10, 12, 10, 12}, {50, 8, 9, 8, 10}, {64, 6, 7, 6, 8}};
// Top of the grid below the page's top with pools, first and next pages.
constexpr double HAUT_POULES[4][2] = {{160, 60}, {170, 80}, {120, 40}, {160, 40}};

// A text stands this far (points) inside the right edge of its column.
constexpr double MARGE_COLONNE = 3;

const QString POULE = QStringLiteral("Poule");
const QString EQ_A = QStringLiteral("EqA");
const QString NOM_A = QStringLiteral("NomA");
const QString PT_A = QStringLiteral("PtA");
// The untitled column between the two sides.
const QString MILIEU = QStringLiteral("milieu");
const QString EQ_B = QStringLiteral("EqB");
const QString NOM_B = QStringLiteral("NomB");
const QString PT_B = QStringLiteral("PtB");
const QString JEU = QStringLiteral("Jeu");

} // namespace

PDF_parties::PDF_parties(Arguments arguments) : m_a(std::move(arguments))
{
    // Case 1 has pool and lane columns, case 2 only pools, case 3 only lanes and case 4 neither;
    // any other value is refused before a file is read.
    if (m_a.cas < 1 || m_a.cas > 4)
        throw CarreauError(QStringLiteral("PDF des parties : disposition %1 inconnue.").arg(m_a.cas));
    if (m_a.nb_noms < 1 || m_a.nb_noms > 4)
        throw CarreauError(QStringLiteral("PDF des parties : de 1 à 4 noms par équipe."));
    const QCborMap definitions = definitions_concours::lecture_definitions(m_a.path_concours);

    // Markers need a composition other than "Choisies" and arg_melees set to "avec"; without them
    // the registrations are not read at all.
    m_marqueurs = definitions_concours::texte(definitions, definitions_concours::cle::composition) != QLatin1String("Choisies")
        && m_a.arg_melees == QLatin1String("avec");
    if (m_marqueurs) {
        GESTION_BD_SQLITE::Gestion_bd_sqlite bd(cheminJoint(m_a.path_concours, QStringLiteral("INSCRIPTIONS.sql")));
        bd.creation_bd();
        for (const QStringList &ligne : bd.lecture_totale())
            m_couleurs.insert(ligne.value(1).trimmed(), ligne.value(7));
    }

    // The indexes are checked before m_partie is read, so a bad line or round raises CarreauError
    // instead of an out-of-range access. The message counts rounds from 1 and shows "?" for a line
    // with no letter.
    if (m_a.cc < 0 || m_a.cc >= m_a.tot_list_datac_parties.size()
        || m_a.tour_courant < 0 || m_a.tour_courant >= m_a.tot_list_datac_parties.at(m_a.cc).size())
        throw CarreauError(QStringLiteral("La partie n° %1 de la ligne %2 n'existe pas.")
                               .arg(m_a.tour_courant + 1)
                               .arg(LETTRES().value(m_a.cc, QStringLiteral("?"))));
    m_partie = m_a.tot_list_datac_parties.at(m_a.cc).at(m_a.tour_courant);

    m_titre_partie = m_a.lettre + QLatin1Char(' ') + m_a.txt_partie_num;
    // The competition folder's name loses "concours", so a folder "concours12" gives "Concours 12
    // du " followed by the date.
    m_titre_concours = QStringLiteral("Concours %1 %2")
                           .arg(QFileInfo(m_a.path_concours).fileName().remove(QStringLiteral("concours")),
                                QStringLiteral("du %1").arg(m_a.date_du_concours));
    m_nom_club = lectures_concours::nom_club();

    // Rows sized for the largest side of the round, so that no name runs into the next game.
    const bool poules = m_a.poules == QLatin1String("oui");
    m_equipes = lignes_de_partie::NomsDesEquipes::du_concours(m_a.path_concours);
    m_noms = lignes_de_partie::noms_par_equipe(m_partie, m_a.nb_noms, m_equipes);
    const Lignes &l = LIGNES[m_noms - 1];
    m_hauteur = l.hauteur;
    m_par_page_premiere = poules ? l.premiere_poules : l.premiere;
    m_par_page_suivantes = poules ? l.suivantes_poules : l.suivantes;
    // y grows upwards here, so the grid's top is the page height less an offset; without pools the
    // offsets are 140 on the first page and 80 on the others. With two names and pools, the first
    // page's top is 595.28 − 170 = 425.28.
    m_haut_premiere = HAUTEUR - (poules ? HAUT_POULES[m_noms - 1][0] : 140);
    m_haut_suivantes = HAUTEUR - (poules ? HAUT_POULES[m_noms - 1][1] : 80);

    // Widths in units shared out over the page width; the points columns
    // count whenever avec_points is given, and are drawn only with "oui".
    const bool avec_poule = m_a.cas == 1 || m_a.cas == 2;
    const bool avec_jeu = m_a.cas == 1 || m_a.cas == 3;
    const double unites_points =
        definitions_concours::texte(definitions, definitions_concours::cle::deroulement) == QLatin1String("Jeu de cartes") ? 14 : 10;
    const bool points_comptes = !m_a.avec_points.isEmpty();
    const bool points_dessines = m_a.avec_points == QLatin1String("oui");
    QList<std::pair<QString, double>> unites;
    if (avec_poule)
        unites.append({POULE, 14});
    unites.append({EQ_A, 12});
    unites.append({NOM_A, 82});
    if (points_dessines)
        unites.append({PT_A, unites_points});
    unites.append({MILIEU, 14});
    unites.append({EQ_B, 12});
    unites.append({NOM_B, 82});
    if (points_dessines)
        unites.append({PT_B, unites_points});
    if (avec_jeu)
        unites.append({JEU, 14});
    // The 28 spare units, plus any points columns that are counted but not drawn, become margins
    // split equally between both sides.
    double total = 28 + (points_comptes && !points_dessines ? 2 * unites_points : 0);
    double grille = 0;
    for (const auto &[titre, u] : unites) {
        total += u;
        grille += u;
    }
    // For example, case 4 without points gives columns of 12 + 82 + 14 + 12 + 82 = 202 units, a
    // total of 230 and kH ≈ 3.66. The grid is then about 739.4 points wide and starts about 51.2
    // points from the left.
    const double kH = LARGEUR / total;
    double x = (LARGEUR - grille * kH) / 2;
    for (const auto &[titre, u] : unites) {
        m_colonnes.append(Colonne{titre, x, u * kH});
        x += u * kH;
    }
    m_gauche = m_colonnes.first().gauche;
    m_droite = m_colonnes.last().droite();
    // Side A's rules end at its last column and side B's rules start after the middle column, so
    // the middle column is left without rules.
    m_fin_a = colonne(points_dessines ? PT_A : NOM_A)->droite();
    m_debut_b = colonne(MILIEU)->droite();
}

const Colonne *PDF_parties::colonne(const QString &titre) const
{
    for (const Colonne &c : m_colonnes)
        if (c.titre == titre)
            return &c;
    return nullptr;
}

int PDF_parties::nb_pages() const
{
    // The page count follows from the round's number of games and the rows allowed on the first
    // and later pages.
    return lignes_de_partie::nb_pages(m_partie.size(), m_par_page_premiere, m_par_page_suivantes);
}

bool PDF_parties::commandement()
{
    PagePdf pdf(m_a.path_pdf, QPageLayout::Landscape);
    dessine(pdf);
    // The result is always true.
    pdf.save();
    return true;
}

void PDF_parties::dessine(SurfaceDessin &pdf) const
{
    const int n = nb_pages();
    for (int page = 0; page < n; ++page) {
        // The font and colour are set again on each page, because the previous page's drawing
        // leaves its own settings behind.
        pdf.setFont(QStringLiteral("Helvetica"), 12);
        pdf.setFillColor(QStringLiteral("black"));
        // The page number in the top right corner, up to the margin.
        pdf.drawStringInBox(LARGEUR - 60, HAUTEUR - 25, 60 - 0.5 * unites::cm,
                            QStringLiteral("%1 / %2").arg(page + 1).arg(n));
        dessine_page(pdf, page, n);
        pdf.showPage();
    }
}

void PDF_parties::dessine_noms(SurfaceDessin &pdf, const QStringList &noms, bool gagnant, const Colonne &col,
                               double y0) const
{
    const double gauche = col.centre() - std::floor(col.largeur / 2);
    // Draws at most m_noms names, 14 points apart, starting 16 points below the row's top.
    for (int f = 0; f < noms.size() && f < m_noms; ++f) {
        const QString &nom = noms.at(f);
        if (m_marqueurs) {
            // A name with no colour, or a colour with no letter, gets no marker.
            const QString couleur = m_couleurs.value(nom.trimmed());
            const QString lettre = couleur_joueur::lettre(couleur);
            if (!lettre.isEmpty()) {
                pdf.setFont(QStringLiteral("Helvetica-Bold"), 8);
                pdf.setFillColor(couleur);
                pdf.drawStringInBox(gauche, y0 - 14 - 14 * f, col.droite() - MARGE_COLONNE - gauche, lettre);
            }
        }
        pdf.setFont(gagnant ? QStringLiteral("Helvetica-Bold") : QStringLiteral("Helvetica"), 12);
        pdf.setFillColor(gagnant ? QStringLiteral("green") : QStringLiteral("black"));
        // Each name after a blank, as the game lines join them, within its column.
        const double debut = m_marqueurs ? gauche + 3 : gauche - 3;
        pdf.drawStringInBox(debut, y0 - 16 - 14 * f, col.droite() - MARGE_COLONNE - debut, QLatin1Char(' ') + nom);
    }
}

void PDF_parties::dessine_page(SurfaceDessin &pdf, int page, int) const
{
    const double h = m_hauteur;
    // The first page's grid starts lower, leaving room for the heading.
    const double haut = page == 0 ? m_haut_premiere : m_haut_suivantes;
    const Colonne *poule = colonne(POULE);
    double y0 = haut;

    pdf.setStrokeColor(QStringLiteral("lightblue"));
    pdf.setFillColor(QStringLiteral("black"));
    if (page == 0) {
        pdf.setFont(QStringLiteral("Helvetica-Bold"), 14);
        // The heading across the page, the titles over their columns.
        const double marge = 0.5 * unites::cm;
        pdf.drawStringInBox(marge, 19.5 * unites::cm, LARGEUR - 2 * marge, m_nom_club);
        pdf.drawStringInBox(marge, 18.9 * unites::cm, LARGEUR - 2 * marge, m_titre_concours);
        pdf.setFont(QStringLiteral("Helvetica-Bold"), 18);
        const BoiteTexte titre = boiteCentree(std::floor(29.7 * unites::cm / 2) + 0.6, marge, LARGEUR - marge);
        pdf.drawStringInBox(titre.x, 17.5 * unites::cm, titre.largeur, m_titre_partie, Alignement::Centre);
        pdf.setFont(QStringLiteral("Helvetica"), 12);
        for (const Colonne &c : m_colonnes)
            if (c.titre != MILIEU)
                pdf.drawStringInBox(c.gauche, y0 + 3, c.largeur, c.titre, Alignement::Centre);
    }

    // Draws one horizontal rule per side and leaves the middle column open. Where a pool cell
    // spans the rule, side A's rule starts after the pool column.
    const auto regle = [&](double y, bool cellule_poule_ouverte) {
        const double debut = cellule_poule_ouverte && poule ? poule->droite() : m_gauche;
        pdf.line(debut, y, m_fin_a, y);
        pdf.line(m_debut_b, y, m_droite, y);
    };
    const auto centre_texte = [&](const QString &titre, const QString &police, double taille, double y,
                                  const QString &texte) {
        if (const Colonne *c = colonne(titre)) {
            pdf.setFont(police, taille);
            pdf.setFillColor(QStringLiteral("black"));
            pdf.drawStringInBox(c->gauche + MARGE_COLONNE, y, c->largeur - 2 * MARGE_COLONNE, texte, Alignement::Centre);
        }
    };

    // debut and nombre give this page's slice of the round's games.
    const auto [debut, nombre] = lignes_de_partie::tranche(m_partie.size(), m_par_page_premiere, m_par_page_suivantes, page);
    int rangs = 0;
    for (qsizetype z = 0; z < nombre; ++z) {
        const datac &partie = m_partie.at(debut + z);
        // A game with no order value ends the page's rows, and the bottom rule and the verticals
        // then stop at the last row drawn.
        if (partie.value(champ::ordre).isEmpty())
            break;
        const double milieu = y0 - h / 2 - 5;
        const bool impair = est_IMPAIR(partie);
        // A pool holds two games, so its number is printed once per pair, on the first row, 5
        // points below the line between the pair's two rows.
        if (z % 2 == 0)
            centre_texte(POULE, QStringLiteral("Helvetica-Bold"), 16, y0 - h - 5, partie.value(champ::numPoule));
        centre_texte(EQ_A, QStringLiteral("Helvetica-Bold"), 16, milieu, partie.value(champ::numEqA));
        dessine_noms(pdf, m_equipes.noms(partie, 0), partie.value(champ::rA) == QLatin1String("G"),
                     *colonne(NOM_A), y0);
        centre_texte(MILIEU, QStringLiteral("Helvetica"), 12, milieu, QStringLiteral("<< >>"));
        // These calls draw nothing when points are not drawn, because centre_texte finds no points
        // column.
        centre_texte(PT_A, QStringLiteral("Helvetica-Bold"), 16, milieu, partie.value(champ::pointA));
        centre_texte(PT_B, QStringLiteral("Helvetica-Bold"), 16, milieu, partie.value(champ::pointB));
        // A bye shows placeholders in place of side B's number and names.
        if (impair) {
            centre_texte(EQ_B, QStringLiteral("Helvetica"), 12, milieu, QStringLiteral("-----"));
            centre_texte(NOM_B, QStringLiteral("Helvetica"), 12, milieu, QStringLiteral("I M P A I R"));
        } else {
            centre_texte(EQ_B, QStringLiteral("Helvetica-Bold"), 16, milieu, partie.value(champ::numEqB));
            dessine_noms(pdf, m_equipes.noms(partie, champ::B), partie.value(champ::rB) == QLatin1String("G"),
                         *colonne(NOM_B), y0);
        }
        const QString jeu = partie.value(champ::jeu);
        // A lane value holding a hyphen prints as dashes.
        centre_texte(JEU, QStringLiteral("Helvetica-Bold"), 16, milieu,
                     jeu.contains(QLatin1Char('-')) ? QStringLiteral("-----") : jeu);
        // This rule is drawn at the row's top. Inside a pair (odd z) it leaves the pool column
        // open, so the two rows share one pool cell.
        regle(y0, z % 2 == 1);
        y0 -= h;
        ++rangs;
    }
    // The bottom rule also leaves the pool column open when an odd number of rows was drawn.
    regle(y0, rangs % 2 == 1);

    // Vertical rules over the rows printed: the grid's left edge, then after
    // each column but the team numbers.
    QList<double> verticales{m_gauche};
    // No rule follows a team-number column, so each number shares one cell with its names.
    for (const Colonne &c : m_colonnes)
        if (c.titre != EQ_A && c.titre != EQ_B)
            verticales.append(c.droite());
    // No verticals are drawn when the page has no rows.
    if (rangs > 0)
        for (double x : verticales)
            pdf.line(x, haut, x, y0);
}

QString dossier_pdf_concours(int numconcours, const QString &date_du_concours)
{
    return chemin_dossier_pdf(numconcours, date_du_concours);
}

QString chemin_pdf_partie(int numconcours, const QString &date_du_concours, int cc, int tour_courant)
{
    // LETTRES().value gives an empty letter for an index outside the list, and an empty letter is
    // refused.
    const QString lettre = LETTRES().value(cc);
    if (lettre.isEmpty())
        throw CarreauError(QStringLiteral("Ligne %1 inconnue.").arg(cc));
    return cheminJoint(dossier_pdf_concours(numconcours, date_du_concours),
                       QStringLiteral("%1 partie n° %2.pdf").arg(lettre).arg(tour_courant + 1));
}

QString imprime_depuis_pdf(const DemandePdfPartie &demande)
{
    // The path is built from the request's date as given, while the title below gets the date with
    // '/' turned into '-'.
    const QString path = chemin_pdf_partie(demande.numconcours, demande.date_du_concours, demande.cc, demande.tour_courant);
    QString date = demande.date_du_concours;
    date.replace(QLatin1Char('/'), QLatin1Char('-'));
    Arguments a;
    a.path_pdf = path;
    a.path_concours = demande.path_concours;
    a.tot_list_datac_parties = demande.tot_list_datac_parties;
    a.cc = demande.cc;
    a.tour_courant = demande.tour_courant;
    // This entry never prints pools: it uses case 3 with lanes and case 4 without.
    a.cas = demande.jeux_numerotes ? 3 : 4;
    a.poules = QStringLiteral("non");
    a.avec_points = demande.avec_points;
    a.jeuxnumerotes = demande.jeux_numerotes ? QStringLiteral("oui") : QStringLiteral("non");
    a.date_du_concours = date;
    a.lettre = LETTRES().value(demande.cc);
    a.txt_partie_num = demande.txt_partie_num;
    a.nb_noms = demande.nb_noms;
    a.arg_melees = demande.arg_melees;
    PDF_parties pdf(a);
    // The error is raised only when the file was written but could not be opened; otherwise the
    // path is returned.
    if (pdf.commandement() && !Ouvreur::ouvre(path))
        throw CarreauError(Ouvreur::message_non_ouvert(path));
    return path;
}

} // namespace creation_PDF_PARTIE_paysage
