#include "banks/fichiers_banque.h"
#include "common/Couleurs.h"
#include "registrations/banque_test.h"
#include "registrations/fenetre_inscriptions.h"
#include "support/LecturePdf.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <qrencode.h>

namespace fichier_LecteurFenetreTest {

namespace {

// The code as a member card prints it, read back by zbarimg as the reader
// would read it.
QString code_lu_par_zbar(const QString &texte)
{
    QRcode *qr = QRcode_encodeString(texte.toUtf8().constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    EXPECT_NE(qr, nullptr);
    if (!qr)
        return {};
    const int module = 8;
    const int marge = 4;
    const int cote = (qr->width + 2 * marge) * module;
    QImage image(cote, cote, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    for (int y = 0; y < qr->width; ++y)
        for (int x = 0; x < qr->width; ++x)
            if (qr->data[y * qr->width + x] & 1)
                p.fillRect((x + marge) * module, (y + marge) * module, module, module, Qt::black);
    p.end();
    QRcode_free(qr);
    QTemporaryDir dossier;
    const QString png = dossier.filePath("code.png");
    EXPECT_TRUE(image.save(png));
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", png});
    EXPECT_TRUE(zbar.waitForFinished(30000));
    // zbarimg ends the code with a line break; blanks of the code are its own.
    QString lu = QString::fromUtf8(zbar.readAllStandardOutput());
    if (lu.endsWith(QLatin1Char('\n')))
        lu.chop(1);
    return lu;
}

class LecteurFenetre : public FenetreInscriptions
{
protected:
    void SetUp() override
    {
        FenetreInscriptions::SetUp();
        banque_adherents banque = banque_locale_test();
        banque.append(joueur_banque({"BRUN", "PAUL ", "06/06/1966", "M", "", "CLUB BRUN", "06666666", "013", "0004", "2099"}));
        installe_banque_locale(banque);
        lineAdherent federal = joueur_banque({"DUPONT", "MARC", "01/02/1971", "M", "", "CLUB FÉDÉRAL", "08000001", "013",
                                              "0009", QString::number(QDate::currentDate().year())});
        federal.etend(25);
        enregistre_dicoLicence_lineGC(dicoLicence_lineGC({federal}));
    }
    QLineEdit *buffer() const { return w<QLineEdit>("Text_buffer_lecteur"); }
    QString case_lecteur(int c) const { return w<QLabel>(QStringLiteral("case_lecteur_%1").arg(c))->text(); }
    // A keyboard-wedge reader types the code and Return where the focus is.
    void scanne(const QString &code)
    {
        ASSERT_EQ(m_fenetre->focusWidget(), buffer());
        QTest::keyClicks(buffer(), code);
        QTest::keyClick(buffer(), Qt::Key_Return);
        laisse_passer();
    }
};

TEST_F(LecteurFenetre, UneCarteLueParZbarInscritLeJoueurUneFois)
{
    prepare_concours(P, {.composition = "Mêlées", .formation = "Triplettes"});
    ouvre();
    declenche("action_utilisation_lecteur");
    ASSERT_TRUE(visible("tableau_controle_Lecteur"));
    EXPECT_EQ(w<QPushButton>("Button_active_desactive_Lecteur")->text(), "LECTEUR ACTIF");
    EXPECT_EQ(fichiers_inscriptions::lecture_nom_banque_active(P), "federale");

    const QString code = code_lu_par_zbar("BARON ANNE");
    ASSERT_EQ(code, "BARON ANNE");
    scanne(code);
    ASSERT_EQ(m_fenetre->etat().nb_lignes(), 1);
    QStringList l = m_fenetre->etat().listT().at(0);
    EXPECT_EQ(l.at(1), "BARON ANNE");
    EXPECT_EQ(l.at(11), "BOULE D'OR");
    EXPECT_EQ(l.at(21), "01234567");
    EXPECT_EQ(l.at(champ_inscription::fg_joueur), "red"); // a woman under FÉMININ / MASCULIN
    EXPECT_EQ(m_fenetre->focusWidget(), buffer());
    scanne(code); // "Déjà inscrit": nothing more
    EXPECT_EQ(m_fenetre->etat().nb_lignes(), 1);

    // A licence number of the federal bank.
    scanne("08000001");
    ASSERT_EQ(m_fenetre->etat().nb_lignes(), 2);
    l = m_fenetre->etat().listT().at(1);
    EXPECT_EQ(l.at(1), "DUPONT MARC");
    EXPECT_EQ(l.at(11), "CLUB FÉDÉRAL");
    EXPECT_EQ(l.at(21), "08000001");
    EXPECT_EQ(l.at(31), "013");
    EXPECT_EQ(l.at(35), "0009");
    EXPECT_EQ(lignes_stockees(P).size(), 2);

    // Unknown, overlong or malformed codes are shown and register nobody.
    for (const QString &refuse : {QStringLiteral("PERSONNE ICI"), QString(150, 'A'), QStringLiteral("0123\tX"),
                                  QStringLiteral("../../etc/passwd")}) {
        scanne(refuse);
        EXPECT_FALSE(case_lecteur(5).isEmpty()) << qPrintable(refuse);
        EXPECT_EQ(m_fenetre->etat().nb_lignes(), 2) << qPrintable(refuse);
    }

    // A card of a past year waits for the exception box.
    scanne("BARBIER LUC");
    EXPECT_EQ(m_fenetre->etat().nb_lignes(), 2);
    EXPECT_EQ(case_lecteur(6), "2001");
    clic(w("case_except_annee"));
    ASSERT_EQ(m_fenetre->etat().nb_lignes(), 3);
    EXPECT_EQ(m_fenetre->etat().listT().at(2).at(1), "BARBIER LUC");
    clic(w("case_except_annee")); // nothing shown: only empties the box
    EXPECT_EQ(m_fenetre->etat().nb_lignes(), 3);

    // A first name stored with a trailing blank: its card's code keeps the blank.
    const QString blanc = code_lu_par_zbar("BRUN PAUL ");
    ASSERT_EQ(blanc, "BRUN PAUL ");
    scanne(blanc);
    ASSERT_EQ(m_fenetre->etat().nb_lignes(), 4);
    EXPECT_EQ(m_fenetre->etat().listT().at(3).at(11), "CLUB BRUN");

    // A click into the entry box switches the reader off; closing keeps the federal bank.
    clic(w("WN"));
    EXPECT_EQ(w<QPushButton>("Button_active_desactive_Lecteur")->text(), "LECTEUR INACTIF");
    declenche("action_fermer_lecteur");
    EXPECT_FALSE(visible("tableau_controle_Lecteur"));
    EXPECT_EQ(fichiers_inscriptions::lecture_nom_banque_active(P), "federale");
}

// A strike-out confirmed hands the keyboard back to the reader; a line being
// built from a scan and abandoned leaves the reader off, its button reset.
TEST_F(LecteurFenetre, LecteurApresRadiationEtApresAbandonDeLaLigne)
{
    prepare_concours(P, {.formation = "Doublettes"});
    stocke_lignes(P, {ligne_test(1, {"A1", "B1"}), ligne_test(2, {"A2", "B2"})});
    ouvre();
    declenche("action_utilisation_lecteur");
    auto *bouton = w<QPushButton>("Button_active_desactive_Lecteur");
    ASSERT_EQ(bouton->text(), "LECTEUR ACTIF");

    double_clic(cellule(0, 0));
    ASSERT_TRUE(visible("Frame_msg_supprimer_inscriptions"));
    clic(w("bouton_radier_OK"));
    EXPECT_EQ(m_fenetre->etat().nb_inscriptions_valides(), 1);
    EXPECT_EQ(bouton->text(), "LECTEUR ACTIF");
    EXPECT_EQ(m_fenetre->focusWidget(), buffer());

    // The first player of a doublette read, then its line abandoned.
    scanne("BARON ANNE");
    ASSERT_EQ(m_fenetre->etat().colonne_WN(), 2);
    QTest::keyClicks(buffer(), "0800");
    double_clic(cellule(2, 0));
    EXPECT_EQ(m_fenetre->etat().colonne_WN(), 1);
    EXPECT_EQ(m_fenetre->etat().nb_lignes(), 2);
    EXPECT_EQ(bouton->text(), "LECTEUR INACTIF");
    EXPECT_TRUE(bouton->styleSheet().contains(hex_x11("grey20")));
    EXPECT_TRUE(bouton->styleSheet().contains(hex_x11("red")));
    EXPECT_EQ(buffer()->text(), "");
    EXPECT_EQ(m_fenetre->focusWidget(), w("WN"));
}

// While the reader's panel is shown, hovering "Banque Référence" names the
// bank over the panel, centred across the screen; without the panel nothing.
TEST_F(LecteurFenetre, SurvolBanqueReferencePendantLaLecture)
{
    prepare_concours(P, {.composition = "Mêlées", .formation = "Triplettes"});
    ouvre();
    QWidget *menu = w("fileMenu_banque_reference");
    ASSERT_NE(menu, nullptr);
    QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QEvent sortie(QEvent::Leave);
    QCoreApplication::sendEvent(menu, &entree);
    EXPECT_EQ(w("msg_banque_lecteur"), nullptr);
    QCoreApplication::sendEvent(menu, &sortie);

    declenche("action_utilisation_lecteur");
    ASSERT_TRUE(visible("tableau_controle_Lecteur"));
    QCoreApplication::sendEvent(menu, &entree);
    auto *msg = w<QLabel>("msg_banque_lecteur");
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->text(), "BANQUE FÉDÉRALE SÉLECTIONNÉE ");
    EXPECT_TRUE(msg->styleSheet().contains(Couleurs::couleurX11("yellow").name(), Qt::CaseInsensitive));
    EXPECT_EQ(msg->y(), w("tableau_controle_Lecteur")->mapTo(m_fenetre, QPoint(0, 0)).y());
    EXPECT_LE(std::abs(msg->geometry().center().x() - m_fenetre->width() / 2), 1);
    QCoreApplication::sendEvent(menu, &sortie);
    laisse_passer();
    EXPECT_EQ(w("msg_banque_lecteur"), nullptr);
}

TEST_F(LecteurFenetre, SansBaseDesLicenciesLeLecteurNeSOuvrePas)
{
    QFile::remove(chemin_dicoLicence_lineGC());
    prepare_concours(P);
    ouvre();
    declenche("action_utilisation_lecteur");
    EXPECT_FALSE(visible("tableau_controle_Lecteur"));
}

} // namespace

// The local bank chosen, then the reader opened: a member card scanned names
// the local bank while the reader reads; once the reader is switched off or
// closed, the banner, the saved choice and the names typed are on one bank.
TEST_F(LecteurFenetre, LecteurFermeLaBanniereLeChoixEtLaSaisieSurUneBanque)
{
    // The federal bank's index holds a BARxx player that the local one lacks.
    enregistre_bd_noms_alpha_pour_inscription(
        "federale", {joueur_banque({"BARRAL", "ODILE", "", "F", "", "CLUB LOIN", "09000009", "006", "0100", "2099"})});
    prepare_concours(P, {.composition = "Mêlées", .formation = "Triplettes"});
    ouvre();
    declenche("action_banque_locale");
    auto *banniere = w<QLabel>("text_ref_banque_pour_inscriptions");
    EXPECT_EQ(banniere->text(), "BANQUE LOCALE SÉLECTIONNÉE ");
    declenche("action_utilisation_lecteur");
    scanne("BARON ANNE");
    ASSERT_EQ(m_fenetre->etat().nb_lignes(), 1);
    EXPECT_EQ(banniere->text(), "BANQUE LOCALE SÉLECTIONNÉE "); // where the card was found

    const auto sur_une_banque = [&](const char *quand) {
        const QString choix = fichiers_inscriptions::lecture_nom_banque_active(P);
        EXPECT_EQ(m_fenetre->bk_active(), choix) << quand;
        EXPECT_EQ(banniere->text(), fichiers_inscriptions::texte_banniere_banque(choix)) << quand;
        QTest::keyClicks(w<QLineEdit>("WN"), "BARR");
        laisse_passer();
        auto *premier = w<QLabel>("case_clic_0_0");
        ASSERT_NE(premier, nullptr) << quand;
        EXPECT_EQ(premier->text(), choix == "federale" ? "BARRAL ODILE" : "BARR") << quand;
        w<QLineEdit>("WN")->clear();
        laisse_passer();
    };
    clic(w("WN")); // switches the reader off
    EXPECT_EQ(w<QPushButton>("Button_active_desactive_Lecteur")->text(), "LECTEUR INACTIF");
    sur_une_banque("lecteur inactif");
    clic(w("Button_active_desactive_Lecteur")); // on again
    scanne("BARBE JEAN");
    declenche("action_fermer_lecteur");
    EXPECT_FALSE(visible("tableau_controle_Lecteur"));
    EXPECT_EQ(banniere->text(), "BANQUE FÉDÉRALE SÉLECTIONNÉE ");
    sur_une_banque("lecteur fermé");
    declenche("action_banque_locale");
    sur_une_banque("banque locale choisie de nouveau");
}

} // namespace fichier_LecteurFenetreTest
