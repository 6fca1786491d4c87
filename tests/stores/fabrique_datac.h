#pragma once

#include "common/datac.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>

// Game lines whose every field says where it comes from, so that a line read
// back in the wrong place or a field written to the wrong column shows.
inline datac partie(int ligne, int tour, int ordre, int nb_champs = champ::NB_CLASSIQUE, const QString &marque = "")
{
    datac d;
    for (int f = 0; f < nb_champs; ++f)
        d.append(QStringLiteral("%1L%2T%3O%4F%5").arg(marque).arg(ligne).arg(tour).arg(ordre).arg(f));
    d[champ::ordre] = QString::number(ordre);
    return d;
}

// A line whose round r has nb_parties[r] games.
inline ligne_datac tours(int ligne, const QList<int> &nb_parties, int nb_champs = champ::NB_CLASSIQUE,
                         const QString &marque = "")
{
    ligne_datac l;
    for (int t = 0; t < nb_parties.size(); ++t) {
        tour_datac tour;
        for (int o = 0; o < nb_parties.at(t); ++o)
            tour.append(partie(ligne, t, o, nb_champs, marque));
        l.append(tour);
    }
    return l;
}

// A draw: line i has the rounds of formes[i].
inline tot_datac tirage(const QList<QList<int>> &formes, int nb_champs = champ::NB_CLASSIQUE, const QString &marque = "")
{
    tot_datac t;
    for (int i = 0; i < formes.size(); ++i)
        t.append(tours(i, formes.at(i), nb_champs, marque));
    return t;
}

// The draw as read back: six lines, the missing ones empty.
inline tot_datac six_lignes(tot_datac t)
{
    while (t.size() < 6)
        t.append(ligne_datac());
    return t;
}

// The entries of a folder (hidden ones included), sorted.
inline QStringList contenu_dossier(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Texts that must come back exactly as given.
inline QStringList noms_hostiles()
{
    return {QStringLiteral("D'ARTAGNAN CHARLES"),
            QStringLiteral("O\"BRIEN \"LE GRAND\""),
            QStringLiteral("DUPONT; DURAND"),
            QStringLiteral("BOULES & CIE"),
            QStringLiteral("'; DROP TABLE x;--"),
            QStringLiteral("\"); DELETE FROM tour0; --"),
            QStringLiteral("ÉLODIE ŒUF ñ 😀"),
            QStringLiteral("  blancs  ")};
}
