#include "concours_test.h"

#include "games/etat_parties.h"
#include "games/fichiers_parties.h"
#include "games/inversion_jeux.h"
#include "games/options_affichage.h"
#include "draw/fichiers_du_tirage.h"
#include "games/saquets_pionG.h"
#include "stores/GESTION_BD_SQLITE.h"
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

namespace fichier_EtatPartiesTest {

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

namespace {

QStringList *g_avertissements = nullptr;

void capte(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (g_avertissements && type == QtWarningMsg)
        g_avertissements->append(message);
}

} // namespace

// A new draw leaves its bags and its free lanes as its game lines say: the
// first opening has nothing to make again.
TEST_F(EtatPartiesTest, aNewDrawsFirstOpeningRepairsNothing)
{
    QStringList avertissements;
    g_avertissements = &avertissements;
    const QtMessageHandler precedent = qInstallMessageHandler(capte);
    for (const concours_test::demande &d : {concours_test::demande{genre::SANS_poule, 21, 5, {}},
                                            concours_test::demande{genre::SANS_poule, 27, 5, {}},
                                            concours_test::demande{genre::AVEC_poules, 22, 5, {}},
                                            concours_test::demande{genre::RATTRAPAGE, 30, 8, {}}}) {
        const tirage_des_parties c = concours_test::enregistre(P, d);
        Etat_parties etat(P);
        EXPECT_TRUE(avertissements.filter("refait").isEmpty()) << d.nb << ": " << avertissements.join('\n').toStdString();
        EXPECT_TRUE(etat.prend_avis().isEmpty());
        avertissements.clear();
    }
    qInstallMessageHandler(precedent);
    g_avertissements = nullptr;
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
    if (sac[0].pion / 2 == sac[1].pion / 2) {
        EXPECT_FALSE(suivant[champ::jeu].isEmpty());
    }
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

// Renumbering from lane 9: every game of the first round takes 9, 10, ... in
// game order, the bye keeps its dashes; the reserve lane follows and is the
// one free lane; the store, the usable lanes and the first lane are written,
// and a reopened competition has them. Refused once a result is in or below 1.
TEST_F(EtatPartiesTest, renumberingFromLane9RenumbersEveryPendingLane)
{
    const tirage_des_parties c = concours_test::enregistre(P, {genre::SANS_poule, 11, 1, {}});
    Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
    etat.attribue_jeux();
    EXPECT_FALSE(etat.renumerote_premier_jeu(0, 0, 0));
    ASSERT_TRUE(etat.renumerote_premier_jeu(0, 0, 9));
    const tour_datac &premier = etat.tot_list_datac_parties().at(0).at(0);
    ASSERT_EQ(premier.size(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(premier.at(i).at(champ::jeu), QString::number(9 + i));
    EXPECT_EQ(premier.at(5).at(champ::jeu), JEU_IMPAIR);
    EXPECT_EQ(etat.num_jeu_reserve_technique(), 14);
    EXPECT_EQ(etat.saquet_jeux(), QList<int>{14});
    EXPECT_EQ(stocke().at(0), etat.tot_list_datac_parties().at(0));
    EXPECT_EQ(fichier("list_nb_jeux_utiles.pickle").toArray(), QCborArray({9, 10, 11, 12, 13}));
    EXPECT_EQ(fichier("num_premier_jeu.pickle").toInteger(), 9);

    // A result: lanes are given from the new ones, and no renumbering now.
    ASSERT_TRUE(etat.clic_case(0, 0, 0, true));
    EXPECT_FALSE(etat.renumerotation_possible(0, 0));
    const Etat_parties rouvert(P);
    EXPECT_EQ(rouvert.num_premier_jeu(), 9);
    EXPECT_EQ(rouvert.list_nb_jeux_utiles(), (QList<int>{9, 10, 11, 12, 13, 14}));
}

// Pools: both pool rounds share the lanes; a pool of three's bye keeps its
// dashes while its lane stays usable. Line B or a later round of line A of a
// draw with several lines cannot be renumbered.
TEST_F(EtatPartiesTest, renumberingPoolsAndWhereItIsRefused)
{
    const tirage_des_parties c = concours_test::enregistre(P, {genre::AVEC_poules, 11, 2, {}});
    Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
    EXPECT_FALSE(etat.renumerotation_possible(1, 0));
    EXPECT_FALSE(etat.renumerotation_possible(0, 1));
    ASSERT_TRUE(etat.renumerote_premier_jeu(0, 0, 1));
    const tot_datac &tot = etat.tot_list_datac_parties();
    QList<int> attendus;
    for (int i = 0; i < tot.at(0).at(0).size(); ++i) {
        const QString jeu = est_IMPAIR(tot.at(0).at(0).at(i)) ? JEU_IMPAIR : QString::number(1 + i);
        EXPECT_EQ(tot.at(0).at(0).at(i).at(champ::jeu), jeu);
        EXPECT_EQ(tot.at(0).at(1).at(i).at(champ::jeu), est_IMPAIR(tot.at(0).at(1).at(i)) ? JEU_IMPAIR : jeu);
        attendus.append(1 + i);
    }
    EXPECT_TRUE(std::any_of(tot.at(0).at(0).begin(), tot.at(0).at(0).end(), [](const datac &g) { return est_IMPAIR(g); }));
    EXPECT_EQ(fichier("list_nb_jeux_utiles.pickle").toArray().size(), attendus.size());
    EXPECT_EQ(stocke().at(0), tot.at(0));
}

// The free-lanes table's replacement: the game takes the free lane, its old
// lane is free again, both stored; a lane that is not free, a decided game or
// a bye are refused.
TEST_F(EtatPartiesTest, aLaneReplacedFromTheFreeLanesIsStored)
{
    const tirage_des_parties c = concours_test::enregistre(P, {genre::SANS_poule, 16, 1, {}});
    Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
    etat.attribue_jeux();
    ASSERT_EQ(etat.saquet_jeux(), QList<int>{9});
    EXPECT_FALSE(etat.remplace_jeu(0, 0, 3, 2));
    ASSERT_TRUE(etat.remplace_jeu(0, 0, 3, 9));
    EXPECT_EQ(etat.tot_list_datac_parties().at(0).at(0).at(3).at(champ::jeu), "9");
    EXPECT_EQ(etat.saquet_jeux(), QList<int>{4});
    EXPECT_EQ(stocke().at(0).at(0).at(3).at(champ::jeu), "9");
    EXPECT_EQ(Etat_parties(P).saquet_jeux(), QList<int>{4});
    ASSERT_TRUE(etat.clic_case(0, 0, 3, true));
    EXPECT_FALSE(etat.remplace_jeu(0, 0, 3, 4));
}

// A cancellation that cannot be stored leaves the memory, the store and the
// bag as they were; once the place is free it goes through: the winner's slot
// is back in the round's bag and the route reads "?" again.
TEST_F(EtatPartiesTest, aCancelThatCannotBeStoredLeavesStoreBagAndMemoryAsTheyWere)
{
    const tirage_des_parties c = concours_test::enregistre(P, {genre::SANS_poule, 8, 1, {}});
    Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
    ASSERT_TRUE(etat.clic_case(0, 0, 0, true));
    const tot_datac avant = etat.tot_list_datac_parties();
    const route place{avant.at(0).at(0).at(0).at(champ::pionG).toInt(), 0, 1};
    const QString chemin_sac = P + "/" + fichiers_du_tirage::chemin_saquet(0, 0);
    const QByteArray sac_avant = contenuFichier(chemin_sac);
    ASSERT_FALSE(saquets_pionG::lecture_saquet_pionG(P, 0, 0)->contains(place));
    // The game lines cannot be written: the file of line A is away.
    const QString fichier_A = cheminJoint(P, "A/A.sql");
    ASSERT_TRUE(QFile::rename(fichier_A, fichier_A + ".ailleurs"));

    EXPECT_THROW(etat.annule_resultat(0, 0, 0), CarreauError);
    ASSERT_TRUE(QFile::rename(fichier_A + ".ailleurs", fichier_A));
    EXPECT_EQ(etat.tot_list_datac_parties(), avant);
    EXPECT_EQ(stocke(), avant);
    EXPECT_EQ(contenuFichier(chemin_sac), sac_avant);

    EXPECT_TRUE(etat.annule_resultat(0, 0, 0).annule);
    EXPECT_EQ(stocke(), etat.tot_list_datac_parties());
    EXPECT_EQ(stocke(), c.tot_list_datac_parties);
    EXPECT_TRUE(saquets_pionG::lecture_saquet_pionG(P, 0, 0)->contains(place));
    // A pending game has nothing to take back.
    EXPECT_FALSE(etat.annule_resultat(0, 0, 0).annule);
}

// A name changed after the draw: every game line where the team stands (its
// first-round game and, for the bye team, the game the bye carried it to)
// shows the new names and label, and the registration line holds them;
// other teams and lines are untouched. A team not registered changes nothing.
TEST_F(EtatPartiesTest, aNameChangedAfterTheDrawShowsInEveryGameLineAndInTheRegistrations)
{
    const tirage_des_parties c = concours_test::enregistre(P, {genre::SANS_poule, 11, 1, {}});
    const QList<QStringList> lignes = concours_test::enregistre_inscriptions(P, 11);
    GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(cheminJoint(P, "INSCRIPTIONS.sql"));
    Etat_parties etat(P, c.tot_list_datac_parties, c.tot_list_titres);
    const QString bye = c.tot_list_datac_parties.at(0).at(0).last().at(champ::numEqA).trimmed();
    ASSERT_FALSE(bye.isEmpty());

    for (const QString &eq : {bye, bye == "3" ? QStringLiteral("4") : QStringLiteral("3")}) {
        QStringList ligne = lignes.at(eq.toInt() - 1);
        ligne[2] = QStringLiteral("NOUVEAU ") + eq;
        ligne[12] = QStringLiteral("CLUB NEUF");
        ligne[22] = QStringLiteral("012345") + eq.rightJustified(2, u'0'); // one licence per player
        ASSERT_NO_THROW(etat.change_noms_equipe(eq, ligne, 2));
        int vus = 0;
        for (const ligne_datac &l : etat.tot_list_datac_parties())
            for (const tour_datac &tour : l)
                for (const datac &g : tour)
                    for (int d : {0, int(champ::B)})
                        if (g.at(champ::numEqA + d).trimmed() == eq) {
                            ++vus;
                            EXPECT_EQ(g.at(champ::nom1A + d), concours_test::nom1(eq.toInt()));
                            EXPECT_EQ(g.at(champ::noms1a4A + d), " " + concours_test::nom1(eq.toInt()) + ", NOUVEAU " + eq);
                            EXPECT_EQ(g.at(champ::ref_au_tirageA + d), " Equipe n° " + eq);
                        }
        EXPECT_EQ(vus, eq == bye ? 2 : 1);
        EXPECT_EQ(*inscriptions.recupere_line_entiere(eq), ligne);
    }
    EXPECT_EQ(stocke(), etat.tot_list_datac_parties());

    // The registrations' side files hold the new names, the old ones gone.
    const QCborMap joueurs = ValueFile::read(cheminJoint(P, fichiers_du_tirage::DICO_JOUEURS)).toMap();
    EXPECT_TRUE(joueurs.contains(QStringLiteral("NOUVEAU ") + bye));
    EXPECT_FALSE(joueurs.contains(QStringLiteral("AUTRE") + bye));
    EXPECT_EQ(ValueFile::toStringList(ValueFile::read(cheminJoint(P, fichiers_du_tirage::DICO_EQ_TOUSJOUEURS))
                                          .toMap()
                                          .value(bye)),
              (QStringList{bye, concours_test::nom1(bye.toInt()), "NOUVEAU " + bye, "", ""}));

    const tot_datac avant = etat.tot_list_datac_parties();
    EXPECT_THROW(etat.change_noms_equipe("99", lignes.first(), 2), CarreauError);
    EXPECT_EQ(etat.tot_list_datac_parties(), avant);

    // A name another team holds: refused, nothing written.
    QStringList doublon = lignes.at(4);
    doublon[1] = concours_test::nom1(6);
    try {
        etat.change_noms_equipe("5", doublon, 2);
        ADD_FAILURE() << "a name of team 6 taken by team 5";
    } catch (const CarreauError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Déjà inscrit Rang 6 colonne Nom1"));
    }
    EXPECT_EQ(etat.tot_list_datac_parties(), avant);
    EXPECT_EQ(stocke(), avant);
    EXPECT_EQ(*inscriptions.recupere_line_entiere("5"), lignes.at(4));
}

TEST_F(EtatPartiesTest, twoGamesSwapRowsAndLanesBeforeAnyResult)
{
    concours_test::enregistre(P, {genre::SANS_poule, 17, 1, {}});
    Etat_parties e(P);
    const tour_datac avant = e.tot_list_datac_parties().at(0).at(0);
    const QString jeu3 = avant.at(2).at(champ::jeu);
    const QString jeu7 = avant.at(6).at(champ::jeu);
    ASSERT_FALSE(jeu3.isEmpty());
    // Lanes typed: digits of an existing lane only, a bye's never.
    EXPECT_EQ(inversion_jeux::jeu_accepte(avant, " " + jeu7 + " ", false), 6);
    for (const QString &refuse : {QString("x1"), QString("999"), JEU_IMPAIR, QString()})
        EXPECT_EQ(inversion_jeux::jeu_accepte(avant, refuse, false), std::nullopt) << qPrintable(refuse);

    // Nor is a bye swapped: it has no lane to give.
    ASSERT_TRUE(est_IMPAIR(avant.last()));
    EXPECT_FALSE(e.inverse_2_jeux(2, int(avant.size()) - 1));

    ASSERT_TRUE(e.inverse_2_jeux(2, 6));
    const tour_datac &apres = e.tot_list_datac_parties().at(0).at(0);
    EXPECT_EQ(apres.at(6).at(champ::numEqA), avant.at(2).at(champ::numEqA));
    EXPECT_EQ(apres.at(6).at(champ::jeu), jeu7);
    EXPECT_EQ(apres.at(6).at(champ::ordre), "6");
    EXPECT_EQ(apres.at(6).at(champ::pionG), avant.at(2).at(champ::pionG));
    EXPECT_EQ(apres.at(2).at(champ::numEqB), avant.at(6).at(champ::numEqB));
    EXPECT_EQ(apres.at(2).at(champ::jeu), jeu3);
    EXPECT_EQ(stocke().at(0).at(0), apres);

    // A result in the first round (byes apart) forbids any swap.
    ASSERT_TRUE(e.clic_case(0, 0, 0, true));
    const tot_datac joue = e.tot_list_datac_parties();
    EXPECT_FALSE(e.inverse_2_jeux(1, 3));
    EXPECT_EQ(e.tot_list_datac_parties(), joue);
}

TEST_F(EtatPartiesTest, twoPoolsSwapTheirTeamsAndPoolsOfThreeAreRefused)
{
    // 18 teams: pools 1 to 3 of four, 4 and 5 of three.
    concours_test::enregistre(P, {genre::AVEC_poules, 18, 1, {}});
    Etat_parties e(P);
    const tour_datac avant = e.tot_list_datac_parties().at(0).at(0);
    const auto poule = [&avant](int n) {
        QList<int> jeux;
        for (int i = 0; i < avant.size(); ++i)
            if (avant.at(i).at(champ::numPoule).toInt() == n)
                jeux << i;
        return jeux;
    };
    const QList<int> p1 = poule(1);
    const QList<int> p2 = poule(2);
    ASSERT_EQ(p1.size(), 2);
    for (int i = 0; i < avant.size(); ++i)
        if (est_IMPAIR(avant.at(i))) {
            for (int j : poule(avant.at(i).at(champ::numPoule).toInt()))
                EXPECT_EQ(inversion_jeux::jeu_accepte(avant, avant.at(j).at(champ::jeu), true), std::nullopt);
        }
    EXPECT_EQ(inversion_jeux::jeu_accepte(avant, "0", true), std::nullopt);

    ASSERT_TRUE(e.inverse_2_jeux(p1.at(1), p2.at(0)));
    const tour_datac &apres = e.tot_list_datac_parties().at(0).at(0);
    for (int k = 0; k < 2; ++k)
        for (int c : {champ::numEqA, champ::noms1a4A, champ::numEqB, champ::ref_au_tirageB}) {
            EXPECT_EQ(apres.at(p2.at(k)).at(c), avant.at(p1.at(k)).at(c));
            EXPECT_EQ(apres.at(p1.at(k)).at(c), avant.at(p2.at(k)).at(c));
        }
    for (int y : p1 + p2)
        for (int c : {champ::numPoule, champ::jeu, champ::ordre, champ::pionG})
            EXPECT_EQ(apres.at(y).at(c), avant.at(y).at(c));
    EXPECT_EQ(stocke().at(0).at(0), apres);
}

TEST_F(EtatPartiesTest, onlyAWinnerTakesThePaidMarkAndItIsStoredAtOnce)
{
    concours_test::enregistre(P, {genre::SANS_poule, 16, 1, {}});
    Etat_parties e(P);
    ASSERT_TRUE(e.clic_case(0, 0, 3, false));
    EXPECT_FALSE(e.bascule_paye(0, 0, 3, true));
    EXPECT_FALSE(e.bascule_paye(0, 0, 4, true));
    ASSERT_TRUE(e.bascule_paye(0, 0, 3, false));
    EXPECT_EQ(stocke().at(0).at(0).at(3).at(champ::payeB), "X");
    EXPECT_EQ(Etat_parties(P).tot_list_datac_parties().at(0).at(0).at(3).at(champ::payeB), "X");
    ASSERT_TRUE(e.bascule_paye(0, 0, 3, false));
    EXPECT_EQ(stocke().at(0).at(0).at(3).at(champ::payeB), "");
    EXPECT_EQ(stocke().at(0).at(0).at(3).at(champ::payeA), "");
}

// The game lines are the truth at opening: a bag that still holds a slot a
// result took (its result stored, its bag not written), a bag that lost the
// slot a cancel gave back, and a lane bag that holds a lane in use are
// rebuilt from them; a result then never lands on a taken slot.
TEST_F(EtatPartiesTest, staleBagsAreRebuiltFromTheGameLinesAtOpening)
{
    Hasard::scripteFort(nullptr);
    concours_test::enregistre(P, {genre::SANS_poule, 32, 1, {}});
    saquet sac_avant;
    {
        Etat_parties etat(P);
        etat.attribue_jeux();
        sac_avant = saquets_pionG::lecture_saquet_pionG(P, 0, 0);
        ASSERT_TRUE(sac_avant && sac_avant->size() == 16);
        for (int y = 0; y < 3; ++y)
            ASSERT_TRUE(etat.clic_case(0, 0, y, true));
    }
    const saquet sac_juste = saquets_pionG::lecture_saquet_pionG(P, 0, 0);
    ASSERT_EQ(sac_juste->size(), 13);
    const saquet suivant_juste = saquets_pionG::lecture_saquet_pionG(P, 0, 1);
    ASSERT_TRUE(suivant_juste && !suivant_juste->isEmpty());
    const QList<int> jeux_justes = fichiers_parties::lecture_saquet_jeux(P);

    const auto comme_ensemble = [](QList<route> l) {
        std::sort(l.begin(), l.end(), [](const route &a, const route &b) {
            return std::tie(a.ligne, a.tour, a.pion) < std::tie(b.ligne, b.tour, b.pion);
        });
        return l;
    };
    // Round 0's bag as before the three results; round 1's without one slot;
    // the lane bag with the lane of a game in play.
    saquets_pionG::enregistre_list_tupG(P, 0, 0, *sac_avant);
    QList<route> ampute = *suivant_juste;
    ampute.removeFirst();
    saquets_pionG::enregistre_list_tupG(P, 0, 1, ampute);
    const QString jeu_pris = GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac().at(0).at(0).at(5).at(champ::jeu);
    ValueFile::write(cheminJoint(P, fichiers_du_tirage::SAQUET_JEUX), QCborArray{jeu_pris.toInt()});

    Etat_parties etat(P);
    EXPECT_EQ(comme_ensemble(*saquets_pionG::lecture_saquet_pionG(P, 0, 0)), comme_ensemble(*sac_juste));
    EXPECT_EQ(comme_ensemble(*saquets_pionG::lecture_saquet_pionG(P, 0, 1)), comme_ensemble(*suivant_juste));
    QList<int> jeux = etat.saquet_jeux();
    std::sort(jeux.begin(), jeux.end());
    QList<int> attendus = jeux_justes;
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(jeux, attendus);
    EXPECT_EQ(fichiers_parties::lecture_saquet_jeux(P), jeux);

    // A stale bag met between two results is not drawn from where it is wrong.
    saquets_pionG::enregistre_list_tupG(P, 0, 0, *sac_avant);
    for (int y = 3; y < 16; ++y)
        ASSERT_NO_THROW(ASSERT_TRUE(etat.clic_case(0, 0, y, y % 2 == 0))) << y;
    EXPECT_EQ(stocke(), etat.tot_list_datac_parties());
}

// A change whose COMMIT answered an error and could not be read back leaves
// its operation journal: the next change settles it first and, the change
// being stored after all, works on the game lines read again, not on the
// memory put back after the failure.
TEST_F(EtatPartiesTest, aChangeLeftUnsettledIsSettledAndReadAgainBeforeTheNextOne)
{
    concours_test::enregistre(P, {genre::SANS_poule, 16, 1, {}});
    Etat_parties fenetre(P);
    fenetre.attribue_jeux();
    {
        // The change stored while the window's memory went back.
        Etat_parties ailleurs(P);
        ASSERT_TRUE(ailleurs.clic_case(0, 0, 0, true));
        const datac g = ailleurs.tot_list_datac_parties().at(0).at(0).at(0);
        reprise_concours::ecrit_journal_operation(
            P, {fichiers_datac::maj_ligne_entiere(fichiers_datac::fichier_lettre(P, 0), 0, g, champ::NB_CLASSIQUE)}, {});
    }
    EXPECT_TRUE(fenetre.tot_list_datac_parties().at(0).at(0).at(0).at(champ::rA).isEmpty());
    ASSERT_TRUE(fenetre.clic_case(0, 0, 1, true));
    EXPECT_EQ(fenetre.tot_list_datac_parties().at(0).at(0).at(0).at(champ::rA), "G");
    EXPECT_EQ(stocke(), fenetre.tot_list_datac_parties());
    EXPECT_FALSE(QFileInfo::exists(cheminJoint(P, reprise_concours::JOURNAL_OPERATION)));
    // The game settled is not played twice.
    EXPECT_FALSE(fenetre.clic_case(0, 0, 0, false));
}

} // namespace fichier_EtatPartiesTest
