/*
 * Opens the two ranking windows from the games-to-points window. Each public function fills the
 * window's Arguments and hands them to ouvre. ouvre builds the window, runs its commandement and
 * returns it. On a CarreauError it logs the error, deletes the half-built window, shows the
 * message over the parent when there is one, and returns nullptr.
 */
#include "rankings/ouverture_classements.h"

#include "common/Erreur.h"
#include "common/Messages.h"
#include "rankings/Tableau_RESULTATS_MT.h"
#include "rankings/result_Creation_TABLEAU_RESULTATS_CARTES_MARATHON.h"

namespace {

// Builds and shows a ranking window; a failure is shown over `parent`.
template <typename Fenetre, typename Arguments>
Fenetre *ouvre(QWidget *parent, Arguments arguments)
{
    // Declared outside the try so the catch can delete a window whose commandement threw. If the
    // constructor itself throws, the pointer is still null and the delete does nothing.
    Fenetre *fenetre = nullptr;
    try {
        fenetre = new Fenetre(std::move(arguments), parent);
        fenetre->commandement();
        return fenetre;
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        delete fenetre;
        // Without a parent, the error goes only to the log.
        if (parent)
            affiche_erreur(parent, e.message());
        return nullptr;
    }
}

} // namespace

Tableau *ouvre_tableau_classement(QWidget *parent, const QString &dossierConcours, int num_concours,
                                  const tot_datac &tot_list_datac_parties, int tour_max, bool elimination)
{
    Tableau::Arguments a;
    // The whole table of lines is passed, even though the ranking reads only line A (value(0)).
    // The brackets builder later receives all of it.
    a.list_datac_parties = tot_list_datac_parties;
    a.num_concours = num_concours;
    a.path_concours = dossierConcours;
    a.elimination = elimination;
    a.tour_max = tour_max;
    // w_origine is the window that command_OK_SUITE closes once the continuation in direct
    // elimination has been built.
    a.w_origine = parent;
    return ouvre<Tableau>(parent, std::move(a));
}

Resultats *ouvre_resultats_joueurs(QWidget *parent, const QString &dossierConcours, int num_concours,
                                   const ligne_datac &list_datac_parties, int tour_max, int score_max, int score_IMPAIR,
                                   const QString &methode_attribution_points)
{
    Resultats::Arguments a;
    a.path_concours = dossierConcours;
    a.num_concours = num_concours;
    a.list_datac_parties = list_datac_parties;
    // The players' ranking always starts from round 0.
    a.tour_min = 0;
    a.tour_max = tour_max;
    a.score_max = score_max;
    a.score_IMPAIR = score_IMPAIR;
    a.methode_attribution_points = methode_attribution_points;
    return ouvre<Resultats>(parent, std::move(a));
}
