/*
 * Prints the ranking of a competition to points or of card games without names. The constructor
 * gets the rows from contenu_tableau, as the table shows them, and builds one column per value.
 * Outside card games, each round has a PG and a Score column and the totals are NbPG and GAV. Card
 * games have one Score column per round and one total. Group titles are summed from those widths,
 * then the page is fitted and its header written with the kind's name.
 */
#include "rankings/creation_PDF_RESULTATS_SANS_repere_NOM.h"

#include "common/Polices.h"
#include "common/SurfaceDessin.h"

namespace creation_PDF_RESULTATS_SANS_repere_NOM {

using namespace tableau_pdf_classement;
using unites::cm;

namespace {

// The left margin's divisor by the number of rounds counted.
double diviseur(int tours)
{
    // For example, 6 or 7 rounds give 2.55, and 9 or more give 2.7.
    if (tours <= 3)
        return 2.2;
    if (tours == 4)
        return 2.25;
    if (tours == 5)
        return 2.35;
    if (tours <= 7)
        return 2.55;
    if (tours == 8)
        return 2.6;
    return 2.7;
}


} // namespace

// Each round's values come before the totals, matching the column order the constructor builds.
QStringList ligne_imprimee(const contenu_tableau::Ligne_resultat &ligne)
{
    QStringList l{QString::number(ligne.rang), QString::number(ligne.numEq)};
    for (int v : ligne.par_tour)
        l.append(QString::number(v));
    for (int v : ligne.totaux)
        l.append(QString::number(v));
    return l;
}

PDF_RESULTATS_SANS_repere_NOM::PDF_RESULTATS_SANS_repere_NOM(Arguments arguments)
    : DocumentClassement(arguments.path_pdf), m_a(std::move(arguments))
{
    // tour_courant counts from 0, so 2 ranks three rounds.
    const int tours = m_a.tour_courant + 1;
    const contenu_tableau::Contenu contenu = contenu_tableau::continue_apres_changement_choix_classement(
        m_a.list_datac_parties, numero_concours(m_a.path_concours), tours, m_a.path_concours);
    for (const contenu_tableau::Ligne_resultat &l : contenu.list_pour_affichage)
        m_lignes.append(ligne_imprimee(l));

    const bool cartes = contenu.cartes();
    const auto titre_groupe = [&](int t) { return t < tours ? QStringLiteral("Tour %1").arg(t + 1) : QStringLiteral("CUMUL"); };
    // A card game has one column per round: it is widened to its round's
    // title, which would otherwise run into the next one.
    const auto sous_titre = [&](int t, double largeur_cm) {
        // The title's text width plus 8 is turned into cm and kept only when wider than the given
        // width, so only card-game columns ever grow.
        const double titre = Polices::largeurTexte(titre_groupe(t), m_page.police_groupe, m_page.taille_groupe) + 8;
        return cartes ? std::max(largeur_cm, titre / cm) : largeur_cm;
    };
    m_page.colonnes = {colonne_cm(QStringLiteral("Rang"), 1.2, false, true), colonne_cm(QStringLiteral("Eq"), 1.2, false, false)};
    for (int t = 0; t < tours; ++t) {
        if (!cartes)
            m_page.colonnes.append(colonne_cm(QStringLiteral("PG"), 1.0, false, false));
        m_page.colonnes.append(colonne_cm(QStringLiteral("Score"), sous_titre(t, 1.2), false, false));
    }
    if (cartes) {
        m_page.colonnes.append(colonne_cm(QStringLiteral("Score"), sous_titre(tours, 1.3), true, true));
    } else {
        m_page.colonnes.append(colonne_cm(QStringLiteral("NbPG"), 1.2, true, true));
        m_page.colonnes.append(colonne_cm(QStringLiteral("GAV"), 1.3, true, true));
    }
    // The margin counts every column except Rang; the remaining page width is divided by diviseur.
    double sans_rang = 0;
    for (int x = 1; x < m_page.colonnes.size(); ++x)
        sans_rang += m_page.colonnes.at(x).largeur;
    m_page.gauche = (LARGEUR_A4 - sans_rang) / diviseur(tours);

    // Group titles over each round's columns and over the totals.
    const int par_tour = cartes ? 1 : 2;
    // Groups start after Rang and Eq. Each one sums par_tour columns from 2 + t * par_tour, and
    // the bound keeps the last group inside the list. With three rounds outside card games, round
    // 2 covers columns 4 and 5, and CUMUL covers 8 and 9.
    double x = m_page.gauche + m_page.colonnes.at(0).largeur + m_page.colonnes.at(1).largeur;
    for (int t = 0; t < tours + 1; ++t) {
        double largeur = 0;
        for (int k = 0; k < par_tour && 2 + t * par_tour + k < m_page.colonnes.size(); ++k)
            largeur += m_page.colonnes.at(2 + t * par_tour + k).largeur;
        m_page.groupes.append({titre_groupe(t), x + largeur / 2, largeur});
        x += largeur;
    }
    ajuste_a_la_page(m_page, LARGEUR_A4);

    entete_23_29(m_page,
                 QStringLiteral("Concours %1 du %2 en %3")
                     .arg(numero_concours(m_a.path_concours))
                     .arg(date_concours(m_a.path_concours), contenu.deroulement),
                 tours);
}



} // namespace creation_PDF_RESULTATS_SANS_repere_NOM
