#include "concours_test.h"

#include "games/etat_parties.h"
#include "games/options_affichage.h"
#include "draw/fichiers_du_tirage.h"
#include "games/saquets_pionG.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"
#include "stores/reprise_concours.h"

#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QDir>
#include <gtest/gtest.h>

using concours_test::genre;

namespace {

class EtatPartiesTest : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        Hasard::graine(11);
        Hasard::scripteFort([](int) { return 0; });
    }
    void TearDown() override
    {
        Hasard::scripteFort(nullptr);
        ConcoursTemporaire::TearDown();
    }
    // The stored lines that hold games.
    tot_datac stocke() const
    {
        tot_datac tot = GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac();
        while (!tot.isEmpty() && tot.last().isEmpty())
            tot.removeLast();
        return tot;
    }
    QCborValue fichier(const QString &nom) const { return ValueFile::read(cheminJoint(P, nom)); }
};

} // namespace

TEST_F(EtatPartiesTest, openingReadsTheStoreCutsLinesToTitlesAndCreatesItsFiles)
{
    const tirage_des_parties c = concours_test::enregistre(P, {genre::SANS_poule, 21, 5, {}});
    ASSERT_EQ(c.tot_list_titres.size(), 3);
    for (int fois = 0; fois < 2; ++fois) {
        Etat_parties etat(P);
        etat.enregistre_ouverture();
        EXPECT_EQ(etat.nb_feuilles(), 3);
        EXPECT_EQ(etat.tot_list_datac_parties(), c.tot_list_datac_parties);
        EXPECT_EQ(etat.numconcours(), "1");
        EXPECT_EQ(etat.dossier_courant(), "CLASSIQUE");
        EXPECT_EQ(etat.ref_au_tirage(), "Equipe n°");
        EXPECT_TRUE(etat.jeux_numerotes()) << "as the definition holds";
        EXPECT_EQ(fichier("concours_courant_lettre.pickle"), QCborValue(0));
        EXPECT_EQ(fichier("list_num_tour_courant.pickle"), QCborValue(QCborArray{0, 0, 0}));
        EXPECT_EQ(fichier("tot_list_gains.pickle"),
                  QCborValue(QCborArray{QCborValue::Null, QCborValue::Null, QCborValue::Null}));
        QStringList attendu{""};
        attendu.append(QStringLiteral("parties,%1,%2,%3").arg(c.tot_list_datac_parties[0].size()).arg(c.tot_list_datac_parties[1].size()).arg(c.tot_list_datac_parties[2].size()));
        EXPECT_EQ(mode_etape::lecture_mode_etape(P), attendu);
        EXPECT_EQ(mode_etape::lecture_mode(P), "");
    }
}

TEST_F(EtatPartiesTest, aClickStoresItsGamesItsBagAndTheLanesItGave)
{
    const tirage_des_parties c = concours_test::enregistre(P, {genre::SANS_poule, 8, 1, {}});
    Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
    etat.attribue_jeux();
    const QList<route> sac = *saquets_pionG::lecture_saquet_pionG(P, 0, 0);

    ASSERT_TRUE(etat.clic_case(0, 0, 0, true));
    ASSERT_TRUE(etat.clic_case(0, 0, 1, false));
    EXPECT_EQ(stocke(), etat.tot_list_datac_parties());
    // The strong source answers 0: the first triples in stored order went.
    const datac &g0 = etat.tot_list_datac_parties()[0][0][0];
    EXPECT_EQ(g0.mid(champ::pionG, 3), (QStringList{QString::number(sac[0].pion), "0", "1"}));
    EXPECT_EQ(saquets_pionG::lecture_saquet_pionG(P, 0, 0), sac.mid(2));
    // The two winners meet when their slots make one game: it has a lane, stored.
    const datac &suivant = etat.tot_list_datac_parties()[0][1][sac[0].pion / 2];
    if (sac[0].pion / 2 == sac[1].pion / 2)
        EXPECT_FALSE(suivant[champ::jeu].isEmpty());
    EXPECT_EQ(fichier("saquet_jeux.pickle").toArray().size(), etat.saquet_jeux().size());
}

// The lanes file cannot be written after the click's rows are committed: the
// result stands in the store and in memory, the click says so, and the file is
// written before the next click.
TEST_F(EtatPartiesTest, aClickWhoseLanesFileCannotBeWrittenKeepsItsResultAndCatchesUp)
{
    const tirage_des_parties c = concours_test::enregistre(P, {genre::SANS_poule, 8, 1, {}});
    Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
    etat.attribue_jeux();
    // saquet_jeux.pickle, written after the bag, cannot be: a folder holds its place.
    const QString saquet_jeux = cheminJoint(P, "saquet_jeux.pickle");
    ASSERT_TRUE(QFile::remove(saquet_jeux));
    ASSERT_TRUE(QDir().mkpath(cheminJoint(saquet_jeux, "x")));

    EXPECT_THROW(etat.clic_case(0, 0, 0, true), reprise_concours::EcritureInachevee);
    EXPECT_EQ(etat.tot_list_datac_parties()[0][0][0][champ::rA], "G");
    EXPECT_EQ(stocke(), etat.tot_list_datac_parties());
    const saquet sac = saquets_pionG::lecture_saquet_pionG(P, 0, 0);
    ASSERT_TRUE(sac.has_value());

    // Once the place is free again the next click writes the file first.
    ASSERT_TRUE(QDir(saquet_jeux).removeRecursively());
    EXPECT_TRUE(etat.clic_case(0, 0, 1, true));
    EXPECT_EQ(stocke(), etat.tot_list_datac_parties());
    EXPECT_EQ(fichier("saquet_jeux.pickle").toArray().size(), etat.saquet_jeux().size());
    EXPECT_FALSE(QFile::exists(cheminJoint(P, reprise_concours::JOURNAL_OPERATION)));
}

TEST_F(EtatPartiesTest, lanesGivenAtOpeningAreStored)
{
    concours_test::enregistre(P, {genre::SANS_poule, 9, 1, {}});
    // Game 0 of round 1 already has both teams (as after results) and no lane.
    tot_datac tot = GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac();
    tot[0][0][0][champ::rA] = "G";
    tot[0][0][0][champ::rB] = "P";
    tot[0][1][0][champ::numEqB] = tot[0][0][0][champ::numEqA];
    GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).enregistre_tous_les_datac(tot.mid(0, 1));

    Etat_parties etat(P);
    etat.attribue_jeux();
    EXPECT_EQ(etat.tot_list_datac_parties()[0][1][0][champ::jeu], "1") << "the lane its first-round game freed";
    EXPECT_EQ(Etat_parties(P).tot_list_datac_parties(), etat.tot_list_datac_parties());
}

// A player named IMPAIR is a player: only the bye's team number makes a side
// the missing opponent.
TEST(OptionsAffichage, aPlayerNamedImpairKeepsHisTeamLabel)
{
    datac g = nouveau_datac();
    g[champ::numEqA] = "3";
    g[champ::nom1A] = "DUPONT";
    g[champ::numEqB] = "5";
    g[champ::nom1B] = "IMPAIR";
    datac bye = g;
    met_IMPAIR(bye);
    tot_datac tot = tot_datac_vide();
    tot[0] = {{g, bye}};
    ASSERT_TRUE(options_affichage::raffraichit_ref_au_tirage_dans_datac(tot, "Equipe n°"));
    EXPECT_EQ(tot[0][0][0][champ::ref_au_tirageB], " Equipe n° 5");
    EXPECT_EQ(tot[0][0][1][champ::ref_au_tirageB], " IMPAIR");
    ASSERT_TRUE(options_affichage::raffraichit_ref_au_tirage_dans_datac(tot, options_affichage::UN_NOM_SEUL));
    EXPECT_EQ(tot[0][0][0][champ::ref_au_tirageA], " DUPONT");
    EXPECT_EQ(tot[0][0][1][champ::ref_au_tirageB], " IMPAIR");
}

TEST_F(EtatPartiesTest, teamLabelsAreRewrittenInTheStoreWithTheDefinition)
{
    const tirage_des_parties c = concours_test::enregistre(P, {genre::SANS_poule, 7, 2, {}});
    Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
    const QString definitions = definitions_concours::chemin_definitions(P);

    EXPECT_FALSE(etat.change_ref_au_tirage("Equipe n°")) << "the setting in force";
    EXPECT_TRUE(etat.change_ref_au_tirage("Un nom seul"));
    const tot_datac stocke_nom = stocke();
    const datac &g = stocke_nom[0][0][0];
    EXPECT_EQ(g[champ::ref_au_tirageA], " " + g[champ::nom1A]);
    EXPECT_EQ(stocke_nom[0][0].last()[champ::ref_au_tirageB], " IMPAIR");
    EXPECT_EQ(stocke_nom[0][1][0][champ::ref_au_tirageB], " ") << "a side not yet known";
    EXPECT_EQ(stocke_nom, etat.tot_list_datac_parties());
    EXPECT_EQ(definitions_concours::lecture_definitions(P)[QStringLiteral("ref_au_tirage")].toString(), "Un nom seul");

    EXPECT_TRUE(etat.change_ref_au_tirage("Equipe n°"));
    EXPECT_EQ(stocke()[0][0][0][champ::ref_au_tirageA], " Equipe n° " + g[champ::numEqA]);
    EXPECT_EQ(stocke()[0][0].last()[champ::ref_au_tirageB], " IMPAIR");
    EXPECT_EQ(stocke()[0][1][0][champ::ref_au_tirageB], " ") << "no team number: the label stays";
    const QByteArray apres = contenuFichier(definitions);
    EXPECT_FALSE(etat.change_ref_au_tirage("Equipe n°"));
    EXPECT_EQ(contenuFichier(definitions), apres);
}

TEST_F(EtatPartiesTest, numberedLanesAreRefusedOrStored)
{
    const int x = concours_test::premier_cadrage_possible(37, 1);
    const tirage_des_parties c = concours_test::enregistre(P, {genre::SANS_poule, 37, 1, {x}});
    Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
    ASSERT_EQ(etat.titre(0, x), "Cadrage");
    const QByteArray avant = contenuFichier(definitions_concours::chemin_definitions(P));
    EXPECT_FALSE(etat.change_jeux_numerotes(true, 0, x)) << "a cadrage round";
    EXPECT_FALSE(etat.change_jeux_numerotes(true, 0, 1)) << "teams not known";
    EXPECT_EQ(contenuFichier(definitions_concours::chemin_definitions(P)), avant) << "a refusal writes nothing";

    EXPECT_TRUE(etat.change_jeux_numerotes(true, 0, 0)) << "only a bye won";
    EXPECT_TRUE(Etat_parties(P).jeux_numerotes());
    ASSERT_TRUE(etat.clic_case(0, 0, 0, true));
    EXPECT_FALSE(etat.change_jeux_numerotes(true, 0, 0)) << "a real result";
    EXPECT_TRUE(etat.change_jeux_numerotes(false, 0, 0));
    EXPECT_FALSE(Etat_parties(P).jeux_numerotes());
}

TEST_F(EtatPartiesTest, theSecondPoolRoundKeepsItsLanesAndTheFirstItsStoredRoutes)
{
    const tirage_des_parties c = concours_test::enregistre(P, {genre::AVEC_poules, 8, 2, {}});
    Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
    ASSERT_TRUE(etat.change_jeux_numerotes(true, 0, 0));
    EXPECT_FALSE(etat.change_jeux_numerotes(false, 0, 1));
    EXPECT_TRUE(Etat_parties(P).jeux_numerotes());

    // A first-round route changed in the store comes back from the routes file.
    tot_datac tot = GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac();
    tot[0][0][0][champ::pionG] = "?";
    GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).enregistre_tous_les_datac(tot.mid(0, 2));
    Etat_parties rouvert(P);
    rouvert.remet_routes_poule1();
    EXPECT_EQ(rouvert.tot_list_datac_parties(), c.tot_list_datac_parties);
    EXPECT_EQ(Etat_parties(P).tot_list_datac_parties(), c.tot_list_datac_parties);
}

TEST_F(EtatPartiesTest, aMissingDefinitionOrDrawIsAnError)
{
    EXPECT_THROW(Etat_parties{P}, CarreauError);
    EXPECT_THROW(Etat_parties{QString()}, CarreauError);
    definitions_concours::enregistre_definitions(P, definitions_concours::definitions_par_defaut());
    EXPECT_THROW(Etat_parties{P}, CarreauError) << "no game lines";
}

TEST_F(EtatPartiesTest, anEmptiedGarbledOrMissingLineStoreIsNamedNeverShownAsNoGames)
{
    struct Cas
    {
        const char *lettre;
        QByteArray contenu; // "<absent>": the file is removed
        const char *message;
    };
    const auto endommage = [](const char *lettre) {
        return QStringLiteral("Le fichier %1/%1.sql du concours n° 1 (CLASSIQUE) est endommagé : il n'est ni lu ni "
                              "remplacé. Remettez-le depuis une sauvegarde.")
            .arg(lettre);
    };
    const QString absent = "Le fichier des parties A/A.sql du concours n° 1 (CLASSIQUE) est introuvable : le "
                           "concours ne peut pas être affiché. Remettez-le depuis une sauvegarde.";
    // Three titled lines: an emptied line B is damage too, never a line without games.
    for (const Cas &c : {Cas{"A", QByteArray(), nullptr}, Cas{"A", QByteArray(2048, '\x5A'), nullptr},
                         Cas{"B", QByteArray(), nullptr}, Cas{"A", QByteArray("<absent>"), "absent"}}) {
        concours_test::enregistre(P, {genre::SANS_poule, 21, 5, {}});
        const QString fichier = cheminJoint(P, QStringLiteral("%1/%1.sql").arg(c.lettre));
        QFile::remove(fichier);
        if (c.contenu != "<absent>")
            ecritFichier(QStringLiteral("Donnees_ruvorUZ/CLASSIQUE/concours1/%1/%1.sql").arg(c.lettre), c.contenu);
        try {
            Etat_parties etat(P);
            ADD_FAILURE() << c.lettre << " : le concours s'ouvre";
        } catch (const CarreauError &e) {
            EXPECT_EQ(e.message(), c.message ? absent : endommage(c.lettre)) << c.lettre;
        }
        EXPECT_EQ(contenuFichier(fichier), c.contenu) << c.lettre << " : the store is left as it was";
    }
}
