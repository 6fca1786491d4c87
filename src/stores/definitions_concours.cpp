/*
 * Reads and writes a competition's definitions record, a CBOR map kept in definitions.pickle in
 * the competition folder. Reading always checks that the stored value is a map. Helpers turn
 * single keys into text or yes/no answers, and complete_pour_parties fills in keys that older
 * records lack.
 */
#include "stores/definitions_concours.h"

#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/ValueFile.h"

#include <QFileInfo>

namespace definitions_concours {

namespace {
// A value that is not a map throws and names only the file, not the full path.
QCborMap vers_map(const QCborValue &valeur, const QString &chemin)
{
    if (!valeur.isMap())
        throw CarreauError(QStringLiteral("Le fichier %1 n'a pas la forme attendue ; il est laissé tel quel.")
                               .arg(QFileInfo(chemin).fileName()));
    return valeur.toMap();
}
} // namespace

QString chemin_definitions(const QString &path_concours)
{
    // Every reader and writer builds the path here, so the file name is defined in one place.
    return cheminJoint(path_concours, QStringLiteral("definitions.pickle"));
}

QCborMap definitions_par_defaut()
{
    QCborMap d;
    d[cle::formation] = QStringLiteral("Triplettes");
    d[cle::composition] = QStringLiteral("Choisies");
    d[cle::deroulement] = NEANT;
    d[cle::ref_a_linscription] = QStringLiteral("Tous les noms");
    d[cle::ref_au_tirage] = EQUIPE_NUM;
    d[cle::tete_de_serie] = QStringLiteral("non");
    d[cle::equilibrage_melees] = QStringLiteral("FÉMININ / MASCULIN");
    d[cle::rappel_intitule_genre_concours] = QString("");
    d[cle::jeuxnumerotes] = QStringLiteral("oui");
    d[cle::genre_origine] = QString("");
    d[cle::cas_origine] = QString("");
    return d;
}

bool existe_definitions(const QString &path_concours) { return ValueFile::exists(chemin_definitions(path_concours)); }

QCborMap lecture_definitions(const QString &path_concours)
{
    const QString chemin = chemin_definitions(path_concours);
    // A missing file throws here, whereas lecture_definitions_si_presentes answers nothing.
    if (!ValueFile::exists(chemin))
        throw CarreauError(QStringLiteral("La définition du concours est introuvable."));
    return vers_map(ValueFile::read(chemin), chemin);
}

std::optional<QCborMap> lecture_definitions_si_presentes(const QString &path_concours)
{
    // Existence is checked again inside lecture_definitions, so a file removed in between throws.
    if (!ValueFile::exists(chemin_definitions(path_concours)))
        return std::nullopt;
    return lecture_definitions(path_concours);
}

void enregistre_definitions(const QString &path_concours, const QCborMap &definitions)
{
    ValueFile::write(chemin_definitions(path_concours), definitions);
}

QString texte(const QCborMap &definitions, const QString &cle, const QString &defaut)
{
    const QCborValue valeur = definitions.value(cle);
    // Only an absent key gives the default; a present key goes through ValueFile::toText, so a
    // whole number comes back as its decimal text.
    return valeur.isUndefined() ? defaut : ValueFile::toText(valeur);
}

bool est_neant(const QString &deroulement) { return deroulement == NEANT || deroulement == NEANT_SANS_ACCENT; }

bool est_oui(const QString &valeur) { return valeur.compare(QStringLiteral("oui"), Qt::CaseInsensitive) == 0; }

bool jeux_numerotes(const QCborMap &definitions) { return est_oui(texte(definitions, cle::jeuxnumerotes)); }

bool annonces_micro(const QCborMap &definitions) { return est_oui(texte(definitions, cle::annonces_micro)); }

bool un_seul_nom(const QCborMap &definitions) { return texte(definitions, cle::ref_a_linscription) == UN_SEUL_NOM; }

bool est_melees(const QCborMap &definitions)
{
    return texte(definitions, cle::composition).compare(MELEES, Qt::CaseInsensitive) == 0;
}

void complete_pour_parties(QCborMap &definitions, bool a_points)
{
    // The case of the default differs with the window: "NON" for games to points, "non" otherwise.
    const QString non = a_points ? QStringLiteral("NON") : QStringLiteral("non");
    // Only absent keys are filled in, so a stored "oui" is kept.
    if (!definitions.contains(cle::ref_au_tirage))
        definitions[cle::ref_au_tirage] = EQUIPE_NUM;
    if (!definitions.contains(cle::jeuxnumerotes))
        definitions[cle::jeuxnumerotes] = non;
    if (!definitions.contains(cle::annonces_micro))
        definitions[cle::annonces_micro] = non;
}

fichiers_datac::fichier_valeur fichier_definitions(const QCborMap &definitions)
{
    // Built from a dummy folder "." only to keep the file name, which is the path relative to the
    // competition folder.
    return {QFileInfo(chemin_definitions(QStringLiteral("."))).fileName(), QCborValue(definitions)};
}

} // namespace definitions_concours
