// The start as the program makes it (lock, working folder, main menu) on a
// data root that takes writes and on one that refuses them, as a disk that
// accepts only reads and as a folder read-only by its permissions answer:
// the file layer answers their errors, so the cases run wherever the tests
// run (as root, where permissions refuse nothing, and without mounts).

#include "banks/barre_progression.h"
#include "banks/ecriture_atomique.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/note_banques.h"
#include "common/FichierAtomique.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "common/VerrouInstance.h"
#include "games/_PARTIES.h"
#include "games/concours_test.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "shell/creneaux.h"
#include "shell/lancement.h"
#include "support/EcranTemporaire.h"
#include "support/FichiersLus.h"

#include <QApplication>
#include <QCborArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QThread>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace fichier_LancementTest {

namespace {

// What a start writes leaves a trace on an entry: its inode (a file
// replaced), its content's time and size, its entry's time (a file renamed
// or rewritten in place), and a folder's time (an entry made or removed).
struct Trace
{
    quint64 inode = 0;
    qint64 contenu_ns = 0;
    qint64 entree_ns = 0;
    qint64 taille = 0;
    bool operator==(const Trace &) const = default;
};

// Every entry under `racine`, but the lock file (it names the program that
// holds it) and the data folder's own time, which its coming and going
// changes.
QMap<QString, Trace> releve(const QString &racine, const Paths &paths)
{
    QMap<QString, Trace> traces;
    QDirIterator it(racine, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        if (chemin == VerrouInstance::chemin(paths))
            continue;
        struct stat st{};
        ::lstat(QFile::encodeName(chemin).constData(), &st);
        Trace t{st.st_ino, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec, qint64(st.st_size)};
        if (chemin == paths.donnees())
            t.contenu_ns = t.entree_ns = 0;
        traces.insert(QDir(racine).relativeFilePath(chemin), t);
    }
    return traces;
}

QStringList differences(const QMap<QString, Trace> &avant, const QMap<QString, Trace> &apres)
{
    QStringList noms;
    for (auto it = avant.begin(); it != avant.end(); ++it)
        if (apres.value(it.key(), Trace{}) != it.value())
            noms.append(it.key());
    for (auto it = apres.begin(); it != apres.end(); ++it)
        if (!avant.contains(it.key()))
            noms.append(it.key() + QStringLiteral(" (nouveau)"));
    return noms;
}

// What a kill between the write of `chemin` and its rename leaves: the
// writer's own temporary, whole, beside the file.
QString laisse_temporaire(const QString &chemin)
{
    FichierAtomique f(chemin);
    f.ouvre();
    f.write("interrompu");
    return f.cede_temporaire();
}

QString texte_de(const QWidget *w)
{
    QStringList lignes;
    for (const QLabel *l : w->findChildren<QLabel *>())
        lignes.append(l->text());
    return lignes.join(QLatin1Char(' '));
}

class Lancement : public EcranTemporaire
{
protected:
    void TearDown() override
    {
        ferme_les_ecrans();
        FichierAtomique::refuse_ecritures(0);
        EcranTemporaire::TearDown();
    }

    // A club's data as it stands after some use: competitions 1 and 2
    // played, slot 1 dated, slot 2's date left empty by an older version.
    void prepare_donnees()
    {
        Hasard::graine(84);
        for (const int N : {1, 2}) {
            const QString P = paths().concours(QStringLiteral("CLASSIQUE"), N);
            concours_test::enregistre(P, {concours_test::genre::SANS_poule, 10, 1, {}});
            (new Parties(QString(), QString(), P))->commandement();
            ferme_les_ecrans();
        }
        QStringList dates(15, creneaux::date_vierge);
        dates[0] = QStringLiteral("01/12/2026");
        dates[1] = QString();
        QStringList marques(15, QString());
        marques[0] = creneaux::MARQUE;
        creneaux::enregistre_list_valeur(QStringLiteral("CLASSIQUE"), creneaux::LIST_DATES, dates);
        creneaux::enregistre_list_valeur(QStringLiteral("CLASSIQUE"), creneaux::LIST_CASE_A_COCHER, marques);
    }

    // One start as the program makes it: what it said, and its menu (null
    // when it stopped).
    struct Depart
    {
        lecture_seule::Cause cause = lecture_seule::Cause::Aucune;
        QList<std::pair<lancement::Avis, QString>> dits;
        Gestion *menu = nullptr;
        QStringList dits_en(lancement::Avis avis) const
        {
            QStringList textes;
            for (const auto &[a, texte] : dits)
                if (a == avis)
                    textes.append(texte);
            return textes;
        }
    };
    Depart demarre(VerrouInstance &verrou)
    {
        Depart d;
        const lancement::Dire dit = [&](lancement::Avis avis, const QString &texte, QWidget *) {
            d.dits.append({avis, texte});
        };
        if (lancement::prend_verrou(verrou, d.cause, dit))
            d.menu = lancement::ouvre(d.cause, dit);
        laisse_passer();
        return d;
    }
    // The club's data after a first start on a disk that takes writes, which
    // made what a start prepares.
    void prepare_et_demarre()
    {
        prepare_donnees();
        VerrouInstance verrou(paths());
        const Depart d = demarre(verrou);
        ASSERT_NE(d.menu, nullptr) << qPrintable(d.dits_en(lancement::Avis::Erreur).join('\n'));
        ferme_les_ecrans();
    }
    QWidget *dans(Gestion *menu, const QString &nom) const
    {
        QWidget *trouve = nullptr;
        for (QWidget *w : menu->findChildren<QWidget *>(nom))
            if (!trouve || w->isVisible())
                trouve = w;
        return trouve;
    }
};

} // namespace

TEST_F(Lancement, aStartOnAWritableDataRootWritesNothingThatDidNotChange)
{
    ASSERT_NO_FATAL_FAILURE(prepare_et_demarre());
    const QMap<QString, Trace> avant = releve(racine(), paths());
    {
        VerrouInstance verrou(paths());
        const Depart d = demarre(verrou);
        ASSERT_NE(d.menu, nullptr);
        EXPECT_EQ(d.cause, lecture_seule::Cause::Aucune);
        EXPECT_TRUE(d.dits.isEmpty()) << qPrintable(d.dits.value(0).second);
        // The empty date is shown blank all the same.
        EXPECT_EQ(qobject_cast<QLabel *>(dans(d.menu, QStringLiteral("date_2")))->text(), creneaux::date_vierge);
        ferme_les_ecrans();
    }
    EXPECT_EQ(differences(avant, releve(racine(), paths())), QStringList{});
}

// The first start makes the two slot lists, fifteen blank dates and fifteen
// empty marks; on a disk that accepts only reads it makes nothing and says
// no more than that the data can only be looked at. The next start writes
// nothing.
TEST_F(Lancement, aFirstStartMakesTheSlotListsAndTheNextWritesNothing)
{
    const QString dates = cheminJoint(creneaux::dossier_gestion(QStringLiteral("CLASSIQUE")), QStringLiteral("list_dates.pickle"));
    const QString marques =
        cheminJoint(creneaux::dossier_gestion(QStringLiteral("CLASSIQUE")), QStringLiteral("list_case_a_cocher.pickle"));
    FichierAtomique::refuse_ecritures(EROFS);
    {
        VerrouInstance verrou(paths());
        const Depart d = demarre(verrou);
        ASSERT_NE(d.menu, nullptr);
        EXPECT_EQ(d.cause, lecture_seule::Cause::Disque);
        EXPECT_FALSE(QFileInfo::exists(creneaux::dossier_gestion(QStringLiteral("CLASSIQUE"))));
        for (const auto &[avis, texte] : d.dits)
            EXPECT_FALSE(texte.contains(QStringLiteral("list_"))) << qPrintable(texte);
        ferme_les_ecrans();
    }
    FichierAtomique::refuse_ecritures(0);
    {
        VerrouInstance verrou(paths());
        const Depart d = demarre(verrou);
        ASSERT_NE(d.menu, nullptr);
        EXPECT_EQ(d.dits_en(lancement::Avis::Avertissement), QStringList{});
        ferme_les_ecrans();
    }
    EXPECT_EQ(ValueFile::toStringList(ValueFile::read(dates)), QStringList(15, creneaux::date_vierge));
    EXPECT_EQ(ValueFile::toStringList(ValueFile::read(marques)), QStringList(15, QString()));
    const QMap<QString, Trace> avant = releve(racine(), paths());
    {
        VerrouInstance verrou(paths());
        ASSERT_NE(demarre(verrou).menu, nullptr);
        ferme_les_ecrans();
    }
    EXPECT_EQ(differences(avant, releve(racine(), paths())), QStringList{});
}

// A backup copied as another user, a write-protected key: the program
// opens, says once why nothing can be changed, GO shows each played
// competition (the one whose slot has no date too, though its date can't be
// written), and a click that would write says it cannot; nothing on the
// disk changes.
TEST_F(Lancement, aDataRootThatRefusesWritesOpensToLookAndGoShowsACompetition)
{
    ASSERT_NO_FATAL_FAILURE(prepare_et_demarre());
    // Left by kills on a disk that took writes: temporaries of the
    // program's writes (in the data folder and beside it), and a note of
    // the banks not shown yet. Each start tells the note; none removes
    // anything.
    for (const QString &f : {paths().programme() + "/inscriptions.pdf", paths().photosIdentite() + "/DUPONT JEAN.png",
                             paths().excel() + "/banque localeCR.xlsx",
                             paths().donnees() + "/bk_locale/nom_prenom/DUPONT JEAN"})
        laisse_temporaire(f);
    const QString note = QStringLiteral("Note des banques à montrer");
    {
        EcrituresAtomiques ecriture(journal_banques());
        note_banques::ajoute(ecriture, {note});
        ecriture.valide();
    }
    const struct
    {
        int erreur;
        lecture_seule::Cause cause;
        const char *dit;
        const char *refus;
    } cas[] = {
        {EROFS, lecture_seule::Cause::Disque, "Le disque des données", "le disque n'accepte que la lecture"},
        {EACCES, lecture_seule::Cause::Dossier, "Le dossier des données", "l'accès au dossier est refusé"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(std::strerror(c.erreur));
        const QMap<QString, Trace> avant = releve(racine(), paths());
        FichierAtomique::refuse_ecritures(c.erreur);
        for (const int N : {1, 2}) {
            SCOPED_TRACE(N);
            VerrouInstance verrou(paths());
            const Depart d = demarre(verrou);
            ASSERT_NE(d.menu, nullptr) << qPrintable(d.dits_en(lancement::Avis::Erreur).join('\n'));
            EXPECT_EQ(d.cause, c.cause);
            EXPECT_FALSE(verrou.tenu());
            EXPECT_EQ(d.dits_en(lancement::Avis::Erreur), QStringList{});
            ASSERT_EQ(d.dits_en(lancement::Avis::Information).size(), 1);
            EXPECT_TRUE(d.dits_en(lancement::Avis::Information).first().startsWith(c.dit));
            EXPECT_TRUE(d.dits_en(lancement::Avis::Information).first().contains("n'accepte que la lecture"));
            EXPECT_TRUE(d.dits_en(lancement::Avis::Avertissement) == QStringList{note})
                << qPrintable(d.dits_en(lancement::Avis::Avertissement).join('\n'));
            EXPECT_TRUE(dans(d.menu, QStringLiteral("grille_creneaux"))->isEnabled());
            EXPECT_FALSE(dans(d.menu, QStringLiteral("message_erreur")));

            // A mark would be written: it is refused, and says why.
            clic(dans(d.menu, QStringLiteral("case_3")));
            QWidget *erreur = dans(d.menu, QStringLiteral("message_erreur"));
            ASSERT_NE(erreur, nullptr);
            EXPECT_TRUE(texte_de(erreur).contains(c.refus)) << qPrintable(texte_de(erreur));
            EXPECT_EQ(qobject_cast<QLabel *>(dans(d.menu, QStringLiteral("case_3")))->text(), QString());
            clic(erreur);

            clic(dans(d.menu, QStringLiteral("GO_%1").arg(N)));
            EXPECT_NE(ecran<Parties>(), nullptr) << "GO opens the competition to look";
            ferme_les_ecrans();
        }
        FichierAtomique::refuse_ecritures(0);
        EXPECT_EQ(differences(avant, releve(racine(), paths())), QStringList{});
    }
}

// What writes interrupted by a kill left in every folder the program writes
// in (the printouts and PDFs, the cards, the workbook, the banks and their
// indexes, a new player's file, a competition) goes at the next start, with
// what earlier versions left in the data folder; everything else stays: a
// user's file or a link whose name only looks like a temporary, a folder of
// that name, and the form of earlier versions outside the data folder, where
// the organizer keeps files of his own.
TEST_F(Lancement, theStartRemovesWhatInterruptedWritesLeftAndNothingElse)
{
    ASSERT_NO_FATAL_FAILURE(prepare_et_demarre());
    const QString donnees = paths().donnees();
    QStringList restes;
    for (const QString &f : {paths().programme() + "/inscriptions.pdf", paths().pdf() + "/CONCOURS 1/PDF_RESULTATS 1.pdf",
                             paths().photosIdentite() + "/DUPONT JEAN.png", paths().excel() + "/banque localeCR.xlsx",
                             dossier_banquesCR() + "/bk_federale_CR.pickle", donnees + "/bd_joueursCR_bk_federale/M.txt",
                             donnees + "/bk_locale/nom_prenom/DUPONT JEAN",
                             paths().concours(QStringLiteral("CLASSIQUE"), 1) + "/definitions.pickle"})
        restes.append(laisse_temporaire(f));
    for (const char *f : {"banquesCR/bk_federale_CR.pickle.tmp-a1B2c3", "bd_joueursCR_bk_locale/ .txt.tmp-000000",
                          "bk_locale/nom_prenom/MARTIN LUC.tmp-XyZ987"})
        restes.append(ecritFichier(QStringLiteral("Donnees_ruvorUZ/") + f, "interrompu"));
    QStringList gardes;
    for (const char *f :
         {"programme/sauvegarde.tmp-backup", "programme/classement.pdf.tmp-backup", "programme/inscriptions.pdf.tmp",
          "programme/inscriptions.pdf.tmp-carreau-12345", "BANQUE_PDF/notes.tmp-carreau-abcdef.txt",
          "BANQUES CR/bristol_licence/identite_recto/DUPONT JEAN.png.tmp-abcdef",
          "BANQUES EXCEL ruvorUZ/banque localeCR.xlsx.tmp-qwerty", "Donnees_ruvorUZ/banquesCR/notes.tmp",
          "Donnees_ruvorUZ/banquesCR/x.tmp-abc", "Donnees_ruvorUZ/bd_joueursCR_bk_federale/M.txt.tmp-XyZ9876"})
        gardes.append(ecritFichier(QString::fromUtf8(f), "à garder"));
    const QString ailleurs = ecritFichier(QStringLiteral("ailleurs/document.pdf"), "à garder");
    const QStringList liens{paths().programme() + "/lien.tmp-abcdef",
                            paths().programme() + "/lien.pdf.tmp-carreau-Ab12Cd", donnees + "/lien.tmp-abcdef"};
    for (const QString &lien : liens)
        ASSERT_TRUE(QFile::link(ailleurs, lien));
    const QString dossier = paths().programme() + "/dossier.pdf.tmp-carreau-Ab12Cd";
    ASSERT_TRUE(QDir().mkpath(dossier));

    VerrouInstance verrou(paths());
    const Depart d = demarre(verrou);
    ASSERT_NE(d.menu, nullptr);
    EXPECT_TRUE(d.dits.isEmpty()) << qPrintable(d.dits.value(0).second);
    for (const QString &f : restes)
        EXPECT_FALSE(QFileInfo::exists(f)) << qPrintable(f);
    for (const QString &f : gardes)
        EXPECT_EQ(contenuFichier(f), "à garder") << qPrintable(f);
    for (const QString &lien : liens)
        EXPECT_EQ(QFileInfo(lien).symLinkTarget(), ailleurs) << qPrintable(lien);
    EXPECT_EQ(contenuFichier(ailleurs), "à garder");
    EXPECT_TRUE(QFileInfo(dossier).isDir());
}

// A change of the banks that a crash cut before its renames, found by a
// start on a data root that refuses writes: its files can't be put in place,
// and the start says that the banks' folder can't be written and why (not
// that the disk is full); the change stays whole, and the first start that
// can write finishes it.
TEST_F(Lancement, aBankChangeThatCannotBeFinishedOnARootThatRefusesWritesNamesTheFolder)
{
    FichierAtomique::remplace_renommage([](const char *de, const char *vers) {
        return QByteArray(vers).endsWith(".journal_banques.pickle") ? ::rename(de, vers) : (errno = EIO, -1);
    });
    try {
        EcrituresAtomiques ecriture(journal_banques());
        ecriture.ajoute(chemin_bk_locale(), QCborValue(QCborArray{}).toCbor());
        ecriture.ajoute(chemin_bk_federale(), QCborValue(QCborArray{}).toCbor());
        ecriture.valide();
        ADD_FAILURE() << "the renames were refused";
    } catch (const EcrituresInachevees &) {
    }
    FichierAtomique::remplace_renommage({});
    ASSERT_TRUE(QFileInfo::exists(journal_banques().chemin));
    const struct
    {
        int erreur;
        const char *pourquoi;
    } cas[] = {{EROFS, "son disque n'accepte que la lecture"}, {EACCES, "ses droits ne le permettent pas"}};
    for (const auto &c : cas) {
        SCOPED_TRACE(std::strerror(c.erreur));
        FichierAtomique::refuse_ecritures(c.erreur);
        VerrouInstance verrou(paths());
        const Depart d = demarre(verrou);
        ASSERT_NE(d.menu, nullptr);
        const QString dit = d.dits_en(lancement::Avis::Avertissement).join('\n');
        EXPECT_TRUE(dit.contains(QStringLiteral("Le dossier %1 ne peut pas être écrit : %2")
                                     .arg(QDir::toNativeSeparators(dossier_banquesCR()), c.pourquoi)))
            << qPrintable(dit);
        EXPECT_FALSE(dit.contains("place sur le disque")) << qPrintable(dit);
        EXPECT_TRUE(QFileInfo::exists(journal_banques().chemin));
        ferme_les_ecrans();
        FichierAtomique::refuse_ecritures(0);
    }
    VerrouInstance verrou(paths());
    const Depart d = demarre(verrou);
    ASSERT_NE(d.menu, nullptr);
    EXPECT_TRUE(d.dits_en(lancement::Avis::Avertissement).join('\n').contains("a été achevé"))
        << qPrintable(d.dits_en(lancement::Avis::Avertissement).join('\n'));
    EXPECT_FALSE(QFileInfo::exists(journal_banques().chemin));
}

// What the start would make where it is missing (here the Marathon points
// table of an older version's backup) can't be made on a folder that
// refuses writes: the menu opens all the same, says so, and GO works.
TEST_F(Lancement, whatTheStartCannotPrepareOnARootThatRefusesWritesIsSaidAndTheMenuOpens)
{
    ASSERT_NO_FATAL_FAILURE(prepare_et_demarre());
    ASSERT_TRUE(QFile::remove(cheminJoint(cheminJoint(paths().donnees(), QStringLiteral("banquesCR")),
                                          QStringLiteral("pt_marathon.pickle"))));
    FichierAtomique::refuse_ecritures(EACCES);
    VerrouInstance verrou(paths());
    const Depart d = demarre(verrou);
    ASSERT_NE(d.menu, nullptr) << qPrintable(d.dits_en(lancement::Avis::Erreur).join('\n'));
    QWidget *erreur = dans(d.menu, QStringLiteral("message_erreur"));
    ASSERT_NE(erreur, nullptr);
    EXPECT_TRUE(texte_de(erreur).contains("pt_marathon.pickle")) << qPrintable(texte_de(erreur));
    EXPECT_TRUE(dans(d.menu, QStringLiteral("grille_creneaux"))->isEnabled());
    clic(erreur);
    clic(dans(d.menu, QStringLiteral("GO_1")));
    EXPECT_NE(ecran<Parties>(), nullptr);
}

// A federal bank an earlier version left, with a player on two lines: the
// menu shows first, then the bank is made one line per player under the
// import's progress bar (the look lasting more than half a second here),
// gone once it is done, and its note is said over the menu. The next start
// reads neither the federal bank nor its index, and says nothing.
TEST_F(Lancement, aFederalBankAnEarlierVersionLeftIsMadeOneLinePerPlayerOnceTheMenuShows)
{
    ASSERT_NO_FATAL_FAILURE(prepare_et_demarre());
    const auto joueur = [](const QString &nom, const QString &licence) {
        lineAdherent l = nouvelle_lineAdherent();
        l.met(champ_adherent::nom, nom);
        l.met(champ_adherent::prenom, QStringLiteral("JEANNE"));
        l.met(champ_adherent::Licence, licence);
        return l;
    };
    const banque_adherents ancienne{joueur(QStringLiteral("D’ARC"), QStringLiteral("13000002")),
                                    joueur(QStringLiteral("MARTIN"), QStringLiteral("13000003")),
                                    joueur(QStringLiteral("D'ARC"), QStringLiteral("13000002"))};
    enregistre_bk_federale(ancienne);
    enregistre_dicoLicence_lineGC(dicoLicence_lineGC(ancienne));
    enregistre_bd_noms_alpha_pour_inscription(QStringLiteral("federale"), ancienne);
    const QString banque = QFileInfo(chemin_bk_federale()).canonicalFilePath();
    const QString table = QFileInfo(chemin_dicoLicence_lineGC()).canonicalFilePath();
    bool menu_avant = false;
    int cases_allumees = 0;
    {
        FichiersLus lus([&](const QString &chemin) {
            if (chemin == banque && !menu_avant) {
                for (QWidget *w : QApplication::topLevelWidgets())
                    menu_avant = menu_avant || (qobject_cast<Gestion *>(w) && w->isVisible());
                QThread::msleep(600);
            }
            if (chemin == table)
                for (QWidget *w : QApplication::allWidgets())
                    if (auto *barre = dynamic_cast<BarreProgression *>(w); barre && barre->isVisible())
                        cases_allumees = barre->nb_cases_allumees();
        });
        VerrouInstance verrou(paths());
        const Depart d = demarre(verrou);
        ASSERT_NE(d.menu, nullptr);
        EXPECT_TRUE(menu_avant);
        EXPECT_GT(cases_allumees, 0);
        EXPECT_EQ(dans(d.menu, QStringLiteral("panneau_reprise_federale")), nullptr);
        const QString dit = d.dits_en(lancement::Avis::Avertissement).join('\n');
        EXPECT_TRUE(dit.contains(QStringLiteral("Banque fédérale : 1 joueur(s) figuraient sur plusieurs lignes")))
            << qPrintable(dit);
        ferme_les_ecrans();
    }
    EXPECT_EQ(lecture_bk_federale().size(), 2);
    FichiersLus lus;
    VerrouInstance verrou(paths());
    const Depart d = demarre(verrou);
    ASSERT_NE(d.menu, nullptr);
    EXPECT_TRUE(d.dits.isEmpty()) << qPrintable(d.dits.value(0).second);
    EXPECT_EQ(lus.sous(chemin_bk_federale()), QStringList());
    EXPECT_EQ(lus.sous(dossier_index(QStringLiteral("federale"))), QStringList());
}

} // namespace fichier_LancementTest
