#include "points/definition_points.h"

#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/ValueFile.h"

#include <QCborMap>

namespace points {

DefinitionPoints lecture_definition(const QString &path_concours)
{
    const QString chemin = cheminJoint(path_concours, QStringLiteral("definitions.pickle"));
    if (!ValueFile::exists(chemin))
        throw CarreauError(QStringLiteral("La définition du concours (definitions.pickle) est introuvable."));
    const QCborMap map = ValueFile::read(chemin).toMap();
    const auto texte = [&map](const char *cle) { return ValueFile::toText(map.value(QLatin1String(cle))); };
    DefinitionPoints d;
    d.deroulement = texte("deroulement");
    d.formation = texte("formation");
    d.composition = texte("composition");
    d.ref_au_tirage = map.contains(QLatin1String("ref_au_tirage")) ? texte("ref_au_tirage")
                                                                  : EQUIPE_N;
    return d;
}

int nb_noms_formation(const QString &formation)
{
    if (formation == QLatin1String("Quadrettes"))
        return 4;
    if (formation == QLatin1String("Triplettes"))
        return 3;
    if (formation == QLatin1String("Doublettes"))
        return 2;
    return 1;
}

} // namespace points
