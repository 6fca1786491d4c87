#include "rankings/creation_PDF_RESULTATS_MT.h"

#include "common/SurfaceDessin.h"
#include "printing/lectures_concours.h"

namespace creation_PDF_RESULTATS_MT {

using namespace tableau_pdf_classement;
using unites::cm;

namespace {

double diviseur(int tour_courant)
{
    static const QList<double> f{2.2, 2.2, 2.2, 2.25, 2.35, 2.55, 2.55, 2.6, 2.7};
    return f.value(std::max(0, tour_courant), 2.7);
}


} // namespace

QStringList ligne_imprimee(const classement_joueurs_MT::Ligne_joueur &ligne)
{
    QStringList l{QString::number(ligne.rang), ligne.nom};
    for (const classement_joueurs_MT::Tour &t : ligne.par_tour)
        l += QStringList{QString::number(t.PG), QString::number(t.Score)};
    l += QStringList{QString::number(ligne.NbPG), QString::number(ligne.GAV)};
    return l;
}

PDF_RESULTATS_MT::PDF_RESULTATS_MT(Arguments arguments) : m_a(std::move(arguments))
{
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
    m_page.gauche = (LARGEUR_A4 - (9 * cm + R * 2.2 * cm + 2.5 * cm)) / diviseur(m_a.tour_courant);

    double x = m_page.gauche + 10.2 * cm;
    for (int t = 0; t <= R; ++t) {
        const double largeur = t < R ? 2.2 * cm : 2.5 * cm;
        m_page.groupes.append({t < R ? QStringLiteral("Tour %1").arg(t + 1) : QStringLiteral("CUMUL"), x + largeur / 2});
        x += largeur;
    }
    ajuste_a_la_page(m_page, LARGEUR_A4);

    const QString date = date_concours(m_a.path_concours);
    m_page.titres = {
        {lectures_concours::nom_club(), QStringLiteral("Helvetica-Bold"), 14, 0.5 * cm, 19.5 * cm, false},
        {QStringLiteral("Concours %1 %2 en Mêlées Tournantes").arg(numero_concours(m_a.path_concours)).arg(QStringLiteral("du ") + date),
         QStringLiteral("Helvetica-Bold"), 14, 0.5 * cm, 18.9 * cm, false},
        {QStringLiteral("Résultats jusqu'au tour %1 inclus").arg(R), QStringLiteral("Helvetica-Bold"), 20, 420.6,
         17.5 * cm, true},
    };
    m_page.x_page = LARGEUR_A4 - 60;
    m_page.y_page = HAUTEUR_A4 - 25;
    m_page.haut_premiere = HAUTEUR_A4 - 160;
    m_page.haut_suivantes = HAUTEUR_A4 - 60;
}

int PDF_RESULTATS_MT::nb_pages() const { return tableau_pdf_classement::nb_pages(m_page, int(m_lignes.size())); }

bool PDF_RESULTATS_MT::commandement() const
{
    ecrit(m_a.path_pdf, m_page, m_lignes);
    return true;
}

} // namespace creation_PDF_RESULTATS_MT
