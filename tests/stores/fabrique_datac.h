#pragma once

#include "common/Erreur.h"
#include "common/datac.h"
#include "stores/fichiers_datac.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QList>
#include <QString>
#include <functional>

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

// Every file under a folder (hidden ones included), by relative path, with its
// bytes; a folder shows as its path with a trailing "/".
inline QMap<QString, QByteArray> contenu_arbre(const QString &dossier)
{
    QMap<QString, QByteArray> arbre;
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QString relatif = QDir(dossier).relativeFilePath(chemin);
        if (QFileInfo(chemin).isDir()) {
            arbre.insert(relatif + "/", QByteArray());
        } else {
            QFile f(chemin);
            arbre.insert(relatif, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<illisible>"));
        }
    }
    return arbre;
}

// Runs `enregistre` with the k-th rename of a store's swap failing, for k = 0,
// 1, ... until a save goes through; `apres_echec(k)` checks each failed one.
// Returns the number of renames of a whole save.
inline int chaque_renommage_en_echec(const std::function<void()> &enregistre, const std::function<void(int)> &apres_echec)
{
    for (int k = 0;; ++k) {
        int appel = 0;
        fichiers_datac::remplace_renommage([&](const QString &de, const QString &vers) {
            return appel++ != k && QDir().rename(de, vers);
        });
        bool reussi = true;
        try {
            enregistre();
        } catch (const CarreauError &) {
            reussi = false;
        }
        fichiers_datac::remplace_renommage({});
        if (reussi)
            return k;
        apres_echec(k);
    }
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
