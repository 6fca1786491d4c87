/*
 * Maps the two team files of a competition folder to their paths and converts between their CBOR
 * content and the formation types. Each reader passes an empty CBOR array as the default value,
 * and each writer serialises the whole set of teams it is given.
 */
#include "formation/fichiers_formation.h"

#include "common/Paths.h"
#include "common/ValueFile.h"

QString chemin_formation_melee_simple(const QString &path_concours)
{
    return cheminJoint(path_concours, QStringLiteral("list_formation_melee_simple.pickle"));
}

formation lecture_formation_melee_simple(const QString &path_concours)
{
    return formation_depuis_cbor(ValueFile::read(chemin_formation_melee_simple(path_concours), QCborArray()));
}

void enregistre_formation_melee_simple(const QString &path_concours, const formation &equipes)
{
    ValueFile::write(chemin_formation_melee_simple(path_concours), formation_vers_cbor(equipes));
}

QString chemin_formation_melees_MT(const QString &path_concours)
{
    return cheminJoint(path_concours, QStringLiteral("list_formation_melees_MT.pickle"));
}

formations_MT lecture_formation_melees_MT(const QString &path_concours)
{
    return formations_MT_depuis_cbor(ValueFile::read(chemin_formation_melees_MT(path_concours), QCborArray()));
}

void enregistre_formation_melees_MT(const QString &path_concours, const formations_MT &tours)
{
    ValueFile::write(chemin_formation_melees_MT(path_concours), formations_MT_vers_cbor(tours));
}
