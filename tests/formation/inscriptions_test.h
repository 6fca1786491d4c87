#pragma once

#include "formation/joueurs_melee.h"
#include "formation/lineFormation.h"

#include <QList>
#include <QStringList>

// Registration lines for the mêlée tests: 39 fields, number, name, colour, club.
inline QStringList inscription(int rang, const QString &nom, const QString &couleur = couleur_joueur::NEUTRE,
                               const QString &club = QString())
{
    QStringList ligne(39, QString(""));
    ligne[champ_inscription::rang] = QString::number(rang);
    ligne[champ_inscription::joueur1] = nom;
    ligne[champ_inscription::fg_joueur] = couleur;
    ligne[champ_inscription::club1] = club.isEmpty() ? QStringLiteral("Club %1").arg(rang % 5) : club;
    return ligne;
}

// n players "J1" .. "Jn": the first `femmes` women, then `pointeurs` pointers,
// then `tireurs` shooters, the others neutral.
inline QList<QStringList> inscriptions(int n, int femmes = 0, int pointeurs = 0, int tireurs = 0)
{
    QList<QStringList> lignes;
    for (int i = 1; i <= n; ++i) {
        QString couleur = couleur_joueur::NEUTRE;
        if (i <= femmes)
            couleur = couleur_joueur::FEMME;
        else if (i <= femmes + pointeurs)
            couleur = couleur_joueur::POINTEUR;
        else if (i <= femmes + pointeurs + tireurs)
            couleur = couleur_joueur::TIREUR;
        lignes.append(inscription(i, QStringLiteral("J%1").arg(i), couleur));
    }
    return lignes;
}

// n doublettes numbered from 1: "<prefixe><t>A" and "<prefixe><t>B".
inline formation doublettes(int n, const QString &prefixe = QStringLiteral("J"))
{
    formation equipes;
    for (int t = 1; t <= n; ++t) {
        lineFormation l = nouvelle_lineFormation(t);
        l[champ_formation::nom1] = QStringLiteral("%1%2A").arg(prefixe).arg(t);
        l[champ_formation::nom1 + 1] = QStringLiteral("%1%2B").arg(prefixe).arg(t);
        equipes << l;
    }
    return equipes;
}
