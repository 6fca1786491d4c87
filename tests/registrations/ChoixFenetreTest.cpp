#include "banks/photos_identite.h"
#include "common/Couleurs.h"
#include "common/ValueFile.h"
#include "registrations/banque_test.h"
#include "registrations/fenetre_inscriptions.h"

#include <QCborMap>
#include <QEnterEvent>
#include <QWheelEvent>

namespace fichier_ChoixFenetreTest {

namespace {

class ChoixFenetre : public FenetreInscriptions
{
protected:
    QLabel *case_clic(int r, int c) const { return w<QLabel>(QStringLiteral("case_clic_%1_%2").arg(r).arg(c)); }
    QStringList noms_montres() const
    {
        QStringList n;
        for (int r = 0; r < 5; ++r)
            n.append(case_clic(r, 0)->text());
        return n;
    }
    void frappe(const QString &texte)
    {
        w<QLineEdit>("WN")->clear();
        QTest::keyClicks(w<QLineEdit>("WN"), texte);
        laisse_passer();
    }
    // Keys typed one by one, whatever their letters (QTest's keys are Latin-1 only).
    void frappe_lettres(const QString &texte)
    {
        w<QLineEdit>("WN")->clear();
        for (const QChar c : texte)
            for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent touche(t, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QCoreApplication::sendEvent(w("WN"), &touche);
            }
        laisse_passer();
    }
    void survole(QWidget *cellule)
    {
        QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(cellule, &entree);
    }
    void roulette(int delta)
    {
        const QPointF point(2, 2);
        QWheelEvent e(point, case_clic(0, 0)->mapToGlobal(point), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(case_clic(0, 0), &e);
    }
};

// A mêlée balanced by sex: typing offers the bank's players, a click
// registers one with the bank's data, a second pick of him is refused.
TEST_F(ChoixFenetre, TaperBarPuisChoisirInscritLeJoueurDeLaBanque)
{
    installe_banque_locale();
    prepare_concours(P, {.composition = "Mêlées", .formation = "Triplettes"});
    ouvre();
    frappe("bar");
    ASSERT_TRUE(visible("tableau_saisie_des_inscriptions_par_clic"));
    EXPECT_EQ(noms_montres(), QStringList({"BARBE JEAN", "BARBE JÉRÔME", "BARBIER LUC", "BARON ANNE", ""}));
    EXPECT_EQ(case_clic(3, 4)->text(), "BOULE D'OR");

    // Hover: the row lights up and the placeholder stands for a missing photo.
    survole(case_clic(3, 1));
    EXPECT_TRUE(case_clic(3, 0)->styleSheet().contains(hex_x11("lightgreen")));
    ASSERT_TRUE(visible("caz_rappel_photo_existante"));
    EXPECT_EQ(w<QLabel>("caz_rappel_photo_existante")->property("photo").toString(),
              photos_identite::chemin_remplacant());
    clic(case_clic(4, 0)); // an empty row: nothing
    EXPECT_EQ(m_fenetre->etat().nb_lignes(), 0);

    clic(case_clic(3, 0));
    ASSERT_EQ(m_fenetre->etat().nb_lignes(), 1);
    const QStringList l = m_fenetre->etat().listT().at(0);
    EXPECT_EQ(l.at(1), "BARON ANNE");
    EXPECT_EQ(l.at(11), "BOULE D'OR");
    EXPECT_EQ(l.at(21), "01234567");
    EXPECT_EQ(l.at(31), "013");
    EXPECT_EQ(l.at(35), "0007");
    EXPECT_EQ(l.at(champ_inscription::fg_joueur), "red"); // a woman of the bank under FÉMININ / MASCULIN
    EXPECT_EQ(lignes_stockees(P).value(0).value(21), "01234567");
    EXPECT_FALSE(visible("tableau_saisie_des_inscriptions_par_clic"));
    EXPECT_TRUE(w<QLineEdit>("WN")->text().isEmpty());
    const QCborMap dico = ValueFile::read(choix_banque::chemin_dico_choix()).toMap();
    EXPECT_EQ(ValueFile::toStringList(dico.value(QStringLiteral("BARON ANNE"))),
              QStringList({"01234567", "BARON ANNE", "BOULE D'OR", "013", "0007"}));

    // The same player again: refused.
    frappe("BARO");
    clic(case_clic(0, 0));
    EXPECT_EQ(m_fenetre->etat().nb_lignes(), 1);

    // A prefix typed before the pick sets the type; a text nobody has is
    // offered alone with " ? " and registered as typed.
    frappe("*BARBI");
    clic(case_clic(0, 0));
    EXPECT_EQ(m_fenetre->etat().listT().at(1).at(champ_inscription::fg_joueur), "red");
    frappe("ZORRO");
    EXPECT_EQ(noms_montres().at(0), "ZORRO");
    EXPECT_EQ(case_clic(0, 4)->text(), " ? ");
    clic(case_clic(0, 0));
    EXPECT_EQ(m_fenetre->etat().listT().at(2).at(1), "ZORRO");
    EXPECT_EQ(m_fenetre->etat().listT().at(2).at(21), "");
}

// A name that begins with ß is offered however its first letter is typed,
// among the names of the same base letters, and typed whole it is the bank's
// player, with his licence and club.
TEST_F(ChoixFenetre, UnNomQuiCommenceParSzEstOffertParSSEtParSz)
{
    banque_adherents b = banque_locale_test();
    b.append(joueur_banque({"ßANE", "ANNA", "", "F", "", "CLUB SZ", "06666666", "013", "0009", "2099"}));
    b.append(joueur_banque({"SSANO", "LUC", "", "M", "", "CLUB S", "07777777", "013", "0010", "2099"}));
    installe_banque_locale(b);
    prepare_concours(P);
    ouvre();
    const QStringList deux{"ßANE ANNA", "SSANO LUC", "", "", ""};
    const QList<std::pair<QString, QStringList>> cas{
        {"SS", deux},
        {"ß", deux},
        {"ẞ", deux},
        {"ssa", deux},
        {"ßANE", {"ßANE ANNA", "", "", "", ""}},
        {"S", deux},
    };
    for (const auto &[tape, montres] : cas) {
        frappe_lettres(tape);
        EXPECT_EQ(noms_montres(), montres) << qPrintable(tape);
    }
    frappe_lettres("ßANE ANNA");
    QTest::keyClick(w<QLineEdit>("WN"), Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(m_fenetre->etat().line_ins().at(1), "ßANE ANNA");
    EXPECT_EQ(m_fenetre->etat().line_ins().at(11), "CLUB SZ");
    EXPECT_EQ(m_fenetre->etat().line_ins().at(21), "06666666");
}

TEST_F(ChoixFenetre, LaRouletteDefileSeptJoueursCinqParCinq)
{
    banque_adherents b;
    for (const char *prenom : {"A", "B", "C", "D", "E", "F", "G"})
        b.append(joueur_banque({"BAS", prenom, "", "M", "", "CLUB", "", "", "", "2099"}));
    installe_banque_locale(b);
    prepare_concours(P);
    ouvre();
    frappe("BAS");
    EXPECT_EQ(case_clic(0, 0)->text(), "BAS A");
    for (const char *premier : {"BAS B", "BAS C", "BAS C"}) {
        roulette(-120);
        EXPECT_EQ(case_clic(0, 0)->text(), premier);
    }
    EXPECT_EQ(case_clic(4, 0)->text(), "BAS G");
    roulette(120);
    EXPECT_EQ(case_clic(0, 0)->text(), "BAS B");

    // Chosen triplettes: the pick fills the first name of the line being built.
    clic(case_clic(0, 0));
    EXPECT_EQ(m_fenetre->etat().line_ins().at(1), "BAS B");
    EXPECT_EQ(m_fenetre->etat().line_ins().at(11), "CLUB");
    EXPECT_EQ(m_fenetre->etat().colonne_WN(), 2);
}

// A click on a mêlée panel's background, its titles or its player count
// closes the pick table, as a click elsewhere in the window would.
TEST_F(ChoixFenetre, UnClicSurLePanneauDesMeleesFermeLaTable)
{
    installe_banque_locale();
    struct Cas
    {
        const char *nom;
        QString deroulement;
        QString panneau;
        QString titre; // a section title
    };
    const QList<Cas> cas{{"simple", "Néant", "tableau_gestion_melees", "Préférence Triplettes"},
                         {"rotating", "Mêlées tournantes", "tableau_gestion_melees_MT", "Préférence Doublettes"}};
    for (const Cas &c : cas) {
        prepare_concours(P, {.composition = "Mêlées", .deroulement = c.deroulement});
        ouvre();
        QWidget *panneau = w(c.panneau);
        ASSERT_NE(panneau, nullptr);
        QLabel *titre = nullptr;
        for (QLabel *l : panneau->findChildren<QLabel *>())
            if (l->text() == c.titre)
                titre = l;
        ASSERT_NE(titre, nullptr);
        const QList<std::pair<const char *, QWidget *>> cibles{
            {"background", panneau}, {"section title", titre}, {"count", w("lb_nb_joueurs_gestion_melees")}};
        for (const auto &[nom, cible] : cibles) {
            SCOPED_TRACE(std::string(c.nom) + ", " + nom);
            frappe("bar");
            ASSERT_TRUE(visible("tableau_saisie_des_inscriptions_par_clic"));
            QTest::mouseClick(cible, Qt::LeftButton, {}, cible == panneau ? QPoint(3, 3) : cible->rect().center());
            laisse_passer();
            EXPECT_FALSE(visible("tableau_saisie_des_inscriptions_par_clic"));
        }
    }
}

TEST_F(ChoixFenetre, AucuneBanqueNOuvrePasDeTable)
{
    installe_banque_locale();
    prepare_concours(P);
    fichiers_inscriptions::enregistre_nom_banque_active(P, "aucune");
    ouvre();
    frappe("BAR");
    EXPECT_FALSE(visible("tableau_saisie_des_inscriptions_par_clic"));
}

} // namespace

} // namespace fichier_ChoixFenetreTest
