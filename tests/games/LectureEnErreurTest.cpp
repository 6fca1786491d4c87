// A read that the disk answers with an error (or with fewer bytes than
// asked) is a disk error, not a damaged store: the message names the
// competition and the file and says to try again, and the next try works.

#include "concours_test.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Hasard.h"
#include "common/SqliteFile.h"
#include "common/ValueFile.h"
#include "games/etat_parties.h"
#include "shell/routage_concours.h"
#include "shell/suppression_concours.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "support/RacineTemporaire.h"
#include "support/VfsDefaillante.h"

#include <QDirIterator>
#include <QFileInfo>
#include <cerrno>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

namespace fichier_LectureEnErreurTest {

using concours_test::genre;

namespace {

class LectureEnErreur : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        Hasard::graine(20261215);
        FichierAtomique::remplace_systeme({{}, [](int) { return 0; }});
        concours_test::enregistre(P, {genre::SANS_poule, 23, 4, {}});
    }
    void TearDown() override
    {
        FichierAtomique::remplace_systeme({});
        FichierAtomique::remplace_renommage({});
        ValueFile::remplace_lecture({});
        ConcoursTemporaire::TearDown();
    }

    // GO, then the games window as it opens, its lanes given.
    std::unique_ptr<Etat_parties> ouvre()
    {
        const routage_concours::Ouverture o = routage_concours::prepare_suite_concours(
            QStringLiteral("CLASSIQUE"), 1, {QStringLiteral("Club Test"), QString()}, Effaceur::systeme());
        EXPECT_EQ(o.route.ecran, routage_concours::Ecran::Parties);
        auto etat = std::make_unique<Etat_parties>(P, o.tot_list_datac_parties, o.tot_list_titres);
        etat->enregistre_ouverture();
        etat->attribue_jeux();
        return etat;
    }

    static void dit_erreur_de_disque(const QString &message)
    {
        EXPECT_FALSE(message.contains(QStringLiteral("endommag"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Concours n° 1 (CLASSIQUE)"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral(".sql"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("disque"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Réessayez"))) << message.toStdString();
    }

    void stores_sains()
    {
        for (const char *lettre : {"A", "B", "C"}) {
            SqliteFile db(P + QStringLiteral("/%1/%1.sql").arg(QLatin1String(lettre)), SqliteFile::Mode::ReadOnly);
            EXPECT_EQ(db.query("PRAGMA integrity_check"), QList<QStringList>{{"ok"}}) << lettre;
        }
    }

    // Fails the n-th read for n = 1, 2, ... of `operation` until it runs
    // through: each failure is told as a disk error, and `encore` (the same
    // operation tried again) then works; `remise` puts the competition back
    // as before for the next n.
    void a_chaque_lecture(int code, const std::function<void()> &operation, const std::function<void()> &encore,
                          const std::function<void()> &remise = {})
    {
        VfsDefaillante disque;
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE(QStringLiteral("code %1, lecture %2").arg(code).arg(n).toStdString());
            ASSERT_LT(n, 2000);
            disque.arme_lecture(n, code);
            QString message;
            try {
                operation();
            } catch (const CarreauError &e) {
                message = e.message();
            }
            const bool echec = disque.lecture_echouee();
            disque.arme_lecture(0, code);
            if (!echec)
                break;
            if (!message.isEmpty()) {
                dit_erreur_de_disque(message);
                ASSERT_NO_THROW(encore());
            }
            stores_sains();
            if (remise)
                remise();
            if (HasFailure())
                return;
        }
        EXPECT_GT(n, 5);
    }
};

// Reading the game lines, as the opening does.
TEST_F(LectureEnErreur, aReadOfTheGameLinesSaysErrorAndTheNextTryWorks)
{
    const tot_datac juste = GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac();
    for (const int code : {SQLITE_IOERR_READ, SQLITE_IOERR_SHORT_READ}) {
        const auto lit = [&] { EXPECT_EQ(GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac(), juste); };
        a_chaque_lecture(code, lit, lit);
    }
}

// A result click whose reads fail: said as a disk error, nothing changed,
// and the same click again records it.
TEST_F(LectureEnErreur, aResultClickWhoseReadFailsSaysErrorAndTheNextTryWorks)
{
    for (const int code : {SQLITE_IOERR_READ, SQLITE_IOERR_SHORT_READ}) {
        std::unique_ptr<Etat_parties> etat;
        const auto clic = [&] {
            etat.reset();
            etat = std::make_unique<Etat_parties>(P);
            etat->clic_case(0, 0, 0, true);
        };
        const auto encore = [&] {
            if (!etat)
                etat = std::make_unique<Etat_parties>(P);
            ASSERT_TRUE(etat->clic_case(0, 0, 0, true));
            const tot_datac &tot = etat->tot_list_datac_parties();
            EXPECT_EQ(GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac().mid(0, tot.size()), tot);
        };
        const auto remise = [&] {
            etat.reset();
            Etat_parties e(P);
            if (!e.tot_list_datac_parties().at(0).at(0).at(0).at(champ::rA).isEmpty()) {
                ASSERT_TRUE(e.annule_resultat(0, 0, 0).annule);
            }
        };
        a_chaque_lecture(code, clic, encore, remise);
    }
}

// The disk fails every read of one value file at a time: the reopening and
// the games window (a lane given, a result clicked) either do not read it or
// stop with a disk error naming the competition and the file, and never
// rebuild it or call it damaged; the error gone, the competition plays to its
// final.
TEST_F(LectureEnErreur, aValueFileTheDiskFailsIsToldAndTheCompetitionPlaysOnOnceItReadsAgain)
{
    QString en_panne;
    int lectures_refusees = 0;
    ValueFile::remplace_lecture([&](int fd, void *tampon, size_t taille) -> ssize_t {
        if (!en_panne.isEmpty() && QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).canonicalFilePath() == en_panne) {
            ++lectures_refusees;
            errno = EIO;
            return -1;
        }
        return ::read(fd, tampon, taille);
    });
    // The first playable game of line A: once its first round is played, a
    // winner that draws from a bag.
    const auto clic = [&](Etat_parties &etat) {
        const tot_datac &tot = etat.tot_list_datac_parties();
        for (int t = 0; t < tot.at(0).size(); ++t)
            for (int y = 0; y < tot.at(0).at(t).size(); ++y)
                if (concours_test::jouable(tot.at(0).at(t).at(y)))
                    return etat.clic_case(0, t, y, true);
        return false;
    };
    // Line A's first round played, so that every kind of file is in use.
    Etat_parties(P).enregistre_ouverture();
    {
        auto etat = ouvre();
        const int nb = etat->tot_list_datac_parties().at(0).at(0).size();
        for (int y = 0; y < nb; ++y)
            if (concours_test::jouable(etat->tot_list_datac_parties().at(0).at(0).at(y))) {
                ASSERT_TRUE(etat->clic_case(0, 0, y, y % 2 == 0));
            }
    }
    QStringList fichiers;
    for (QDirIterator it(P, {QStringLiteral("*.pickle")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        fichiers.append(QFileInfo(it.next()).canonicalFilePath());
    fichiers.sort();
    ASSERT_GT(fichiers.size(), 10);
    int lus = 0;
    for (const QString &f : fichiers) {
        SCOPED_TRACE(f.toStdString());
        const QByteArray avant = contenuFichier(f);
        en_panne = f;
        lectures_refusees = 0;
        QString message;
        try {
            auto etat = ouvre();
            clic(*etat);
        } catch (const CarreauError &e) {
            message = e.message();
        }
        en_panne.clear();
        if (lectures_refusees == 0)
            continue;
        ++lus;
        EXPECT_TRUE(message.contains(QStringLiteral("Concours n° 1 (CLASSIQUE) : Le fichier ")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("n'a pas pu être lu : le disque a répondu une erreur")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("Réessayez"))) << message.toStdString();
        EXPECT_EQ(contenuFichier(f), avant);
        stores_sains();
        if (HasFailure())
            break;
    }
    ValueFile::remplace_lecture({});
    EXPECT_GT(lus, 10);

    auto etat = ouvre();
    concours_test::joue_tout(etat->tot_list_datac_parties(), [&](const concours_test::position &c, bool cote_A) {
        EXPECT_TRUE(etat->clic_case(c.cc, c.tour, c.y, cote_A));
    });
    EXPECT_FALSE(etat->tot_list_datac_parties().at(0).last().first().at(champ::rA).isEmpty());
    EXPECT_EQ(Etat_parties(P).tot_list_datac_parties(), etat->tot_list_datac_parties());
}

// A folder that accepts only reads (a write-protected key, a backup): GO and
// the games window open and show the games, writing nothing; the first result
// clicked says that the disk accepts only reads, and nothing changed.
TEST_F(LectureEnErreur, aCompetitionOnAReadOnlyFolderOpensAndShowsItsGames)
{
    Etat_parties(P).enregistre_ouverture();
    const tot_datac avant = ouvre()->tot_list_datac_parties(); // once writable, as the competition was played
    int ecritures = 0;
    const auto refuse = [&](auto... ) { ++ecritures; errno = EROFS; return -1; };
    FichierAtomique::remplace_systeme({[&](int, const void *, size_t) -> ssize_t { return refuse(); },
                                       [](int) { return 0; },
                                       [&](const char *, mode_t) { return int(refuse()); }});
    FichierAtomique::remplace_renommage([&](const char *, const char *) { return int(refuse()); });
    std::unique_ptr<Etat_parties> etat;
    ASSERT_NO_THROW(etat = ouvre());
    EXPECT_EQ(ecritures, 0);
    EXPECT_TRUE(etat->tot_list_datac_parties() == avant);
    QString message;
    try {
        etat->clic_case(0, 0, 0, true);
    } catch (const CarreauError &e) {
        message = e.message();
    }
    FichierAtomique::remplace_renommage({});
    FichierAtomique::remplace_systeme({{}, [](int) { return 0; }});
    EXPECT_GT(ecritures, 0);
    EXPECT_TRUE(message.contains(QStringLiteral("le disque n'accepte que la lecture"))) << message.toStdString();
    EXPECT_TRUE(Etat_parties(P).tot_list_datac_parties() == avant);
}

} // namespace

} // namespace fichier_LectureEnErreurTest
