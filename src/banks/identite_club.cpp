/*
 * Reads the club identity file and returns its three texts, or an empty identity when the read
 * throws or the value is not an array of exactly three.
 */
#include "banks/identite_club.h"

#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "shell/identite_club.h"

#include <QCborArray>

IdentiteClub voir_si_authentifie_a_FFPJP(const Paths &paths)
{
    QCborValue valeur;
    try {
        valeur = ValueFile::read(identite_club::chemin_identite(paths));
    } catch (const CarreauError &erreur) {
        qWarning("%s", erreur.what()); // read as an incomplete identity
        return {};
    }
    const QCborArray elements = valeur.toArray();
    if (!valeur.isArray() || elements.size() != 3)
        return {};
    return {ValueFile::toText(elements.at(0)), ValueFile::toText(elements.at(1)), ValueFile::toText(elements.at(2))};
}
