#include "banks/en_parallele.h"
#include "banks/index_noms.h"
#include "common/Erreur.h"
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace fichier_IndexNomsTest {

namespace {

lineAdherent joueur(const QString &nom, const QString &prenom, const QString &club = QString(), int taille = 23)
{
    lineAdherent l(taille);
    l.met(champ_adherent::nom, nom);
    l.met(champ_adherent::prenom, prenom);
    l.met(champ_adherent::Sexe, "F");
    l.met(champ_adherent::Nom_Club, club);
    return l;
}

// Every file under a folder, relative to it.
QStringList fichiers_sous(const QString &dossier)
{
    QStringList liste;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        liste.append(QDir(dossier).relativeFilePath(it.next()));
    liste.sort();
    return liste;
}

QStringList noms(const QList<QStringList> &fiches)
{
    QStringList l;
    for (const QStringList &f : fiches)
        l.append(f.at(champ_index::nom_prenom));
    return l;
}

} // namespace

class IndexNomsTest : public RacineTemporaire
{
protected:
    QString fichier(const QString &initiale, const QString &bk = "locale") const
    {
        return dossier_index(bk) + "/" + initiale + ".txt";
    }
};

TEST_F(IndexNomsTest, emptyBankGivesTheFiftyFourEmptyFiles)
{
    enregistre_bd_noms_alpha_pour_inscription("generale", {});
    const QStringList liste = fichiers_sous(dossier_index("generale"));
    EXPECT_EQ(liste.size(), 54);
    EXPECT_TRUE(liste.contains(" .txt"));
    EXPECT_TRUE(liste.contains("Ã.txt"));
    for (const QString &f : liste)
        EXPECT_EQ(contenuFichier(dossier_index("generale") + "/" + f), QByteArray()) << qPrintable(f);
    EXPECT_THROW(enregistre_bd_noms_alpha_pour_inscription("../autre", {}), CarreauError);
}

TEST_F(IndexNomsTest, rewriteSortsEncodesAndPlacesEachLine)
{
    lineAdherent annee = joueur("DURAND", "ZOÉ", "CLUB \"LES AMIS\"*13");
    annee.metEntier(champ_adherent::Reprise, 2025);
    const banque_adherents banque{
        annee, joueur("DUPONT", "LEA"), joueur("DUPONT", "ALAIN"), joueur("ÉMERY", "JOSÉ"),
        joueur("007", "JAMES"), joueur("", "SANS NOM"), joueur("Œ", "X"), joueur("DE\nLA", "RUE", "", 25),
    };
    enregistre_bd_noms_alpha_pour_inscription("locale", banque);

    EXPECT_EQ(contenuFichier(fichier("D")), "DE LA*RUE**F********************\r\n"
                                     "DUPONT*ALAIN**F******************\r\n"
                                     "DUPONT*LEA**F******************\r\n"
                                     "DURAND*ZOÉ**F**CLUB LES AMIS13****2025************\r\n");
    EXPECT_EQ(contenuFichier(fichier("É")), "ÉMERY*JOSÉ**F******************\r\n");
    EXPECT_EQ(contenuFichier(fichier("0")), "007*JAMES**F******************\r\n");
    EXPECT_EQ(contenuFichier(fichier(" ")), "*SANS NOM**F******************\r\n");
    EXPECT_EQ(contenuFichier(fichier("O")), "Œ*X**F******************\r\n"); // Œ is filed under O
    EXPECT_EQ(fichiers_sous(dossier_index("locale")).size(), 54);
}

// A name whose initial is not one of the index's is filed under its folded
// initial, and the reader finds it whether its ligature is typed or written
// out.
TEST_F(IndexNomsTest, namesBeyondTheInitialsAreFiledFoldedAndFoundEitherWay)
{
    const banque_adherents banque{
        joueur("ŒUVRARD", "LUC"), joueur("OEHLER", "MARC"), joueur("ŒDIPE", "ROI"), joueur("LEBŒUF", "CŒUR"),
        joueur("ÆLIS", "ANNE"),   joueur("ÁLVAREZ", "JOSÉ"), joueur("éric", "petit"), joueur("ŁUKASZ", "PIOTR"),
        joueur("ĐOKOVIĆ", "NOVAK"), joueur("ΩMEGA", "ZOË"),
    };
    enregistre_bd_noms_alpha_pour_inscription("federale", banque);
    IndexNoms index("federale");

    const struct
    {
        const char *tape;
        QStringList trouves;
    } cas[] = {
        {"Œ", {"ŒDIPE ROI", "OEHLER MARC", "ŒUVRARD LUC"}}, // Œ and OE are the same letters
        {"OE", {"ŒDIPE ROI", "OEHLER MARC", "ŒUVRARD LUC"}},
        {"OEU", {"ŒUVRARD LUC"}},
        {"ŒU", {"ŒUVRARD LUC"}},
        {"O", {"ŒDIPE ROI", "OEHLER MARC", "ŒUVRARD LUC"}},
        {"LEBOEUF C", {"LEBŒUF CŒUR"}},
        {"LEBŒUF COE", {"LEBŒUF CŒUR"}},
        {"Æ", {"ÆLIS ANNE"}},
        {"AEL", {"ÆLIS ANNE"}},
        {"Á", {"ÆLIS ANNE", "ÁLVAREZ JOSÉ"}},
        {"é", {"éric petit"}},
        {"Ł", {"LEBŒUF CŒUR", "ŁUKASZ PIOTR"}}, // a letter with a stroke: filed under L
        {"ĐOK", {"ĐOKOVIĆ NOVAK"}},
        {"L", {"LEBŒUF CŒUR", "ŁUKASZ PIOTR"}},
        {"Ω", {"ΩMEGA ZOË"}}, // no Latin letter: in the blank's file
    };
    for (const auto &c : cas)
        EXPECT_EQ(noms(index.cherche(QString::fromUtf8(c.tape))), c.trouves) << c.tape;
    EXPECT_EQ(fichiers_sous(dossier_index("federale")).size(), 54);
}

// Every letter of a name stays in the index (UTF-8), and is found however it
// is typed: composed, decomposed, with invisible characters. A file of an
// earlier build, in Windows-1252 and with decomposed accents, is read as it
// stands; an append to it goes on in UTF-8 without changing its players.
TEST_F(IndexNomsTest, lettersBeyondWindows1252StayAndEveryFormFindsThem)
{
    const banque_adherents banque{joueur("ĆIRIĆ", "ŁUKASZ"), joueur("NGUYỄN", "ĂN"), joueur("ΩMEGA", "ZOË"),
                                  joueur("CIRE", "PAUL")};
    enregistre_bd_noms_alpha_pour_inscription("locale", banque);
    EXPECT_EQ(contenuFichier(fichier("C")), "CIRE*PAUL**F******************\r\nĆIRIĆ*ŁUKASZ**F******************\r\n");
    IndexNoms index("locale");
    const struct
    {
        QString tape;
        QStringList trouves;
    } cas[] = {
        {"ĆIR", {"CIRE PAUL", "ĆIRIĆ ŁUKASZ"}}, // on base letters
        {"C\u0301IRIC\u0301 Ł", {"ĆIRIĆ ŁUKASZ"}},
        {"Ć\u200BIR", {"CIRE PAUL", "ĆIRIĆ ŁUKASZ"}},
        {"\u202EĆIR", {"CIRE PAUL", "ĆIRIĆ ŁUKASZ"}},
        {"CIR", {"CIRE PAUL", "ĆIRIĆ ŁUKASZ"}}, // on base letters
        {"NGUYỄN Ă", {"NGUYỄN ĂN"}},
        {"NGUYE\u0302\u0303N", {"NGUYỄN ĂN"}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(noms(index.cherche(c.tape)), c.trouves) << qPrintable(c.tape);

    // An earlier build's file: Windows-1252, one name decomposed.
    QFile ancien(fichier("É"));
    ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
    ancien.write(QByteArray("\xc9MERY*JOS\xc9**F******************\r\n"));
    ancien.close();
    EXPECT_EQ(noms(index.cherche("É")), QStringList{"ÉMERY JOSÉ"});
    ASSERT_TRUE(ajoute_joueur_index_local(joueur("E\u0301LOI", "MARC")));
    EXPECT_EQ(contenuFichier(fichier("É")),
              "ÉMERY*JOSÉ**F******************\r\nE\u0301LOI*MARC**F******************\r\n");
    EXPECT_EQ(noms(index.cherche("ÉL")), QStringList{"ÉLOI MARC"});
    EXPECT_EQ(noms(index.cherche("E\u0301L")), QStringList{"ÉLOI MARC"});
}

TEST_F(IndexNomsTest, readerFindsByPrefixAcrossAccentedInitials)
{
    banque_adherents banque{
        joueur("DUPONT", "LEA", "BOULE D'OR"), joueur("DUPONTEL", "ALBERT"), joueur(" DUPONT ", " ANNE "),
        joueur("DURAND", "MARC"), joueur("ÉMERY", "JOSÉ"), joueur("ÈVE", "ANNE"), joueur("ÇA", "VA"),
        joueur("", "PERSONNE"),
    };
    enregistre_bd_noms_alpha_pour_inscription("federale", banque);
    IndexNoms index("federale");

    EXPECT_EQ(noms(index.cherche("DUPONT")), (QStringList{"DUPONT ANNE", "DUPONT LEA", "DUPONTEL ALBERT"}));
    EXPECT_EQ(noms(index.cherche("DUPONT ")), (QStringList{"DUPONT ANNE", "DUPONT LEA"}));
    EXPECT_EQ(noms(index.cherche("DUPONT L")), QStringList{"DUPONT LEA"});
    // On base letters, across the accented initials' files.
    EXPECT_EQ(noms(index.cherche("É")), (QStringList{"ÉMERY JOSÉ", "ÈVE ANNE"}));
    EXPECT_EQ(noms(index.cherche("ÈV")), QStringList{"ÈVE ANNE"});
    EXPECT_EQ(noms(index.cherche("Ç")), QStringList{"ÇA VA"});
    EXPECT_EQ(noms(index.cherche("E")), (QStringList{"ÉMERY JOSÉ", "ÈVE ANNE"}));
    EXPECT_EQ(noms(index.cherche("EM")), QStringList{"ÉMERY JOSÉ"});
    EXPECT_TRUE(index.cherche(" ").isEmpty());
    EXPECT_EQ(noms(index.cherche("dupont l")), QStringList{"DUPONT LEA"});
    EXPECT_TRUE(index.cherche("").isEmpty());

    const QStringList lea = index.cherche("DUPONT L").first();
    EXPECT_EQ(lea.at(champ_index::Sexe), "F");
    EXPECT_EQ(lea.at(champ_index::Nom_Club), "BOULE D'OR");
    EXPECT_EQ(lea.size(), 21);

    // Banks without an index, or with none written yet, give no match.
    EXPECT_TRUE(IndexNoms("locale").cherche("DUPONT").isEmpty());
    EXPECT_TRUE(IndexNoms("simulation").cherche("DUPONT").isEmpty());
}

// A large initial is read in parts side by side: every record comes back
// whole, with its own values, in file order; a player appended out of order
// is still found by his key.
TEST_F(IndexNomsTest, aLargeInitialReadInPartsKeepsEveryRecordInFileOrder)
{
    banque_adherents banque;
    QStringList attendus;
    for (int i = 0; i < 20000; ++i) {
        const QString nom = QStringLiteral("M%1").arg(i, 5, 10, QLatin1Char('0'));
        banque.append(joueur(nom, "PAUL", QStringLiteral("CLUB %1").arg(i % 7)));
        attendus.append(nom + " PAUL");
    }
    enregistre_bd_noms_alpha_pour_inscription("locale", banque);
    ASSERT_TRUE(ajoute_joueur_index_local(joueur("MA", "ANNE", "CLUB A")));
    attendus.append("MA ANNE");

    // A part whose thread can't start (the machine short of threads) is
    // read by the others: the same records, and no failure for the key typed.
    for (const int refus : {-1, 1, 2}) { // every start refused, the first, the second
        SCOPED_TRACE(refus);
        int n = 0;
        refuse_fils_paralleles([&] { return refus < 0 || ++n == refus; });
        QList<QStringList> lues;
        EXPECT_NO_THROW(lues = IndexNoms("locale").cherche("M"));
        refuse_fils_paralleles({});
        EXPECT_EQ(noms(lues), attendus);
    }

    IndexNoms index("locale");
    const QList<QStringList> fiches = index.cherche("M");
    EXPECT_EQ(noms(fiches), attendus);
    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ(fiches.at(i).at(champ_index::Nom_Club), QStringLiteral("CLUB %1").arg(i % 7)) << i;
    EXPECT_EQ(noms(index.cherche("MA")), QStringList{"MA ANNE"});
    EXPECT_EQ(noms(index.cherche("M1999")), (QStringList{"M19990 PAUL", "M19991 PAUL", "M19992 PAUL", "M19993 PAUL",
                                                       "M19994 PAUL", "M19995 PAUL", "M19996 PAUL", "M19997 PAUL",
                                                       "M19998 PAUL", "M19999 PAUL"}));
}

// The file keeps an appended player last until the next rewrite; the
// reader offers him in the order of names at once.
TEST_F(IndexNomsTest, appendedPlayerStandsLastInItsFileUntilTheNextRewrite)
{
    banque_adherents banque{joueur("MARTIN", "PAUL"), joueur("MOREAU", "ZOE")};
    enregistre_bd_noms_alpha_pour_inscription("locale", banque);
    IndexNoms index("locale");
    EXPECT_EQ(noms(index.cherche("M")), (QStringList{"MARTIN PAUL", "MOREAU ZOE"}));

    const lineAdherent nouveau = joueur(" MARCEAU", "ANNE");
    EXPECT_TRUE(ajoute_joueur_index_local(nouveau));
    EXPECT_TRUE(contenuFichier(fichier("M")).startsWith("MARTIN*PAUL*"));
    EXPECT_TRUE(contenuFichier(fichier("M")).contains("\r\n MARCEAU*ANNE*"));
    EXPECT_EQ(noms(index.cherche("M")), (QStringList{"MARCEAU ANNE", "MARTIN PAUL", "MOREAU ZOE"}));
    EXPECT_TRUE(ajoute_joueur_index_local(joueur("WAGNER", "ERIC"))); // creates its file when missing
    QFile::remove(fichier("W"));
    EXPECT_TRUE(ajoute_joueur_index_local(joueur("WAGNER", "ERIC")));
    EXPECT_EQ(noms(index.cherche("W")), QStringList{"WAGNER ERIC"});

    banque.append(nouveau);
    enregistre_bd_noms_alpha_pour_inscription("locale", banque);
    EXPECT_EQ(noms(index.cherche("M")), (QStringList{"MARCEAU ANNE", "MARTIN PAUL", "MOREAU ZOE"}));
    // A blank before the name keeps the player in the file of his trimmed name.
    EXPECT_TRUE(contenuFichier(fichier("M")).startsWith(" MARCEAU*ANNE**F*"));
    EXPECT_EQ(contenuFichier(fichier(" ")), QByteArray());
}

TEST_F(IndexNomsTest, hostileNamesCannotWriteOutsideTheIndexFolder)
{
    const QStringList hostiles{"../../EVIL", "/ETC", "\\WIN", ".CACHE", "*DUPONT", ":PAUL", "!TIR", "?"};
    const QStringList sous_A{"A/../../B", "a minuscule", "ÁNGEL"}; // filed under A
    banque_adherents banque;
    for (const QString &nom : hostiles + sous_A)
        banque.append(joueur(nom, "X"));
    enregistre_bd_noms_alpha_pour_inscription("locale", banque);
    for (const QString &nom : hostiles)
        EXPECT_FALSE(ajoute_joueur_index_local(joueur(nom, "X"))) << qPrintable(nom);
    for (const QString &nom : sous_A)
        EXPECT_TRUE(ajoute_joueur_index_local(joueur(nom, "X"))) << qPrintable(nom);

    QStringList attendus;
    for (const QString &initiale : list_alpha())
        attendus.append("Donnees_ruvorUZ/bd_joueursCR_bk_locale/" + initiale + ".txt");
    attendus.removeDuplicates();
    attendus.sort();
    EXPECT_EQ(fichiers_sous(racine()), attendus);
    const QByteArray lignes_A = "A/../../B*X**F******************\r\n"
                                "a minuscule*X**F******************\r\n"
                                "ÁNGEL*X**F******************\r\n";
    EXPECT_EQ(contenuFichier(fichier("A")), lignes_A + lignes_A);
}

TEST_F(IndexNomsTest, aFailedRewriteLeavesTheOldIndexWhole)
{
    enregistre_bd_noms_alpha_pour_inscription("locale", {joueur("ANCIEN", "A"), joueur("ZOLA", "EMILE")});
    const QByteArray avant = contenuFichier(fichier("A"));
    QFile::remove(fichier("Z"));
    QDir().mkpath(fichier("Z")); // a folder where the file must go
    EXPECT_THROW(enregistre_bd_noms_alpha_pour_inscription("locale", {joueur("NOUVEAU", "N")}), CarreauError);
    EXPECT_EQ(contenuFichier(fichier("A")), avant);
    EXPECT_EQ(contenuFichier(fichier("N")), QByteArray());
}

// The files are in character-code order; the reader offers the names as the
// bank orders them, accented names with their letters, not after Z.
TEST_F(IndexNomsTest, readerOffersTheNamesInTheOrderOfNames)
{
    enregistre_bd_noms_alpha_pour_inscription(
        "locale", {joueur("BRUNO", "LUC"), joueur("BONNET", "PAUL"), joueur("BÉRANGER", "ANNE"), joueur("BERT", "ÉLIE"),
                   joueur("BERT", "EMMA"), joueur("BŒUF", "ZOÉ"), joueur("BOEUF", "ANNE")});
    const QByteArray fichier_b = contenuFichier(fichier("B"));
    EXPECT_LT(fichier_b.indexOf("BRUNO*"), fichier_b.indexOf(QStringLiteral("BÉRANGER*").toUtf8()));
    IndexNoms index("locale");
    EXPECT_EQ(noms(index.cherche("B")), (QStringList{"BÉRANGER ANNE", "BERT ÉLIE", "BERT EMMA", "BOEUF ANNE", "BŒUF ZOÉ",
                                                     "BONNET PAUL", "BRUNO LUC"}));
    EXPECT_EQ(noms(index.cherche("BO")), (QStringList{"BOEUF ANNE", "BŒUF ZOÉ", "BONNET PAUL"}));
}

} // namespace fichier_IndexNomsTest
