/*
 * Tests the small per-competition records: the stage record and pending mode under P, the club
 * name under the data root, and the definitions map with its defaults and tolerant readers. Each
 * record is written through its module and read back, both as values and as the stored value file.
 * A missing record reads as empty values and creates nothing. A record that doesn't parse raises
 * an error, and its file is left as it was.
 */
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QDir>
#include <QFile>

namespace fichier_RecordsTest {

namespace dc = definitions_concours;

using Records = ConcoursTemporaire;

// In every record item 0 is empty and item 1 is the stage name that lecture_etape returns. The
// file holds the same list as texts.
TEST_F(Records, eachStageRecordShapeReadsBackByItemOne)
{
    struct Cas
    {
        std::function<void()> ecrit;
        QStringList record;
    };
    const QList<Cas> cas{
        {[&] { mode_etape::enregistre_etape_gestion(P, "CLASSIQUE"); }, {"", "gestion", "CLASSIQUE", P}},
        {[&] { mode_etape::enregistre_etape_definitions(P); }, {"", "definitions", P}},
        {[&] { mode_etape::enregistre_etape_parties(P, {5, 3}); }, {"", "parties,5,3"}},
        {[&] { mode_etape::enregistre_etape_Parties_a_points(P, {7}); }, {"", "Parties_a_points,7"}},
    };
    for (const Cas &c : cas) {
        c.ecrit();
        EXPECT_EQ(mode_etape::lecture_mode_etape(P), c.record);
        EXPECT_EQ(mode_etape::lecture_etape(P), c.record.at(1));
        // Stored as a list of texts.
        EXPECT_EQ(ValueFile::read(mode_etape::chemin_mode_etape(P)), ValueFile::fromStringList(c.record));
    }
}

// The registration stage rewrites item 1 and keeps the kind and path after it. With no record at
// all, it writes only the first two items.
TEST_F(Records, theRegistrationStageKeepsTheOtherItems)
{
    mode_etape::enregistre_etape_gestion(P, "CLASSIQUE");
    mode_etape::enregistre_etape_inscriptions(P);
    EXPECT_EQ(mode_etape::lecture_mode_etape(P), QStringList({"", "inscriptions", "CLASSIQUE", P}));

    QFile::remove(mode_etape::chemin_mode_etape(P));
    mode_etape::enregistre_etape_inscriptions(P);
    EXPECT_EQ(mode_etape::lecture_mode_etape(P), QStringList({"", "inscriptions"}));
}

// Reading with nothing stored gives empty values and leaves P empty.
TEST_F(Records, missingRecordsMeanNothingStored)
{
    EXPECT_FALSE(mode_etape::existe_mode_etape(P));
    EXPECT_EQ(mode_etape::lecture_mode_etape(P), QStringList());
    EXPECT_EQ(mode_etape::lecture_etape(P), "");
    EXPECT_EQ(mode_etape::lecture_mode(P), "");
    EXPECT_EQ(mode_etape::lecture_logo(), "");
    EXPECT_TRUE(QDir(P).isEmpty());
}

// Every pending mode, the empty one included, round-trips and is stored as a plain string.
TEST_F(Records, pendingModeAndClubNameRoundTrip)
{
    for (const QString &mode : {mode_etape::CONSULTATION, mode_etape::APRES_COUP, mode_etape::APRES_COUP_ET_RETIRAGE, QString("")}) {
        mode_etape::enregistre_mode(P, mode);
        EXPECT_EQ(mode_etape::lecture_mode(P), mode);
    }
    EXPECT_TRUE(ValueFile::read(mode_etape::chemin_mode(P)).isString());

    // The club name is stored under the data root even when empty.
    mode_etape::enregistre_logo("");
    EXPECT_EQ(ValueFile::read(paths().donnees() + "/logo.pickle"), QCborValue(QString("")));
    mode_etape::enregistre_logo("Club d'Ici & Là");
    EXPECT_EQ(mode_etape::lecture_logo(), "Club d'Ici & Là");
}

// Reading and the registration writer both throw on bytes that don't parse as a record, and
// neither rewrites the file.
TEST_F(Records, aCorruptStageRecordIsAnErrorAndIsLeftAsItIs)
{
    const QByteArray abime("\xa2\x61", 2);
    const QString chemin = ecritFichier("Donnees_ruvorUZ/CLASSIQUE/concours1/mode_etape.pickle", abime);
    EXPECT_THROW(mode_etape::lecture_etape(P), CarreauError);
    EXPECT_THROW(mode_etape::enregistre_etape_inscriptions(P), CarreauError);
    EXPECT_EQ(contenuFichier(chemin), abime);
}

TEST_F(Records, theDefaultDefinitionIsTheOneOfANewCompetition)
{
    const QCborMap attendu{
        {"formation", "Triplettes"},
        {"composition", "Choisies"},
        {"deroulement", "Néant"},
        {"ref_a_linscription", "Tous les noms"},
        {"ref_au_tirage", "Equipe n°"},
        {"tete de serie", "non"},
        {"equilibrage_melees", "FÉMININ / MASCULIN"},
        {"rappel_intitule_genre_concours", ""},
        {"jeuxnumerotes", "oui"},
        {"genre_origine", ""},
        {"cas_origine", ""},
    };
    // The defaults are fixed here key by key. Without a stored file the optional reader gives
    // nothing while the plain reader throws.
    EXPECT_EQ(dc::definitions_par_defaut(), attendu);

    EXPECT_FALSE(dc::lecture_definitions_si_presentes(P).has_value());
    EXPECT_THROW(dc::lecture_definitions(P), CarreauError);
    dc::enregistre_definitions(P, dc::definitions_par_defaut());
    EXPECT_EQ(dc::lecture_definitions(P), attendu);
}

// Extra keys and integer values keep their types through a save. texte turns integer 3 into "3"
// and gives the fallback for an absent key.
TEST_F(Records, aStoredDefinitionIsReadWholeAndNeverReplacedByDefaults)
{
    QCborMap d = dc::definitions_par_defaut();
    d[dc::cle::deroulement] = "AVEC_poules";
    d[dc::cle::cas_origine] = 3;
    d[dc::cle::NB_COLONNES_tableau_melees] = 5;
    d[QString("dim_lettre_inscriptions")] = 14;
    dc::enregistre_definitions(P + "/nouveau", d);
    EXPECT_EQ(dc::lecture_definitions_si_presentes(P + "/nouveau").value_or(QCborMap()), d);
    const QCborMap lu = dc::lecture_definitions(P + "/nouveau");
    EXPECT_EQ(lu, d);
    EXPECT_TRUE(lu.value(dc::cle::cas_origine).isInteger());
    EXPECT_EQ(dc::texte(lu, dc::cle::cas_origine), "3");
    EXPECT_EQ(dc::texte(lu, dc::cle::genre, "absent"), "absent");

    // A stored list instead of a map is refused.
    ValueFile::write(dc::chemin_definitions(P), QCborArray{"pas", "un", "dictionnaire"});
    EXPECT_THROW(dc::lecture_definitions(P), CarreauError);
}

// Accent and case variants count as the same value, while an empty or absent value counts as no.
TEST_F(Records, readersCompareTheWayTheValuesVary)
{
    EXPECT_TRUE(dc::est_neant("Néant"));
    EXPECT_TRUE(dc::est_neant("Neant"));
    EXPECT_FALSE(dc::est_neant("AVEC_poules"));
    EXPECT_FALSE(dc::est_neant(""));

    for (const char *oui : {"oui", "OUI", "Oui"})
        EXPECT_TRUE(dc::jeux_numerotes(QCborMap{{"jeuxnumerotes", oui}})) << oui;
    for (const char *non : {"non", "NON", ""})
        EXPECT_FALSE(dc::annonces_micro(QCborMap{{"annonces_micro", non}})) << non;
    EXPECT_FALSE(dc::annonces_micro(QCborMap{}));

    EXPECT_TRUE(dc::un_seul_nom(QCborMap{{"ref_a_linscription", "Un seul Nom"}}));
    EXPECT_FALSE(dc::un_seul_nom(QCborMap{{"ref_a_linscription", "Tous les Noms"}}));
    EXPECT_FALSE(dc::un_seul_nom(QCborMap{{"ref_a_linscription", "Tous les noms"}}));

    EXPECT_TRUE(dc::est_melees(QCborMap{{"composition", "Mêlées"}}));
    EXPECT_TRUE(dc::est_melees(QCborMap{{"composition", "MÊLÉES"}}));
    EXPECT_FALSE(dc::est_melees(QCborMap{{"composition", "Choisies"}}));
}

// Only missing keys are added: lowercase "non" for games, uppercase "NON" for points. Keys already
// present keep their values.
TEST_F(Records, gamesWindowsCompleteAnOldRecordWithoutChangingStoredKeys)
{
    QCborMap ancien{{"formation", "Doublettes"}};
    QCborMap parties = ancien, points = ancien;
    dc::complete_pour_parties(parties, false);
    dc::complete_pour_parties(points, true);
    EXPECT_EQ(parties, (QCborMap{{"formation", "Doublettes"}, {"ref_au_tirage", "Equipe n°"}, {"jeuxnumerotes", "non"}, {"annonces_micro", "non"}}));
    EXPECT_EQ(points, (QCborMap{{"formation", "Doublettes"}, {"ref_au_tirage", "Equipe n°"}, {"jeuxnumerotes", "NON"}, {"annonces_micro", "NON"}}));

    QCborMap present{{"ref_au_tirage", "Un nom seul"}, {"jeuxnumerotes", "OUI"}, {"annonces_micro", "oui"}};
    QCborMap copie = present;
    dc::complete_pour_parties(copie, true);
    EXPECT_EQ(copie, present);
}

} // namespace fichier_RecordsTest
