#include "formation/vers_parties_a_points.h"

#include "common/Ecran.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "shell/ecrans_suivants.h"

namespace vers_parties_a_points {

bool ouvre(QWidget *depuis, const QString &nom_logo, const QString &path_concours, const tot_datac &parties,
           const QList<QStringList> &titres, const QString &avis)
{
    // One panel: the refusal and the failure together.
    const auto refuse = [&avis, depuis](const QString &message) {
        affiche_erreur(depuis, avis.isEmpty() ? message : message + QStringLiteral("\n\n") + avis);
        return false;
    };
    ecrans_suivants::Demande d;
    d.nom_logo = nom_logo;
    d.path_concours = path_concours;
    d.tot_list_datac_parties = parties;
    d.tot_list_titres = titres;
    Ecran *suivant = nullptr;
    try {
        suivant = ecrans_suivants::construit(ecrans_suivants::Cible::Parties_a_points, d);
    } catch (const CarreauError &e) {
        // The window refuses a competition it cannot open: the screen stays, with the reason.
        return refuse(e.message());
    }
    if (!suivant)
        return refuse(ecrans_suivants::PAS_DISPONIBLE);
    Ecran::passe_la_main(depuis, suivant);
    if (!avis.isEmpty())
        affiche_erreur(suivant, avis);
    return true;
}

} // namespace vers_parties_a_points
