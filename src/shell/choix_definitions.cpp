/*
 * Holds the rules behind the definitions window as plain functions over a QCborMap definition,
 * where each group has a title, a fixed list of radios and one key. clic writes the chosen radio's
 * text under the group's key, then applies cross-group links that correct incompatible
 * combinations at once. radio_affichee reads the map back into the radio to check.
 * rappel_intitule_genre_concours composes the summary, which enregistre_suite stores before
 * writing the definition and the stage. The remaining helpers read the window's letter size and
 * build its title from the competition folder's path.
 */
#include "shell/choix_definitions.h"

#include "banks/fichiers_banque.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace choix_definitions {

namespace cle_def = definitions_concours::cle;
using definitions_concours::EQUIPE_NUM;
using definitions_concours::MELEES;
using definitions_concours::MELEES_TOURNANTES;
using definitions_concours::NEANT;

namespace {

const QString TETE_A_TETE = QStringLiteral("Tête à tête");
const QString DOUBLETTES = QStringLiteral("Doublettes");
const QString TRIPLETTES = QStringLiteral("Triplettes");
const QString CHOISIES = QStringLiteral("Choisies");
const QString MARATHON = QStringLiteral("Marathon");
const QString JEU_DE_CARTES = QStringLiteral("Jeu de cartes");
const QString UN_NOM_SEUL = QStringLiteral("Un nom seul");
const QString TOUS_LES_NOMS = QStringLiteral("Tous les noms");
// Differs from TOUS_LES_NOMS only by its capital N; a stored lower-case value is shown on this
// radio by radio_affichee.
const QString TOUS_LES_NOMS_RADIO = QStringLiteral("Tous les Noms");

constexpr int DIM_LETTRE_DEFAUT = 12;

QString valeur(const QCborMap &d, const QString &cle) { return definitions_concours::texte(d, cle); }

} // namespace

QString titre(Groupe g)
{
    switch (g) {
    case Groupe::Formation:
        return QStringLiteral("Formation des équipes");
    case Groupe::Composition:
        return QStringLiteral("Composition des équipes");
    case Groupe::Deroulement:
        return QStringLiteral("Déroulement");
    case Groupe::Ref_inscription:
        return QStringLiteral("Référence à l'inscription");
    case Groupe::Ref_tirage:
        return QStringLiteral("Référence au tirage");
    }
    // Reached only for a value outside the enum.
    return QString();
}

const QList<Radio> &radios(Groupe g)
{
    // Function-local statics, so the returned references stay valid for the whole run; each list
    // is in screen order.
    static const QList<Radio> formation = {{TETE_A_TETE}, {DOUBLETTES}, {TRIPLETTES}, {QStringLiteral("Quadrettes")}};
    static const QList<Radio> composition = {{CHOISIES}, {MELEES}};
    // Two entries are built inactive: clic refuses them and radio_affichee never reports them.
    static const QList<Radio> deroulement = {{QStringLiteral("Parties G/G P/P à venir"), false},
                                             {MELEES_TOURNANTES},
                                             {QStringLiteral("Parties en X points atteints")},
                                             {MARATHON},
                                             {JEU_DE_CARTES},
                                             {QStringLiteral("Réserve"), false},
                                             {NEANT}};
    static const QList<Radio> ref_inscription = {{TOUS_LES_NOMS_RADIO}, {definitions_concours::UN_SEUL_NOM}};
    static const QList<Radio> ref_tirage = {{EQUIPE_NUM}, {UN_NOM_SEUL}};
    switch (g) {
    case Groupe::Formation:
        return formation;
    case Groupe::Composition:
        return composition;
    case Groupe::Deroulement:
        return deroulement;
    case Groupe::Ref_inscription:
        return ref_inscription;
    case Groupe::Ref_tirage:
        // Ref_tirage leaves the switch so every path returns a reference; an out-of-range value
        // also gets the Ref_tirage list.
        break;
    }
    return ref_tirage;
}

QString cle(Groupe g)
{
    switch (g) {
    case Groupe::Formation:
        return cle_def::formation;
    case Groupe::Composition:
        return cle_def::composition;
    case Groupe::Deroulement:
        return cle_def::deroulement;
    case Groupe::Ref_inscription:
        return cle_def::ref_a_linscription;
    case Groupe::Ref_tirage:
        // Same fall-through as in radios: Ref_tirage, or any out-of-range value, gives the draw
        // key.
        break;
    }
    return cle_def::ref_au_tirage;
}

bool clic(QCborMap &definition, Groupe g, const QString &texte)
{
    const QList<Radio> &liste = radios(g);
    // Matched on the exact text, so a lower-case "Tous les noms" is an unknown radio here.
    const auto radio = std::find_if(liste.begin(), liste.end(), [&](const Radio &r) { return r.texte == texte; });
    if (radio == liste.end() || !radio->actif)
        return false;
    // The whole map is copied and compared at the end, so the result also counts changes made by
    // the links, and is false when the click re-selects the current value and no link alters
    // anything.
    const QCborMap avant = definition;
    // The course as it stood before the click decides some links.
    const QString deroulement = valeur(definition, cle_def::deroulement);
    definition[cle(g)] = texte;
    switch (g) {
    case Groupe::Formation:
        // Tête à tête with chosen teams: the draw is referenced by a single name.
        if (texte == TETE_A_TETE && valeur(definition, cle_def::composition) == CHOISIES)
            definition[cle_def::ref_au_tirage] = UN_NOM_SEUL;
        break;
    case Groupe::Composition:
        // Example: Choisies with Marathon, then a click on Mêlées: the draw becomes EQUIPE_NUM and
        // the course is reset to NEANT, because the Deroulement branch below ties Marathon and Jeu
        // de cartes to chosen teams.
        if (texte == MELEES) {
            definition[cle_def::ref_au_tirage] = EQUIPE_NUM;
            if (deroulement == MARATHON || deroulement == JEU_DE_CARTES)
                definition[cle_def::deroulement] = NEANT;
        } else if (deroulement == MELEES_TOURNANTES) {
            definition[cle_def::formation] = TRIPLETTES;
            definition[cle_def::deroulement] = NEANT;
        } else {
            definition[cle_def::ref_au_tirage] = EQUIPE_NUM;
        }
        break;
    case Groupe::Deroulement:
        // The course pulls the other groups along: tournantes needs mêlées teams drawn by number,
        // Jeu de cartes needs chosen doublettes, Marathon needs chosen teams.
        if (texte == MELEES_TOURNANTES) {
            definition[cle_def::composition] = MELEES;
            definition[cle_def::ref_au_tirage] = EQUIPE_NUM;
        } else if (texte == JEU_DE_CARTES) {
            definition[cle_def::formation] = DOUBLETTES;
            definition[cle_def::composition] = CHOISIES;
        } else if (texte == MARATHON) {
            definition[cle_def::composition] = CHOISIES;
        }
        break;
    case Groupe::Ref_inscription:
    case Groupe::Ref_tirage:
        break;
    }
    return definition != avant;
}

QString radio_affichee(const QCborMap &definition, Groupe g)
{
    // The two stored spellings are mapped onto the radios' texts first. A value matching no active
    // radio, the two inactive ones included, yields the empty text, so no radio is checked.
    QString v = valeur(definition, cle(g));
    if (g == Groupe::Ref_inscription && v == TOUS_LES_NOMS)
        v = TOUS_LES_NOMS_RADIO;
    if (g == Groupe::Deroulement && definitions_concours::est_neant(v))
        v = NEANT;
    for (const Radio &r : radios(g))
        if (r.actif && r.texte == v)
            return v;
    return QString();
}

bool masque_formation(const QCborMap &definition) { return valeur(definition, cle_def::composition) == MELEES; }

QString rappel_intitule_genre_concours(const QCborMap &definition)
{
    const QString composition = valeur(definition, cle_def::composition);
    const QString deroulement = valeur(definition, cle_def::deroulement);
    // Example: Choisies, Doublettes, Jeu de cartes gives "Équipes Choisies, Doublettes, Jeu de
    // cartes". With mêlées tournantes the composition is left out and the course follows after a
    // space, not a comma.
    QString rappel = QStringLiteral("Équipes");
    if (composition == CHOISIES)
        rappel += QStringLiteral(" Choisies, ") + valeur(definition, cle_def::formation);
    else if (deroulement != MELEES_TOURNANTES)
        rappel += QLatin1Char(' ') + composition;
    if (!definitions_concours::est_neant(deroulement)) {
        if (deroulement == MELEES_TOURNANTES)
            rappel += QLatin1Char(' ') + MELEES_TOURNANTES;
        else
            rappel += QStringLiteral(", ") + deroulement;
    }
    return rappel;
}

void enregistre_suite(const QString &path_concours, QCborMap &definition)
{
    // Recomputed from the definition as it now stands, so the summary matches the radios being
    // saved.
    definition[cle_def::rappel_intitule_genre_concours] = rappel_intitule_genre_concours(definition);
    definition[cle_def::jeuxnumerotes] = QStringLiteral("OUI");
    // The definition first: a crash before the stage leaves it beside a
    // record at "gestion", and GO then opens it as the folder shows it.
    definitions_concours::enregistre_definitions(path_concours, definition);
    // An "inscriptions" stage already reached is kept, so SUITE never takes the competition back
    // to the definitions stage.
    if (mode_etape::lecture_etape(path_concours) != mode_etape::INSCRIPTIONS)
        mode_etape::enregistre_etape_definitions(path_concours);
}

int lecture_dim_lettre_definitions()
{
    const QCborValue v =
        ValueFile::read(cheminJoint(dossier_banquesCR(), QStringLiteral("dim_lettre_definitions.pickle")));
    // The size may be stored as an integer or as text, which is trimmed and parsed. E.g. " 14 "
    // gives 14, while 5 or 50 gives 12 because it is outside 6..40. Any other value type leaves ok
    // false and gives 12.
    bool ok = v.isInteger();
    int dim = ok ? int(v.toInteger()) : 0;
    if (v.isString())
        dim = v.toString().trimmed().toInt(&ok);
    return ok && dim >= 6 && dim <= 40 ? dim : DIM_LETTRE_DEFAUT;
}

QString titre_fenetre(const QString &path_concours)
{
    const QFileInfo dossier(path_concours);
    // The folder name must be exactly "concours" followed by digits. Otherwise the captured number
    // is empty and the title carries no number.
    static const QRegularExpression numero(QStringLiteral("^concours(\\d+)$"));
    const QString N = numero.match(dossier.fileName()).captured(1);
    // Only the parent folder's name is tested, CLASSIQUE first; any other name gives EN MITIGÉ.
    const QString modele_dossier = QFileInfo(dossier.absolutePath()).fileName();
    QString modele = QStringLiteral("EN MITIGÉ");
    if (modele_dossier.contains(QStringLiteral("CLASSIQUE")))
        modele = QStringLiteral("CLASSIQUE");
    else if (modele_dossier.contains(QStringLiteral("AVEC TOURNOI")))
        modele = QStringLiteral("AVEC TOURNOI");
    return QStringLiteral("Définitions du Concours %1 %2").arg(N, modele);
}

} // namespace choix_definitions
