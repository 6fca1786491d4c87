/*
 * Runs the carreau-dump program as a child process on folders built under a temporary root, then
 * checks its exit code and printed text. The dump helper starts the program named by CARREAU_DUMP,
 * waits up to 30 seconds, and returns its exit code with standard output and error decoded as
 * UTF-8. One test writes value files, a registration store and round data, then checks value
 * types, row order and file order. The other checks that an unreadable file is reported on
 * standard error while the remaining files still print.
 */
#include "common/SqliteFile.h"
#include "common/ValueFile.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QProcess>

namespace fichier_CarreauDumpTest {

namespace {

struct Resultat
{
    int code;
    QString sortie;
    QString erreurs;
};

Resultat dump(const QString &chemin)
{
    QProcess p;
    p.start(QStringLiteral(CARREAU_DUMP), {chemin});
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

using CarreauDump = RacineTemporaire;

TEST_F(CarreauDump, printsValueFilesAndStoresOfAFolder)
{
    const QString P = racine() + "/concours1";
    ValueFile::write(P + "/mode.pickle", "apres_coup");
    ValueFile::write(P + "/definitions.pickle", QCborMap{{"cas_origine", 3}, {"genre_origine", "3"}});
    GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(P + "/INSCRIPTIONS.sql");
    inscriptions.creation_bd();
    inscriptions.ajout_1_ligne({"1", "D'ARC JEANNE"});
    tot_datac t(1);
    // Eleven appends reach a tour10 table, where numeric order and text order differ: as text,
    // tour10 would sort before tour2.
    for (int n = 0; n < 11; ++n)
        t[0].append({nouveau_datac()});
    t[0][10][0][champ::nom1A] = "DERNIER";
    GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P, t).enregistre_tous_les_datac();

    const Resultat r = dump(P);
    EXPECT_EQ(r.code, 0) << qPrintable(r.erreurs);
    const QString &s = r.sortie;
    EXPECT_TRUE(s.contains("== mode.pickle\n\"apres_coup\"\n"));
    // Integer and text keep their types.
    EXPECT_TRUE(s.contains("\"cas_origine\": 3")) << qPrintable(s);
    EXPECT_TRUE(s.contains("\"genre_origine\": \"3\""));
    EXPECT_TRUE(s.contains("-- INSCRIPTIONS (1 lignes)\n[\"rang\", \"joueur1\""));
    EXPECT_TRUE(s.contains("[\"1\", \"D'ARC JEANNE\", \"\""));
    // Rounds in numeric order, tour2 before tour10.
    EXPECT_LT(s.indexOf("-- tour2 "), s.indexOf("-- tour10 "));
    EXPECT_LT(s.indexOf("-- tour9 "), s.indexOf("-- tour10 "));
    EXPECT_TRUE(s.contains("\"DERNIER\""));
    // The tool sorts the paths of the files it finds, so A/A.sql comes before INSCRIPTIONS.sql.
    EXPECT_LT(s.indexOf("== A/A.sql"), s.indexOf("== INSCRIPTIONS.sql"));
}

TEST_F(CarreauDump, anUnreadableFileIsReportedAndTheRestIsPrinted)
{
    ecritFichier("d/abime.pickle", QByteArray("\x83\x01", 2));
    ValueFile::write(racine() + "/d/bon.pickle", 1);
    const Resultat r = dump(racine() + "/d");
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.erreurs.contains("abime.pickle"));
    EXPECT_TRUE(r.sortie.contains("== bon.pickle\n1\n"));

    // A path that is neither a file nor a folder also exits with 1.
    EXPECT_EQ(dump(racine() + "/absent").code, 1);
}

} // namespace fichier_CarreauDumpTest
