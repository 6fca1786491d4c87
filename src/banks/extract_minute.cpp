/*
 * Gives the federation program as seen off Windows: it counts as installed when its two copied
 * files are present, and its hidden run only logs the start program's path.
 */
#include "banks/extract_minute.h"

#include "banks/I_maj_base_nom_clubs.h"
#include "banks/archive_licencies.h"
#include "common/NatureChemin.h"

QString chemin_GC_Accueil(const Paths &paths)
{
    return cheminJoint(paths.gestionConcours(), QStringLiteral("GC_Accueil.exe"));
}

bool GestionConcoursCopie::est_installe() const { return fichier_manquant().isEmpty(); }

QString GestionConcoursCopie::fichier_manquant() const
{
    // The club file is checked before the archive; a folder at either path counts as missing.
    for (const QString &chemin : {chemin_base_club(m_paths), chemin_BaseFFPJP_zip(m_paths)})
        if (NatureChemin::examine(chemin).nature != NatureChemin::Nature::Fichier)
            return chemin;
    return QString();
}

void GestionConcoursCopie::extract_base_lic()
{
    qInfo("Executable introuvable : %s", qPrintable(chemin_GC_Accueil(m_paths)));
}

std::unique_ptr<ProgrammeFederation> programme_federation(const Paths &paths)
{
    return std::make_unique<GestionConcoursCopie>(paths);
}
