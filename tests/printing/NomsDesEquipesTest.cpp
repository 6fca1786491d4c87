#include "draw/equipes_du_tirage.h"
#include "formation/fichiers_formation.h"
#include "printing/lignes_de_partie.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "support/RacineTemporaire.h"

namespace fichier_NomsDesEquipesTest {

using lignes_de_partie::NomsDesEquipes;

namespace {

// A registration line of team `rang` with its players.
QStringList inscription(const QString &rang, const QStringList &joueurs)
{
    QStringList l(GESTION_BD_SQLITE::NB_CHAMPS, QString(""));
    l[champ_inscription::rang] = rang;
    for (int k = 0; k < joueurs.size(); ++k)
        l[champ_inscription::joueur1 + k] = joueurs.at(k);
    return l;
}

// A game line whose sides are placed as the draw places them.
datac partie(const QStringList &a, const QStringList &b)
{
    datac l = nouveau_datac();
    for (const auto &[cote, equipe] : {std::pair{0, a}, std::pair{int(champ::B), b}}) {
        const equipe_tirage e = six_premiers_champs(equipe);
        pose_equipe(l, cote, e, texte_noms_elimination(e), texte_reference(e, QString()));
    }
    return l;
}

} // namespace

using NomsDesEquipesTest = ConcoursTemporaire;

// Each name comes from its own field: a comma in a name splits nothing, a
// player named IMPAIR is a player, and a bye is told by its team number.
TEST_F(NomsDesEquipesTest, eachNameFromItsOwnFieldWhateverItHolds)
{
    GESTION_BD_SQLITE::Gestion_bd_sqlite bd(P + "/INSCRIPTIONS.sql");
    bd.creation_bd();
    bd.ajout_lignes({inscription("1", {"MARTIN, PIERRE", "DUPONT JEAN"}), inscription("2", {"IMPAIR", "  B2 "}),
                     inscription(GESTION_BD_SQLITE::RANG_RADIE, {"RAYÉ"}), inscription("4", {"A,B,C", "", "D"})});
    const NomsDesEquipes equipes = NomsDesEquipes::du_concours(P);

    datac bye = partie({"4", "A,B,C", "", "D"}, {});
    met_IMPAIR(bye);
    const struct
    {
        const char *cas;
        datac partie;
        QStringList a, b;
    } cas[] = {
        {"comma in a name, a player named IMPAIR", partie({"1", "MARTIN, PIERRE", "DUPONT JEAN"}, {"2", "IMPAIR", "B2"}),
         {"MARTIN, PIERRE", "DUPONT JEAN"}, {"IMPAIR", "B2"}},
        {"a bye, blank players left out", bye, {"A,B,C", "D"}, {}},
        // Teams the competition does not hold: the first player's own field,
        // then the names after it.
        {"teams not registered", partie({"9", "LEROY, PAUL", "BLANC ANNE"}, {"=====", "RAYÉ"}),
         {"LEROY, PAUL", "BLANC ANNE"}, {"RAYÉ"}},
    };
    for (const auto &c : cas) {
        EXPECT_EQ(equipes.noms(c.partie, 0), c.a) << c.cas;
        EXPECT_EQ(equipes.noms(c.partie, champ::B), c.b) << c.cas;
    }
    EXPECT_EQ(lignes_de_partie::noms_par_equipe({cas[0].partie}, 1, equipes), 2);
    EXPECT_EQ(lignes_de_partie::noms_par_equipe({cas[0].partie}, 3, equipes), 3);
}

TEST_F(NomsDesEquipesTest, aMeleesTeamsComeFromItsFormedTeams)
{
    auto definitions = definitions_concours::definitions_par_defaut();
    definitions.insert(definitions_concours::cle::composition, definitions_concours::MELEES);
    definitions_concours::enregistre_definitions(P, definitions);
    lineFormation e = nouvelle_lineFormation(3);
    e[champ_formation::nom1] = QStringLiteral("ROUX, dit <b>LE GRAND</b>");
    e[champ_formation::nom1 + 1] = QStringLiteral("IMPAIR");
    enregistre_formation_melee_simple(P, {e});

    const datac l = partie({"3", "X", "Y"}, {"5", "MOREL, ANNE"});
    const NomsDesEquipes equipes = NomsDesEquipes::du_concours(P);
    EXPECT_EQ(equipes.noms(l, 0), QStringList({"ROUX, dit <b>LE GRAND</b>", "IMPAIR"}));
    EXPECT_EQ(equipes.noms(l, champ::B), QStringList({"MOREL, ANNE"}));
    // No file at all: no team, the game lines speak.
    EXPECT_EQ(NomsDesEquipes::du_concours(P + "/absent").noms(l, champ::B), QStringList({"MOREL, ANNE"}));
}

} // namespace fichier_NomsDesEquipesTest
