#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the mêlée draws read of a registration line (one player a line).
namespace champ_inscription {
constexpr int rang = 0;
constexpr int joueur1 = 1;
constexpr int fg_joueur = 7;
constexpr int club1 = 11;
} // namespace champ_inscription

// Player types, recognised by their exact colour name; any other colour is neutral.
namespace couleur_joueur {
inline const QString FEMME = QStringLiteral("red");
inline const QString POINTEUR = QStringLiteral("darkorange");
inline const QString TIREUR = QStringLiteral("blue");
inline const QString NEUTRE = QStringLiteral("grey30");

bool est_neutre(const QString &couleur);
// The mark typed before a name for the type: "*" woman, ":" pointer, "!"
// shooter; empty for a neutral player.
QString prefixe(const QString &couleur);
} // namespace couleur_joueur

// A line is a valid registration when its number holds no "=" (struck-out
// lines hold "=====") and its name is not blank.
bool est_inscription_valide(const QStringList &ligne);

// The valid lines, whole, in their order (`expurge_les_inscriptions_non_valides`).
QList<QStringList> expurge_les_inscriptions_non_valides(const QList<QStringList> &lignes);
