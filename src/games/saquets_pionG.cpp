#include "games/saquets_pionG.h"

#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/ValueFile.h"

#include <QCborArray>

namespace saquets_pionG {

QString chemin_saquet(const QString &path_concours, int cc, int tour)
{
    return cheminJoint(cheminJoint(cheminJoint(path_concours, LETTRES().value(cc)), QStringLiteral("saquetsG")),
                       QStringLiteral("sqG_%1.pickle").arg(tour));
}

QCborValue valeur(const saquet &sac)
{
    if (!sac)
        return QCborValue(QCborValue::Null);
    QCborArray liste;
    for (const route &r : *sac)
        liste.append(QCborArray{r.pion, r.ligne, r.tour});
    return liste;
}

saquet depuis_valeur(const QCborValue &v, const QString &nom_fichier)
{
    if (v.isNull() || v.isUndefined())
        return std::nullopt;
    const auto illisible = [&] {
        return CarreauError(QStringLiteral("Le sac de places %1 est illisible.").arg(nom_fichier));
    };
    if (!v.isArray())
        throw illisible();
    QList<route> sac;
    for (const QCborValue &t : v.toArray()) {
        const QCborArray triple = t.toArray();
        if (!t.isArray() || triple.size() != 3 || !triple.at(0).isInteger() || !triple.at(1).isInteger()
            || !triple.at(2).isInteger())
            throw illisible();
        sac.append({int(triple.at(0).toInteger()), int(triple.at(1).toInteger()), int(triple.at(2).toInteger())});
    }
    return sac;
}

saquet lecture_saquet_pionG(const QString &path_concours, int cc, int tour)
{
    const QString chemin = chemin_saquet(path_concours, cc, tour);
    return depuis_valeur(ValueFile::read(chemin), QStringLiteral("%1/sqG_%2").arg(LETTRES().value(cc)).arg(tour));
}

void enregistre_list_tupG(const QString &path_concours, int cc, int tour, const saquet &sac)
{
    ValueFile::write(chemin_saquet(path_concours, cc, tour), valeur(sac));
}

} // namespace saquets_pionG
