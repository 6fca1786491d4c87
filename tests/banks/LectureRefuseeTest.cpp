// A read the disk refuses is neither an empty file nor a damaged one: for
// each kind of file read then written again (the picks dictionary, the
// registration dictionaries, a name index file, the list of sound index
// files, the banks' journal, what the banks' last change had to say, a
// competition's operation journal), one failed
// read, then what the user does next, then the disk reads again: nothing
// stored is lost, no journal is set aside, and the message says the disk.

#include "banks/I_maj_base_nom_clubs.h"
#include "banks/archive_licencies.h"
#include "banks/ecriture_atomique.h"
#include "banks/extract_minute.h"
#include "banks/recup_donnees_GC.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/reprise_banques.h"
#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/NatureChemin.h"
#include "common/ValueFile.h"
#include "registrations/choix_banque.h"
#include "registrations/concours_inscriptions.h"
#include "shell/demarrage.h"
#include "stores/reprise_concours.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fichier_LectureRefuseeTest {

using ::testing::HasSubstr;

namespace {

// While `panne` holds paths, the disk answers EIO to every read of them.
class DisqueRefuse
{
public:
    DisqueRefuse()
    {
        ValueFile::remplace_lecture([this](int fd, void *tampon, size_t taille) -> ssize_t {
            if (!m_panne.isEmpty()
                && m_panne.contains(QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).canonicalFilePath())) {
                ++m_refus;
                errno = EIO;
                return -1;
            }
            return ::read(fd, tampon, taille);
        });
    }
    ~DisqueRefuse() { ValueFile::remplace_lecture({}); }
    void refuse(const QStringList &chemins)
    {
        m_panne.clear();
        for (const QString &c : chemins)
            m_panne.append(QFileInfo(c).canonicalFilePath());
        m_refus = 0;
    }
    void repare() { m_panne.clear(); }
    int refus() const { return m_refus; }

private:
    QStringList m_panne;
    int m_refus = 0;
};

// Every file under a folder with its bytes, hidden ones too.
QMap<QString, QByteArray> contenu(const QString &dossier)
{
    QMap<QString, QByteArray> m;
    for (QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories); it.hasNext();) {
        const QString f = it.next();
        m.insert(QDir(dossier).relativeFilePath(f), contenuFichier(f));
    }
    return m;
}

lineAdherent joueur(const QString &nom)
{
    lineAdherent l(champ_adherent::NB);
    l.met(champ_adherent::nom, nom);
    l.met(champ_adherent::prenom, QStringLiteral("PRENOM"));
    return l;
}

class LectureRefusee : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        FichierAtomique::remplace_systeme({{}, [](int) { return 0; }});
    }
    void TearDown() override
    {
        FichierAtomique::remplace_systeme({});
        ConcoursTemporaire::TearDown();
    }

    static void dit_le_disque(const QString &message)
    {
        EXPECT_THAT(message.toStdString(), HasSubstr("n'a pas pu être lu : le disque a répondu une erreur"));
        EXPECT_THAT(message.toStdString(), ::testing::Not(HasSubstr("abîm")));
        EXPECT_THAT(message.toStdString(), ::testing::Not(HasSubstr("endommag")));
    }
};

// Each case: what is stored first, the files the disk then refuses, the
// user's next action under the failure (returns the message it gave), and,
// the disk back, the same action again and what is then on the disk.
struct Cas
{
    const char *nom;
    std::function<void()> prepare;
    std::function<QStringList()> refuses;
    std::function<QString()> action;
    std::function<void()> apres;
};

TEST_F(LectureRefusee, aFailedReadLosesNothingSetsNothingAsideAndSaysTheDisk)
{
    const QString dico_choix = choix_banque::chemin_dico_choix();
    const QStringList jean{"BARBE JEAN", "", "M", "", "LA PÉTANQUE", "07654321", "083", "0042", "2099"};
    const QStringList anne{"BARON ANNE", "", "F", "", "BOULE D'OR", "01234567", "013", "0007", "2099"};
    const QString index_M = dossier_index(QStringLiteral("locale")) + "/M.txt";
    const QString verifies = paths().donnees() + "/.index_noms_verifies.pickle";
    const QString journal = journal_banques().chemin;
    const QString temporaire = dossier_banquesCR() + "/bk_locale_CR.pickle.tmp-abcdef";
    const QString journal_op = P + "/" + reprise_concours::JOURNAL_OPERATION;
    const QString chemin_notes = paths().donnees() + "/.notes_banques.pickle";
    std::unique_ptr<EtatInscriptions> etat;
    IndexNoms index_local(QStringLiteral("locale"));

    const Cas cas[] = {
        {"picks dictionary",
         [&] { choix_banque::enregistre_choix(jean, true); },
         [&] { return QStringList{dico_choix}; },
         [&] {
             try {
                 choix_banque::enregistre_choix(anne, true);
             } catch (const CarreauError &e) {
                 return e.message();
             }
             return QString();
         },
         [&] {
             choix_banque::enregistre_choix(anne, true);
             EXPECT_EQ(ValueFile::read(dico_choix).toMap().keys(), (QList<QCborValue>{"BARBE JEAN", "BARON ANNE"}));
         }},
        {"registration dictionaries",
         [&] {
             prepare_concours(P);
             auto e = ouvre_etat(P);
             for (const char *nom : {"A1", "A2", "A3", "B1", "B2", "B3"})
                 e->Return_WN(QString::fromLatin1(nom));
         },
         [&] { return QStringList{fichiers_inscriptions::chemin_dico_joueurs(P)}; },
         [&] {
             // Opened as the window does, which goes on after the message.
             const ConstructionInscriptions c = construction_inscriptions(P, QString(), 0);
             OrigineInscriptions origine;
             origine.cota_list_apres_coup = c.cota_list_apres_coup;
             origine.cas_meleesTP_selectionne = c.cas_meleesTP_selectionne;
             etat = std::make_unique<EtatInscriptions>(P, c.config, QString(), origine);
             QString message;
             try {
                 etat->ouverture(c.etape);
             } catch (const CarreauError &e) {
                 message = e.message();
             }
             // The window stays usable: one more team typed.
             for (const char *nom : {"C1", "C2"})
                 etat->Return_WN(QString::fromLatin1(nom));
             const ResultatSaisie r = etat->Return_WN(QStringLiteral("C3"));
             EXPECT_EQ(r.etat, ResultatSaisie::LigneComplete);
             EXPECT_THAT(r.erreur_fichiers.toStdString(), HasSubstr("L'inscription est enregistrée"));
             EXPECT_THROW(etat->lit_dicos(), CarreauError); // the draw waits
             return message;
         },
         [&] {
             etat->lit_dicos();
             EXPECT_EQ(etat->dico_joueurs().size(), 9);
             for (const char *nom : {"D1", "D2", "D3"})
                 etat->Return_WN(QString::fromLatin1(nom));
             EXPECT_EQ(ValueFile::read(fichiers_inscriptions::chemin_dico_joueurs(P)).toMap().size(), 12);
             EXPECT_EQ(ValueFile::read(fichiers_inscriptions::chemin_dico_Eq_tousjoueurs(P)).toMap().size(), 4);
             etat.reset();
         }},
        {"name index file",
         [&] { enregistre_bk_locale({joueur("MARTIN"), joueur("MOREAU"), joueur("MERCIER"), joueur("ARNAUD")}); },
         [&] { return QStringList{index_M}; },
         [&] {
             EXPECT_THROW(index_local.cherche(QStringLiteral("M")), ValueFile::LectureImpossible);
             try {
                 ajoute_joueur_index_local(joueur("MULLER"));
             } catch (const CarreauError &e) {
                 return e.message();
             }
             return QString();
         },
         [&] {
             EXPECT_TRUE(ajoute_joueur_index_local(joueur("MULLER")));
             // The failed read was not kept: the same index reads the file now.
             EXPECT_EQ(index_local.cherche(QStringLiteral("M")).size(), 4);
         }},
        {"list of sound index files",
         [&] {
             enregistre_bk_locale({joueur("MARTIN"), joueur("ARNAUD")});
             QFile::remove(verifies);
         },
         [&] {
             QStringList tout;
             for (QDirIterator it(dossier_index(QStringLiteral("locale")), QDir::Files); it.hasNext();)
                 tout.append(it.next());
             return tout;
         },
         [&] {
             const QStringList notes = reprise_banques::repare_index(paths());
             // Nothing read is marked sound.
             EXPECT_FALSE(QFile::exists(verifies) && !ValueFile::read(verifies).toMap().isEmpty());
             return notes.join(QLatin1Char('\n'));
         },
         [&] {
             EXPECT_TRUE(reprise_banques::repare_index(paths()).isEmpty());
             EXPECT_GE(ValueFile::read(verifies).toMap().size(), 2);
         }},
        {"banks' journal",
         [&] {
             // A save cut after its journal: the new bank whole beside the old.
             enregistre_bk_locale({joueur("NOUVEAU")});
             ecritFichier(QDir(racine()).relativeFilePath(temporaire), contenuFichier(chemin_bk_locale()));
             enregistre_bk_locale({joueur("ANCIEN")});
             ValueFile::write(journal, QCborArray{QDir(paths().donnees()).relativeFilePath(temporaire)});
         },
         [&] { return QStringList{journal}; },
         [&] {
             // The start's sweep too leaves its new files, the journal unread.
             const QStringList notes = reprise_banques::reprend();
             demarrage::retire_temporaires();
             EXPECT_TRUE(QFile::exists(journal));
             EXPECT_TRUE(QFile::exists(temporaire));
             return notes.join(QLatin1Char('\n'));
         },
         [&] {
             // Finished once the disk reads again, and said in one line.
             EXPECT_EQ(reprise_banques::reprend().size(), 1);
             EXPECT_FALSE(QFile::exists(journal));
             EXPECT_EQ(lecture_bk_locale().size(), 1);
             EXPECT_EQ(lecture_bk_locale().first().valeur(champ_adherent::nom), "NOUVEAU");
         }},
        {"notes of the banks",
         [&] {
             // What a restore had to say, as a run stopped before it showed it left it.
             ValueFile::write(chemin_notes,
                              QCborMap{{"notes", QCborArray{"Récupération de votre BANQUE LOCALE effectuée"}}});
         },
         [&] { return QStringList{chemin_notes}; },
         [&] {
             // The start, which shows what it found.
             const QStringList dites = reprise_banques::reprend();
             reprise_banques::notes_montrees();
             EXPECT_TRUE(QFile::exists(chemin_notes));
             return dites.join(QLatin1Char('\n'));
         },
         [&] {
             EXPECT_THAT(reprise_banques::reprend().join(QLatin1Char('\n')).toStdString(),
                         HasSubstr("Récupération de votre BANQUE LOCALE effectuée"));
             reprise_banques::notes_montrees();
             EXPECT_EQ(reprise_banques::reprend(), QStringList());
         }},
        {"notes of the banks, then a change of the banks",
         [&] {
             ValueFile::write(chemin_notes, QCborMap{{"notes", QCborArray{"Fusion des joueurs en double effectuée"}}});
         },
         [&] { return QStringList{chemin_notes}; },
         [&] {
             const QStringList dites = reprise_banques::reprend();
             reprise_banques::notes_montrees();
             return dites.join(QLatin1Char('\n'));
         },
         [&] {
             // The disk back before the next start, a change keeps its notes
             // with those the start could not read: the next start tells both.
             enregistre_bk_locale_et_coches({joueur("MARTIN")}, paths(), {"Cartes de membre marquées"});
             const std::string dites = reprise_banques::reprend().join(QLatin1Char('\n')).toStdString();
             EXPECT_THAT(dites, HasSubstr("Fusion des joueurs en double effectuée"));
             EXPECT_THAT(dites, HasSubstr("Cartes de membre marquées"));
             reprise_banques::notes_montrees();
         }},
        {"operation journal",
         [&] {
             ValueFile::write(P + "/etat.pickle", "ancien");
             ValueFile::write(journal_op, QCborMap{{"maj", QCborArray{}},
                                                   {"fichiers", QCborArray{QCborArray{"etat.pickle", "nouveau"}}}});
         },
         [&] { return QStringList{journal_op}; },
         [&] {
             try {
                 reprise_concours::reprend(P);
             } catch (const CarreauError &e) {
                 EXPECT_TRUE(QFile::exists(journal_op));
                 EXPECT_EQ(ValueFile::read(P + "/etat.pickle"), QCborValue("ancien"));
                 return e.message();
             }
             return QString();
         },
         [&] {
             EXPECT_TRUE(reprise_concours::reprend(P).isEmpty());
             EXPECT_FALSE(QFile::exists(journal_op));
             EXPECT_EQ(ValueFile::read(P + "/etat.pickle"), QCborValue("nouveau"));
         }},
    };
    DisqueRefuse disque;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        c.prepare();
        disque.refuse(c.refuses());
        const auto avant = contenu(racine());
        const QString message = c.action();
        EXPECT_GT(disque.refus(), 0);
        dit_le_disque(message);
        disque.repare();
        // What could not be read is as it was; nothing was set aside.
        const auto apres = contenu(racine());
        for (const QString &f : c.refuses())
            EXPECT_EQ(apres.value(QDir(racine()).relativeFilePath(f)), avant.value(QDir(racine()).relativeFilePath(f)))
                << f.toStdString();
        for (const QString &f : apres.keys())
            EXPECT_FALSE(f.contains(".ecarte-") || f.contains(".endommage-")) << f.toStdString();
        c.apres();
        if (HasFailure())
            return;
    }
}

// A player added to the local bank while its index file cannot be read: the
// bank is saved and the file made again from the whole bank, never from the
// failed read.
TEST_F(LectureRefusee, aPlayerAddedOverAnUnreadableIndexFileRemakesItFromTheBank)
{
    banque_adherents banque{joueur("MARTIN"), joueur("MOREAU"), joueur("ARNAUD")};
    enregistre_bk_locale(banque);
    DisqueRefuse disque;
    disque.refuse({dossier_index(QStringLiteral("locale")) + "/M.txt"});
    banque.append(joueur("MULLER"));
    enregistre_bk_locale_avec_nouveau_joueur(banque);
    EXPECT_GT(disque.refus(), 0);
    disque.repare();
    EXPECT_EQ(lecture_bk_locale().size(), 4);
    EXPECT_EQ(IndexNoms(QStringLiteral("locale")).cherche(QStringLiteral("M")).size(), 3);
}

// A pipe at a value file's path answers at once, as a file that is not one;
// it is left there.
TEST_F(LectureRefusee, aPipeAtAValueFilesPathAnswersAtOnce)
{
    const QString tube = P + "/mode.pickle";
    ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    try {
        ValueFile::read(tube);
        ADD_FAILURE() << "a pipe was read";
    } catch (const ValueFile::LectureImpossible &e) {
        EXPECT_THAT(e.message().toStdString(), HasSubstr("ne mène pas à un fichier ordinaire"));
    }
    EXPECT_THROW(ValueFile::readAll(tube), ValueFile::LectureImpossible);
    EXPECT_TRUE(QFileInfo(tube).exists());
}

// A value written again as it is does not touch the file.
TEST_F(LectureRefusee, aValueAlreadyStoredIsNotWrittenAgain)
{
    const QString f = P + "/mode.pickle";
    EXPECT_TRUE(ValueFile::writeIfChanged(f, "x"));
    struct stat avant {};
    ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &avant), 0);
    EXPECT_FALSE(ValueFile::writeIfChanged(f, "x"));
    struct stat apres {};
    ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &apres), 0);
    EXPECT_EQ(avant.st_ino, apres.st_ino);
    EXPECT_TRUE(ValueFile::writeIfChanged(f, "y"));
    EXPECT_EQ(ValueFile::read(f), QCborValue("y"));
}

} // namespace

// The federation program's files: said missing only when the system says
// there is no such file; a refused look is said as such.
TEST_F(LectureRefusee, aFederationFileThatCannotBeLookedAtIsNotSaidMissing)
{
    GestionConcoursCopie programme(paths());
    const QString zip = chemin_BaseFFPJP_zip(paths());
    QDir().mkpath(QFileInfo(zip).path());
    QFile f(chemin_base_club(paths()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(programme.fichier_manquant(), zip);
    EXPECT_THAT(textes_recup_donnees::gestion_concours_absent(zip).toStdString(), HasSubstr("BaseFFPJP.Zip manque"));

    const QByteArray refuse = QFile::encodeName(zip);
    NatureChemin::remplace_stat([refuse](const char *p, struct stat *st) {
        if (refuse == p) {
            errno = EIO;
            return -1;
        }
        return ::stat(p, st);
    });
    EXPECT_EQ(programme.fichier_manquant(), zip) << "not a file it can read: the program is not there to import from";
    const QString message = textes_recup_donnees::gestion_concours_absent(zip);
    NatureChemin::remplace_stat({});
    EXPECT_THAT(message.toStdString(), HasSubstr("n'a pas pu être examiné"));
    EXPECT_THAT(message.toStdString(), ::testing::Not(HasSubstr("manque")));
}

} // namespace fichier_LectureRefuseeTest
