#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/reprise_banques.h"
#include "formation/modification_composition.h"
#include "registrations/banque_test.h"
#include "registrations/fenetre_inscriptions.h"

#include <QDate>
#include <QFile>
#include <QPushButton>
#include <functional>

namespace fichier_UnJoueurFenetreTest {

// A player is one player: whichever way he comes in (picked, typed in any
// form, his card or licence read), in whatever order, he is registered once,
// under his bank's own name and licence.

namespace {

const QString ANNEE = QString::number(QDate::currentDate().year());

// The « Déjà inscrit » messages shown while it lives (each stays until the
// organizer's next key or click), with what the entry box showed then.
struct MessagesMontres : QObject
{
    QStringList textes;
    QStringList boites;
    MessagesMontres() { qApp->installEventFilter(this); }
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Show && objet->objectName() == "msg_deja_inscrit")
            if (const auto *label = qobject_cast<QLabel *>(objet)) {
                textes.append(label->text());
                const auto *wn = label->window()->findChild<QLineEdit *>("WN");
                boites.append(wn ? wn->text() : QStringLiteral("?"));
            }
        return false;
    }
};

// One way a player comes in, by its name.
struct Entree
{
    const char *nom;
    std::function<void()> fait;
};

class UnJoueurFenetre : public FenetreInscriptions
{
protected:
    void SetUp() override
    {
        FenetreInscriptions::SetUp();
        banque_adherents banque = banque_locale_test();
        banque.append(ciric());
        banque.append(joueur_banque({"DUPONT", "JEAN", "01/01/1960", "M", "", "CLUB A", "13000001", "013", "0001", ANNEE}));
        banque.append(joueur_banque({"DUPONT", "JEAN", "02/02/1985", "M", "", "CLUB B", "13000002", "013", "0002", ANNEE}));
        // One licence that an export gave two players; two namesakes, one
        // typed without a licence, the other imported with his.
        banque.append(fontaine());
        banque.append(joueur_banque({"DURAND", "ALAIN", "07/07/1977", "M", "", "CLUB D", "08000020", "013", "0008", ANNEE}));
        banque.append(joueur_banque({"MARTIN", "PIERRE", "08/08/1985", "M", "", "CLUB SANS", "", "", "", ANNEE}));
        banque.append(joueur_banque({"MARTIN", "PIERRE", "09/09/1979", "M", "", "CLUB IMPORT", "55555555", "013", "0005", ANNEE}));
        installe_banque_locale(banque);
        // The federal bank knows him and the two DUPONT JEAN too: their
        // licences can be read.
        lineAdherent federal = ciric();
        federal.etend(25);
        banque_adherents licencies{federal, banque.at(banque.size() - 6), banque.at(banque.size() - 5), fontaine()};
        for (lineAdherent &l : licencies)
            l.etend(25);
        enregistre_dicoLicence_lineGC(dicoLicence_lineGC(licencies));
        enregistre_bd_noms_alpha_pour_inscription("federale", {federal});
        prepare_concours(P, {.composition = "Mêlées", .formation = "Triplettes", .equilibrage = "SANS équilibrage"});
    }
    static lineAdherent ciric()
    {
        return joueur_banque({"ĆIRIĆ", "ŁUKASZ", "03/03/1993", "M", "", "KLUB ŁÓDŹ", "03000000", "013", "0003", ANNEE});
    }
    static lineAdherent fontaine()
    {
        return joueur_banque({"DE LA FONTAINE-BEAUMARCHAIS", "JEAN-BAPTISTE", "06/06/1966", "M", "", "CLUB F",
                              "08000020", "013", "0006", ANNEE});
    }

    QLineEdit *buffer() const { return w<QLineEdit>("Text_buffer_lecteur"); }
    // Keys typed one by one, whatever their letters (QTest's keys are Latin-1 only).
    static void frappe(QWidget *boite, const QString &texte)
    {
        for (const QChar c : texte)
            for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent touche(t, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(boite, &touche);
            }
    }
    void tape_lettres(const QString &texte)
    {
        frappe(w("WN"), texte);
        QTest::keyClick(w<QLineEdit>("WN"), Qt::Key_Return);
        laisse_passer();
    }
    void scanne(const QString &code)
    {
        declenche("action_utilisation_lecteur");
        ASSERT_EQ(m_fenetre->focusWidget(), buffer());
        frappe(buffer(), code);
        QTest::keyClick(buffer(), Qt::Key_Return);
        laisse_passer();
    }
    void ferme_lecteur() { declenche("action_fermer_lecteur"); }
    // A card or a licence read, the reader closed after it.
    void lit(const QString &code)
    {
        scanne(code);
        ferme_lecteur();
    }
    // Pasted: invisible characters come in too (a key of one is not typed).
    void colle(const QString &texte)
    {
        w<QLineEdit>("WN")->setText(texte);
        QTest::keyClick(w<QLineEdit>("WN"), Qt::Key_Return);
        laisse_passer();
    }
    void choisit(const QString &texte)
    {
        frappe(w("WN"), texte);
        laisse_passer();
        ASSERT_TRUE(visible("tableau_saisie_des_inscriptions_par_clic"));
        clic(w("case_clic_0_0"));
    }
    // The row of the local bank's pick list that shows `licence` (slot 5):
    // the bank chosen again, as reading a card chooses the federal one.
    void choisit_licence(const QString &texte, const QString &licence)
    {
        declenche("action_banque_locale");
        frappe(w("WN"), texte);
        laisse_passer();
        ASSERT_TRUE(visible("tableau_saisie_des_inscriptions_par_clic"));
        for (int r = 0; w(QStringLiteral("case_clic_%1_5").arg(r)); ++r)
            if (w<QLabel>(QStringLiteral("case_clic_%1_5").arg(r))->text() == licence)
                return clic(w(QStringLiteral("case_clic_%1_0").arg(r)));
        FAIL() << qPrintable(licence);
    }
    // A new competition in the same folder: its registrations removed.
    void recommence_tete_a_tete()
    {
        prepare_concours(P, {.composition = "Choisies", .formation = "Tête à tête"});
        recommence();
    }
    void recommence()
    {
        delete m_fenetre.data();
        laisse_passer();
        QFile::remove(fichiers_inscriptions::chemin_INSCRIPTIONS(P));
        QFile::remove(fichiers_inscriptions::chemin_dico_joueurs(P));
        QFile::remove(fichiers_inscriptions::chemin_dico_Eq_tousjoueurs(P));
        ouvre();
    }
    // The name of line 1 in the edit box, at its end `touche` then Return.
    void retouche_premier(Qt::Key touche)
    {
        clic(cellule(0, 1));
        auto *modif = w<QLineEdit>("WModif");
        ASSERT_TRUE(modif->isVisible());
        QTest::keyClick(modif, Qt::Key_End);
        QTest::keyClick(modif, touche);
        QTest::keyClick(modif, Qt::Key_Return);
        laisse_passer();
    }
    QStringList nom_et_licence(int i) const
    {
        const QStringList &l = m_fenetre->etat().listT().at(i);
        return {l.at(1), l.at(1 + champ_inscription::DECALAGE_LICENCE), l.at(1 + champ_inscription::DECALAGE_CLUB)};
    }
    QStringList inscrits() const
    {
        QStringList noms;
        for (int i = 0; i < m_fenetre->etat().nb_lignes(); ++i)
            noms.append(nom_et_licence(i).join(" / "));
        return noms;
    }
};

TEST_F(UnJoueurFenetre, ChaqueEntreeDansNImporteQuelOrdreDonneUneInscriptionAuNomDeLaBanque)
{
    const QList<Entree> entrees{
        {"choisi", [this] { choisit("ĆIR"); }},
        {"tapé composé", [this] { tape_lettres("ĆIRIĆ ŁUKASZ"); }},
        {"tapé décomposé", [this] { tape_lettres("C\u0301IRIC\u0301 ŁUKASZ"); }},
        {"collé avec U+200B", [this] { colle("ĆIRIĆ Ł\u200BUKASZ"); }},
        {"collé avec U+202E", [this] { colle("\u202EĆIRIĆ ŁUKASZ"); }},
        {"carte lue",
         [this] {
             scanne("ĆIRIĆ ŁUKASZ");
             ferme_lecteur();
         }},
        {"licence lue",
         [this] {
             scanne("03000000");
             ferme_lecteur();
         }},
        {"tapé sans accents", [this] { tape_lettres("ciric lukasz"); }},
        {"licence tapée", [this] { tape_lettres("03000000"); }},
    };
    // Each way first, then all the others after it.
    for (int premier = 0; premier < entrees.size(); ++premier) {
        SCOPED_TRACE(entrees.at(premier).nom);
        recommence();
        for (int k = 0; k < entrees.size(); ++k) {
            const Entree &e = entrees.at((premier + k) % entrees.size());
            e.fait();
            ASSERT_EQ(m_fenetre->etat().nb_lignes(), 1) << e.nom;
            EXPECT_EQ(nom_et_licence(0), QStringList({"ĆIRIĆ ŁUKASZ", "03000000", "KLUB ŁÓDŹ"})) << e.nom;
        }
        EXPECT_EQ(lignes_stockees(P).size(), 1);
    }
}

// A member card holds the name only: the card of either DUPONT JEAN ends in
// the organizer's choice between them, each shown with what tells them
// apart, and the one chosen is registered with his own licence.
TEST_F(UnJoueurFenetre, LaCarteDeDeuxHomonymesFinitParUnChoix)
{
    for (const int k : {0, 1}) {
        SCOPED_TRACE(k);
        recommence();
        scanne("DUPONT JEAN");
        EXPECT_EQ(m_fenetre->etat().nb_lignes(), 0);
        ASSERT_TRUE(visible("choix_homonymes"));
        EXPECT_EQ(w<QPushButton>("choix_homonyme_0")->text(), "DUPONT JEAN   né(e) le 01/01/1960   licence 13000001   CLUB A");
        EXPECT_EQ(w<QPushButton>("choix_homonyme_1")->text(), "DUPONT JEAN   né(e) le 02/02/1985   licence 13000002   CLUB B");
        clic(w(QStringLiteral("choix_homonyme_%1").arg(k)));
        EXPECT_FALSE(visible("choix_homonymes"));
        ASSERT_EQ(m_fenetre->etat().nb_lignes(), 1);
        EXPECT_EQ(nom_et_licence(0),
                  QStringList({"DUPONT JEAN", k == 0 ? "13000001" : "13000002", k == 0 ? "CLUB A" : "CLUB B"}));
        // Read again: the choice again, and the one registered is refused.
        scanne("DUPONT JEAN");
        ASSERT_TRUE(visible("choix_homonymes"));
        clic(w(QStringLiteral("choix_homonyme_%1").arg(k)));
        EXPECT_EQ(m_fenetre->etat().nb_lignes(), 1);
        scanne("DUPONT JEAN");
        clic(w("choix_homonyme_aucun"));
        EXPECT_FALSE(visible("choix_homonymes"));
        EXPECT_EQ(m_fenetre->etat().nb_lignes(), 1);
    }
}

// Two namesakes with their own licences both take part: the second, picked
// and refused by name, is then typed under a name that tells him apart and
// keeps his licence and club. A licence typed alone registers its holder, or
// nobody when no bank knows it. (A mêlée registers one player per line.)
TEST_F(UnJoueurFenetre, DeuxHomonymesParticipentEtUneLicenceTapeeInscritSonTitulaire)
{
    recommence();
    choisit("DUPONT J");
    ASSERT_EQ(m_fenetre->etat().nb_lignes(), 1);
    frappe(w("WN"), "DUPONT J");
    laisse_passer();
    MessagesMontres refus;
    clic(w("case_clic_1_0"));
    EXPECT_EQ(m_fenetre->etat().nb_lignes(), 1);
    ASSERT_EQ(refus.textes.size(), 1);
    EXPECT_TRUE(refus.textes.first().startsWith(
        "Homonyme : DUPONT JEAN, licence 13000001, est déjà inscrit Rang 1 colonne Nom1. Pour inscrire l'autre "
        "DUPONT JEAN, licence 13000002, tapez « DUPONT JEAN » suivi de ce qui le distingue"))
        << qPrintable(refus.textes.first());
    tape_lettres("dupont jean 2");
    EXPECT_EQ(m_fenetre->etat().nb_lignes(), 2);
    tape_lettres("09999999"); // no bank knows it
    EXPECT_EQ(m_fenetre->etat().nb_lignes(), 2);
    tape_lettres("03000000");
    EXPECT_EQ(inscrits(), QStringList({"DUPONT JEAN / 13000001 / CLUB A", "DUPONT JEAN 2 / 13000002 / CLUB B",
                                       "ĆIRIĆ ŁUKASZ / 03000000 / KLUB ŁÓDŹ"}));
}

// The namesake told apart is himself when he comes again: picked, his card
// read, his licence typed or read, he is « Déjà inscrit » on his line, and
// the name typed next is a player of its own, without his licence.
TEST_F(UnJoueurFenetre, UnHomonymeDistingueEstDejaInscritParChaqueEntree)
{
    recommence();
    choisit("DUPONT J");
    frappe(w("WN"), "DUPONT J");
    laisse_passer();
    clic(w("case_clic_1_0"));
    tape_lettres("dupont jean 2");
    ASSERT_EQ(inscrits(), QStringList({"DUPONT JEAN / 13000001 / CLUB A", "DUPONT JEAN 2 / 13000002 / CLUB B"}));
    const QList<Entree> entrees{
        {"choisi",
         [this] {
             frappe(w("WN"), "DUPONT J");
             laisse_passer();
             clic(w("case_clic_1_0"));
         }},
        {"carte lue",
         [this] {
             scanne("DUPONT JEAN");
             clic(w("choix_homonyme_1"));
             ferme_lecteur();
         }},
        {"licence tapée", [this] { tape_lettres("13000002"); }},
        {"licence lue",
         [this] {
             scanne("13 000 002");
             ferme_lecteur();
         }},
    };
    for (const Entree &e : entrees) {
        MessagesMontres refus;
        e.fait();
        EXPECT_EQ(refus.textes, QStringList{"Déjà inscrit Rang 2 colonne Nom1"}) << e.nom;
        tape_lettres("DUPONT JEAN 3");
        EXPECT_EQ(inscrits().filter("13000002").size(), 1) << e.nom;
    }
    EXPECT_EQ(inscrits().size(), 3);
}

// A licence typed in the entry box in any of its forms registers its holder
// of the federal bank; a text that begins with a digit and is no licence, or
// a licence the federal bank does not know, is refused as such, never
// registered as a name.
TEST_F(UnJoueurFenetre, UneLicenceTapeeSousToutesSesFormes)
{
    recommence();
    const QStringList formes{"03 000 000", "03-000-000", "03.000.000", "3000000"};
    for (const QString &tapee : formes) {
        MessagesMontres refus;
        tape_lettres(tapee);
        EXPECT_EQ(inscrits(), QStringList{"ĆIRIĆ ŁUKASZ / 03000000 / KLUB ŁÓDŹ"}) << qPrintable(tapee);
        // Registered by the first form, found by the others.
        EXPECT_EQ(refus.textes, tapee == formes.first() ? QStringList() : QStringList{"Déjà inscrit Rang 1 colonne Nom1"})
            << qPrintable(tapee);
    }
    const struct
    {
        QString tapee;
        QString debut;
    } refusees[] = {
        {"0300000O", "« 0300000O » n'est pas un numéro de licence"},
        {"03-000-00O", "« 03-000-00O » n'est pas un numéro de licence"},
        {"01 234 567", "Licence 01234567 inconnue : aucun joueur de la banque fédérale ne la porte."}, // local only
    };
    for (const auto &c : refusees) {
        MessagesMontres refus;
        tape_lettres(c.tapee);
        ASSERT_EQ(refus.textes.size(), 1) << qPrintable(c.tapee);
        EXPECT_TRUE(refus.textes.first().startsWith(c.debut)) << qPrintable(refus.textes.first());
    }
    EXPECT_EQ(inscrits().size(), 1);
}

// A name that begins with a digit is its player's, his card read or his
// name typed whole, even when its digits make another player's licence,
// which still reads as its holder. A name of blanks or invisible characters,
// typed or pasted, is refused with a word.
TEST_F(UnJoueurFenetre, UnNomQuiCommenceParUnChiffreEstSonJoueurEtUnNomVideEstRefuse)
{
    banque_adherents banque = lecture_bk_locale();
    banque.append(joueur_banque({"0", "3000000", "", "M", "", "CLUB ZERO", "09000009", "013", "0009", ANNEE}));
    banque.append(joueur_banque({"2CV", "CLUB", "", "M", "", "CLUB AUTO", "09000002", "013", "0009", ANNEE}));
    installe_banque_locale(banque);
    recommence();
    scanne("0 3000000");
    ferme_lecteur();
    tape_lettres("2CV CLUB");
    tape_lettres("03000000");
    EXPECT_EQ(inscrits(), (QStringList{"0 3000000 / 09000009 / CLUB ZERO", "2CV CLUB / 09000002 / CLUB AUTO",
                                       "ĆIRIĆ ŁUKASZ / 03000000 / KLUB ŁÓDŹ"}));

    MessagesMontres refus;
    tape_lettres("   ");
    colle("\u200B \u00A0\u2060");
    ASSERT_EQ(refus.textes.size(), 2);
    for (const QString &texte : refus.textes)
        EXPECT_TRUE(texte.startsWith("Le nom tapé est vide")) << qPrintable(texte);
    EXPECT_EQ(inscrits().size(), 3);
}

// A local bank written by an earlier build, its names decomposed (bank and
// name lookup): a start brings it under the rule, with its index, with a
// note, and the player's card and typed name find him.
TEST_F(UnJoueurFenetre, UneBanqueDUneVersionAnterieureEstTrouveeApresUnDemarrage)
{
    const lineAdherent etienne = joueur_banque({"E\u0301TIENNE", "LUC", "04/04/1944", "M", "", "CLUB E\u0301", "05000005", "013",
                                          "0005", ANNEE});
    const banque_adherents ancienne{etienne};
    enregistre_banque(chemin_bk_locale(), ancienne);
    enregistre_dico_nom_prenom__lineIns_bk_locale(ancienne);
    ASSERT_TRUE(lecture_dico_nom_prenom__lineIns_bk_locale().contains("E\u0301TIENNE LUC"));

    const QStringList notes = reprise_banques::reprend();
    ASSERT_EQ(notes.size(), 1) << qPrintable(notes.join('\n'));
    EXPECT_TRUE(notes.first().contains("ÉTIENNE LUC")) << qPrintable(notes.first());
    EXPECT_EQ(lecture_bk_locale().first().valeur(champ_adherent::nom), "ÉTIENNE");
    EXPECT_TRUE(lecture_dico_nom_prenom__lineIns_bk_locale().contains("ÉTIENNE LUC"));
    reprise_banques::notes_montrees();
    EXPECT_TRUE(reprise_banques::reprend().isEmpty()); // once shown

    ouvre();
    scanne("ÉTIENNE LUC");
    ASSERT_EQ(m_fenetre->etat().nb_lignes(), 1);
    EXPECT_EQ(nom_et_licence(0), QStringList({"ÉTIENNE LUC", "05000005", "CLUB É"}));
    ferme_lecteur();
    tape_lettres("E\u0301TIENNE LUC");
    EXPECT_EQ(m_fenetre->etat().nb_lignes(), 1);
}


// A name typed over a bank player's cell is the player it names. A slip, a
// name one letter from his (his wife, in no bank), or another player's name
// with no reference bank, is a name alone; the bank's other player of a
// suffix (his brother) is that player. Either way the player replaced
// registers again, picked, his card or his licence read, and no licence is
// on two lines.
TEST_F(UnJoueurFenetre, UnNomTapeSurUnJoueurEstLeJoueurQuIlNomme)
{
    banque_adherents banque = lecture_bk_locale();
    banque_adherents licencies;
    for (const QStringList &j : {QStringList{"MARTIN", "LEA", "CLUB LEA", "07200001"},
                                 QStringList{"MARTIN", "LEO", "CLUB LEO", "07200002"},
                                 QStringList{"MARTIN", "PAUL", "CLUB A", "01111111"},
                                 QStringList{"HAMON", "YANN", "CLUB H", "31000021"},
                                 QStringList{"HAMON", "YANN II", "CLUB H", "31000022"}}) {
        banque.append(joueur_banque({j.at(0), j.at(1), "01/01/1970", "M", "", j.at(2), j.at(3), "013", "0001", ANNEE}));
        licencies.append(banque.last());
        licencies.last().etend(25);
    }
    installe_banque_locale(banque);
    enregistre_dicoLicence_lineGC(dicoLicence_lineGC(licencies));
    const struct
    {
        const char *pris, *banque, *tape, *ligne;
        QString nom, licence, club;
    } cas[] = {
        {"MARTIN LEA", "aucune", "MARTIN LEO", "MARTIN LEO /  / ", "MARTIN LEA", "07200001", "CLUB LEA"},
        {"MARTIN PAUL", "locale", "MARTIN PAULE", "MARTIN PAULE /  / ", "MARTIN PAUL", "01111111", "CLUB A"},
        {"HAMON YANN", "locale", "HAMON YANN II", "HAMON YANN II / 31000022 / CLUB H", "HAMON YANN", "31000021",
         "CLUB H"},
        {"MARTIN LEA", "locale", "MARTIN LAE", "MARTIN LAE /  / ", "MARTIN LEA", "07200001", "CLUB LEA"},
    };
    for (const auto &c : cas) {
        const QList<Entree> entrees{
            {"choisi", [&] { choisit_licence(c.nom.left(8), c.licence); }},
            {"carte lue", [&] { lit(c.nom); }},
            {"licence lue", [&] { lit(c.licence); }},
        };
        for (const Entree &e : entrees) {
            SCOPED_TRACE(testing::Message() << c.pris << " → " << c.tape << " (" << c.banque << "), " << e.nom);
            recommence_tete_a_tete();
            choisit_licence(c.nom.left(8), c.licence);
            ASSERT_EQ(inscrits(), QStringList{c.nom + " / " + c.licence + " / " + c.club});
            declenche(QStringLiteral("action_banque_%1").arg(c.banque));
            clic(cellule(0, 1));
            auto *modif = w<QLineEdit>("WModif");
            ASSERT_TRUE(modif->isVisible());
            modif->selectAll();
            frappe(modif, c.tape);
            QTest::keyClick(modif, Qt::Key_Return);
            laisse_passer();
            ASSERT_EQ(inscrits(), QStringList{c.ligne});
            MessagesMontres refus;
            e.fait();
            EXPECT_EQ(refus.textes, QStringList());
            EXPECT_EQ(inscrits(), (QStringList{c.ligne, c.nom + " / " + c.licence + " / " + c.club}));
        }
    }
}

// A slip corrected by hand is the bank player again, and « Déjà inscrit »
// whichever way he comes once more.
TEST_F(UnJoueurFenetre, UneFauteCorrigeeRendSonJoueur)
{
    recommence_tete_a_tete();
    choisit("DE LA F");
    retouche_premier(Qt::Key_Backspace);
    ASSERT_EQ(inscrits(), QStringList{"DE LA FONTAINE-BEAUMARCHAIS JEAN-BAPTIST /  / "});
    retouche_premier(Qt::Key_E);
    ASSERT_EQ(inscrits(), QStringList{"DE LA FONTAINE-BEAUMARCHAIS JEAN-BAPTISTE / 08000020 / CLUB F"});
    const QList<Entree> entrees{
        {"choisi", [this] { choisit("DE LA F"); }},
        {"tapé en entier", [this] { tape_lettres("DE LA FONTAINE-BEAUMARCHAIS JEAN-BAPTISTE"); }},
        {"carte lue", [this] { lit("DE LA FONTAINE-BEAUMARCHAIS JEAN-BAPTISTE"); }},
        {"licence lue", [this] { lit("08000020"); }},
        {"licence tapée", [this] { tape_lettres("08000020"); }},
    };
    for (const Entree &e : entrees) {
        MessagesMontres refus;
        e.fait();
        EXPECT_EQ(refus.textes, QStringList{"Déjà inscrit Rang 1 colonne Nom1"}) << e.nom;
        EXPECT_EQ(inscrits().size(), 1) << e.nom;
    }
    choisit_licence("DURAND A", "08000020");
    EXPECT_EQ(inscrits(), (QStringList{"DE LA FONTAINE-BEAUMARCHAIS JEAN-BAPTISTE / 08000020 / CLUB F",
                                       "DURAND ALAIN / 08000020 / CLUB D"}));
    EXPECT_EQ(lignes_stockees(P).size(), 2);
}

// Two namesakes the bank tells apart, one without a licence: whichever
// comes first, by his card or picked, the other is refused as a namesake,
// then typed under a name that tells him apart and registered with his own
// licence and club; either comes again « Déjà inscrit ».
TEST_F(UnJoueurFenetre, DeuxHomonymesDontUnSansLicenceSontInscritsChacunAvecSonClub)
{
    const QStringList sans{"MARTIN PIERRE", "", "CLUB SANS"};
    const QStringList avec{"MARTIN PIERRE", "55555555", "CLUB IMPORT"};
    for (const bool par_carte : {true, false})
        for (const int premier : {0, 1}) {
            SCOPED_TRACE(testing::Message() << (par_carte ? "carte lue " : "choisi ") << premier);
            recommence_tete_a_tete();
            // Namesake k: the reader offers them in bank order, the one without a licence first.
            const auto vient = [&](int k) {
                if (par_carte) {
                    scanne("MARTIN PIERRE");
                    ASSERT_TRUE(visible("choix_homonymes"));
                    clic(w(QStringLiteral("choix_homonyme_%1").arg(k)));
                    ferme_lecteur();
                } else {
                    choisit_licence("MARTIN P", k == 0 ? "" : "55555555");
                }
            };
            vient(premier);
            ASSERT_EQ(m_fenetre->etat().nb_lignes(), 1);
            EXPECT_EQ(nom_et_licence(0), premier == 0 ? sans : avec);
            MessagesMontres refus;
            vient(1 - premier);
            ASSERT_EQ(refus.textes.size(), 1);
            EXPECT_TRUE(refus.textes.first().startsWith("Homonyme : MARTIN PIERRE"))
                << qPrintable(refus.textes.first());
            EXPECT_TRUE(refus.textes.first().endsWith(premier == 0 ? "il garde sa licence et son club."
                                                                   : "il garde son club."))
                << qPrintable(refus.textes.first());
            tape_lettres("MARTIN PIERRE 2");
            ASSERT_EQ(m_fenetre->etat().nb_lignes(), 2);
            QStringList autre = premier == 0 ? avec : sans;
            autre[0] = "MARTIN PIERRE 2";
            EXPECT_EQ(nom_et_licence(1), autre);
            for (const int k : {0, 1}) {
                MessagesMontres deja;
                vient(k);
                EXPECT_EQ(deja.textes, QStringList{QStringLiteral("Déjà inscrit Rang %1 colonne Nom1")
                                                       .arg(k == premier ? 1 : 2)});
            }
            EXPECT_EQ(lignes_stockees(P).size(), 2);
        }
}

// A name typed, in the entry box or over a registered name, is no longer
// than a bank takes one, and refused in the bank's words.
TEST_F(UnJoueurFenetre, UnNomTapeTropLongEstRefuse)
{
    recommence_tete_a_tete();
    const QString cent = QString(95, u'L') + " JEAN";
    MessagesMontres refus;
    tape_lettres(cent + "S");
    EXPECT_EQ(refus.textes, QStringList{"Le nom est trop long : 101 caractères, pour 100 au plus (sa carte de membre "
                                        "le porte entier) ; raccourcissez-le."});
    EXPECT_EQ(m_fenetre->etat().nb_lignes(), 0);
    tape_lettres(cent);
    ASSERT_EQ(inscrits(), QStringList{cent + " /  / "});
    retouche_premier(Qt::Key_S);
    EXPECT_EQ(refus.textes.size(), 2);
    EXPECT_EQ(refus.textes.value(1), refus.textes.first());
    EXPECT_EQ(inscrits(), QStringList{cent + " /  / "});
    EXPECT_EQ(lignes_stockees(P).at(0).at(1), cent);
}

// The player whom the mêlée team edit replaced by a name typed is no longer
// on that line: picked, his card or his licence read, he registers again,
// and the line keeps nothing of him.
TEST_F(UnJoueurFenetre, LeJoueurQueLaMeleeARemplaceSInscritDeNouveau)
{
    const QList<Entree> entrees{
        {"choisi", [this] { choisit("ĆIR"); }},
        {"carte lue", [this] { lit("ĆIRIĆ ŁUKASZ"); }},
        {"licence lue", [this] { lit("03000000"); }},
    };
    for (const Entree &e : entrees) {
        recommence();
        choisit("ĆIR");
        ASSERT_EQ(inscrits(), QStringList{"ĆIRIĆ ŁUKASZ / 03000000 / KLUB ŁÓDŹ"});
        delete m_fenetre.data();
        laisse_passer();
        formation equipes{nouvelle_lineFormation(1)};
        equipes[0][1] = "ĆIRIĆ ŁUKASZ";
        namespace mc = modification_composition;
        mc::enregistre(P, mc::change_nom({P, {}, {}}, equipes, {0, 1}, mc::lecture_saisie("blanc paul")));
        ouvre();
        MessagesMontres refus;
        e.fait();
        EXPECT_EQ(refus.textes, QStringList()) << e.nom;
        EXPECT_EQ(inscrits(), (QStringList{"BLANC PAUL /  / ", "ĆIRIĆ ŁUKASZ / 03000000 / KLUB ŁÓDŹ"})) << e.nom;
        const QStringList blanc = lignes_stockees(P).at(0);
        for (const int d : {champ_inscription::DECALAGE_NOM_BANQUE, champ_inscription::DECALAGE_CD,
                            champ_inscription::DECALAGE_NUMCLUB})
            EXPECT_EQ(blanc.at(1 + d), "") << e.nom;
    }
}

// Lines as an earlier version left them: a cell corrected without a bank
// name, one cut to 23 characters whose licence two players share, one given
// another bank player with the first one's bank name kept. Whatever the way
// in, the player whose licence a line holds is « Déjà inscrit » on it; the
// other player of the shared licence, and the player whose bank name was
// left behind, register.
TEST_F(UnJoueurFenetre, UneLigneDUneVersionAnterieureEstDejaInscriteParSaLicence)
{
    const auto ligne = [](int rang, const QString &nom, const QString &club, const QString &licence,
                          const QString &nom_banque) {
        QStringList l = ligne_test(rang, {nom});
        l[1 + champ_inscription::DECALAGE_CLUB] = club;
        l[1 + champ_inscription::DECALAGE_LICENCE] = licence;
        l[1 + champ_inscription::DECALAGE_NOM_BANQUE] = nom_banque;
        return l;
    };
    stocke_lignes(P, {ligne(1, "CIRIC", "KLUB ŁÓDŹ", "03000000", ""),
                      ligne(2, "DE LA FONTAINE-BEAUMARC", "CLUB F", "08000020", ""),
                      ligne(3, "BARBE JÉRÔME", "CLUB C", "02222222", "BERNARD PAUL")});
    ouvre();
    const QList<Entree> entrees{
        {"1 choisi", [this] { choisit("ĆIR"); }},
        {"1 carte lue", [this] { lit("ĆIRIĆ ŁUKASZ"); }},
        {"1 licence lue", [this] { lit("03000000"); }},
        {"2 choisi", [this] { choisit_licence("DE LA F", "08000020"); }},
        {"2 carte lue", [this] { lit("DE LA FONTAINE-BEAUMARCHAIS JEAN-BAPTISTE"); }},
        {"2 licence lue", [this] { lit("08000020"); }},
        {"3 choisi", [this] { choisit_licence("BARBE J", "02222222"); }},
        {"3 carte lue", [this] { lit("BARBE JÉRÔME"); }},
    };
    for (const Entree &e : entrees) {
        MessagesMontres refus;
        e.fait();
        EXPECT_EQ(refus.textes, QStringList{QStringLiteral("Déjà inscrit Rang %1 colonne Nom1").arg(QLatin1Char(e.nom[0]))}) << e.nom;
        EXPECT_EQ(m_fenetre->etat().nb_lignes(), 3) << e.nom;
    }
    // Typed under another name, he is a name alone, without that licence.
    tape_lettres("BARBE JÉRÔME 2");
    choisit_licence("DURAND A", "08000020");
    choisit_licence("BERNARD P", "04444444");
    EXPECT_EQ(inscrits().mid(3), (QStringList{"BARBE JÉRÔME 2 /  / ", "DURAND ALAIN / 08000020 / CLUB D",
                                              "BERNARD PAUL / 04444444 / CLUB B"}));
}

// A line an earlier version left corrected by a slip, with the bank name of
// the player of a licence two players share, is still that player: he is
// « Déjà inscrit » on it, the other one registers.
TEST_F(UnJoueurFenetre, UneFauteLaisseeParUneVersionAnterieureGardeSonJoueur)
{
    QStringList l = ligne_test(1, {"DE LA FONTAINE-BEAUMARCHAIS JEAN-BAPTIST"});
    l[1 + champ_inscription::DECALAGE_CLUB] = "CLUB F";
    l[1 + champ_inscription::DECALAGE_LICENCE] = "08000020";
    l[1 + champ_inscription::DECALAGE_NOM_BANQUE] = "DE LA FONTAINE-BEAUMARCHAIS JEAN-BAPTISTE";
    stocke_lignes(P, {l});
    ouvre();
    MessagesMontres refus;
    choisit_licence("DE LA F", "08000020");
    EXPECT_EQ(refus.textes, QStringList{"Déjà inscrit Rang 1 colonne Nom1"});
    choisit_licence("DURAND A", "08000020");
    EXPECT_EQ(inscrits(), (QStringList{"DE LA FONTAINE-BEAUMARCHAIS JEAN-BAPTIST / 08000020 / CLUB F",
                                       "DURAND ALAIN / 08000020 / CLUB D"}));
}

// A name one with a registered player's on their base letters is that
// player while the banks hold one player of it: « GROSS HANS » typed, the
// federal bank chosen, is « Déjà inscrit » where his card registered
// « GROß HANS ». Two players of one name are namesakes, typed too.
TEST_F(UnJoueurFenetre, UnNomSurSaBaseEstLeJoueurInscritSaufDeuxJoueursDeCeNom)
{
    banque_adherents banque = lecture_bk_locale();
    banque.append(joueur_banque({"GROß", "HANS", "06/06/1966", "M", "", "CLUB G", "06000006", "013", "0006", ANNEE}));
    installe_banque_locale(banque);
    recommence();
    lit("GROß HANS");
    ASSERT_EQ(inscrits(), QStringList{"GROß HANS / 06000006 / CLUB G"});
    declenche("action_banque_federale");
    MessagesMontres refus;
    tape_lettres("GROSS HANS");
    EXPECT_EQ(refus.textes, QStringList{"Déjà inscrit Rang 1 colonne Nom1"});
    choisit_licence("DUPONT J", "13000001");
    tape_lettres("DUPONT JEAN");
    ASSERT_EQ(refus.textes.size(), 2);
    EXPECT_TRUE(refus.textes.at(1).startsWith("Homonyme : DUPONT JEAN, licence 13000001, est déjà inscrit Rang 2"))
        << qPrintable(refus.textes.at(1));
    EXPECT_EQ(m_fenetre->etat().nb_lignes(), 2);
}

// A namesake refused while the reader reads is told to stop it before typing
// the name that tells him apart; an entry refused meanwhile does not make
// him lose his licence and club.
TEST_F(UnJoueurFenetre, LHomonymeDuLecteurGardeSonClubApresUnRefus)
{
    recommence_tete_a_tete();
    scanne("MARTIN PIERRE");
    clic(w("choix_homonyme_0"));
    ASSERT_EQ(inscrits(), QStringList{"MARTIN PIERRE /  / CLUB SANS"});
    MessagesMontres refus;
    scanne("MARTIN PIERRE");
    clic(w("choix_homonyme_1"));
    ASSERT_EQ(refus.textes.size(), 1);
    EXPECT_TRUE(refus.textes.first().contains("licence 55555555, arrêtez le lecteur (bouton « LECTEUR ACTIF »), puis "
                                              "tapez « MARTIN PIERRE » suivi de ce qui le distingue"))
        << qPrintable(refus.textes.first());
    for (const QString &tape : {QStringLiteral("MARTIN PIERRE"), QStringLiteral("MARTIN PIERRE 2")}) {
        ASSERT_EQ(w<QPushButton>("Button_active_desactive_Lecteur")->text(), "LECTEUR ACTIF");
        clic(w("Button_active_desactive_Lecteur"));
        tape_lettres(tape);
    }
    EXPECT_EQ(refus.textes.size(), 2); // the name alone is still refused
    EXPECT_EQ(inscrits(), (QStringList{"MARTIN PIERRE /  / CLUB SANS", "MARTIN PIERRE 2 / 55555555 / CLUB IMPORT"}));
}

// Two bank players whose names differ by a sign, ST JEAN LUC and ST. JEAN
// LUC, are namesakes: the second, picked or his card read, is refused and
// told to type his own name followed by what tells him apart. The entry box
// shows what it holds meanwhile, nothing, and the keys typed show in it;
// typed as the refusal says, or under the registered one's spelling, he
// keeps his licence and club.
TEST_F(UnJoueurFenetre, LHomonymeAUnSignePresGardeSaLicenceSousLeNomQueDitLeRefus)
{
    banque_adherents banque = lecture_bk_locale();
    banque.append(joueur_banque({"ST JEAN", "LUC", "01/01/1950", "M", "", "CLUB S", "21000001", "013", "0021", ANNEE}));
    banque.append(joueur_banque({"ST. JEAN", "LUC", "02/02/1990", "M", "", "CLUB T", "21000002", "013", "0022", ANNEE}));
    installe_banque_locale(banque);
    for (const bool par_carte : {false, true})
        for (const QString tape : {"ST. JEAN LUC 2", "ST JEAN LUC 2"}) {
            SCOPED_TRACE(testing::Message() << (par_carte ? "carte lue, " : "choisi, ") << qPrintable(tape));
            recommence_tete_a_tete();
            choisit_licence("ST JEAN", "21000001");
            ASSERT_EQ(inscrits(), QStringList{"ST JEAN LUC / 21000001 / CLUB S"});
            MessagesMontres refus;
            if (par_carte)
                scanne("ST. JEAN LUC");
            else
                choisit_licence("ST. JEAN", "21000002");
            ASSERT_EQ(refus.textes.size(), 1);
            EXPECT_EQ(refus.textes.first(),
                      QStringLiteral("Homonyme : ST JEAN LUC, licence 21000001, est déjà inscrit Rang 1 colonne Nom1. "
                                     "Pour inscrire l'autre ST. JEAN LUC, licence 21000002,%1 tapez « ST. JEAN LUC » "
                                     "suivi de ce qui le distingue (« ST. JEAN LUC 2 », sa ville) puis Entrée : il "
                                     "garde sa licence et son club.")
                          .arg(par_carte ? " arrêtez le lecteur (bouton « LECTEUR ACTIF »), puis" : ""));
            EXPECT_EQ(refus.boites, QStringList{""});
            EXPECT_TRUE(visible("msg_deja_inscrit"));
            if (par_carte) {
                ASSERT_EQ(w<QPushButton>("Button_active_desactive_Lecteur")->text(), "LECTEUR ACTIF");
                clic(w("Button_active_desactive_Lecteur"));
            }
            auto *wn = w<QLineEdit>("WN");
            ASSERT_TRUE(wn->hasFocus());
            frappe(wn, tape);
            laisse_passer();
            EXPECT_EQ(wn->text(), tape);
            EXPECT_FALSE(visible("msg_deja_inscrit"));
            QTest::keyClick(wn, Qt::Key_Return);
            laisse_passer();
            EXPECT_EQ(refus.textes.size(), 1);
            EXPECT_EQ(inscrits(), (QStringList{"ST JEAN LUC / 21000001 / CLUB S", tape + " / 21000002 / CLUB T"}));
        }
}

// A bank player's whole name typed on a fresh line with a stray dot, comma
// or semicolon is that player, with his licence and club, the banks asked
// as names are compared; typed again so, he is « Déjà inscrit ».
TEST_F(UnJoueurFenetre, UnNomTapeAvecUnSigneEstLeJoueurDeLaBanque)
{
    banque_adherents banque = lecture_bk_locale();
    banque.append(joueur_banque({"MOREL", "BASILE", "03/03/1963", "M", "", "CLUB M", "06000007", "013", "0006", ANNEE}));
    installe_banque_locale(banque);
    for (const QString tape : {"MOREL BASILE.", "MOREL, BASILE", "MOREL BASILE;"}) {
        SCOPED_TRACE(qPrintable(tape));
        recommence_tete_a_tete();
        declenche("action_banque_locale");
        MessagesMontres refus;
        tape_lettres(tape);
        EXPECT_EQ(refus.textes, QStringList());
        EXPECT_EQ(inscrits(), QStringList{"MOREL BASILE / 06000007 / CLUB M"});
        tape_lettres("morel basile ,");
        EXPECT_EQ(refus.textes, QStringList{"Déjà inscrit Rang 1 colonne Nom1"});
        EXPECT_EQ(inscrits().size(), 1);
    }
}

} // namespace

} // namespace fichier_UnJoueurFenetreTest
