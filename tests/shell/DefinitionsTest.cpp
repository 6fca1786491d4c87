/*
 * GUI tests of the competition menu (Gestion) and the definitions window (Definitions). GO on a
 * slot dates and marks it, records the stage "gestion" and opens the definitions. SUITE stores the
 * definition and the stage "definitions", then hands over through ecrans_suivants to the
 * registration screen. Here that screen is replaced by an EcranTemoin that keeps the request it
 * received. The fixture helpers process pending events, find visible top-level windows by object
 * name, click widgets, and read which radios are checked and shown in blue. TearDown restores the
 * dispatch and deletes every top-level window before the base teardown.
 */
#include "common/Ecran.h"
#include "common/ValueFile.h"
#include "points/stockage_tours.h"
#include "banks/_BANQUE.h"
#include "shell/_DEFINITION_DES_CONCOURS.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "shell/creneaux.h"
#include "shell/ecrans_suivants.h"
#include "shell/suppression_concours.h"
#include "stores/definitions_concours.h"
#include "stores/fabrique_datac.h"
#include "stores/mode_etape.h"
#include "support/EcranTemporaire.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace fichier_DefinitionsTest {

namespace cle = definitions_concours::cle;
using ecrans_suivants::Cible;
using ecrans_suivants::Demande;

namespace {

// Stands for a screen that the dispatch or SUITE opens; records what it was given.
class EcranTemoin : public Ecran
{
public:
    // The Demande is held as a member, so the path, mode and window to close can be checked after
    // the caller has gone on.
    EcranTemoin(const QString &nom, const Demande &demande) : demande(demande) { setObjectName(nom); }
    Demande demande;
};

const QString TEMOIN_INSCRIPTIONS = QStringLiteral("temoin_inscriptions");

class DefinitionsTest : public EcranTemporaire
{
protected:
    void TearDown() override
    {
        // The dispatch is restored first, so closing windows cannot open the witness again.
        ecrans_suivants::restaure();
        ferme_tout();
        EcranTemporaire::TearDown();
    }
    static void ferme_tout()
    {
        // Windows are collected as QPointer first. A window destroyed while another is deleted
        // then reads as null, and deleting null does nothing. Only parentless windows are deleted;
        // their children go with them.
        QList<QPointer<QWidget>> fenetres;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (!w->parentWidget())
                fenetres.append(w);
        for (const QPointer<QWidget> &w : fenetres)
            delete w.data();
        laisse_passer();
    }

    // The registration window is replaced by a witness.
    void temoin_inscriptions()
    {
        // Each request made for Cible::Inscriptions now builds a witness named
        // TEMOIN_INSCRIPTIONS.
        ecrans_suivants::enregistre(Cible::Inscriptions, [](const Demande &d) -> Ecran * {
            return new EcranTemoin(TEMOIN_INSCRIPTIONS, d);
        });
    }

    template <typename T = QWidget>
    static T *fenetre(const QString &nom)
    {
        // Events are processed first, so windows shown or closed by the last click are counted.
        // The first visible match is returned, or null if dynamic_cast finds another type.
        laisse_passer();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == nom && w->isVisible())
                return dynamic_cast<T *>(w);
        return nullptr;
    }
    static bool visible(QWidget *parent, const QString &nom)
    {
        laisse_passer();
        for (QWidget *w : parent->findChildren<QWidget *>(nom))
            if (w->isVisible())
                return true;
        return false;
    }
    static void clic(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        // The click lands 10 pixels from the left edge at half height, where a radio's indicator
        // or a button's face lies.
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, widget->height() / 2));
        laisse_passer();
    }

    Gestion *menu()
    {
        // Each call makes a new menu and calls commandement before use, as the tests do for every
        // window they open.
        auto *g = new Gestion();
        g->commandement();
        return g;
    }
    // The GO buttons are named "GO_<N>", with N the slot number.
    void GO(Gestion *g, int N) { clic(g->findChild<QPushButton *>(QStringLiteral("GO_%1").arg(N))); }

    static QRadioButton *radio(Definitions *d, const QString &texte)
    {
        for (QRadioButton *r : d->findChildren<QRadioButton *>())
            if (r->text() == texte)
                return r;
        // A non-fatal failure. The null it returns is then caught by the ASSERT_NE in clic.
        ADD_FAILURE() << "no radio " << qPrintable(texte);
        return nullptr;
    }
    // The checked radios, top to bottom, each group after the other, and
    // whether each checked one (and only it) is drawn in blue.
    static QStringList affichage(Definitions *d)
    {
        QStringList coches;
        const QString bleu = hex_x11(QStringLiteral("blue"));
        // The order of these groups fixes the order of the returned list.
        for (const char *groupe : {"formation", "composition", "deroulement", "ref_a_linscription", "ref_au_tirage"}) {
            QWidget *cadre = d->findChild<QWidget *>(QStringLiteral("groupe_") + QLatin1String(groupe));
            for (QRadioButton *r : cadre->findChildren<QRadioButton *>()) {
                // Each radio's style sheet must contain the blue colour exactly when that radio is
                // checked.
                EXPECT_EQ(r->styleSheet().contains(bleu), r->isChecked()) << qPrintable(r->text());
                if (r->isChecked())
                    coches.append(r->text());
            }
        }
        return coches;
    }
    static QString valeur(const QString &P, const QString &k)
    {
        return definitions_concours::texte(definitions_concours::lecture_definitions(P), k);
    }
};

} // namespace

TEST_F(DefinitionsTest, goOnABlankSlotDefinesTheCompetitionAndGoReopensItAtItsStage)
{
    temoin_inscriptions();
    // The logo file ends with a newline, which is read back as "Club Test" without it.
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/nom_logo.txt"), "Club Test\n");
    const QString P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
    QPointer<Gestion> g = menu();
    GO(g, 1);

    // The slot is dated and marked, the menu closed, the definitions window open.
    EXPECT_TRUE(g.isNull() || !g->isVisible());
    const QString chemin_gestion = creneaux::dossier_gestion(QStringLiteral("CLASSIQUE"));
    EXPECT_EQ(ValueFile::toStringList(ValueFile::read(cheminJoint(chemin_gestion, "list_dates.pickle"))).at(0),
              creneaux::date_du_jour());
    EXPECT_EQ(ValueFile::toStringList(ValueFile::read(cheminJoint(chemin_gestion, "list_case_a_cocher.pickle"))).at(0),
              QStringLiteral("X"));
    EXPECT_EQ(mode_etape::lecture_mode_etape(P), (QStringList{"", "gestion", "CLASSIQUE", P}));
    EXPECT_EQ(mode_etape::lecture_logo(), QStringLiteral("Club Test"));
    auto *d = fenetre<Definitions>(QStringLiteral("definitions"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nom_logo(), QStringLiteral("Club Test"));
    EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("titre"))->text(), QStringLiteral("Définitions du Concours 1 CLASSIQUE"));
    // The defaults are shown, and written only by SUITE.
    EXPECT_FALSE(definitions_concours::existe_definitions(P));
    EXPECT_EQ(d->definition(), definitions_concours::definitions_par_defaut());
    EXPECT_EQ(affichage(d), (QStringList{"Triplettes", "Choisies", "Néant", "Tous les Noms", "Equipe n°"}));

    // SUITE: definition and stage stored, the registration window takes over.
    clic(radio(d, QStringLiteral("Doublettes")));
    clic(radio(d, QStringLiteral("Marathon")));
    // Guarded because SUITE may delete the definitions window.
    QPointer<Definitions> garde(d);
    clic(d->findChild<QPushButton *>(QStringLiteral("SUITE")));
    auto *inscriptions = fenetre<EcranTemoin>(TEMOIN_INSCRIPTIONS);
    ASSERT_NE(inscriptions, nullptr);
    EXPECT_TRUE(garde.isNull() || !garde->isVisible());
    EXPECT_EQ(inscriptions->demande.path_concours, P);
    EXPECT_EQ(inscriptions->demande.mode, QString(""));
    EXPECT_EQ(inscriptions->demande.feuille_a_fermer, static_cast<QWidget *>(d));
    // Choosing Doublettes and Marathon stores the title "Équipes Choisies, Doublettes, Marathon"
    // and jeuxnumerotes "OUI".
    EXPECT_EQ(valeur(P, cle::rappel_intitule_genre_concours), QStringLiteral("Équipes Choisies, Doublettes, Marathon"));
    EXPECT_EQ(valeur(P, cle::jeuxnumerotes), QStringLiteral("OUI"));
    EXPECT_EQ(mode_etape::lecture_mode_etape(P), (QStringList{"", "definitions", P}));

    // The registration window records its stage; closed, GO brings it back.
    mode_etape::enregistre_etape_inscriptions(P);
    inscriptions->close();
    Gestion *nouveau_menu = menu();
    GO(nouveau_menu, 1);
    inscriptions = fenetre<EcranTemoin>(TEMOIN_INSCRIPTIONS);
    ASSERT_NE(inscriptions, nullptr);
    EXPECT_EQ(inscriptions->demande.mode, QString(""));
    EXPECT_EQ(inscriptions->demande.feuille_a_fermer, static_cast<QWidget *>(nouveau_menu));
    EXPECT_EQ(valeur(P, cle::formation), QStringLiteral("Doublettes"));

    // A pending late entry opens it in that mode.
    mode_etape::enregistre_mode(P, QStringLiteral("apres_coup"));
    inscriptions->close();
    GO(menu(), 1);
    inscriptions = fenetre<EcranTemoin>(TEMOIN_INSCRIPTIONS);
    ASSERT_NE(inscriptions, nullptr);
    EXPECT_EQ(inscriptions->demande.mode, QStringLiteral("apres_coup"));
}

TEST_F(DefinitionsTest, aChangedDefinitionIsShownAgainWhenReopened)
{
    const QString P = paths().concours(QStringLiteral("CLASSIQUE"), 2);
    GO(menu(), 2);
    auto *d = fenetre<Definitions>(QStringLiteral("definitions"));
    ASSERT_NE(d, nullptr);
    // With the default choices the formation mask is hidden. After the three clicks below it is
    // shown.
    EXPECT_FALSE(visible(d, QStringLiteral("masque_formation")));
    clic(radio(d, QStringLiteral("Parties en X points atteints")));
    clic(radio(d, QStringLiteral("Mêlées")));
    clic(radio(d, QStringLiteral("Un seul Nom")));
    EXPECT_TRUE(visible(d, QStringLiteral("masque_formation")));
    // The groups show what the record holds, the course included.
    EXPECT_EQ(affichage(d),
              (QStringList{"Triplettes", "Mêlées", "Parties en X points atteints", "Un seul Nom", "Equipe n°"}));
    // Under the mask the formation cannot change.
    clic(radio(d, QStringLiteral("Quadrettes")));
    EXPECT_EQ(d->definition().value(cle::formation).toString(), QStringLiteral("Triplettes"));

    // SUITE stores the definition and hands over to the registration window.
    temoin_inscriptions();
    QPointer<Definitions> garde(d);
    clic(d->findChild<QPushButton *>(QStringLiteral("SUITE")));
    // SUITE stored the stage "definitions", so the next GO reopens the definitions window.
    ASSERT_NE(fenetre(TEMOIN_INSCRIPTIONS), nullptr);
    EXPECT_EQ(mode_etape::lecture_etape(P), QStringLiteral("definitions"));
    fenetre(TEMOIN_INSCRIPTIONS)->close();
    if (garde)
        garde->close();

    // Reopened at stage "definitions": the stored choices, not the defaults.
    GO(menu(), 2);
    d = fenetre<Definitions>(QStringLiteral("definitions"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(affichage(d),
              (QStringList{"Triplettes", "Mêlées", "Parties en X points atteints", "Un seul Nom", "Equipe n°"}));
    EXPECT_TRUE(visible(d, QStringLiteral("masque_formation")));
    // Choosing Choisies hides the mask again. Tête à tête then changes the last group to "Un nom
    // seul".
    clic(radio(d, QStringLiteral("Choisies")));
    clic(radio(d, QStringLiteral("Tête à tête")));
    EXPECT_FALSE(visible(d, QStringLiteral("masque_formation")));
    EXPECT_EQ(affichage(d),
              (QStringList{"Tête à tête", "Choisies", "Parties en X points atteints", "Un seul Nom", "Un nom seul"}));
    temoin_inscriptions();
    clic(d->findChild<QPushButton *>(QStringLiteral("SUITE")));
    ASSERT_NE(fenetre(TEMOIN_INSCRIPTIONS), nullptr);
    fenetre(TEMOIN_INSCRIPTIONS)->close();
    // The stage is written as "definitions" again, so the next GO reopens the definitions window.
    mode_etape::enregistre_etape_definitions(P);

    GO(menu(), 2);
    d = fenetre<Definitions>(QStringLiteral("definitions"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(affichage(d),
              (QStringList{"Tête à tête", "Choisies", "Parties en X points atteints", "Un seul Nom", "Un nom seul"}));
    EXPECT_EQ(valeur(P, cle::rappel_intitule_genre_concours),
              QStringLiteral("Équipes Choisies, Tête à tête, Parties en X points atteints"));
}

TEST_F(DefinitionsTest, whatCannotBeOpenedIsToldOnTheMenu)
{
    // A reset that stops on a file in use.
    struct EffaceurBloque : Effaceur
    {
        // Refuses every file, so any reset stops at its first file.
        bool supprime_fichier(const QString &) const override { return false; }
    };
    const QString P1 = paths().concours(QStringLiteral("CLASSIQUE"), 1);
    // Slot 1 holds a record at stage "gestion", so GO there goes through the reset that the
    // blocking Effaceur stops.
    mode_etape::enregistre_etape_gestion(P1, QStringLiteral("CLASSIQUE"));
    Gestion *g = menu();
    const EffaceurBloque bloque;
    // The pointer is to a local object. The menu is deleted at the end of this block, before that
    // object goes out of scope.
    g->setEffaceur(&bloque);
    GO(g, 1);
    EXPECT_TRUE(g->isVisible());
    EXPECT_TRUE(visible(g, QStringLiteral("message_erreur")));
    EXPECT_EQ(fenetre(QStringLiteral("definitions")), nullptr);
    // The stage record is left exactly as it was.
    EXPECT_EQ(mode_etape::lecture_mode_etape(P1), (QStringList{"", "gestion", "CLASSIQUE", P1}));
    // The slot shows the date GO gave it.
    EXPECT_EQ(g->findChild<QLabel *>(QStringLiteral("date_1"))->text(), creneaux::date_du_jour());
    delete g;

    // Another screen jumps to a played competition whose round titles are
    // missing: the menu it never showed comes up with the reason.
    const QString P3 = paths().concours(QStringLiteral("CLASSIQUE"), 3);
    // A record at the games stage with no round titles stored.
    mode_etape::enregistre_etape_parties(P3, {2});
    auto *cache = new Gestion();
    // Called on a menu that was never shown: it is shown, with the error message.
    cache->suite_GO_pour_suite_concours(3);
    EXPECT_TRUE(cache->isVisible());
    EXPECT_TRUE(visible(cache, QStringLiteral("message_erreur")));
    delete cache;

    // A games window that does not exist yet.
    points::enregistre_titres(P3, {{"Partie n° 1", "Partie n° 2"}});
    g = menu();
    GO(g, 3);
    EXPECT_TRUE(g->isVisible());
    EXPECT_TRUE(visible(g, QStringLiteral("message_erreur")));
}

// A folder holding entries but no competition opens at the definitions with
// nothing written before SUITE; a record at "gestion" beside a chosen
// definition opens that definition, kept as it is.
TEST_F(DefinitionsTest, nothingIsWrittenBeforeSuiteAndAChosenDefinitionIsKept)
{
    // Four sets of stray entries: a text file, an unknown extension, an empty subfolder, and files
    // that look like competition data.
    const QList<QStringList> autres = {
        {"notes.txt"}, {"ancien.sql.bak"}, {"sous-dossier/"}, {"A_elimin/A.sql", "list_num_tour_courant.pickle"}};
    int N = 0;
    for (const QStringList &entrees : autres) {
        SCOPED_TRACE(entrees.join(' ').toStdString());
        // Each case uses a slot of its own, so earlier files cannot affect the next case.
        const QString P = paths().concours(QStringLiteral("CLASSIQUE"), ++N);
        for (const QString &e : entrees) {
            if (e.endsWith('/'))
                QDir().mkpath(cheminJoint(P, e));
            else
                ecritFichier(QStringLiteral("Donnees_ruvorUZ/CLASSIQUE/concours%1/%2").arg(N).arg(e), "x");
        }
        // Snapshot of every file and its bytes before GO, compared after.
        const QMap<QString, QByteArray> avant = contenu_arbre(P);
        (new Gestion())->suite_GO_pour_suite_concours(N);
        auto *d = fenetre<Definitions>(QStringLiteral("definitions"));
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(visible(d, QStringLiteral("message_erreur")));
        EXPECT_EQ(contenu_arbre(P), avant);
        // Closing everything between cases lets fenetre find the definitions window of this case
        // only.
        ferme_tout();
    }

    const QString P = paths().concours(QStringLiteral("CLASSIQUE"), ++N);
    // A record at "gestion" together with a stored definition that differs from the defaults.
    mode_etape::enregistre_etape_gestion(P, QStringLiteral("CLASSIQUE"));
    QCborMap choisie = definitions_concours::definitions_par_defaut();
    choisie[cle::formation] = QStringLiteral("Doublettes");
    choisie[cle::deroulement] = QStringLiteral("Marathon");
    definitions_concours::enregistre_definitions(P, choisie);
    const QByteArray stockee = contenuFichier(definitions_concours::chemin_definitions(P));
    (new Gestion())->suite_GO_pour_suite_concours(N);
    auto *d = fenetre<Definitions>(QStringLiteral("definitions"));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(affichage(d), (QStringList{"Doublettes", "Choisies", "Marathon", "Tous les Noms", "Equipe n°"}));
    // The stored definition is the same byte for byte, while the stage moves to "definitions".
    EXPECT_EQ(contenuFichier(definitions_concours::chemin_definitions(P)), stockee);
    EXPECT_EQ(mode_etape::lecture_mode_etape(P), (QStringList{"", "definitions", P}));
}

TEST_F(DefinitionsTest, radiosThatCannotBeChosenLookFaded)
{
    auto *d = new Definitions(QString(), QString(), paths().concours(QStringLiteral("CLASSIQUE"), 1));
    d->commandement();
    laisse_passer();
    // The darkest pixel of the radio's text, right of its indicator.
    const auto encre = [](QRadioButton *r) {
        const QImage image = r->grab().toImage();
        int plus_sombre = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 24; x < image.width(); ++x)
                plus_sombre = std::min(plus_sombre, image.pixelColor(x, y).lightness());
        return plus_sombre;
    };
    QRadioButton *reserve = radio(d, QStringLiteral("Réserve"));
    QRadioButton *quadrettes = radio(d, QStringLiteral("Quadrettes"));
    ASSERT_FALSE(reserve->isEnabled());
    ASSERT_TRUE(quadrettes->isEnabled());
    // The disabled radio's text must be more than 60 lightness units paler than an enabled one.
    EXPECT_GT(encre(reserve), encre(quadrettes) + 60);
}

TEST_F(DefinitionsTest, menusInformationPanelAndLetterSize)
{
    // A letter size of 16 stored under banquesCR, which the window reads when it is built.
    ValueFile::write(cheminJoint(cheminJoint(paths().donnees(), QStringLiteral("banquesCR")),
                                 QStringLiteral("dim_lettre_definitions.pickle")),
                     QCborValue(16));
    const QString P = paths().concours(QStringLiteral("CLASSIQUE"), 4);
    auto *d = new Definitions(QString(), QString(), P);
    d->commandement();
    EXPECT_EQ(d->dim_lettre(), 16);
    EXPECT_TRUE(d->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(definitions_concours::existe_definitions(P));

    // Information: one panel at a time, closed by a click.
    clic(d->findChild<QWidget *>(QStringLiteral("menu_Informations")));
    clic(d->findChild<QWidget *>(QStringLiteral("menu_Informations")));
    laisse_passer();
    ASSERT_EQ(d->findChildren<QWidget *>(QStringLiteral("panneau_informations")).size(), 1);
    const QList<QLabel *> lignes = d->findChild<QWidget *>(QStringLiteral("panneau_informations"))->findChildren<QLabel *>();
    EXPECT_EQ(lignes.first()->text(), QStringLiteral("Un peu d'information"));
    EXPECT_EQ(lignes.at(2)->text(),
              QStringLiteral("    tableau. Une description de toutes les possibilités ne feraient \"qu'embrouiller ......\""));
    EXPECT_EQ(lignes.last()->text(), QStringLiteral("Clic pour fermer"));
    // A click on the panel closes it.
    clic(d->findChild<QWidget *>(QStringLiteral("panneau_informations")));
    EXPECT_FALSE(visible(d, QStringLiteral("panneau_informations")));

    // The bank window opens over the definitions, which stay underneath.
    d->findChild<QAction *>(QStringLiteral("action_ouvrir_banque"))->trigger();
    Tableur *banque = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<Tableur *>(w); t && t->isVisible())
            banque = t;
    ASSERT_NE(banque, nullptr);
    EXPECT_TRUE(d->isVisible());
    banque->close();

    // Nothing is written before SUITE; QUITTER closes the window.
    clic(radio(d, QStringLiteral("Quadrettes")));
    EXPECT_FALSE(definitions_concours::existe_definitions(P));
    QPointer<Definitions> garde(d);
    // QUITTER deletes the window, which is why the guard becomes null.
    d->findChild<QAction *>(QStringLiteral("action_quitter"))->trigger();
    laisse_passer();
    EXPECT_TRUE(garde.isNull());
    EXPECT_FALSE(definitions_concours::existe_definitions(P));
}

} // namespace fichier_DefinitionsTest
