// "Modification de la Composition" after the draw: the formation window opened
// on a drawn mêlée, names changed, added and swapped, a player added to the
// doublette of a rotating mêlée, and SUITE back to the games.
#include "composition_test.h"

#include "banks/fichiers_banque.h"
#include "common/Messages.h"
#include "common/Pause.h"
#include "common/SqliteFile.h"
#include "formation/_FORMATION_MELEES.h"
#include "formation/fichiers_formation.h"
#include "formation/ouverture_modification_composition.h"
#include "registrations/fichiers_inscriptions.h"
#include "shell/ecrans_suivants.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "stores/fichiers_datac.h"
#include "support/EcranTemporaire.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

namespace fichier_FormationModificationTest {

namespace {

class ModificationFenetre : public EcranTemporaire
{
protected:
    void SetUp() override
    {
        EcranTemporaire::SetUp();
        P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
        QDir().mkpath(P);
    }
    void TearDown() override
    {
        ferme_les_ecrans();
        ecrans_suivants::restaure();
        EcranTemporaire::TearDown();
    }
    // The games window that opens the formation window.
    Formations_affichee *ouvre()
    {
        jeux = new Ecran();
        jeux->show();
        Formations_affichee *f = ouvre_modification_composition(jeux, P);
        laisse_passer();
        return f;
    }
    QLabel *cellule(int r, int c) const { return f->findChild<QLabel *>(QStringLiteral("case_%1_%2").arg(r).arg(c)); }
    void clic(QWidget *w) const
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        laisse_passer();
    }
    void choisit(const QString &action) const
    {
        auto *a = f->findChild<QAction *>(action);
        ASSERT_NE(a, nullptr) << action.toStdString();
        a->trigger();
        laisse_passer();
    }
    // Types into the name-entry field over cell (r, c) and presses Return.
    void tape(int r, int c, const QString &texte) const
    {
        clic(cellule(r, c));
        auto *saisie = f->findChild<QLineEdit *>(QStringLiteral("WModif"));
        ASSERT_TRUE(saisie && saisie->isVisible());
        saisie->clear();
        QTest::keyClicks(saisie, texte);
        QTest::keyClick(saisie, Qt::Key_Return);
    }
    bool saisie_ouverte() const { return f->findChild<QLineEdit *>(QStringLiteral("WModif"))->isVisible(); }

    QString P;
    QPointer<Ecran> jeux;
    Formations_affichee *f = nullptr;
};

} // namespace

TEST_F(ModificationFenetre, namesChangedAddedAndSwappedAfterTheDrawReachEveryStore)
{
    composition_test::melee_tiree(P);
    f = ouvre();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(jeux.isNull() || !jeux->isVisible());
    EXPECT_EQ(f->mode(), "sans_fermer_inscriptions");
    auto *caption = f->findChild<QLabel *>("caption_modification");

    // Type "0": a click only shows the hint.
    Pause::setEchelle(1);
    clic(cellule(0, 1));
    ASSERT_NE(f->findChild<QLabel *>("indice_modifications"), nullptr);
    EXPECT_EQ(f->findChild<QLabel *>("indice_modifications")->text(),
              "POUR MODIFIER VOIR \"Aide\" dans\nla barre \"Modifications\" des menus");
    Pause::setEchelle(0);
    EXPECT_FALSE(saisie_ouverte());

    choisit("action_modification_nom");
    EXPECT_EQ(caption->text(), "Modification ou Ajout Nom");
    // The field opens on the name with its prefix (J5 is a woman).
    clic(cellule(1, 2));
    EXPECT_EQ(f->findChild<QLineEdit *>("WModif")->text(), "*J5");
    // A name already in the teams is refused, the field stays open.
    Pause::setEchelle(1);
    tape(0, 1, "j14");
    auto *msg = f->findChild<QLabel *>("message_deja_present");
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->text(), "Déjà présent dans Équipe 5 colonne Nom2");
    Pause::setEchelle(0);
    EXPECT_TRUE(saisie_ouverte());
    EXPECT_EQ(f->list_formation().at(0).at(1), "J1");

    tape(0, 1, "!dupont");
    EXPECT_FALSE(saisie_ouverte());
    EXPECT_EQ(cellule(0, 1)->text(), "DUPONT");
    tape(6, 3, "nouveau");
    EXPECT_EQ(f->list_formation().at(6).mid(1, 3), (QStringList{"J19", "J20", "NOUVEAU"}));
    composition_test::verifie_accord(P);
    EXPECT_EQ(fichiers_datac::lecture_lettres(P), f->datac_total());

    // Swap: Nom2 then Nom3 of team 2 leave Nom3 alone chosen; with team 5's
    // Nom1, INVERSER takes the place of SUITE.
    choisit("action_inversion");
    auto *inverser = f->findChild<QPushButton *>("bouton_inverser");
    auto *suite = f->findChild<QPushButton *>("bouton_suite");
    clic(cellule(1, 2));
    clic(cellule(1, 3));
    EXPECT_FALSE(inverser->isVisible());
    clic(cellule(4, 1));
    clic(cellule(3, 1)); // a third place cannot be chosen
    EXPECT_TRUE(inverser->isVisible());
    EXPECT_FALSE(suite->isVisible());
    clic(inverser);
    EXPECT_FALSE(inverser->isVisible());
    EXPECT_TRUE(suite->isVisible());
    EXPECT_EQ(caption->text(), "Sans modification");
    EXPECT_EQ(f->list_formation().at(1).at(3), "J13");
    EXPECT_EQ(f->list_formation().at(4).at(1), "J6");
    EXPECT_EQ(lecture_formation_melee_simple(P), f->list_formation());
    composition_test::verifie_accord(P);

    // SUITE goes back to the games window on the changed game lines.
    ecrans_suivants::Demande parties;
    ecrans_suivants::enregistre(ecrans_suivants::Cible::Parties, [&](const ecrans_suivants::Demande &d) {
        parties = d;
        return new Ecran();
    });
    clic(suite);
    EXPECT_EQ(parties.tot_list_datac_parties, fichiers_datac::lecture_lettres(P));
    EXPECT_EQ(lecture_formation_melee_simple(P).at(0).at(1), "DUPONT");
}

// A name typed over a player of the teams is the bank player it names,
// with his licence and club, the competition's reference bank chosen; with
// none chosen, or for a name the banks do not hold, a name alone.
TEST_F(ModificationFenetre, aNameTypedOverAPlayerIsTheBankPlayerItNames)
{
    composition_test::melee_tiree(P);
    banque_adherents banque;
    for (const QStringList &j : {QStringList{"HAMON", "YANN II", "31000022"}, QStringList{"SALLES", "NOÉMIE", "31000030"}}) {
        lineAdherent l = nouvelle_lineAdherent();
        l.met(champ_adherent::nom, j.at(0));
        l.met(champ_adherent::prenom, j.at(1));
        l.met(champ_adherent::Nom_Club, "CLUB H");
        l.met(champ_adherent::Licence, j.at(2));
        banque.append(l);
    }
    enregistre_bk_locale(banque);
    enregistre_dico_nom_prenom__lineIns_bk_locale(banque);
    fichiers_inscriptions::enregistre_nom_banque_active(P, "locale");
    f = ouvre();
    ASSERT_NE(f, nullptr);
    choisit("action_modification_nom");
    const auto ligne_de = [&](const QString &nom) {
        for (const QStringList &l : GESTION_BD_SQLITE::Gestion_bd_sqlite(fichiers_inscriptions::chemin_INSCRIPTIONS(P))
                                        .lecture_totale())
            if (l.at(champ_inscription::joueur1) == nom)
                return QStringList{l.at(1 + champ_inscription::DECALAGE_LICENCE), l.at(1 + champ_inscription::DECALAGE_CLUB),
                                   l.at(1 + champ_inscription::DECALAGE_NOM_BANQUE)};
        return QStringList{"absent"};
    };
    tape(0, 1, "hamon yann ii");
    EXPECT_EQ(ligne_de("HAMON YANN II"), (QStringList{"31000022", "CLUB H", "HAMON YANN II"}));
    tape(0, 2, "salles noemie");
    EXPECT_EQ(ligne_de("SALLES NOEMIE"), (QStringList{"31000030", "CLUB H", "SALLES NOÉMIE"}));
    tape(0, 2, "salles noemi");
    EXPECT_EQ(ligne_de("SALLES NOEMI"), (QStringList{"", "", ""}));
    fichiers_inscriptions::enregistre_nom_banque_active(P, "aucune");
    tape(1, 1, "salles noemie");
    EXPECT_EQ(ligne_de("SALLES NOEMIE"), (QStringList{"", "", ""}));
}

// A mêlée to points is not drawn again after a change of composition: the
// names change in every round and the scores entered stay.
TEST_F(ModificationFenetre, aChangedMeleeToPointsKeepsItsScores)
{
    composition_test::melee_a_points_tiree(P);
    tot_datac tot = fichiers_datac::lecture_lettres(P);
    ASSERT_GE(tot.at(0).size(), 2);
    datac &joue = tot[0][0][0];
    joue[champ::rA] = "G";
    joue[champ::scoreA] = "13";
    joue[champ::scoreB] = "7";
    fichiers_datac::applique({fichiers_datac::maj_ligne_entiere(fichiers_datac::fichier_lettre(P, 0), 0, joue,
                                                               champ::NB_POINTS)});
    f = ouvre();
    ASSERT_NE(f, nullptr);
    choisit("action_modification_nom");
    tape(1, 1, "martin");
    ecrans_suivants::Demande points;
    ecrans_suivants::enregistre(ecrans_suivants::Cible::Parties_a_points, [&](const ecrans_suivants::Demande &d) {
        points = d;
        return new Ecran();
    });
    clic(f->findChild<QPushButton *>("bouton_suite"));
    composition_test::verifie_accord(P);
    const tot_datac apres = fichiers_datac::lecture_lettres(P);
    EXPECT_EQ(points.tot_list_datac_parties, apres);
    EXPECT_EQ(apres.at(0).at(0).at(0).mid(champ::scoreA, 2), (QStringList{"13", "7"}));
    EXPECT_EQ(apres.at(0).at(0).at(0).at(champ::rA), "G");
}

TEST_F(ModificationFenetre, aChangeThatCannotBeStoredChangesNothingAndSaysSo)
{
    composition_test::melee_tiree(P);
    const composition_test::Stores avant = composition_test::lit(P);
    f = ouvre();
    ASSERT_NE(f, nullptr);
    choisit("action_modification_nom");
    SqliteFile(P + "/A/A.sql").execute("CREATE TRIGGER refus BEFORE UPDATE ON tour0 BEGIN SELECT RAISE(ABORT, 'refus'); END");
    tape(6, 3, "nouveau");
    EXPECT_TRUE(saisie_ouverte());
    EXPECT_EQ(f->list_formation().at(6).at(3), "");
    EXPECT_EQ(cellule(6, 3)->text(), "");
    EXPECT_NE(f->findChild<PanneauClic *>(), nullptr);
    SqliteFile(P + "/A/A.sql").execute("DROP TRIGGER refus");
    EXPECT_EQ(composition_test::lit(P), avant);
}

TEST_F(ModificationFenetre, aPlayerAddedToTheDoubletteOfARotatingMeleeGoesToThePointsWindow)
{
    composition_test::melee_tournante_tiree(P);
    f = ouvre();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->mode(), "apres_coup");
    // Hovering the doublette's empty third place warns; another cell, or the
    // next round, removes the warning.
    const auto survole = [](QWidget *w) {
        QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(w, &e);
        laisse_passer();
    };
    const auto avertissement = [this] {
        auto *a = f->findChild<QLabel *>("avertissement_redondence");
        return a && a->isVisible();
    };
    survole(cellule(4, 3));
    EXPECT_TRUE(avertissement());
    EXPECT_EQ(cellule(4, 3)->cursor().shape(), Qt::PointingHandCursor);
    survole(cellule(0, 3));
    EXPECT_FALSE(avertissement());
    EXPECT_EQ(cellule(0, 3)->cursor().shape(), Qt::ArrowCursor);
    survole(cellule(4, 3));
    clic(f->findChild<QPushButton *>("bouton_suivant"));
    EXPECT_FALSE(avertissement());
    clic(f->findChild<QPushButton *>("bouton_precedent"));
    // Only the empty third place of round 1 takes a name.
    clic(cellule(0, 3));
    EXPECT_FALSE(saisie_ouverte());
    // A name typed, then withdrawn by emptying the field.
    tape(4, 3, "autre");
    clic(cellule(4, 3));
    EXPECT_EQ(f->findChild<QLineEdit *>("WModif")->text(), "AUTRE");
    tape(4, 3, "");
    EXPECT_EQ(cellule(4, 3)->text(), "");
    for (const formation &tour : f->list_formations_MT())
        EXPECT_EQ(tour.at(4).at(3), "");
    tape(4, 3, "!nouveau");
    EXPECT_EQ(f->type_modif(), "3");
    EXPECT_EQ(cellule(4, 3)->text(), "NOUVEAU");
    clic(f->findChild<QPushButton *>("bouton_suivant"));
    EXPECT_EQ(cellule(4, 3)->text(), "NOUVEAU");
    clic(cellule(4, 3));
    EXPECT_FALSE(saisie_ouverte());
    // Nothing is stored before SUITE.
    EXPECT_EQ(lecture_formation_melees_MT(P).at(1).at(4).at(3), "");

    ecrans_suivants::Demande points;
    ecrans_suivants::enregistre(ecrans_suivants::Cible::Parties_a_points, [&](const ecrans_suivants::Demande &d) {
        points = d;
        return new Ecran();
    });
    clic(f->findChild<QPushButton *>("bouton_suite"));
    composition_test::verifie_accord_MT(P);
    EXPECT_EQ(points.tot_list_datac_parties.value(0), fichiers_datac::lecture_lettres(P).at(0));
    EXPECT_EQ(lecture_formation_melees_MT(P).at(2).at(4).at(3), "NOUVEAU");
}

// Teams not drawn yet, or a mêlée to points continued in direct
// elimination: the games window stays, with the reason.
TEST_F(ModificationFenetre, aCompetitionWithoutTeamsToChangeIsRefused)
{
    QCborMap d = definitions_concours::definitions_par_defaut();
    d[definitions_concours::cle::composition] = definitions_concours::MELEES;
    definitions_concours::enregistre_definitions(P, d);
    const auto refuse = [this] {
        EXPECT_EQ(ouvre(), nullptr);
        ASSERT_FALSE(jeux.isNull());
        EXPECT_TRUE(jeux->isVisible());
        EXPECT_NE(jeux->findChild<PanneauClic *>(), nullptr);
        ferme_les_ecrans();
    };
    refuse();
    composition_test::melee_a_points_tiree(P);
    QDir().mkpath(P + "/A_elimin");
    refuse();
}

// The help box of "Modifications" closes at a click anywhere in the program:
// on the grid, on the window's background, on another window.
TEST_F(ModificationFenetre, theHelpBoxClosesOnAClickAnywhere)
{
    composition_test::melee_tiree(P);
    f = ouvre();
    ASSERT_NE(f, nullptr);
    QWidget autre;
    autre.show();
    const QList<std::pair<const char *, std::function<QWidget *()>>> cibles{
        {"a grid cell", [this] { return cellule(3, 1); }},
        {"the window's background", [this] { return static_cast<QWidget *>(f); }},
        {"another window", [&autre] { return &autre; }},
    };
    for (const auto &[nom, cible] : cibles) {
        SCOPED_TRACE(nom);
        choisit("action_aide_modifications");
        QPointer<QWidget> aide = f->findChild<QWidget *>("aide_modifications");
        ASSERT_FALSE(aide.isNull());
        ASSERT_TRUE(aide->isVisible());
        QWidget *w = cible();
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
        laisse_passer();
        EXPECT_TRUE(aide.isNull());
    }
}

} // namespace fichier_FormationModificationTest
