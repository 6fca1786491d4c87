#include "banks/Incompatibles.h"
#include "banks/_BANQUE.h"
#include "banks/caracteres_banque.h"
#include "banks/fichiers_banque.h"
#include "banks/grille_banque.h"
#include "banks/index_noms.h"
#include "banks/mise_en_ordre.h"
#include "banks/recup_donnees_GC.h"
#include "banks/BanqueCR_Excel.h"
#include "banks/cartes_membre.h"
#include "banks/codage_pour_licence_CR.h"
#include "banks/photos_identite.h"
#include "banks/reprise_banques.h"
#include "common/Confirmation.h"
#include "common/FichierAtomique.h"
#include "common/MessageVu.h"
#include "common/Messages.h"
#include "common/Ouvreur.h"
#include "formation/calcul_formation_melees_simple.h"
#include "banks/saisie_adherent.h"
#include "common/Pause.h"
#include "common/ValueFile.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "shell/identite_club.h"
#include "support/EcranTemporaire.h"
#include "support/EnfantArrete.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <cerrno>
#include <functional>
#include <signal.h>
#include <unistd.h>

namespace fichier_TableurTest {

namespace {

const QString ANNEE = QString::number(QDate::currentDate().year());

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
        ferme_les_ecrans();
        Pause::setEchelle(m_echelle);
        // The hooks a case set, though an assertion ended it early.
        Confirmation::installeReponse(nullptr);
        Ouvreur::installeEnregistreur(nullptr);
        ValueFile::remplace_lecture({});
        FichierAtomique::remplace_systeme({});
        FichierAtomique::remplace_renommage({});
        FichierAtomique::refuse_ecritures(0);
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
    // The club identity panel, opened from the bank's banner.
    QWidget *ouvre_identite()
    {
        clic(m_tableur->findChild<QLabel *>(QStringLiteral("banniere")));
        return visible<QWidget>(m_tableur, QStringLiteral("identite_club"));
    }
    // Committee 084 and `club` typed in the panel; the club entry, for Return.
    static QLineEdit *tape_numeros(QWidget *panneau, const QString &club)
    {
        panneau->findChild<QLineEdit *>(QStringLiteral("entree_comite"))->setText(QStringLiteral("084"));
        auto *entree = panneau->findChild<QLineEdit *>(QStringLiteral("entree_club"));
        entree->setText(club);
        return entree;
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
    // The index is UTF-8.
    QStringList index_local() const
    {
        QStringList lignes;
        for (const QFileInfo &f : QDir(dossier_index(QStringLiteral("locale"))).entryInfoList(QDir::Files))
            for (const QByteArray &ligne : contenuFichier(f.filePath()).split('\n'))
                if (!ligne.trimmed().isEmpty())
                    lignes.append(f.fileName() + QLatin1Char(':') + QString::fromUtf8(ligne.trimmed()));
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

    // Keys give capitals; each Return moves on; CLUB auto fills the club in
    // and the licence comes next.
    const QList<std::pair<QString, int>> pas = {{"dupont", 2}, {"léa", 3}, {"01012000", 4}, {"m", 5}, {"t", 7}};
    for (const auto &[texte, colonne] : pas) {
        saisit(texte);
        EXPECT_EQ(m_tableur->colonne_WN(), colonne) << qPrintable(texte);
    }
    EXPECT_EQ(m_tableur->WN()->text(), QString());
    saisit("");
    saisit("");
    EXPECT_EQ(m_tableur->colonne_WN(), 9);
    EXPECT_EQ(grille()->textes_rangee(0).mid(1, 6),
              QStringList({"DUPONT", "LÉA", "01/01/2000", "M", "T", "PÉTANQUE CLUB"}));
    // Column 9 left empty: the card year is offered, in the field and its cell.
    saisit(QString());
    EXPECT_EQ(m_tableur->colonne_WN(), 10);
    EXPECT_EQ(m_tableur->WN()->text(), ANNEE);
    EXPECT_EQ(cellule(0, 10), ANNEE);
    valide();

    lineAdherent attendu = nouvelle_lineAdherent();
    const QStringList champs{"1",  "DUPONT", "LÉA", "01/01/2000", "M", "T", "PÉTANQUE CLUB", "", "", "", ANNEE, ""};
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
    EXPECT_EQ(index_local(), QStringList{QStringLiteral("D.txt:DUPONT*L\xc9" "A*01/01/2000*M*T*P\xc9TANQUE CLUB****%1**"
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
    EXPECT_EQ(m_tableur->list_inscrits().at(0).valeur(champ_adherent::Nom_Club), QStringLiteral("PÉTANQUE CLUB"));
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
    for (const char *texte : {"NY", "ANA", "", "F", "P"})
        saisit(texte);
    for (const char *texte : {"", "", ""})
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
    // The lookup goes with the bank's saves: a letter size, the same or
    // another, writes none.
    ASSERT_TRUE(QFile::remove(chemin_dico_nom_prenom__lineIns_bk_locale()));
    m_tableur->raffraichit_avec_dim_caractere(10);
    laisse_passer();
    ASSERT_FALSE(m_tableur.isNull());
    EXPECT_FALSE(QFileInfo::exists(chemin_dico_nom_prenom__lineIns_bk_locale()));

    m_tableur->raffraichit_avec_dim_caractere(12);
    laisse_passer();
    EXPECT_TRUE(m_tableur.isNull());
    EXPECT_FALSE(QFileInfo::exists(chemin_dico_nom_prenom__lineIns_bk_locale()));
    Tableur *nouvelle = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<Tableur *>(w); t && t->isVisible())
            nouvelle = t;
    ASSERT_NE(nouvelle, nullptr);
    EXPECT_TRUE(nouvelle->clubauto());
    EXPECT_FALSE(nouvelle->racourci_clavier());
}

// The bank as an import leaves it (no ranks, not in the order of names),
// looked at and closed: the code reader's lookup stays as the bank's save
// made it, the window's settings as they were, whatever they hold, the year
// editor validated on its year unchanged writes nothing, and a data folder
// that takes no writes shows no error and lets "Fermer" close at once.
TEST_F(TableurTest, aWindowThatChangedNothingWritesNoLookupAndClosesOnAReadOnlyFolder)
{
    banque_adherents banque = banque_de(20);
    for (lineAdherent &ligne : banque)
        ligne.met(champ_adherent::rang, QString());
    enregistre_bk_locale(banque);
    const QString table = chemin_dico_nom_prenom__lineIns_bk_locale();
    const QByteArray contenu = contenuFichier(table);
    ASSERT_EQ(contenu, fichier_dico_nom_prenom__lineIns_bk_locale(banque));
    const QCborArray signature = reprise_banques::signature(QFileInfo(table));
    const QString dim = dossier_banquesCR() + QStringLiteral("/dim_lettre_banque.txt");
    const QStringList reglages{dim, dossier_banquesCR() + QStringLiteral("/banque_active.txt"),
                               dossier_banquesCR() + QStringLiteral("/licence_active.txt"),
                               dossier_banquesCR() + QStringLiteral("/annee_licence_courante.txt"),
                               dossier_banquesCR() + QStringLiteral("/modele_feuille_licence.txt")};
    // The letter size stored, none (nullptr) or one the screen does not ask
    // (the test screen, narrower than 1536 pixels, asks 10). Writable first:
    // the window's card folders are made then.
    const struct
    {
        int refus;
        const char *dim;
    } cas[] = {{0, nullptr}, {EROFS, nullptr}, {EROFS, "12"}, {EROFS, "10"}};
    for (const auto &[refus, dim_stockee] : cas) {
        SCOPED_TRACE(testing::Message() << refus << " " << (dim_stockee ? dim_stockee : "aucune"));
        if (dim_stockee)
            ecritFichier(QStringLiteral("Donnees_ruvorUZ/banquesCR/dim_lettre_banque.txt"), dim_stockee);
        else
            QFile::remove(dim);
        QList<QByteArray> avant;
        for (const QString &f : reglages)
            avant.append(contenuFichier(f));
        const QByteArray stockee = contenuFichier(chemin_bk_locale());
        FichierAtomique::refuse_ecritures(refus);
        ouvre();
        EXPECT_EQ(m_tableur->dim_lettre(), 10);
        molette(1);
        // The year editor validated on the year it showed.
        QTest::mouseClick(grille(), Qt::LeftButton, {}, grille()->rect_titre(champ_adherent::Reprise).center());
        laisse_passer();
        auto *annee = visible<QLineEdit>(m_tableur, QStringLiteral("entry_annee"));
        ASSERT_NE(annee, nullptr);
        QTest::keyClick(annee, Qt::Key_Return);
        laisse_passer();
        EXPECT_EQ(visible<QLineEdit>(m_tableur, QStringLiteral("entry_annee")), nullptr);
        EXPECT_EQ(visible<QWidget>(m_tableur, QStringLiteral("message_erreur")), nullptr);
        ferme();
        EXPECT_EQ(contenuFichier(chemin_bk_locale()), stockee);
        FichierAtomique::refuse_ecritures(0);
        EXPECT_EQ(contenuFichier(table), contenu);
        EXPECT_EQ(reprise_banques::signature(QFileInfo(table)), signature);
        for (qsizetype k = 0; k < reglages.size(); ++k)
            EXPECT_EQ(contenuFichier(reglages.at(k)), avant.at(k)) << qPrintable(reglages.at(k));
    }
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

// ---- corrections, deletions, sorts, search, incompatible pairs ----

namespace {

class TableurCorrectionsTest : public TableurTest
{
protected:
    // The bank file, the name index and the grid say the same, before and
    // after a reopening.
    void accord(const char *quand)
    {
        SCOPED_TRACE(quand);
        verifie_accord();
        ferme();
        ouvre();
        verifie_accord();
    }
    void verifie_accord()
    {
        const banque_adherents stockee = lecture_bk_locale();
        ASSERT_EQ(stockee, m_tableur->list_inscrits());
        for (const auto &[chemin, contenu] : fichiers_bd_noms_alpha(QStringLiteral("locale"), stockee))
            EXPECT_EQ(contenuFichier(chemin), contenu) << qPrintable(chemin);
        // The code reader's lookup is saved with the bank, not when the
        // window closes: a crash now leaves it in step.
        EXPECT_EQ(contenuFichier(chemin_dico_nom_prenom__lineIns_bk_locale()),
                  fichier_dico_nom_prenom__lineIns_bk_locale(stockee));
        const int premiere = m_tableur->calcul_nrst0();
        for (int r = 0; r < grille_adherents::NB_JOUEURS && premiere + r < stockee.size(); ++r)
            for (int c = 1; c < grille_adherents::COLONNE_MARQUE; ++c)
                EXPECT_EQ(cellule(r, c).trimmed(), stockee.at(premiere + r).valeur(c).trimmed()) << r << "," << c;
    }
    void clic_cellule(int r, int c, Qt::MouseButton bouton = Qt::LeftButton, Qt::KeyboardModifiers mod = {})
    {
        QTest::mouseClick(grille(), bouton, mod, grille()->rect_cellule(r, c).center());
        laisse_passer();
    }
    // Types `texte` into the open edit field, then Return.
    void modifie(const QString &texte, bool passe = true)
    {
        QLineEdit *champ = m_tableur->WModif_banque();
        ASSERT_TRUE(champ->isVisible());
        champ->setText(texte);
        QTest::keyClick(champ, Qt::Key_Return);
        if (passe)
            laisse_passer();
    }
    const lineAdherent &ligne(int i) const { return m_tableur->list_inscrits().at(i); }
};

} // namespace

TEST_F(TableurCorrectionsTest, cellsEditedMarksSwitchedAndAClubRenamedAreStoredWithTheirIndex)
{
    banque_adherents banque = banque_de(3);
    banque[2].met(champ_adherent::Naissance, "01/01/2000"); // NOM000
    banque[2].met(champ_adherent::Nom_Club, " BOULE D'OR");
    enregistre_bk_locale(banque);
    ouvre();
    // NOM000 (born 01/01/2000), NOM001, NOM002 in rows 0 to 2.
    clic_cellule(0, champ_adherent::nom);
    EXPECT_EQ(m_tableur->WModif_banque()->text(), QStringLiteral("NOM000"));
    modifie("durand");
    EXPECT_FALSE(m_tableur->WModif_banque()->isVisible());
    EXPECT_EQ(ligne(0).valeur(champ_adherent::nom), QStringLiteral("DURAND"));
    accord("name");

    // Reopened sorted by name: DURAND, NOM001, NOM002. A duplicate is refused.
    clic_cellule(1, champ_adherent::nom);
    modifie("DURAND", false);
    EXPECT_NE(visible<QLabel>(m_tableur, QStringLiteral("label_deja_inscrit")), nullptr);
    EXPECT_EQ(ligne(1).valeur(champ_adherent::nom), QStringLiteral("NOM001"));

    // A malformed birth date is refused and the field stays open, emptied.
    clic_cellule(0, champ_adherent::Naissance);
    modifie("1/1/2000");
    EXPECT_TRUE(m_tableur->WModif_banque()->isVisible());
    EXPECT_EQ(m_tableur->WModif_banque()->text(), QString());
    modifie("02-02-2002");
    EXPECT_EQ(ligne(0).valeur(champ_adherent::Naissance), QStringLiteral("02/02/2002"));
    EXPECT_EQ(ligne(0).valeur(champ_adherent::LicenceCR), QStringLiteral("064002DURAPREN"));
    // An empty birth date cell opens nothing.
    clic_cellule(1, champ_adherent::Naissance);
    EXPECT_FALSE(m_tableur->WModif_banque()->isVisible());

    // The card year: the mark of a card to print becomes "-".
    clic_cellule(1, champ_adherent::Reprise);
    modifie("2019");
    EXPECT_EQ(ligne(1).valeur(champ_adherent::Reprise), QStringLiteral("2019"));
    EXPECT_EQ(ligne(1).valeur(champ_adherent::Imprim_licence), QStringLiteral("-"));
    EXPECT_EQ(m_tableur->dtDatetime(), QStringLiteral("2019"));
    accord("birth date and card year");

    // The card mark: a left click toggles it, "-" stays; a right click clears it.
    const int marque = grille_adherents::COLONNE_MARQUE;
    m_tableur->Button_1_case_adherent(2, marque);
    EXPECT_EQ(ligne(2).valeur(champ_adherent::Imprim_licence), QStringLiteral("✓"));
    EXPECT_EQ(cellule(2, marque), QStringLiteral("✓"));
    EXPECT_EQ(lecture_bk_locale().at(2).valeur(champ_adherent::Imprim_licence), QStringLiteral("✓"));
    m_tableur->Button_1_case_adherent(1, marque);
    EXPECT_EQ(ligne(1).valeur(champ_adherent::Imprim_licence), QStringLiteral("-"));
    m_tableur->Button_3_case_adherent(1, marque);
    EXPECT_EQ(ligne(1).valeur(champ_adherent::Imprim_licence), QString());
    EXPECT_EQ(cellule(1, marque), QString());
    accord("card marks");
    m_tableur->Button_1_case_adherent(2, marque);
    EXPECT_EQ(ligne(2).valeur(champ_adherent::Imprim_licence), QString());

    // A right click on a club renames it in every line, its leading blank or not.
    clic_cellule(0, champ_adherent::Nom_Club, Qt::RightButton);
    auto *entree = visible<QLineEdit>(m_tableur, QStringLiteral("Entry_saisie_nom_club_nouveau"));
    ASSERT_NE(entree, nullptr);
    entree->setText(QStringLiteral("pc vallée"));
    QTest::keyClick(entree, Qt::Key_Return);
    laisse_passer();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ligne(i).valeur(champ_adherent::Nom_Club), QStringLiteral("PC VALLÉE")) << i;
    EXPECT_EQ(visible<QLineEdit>(m_tableur, QStringLiteral("Entry_saisie_nom_club_nouveau")), nullptr);
    accord("club renamed");
}

// A wheel notch anywhere in the window closes the open edit field; only a
// notch over the grid moves the view.
TEST_F(TableurCorrectionsTest, aWheelNotchOverTheMenuBarClosesTheEditFieldAndKeepsTheView)
{
    enregistre_bk_locale(banque_de(20));
    const QByteArray stockee = contenuFichier(chemin_bk_locale());
    ouvre();
    const int premiere = m_tableur->calcul_nrst0();
    for (const QString &nom : {QStringLiteral("bouton_Fermer"), QStringLiteral("banniere")}) {
        SCOPED_TRACE(nom.toStdString());
        clic_cellule(2, champ_adherent::prenom);
        ASSERT_TRUE(m_tableur->WModif_banque()->isVisible());
        auto *cible = m_tableur->findChild<QWidget *>(nom);
        ASSERT_NE(cible, nullptr);
        const QPoint dedans = cible->rect().center();
        QWheelEvent cran(dedans, cible->mapToGlobal(dedans), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(cible, &cran);
        EXPECT_FALSE(m_tableur->WModif_banque()->isVisible());
        EXPECT_EQ(m_tableur->WModif_banque()->text(), QString());
        EXPECT_EQ(m_tableur->calcul_nrst0(), premiere);
    }
    EXPECT_EQ(contenuFichier(chemin_bk_locale()), stockee);
}

// The club identity panel opened from the bank's banner lies over the grid
// without the main menu's grey surround, and can be left without a club name:
// Escape, or OK with every entry empty, closes it and writes nothing; a
// number typed without a name is refused and the panel stays.
TEST_F(TableurCorrectionsTest, theClubIdentityPanelOfTheBankHidesNoGridAndCanBeLeft)
{
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/nom_logo.txt"), "");
    enregistre_bk_locale(banque_de(20));
    const QByteArray stockee = contenuFichier(chemin_bk_locale());
    ouvre();
    const auto ferme_panneau = [](QPushButton *ok) {
        QTest::mouseClick(ok, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    QWidget *panneau = ouvre_identite();
    ASSERT_NE(panneau, nullptr);
    auto *cadre = panneau->findChild<QFrame *>(QStringLiteral("cadre_identite"));
    ASSERT_NE(cadre, nullptr);
    EXPECT_EQ(cadre->geometry(), panneau->rect());
    ferme_panneau(panneau->findChild<QPushButton *>(QStringLiteral("identite_OK")));
    EXPECT_EQ(visible<QWidget>(m_tableur, QStringLiteral("identite_club")), nullptr);

    panneau = ouvre_identite();
    ASSERT_NE(panneau, nullptr);
    QTest::keyClick(panneau->findChild<QLineEdit *>(QStringLiteral("entree_comite")), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(visible<QWidget>(m_tableur, QStringLiteral("identite_club")), nullptr);

    panneau = ouvre_identite();
    ASSERT_NE(panneau, nullptr);
    panneau->findChild<QLineEdit *>(QStringLiteral("entree_comite"))->setText(QStringLiteral("084"));
    ferme_panneau(panneau->findChild<QPushButton *>(QStringLiteral("identite_OK")));
    EXPECT_NE(visible<QWidget>(m_tableur, QStringLiteral("identite_club")), nullptr);

    EXPECT_EQ(contenuFichier(cheminJoint(Paths::current().donnees(), QStringLiteral("nom_logo.txt"))), QByteArray());
    EXPECT_FALSE(QFile::exists(identite_club::chemin_identite()));
    EXPECT_EQ(contenuFichier(chemin_bk_locale()), stockee);
}

TEST_F(TableurCorrectionsTest, referenceYearEditorRecoloursTheCardYears)
{
    banque_adherents banque = banque_de(3);
    banque[0].met(champ_adherent::Reprise, "2023"); // NOM002
    banque[1].met(champ_adherent::Reprise, "2024"); // NOM001
    banque[2].met(champ_adherent::Reprise, "2025"); // NOM000
    enregistre_bk_locale(banque);
    ouvre();
    QTest::mouseClick(grille(), Qt::LeftButton, {}, grille()->rect_titre(champ_adherent::Reprise).center());
    laisse_passer();
    auto *annee = visible<QLineEdit>(m_tableur, QStringLiteral("entry_annee"));
    ASSERT_NE(annee, nullptr);
    EXPECT_EQ(annee->text(), ANNEE);
    annee->setText(QString());
    QTest::keyClick(annee, Qt::Key_Return);
    EXPECT_NE(visible<QLineEdit>(m_tableur, QStringLiteral("entry_annee")), nullptr);
    annee->setText(QStringLiteral("2025"));
    QTest::keyClick(annee, Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(visible<QLineEdit>(m_tableur, QStringLiteral("entry_annee")), nullptr);
    EXPECT_EQ(contenuFichier(cheminJoint(dossier_banquesCR(), "annee_licence_courante.txt")), QByteArray("2025"));
    EXPECT_EQ(grille()->cellule(0, champ_adherent::Reprise).encre, QStringLiteral("grey20"));
    EXPECT_EQ(grille()->cellule(1, champ_adherent::Reprise).encre, QStringLiteral("orange"));
    EXPECT_EQ(grille()->cellule(2, champ_adherent::Reprise).encre, QStringLiteral("red"));
    EXPECT_EQ(lecture_bk_locale().at(1).valeur(champ_adherent::fg_case_reprise), QStringLiteral("red"));
    EXPECT_EQ(lecture_bk_locale().at(0).valeur(champ_adherent::fg_case_reprise), QStringLiteral("grey20"));

    // The titles' help pages, closed by the next click on a cell.
    QTest::mouseClick(grille(), Qt::LeftButton, {}, grille()->rect_titre(champ_adherent::Naissance).center());
    laisse_passer();
    EXPECT_NE(visible<QWidget>(m_tableur, QStringLiteral("aide_titre_naissance")), nullptr);
    clic_cellule(0, champ_adherent::nom);
    EXPECT_EQ(visible<QWidget>(m_tableur, QStringLiteral("aide_titre_naissance")), nullptr);
}

TEST_F(TableurCorrectionsTest, oneLineARangeAndTwoClubsAreDeletedAfterSayingHowMany)
{
    banque_adherents banque = banque_de(20);
    for (int i = 0; i < banque.size(); ++i)
        banque[i].met(champ_adherent::Nom_Club, i % 4 == 0 ? "CLUB A" : i % 4 == 1 ? " CLUB B" : "CLUB C");
    enregistre_bk_locale(banque);
    ouvre();
    // The last page: NOM006 (rank 7) on row 0.
    clic_cellule(0, 0);
    auto *message = visible<QLabel>(m_tableur, QStringLiteral("message_supprimer"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Supprimer la ligne du Rang 7"));
    EXPECT_EQ(grille()->cellule(0, 1).fond, QStringLiteral("gold"));
    clic(visible<QWidget>(m_tableur, QStringLiteral("bouton_OK_supprimer")));
    ASSERT_EQ(m_tableur->list_inscrits().size(), 19);
    EXPECT_EQ(m_tableur->list_inscrits().at(6).valeur(champ_adherent::nom), QStringLiteral("NOM007"));
    accord("one line");

    // Rows 2 to 5 by a Shift-click; NO first keeps the choice.
    const int premiere = m_tableur->calcul_nrst0();
    clic_cellule(2, 0);
    clic(visible<QWidget>(m_tableur, QStringLiteral("bouton_NO_supprimer")));
    clic_cellule(5, 0, Qt::LeftButton, Qt::ShiftModifier);
    message = visible<QLabel>(m_tableur, QStringLiteral("message_supprimer"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Supprimer les lignes du Rang %1 au Rang %2 (4 joueurs)")
                                   .arg(premiere + 3)
                                   .arg(premiere + 6));
    const QString garde = m_tableur->list_inscrits().at(premiere + 6).valeur(champ_adherent::nom);
    clic(visible<QWidget>(m_tableur, QStringLiteral("bouton_OK_supprimer")));
    ASSERT_EQ(m_tableur->list_inscrits().size(), 15);
    EXPECT_EQ(m_tableur->list_inscrits().at(premiere + 2).valeur(champ_adherent::nom), garde);
    EXPECT_TRUE(m_tableur->selection_suppression().positions().isEmpty());
    accord("a range");

    // Two clubs, one stored with a leading blank; the question names the count.
    QString question;
    Confirmation::installeReponse([&question](const QString &q) {
        question = q;
        return true;
    });
    declenche("action_suppression_club_OK");
    auto *clubs = visible<QListWidget>(m_tableur, QStringLiteral("liste_clubs"));
    ASSERT_NE(clubs, nullptr);
    EXPECT_EQ(clubs->count(), 3);
    int restants = 0;
    for (const lineAdherent &l : m_tableur->list_inscrits())
        restants += l.valeur(champ_adherent::Nom_Club) == QLatin1String("CLUB C");
    for (int i = 0; i < clubs->count(); ++i)
        clubs->item(i)->setSelected(clubs->item(i)->text() != QLatin1String("CLUB C"));
    clic(visible<QWidget>(m_tableur, QStringLiteral("bouton_OK_suppression_club")));
    Confirmation::installeReponse(nullptr);
    EXPECT_EQ(question,
              QStringLiteral("Supprimer %1 joueurs (clubs CLUB B, CLUB A) de la banque locale ?").arg(15 - restants));
    EXPECT_EQ(m_tableur->list_inscrits().size(), restants);
    EXPECT_EQ(clubs->count(), 1);
    clic(visible<QWidget>(m_tableur, QStringLiteral("bouton_fermer_suppression_club")));
    EXPECT_EQ(visible<QListWidget>(m_tableur, QStringLiteral("liste_clubs")), nullptr);
    accord("two clubs");

    // "Rang" empties the bank after its prompt.
    QTest::mouseClick(grille(), Qt::LeftButton, {}, grille()->rect_titre(0).center());
    laisse_passer();
    clic(visible<QWidget>(m_tableur, QStringLiteral("bouton_OK_supprimer_tout")));
    EXPECT_TRUE(lecture_bk_locale().isEmpty());
    EXPECT_TRUE(index_local().isEmpty());
}

TEST_F(TableurCorrectionsTest, everyColumnOfTheOrderMenuSortsAndSaves)
{
    banque_adherents banque = banque_de(16);
    for (int i = 0; i < banque.size(); ++i) {
        lineAdherent &l = banque[i];
        l.met(champ_adherent::prenom, i % 3 == 0 ? "ÉMILE" : i % 3 == 1 ? "ZOÉ" : "ANNE");
        l.met(champ_adherent::Naissance, i % 5 == 0 ? "" : QStringLiteral("0%1/01/19%2").arg(i % 9 + 1).arg(50 + i));
        l.met(champ_adherent::Sexe, i % 2 ? "F" : "M");
        l.met(champ_adherent::TouP, i % 3 == 0 ? "P" : "T");
        l.met(champ_adherent::Nom_Club, i % 4 == 0 ? " CLUB" : "CLUB");
        l.met(champ_adherent::Licence, i % 6 == 0 ? "" : QString::number(1000000 + 37 * (i % 7)));
        l.met(champ_adherent::Num_comite, QString::number(100 - i % 4));
        l.met(champ_adherent::Num_club, QString::number(42 + i % 3));
    }
    enregistre_bk_locale(banque);
    ouvre();
    for (int id = 1; id <= 9; ++id) {
        banque_adherents attendue = m_tableur->list_inscrits();
        init_critere_ordination(attendue, id);
        declenche(QStringLiteral("action_ordre_%1").arg(id));
        EXPECT_EQ(m_tableur->list_inscrits(), attendue) << id;
        // The last page, with the entry row under it.
        EXPECT_EQ(m_tableur->calcul_nrst0(), 2) << id;
        SCOPED_TRACE(id);
        verifie_accord();
    }
    EXPECT_EQ(lecture_bk_locale().first().valeur(champ_adherent::Num_club), QStringLiteral("0042"));
}

TEST_F(TableurCorrectionsTest, searchByNameOrLicenceBringsTheLineIntoView)
{
    banque_adherents banque = banque_de(40);
    banque[10].met(champ_adherent::Licence, "01234567"); // NOM029
    enregistre_bk_locale(banque);
    ouvre();
    clic(m_tableur->findChild<QToolButton *>(QStringLiteral("bouton_Recherche")));
    auto *champ = visible<QLineEdit>(m_tableur, QStringLiteral("entry_recherche_nom"));
    ASSERT_NE(champ, nullptr);
    auto *liste = m_tableur->findChild<QListWidget *>(QStringLiteral("liste_recherche_nom"));
    QTest::keyClicks(champ, QStringLiteral("nom02"));
    EXPECT_EQ(champ->text(), QStringLiteral("NOM02"));
    EXPECT_EQ(liste->count(), 10);
    QTest::keyClicks(champ, QStringLiteral("0"));
    ASSERT_EQ(liste->count(), 1);
    QTest::keyClick(champ, Qt::Key_Return);
    laisse_passer();
    // NOM020 at position 20: the grid from line 7, the line on row 14.
    EXPECT_FALSE(champ->isVisible());
    EXPECT_EQ(m_tableur->calcul_nrst0(), 7);
    EXPECT_EQ(cellule(13, champ_adherent::nom), QStringLiteral("NOM020"));
    // After the flash the player's row stays lit, and only his.
    for (int c = 0; c < grille_adherents::NB_COLONNES; ++c) {
        EXPECT_EQ(grille()->cellule(13, c).fond, grille_adherents::COUL_BALAYAGE) << c;
        EXPECT_EQ(grille()->cellule(12, c).fond, grille_adherents::FOND_CASE) << c;
    }

    // By licence: the title switches the subject; 5 characters are needed.
    clic(m_tableur->findChild<QToolButton *>(QStringLiteral("bouton_Recherche")));
    clic(m_tableur->findChild<QLabel *>(QStringLiteral("titre_recherche")));
    EXPECT_EQ(m_tableur->case_entite_recherchee(), 7);
    QTest::keyClicks(champ, QStringLiteral("0123"));
    EXPECT_EQ(liste->count(), 0);
    QTest::keyClicks(champ, QStringLiteral("4"));
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("01234567  –  NOM029 PRENOM"));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(liste->item(0)).center());
    laisse_passer();
    EXPECT_EQ(m_tableur->calcul_nrst0(), 16);
    EXPECT_EQ(cellule(13, champ_adherent::Licence), QStringLiteral("01234567"));
}

// The search keeps the players' keys from key to key and follows the bank as
// it changes in the window: a name and a licence corrected in the grid are
// found as they now read, and no longer as they read.
TEST_F(TableurCorrectionsTest, theSearchFindsTheBankAsItNowReads)
{
    banque_adherents banque = banque_de(3);
    banque[2].met(champ_adherent::Licence, "01234567"); // NOM000
    enregistre_bk_locale(banque);
    ouvre();
    const auto cherche = [this](const QString &tape) {
        clic(m_tableur->findChild<QToolButton *>(QStringLiteral("bouton_Recherche")));
        auto *champ = visible<QLineEdit>(m_tableur, QStringLiteral("entry_recherche_nom"));
        EXPECT_NE(champ, nullptr);
        QStringList trouves;
        if (!champ)
            return trouves;
        QTest::keyClicks(champ, tape);
        auto *liste = m_tableur->findChild<QListWidget *>(QStringLiteral("liste_recherche_nom"));
        for (int i = 0; i < liste->count(); ++i)
            trouves.append(liste->item(i)->text());
        QTest::keyClick(champ, Qt::Key_Escape);
        laisse_passer();
        return trouves;
    };
    EXPECT_EQ(cherche("nom00"), (QStringList{"NOM000 PRENOM  –  01234567", "NOM001 PRENOM", "NOM002 PRENOM"}));
    EXPECT_EQ(cherche("01234"), QStringList{"01234567  –  NOM000 PRENOM"});
    // NOM000, NOM001, NOM002 in rows 0 to 2.
    clic_cellule(1, champ_adherent::nom);
    modifie("DURAND");
    clic_cellule(0, champ_adherent::Licence);
    modifie("07654321");
    EXPECT_EQ(cherche("nom00"), (QStringList{"NOM000 PRENOM  –  07654321", "NOM002 PRENOM"}));
    EXPECT_EQ(cherche("dur"), QStringList{"DURAND PRENOM"});
    EXPECT_EQ(cherche("01234"), QStringList());
    EXPECT_EQ(cherche("07654"), QStringList{"07654321  –  NOM000 PRENOM"});
}

// "Œ" and "OE" find the same names, whichever is typed or stored.
TEST_F(TableurCorrectionsTest, searchFindsALigatureNameFromItsLettersWrittenOut)
{
    enregistre_bk_locale({joueur("ŒUVRAY", "JÉRÔME"), joueur("OEUVRE", "PAUL"), joueur("ODIN", "LUC"), joueur("CŒUR", "ANNE")});
    ouvre();
    clic(m_tableur->findChild<QToolButton *>(QStringLiteral("bouton_Recherche")));
    auto *champ = visible<QLineEdit>(m_tableur, QStringLiteral("entry_recherche_nom"));
    ASSERT_NE(champ, nullptr);
    auto *liste = m_tableur->findChild<QListWidget *>(QStringLiteral("liste_recherche_nom"));
    const auto trouves = [liste] {
        QStringList t;
        for (int i = 0; i < liste->count(); ++i)
            t.append(liste->item(i)->text());
        return t;
    };
    QTest::keyClicks(champ, QStringLiteral("oeuv"));
    EXPECT_EQ(trouves(), (QStringList{"ŒUVRAY JÉRÔME", "OEUVRE PAUL"}));
    QTest::keyClicks(champ, QStringLiteral("ra"));
    EXPECT_EQ(trouves(), QStringList{"ŒUVRAY JÉRÔME"});
    champ->clear();
    QTest::keyClicks(champ, QStringLiteral("coe"));
    EXPECT_EQ(trouves(), QStringList{"CŒUR ANNE"});
}

TEST_F(TableurCorrectionsTest, incompatiblePairsAreMadeAndRemovedAndTheMeleeDrawKeepsThemApart)
{
    enregistre_bk_locale(banque_de(4));
    ouvre();
    declenche("action_incompatibles");
    Incompatibles *dialogue = m_tableur->findChild<Incompatibles *>();
    ASSERT_NE(dialogue, nullptr);
    EXPECT_TRUE(dialogue->isVisible());
    auto *noms = dialogue->findChild<QListWidget *>(QStringLiteral("listbox_tous_les_noms"));
    ASSERT_EQ(noms->count(), 4);
    EXPECT_EQ(noms->item(0)->text(), QStringLiteral(" NOM000 PRENOM"));
    EXPECT_EQ(lecture_list_noms_incompatibles(), QList<paire_incompatibles>());
    QTest::mouseClick(noms->viewport(), Qt::LeftButton, {}, noms->visualItemRect(noms->item(0)).center());
    QTest::mouseClick(noms->viewport(), Qt::LeftButton, {}, noms->visualItemRect(noms->item(1)).center());
    const QList<paire_incompatibles> paires{{"NOM000 PRENOM", "NOM001 PRENOM"}};
    EXPECT_EQ(lecture_list_noms_incompatibles(), paires);
    // The other order is refused.
    dialogue->select_nom_incompatible(1);
    dialogue->select_nom_incompatible(0);
    EXPECT_EQ(lecture_list_noms_incompatibles(), paires);
    EXPECT_EQ(dialogue->findChild<QListWidget *>(QStringLiteral("listbox_incompatibles2"))->count(), 1);

    // Two doublettes from the four players: never both of the pair together.
    QList<QStringList> inscriptions;
    for (int i = 0; i < 4; ++i) {
        QStringList l(39);
        l[1] = QStringLiteral("NOM00%1 PRENOM").arg(i);
        inscriptions.append(l);
    }
    const PairesIncompatibles lues(lecture_list_noms_incompatibles());
    for (int tirage = 0; tirage < 10; ++tirage) {
        const ResultatFormationMelee r = tirage_melee_simple(inscriptions, 0, 0, 2, TypeMelees::SANS, lues, true);
        EXPECT_FALSE(r.incompatible);
        EXPECT_TRUE(paires_incompatibles_ensemble(r.equipes, lues).isEmpty());
    }

    // A row chosen and a right click remove the pair.
    auto *nom2 = dialogue->findChild<QListWidget *>(QStringLiteral("listbox_incompatibles2"));
    QTest::mouseClick(nom2->viewport(), Qt::LeftButton, {}, nom2->visualItemRect(nom2->item(0)).center());
    QTest::mouseClick(nom2->viewport(), Qt::RightButton, {}, nom2->visualItemRect(nom2->item(0)).center());
    EXPECT_TRUE(lecture_list_noms_incompatibles().isEmpty());
    EXPECT_EQ(nom2->count(), 0);
    clic(dialogue->findChild<QWidget *>(QStringLiteral("bouton_fermer_incompatibles")));
    EXPECT_EQ(m_tableur->findChild<Incompatibles *>(), nullptr);
}

// Pairs the disk could not read are never written over: the panel says so,
// a pair clicked changes nothing, and once the disk reads again the next
// click reads them and adds to them.
TEST_F(TableurCorrectionsTest, incompatiblePairsTheDiskCouldNotReadAreNeverWrittenOver)
{
    enregistre_bk_locale(banque_de(4));
    const QList<paire_incompatibles> stockees{{"NOM002 PRENOM", "NOM003 PRENOM"}};
    enregistre_list_noms_incompatibles(stockees);
    const QString fichier = QFileInfo(chemin_incompatibles()).canonicalFilePath();
    const QByteArray avant = contenuFichier(fichier);
    bool panne = true;
    ValueFile::remplace_lecture([&](int fd, void *tampon, size_t taille) -> ssize_t {
        if (panne && QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).canonicalFilePath() == fichier) {
            errno = EIO;
            return -1;
        }
        return ::read(fd, tampon, taille);
    });
    ouvre();
    declenche("action_incompatibles");
    Incompatibles *dialogue = m_tableur->findChild<Incompatibles *>();
    ASSERT_NE(dialogue, nullptr);
    const auto messages = [&] {
        QStringList textes;
        for (PanneauClic *p : dialogue->findChildren<PanneauClic *>(QStringLiteral("message_erreur")))
            for (QLabel *l : p->findChildren<QLabel *>())
                textes.append(l->text());
        return textes.join(u' ');
    };
    EXPECT_THAT(messages().toStdString(), ::testing::HasSubstr("n'a pas pu être lu"));
    dialogue->select_nom_incompatible(0);
    dialogue->select_nom_incompatible(1);
    EXPECT_EQ(contenuFichier(fichier), avant);
    panne = false;
    dialogue->select_nom_incompatible(0);
    dialogue->select_nom_incompatible(1);
    ValueFile::remplace_lecture({});
    EXPECT_EQ(lecture_list_noms_incompatibles(),
              (QList<paire_incompatibles>{{"NOM002 PRENOM", "NOM003 PRENOM"}, {"NOM000 PRENOM", "NOM001 PRENOM"}}));
    EXPECT_EQ(dialogue->findChild<QListWidget *>(QStringLiteral("listbox_incompatibles1"))->count(), 2);
}

// The accents of capitals stand above the font's cap height: on the first
// row of the pair lists they must not be cut by the list's top edge.
TEST_F(TableurCorrectionsTest, incompatiblePairListsShowTheAccentsOfTheirFirstRow)
{
    enregistre_bk_locale(banque_de(2));
    enregistre_list_noms_incompatibles({{QStringLiteral("ÉMILE ÉTIENNE"), QStringLiteral("ÂNGEL ÎLE")}});
    ouvre();
    // The window's own letter size, then each of the others.
    declenche("action_incompatibles");
    QList<QPointer<Incompatibles>> dialogues{m_tableur->findChild<Incompatibles *>()};
    for (const int dim : {10, 12, 14, 16}) {
        auto *d = new Incompatibles(m_tableur, m_tableur->list_inscrits(), QString(), dim, 1024, 768);
        d->allume_incompatibles();
        dialogues.append(d);
    }
    laisse_passer();
    for (const QPointer<Incompatibles> &dialogue : dialogues) {
        ASSERT_FALSE(dialogue.isNull());
        for (const char *nom : {"listbox_incompatibles1", "listbox_incompatibles2"}) {
            auto *liste = dialogue->findChild<QListWidget *>(QLatin1String(nom));
            ASSERT_NE(liste, nullptr);
            ASSERT_EQ(liste->count(), 1);
            SCOPED_TRACE(qPrintable(QStringLiteral("%1 en %2 points").arg(QLatin1String(nom)).arg(liste->font().pointSize())));
            // The ink of the first row, read back from the painted list.
            const QImage image = liste->viewport()->grab().toImage();
            const QRect rangee = liste->visualItemRect(liste->item(0));
            int haut = -1;
            for (int y = 0; y <= rangee.bottom() && haut < 0; ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 128) {
                        haut = y;
                        break;
                    }
            // The accent is drawn whole: ink above the capitals, none on the top edge.
            const int ligne_capitales = rangee.top() + (rangee.height() - QFontMetrics(liste->font()).height()) / 2
                + QFontMetrics(liste->font()).ascent() - QFontMetrics(liste->font()).capHeight();
            EXPECT_GT(haut, 0);
            EXPECT_LT(haut, ligne_capitales);
        }
    }
    for (const QPointer<Incompatibles> &dialogue : dialogues)
        delete dialogue.data();
}

TEST_F(TableurCorrectionsTest, workbookSavedAndRestoredAndTheBankListed)
{
    enregistre_bk_locale(banque_de(30));
    ouvre();
    QStringList ouverts;
    Ouvreur::installeEnregistreur([&ouverts](const QString &p) { ouverts.append(p); });
    declenche("action_imprimer_banque");
    EXPECT_EQ(ouverts, QStringList{cheminJoint(paths().pdf(), "banque_locale.pdf")});
    EXPECT_EQ(pagesPdf(ouverts.value(0)).size(), 1);
    Ouvreur::installeEnregistreur([](const QString &) {});

    declenche("action_excel_OK");
    const QString classeur = BanqueCR_Excel(classeur_banque::BANQUE_LOCALE).chemin();
    ASSERT_TRUE(QFile::exists(classeur));
    EXPECT_EQ(visible<QWidget>(m_tableur, QStringLiteral("message_erreur")), nullptr);

    // The workbook of another bank, restored in the order of names as the
    // window opens on it: the grid shows its first players and numbers them;
    // the bank and its index follow.
    banque_adherents autre = banque_de(20);
    autre.removeFirst();
    classeur_banque::sauvegarde_sur_excel(autre);
    // Said on the screen while it shows, as the save is.
    QString dit;
    QTimer::singleShot(0, m_tableur, [&] {
        if (auto *l = visible<QLabel>(m_tableur, QStringLiteral("confirmation_recuperation")))
            dit = l->text();
    });
    declenche("action_recup_excel");
    // The message breaks its line to fit the window's top.
    EXPECT_EQ(dit.replace(u'\n', u' '), QStringLiteral("Récupération de votre BANQUE LOCALE effectuée : 19 joueurs repris du classeur"));
    EXPECT_EQ(m_tableur->list_inscrits().size(), 19);
    EXPECT_EQ(m_tableur->calcul_nrst0(), 0);
    EXPECT_EQ(cellule(0, champ_adherent::nom), "NOM000");
    EXPECT_EQ(cellule(0, 0), "1");
    verifie_accord();

    // A damaged workbook changes nothing, and says why.
    const QByteArray banque_avant = contenuFichier(chemin_bk_locale());
    QFile f(classeur);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK\x03\x04 pas un classeur");
    f.close();
    declenche("action_recup_excel");
    EXPECT_NE(visible<QWidget>(m_tableur, QStringLiteral("message_erreur")), nullptr);
    EXPECT_EQ(contenuFichier(chemin_bk_locale()), banque_avant);
    EXPECT_EQ(m_tableur->list_inscrits().size(), 19);
}

// A restore with rows not taken and rows merged says them at once with the
// count of players, in one message; once it is on the screen the next start
// has nothing more to tell.
TEST_F(TableurCorrectionsTest, aRestoresReportIsShownAtOnceWithItsCount)
{
    enregistre_bk_locale(banque_de(3));
    ouvre();
    banque_adherents classeur = banque_de(4);
    classeur.first().met(champ_adherent::Licence, QStringLiteral("01234567"));
    classeur.append(joueur(QString(120, u'L'), QStringLiteral("LONG")));
    classeur.append(classeur.first());
    classeur_banque::sauvegarde_sur_excel(classeur);
    bool confirmation = false;
    QTimer::singleShot(0, m_tableur, [&] {
        confirmation = visible<QLabel>(m_tableur, QStringLiteral("confirmation_recuperation")) != nullptr;
    });
    declenche("action_recup_excel");
    EXPECT_FALSE(confirmation);
    auto *message = visible<QWidget>(m_tableur, QStringLiteral("message_erreur"));
    ASSERT_NE(message, nullptr);
    QStringList textes;
    for (const QLabel *l : message->findChildren<QLabel *>())
        textes.append(l->text());
    const std::string dit = textes.join(u' ').toStdString();
    EXPECT_THAT(dit, ::testing::HasSubstr("Récupération de votre BANQUE LOCALE effectuée : 4 joueurs repris du classeur"));
    EXPECT_THAT(dit, ::testing::HasSubstr("dépasse 100 caractères ne sont pas reprises"));
    EXPECT_THAT(dit, ::testing::HasSubstr(QString(30, u'L').toStdString()));
    EXPECT_THAT(dit, ::testing::HasSubstr("Lignes réunies"));
    EXPECT_EQ(m_tableur->list_inscrits().size(), 4);
    EXPECT_EQ(reprise_banques::reprend(), QStringList());
}

// A restore's report counts as shown once the organizer has seen it: the
// window closed by its "Fermer" while the restore runs (before the report is
// painted), or right after it is painted, or hidden before its reading time
// is over, leaves it to the next start; clicked away, or left on the window
// its reading time, it is not told again; nor is the confirmation, which
// stands its time whatever is clicked.
TEST_F(TableurCorrectionsTest, aRestoresReportNotSeenIsToldByTheNextStart)
{
    enum Fin { FermeeEnCours, FermeePeinte, CacheePeinte, Cliquee, Laissee };
    const struct
    {
        const char *cas;
        bool rapport; // rows merged: a panel; otherwise the confirmation
        Fin fin;
        double echelle; // of the pauses and of the reading time
        bool dit_ensuite;
    } cas[] = {
        {"panel, window closed while the restore runs", true, FermeeEnCours, 1, true},
        {"panel, window closed once it is painted", true, FermeePeinte, 1, true},
        {"panel, window hidden once it is painted", true, CacheePeinte, 0.25, true},
        {"panel clicked away", true, Cliquee, 1, false},
        {"panel left on the window", true, Laissee, 0.01, false},
        {"confirmation shown its time", false, Laissee, 0, false},
    };
    const QString notes = paths().donnees() + "/.notes_banques.pickle";
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        enregistre_bk_locale(banque_de(3));
        banque_adherents classeur = banque_de(4);
        if (c.rapport) {
            classeur.first().met(champ_adherent::Licence, QStringLiteral("01234567"));
            classeur.append(classeur.first());
        }
        classeur_banque::sauvegarde_sur_excel(classeur);
        ouvre();
        Pause::setEchelle(c.echelle);
        auto *fermer = m_tableur->findChild<QToolButton *>(QStringLiteral("bouton_Fermer"));
        // A click on "Fermer" while the window is busy is handled once it is done.
        if (c.fin == FermeeEnCours)
            QMetaObject::invokeMethod(fermer, &QAbstractButton::click, Qt::QueuedConnection);
        declenche("action_recup_excel");
        laisse_passer();
        if (c.fin == FermeeEnCours) {
            EXPECT_TRUE(m_tableur.isNull());
        } else if (c.rapport) {
            auto *panneau = visible<QWidget>(m_tableur, QStringLiteral("message_erreur"));
            ASSERT_NE(panneau, nullptr);
            if (c.fin == FermeePeinte) {
                clic(fermer);
            } else if (c.fin == CacheePeinte) {
                m_tableur->hide();
                // Its reading time passes on a window no longer on the screen.
                EXPECT_FALSE(QTest::qWaitFor([&notes] { return !QFile::exists(notes); },
                                             Pause::duree(2 * DUREE_LECTURE_MS)));
            } else if (c.fin == Cliquee) {
                clic(panneau);
            } else {
                EXPECT_TRUE(QTest::qWaitFor([&notes] { return !QFile::exists(notes); }));
            }
        }
        Pause::setEchelle(0);
        const QString dit = reprise_banques::reprend().join(u'\n');
        EXPECT_EQ(dit.contains(QStringLiteral("Récupération de votre BANQUE LOCALE effectuée : 4 joueurs repris du "
                                              "classeur")),
                  c.dit_ensuite)
            << qPrintable(dit);
        reprise_banques::notes_montrees();
        ferme_les_ecrans();
    }
}

namespace {

const char *const ENFANT = "CARREAU_ENFANT_TABLEUR";

// The child: the bank window's restore, killed while its confirmation
// stands, painted but not yet read (the root in ENFANT).
void restaure_tue_pendant_la_confirmation_enfant()
{
    Paths::setCurrent(Paths(QString::fromUtf8(qgetenv(ENFANT))));
    Pause::setEchelle(1);
    auto *tableur = new Tableur(QStringLiteral("Autre nom"));
    tableur->commandement();
    laisse_passer();
    QTimer::singleShot(0, tableur, [tableur] {
        if (auto *l = tableur->findChild<QLabel *>(QStringLiteral("confirmation_recuperation")); l && l->isVisible())
            ::kill(::getpid(), SIGKILL);
    });
    tableur->findChild<QAction *>(QStringLiteral("action_recup_excel"))->trigger();
    ADD_FAILURE() << "la confirmation n'a pas été montrée";
}

} // namespace

TEST_ENFANT_ARRETE(TableurEnfant, restaureTuePendantLaConfirmation, restaure_tue_pendant_la_confirmation_enfant)

// A program killed while the confirmation of a restore stands, before it
// could be read: the next start tells the restore.
TEST_F(TableurCorrectionsTest, aRestoreKilledWhileItsConfirmationStandsIsToldByTheNextStart)
{
    enregistre_bk_locale(banque_de(3));
    classeur_banque::sauvegarde_sur_excel(banque_de(4));
    EXPECT_TRUE(lance_enfant_arrete(restaure_tue_pendant_la_confirmation_enfant, {{ENFANT, racine()}}, 0).tue);
    EXPECT_THAT(reprise_banques::reprend().join(u'\n').toStdString(),
                ::testing::HasSubstr("Récupération de votre BANQUE LOCALE effectuée : 4 joueurs repris du classeur"));
    EXPECT_EQ(lecture_bk_locale().size(), 4);
}

// The workbook is the bank's backup: a bank file that cannot be read is
// repaired by the restore, the damaged file kept aside. Until then a typed
// player is refused and does not stay on screen as if he were saved.
TEST_F(TableurCorrectionsTest, anUnreadableBankIsRepairedFromItsWorkbook)
{
    classeur_banque::sauvegarde_sur_excel(banque_de(5));
    const QByteArray abime = "pas une banque";
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/banquesCR/bk_locale_CR.pickle"), abime);
    ouvre();
    EXPECT_NE(visible<QWidget>(m_tableur, QStringLiteral("message_erreur")), nullptr);
    EXPECT_TRUE(m_tableur->list_inscrits().isEmpty());
    const auto tape_joueur = [this] {
        for (const char *texte : {"dupont", "léa", "01012000", "m", "t"})
            saisit(QString::fromUtf8(texte));
        valide();
        for (int i = 0; i < 3; ++i)
            saisit(QString());
        valide();
        laisse_passer();
    };
    tape_joueur();
    EXPECT_TRUE(m_tableur->list_inscrits().isEmpty());
    EXPECT_NE(cellule(0, 1), QStringLiteral("DUPONT"));
    EXPECT_EQ(contenuFichier(chemin_bk_locale()), abime);

    declenche("action_recup_excel");
    ASSERT_EQ(m_tableur->list_inscrits().size(), 5);
    EXPECT_EQ(cellule(0, 1), QStringLiteral("NOM000"));
    verifie_accord();
    const QStringList gardes = QDir(dossier_banquesCR()).entryList({"bk_locale_CR.endommage-*.pickle"}, QDir::Files);
    ASSERT_EQ(gardes.size(), 1);
    EXPECT_EQ(contenuFichier(cheminJoint(dossier_banquesCR(), gardes.first())), abime);
    auto *message = visible<QWidget>(m_tableur, QStringLiteral("message_erreur"));
    ASSERT_NE(message, nullptr);
    bool nomme = false;
    for (const QLabel *l : message->findChildren<QLabel *>())
        nomme = nomme || l->text().contains(gardes.first());
    EXPECT_TRUE(nomme);

    // The bank takes new players again.
    tape_joueur();
    const banque_adherents stockee = lecture_bk_locale();
    ASSERT_EQ(stockee.size(), 6);
    EXPECT_EQ(stockee.last().valeur(champ_adherent::nom), QStringLiteral("DUPONT"));
}

// The save messages stand above the grid: its column titles stay in sight.
TEST_F(TableurCorrectionsTest, workbookSaveMessagesLeaveTheColumnTitlesInSight)
{
    enregistre_bk_locale(banque_de(3));
    ouvre();
    // Each message is seen while it is on screen: the confirmation's pause
    // lets the event loop run.
    QList<QPair<QString, QRect>> vus;
    QTimer::singleShot(0, m_tableur, [&] {
        for (const char *nom : {"message_classeur", "confirmation_classeur"})
            if (auto *l = visible<QLabel>(m_tableur, QLatin1String(nom)))
                vus.append({l->text(), l->geometry()});
    });
    declenche("action_excel_OK");
    ASSERT_EQ(vus.size(), 1);
    EXPECT_THAT(vus.at(0).first.toStdString(), ::testing::StartsWith("Sauvegarde de votre BANQUE LOCALE effectuée"));
    const int haut_grille = grille()->mapTo(m_tableur, QPoint(0, 0)).y();
    EXPECT_LE(vus.at(0).second.bottom(), haut_grille);
    // Neither the window's title nor the club's name is covered.
    for (const char *nom : {"banniere", "titre"})
        EXPECT_FALSE(vus.at(0).second.intersects(m_tableur->findChild<QLabel *>(QLatin1String(nom))->geometry())) << nom;
}

TEST_F(TableurCorrectionsTest, incompatiblesHelpAndTheCardMarkColumnSwitch)
{
    ouvre();
    declenche("action_incompatibles_Aide");
    EXPECT_NE(visible<QWidget>(m_tableur, QStringLiteral("fr_aide")), nullptr);

    // The switch is reached by no menu.
    const QString reglage = cheminJoint(dossier_banquesCR(), "licence_active.txt");
    m_tableur->configuration_licence_non();
    EXPECT_FALSE(grille()->colonne_montree(grille_adherents::COLONNE_MARQUE));
    EXPECT_EQ(contenuFichier(reglage), QByteArray("non"));
    m_tableur->configuration_licence_oui();
    EXPECT_TRUE(grille()->colonne_montree(grille_adherents::COLONNE_MARQUE));
    EXPECT_EQ(contenuFichier(reglage), QByteArray("oui"));
}

TEST_F(TableurCorrectionsTest, theFigurinePanelPrintsTheEmptyMarksThenClearsThemAll)
{
    banque_adherents banque = banque_de(3);
    banque[0].met(champ_adherent::Imprim_licence, "-"); // NOM002
    enregistre_bk_locale(banque);
    ouvre();
    QStringList ouverts;
    Ouvreur::installeEnregistreur([&ouverts](const QString &p) { ouverts.append(p); });
    const int marque = grille_adherents::COLONNE_MARQUE;
    const auto panneau = [this] { return visible<QFrame>(m_tableur, QStringLiteral("panneau_cartes")); };
    const auto choisit = [this](int i) {
        m_tableur->findChild<QRadioButton *>(QStringLiteral("choix_cartes_%1").arg(i))->setChecked(true);
        clic(m_tableur->findChild<QPushButton *>(QStringLiteral("bouton_cartes_OK")));
    };

    QTest::mouseClick(grille(), Qt::LeftButton, {}, grille()->rect_titre(marque).center());
    laisse_passer();
    ASSERT_NE(panneau(), nullptr);
    EXPECT_TRUE(m_tableur->findChild<QRadioButton *>(QStringLiteral("choix_cartes_0"))->isChecked());
    choisit(0);
    EXPECT_EQ(panneau(), nullptr);
    EXPECT_EQ(ouverts, QStringList{cartes_membre::chemin_cartes_A4()});
    EXPECT_EQ(pagesPdf(ouverts.at(0)).size(), 1);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(cellule(r, marque), r == 2 ? "-" : cartes_membre::coche) << r; // sorted by name
    EXPECT_EQ(lecture_bk_locale(), m_tableur->list_inscrits());
    EXPECT_EQ(lecture_dico_nomprenom_coche().value("NOM000 PRENOM").valeur(marque), cartes_membre::coche);

    // Nothing left to print: nothing opened, the panel closes all the same.
    QTest::mouseClick(grille(), Qt::LeftButton, {}, grille()->rect_titre(marque).center());
    laisse_passer();
    choisit(1);
    EXPECT_EQ(ouverts.size(), 1);
    EXPECT_EQ(panneau(), nullptr);

    m_tableur->Button_1_figurine_imprimante();
    choisit(2);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(cellule(r, marque), "") << r;
    EXPECT_EQ(lecture_bk_locale(), m_tableur->list_inscrits());
    EXPECT_EQ(lecture_dico_nomprenom_coche().value("NOM002 PRENOM").valeur(marque), "");

    // A sheet the viewer cannot open: the panel stays, with the failure, and
    // no mark changes.
    Ouvreur::installeVisionneuse([](const QString &) { return false; });
    m_tableur->Button_1_figurine_imprimante();
    choisit(1);
    EXPECT_NE(panneau(), nullptr);
    EXPECT_NE(visible<QWidget>(m_tableur, QStringLiteral("message_erreur")), nullptr);
    EXPECT_EQ(cellule(0, marque), "");
    clic(m_tableur->findChild<QPushButton *>(QStringLiteral("bouton_cartes_FERMER")));
    EXPECT_EQ(panneau(), nullptr);
    Ouvreur::installeEnregistreur([](const QString &) {});
}

// Cards printed but their marks not saved (the disk fails once the sheet is
// open): the grid shows the stored bank, so the next sheet prints them again.
TEST_F(TableurCorrectionsTest, cardMarksThatCannotBeSavedLeaveTheGridOnTheStoredBank)
{
    enregistre_bk_locale(banque_de(2));
    ouvre();
    Ouvreur::installeEnregistreur([](const QString &) {
        FichierAtomique::remplace_systeme({{}, [](int) {
                                               errno = EIO;
                                               return -1;
                                           }});
    });
    m_tableur->Button_1_figurine_imprimante();
    m_tableur->findChild<QRadioButton *>(QStringLiteral("choix_cartes_0"))->setChecked(true);
    clic(m_tableur->findChild<QPushButton *>(QStringLiteral("bouton_cartes_OK")));
    FichierAtomique::remplace_systeme({});
    Ouvreur::installeEnregistreur([](const QString &) {});
    EXPECT_NE(visible<QWidget>(m_tableur, QStringLiteral("message_erreur")), nullptr);
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(cellule(r, grille_adherents::COLONNE_MARQUE), "") << r;
    banque_adherents stockee = lecture_bk_locale();
    init_critere_ordination(stockee, 1);
    EXPECT_EQ(stockee, m_tableur->list_inscrits());
}

TEST_F(TableurCorrectionsTest, aFailedSaveIsShownAndTheGridGoesBackToTheStoredBank)
{
    enregistre_bk_locale(banque_de(3));
    ouvre();
    // The index file of "M" cannot be replaced.
    const QString index_m = cheminJoint(dossier_index(QStringLiteral("locale")), QStringLiteral("M.txt"));
    QFile::remove(index_m);
    QDir().mkpath(index_m);
    clic_cellule(0, champ_adherent::nom);
    modifie("MARTIN");
    EXPECT_NE(visible<QWidget>(m_tableur, QStringLiteral("message_erreur")), nullptr);
    EXPECT_EQ(ligne(0).valeur(champ_adherent::nom), QStringLiteral("NOM000"));
    EXPECT_EQ(cellule(0, champ_adherent::nom), QStringLiteral("NOM000"));
    banque_adherents stockee = lecture_bk_locale();
    init_critere_ordination(stockee, 1);
    EXPECT_EQ(stockee, m_tableur->list_inscrits());
}

// A full disk once the new files are written and listed (a rename fails):
// the edit is made and will be whole at the next start, so the grid keeps it
// and the message says so.
TEST_F(TableurCorrectionsTest, anEditWhoseRenameFailsIsKeptAndFinishedAtTheNextStart)
{
    enregistre_bk_locale(banque_de(3));
    ouvre();
    int appels = 0;
    // The journal's rename passes, the first file's fails.
    FichierAtomique::remplace_renommage([&appels](const char *de, const char *vers) {
        if (++appels == 2) {
            errno = ENOSPC;
            return -1;
        }
        return ::rename(de, vers);
    });
    clic_cellule(0, champ_adherent::nom);
    modifie("MARTIN");
    FichierAtomique::remplace_renommage({});
    auto *message = visible<QWidget>(m_tableur, QStringLiteral("message_erreur"));
    ASSERT_NE(message, nullptr);
    QStringList textes;
    for (const QLabel *l : message->findChildren<QLabel *>())
        textes.append(l->text());
    EXPECT_THAT(textes.join(" ").toStdString(), ::testing::HasSubstr("sera achevé au prochain démarrage"));
    EXPECT_EQ(ligne(0).valeur(champ_adherent::nom), QStringLiteral("MARTIN"));
    // The start finishes it and says so in one line.
    EXPECT_EQ(reprise_banques::reprend(),
              QStringList{"Le dernier enregistrement de la banque locale, interrompu par un arrêt brutal, a été achevé au "
                          "démarrage : la banque locale est à jour."});
    banque_adherents stockee = lecture_bk_locale();
    init_critere_ordination(stockee, 1);
    EXPECT_EQ(stockee, m_tableur->list_inscrits());
    EXPECT_EQ(IndexNoms(QStringLiteral("locale")).cherche(QStringLiteral("MARTIN")).size(), 1);
}

TEST_F(TableurCorrectionsTest, editingTheNumbersOfAFederationClubBringsAWarning)
{
    ecritFichier(QStringLiteral("Gestion_Concours/Base.club"), "0840042/PC VALLEE\r\n0130007/AUTRE\r\n");
    banque_adherents banque = banque_de(2);
    banque[1].met(champ_adherent::Num_comite, "084"); // NOM000
    banque[1].met(champ_adherent::Num_club, "0042");
    enregistre_bk_locale(banque);
    ouvre();
    clic_cellule(0, champ_adherent::Num_club);
    auto *avertissement = visible<QLabel>(m_tableur, QStringLiteral("avertissement_numeros"));
    ASSERT_NE(avertissement, nullptr);
    EXPECT_EQ(avertissement->text(), QStringLiteral(" LA MODIFICATION DE CETTE VALEUR \n N'EST PAS CONSEILLÉE !!! "));
    EXPECT_TRUE(m_tableur->WModif_banque()->isVisible());
    // Another club: no warning; an empty committee number opens nothing.
    laisse_passer();
    clic_cellule(1, champ_adherent::Licence);
    EXPECT_EQ(visible<QLabel>(m_tableur, QStringLiteral("avertissement_numeros")), nullptr);
    EXPECT_TRUE(m_tableur->WModif_banque()->isVisible());
    clic_cellule(1, champ_adherent::Num_comite);
    EXPECT_FALSE(m_tableur->WModif_banque()->isVisible());
}

// A deletion chosen on a bank that was then replaced never reaches the new
// one: every change of the bank under the grid forgets the choice.
TEST_F(TableurCorrectionsTest, aDeletionChoiceDoesNotOutliveTheBankItWasMadeOn)
{
    enregistre_bk_locale(banque_de(6));
    ouvre();
    // Rank 4 chosen, NO: the choice stays for a Shift-click.
    clic_cellule(3, 0);
    clic(visible<QWidget>(m_tableur, QStringLiteral("bouton_NO_supprimer")));
    EXPECT_EQ(m_tableur->selection_suppression().positions(), QList<int>{3});
    // The bank cleared by its menu, three players typed.
    declenche("action_raz_OK");
    EXPECT_TRUE(m_tableur->selection_suppression().positions().isEmpty());
    for (const char *nom : {"AA", "BB", "CC"}) {
        for (const char *texte : {nom, "X", "", "M", ""})
            saisit(texte);
        for (const char *texte : {"", "", ""})
            saisit(texte);
        valide(); // the card year offered
        laisse_passer();
    }
    ASSERT_EQ(m_tableur->list_inscrits().size(), 3);
    // A Shift-click on rank 1 chooses rank 1 alone.
    clic_cellule(0, 0, Qt::LeftButton, Qt::ShiftModifier);
    auto *message = visible<QLabel>(m_tableur, QStringLiteral("message_supprimer"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Supprimer la ligne du Rang 1"));
    clic(visible<QWidget>(m_tableur, QStringLiteral("bouton_OK_supprimer")));
    ASSERT_EQ(m_tableur->list_inscrits().size(), 2);
    EXPECT_EQ(m_tableur->list_inscrits().at(0).valeur(champ_adherent::nom), QStringLiteral("BB"));
    accord("one line of the new bank");

    // The same after a sort and after a club renamed.
    clic_cellule(1, 0);
    clic(visible<QWidget>(m_tableur, QStringLiteral("bouton_NO_supprimer")));
    declenche("action_ordre_1");
    EXPECT_TRUE(m_tableur->selection_suppression().positions().isEmpty());
}

// Escape drops a half-typed player at any point, a refused duplicate
// included; a redraw after a duplicate shows the row as it was typed.
TEST_F(TableurTest, escapeDropsAHalfTypedPlayerAndADuplicateStaysAsTyped)
{
    enregistre_bk_locale({joueur(QStringLiteral("ANDRE"), QStringLiteral("PAUL"))});
    ouvre();
    QLineEdit *WN = m_tableur->WN();
    const auto rangee_vide = [this] {
        EXPECT_EQ(m_tableur->colonne_WN(), champ_adherent::nom);
        EXPECT_EQ(m_tableur->WN()->text(), QString());
        EXPECT_EQ(cellule(1, 0), QStringLiteral("2"));
        for (int c = 1; c < grille_adherents::NB_COLONNES; ++c)
            EXPECT_EQ(cellule(1, c), QString()) << c;
    };
    for (const char *texte : {"DUPONT", "LEA", "01012000"})
        saisit(texte);
    QTest::keyClicks(WN, "F");
    QTest::keyClick(WN, Qt::Key_Escape);
    rangee_vide();

    saisit("ANDRE");
    saisit("PAUL");
    ASSERT_NE(visible<QLabel>(m_tableur, QStringLiteral("label_deja_inscrit")), nullptr);
    m_tableur->derouler_grille_adherents(0);
    EXPECT_EQ(m_tableur->colonne_WN(), champ_adherent::nom);
    EXPECT_EQ(WN->text(), QStringLiteral("ANDRE"));
    EXPECT_EQ(cellule(1, champ_adherent::nom), QStringLiteral("ANDRE"));
    EXPECT_EQ(cellule(1, champ_adherent::prenom), QStringLiteral("PAUL"));
    QTest::keyClick(WN, Qt::Key_Escape);
    rangee_vide();
    EXPECT_EQ(visible<QLabel>(m_tableur, QStringLiteral("label_deja_inscrit")), nullptr);
    EXPECT_EQ(lecture_bk_locale().size(), 1);
}

// A player typed in the row's order stores every value in its column, with
// every combination of CLUB auto and the shortcut; a value typed in the
// wrong column (a club number as licence, a licence as committee) is
// refused under its cell.
TEST_F(TableurTest, aPlayerTypedInTheRowsOrderStoresEachValueInItsColumn)
{
    ouvre();
    struct Cas
    {
        bool clubauto, raccourci;
        QStringList tapes;
        QStringList attendu; // club to card year, as stored
    };
    const QList<Cas> cas = {
        {true, false, {"12345601", "42", "7", "2024"}, {"PÉTANQUE CLUB", "12345601", "042", "0007", "2024"}},
        {true, true, {}, {"PÉTANQUE CLUB", "", "", "", "2024"}}, // the year last typed
        {false, false, {"boule d'or", "12345602", "013", "42", ""}, {"BOULE D'OR", "12345602", "013", "0042", ""}},
        {false, true, {"boule d'or"}, {"BOULE D'OR", "", "", "", ""}},
    };
    int n = 0;
    for (const Cas &c : cas) {
        SCOPED_TRACE(n);
        declenche(c.clubauto ? "action_clubauto_OK" : "action_clubauto_NO");
        declenche(c.raccourci ? "action_raccourci_OK" : "action_raccourci_NO");
        for (const QString &texte : {QStringLiteral("JOUEUR%1").arg(n), QStringLiteral("LUC"), QString(), QStringLiteral("M"), QStringLiteral("T")})
            saisit(texte);
        for (const QString &texte : c.tapes)
            saisit(texte);
        ++n;
        ASSERT_EQ(m_tableur->list_inscrits().size(), n);
        const lineAdherent &l = m_tableur->list_inscrits().last();
        EXPECT_EQ(l.valeurs().mid(champ_adherent::Nom_Club, 5), c.attendu);
    }
    EXPECT_EQ(lecture_bk_locale().size(), n);

    // A club number typed as licence, a licence as committee: refused under
    // the cell, nothing stored.
    declenche("action_clubauto_OK");
    declenche("action_raccourci_NO");
    for (const char *texte : {"MARTIN", "PAUL", "", "M", "P"})
        saisit(QString::fromLatin1(texte));
    const auto refus = [this] { return visible<QLabel>(m_tableur, QStringLiteral("refus_cellule")); };
    const int rangee = m_tableur->rangee_WN();
    for (const auto &[texte, colonne, message] :
         {std::tuple{"42", champ_adherent::Licence, "La licence se tape en 8 chiffres"},
          std::tuple{"013", champ_adherent::Licence, "La licence se tape en 8 chiffres"},
          std::tuple{"12345603", champ_adherent::Licence, ""},
          std::tuple{"12345604", champ_adherent::Num_comite, "Le N° de Comité se tape en 3 chiffres"},
          std::tuple{"84", champ_adherent::Num_comite, ""}}) {
        SCOPED_TRACE(texte);
        ASSERT_EQ(m_tableur->colonne_WN(), colonne);
        saisit(QString::fromLatin1(texte));
        if (*message == 0) {
            EXPECT_EQ(refus(), nullptr);
            continue;
        }
        EXPECT_EQ(m_tableur->colonne_WN(), colonne);
        ASSERT_NE(refus(), nullptr);
        EXPECT_THAT(refus()->text().toStdString(), testing::HasSubstr(message));
        const QRect case_refusee(grille()->mapTo(m_tableur, grille()->rect_cellule(rangee, colonne).topLeft()),
                                 grille()->rect_cellule(rangee, colonne).size());
        EXPECT_EQ(refus()->y(), case_refusee.bottom() + 2);
        EXPECT_LE(refus()->x(), case_refusee.left());
        EXPECT_GT(refus()->geometry().right(), case_refusee.left());
        EXPECT_EQ(cellule(rangee, colonne), QString());
    }
    EXPECT_EQ(cellule(rangee, champ_adherent::Num_comite), QStringLiteral("084"));
    EXPECT_EQ(m_tableur->colonne_WN(), champ_adherent::Num_club);
}

// The club that CLUB auto fills in is stored as a club typed is: one club in
// the bank file and in "Suppression Club".
TEST_F(TableurTest, theAutomaticClubIsStoredWithoutBlanksAndListedOnce)
{
    ouvre();
    // One player with the club filled in, one with the same club typed.
    for (const char *texte : {"NY", "ANA", "", "F", "P"})
        saisit(texte);
    for (const char *texte : {"", "", ""})
        saisit(texte);
    valide(); // the card year offered
    declenche("action_clubauto_NO");
    for (const char *texte : {"ZOLA", "EMILE", "", "M", "T", "pétanque club", "", "", ""})
        saisit(texte);
    valide();
    ASSERT_EQ(m_tableur->list_inscrits().size(), 2);
    for (const banque_adherents &banque : {m_tableur->list_inscrits(), lecture_bk_locale()})
        for (const lineAdherent &l : banque)
            EXPECT_EQ(l.valeur(champ_adherent::Nom_Club), QStringLiteral("PÉTANQUE CLUB"));
    declenche("action_suppression_club_OK");
    auto *clubs = visible<QListWidget>(m_tableur, QStringLiteral("liste_clubs"));
    ASSERT_NE(clubs, nullptr);
    ASSERT_EQ(clubs->count(), 1);
    EXPECT_EQ(clubs->item(0)->text(), QStringLiteral("PÉTANQUE CLUB"));
}

// Only the club, card-year and card-mark cells answer a right click: on any
// other cell it leaves an open edit field as it is.
TEST_F(TableurCorrectionsTest, aRightClickClosesTheEditFieldOnlyOnItsThreeColumns)
{
    enregistre_bk_locale(banque_de(3));
    ouvre();
    QLineEdit *champ = m_tableur->WModif_banque();
    for (int colonne = 0; colonne <= grille_adherents::COLONNE_MARQUE; ++colonne) {
        SCOPED_TRACE(colonne);
        clic_cellule(1, champ_adherent::prenom);
        ASSERT_TRUE(champ->isVisible());
        champ->end(false);
        QTest::keyClicks(champ, "X");
        clic_cellule(2, colonne, Qt::RightButton);
        const bool repond = colonne == champ_adherent::Nom_Club || colonne == champ_adherent::Reprise
                            || colonne == grille_adherents::COLONNE_MARQUE;
        EXPECT_EQ(champ->isVisible(), !repond);
        if (!repond) {
            EXPECT_EQ(champ->text(), QStringLiteral("PRENOMX"));
        }
        m_tableur->fermer_toutes_frames_modif();
        laisse_passer();
    }
}

// A licence typed in the search finds its player, in the subject the panel
// opens with as after the switch, and the title says which subject it is.
TEST_F(TableurCorrectionsTest, aLicenceTypedInTheSearchFindsItsPlayer)
{
    banque_adherents banque = banque_de(20);
    banque[3].met(champ_adherent::Licence, "34567890"); // NOM016, at position 16 once sorted
    banque[12].met(champ_adherent::Licence, "08400001"); // NOM007, at position 7
    enregistre_bk_locale(banque);
    ouvre();
    auto *titre = m_tableur->findChild<QLabel *>(QStringLiteral("titre_recherche"));
    auto *liste = m_tableur->findChild<QListWidget *>(QStringLiteral("liste_recherche_nom"));
    const auto cherche = [&](const QString &texte) {
        clic(m_tableur->findChild<QToolButton *>(QStringLiteral("bouton_Recherche")));
        auto *champ = visible<QLineEdit>(m_tableur, QStringLiteral("entry_recherche_nom"));
        EXPECT_NE(champ, nullptr);
        if (champ)
            QTest::keyClicks(champ, texte);
        return champ;
    };

    // The panel opens on the names; a number typed is searched as a licence.
    EXPECT_EQ(titre->text(), QStringLiteral("RECHERCHE NOM PRÉNOM"));
    QLineEdit *champ = cherche("34567890");
    ASSERT_NE(champ, nullptr);
    EXPECT_EQ(titre->text(), QStringLiteral("RECHERCHE LICENCE"));
    EXPECT_EQ(m_tableur->case_entite_recherchee(), recherche_banque::SUJET_LICENCE);
    ASSERT_EQ(liste->count(), 1);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("34567890  –  NOM016 PRENOM"));
    QTest::keyClick(champ, Qt::Key_Return);
    laisse_passer();
    EXPECT_FALSE(champ->isVisible());
    EXPECT_EQ(cellule(16 - m_tableur->calcul_nrst0(), champ_adherent::nom), QStringLiteral("NOM016"));
    EXPECT_EQ(grille()->cellule(16 - m_tableur->calcul_nrst0(), champ_adherent::nom).fond, grille_adherents::COUL_BALAYAGE);

    // Reopened, letters search the names again, whatever the last search was;
    // Escape closes the panel, in the field as in the list.
    cherche("nom00");
    EXPECT_EQ(titre->text(), QStringLiteral("RECHERCHE NOM PRÉNOM"));
    EXPECT_EQ(m_tableur->case_entite_recherchee(), recherche_banque::SUJET_NOM);
    ASSERT_EQ(liste->count(), 10);
    EXPECT_EQ(liste->item(7)->text(), QStringLiteral("NOM007 PRENOM  –  08400001"));
    QTest::keyClick(champ, Qt::Key_Escape);
    laisse_passer();
    EXPECT_FALSE(champ->isVisible());
    cherche("nom01");
    liste->setFocus();
    QTest::keyClick(liste, Qt::Key_Escape);
    laisse_passer();
    EXPECT_FALSE(champ->isVisible());

    // The subject of the last search stays until something is typed; the
    // title switches it: an imported licence.
    cherche(QString());
    EXPECT_EQ(titre->text(), QStringLiteral("RECHERCHE NOM PRÉNOM"));
    QTest::keyClicks(champ, "nom00");
    EXPECT_EQ(liste->count(), 10);
    champ->clear();
    clic(titre);
    EXPECT_EQ(titre->text(), QStringLiteral("RECHERCHE LICENCE"));
    QTest::keyClicks(champ, "084000");
    ASSERT_EQ(liste->count(), 1);
    QTest::keyClick(champ, Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(cellule(7 - m_tableur->calcul_nrst0(), champ_adherent::Licence), QStringLiteral("08400001"));
}

// Without a club list the numbers cannot be checked: the panel says why, in
// its frame and clear of its entries; once Base.club is there, Return in
// "N° Club" records them and the import is offered.
TEST_F(TableurCorrectionsTest, theClubIdentityIsSavedOnceTheClubFileIsThere)
{
    ouvre();
    auto *panneau = ouvre_identite();
    ASSERT_NE(panneau, nullptr);
    auto *cadre = panneau->findChild<QFrame *>(QStringLiteral("cadre_identite"));
    auto *comite = panneau->findChild<QLineEdit *>(QStringLiteral("entree_comite"));
    auto *club = panneau->findChild<QLineEdit *>(QStringLiteral("entree_club"));
    // The message, seen while the panel holds the screen on it.
    QString texte;
    QRect place;
    const auto guette = [&] {
        texte.clear();
        QTimer::singleShot(0, panneau, [&] {
            if (auto *l = visible<QLabel>(panneau, QStringLiteral("message_transitoire"))) {
                texte = l->text();
                place = QRect(l->mapTo(panneau, QPoint(0, 0)), l->size());
            }
        });
    };
    const auto dans_le_cadre = [&] {
        EXPECT_TRUE(cadre->geometry().contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x"
                                                       << place.height();
        for (QLineEdit *entree : {comite, club})
            EXPECT_FALSE(place.intersects(QRect(entree->mapTo(panneau, QPoint(0, 0)), entree->size())));
    };
    comite->setFocus();
    QTest::keyClicks(comite, "084");
    guette();
    QTest::keyClick(comite, Qt::Key_Return);
    EXPECT_TRUE(texte.contains(QStringLiteral("Base.club"))) << qPrintable(texte);
    dans_le_cadre();
    EXPECT_EQ(comite->text(), QStringLiteral("084"));

    club->setText(QStringLiteral("0042"));
    guette();
    QTest::keyClick(club, Qt::Key_Return);
    EXPECT_TRUE(texte.contains(QStringLiteral("Base.club"))) << qPrintable(texte);
    dans_le_cadre();
    EXPECT_FALSE(QFile::exists(identite_club::chemin_identite()));
    laisse_passer();

    // The club file copied in while the window is open.
    ecritFichier(QStringLiteral("Gestion_Concours/Base.club"), "0840042/PETANQUE CLUB\r\n");
    panneau = ouvre_identite();
    ASSERT_NE(panneau, nullptr);
    comite = panneau->findChild<QLineEdit *>(QStringLiteral("entree_comite"));
    club = panneau->findChild<QLineEdit *>(QStringLiteral("entree_club"));
    QTest::keyClicks(comite, "84");
    QTest::keyClick(comite, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), club);
    QTest::keyClicks(club, "0042");
    QTest::keyClick(club, Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(identite_club::voir_si_authentifie_a_FFPJP(),
              (QStringList{QStringLiteral("Pétanque Club"), QStringLiteral("084"), QStringLiteral("0042")}));
    EXPECT_EQ(m_tableur->findChild<QAction *>(QStringLiteral("action_recup_premiere"))->text(),
              textes_recup_donnees::ENTREE_GESTION_CONCOURS);
}

// The same panel left open while Base.club is copied in: Return records.
TEST_F(TableurCorrectionsTest, anOpenIdentityPanelReadsTheClubFileCopiedInMeanwhile)
{
    ouvre();
    auto *panneau = ouvre_identite();
    ASSERT_NE(panneau, nullptr);
    ecritFichier(QStringLiteral("Gestion_Concours/Base.club"), "0840042/PETANQUE CLUB\r\n");
    auto *club = tape_numeros(panneau, QStringLiteral("0042"));
    QTest::keyClick(club, Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(identite_club::voir_si_authentifie_a_FFPJP().at(2), QStringLiteral("0042"));
}

// A club number typed short is completed as the committee number is; one
// that is no number is refused with what to type, the panel left open.
TEST_F(TableurCorrectionsTest, aShortClubNumberIsCompletedAndAWrongOneSaysWhatToType)
{
    ecritFichier(QStringLiteral("Gestion_Concours/Base.club"), "0840042/PETANQUE CLUB\r\n");
    ouvre();
    auto *panneau = ouvre_identite();
    ASSERT_NE(panneau, nullptr);
    auto *club = tape_numeros(panneau, QStringLiteral("42X"));
    QString texte;
    QTimer::singleShot(0, panneau, [&] {
        if (auto *l = visible<QLabel>(panneau, QStringLiteral("message_transitoire")))
            texte = l->text();
    });
    QTest::keyClick(club, Qt::Key_Return);
    EXPECT_EQ(texte, QStringLiteral("Le N° de Club se tape en 4 chiffres, par exemple 0042 ou 42"));
    EXPECT_TRUE(panneau->isVisible());
    EXPECT_FALSE(QFile::exists(identite_club::chemin_identite()));

    club->setText(QStringLiteral("42"));
    QTest::keyClick(club, Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(identite_club::voir_si_authentifie_a_FFPJP().at(2), QStringLiteral("0042"));
}

// The main menu's invitation to record the club's numbers goes once they are
// recorded, from its own banner or from the bank's.
TEST_F(TableurTest, theMenusInvitationGoesOnceTheNumbersAreRecorded)
{
    ecritFichier(QStringLiteral("Gestion_Concours/Base.club"), "0840042/PETANQUE CLUB\r\n");
    auto *menu = new Gestion();
    menu->commandement();
    laisse_passer();
    auto *invitation = menu->findChild<QLabel *>(QStringLiteral("indication_codes"));
    ASSERT_NE(invitation, nullptr);
    EXPECT_TRUE(invitation->isVisible());
    EXPECT_THAT(invitation->text().toStdString(), ::testing::StartsWith("Vous pouvez éventuellement initialiser les codes"));
    menu->findChild<QAction *>(QStringLiteral("action_ouvrir_banque"))->trigger();
    laisse_passer();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<Tableur *>(w); t && t->isVisible())
            m_tableur = t;
    ASSERT_FALSE(m_tableur.isNull());
    auto *panneau = ouvre_identite();
    ASSERT_NE(panneau, nullptr);
    auto *club = tape_numeros(panneau, QStringLiteral("0042"));
    QTest::keyClick(club, Qt::Key_Return);
    laisse_passer();
    ferme();
    EXPECT_FALSE(invitation->isVisible());
    // And a menu built afterwards does not show it either.
    delete menu;
    menu = new Gestion();
    menu->commandement();
    laisse_passer();
    EXPECT_FALSE(menu->findChild<QLabel *>(QStringLiteral("indication_codes"))->isVisible());
}

// A licence belongs to one line: typed for another player, in the entry row
// or in a stored line's cell, it is refused with its holder named under the
// licence cell, where it stands until the next key; the field stays on it.
TEST_F(TableurCorrectionsTest, aLicenceAnotherLineHoldsIsRefusedUnderItsCell)
{
    lineAdherent dupont = joueur(QStringLiteral("DUPONT"), QStringLiteral("JEAN"));
    dupont.met(champ_adherent::Licence, QStringLiteral("13000002"));
    enregistre_bk_locale({dupont, joueur(QStringLiteral("DURAND"), QStringLiteral("ZOE"))});
    ouvre();
    const auto refus = [this] { return visible<QLabel>(m_tableur, QStringLiteral("refus_cellule")); };
    const auto sous_la_case = [&](int rangee) {
        ASSERT_NE(refus(), nullptr);
        EXPECT_EQ(refus()->text().trimmed(), QStringLiteral("Licence 13000002 déjà attribuée à DUPONT JEAN ligne 1"));
        const QRect r = grille()->rect_cellule(rangee, champ_adherent::Licence);
        const QPoint bas = grille()->mapTo(m_tableur, r.bottomLeft());
        EXPECT_EQ(refus()->y(), bas.y() + 2);
        EXPECT_LE(refus()->x(), bas.x());
        EXPECT_GT(refus()->geometry().right(), bas.x());
        // No blink: it stands.
        for (int i = 0; i < 20; ++i)
            laisse_passer();
        EXPECT_NE(refus(), nullptr);
        EXPECT_EQ(visible<QLabel>(m_tableur, QStringLiteral("label_deja_inscrit")), nullptr);
    };

    for (const char *texte : {"double", "luc", "01012000", "m", "t"})
        saisit(QString::fromLatin1(texte));
    ASSERT_EQ(m_tableur->colonne_WN(), champ_adherent::Licence);
    saisit(QStringLiteral("13000002"));
    sous_la_case(2);
    EXPECT_EQ(m_tableur->colonne_WN(), champ_adherent::Licence);
    EXPECT_EQ(m_tableur->WN()->text(), QStringLiteral("13000002"));
    EXPECT_EQ(cellule(2, champ_adherent::Licence), QString());
    QTest::keyClick(m_tableur->WN(), Qt::Key_Backspace);
    EXPECT_EQ(refus(), nullptr);
    saisit(QStringLiteral("13000003"));
    EXPECT_EQ(m_tableur->colonne_WN(), champ_adherent::Num_comite);
    m_tableur->abandonne_saisie();

    // The same in the edit field of the second line: it stays open on what
    // was typed, the line keeps its empty licence.
    clic_cellule(1, champ_adherent::Licence);
    QLineEdit *champ = m_tableur->WModif_banque();
    modifie(QStringLiteral("13000002"));
    sous_la_case(1);
    EXPECT_TRUE(champ->isVisible());
    EXPECT_EQ(champ->text(), QStringLiteral("13000002"));
    EXPECT_EQ(cellule(1, champ_adherent::Licence), QString());
    QTest::keyClick(champ, Qt::Key_Backspace);
    EXPECT_EQ(refus(), nullptr);
    EXPECT_EQ(lecture_bk_locale().at(1).valeur(champ_adherent::Licence), QString());
}

// Escape leaves the edit of a stored cell, whatever was typed: the cell and
// the bank keep their value. A refused value says why, under its cell, until
// Escape or a value accepted.
TEST_F(TableurCorrectionsTest, escapeRestoresAnEditedCellAndARefusedOneSaysWhy)
{
    lineAdherent noel = joueur("NOËL", "JEAN", "AMICALE DU PORT");
    noel.met(champ_adherent::Num_comite, "013");
    noel.met(champ_adherent::Num_club, "0007");
    enregistre_bk_locale({joueur("ADAM", "LUC"), noel});
    ouvre();
    const auto valeurs = [](const banque_adherents &b) {
        QList<QStringList> v;
        for (const lineAdherent &l : b)
            v.append(l.valeurs().mid(champ_adherent::nom, champ_adherent::Reprise));
        return v;
    };
    const QList<QStringList> avant = valeurs(m_tableur->list_inscrits());
    ASSERT_EQ(cellule(1, champ_adherent::nom), QStringLiteral("NOËL"));
    QLineEdit *champ = m_tableur->WModif_banque();
    const auto refus = [this] { return visible<QLabel>(m_tableur, QStringLiteral("refus_cellule")); };
    const auto echap = [&] {
        QTest::keyClick(champ, Qt::Key_Escape);
        laisse_passer();
    };

    for (const int colonne : {champ_adherent::nom, champ_adherent::prenom, champ_adherent::Nom_Club}) {
        SCOPED_TRACE(colonne);
        const QString garde = cellule(1, colonne);
        clic_cellule(1, colonne);
        ASSERT_TRUE(champ->isVisible());
        champ->end(false);
        QTest::keyClicks(champ, QStringLiteral("zzz"));
        EXPECT_EQ(champ->text(), garde + QStringLiteral("ZZZ"));
        echap();
        EXPECT_FALSE(champ->isVisible());
        EXPECT_EQ(cellule(1, colonne), garde);

        // Emptied and Return: refused with its reason; Escape puts it back.
        // (A stored player's club may be emptied.)
        if (colonne == champ_adherent::Nom_Club)
            continue;
        clic_cellule(1, colonne);
        modifie(QString(), false);
        EXPECT_TRUE(champ->isVisible());
        ASSERT_NE(refus(), nullptr);
        EXPECT_THAT(refus()->text().toStdString(), testing::HasSubstr("ne peut pas rester vide"));
        echap();
        EXPECT_FALSE(champ->isVisible());
        EXPECT_EQ(refus(), nullptr);
        EXPECT_EQ(cellule(1, colonne), garde);
    }
    EXPECT_EQ(valeurs(lecture_bk_locale()), avant);
    EXPECT_EQ(valeurs(m_tableur->list_inscrits()), avant);
}

// A name or first name longer than a card carries is refused as too long,
// with its count, never as empty: over a stored player's cell and in the
// entry row.
TEST_F(TableurCorrectionsTest, aNameTooLongIsRefusedAsTooLong)
{
    enregistre_bk_locale({joueur("NOËL", "JEAN")});
    ouvre();
    const auto refus = [this] { return visible<QLabel>(m_tableur, QStringLiteral("refus_cellule")); };
    const QString trop_long = QString(LONGUEUR_MAX_NOM + 1, u'A');
    const std::string raison = "est trop long : 101 caractères, pour 100 au plus";
    for (const int colonne : {champ_adherent::nom, champ_adherent::prenom}) {
        SCOPED_TRACE(colonne);
        clic_cellule(0, colonne);
        modifie(trop_long, false);
        ASSERT_NE(refus(), nullptr);
        EXPECT_THAT(refus()->text().toStdString(), testing::HasSubstr(raison));
        QTest::keyClick(m_tableur->WModif_banque(), Qt::Key_Escape);
        laisse_passer();
    }
    saisit(trop_long);
    ASSERT_NE(refus(), nullptr);
    EXPECT_THAT(refus()->text().toStdString(), testing::HasSubstr(raison));
    EXPECT_EQ(m_tableur->colonne_WN(), champ_adherent::nom);
    EXPECT_EQ(lecture_bk_locale().at(0).valeur(champ_adherent::nom), "NOËL");
}

// The club number of a player's row takes the club identity's rule: "42"
// is stored "0042", "4X2" is refused with what to type; in a stored row and
// in the entry row alike.
TEST_F(TableurCorrectionsTest, aClubNumberIsPaddedToFourDigitsOrRefusedWithWhatToType)
{
    lineAdherent noel = joueur("NOËL", "JEAN");
    noel.met(champ_adherent::Num_comite, "013");
    noel.met(champ_adherent::Num_club, "0007");
    enregistre_bk_locale({noel});
    ouvre();
    QLineEdit *champ = m_tableur->WModif_banque();
    const auto refus = [this] { return visible<QLabel>(m_tableur, QStringLiteral("refus_cellule")); };
    const int club = champ_adherent::Num_club;

    clic_cellule(0, club);
    modifie("42");
    EXPECT_FALSE(champ->isVisible());
    EXPECT_EQ(cellule(0, club), QStringLiteral("0042"));
    EXPECT_EQ(lecture_bk_locale().at(0).valeur(club), QStringLiteral("0042"));
    for (const QString &faux : {QStringLiteral("4X2"), QStringLiteral("12345"), QStringLiteral("-42")}) {
        clic_cellule(0, club);
        modifie(faux, false);
        EXPECT_TRUE(champ->isVisible()) << qPrintable(faux);
        ASSERT_NE(refus(), nullptr) << qPrintable(faux);
        EXPECT_THAT(refus()->text().toStdString(), testing::HasSubstr("Le N° de Club se tape en 4 chiffres"));
        QTest::keyClick(champ, Qt::Key_Escape);
        laisse_passer();
    }
    EXPECT_EQ(lecture_bk_locale().at(0).valeur(club), QStringLiteral("0042"));

    // The entry row: the new player's club number.
    for (const char *valeur : {"martin", "luc", "", "m", "t"})
        saisit(QString::fromLatin1(valeur));
    saisit("");
    saisit("084");
    ASSERT_EQ(m_tableur->colonne_WN(), club);
    saisit("4x2");
    EXPECT_EQ(m_tableur->colonne_WN(), club);
    ASSERT_NE(refus(), nullptr);
    EXPECT_THAT(refus()->text().toStdString(), testing::HasSubstr("Le N° de Club se tape en 4 chiffres"));
    saisit("42");
    EXPECT_EQ(refus(), nullptr);
    EXPECT_EQ(m_tableur->colonne_WN(), champ_adherent::Reprise);
    EXPECT_EQ(cellule(m_tableur->rangee_WN(), club), QStringLiteral("0042"));
    valide();
    ASSERT_EQ(lecture_bk_locale().size(), 2);
    EXPECT_EQ(lecture_bk_locale().at(1).valeur(club), QStringLiteral("0042"));
}

// A birth date that is no day of the calendar is refused under its cell, in
// the entry row and in a stored line's cell, saying what to type.
TEST_F(TableurCorrectionsTest, aDateThatIsNoDayOfTheCalendarIsRefusedUnderItsCell)
{
    lineAdherent adam = joueur(QStringLiteral("ADAM"), QStringLiteral("LUC"));
    adam.met(champ_adherent::Naissance, QStringLiteral("01/01/1960"));
    enregistre_bk_locale({adam});
    ouvre();
    const auto refus = [this] { return visible<QLabel>(m_tableur, QStringLiteral("refus_cellule")); };
    const auto refusee = [&](int rangee) {
        ASSERT_NE(refus(), nullptr);
        EXPECT_THAT(refus()->text().toStdString(), testing::HasSubstr("un jour du calendrier"));
        EXPECT_EQ(refus()->y(),
                  grille()->mapTo(m_tableur, grille()->rect_cellule(rangee, champ_adherent::Naissance).bottomLeft()).y() + 2);
    };
    saisit("MARTIN");
    saisit("PAUL");
    for (const char *date : {"31022000", "00/00/0000", "29-02-2001", "31/04/1990", "15/13/1990"}) {
        SCOPED_TRACE(date);
        saisit(QString::fromLatin1(date));
        EXPECT_EQ(m_tableur->colonne_WN(), champ_adherent::Naissance);
        EXPECT_EQ(cellule(1, champ_adherent::Naissance), QString());
        refusee(1);
    }
    saisit("29022000");
    EXPECT_EQ(m_tableur->colonne_WN(), champ_adherent::Sexe);
    EXPECT_EQ(cellule(1, champ_adherent::Naissance), QStringLiteral("29/02/2000"));
    m_tableur->abandonne_saisie();

    // A stored line: the date is kept, the field stays open.
    clic_cellule(0, champ_adherent::Naissance);
    modifie(QStringLiteral("31/02/2000"), false);
    EXPECT_TRUE(m_tableur->WModif_banque()->isVisible());
    refusee(0);
    QTest::keyClick(m_tableur->WModif_banque(), Qt::Key_Escape);
    laisse_passer();
    EXPECT_EQ(lecture_bk_locale().at(0).valeur(champ_adherent::Naissance), QStringLiteral("01/01/1960"));
}

// The keys typed after a click that opens nothing go nowhere (never into
// the entry row as a new player's name), and what to do says how to fill
// the cell; a click in the entry field gives the keys back to it.
TEST_F(TableurCorrectionsTest, keysAfterAClickThatOpensNothingGoNowhere)
{
    enregistre_bk_locale({joueur(QStringLiteral("ADAM"), QStringLiteral("LUC"))});
    ouvre();
    m_tableur->activateWindow();
    laisse_passer();
    const auto indication = [this] { return visible<QLabel>(m_tableur, QStringLiteral("indication_cellule")); };
    for (const int colonne : {champ_adherent::Naissance, champ_adherent::Num_comite, champ_adherent::Num_club}) {
        SCOPED_TRACE(colonne);
        clic_cellule(0, colonne);
        EXPECT_FALSE(m_tableur->WModif_banque()->isVisible());
        ASSERT_NE(indication(), nullptr);
        EXPECT_THAT(indication()->text().toStdString(), testing::HasSubstr("DEPUIS MA BANQUE LOCALE EXCEL"));
        EXPECT_EQ(indication()->y(), grille()->mapTo(m_tableur, grille()->rect_cellule(0, colonne).bottomLeft()).y() + 2);
        ASSERT_NE(m_tableur->focusWidget(), nullptr);
        QTest::keyClicks(m_tableur->focusWidget(), "abc");
        // The note goes once typing starts.
        EXPECT_EQ(indication(), nullptr);
        QTest::keyClick(m_tableur->focusWidget(), Qt::Key_Return);
        laisse_passer();
        EXPECT_EQ(m_tableur->WN()->text(), QString());
        EXPECT_EQ(cellule(1, champ_adherent::nom), QString());
        EXPECT_EQ(m_tableur->colonne_WN(), champ_adherent::nom);
        EXPECT_EQ(m_tableur->list_inscrits().size(), 1);
    }
    // A click in the entry field: the keys go there again.
    QTest::mouseClick(m_tableur->WN(), Qt::LeftButton);
    laisse_passer();
    EXPECT_EQ(indication(), nullptr);
    QTest::keyClicks(m_tableur->focusWidget(), "abc");
    EXPECT_EQ(m_tableur->WN()->text(), QStringLiteral("ABC"));
}

// Escape in the search panel, or Return without a single hit, gives the keys
// back to the field that had them when the search opened.
TEST_F(TableurCorrectionsTest, theKeysGoBackWhereTheyWereAfterTheSearch)
{
    enregistre_bk_locale(banque_de(3));
    ouvre();
    m_tableur->activateWindow();
    laisse_passer();
    const auto ouvre_recherche = [this] {
        clic(m_tableur->findChild<QToolButton *>(QStringLiteral("bouton_Recherche")));
        auto *champ = visible<QLineEdit>(m_tableur, QStringLiteral("entry_recherche_nom"));
        EXPECT_NE(champ, nullptr);
        return champ;
    };
    const QList<std::function<void(QLineEdit *)>> fermetures = {
        [](QLineEdit *champ) { QTest::keyClick(champ, Qt::Key_Escape); },
        [](QLineEdit *champ) {
            QTest::keyClicks(champ, "zz");
            QTest::keyClick(champ, Qt::Key_Return);
        },
        [this](QLineEdit *champ) {
            QTest::keyClicks(champ, "nom");
            auto *liste = m_tableur->findChild<QListWidget *>(QStringLiteral("liste_recherche_nom"));
            liste->setFocus();
            QTest::keyClick(liste, Qt::Key_Escape);
        },
    };
    for (int i = 0; i < fermetures.size(); ++i) {
        SCOPED_TRACE(i);
        saisit("DUPONT");
        ASSERT_EQ(m_tableur->colonne_WN(), champ_adherent::prenom);
        QLineEdit *champ = ouvre_recherche();
        ASSERT_NE(champ, nullptr);
        fermetures.at(i)(champ);
        laisse_passer();
        EXPECT_FALSE(champ->isVisible());
        ASSERT_NE(m_tableur->focusWidget(), nullptr);
        QTest::keyClicks(m_tableur->focusWidget(), "abc");
        EXPECT_EQ(m_tableur->WN()->text(), QStringLiteral("ABC"));
        m_tableur->abandonne_saisie();
    }
}

// A name or first name corrected in the grid keeps the player's code, which
// names his photo: the photo is still his after the edit, after a card-year
// edit and after a reopening.
TEST_F(TableurCorrectionsTest, aCorrectedNameKeepsThePlayerCodeAndItsPhoto)
{
    lineAdherent lea = joueur(QStringLiteral("DUPONT"), QStringLiteral("LEA"));
    lea.met(champ_adherent::Naissance, QStringLiteral("01/01/2000"));
    met_code_licenceCR(lea);
    const QString code = lea.valeur(champ_adherent::LicenceCR);
    ASSERT_EQ(code, QStringLiteral("032000DUPOLEA"));
    enregistre_bk_locale({lea});
    const QString photo = photos_identite::chemin_photo(photos_identite::nom_fichier_code(code));
    QDir().mkpath(QFileInfo(photo).path());
    ecritFichier(QDir(racine()).relativeFilePath(photo), "png");
    ouvre();
    const struct
    {
        int colonne;
        const char *tape;
    } edits[] = {{champ_adherent::nom, "durand"}, {champ_adherent::prenom, "léa marie"}, {champ_adherent::Reprise, "2023"}};
    for (const auto &e : edits) {
        SCOPED_TRACE(e.tape);
        clic_cellule(0, e.colonne);
        modifie(QString::fromUtf8(e.tape));
        EXPECT_EQ(ligne(0).valeur(champ_adherent::LicenceCR), code);
        EXPECT_EQ(photos_identite::photo_a_montrer(photos_identite::nom_fichier_code(ligne(0).valeur(champ_adherent::LicenceCR))),
                  photo);
    }
    EXPECT_EQ(ligne(0).valeur(champ_adherent::nom), QStringLiteral("DURAND"));
    accord("name, first name and card year");
    EXPECT_EQ(lecture_bk_locale().at(0).valeur(champ_adherent::LicenceCR), code);
}

// Escape in the search, or Return without a single hit, opened while a
// stored cell was being corrected: the edit field is back over that cell and
// takes the keys.
TEST_F(TableurCorrectionsTest, theKeysGoBackToTheCellEditAfterTheSearch)
{
    enregistre_bk_locale(banque_de(3));
    ouvre();
    m_tableur->activateWindow();
    laisse_passer();
    QLineEdit *champ = m_tableur->WModif_banque();
    const QList<Qt::Key> fermetures{Qt::Key_Escape, Qt::Key_Return};
    for (const Qt::Key touche : fermetures) {
        SCOPED_TRACE(touche);
        clic_cellule(1, champ_adherent::prenom);
        ASSERT_TRUE(champ->isVisible());
        clic(m_tableur->findChild<QToolButton *>(QStringLiteral("bouton_Recherche")));
        auto *recherche = visible<QLineEdit>(m_tableur, QStringLiteral("entry_recherche_nom"));
        ASSERT_NE(recherche, nullptr);
        QTest::keyClicks(recherche, "zo");
        QTest::keyClick(recherche, touche);
        laisse_passer();
        EXPECT_FALSE(recherche->isVisible());
        EXPECT_TRUE(champ->isVisible());
        EXPECT_EQ(champ->geometry(), grille()->rect_cellule(1, champ_adherent::prenom));
        ASSERT_NE(m_tableur->focusWidget(), nullptr);
        QTest::keyClicks(m_tableur->focusWidget(), "jo");
        EXPECT_EQ(champ->text(), QStringLiteral("JO"));
        QTest::keyClick(champ, Qt::Key_Return);
        laisse_passer();
        EXPECT_EQ(ligne(1).valeur(champ_adherent::prenom), QStringLiteral("JO"));
        EXPECT_EQ(m_tableur->WN()->text(), QString());
    }
}

// The keys typed in a cell just opened replace its value: a role "T" becomes
// "P", a sex "M" becomes "F", a card year another year.
TEST_F(TableurCorrectionsTest, typingInAnOpenedCellReplacesItsValue)
{
    enregistre_bk_locale({joueur(QStringLiteral("ADAM"), QStringLiteral("LUC"))});
    ouvre();
    const struct
    {
        int colonne;
        const char *tape;
        const char *stocke;
    } cas[] = {
        {champ_adherent::TouP, "p", "P"},
        {champ_adherent::Sexe, "f", "F"},
        {champ_adherent::Reprise, "2019", "2019"},
        {champ_adherent::nom, "adan", "ADAN"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.tape);
        clic_cellule(0, c.colonne);
        QLineEdit *champ = m_tableur->WModif_banque();
        ASSERT_TRUE(champ->isVisible());
        QTest::keyClicks(champ, QString::fromLatin1(c.tape));
        QTest::keyClick(champ, Qt::Key_Return);
        laisse_passer();
        EXPECT_FALSE(champ->isVisible());
        EXPECT_EQ(visible<QLabel>(m_tableur, QStringLiteral("refus_cellule")), nullptr);
        EXPECT_EQ(ligne(0).valeur(c.colonne), QString::fromLatin1(c.stocke));
    }
}

// The warning over the numbers of a federation club goes when a refusal is
// shown under the cell, which it would cover, and its timer leaves the
// refusal standing.
TEST_F(TableurCorrectionsTest, aRefusalTypedUnderTheFederationWarningStaysInSight)
{
    ecritFichier(QStringLiteral("Gestion_Concours/Base.club"), "0840042/PC VALLEE\r\n");
    lineAdherent noel = joueur(QStringLiteral("NOEL"), QStringLiteral("JEAN"));
    noel.met(champ_adherent::Num_comite, "084");
    noel.met(champ_adherent::Num_club, "0042");
    enregistre_bk_locale(banque_de(3) << noel);
    ouvre();
    ASSERT_EQ(cellule(0, champ_adherent::nom), QStringLiteral("NOEL"));
    const auto refus = [this] { return visible<QLabel>(m_tableur, QStringLiteral("refus_cellule")); };
    const auto avertissement = [this] { return visible<QLabel>(m_tableur, QStringLiteral("avertissement_numeros")); };
    for (const int colonne : {champ_adherent::Licence, champ_adherent::Num_comite, champ_adherent::Num_club}) {
        SCOPED_TRACE(colonne);
        // Typed within the warning's two seconds.
        m_tableur->Button_1_case_adherent(0, colonne);
        ASSERT_NE(avertissement(), nullptr);
        m_tableur->WModif_banque()->setText(QStringLiteral("8X"));
        QTest::keyClick(m_tableur->WModif_banque(), Qt::Key_Return);
        ASSERT_NE(refus(), nullptr);
        if (avertissement()) {
            EXPECT_FALSE(avertissement()->geometry().intersects(refus()->geometry()));
        }
        for (int i = 0; i < 5; ++i)
            laisse_passer();
        EXPECT_NE(refus(), nullptr);
        QTest::keyClick(m_tableur->WModif_banque(), Qt::Key_Escape);
        laisse_passer();
    }
}

} // namespace fichier_TableurTest
