/*
 * Prints the teams of each round of a rotating mêlée, one print job per round, with page numbers
 * running on from one job to the next. tours picks the rounds and may pad them with blank rows.
 * commandement pages each round with pagination and sums the pages of all rounds for the total. It
 * then draws the pages with dessine_page under a shared heading whose title names the round.
 */
#include "printing/Imprime_formations_MT.h"

#include <cmath>

namespace Imprime_formations_MT {

using namespace tableau_de_noms;

Init_imprimante::Init_imprimante(Arguments arguments) : m_a(std::move(arguments)), m_page(m_a.nb_noms) {}

QList<Liste> Init_imprimante::tours() const
{
    // Takes at most nb_tours_a_imprimer rounds, and none when that is zero or less.
    QList<Liste> tours = m_a.listT.mid(0, std::max(0, std::min<int>(m_a.nb_tours_a_imprimer, int(m_a.listT.size()))));
    if (tours.isEmpty())
        return tours;
    const int c = int(tours.first().size());
    // Only round 1's row count decides, yet every round receives the same blank rows of 17 empty
    // fields.
    if (c >= m_page.lignes_page1 && c < m_page.lignes_pages) {
        const Liste blanches(m_page.lignes_pages - 17, Ligne(17, QString()));
        for (Liste &tour : tours)
            tour.append(blanches);
    }
    return tours;
}

void Init_imprimante::commandement(const FabriqueDocument &fabrique) const
{
    if (m_a.type_papier != QLatin1String("A4"))
        return;
    const Mise_en_page &m = m_page;
    const QList<Liste> rondes = tours();
    QList<QList<int>> decoupes;
    int total = 0;
    for (const Liste &tour : rondes) {
        decoupes.append(pagination(int(tour.size()), m.lignes_page1, m.lignes_pages));
        total += int(decoupes.last().size());
    }
    Entete entete;
    entete.lignes = {m_a.logo};
    entete.y_lignes = {10};
    entete.x_titre = std::floor((m.largeur - 171 * m.mmH) / 2);
    entete.y_titre = m.haut_page1 - 20 * m.mmV;
    entete.concours = QStringLiteral("Concours n° %1 du %2").arg(m_a.num_concours, m_a.date_du_concours);
    entete.y_concours = 18;
    entete.titres_colonnes = titres_colonnes(m_a.titre_principal, m_a.composition);
    const bool lettres = m_a.symbole.endsWith(QLatin1Char('A'));

    // Runs across all jobs, so the first page of round 2 follows the last page of round 1.
    int numero = 0;
    for (int t = 0; t < rondes.size(); ++t) {
        // A round with no pages prints no job but keeps its number in the later titles.
        if (decoupes[t].isEmpty())
            continue;
        entete.titre = m_a.titre_principal + QStringLiteral(" Partie n° ") + QString::number(t + 1);
        imprime_document(fabrique, m.options(), QStringLiteral("Cyan"), [&](DocumentImprimante &doc) {
            int debut = 0;
            for (int p = 0; p < decoupes[t].size(); ++p) {
                dessine_page(doc, m, rondes[t].mid(debut, decoupes[t][p]), p == 0, &entete, ++numero, total, lettres);
                debut += decoupes[t][p];
            }
        });
    }
}

} // namespace Imprime_formations_MT
