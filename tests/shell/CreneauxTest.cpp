/*
 * Tests for the Creneaux store of the "CLASSIQUE" competition slots. The store keeps a list of
 * dates and a list of marks as pickle files in the management folder. The tests cover reading both
 * lists, writing them back whole on the first change, and refusing to write over a list that could
 * not be read. They also cover mark clicks, typed dates, and deleting a competition folder and its
 * PDF folders. RacineTemporaire gives each test a temporary root. The fixture helpers build list
 * paths, read back what is on disk, and open a Creneaux whose lists are already read, which each
 * test does before changing a slot.
 */
#include "common/Erreur.h"
#include "common/NatureChemin.h"
#include "common/Pause.h"
#include "common/ValueFile.h"
#include "shell/creneaux.h"
#include "shell/suppression_concours.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <sys/stat.h>

namespace fichier_CreneauxTest {

using namespace creneaux;

namespace {

// Passed to Creneaux as today's date, so a mark stores this fixed value and the assertions do not
// depend on the clock.
const QString AUJOURDHUI = QStringLiteral("14/12/2026");

class CreneauxTest : public RacineTemporaire
{
protected:
    void TearDown() override
    {
        // An empty function puts back the real stat call, so a failing-stat hook installed by one
        // test never reaches the next test, even if that test stops early.
        NatureChemin::remplace_stat({});
        RacineTemporaire::TearDown();
    }
    QString chemin(const QString &fichier) const
    {
        // LIST_DATES and LIST_CASE_A_COCHER are passed here as bare names and become
        // "<name>.pickle" inside the CLASSIQUE management folder.
        return cheminJoint(dossier_gestion(QStringLiteral("CLASSIQUE")), fichier + QStringLiteral(".pickle"));
    }
    // Reads the file itself rather than the in-memory lists, so the assertions check what was
    // really written.
    QStringList surDisque(const QString &fichier) const { return ValueFile::toStringList(ValueFile::read(chemin(fichier))); }
    Creneaux ouvre() const
    {
        Creneaux c(QStringLiteral("CLASSIQUE"), AUJOURDHUI);
        c.recupere_fichier_pickle_date_case_a_cocher();
        return c;
    }
};

} // namespace

// Opening the slots writes nothing: missing lists read as fifteen blank
// slots, an empty date and a short list are mended in memory, and reach the
// disk, whole and mended, with the first change.
TEST_F(CreneauxTest, openingReadsFifteenBlankSlotsWritesNothingAndTheFirstChangeWritesThemMended)
{
    // With no files at all, the lists are read as fifteen blank slots and the management folder is
    // not even created.
    Creneaux vierge = ouvre();
    EXPECT_EQ(vierge.list_valeur_date(), QStringList(15, date_vierge));
    EXPECT_EQ(vierge.list_valeur_case_a_cocher(), QStringList(15, QString()));
    EXPECT_FALSE(QFileInfo::exists(dossier_gestion(QStringLiteral("CLASSIQUE"))));

    // A list of two entries whose second date is empty: it is both short and holds an empty date.
    ValueFile::write(chemin(LIST_DATES), QCborArray{QStringLiteral("01/01/2020"), QString()});
    // The inode and the nanosecond modification time are taken before and after opening, so a
    // rewrite in place or a replacement of the file would both show.
    struct stat avant{}, apres{};
    ASSERT_EQ(::stat(QFile::encodeName(chemin(LIST_DATES)).constData(), &avant), 0);
    Creneaux c = ouvre();
    // In memory the two stored entries become fifteen: the first date is kept, and the empty one
    // and the thirteen missing ones all read as date_vierge.
    QStringList attendu(15, date_vierge);
    attendu[0] = QStringLiteral("01/01/2020");
    EXPECT_EQ(c.list_valeur_date(), attendu);
    ASSERT_EQ(::stat(QFile::encodeName(chemin(LIST_DATES)).constData(), &apres), 0);
    EXPECT_EQ(apres.st_ino, avant.st_ino);
    EXPECT_EQ(apres.st_mtim.tv_nsec, avant.st_mtim.tv_nsec);
    EXPECT_EQ(surDisque(LIST_DATES), (QStringList{QStringLiteral("01/01/2020"), QString()}));
    EXPECT_FALSE(QFileInfo::exists(chemin(LIST_CASE_A_COCHER)));

    // Slot numbers start at 1, so clicking slot 3 changes index 2 of each list.
    ASSERT_EQ(c.clic_case_a_cocher(3), Creneaux::Clic::Marque);
    attendu[2] = AUJOURDHUI;
    // The first change writes all fifteen mended dates, including index 1 that was empty on disk.
    EXPECT_EQ(surDisque(LIST_DATES), attendu);
    QStringList marques(15, QString());
    marques[2] = MARQUE;
    EXPECT_EQ(surDisque(LIST_CASE_A_COCHER), marques);
}

TEST_F(CreneauxTest, aListFileThatIsNotAListIsAnErrorAndStaysAsItIs)
{
    // A CBOR string where an array is expected.
    ValueFile::write(chemin(LIST_DATES), QCborValue(QStringLiteral("abîmé")));
    Creneaux c(QStringLiteral("CLASSIQUE"), AUJOURDHUI);
    EXPECT_THROW(c.recupere_fichier_pickle_date_case_a_cocher(), CarreauError);
    EXPECT_EQ(ValueFile::read(chemin(LIST_DATES)).toString(), QStringLiteral("abîmé"));
}

// Lists that could not be read are not fifteen blank slots: no change
// writes them over (a click, a date at GO, a typed date).
TEST_F(CreneauxTest, listsThatCouldNotBeReadAreNeverWrittenOver)
{
    const QByteArray dates = QFile::encodeName(chemin(LIST_DATES));
    // Two ways of failing to read: a file that holds no list, and a list whose stat call fails.
    const struct
    {
        const char *quoi;
        QCborValue contenu;
        bool lecture_refusee;
    } cas[] = {
        {"pas une liste", QCborValue(QStringLiteral("abîmé")), false},
        {"regard refusé", QCborArray{QStringLiteral("01/01/2020")}, true},
    };
    for (const auto &k : cas) {
        SCOPED_TRACE(k.quoi);
        ValueFile::write(chemin(LIST_DATES), k.contenu);
        if (k.lecture_refusee)
            NatureChemin::remplace_stat([dates](const char *p, struct stat *st) {
                return dates == p ? (errno = EIO, -1) : ::stat(p, st);
            });
        Creneaux c(QStringLiteral("CLASSIQUE"), AUJOURDHUI);
        // After the read has failed, each method that would change a slot throws instead of
        // treating the lists as blank.
        EXPECT_THROW(c.recupere_fichier_pickle_date_case_a_cocher(), CarreauError);
        EXPECT_THROW(c.clic_case_a_cocher(2), CarreauError);
        EXPECT_THROW(c.date_au_GO(3), CarreauError);
        EXPECT_THROW(c.saisie_date(1, QStringLiteral("02092021")), CarreauError);
        // The hook is removed before the check, so the content is read back through the real stat.
        NatureChemin::remplace_stat({});
        EXPECT_EQ(ValueFile::read(chemin(LIST_DATES)), k.contenu);
        EXPECT_FALSE(QFileInfo::exists(chemin(LIST_CASE_A_COCHER)));
    }
}

TEST_F(CreneauxTest, markClicksDateClearOrAskForDeletion)
{
    Creneaux c = ouvre();
    // Gives slot 2 a typed date, so the click below has a date to replace.
    ASSERT_EQ(c.saisie_date(2, QStringLiteral("01012020")), Creneaux::Saisie::Enregistree);

    // An empty mark takes "X" and today's date, replacing any date.
    EXPECT_EQ(c.clic_case_a_cocher(2), Creneaux::Clic::Marque);
    EXPECT_EQ(surDisque(LIST_DATES).at(1), AUJOURDHUI);
    EXPECT_EQ(surDisque(LIST_CASE_A_COCHER).at(1), MARQUE);

    // "X" without competition folder: the slot is blank again.
    EXPECT_EQ(c.clic_case_a_cocher(2), Creneaux::Clic::Efface);
    EXPECT_EQ(surDisque(LIST_DATES).at(1), date_vierge);
    EXPECT_EQ(surDisque(LIST_CASE_A_COCHER).at(1), QString());

    // "X" with a competition folder changes nothing yet.
    c.clic_case_a_cocher(3);
    QDir().mkpath(c.path_concours(3));
    // A deletion request leaves both the mark and the date on disk.
    EXPECT_EQ(c.clic_case_a_cocher(3), Creneaux::Clic::DemandeSuppression);
    EXPECT_EQ(surDisque(LIST_CASE_A_COCHER).at(2), MARQUE);
    EXPECT_EQ(surDisque(LIST_DATES).at(2), AUJOURDHUI);
}

TEST_F(CreneauxTest, typedDates)
{
    // The text typed, the expected result, and the date then stored. A null date means the
    // previous date must remain.
    const struct
    {
        const char *tape;
        Creneaux::Saisie resultat;
        const char *date;
    } cas[] = {
        {"02-09-2021", Creneaux::Saisie::Enregistree, "02/09/2021"},
        {"02092021", Creneaux::Saisie::Enregistree, "02/09/2021"},
        {"0209\n2021", Creneaux::Saisie::Enregistree, "02/09/2021"},
        {"2021/09/02", Creneaux::Saisie::Refusee, nullptr},
        {"2/9/2021", Creneaux::Saisie::Refusee, nullptr},
        {"0209202", Creneaux::Saisie::Refusee, nullptr},
        {"02.09.2021", Creneaux::Saisie::Refusee, nullptr},
        {"   ", Creneaux::Saisie::Inchangee, nullptr},
    };
    Creneaux c = ouvre();
    // Slot 1 is marked so that it holds AUJOURDHUI before the first case.
    c.clic_case_a_cocher(1);
    for (const auto &k : cas) {
        SCOPED_TRACE(k.tape);
        // The date before each case comes from the disk, so a refused entry must leave whatever
        // the previous accepted case stored.
        const QString avant = surDisque(LIST_DATES).at(0);
        EXPECT_EQ(c.saisie_date(1, QString::fromUtf8(k.tape)), k.resultat);
        const QString attendu = k.date ? QString::fromUtf8(k.date) : avant;
        EXPECT_EQ(c.date(1), attendu);
        EXPECT_EQ(surDisque(LIST_DATES).at(0), attendu);
    }
}

namespace {

// Refuses to remove the files whose name holds `bloque`, and counts the tries.
class EffaceurRetif : public Effaceur
{
public:
    // The text to look for in the path of each file asked to be removed.
    explicit EffaceurRetif(QString bloque) : m_bloque(std::move(bloque)) {}
    bool supprime_fichier(const QString &chemin) const override
    {
        if (chemin.contains(m_bloque)) {
            ++essais;
            return false;
        }
        return Effaceur::supprime_fichier(chemin);
    }
    // Mutable because supprime_fichier is const. It counts only the refused tries.
    mutable int essais = 0;

private:
    QString m_bloque;
};

} // namespace

TEST_F(CreneauxTest, deletionRemovesTheFolderWithoutFollowingLinksThenBlanksTheSlotThenThePdfFolderOfItsDate)
{
    Creneaux c = ouvre();
    // Marking slot 2 dates it AUJOURDHUI, which picks the PDF folder "Concours 2 du 14-12-2026".
    c.clic_case_a_cocher(2);
    const QString P = c.path_concours(2);
    // Files at several depths, so the removal has to go down through subfolders.
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/CLASSIQUE/concours2/INSCRIPTIONS.sql"), "x");
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/CLASSIQUE/concours2/A/A.sql"), "x");
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/CLASSIQUE/concours2/A/saquetsG/sqG_0.pickle"), "x");
    const QString dehors = ecritFichier(QStringLiteral("dehors/precieux.txt"), "garder");
    // A symbolic link inside the competition folder pointing at a folder outside it. Removal must
    // drop the link without entering it, checked by the file outside still being there.
    ASSERT_TRUE(QFile::link(QFileInfo(dehors).absolutePath(), cheminJoint(P, QStringLiteral("lien"))));
    // The printouts of an earlier competition 2 are listed before its own.
    for (const char *pdf : {"Concours 2 du 01-01-2020", "Concours 2 du 14-12-2026", "Concours 2 du 31-12-2026",
                            "Concours 3 du 14-12-2026", "Concours 12 du 14-12-2026"})
        ecritFichier(QStringLiteral("BANQUE_PDF/%1/inscriptions.pdf").arg(QLatin1String(pdf)), "%PDF");

    c.supprime_concours(2, Effaceur::systeme());

    EXPECT_FALSE(QFileInfo::exists(P));
    EXPECT_TRUE(QFileInfo::exists(dehors));
    EXPECT_EQ(surDisque(LIST_DATES).at(1), date_vierge);
    EXPECT_EQ(surDisque(LIST_CASE_A_COCHER).at(1), QString());
    // Only the folder matching both number 2 and the slot's date is gone. Another date for
    // competition 2, and competitions 3 and 12, are kept. The listing is sorted by name.
    EXPECT_EQ(QDir(paths().pdf()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("Concours 12 du 14-12-2026"), QStringLiteral("Concours 2 du 01-01-2020"),
                           QStringLiteral("Concours 2 du 31-12-2026"), QStringLiteral("Concours 3 du 14-12-2026")}));
}

TEST_F(CreneauxTest, aFolderThatStaysLeavesTheSlotAsItWas)
{
    Creneaux c = ouvre();
    c.clic_case_a_cocher(1);
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/CLASSIQUE/concours1/A/A.sql"), "x");
    ecritFichier(QStringLiteral("Donnees_ruvorUZ/CLASSIQUE/concours1/mode_etape.pickle"), "x");
    ecritFichier(QStringLiteral("BANQUE_PDF/Concours 1 du 01-01-2020/x.pdf"), "%PDF");
    // Refuses every file whose path holds "A.sql".
    const EffaceurRetif retif(QStringLiteral("A.sql"));
    // With a scale of 0 the retries do not wait. The old scale is put back right after the call,
    // before any assertion can stop the test.
    const double echelle = Pause::echelle();
    Pause::setEchelle(0);

    EXPECT_THROW(c.supprime_concours(1, retif), CarreauError);
    Pause::setEchelle(echelle);
    // The blocked file was tried five times before the deletion gave up.
    EXPECT_EQ(retif.essais, 5);
    EXPECT_TRUE(c.est_marque(1));
    EXPECT_EQ(surDisque(LIST_CASE_A_COCHER).at(0), MARQUE);
    EXPECT_EQ(surDisque(LIST_DATES).at(0), AUJOURDHUI);
    // The stage record is removed only after the ".sql" files: it is still there.
    EXPECT_TRUE(QFileInfo::exists(cheminJoint(c.path_concours(1), QStringLiteral("mode_etape.pickle"))));
    EXPECT_TRUE(QFileInfo::exists(cheminJoint(paths().pdf(), QStringLiteral("Concours 1 du 01-01-2020"))));
}

TEST_F(CreneauxTest, pdfFolderNamesKeepOnlyDigitsDashesAndBlanks)
{
    // Slashes become dashes and every other character outside digits, dashes and blanks is
    // dropped. For example "../../x/01" keeps its three slashes as "---" and the "01".
    EXPECT_EQ(nom_dossier_pdf(3, QStringLiteral("02/09/2021")), QStringLiteral("Concours 3 du 02-09-2021"));
    EXPECT_EQ(nom_dossier_pdf(3, QStringLiteral("../../x/01")), QStringLiteral("Concours 3 du ---01"));
    // Nothing survives from "..\\..", and the name ends at "du" with no trailing blank.
    EXPECT_EQ(chemin_dossier_pdf(1, QStringLiteral("..\\..")), cheminJoint(paths().pdf(), QStringLiteral("Concours 1 du")));

    // Without BANQUE_PDF, removing a PDF folder creates it.
    supprime_dossier_pdf(1, AUJOURDHUI);
    EXPECT_TRUE(QFileInfo(paths().pdf()).isDir());
}

} // namespace fichier_CreneauxTest
