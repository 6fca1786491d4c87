/*
 * Reads and writes the store from player keys to club names as a single CBOR map in a file under
 * the data root.
 */
#include "banks/I_maj_base_dico_noms_club.h"

#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <QCborMap>

QString chemin_dico_joueurs_club_CR(const Paths &paths)
{
    return cheminJoint(paths.donnees(), QStringLiteral("bd_dico_joueurs_clubs_CR/dico_joueurs_club_CR.pickle"));
}

dico_noms_club recupere_dico_noms_club(const Paths &paths)
{
    const QString chemin = chemin_dico_joueurs_club_CR(paths);
    if (!ValueFile::exists(chemin))
        return {};
    const QCborValue valeur = ValueFile::read(chemin);
    // A file that exists but does not hold a map is refused and left in place. Entries whose key
    // or value is not a string are dropped without notice.
    if (!valeur.isMap())
        throw CarreauError(QStringLiteral("Le fichier dico_joueurs_club_CR.pickle est illisible ou abîmé ; il est laissé tel quel."));
    dico_noms_club dico;
    for (const auto &[cle, club] : valeur.toMap())
        if (cle.isString() && club.isString())
            dico.insert(cle.toString(), club.toString());
    return dico;
}

void enregistre_dico_noms_club(const dico_noms_club &dico, const Paths &paths)
{
    QCborMap map;
    // The whole store is rebuilt as one CBOR map and written in a single call.
    for (const auto &[cle, club] : dico.asKeyValueRange())
        map.insert(cle, club);
    ValueFile::write(chemin_dico_joueurs_club_CR(paths), map);
}
