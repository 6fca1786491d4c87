#include "../games/concours_test.h"
#include "../registrations/banque_test.h"
#include "../registrations/concours_inscriptions.h"

#include "common/Colore.h"
#include "common/Couleurs.h"
#include "common/Hasard.h"
#include "banks/_BANQUE.h"
#include "banks/archive_licencies.h"
#include "banks/fichiers_banque.h"
#include "banks/joueurs_partis.h"
#include "banks/recup_donnees_GC.h"
#include "banks/tableau_recup_donnees.h"
#include "common/Messages.h"
#include "common/Ouvreur.h"
#include "common/ValueFile.h"
#include "shell/identite_club.h"
#include "support/ArchiveZip.h"
#include "formation/_FORMATION_MELEES.h"
#include "games/_PARTIES.h"
#include "registrations/_INSCRIPTIONS.h"
#include "support/EcranTemporaire.h"
#include "support/Pixels.h"

#include <QAction>
#include <QCborArray>
#include <QDate>
#include <QTimer>
#include <QDir>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace fichier_LisibiliteTest {

// What the organizer reads and clicks, on the screens of tests/CMakeLists.txt
// (1024×768 up to 1600×900): fixed texts that fit their place, colours that
// show, floating panels that leave their targets free.
class Lisibilite : public EcranTemporaire
{
protected:
    void SetUp() override
    {
        const QString attendue = ecran_demande();
        if (attendue.isEmpty())
            GTEST_SKIP() << "lancé par ctest sur ses écrans seulement";
        ASSERT_EQ(ecran_courant(), attendue);
        EcranTemporaire::SetUp();
        m_pret = true;
        Hasard::graine(3);
        P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
        ASSERT_TRUE(QDir().mkpath(P));
    }
    void TearDown() override
    {
        if (!m_pret)
            return;
        ferme_les_ecrans();
        Ouvreur::installeEnregistreur(nullptr);
        EcranTemporaire::TearDown();
    }

    template <typename T = QWidget>
    static T *w(QWidget *fenetre, const QString &nom)
    {
        return fenetre->findChild<T *>(nom);
    }

    // Every line of the label's text within its contents.
    static ::testing::AssertionResult tient(const QLabel *l)
    {
        if (!l)
            return ::testing::AssertionFailure() << "no label";
        const int m = l->margin();
        const QRect r = l->contentsRect().adjusted(m, m, -m, -m);
        const QFontMetrics fm(l->font());
        const QStringList lignes = l->text().split(QLatin1Char('\n'));
        int large = 0;
        for (const QString &ligne : lignes)
            large = std::max(large, fm.horizontalAdvance(ligne));
        const int haut = fm.lineSpacing() * int(lignes.size() - 1) + fm.height();
        if (large <= r.width() && haut <= r.height())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << qPrintable(l->objectName()) << " \"" << qPrintable(l->text())
                                             << "\" needs " << large << "x" << haut << " in " << r.width() << "x"
                                             << r.height();
    }

    // The widget's rectangle in the window's coordinates.
    static QRect rect_dans(const QWidget *w, const QWidget *fenetre)
    {
        return QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size());
    }

    // Whether `dessus` is drawn above `dessous`: the sibling holding each, the
    // later one in the stacking order wins.
    static bool au_dessus(QWidget *dessus, QWidget *dessous)
    {
        QWidget *parent = dessus->parentWidget();
        const QObjectList &enfants = parent->children();
        QWidget *frere = dessous;
        while (frere && frere->parentWidget() != parent)
            frere = frere->parentWidget();
        return frere && enfants.indexOf(dessus) > enfants.indexOf(frere);
    }

    // How many pixels of the widget, as drawn, have the colour named `nom`.
    static int pixels(QWidget *w, const QString &nom) { return compte_pixels(w->grab().toImage(), nom); }

    // With CARREAU_CAPTURES naming a folder, the window's picture is written
    // there, named by the screen and `nom`, for a look at what the test saw.
    static void capture(QWidget *fenetre, const QString &nom)
    {
        const QString dossier = qEnvironmentVariable("CARREAU_CAPTURES");
        if (dossier.isEmpty())
            return;
        const QSize t = QGuiApplication::primaryScreen()->geometry().size();
        fenetre->grab().save(QStringLiteral("%1/%2x%3_%4.png").arg(dossier).arg(t.width()).arg(t.height()).arg(nom));
    }

    static void survole(QWidget *w, bool entre)
    {
        if (entre) {
            QEnterEvent e(QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), w->mapToGlobal(QPointF(2, 2)));
            QCoreApplication::sendEvent(w, &e);
        } else {
            QEvent e(QEvent::Leave);
            QCoreApplication::sendEvent(w, &e);
        }
    }

    static void clic(QWidget *w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        laisse_passer();
    }

    // `n` players of a mêlée stored, some with a type prefix.
    void joueurs(int n)
    {
        QList<QStringList> lignes;
        for (int i = 1; i <= n; ++i)
            lignes.append(ligne_test(i, {QStringLiteral("%1JOUEUR%2").arg(i % 4 == 0 ? "!" : "").arg(i)},
                                     i % 4 == 0 ? QStringLiteral("darkorange") : QStringLiteral("grey30")));
        stocke_lignes(P, lignes);
    }

    QString P;
    bool m_pret = false;
};

// The simple mêlée's sizing panel beside the grid: its texts fit, it leaves
// the Rang column (the strike-out targets) free, its colours show, and its
// help page shows every line down to "Clic pour fermer".
TEST_F(Lisibilite, simpleMeleePanel)
{
    prepare_concours(P, {.composition = "Mêlées", .deroulement = "Néant", .equilibrage = "TIREUR / MILIEU / POINTEUR"});
    joueurs(26);
    auto *ins = new Inscriptions(QString(), P);
    ins->commandement();
    laisse_passer();
    QWidget *panneau = w(ins, QStringLiteral("tableau_gestion_melees"));
    ASSERT_NE(panneau, nullptr);
    for (int r = 0; r < 12; ++r) {
        QLabel *rang = w<QLabel>(ins, QStringLiteral("case_%1_0").arg(r));
        if (!rang || !rang->isVisible())
            continue;
        EXPECT_FALSE(rect_dans(panneau, ins).intersects(rect_dans(rang, ins))) << r;
    }
    // Nor the count of valid lines above the grid.
    for (QLabel *l : w(ins, QStringLiteral("label_nb_inscriptions_valides"))->parentWidget()->findChildren<QLabel *>())
        EXPECT_FALSE(rect_dans(panneau, ins).intersects(rect_dans(l, ins))) << qPrintable(l->text());
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(tient(w<QLabel>(ins, QStringLiteral("texte_equilibrage_%1").arg(k))));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_TRUE(tient(w<QLabel>(ins, QStringLiteral("case_melee_%1_%2").arg(r).arg(c))));
    // The chosen balancing in blue, the others in grey.
    EXPECT_GT(pixels(w(ins, QStringLiteral("texte_equilibrage_2")), QStringLiteral("blue")), 20);
    EXPECT_EQ(pixels(w(ins, QStringLiteral("texte_equilibrage_1")), QStringLiteral("blue")), 0);

    // The hovered row's kind names turn red, and back to blue.
    QLabel *nom = w<QLabel>(ins, QStringLiteral("case_melee_2_1"));
    ASSERT_TRUE(nom->isEnabled());
    survole(nom, true);
    EXPECT_GT(pixels(w(ins, QStringLiteral("case_melee_2_3")), QStringLiteral("red")), 10);
    survole(nom, false);
    EXPECT_EQ(pixels(w(ins, QStringLiteral("case_melee_2_3")), QStringLiteral("red")), 0);
    EXPECT_GT(pixels(w(ins, QStringLiteral("case_melee_2_3")), QStringLiteral("blue")), 10);

    capture(ins, QStringLiteral("melee_simple"));
    clic(w(ins, QStringLiteral("bouton_aide_equilibrage")));
    capture(ins, QStringLiteral("melee_simple_aide"));
    auto *aide = w<QTextEdit>(ins, QStringLiteral("txt_aide"));
    ASSERT_TRUE(aide && aide->isVisible());
    const QSizeF texte = aide->document()->size();
    EXPECT_LE(texte.width(), aide->viewport()->width());
    EXPECT_LE(texte.height(), aide->viewport()->height());
    EXPECT_TRUE(ins->rect().contains(rect_dans(aide, ins)));
    clic(aide->viewport());

    // The forcing table shows a cell closed by a click in black, and each name
    // in the colour of its type.
    clic(w(ins, QStringLiteral("case_melee_2_1")));
    w<QAction>(ins, QStringLiteral("action_forcage_oui"))->trigger();
    laisse_passer();
    QWidget *fermee = w(ins, QStringLiteral("case_forcage_1_2"));
    ASSERT_NE(fermee, nullptr);
    clic(fermee);
    EXPECT_GT(pixels(fermee, QStringLiteral("black")), fermee->width() * fermee->height() / 2);
    QLabel *tireur = w<QLabel>(ins, QStringLiteral("case_3_1"));
    ASSERT_EQ(tireur->text(), "!JOUEUR20");
    clic(tireur);
    capture(ins, QStringLiteral("melee_simple_forcage"));
    EXPECT_EQ(w<QLabel>(ins, QStringLiteral("case_forcage_0_0"))->text(), "!JOUEUR20");
    EXPECT_GT(pixels(w(ins, QStringLiteral("case_forcage_0_0")), QStringLiteral("darkorange")), 10);
}

// The rotating mêlée's panel: "1 joueur en IMPAIR" fits its cell, and the
// chosen proposal shows "darkblue" on "lightblue" in place of the prompt.
TEST_F(Lisibilite, rotatingMeleePanel)
{
    prepare_concours(P, {.composition = "Mêlées", .deroulement = "Mêlées tournantes"});
    joueurs(13);
    auto *ins = new Inscriptions(QString(), P);
    ins->commandement();
    laisse_passer();
    QLabel *impair = w<QLabel>(ins, QStringLiteral("case_MT_T_2_4"));
    ASSERT_NE(impair, nullptr);
    EXPECT_EQ(impair->text(), "1 joueur en IMPAIR");
    for (const QString &s : {QStringLiteral("T"), QStringLiteral("D")})
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c)
                EXPECT_TRUE(tient(w<QLabel>(ins, QStringLiteral("case_MT_%1_%2_%3").arg(s).arg(r).arg(c))));
    clic(w(ins, QStringLiteral("case_MT_T_2_0")));
    capture(ins, QStringLiteral("melee_tournante"));
    QLabel *choix = w<QLabel>(ins, QStringLiteral("label_renseigne_QTD"));
    EXPECT_TRUE(tient(choix));
    EXPECT_GT(pixels(choix, QStringLiteral("lightblue")), choix->width() * choix->height() / 3);
    EXPECT_GT(pixels(choix, QStringLiteral("darkblue")), 10);
    EXPECT_TRUE(rect_dans(w(ins, QStringLiteral("tableau_gestion_melees_MT")), ins).contains(rect_dans(choix, ins)));
}

// The formation window's captions and the reminder under them are whole.
TEST_F(Lisibilite, formationCaptions)
{
    prepare_concours(P, {.composition = "Mêlées"});
    ArgumentsFormation a;
    a.path_concours = P;
    for (int i = 1; i <= 12; ++i) {
        lineFormation e = nouvelle_lineFormation(i);
        e[1] = QStringLiteral("NOM%1").arg(i);
        e[2] = QStringLiteral("B%1").arg(i);
        e[3] = QStringLiteral("C%1").arg(i);
        a.list_formations.append(e);
    }
    a.nbT = 12;
    a.nb_noms = 3;
    a.nb_equipes = 12;
    auto *f = new Formations_affichee(a);
    f->commandement();
    laisse_passer();
    QLabel *caption = w<QLabel>(f, QStringLiteral("caption_modification"));
    ASSERT_NE(caption, nullptr);
    for (const char *action : {"action_modification_nom", "action_inversion", "action_pas_de_modification"}) {
        SCOPED_TRACE(action);
        w<QAction>(f, QString::fromLatin1(action))->trigger();
        laisse_passer();
        EXPECT_TRUE(tient(caption));
    }
    EXPECT_TRUE(tient(w<QLabel>(f, QStringLiteral("rappel_aide_modifications"))));
    // Without a modification type a click on a name says where to look, over
    // the whole title.
    clic(w(f, QStringLiteral("case_0_1")));
    capture(f, QStringLiteral("formation_indice"));
    QLabel *indice = w<QLabel>(f, QStringLiteral("indice_modifications"));
    ASSERT_NE(indice, nullptr);
    EXPECT_TRUE(tient(indice));
    EXPECT_TRUE(rect_dans(indice, f).contains(rect_dans(w(f, QStringLiteral("titre_formation")), f)));
}

// The games window's floating panels: the direct access to the other
// competitions and the free lanes stay above the grid when it is made anew
// (a tab change, the lanes numbered), and leave free what the organizer
// clicks or reads: game 1's side B and lane, the competition's title and the
// reminder of its kind.
TEST_F(Lisibilite, gamesWindowPanels)
{
    const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::SANS_poule, 40, 3, {}});
    ASSERT_TRUE(QDir().mkpath(paths().concours(QStringLiteral("CLASSIQUE"), 3) + "/A"));
    auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
    parties->commandement();
    laisse_passer();
    QWidget *acces = w(parties, QStringLiteral("acces_direct_concours"));
    ASSERT_NE(acces, nullptr);
    const auto libre = [&](const QString &etape) {
        SCOPED_TRACE(qPrintable(etape));
        laisse_passer();
        capture(parties, QStringLiteral("parties_") + etape.split(QLatin1Char(' ')).last());
        QWidget *grille = w(parties, QStringLiteral("canvas_grid"));
        ASSERT_NE(grille, nullptr);
        EXPECT_TRUE(acces->isVisible());
        EXPECT_TRUE(au_dessus(acces, grille));
        const QRect panneau = rect_dans(acces, parties);
        for (int colonne : {5, 6, 7}) {
            QWidget *cible = w(grille, QStringLiteral("case_1_%1").arg(colonne));
            ASSERT_NE(cible, nullptr);
            EXPECT_FALSE(panneau.intersects(rect_dans(cible, parties))) << colonne;
        }
        QWidget *jeux = w(parties, QStringLiteral("tableau_jeux_libres"));
        if (jeux && jeux->isVisible()) {
            EXPECT_TRUE(au_dessus(jeux, grille));
            for (const char *nom : {"titre_concours", "rappel_genre"}) {
                auto *titre = w<QLabel>(parties, QString::fromLatin1(nom));
                ASSERT_NE(titre, nullptr);
                // Where the text is drawn, not the whole band.
                const QFontMetrics fm(titre->font());
                const int large = fm.horizontalAdvance(titre->text());
                const QRect r = rect_dans(titre, parties);
                const int x = titre->alignment() & Qt::AlignRight ? r.right() - std::max(0, titre->indent()) - large
                                                                   : r.center().x() - large / 2;
                const QRect texte(x, r.top(), large, r.height());
                EXPECT_FALSE(rect_dans(jeux, parties).intersects(texte)) << nom;
            }
        }
    };
    libre(QStringLiteral("opening"));
    parties->change_ligne(1);
    libre(QStringLiteral("line B"));
    parties->command_jeu_numerotes(QStringLiteral("OUI"));
    libre(QStringLiteral("lanes numbered"));
    parties->change_ligne(0);
    libre(QStringLiteral("line A"));
}

// A competition reopened with a message (its stage record rebuilt) under a
// pointer that rests on a team: the team's names come up under the red
// message, which stays readable whichever team the pointer is on.
TEST_F(Lisibilite, gamesWindowMessageStaysOverTheHoverNames)
{
    const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::SANS_poule, 27, 1, {}});
    auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
    parties->commandement();
    laisse_passer();
    QWidget *message = affiche_erreur(
        parties, QStringLiteral("Concours n° 1 (CLASSIQUE) : le fichier mode_etape.pickle, qui garde son étape, est "
                                "abîmé : il est gardé à côté sous le nom « mode_etape.endommage-2026-12-16-101500"
                                ".pickle ». Le dossier tient des parties (A/A.sql) : le concours est ouvert aux "
                                "parties, et son étape est enregistrée de nouveau."));
    int recouverts = 0;
    for (int ligne = 1; ligne <= parties->grille()->nb_lignes(); ++ligne) {
        for (int colonne : {2, 5}) {
            parties->Enter_case(ligne, colonne);
            auto *noms = w<QLabel>(parties, QStringLiteral("composition_Eq"));
            ASSERT_NE(noms, nullptr);
            if (!noms->isVisible() || !rect_dans(noms, parties).intersects(rect_dans(message, parties)))
                continue;
            ++recouverts;
            EXPECT_TRUE(au_dessus(message, noms)) << ligne << "," << colonne;
        }
    }
    EXPECT_GT(recouverts, 0) << "no team's names come up where the message is";
}

// The code reader's panel stands in place of the title, above SUITE.
TEST_F(Lisibilite, readerPanelLeavesSuiteFree)
{
    prepare_concours(P, {.composition = "Mêlées", .formation = "Triplettes"});
    joueurs(6);
    lineAdherent federal = joueur_banque({"DUPONT", "MARC", "01/02/1971", "M", "", "CLUB", "08000001", "013", "0009", "2099"});
    federal.etend(25);
    enregistre_dicoLicence_lineGC(dicoLicence_lineGC({federal}));
    auto *ins = new Inscriptions(QString(), P);
    ins->commandement();
    laisse_passer();
    w<QAction>(ins, QStringLiteral("action_utilisation_lecteur"))->trigger();
    laisse_passer();
    capture(ins, QStringLiteral("lecteur"));
    QWidget *lecteur = w(ins, QStringLiteral("tableau_controle_Lecteur"));
    ASSERT_TRUE(lecteur && lecteur->isVisible());
    EXPECT_FALSE(rect_dans(lecteur, ins).intersects(rect_dans(w(ins, QStringLiteral("ButtonOK_suite")), ins)));
    EXPECT_FALSE(rect_dans(lecteur, ins).intersects(rect_dans(w(ins, QStringLiteral("frame_menu")), ins)));
    // The reader's switch shows its whole text in either state.
    auto *bouton = w<QPushButton>(ins, QStringLiteral("Button_active_desactive_Lecteur"));
    ASSERT_NE(bouton, nullptr);
    for (const char *texte : {"LECTEUR INACTIF", "LECTEUR ACTIF"}) {
        bouton->setText(QString::fromUtf8(texte));
        EXPECT_GE(bouton->width(), bouton->sizeHint().width()) << texte;
    }
}

// The bank window: the shortcut indicator ("NO" / "OK") beside its menu
// button, off the titles and off a long club name in the banner.
TEST_F(Lisibilite, bankIndicator)
{
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/nom_logo.txt"), "AMICALE BOULISTE DU PORT DE PLAISANCE\n");
    auto *banque = new Tableur(QString());
    banque->commandement();
    laisse_passer();
    capture(banque, QStringLiteral("banque"));
    QLabel *indicateur = w<QLabel>(banque, QStringLiteral("indicateur_raccourci"));
    ASSERT_NE(indicateur, nullptr);
    EXPECT_TRUE(tient(indicateur));
    for (QLabel *l : banque->findChildren<QLabel *>()) {
        if (l == indicateur || !l->isVisible() || l->text().trimmed().isEmpty())
            continue;
        EXPECT_FALSE(rect_dans(indicateur, banque).intersects(rect_dans(l, banque))) << qPrintable(l->text());
    }
}

namespace {

class ProgrammeInstalle : public ProgrammeFederation
{
public:
    bool est_installe() const override { return true; }
    void extract_base_lic() override {}
};

} // namespace

// The bank window's messages: the import's notes, the players an import takes
// out of the bank, the card sheet and listing that cannot be opened, the
// workbook save. Each lies within the window and each line within its label;
// every player that leaves can be read, on screen or in the file named.
TEST_F(Lisibilite, bankMessages)
{
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/nom_logo.txt"), "PETANQUE CARPENTRAS\n");
    ValueFile::write(identite_club::chemin_identite(), QCborArray{"PETANQUE CARPENTRAS", "084", "0042"});
    ecritFichier(QStringLiteral("Gestion_Concours/Base.club"), "0840042/PETANQUE CARPENTRAS\r\n");
    const QByteArray annee = QByteArray::number(QDate::currentDate().year());
    ASSERT_TRUE(ecrit_archive_zip(chemin_BaseFFPJP_zip(),
                                  {{"BaseFFPJP.csv", "LICENCE,NOM,PRENOM,NAISSANCE,SEXE,CAT,COMITE,CLUB,NOMCLUB,NAT,ANNEE\r\n"
                                                     "08400001,MARTIN,Paul,01/02/1980,M,SEN,084,0042,PC,FRA," + annee + "\r\n"}}));
    // Players typed in the club that the export does not hold: they leave.
    banque_adherents tapes;
    QStringList partis;
    for (int i = 0; i < 90; ++i) {
        lineAdherent l = nouvelle_lineAdherent();
        l.met(champ_adherent::nom, QStringLiteral("DE LA ROCHEFOUCAULD-MONTMORENCY%1").arg(i));
        l.met(champ_adherent::prenom, QStringLiteral("JEAN-BAPTISTE"));
        l.met(champ_adherent::Num_comite, QStringLiteral("084"));
        l.met(champ_adherent::Num_club, QStringLiteral("0042"));
        tapes.append(l);
        partis.append(l.valeur(champ_adherent::nom) + QStringLiteral(" JEAN-BAPTISTE (sans licence)"));
    }
    enregistre_bk_locale(tapes);

    auto *banque = new Tableur(QString());
    banque->utilise_federation(std::make_unique<ProgrammeInstalle>(), [] { return false; });
    banque->commandement();
    laisse_passer();
    const QRect fenetre = banque->rect();
    const auto lisible = [&](QWidget *message, const QString &quoi) {
        ASSERT_NE(message, nullptr) << qPrintable(quoi);
        capture(banque, quoi);
        EXPECT_TRUE(fenetre.contains(rect_dans(message, banque))) << qPrintable(quoi);
        QList<QLabel *> labels = message->findChildren<QLabel *>();
        if (auto *l = qobject_cast<QLabel *>(message))
            labels.append(l);
        for (QLabel *l : labels) {
            EXPECT_TRUE(fenetre.contains(rect_dans(l, banque))) << qPrintable(quoi) << ": " << qPrintable(l->text());
            EXPECT_TRUE(tient(l)) << qPrintable(quoi);
        }
    };
    const auto texte_panneau = [](QWidget *panneau) {
        QStringList t;
        for (QLabel *l : panneau->findChildren<QLabel *>())
            t.append(l->text());
        return t.join(u'\n');
    };

    // The club identity panel of the banner.
    clic(w<QLabel>(banque, QStringLiteral("banniere")));
    lisible(w(banque, QStringLiteral("identite_club")), QStringLiteral("banque_identite"));
    QTest::keyClick(w<QLineEdit>(banque, QStringLiteral("entree_comite")), Qt::Key_Escape);
    laisse_passer();

    // Without a connection, from the files already there: the note.
    w<QAction>(banque, QStringLiteral("action_recup_premiere"))->trigger();
    ASSERT_NE(banque->tableau_recup_donnees(), nullptr);
    lisible(w(banque, QStringLiteral("message_transitoire")), QStringLiteral("banque_sans_connexion"));
    QTest::mouseClick(banque->tableau_recup_donnees()->bouton_ok(), Qt::LeftButton);
    laisse_passer();
    QWidget *panneau = w(banque, QStringLiteral("message_erreur"));
    lisible(panneau, QStringLiteral("banque_joueurs_partis"));
    const QString dit = texte_panneau(panneau);
    QStringList absents;
    for (const QString &nom : std::as_const(partis))
        if (!dit.contains(nom))
            absents.append(nom);
    if (!absents.isEmpty()) {
        const QString fichier = QDir::toNativeSeparators(joueurs_partis::chemin_liste());
        ASSERT_TRUE(dit.contains(fichier)) << qPrintable(dit);
        QStringList ecrits = QString::fromUtf8(contenuFichier(joueurs_partis::chemin_liste())).split(u'\n', Qt::SkipEmptyParts);
        ecrits.sort();
        partis.sort();
        EXPECT_TRUE(ecrits == partis) << ecrits.size() << " names written of " << partis.size();
    }

    // Neither a connection nor the export: refused.
    QFile::remove(chemin_BaseFFPJP_zip());
    w<QAction>(banque, QStringLiteral("action_recup_premiere"))->trigger();
    lisible(w(banque, QStringLiteral("message_transitoire")), QStringLiteral("banque_pas_de_connexion"));

    // A card sheet and a listing that the viewer cannot open.
    Ouvreur::installeVisionneuse([](const QString &) { return false; });
    banque->Button_1_figurine_imprimante();
    banque->group_1_select();
    laisse_passer();
    panneau = w(banque, QStringLiteral("message_erreur"));
    ASSERT_NE(panneau, nullptr);
    EXPECT_TRUE(texte_panneau(panneau).contains(QStringLiteral("cochée")));
    lisible(panneau, QStringLiteral("banque_cartes_non_ouvertes"));
    banque->fermer_panneau_cartes();
    w<QAction>(banque, QStringLiteral("action_imprimer_banque"))->trigger();
    laisse_passer();
    lisible(w(banque, QStringLiteral("message_erreur")), QStringLiteral("banque_liste_non_ouverte"));
    Ouvreur::installeEnregistreur([](const QString &) {});

    // The workbook's confirmation, seen while it is on screen.
    bool vu = false;
    QTimer::singleShot(0, banque, [&] {
        for (QLabel *l : banque->findChildren<QLabel *>(QStringLiteral("confirmation_classeur")))
            if (l->isVisible()) {
                vu = true;
                lisible(l, QStringLiteral("banque_classeur"));
            }
    });
    w<QAction>(banque, QStringLiteral("action_excel_OK"))->trigger();
    laisse_passer();
    EXPECT_TRUE(vu);
}

} // namespace fichier_LisibiliteTest
