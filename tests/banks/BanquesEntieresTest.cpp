// A save of the banks is one change across its files (the banks, the licence
// lookup, the name indexes, the name lookup, the card-mark memory): a crash or a full disk at
// any rename leaves them all old or, once the program starts again, all new;
// the start removes the temporaries of interrupted writes and rebuilds a
// damaged name index.

#include "banks/BanqueCR_Excel.h"
#include "banks/ecriture_atomique.h"
#include "banks/en_parallele.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/joueurs_partis.h"
#include "banks/recupere_bk_federale_de_GC.h"
#include "banks/reprise_banques.h"
#include "banks/reprise_federale.h"
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/PointDArret.h"
#include "common/ValueFile.h"
#include "shell/demarrage.h"
#include "support/EnfantArrete.h"
#include "support/FichiersLus.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gmock/gmock.h>
#include <set>
#include <signal.h>
#include <unistd.h>

namespace fichier_BanquesEntieresTest {

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const char *const ENFANT = "CARREAU_ENFANT_BANQUES";
// The code reader's name lookup and the card-mark memory, as etat_des_banques() names them.
const QString FICHIER_TABLE_NOMS = QStringLiteral("banquesCR/dico_nom_prenom__lineIns_bk_locale.pickle");
const QString FICHIER_MEMOIRE_COCHES = QStringLiteral("banquesCR/dico_nomprenom_coche.pickle");

// This process is never killed: its own writes need not reach the disk, which
// keeps the hundreds of saves quick. `renomme` replaces rename(2) when given.
void systeme_rapide(const std::function<int(const char *, const char *)> &renomme = {})
{
    FichierAtomique::remplace_systeme({{}, [](int) { return 0; }});
    FichierAtomique::remplace_renommage(renomme);
}

// The licensees of an export whose licence another player holds too: which
// ones depends on the variant.
QList<int> licences_partagees(const QString &variante)
{
    return variante == "A" ? QList<int>{1} : QList<int>{3, 6, 9};
}

// A federation export of `nb` licensees, names spread over the initials, a
// third of them in the club 084/0042; `variante` changes every name. A
// player of another club shares each licence of licences_partagees(), and
// the 22nd licensee (an accented initial) is given on a second row.
QByteArray export_licencies(int nb, const QString &variante)
{
    QByteArray csv = "LICENCE,NOM,PRENOM,DATENAISSANCE,SEXE,CATEGORIE,COMITE,NUMCLUB,NOMCLUB,PAYS,ANNEEREPRISE\r\n";
    const QString initiales = QStringLiteral("ABCDEFGHIJKLMNOPRSTVWÉÈÇ");
    for (int i = 0; i < nb; ++i) {
        const QString nom = initiales.at(i % initiales.size()) + QStringLiteral("NOM%1%2").arg(i).arg(variante);
        const QString club = i % 3 == 0 ? QStringLiteral("0042") : QStringLiteral("0043");
        csv += QStringLiteral("%1,%2,PRENOM%3,01/02/19%4,%5,SEN,084,%6,CLUB %6,FRA,2025\r\n")
                   .arg(8400000 + i, 8, 10, QLatin1Char('0'))
                   .arg(nom)
                   .arg(i)
                   .arg(50 + i % 40)
                   .arg(i % 2 ? "F" : "M", club)
                   .toUtf8();
        if (i == 21)
            csv += QStringLiteral("%1,%2,PRENOM%3,,,SEN,084,%4,,FRA,2025\r\n")
                       .arg(8400000 + i, 8, 10, QLatin1Char('0'))
                       .arg(nom)
                       .arg(i)
                       .arg(club)
                       .toUtf8();
    }
    for (const int i : licences_partagees(variante))
        csv += QStringLiteral("%1,PARTAGE%2%3,AUTRE,01/01/1970,M,SEN,084,0043,CLUB 0043,FRA,2025\r\n")
                   .arg(8400000 + i, 8, 10, QLatin1Char('0'))
                   .arg(i)
                   .arg(variante)
                   .toUtf8();
    return csv;
}

// The shared licences of the variant, as the list beside the bank listing holds them.
QByteArray liste_partagees(const QString &variante)
{
    QByteArray liste;
    for (const int i : licences_partagees(variante))
        liste += QByteArray::number(8400000 + i).rightJustified(8, '0') + '\n';
    return liste;
}

// As the bank window imports: the card-mark memory made from the bank goes
// with the import's files.
ResultatImport importe(const QString &variante)
{
    return recupere_bk_federale_de_GC(export_licencies(300, variante), {"084", "0042", 2025, true}, {});
}

// The import of the bank window, up to what it shows: the list of the
// licences players share is written once the banks are.
void importe_comme_la_fenetre()
{
    const ResultatImport resultat = importe("B");
    EXPECT_TRUE(resultat.inacheve.isEmpty());
    joueurs_partis::ecrit_liste_licences_en_double(resultat.rapport.licences_en_double);
}

// A list of shared licences an earlier import left.
const QByteArray LISTE_ANTERIEURE = "08400001\n";

// The restore of the bank window: the workbook's lines become the local bank,
// saved with its name index.
void restaure()
{
    const std::optional<BanqueCR_Excel::Restauration> restauration = classeur_banque::recupere_fichier_EXCEL();
    ASSERT_TRUE(restauration);
    classeur_banque::enregistre_restauration(restauration->lignes, restauration->rapport);
}

// A ✓ put on the first player's card (or taken off), saved as the grid saves
// it: the bank, its index and the card-mark memory.
void coche()
{
    banque_adherents banque = lecture_bk_locale();
    ASSERT_FALSE(banque.isEmpty());
    const bool marquee = banque.first().valeur(champ_adherent::Imprim_licence).isEmpty();
    banque.first().met(champ_adherent::Imprim_licence, marquee ? QStringLiteral("✓") : QString());
    enregistre_bk_locale_et_coches(banque);
}

// Every file the bank saves write, with its content.
using Etat = QMap<QString, QByteArray>;
Etat etat_des_banques(const Paths &paths = Paths::current())
{
    Etat etat;
    QStringList dossiers{dossier_banquesCR(paths)};
    for (const QString &bk : banques_avec_index())
        dossiers.append(dossier_index(bk, paths));
    for (const QString &dossier : dossiers) {
        QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::System);
        while (it.hasNext()) {
            const QString chemin = it.next();
            etat.insert(QDir(paths.donnees()).relativeFilePath(chemin), contenuFichier(chemin));
        }
    }
    return etat;
}

void remet(const Etat &etat, const Paths &paths = Paths::current())
{
    QDir(dossier_banquesCR(paths)).removeRecursively();
    for (const QString &bk : banques_avec_index())
        QDir(dossier_index(bk, paths)).removeRecursively();
    for (auto it = etat.cbegin(); it != etat.cend(); ++it) {
        const QString chemin = cheminJoint(paths.donnees(), it.key());
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }
}

// Names the files of `etat` that differ from `attendu`.
std::string ecarts(const Etat &etat, const Etat &attendu)
{
    QStringList noms;
    for (auto it = etat.cbegin(); it != etat.cend(); ++it)
        if (attendu.value(it.key(), "<absent>") != it.value())
            noms.append(it.key());
    for (auto it = attendu.cbegin(); it != attendu.cend(); ++it)
        if (!etat.contains(it.key()))
            noms.append(it.key() + " (manque)");
    return noms.join(", ").toStdString();
}

// The child's side of the crash test below: "operation|root" in ENFANT.
void enregistre_enfant()
{
    const QStringList demande = QString::fromUtf8(qgetenv(ENFANT)).split(u'|');
    ASSERT_EQ(demande.size(), 2);
    const QString operation = demande.at(0);
    Paths::setCurrent(Paths(demande.at(1)));
    // A kill loses nothing that was written, synced or not.
    systeme_rapide();
    if (operation == "import")
        importe_comme_la_fenetre();
    else if (operation == "coche")
        coche();
    else
        restaure();
}

// The child of a restore whose window is stopped (killed) before it shows
// what the restore did: the root in ENFANT.
void restaure_sans_montrer_enfant()
{
    Paths::setCurrent(Paths(QString::fromUtf8(qgetenv(ENFANT))));
    systeme_rapide();
    restaure();
    ::kill(::getpid(), SIGKILL);
}

QString chemin_notes() { return Paths::current().donnees() + "/.notes_banques.pickle"; }

// The child of a run whose bank changes come while notes are not shown yet,
// killed after its steps, before a window shows more: "root|steps" in ENFANT,
// the steps among "refuse" (the disk refuses the notes' file from then on),
// "lit" (it gives it again), "demarre" (the start, its box shown), "importe"
// and "restaure" (their windows closed before their report was seen), and
// "restaure_vue" (its report seen).
void notes_non_vues_enfant()
{
    const QStringList demande = QString::fromUtf8(qgetenv(ENFANT)).split(u'|');
    ASSERT_EQ(demande.size(), 2);
    Paths::setCurrent(Paths(demande.at(0)));
    systeme_rapide();
    const QString notes = QFileInfo(chemin_notes()).canonicalFilePath();
    // Static: the hook outlives an assertion that ends the body early.
    static bool refuse = false;
    ValueFile::remplace_lecture([notes](int fd, void *tampon, size_t taille) -> ssize_t {
        if (refuse && QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).canonicalFilePath() == notes) {
            errno = EIO;
            return -1;
        }
        return ::read(fd, tampon, taille);
    });
    for (const QString &etape : demande.at(1).split(u',')) {
        if (etape == "refuse" || etape == "lit") {
            refuse = etape == "refuse";
        } else if (etape == "demarre") {
            ASSERT_THAT(reprise_banques::reprend().join(u'\n').toStdString(),
                        HasSubstr(refuse ? "c'est gardé et sera dit au prochain démarrage" : ""));
            reprise_banques::notes_montrees();
        } else if (etape == "importe") {
            importe_comme_la_fenetre();
        } else {
            const std::optional<BanqueCR_Excel::Restauration> restauration = classeur_banque::recupere_fichier_EXCEL();
            ASSERT_TRUE(restauration);
            const classeur_banque::RestaurationEnregistree faite =
                classeur_banque::enregistre_restauration(restauration->lignes, restauration->rapport);
            if (etape == "restaure_vue")
                reprise_banques::notes_montrees(faite.notes);
        }
    }
    ::kill(::getpid(), SIGKILL);
}

} // namespace

TEST_ENFANT_ARRETE(BanquesEntieresEnfant, enregistre, enregistre_enfant)
TEST_ENFANT_ARRETE(BanquesEntieresEnfant, restaureSansMontrer, restaure_sans_montrer_enfant)
TEST_ENFANT_ARRETE(BanquesEntieresEnfant, notesNonVues, notes_non_vues_enfant)

class BanquesEntieresTest : public RacineTemporaire
{
protected:
    BanquesEntieresTest() : RacineTemporaire(Support::Memoire) {}

    void SetUp() override
    {
        RacineTemporaire::SetUp();
        systeme_rapide();
        // The old banks: an import, then a local bank of the club's players.
        ASSERT_TRUE(importe("A").inacheve.isEmpty());
        reprise_banques::notes_montrees(); // as its window does once it showed them
        // The workbook a restore reads: another local bank.
        // Its first player is given again on its last row, and a row names
        // nobody: the restore says so.
        banque_adherents autre;
        for (int i = 0; i < 40; ++i) {
            lineAdherent l(champ_adherent::NB);
            l.met(champ_adherent::nom, QStringLiteral("%1CLASSEUR%2").arg(QChar(u'A' + i % 20)).arg(i));
            l.met(champ_adherent::prenom, QStringLiteral("PRENOM%1").arg(i));
            l.met(champ_adherent::Nom_Club, QStringLiteral("CLUB 0042"));
            autre.append(l);
        }
        autre.first().met(champ_adherent::Licence, QStringLiteral("08499001"));
        lineAdherent sans_nom(champ_adherent::NB);
        sans_nom.met(champ_adherent::Nom_Club, QStringLiteral("CLUB 0042"));
        autre.append(sans_nom);
        lineAdherent encore = autre.first();
        encore.met(champ_adherent::Naissance, QStringLiteral("01/02/1970"));
        autre.append(encore);
        ASSERT_EQ(classeur_banque::sauvegarde_sur_excel(autre), "OK EXCEL");
        ancien = etat_des_banques();
    }
    void TearDown() override
    {
        FichierAtomique::remplace_systeme({});
        FichierAtomique::remplace_renommage({});
        ValueFile::remplace_lecture({});
        RacineTemporaire::TearDown();
    }

    // The banks once the operation ran whole, from the old ones.
    Etat nouvel_etat(const std::function<void()> &operation)
    {
        operation();
        reprise_banques::notes_montrees();
        const Etat nouveau = etat_des_banques();
        remet(ancien);
        return nouveau;
    }

    // No temporary of an interrupted write, no journal, anywhere under the root.
    void verifie_sans_restes()
    {
        QDirIterator it(racine(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString chemin = it.next();
            EXPECT_FALSE(FichierAtomique::est_temporaire(it.fileName()) || it.fileName().startsWith(".journal"))
                << chemin.toStdString();
        }
    }

    // A child running `operation`, killed at its step `k` (past the clean
    // run's `etapes`, not killed: it runs them all, and shows nothing); then
    // the start: the banks are all old or all `nouveau` (counted in `neufs`),
    // nothing is left behind, and the old banks are put back.
    void arrete_a(const QString &operation, long k, long etapes, const Etat &nouveau, int &tues, int &neufs)
    {
        SCOPED_TRACE(k);
        ecritFichier(QDir(racine()).relativeFilePath(joueurs_partis::chemin_licences_en_double()), LISTE_ANTERIEURE);
        const FinEnfant arret =
            lance_enfant_arrete(enregistre_enfant, {{ENFANT, QStringLiteral("%1|%2").arg(operation, racine())}}, int(k));
        verifie_arret(arret, k, etapes);
        tues += arret.tue;
        const QStringList notes = reprise_banques::reprend();
        reprise_banques::notes_montrees();
        demarrage::retire_temporaires();
        const Etat apres = etat_des_banques();
        if (apres == nouveau)
            ++neufs;
        else
            EXPECT_EQ(apres, ancien) << "ni ancien ni nouveau : " << ecarts(apres, ancien);
        // A save the start finished is told in one text; nothing else is said.
        EXPECT_LE(notes.size(), 1) << notes.join(" ").toStdString();
        // An import or a restore made, finished here or whose window did not
        // show what it had to say, is told as its window says it; one not
        // made says nothing.
        if (operation != "coche") {
            EXPECT_EQ(notes.isEmpty(), apres != nouveau) << notes.join(" ").toStdString();
        }
        if (operation == "import" && apres != nouveau) {
            EXPECT_EQ(contenuFichier(joueurs_partis::chemin_licences_en_double()), LISTE_ANTERIEURE);
        }
        if (!notes.isEmpty()) {
            if (operation == "coche") {
                EXPECT_THAT(notes.first().toStdString(), HasSubstr("a été achevé"));
            }
            EXPECT_EQ(apres, nouveau);
            // An import says what the import would have said, and the list of
            // the licences players share is the one it names, never an
            // earlier one; so does a restore.
            if (operation == "import") {
                EXPECT_THAT(notes.first().toStdString(),
                            HasSubstr(QStringLiteral("Récupération des licenciés : %1 licenciés dans la banque fédérale, "
                                                     "100 joueurs dans la banque locale.")
                                          .arg(300 + licences_partagees("B").size())
                                          .toStdString()));
                EXPECT_THAT(notes.first().toStdString(), HasSubstr("3 licences sont portées chacune par des joueurs "
                                                                   "différents"));
                EXPECT_THAT(notes.first().toStdString(), HasSubstr("Leur liste est dans le fichier"));
                EXPECT_EQ(contenuFichier(joueurs_partis::chemin_licences_en_double()), liste_partagees("B"));
            } else if (operation == "restauration") {
                EXPECT_THAT(notes.first().toStdString(), HasSubstr("40 joueurs repris du classeur"));
                EXPECT_THAT(notes.first().toStdString(), HasSubstr("1 ligne du classeur sans nom ni prénom n'est pas "
                                                                   "reprise : ligne 42."));
                EXPECT_THAT(notes.first().toStdString(), HasSubstr("Lignes réunies : ligne 2, licence 08499001"));
            }
        }
        QFile::remove(joueurs_partis::chemin_licences_en_double());
        verifie_sans_restes();
        // The code reader's lookup is the one of the bank in place.
        EXPECT_EQ(apres.value(FICHIER_TABLE_NOMS),
                  fichier_dico_nom_prenom__lineIns_bk_locale(lecture_bk_locale()));
        remet(ancien);
    }

    Etat ancien;
};

// A child killed at the steps of the journal and at the renames of an import
// (165 files, then the list of shared licences its window writes) and of a
// restore (the local bank and its index), and at some steps of their writes
// before: after the next start the banks are all old or all new, what the
// change had to say is told when they are new, and no temporary is left.
TEST_F(BanquesEntieresTest, aKillAtTheRenamesLeavesTheBanksAllOldOrAllNew)
{
    const struct
    {
        const char *operation;
        std::function<void()> lance;
    } cas[] = {{"import", importe_comme_la_fenetre}, {"restauration", [] { restaure(); }}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.operation);
        // The steps of the operation, counted once in this process: those of
        // its renames are the ones a child is killed at.
        // (The list of shared licences the import's window writes after the
        // banks is not one of them: every step to the end is.)
        std::vector<long> renommages;
        const long debut = PointDArret::nombre();
        const QString liste = QFileInfo(joueurs_partis::chemin_licences_en_double()).absoluteFilePath();
        systeme_rapide([&](const char *de, const char *vers) {
            if (QFileInfo(QFile::decodeName(vers)).absoluteFilePath() != liste)
                renommages.push_back(PointDArret::nombre() - debut);
            return ::rename(de, vers);
        });
        const Etat nouveau = nouvel_etat(c.lance);
        const long fin = PointDArret::nombre() - debut;
        systeme_rapide();
        ASSERT_NE(nouveau, ancien);
        // The name lookup, and with an import the card-mark memory, are
        // files of the change.
        ASSERT_NE(nouveau.value(FICHIER_TABLE_NOMS), ancien.value(FICHIER_TABLE_NOMS));
        if (std::string(c.operation) == "import") {
            ASSERT_NE(nouveau.value(FICHIER_MEMOIRE_COCHES), ancien.value(FICHIER_MEMOIRE_COCHES));
        }
        ASSERT_GT(renommages.size(), 10u);
        // Each child costs a process start: every step from the journal's
        // writing to the twelfth rename, then every eighth rename, and every
        // step from the last rename to the journal's removal. (The full disk
        // below fails each rename in turn.)
        std::set<long> arrets;
        for (long k = 1; k < renommages.front() - 3; k += 40)
            arrets.insert(k);
        for (long k = renommages.front() - 3; k <= renommages.at(std::min<size_t>(12, renommages.size() - 1)); ++k)
            arrets.insert(k);
        for (size_t i = 12; i < renommages.size(); i += 8)
            arrets.insert(renommages.at(i));
        for (long k = renommages.back(); k <= fin; ++k)
            arrets.insert(k);
        // Last, a child past the last step: not killed, it runs them all.
        arrets.insert(fin + 1);
        int tues = 0, neufs = 0;
        for (const long k : arrets)
            arrete_a(c.operation, k, fin, nouveau, tues, neufs);
        EXPECT_GT(tues, 0);
        EXPECT_GT(neufs, 0);
    }
}

// A restore killed once made, before its window shows what it did: the next
// start tells it (the players taken, the row not taken, the merge), once.
TEST_F(BanquesEntieresTest, aRestoreKilledBeforeItsWindowShowsItIsToldByTheNextStart)
{
    EXPECT_TRUE(lance_enfant_arrete(restaure_sans_montrer_enfant, {{ENFANT, racine()}}, 0).tue);
    const std::string notes = reprise_banques::reprend().join(u'\n').toStdString();
    EXPECT_THAT(notes, HasSubstr("40 joueurs repris du classeur"));
    EXPECT_THAT(notes, HasSubstr("1 ligne du classeur sans nom ni prénom n'est pas reprise : ligne 42."));
    EXPECT_THAT(notes, HasSubstr("Lignes réunies : ligne 2, licence 08499001"));
    EXPECT_EQ(lecture_bk_locale().size(), 40);
    reprise_banques::notes_montrees();
    EXPECT_EQ(reprise_banques::reprend(), QStringList());
}

// Notes not shown yet are never lost to a later change of the same run,
// killed before more is shown: notes the start could not read (the disk
// refused them) are not written over, the change keeps its own beside them
// or, the disk giving them again, adds its own to them; a report whose window
// was closed before it was seen stays with the next change's. The next start
// tells them all, but a report seen; once shown, none is told again.
TEST_F(BanquesEntieresTest, notesNotSeenYetOutliveTheNextChangeOfTheRun)
{
    const char *const anciennes[] = {"Banque locale : 6 joueur(s) figuraient sur plusieurs lignes",
                                     "Banque fédérale : 7 joueur(s) figuraient sur plusieurs lignes"};
    const char *const restauration = "40 joueurs repris du classeur";
    const char *const import = "Récupération des licenciés : 303 licenciés dans la banque fédérale";
    const struct
    {
        const char *etapes;
        bool illisibles; // the notes of an earlier run, which the disk then refuses
        QList<const char *> dites;
        QList<const char *> tues; // seen: not told again
    } cas[] = {
        {"refuse,demarre,restaure", true, {restauration}, {}},
        {"refuse,demarre,lit,restaure", true, {restauration}, {}},
        {"refuse,demarre,restaure_vue", true, {}, {restauration}},
        {"refuse,demarre,lit,restaure_vue", true, {}, {restauration}},
        {"importe,restaure", false, {import, restauration}, {}},
        {"importe,restaure_vue", false, {import}, {restauration}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.etapes);
        if (c.illisibles)
            ValueFile::write(chemin_notes(), QCborMap{{"notes", QCborArray{anciennes[0], anciennes[1]}}});
        EXPECT_TRUE(
            lance_enfant_arrete(notes_non_vues_enfant, {{ENFANT, QStringLiteral("%1|%2").arg(racine(), c.etapes)}}, 0).tue);
        const std::string dit = reprise_banques::reprend().join(u'\n').toStdString();
        for (const char *ancienne : anciennes) {
            EXPECT_EQ(dit.find(ancienne) != std::string::npos, c.illisibles) << dit;
        }
        for (const char *note : c.dites) {
            EXPECT_THAT(dit, HasSubstr(note));
        }
        for (const char *note : c.tues) {
            EXPECT_THAT(dit, Not(HasSubstr(note)));
        }
        reprise_banques::notes_montrees();
        EXPECT_EQ(reprise_banques::reprend(), QStringList());
        const QDir donnees(paths().donnees());
        for (const QString &reste : donnees.entryList({".notes_banques*"}, QDir::Files | QDir::Hidden)) {
            ADD_FAILURE() << "gardé : " << reste.toStdString();
            QFile::remove(donnees.filePath(reste));
        }
        QFile::remove(joueurs_partis::chemin_licences_en_double());
        remet(ancien);
    }
}

// A ✓ save is one change: a child killed at every step of its writes leaves,
// after the next start, the bank, its index, its name lookup and the
// card-mark memory all old or all new; never the mark in the bank without
// its memory, nor the code reader's lookup showing the player as he was.
TEST_F(BanquesEntieresTest, aKillAtAnyStepOfACardMarkSaveLeavesTheMarkMemoryInStep)
{
    coche(); // the memory exists before
    ancien = etat_des_banques();
    const long debut = PointDArret::nombre();
    const Etat nouveau = nouvel_etat(coche);
    const long fin = PointDArret::nombre() - debut;
    ASSERT_NE(nouveau.value(FICHIER_MEMOIRE_COCHES), ancien.value(FICHIER_MEMOIRE_COCHES));
    ASSERT_NE(nouveau.value("banquesCR/bk_locale_CR.pickle"), ancien.value("banquesCR/bk_locale_CR.pickle"));
    ASSERT_NE(nouveau.value(FICHIER_TABLE_NOMS), ancien.value(FICHIER_TABLE_NOMS));
    int tues = 0;
    int neufs = 0;
    for (long k = 1; k <= fin + 1; ++k)
        arrete_a("coche", k, fin, nouveau, tues, neufs);
    EXPECT_GT(tues, 0);
    EXPECT_GT(neufs, 0);
}

// A full disk at each rename: at the journal's, nothing changed and the
// message says the old files are kept; at any later one, the change is made
// and the message says it will be finished at the next start, which makes
// the banks all new. The next bank save finishes it too.
TEST_F(BanquesEntieresTest, aFullDiskAtEveryRenameSaysWhatIsOnTheDisk)
{
    const struct
    {
        const char *operation;
        std::function<QString()> lance; // the unfinished change's message, or throws
    } cas[] = {{"import", [] { return importe("B").inacheve; }},
               {"restauration", [] {
                    try {
                        restaure();
                    } catch (const EcrituresInachevees &e) {
                        return e.message();
                    }
                    return QString();
                }}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.operation);
        // The records written after the change are no part of it.
        int nb_renommages = 0;
        systeme_rapide([&](const char *de, const char *vers) {
            nb_renommages += !releve_de_fichiers(QFile::decodeName(vers));
            return ::rename(de, vers);
        });
        const Etat nouveau = nouvel_etat([&] { c.lance(); });
        ASSERT_GT(nb_renommages, 10);
        for (int echec = 1; echec <= nb_renommages; ++echec) {
            SCOPED_TRACE(echec);
            int appels = 0;
            systeme_rapide([&](const char *de, const char *vers) {
                if (!releve_de_fichiers(QFile::decodeName(vers)) && ++appels == echec) {
                    errno = ENOSPC;
                    return -1;
                }
                return ::rename(de, vers);
            });
            QString message;
            bool refuse = false;
            try {
                message = c.lance();
            } catch (const CarreauError &e) {
                refuse = true;
                message = e.message();
            }
            systeme_rapide();
            if (echec == 1) {
                // The journal's own rename: no file of the banks changed.
                EXPECT_TRUE(refuse);
                EXPECT_THAT(message.toStdString(), HasSubstr("Le disque est plein"));
                EXPECT_THAT(message.toStdString(), HasSubstr("Aucun autre fichier n'est changé"));
                EXPECT_EQ(etat_des_banques(), ancien) << ecarts(etat_des_banques(), ancien);
            } else {
                EXPECT_FALSE(refuse) << message.toStdString();
                EXPECT_THAT(message.toStdString(), HasSubstr("le disque est plein"));
                EXPECT_THAT(message.toStdString(), HasSubstr("sera achevé au prochain démarrage"));
                EXPECT_THAT(message.toStdString(), Not(HasSubstr("ancienne version")));
            }
            if (echec == 2) {
                // The next save of the banks finishes the change first.
                { EcrituresAtomiques suivante(journal_banques()); }
                EXPECT_EQ(etat_des_banques(), nouveau) << ecarts(etat_des_banques(), nouveau);
            }
            // A change left for the start is finished there, and said in one
            // text; one the next save finished is told as its window says it
            // (no window showed it here).
            const QStringList notes = reprise_banques::reprend();
            reprise_banques::notes_montrees();
            ASSERT_EQ(notes.size(), echec > 1 ? 1 : 0) << notes.join(" ").toStdString();
            if (echec > 1) {
                EXPECT_THAT(notes.first().toStdString(),
                            HasSubstr(std::string(c.operation) == "import" ? "Récupération des licenciés : "
                                                                           : "joueurs repris du classeur"));
            }
            if (echec > 2) {
                EXPECT_THAT(notes.first().toStdString(),
                            HasSubstr(std::string(c.operation) == "import" ? "La récupération des licenciés, interrompue"
                                                                           : "de la banque locale, interrompu"));
            }
            EXPECT_EQ(etat_des_banques(), echec == 1 ? ancien : nouveau)
                << ecarts(etat_des_banques(), echec == 1 ? ancien : nouveau);
            verifie_sans_restes();
            remet(ancien);
        }
    }
}

// A name lookup that is not the bank's (none, one of an earlier bank, one an
// earlier build wrote in another order) is made again at start from the
// bank, without a word; one in step, or one the disk does not give, is left
// as it is, and without a bank nothing is made.
// The first start after a save of the local bank reads the bank once (to
// check it is under the character rule), and its name lookup, written with
// it, is known in step by the bytes the save recorded.
TEST_F(BanquesEntieresTest, theFirstStartAfterASaveReadsTheLocalBankOnce)
{
    EXPECT_TRUE(reprise_banques::reprend().isEmpty());
    banque_adherents banque = lecture_bk_locale();
    ASSERT_FALSE(banque.isEmpty());
    banque.first().met(champ_adherent::prenom, QStringLiteral("AUTRE"));
    enregistre_bk_locale(banque);
    const QString chemin = QFileInfo(chemin_bk_locale()).canonicalFilePath();
    const QByteArray table = contenuFichier(chemin_dico_nom_prenom__lineIns_bk_locale());
    qint64 lus = 0;
    ValueFile::remplace_lecture([&](int fd, void *tampon, size_t taille) -> ssize_t {
        const ssize_t n = ::read(fd, tampon, taille);
        if (n > 0 && QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd)) == chemin)
            lus += n;
        return n;
    });
    EXPECT_TRUE(reprise_banques::reprend().isEmpty());
    ValueFile::remplace_lecture({});
    EXPECT_EQ(lus, QFileInfo(chemin).size());
    EXPECT_EQ(contenuFichier(chemin_dico_nom_prenom__lineIns_bk_locale()), table);
    EXPECT_EQ(table, fichier_dico_nom_prenom__lineIns_bk_locale(banque));
}

// An import records what it wrote: the next start reads neither the federal
// bank, one line per player as the start wants it, nor a name index.
TEST_F(BanquesEntieresTest, theStartAfterAnImportReadsNeitherTheFederalBankNorAnIndex)
{
    ASSERT_TRUE(importe("B").inacheve.isEmpty());
    FichiersLus lus;
    reprise_banques::reprend();
    EXPECT_FALSE(reprise_federale::a_regarder());
    EXPECT_EQ(reprise_federale::reprend(), QStringList());
    EXPECT_EQ(lus.sous(chemin_bk_federale()), QStringList());
    for (const QString &bk : banques_avec_index())
        EXPECT_EQ(lus.sous(dossier_index(bk)), QStringList()) << qPrintable(bk);
}

TEST_F(BanquesEntieresTest, theStartMakesTheNameLookupOfTheBankAgainWhenItIsNotInStep)
{
    const QString chemin = chemin_dico_nom_prenom__lineIns_bk_locale();
    const banque_adherents banque = lecture_bk_locale();
    ASSERT_GT(banque.size(), 10);
    const QByteArray attendu = fichier_dico_nom_prenom__lineIns_bk_locale(banque);
    ASSERT_EQ(contenuFichier(chemin), attendu);
    const struct
    {
        const char *cas;
        std::function<void()> prepare;
    } cas[] = {
        {"missing", [&] { ASSERT_TRUE(QFile::remove(chemin)); }},
        {"of an earlier bank", [&] { enregistre_dico_adherents(chemin, dico_nom_prenom__lineIns_bk_locale(banque.mid(3))); }},
        {"a mark it does not show", [&] {
             banque_adherents marquee = banque;
             marquee.last().met(champ_adherent::TouP, QStringLiteral("T"));
             enregistre_dico_adherents(chemin, dico_nom_prenom__lineIns_bk_locale(marquee));
         }},
        {"in another order", [&] { enregistre_dico_adherents(chemin, dico_nom_prenom__lineIns_bk_locale(banque)); }},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        c.prepare();
        ASSERT_NE(contenuFichier(chemin), attendu);
        EXPECT_TRUE(reprise_banques::reprend().isEmpty());
        EXPECT_EQ(contenuFichier(chemin), attendu);
        EXPECT_EQ(lecture_dico_nom_prenom__lineIns_bk_locale(), dico_nom_prenom__lineIns_bk_locale(banque));
        verifie_sans_restes();
    }
    // In step: not written again.
    const QDateTime ecrit = QFileInfo(chemin).lastModified();
    const auto inode = QFileInfo(chemin).fileTime(QFileDevice::FileMetadataChangeTime);
    EXPECT_TRUE(reprise_banques::reprend().isEmpty());
    EXPECT_EQ(QFileInfo(chemin).lastModified(), ecrit);
    EXPECT_EQ(QFileInfo(chemin).fileTime(QFileDevice::FileMetadataChangeTime), inode);
    // A lookup the disk does not give is not written over.
    ASSERT_TRUE(QFile::remove(chemin));
    ASSERT_TRUE(QDir().mkpath(chemin));
    EXPECT_TRUE(reprise_banques::reprend().isEmpty());
    EXPECT_TRUE(QFileInfo(chemin).isDir());
    ASSERT_TRUE(QDir(chemin).removeRecursively());
    // Without a bank, no lookup is made.
    ASSERT_TRUE(QFile::remove(chemin_bk_locale()));
    EXPECT_TRUE(reprise_banques::reprend().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(chemin));
}

// A zeroed or garbled initial's file of an index is found at start; the index
// is rebuilt from its bank, as the import or the save wrote it, and the
// organizer told which file was damaged.
TEST_F(BanquesEntieresTest, aDamagedIndexFileIsRebuiltFromItsBank)
{
    const QString federal_M = dossier_index("federale") + "/M.txt";
    const QString local_A = dossier_index("locale") + "/A.txt";
    ASSERT_FALSE(contenuFichier(federal_M).isEmpty());
    ASSERT_FALSE(contenuFichier(local_A).isEmpty());
    const int taille = int(contenuFichier(federal_M).size());
    const struct
    {
        const char *cas;
        QString fichier;
        QByteArray contenu;
        const char *note;
        bool sans_fils = false; // no thread can start while it is rebuilt
    } cas[] = {
        {"zeroed", federal_M, QByteArray(taille, '\0'), "Le fichier M.txt de l'index des noms de la banque fédérale"},
        {"zeroed, said in the singular", federal_M, QByteArray(taille, '\0'), ") était abîmé : l'index a été refait"},
        {"zeroed, no thread", federal_M, QByteArray(taille, '\0'), "M.txt", true},
        {"zeroed end", federal_M, contenuFichier(federal_M).left(taille / 2) + QByteArray(taille / 2, '\0'),
         "M.txt"},
        {"cut short", federal_M, contenuFichier(federal_M).chopped(5), "M.txt"},
        {"garbled", federal_M, QByteArray("\x8f\x13garbage\xff*x\r\nMARTIN*PIERRE\r\n"), "M.txt"},
        {"another initial's lines", local_A, contenuFichier(dossier_index("locale") + "/D.txt"),
         "Le fichier A.txt de l'index des noms de la banque locale"},
        {"an empty line inside", local_A, "\r\n" + contenuFichier(local_A), "A.txt"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        QFile f(c.fichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contenu);
        f.close();
        if (c.sans_fils)
            refuse_fils_paralleles([] { return true; });
        QStringList notes;
        EXPECT_NO_THROW(notes = reprise_banques::reprend());
        refuse_fils_paralleles({});
        ASSERT_EQ(notes.size(), 1);
        EXPECT_THAT(notes.first().toStdString(), HasSubstr(c.note));
        EXPECT_THAT(notes.first().toStdString(), HasSubstr("l'index a été refait"));
        EXPECT_EQ(etat_des_banques(), ancien) << ecarts(etat_des_banques(), ancien);
        // The pick-list offers the initial's players again.
        EXPECT_FALSE(IndexNoms(c.fichier == federal_M ? "federale" : "locale")
                         .cherche(QFileInfo(c.fichier).baseName())
                         .isEmpty());
    }
    // Two files: both named, in the plural.
    for (const QString &initiale : {QStringLiteral("B"), QStringLiteral("M")}) {
        QFile f(dossier_index("federale") + "/" + initiale + ".txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(taille, '\0'));
    }
    const QStringList deux = reprise_banques::reprend();
    ASSERT_EQ(deux.size(), 1);
    EXPECT_THAT(deux.first().toStdString(), HasSubstr("Les fichiers B.txt, M.txt de l'index des noms de la banque "
                                                      "fédérale"));
    EXPECT_THAT(deux.first().toStdString(), HasSubstr(") étaient abîmés : l'index a été refait"));
    EXPECT_EQ(etat_des_banques(), ancien) << ecarts(etat_des_banques(), ancien);
    // An index the start rebuilt is recorded sound: the next start reads none
    // of it. Without its bank, a damaged federal index is reported, not
    // emptied.
    {
        FichiersLus lus;
        EXPECT_TRUE(reprise_banques::reprend().isEmpty());
        EXPECT_EQ(lus.sous(dossier_index("federale")), QStringList());
    }
    QFile::remove(chemin_bk_federale());
    QFile f(federal_M);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(100, '\0'));
    f.close();
    const QStringList notes = reprise_banques::reprend();
    ASSERT_EQ(notes.size(), 1);
    EXPECT_THAT(notes.first().toStdString(), HasSubstr("M.txt de l'index des noms de la banque fédérale"));
    EXPECT_THAT(notes.first().toStdString(), HasSubstr("ne peut pas être refait"));
    EXPECT_EQ(contenuFichier(federal_M), QByteArray(100, '\0'));
}

// A bank journal that cannot be followed (empty, garbled, of the wrong
// shape, a path with "..", an absolute path, a path through a link, a file
// that is not there, a journal that is a link) never blocks: the start sets
// it aside under a dated name and says so, the banks stay as they were, the
// temporaries go, nothing outside the data folder is renamed, and the next
// bank save succeeds; a save that finds one first does the same.
TEST_F(BanquesEntieresTest, aDamagedOrHostileBankJournalIsSetAsideAndTheNextSaveSucceeds)
{
    const QString dehors = racine() + "/dehors";
    const QString temporaire_dehors = dehors + "/bk_locale_CR.pickle.tmp-abcdef";
    const auto prepare_dehors = [&] {
        QDir(dehors).removeRecursively();
        QDir().mkpath(dehors);
        QFile f(temporaire_dehors);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("dehors");
    };
    prepare_dehors();
    ASSERT_TRUE(QFile::link(dehors, paths().donnees() + "/lien"));
    const auto liste = [](const QString &relatif) { return QCborValue(QCborArray{relatif}).toCbor(); };
    const struct
    {
        const char *cas;
        QByteArray contenu; // the journal, or, with `lien`, the file it links to
        bool lien = false;
    } cas[] = {
        {"empty", ""},
        {"garbled", "\x9f\x01\xff\x00garbage"},
        {"wrong shape", QCborValue(QCborMap{{QStringLiteral("a"), 1}}).toCbor()},
        {"a path with ..", liste("../dehors/bk_locale_CR.pickle.tmp-abcdef")},
        {"an absolute path", liste(temporaire_dehors)},
        {"a path through a link", liste("lien/bk_locale_CR.pickle.tmp-abcdef")},
        {"a file that is not there", liste("banquesCR/absent.pickle.tmp-abcdef")},
        {"a journal that is a link", liste("banquesCR/bk_locale_CR.pickle.tmp-abcdef"), true},
    };
    const QString journal = journal_banques().chemin;
    const QString reste = dossier_banquesCR() + "/bk_locale_CR.pickle.tmp-zzzzzz";
    banque_adherents locale;
    for (int i = 0; i < 3; ++i) {
        lineAdherent l(champ_adherent::NB);
        l.met(champ_adherent::nom, QStringLiteral("NOUVEAU%1").arg(i));
        locale.append(l);
    }
    for (const auto &c : cas) {
        for (const bool au_demarrage : {true, false}) {
            SCOPED_TRACE(std::string(c.cas) + (au_demarrage ? " at start" : " at a save"));
            QFile r(reste);
            ASSERT_TRUE(r.open(QIODevice::WriteOnly));
            r.close();
            QFile f(c.lien ? dehors + "/journal" : journal);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contenu);
            f.close();
            if (c.lien) {
                ASSERT_TRUE(QFile::link(dehors + "/journal", journal));
            }
            if (au_demarrage) {
                const QStringList notes = reprise_banques::reprend();
                demarrage::retire_temporaires();
                ASSERT_EQ(notes.size(), 1);
                EXPECT_THAT(notes.first().toStdString(), HasSubstr("banques de joueurs"));
                EXPECT_THAT(notes.first().toStdString(), HasSubstr("mis de côté"));
                EXPECT_FALSE(QFile::exists(reste));
            }
            ASSERT_NO_THROW(enregistre_bk_locale(locale));
            EXPECT_FALSE(QFileInfo(journal).exists() || QFileInfo(journal).isSymLink());
            const QStringList ecartes = QDir(dossier_banquesCR()).entryList({"journal_banques.pickle.ecarte-*"},
                                                                           QDir::Files | QDir::System);
            ASSERT_EQ(ecartes.size(), 1);
            EXPECT_TRUE(QFile::remove(dossier_banquesCR() + "/" + ecartes.first()));
            EXPECT_EQ(lecture_bk_locale().size(), locale.size());
            EXPECT_EQ(contenuFichier(temporaire_dehors), "dehors");
            EXPECT_FALSE(QFile::exists(dehors + "/bk_locale_CR.pickle"));
            QFile::remove(reste);
            remet(ancien);
            if (HasFailure())
                return;
        }
    }
}

} // namespace fichier_BanquesEntieresTest
