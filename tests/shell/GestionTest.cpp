/*
 * Drives the main competitions menu (`Gestion`) as a user would, by clicking and typing into its
 * child widgets found by object name, and checks both what the screen shows and what reached the
 * disk. The fixture keeps one menu at a time: `ouvre()` destroys the previous menu and builds a
 * fresh one, so reopening is how a test shows that a change survives a restart. `laisse_passer`
 * runs after each action so that queued shows, hides and deletions have taken effect before
 * anything is checked. Slot checks compare the screen with the CLASSIQUE lists on disk in the same
 * call. Other tests cover deleting a competition, club identity entry, help panels, and the
 * reminder shown when the pointer is over a slot.
 */
#include "common/ValueFile.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "shell/creneaux.h"
#include "shell/identite_club.h"
#include "shell/suppression_concours.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"
#include "support/EffaceurRetif.h"
#include "support/EcranTemporaire.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

namespace fichier_GestionTest {

using namespace creneaux;

namespace {

// The fixture derives from `EcranTemporaire`, which provides the temporary data paths,
// `ecritFichier` and `laisse_passer`.
class GestionTest : public EcranTemporaire
{
protected:
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so a test that never opened a menu, or whose menu
        // was already destroyed, tears down the same way.
        delete m_menu.data();
        // Runs the events queued by the menu's destruction before the base class tears down the
        // screen and its files.
        laisse_passer();
        EcranTemporaire::TearDown();
    }

    // A new main menu, shown, in place of the previous one.
    Gestion *ouvre()
    {
        // Destroys the old menu before the new one is built, so two menus never exist together and
        // the new one has only the disk to start from.
        delete m_menu.data();
        laisse_passer();
        m_menu = new Gestion();
        // Shows the menu; the tests rely on it being visible as soon as this call returns.
        m_menu->commandement();
        return m_menu;
    }
    // Returns the last visible child with that object name, or the first one found if none is
    // visible, or null if there is none. For children [A hidden, B visible, C hidden], `trouve`
    // becomes A, then B, and stays B because C is hidden. Only the current menu's children are
    // searched.
    template <typename T = QWidget>
    T *w(const QString &nom) const
    {
        T *trouve = nullptr;
        for (T *enfant : m_menu->findChildren<T *>(nom))
            if (!trouve || enfant->isVisible())
                trouve = enfant;
        return trouve;
    }
    bool visible(const QString &nom) const
    {
        // Processes events first, so a show or hide triggered by the previous action is seen. A
        // missing widget counts as not visible.
        laisse_passer();
        QWidget *widget = w(nom);
        return widget && widget->isVisible();
    }
    void clic(const QString &nom)
    {
        QWidget *widget = w(nom);
        // An ASSERT inside a void helper ends only this helper, not the whole test; the streamed
        // name says which widget was missing.
        ASSERT_NE(widget, nullptr) << qPrintable(nom);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        laisse_passer();
    }
    void tape(const QString &nom, const QString &texte)
    {
        auto *entree = w<QLineEdit>(nom);
        ASSERT_NE(entree, nullptr) << qPrintable(nom);
        // The entry is emptied first, so the typed text replaces any text already there.
        entree->clear();
        QTest::keyClicks(entree, texte);
        // Return is what makes an entry check its text, for example accepting or refusing a date.
        QTest::keyClick(entree, Qt::Key_Return);
        laisse_passer();
    }
    QString texte(const QString &nom) const
    {
        if (auto *label = w<QLabel>(nom))
            return label->text();
        if (auto *entree = w<QLineEdit>(nom))
            return entree->text();
        // This marker makes a failed comparison show that the widget was missing, which an empty
        // string would hide.
        return QStringLiteral("<absent>");
    }
    // What the disk says of slot N (a missing list is its default).
    QString disque(const QString &fichier, int N) const
    {
        // N counts slots from 1, so slot 1 is index 0 of the list read for the CLASSIQUE model.
        return lecture_list_valeur(QStringLiteral("CLASSIQUE"), fichier).at(N - 1);
    }
    // Date and mark of slot N on screen and on disk.
    void attend_creneau(int N, const QString &date, const QString &marque)
    {
        // The screen and the disk are both checked, so a display that differs from the file also
        // fails.
        EXPECT_EQ(texte(QStringLiteral("date_%1").arg(N)), date);
        EXPECT_EQ(texte(QStringLiteral("case_%1").arg(N)), marque);
        EXPECT_EQ(disque(LIST_DATES, N), date);
        EXPECT_EQ(disque(LIST_CASE_A_COCHER, N), marque);
    }

    // The `QPointer` becomes null when the menu is destroyed, which keeps `delete m_menu.data()`
    // from deleting an already freed menu.
    QPointer<Gestion> m_menu;
};

} // namespace

TEST_F(GestionTest, firstStartPreparesFilesAndShowsFourSlots)
{
    // A file placed in the old card folder before the first start; the start is expected to copy
    // it into the `_copie` folder.
    ecritFichier(QStringLiteral("BANQUES CR/ancienne_photo.png"), "png");
    ouvre();
    EXPECT_TRUE(m_menu->isVisible());
    EXPECT_TRUE(m_menu->windowFlags() & Qt::FramelessWindowHint);
    // The first start creates the Marathon points file, the bristol images, the default identity
    // photo and the licence folder.
    const QString banques = cheminJoint(paths().donnees(), QStringLiteral("banquesCR"));
    EXPECT_TRUE(QFileInfo::exists(cheminJoint(banques, QStringLiteral("pt_marathon.pickle"))));
    for (const char *image : {"penguin165x212.png", "tgv.png", "blanc.png"})
        EXPECT_TRUE(QFileInfo::exists(cheminJoint(paths().bristol(), QLatin1String(image)))) << image;
    EXPECT_TRUE(QFileInfo::exists(cheminJoint(paths().photosIdentite(), QStringLiteral("penguin165x212.png"))));
    EXPECT_TRUE(QFileInfo(cheminJoint(paths().donnees(), QStringLiteral("dico_nom__licence_club_numcomite_numclub"))).isDir());
    // The card folder found at start was set aside once, and only once.
    const QString copie = paths().banquesCR() + QStringLiteral("_copie");
    EXPECT_TRUE(QFileInfo::exists(cheminJoint(copie, QStringLiteral("ancienne_photo.png"))));
    // A card photo in the old location, together with the removed copy, checks that the second
    // start does not set the folder aside again but still brings the photo into the identity
    // photos folder.
    ecritFichier(QStringLiteral("BANQUES CR/bristol_licence/identite_recto/0123456.png"), "png");
    QDir(copie).removeRecursively();
    ouvre();
    EXPECT_FALSE(QFileInfo::exists(copie));
    EXPECT_TRUE(QFileInfo::exists(cheminJoint(paths().photosIdentite(), QStringLiteral("0123456.png"))));

    // Four slots are shown, each with the blank date and no mark, and nothing is beyond slot 4.
    for (int N = 1; N <= 4; ++N)
        attend_creneau(N, date_vierge, QString());
    EXPECT_EQ(w(QStringLiteral("date_5")), nullptr);
    EXPECT_EQ(texte(QStringLiteral("entete_grille")), QStringLiteral("MODÈLE CLASSIQUE"));
    EXPECT_EQ(texte(QStringLiteral("version")), QStringLiteral("ZIdad du 2026 07 11"));
    // With no club name recorded, the hint about the codes stays hidden.
    EXPECT_FALSE(visible(QStringLiteral("indication_codes")));
}

TEST_F(GestionTest, slotIsMarkedDatedAndCleared)
{
    ouvre();
    clic(QStringLiteral("date_1"));
    EXPECT_FALSE(visible(QStringLiteral("saisie_date"))); // a blank slot opens no entry

    // Marking a blank slot dates it with today's date, both on screen and in the date list.
    clic(QStringLiteral("case_1"));
    attend_creneau(1, m_menu->date_du_jour(), MARQUE);

    clic(QStringLiteral("date_1"));
    ASSERT_TRUE(visible(QStringLiteral("saisie_date")));
    // "2/9/2021" is refused: the entry stays open and is emptied.
    tape(QStringLiteral("saisie_date"), QStringLiteral("2/9/2021"));
    EXPECT_TRUE(visible(QStringLiteral("saisie_date")));
    EXPECT_EQ(texte(QStringLiteral("saisie_date")), QString());
    // "02-09-2021" is accepted and is stored and shown as "02/09/2021".
    tape(QStringLiteral("saisie_date"), QStringLiteral("02-09-2021"));
    EXPECT_FALSE(visible(QStringLiteral("saisie_date")));
    attend_creneau(1, QStringLiteral("02/09/2021"), MARQUE);

    ouvre();
    attend_creneau(1, QStringLiteral("02/09/2021"), MARQUE);
    // A click on the grid's background closes an open entry.
    clic(QStringLiteral("date_1"));
    ASSERT_TRUE(visible(QStringLiteral("saisie_date")));
    // The point (3, 3) of the grid lies on its background rather than on a slot's widget.
    QTest::mouseClick(w(QStringLiteral("grille_creneaux")), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(visible(QStringLiteral("saisie_date")));

    clic(QStringLiteral("case_1"));
    attend_creneau(1, date_vierge, QString());
    ouvre();
    attend_creneau(1, date_vierge, QString());
}

TEST_F(GestionTest, competitionIsDeletedWithItsFolderOnlyOnceTheFolderIsGone)
{
    ouvre();
    clic(QStringLiteral("case_2"));
    // P is the CLASSIQUE competition 2 folder; the files written under it give the deletion
    // something to remove.
    const QString P = paths().concours(QStringLiteral("CLASSIQUE"), 2);
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/CLASSIQUE/concours2/INSCRIPTIONS.sql"), "x");
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/CLASSIQUE/concours2/A/A.sql"), "x");
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/CLASSIQUE/concours2/mode_etape.pickle"), "x");
    // Its printouts, and those of an earlier competition 2, listed first.
    const QString ses_pdf = nom_dossier_pdf(2, m_menu->date_du_jour());
    // The printouts folder of an earlier competition 2, which must survive the deletion.
    const QString anciens_pdf = QStringLiteral("Concours 2 du 01-01-2020");
    for (const QString &dossier : {ses_pdf, anciens_pdf})
        ecritFichier(QStringLiteral("BANQUE_PDF/%1/inscriptions.pdf").arg(dossier), "%PDF");

    // "Annuler" changes nothing.
    clic(QStringLiteral("case_2"));
    ASSERT_TRUE(visible(QStringLiteral("dialogue_suppression")));
    clic(QStringLiteral("suppression_Annuler"));
    EXPECT_FALSE(visible(QStringLiteral("dialogue_suppression")));
    EXPECT_TRUE(QFileInfo::exists(cheminJoint(P, QStringLiteral("A/A.sql"))));
    attend_creneau(2, m_menu->date_du_jour(), MARQUE);

    // A file that stays: the organizer is told and the slot is unchanged.
    const EffaceurRetif retif;
    // Replaces the deleter the menu uses; while `retif` is set, deletion fails and the error panel
    // appears.
    m_menu->setEffaceur(&retif);
    clic(QStringLiteral("case_2"));
    clic(QStringLiteral("suppression_OK"));
    EXPECT_TRUE(visible(QStringLiteral("message_erreur")));
    EXPECT_TRUE(QFileInfo::exists(cheminJoint(P, QStringLiteral("A/A.sql"))));
    attend_creneau(2, m_menu->date_du_jour(), MARQUE);
    // A click on the error panel closes it.
    clic(QStringLiteral("message_erreur"));
    EXPECT_FALSE(visible(QStringLiteral("message_erreur")));

    m_menu->setEffaceur(nullptr);
    clic(QStringLiteral("case_2"));
    clic(QStringLiteral("suppression_OK"));
    EXPECT_FALSE(visible(QStringLiteral("dialogue_suppression")));
    EXPECT_FALSE(QFileInfo::exists(P));
    // Only the printouts folder named for this competition and its date goes; the earlier
    // competition 2's folder stays.
    EXPECT_EQ(QDir(paths().pdf()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{anciens_pdf});
    attend_creneau(2, date_vierge, QString());
    ouvre();
    attend_creneau(2, date_vierge, QString());
}

// GO after looks that failed: the club's name that could not be read leaves
// the printouts' name as it is, and a refused opening names its competition
// once.
TEST_F(GestionTest, goWritesNothingFromAFailedLookAndNamesTheCompetitionOnce)
{
    // Records a printouts' name first, so the test can check that the failed read leaves it
    // unchanged.
    mode_etape::enregistre_logo(QStringLiteral("Ancien Club"));
    // A FIFO in place of the club-name file makes reading that file fail; `mkfifo` returns 0 on
    // success.
    ASSERT_EQ(::mkfifo(QFile::encodeName(identite_club::chemin_nom_logo()).constData(), 0600), 0);
    const QString P = paths().concours(QStringLiteral("CLASSIQUE"), 2);
    ASSERT_TRUE(QDir().mkpath(P));
    // A FIFO in place of the competition's mode_etape file makes opening that competition fail as
    // well.
    ASSERT_EQ(::mkfifo(QFile::encodeName(mode_etape::chemin_mode_etape(P)).constData(), 0600), 0);
    ouvre();
    m_menu->suite_GO_pour_suite_concours(2);
    EXPECT_EQ(mode_etape::lecture_logo(), QStringLiteral("Ancien Club"));
    const auto *panneau = m_menu->findChild<QWidget *>(QStringLiteral("message_erreur"));
    ASSERT_NE(panneau, nullptr);
    QString dit;
    // Collects every label of the error panel into one string, each label followed by a space.
    for (const QLabel *l : panneau->findChildren<QLabel *>())
        dit += l->text() + QLatin1Char(' ');
    EXPECT_TRUE(dit.startsWith("Concours n° 2 (CLASSIQUE) : ")) << dit.toStdString();
    // Checks that the competition is named only once, even though two reads failed.
    EXPECT_EQ(dit.count("Concours n° 2 (CLASSIQUE)"), 1) << dit.toStdString();
}

TEST_F(GestionTest, clubIdentityIsEnteredCheckedAndCorrected)
{
    // The stored name carries surrounding spaces and a newline.
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/nom_logo.txt"), "  Club Test  \n");
    // Each line holds a seven-digit committee and club code, a slash, and a name.
    ecritFichier(QStringLiteral("programme/Base_club.txt"), "0130123/PETANQUE TEST\n0840007/BOULE AUTRE\n");
    // Reads the identity record back from disk each time it is called.
    const auto enregistre = [] { return identite_club::voir_si_authentifie_a_FFPJP(); };
    ouvre();
    // The banner shows the name with its trailing spaces and one more leading space than the file.
    EXPECT_EQ(texte(QStringLiteral("banniere")), QStringLiteral("   Club Test  "));
    EXPECT_TRUE(visible(QStringLiteral("indication_codes")));

    clic(QStringLiteral("banniere"));
    ASSERT_TRUE(visible(QStringLiteral("identite_club")));
    // The name is known: the keys go to the committee at once.
    EXPECT_EQ(texte(QStringLiteral("entree_nom")), QStringLiteral("Club Test"));
    EXPECT_EQ(QApplication::focusWidget(), w(QStringLiteral("entree_comite")));
    // "13" is padded to "013" when Return is pressed.
    tape(QStringLiteral("entree_comite"), QStringLiteral("13"));
    EXPECT_EQ(texte(QStringLiteral("entree_comite")), QStringLiteral("013"));
    // Return on the club number checks the pair 013/0123 against the list, records it and closes
    // the panel.
    tape(QStringLiteral("entree_club"), QStringLiteral("0123"));
    EXPECT_FALSE(visible(QStringLiteral("identite_club")));
    EXPECT_EQ(enregistre(), (QStringList{QStringLiteral("Club Test"), QStringLiteral("013"), QStringLiteral("0123")}));
    // Once codes are recorded, the hint is hidden.
    EXPECT_FALSE(visible(QStringLiteral("indication_codes")));

    // A pair not in the list writes nothing.
    clic(QStringLiteral("banniere"));
    EXPECT_EQ(texte(QStringLiteral("entree_comite")), QStringLiteral("013"));
    EXPECT_EQ(texte(QStringLiteral("entree_club")), QStringLiteral("0123"));
    // 013/0007 is not in the list (0840007 is), so the panel closes without changing the record.
    tape(QStringLiteral("entree_club"), QStringLiteral("0007"));
    EXPECT_FALSE(visible(QStringLiteral("identite_club")));
    EXPECT_EQ(enregistre().at(2), QStringLiteral("0123"));

    // An unknown committee is refused and emptied; the panel stays.
    clic(QStringLiteral("banniere"));
    // Committee 099 is absent from the list.
    tape(QStringLiteral("entree_comite"), QStringLiteral("099"));
    EXPECT_EQ(texte(QStringLiteral("entree_comite")), QString());
    EXPECT_TRUE(visible(QStringLiteral("identite_club")));
    tape(QStringLiteral("entree_comite"), QStringLiteral("084"));
    // Setting the text without Return leaves the check to the OK button.
    w<QLineEdit>(QStringLiteral("entree_club"))->setText(QStringLiteral("0007"));
    clic(QStringLiteral("identite_OK"));
    EXPECT_FALSE(visible(QStringLiteral("identite_club")));
    EXPECT_EQ(enregistre(), (QStringList{QStringLiteral("Club Test"), QStringLiteral("084"), QStringLiteral("0007")}));

    // After a restart, the panel shows the last recorded pair.
    ouvre();
    clic(QStringLiteral("banniere"));
    EXPECT_EQ(texte(QStringLiteral("entree_comite")), QStringLiteral("084"));
    EXPECT_EQ(texte(QStringLiteral("entree_club")), QStringLiteral("0007"));
}

TEST_F(GestionTest, helpPanelsOneAtATimeClosedByAClick)
{
    ouvre();
    // The help actions are triggered directly rather than through a click.
    w<QAction>(QStringLiteral("action_aide_globale"))->trigger();
    ASSERT_TRUE(visible(QStringLiteral("panneau_aide")));
    w<QAction>(QStringLiteral("action_aide_nom_club"))->trigger();
    // Lets the first panel's removal be processed before the children are counted.
    laisse_passer();
    // A second help replaces the first instead of adding a panel.
    ASSERT_EQ(m_menu->findChildren<QWidget *>(QStringLiteral("panneau_aide")).size(), 1);
    clic(QStringLiteral("panneau_aide"));
    EXPECT_FALSE(visible(QStringLiteral("panneau_aide")));

    // The identity panel's "Aide" shows the club-name help.
    clic(QStringLiteral("banniere"));
    clic(QStringLiteral("identite_Aide"));
    EXPECT_TRUE(visible(QStringLiteral("panneau_aide")));
}

TEST_F(GestionTest, pointerOverASlotShowsItsDefinition)
{
    const QString P = paths().concours(QStringLiteral("CLASSIQUE"), 3);
    // The defaults are saved with three fields replaced, for competition 3.
    QCborMap definitions = definitions_concours::definitions_par_defaut();
    definitions[QStringLiteral("composition")] = QStringLiteral("Mêlées");
    definitions[QStringLiteral("formation")] = QStringLiteral("Doublettes");
    definitions[QStringLiteral("deroulement")] = QStringLiteral("Marathon");
    definitions_concours::enregistre_definitions(P, definitions);
    ouvre();
    QWidget *concours = w(QStringLiteral("concours_3"));
    QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(concours, &entree);
    ASSERT_TRUE(visible(QStringLiteral("rappel_definition")));
    // Set on as many lines as the screen needs.
    EXPECT_EQ(texte(QStringLiteral("rappel_definition")).replace(u'\n', u' '), QStringLiteral("Mêlées, Doublettes, Marathon"));
    QEvent sortie(QEvent::Leave);
    // Leaving the slot hides the reminder.
    QCoreApplication::sendEvent(concours, &sortie);
    EXPECT_FALSE(visible(QStringLiteral("rappel_definition")));

    // Entering a date widget shows no reminder; in this test, only the `concours_3` widget shows
    // one.
    QCoreApplication::sendEvent(w(QStringLiteral("date_1")), &entree);
    EXPECT_FALSE(visible(QStringLiteral("rappel_definition")));
}

} // namespace fichier_GestionTest
