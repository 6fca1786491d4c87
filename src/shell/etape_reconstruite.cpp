#include "shell/etape_reconstruite.h"

#include "common/Erreur.h"
#include "common/FichierEndommage.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "common/datac.h"
#include "draw/fichiers_du_tirage.h"
#include "registrations/suite_points.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QList>
#include <QCborMap>
#include <optional>

namespace etape_reconstruite {

namespace {

bool a_des_parties(const tot_datac &tot)
{
    for (const ligne_datac &ligne : tot)
        if (!ligne.isEmpty())
            return true;
    return false;
}

// Game lines of the points kind carry the points fields; a classic store
// holds fewer.
bool lignes_a_points(const tot_datac &tot)
{
    for (const ligne_datac &ligne : tot)
        for (const tour_datac &tour : ligne)
            for (const datac &partie : tour)
                if (partie.size() >= champ::NB_POINTS)
                    return true;
    return false;
}

// The stored definition: whether there is one, and its course when it reads.
// One that does not decode is still there: the definitions window says so.
struct Definition
{
    bool presente = false;
    QString deroulement;
};

Definition lecture_definition(const QString &P)
{
    try {
        const std::optional<QCborMap> d = definitions_concours::lecture_definitions_si_presentes(P);
        if (!d)
            return {};
        return {true, definitions_concours::texte(*d, definitions_concours::cle::deroulement)};
    } catch (const ValueFile::LectureImpossible &) {
        throw;
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        return {true, QString()};
    }
}

bool deroulement_a_points(const Definition &d)
{
    return suite_points::est_genre_points(d.deroulement) || d.deroulement == definitions_concours::MELEES_TOURNANTES;
}

Reconstruction reconstruction(const QString &P, const QStringList &record, const QString &tenu, const QString &etape)
{
    const QString concours = designation_concours(P);
    QString tete = concours.isEmpty() ? QStringLiteral("Le concours") : concours;
    tete[0] = tete.at(0).toUpper();
    return {record,
            QStringLiteral("%1 : le fichier mode_etape.pickle, qui garde son étape, manquait. Son dossier contient %2 : "
                           "le concours est rouvert %3 et cette étape est enregistrée à nouveau ; rien n'a été effacé.")
                .arg(tete, tenu, etape)};
}

} // namespace

Reconstruction depuis_le_dossier(const QString &P)
{
    const Definition definition = lecture_definition(P);
    const tot_datac tot = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(P).lecture_tous_les_datac();
    if (a_des_parties(tot)) {
        QList<int> nb_tours;
        for (const ligne_datac &ligne : tot)
            nb_tours.append(int(ligne.size()));
        const bool a_points = lignes_a_points(tot) || deroulement_a_points(definition);
        const QString base = a_points ? mode_etape::PARTIES_A_POINTS : mode_etape::PARTIES;
        return reconstruction(P, {QString(""), mode_etape::etape_avec_tours(base, nb_tours)},
                              QStringLiteral("des parties enregistrées"),
                              a_points ? QStringLiteral("aux parties à points") : QStringLiteral("aux parties"));
    }
    if (ValueFile::exists(cheminJoint(P, fichiers_du_tirage::INSCRIPTIONS)))
        return reconstruction(P, {QString(""), mode_etape::INSCRIPTIONS},
                              QStringLiteral("des inscriptions (%1)").arg(fichiers_du_tirage::INSCRIPTIONS),
                              QStringLiteral("aux inscriptions"));
    if (definition.presente)
        return reconstruction(P, {QString(""), mode_etape::DEFINITIONS, P},
                              QStringLiteral("sa définition (definitions.pickle)"),
                              QStringLiteral("à sa définition"));
    return {};
}

} // namespace etape_reconstruite
