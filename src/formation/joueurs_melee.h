#pragma once

#include "stores/GESTION_BD_SQLITE.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QStringList>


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
// Whether `c` is one of those marks, and the colour it gives (neutral for
// any other character).
bool est_prefixe(QChar c);
QString couleur_du_prefixe(QChar c);
// A name as the duplicate checks compare it: trimmed, without a leading mark.
QStringView sans_prefixe(QStringView nom);
// The letter printed before a name: "F" woman, "T" shooter, "P" pointer;
// empty for a neutral player or any other colour.
QString lettre(const QString &couleur);
} // namespace couleur_joueur

// A line is a valid registration when its number holds no "=" (struck-out
// lines hold "=====") and its name is not blank.
bool est_inscription_valide(const QStringList &ligne);

// The valid lines, whole, in their order (`expurge_les_inscriptions_non_valides`).
QList<QStringList> expurge_les_inscriptions_non_valides(const QList<QStringList> &lignes);
