#include "shell/demarrage.h"

#include "banks/fichiers_banque.h"
#include "banks/photos_identite.h"
#include "common/FichierAtomique.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QDir>

namespace demarrage {

void prepare_banquesCR(const Paths &paths)
{
    const QString dossier = dossier_banquesCR(paths);
    QDir().mkpath(dossier);
    const QString marathon = cheminJoint(dossier, QStringLiteral("pt_marathon.pickle"));
    if (!ValueFile::exists(marathon))
        ValueFile::write(marathon, QCborArray{3, 2, 1, 2});
}

QString prepare_dossiers_cartes(const Paths &paths) { return photos_identite::prepare_dossiers_photos(true, paths); }

void cree_dossier_licences_clubs(const Paths &paths)
{
    QDir().mkpath(cheminJoint(paths.donnees(), QStringLiteral("dico_nom__licence_club_numcomite_numclub")));
}

void retire_temporaires_impressions(const Paths &paths)
{
    FichierAtomique::retire_temporaires(paths.programme(), true);
    FichierAtomique::retire_temporaires(paths.pdf(), true);
}

} // namespace demarrage
