#pragma once

#include "formation/_FORMATION_MELEES.h"
#include "support/EcranTemporaire.h"

// The formation window of the competition in `P`, opened for consultation.
inline Formations_affichee *formation_en_consultation(const QString &P)
{
    ArgumentsFormation a;
    a.path_concours = P;
    a.mode = "consultation";
    auto *f = new Formations_affichee(a);
    f->commandement_consultation();
    laisse_passer();
    return f;
}
