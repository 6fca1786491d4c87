#include "banks/_BANQUE.h"
#include "banks/fichiers_banque.h"
#include "banks/grille_banque.h"
#include "banks/index_noms.h"
#include "banks/saisie_adherent.h"
#include "common/Pause.h"
#include "common/ValueFile.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "shell/identite_club.h"
#include "support/RacineTemporaire.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

const QString ANNEE = QString::number(QDate::currentDate().year());

void laisse_passer()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

lineAdherent joueur(const QString &nom, const QString &prenom, const QString &club = QStringLiteral("BOULE D'OR"),
                    const QString &annee = QStringLiteral("2024"))
{
    lineAdherent l = nouvelle_lineAdherent();
    l.met(champ_adherent::nom, nom);
    l.met(champ_adherent::prenom, prenom);
    l.met(champ_adherent::Sexe, QStringLiteral("M"));
    l.met(champ_adherent::TouP, QStringLiteral("T"));
    l.met(champ_adherent::Nom_Club, club);
    l.met(champ_adherent::Reprise, annee);
    l.met(champ_adherent::coul_case, QStringLiteral("ivory"));
    l.met(champ_adherent::fg_case_reprise, QStringLiteral("grey20"));
    return l;
}

// `n` players NOM000 … in an order other than the names'.
banque_adherents banque_de(int n)
{
    banque_adherents banque;
    for (int i = n - 1; i >= 0; --i)
        banque.append(joueur(QStringLiteral("NOM%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("PRENOM")));
    return banque;
}

class TableurTest : public RacineTemporaire
{
protected:
    void SetUp() override
    {
        RacineTemporaire::SetUp();
        Paths::current().prepareProgramme();
        ecritFichier(QStringLiteral("Donnees_ruvorUZ/nom_logo.txt"), "Pétanque Club\n");
        m_echelle = Pause::echelle();
        Pause::setEchelle(0);
    }
    void TearDown() override
    {
        QList<QPointer<QWidget>> ecrans;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<Ecran *>(w))
                ecrans.append(w);
        for (const QPointer<QWidget> &w : ecrans)
            delete w.data();
        laisse_passer();
        Pause::setEchelle(m_echelle);
        RacineTemporaire::TearDown();
    }

    Tableur *ouvre()
    {
        m_tableur = new Tableur(QStringLiteral("Autre nom"));
        m_tableur->commandement();
        laisse_passer();
        return m_tableur;
    }
    GrilleBanque *grille() const { return m_tableur->grille(); }
    QString cellule(int r, int c) const { return grille()->cellule(r, c).texte; }
    // Types `texte` in the entry field in place of what it holds, then Return.
    void saisit(const QString &texte)
    {
        QLineEdit *WN = m_tableur->WN();
        WN->clear();
        for (const QChar c : texte) {
            // Qt Test knows the keys of ASCII characters only.
            if (c.unicode() < 128) {
                QTest::keyClick(WN, char(c.unicode()));
                continue;
            }
            QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(WN, &appui);
        }
        QTest::keyClick(WN, Qt::Key_Return);
    }
    // Return on what the entry field holds.
    void valide() { QTest::keyClick(m_tableur->WN(), Qt::Key_Return); }
    void declenche(const QString &action)
    {
        auto *a = m_tableur->findChild<QAction *>(action);
        ASSERT_NE(a, nullptr) << qPrintable(action);
        a->trigger();
        laisse_passer();
    }
    template <typename T = QWidget>
    T *visible(QWidget *dans, const QString &nom) const
    {
        for (T *w : dans->findChildren<T *>(nom))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    void clic(QWidget *w)
    {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        laisse_passer();
    }
    void ferme()
    {
        clic(m_tableur->findChild<QToolButton *>(QStringLiteral("bouton_Fermer")));
        EXPECT_TRUE(m_tableur.isNull());
    }
    void molette(int crans)
    {
        const QPoint dedans = grille()->rect_cellule(3, 1).center();
        QWheelEvent event(dedans, grille()->mapToGlobal(dedans), QPoint(), QPoint(0, -120 * crans), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(grille(), &event);
    }
    void survole(int r, int c)
    {
        QTest::mouseMove(grille(), grille()->rect_cellule(r, c).center());
        laisse_passer();
    }
    // Name, first name and player code of every line in the local index.
    QStringList index_local() const
    {
        QStringList lignes;
        for (const QFileInfo &f : QDir(dossier_index(QStringLiteral("locale"))).entryInfoList(QDir::Files))
            for (const QByteArray &ligne : contenuFichier(f.filePath()).split('\n'))
                if (!ligne.trimmed().isEmpty())
                    lignes.append(f.fileName() + QLatin1Char(':') + QString::fromLatin1(ligne.trimmed()));
        return lignes;
    }

    QPointer<Tableur> m_tableur;
    double m_echelle = 1;
};

} // namespace

TEST_F(TableurTest, newPlayerTypedColumnByColumnIsTheOnlyOneSavedIndexedAndLookedUp)
{
    ouvre();
    EXPECT_TRUE(m_tableur->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(m_tableur->findChild<QLabel *>(QStringLiteral("banniere"))->text(), QStringLiteral(" Pétanque Club"));
    EXPECT_EQ(m_tableur->findChild<QLabel *>(QStringLiteral("titre"))->text(),
              QStringLiteral("ADHÉRENTS DU CLUB ET VISITEURS (BANQUE LOCALE)"));
    // An empty bank: the entry row is row 1, rank 1 on light blue.
    EXPECT_EQ(m_tableur->rangee_WN(), 0);
    EXPECT_EQ(m_tableur->colonne_WN(), 1);
    EXPECT_EQ(grille()->cellule(0, 0), (grille_adherents::CaseGrille{"1", "lightblue", "grey20"}));
    EXPECT_TRUE(m_tableur->WN()->hasFocus() || !m_tableur->isActiveWindow());

    // Keys give capitals; each Return moves on.
    const QList<std::pair<QString, int>> pas = {{"dupont", 2}, {"léa", 3}, {"01012000", 4}, {"m", 5}, {"t", 7}, {"", 8},
                                                {"", 9}};
    for (const auto &[texte, colonne] : pas) {
        saisit(texte);
        EXPECT_EQ(m_tableur->colonne_WN(), colonne) << qPrintable(texte);
    }
    EXPECT_EQ(grille()->textes_rangee(0).mid(1, 6),
              QStringList({"DUPONT", "LÉA", "01/01/2000", "M", "T", " PÉTANQUE CLUB"}));
    // Column 9 left empty: the card year is offered, in the field and its cell.
    saisit(QString());
    EXPECT_EQ(m_tableur->colonne_WN(), 10);
    EXPECT_EQ(m_tableur->WN()->text(), ANNEE);
    EXPECT_EQ(cellule(0, 10), ANNEE);
    valide();

    lineAdherent attendu = nouvelle_lineAdherent();
    const QStringList champs{"1",  "DUPONT", "LÉA", "01/01/2000", "M", "T", " PÉTANQUE CLUB", "", "", "", ANNEE, ""};
    for (int c = 0; c < champs.size(); ++c)
        attendu.met(c, champs.at(c));
    attendu.met(champ_adherent::coul_case, "ivory");
    attendu.met(champ_adherent::fg_case_reprise, "grey20");
    attendu.met(champ_adherent::LicenceCR, "032000DUPOLÉA");
    ASSERT_EQ(lecture_bk_locale(), banque_adherents{attendu});
    EXPECT_EQ(cellule(0, 1), QStringLiteral("DUPONT"));
    EXPECT_EQ(m_tableur->rangee_WN(), 1);
    EXPECT_EQ(m_tableur->colonne_WN(), 1);
    EXPECT_EQ(cellule(1, 0), QStringLiteral("2"));
    EXPECT_TRUE(QFileInfo::exists(saisie_adherent::chemin_fiche_joueur(attendu)));

    // The same name and first name, typed otherwise: refused with the message.
    saisit("Dupont ");
    saisit(" lea");
    EXPECT_EQ(m_tableur->colonne_WN(), 3);
    saisit("01012000");
    // A wrong date leaves the row as it was.
    saisit("1/1/2000");
    EXPECT_EQ(m_tableur->colonne_WN(), 4);
    EXPECT_EQ(m_tableur->WN()->text(), QStringLiteral("1/1/2000"));
    EXPECT_EQ(cellule(1, 3), QStringLiteral("01/01/2000"));
    saisit("f");
    saisit("p");
    EXPECT_EQ(m_tableur->colonne_WN(), 7);
    // Back to column 1 by a scroll of the grid; the typed cells stay.
    m_tableur->derouler_grille_adherents(0);
    EXPECT_EQ(m_tableur->colonne_WN(), 1);
    EXPECT_EQ(cellule(1, 3), QStringLiteral("01/01/2000"));
    saisit("DUPONT");
    saisit("LÉA");
    EXPECT_EQ(m_tableur->colonne_WN(), 2);
    EXPECT_EQ(m_tableur->WN()->text(), QStringLiteral("LÉA"));
    auto *message = visible<QLabel>(m_tableur, QStringLiteral("label_deja_inscrit"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral(" Nom + Prénom déjà inscrit ligne 1 "));
    EXPECT_EQ(message->pos(), grille()->mapTo(m_tableur, grille()->rect_cellule(1, 1).topLeft()) + QPoint(64, 24));
    // The blinking ends by closing the message.
    for (int i = 0; i < 20; ++i)
        laisse_passer();
    EXPECT_EQ(visible<QLabel>(m_tableur, QStringLiteral("label_deja_inscrit")), nullptr);

    // CLUB auto off: the club must be typed.
    m_tableur->derouler_grille_adherents(0);
    declenche("action_clubauto_NO");
    EXPECT_FALSE(m_tableur->clubauto());
    saisit("MARTIN");
    saisit("PAUL");
    saisit("");
    saisit("M");
    saisit("");
    EXPECT_EQ(m_tableur->colonne_WN(), 6);
    saisit("  ");
    EXPECT_EQ(m_tableur->colonne_WN(), 6);

    // Nothing more was saved: close, reopen.
    ferme();
    ouvre();
    ASSERT_EQ(m_tableur->list_inscrits().size(), 1);
    EXPECT_EQ(cellule(0, 1), QStringLiteral("DUPONT"));
    EXPECT_EQ(cellule(1, 0), QStringLiteral("2"));
    EXPECT_TRUE(m_tableur->clubauto());
    ferme();
    ASSERT_EQ(lecture_bk_locale().size(), 1);
    const dico_adherents noms = lecture_dico_nom_prenom__lineIns_bk_locale();
    EXPECT_EQ(noms.keys(), QStringList{"DUPONT LÉA"});
    EXPECT_EQ(noms.value("DUPONT LÉA").valeur(champ_adherent::LicenceCR), QStringLiteral("032000DUPOLÉA"));
    EXPECT_EQ(index_local(), QStringList{QStringLiteral("D.txt:DUPONT*L\xc9" "A*01/01/2000*M*T* P\xc9TANQUE CLUB****%1**"
                                                        "********ivory*grey20*032000DUPOL\xc9" "A").arg(ANNEE)});
}

TEST_F(TableurTest, shortcutCompletesTheLineEarlyAndTheRedrawFillsTheCardYear)
{
    ouvre();
    EXPECT_EQ(m_tableur->findChild<QLabel *>(QStringLiteral("indicateur_raccourci"))->text(), QStringLiteral("NO"));
    declenche("action_raccourci_OK");
    EXPECT_EQ(m_tableur->findChild<QLabel *>(QStringLiteral("indicateur_raccourci"))->text(), QStringLiteral("OK"));
    for (const char *texte : {"NY", "ANA", "", "F", "P"})
        saisit(texte);
    // CLUB auto on: complete after T/P with the club, the card year from the redraw.
    ASSERT_EQ(m_tableur->list_inscrits().size(), 1);
    EXPECT_EQ(m_tableur->list_inscrits().at(0).valeur(champ_adherent::Nom_Club), QStringLiteral(" PÉTANQUE CLUB"));
    // Drawn empty, then set to the proposed year by the same redraw and saved.
    EXPECT_EQ(cellule(0, 10), QString());
    EXPECT_EQ(lecture_bk_locale().at(0).valeur(champ_adherent::Reprise), ANNEE);

    // CLUB auto off: complete after the club with the proposed year, which
    // follows the last year accepted.
    declenche("action_clubauto_NO");
    declenche("action_raccourci_NO");
    for (const char *texte : {"AB", "CD", "", "M", "", "X", "", "", "", "2019"})
        saisit(texte);
    EXPECT_EQ(m_tableur->dtDatetime(), QStringLiteral("2019"));
    declenche("action_raccourci_OK");
    for (const char *texte : {"EF", "GH", "", "M", "", "CLUB Y"})
        saisit(texte);
    ASSERT_EQ(m_tableur->list_inscrits().size(), 3);
    EXPECT_EQ(m_tableur->list_inscrits().at(2).valeur(champ_adherent::Reprise), QStringLiteral("2019"));
    EXPECT_EQ(m_tableur->list_inscrits().at(2).valeur(champ_adherent::Nom_Club), QStringLiteral("CLUB Y"));
    EXPECT_EQ(m_tableur->rangee_WN(), 3);
}

TEST_F(TableurTest, aLongBankOpensSortedOnItsLastPageAndScrolls)
{
    banque_adherents banque = banque_de(40);
    banque[26].met(champ_adherent::Imprim_licence, "✓"); // NOM013
    enregistre_bk_locale(banque);
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/banquesCR/modele_feuille_licence.txt"), "A5_2");
    ouvre();
    // Sorted by name: the last page shows ranks 27 to 40, the entry row 41.
    EXPECT_EQ(cellule(0, 0), QStringLiteral("27"));
    EXPECT_EQ(cellule(0, 1), QStringLiteral("NOM026"));
    EXPECT_EQ(cellule(13, 0), QStringLiteral("40"));
    EXPECT_EQ(grille()->cellule(14, 0), (grille_adherents::CaseGrille{"41", "lightblue", "grey20"}));
    EXPECT_EQ(m_tableur->rangee_WN(), 14);
    EXPECT_EQ(m_tableur->calcul_nrst0(), 26);

    // A notch away from the user shows one line higher; the end stops the view.
    molette(-1);
    EXPECT_EQ(m_tableur->calcul_nrst0(), 25);
    EXPECT_EQ(cellule(0, 1), QStringLiteral("NOM025"));
    molette(3);
    EXPECT_EQ(m_tableur->calcul_nrst0(), 26);
    // The scroll bar moves the view by pages.
    auto *S = m_tableur->findChild<QScrollBar *>(QStringLiteral("scrollbar_S"));
    S->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(m_tableur->calcul_nrst0(), 12);
    EXPECT_EQ(cellule(0, 0), QStringLiteral("13"));
    EXPECT_EQ(cellule(14, 0), QStringLiteral("41"));
    molette(1);
    EXPECT_EQ(m_tableur->calcul_nrst0(), 13);
    S->setValue(0);
    EXPECT_EQ(cellule(0, 1), QStringLiteral("NOM000"));

    // With the paper model A5_2, an empty card mark offers direct printing.
    // (The test screen is too narrow for the pointer to reach column 11.)
    auto *indication = m_tableur->findChild<QLabel *>(QStringLiteral("indication_impression"));
    Q_EMIT grille()->entree_cellule(12, grille_adherents::COLONNE_MARQUE);
    EXPECT_TRUE(indication->isVisible());
    EXPECT_EQ(indication->pos(), grille()->mapTo(m_tableur, grille()->rect_cellule(12, 11).topLeft()) + QPoint(-222, 5));
    Q_EMIT grille()->sortie_cellule(12, grille_adherents::COLONNE_MARQUE);
    Q_EMIT grille()->entree_cellule(13, grille_adherents::COLONNE_MARQUE);
    EXPECT_FALSE(indication->isVisible());
    Q_EMIT grille()->sortie_cellule(13, grille_adherents::COLONNE_MARQUE);

    // Hovering lights the row under the pointer, then gives back its colour.
    survole(2, 3);
    EXPECT_EQ(grille()->rangee_balayee(), 2);
    survole(14, 3);
    EXPECT_EQ(grille()->rangee_balayee(), -1);
    QTest::mouseMove(m_tableur, QPoint(2, m_tableur->height() - 2));
    laisse_passer();
    EXPECT_EQ(grille()->rangee_balayee(), -1);
}

TEST_F(TableurTest, redrawCleansRolesZerosAndEmptyCardYearsAndSavesThem)
{
    banque_adherents banque = banque_de(3);
    banque[0].met(champ_adherent::TouP, "X");
    banque[1].met(champ_adherent::TouP, "=");
    banque[1].met(champ_adherent::Licence, "00000000");
    banque[1].met(champ_adherent::Num_comite, "000");
    banque[2].met(champ_adherent::Reprise, "");
    enregistre_bk_locale(banque);
    ouvre();
    const banque_adherents lue = lecture_bk_locale();
    ASSERT_EQ(lue.size(), 3);
    // NOM002 (role X), NOM001 (zeros), NOM000 (no card year), sorted by name.
    EXPECT_EQ(lue.at(2).valeur(champ_adherent::TouP), QString());
    EXPECT_EQ(lue.at(1).valeur(champ_adherent::TouP), QStringLiteral("="));
    EXPECT_EQ(lue.at(1).valeur(champ_adherent::Licence), QString());
    EXPECT_EQ(lue.at(1).valeur(champ_adherent::Num_comite), QString());
    EXPECT_EQ(lue.at(0).valeur(champ_adherent::Reprise), ANNEE);
    EXPECT_EQ(cellule(1, 7), QString());
    EXPECT_EQ(lue.at(0).entier(champ_adherent::rang), 1);
}

TEST_F(TableurTest, clearingEmptiesTheBankItsIndexAndTheGrid)
{
    enregistre_bk_locale(banque_de(20));
    ouvre();
    saisit("DEMI");
    declenche("action_raz_OK");
    EXPECT_TRUE(lecture_bk_locale().isEmpty());
    EXPECT_TRUE(index_local().isEmpty());
    EXPECT_EQ(grille()->cellule(0, 0), (grille_adherents::CaseGrille{"1", "lightblue", "grey20"}));
    for (int r = 1; r < grille_adherents::NB_RANGEES; ++r)
        EXPECT_EQ(grille()->textes_rangee(r), QStringList(grille_adherents::NB_COLONNES)) << r;
    EXPECT_EQ(m_tableur->rangee_WN(), 0);
    EXPECT_EQ(m_tableur->colonne_WN(), 1);
    EXPECT_EQ(m_tableur->WN()->text(), QString());
    ferme();
    EXPECT_TRUE(lecture_dico_nom_prenom__lineIns_bk_locale().isEmpty());
}

TEST_F(TableurTest, failedSaveIsShownAndAnUnreadableBankIsNeverOverwritten)
{
    ouvre();
    // A folder where the bank file goes: its save fails.
    QDir().mkpath(chemin_bk_locale());
    for (const char *texte : {"NY", "ANA", "", "F", "P", "", "", ""})
        saisit(texte);
    valide();
    EXPECT_NE(visible<QWidget>(m_tableur, QStringLiteral("message_erreur")), nullptr);
    // The grid goes back to the stored bank: the line is not taken.
    EXPECT_TRUE(m_tableur->list_inscrits().isEmpty());
    EXPECT_EQ(m_tableur->rangee_WN(), 0);
    ferme();
    QDir(chemin_bk_locale()).removeRecursively();

    const QString chemin = ecritFichier(QStringLiteral("Donnees_ruvorUZ/banquesCR/bk_locale_CR.pickle"), "\x82\x83");
    const QByteArray table_des_noms = contenuFichier(chemin_dico_nom_prenom__lineIns_bk_locale());
    ouvre();
    EXPECT_NE(visible<QWidget>(m_tableur, QStringLiteral("message_erreur")), nullptr);
    EXPECT_TRUE(m_tableur->list_inscrits().isEmpty());
    for (const char *texte : {"NY", "ANA", "", "F", "P", "", "", ""})
        saisit(texte);
    valide();
    ferme();
    EXPECT_EQ(contenuFichier(chemin), QByteArray("\x82\x83"));
    EXPECT_EQ(contenuFichier(chemin_dico_nom_prenom__lineIns_bk_locale()), table_des_noms);
}

TEST_F(TableurTest, letterSizeRebuildsTheWindowWithItsSwitchesBackToTheirDefaults)
{
    enregistre_bk_locale(banque_de(2));
    ouvre();
    EXPECT_EQ(m_tableur->dim_lettre(), 10); // the test screen is narrower than 1536 pixels
    EXPECT_EQ(m_tableur->findChild<QToolButton *>(QStringLiteral("bouton_Dim_lettres")), nullptr);
    declenche("action_clubauto_NO");
    m_tableur->raffraichit_avec_dim_caractere(10);
    laisse_passer();
    ASSERT_FALSE(m_tableur.isNull());
    EXPECT_FALSE(QFileInfo::exists(chemin_dico_nom_prenom__lineIns_bk_locale()));

    m_tableur->raffraichit_avec_dim_caractere(12);
    laisse_passer();
    EXPECT_TRUE(m_tableur.isNull());
    EXPECT_EQ(lecture_dico_nom_prenom__lineIns_bk_locale().size(), 2);
    Tableur *nouvelle = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<Tableur *>(w); t && t->isVisible())
            nouvelle = t;
    ASSERT_NE(nouvelle, nullptr);
    EXPECT_TRUE(nouvelle->clubauto());
    EXPECT_FALSE(nouvelle->racourci_clavier());
}

TEST_F(TableurTest, helpPagesOneAtATimeClosedByAClick)
{
    ouvre();
    declenche("action_clubauto_Aide");
    auto *page = visible<QWidget>(m_tableur, QStringLiteral("fr_aide"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->y(), 57);
    EXPECT_EQ(page->x(), m_tableur->findChild<QToolButton *>(QStringLiteral("bouton_CLUB_auto"))->mapTo(m_tableur, QPoint()).x());
    QStringList textes;
    for (QLabel *l : page->findChildren<QLabel *>())
        textes.append(l->text());
    EXPECT_EQ(textes.first(), QStringLiteral("CLUB auto permet"));
    EXPECT_EQ(textes.last(), QStringLiteral("Clic pour fermer"));

    declenche("action_raccourci_Aide");
    laisse_passer();
    QList<QWidget *> pages;
    for (QWidget *w : m_tableur->findChildren<QWidget *>(QStringLiteral("fr_aide")))
        if (w->isVisible())
            pages.append(w);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first()->findChildren<QLabel *>().first()->text(), QStringLiteral(" Raccourci Saisie"));
    clic(pages.first());
    EXPECT_EQ(visible<QWidget>(m_tableur, QStringLiteral("fr_aide")), nullptr);
    // A click in the entry field closes what is open.
    declenche("action_clubauto_Aide");
    ASSERT_NE(visible<QWidget>(m_tableur, QStringLiteral("fr_aide")), nullptr);
    clic(m_tableur->WN());
    EXPECT_EQ(visible<QWidget>(m_tableur, QStringLiteral("fr_aide")), nullptr);
}

TEST_F(TableurTest, bankLiesOverTheMainMenuWhichComesBackWhenItCloses)
{
    auto *menu = new Gestion();
    menu->commandement();
    QPointer<Gestion> premier(menu);
    auto *ouvrir = menu->findChild<QAction *>(QStringLiteral("action_ouvrir_banque"));
    ASSERT_NE(ouvrir, nullptr);
    ouvrir->trigger();
    laisse_passer();
    ASSERT_FALSE(premier.isNull());
    EXPECT_TRUE(premier->isVisible());
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<Tableur *>(w); t && t->isVisible())
            m_tableur = t;
    ASSERT_FALSE(m_tableur.isNull());
    ferme();
    int menus = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<Gestion *>(w) && w->isVisible())
            ++menus;
    EXPECT_EQ(menus, 1);
    EXPECT_FALSE(premier.isNull());
    EXPECT_TRUE(premier->isVisible());
}
