/*
 * Lays the registration list out on landscape A4 pages. Calcul_lt_nbA_et_lt_nbB cuts the lines
 * into left and right groups for each page. PDF_inscriptions draws each page from those groups and
 * writes the document. colonnes() gives the column geometry to both the drawing and
 * bords_des_colonnes, so rules and texts line up. Drawing reads only the Pages it was given, so
 * they must be cut with the same column count as the one passed to PDF_inscriptions.
 */
#include "registrations/creation_PDF_INSCRIPTIONS.h"

#include "banks/ecriture_atomique.h"
#include "common/Erreur.h"
#include "common/PagePdf.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "formation/joueurs_melee.h"
#include "shell/suppression_concours.h"

#include <QFile>
#include <cmath>

namespace {

// Points per cm: 72 points per inch divided by 2.54 cm per inch.
constexpr double CM = 72.0 / 2.54;
// Vertical step between two printed rows, in cm.
constexpr double PAS = 0.55;
constexpr double L_NUM = 1.356480605487228;
constexpr double L_NOM = 7.817123935666983;
// Four names at L_NOM would not fit the page: 1.356 + 4 × 7.817 = 32.6 cm, wider than 29.7. At
// L_NOM_4 they take 29.0 cm.
constexpr double L_NOM_4 = 6.917123935666982;
constexpr double LARGEUR_PAGE = 29.7;
constexpr double HAUTEUR_PAGE = 21.0;
// Page 1 holds fewer rows because its heading takes room at the top.
constexpr int RANGS_PAGE_1 = 29;
constexpr int RANGS_SUIVANTES = 32;
// A text stands this far (cm) inside each edge of its column.
constexpr double MARGE_COLONNE = 0.2;
// The printable margin along each edge of the page (cm).
constexpr double INSCRIPTIONS_MARGE = 0.5;

// A column of the page: its left edge and width in cm, and what it holds.
struct Colonne
{
    double x;
    double largeur;
    enum Genre { Numero, Nom, Ecart } genre;
};

// A one-name list gets five columns: a number and name pair, a gap as wide as a number column,
// then a second pair. Any other count gets a number column and nb_colonnes name columns. The block
// is centred on the page. For doublettes the total is 1.356 + 2 × 7.817 = 16.99 cm, so it starts
// at 6.35 cm. A count of 0 or less is laid out as one name.
QList<Colonne> colonnes(int nb_colonnes)
{
    QList<Colonne::Genre> genres;
    QList<double> largeurs;
    const double nom = nb_colonnes == 4 ? L_NOM_4 : L_NOM;
    if (nb_colonnes <= 1) {
        genres = {Colonne::Numero, Colonne::Nom, Colonne::Ecart, Colonne::Numero, Colonne::Nom};
        largeurs = {L_NUM, L_NOM, L_NUM, L_NUM, L_NOM};
    } else {
        genres.append(Colonne::Numero);
        largeurs.append(L_NUM);
        for (int x = 0; x < nb_colonnes; ++x) {
            genres.append(Colonne::Nom);
            largeurs.append(nom);
        }
    }
    double total = 0;
    for (const double l : largeurs)
        total += l;
    QList<Colonne> c;
    double x = (LARGEUR_PAGE - total) / 2;
    for (int i = 0; i < genres.size(); ++i) {
        c.append({x, largeurs.at(i), genres.at(i)});
        x += largeurs.at(i);
    }
    return c;
}

} // namespace

Calcul_lt_nbA_et_lt_nbB::Calcul_lt_nbA_et_lt_nbB(int nb_colonnes, const QString &composition,
                                                 const QList<QStringList> &listT)
    : m_nb_colonnes(nb_colonnes), m_listT(listT)
{
    Q_UNUSED(composition);
}

Calcul_lt_nbA_et_lt_nbB::Pages Calcul_lt_nbA_et_lt_nbB::calcul() const
{
    Pages p;
    const int n = int(m_listT.size());
    // Every page gets an empty right group, so tot_ltA and tot_ltB always have the same size. An
    // empty list still gives one empty page.
    if (m_nb_colonnes > 1) {
        p.tot_ltA.append(m_listT.mid(0, RANGS_PAGE_1));
        p.tot_ltB.append(QList<QStringList>());
        for (int i = RANGS_PAGE_1; i < n; i += RANGS_SUIVANTES) {
            p.tot_ltA.append(m_listT.mid(i, RANGS_SUIVANTES));
            p.tot_ltB.append(QList<QStringList>());
        }
        return p;
    }
    // The blank line only evens out the row counts. Drawing skips empty lines, so it prints
    // nothing.
    const auto ajoute = [&p](QList<QStringList> a, QList<QStringList> b) {
        if (b.size() < a.size())
            b.append(QStringList());
        p.tot_ltA.append(a);
        p.tot_ltB.append(b);
    };
    // With 45 lines, the left half takes 23 and the right half 22, padded to 23.
    if (n <= 2 * RANGS_PAGE_1) {
        const int gauche = (n + 1) / 2;
        ajoute(m_listT.mid(0, gauche), m_listT.mid(gauche));
        return p;
    }
    ajoute(m_listT.mid(0, RANGS_PAGE_1), m_listT.mid(RANGS_PAGE_1, RANGS_PAGE_1));
    for (int i = 2 * RANGS_PAGE_1; i < n; i += 2 * RANGS_SUIVANTES) {
        const int reste = std::min(n - i, 2 * RANGS_SUIVANTES);
        // With 130 lines, page 1 takes 0 to 57. At 58, the remaining 72 leave a full group of 64,
        // split 32 and 32. At 122, the remaining 8 split 4 and 4. With 100 lines, the 42 after
        // page 1 split 21 and 21.
        const int gauche = reste == 2 * RANGS_SUIVANTES ? RANGS_SUIVANTES : (reste + 1) / 2;
        ajoute(m_listT.mid(i, gauche), m_listT.mid(i + gauche, reste - gauche));
    }
    return p;
}

PDF_inscriptions::PDF_inscriptions(const QList<QStringList> &listT, int nb_colonnes, const QString &composition,
                                   int numConcours, const QString &nom_logo, const Calcul_lt_nbA_et_lt_nbB::Pages &pages,
                                   const QString &date, const QString &arg)
    : m_listT(listT)
    , m_nb_colonnes(nb_colonnes)
    , m_choisies(composition == QStringLiteral("Choisies"))
    , m_numConcours(numConcours)
    , m_nom_logo(nom_logo)
    , m_pages(pages)
    , m_date(date)
    , m_couleurs(arg != QStringLiteral("sans") && !arg.isEmpty())
{
}

// Left edges of every column, then the right edge of the last, converted to points.
QList<double> PDF_inscriptions::bords_des_colonnes(int nb_colonnes)
{
    QList<double> bords;
    for (const Colonne &c : colonnes(nb_colonnes))
        bords.append(c.x * CM);
    if (!bords.isEmpty()) {
        const Colonne d = colonnes(nb_colonnes).last();
        bords.append((d.x + d.largeur) * CM);
    }
    return bords;
}

QString PDF_inscriptions::chemin_pdf() { return cheminJoint(Paths::current().programme(), QStringLiteral("inscriptions.pdf")); }

QString PDF_inscriptions::chemin_copie(int numConcours, const QString &date)
{
    return cheminJoint(chemin_dossier_pdf(numConcours, date), QStringLiteral("inscriptions.pdf"));
}

void PDF_inscriptions::construction_inscriptions_PDF(SurfaceDessin &s, int page) const
{
    const QList<Colonne> cols = colonnes(m_nb_colonnes);
    const bool premiere = page == 0;
    // On page 1 the rules stop below the heading and the rows start lower.
    const double haut_regles = premiere ? 18.1 : 19.7;
    const double y0 = premiere ? 17.6 : 19.2;
    const QString titre_numero = m_choisies ? QStringLiteral("Equipe") : QStringLiteral("Rang");

    if (premiere) {
        s.setFillColor(QStringLiteral("black"));
        s.setFont(QStringLiteral("Helvetica-Bold"), 14);
        // The heading across the page, between its margins; the titles over their columns.
        const double largeur = (LARGEUR_PAGE - 2 * INSCRIPTIONS_MARGE) * CM;
        // Heights are written as HAUTEUR_PAGE minus a distance, so they are measured up from the
        // bottom edge, like rows placed at y0 - r × PAS.
        s.drawStringInBox(INSCRIPTIONS_MARGE * CM, (HAUTEUR_PAGE - 1.1) * CM, largeur, m_nom_logo.trimmed().toUpper());
        QString date = m_date;
        // Slashes in the date are printed as dashes.
        date.replace(QLatin1Char('/'), QLatin1Char('-'));
        s.drawStringInBox(INSCRIPTIONS_MARGE * CM, (HAUTEUR_PAGE - 1.7) * CM, largeur,
                          QStringLiteral("Concours %1 %2").arg(m_numConcours).arg(QStringLiteral("du ") + date));
        s.setFont(QStringLiteral("Helvetica-Bold"), 18);
        const BoiteTexte titre = boiteCentree(std::floor(s.pageWidth() / 2) + 0.6, INSCRIPTIONS_MARGE * CM,
                                              (LARGEUR_PAGE - INSCRIPTIONS_MARGE) * CM);
        s.drawStringInBox(titre.x, (HAUTEUR_PAGE - 1.9) * CM, titre.largeur, QStringLiteral("INSCRIPTIONS"),
                          Alignement::Centre);
        s.setFont(QStringLiteral("Helvetica-Bold"), 12);
        int x_nom = 0;
        for (const Colonne &c : cols) {
            QString t = QStringLiteral(" ");
            if (c.genre == Colonne::Numero)
                t = titre_numero;
            else if (c.genre == Colonne::Nom)
                t = m_nb_colonnes <= 1 ? QStringLiteral("Nom") : QStringLiteral("Nom%1").arg(++x_nom);
            s.drawStringInBox(c.x * CM, (HAUTEUR_PAGE - 2.7) * CM, c.largeur * CM, t, Alignement::Centre);
        }
        s.setStrokeColor(QStringLiteral("black"));
        // A one-name list is underlined under each pair separately, leaving the gap column open.
        if (m_nb_colonnes <= 1) {
            s.line(cols.at(0).x * CM, 18.1 * CM, (cols.at(1).x + cols.at(1).largeur) * CM, 18.1 * CM);
            s.line(cols.at(3).x * CM, 18.1 * CM, (cols.at(4).x + cols.at(4).largeur) * CM, 18.1 * CM);
        } else {
            s.line(cols.first().x * CM, 18.1 * CM, (cols.last().x + cols.last().largeur) * CM, 18.1 * CM);
        }
    }

    s.setStrokeColor(QStringLiteral("grey"));
    QList<double> bords;
    for (const Colonne &c : cols)
        bords.append(c.x);
    bords.append(cols.last().x + cols.last().largeur);
    for (const double x : bords)
        s.line(x * CM, 2 * CM, x * CM, haut_regles * CM);

    s.setFont(QStringLiteral("Helvetica-Bold"), 10);
    const auto numero = [&](const QStringList &ligne, const Colonne &c, double y) {
        if (ligne.isEmpty())
            return;
        QString couleur = QStringLiteral("black");
        // Only a mêlée with colours on takes item 7 of the line as the number's colour. An empty
        // or neutral item keeps black.
        if (m_couleurs && !m_choisies) {
            const QString fg = ligne.value(7);
            if (!fg.isEmpty() && fg != couleur_joueur::NEUTRE)
                couleur = fg;
        }
        s.setFillColor(couleur);
        // Centred 0.64 cm right of the column's edge, within the column.
        const double centre = c.x + 0.64;
        // In a column of L_NUM = 1.356 cm, the centre at 0.64 cm lies 0.64 cm and 0.72 cm from the
        // edges. Half the box is 0.64 - 0.2 = 0.44 cm, so the number is centred in 0.88 cm.
        const double demi = std::min(centre - c.x, c.x + c.largeur - centre) - MARGE_COLONNE;
        s.drawStringInBox((centre - demi) * CM, y * CM, 2 * demi * CM, ligne.value(0), Alignement::Centre);
    };
    const auto nom = [&](const QStringList &ligne, int x, const Colonne &c, double y, const QString &couleur) {
        if (ligne.isEmpty())
            return;
        s.setFillColor(couleur);
        s.drawStringInBox((c.x + MARGE_COLONNE) * CM, y * CM, (c.largeur - 2 * MARGE_COLONNE) * CM, ligne.value(x));
    };
    // value() gives an empty group for a page that has none, so nothing is drawn for it.
    const QList<QStringList> &gauche = m_pages.tot_ltA.value(page);
    const QList<QStringList> &droite = m_pages.tot_ltB.value(page);
    for (int r = 0; r < std::max(gauche.size(), droite.size()); ++r) {
        const double y = y0 - r * PAS;
        // Name rows alternate black and blue. The numbers keep their own colour.
        const QString couleur = r % 2 == 0 ? QStringLiteral("black") : QStringLiteral("blue");
        if (m_nb_colonnes <= 1) {
            numero(gauche.value(r), cols.at(0), y);
            nom(gauche.value(r), 1, cols.at(1), y, couleur);
            numero(droite.value(r), cols.at(3), y);
            nom(droite.value(r), 1, cols.at(4), y, couleur);
        } else {
            numero(gauche.value(r), cols.at(0), y);
            // Name x of the line goes into column x, because column 0 holds the number.
            for (int x = 1; x <= m_nb_colonnes; ++x)
                nom(gauche.value(r), x, cols.at(x), y, couleur);
        }
    }

    s.setFillColor(QStringLiteral("black"));
    s.setFont(QStringLiteral("Helvetica"), 12);
    const BoiteTexte bas = boiteCentree(14.8 * CM, INSCRIPTIONS_MARGE * CM, (LARGEUR_PAGE - INSCRIPTIONS_MARGE) * CM);
    // The page total is at least 1, matching the page count in commandement.
    s.drawStringInBox(bas.x, 1 * CM, bas.largeur,
                      QStringLiteral("%1 / %2").arg(page + 1).arg(std::max<qsizetype>(1, m_pages.tot_ltA.size())),
                      Alignement::Centre);
}

void PDF_inscriptions::commandement() const
{
    // The competition's copy first, then the working folder's document from
    // it: a crash between the two leaves the working folder's earlier list,
    // never a competition's copy older than the document.
    const QString copie = chemin_copie(m_numConcours, m_date);
    {
        // The block ends the PagePdf before the copy is read back below.
        PagePdf pdf(copie, QPageLayout::Landscape);
        // A list with no pages still yields one page with its heading and rules.
        const int nb_pages = std::max<int>(1, int(m_pages.tot_ltA.size()));
        for (int p = 0; p < nb_pages; ++p) {
            if (p > 0)
                pdf.showPage();
            construction_inscriptions_PDF(pdf, p);
        }
        pdf.save();
    }
    // The working folder's document is the bytes of the competition's copy, so the two are
    // identical.
    ecriture_atomique(chemin_pdf(), ValueFile::readAll(copie));
}
