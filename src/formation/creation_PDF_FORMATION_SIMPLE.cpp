/*
 * Draws a mêlée formation as landscape pages and writes it as a PDF in the competition's folder.
 * PDF_formations holds the teams and the heading data. nb_pages splits the teams at 29 on the
 * first page and 32 on each page after it. bords gives the column positions used by both the
 * heading and the rows, and dessine draws page by page through dessine_page. The free functions
 * take the competition's number and date from its folder, then write one file, or one file per
 * round while removing the files of rounds no longer played.
 */
#include "formation/creation_PDF_FORMATION_SIMPLE.h"

#include "common/Erreur.h"
#include "common/PagePdf.h"
#include "common/Paths.h"
#include "common/SurfaceDessin.h"
#include "formation/joueurs_melee.h"
#include "printing/creation_PDF_PARTIE_paysage.h"
#include "printing/lectures_concours.h"
#include "registrations/config_inscriptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace creation_PDF_FORMATION_SIMPLE {

namespace {

constexpr double cm = unites::cm;
// The first page holds fewer teams because the heading takes its top.
constexpr int PREMIERE_PAGE = 29;
constexpr int PAGES_SUIVANTES = 32;
constexpr double LARGEUR_PAGE = 29.7 * cm;
// The width of the team-number column; the name columns share the rest of the page width.
constexpr double L_EQUIPE = 1.36 * cm;
// Kept clear between a text and its column's rule.
constexpr double ECART_REGLE = 0.1 * cm;

} // namespace

QString chemin_pdf_formation(int numconcours, const QString &date_du_concours, int tour)
{
    // A negative `tour` names the simple mêlée's file; round index 0 gives "formation
    // Partie1.pdf".
    const QString nom = tour < 0 ? QStringLiteral("formation.pdf") : QStringLiteral("formation Partie%1.pdf").arg(tour + 1);
    return QDir(creation_PDF_PARTIE_paysage::dossier_pdf_concours(numconcours, date_du_concours)).filePath(nom);
}

// The column count is clamped to 1..4, and `m_avec` is true only for the exact text "avec".
PDF_formations::PDF_formations(formation listT, int nb_colonnes, int numConcours, QString date_du_concours,
                               QString nom_club, QString arg, int tour)
    : m_equipes(std::move(listT)), m_nb_colonnes(std::clamp(nb_colonnes, 1, 4)), m_numConcours(numConcours),
      m_date(std::move(date_du_concours)), m_nom_club(std::move(nom_club)), m_avec(arg == QLatin1String("avec")),
      m_tour(tour)
{
    // The date also builds the file's folder path, so it must not contain '/', which would be read
    // as a folder separator.
    m_date.replace(QLatin1Char('/'), QLatin1Char('-'));
}

int PDF_formations::nb_pages() const
{
    const int n = int(m_equipes.size());
    if (n <= PREMIERE_PAGE)
        return 1;
    // Ceiling division over the teams past the first page: 61 teams give 1 + (32 + 31) / 32 = 2
    // pages, and 62 give 3.
    return 1 + (n - PREMIERE_PAGE + PAGES_SUIVANTES - 1) / PAGES_SUIVANTES;
}

void PDF_formations::dessine(SurfaceDessin &pdf) const
{
    const int N = nb_pages();
    for (int p = 0; p < N; ++p) {
        // A new page is started before each page except the first, so no blank page trails the
        // last one.
        if (p > 0)
            pdf.showPage();
        dessine_page(pdf, p, N);
    }
}

QList<double> PDF_formations::bords() const
{
    // Four columns get narrower names so that they fit the page.
    const double l_nom = (m_nb_colonnes == 4 ? 6.92 : 7.82) * cm;
    // The table is centred: with 4 columns, (29.7 − 1.36 − 4 × 6.92) / 2 = 0.33 cm from the left
    // edge; with 3 columns, 2.44 cm. The list has nb_colonnes + 2 edges.
    const double gauche = (LARGEUR_PAGE - L_EQUIPE - m_nb_colonnes * l_nom) / 2;
    QList<double> bords{gauche, gauche + L_EQUIPE};
    for (int c = 1; c <= m_nb_colonnes; ++c)
        bords.append(gauche + L_EQUIPE + c * l_nom);
    return bords;
}

void PDF_formations::dessine_page(SurfaceDessin &pdf, int page, int nb_pages) const
{
    const double largeur_page = LARGEUR_PAGE;
    const double l_equipe = L_EQUIPE;
    const QList<double> bords = this->bords();

    const bool premiere = page == 0;
    if (premiere) {
        pdf.setFillColor(QStringLiteral("black"));
        pdf.setFont(QStringLiteral("Helvetica-Bold"), 14);
        // The heading across the page, the titles over their columns.
        pdf.drawStringInBox(0.5 * cm, 19.9 * cm, largeur_page - 1.0 * cm, m_nom_club);
        pdf.drawStringInBox(0.5 * cm, 19.3 * cm, largeur_page - 1.0 * cm,
                            QStringLiteral("Concours %1 du %2").arg(m_numConcours).arg(m_date));
        pdf.setFont(QStringLiteral("Helvetica-Bold"), 18);
        const QString titre = m_tour < 0 ? QStringLiteral("FORMATION DES éQUIPES")
                                         : QStringLiteral("FORMATION DES éQUIPES partie %1").arg(m_tour + 1);
        pdf.drawStringInBox(0.5 * cm, 19.1 * cm, largeur_page - 1.0 * cm, titre.toUpper(), Alignement::Centre);
        pdf.setFont(QStringLiteral("Helvetica-Bold"), 12);
        pdf.drawStringInBox(bords[0], 18.3 * cm, bords[1] - bords[0], QStringLiteral("Equipe"), Alignement::Centre);
        for (int c = 1; c <= m_nb_colonnes; ++c)
            pdf.drawStringInBox(bords[c], 18.3 * cm, bords[c + 1] - bords[c], QStringLiteral("Nom%1").arg(c),
                                Alignement::Centre);
        pdf.setStrokeColor(QStringLiteral("black"));
        pdf.line(bords.first(), 18.1 * cm, bords.last(), 18.1 * cm);
    }
    pdf.setStrokeColor(QStringLiteral("grey"));
    // On the first page the rules start under the heading line drawn at 18.1 cm; on later pages
    // they run nearly to the top.
    const double haut = (premiere ? 18.1 : 19.7) * cm;
    for (double x : bords)
        pdf.line(x, 2.0 * cm, x, haut);

    // The index of the first team on this page: page 2 (from 0) starts at 29 + 32 = 61.
    const int debut = premiere ? 0 : PREMIERE_PAGE + (page - 1) * PAGES_SUIVANTES;
    const int nombre = premiere ? PREMIERE_PAGE : PAGES_SUIVANTES;
    double y = (premiere ? 17.6 : 19.2) * cm;
    // Rows go down the page as y falls by 0.55 cm. The loop stops at the page's quota or at the
    // last team, whichever comes first.
    for (int j = 0; j < nombre && debut + j < m_equipes.size(); ++j, y -= 0.55 * cm) {
        const lineFormation &e = m_equipes.at(debut + j);
        // The row colour alternates with the row's place on its page, not with the team's number.
        const QString couleur = j % 2 == 0 ? QStringLiteral("blue") : QStringLiteral("darkred");
        pdf.setFillColor(couleur);
        pdf.setFont(QStringLiteral("Helvetica-Bold"), 10);
        pdf.drawStringInBox(bords[0] + ECART_REGLE, y, l_equipe - 2 * ECART_REGLE, e.value(champ_formation::numero),
                            Alignement::Centre);
        for (int c = 1; c <= m_nb_colonnes; ++c) {
            const double x = bords[c];
            pdf.setFillColor(couleur);
            pdf.setFont(QStringLiteral("Helvetica-Bold"), 10);
            // Each name within its column: a long one is narrowed, then cut.
            const double debut = x + (m_avec ? 0.3 : 0.1) * cm;
            pdf.drawStringInBox(debut, y, bords[c + 1] - ECART_REGLE - debut, e.value(c));
            const QString type = m_avec ? couleur_joueur::lettre(e.value(c + 6)) : QString();
            // The type field (6 + c) gives both the letter and the fill colour. A letter is drawn
            // only in a filled place, slightly raised and in a smaller font.
            if (!type.isEmpty() && !e.value(c).isEmpty()) {
                pdf.setFillColor(e.value(c + 6));
                pdf.setFont(QStringLiteral("Helvetica-Bold"), 8);
                pdf.drawStringInBox(x + 0.1 * cm, y + 0.1 * cm, bords[c + 1] - ECART_REGLE - x - 0.1 * cm, type);
            }
        }
    }
    pdf.setFillColor(QStringLiteral("black"));
    pdf.setFont(QStringLiteral("Helvetica"), 12);
    const BoiteTexte numero = boiteCentree(14.8 * cm, 0, largeur_page);
    pdf.drawStringInBox(numero.x, 1.0 * cm, numero.largeur, QStringLiteral("%1 / %2").arg(page + 1).arg(nb_pages),
                        Alignement::Centre);
}

QString PDF_formations::commandement() const
{
    const QString chemin = chemin_pdf_formation(m_numConcours, m_date, m_tour);
    // A folder that cannot be created stops the writing before any page is drawn.
    if (!QDir().mkpath(QFileInfo(chemin).absolutePath()))
        throw CarreauError(QStringLiteral("Le dossier %1 ne peut pas être créé.").arg(QFileInfo(chemin).absolutePath()));
    PagePdf pdf(chemin, QPageLayout::Landscape);
    dessine(pdf);
    pdf.save();
    return chemin;
}

namespace {

struct Concours
{
    int numero;
    QString date;
};

Concours concours_du_dossier(const QString &path_concours)
{
    const int N = numero_concours(path_concours);
    // The model is the name of the folder that contains the competition folder: the second-to-last
    // part of its absolute path.
    const QString modele = QDir(path_concours).absolutePath().section(QLatin1Char('/'), -2, -2);
    const std::optional<QString> date = lectures_concours::date_concours(modele, N);
    if (!date)
        throw CarreauError(QStringLiteral("La date du concours n° %1 est introuvable : le PDF de la formation "
                                          "n'est pas écrit.")
                               .arg(N));
    return {N, *date};
}

} // namespace

QString ecrit_pdf_formation(const QString &path_concours, const formation &equipes, int nb_colonnes, int tour)
{
    const Concours c = concours_du_dossier(path_concours);
    // The per-player type letters are always printed here.
    return PDF_formations(equipes, nb_colonnes, c.numero, c.date, lectures_concours::nom_club(), QStringLiteral("avec"),
                          tour)
        .commandement();
}

QStringList ecrit_pdfs_formations_MT(const QString &path_concours, const formations_MT &tours, int nb_colonnes)
{
    const Concours c = concours_du_dossier(path_concours);
    const QString club = lectures_concours::nom_club();
    QStringList chemins;
    for (int k = 0; k < tours.size(); ++k)
        chemins.append(
            PDF_formations(tours.at(k), nb_colonnes, c.numero, c.date, club, QStringLiteral("avec"), k).commandement());
    // Rounds past the new count are searched from index tours.size() up. For example, 3 rounds now
    // and 5 before removes "formation Partie4.pdf" and "formation Partie5.pdf". The search stops
    // at the first missing file.
    for (int k = int(tours.size());; ++k) {
        const QString ancien = chemin_pdf_formation(c.numero, c.date, k);
        if (!QFileInfo::exists(ancien))
            break;
        // By this point the new rounds' files are already written; a failed removal throws after
        // them.
        if (!QFile::remove(ancien))
            throw CarreauError(QStringLiteral("Le fichier %1, d'une partie qui n'est plus jouée, n'a pas pu être "
                                              "effacé.")
                                   .arg(ancien));
    }
    return chemins;
}

} // namespace creation_PDF_FORMATION_SIMPLE
