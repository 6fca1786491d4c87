/*
 * GUI tests of the case chooser, `Graphique`: which cases it offers per family and team count,
 * hovering versus selecting, cadrage clicks, the late-entry display, and what GO TIRAGE writes.
 * The fixture replaces the Parties screen with a recorder, so opening it only stores the request
 * and counts the call. Tests reach the chooser either through the SUITE button of the registration
 * window or by building it directly. They find scene items by the name stored in `data(0)`.
 * `TearDown` closes the screens, restores the factories and clears any confirmation answer, so no
 * test leaks state into the next.
 */
#include "common/Confirmation.h"
#include "common/Couleurs.h"
#include "common/FichierAtomique.h"
#include "common/ValueFile.h"
#include "draw/_CAS_MULTIPLES_avec_cadrage.h"
#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/fichiers_du_tirage.h"
#include "registrations/_INSCRIPTIONS.h"
#include "registrations/concours_inscriptions.h"
#include "shell/ecrans_suivants.h"
#include "stores/definitions_concours.h"
#include "support/EcranTemporaire.h"
#include "verifie_structure.h"

#include <QApplication>
#include <QCborArray>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdio>

namespace fichier_GraphiqueFenetreTest {

namespace {

class FenetreGraphique : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        // GO TIRAGE's outcome is captured here: the request is kept in `m_parties`, the count goes
        // up, and a bare `Ecran` stands in for the real screen.
        ecrans_suivants::enregistre(ecrans_suivants::Cible::Parties, [this](const ecrans_suivants::Demande &d) {
            m_parties = d;
            ++m_parties_ouvertes;
            return new Ecran();
        });
    }
    void TearDown() override
    {
        // Screens are closed before the factories are restored.
        ferme_les_ecrans();
        ecrans_suivants::restaure();
        // `nullptr` removes any answer a test installed.
        Confirmation::installeReponse(nullptr);
        ConcoursTemporaire::TearDown();
    }

    void prepare(int nb_equipes)
    {
        prepare_concours(P);
        QList<QStringList> lignes;
        // Team i gets the names NOM{i}A, NOM{i}B and NOM{i}C.
        for (int i = 1; i <= nb_equipes; ++i)
            lignes << ligne_test(i, {QString("NOM%1A").arg(i), QString("NOM%1B").arg(i), QString("NOM%1C").arg(i)});
        stocke_lignes(P, lignes);
    }

    // The chooser opened by SUITE of the registration window.
    Graphique *par_suite(QPointer<Inscriptions> &inscriptions)
    {
        inscriptions = new Inscriptions(QString(), P);
        inscriptions->commandement();
        auto *suite = inscriptions->findChild<QPushButton *>("ButtonOK_suite");
        EXPECT_TRUE(suite->isEnabled());
        QTest::mouseClick(suite, Qt::LeftButton);
        // Lets the event loop run so the chooser opened by SUITE exists.
        laisse_passer();
        // The chooser is looked up among top-level widgets, and `nullptr` comes back if SUITE
        // opened none.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *g = qobject_cast<Graphique *>(w))
                return g;
        return nullptr;
    }

    // The count texts of the scene, "compte_<line>_<round>" → "a / b".
    static QString compte(const Graphique *g, int ligne, int tour)
    {
        // Returns the text of the first item with that name. "absent" makes a missing count fail
        // with a readable value.
        for (QGraphicsItem *item : g->scene()->items())
            if (item->data(0).toString() == QString("compte_%1_%2").arg(ligne).arg(tour))
                return static_cast<QGraphicsSimpleTextItem *>(item)->text();
        return "absent";
    }

    static QString offerts(const Graphique *g)
    {
        // The offered cases 1..9 as digits in order, for example "1235".
        QString s;
        for (int k = 1; k <= 9; ++k)
            if (g->cas_offert(k))
                s += QString::number(k);
        return s;
    }

    // The last request seen by the Parties recorder.
    ecrans_suivants::Demande m_parties;
    int m_parties_ouvertes = 0;
};

} // namespace

TEST_F(FenetreGraphique, VingtEquipesCadrageEtGoTirage)
{
    prepare(20);
    QPointer<Inscriptions> inscriptions;
    Graphique *g = par_suite(inscriptions);
    ASSERT_NE(g, nullptr);
    // After SUITE, the registration window is either gone or hidden.
    EXPECT_TRUE(!inscriptions || !inscriptions->isVisible());
    QCborMap def = definitions_concours::lecture_definitions(P);
    // Nothing has been chosen yet, so the course is still "Neant".
    EXPECT_EQ(def.value(QString("deroulement")).toString(), "Neant");

    EXPECT_EQ(g->famille_choisie(), famille::SANS_poule);
    EXPECT_EQ(offerts(g), "1234567");
    EXPECT_EQ(g->cas(), 1);
    EXPECT_EQ(texte(g->structure_affichee()), "A: 10/10 5/5 3/2 2/1 1/1");

    // GO TIRAGE never builds without a selected case.
    QTest::mouseClick(g->findChild<QPushButton *>("GO_TIRAGE"), Qt::LeftButton);
    laisse_passer();
    // Without a selected case, GO TIRAGE writes nothing.
    EXPECT_FALSE(QFile::exists(P + "/tot_list_titres.pickle"));

    // Hovering another case draws it; a greyed case changes nothing.
    g->montre_cas(3);
    EXPECT_EQ(g->cas(), 3);
    // Case 9 is not offered for 20 teams in family 1, so hovering it leaves case 3 shown.
    g->montre_cas(9);
    EXPECT_EQ(g->cas(), 3);
    g->montre_cas(1);
    g->clic_cas(1);
    ASSERT_EQ(g->cas_selectionne(), 1);
    g->montre_cas(2); // a selected case stays
    EXPECT_EQ(g->cas(), 1);

    // Cadrage at the second round, removed by a second click, placed again.
    g->Button_1_rond(0, 1);
    // With a cadrage at round 1, that round counts "2 / 2" and round 2 "4 / 4".
    EXPECT_EQ(compte(g, 0, 1), "2 / 2");
    EXPECT_EQ(compte(g, 0, 2), "4 / 4");
    // A second click on the same round removes the cadrage, and the count goes back to "5 / 5".
    g->Button_1_rond(0, 1);
    EXPECT_EQ(compte(g, 0, 1), "5 / 5");
    EXPECT_EQ(g->tot_index_cadrages().value(0), std::nullopt);
    g->Button_1_rond(0, 0); // never in the first round, and the organizer is told why
    EXPECT_EQ(g->tot_index_cadrages().value(0), std::nullopt);
    // Reads the refusal label, or an empty string if none is shown.
    const auto refus = [&] {
        const auto *l = g->findChild<QLabel *>("refus_graphique");
        return l ? l->text() : QString();
    };
    EXPECT_EQ(refus(), "Pas de cadrage au premier tour d'une ligne.");
    laisse_passer();
    // Round 3 holds 3 teams, which is refused with a message about powers of 2.
    g->Button_1_rond(0, 3); // a round of 3 teams
    EXPECT_EQ(g->tot_index_cadrages().value(0), std::nullopt);
    EXPECT_TRUE(refus().contains("puissance de 2")) << qPrintable(refus());
    laisse_passer();
    // The same by a click on the round's circle.
    QGraphicsItem *rond = nullptr;
    // Keeps the last item with that name.
    for (QGraphicsItem *item : g->scene()->items())
        if (item->data(0).toString() == "rond_0_1")
            rond = item;
    ASSERT_NE(rond, nullptr);
    auto *vue = g->findChild<QGraphicsView *>("canvas_tours");
    // Clicks the circle's centre, mapped from scene to view coordinates.
    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, vue->mapFromScene(rond->sceneBoundingRect().center()));
    laisse_passer();
    EXPECT_EQ(texte(g->structure_affichee()), "A: 10/10 2/2 4/4 2/2 1/1");

    // With case 1 selected and a cadrage placed, GO TIRAGE writes the draw files and opens the
    // Parties screen once.
    QTest::mouseClick(g->findChild<QPushButton *>("GO_TIRAGE"), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(m_parties_ouvertes, 1);
    for (const char *f : {"tot_list_titres.pickle", "num_premier_jeu.pickle", "list_deja_IMPAIR.pickle"})
        EXPECT_TRUE(QFile::exists(P + "/" + f)) << f;
    EXPECT_TRUE(QDir(P + "/A").exists());
    ASSERT_FALSE(m_parties.tot_list_titres.isEmpty());
    EXPECT_EQ(m_parties.tot_list_titres[0],
              QStringList({"Partie n° 1", "Cadrage", "Partie n° 3", "Partie n° 4", "Partie n° 5"}));
    def = definitions_concours::lecture_definitions(P);
    EXPECT_EQ(def.value(QString("genre")).toString(), "sans Poule");
    EXPECT_EQ(def.value(QString("genre_origine")).toString(), "SANS_poule");
    // The `QPointer` is null, so the registration window has been deleted.
    EXPECT_FALSE(inscriptions);
}

TEST_F(FenetreGraphique, CasOffertsEtChoixParFamille)
{
    // For each team count, the cases expected in family 1 and in family 2.
    struct attendu
    {
        int n;
        const char *famille1;
        const char *famille2;
    };
    const attendu table[] = {{2, "", ""}, {5, "1235", "789"}, {6, "1235", "1789"}, {16, "1234567", "123456789"},
                             {37, "12345678", "123456789"}, {100, "123456789", "123456789"}};
    prepare_concours(P);
    for (const attendu &a : table) {
        SCOPED_TRACE(a.n);
        // Built directly, not in late-entry mode, with only a team count.
        auto *g = new Graphique(QString(), QString(), P, {}, {}, a.n);
        g->commandement();
        laisse_passer();
        EXPECT_EQ(offerts(g), a.famille1);
        g->choix_famille(famille::AVEC_poules);
        // Below 3 teams, no pool case is offered.
        EXPECT_EQ(offerts(g), a.n < 3 ? "" : a.famille2);
        // Choosing the family writes the course to the definitions, except below 3 teams.
        EXPECT_EQ(definitions_concours::lecture_definitions(P).value(QString("deroulement")).toString(),
                  a.n < 3 ? "Neant" : "AVEC_poules");
        // Every offered case can be shown and selected, then released.
        for (int k = 1; k <= 9; ++k) {
            if (!g->cas_offert(k))
                continue;
            g->montre_cas(k);
            EXPECT_EQ(g->cas(), k);
            EXPECT_EQ(texte(g->structure_affichee()), texte(*structure_du_cas(famille::AVEC_poules, k, a.n)));
            g->clic_cas(k);
            EXPECT_EQ(g->cas_selectionne(), k);
            // Clicking a selected case again releases it.
            g->clic_cas(k);
            EXPECT_EQ(g->cas_selectionne(), std::nullopt);
        }
        if (a.n == 37) {
            // A large structure of each family painted as the screen shows
            // it; nothing is written.
            g->montre_cas(3);
            // Painting a large structure of each family gives a non-null image.
            EXPECT_FALSE(g->grab().isNull());
            g->choix_famille(famille::SANS_poule);
            g->montre_cas(5);
            EXPECT_FALSE(g->grab().isNull());
        }
        g->close();
        delete g;
        laisse_passer();
    }
}

namespace {

// The chooser of late entries over an existing draw of kind `genre`, case `cas`.
Graphique *apres_coup(const QString &P, int nb_equipes, const QString &genre, const QString &cas)
{
    // The stored case is written to the definitions before the chooser reads them.
    QCborMap def = definitions_concours::lecture_definitions(P);
    def[definitions_concours::cle::cas_origine] = cas;
    definitions_concours::enregistre_definitions(P, def);
    // Late-entry mode over the stored registrations, with the family of the existing draw.
    auto *g = new Graphique(QString(), QString(), P, lignes_stockees(P), {}, nb_equipes, "apres_coup", genre);
    g->commandement();
    laisse_passer();
    return g;
}

QGraphicsItem *item_nomme(QGraphicsScene *scene, const QString &nom)
{
    // The first scene item whose `data(0)` equals the name, or `nullptr`.
    for (QGraphicsItem *item : scene->items())
        if (item->data(0).toString() == nom)
            return item;
    return nullptr;
}

} // namespace

// Late entries over a family-1 draw: the family text "     1" turns yellow
// and the existing case stays selected; the family-1 structures are on file;
// the left column has its arrows and its brace.
TEST_F(FenetreGraphique, ApresCoupFamilleEnJauneStructuresEtColonneDeGauche)
{
    prepare(12);
    Graphique *g = apres_coup(P, 12, "SANS_poule", "2");
    QGraphicsScene *gauche = g->findChild<QGraphicsView *>("canvas_selection")->scene();
    // Yields an invalid colour when the item is missing or is not a text item.
    const auto brosse = [&](const QString &nom) {
        auto *t = dynamic_cast<QGraphicsSimpleTextItem *>(item_nomme(gauche, nom));
        return t ? t->brush().color() : QColor();
    };
    EXPECT_EQ(brosse("texte_famille1"), Couleurs::couleurX11("yellow"));
    EXPECT_EQ(brosse("texte_famille2"), Couleurs::couleurX11("ivory"));
    // The existing draw's case arrives already selected.
    EXPECT_EQ(g->cas_selectionne(), std::optional<int>(2));

    // Opening the chooser wrote the family-1 structures computed for 12 teams.
    EXPECT_TRUE(fichiers_du_tirage::lecture_structures_sans_poule(P) == SANS_poule().commandement(12));

    auto *accolade = dynamic_cast<QGraphicsPathItem *>(item_nomme(gauche, "accolade"));
    ASSERT_NE(accolade, nullptr);
    EXPECT_EQ(accolade->pen().color(), Couleurs::couleurX11("blue"));
    EXPECT_EQ(accolade->pen().widthF(), 3);
    // The brace runs along the case list, left of every case text.
    double haut = 1e9, bas = -1e9, gauche_textes = 1e9;
    // Gathers the vertical extent and the left edge of every "CAS k" text in the left column.
    for (int k = 1; k <= 9; ++k)
        for (QGraphicsItem *item : gauche->items())
            if (auto *t = dynamic_cast<QGraphicsSimpleTextItem *>(item); t && t->text() == QString("CAS %1").arg(k)) {
                haut = std::min(haut, t->sceneBoundingRect().top());
                bas = std::max(bas, t->sceneBoundingRect().bottom());
                gauche_textes = std::min(gauche_textes, t->sceneBoundingRect().left());
            }
    EXPECT_LT(accolade->sceneBoundingRect().right(), gauche_textes);
    // A 1-unit tolerance on each end.
    EXPECT_LE(accolade->sceneBoundingRect().top(), haut + 1);
    EXPECT_GE(accolade->sceneBoundingRect().bottom(), bas - 1);
    for (const QString &nom : {QStringLiteral("barre_accolade"), QStringLiteral("fleche_familles"), QStringLiteral("fleche_cas")})
        EXPECT_NE(item_nomme(gauche, nom), nullptr) << qPrintable(nom);
}

// Late entries over a pool draw: the chooser records the pools' course in
// one write of the definitions, so that no failure leaves the competition
// recorded as family 1.
TEST_F(FenetreGraphique, ApresCoupDePoulesEnregistreLeDeroulementEnUneEcriture)
{
    prepare(12);
    QCborMap def = definitions_concours::lecture_definitions(P);
    def[definitions_concours::cle::cas_origine] = "1";
    definitions_concours::enregistre_definitions(P, def);
    QStringList ecrits;
    // Intercepts every atomic rename, records the course of each `definitions.pickle` being put in
    // place, then performs the rename.
    FichierAtomique::remplace_renommage([&](const char *de, const char *vers) {
        if (QFileInfo(QFile::decodeName(vers)).fileName() == QStringLiteral("definitions.pickle"))
            ecrits.append(definitions_concours::texte(ValueFile::read(QFile::decodeName(de)).toMap(),
                                                      definitions_concours::cle::deroulement));
        return ::rename(de, vers);
    });
    auto *g = new Graphique(QString(), QString(), P, lignes_stockees(P), {}, 12, "apres_coup", "AVEC_poules");
    g->commandement();
    laisse_passer();
    // An empty function restores the plain rename.
    FichierAtomique::remplace_renommage({});
    // Exactly one write of the definitions, already carrying "AVEC_poules".
    EXPECT_EQ(ecrits, QStringList{"AVEC_poules"});
    g->close();
    delete g;
    laisse_passer();
}

// A choice that does not match an existing draw of another kind: GO TIRAGE
// shows the frame on the rounds canvas, OK closes it, nothing is drawn.
TEST_F(FenetreGraphique, ApresCoupChoixIncompatibleDitPourquoi)
{
    prepare(12);
    // A stored draw of the "parties_a_points" kind, with case 3.
    Graphique *g = apres_coup(P, 12, "parties_a_points", "3");
    ASSERT_EQ(g->cas_selectionne(), std::optional<int>(3));
    QTest::mouseClick(g->findChild<QPushButton *>("GO_TIRAGE"), Qt::LeftButton);
    laisse_passer();
    // The Parties screen never opened.
    EXPECT_EQ(m_parties_ouvertes, 0);
    auto *cadre = g->findChild<QFrame *>("frame_mes_incompatibilite");
    ASSERT_NE(cadre, nullptr);
    EXPECT_EQ(cadre->parentWidget(), g->findChild<QGraphicsView *>("canvas_tours"));
    // The frame sits 10 units from the top of the rounds canvas.
    EXPECT_EQ(cadre->y(), 10);
    QStringList textes;
    for (QLabel *l : cadre->findChildren<QLabel *>())
        textes << l->text();
    EXPECT_TRUE(textes.contains("  INCOMPATIBLES avec celles prévues antérieurement  "));
    EXPECT_TRUE(textes.contains("( Sélection origine 2  Cas 3 )"));
    QTest::mouseClick(cadre->findChild<QPushButton *>("bouton_ok_incompatibilite"), Qt::LeftButton);
    laisse_passer();
    // OK removes the frame entirely, not just hides it.
    EXPECT_EQ(g->findChild<QFrame *>("frame_mes_incompatibilite"), nullptr);
}

} // namespace fichier_GraphiqueFenetreTest
