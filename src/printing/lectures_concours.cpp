#include "printing/lectures_concours.h"

#include "common/Paths.h"
#include "common/ValueFile.h"
#include "shell/identite_club.h"

#include <QCborArray>

namespace lectures_concours {

QString nom_club()
{
    // The display name counts from the moment it is entered; the identity
    // record is written only once the committee and club numbers are.
    const QString affiche = identite_club::lecture_nom_logo().trimmed();
    if (!affiche.isEmpty())
        return affiche;
    const QString path = cheminJoint(Paths::current().donnees(), QStringLiteral("list_nom_logo_num_comite_num_club.pickle"));
    return ValueFile::toStringList(ValueFile::read(path, QCborArray())).value(0);
}

std::optional<QString> date_concours(const QString &dossier_courant, int numconcours)
{
    const QString path = cheminJoint(cheminJoint(cheminJoint(Paths::current().donnees(), dossier_courant),
                                                 QStringLiteral("gestion")),
                                     QStringLiteral("list_dates.pickle"));
    if (!ValueFile::exists(path))
        return std::nullopt;
    const QStringList dates = ValueFile::toStringList(ValueFile::read(path, QCborArray()));
    if (numconcours < 1 || numconcours > dates.size())
        return std::nullopt;
    return dates.at(numconcours - 1);
}

} // namespace lectures_concours
