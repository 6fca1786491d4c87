/*
 * Checks the printed registration list: how registration lines are split into half-page columns
 * and pages, what the PDF shows and its byte-identical copy in the competition's PDF folder, and
 * letters from a federal bank carried through registration into the list and a game sheet. It also
 * checks that very long names stay on the page, that a folder or file that cannot be written
 * raises CarreauError, and what a child process leaves when it is killed at each write step. The
 * fixture sets the first competition date and makes the program folder. `ecrit` then computes the
 * page split and prints it, in that order.
 */
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "draw/equipes_du_tirage.h"
#include "printing/creation_PDF_PARTIE_paysage.h"
#include "registrations/banque_test.h"
#include "registrations/choix_banque.h"
#include "registrations/concours_inscriptions.h"
#include "registrations/creation_PDF_INSCRIPTIONS.h"
#include "shell/creneaux.h"
#include "shell/demarrage.h"
#include "support/EnfantArrete.h"
#include "support/LecturePdf.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

namespace fichier_PdfInscriptionsTest {

namespace {

QList<QStringList> lignes(int n, int noms, const QString &fg = QStringLiteral("grey30"))
{
    QList<QStringList> l;
    for (int i = 1; i <= n; ++i) {
        QStringList ns;
        for (int x = 1; x <= noms; ++x)
            ns.append(QStringLiteral("J%1X%2").arg(i).arg(x));
        l.append(ligne_test(i, ns, i % 3 == 0 ? QStringLiteral("red") : fg));
    }
    return l;
}

// Turns a split into the row count of each page, so a whole layout compares as one list.
QList<int> tailles(const QList<QList<QStringList>> &pages)
{
    QList<int> t;
    for (const auto &p : pages)
        t.append(int(p.size()));
    return t;
}

TEST(CalculPagesInscriptions, DemiPagesEtPagesParNombreDeLignes)
{
    struct Cas
    {
        int n, noms;
        QList<int> gauche, droite;
    };
    // The cases show the layout. With one name per line, lines fill a left and a right half: 29
    // rows a side on the first page and 32 on each later one, so 58 fit one page and 123 need
    // three. With two or more names, only the left column holds rows, 29 on the first page. Zero
    // lines still give one empty page.
    const QList<Cas> cas{
        {0, 1, {0}, {0}},
        {21, 1, {11}, {11}}, // 11 on the left, 10 and a blank line on the right
        {58, 1, {29}, {29}},
        {59, 1, {29, 1}, {29, 1}}, // player 59 alone on the left, a blank beside him
        {122, 1, {29, 32}, {29, 32}},
        {123, 1, {29, 32, 1}, {29, 32, 1}},
        {30, 2, {29, 1}, {0, 0}},
        {29, 4, {29}, {0}},
    };
    for (const Cas &c : cas) {
        const auto p = Calcul_lt_nbA_et_lt_nbB(c.noms, "Mêlées", lignes(c.n, c.noms)).calcul();
        EXPECT_EQ(tailles(p.tot_ltA), c.gauche) << c.n << " " << c.noms;
        EXPECT_EQ(tailles(p.tot_ltB), c.droite) << c.n << " " << c.noms;
    }
    // With 59 players, page 2 has rank 59 alone on the left and an empty line facing it on the
    // right.
    const auto p = Calcul_lt_nbA_et_lt_nbB(1, "Mêlées", lignes(59, 1)).calcul();
    EXPECT_EQ(p.tot_ltA.at(1).at(0).at(0), "59");
    EXPECT_TRUE(p.tot_ltB.at(1).at(0).isEmpty());
    // With 21 players, the right column's tenth row is player 21. Players 1–11 go down the left
    // and 12–21 down the right, not alternating.
    const auto q = Calcul_lt_nbA_et_lt_nbB(1, "Mêlées", lignes(21, 1)).calcul();
    EXPECT_EQ(q.tot_ltB.at(0).at(9).at(0), "21");
}

class PdfInscriptions : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        // All 15 dates start blank and only the first is set. Its slashes appear as dashes in the
        // printed title "Concours 1 du 14-12-2026".
        QStringList dates(15, creneaux::date_vierge);
        dates[0] = "14/12/2026";
        creneaux::enregistre_list_valeur("CLASSIQUE", creneaux::LIST_DATES, dates);
        // The working folder that receives the PDF is created before any test prints.
        QDir().mkpath(paths().programme());
    }
    void ecrit(const QList<QStringList> &listT, int noms, const QString &composition)
    {
        const auto pages = Calcul_lt_nbA_et_lt_nbB(noms, composition, listT).calcul();
        PDF_inscriptions(listT, noms, composition, 1, "la boule d'or", pages, "14/12/2026").commandement();
    }
};

TEST_F(PdfInscriptions, ToutesLesLignesSontListeesEtCopieesDansLeDossierDuConcours)
{
    QList<QStringList> listT = lignes(30, 2);
    listT[4] = ligne_test(5, {QString(25, '='), QString(25, '=')});
    listT[4][0] = "=====";
    ecrit(listT, 2, "Choisies");
    const QString pdf = PDF_inscriptions::chemin_pdf();
    const QStringList pages = pagesPdf(pdf);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.at(0).contains("LA BOULE D'OR"));
    EXPECT_TRUE(pages.at(0).contains("Concours 1 du 14-12-2026"));
    EXPECT_TRUE(pages.at(0).contains("INSCRIPTIONS"));
    EXPECT_TRUE(pages.at(0).contains("Equipe"));
    EXPECT_TRUE(pages.at(0).contains("Nom2"));
    // The page counter reads "1 / 2" and "2 / 2", with blanks around the slash allowed.
    EXPECT_TRUE(pages.at(0).contains(QRegularExpression("\\b1\\s*/\\s*2\\b")));
    EXPECT_TRUE(pages.at(1).contains(QRegularExpression("\\b2\\s*/\\s*2\\b")));
    EXPECT_TRUE(pages.at(0).contains("====="));
    // With two names per line, teams 1–29 fill page 1 and team 30 goes to page 2. Team 5 is
    // skipped because its names were replaced.
    for (int i = 1; i <= 30; ++i)
        if (i != 5) {
            for (int x = 1; x <= 2; ++x)
                EXPECT_TRUE(pages.at(i <= 29 ? 0 : 1).contains(QStringLiteral("J%1X%2").arg(i).arg(x))) << i;
        }
    // Team 30 stands on page 2 at the first row of the following pages.
    const QList<Mot> mots = motsPdf(pdf);
    const Mot j30 = trouveMot(mots, "J30X1");
    EXPECT_EQ(j30.page, 2);
    // The top of J30X1 sits 19.2 cm below the top of a 21 cm page, that is 1.8 cm × 72 / 2.54 ≈ 51
    // points from the bottom, within 3 points.
    EXPECT_NEAR(j30.yMax, (21.0 - 19.2) * 72 / 2.54, 3.0);
    EXPECT_EQ(contenuFichier(PDF_inscriptions::chemin_copie(1, "14/12/2026")), contenuFichier(pdf));
    EXPECT_TRUE(PDF_inscriptions::chemin_copie(1, "14/12/2026").contains("BANQUE_PDF/Concours 1 du 14-12-2026/"));
}

// Letters beyond Windows-1252 go from the bank's index, as the import writes
// it, to the registration picked, to the game lines and to both printouts.
// (A name that begins with a letter without a Latin base, Ω, has no initial
// file: the index leaves it out.)
TEST_F(PdfInscriptions, LesLettresDeLaBanqueVontJusquAuxPartiesEtAuxPdf)
{
    // Each name splits at its single space into surname and first name for the bank record.
    const QStringList noms{"ĆIRIĆ ŁUKASZ", "NGUYỄN ĂN", "ZOË ΩMEGA", "DĂNĂILĂ ŞTEFAN"};
    banque_adherents federale;
    for (int k = 0; k < noms.size(); ++k) {
        const QStringList n = noms.at(k).split(' ');
        lineAdherent l = joueur_banque({n.at(0), n.at(1), "01/01/1990", "M", "", "KLUB ŁÓDŹ",
                                        QStringLiteral("0300000%1").arg(k), "013", "0003", "2099"});
        // Pads the record to 25 fields, the length a bank line is read with.
        l.etend(25);
        federale.append(l);
    }
    enregistre_bd_noms_alpha_pour_inscription("federale", federale);
    prepare_concours(P, {.composition = "Mêlées", .formation = "Doublettes", .equilibrage = "SANS équilibrage"});
    auto etat = ouvre_etat(P);
    choix_banque::ListeChoix liste;
    for (const QString &nom : noms) {
        // Searching by the first three letters must offer exactly one record, carrying the full
        // name in its name slot.
        const QList<QStringList> offerts = liste.liste_a_retenir_pour_ins_clic("federale", nom.left(3), true);
        ASSERT_EQ(offerts.size(), 1) << qPrintable(nom);
        EXPECT_EQ(offerts.first().at(choix_banque::slot::nom_prenom), nom);
        SourceNom choix;
        choix.type = SourceNom::Choix;
        choix.record = choix_banque::record_choisi(offerts.first(), nom.left(3), {});
        // In a mêlée, each line holds one name, so each chosen player completes a line.
        ASSERT_EQ(etat->Return_WN(offerts.first().at(0), choix).etat, ResultatSaisie::LigneComplete);
    }
    QStringList inscrits;
    for (const QStringList &l : etat->listT())
        inscrits.append(l.at(1) + " / " + l.at(11));
    EXPECT_EQ(inscrits, QStringList({"ĆIRIĆ ŁUKASZ / KLUB ŁÓDŹ", "NGUYỄN ĂN / KLUB ŁÓDŹ", "ZOË ΩMEGA / KLUB ŁÓDŹ",
                                     "DĂNĂILĂ ŞTEFAN / KLUB ŁÓDŹ"}));

    ecrit(etat->listT(), 1, "Mêlées");
    const QString inscriptions = pagesPdf(PDF_inscriptions::chemin_pdf()).join('\n');

    // The first round: players 1 and 2, 3 and 4 face each other.
    tour_datac tour;
    for (int i = 0; i < 2; ++i) {
        datac partie = nouveau_datac();
        for (const int cote : {COTE_A, COTE_B}) {
            const equipe_tirage e = six_premiers_champs(etat->listT().at(2 * i + (cote == COTE_A ? 0 : 1)));
            pose_equipe(partie, cote, e, texte_noms_elimination(e), texte_reference(e, "Un nom seul"));
        }
        partie[champ::ordre] = QString::number(i);
        tour.append(partie);
    }
    tot_datac tot = tot_datac_vide();
    tot[0] = ligne_datac{tour};
    creation_PDF_PARTIE_paysage::Arguments a;
    a.path_pdf = racine() + "/partie.pdf";
    a.path_concours = P;
    a.tot_list_datac_parties = tot;
    a.date_du_concours = "14-12-2026";
    a.avec_points = "non";
    a.nb_noms = 1;
    a.txt_partie_num = "1ère partie";
    ASSERT_TRUE(creation_PDF_PARTIE_paysage::PDF_parties(a).commandement());
    const QString parties = pagesPdf(a.path_pdf).join('\n');
    // Each name must survive three stages: the round's data, the list PDF and the game-sheet PDF.
    for (const QString &nom : noms) {
        EXPECT_TRUE(tour.at(0).join('|').contains(nom) || tour.at(1).join('|').contains(nom)) << qPrintable(nom);
        EXPECT_TRUE(inscriptions.contains(nom)) << qPrintable(nom);
        EXPECT_TRUE(parties.contains(nom)) << qPrintable(nom);
    }
}

TEST_F(PdfInscriptions, MeleeDeCinquanteNeufJoueursSurDeuxPages)
{
    // An empty colour is passed as the default, so only every third line carries a colour.
    ecrit(lignes(59, 1, ""), 1, "Mêlées");
    const QStringList pages = pagesPdf(PDF_inscriptions::chemin_pdf());
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages.at(1).contains("J59X1"));
    EXPECT_TRUE(pages.at(0).contains("Rang"));
    EXPECT_TRUE(pages.at(0).contains("J58X1"));
}

// Names of 200 characters and a long club title stay inside the page.
TEST_F(PdfInscriptions, DesNomsTresLongsRestentDansLaPage)
{
    QList<QStringList> listT = lignes(4, 2);
    const QString long_nom = QStringLiteral("MARIE ") + QString(194, QLatin1Char('W'));
    listT[1] = ligne_test(2, {long_nom, long_nom});
    const auto pages = Calcul_lt_nbA_et_lt_nbB(2, "Choisies", listT).calcul();
    PDF_inscriptions(listT, 2, "Choisies", 1,
                     "ASSOCIATION SPORTIVE ET CULTURELLE DES BOULISTES DU GRAND PORT DE MARSEILLE ET DE SES ENVIRONS",
                     pages, "14/12/2026")
        .commandement();
    EXPECT_EQ(motsHorsPage(PDF_inscriptions::chemin_pdf()), QStringList());
}

TEST_F(PdfInscriptions, UnPdfQuiNePeutEtreEcritNeLaissePasPasserLAncien)
{
    ecrit(lignes(3, 1), 1, "Mêlées");
    const QByteArray ancien = contenuFichier(PDF_inscriptions::chemin_pdf());
    // The competition's PDF folder cannot be made: a file stands in its way.
    QDir(paths().pdf()).removeRecursively();
    ecritFichier("BANQUE_PDF", "x");
    EXPECT_THROW(ecrit(lignes(4, 1), 1, "Mêlées"), CarreauError);
    // The working folder's document cannot be written: nothing is left to pass for the new list.
    QFile::remove(PDF_inscriptions::chemin_pdf());
    QDir().mkpath(PDF_inscriptions::chemin_pdf() + "/bloque");
    EXPECT_THROW(ecrit(lignes(5, 1), 1, "Mêlées"), CarreauError);
    // After the failure, the path no longer yields the earlier list's bytes.
    EXPECT_NE(contenuFichier(PDF_inscriptions::chemin_pdf()), ancien);
}

// Name of the environment variable that hands the test root to the child process.
const char *const RACINE_ENFANT = "CARREAU_ENFANT_PDF_INSCRIPTIONS";

// The child's side of the crash test below: the registration list of the
// root in RACINE_ENFANT, printed as a PDF.
void imprime_inscriptions_enfant()
{
    Paths::setCurrent(Paths(QString::fromUtf8(qgetenv(RACINE_ENFANT))));
    // A kill loses nothing that was written, synced or not.
    FichierAtomique::remplace_systeme({{}, [](int) { return 0; }});
    const QList<QStringList> listT = lignes(30, 2);
    PDF_inscriptions(listT, 2, "Choisies", 1, "la boule d'or", Calcul_lt_nbA_et_lt_nbB(2, "Choisies", listT).calcul(),
                     "14/12/2026")
        .commandement();
}

// The files of the atomic writer's naming under `dossier` and its sub-folders.
QStringList temporaires(const QString &dossier)
{
    QStringList t;
    // Hidden and system files are listed too, recursively, so a temporary cannot escape the count.
    QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (const QString chemin = it.next(); FichierAtomique::est_temporaire(it.fileName()))
            t.append(chemin);
    return t;
}

TEST_ENFANT_ARRETE(PdfInscriptionsEnfant, imprime, imprime_inscriptions_enfant)

// Killed at any step of writing the list (the working folder's PDF, then its
// copy in the competition's PDF folder), the next start leaves no temporary
// of the program's writes in either folder, and every other file as it was.
TEST_F(PdfInscriptions, theStartAfterAKillDuringThePrintoutLeavesNoTemporary)
{
    const QString copies = QFileInfo(PDF_inscriptions::chemin_copie(1, "14/12/2026")).absolutePath();
    // These names resemble temporaries but do not follow the atomic writer's naming. Start-up
    // cleanup must leave them with their content.
    const QStringList autres{paths().programme() + "/inscriptions.pdf.tmp",
                             paths().programme() + "/inscriptions.pdf.tmp-12345",
                             paths().programme() + "/PHOTOS_CR/photo.png.tmp-ab_cde",
                             copies + "/PDF_RESULTATS 1.pdf.tmp-1234567", paths().pdf() + "/notes.tmp-abcdef.txt"};
    for (const QString &f : autres)
        ecritFichier(QDir(racine()).relativeFilePath(f), "à garder");
    // lance(k) runs the child and kills it at write step k. lance(0) runs it to the end and
    // reports how many steps there are.
    const auto lance = [&](int k) { return lance_enfant_arrete(imprime_inscriptions_enfant, {{RACINE_ENFANT, racine()}}, k); };
    const FinEnfant propre = lance(0);
    ASSERT_FALSE(propre.tue);
    int laisses = 0;
    for (long k = 1; k <= propre.etapes; ++k) {
        SCOPED_TRACE(k);
        verifie_arret(lance(int(k)), k, propre.etapes);
        // Temporaries are counted before cleanup. The final check needs at least one kill to have
        // left some, or the cleanup was never exercised.
        laisses += int(temporaires(paths().programme()).size() + temporaires(paths().pdf()).size());
        // Runs the start-up removal of temporaries over the whole root.
        demarrage::retire_temporaires();
        const QStringList restes = temporaires(paths().programme()) + temporaires(paths().pdf());
        EXPECT_TRUE(restes.isEmpty()) << restes.join('\n').toStdString();
        for (const QString &f : autres)
            EXPECT_EQ(contenuFichier(f), "à garder") << f.toStdString();
    }
    EXPECT_GT(laisses, 0) << "aucun arrêt n'a laissé de fichier temporaire";
}

// Killed at any step of writing the list, the working folder's document is
// never newer than the competition's copy: it is still the earlier list, or
// the copy's bytes.
TEST_F(PdfInscriptions, aKillWhileTheListIsWrittenNeverLeavesTheCompetitionsCopyOlder)
{
    // A first three-line list is printed. Its bytes are restored to both the document and the copy
    // before each run.
    ecrit(lignes(3, 1), 1, "Mêlées");
    const QString document = QDir(racine()).relativeFilePath(PDF_inscriptions::chemin_pdf());
    const QString copie = QDir(racine()).relativeFilePath(PDF_inscriptions::chemin_copie(1, "14/12/2026"));
    const QByteArray ancien = contenuFichier(PDF_inscriptions::chemin_pdf());
    const auto lance = [&](int k) { return lance_enfant_arrete(imprime_inscriptions_enfant, {{RACINE_ENFANT, racine()}}, k); };
    const FinEnfant propre = lance(0);
    ASSERT_FALSE(propre.tue);
    int nouveaux = 0;
    // Runs one step past the last one, so the complete run is checked too.
    for (long k = 1; k <= propre.etapes + 1; ++k) {
        SCOPED_TRACE(k);
        ecritFichier(document, ancien);
        ecritFichier(copie, ancien);
        verifie_arret(lance(int(k)), k, propre.etapes);
        const QByteArray lu = contenuFichier(PDF_inscriptions::chemin_pdf());
        // Whenever the working document holds new bytes, the copy must already hold the same
        // bytes. So a kill between the two writes shows the earlier list in both.
        if (lu != ancien) {
            ++nouveaux;
            EXPECT_EQ(contenuFichier(PDF_inscriptions::chemin_copie(1, "14/12/2026")), lu);
        }
    }
    // At least one run must have changed the document, or the comparison above never ran.
    EXPECT_GT(nouveaux, 0);
}

} // namespace

} // namespace fichier_PdfInscriptionsTest
