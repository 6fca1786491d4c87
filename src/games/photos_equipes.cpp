/*
 * Turns registration lines into each team's four licence numbers, splits a team's names field into
 * its players, and finds each player's photo file. Position k ties them together: the k-th licence
 * of licences_par_equipe and the k-th name of joueurs are the same player, and photos_joueurs
 * returns one entry per name in that order.
 */
#include "games/photos_equipes.h"

#include "banks/photos_identite.h"
#include "stores/GESTION_BD_SQLITE.h"

#include <QFileInfo>

namespace photos_equipes {

QMap<QString, QStringList> licences_par_equipe(const QList<QStringList> &listT_ins)
{
    QMap<QString, QStringList> licences;
    for (const QStringList &l : listT_ins) {
        const QString rang = l.value(champ_inscription::rang).trimmed();
        if (rang.isEmpty() || rang.contains(QLatin1Char('=')))
            continue;
        QStringList lic;
        // Each team always gets exactly four entries; a missing field gives empty text through
        // value(), so index k still matches player k.
        for (int k = 0; k < 4; ++k)
            lic.append(l.value(champ_inscription::licence1 + k).trimmed());
        // A later line with the same rank replaces the earlier one.
        licences.insert(rang, lic);
    }
    return licences;
}

QStringList joueurs(const QString &noms1a4)
{
    QStringList noms;
    for (const QString &morceau : noms1a4.split(QLatin1Char(',')))
        noms.append(morceau.trimmed());
    // Only trailing empty pieces go, so an inner gap keeps its place; for example "A,,B," gives A,
    // empty, B.
    while (!noms.isEmpty() && noms.last().isEmpty())
        noms.removeLast();
    return noms;
}

QStringList photos_joueurs(const QStringList &noms, const QStringList &licences, const Paths &paths)
{
    QStringList photos;
    for (int k = 0; k < noms.size(); ++k) {
        QString trouvee;
        // A player with an empty name gets empty text. Otherwise the licence file is tried before
        // the name file, and the first one that exists wins.
        if (!noms.at(k).isEmpty())
            for (const QString &fichier : {photos_identite::nom_fichier_licence(licences.value(k)),
                                           photos_identite::nom_fichier_nom_prenom(noms.at(k))}) {
                const QString chemin = photos_identite::chemin_photo(fichier, paths);
                if (!chemin.isEmpty() && QFileInfo(chemin).isFile()) {
                    trouvee = chemin;
                    break;
                }
            }
        photos.append(trouvee);
    }
    return photos;
}

} // namespace photos_equipes
