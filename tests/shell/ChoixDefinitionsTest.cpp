/*
 * Tests of choix_definitions: clicks on the definition radio groups applied to a default record,
 * the radio each group shows, the summary line, the storage of definitions and stage, and the
 * letter size and window title. Each Clic pairs a group with a radio's text, and apres replays a
 * list of them from the defaults. The table test checks six resulting values, then that every
 * group shows what the record holds and that masque_formation follows Mêlées. The other tests run
 * in the temporary folders their fixtures give.
 */
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "shell/choix_definitions.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"
#include "support/RacineTemporaire.h"

#include <QDir>

namespace fichier_ChoixDefinitionsTest {

using namespace choix_definitions;
namespace k = definitions_concours::cle;

namespace {

using Clic = std::pair<Groupe, QString>;

// fromUtf8 because the radio texts carry accents, as in "Mêlées" or "Tête à tête".
const Clic FORMATION(const char *t) { return {Groupe::Formation, QString::fromUtf8(t)}; }
const Clic COMPOSITION(const char *t) { return {Groupe::Composition, QString::fromUtf8(t)}; }
const Clic DEROULEMENT(const char *t) { return {Groupe::Deroulement, QString::fromUtf8(t)}; }
const Clic INSCRIPTION(const char *t) { return {Groupe::Ref_inscription, QString::fromUtf8(t)}; }
const Clic TIRAGE(const char *t) { return {Groupe::Ref_tirage, QString::fromUtf8(t)}; }

struct Attendu
{
    QString formation, composition, deroulement, ref_a_linscription, ref_au_tirage, rappel;
};

struct Cas
{
    const char *nom;
    QList<Clic> clics;
    Attendu attendu;
};

// The clicks apply in order to one record, so a later click can undo an earlier one's links:
// {TIRAGE("Un nom seul"), COMPOSITION("Choisies")} ends with the draw reference back at "Equipe
// n°".
QCborMap apres(const QList<Clic> &clics)
{
    QCborMap d = definitions_concours::definitions_par_defaut();
    // clic's result is ignored here; a refused click simply leaves the record as it was.
    for (const auto &[g, texte] : clics)
        clic(d, g, texte);
    return d;
}

} // namespace

TEST(ChoixDefinitions, clicksFollowTheLinksAndTheSummaryReadsTheRecord)
{
    const QString TLN = QStringLiteral("Tous les noms");
    // Each case gives the clicks and the expected formation, composition, course, registration
    // reference, draw reference and summary; "Mêlées then card game", for one, ends with Choisies
    // and Doublettes.
    const QList<Cas> cas = {
        {"confirmed at once", {}, {"Triplettes", "Choisies", "Néant", TLN, "Equipe n°", "Équipes Choisies, Triplettes"}},
        {"Marathon after Doublettes",
         {FORMATION("Doublettes"), DEROULEMENT("Marathon")},
         {"Doublettes", "Choisies", "Marathon", TLN, "Equipe n°", "Équipes Choisies, Doublettes, Marathon"}},
        {"Mêlées then points to reach",
         {COMPOSITION("Mêlées"), DEROULEMENT("Parties en X points atteints")},
         {"Triplettes", "Mêlées", "Parties en X points atteints", TLN, "Equipe n°",
          "Équipes Mêlées, Parties en X points atteints"}},
        {"rotating mêlée, whatever the formation",
         {FORMATION("Quadrettes"), DEROULEMENT("Mêlées tournantes")},
         {"Quadrettes", "Mêlées", "Mêlées tournantes", TLN, "Equipe n°", "Équipes Mêlées tournantes"}},
        {"points to reach, then Mêlées keeps the course",
         {DEROULEMENT("Parties en X points atteints"), COMPOSITION("Mêlées")},
         {"Triplettes", "Mêlées", "Parties en X points atteints", TLN, "Equipe n°",
          "Équipes Mêlées, Parties en X points atteints"}},
        {"Mêlées then card game",
         {COMPOSITION("Mêlées"), DEROULEMENT("Jeu de cartes")},
         {"Doublettes", "Choisies", "Jeu de cartes", TLN, "Equipe n°", "Équipes Choisies, Doublettes, Jeu de cartes"}},
        {"rotating mêlée then Choisies",
         {DEROULEMENT("Mêlées tournantes"), COMPOSITION("Choisies")},
         {"Triplettes", "Choisies", "Néant", TLN, "Equipe n°", "Équipes Choisies, Triplettes"}},
        {"tête à tête of chosen teams is named by one name",
         {FORMATION("Tête à tête")},
         {"Tête à tête", "Choisies", "Néant", TLN, "Un nom seul", "Équipes Choisies, Tête à tête"}},
        {"Mêlées drops Marathon and the single name",
         {FORMATION("Tête à tête"), DEROULEMENT("Marathon"), COMPOSITION("Mêlées")},
         {"Tête à tête", "Mêlées", "Néant", TLN, "Equipe n°", "Équipes Mêlées"}},
        {"Choisies resets the draw reference",
         {TIRAGE("Un nom seul"), COMPOSITION("Choisies")},
         {"Triplettes", "Choisies", "Néant", TLN, "Equipe n°", "Équipes Choisies, Triplettes"}},
        {"Un nom seul in a rotating mêlée keeps the course",
         {DEROULEMENT("Mêlées tournantes"), TIRAGE("Un nom seul")},
         {"Triplettes", "Mêlées", "Mêlées tournantes", TLN, "Un nom seul", "Équipes Mêlées tournantes"}},
        {"registration reference as shown",
         {INSCRIPTION("Un seul Nom"), INSCRIPTION("Tous les Noms")},
         {"Triplettes", "Choisies", "Néant", "Tous les Noms", "Equipe n°", "Équipes Choisies, Triplettes"}},
        {"disabled radios change nothing",
         {DEROULEMENT("Marathon"), DEROULEMENT("Réserve"), DEROULEMENT("Parties G/G P/P à venir")},
         {"Triplettes", "Choisies", "Marathon", TLN, "Equipe n°", "Équipes Choisies, Triplettes, Marathon"}},
        {"Néant back", {DEROULEMENT("Marathon"), DEROULEMENT("Néant")},
         {"Triplettes", "Choisies", "Néant", TLN, "Equipe n°", "Équipes Choisies, Triplettes"}},
    };
    for (const Cas &c : cas) {
        const QCborMap d = apres(c.clics);
        const Attendu &a = c.attendu;
        // Reads one key of the record as text.
        const auto v = [&d](const QString &k) { return definitions_concours::texte(d, k); };
        EXPECT_EQ((QStringList{v(k::formation), v(k::composition), v(k::deroulement), v(k::ref_a_linscription),
                               v(k::ref_au_tirage), rappel_intitule_genre_concours(d)}),
                  (QStringList{a.formation, a.composition, a.deroulement, a.ref_a_linscription, a.ref_au_tirage,
                               a.rappel}))
            << c.nom;
        // Whatever the clicks, each group shows what the record holds.
        for (Groupe g : GROUPES) {
            QString attendu = v(cle(g));
            // The record stores "Tous les noms" while its radio reads "Tous les Noms", so the
            // expected shown text is mapped to the radio's.
            if (attendu == TLN)
                attendu = QStringLiteral("Tous les Noms");
            EXPECT_EQ(radio_affichee(d, g), attendu) << c.nom;
        }
        // The formation group is masked exactly when the composition is Mêlées.
        EXPECT_EQ(masque_formation(d), a.composition == QStringLiteral("Mêlées")) << c.nom;
    }
}

TEST(ChoixDefinitions, storedValuesOutsideTheRadiosShowNoRadio)
{
    QCborMap d = definitions_concours::definitions_par_defaut();
    // The stored form without an accent still shows the Néant radio.
    d[k::deroulement] = QStringLiteral("Neant");
    EXPECT_EQ(radio_affichee(d, Groupe::Deroulement), QStringLiteral("Néant"));
    // A value with no radio, or the disabled Réserve, shows none, and a click on a disabled or
    // unknown radio returns false.
    d[k::deroulement] = QStringLiteral("AVEC_poules");
    EXPECT_EQ(radio_affichee(d, Groupe::Deroulement), QString());
    d[k::deroulement] = QStringLiteral("Réserve");
    EXPECT_EQ(radio_affichee(d, Groupe::Deroulement), QString());
    EXPECT_FALSE(clic(d, Groupe::Deroulement, QStringLiteral("Réserve")));
    EXPECT_FALSE(clic(d, Groupe::Formation, QStringLiteral("Sextettes")));
}

TEST_F(ConcoursTemporaire, suiteStoresTheDefinitionAndTheStageUnlessRegistrationHasBegun)
{
    QCborMap d = definitions_concours::definitions_par_defaut();
    clic(d, Groupe::Formation, QStringLiteral("Doublettes"));
    // With the stage at CLASSIQUE, enregistre_suite stores the definition with its summary and
    // jeuxnumerotes "OUI", writes the same into d, and moves the stage record to "definitions".
    mode_etape::enregistre_etape_gestion(P, QStringLiteral("CLASSIQUE"));
    enregistre_suite(P, d);
    QCborMap attendu = definitions_concours::definitions_par_defaut();
    attendu[k::formation] = QStringLiteral("Doublettes");
    attendu[k::rappel_intitule_genre_concours] = QStringLiteral("Équipes Choisies, Doublettes");
    attendu[k::jeuxnumerotes] = QStringLiteral("OUI");
    EXPECT_EQ(definitions_concours::lecture_definitions(P), attendu);
    EXPECT_EQ(d, attendu);
    EXPECT_EQ(mode_etape::lecture_mode_etape(P), (QStringList{"", "definitions", P}));

    // Once registration has begun, the stage record is left as it stands.
    mode_etape::enregistre_mode_etape(P, {"", "inscriptions", "CLASSIQUE", P});
    enregistre_suite(P, d);
    EXPECT_EQ(mode_etape::lecture_mode_etape(P), (QStringList{"", "inscriptions", "CLASSIQUE", P}));

    // A folder gone meanwhile is created again.
    QDir(P).removeRecursively();
    // A folder removed meanwhile is created again.
    enregistre_suite(P, d);
    EXPECT_EQ(definitions_concours::lecture_definitions(P), attendu);
}

TEST_F(RacineTemporaire, letterSizeAndTitleOfTheDefinitionsWindow)
{
    // With no settings file the size is 12.
    EXPECT_EQ(lecture_dim_lettre_definitions(), 12);
    const QString reglage = cheminJoint(cheminJoint(paths().donnees(), QStringLiteral("banquesCR")),
                                        QStringLiteral("dim_lettre_definitions.pickle"));
    // An integer or a numeric string is taken as it is; zero, a negative number, other text and
    // 10.5 all fall back to 12.
    for (const auto &[valeur, attendu] : QList<std::pair<QCborValue, int>>{
             {QCborValue(14), 14}, {QCborValue(QStringLiteral("16")), 16}, {QCborValue(0), 12}, {QCborValue(-3), 12},
             {QCborValue(QStringLiteral("grand")), 12}, {QCborValue(10.5), 12}}) {
        ValueFile::write(reglage, valeur);
        EXPECT_EQ(lecture_dim_lettre_definitions(), attendu) << qPrintable(valeur.toDiagnosticNotation());
    }
    // A settings file that cannot be read as a value throws CarreauError rather than falling back.
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/banquesCR/dim_lettre_definitions.pickle"), "\xff");
    EXPECT_THROW(lecture_dim_lettre_definitions(), CarreauError);

    // The title reads "Définitions du Concours <number> <kind>", with EN MITIGE shown as "EN
    // MITIGÉ".
    EXPECT_EQ(titre_fenetre(paths().concours(QStringLiteral("CLASSIQUE"), 3)),
              QStringLiteral("Définitions du Concours 3 CLASSIQUE"));
    EXPECT_EQ(titre_fenetre(paths().concours(QStringLiteral("AVEC TOURNOI"), 12)),
              QStringLiteral("Définitions du Concours 12 AVEC TOURNOI"));
    EXPECT_EQ(titre_fenetre(paths().concours(QStringLiteral("EN MITIGE"), 1)),
              QStringLiteral("Définitions du Concours 1 EN MITIGÉ"));
}

} // namespace fichier_ChoixDefinitionsTest
