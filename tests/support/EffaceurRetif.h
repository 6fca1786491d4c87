#pragma once

#include "shell/suppression_concours.h"

// Removes everything but the ".sql" files, which stay as a file still open
// elsewhere does on Windows.
class EffaceurRetif : public Effaceur
{
public:
    bool supprime_fichier(const QString &chemin) const override
    {
        return !chemin.endsWith(QStringLiteral(".sql")) && Effaceur::supprime_fichier(chemin);
    }
};
