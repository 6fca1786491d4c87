// "IMPRIMER direct " of the formation window: the teams on the default printer.

#include "formation/_FORMATION_MELEES.h"

#include "common/Erreur.h"
#include "printing/Document.h"
#include "printing/lectures_concours.h"
#include "printing/listes_a_imprimer.h"

#include <QDir>

void Formations_affichee::commande_impression_formation_directe()
{
    try {
        // The model is the second-to-last segment of the absolute competition path:
        // "/x/modele/concours" gives "modele".
        const QString modele = QDir(m_a.path_concours).absolutePath().section(QLatin1Char('/'), -2, -2);
        const std::optional<QString> date = lectures_concours::date_concours(modele, m_numconcours);
        if (!date)
            throw CarreauError(QStringLiteral("La date du concours n° %1 est introuvable : l'impression est impossible.")
                                   .arg(m_numconcours));
        const listes_a_imprimer::Concours c{m_a.nom_logo, m_a.dedicace, m_numconcours, *date};
        // A rotating mêlée prints every round from m_a.tours; otherwise m_a.list_formations is
        // printed. m_nb_colonnes - 1 leaves out the team-number column.
        if (m_tournante)
            Imprime_formations_MT::Init_imprimante(
                listes_a_imprimer::equipes_melees_tournantes(m_a.tours, m_nb_colonnes - 1, c))
                .commandement(&Document::sur_imprimante);
        else
            Imprime_inscriptions_melees::Init_imprimante(
                listes_a_imprimer::equipes_melee(m_a.list_formations, m_nb_colonnes - 1, c))
                .commandement(&Document::sur_imprimante);
    } catch (const CarreauError &e) {
        // Any CarreauError, whether from the missing date or from printing, is reported here and
        // is not passed on.
        signale(e.message());
    }
}
