// The registration window acts on the row the organizer sees, with the
// settings he chose in it: late lines struck out before SUITE leave no gap
// behind them, a row changed behind the window is never updated in its
// place, and a balancing chosen in the window applies to the next name typed.
#include "fenetre_inscriptions.h"

#include "common/Couleurs.h"
#include "common/Messages.h"
#include "draw/Construction_datac_parties.h"
#include "draw/construit_datac.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"

#include <QRadioButton>

namespace fichier_RangeesFenetreTest {

namespace {

using namespace champ_inscription;

class RangeesFenetre : public FenetreInscriptions
{
protected:
    // The grid row that shows `nom` in its first name column; -1 when none.
    int rangee_de(const QString &nom) const
    {
        for (int r = 0; r <= style_inscriptions::NBL; ++r)
            if (cellule(r, 1) && cellule(r, 1)->text() == nom)
                return r;
        return -1;
    }
    void radie(const QString &nom)
    {
        const int r = rangee_de(nom);
        ASSERT_GE(r, 0) << qPrintable(nom);
        double_clic(cellule(r, rang));
        ASSERT_TRUE(visible("Frame_msg_supprimer_inscriptions"));
        clic(w("bouton_radier_OK"));
    }
    QString message_erreur() const
    {
        const auto *m = m_fenetre->findChild<PanneauClic *>(QStringLiteral("message_erreur"));
        QStringList textes;
        if (m)
            for (const QLabel *l : m->findChildren<QLabel *>())
                textes.append(l->text());
        // Read as one text: a long line goes on over the panel's next lines.
        return textes.join(u' ');
    }
    // The draw of the valid lines, or the late lines merged into it, as SUITE
    // hands them over.
    tot_datac tire(const QString &mode)
    {
        QList<QStringList> valides;
        for (const QStringList &ligne : m_fenetre->etat().listT())
            if (!ligne.at(rang).contains(u'='))
                valides.append(ligne);
        const QList<QStringList> tardives = m_fenetre->etat().listT_complementaire_apres_coup();
        Construction_datac_parties t(P, mode, famille::SANS_poule, 1,
                                     construit_datac(famille::SANS_poule, int(valides.size()), 1), valides, tardives,
                                     tardives);
        t.calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE();
        return t.commandement().tot_list_datac_parties;
    }
    // Number → first name of every team of the first round.
    static QMap<QString, QString> equipes(const tot_datac &d)
    {
        QMap<QString, QString> e;
        for (const datac &partie : d.at(0).at(0))
            for (int cote : {0, 20})
                if (partie.value(cote + champ::numEqA).trimmed() != IMPAIR)
                    e.insert(partie.value(cote + champ::numEqA).trimmed(), partie.value(cote + champ::nom1A).trimmed());
        return e;
    }
};

} // namespace

// Tête-à-tête, 8 teams drawn; three late teams, the first struck out before
// SUITE; then back to the registrations for a new draw, the fee of the
// second marked and the third struck out.
TEST_F(RangeesFenetre, aLateLineStruckBeforeSuiteLeavesNoGapAndLaterChangesReachTheRowShown)
{
    prepare_concours(P, {.formation = "Tête à tête"});
    ouvre();
    for (int k = 1; k <= 8; ++k)
        tape(QStringLiteral("EQ%1").arg(k));
    const tot_datac tirage = tire(QString());

    ouvre(mode_etape::APRES_COUP, QStringLiteral("SANS_poule"), QStringLiteral("1"), tirage);
    for (const char *nom : {"LATEA", "LATEB", "LATEC"})
        tape(nom);
    radie("LATEA");
    // Never stored, it leaves the list; the others take the numbers the
    // store will give them.
    EXPECT_EQ(rangee_de("LATEA"), -1);
    EXPECT_EQ(cellule(rangee_de("LATEB"), rang)->text(), "9");
    EXPECT_EQ(cellule(rangee_de("LATEC"), rang)->text(), "10");
    const QMap<QString, QString> drawn = equipes(tire(mode_etape::APRES_COUP));
    EXPECT_EQ(drawn.value("9"), "LATEB");
    EXPECT_EQ(drawn.value("10"), "LATEC");
    EXPECT_EQ(drawn.size(), 10);

    ouvre(mode_etape::APRES_COUP_ET_RETIRAGE);
    EXPECT_EQ(cellule(rangee_de("LATEB"), rang)->text(), "9");
    clic(cellule(rangee_de("LATEB"), MP));
    radie("LATEC");
    EXPECT_TRUE(message_erreur().isEmpty()) << qPrintable(message_erreur());

    const QList<QStringList> stockees = lignes_stockees(P);
    ASSERT_EQ(stockees.size(), 10);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(stockees.at(i).at(rang), QString::number(i + 1));
        EXPECT_EQ(stockees.at(i).at(1), QStringLiteral("EQ%1").arg(i + 1));
        EXPECT_EQ(stockees.at(i).at(MP), QString());
    }
    EXPECT_EQ(stockees.at(8).mid(0, 2), (QStringList{"9", "LATEB"}));
    EXPECT_EQ(stockees.at(8).at(MP), "X");
    EXPECT_EQ(stockees.at(9).at(rang), "=====");

    // A name changed now is stored in the row shown.
    clic(cellule(rangee_de("LATEB"), 1));
    w<QLineEdit>("WModif")->clear();
    QTest::keyClicks(w<QLineEdit>("WModif"), "lateb bis");
    QTest::keyClick(w<QLineEdit>("WModif"), Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(lignes_stockees(P).at(8).mid(0, 2), (QStringList{"9", "LATEB BIS"}));
}

// A row that changed in the store behind the window (struck out by another
// window) is not updated in its place: the organizer is told, nothing is
// written, and the window shows the store again.
TEST_F(RangeesFenetre, aRowChangedBehindTheWindowIsToldAndReadAgain)
{
    prepare_concours(P, {.formation = "Tête à tête"});
    stocke_lignes(P, {ligne_test(1, {"UN"}), ligne_test(2, {"DEUX"}), ligne_test(3, {"TROIS"})});
    ouvre();
    GESTION_BD_SQLITE::Gestion_bd_sqlite(fichiers_inscriptions::chemin_INSCRIPTIONS(P)).radier("2");
    const QList<QStringList> avant = lignes_stockees(P);

    clic(cellule(1, MP));
    EXPECT_TRUE(message_erreur().contains("rien n'a été modifié")) << qPrintable(message_erreur());
    EXPECT_EQ(lignes_stockees(P), avant);
    EXPECT_EQ(cellule(1, rang)->text(), "=====");
    EXPECT_EQ(m_fenetre->etat().nb_inscriptions_valides(), 2);

    // The rows as read again take the next changes.
    clic(cellule(2, MP));
    EXPECT_EQ(lignes_stockees(P).at(2).at(MP), "X");
}

// A new mêlée: "TIREUR / MILIEU / POINTEUR" chosen in the window, then
// "!BERNARD ALAIN" typed: a shooter, on the screen and in the store.
TEST_F(RangeesFenetre, theBalancingChosenInTheWindowAppliesToTheNextNameTyped)
{
    prepare_concours(P, {.composition = "Mêlées", .formation = "Triplettes"});
    ouvre();
    clic(w<QRadioButton>("rb_equilibrage_2"));
    EXPECT_EQ(m_fenetre->etat().config().equilibrage, "TIREUR / MILIEU / POINTEUR");

    tape("!bernard alain");
    const QList<QStringList> stockees = lignes_stockees(P);
    ASSERT_EQ(stockees.size(), 1);
    EXPECT_EQ(stockees.at(0).at(1), "BERNARD ALAIN");
    EXPECT_EQ(stockees.at(0).at(fg_joueur), "blue");
    EXPECT_EQ(cellule(0, 1)->text(), "BERNARD ALAIN");
    EXPECT_EQ(cellule(0, 1)->palette().color(QPalette::WindowText), Couleurs::couleurX11("blue"));
    // A prefix the choice does not use is still removed as it is typed.
    auto *wn = w<QLineEdit>("WN");
    QTest::keyClicks(wn, "*du");
    EXPECT_EQ(wn->text(), "DU");
}

// A name of the line being typed, replaced in the edit box: the cell the
// pointer is over shows again, and no club label (" ? ") is left over it.
TEST_F(RangeesFenetre, noClubLabelIsLeftOverTheEntryRowAfterAnEdit)
{
    prepare_concours(P, {.formation = "Doublettes"});
    ouvre();
    tape("premier");
    clic(cellule(0, 1));
    ASSERT_TRUE(visible("WModif"));
    QCursor::setPos(cellule(0, 1)->mapToGlobal(cellule(0, 1)->rect().center()));
    auto *modif = w<QLineEdit>("WModif");
    modif->clear();
    QTest::keyClicks(modif, "autre");
    QTest::keyClick(modif, Qt::Key_Return);
    laisse_passer();
    EXPECT_EQ(cellule(0, 1)->text(), "AUTRE");
    EXPECT_FALSE(visible("lb_case_vision_club"));
}

} // namespace fichier_RangeesFenetreTest
