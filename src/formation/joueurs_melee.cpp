/*
 * Translates between player-type colours, the one-character marks typed before names and the
 * letters printed before them, and filters registration lines. Only the three exact type colours
 * are recognised; every other colour string is neutral.
 */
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

bool est_prefixe(QChar c) { return c == u'*' || c == u':' || c == u'!'; }

QString couleur_du_prefixe(QChar c)
{
    if (c == u'*')
        return FEMME;
    if (c == u':')
        return POINTEUR;
    if (c == u'!')
        return TIREUR;
    // Any character that is not a mark gives neutral.
    return NEUTRE;
}

QStringView sans_prefixe(QStringView nom)
{
    // Trimming both before and after removing the mark turns " * Ann " into "Ann". Only one mark
    // is removed, so "**Ann" gives "*Ann".
    nom = nom.trimmed();
    if (!nom.isEmpty() && est_prefixe(nom.front()))
        nom = nom.mid(1).trimmed();
    return nom;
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
    // An "=" anywhere in the rank field rejects the line.
    return !ligne.value(champ_inscription::rang).contains(QLatin1Char('='))
        && !ligne.value(champ_inscription::joueur1).trimmed().isEmpty();
}

QList<QStringList> expurge_les_inscriptions_non_valides(const QList<QStringList> &lignes)
{
    QList<QStringList> valides;
    // Kept lines are copied whole and keep their input order.
    for (const QStringList &ligne : lignes)
        if (est_inscription_valide(ligne))
            valides.append(ligne);
    return valides;
}
