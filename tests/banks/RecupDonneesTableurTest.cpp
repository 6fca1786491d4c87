#include "banks/BanqueCR_Excel.h"
#include "banks/I_maj_base_nom_clubs.h"
#include "banks/_BANQUE.h"
#include "banks/archive_licencies.h"
#include "banks/cartes_membre.h"
#include "banks/extract_minute.h"
#include "banks/fichiers_banque.h"
#include "banks/grille_adherents.h"
#include "banks/grille_banque.h"
#include "banks/identite_club.h"
#include "banks/joueurs_partis.h"
#include "banks/recup_donnees_GC.h"
#include "banks/reprise_banques.h"
#include "banks/tableau_recup_donnees.h"
#include "common/Couleurs.h"
#include "common/Messages.h"
#include "common/Pause.h"
#include "common/ValueFile.h"
#include "shell/identite_club.h"
#include "support/ArchiveZip.h"
#include "support/EcranTemporaire.h"

#include <QAbstractButton>
#include <QAction>
#include <QCborArray>
#include <QDir>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace fichier_RecupDonneesTableurTest {

namespace {

const QByteArray ANNEE = QByteArray::number(QDate::currentDate().year());

class ProgrammeFactice : public ProgrammeFederation
{
public:
    explicit ProgrammeFactice(bool installe, int *lancements) : m_installe(installe), m_lancements(lancements) {}
    bool est_installe() const override { return m_installe; }
    void extract_base_lic() override { ++*m_lancements; }

private:
    bool m_installe;
    int *m_lancements;
};

} // namespace

// The bank window's "Récup Données": the menu, the dialog's refusals and
// entries, the import shown in the grid, a failing import, the help page.
class RecupDonneesTableurTest : public EcranTemporaire
{
protected:
    void SetUp() override
    {
        EcranTemporaire::SetUp();
        ecritFichier(QStringLiteral("Donnees_ruvorUZ/nom_logo.txt"), "PETANQUE CARPENTRAS\n");
        ValueFile::write(identite_club::chemin_identite(), QCborArray{"PETANQUE CARPENTRAS", "84", "0042"});
        ecritFichier(QStringLiteral("Gestion_Concours/Base.club"),
                     "0840042/PETANQUE CARPENTRAS\r\n0130007/BOULE D'AIX\r\n");
        // Two players of the club, one of another club, one whose licence is
        // out of date.
        const QByteArray csv = "LICENCE,NOM,PRENOM,NAISSANCE,SEXE,CAT,COMITE,CLUB,NOMCLUB,NAT,ANNEEREPRISE\r\n"
                               "08400001,MARTIN,Paul,01/02/1980,M,SEN,084,0042,Pétanque Carpentras,FRA," + ANNEE + "\r\n"
                               "08400002,BERNARD,Zoé,03/04/1990,F,SEN,084,0042,Pétanque Carpentras,FRA," + ANNEE + "\r\n"
                               "01300003,ROUX,Léa,05/06/1970,F,VET,013,0007,Boule d'Aix,FRA," + ANNEE + "\r\n"
                               "08400004,ANCIEN,Jean,07/08/1950,M,VET,084,0042,Pétanque Carpentras,FRA,2001\r\n";
        ASSERT_TRUE(ecrit_archive_zip(chemin_BaseFFPJP_zip(), {{"BaseFFPJP.csv", csv}}));
        m_export = csv;
    }
    void TearDown() override
    {
        delete m_tableur.data();
        laisse_passer();
        EcranTemporaire::TearDown();
    }

    Tableur *ouvre(bool installe = true, bool connecte = true)
    {
        m_tableur = new Tableur(QStringLiteral("PETANQUE CARPENTRAS"));
        m_tableur->utilise_federation(std::make_unique<ProgrammeFactice>(installe, &m_lancements),
                                      [connecte] { return connecte; });
        m_tableur->commandement();
        laisse_passer();
        return m_tableur;
    }
    QAction *action(const QString &nom) const { return m_tableur->findChild<QAction *>(nom); }
    TableauRecupDonnees *tableau() const { return m_tableur->tableau_recup_donnees(); }
    // The texts of the transient messages on screen (a line cut to the
    // screen's width read as one).
    QStringList messages() const
    {
        QStringList textes;
        for (QLabel *l : m_tableur->findChildren<QLabel *>(QStringLiteral("message_transitoire")))
            textes.append(l->text().replace(u'\n', u' '));
        return textes;
    }
    // The texts of the error panels on screen.
    QString panneau() const
    {
        QStringList textes;
        for (PanneauClic *p : m_tableur->findChildren<PanneauClic *>(QStringLiteral("message_erreur")))
            for (QLabel *l : p->findChildren<QLabel *>())
                textes.append(l->text());
        return textes.join(u'\n');
    }

    QPointer<Tableur> m_tableur;
    int m_lancements = 0;
    QByteArray m_export; // the export of the archive
};

TEST_F(RecupDonneesTableurTest, theFirstEntryFollowsTheClubIdentity)
{
    ouvre();
    auto *bouton = m_tableur->findChild<QToolButton *>(QStringLiteral("bouton_Récup_Données"));
    ASSERT_NE(bouton, nullptr);
    QStringList entrees;
    for (QAction *a : bouton->menu()->actions())
        entrees.append(a->text());
    EXPECT_EQ(entrees, (QStringList{textes_recup_donnees::ENTREE_GESTION_CONCOURS, textes_recup_donnees::ENTREE_EXCEL,
                                    textes_recup_donnees::ENTREE_AIDE}));
    delete m_tableur.data();

    // Without a committee number the entry shows the identification help:
    // its title, the seven steps and "Clic pour fermer", red, dark blue, red.
    ValueFile::write(identite_club::chemin_identite(), QCborArray{"PETANQUE CARPENTRAS", "", "0042"});
    ouvre();
    QAction *premiere = action(QStringLiteral("action_recup_premiere"));
    EXPECT_EQ(premiere->text(), textes_recup_donnees::ENTREE_IDENTIFIANTS);
    premiere->trigger();
    auto *aide = m_tableur->findChild<QWidget *>(QStringLiteral("procedure_authentification"));
    ASSERT_NE(aide, nullptr);
    EXPECT_EQ(aide->pos(), QPoint(10, 57));
    QStringList textes;
    QList<QColor> couleurs;
    for (QLabel *l : aide->findChildren<QLabel *>()) {
        textes.append(l->text());
        couleurs.append(l->palette().color(QPalette::WindowText));
    }
    EXPECT_EQ(textes, (QStringList{
                          "Pour accèder à ces données",
                          " 1)  Fermer la BANQUE",
                          " 2)  Si la feuille de GESTION DES CONCOURS n'est pas visible ,",
                          "         Sélectionner (depuis votre feuille) \"Nouveau concours\" depuis le menu ,",
                          "          \"Concours\" pour faire apparaître la feuille de GESTION DES CONCOURS,",
                          "          Si \"Nouveau concours\" n'est pas visible fermer puis r'ouvrez le logiciel,",
                          " 3)  Depuis cette feuille GESTION DES CONCOURS cliquer sur le nom de votre Club,",
                          " 4)  Il conviendra alors de préciser vos n° de Comité et de Club,",
                          "Clic pour fermer",
                      }));
    const QColor rouge = Couleurs::couleurX11("red");
    const QColor bleu = Couleurs::couleurX11("darkblue");
    EXPECT_EQ(couleurs, (QList<QColor>{rouge, bleu, bleu, bleu, bleu, bleu, bleu, bleu, rouge}));
    // The window's close-all leaves it; a click on one of its lines closes it
    // and opens nothing else.
    m_tableur->fermer_toutes_frames_modif();
    EXPECT_TRUE(aide->isVisible());
    QTest::mouseClick(aide->findChildren<QLabel *>().at(4), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_tableur->findChild<QWidget *>(QStringLiteral("procedure_authentification")), nullptr);
    EXPECT_EQ(m_tableur->findChild<QWidget *>(QStringLiteral("identite_club")), nullptr);
    EXPECT_EQ(tableau(), nullptr);
}

// Without the program nothing opens. Without a connection the dialog opens
// when the club file and the export are both in the federation folder, with
// a note saying so, and the import runs from them; without one of them it
// does not open.
TEST_F(RecupDonneesTableurTest, aMissingProgramOrNoConnectionWithoutTheFilesOpensNoDialog)
{
    const struct
    {
        bool installe, connecte;
        bool sans_export;
        QString message;
        bool ouvert;
    } cas[] = {
        {false, true, false, textes_recup_donnees::GESTION_CONCOURS_ABSENT, false},
        {true, false, true, textes_recup_donnees::PAS_DE_CONNEXION, false},
        {true, false, false, textes_recup_donnees::SANS_CONNEXION, true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.message.toStdString());
        if (c.sans_export)
            QFile::rename(chemin_BaseFFPJP_zip(), chemin_BaseFFPJP_zip() + ".ailleurs");
        ouvre(c.installe, c.connecte);
        action(QStringLiteral("action_recup_premiere"))->trigger();
        EXPECT_EQ(tableau() != nullptr, c.ouvert);
        EXPECT_TRUE(messages().contains(c.message)) << qPrintable(messages().join(u'|'));
        if (c.ouvert) {
            QTest::mouseClick(tableau()->bouton_ok(), Qt::LeftButton);
            laisse_passer();
            EXPECT_EQ(tableau(), nullptr);
            EXPECT_EQ(m_tableur->list_inscrits().size(), 2);
            EXPECT_EQ(lecture_bk_federale().size(), 3);
        }
        if (c.sans_export)
            QFile::rename(chemin_BaseFFPJP_zip() + ".ailleurs", chemin_BaseFFPJP_zip());
        delete m_tableur.data();
    }
}

// The federation program copied without one of its two files: the refusal
// names the file missing and leaves the club's banner in sight.
TEST_F(RecupDonneesTableurTest, aMissingFederationFileIsNamedBesideTheBanner)
{
    for (const QString &chemin : {chemin_BaseFFPJP_zip(), chemin_base_club()}) {
        SCOPED_TRACE(chemin.toStdString());
        QFile::rename(chemin, chemin + ".ailleurs");
        m_tableur = new Tableur(QStringLiteral("PETANQUE CARPENTRAS"));
        m_tableur->utilise_federation(programme_federation(), [] { return true; });
        m_tableur->commandement();
        laisse_passer();
        action(QStringLiteral("action_recup_premiere"))->trigger();
        EXPECT_EQ(tableau(), nullptr);
        QLabel *message = nullptr;
        for (QLabel *l : m_tableur->findChildren<QLabel *>(QStringLiteral("message_transitoire")))
            if (l->text().contains(textes_recup_donnees::GESTION_CONCOURS_ABSENT))
                message = l;
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->text().replace(u'\n', u' ').contains(QFileInfo(chemin).fileName())) << qPrintable(message->text());
        const QLabel *banniere = m_tableur->findChild<QLabel *>(QStringLiteral("banniere"));
        EXPECT_FALSE(message->geometry().intersects(banniere->geometry()));
        EXPECT_FALSE(message->geometry().intersects(m_tableur->findChild<QLabel *>(QStringLiteral("titre"))->geometry()));
        delete m_tableur.data();
        QFile::rename(chemin + ".ailleurs", chemin);
    }
}

TEST_F(RecupDonneesTableurTest, theEntriesTakeDigitsAndAreCheckedAgainstTheClubFile)
{
    ouvre();
    action(QStringLiteral("action_recup_premiere"))->trigger();
    ASSERT_NE(tableau(), nullptr);
    QLineEdit *comite = tableau()->entree_comite();
    QLineEdit *club = tableau()->entree_club();
    EXPECT_EQ(comite->text(), "084");
    EXPECT_EQ(club->text(), "0042");

    // Digits only, three and four at most; a click in the committee empties the club.
    comite->clear();
    QTest::keyClicks(comite, "1a2b34");
    EXPECT_EQ(comite->text(), "123");
    QTest::mouseClick(comite, Qt::LeftButton);
    EXPECT_EQ(club->text(), "");
    QTest::keyClicks(club, "00x4212");
    EXPECT_EQ(club->text(), "0042");

    // Return in the committee: two digits get a leading zero; unknown is emptied with the message.
    comite->setText("84");
    QTest::keyClick(comite, Qt::Key_Return);
    EXPECT_EQ(comite->text(), "084");
    comite->setText("999");
    QTest::keyClick(comite, Qt::Key_Return);
    EXPECT_EQ(comite->text(), "");
    EXPECT_TRUE(messages().contains(textes_recup_donnees::comite_non_trouve("999")));
    comite->setText("4");
    QTest::keyClick(comite, Qt::Key_Return);
    EXPECT_EQ(comite->text(), "");

    // OK with three club digits: the program's run and nothing else; an
    // unknown club empties the entry.
    comite->setText("013");
    club->setText("004");
    QTest::mouseClick(tableau()->bouton_ok(), Qt::LeftButton);
    EXPECT_EQ(m_lancements, 1);
    EXPECT_EQ(club->text(), "004");
    club->setText("0042");
    QTest::keyClick(club, Qt::Key_Return);
    EXPECT_EQ(m_lancements, 2);
    EXPECT_EQ(club->text(), "");
    EXPECT_TRUE(messages().contains(textes_recup_donnees::club_non_trouve("0042")));
    EXPECT_FALSE(QFile::exists(chemin_bk_federale()));

    // "Fermer" closes the dialog.
    QTest::mouseClick(tableau()->bouton_fermer(), Qt::LeftButton);
    EXPECT_EQ(tableau(), nullptr);
}

TEST_F(RecupDonneesTableurTest, theImportShowsTheNewLocalBankAndClosesTheDialog)
{
    ouvre();
    action(QStringLiteral("action_recup_premiere"))->trigger();
    ASSERT_NE(tableau(), nullptr);
    QTest::mouseClick(tableau()->bouton_ok(), Qt::LeftButton);
    laisse_passer();

    EXPECT_EQ(tableau(), nullptr);
    EXPECT_EQ(m_lancements, 1);
    ASSERT_EQ(m_tableur->list_inscrits().size(), 2);
    const auto noms = [](const banque_adherents &banque) {
        QStringList n;
        for (const lineAdherent &l : banque)
            n.append(l.valeur(champ_adherent::nom));
        return n;
    };
    EXPECT_EQ(noms(m_tableur->list_inscrits()), noms(lecture_bk_locale()));
    EXPECT_EQ(lecture_bk_federale().size(), 3);
    EXPECT_EQ(m_tableur->grille()->cellule(0, 1).texte, "BERNARD");
    EXPECT_EQ(m_tableur->grille()->cellule(1, 2).texte, "PAUL");
    EXPECT_EQ(m_tableur->grille()->cellule(1, 6).texte, "PÉTANQUE CARPENTRAS");
}

// The organizer is told which players the import takes out of the local bank,
// and an export without any licensee leaves the banks as they were.
TEST_F(RecupDonneesTableurTest, theOrganizerSeesThePlayersThatLeaveAndAnEmptyExportIsRefused)
{
    lineAdherent tape(23);
    tape.met(champ_adherent::nom, QStringLiteral("DUPUIS"));
    tape.met(champ_adherent::prenom, QStringLiteral("ALAIN"));
    tape.met(champ_adherent::Num_comite, QStringLiteral("084"));
    tape.met(champ_adherent::Num_club, QStringLiteral("9999"));
    enregistre_bk_locale({tape});

    ouvre();
    ASSERT_TRUE(ecrit_archive_zip(chemin_BaseFFPJP_zip(),
                                  {{"BaseFFPJP.csv", "LICENCE,NOM,PRENOM,NAISSANCE,SEXE,CAT,COMITE,CLUB,NOMCLUB,NAT,"
                                                     "ANNEEREPRISE\r\n"}}));
    const QByteArray avant = contenuFichier(chemin_bk_locale());
    // A card-mark memory an earlier build left out of step with the bank.
    enregistre_dico_nomprenom_coche({});
    const QByteArray memoire = contenuFichier(chemin_dico_nomprenom_coche());
    action(QStringLiteral("action_recup_premiere"))->trigger();
    ASSERT_NE(tableau(), nullptr);
    QTest::mouseClick(tableau()->bouton_ok(), Qt::LeftButton);
    EXPECT_NE(tableau(), nullptr);
    EXPECT_TRUE(panneau().contains(QStringLiteral("ne contient aucun licencié"))) << qPrintable(panneau());
    EXPECT_EQ(contenuFichier(chemin_bk_locale()), avant);
    EXPECT_FALSE(QFile::exists(chemin_bk_federale()));
    // The card-mark memory is a file of the import's change: not written.
    EXPECT_EQ(contenuFichier(chemin_dico_nomprenom_coche()), memoire);

    // The menu entry again: the dialog opens anew on the export of the fixture.
    ASSERT_TRUE(ecrit_archive_zip(chemin_BaseFFPJP_zip(), {{"BaseFFPJP.csv", m_export}}));
    action(QStringLiteral("action_recup_premiere"))->trigger();
    ASSERT_NE(tableau(), nullptr);
    QTest::mouseClick(tableau()->bouton_ok(), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(tableau(), nullptr);
    EXPECT_TRUE(panneau().contains(QStringLiteral("1 joueur de l'ancienne banque locale n'y est plus :\nDUPUIS ALAIN (sans licence)\n"
                                                    "Il avait été saisi avec un N° Comité mais sans licence :")))
        << qPrintable(panneau());
}

// The import's report counts as shown once the organizer has seen it: the
// window closed by its "Fermer" while the import runs (before the report is
// painted), or right after it is painted, leaves it to the next start, even
// when the report of a later restore is seen; clicked away, it is not told
// again.
TEST_F(RecupDonneesTableurTest, anImportsReportNotSeenIsToldByTheNextStart)
{
    enum Fin { FermeeEnCours, FermeePeinte, Cliquee };
    const struct
    {
        const char *cas;
        Fin fin;
        double echelle; // of the pauses and of the reading time
        bool dit_ensuite;
    } cas[] = {
        {"window closed while the import runs", FermeeEnCours, 1, true},
        {"window closed once the report is painted", FermeePeinte, 1, true},
        {"report clicked away", Cliquee, 1, false},
    };
    // A player typed without licence, whom the import takes out: the report says so.
    lineAdherent tape(23);
    tape.met(champ_adherent::nom, QStringLiteral("DUPUIS"));
    tape.met(champ_adherent::prenom, QStringLiteral("ALAIN"));
    tape.met(champ_adherent::Num_comite, QStringLiteral("084"));
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        enregistre_bk_locale({tape});
        ouvre();
        action(QStringLiteral("action_recup_premiere"))->trigger();
        ASSERT_NE(tableau(), nullptr);
        Pause::setEchelle(c.echelle);
        auto *fermer = m_tableur->findChild<QToolButton *>(QStringLiteral("bouton_Fermer"));
        // A click on "Fermer" while the window is busy is handled once it is done.
        if (c.fin == FermeeEnCours)
            QMetaObject::invokeMethod(fermer, &QAbstractButton::click, Qt::QueuedConnection);
        QTest::mouseClick(tableau()->bouton_ok(), Qt::LeftButton);
        laisse_passer();
        laisse_passer();
        if (c.fin == FermeeEnCours) {
            EXPECT_TRUE(m_tableur.isNull());
        } else {
            PanneauClic *panneau = m_tableur->findChild<PanneauClic *>(QStringLiteral("message_erreur"));
            ASSERT_NE(panneau, nullptr);
            EXPECT_TRUE(panneau->isVisible());
            QTest::mouseClick(c.fin == FermeePeinte ? static_cast<QWidget *>(fermer) : panneau, Qt::LeftButton);
            laisse_passer();
        }
        // The bank window again, and a restore whose confirmation is seen.
        Pause::setEchelle(0);
        delete m_tableur.data();
        classeur_banque::sauvegarde_sur_excel({tape});
        ouvre();
        action(QStringLiteral("action_recup_excel"))->trigger();
        laisse_passer();
        const QString dit = reprise_banques::reprend().join(u'\n');
        EXPECT_EQ(dit.contains(QStringLiteral("Récupération des licenciés : ")), c.dit_ensuite) << qPrintable(dit);
        EXPECT_FALSE(dit.contains(QStringLiteral("repris du classeur"))) << qPrintable(dit);
        reprise_banques::notes_montrees();
        delete m_tableur.data();
    }
}

// Licences found on several rows of the export: a player given twice is
// said merged; a licence that players share is counted on the screen with
// the file that lists such licences.
TEST_F(RecupDonneesTableurTest, licencesFoundTwiceAreCountedAndListedInAFile)
{
    ASSERT_TRUE(ecrit_archive_zip(chemin_BaseFFPJP_zip(),
                                  {{"BaseFFPJP.csv", m_export + "08400001,MARTIN,Pierre,01/02/1981,M,SEN,084,0042,PC,FRA," + ANNEE
                                                         + "\r\n01300003,ROUX,Lea,05/06/1970,F,VET,013,0007,BA,FRA," + ANNEE
                                                         + "\r\n08400001,MARTIN,Jacques,01/02/1982,M,SEN,084,0042,PC,FRA,"
                                                         + ANNEE + "\r\n"}}));
    ouvre();
    action(QStringLiteral("action_recup_premiere"))->trigger();
    ASSERT_NE(tableau(), nullptr);
    QTest::mouseClick(tableau()->bouton_ok(), Qt::LeftButton);
    laisse_passer();
    const QString liste = QDir::toNativeSeparators(joueurs_partis::chemin_licences_en_double());
    // The panel breaks its lines to fit the screen, inside the path too.
    const QString texte = panneau().replace(u'\n', u' ');
    EXPECT_TRUE(texte.contains(QStringLiteral("1 joueur figure sur plusieurs lignes du fichier des licenciés (même "
                                              "licence, même nom) : elles sont réunies en une, qui garde chaque "
                                              "valeur remplie : 01300003.")))
        << qPrintable(panneau());
    EXPECT_TRUE(texte.contains(QStringLiteral("1 licence est portée par des joueurs différents")))
        << qPrintable(panneau());
    EXPECT_TRUE(panneau().remove(u'\n').contains(liste)) << qPrintable(panneau());
    EXPECT_EQ(contenuFichier(joueurs_partis::chemin_licences_en_double()), "08400001\n");
}

TEST_F(RecupDonneesTableurTest, aFailingImportKeepsTheDialogAndTheBanks)
{
    const QByteArray illisible = "pas une banque";
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/banquesCR/bk_locale_CR.pickle"), illisible);
    ASSERT_EQ(contenuFichier(chemin_bk_locale()), illisible);
    ouvre();
    action(QStringLiteral("action_recup_premiere"))->trigger();
    ASSERT_NE(tableau(), nullptr);
    QTest::mouseClick(tableau()->bouton_ok(), Qt::LeftButton);

    EXPECT_NE(tableau(), nullptr);
    EXPECT_EQ(tableau()->nb_cases_allumees(), 0);
    EXPECT_TRUE(panneau().contains(QStringLiteral("a échoué"))) << qPrintable(panneau());
    EXPECT_EQ(contenuFichier(chemin_bk_locale()), illisible);
    EXPECT_FALSE(QFile::exists(chemin_bk_federale()));
}

TEST_F(RecupDonneesTableurTest, theHelpPageHasItsOwnSlot)
{
    ouvre();
    action(QStringLiteral("action_recup_aide"))->trigger();
    action(QStringLiteral("action_recup_aide"))->trigger();
    laisse_passer();
    const auto pages = m_tableur->findChildren<PanneauClic *>(QStringLiteral("fr_aide_recup_donnees"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first()->pos(), QPoint(15, 57));

    // The other buttons' clean-up leaves it; a click closes it.
    m_tableur->fermer_toutes_frames_modif();
    ASSERT_FALSE(m_tableur->findChildren<PanneauClic *>(QStringLiteral("fr_aide_recup_donnees")).isEmpty());
    QTest::mouseClick(pages.first(), Qt::LeftButton);
    laisse_passer();
    EXPECT_TRUE(m_tableur->findChildren<PanneauClic *>(QStringLiteral("fr_aide_recup_donnees")).isEmpty());
}

// A card ticked and a role set by hand since the last card sheet are kept by
// the next import: the memory it takes them from follows the bank.
TEST_F(RecupDonneesTableurTest, handTicksAndRolesSurviveAReimport)
{
    ouvre();
    const auto importe = [this] {
        action(QStringLiteral("action_recup_premiere"))->trigger();
        ASSERT_NE(tableau(), nullptr);
        QTest::mouseClick(tableau()->bouton_ok(), Qt::LeftButton);
        laisse_passer();
        ASSERT_EQ(tableau(), nullptr);
    };
    importe();
    GrilleBanque *grille = m_tableur->grille();
    ASSERT_EQ(grille->cellule(0, champ_adherent::nom).texte, "BERNARD");
    ASSERT_EQ(grille->cellule(1, champ_adherent::nom).texte, "MARTIN");
    // BERNARD's card ticked, MARTIN made a shooter, both by hand.
    QTest::mouseClick(grille, Qt::LeftButton, {}, grille->rect_cellule(0, grille_adherents::COLONNE_MARQUE).center());
    QTest::mouseClick(grille, Qt::LeftButton, {}, grille->rect_cellule(1, champ_adherent::TouP).center());
    ASSERT_TRUE(m_tableur->WModif_banque()->isVisible());
    QTest::keyClicks(m_tableur->WModif_banque(), "t");
    QTest::keyClick(m_tableur->WModif_banque(), Qt::Key_Return);
    laisse_passer();
    ASSERT_EQ(m_tableur->list_inscrits().at(0).valeur(champ_adherent::Imprim_licence), cartes_membre::coche);
    ASSERT_EQ(m_tableur->list_inscrits().at(1).valeur(champ_adherent::TouP), "T");
    // The code reader's lookup has them as saved, the window still open.
    const dico_adherents noms = lecture_dico_nom_prenom__lineIns_bk_locale();
    EXPECT_EQ(noms.value(cle_nom_prenom(m_tableur->list_inscrits().at(0))).valeur(champ_adherent::Imprim_licence),
              cartes_membre::coche);
    EXPECT_EQ(noms.value(cle_nom_prenom(m_tableur->list_inscrits().at(1))).valeur(champ_adherent::TouP), "T");

    importe();
    for (const banque_adherents &banque : {m_tableur->list_inscrits(), lecture_bk_locale()}) {
        ASSERT_EQ(banque.size(), 2);
        EXPECT_EQ(banque.at(0).valeur(champ_adherent::Imprim_licence), cartes_membre::coche);
        EXPECT_EQ(banque.at(0).valeur(champ_adherent::TouP), "");
        EXPECT_EQ(banque.at(1).valeur(champ_adherent::TouP), "T");
        EXPECT_EQ(banque.at(1).valeur(champ_adherent::Imprim_licence), "");
    }
    EXPECT_EQ(grille->cellule(0, grille_adherents::COLONNE_MARQUE).texte, cartes_membre::coche);
    EXPECT_EQ(grille->cellule(1, champ_adherent::TouP).texte, "T");

    // The tick taken off by a right click stays off after the next import.
    QTest::mouseClick(grille, Qt::RightButton, {}, grille->rect_cellule(0, grille_adherents::COLONNE_MARQUE).center());
    laisse_passer();
    importe();
    EXPECT_EQ(m_tableur->list_inscrits().at(0).valeur(champ_adherent::Imprim_licence), "");
    EXPECT_EQ(m_tableur->list_inscrits().at(1).valeur(champ_adherent::TouP), "T");
}

// A bank made shorter by an import or a workbook restore shows nothing past
// its lines, and a player then typed with the entry shortcut is stored with
// what was typed and the club's name, never the numbers of one who left.
TEST_F(RecupDonneesTableurTest, aShorterBankShowsNoDepartedPlayerAndLendsNothingToANewOne)
{
    banque_adherents anciens;
    for (int i = 0; i < 6; ++i) {
        lineAdherent l = nouvelle_lineAdherent();
        l.met(champ_adherent::nom, QStringLiteral("PARTI%1").arg(i));
        l.met(champ_adherent::prenom, QStringLiteral("JEAN"));
        l.met(champ_adherent::Sexe, QStringLiteral("M"));
        l.met(champ_adherent::TouP, QStringLiteral("P"));
        l.met(champ_adherent::Nom_Club, QStringLiteral("AMICALE"));
        l.met(champ_adherent::Licence, QStringLiteral("0840010%1").arg(i));
        l.met(champ_adherent::Num_comite, QStringLiteral("084"));
        l.met(champ_adherent::Num_club, QStringLiteral("0042"));
        l.met(champ_adherent::Reprise, QStringLiteral("2020"));
        l.met(champ_adherent::coul_case, QStringLiteral("ivory"));
        anciens.append(l);
    }
    enregistre_bk_locale(anciens);
    classeur_banque::sauvegarde_sur_excel({anciens.first()}); // restored below, one line
    ouvre();
    m_tableur->configuration_racourci_oui();
    ASSERT_EQ(m_tableur->grille()->cellule(5, champ_adherent::nom).texte, "PARTI5");

    const auto grille_et_saisie = [this](int n) {
        GrilleBanque *grille = m_tableur->grille();
        ASSERT_EQ(m_tableur->list_inscrits().size(), n);
        for (int r = n; r < grille_adherents::NB_RANGEES; ++r)
            for (int c = 0; c < grille_adherents::NB_COLONNES; ++c)
                EXPECT_EQ(grille->cellule(r, c).texte, r == n && c == 0 ? QString::number(n + 1) : QString())
                    << r << "," << c;
        // Name, first name, birth date, sex, role: the shortcut completes.
        QLineEdit *WN = m_tableur->WN();
        for (const char *texte : {"NOUVEAU", "TEST", "", "M", ""}) {
            WN->setText(QString::fromUtf8(texte));
            QTest::keyClick(WN, Qt::Key_Return);
        }
        laisse_passer();
        const banque_adherents stockee = lecture_bk_locale();
        ASSERT_EQ(stockee.size(), n + 1);
        const lineAdherent &tape = stockee.last();
        QStringList champs;
        for (int c = champ_adherent::nom; c <= champ_adherent::Imprim_licence; ++c)
            champs.append(tape.valeur(c));
        EXPECT_EQ(champs, (QStringList{"NOUVEAU", "TEST", "", "M", "", "PETANQUE CARPENTRAS", "", "", "", QString::fromLatin1(ANNEE), ""}));
    };
    action(QStringLiteral("action_recup_premiere"))->trigger();
    ASSERT_NE(tableau(), nullptr);
    QTest::mouseClick(tableau()->bouton_ok(), Qt::LeftButton);
    laisse_passer();
    ASSERT_EQ(tableau(), nullptr);
    grille_et_saisie(2); // MARTIN and BERNARD stay
    action(QStringLiteral("action_recup_excel"))->trigger();
    laisse_passer();
    grille_et_saisie(1);
}

// The dialog lies over the grid: a redraw of the grid closes it.
TEST_F(RecupDonneesTableurTest, aRedrawClosesTheImportDialog)
{
    ouvre();
    action(QStringLiteral("action_recup_premiere"))->trigger();
    ASSERT_NE(tableau(), nullptr);
    m_tableur->derouler_grille_adherents(0);
    laisse_passer();
    EXPECT_EQ(tableau(), nullptr);
    // The next opening works as before.
    action(QStringLiteral("action_recup_premiere"))->trigger();
    ASSERT_NE(tableau(), nullptr);
    QTest::mouseClick(tableau()->bouton_ok(), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(m_tableur->list_inscrits().size(), 2);
}

// One order of names from one operation to the next: the import, a restart,
// the workbook saved and restored, a workbook in another order restored.
// Accented names stand with their letters, not after Z.
TEST_F(RecupDonneesTableurTest, theSameNamesInTheSameOrderAfterImportRestartAndRestore)
{
    QByteArray csv = "LICENCE,NOM,PRENOM,NAISSANCE,SEXE,CAT,COMITE,CLUB,NOMCLUB,NAT,ANNEEREPRISE\r\n";
    int n = 0;
    for (const char *nom : {"ZOLA,Emile", "BRUNO,Luc", "ÉCLAIR,Noël", "BONNET,Paul", "BÉRANGER,Anne", "bérard,Marc"})
        csv += "084000" + QByteArray::number(10 + n++) + "," + nom + ",01/02/1980,M,SEN,084,0042,Pétanque Carpentras,FRA,"
               + ANNEE + "\r\n";
    ASSERT_TRUE(ecrit_archive_zip(chemin_BaseFFPJP_zip(), {{"BaseFFPJP.csv", csv}}));
    const QStringList attendu{"BÉRANGER", "BÉRARD", "BONNET", "BRUNO", "ÉCLAIR", "ZOLA"};
    const auto noms = [](const banque_adherents &banque) {
        QStringList n;
        for (const lineAdherent &l : banque)
            n.append(l.valeur(champ_adherent::nom));
        return n;
    };
    const auto meme_ordre = [&](const char *apres) {
        EXPECT_EQ(noms(m_tableur->list_inscrits()), attendu) << apres;
        EXPECT_EQ(noms(lecture_bk_locale()), attendu) << apres;
        EXPECT_EQ(m_tableur->grille()->cellule(0, champ_adherent::nom).texte, attendu.first()) << apres;
    };

    ouvre();
    action(QStringLiteral("action_recup_premiere"))->trigger();
    ASSERT_NE(tableau(), nullptr);
    QTest::mouseClick(tableau()->bouton_ok(), Qt::LeftButton);
    laisse_passer();
    meme_ordre("import");

    delete m_tableur.data();
    ouvre();
    meme_ordre("restart");

    action(QStringLiteral("action_excel_OK"))->trigger();
    laisse_passer();
    action(QStringLiteral("action_recup_excel"))->trigger();
    laisse_passer();
    meme_ordre("restore");

    banque_adherents a_l_envers = lecture_bk_locale();
    std::reverse(a_l_envers.begin(), a_l_envers.end());
    classeur_banque::sauvegarde_sur_excel(a_l_envers);
    action(QStringLiteral("action_recup_excel"))->trigger();
    laisse_passer();
    meme_ordre("restore of a workbook in another order");
    delete m_tableur.data();
    ouvre();
    meme_ordre("restart after the restore");
}

} // namespace fichier_RecupDonneesTableurTest
