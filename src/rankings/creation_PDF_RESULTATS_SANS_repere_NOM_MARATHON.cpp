/*
 * Prints the Marathon ranking from rows already computed, without names. The rows are turned into
 * text with cumulated Pts and GAV first, then each round's pair. Every width and group offset is
 * scaled by facteur so more rounds fit the landscape width. The table is centred. The constructor
 * then sets the three title lines, the page number and the page geometry directly on m_page.
 */
#include "rankings/creation_PDF_RESULTATS_SANS_repere_NOM_MARATHON.h"

#include "common/SurfaceDessin.h"
#include "printing/lectures_concours.h"

namespace creation_PDF_RESULTATS_SANS_repere_NOM_MARATHON {

using namespace tableau_pdf_classement;
using unites::cm;

double facteur(int tours)
{
    if (tours <= 10)
        return 1;
    if (tours <= 12)
        return 0.8;
    return 0.75;
}

// Totals come before the rounds' values, in the column order RANG, Eq, Pts, GAV, then Pt and GAV
// per round.
QStringList ligne_imprimee(const contenu_tableau::Ligne_resultat &ligne)
{
    QStringList l{QString::number(ligne.rang), QString::number(ligne.numEq)};
    for (int v : ligne.totaux)
        l.append(QString::number(v));
    for (int v : ligne.par_tour)
        l.append(QString::number(v));
    return l;
}

PDF_RESULTATS_SANS_repere_NOM::PDF_RESULTATS_SANS_repere_NOM(Arguments arguments)
    : DocumentClassement(arguments.path_pdf), m_a(std::move(arguments))
{
    for (const contenu_tableau::Ligne_resultat &l : std::as_const(m_a.list_pour_affichage))
        m_lignes.append(ligne_imprimee(l));

    // Here tour_courant is already a count of rounds, not the index of the last one.
    const int R = m_a.tour_courant;
    const double k = facteur(R);
    // Every width is scaled by k. Titles take the given size and values are always size 10.
    const auto col = [k](const QString &titre, double largeur_cm, int taille_titre) {
        Colonne c = colonne_cm(titre, largeur_cm * k, true, true);
        c.taille_titre = taille_titre;
        c.taille_valeur = 10;
        return c;
    };
    m_page.colonnes = {col(QStringLiteral("RANG"), 1.2, 10), col(QStringLiteral("Eq"), 1.2, 10),
                       col(QStringLiteral("Pts"), 1.2, 12), col(QStringLiteral("GAV"), 1.4, 12)};
    for (int t = 0; t < R; ++t) {
        m_page.colonnes.append(col(QStringLiteral("Pt"), 1.0, 10));
        m_page.colonnes.append(col(QStringLiteral("GAV"), 1.2, 10));
    }
    double largeur = 0;
    for (const Colonne &c : std::as_const(m_page.colonnes))
        largeur += c.largeur;
    // The table is centred: half of the leftover width on each side.
    m_page.gauche = (LARGEUR_A4 - largeur) / 2;
    // Each group title stands 1.2 cm (scaled) right of its pair's left edge.
    double x = m_page.gauche + (1.2 + 1.2) * k * cm;
    // CUMUL sits over Pts and GAV. Its next pair starts 2.6 scaled cm further, e.g. 2.08 cm at k
    // 0.8.
    m_page.groupes.append({QStringLiteral("  CUMUL"), x + 1.2 * k * cm, 2.4 * k * cm});
    x += (1.2 + 1.4) * k * cm;
    for (int t = 0; t < R; ++t) {
        m_page.groupes.append({QStringLiteral("Tour %1").arg(t + 1), x + 1.2 * k * cm, 2.2 * k * cm});
        x += 2.2 * k * cm;
    }
    ajuste_a_la_page(m_page, LARGEUR_A4);

    const double H = HAUTEUR_A4;
    // The page number stands 1.5 cm from the right edge, and the club's name is cut 0.5 cm before
    // it.
    m_page.x_page = LARGEUR_A4 - 1.5 * cm;
    // The club's name shares its line with the page number and stops short of it.
    m_page.titres = {
        {lectures_concours::nom_club(), QStringLiteral("Helvetica-Bold"), 18, 0.5 * cm, H - 1.0 * cm, false,
         m_page.x_page - 0.5 * cm},
        {QStringLiteral("Concours %1 Marathon du %2").arg(numero_concours(m_a.path_concours)).arg(date_concours(m_a.path_concours)),
         QStringLiteral("Helvetica-Bold"), 14, 0.5 * cm, H - 2.0 * cm, false},
        {QStringLiteral("Résultats jusqu'au tour %1 inclus").arg(R), QStringLiteral("Helvetica-Bold"), 20,
         LARGEUR_A4 / 2 - 5.3 * cm, H - 3.5 * cm, false},
    };
    m_page.police_page = QStringLiteral("Helvetica-Bold");
    m_page.y_page = H - 1.0 * cm;
    // The first page's table starts 5.8 cm from the top, below the round title at 3.5 cm. Later
    // pages start at 2.5 cm and take 33 rows instead of 25.
    m_page.haut_premiere = H - 5.8 * cm;
    m_page.haut_suivantes = H - 2.5 * cm;
    m_page.groupes_au_dessus = 0.8 * cm;
    m_page.titres_au_dessus = 0.1 * cm;
    m_page.lignes_premiere = 25;
    m_page.lignes_suivantes = 33;
    m_page.complete_derniere_page = false;
    m_page.pas = 0.5 * cm;
    m_page.premiere_base = 0.5 * cm;
    m_page.filet_haut_chaque_page = false;
    m_page.epais_premiere = 2;
    m_page.epais_derniere = 3;
}



} // namespace creation_PDF_RESULTATS_SANS_repere_NOM_MARATHON
