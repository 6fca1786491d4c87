#pragma once

#include "common/Paths.h"

#include <memory>

// The federation's competition program "Gestion Concours", in the folder
// Paths::gestionConcours(), as the import sees it.
class ProgrammeFederation
{
public:
    virtual ~ProgrammeFederation() = default;

    // The program is there to import from.
    virtual bool est_installe() const = 0;
    // When it is not: the file whose absence says so, to name to the
    // organizer; empty when there is none to name.
    virtual QString fichier_manquant() const { return QString(); }
    // The hidden run of the program's start program before an import: started
    // without a window, its windows hidden for two seconds, then ended with
    // the processes it started. The import does not use what it does.
    virtual void extract_base_lic() = 0;
};

// The program as it stands where it cannot be installed (everywhere but
// Windows): the organizer copies its club file Base.club and its licensee
// archive BaseFFPJP.Zip into the federation folder, which then counts as the
// installed program; there is no start program, so the hidden run only says
// so on the console. (On Windows the program is installed there itself: the
// test is its gestion_concours.exe, and the run starts GC_Accueil.exe hidden
// and ends its process tree, behind this same interface.)
class GestionConcoursCopie : public ProgrammeFederation
{
public:
    explicit GestionConcoursCopie(const Paths &paths = Paths::current()) : m_paths(paths) {}

    bool est_installe() const override;
    // Base.club, else BaseFFPJP.Zip, when missing from the folder.
    QString fichier_manquant() const override;
    void extract_base_lic() override;

private:
    Paths m_paths;
};

// The start program that the hidden run starts.
QString chemin_GC_Accueil(const Paths &paths = Paths::current());

// The program of this system.
std::unique_ptr<ProgrammeFederation> programme_federation(const Paths &paths = Paths::current());
