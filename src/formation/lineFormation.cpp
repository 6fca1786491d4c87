/*
 * Builds team lines and converts formations to and from CBOR for the team files. A formation is a
 * list of string lines, and a rotating formation is one formation per round. The round converters
 * apply the single-formation converters to each element.
 */
#include "formation/lineFormation.h"

#include "common/ValueFile.h"

lineFormation nouvelle_lineFormation(int numero, int nbChamps)
{
    lineFormation ligne;
    ligne.reserve(nbChamps);
    for (int i = 0; i < nbChamps; ++i)
        ligne.append(QString(""));
    // Every field is an empty string except the team number.
    ligne[champ_formation::numero] = QString::number(numero);
    return ligne;
}

QStringList noms_de_lineFormation(const lineFormation &ligne)
{
    QStringList noms;
    // Blank names are dropped, so a team with one empty place gives a shorter list.
    for (int c = 0; c < champ_formation::NB_NOMS; ++c) {
        const QString nom = ligne.value(champ_formation::nom1 + c).trimmed();
        if (!nom.isEmpty())
            noms.append(nom);
    }
    return noms;
}

QCborArray formation_vers_cbor(const formation &equipes)
{
    QCborArray tableau;
    for (const lineFormation &ligne : equipes) {
        QCborArray champs = ValueFile::fromStringList(ligne);
        bool entier = false;
        // A number that parses as a whole number is stored as a CBOR integer, so "12" is written
        // as 12; a non-numeric number stays a string.
        const qint64 numero = ligne.value(champ_formation::numero).toLongLong(&entier);
        if (entier && !champs.isEmpty())
            champs[champ_formation::numero] = numero;
        tableau.append(champs);
    }
    return tableau;
}

QCborArray formations_MT_vers_cbor(const formations_MT &tours)
{
    QCborArray tableau;
    for (const formation &tour : tours)
        tableau.append(formation_vers_cbor(tour));
    return tableau;
}

formation formation_depuis_cbor(const QCborValue &valeur)
{
    formation equipes;
    // toArray gives an empty array for a non-array value, so such a value reads as no teams.
    for (const QCborValue &ligne : valeur.toArray())
        equipes.append(ValueFile::toStringList(ligne));
    return equipes;
}

formations_MT formations_MT_depuis_cbor(const QCborValue &valeur)
{
    formations_MT tours;
    for (const QCborValue &tour : valeur.toArray())
        tours.append(formation_depuis_cbor(tour));
    return tours;
}
