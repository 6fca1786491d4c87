/*
 * Writes the ranking PDFs and opens each one in the system's viewer. chemin_pdf_tableau builds a
 * file name from the kind of competition and the last round. It passes that name through
 * nom_fichier_sur and places it in the competition's PDF folder, which is named from the
 * competition's number and date. imprime_tableau picks the Marathon writer or the general one, and
 * imprime_resultats_MT writes into the programme folder. Each public function writes first and
 * opens second, so a writer that throws stops before anything is opened.
 */
#include "rankings/impression_classements.h"

#include "banks/nom_fichier_sur.h"
#include "common/Erreur.h"
#include "common/Ouvreur.h"
#include "common/Paths.h"
#include "printing/creation_PDF_PARTIE_paysage.h"
#include "rankings/creation_PDF_RESULTATS_MT.h"
#include "rankings/creation_PDF_RESULTATS_SANS_repere_NOM.h"
#include "rankings/creation_PDF_RESULTATS_SANS_repere_NOM_MARATHON.h"
#include "rankings/tableau_pdf_classement.h"

#include <QDir>

namespace impression_classements {

namespace {

// Turns a refused open into a CarreauError carrying Ouvreur's own message, so callers handle a
// failed write and a failed open the same way.
void ouvre(const QString &path)
{
    if (!Ouvreur::ouvre(path))
        throw CarreauError(Ouvreur::message_non_ouvert(path));
}

} // namespace

QString chemin_pdf_tableau(const QString &path_concours, int num_concours, const QString &deroulement, int tour_max)
{
    // The name carries the kind and the last round. For example, tour_max 4 gives "...
    // jusqu'au_tour 4 inclus.pdf" before nom_fichier_sur cleans it. Printing again after the same
    // round therefore reuses the same path.
    const QString nom = nom_fichier_sur(
        QStringLiteral("PDF_RESULTATS %1 jusqu'au_tour %2 inclus.pdf").arg(deroulement).arg(tour_max));
    return cheminJoint(creation_PDF_PARTIE_paysage::dossier_pdf_concours(
                           num_concours, tableau_pdf_classement::date_concours(path_concours)),
                       nom);
}

QString imprime_tableau(const contenu_tableau::Contenu &contenu, const ligne_datac &list_datac_parties,
                        const QString &path_concours, int num_concours)
{
    const QString path = chemin_pdf_tableau(path_concours, num_concours, contenu.deroulement, contenu.tour_max);
    // The Marathon writer takes the rows exactly as displayed, along with tour_max. The other
    // writer recomputes from line A's games and is given tour_max - 1 as its last round.
    if (contenu.deroulement == contenu_tableau::MARATHON) {
        namespace M = creation_PDF_RESULTATS_SANS_repere_NOM_MARATHON;
        M::PDF_RESULTATS_SANS_repere_NOM({path, path_concours, contenu.tour_max, contenu.list_pour_affichage}).commandement();
    } else {
        namespace P = creation_PDF_RESULTATS_SANS_repere_NOM;
        P::PDF_RESULTATS_SANS_repere_NOM({path, path_concours, list_datac_parties, contenu.tour_max - 1}).commandement();
    }
    ouvre(path);
    return path;
}

QString imprime_resultats_MT(const ligne_datac &list_datac_parties, const QString &path_concours, int tour_max,
                             int score_max, int score_IMPAIR)
{
    // A fixed name in the programme folder, so every rotating-mêlée print goes to the same path.
    const QString path = cheminJoint(Paths::current().programme(), QStringLiteral("PDF_RESULTATS_MT.pdf"));
    creation_PDF_RESULTATS_MT::PDF_RESULTATS_MT({path, path_concours, list_datac_parties, tour_max - 1, score_max, score_IMPAIR})
        .commandement();
    ouvre(path);
    return path;
}

} // namespace impression_classements
