/*
 * Picks, from a snapshot of the window's state, the note a menu-bar button shows; it returns data
 * only and builds no widget.
 */
#include "points_window/notes_menus_points.h"

namespace notes_menus_points {

QString verifie_tous_les_nom_presents_et_aucun_resultat_valide(const tour_datac &tour)
{
    // A bye game with its result filled does not count as validated; an empty round, or one whose
    // only result is the bye's, gives "normal".
    for (const datac &p : tour)
        if ((!p.value(champ::rA).isEmpty() && !est_IMPAIR(p)) || p.value(champ::numEqA).trimmed().isEmpty()
            || p.value(champ::numEqB).trimmed().isEmpty())
            return QStringLiteral("disabled");
    return QStringLiteral("normal");
}

std::optional<Note> note(const QString &bouton, const Etat &e)
{
    const QString arial = QStringLiteral("arial"), helvetica = QStringLiteral("helvetica");
    const QString noir = QStringLiteral("black"), gris = QStringLiteral("grey15");
    // A name outside this chain, or a conditional branch whose condition fails, falls through to
    // no note.
    if (bouton == QStringLiteral("fileMenu_jeu_numerotes")) {
        if (verifie_tous_les_nom_presents_et_aucun_resultat_valide(e.tour) == QStringLiteral("disabled"))
            return Note{QStringLiteral(" Modification impossible "), arial, false, noir};
    } else if (bouton == QStringLiteral("menu_Def_Points")) {
        return Note{QStringLiteral("Aucun résultat ne doit être validé"), arial, true, gris};
    } else if (bouton == QStringLiteral("fileMenu_Points")) {
        if (!e.points_modifiables)
            return Note{QStringLiteral("Modification impossible"), helvetica, false, noir};
    } else if (bouton == QStringLiteral("fileMenu_affiche_clubs")) {
        return Note{e.affichage_clubs, helvetica, false, noir};
    } else if (bouton == QStringLiteral("menu_Suite_elimination")) {
        // This note alone sits at y 36 rather than the default 37.
        if (e.resultats_attendus > 0)
            return Note{QStringLiteral("Il faut Nombre de résultats attendus: 0"), helvetica, false, noir, 36};
    }
    return std::nullopt;
}

} // namespace notes_menus_points
