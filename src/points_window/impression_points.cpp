/*
 * Fills the two print requests for the shown round from Etat_points, taking the round's data from
 * the state and reading the competition date, the club's logo name and the team names from disk as
 * each request is built.
 */
#include "points_window/impression_points.h"

#include "points/definition_points.h"
#include "points_window/etat_points.h"
#include "printing/lectures_concours.h"
#include "shell/identite_club.h"
#include "stores/definitions_concours.h"

#include <algorithm>

namespace impression_points {

namespace {

QString date_du_concours(const Etat_points &etat)
{
    // No stored date gives an empty text; a competition number that does not parse becomes 0.
    return lectures_concours::date_concours(etat.dossier_courant(), etat.numconcours().toInt()).value_or(QString());
}

} // namespace

Imprime_parties::Arguments arguments_feuille(const Etat_points &etat, int cc, int tour, const QString &dedicace)
{
    Imprime_parties::Arguments a;
    a.datac_partie = etat.tour(cc, tour);
    a.type_papier = QStringLiteral("A4");
    a.nb_noms = points::nb_noms_formation(
        definitions_concours::texte(etat.dico_definitions(), definitions_concours::cle::formation));
    a.logo = identite_club::lecture_nom_logo();
    a.dedicace = dedicace;
    a.num_concours = etat.numconcours().toInt();
    a.date_du_concours = date_du_concours(etat);
    a.poules = QStringLiteral("non");
    a.nom_partie = etat.titre(cc, tour);
    a.jeu_numerote = etat.jeux_numerotes();
    a.avec_points = QStringLiteral("oui");
    a.equipes = lignes_de_partie::NomsDesEquipes::du_concours(etat.path_concours());
    return a;
}

creation_PDF_PARTIE_paysage::DemandePdfPartie demande_pdf(const Etat_points &etat, int cc, int tour, bool avec_points,
                                                          int nb_colonnes_noms)
{
    creation_PDF_PARTIE_paysage::DemandePdfPartie d;
    d.path_concours = etat.path_concours();
    d.tot_list_datac_parties = etat.tot_list_datac_parties();
    d.cc = cc;
    d.tour_courant = tour;
    d.numconcours = etat.numconcours().toInt();
    d.date_du_concours = date_du_concours(etat);
    d.jeux_numerotes = etat.jeux_numerotes();
    // Names per side are one fewer than the name columns: 3 columns give 2, and 0 or 1 column
    // gives 1. 7 columns give 4.
    d.nb_noms = std::clamp(nb_colonnes_noms - 1, 1, 4);
    d.txt_partie_num = etat.titre(cc, tour);
    d.avec_points = avec_points ? QStringLiteral("oui") : QStringLiteral("non");
    return d;
}

} // namespace impression_points
