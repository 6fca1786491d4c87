#pragma once

#include "common/Paths.h"
#include "registrations/config_inscriptions.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QString>
#include <QStringList>
#include <optional>

// What the registration window reads and writes when it is constructed,
// before anything is shown: the stage record and the definition (both
// required), the pending mode written, the bank of reference read and written
// back, the simulation flag created, in the normal mode the committee and club
// dictionary rebuilt, the federation club list built when missing, and for a
// simple mêlée opened for late entries the case chosen before the draw.
struct ConstructionInscriptions
{
    QStringList mode_etape;
    QString etape; // item 1 of the stage record
    QCborMap dico_definitions;
    ConfigInscriptions config;
    int numconcours = 0;
    QString bk_active;
    QString banque_ref_pour_inscription; // the banner text of the bank
    QCborValue inscriptions_non_simulee;
    int cota_list_apres_coup = 10000;
    std::optional<int> cas_meleesTP_selectionne;
    QCborArray formule_formations_melees_retenues;
    int modulo = 0;
    // "apres_coup" of a simple mêlée: the drawn teams that still have a free place.
    int equipes_incompletes = 0;
    QString nom_logo;
};

// Throws CarreauError when the stage record or the definition is missing or
// unreadable, or a file cannot be written.
ConstructionInscriptions construction_inscriptions(const QString &path_concours, const QString &mode,
                                                   int nb_Poules3 = 0, const Paths &paths = Paths::current());
