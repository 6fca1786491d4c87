#pragma once

#include <QString>

class QWidget;

// The windows that the games window's late changes open and that are not
// built yet: each says so on `parties` and returns false, and the games
// window stays. Wiring one is replacing its body.
namespace ouvertures_apres_coup {

inline const QString CHANGE_NOM_A_VENIR =
    QStringLiteral("Le changement de nom de joueur sera disponible prochainement.");

// "Changement de Nom de joueur": the name-change panel and the name search
// over the grid of `parties`, the replacing player looked up in bank
// `bk_active` ("locale", "federale" or "aucune"); true once shown.
bool ouvre_changement_nom(QWidget *parties, const QString &bk_active);

} // namespace ouvertures_apres_coup
