/*
 * Builds the menu bar of the games-to-points window as plain data, a list of buttons each with its
 * object name and its entries, which the window then turns into widgets. Which buttons appear
 * depends on the kind of competition, the composition, whether an X-points competition has gone on
 * in elimination, and, for rotating mêlées, whether a single name may be added. Append order is
 * left-to-right order. Nothing here touches a widget or a file, so the same arguments always give
 * the same bar.
 */
#include "points_window/menus_points.h"

#include "points_window/etat_points.h"

namespace menus_points {

QList<Bouton> barre(GenrePoints genre, const QString &composition, bool a_elimin, bool ajout_un_nom)
{
    const bool marathon = genre == GenrePoints::Marathon;
    // "Points" and "Suite en ÉLIMINATION" exist only for the X-points kind still played to points;
    // once a_elimin is set both buttons vanish.
    const bool x_points = genre == GenrePoints::X_points && !a_elimin;
    const bool choisies = composition == QStringLiteral("Choisies");
    const QString aide = QStringLiteral("Aide");
    QList<Bouton> b;
    Bouton apres_coup{QStringLiteral("Après coup"), QStringLiteral("menu_Apres_coup"), {}};
    // Every kind but rotating mêlées gets the late-comers entry; a rotating mêlée gets the
    // one-name entry only when ajout_un_nom is set, else neither, leaving the redraw entry alone
    // in "Après coup".
    if (genre != GenrePoints::Melees_tournantes)
        apres_coup.entrees.append({QStringLiteral("RETARDATAIRES"), QStringLiteral("action_retardataires")});
    else if (ajout_un_nom)
        apres_coup.entrees.append({QStringLiteral("ADJONCTION D'UN SEUL NOM À UNE UNIQUE DOUBLETTE"),
                                   QStringLiteral("action_ajout_un_nom")});
    // The third field puts this entry in a cascade titled "RETOUR AUX INSCRIPTIONS AVEC NOUVEAU
    // TIRAGE", so the warning text only shows once that sub-menu is opened.
    apres_coup.entrees.append({QStringLiteral(" ATTENTION LE TIRAGE SERA REFAIT et je VALIDE"),
                               QStringLiteral("action_nouveau_tirage"),
                               QStringLiteral("RETOUR AUX INSCRIPTIONS AVEC NOUVEAU TIRAGE")});
    b.append(apres_coup);
    if (marathon)
        b.append({QStringLiteral("Déf. Points"), QStringLiteral("menu_Def_Points"),
                  {{QStringLiteral("DÉTERMINE POINTS POUR CLASSEMENT"), QStringLiteral("action_def_points")}}});
    b.append({QStringLiteral("Banque"), QStringLiteral("menu_Banque"),
              {{QStringLiteral("OUVRIR LA BANQUE"), QStringLiteral("action_ouvrir_banque")}}});
    if (choisies)
        b.append({QStringLiteral("Réf au Tirage"), QStringLiteral("menu_Ref_au_tirage"),
                  {{QStringLiteral("Un nom seul"), QStringLiteral("action_un_nom_seul")},
                   {QStringLiteral("Equipe n°"), QStringLiteral("action_equipe_num")}}});
    if (x_points)
        b.append({QStringLiteral("Points"), QStringLiteral("fileMenu_Points"),
                  {{QStringLiteral("LES POINTS SONT PRIS EN COMPTE"), QStringLiteral("action_avec_points")},
                   {QStringLiteral("LES POINTS NE SONT PAS PRIS EN COMPTE"), QStringLiteral("action_sans_points")}}});
    // The empty Entree has an empty nom, which makes it a separator between "AIDE" and the
    // renumbering cascade.
    b.append({QStringLiteral(" Jeux "), QStringLiteral("fileMenu_jeu_numerotes"),
              {{QStringLiteral("OUI"), QStringLiteral("action_jeux_OUI")},
               {QStringLiteral("NON"), QStringLiteral("action_jeux_NON")},
               {QStringLiteral("AIDE"), QStringLiteral("action_jeux_aide")},
               {},
               {QStringLiteral(" OK  "), QStringLiteral("action_renumerotation"),
                QStringLiteral("RENUMÉROTATION DES JEUX  ")}}});
    if (marathon)
        b.append({QStringLiteral("Affiche Clubs"), QStringLiteral("fileMenu_affiche_clubs"),
                  {{QStringLiteral("LES CLUBS SERONT AFFICHÉS"), QStringLiteral("action_avec_clubs")},
                   {QStringLiteral("LES CLUBS NE SERONT PAS AFFICHÉS"), QStringLiteral("action_sans_clubs")}}});
    // "FORMATION" is added only outside the "Choisies" composition. Example: marathon, "Choisies",
    // no elimination gives 11 buttons: Après coup, Déf. Points, Banque, Réf au Tirage, Jeux,
    // Affiche Clubs, Consultation, Concours, Imprimer, Résultats, Quitter.
    Bouton consultation{QStringLiteral("Consultation"), QStringLiteral("menu_Consultation"),
                        {{QStringLiteral("INSCRIPTIONS"), QStringLiteral("action_consultation_inscriptions")}}};
    if (!choisies)
        consultation.entrees.append({QStringLiteral("FORMATION"), QStringLiteral("action_consultation_formation")});
    b.append(consultation);
    b.append({QStringLiteral("Concours"), QStringLiteral("menu_Concours"),
              {{QStringLiteral("GESTION DES CONCOURS"), QStringLiteral("action_gestion_des_concours")}}});
    b.append({QStringLiteral("Imprimer"), QStringLiteral("menu_Imprimer"),
              {{QStringLiteral("IMPRIMER depuis un fichier PDF "), QStringLiteral("action_imprimer_pdf")},
               {QStringLiteral("IMPRIMER direct "), QStringLiteral("action_imprimer_direct")}}});
    b.append({QStringLiteral("Résultats"), QStringLiteral("fileMenu_menu_RESULTATS"),
              {{QStringLiteral("DU TOUR N°1 JUSQU'AU TOUR COURANT"), QStringLiteral("action_resultats")},
               {aide, QStringLiteral("action_resultats_aide")}}});
    if (x_points)
        b.append({QStringLiteral("Suite en ÉLIMINATION"), QStringLiteral("menu_Suite_elimination"),
                  {{QStringLiteral("À PARTIR DU TOUR SUIVANT"), QStringLiteral("action_suite_elimination")},
                   {aide, QStringLiteral("action_elimination_aide")}}});
    // Appended last on every path, so "Quitter" always stands at the right end.
    b.append({QStringLiteral("Quitter"), QStringLiteral("menu_Quitter"),
              {{QStringLiteral(" QUITTER"), QStringLiteral("action_quitter")}}});
    return b;
}

} // namespace menus_points
