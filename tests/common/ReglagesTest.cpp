#include "common/Reglages.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <functional>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fichier_ReglagesTest {

using ::testing::HasSubstr;
using ReglagesTest = RacineTemporaire;

TEST_F(ReglagesTest, aPartlyGarbledFileIsReadForWhatItHoldsAndNeverWrittenOver)
{
    // Lines that a rewrite by QSettings would drop or change: a line without
    // "=" (control characters), a section header without its bracket, text
    // that is not UTF-8.
    for (const QByteArray &abime : {QByteArray("[inscriptions]\nmot_cle_radiation=ABC\nligne sans egal\n\x01\x02\n"),
                                    QByteArray("[inscriptions]\nmot_cle_radiation=ABC\n[import\nfoo=1\n"),
                                    QByteArray("[inscriptions]\nmot_cle_radiation=ABC\n[import]\nfoo=caf\xe9\n")}) {
        const QString chemin = ecritFichier("Donnees_ruvorUZ/carreau.ini", abime);
        EXPECT_EQ(Reglages::valeur("inscriptions/mot_cle_radiation", "defaut").toString(), "ABC");
        EXPECT_EQ(Reglages::valeur("import/adresse_sonde_connexion", "defaut").toString(), "defaut");
        EXPECT_FALSE(Reglages::ecrit("import/adresse_sonde_connexion", "http://x"));
        EXPECT_EQ(contenuFichier(chemin), abime);
        EXPECT_THAT(Reglages::avertissement().toStdString(), HasSubstr("carreau.ini contient des lignes illisibles"));
    }
}

TEST_F(ReglagesTest, aMissingOrSoundFileIsWrittenWithoutWarning)
{
    EXPECT_EQ(Reglages::avertissement(), "");
    EXPECT_FALSE(Reglages::valeur("import/adresse_sonde_connexion").isValid());
    EXPECT_TRUE(Reglages::ecrit("import/adresse_sonde_connexion", "http://x"));
    EXPECT_TRUE(Reglages::ecrit("inscriptions/mot_cle_radiation", "ABC"));
    EXPECT_EQ(Reglages::valeur("import/adresse_sonde_connexion").toString(), "http://x");
    EXPECT_EQ(Reglages::valeur("inscriptions/mot_cle_radiation").toString(), "ABC");
    EXPECT_EQ(Reglages::avertissement(), "");
}

// Binary junk at the start of the file, or the file saved as UTF-16 by an
// editor: the settings it holds are still the ones used, the strike-out
// keyword first of all, and the file is left as it is.
TEST_F(ReglagesTest, aFileWithBinaryJunkOrInUtf16IsReadForTheSettingsItHolds)
{
    const QString texte = QStringLiteral("[inscriptions]\r\nmot_cle_radiation=RAYÉ\r\n[import]\r\n"
                                         "adresse_sonde_connexion=http://exemple.fr/sonde\r\n");
    const auto utf16 = [&texte](bool le, bool marque) {
        QStringEncoder encodeur(le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        const QByteArray octets = encodeur(texte);
        return marque ? (le ? QByteArray("\xff\xfe") : QByteArray("\xfe\xff")) + octets : octets;
    };
    const struct
    {
        const char *cas;
        QByteArray contenu;
    } cas[] = {
        {"junk on its own line", QByteArray("\x00\x9f\xff\x01\x02\x03", 6) + "\n" + texte.toUtf8()},
        {"junk on the first line", QByteArray("\x00\x00\xde\xad\xbe\xef\x7f", 7) + texte.toUtf8()},
        {"zeroed start", QByteArray(64, '\0') + texte.toUtf8()},
        {"UTF-16 LE with its mark", utf16(true, true)},
        {"UTF-16 BE with its mark", utf16(false, true)},
        {"UTF-16 LE without mark", utf16(true, false)},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        const QString chemin = ecritFichier("Donnees_ruvorUZ/carreau.ini", c.contenu);
        EXPECT_EQ(Reglages::valeur("inscriptions/mot_cle_radiation", "ZIZIDUZ").toString(), "RAYÉ");
        EXPECT_EQ(Reglages::valeur("import/adresse_sonde_connexion").toString(), "http://exemple.fr/sonde");
        EXPECT_EQ(Reglages::valeur("import/autre", "defaut").toString(), "defaut");
        EXPECT_THAT(Reglages::avertissement().toStdString(), HasSubstr("les réglages lisibles sont utilisés"));
        EXPECT_FALSE(Reglages::ecrit("import/autre", "x"));
        EXPECT_EQ(contenuFichier(chemin), c.contenu);
    }
}

// A file that is not read at all has no lines to mend: the warning says what
// stands at its path or what the disk answered.
TEST_F(ReglagesTest, aFileThatCannotBeReadIsNamedForWhatWasFound)
{
    QDir().mkpath(paths().donnees());
    const QByteArray chemin = QFile::encodeName(Reglages::chemin());
    struct Obstacle
    {
        const char *nom;
        std::function<int()> pose;
        const char *dit;
    };
    const QList<Obstacle> obstacles = {
        {"pipe", [&] { return ::mkfifo(chemin.constData(), 0600); }, "ne mène pas à un fichier ordinaire"},
        {"link loop", [&] { return ::symlink(chemin.constData(), chemin.constData()); },
         "des liens qui se renvoient l'un à l'autre"},
    };
    for (const Obstacle &o : obstacles) {
        SCOPED_TRACE(o.nom);
        ASSERT_EQ(o.pose(), 0);
        const std::string dit = Reglages::avertissement().toStdString();
        EXPECT_THAT(dit, HasSubstr("carreau.ini"));
        EXPECT_THAT(dit, HasSubstr(o.dit));
        EXPECT_THAT(dit, HasSubstr("prennent leur valeur par défaut"));
        EXPECT_THAT(dit, ::testing::Not(HasSubstr("lignes illisibles")));
        ::unlink(chemin.constData());
    }
}

} // namespace fichier_ReglagesTest
