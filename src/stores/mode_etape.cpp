/*
 * Builds the paths of the stage, mode and logo records, reads and writes them through ValueFile,
 * and maps a stage text to an Etape. Reads of a missing file return the default passed to
 * ValueFile::read, and writes go through writeIfChanged.
 */
#include "stores/mode_etape.h"

#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/ValueFile.h"

#include <QCborArray>

namespace mode_etape {

QString chemin_mode_etape(const QString &path_concours)
{
    return cheminJoint(path_concours, QStringLiteral("mode_etape.pickle"));
}

QString chemin_mode(const QString &path_concours) { return cheminJoint(path_concours, QStringLiteral("mode.pickle")); }

QString chemin_logo() { return cheminJoint(Paths::current().donnees(), QStringLiteral("logo.pickle")); }

bool existe_mode_etape(const QString &path_concours) { return ValueFile::exists(chemin_mode_etape(path_concours)); }

// Only the prefix is tested for the two game stages: "parties,5,3" gives Parties and
// "Parties_a_points,2" gives Parties_a_points, while the other three stages must match whole.
Etape etape_de(const QString &etape)
{
    if (etape == GESTION)
        return Etape::Gestion;
    if (etape == DEFINITIONS)
        return Etape::Definitions;
    if (etape == INSCRIPTIONS)
        return Etape::Inscriptions;
    if (etape.startsWith(PARTIES_A_POINTS))
        return Etape::Parties_a_points;
    if (etape.startsWith(PARTIES))
        return Etape::Parties;
    return Etape::Inconnue;
}

bool est_etape_connue(const QString &etape) { return etape_de(etape) != Etape::Inconnue; }

EtatRecord etat_mode_etape(const QString &path_concours)
{
    const QString chemin = chemin_mode_etape(path_concours);
    try {
        if (!ValueFile::exists(chemin))
            return EtatRecord::Absent;
        const QCborValue record = ValueFile::read(chemin);
        // On a value that is not a list, toArray gives an empty array and at(1) an undefined
        // value, so etape is not a string and the result is Abime; isArray also keeps a non-list
        // from reading as Lisible.
        const QCborValue etape = record.toArray().at(1);
        return record.isArray() && etape.isString() && est_etape_connue(etape.toString()) ? EtatRecord::Lisible
                                                                                          : EtatRecord::Abime;
    } catch (const ValueFile::LectureImpossible &) {
        throw;
    } catch (const CarreauError &e) {
        // Any other read failure (empty, not CBOR) is logged and reads as a damaged record.
        qWarning("%s", e.what());
        return EtatRecord::Abime;
    }
}

QStringList lecture_mode_etape(const QString &path_concours)
{
    // A missing file reads as an empty array, hence an empty list.
    return ValueFile::toStringList(ValueFile::read(chemin_mode_etape(path_concours), QCborArray()));
}

QString lecture_etape(const QString &path_concours) { return lecture_mode_etape(path_concours).value(1); }

void enregistre_mode_etape(const QString &path_concours, const QStringList &record)
{
    ValueFile::writeIfChanged(chemin_mode_etape(path_concours), ValueFile::fromStringList(record));
}

void enregistre_etape_gestion(const QString &path_concours, const QString &dossier_courant)
{
    enregistre_mode_etape(path_concours, {QString(""), GESTION, dossier_courant, path_concours});
}

void enregistre_etape_definitions(const QString &path_concours)
{
    enregistre_mode_etape(path_concours, {QString(""), DEFINITIONS, path_concours});
}

void enregistre_etape_inscriptions(const QString &path_concours)
{
    QStringList record = lecture_mode_etape(path_concours);
    // Padding makes record[1] a valid index: [] becomes ["", "inscriptions"], while ["",
    // "gestion", d, P] becomes ["", "inscriptions", d, P], keeping the later items.
    while (record.size() < 2)
        record.append(QString(""));
    record[1] = INSCRIPTIONS;
    enregistre_mode_etape(path_concours, record);
}

QString etape_avec_tours(const QString &base, const QList<int> &nb_tours)
{
    QString etape = base;
    // For "parties" with {5, 3} this gives "parties,5,3"; an empty list leaves base unchanged.
    for (int n : nb_tours)
        etape += QLatin1Char(',') + QString::number(n);
    return etape;
}

void enregistre_etape_parties(const QString &path_concours, const QList<int> &nb_tours)
{
    // The record is written with two items only, so any later items of a previous record are
    // dropped.
    enregistre_mode_etape(path_concours, {QString(""), etape_avec_tours(PARTIES, nb_tours)});
}

void enregistre_etape_Parties_a_points(const QString &path_concours, const QList<int> &nb_tours)
{
    enregistre_mode_etape(path_concours, {QString(""), etape_avec_tours(PARTIES_A_POINTS, nb_tours)});
}

QString lecture_mode(const QString &path_concours)
{
    // A missing mode file reads as the empty text.
    return ValueFile::toText(ValueFile::read(chemin_mode(path_concours), QString("")));
}

void enregistre_mode(const QString &path_concours, const QString &mode)
{
    ValueFile::writeIfChanged(chemin_mode(path_concours), mode);
}

// The logo record sits under the data root, not in a competition folder, so every competition
// shares it.
QString lecture_logo() { return ValueFile::toText(ValueFile::read(chemin_logo(), QString(""))); }

void enregistre_logo(const QString &nom_logo) { ValueFile::writeIfChanged(chemin_logo(), nom_logo); }

} // namespace mode_etape
