#include "banks/identite_club.h"

#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <QCborArray>

QString chemin_list_nom_logo_num_comite_num_club(const Paths &paths)
{
    return cheminJoint(paths.donnees(), QStringLiteral("list_nom_logo_num_comite_num_club.pickle"));
}

IdentiteClub voir_si_authentifie_a_FFPJP(const Paths &paths)
{
    QCborValue valeur;
    try {
        valeur = ValueFile::read(chemin_list_nom_logo_num_comite_num_club(paths));
    } catch (const CarreauError &erreur) {
        qWarning("%s", erreur.what()); // read as an incomplete identity
        return {};
    }
    const QCborArray elements = valeur.toArray();
    if (!valeur.isArray() || elements.size() != 3)
        return {};
    return {ValueFile::toText(elements.at(0)), ValueFile::toText(elements.at(1)), ValueFile::toText(elements.at(2))};
}
