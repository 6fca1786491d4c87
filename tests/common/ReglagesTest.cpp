#include "common/Reglages.h"
#include "support/RacineTemporaire.h"

#include <gmock/gmock.h>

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
