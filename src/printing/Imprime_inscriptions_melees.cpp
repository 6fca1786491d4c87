/*
 * Prints a registration list or a mêlée's teams as a single print job. The rows are paged by
 * pagination and drawn page by page with dessine_page under one heading built in commandement.
 */
#include "printing/Imprime_inscriptions_melees.h"

#include <cmath>

namespace Imprime_inscriptions_melees {

using namespace tableau_de_noms;

Init_imprimante::Init_imprimante(Arguments arguments) : m_a(std::move(arguments)), m_page(m_a.nb_noms) {}

QList<int> Init_imprimante::pages() const
{
    return pagination(int(m_a.listT.size()), m_page.lignes_page1, m_page.lignes_pages);
}

void Init_imprimante::commandement(const FabriqueDocument &fabrique) const
{
    const QList<int> decoupe = pages();
    if (m_a.type_papier != QLatin1String("A4") || decoupe.isEmpty())
        return;
    const Mise_en_page &m = m_page;
    // The title is centred on an estimate of its width; no text is measured.
    double estimee = 166;
    // Title widths are estimated in horizontal mm: 107 for the mêlée title, 4 per character for
    // INSCRIPTIONS (12 characters, 48 mm), and 166 otherwise. x_titre centres on that width and
    // adds 2 mm.
    if (m_a.titre_principal == QStringLiteral("COMPOSITION des équipes \"à la mêlée\""))
        estimee = 107;
    else if (m_a.titre_principal == QLatin1String("INSCRIPTIONS"))
        estimee = 4 * m_a.titre_principal.size();
    Entete entete;
    entete.lignes = {m_a.logo, m_a.dedicace};
    entete.y_lignes = {10, 17};
    entete.titre = m_a.titre_principal;
    entete.x_titre = std::floor((m.largeur - estimee * m.mmH) / 2) + 2 * m.mmH;
    entete.y_titre = m.haut_page1 - 15 * m.mmV;
    entete.concours = QStringLiteral("Concours n° %1 du %2").arg(m_a.num_concours, m_a.date_du_concours);
    entete.y_concours = 25;
    entete.titres_colonnes = titres_colonnes(m_a.titre_principal, m_a.composition);
    // Role letters appear only for the exact value avec.
    const bool lettres = m_a.symbole == QLatin1String("avec");

    imprime_document(fabrique, m.options(), QStringLiteral("Cyan"), [&](DocumentImprimante &doc) {
        int debut = 0;
        for (int p = 0; p < decoupe.size(); ++p) {
            // Pages are numbered from 1 to the page count of this one job.
            dessine_page(doc, m, m_a.listT.mid(debut, decoupe[p]), p == 0, &entete, p + 1, int(decoupe.size()), lettres);
            debut += decoupe[p];
        }
    });
}

} // namespace Imprime_inscriptions_melees
