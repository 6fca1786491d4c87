/*
 * Drives the main menu as on a fresh install. The fixture writes a club list and a zipped licensee
 * CSV, then opens the Gestion menu that both tests use through w, clic and tape. The first test
 * enters the club's identity through the banner's panel and checks what is written. It then
 * reaches the bank's import dialog. The second test removes the club list and checks that an empty
 * OK closes the panel and that numbers without a name keep it open. It also checks that a name
 * with numbers is kept while the identity file is not written and one transient message names the
 * missing list.
 */
#include "banks/_BANQUE.h"
#include "banks/archive_licencies.h"
#include "banks/extract_minute.h"
#include "banks/recup_donnees_GC.h"
#include "banks/tableau_recup_donnees.h"
#include "common/ValueFile.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "shell/identite_club.h"
#include "support/ArchiveZip.h"
#include "support/EcranTemporaire.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace fichier_PremierDemarrageTest {

// A fresh install: an empty data root, where the organizer has only copied
// the federation's two files into Gestion_Concours/.
class PremierDemarrageTest : public EcranTemporaire
{
protected:
    void SetUp() override
    {
        EcranTemporaire::SetUp();
        // Each line pairs a committee-and-club code with a name, ending in CRLF; 0840042 joins the
        // 084 and 0042 the first test records.
        ecritFichier(QStringLiteral("Gestion_Concours/Base.club"),
                     "0840042/PETANQUE CARPENTRAS\r\n0130007/BOULE D'AIX\r\n");
        // The year comes from today's date, so the row carries the current year whenever the test
        // runs.
        const QByteArray annee = QByteArray::number(QDate::currentDate().year());
        const QByteArray csv = "LICENCE,NOM,PRENOM,NAISSANCE,SEXE,CAT,COMITE,CLUB,NOMCLUB,NAT,ANNEEREPRISE\r\n"
                               "08400001,MARTIN,Paul,01/02/1980,M,SEN,084,0042,Pétanque Carpentras,FRA," + annee + "\r\n";
        ASSERT_TRUE(ecrit_archive_zip(chemin_BaseFFPJP_zip(), {{"BaseFFPJP.csv", csv}}));
        // The menu is built only after both files exist.
        m_menu = new Gestion();
        m_menu->commandement();
        laisse_passer();
    }
    void TearDown() override
    {
        ferme_les_ecrans();
        EcranTemporaire::TearDown();
    }

    template <typename T = QWidget>
    T *w(const QString &nom) const
    {
        // Returns null once the menu is destroyed, since the QPointer clears itself.
        return m_menu ? m_menu->findChild<T *>(nom) : nullptr;
    }
    void clic(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        laisse_passer();
    }
    // Types into the widget that has the keyboard focus, then Return.
    void tape(const QString &texte)
    {
        // Typing into whatever holds focus also makes each step depend on focus having moved, and
        // the ASSERT stops the test if nothing holds it.
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, texte);
        QTest::keyClick(focus, Qt::Key_Return);
        laisse_passer();
    }

    QPointer<Gestion> m_menu;
};

TEST_F(PremierDemarrageTest, theClubIsSetUpAndTheImportDialogReached)
{
    // The banner invites to enter the club's name.
    auto *banniere = w<QLabel>(QStringLiteral("banniere"));
    ASSERT_NE(banniere, nullptr);
    EXPECT_FALSE(banniere->text().trimmed().isEmpty());
    EXPECT_TRUE(banniere->isVisible());
    EXPECT_GT(banniere->width(), 100);
    clic(banniere);

    // The panel takes the keys at once: name, committee, club.
    auto *nom = w<QLineEdit>(QStringLiteral("entree_nom"));
    ASSERT_NE(nom, nullptr);
    ASSERT_TRUE(nom->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), nom);
    tape(QStringLiteral("Petanque Carpentras"));
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>(QStringLiteral("entree_comite")));
    // Typed as 84, the committee is recorded as 084 below.
    tape(QStringLiteral("84"));
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>(QStringLiteral("entree_club")));
    tape(QStringLiteral("0042"));
    laisse_passer();

    EXPECT_EQ(contenuFichier(identite_club::chemin_nom_logo()), QByteArray("Petanque Carpentras\n"));
    EXPECT_EQ(identite_club::voir_si_authentifie_a_FFPJP(),
              (QStringList{QStringLiteral("Petanque Carpentras"), QStringLiteral("084"), QStringLiteral("0042")}));
    // The banner shows the name behind one leading space.
    EXPECT_EQ(banniere->text(), QStringLiteral(" Petanque Carpentras"));
    // The numbers are recorded: the invitation to record them goes.
    EXPECT_FALSE(w(QStringLiteral("indication_codes"))->isVisible());

    // Banque > OUVRIR la BANQUE, then Récup Données > the import.
    w<QAction>(QStringLiteral("action_ouvrir_banque"))->trigger();
    laisse_passer();
    Tableur *banque = nullptr;
    // Any visible Tableur among the top-level windows is taken; if several are visible, the last
    // one found wins.
    for (QWidget *fenetre : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<Tableur *>(fenetre); t && t->isVisible())
            banque = t;
    ASSERT_NE(banque, nullptr);
    // The bank is given the federation program and a function that always answers true.
    banque->utilise_federation(programme_federation(), [] { return true; });
    auto *importer = banque->findChild<QAction *>(QStringLiteral("action_recup_premiere"));
    ASSERT_NE(importer, nullptr);
    EXPECT_EQ(importer->text(), textes_recup_donnees::ENTREE_GESTION_CONCOURS);
    importer->trigger();
    laisse_passer();
    ASSERT_NE(banque->tableau_recup_donnees(), nullptr);
    EXPECT_TRUE(banque->tableau_recup_donnees()->isVisible());
}

TEST_F(PremierDemarrageTest, withoutAnyClubListTheNameIsKeptAndTheMissingFileNamed)
{
    QFile::remove(cheminJoint(paths().gestionConcours(), QStringLiteral("Base.club")));
    clic(w<QLabel>(QStringLiteral("banniere")));

    // OK with nothing typed leaves the panel and writes nothing; numbers
    // without a name keep it open and write nothing.
    clic(w<QPushButton>(QStringLiteral("identite_OK")));
    // The panel is gone from the menu's children, not merely hidden.
    EXPECT_EQ(m_menu->findChild<QWidget *>(QStringLiteral("identite_club")), nullptr);
    clic(w<QLabel>(QStringLiteral("banniere")));
    w<QLineEdit>(QStringLiteral("entree_comite"))->setText(QStringLiteral("084"));
    clic(w<QPushButton>(QStringLiteral("identite_OK")));
    EXPECT_TRUE(w(QStringLiteral("identite_club"))->isVisible());
    // The failed attempt with numbers and no name left no name recorded.
    EXPECT_EQ(identite_club::lecture_nom_logo(), QString());

    w<QLineEdit>(QStringLiteral("entree_nom"))->setText(QStringLiteral("Boule Joyeuse"));
    w<QLineEdit>(QStringLiteral("entree_comite"))->setText(QStringLiteral("084"));
    w<QLineEdit>(QStringLiteral("entree_club"))->setText(QStringLiteral("0042"));
    QStringList messages;
    // Queued with a zero delay, so the lambda runs during the click's event processing and reads
    // the transient labels while they still exist.
    QTimer::singleShot(0, [&] {
        for (QLabel *l : m_menu->findChildren<QLabel *>(QStringLiteral("message_transitoire")))
            messages.append(l->text());
    });
    clic(w<QPushButton>(QStringLiteral("identite_OK")));
    EXPECT_EQ(identite_club::lecture_nom_logo(), QStringLiteral("Boule Joyeuse"));
    // Without Base.club, the name is written but the identity file is not.
    EXPECT_FALSE(QFile::exists(identite_club::chemin_identite()));
    EXPECT_EQ(messages, QStringList{identite_club::message_liste_clubs_absente()});
}

} // namespace fichier_PremierDemarrageTest
