// The "Imprimer" menu of the games-to-points window: the round shown on the
// printer or as a PDF.
#include "points_window/_PARTIES_a_POINTS.h"

#include "common/Erreur.h"
#include "points_window/impression_points.h"
#include "printing/Document.h"

#include <QToolButton>

// Both print actions first close the cancel-result dialog and turn any CarreauError into a message
// through signale. One lays the round's frames straight onto the printer, and the other prints a
// landscape PDF.
void Parties_a_points::Imprimer_la_partie()
{
    destroy_bdial_annule_resultat();
    try {
        Imprime_parties::Init_imprimante(impression_points::arguments_feuille(*m_etat, m_cc, m_tour, m_dedicace))
            .calcul_ordonnees_cadres(&Document::sur_imprimante);
    } catch (const CarreauError &e) {
        signale(e.message());
    }
}

void Parties_a_points::Imprimer_depuis_PDF()
{
    destroy_bdial_annule_resultat();
    try {
        // The name column count is computed and stored before the PDF request, which takes it as
        // an argument.
        const int nb_colonnes = m_etat->calcul_et_enregistre_NB_COLONNES_NOM();
        creation_PDF_PARTIE_paysage::imprime_depuis_pdf(impression_points::demande_pdf(
            *m_etat, m_cc, m_tour, m_menu_RESULTATS->isEnabled(), nb_colonnes));
    } catch (const CarreauError &e) {
        signale(e.message());
    }
}
