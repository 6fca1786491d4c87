// The registration list PDF of the window's print menu.
#include "registrations/_INSCRIPTIONS.h"

#include "common/Erreur.h"
#include "common/Ouvreur.h"
#include "printing/lectures_concours.h"
#include "registrations/creation_PDF_INSCRIPTIONS.h"

#include <QDir>

void Inscriptions::commande_creation_inscriptions_PDF(bool afficher)
{
    const QString modele = QDir(m_P).absolutePath().section(QLatin1Char('/'), -2, -2);
    try {
        const std::optional<QString> date = lectures_concours::date_concours(modele, m_c.numconcours);
        if (!date)
            throw CarreauError(QStringLiteral("La date du concours n° %1 est introuvable : la liste n'est pas faite.")
                                   .arg(m_c.numconcours));
        const int N = m_c.config.NB_COLONNES_NOM();
        const QList<QStringList> &listT = m_etat->listT();
        const Calcul_lt_nbA_et_lt_nbB calcul(N, m_c.config.composition, listT);
        PDF_inscriptions(listT, N, m_c.config.composition, m_c.numconcours, m_c.nom_logo, calcul.calcul(), *date)
            .commandement();
    } catch (const CarreauError &e) {
        // Nothing older is opened in place of this list.
        affiche_erreur_ecran(e.message());
        return;
    }
    if (afficher && !Ouvreur::ouvre(PDF_inscriptions::chemin_pdf()))
        affiche_erreur_ecran(QStringLiteral("Le fichier « inscriptions.pdf » n'a pas pu être ouvert."));
}
