#include "formation/joueurs_melee.h"

namespace couleur_joueur {

bool est_neutre(const QString &couleur) { return couleur != FEMME && couleur != POINTEUR && couleur != TIREUR; }

QString prefixe(const QString &couleur)
{
    if (couleur == FEMME)
        return QStringLiteral("*");
    if (couleur == POINTEUR)
        return QStringLiteral(":");
    if (couleur == TIREUR)
        return QStringLiteral("!");
    return QString();
}

QString lettre(const QString &couleur)
{
    if (couleur == FEMME)
        return QStringLiteral("F");
    if (couleur == TIREUR)
        return QStringLiteral("T");
    if (couleur == POINTEUR)
        return QStringLiteral("P");
    return QString();
}

} // namespace couleur_joueur

bool est_inscription_valide(const QStringList &ligne)
{
    return !ligne.value(champ_inscription::rang).contains(QLatin1Char('='))
        && !ligne.value(champ_inscription::joueur1).trimmed().isEmpty();
}

QList<QStringList> expurge_les_inscriptions_non_valides(const QList<QStringList> &lignes)
{
    QList<QStringList> valides;
    for (const QStringList &ligne : lignes)
        if (est_inscription_valide(ligne))
            valides.append(ligne);
    return valides;
}
