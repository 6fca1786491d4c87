// A read that the disk answers with an error (or with fewer bytes than
// asked) is a disk error, not a damaged store: the message names the
// competition and the file and says to try again, and the next try works.

#include "concours_test.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Hasard.h"
#include "common/SqliteFile.h"
#include "games/etat_parties.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "support/RacineTemporaire.h"
#include "support/VfsDefaillante.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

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
        ConcoursTemporaire::TearDown();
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
            if (!e.tot_list_datac_parties().at(0).at(0).at(0).at(champ::rA).isEmpty())
                ASSERT_TRUE(e.annule_resultat(0, 0, 0).annule);
        };
        a_chaque_lecture(code, clic, encore, remise);
    }
}

} // namespace
