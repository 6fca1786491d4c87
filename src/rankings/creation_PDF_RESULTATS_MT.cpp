/*
 * Prints the players' ranking of a rotating mêlée. The constructor ranks rounds 0 to tour_courant
 * with classement_joueurs_MT and turns each row into text with ligne_imprimee. It then fills
 * m_page with the columns: Rang and Nom, a PG and Score pair per round, then NbPG and GAV. Group
 * titles go over each pair and over the totals before the page is fitted and its header set.
 */
#include "rankings/creation_PDF_RESULTATS_MT.h"

#include "common/SurfaceDessin.h"

namespace creation_PDF_RESULTATS_MT {

using namespace tableau_pdf_classement;
using unites::cm;

namespace {

// The table is indexed by tour_courant, a negative value reads entry 0, and entries past 8 give
// 2.7. For example, 3 gives 2.25.
double diviseur(int tour_courant)
{
    static const QList<double> f{2.2, 2.2, 2.2, 2.25, 2.35, 2.55, 2.55, 2.6, 2.7};
    return f.value(std::max(0, tour_courant), 2.7);
}


} // namespace

QStringList ligne_imprimee(const classement_joueurs_MT::Ligne_joueur &ligne)
{
    // The order must match the columns laid out by the constructor: rank, name, each round's pair,
    // totals.
    QStringList l{QString::number(ligne.rang), ligne.nom};
    for (const classement_joueurs_MT::Tour &t : ligne.par_tour)
        l += QStringList{QString::number(t.PG), QString::number(t.Score)};
    l += QStringList{QString::number(ligne.NbPG), QString::number(ligne.GAV)};
    return l;
}

PDF_RESULTATS_MT::PDF_RESULTATS_MT(Arguments arguments)
    : DocumentClassement(arguments.path_pdf), m_a(std::move(arguments))
{
    // R is a count of rounds. tour_courant 2 ranks rounds 0, 1 and 2 and prints three pairs.
    const int R = m_a.tour_courant + 1;
    const auto rangs = classement_joueurs_MT::classement(m_a.list_datac_parties, 0, R,
                                                         classement_joueurs_MT::joueurs_inscrits(m_a.path_concours),
                                                         m_a.score_max, m_a.score_IMPAIR);
    for (const auto &l : rangs)
        m_lignes.append(ligne_imprimee(l));

    m_page.colonnes = {colonne_cm(QStringLiteral("Rang"), 1.2, false, true), colonne_cm(QStringLiteral("Nom"), 9, false, false)};
    m_page.colonnes.last().a_gauche = true;
    for (int t = 0; t < R; ++t) {
        m_page.colonnes.append(colonne_cm(QStringLiteral("PG"), 1.0, false, false));
        m_page.colonnes.append(colonne_cm(QStringLiteral("Score"), 1.2, false, false));
    }
    m_page.colonnes.append(colonne_cm(QStringLiteral("NbPG"), 1.2, true, true));
    m_page.colonnes.append(colonne_cm(QStringLiteral("GAV"), 1.3, true, true));
    // The printed width is the 9 cm name, 2.2 cm per round pair (1.0 + 1.2) and 2.5 cm of totals
    // (1.2 + 1.3); the width left over is divided by diviseur.
    m_page.gauche = (LARGEUR_A4 - (9 * cm + R * 2.2 * cm + 2.5 * cm)) / diviseur(m_a.tour_courant);

    // Groups start after Rang (1.2 cm) and Nom (9 cm) and are centred over their pair; the last
    // pass, t == R, is the wider CUMUL over the totals.
    double x = m_page.gauche + 10.2 * cm;
    for (int t = 0; t <= R; ++t) {
        const double largeur = t < R ? 2.2 * cm : 2.5 * cm;
        m_page.groupes.append({t < R ? QStringLiteral("Tour %1").arg(t + 1) : QStringLiteral("CUMUL"), x + largeur / 2, largeur});
        x += largeur;
    }
    ajuste_a_la_page(m_page, LARGEUR_A4);

    entete_23_29(m_page,
                 QStringLiteral("Concours %1 du %2 en Mêlées Tournantes")
                     .arg(numero_concours(m_a.path_concours))
                     .arg(date_concours(m_a.path_concours)),
                 R);
}



} // namespace creation_PDF_RESULTATS_MT
