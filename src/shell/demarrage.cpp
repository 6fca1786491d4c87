#include "shell/demarrage.h"

#include "banks/fichiers_banque.h"
#include "banks/photos_identite.h"
#include "common/FichierAtomique.h"
#include "common/NatureChemin.h"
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

void retire_temporaires(const Paths &paths)
{
    // A change of the banks still to finish has its new files there: the
    // data folder is swept only when its journal is surely absent (a journal
    // the system would not look at may be there).
    if (NatureChemin::examine(journal_banques(paths).chemin).nature == NatureChemin::Nature::Absent)
        FichierAtomique::retire_temporaires(paths.donnees(), true, FichierAtomique::Formes::AvecAnciennes);
    for (const QString &dossier : {paths.programme(), paths.pdf(), paths.banquesCR(), paths.excel()})
        FichierAtomique::retire_temporaires(dossier, true, FichierAtomique::Formes::Actuelle);
}

} // namespace demarrage
