#include "banks/I_maj_base_nom_clubs.h"
#include "banks/archive_licencies.h"
#include "banks/cartes_membre.h"
#include "banks/ecriture_atomique.h"
#include "banks/en_parallele.h"
#include "banks/fichiers_banque.h"
#include "banks/index_noms.h"
#include "banks/joueurs_partis.h"
#include "banks/recup_donnees_GC.h"
#include "banks/reprise_banques.h"
#include "common/Erreur.h"
#include "common/FichierEndommage.h"
#include "common/ValueFile.h"
#include "shell/identite_club.h"
#include "support/ArchiveZip.h"
#include "support/MemoireTas.h"
#include "support/RacineTemporaire.h"

#include <gmock/gmock.h>

#include <QCborArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <functional>
#include <optional>
#include <string_view>
#include <gmock/gmock.h>

namespace fichier_ImportFederationTest {

namespace {

// A player line in the fixtures' text form: its values joined by "|", a value
// held as a whole number written "#n".
lineAdherent ligne_de_texte(const QString &texte)
{
    const QStringList valeurs = texte.split(u'|');
    lineAdherent ligne(int(valeurs.size()));
    for (int i = 0; i < valeurs.size(); ++i) {
        if (valeurs.at(i).startsWith(u'#'))
            ligne.metEntier(i, valeurs.at(i).mid(1).toLongLong());
        else
            ligne.met(i, valeurs.at(i));
    }
    return ligne;
}

QString texte_de_ligne(const lineAdherent &ligne)
{
    QStringList valeurs;
    for (int i = 0; i < ligne.taille(); ++i)
        valeurs.append(ligne.estEntier(i) ? u'#' + ligne.valeur(i) : ligne.valeur(i));
    return valeurs.join(u'|');
}

banque_adherents banque_de_texte(const QByteArray &contenu)
{
    banque_adherents banque;
    for (const QString &l : QString::fromUtf8(contenu).split(u'\n', Qt::SkipEmptyParts))
        banque.append(ligne_de_texte(l));
    return banque;
}

std::string texte_de_banque(const banque_adherents &banque)
{
    QString texte;
    for (const lineAdherent &ligne : banque)
        texte += texte_de_ligne(ligne) + u'\n';
    return texte.toStdString();
}

// A lookup in key order, one "key => line" a line.
std::string texte_de_dico(const dico_adherents &dico)
{
    QStringList cles = dico.keys();
    cles.sort();
    QString texte;
    for (const QString &cle : cles)
        texte += cle + QStringLiteral(" => ") + texte_de_ligne(dico.value(cle)) + u'\n';
    return texte.toStdString();
}

std::string attendu(const QString &fichier)
{
    return contenuFichier(fixture("banks/import/federation/attendu/" + fichier)).toStdString();
}

// Every file under a folder with its content, to tell that nothing changed.
QMap<QString, QByteArray> fichiers_sous(const QString &dossier)
{
    QMap<QString, QByteArray> fichiers;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        if (!releve_de_fichiers(chemin))
            fichiers.insert(QDir(dossier).relativeFilePath(chemin), contenuFichier(chemin));
    }
    return fichiers;
}

// The text in UTF-16 with its byte-order mark, little- or big-endian.
QByteArray utf16(const QString &texte, bool petit_boutiste)
{
    QByteArray octets;
    for (const QChar c : QChar(0xfeff) + texte) {
        const char fort = char(c.unicode() >> 8);
        const char faible = char(c.unicode() & 0xff);
        octets.append(petit_boutiste ? faible : fort).append(petit_boutiste ? fort : faible);
    }
    return octets;
}

// A local line from "name|first name|licence|committee|role|mark", then
// "|birth date" when it has one.
lineAdherent ligne_marquee(const QString &texte)
{
    const QStringList v = texte.split(u'|');
    lineAdherent l = nouvelle_lineAdherent();
    l.met(champ_adherent::nom, v.at(0));
    l.met(champ_adherent::prenom, v.at(1));
    l.met(champ_adherent::Naissance, v.value(6));
    l.met(champ_adherent::Licence, v.at(2));
    l.met(champ_adherent::Num_comite, v.at(3));
    l.met(champ_adherent::Num_club, v.at(3).isEmpty() ? QString() : QStringLiteral("0042"));
    l.met(champ_adherent::TouP, v.at(4));
    l.met(champ_adherent::Imprim_licence, v.at(5));
    l.met(champ_adherent::Reprise, QStringLiteral("2025"));
    return l;
}

// An export of the rows `rangees` (";" between them), each after `debut`
// and before its country and licence year 2025, under the header.
QByteArray export_de_rangees(const char *rangees, const QByteArray &debut = {})
{
    QByteArray texte = "LICENCE,NOM,PRENOM,NAISSANCE,SEXE,CAT,COMITE,CLUB,NOMCLUB,NAT,ANNEEREPRISE\r\n";
    for (const QByteArray &rangee : QByteArray(rangees).split(';'))
        texte += debut + rangee + ",FRA,2025\r\n";
    return texte;
}

class ProgrammeFactice : public ProgrammeFederation
{
public:
    bool est_installe() const override { return installe; }
    void extract_base_lic() override { ++lancements; }

    bool installe = true;
    int lancements = 0;
};

} // namespace

class ImportFederationTest : public RacineTemporaire
{
protected:
    void SetUp() override
    {
        RacineTemporaire::SetUp();
        ecritFichier("Gestion_Concours/Base.club", contenuFichier(fixture("banks/import/federation/Base.club")));
        ValueFile::write(identite_club::chemin_identite(),
                         QCborArray{"PÉTANQUE CARPENTRAS", "84", "0042"});
        enregistre_bk_locale(banque_de_texte(contenuFichier(fixture("banks/import/federation/locale_avant.txt"))));
        enregistre_dico_nomprenom_coche(
            dico_nomprenom_coche(banque_de_texte(contenuFichier(fixture("banks/import/federation/coche.txt")))));
    }

    void archive(const QList<QPair<QByteArray, QByteArray>> &membres) const
    {
        ASSERT_TRUE(ecrit_archive_zip(chemin_BaseFFPJP_zip(), membres));
    }
    QByteArray export_csv(const QString &fichier = "export_utf8.csv") const
    {
        return contenuFichier(fixture("banks/import/federation/" + fichier));
    }

    // Opens the dialog and imports for the club typed.
    RecupDonneesGC::ReponseClub importe(const QString &comite = "084", const QString &club = "0042",
                                        const ProgressionImport &progression = {})
    {
        RecupDonneesGC recup(programme, [] { return true; });
        recup.fixe_annee_courante(2025);
        const auto ouverture = recup.cmd_allumage_tableau_recup_donneesGC();
        EXPECT_TRUE(ouverture.ouvert()) << qPrintable(ouverture.message);
        return recup.Return_entry_num_club(comite, club, progression);
    }

    ProgrammeFactice programme;
};

class ImportDesExports : public ImportFederationTest, public ::testing::WithParamInterface<const char *>
{
};

// The export in both encodings: quoted commas and doubled quotes, a short row,
// past years and a year that is not a number, a later year, blanks around a
// year, two headers and an empty line, a licence twice, clubs known by their
// committee alone or their club number alone, set-aside local lines and
// restored card marks.
TEST_P(ImportDesExports, banksLookupAndIndexesHoldExactlyTheExpectedPlayers)
{
    archive({{"BaseFFPJP.csv", export_csv(GetParam())}});
    const auto reponse = importe();
    ASSERT_EQ(reponse.suite, RecupDonneesGC::ReponseClub::Importe);
    EXPECT_EQ(programme.lancements, 1);

    EXPECT_EQ(texte_de_banque(lecture_bk_federale()), attendu("bk_federale.txt"));
    EXPECT_EQ(texte_de_banque(lecture_bk_locale()), attendu("bk_locale.txt"));
    EXPECT_EQ(texte_de_banque(reponse.import->bk_locale), attendu("bk_locale.txt"));
    EXPECT_EQ(texte_de_dico(lecture_dicoLicence_lineGC()), attendu("dicoLicence_lineGC.txt"));

    for (const QString &bk : banques_avec_index()) {
        const QMap<QString, QByteArray> index = fichiers_sous(dossier_index(bk));
        EXPECT_EQ(index.size(), 54) << qPrintable(bk);
        for (auto it = index.cbegin(); it != index.cend(); ++it) {
            const QString prevu = fixture("banks/import/federation/attendu/bd_joueursCR_bk_" + bk + "/" + it.key());
            EXPECT_EQ(it.value(), QFile::exists(prevu) ? contenuFichier(prevu) : QByteArray())
                << qPrintable(bk + "/" + it.key());
        }
    }

    const RapportImport &rapport = reponse.import->rapport;
    EXPECT_EQ(rapport.nb_licencies, 11);
    EXPECT_EQ(rapport.nb_locaux, 11);
    EXPECT_EQ(rapport.nb_lignes_incompletes, 1);
    EXPECT_EQ(rapport.nb_licences_en_double, 1);
    EXPECT_EQ(rapport.licences_en_double, QStringList{"08400010"});
    // Two players typed in the old local bank are in no club of the export.
    EXPECT_EQ(rapport.joueurs_partis, QStringList({"PARTI ANCIEN (08400099)", "AUTRE CLUB (08400098)"}));
    // The licence found twice is counted on the screen, where its list is said.
    const auto liste = [](const QStringList &licences) { return "Liste : " + licences.join(", "); };
    EXPECT_EQ(rapport.message([](const QStringList &n) { return n.join(", "); }, liste),
              "1 ligne incomplète du fichier des licenciés a été ignorée.\n"
              "1 licence est portée par des joueurs différents dans le fichier des licenciés : chacun garde sa "
              "ligne, la recherche par licence trouve le dernier.\n"
              "Liste : 08400010\n"
              "2 joueurs de l'ancienne banque locale n'y sont plus :\n"
              "PARTI ANCIEN (08400099), AUTRE CLUB (08400098)");
}

INSTANTIATE_TEST_SUITE_P(Encodages, ImportDesExports, ::testing::Values("export_utf8.csv", "export_windows1252.csv"));

// Players given on several rows (accented names or not, two or three rows)
// are one line each: the name indexes hold what their banks give, no row
// twice and none of another initial, and the next start finds them sound and
// says nothing.
TEST_F(ImportFederationTest, anImportMergingPlayersRowsWritesTheIndexesOfItsBanks)
{
    enregistre_bk_locale({}); // nothing an earlier version wrote, for the start to mend
    QByteArray csv = "LICENCE,NOM,PRENOM,DATENAISSANCE,SEXE,CATEGORIE,COMITE,NUMCLUB,NOMCLUB,PAYS,ANNEEREPRISE\r\n"
                     "08400201,ZOLA,ÉMILE,01/01/1960,M,SEN,084,0042,PÉTANQUE CARPENTRAS,FRA,2025\r\n";
    const QList<std::pair<const char *, int>> repetes{
        {"08400202,FRANÇOIS,GAËL", 2}, {"08400203,GÉRARD,LÉA", 3}, {"08400204,LEROY,ANNE", 2},
        {"08400205,OLIVIER,PAUL", 2},  {"08400206,PÉTRI,NOËL", 2}, {"08400207,ÉTIENNE,JOSÉ", 2}};
    for (const auto &[joueur, nb] : repetes)
        for (int k = 0; k < nb; ++k)
            csv += QByteArray(joueur) + (k == 0 ? ",01/01/1970,M" : ",,") + ",SEN,084,0042,PÉTANQUE CARPENTRAS,FRA,2025\r\n";
    archive({{"BaseFFPJP.csv", csv}});
    const auto reponse = importe();
    ASSERT_EQ(reponse.suite, RecupDonneesGC::ReponseClub::Importe);
    EXPECT_EQ(reponse.import->rapport.licences_fusionnees.size(), repetes.size());
    EXPECT_EQ(lecture_bk_federale().size(), repetes.size() + 1);

    for (const QString &bk : {QStringLiteral("federale"), QStringLiteral("locale")}) {
        const banque_adherents banque = bk == "federale" ? lecture_bk_federale() : lecture_bk_locale();
        for (const auto &[chemin, contenu] : fichiers_bd_noms_alpha(bk, banque))
            EXPECT_EQ(QFile::exists(chemin) ? contenuFichier(chemin) : QByteArray(), contenu) << qPrintable(chemin);
    }
    reprise_banques::notes_montrees(); // as the window does once it showed the import's report
    EXPECT_EQ(reprise_banques::reprend(), QStringList());
}

// The export is the first ".csv" member, in any case, whatever its name holds;
// it is read in memory, never written out under that name.
TEST_F(ImportFederationTest, theExportIsTheFirstCsvMemberAndItsNameIsNeverAPath)
{
    const QByteArray autre = "LICENCE,NOM\r\n09900001,AUTRE,X,01/01/2000,M,SEN,084,0042,C,FRA,2025\r\n";
    const struct
    {
        QList<QPair<QByteArray, QByteArray>> membres;
    } cas[] = {
        {{{"../../evil.csv", export_csv()}, {"BaseFFPJP.csv", autre}}},
        {{{"lisezmoi.txt", autre}, {"/tmp/absolu.CSV", export_csv()}, {"b.csv", autre}}},
        {{{"x.csv/", ""}, {"dossier/Export.Csv", export_csv()}}},
    };
    for (const auto &c : cas) {
        archive(c.membres);
        EXPECT_EQ(lecture_export_licencies(chemin_BaseFFPJP_zip()), export_csv());
        const auto reponse = importe();
        ASSERT_EQ(reponse.suite, RecupDonneesGC::ReponseClub::Importe);
        EXPECT_EQ(texte_de_banque(lecture_bk_federale()), attendu("bk_federale.txt"));
    }
    EXPECT_FALSE(QFile::exists(QDir(racine()).absoluteFilePath("../../evil.csv")));
    EXPECT_FALSE(QFile::exists(QDir(racine()).absoluteFilePath("../evil.csv")));
    EXPECT_FALSE(QFile::exists("/tmp/absolu.CSV"));
    for (const QString &f : fichiers_sous(racine()).keys())
        EXPECT_FALSE(f.endsWith(".csv", Qt::CaseInsensitive)) << qPrintable(f);
}

TEST_F(ImportFederationTest, anArchiveWithoutExportOrUnreadableRefusesTheDialog)
{
    const struct
    {
        QByteArray archive; // empty: made from the members
        QList<QPair<QByteArray, QByteArray>> membres;
        QString message;
    } cas[] = {
        {{}, {{"BaseFFPJP.txt", "x"}, {"csv", "y"}}, "Aucun fichier .csv trouvé dans le ZIP !"},
        {"ceci n'est pas une archive", {}, "L'archive BaseFFPJP.Zip ne peut pas être lue."},
    };
    for (const auto &c : cas) {
        if (c.archive.isEmpty())
            archive(c.membres);
        else
            ecritFichier("Gestion_Concours/BaseFFPJP.Zip", c.archive);
        RecupDonneesGC recup(programme, [] { return true; });
        const auto ouverture = recup.cmd_allumage_tableau_recup_donneesGC();
        EXPECT_EQ(ouverture.refus, RecupDonneesGC::Refus::Illisible);
        EXPECT_EQ(ouverture.message, c.message);
    }
}

// A failure at any write leaves every file as it was: banks, lookups, all
// three indexes, and no temporary left behind. The writes fail through a
// folder that is a regular file (ENOTDIR), or an unreadable stored file.
TEST_F(ImportFederationTest, anImportFailingHalfwayLeavesEveryPreviousFileUnchanged)
{
    const auto remplace_par_un_fichier = [](const QString &dossier) {
        QDir(dossier).removeRecursively();
        QFile f(dossier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const struct
    {
        const char *seam;
        std::function<void()> prepare;
        std::function<void()> defait;
    } cas[] = {
        {"general index folder is a regular file", [&] { remplace_par_un_fichier(dossier_index("generale")); },
         [] { QFile::remove(dossier_index("generale")); }},
        {"local index folder is a regular file", [&] { remplace_par_un_fichier(dossier_index("locale")); },
         [] { QFile::remove(dossier_index("locale")); }},
        {"card-mark memory unreadable", [] { ecriture_atomique(chemin_dico_nomprenom_coche(), "\xa1\x61"); },
         [] { QFile::remove(chemin_dico_nomprenom_coche()); }},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.seam);
        archive({{"BaseFFPJP.csv", export_csv()}});
        ASSERT_EQ(importe().suite, RecupDonneesGC::ReponseClub::Importe);
        // Another export, with another player, for the failing import.
        archive({{"BaseFFPJP.csv", "LICENCE\r\n08400100,NOUVEAU,JOUEUR,01/01/2001,M,SEN,084,0042,C,FRA,2025\r\n"}});
        c.prepare();
        const QMap<QString, QByteArray> avant = fichiers_sous(racine());
        EXPECT_THROW(importe(), CarreauError);
        EXPECT_EQ(fichiers_sous(racine()), avant);
        c.defait(); // and the same import then passes
        EXPECT_EQ(importe().suite, RecupDonneesGC::ReponseClub::Importe);
        EXPECT_EQ(lecture_bk_federale().size(), 1);
    }
}

// A thread that can't start (the machine short of memory or threads for
// it), at one start or at every start: the import does the work on
// the threads it has and writes the same files as with all of them.
TEST_F(ImportFederationTest, aThreadThatCannotStartLeavesItsWorkToTheOthersAndTheImportIsWhole)
{
    archive({{"BaseFFPJP.csv", export_csv()}});
    ASSERT_EQ(importe().suite, RecupDonneesGC::ReponseClub::Importe);
    archive({{"BaseFFPJP.csv", "LICENCE\r\n08400100,NOUVEAU,JOUEUR,01/01/2001,M,SEN,084,0042,C,FRA,2025\r\n"}});
    const QMap<QString, QByteArray> avant = fichiers_sous(racine());
    const auto remet = [&](const QMap<QString, QByteArray> &fichiers) {
        for (const QString &f : fichiers_sous(racine()).keys())
            QFile::remove(QDir(racine()).filePath(f));
        for (auto it = fichiers.begin(); it != fichiers.end(); ++it)
            ecritFichier(it.key(), it.value());
    };
    int nb_fils = 0;
    refuse_fils_paralleles([&] { return ++nb_fils, false; });
    ASSERT_EQ(importe().suite, RecupDonneesGC::ReponseClub::Importe);
    refuse_fils_paralleles({});
    const QMap<QString, QByteArray> apres = fichiers_sous(racine());
    ASSERT_GT(nb_fils, 3);
    // No thread starts (0), the first, one in the middle, the last.
    for (const int echec : {0, 1, nb_fils / 2, nb_fils}) {
        SCOPED_TRACE(echec);
        remet(avant);
        int n = 0;
        refuse_fils_paralleles([&] { return echec == 0 || ++n == echec; });
        std::optional<RecupDonneesGC::ReponseClub> reponse;
        EXPECT_NO_THROW(reponse = importe());
        refuse_fils_paralleles({});
        EXPECT_TRUE(reponse && reponse->suite == RecupDonneesGC::ReponseClub::Importe);
        EXPECT_EQ(fichiers_sous(racine()), apres);
    }
    EXPECT_EQ(lecture_bk_federale().size(), 1);
}

// Hostile exports: one holding no licensee is refused with every file left
// byte for byte; in the others each bad line is left out and reported while
// the lines around it are imported as usual.
TEST_F(ImportFederationTest, badExportsAreRefusedOrTheirBadLinesReported)
{
    const QByteArray entete = "LICENCE,NOM,PRENOM,DATENAISSANCE,SEXE,CATEGORIE,COMITE,NUMCLUB,NOMCLUB,PAYS,ANNEEREPRISE\r\n";
    const auto rangee = [](const QByteArray &licence, const QByteArray &nom, const QByteArray &annee = "2025") {
        return licence + "," + nom + ",JEAN,01/01/2000,M,SEN,084,0042,PÉTANQUE CARPENTRAS,FRA," + annee + "\r\n";
    };
    archive({{"BaseFFPJP.csv", export_csv()}});
    ASSERT_EQ(importe().suite, RecupDonneesGC::ReponseClub::Importe);

    const struct
    {
        const char *cas;
        QByteArray csv;
        QString refus; // the message when the export is refused
    } refuses[] = {
        {"header only", entete, "Le fichier des licenciés ne contient aucun licencié."},
        {"empty member", "", "Le fichier des licenciés ne contient aucun licencié."},
        {"blank lines and headers", "\r\n" + entete + "\x1a\r\n" + entete, "Le fichier des licenciés ne contient aucun licencié."},
        {"past years only", entete + rangee("08400100", "ANCIEN", "2024"),
         "Le fichier des licenciés ne contient aucun licencié de 2025 ou d'une année suivante."},
        {"every line bad", entete + "08400100,\"OUVERT,JEAN\r\n" + rangee("08400101", QByteArray(101, 'L')),
         "Le fichier des licenciés ne contient aucun licencié.\n"
         "1 ligne mal formée (guillemet non fermé) a été ignorée : ligne 2.\n"
         "1 ligne dont un champ dépasse 100 caractères a été ignorée : ligne 3."},
        {"separated by semicolons", QByteArray(entete + rangee("08400100", "DUPONT")).replace(',', ';'),
         "Le fichier des licenciés ne contient aucun licencié.\n"
         "Ses colonnes sont séparées par des points-virgules et non par des virgules : exportez-le au format CSV "
         "séparé par des virgules.\n"
         "2 lignes incomplètes du fichier des licenciés ont été ignorées."},
        {"UTF-16 without its byte-order mark", utf16(entete + rangee("08400100", "DUPONT"), true).mid(2),
         "Le fichier des licenciés n'est pas un fichier texte (un fichier Unicode doit commencer par sa marque "
         "d'ordre des octets)."},
        {"more lines than five federations", QByteArray(NB_MAX_LIGNES_EXPORT + 1, '\n'),
         "Le fichier des licenciés compte plus de 1500000 lignes, bien plus qu'une fédération entière : il n'est pas lu."},
    };
    for (const auto &c : refuses) {
        SCOPED_TRACE(c.cas);
        archive({{"BaseFFPJP.csv", c.csv}});
        const QMap<QString, QByteArray> avant = fichiers_sous(racine());
        try {
            importe();
            ADD_FAILURE() << "not refused";
        } catch (const CarreauError &e) {
            EXPECT_EQ(e.message(), c.refus);
        }
        EXPECT_EQ(fichiers_sous(racine()), avant);
    }

    const struct
    {
        const char *cas;
        QByteArray csv;
        QStringList noms; // the federal bank's names and first names
        QList<int> malformees, trop_longues;
        int nettoyees;
    } lus[] = {
        {"an unclosed quote ends at its line",
         entete + "08400100,\"MARTIN,PIERRE,01/01/2000,M,SEN,084,0042,C,FRA,2025\r\n" + rangee("08400101", "\"DUPONT\""),
         {"DUPONT JEAN"}, {2}, {}, 0},
        {"a quoted name over two lines is read whole, its break a blank; a quote open at the end is not",
         entete + "08400100,\"DE LA\r\nFONTAINE\",PIERRE,01/01/2000,M,SEN,084,0042,C,FRA,2025\r\n"
             + rangee("08400101", "DUPONT") + "08400102,\"MARTIN,PIERRE,01/01/2000,M,SEN,084,0042,C,FRA,2025\r\n",
         {"DE LA FONTAINE PIERRE", "DUPONT JEAN"}, {5}, {}, 0},
        {"a stray quote never takes the rows after it, whatever fault closes it",
         entete + "08400100,DUPONT,\"JEAN,01/01/2000,M,SEN,084,0042,C,FRA,2025\r\n"
             + "08400101,MARTIN,PAUL 5\",01/01/2000,M,SEN,084,0042,C,FRA,2025\r\n" + rangee("08400102", "PETIT")
             + "08400103,DUPONT,\"LUC,01/01/2000,M,SEN,084,0042,C,FRA,2025\n"
             + "08400104,MARTIN,\"\nLÉA\",01/01/2000,F,SEN,084,0042,C,FRA,2025\n" + rangee("08400105", "ROUX"),
         {"MARTIN LÉA", "MARTIN PAUL 5", "PETIT JEAN", "ROUX JEAN"}, {2, 5}, {}, 0},
        {"control characters removed",
         entete + rangee("08400100", QByteArray("DU\0PO\x01NT\x7f", 9)) + rangee("08400101", "MARTIN", "20\x1f" "25"),
         {"DUPONT JEAN", "MARTIN JEAN"}, {}, {}, 2},
        {"format characters and noncharacters removed, letters composed",
         entete + rangee("08400100", "DU\xe2\x80\x8bPONT") + rangee("08400101", "E\xcc\x81LISE")
             + rangee("08400102", "MA\xe2\x80\xaeRTIN\xef\xbf\xbf"),
         {"DUPONT JEAN", "MARTIN JEAN", "ÉLISE JEAN"}, {}, {}, 2},
        {"a field over 100 characters refuses its line",
         entete + rangee("08400100", QByteArray(8 << 20, 'N')) + rangee("08400101", QByteArray(100, 'C'))
             + "08400102,LONG,JEAN,01/01/2000,M,SEN,084,0042,C,FRA,2025," + QByteArray(101, 'x') + "\r\n",
         {QString(100, 'C') + " JEAN"}, {}, {2, 4}, 0},
    };
    for (const auto &c : lus) {
        SCOPED_TRACE(c.cas);
        archive({{"BaseFFPJP.csv", c.csv}});
        const auto reponse = importe();
        ASSERT_EQ(reponse.suite, RecupDonneesGC::ReponseClub::Importe);
        QStringList noms;
        for (const lineAdherent &ligne : lecture_bk_federale())
            noms.append(cle_nom_prenom(ligne));
        EXPECT_EQ(noms, c.noms);
        EXPECT_EQ(lecture_dicoLicence_lineGC().size(), c.noms.size());
        const RapportImport &rapport = reponse.import->rapport;
        EXPECT_EQ(rapport.lignes_malformees, c.malformees);
        EXPECT_EQ(rapport.lignes_trop_longues, c.trop_longues);
        EXPECT_EQ(rapport.nb_lignes_nettoyees, c.nettoyees);
    }
}

// Namesakes told apart by their licences: the mark and role of one never go
// to the other, whether the memory is keyed by licence or, written before,
// by name; every line that leaves is listed with its licence and counted,
// a namesake who stayed hiding none, and a player typed with a committee and
// no licence is said to leave and why.
TEST_F(ImportFederationTest, marksFollowTheLicenceAndEveryDepartedLineIsCounted)
{
    const auto ligne = ligne_marquee;
    const lineAdherent almeida_coche = ligne("D'ALMEIDA|JEAN-PIERRE|08400101|084|T|✓");
    const lineAdherent vincent_coche = ligne("VINCENT|NATHALIE|08400103|084|T|✓");
    const banque_adherents avant{ligne("D'ALMEIDA|JEAN-PIERRE|08400102|084||"), almeida_coche,
                                 ligne("VINCENT|NATHALIE|08400104|084||"), vincent_coche,
                                 ligne("BERNARD|JÉRÔME|08400105|084||"), ligne("MÜLLER|ANAÏS||084||"),
                                 ligne("SANS|COMITE|||P|✓")};
    // The export: both D'ALMEIDA, one VINCENT who stayed and a new namesake.
    QByteArray csv = "LICENCE,NOM,PRENOM,NAISSANCE,SEXE,CAT,COMITE,CLUB,NOMCLUB,NAT,ANNEEREPRISE\r\n";
    for (const char *rangee : {"08400101,D'ALMEIDA,JEAN-PIERRE,17/12/1981", "08400102,D'ALMEIDA,JEAN-PIERRE,01/01/1960",
                               "08400103,VINCENT,NATHALIE,02/02/1970", "08400106,VINCENT,NATHALIE,03/03/1990"})
        csv += QByteArray(rangee) + ",F,SEN,084,0042,PÉTANQUE CARPENTRAS,FRA,2025\r\n";
    archive({{"BaseFFPJP.csv", csv}});

    dico_adherents par_nom; // as marks were kept before they carried licences
    for (const lineAdherent &l : {almeida_coche, vincent_coche, avant.last()})
        par_nom.insert(cle_nom_prenom_nette(l), l);
    for (const dico_adherents &memoire : {dico_nomprenom_coche(avant), par_nom}) {
        enregistre_bk_locale(avant);
        enregistre_dico_nomprenom_coche(memoire);
        const auto reponse = importe();
        ASSERT_EQ(reponse.suite, RecupDonneesGC::ReponseClub::Importe);
        QStringList marques;
        for (const lineAdherent &l : lecture_bk_locale())
            marques.append(l.valeur(champ_adherent::Licence) + ":" + l.valeur(champ_adherent::TouP)
                           + l.valeur(champ_adherent::Imprim_licence));
        EXPECT_EQ(marques, QStringList({"08400102:", "08400101:T✓", ":P✓", "08400103:T✓", "08400106:"}));

        const RapportImport &rapport = reponse.import->rapport;
        EXPECT_EQ(rapport.joueurs_partis, QStringList({"VINCENT NATHALIE (08400104)", "BERNARD JÉRÔME (08400105)",
                                                       "MÜLLER ANAÏS (sans licence)"}));
        EXPECT_EQ(rapport.nb_saisis_sans_licence, 1);
        EXPECT_THAT(rapport.message().toStdString(),
                    ::testing::HasSubstr("3 joueurs de l'ancienne banque locale n'y sont plus :\n"
                                         "VINCENT NATHALIE (08400104), BERNARD JÉRÔME (08400105), "
                                         "MÜLLER ANAÏS (sans licence)\n"
                                         "1 d'entre eux avait été saisi avec un N° Comité mais sans licence :\n"));
    }
}

// A bank of an earlier build where two lines hold one licence: the import
// gives each holder back his own marks, never the other's, never none.
TEST_F(ImportFederationTest, aLicenceHeldByTwoLinesMovesAndDropsNoMark)
{
    const banque_adherents avant{ligne_marquee("DUPONT|JEAN|08400102|084|T|✓"), ligne_marquee("DOUBLE|LUC|08400102|||"),
                                 ligne_marquee("VINCENT|NATHALIE|08400103||P|")};
    enregistre_bk_locale(avant);
    enregistre_dico_nomprenom_coche(dico_nomprenom_coche(avant));
    archive({{"BaseFFPJP.csv", "LICENCE,NOM,PRENOM,NAISSANCE,SEXE,CAT,COMITE,CLUB,NOMCLUB,NAT,ANNEEREPRISE\r\n"
                               "08400102,DUPONT,JEAN,01/01/1960,M,SEN,084,0042,PÉTANQUE CARPENTRAS,FRA,2025\r\n"}});
    ASSERT_EQ(importe().suite, RecupDonneesGC::ReponseClub::Importe);
    QStringList marques;
    for (const lineAdherent &l : lecture_bk_locale())
        marques.append(cle_nom_prenom(l) + ":" + l.valeur(champ_adherent::TouP) + l.valeur(champ_adherent::Imprim_licence));
    EXPECT_EQ(marques, QStringList({"DOUBLE LUC:", "DUPONT JEAN:T✓", "VINCENT NATHALIE:P"}));
}

// A newcomer whom the export gives a licence a marked player holds, or held
// on a line kept beside the export, starts with no role and no card mark, and
// is on the next card sheet; the holder keeps his marks, and a player typed
// without a licence takes his own back by his name once imported with one.
// A licence that holds one player before and after is he, whatever spelling
// the federation corrected (a letter, a married name, a second first name),
// when both are born the same day or one of them has no birth date: he keeps
// his marks and does not leave. Another person given his licence (born
// another day) takes none of them and he is named as gone. Of a licence
// several hold before or after, the one who left is named, the one of a new
// spelling takes none of the marks unless born the day of the one player who
// left that he may be, and a player that a new line under his licence may be
// is said to be uncertain, not gone; where birth dates tell him from one of
// them, that one only. Whether the memory is the stored one
// or made again from the bank by the window's import.
TEST_F(ImportFederationTest, aNewcomerUnderAMarkedPlayersLicenceTakesNoneOfHisMarks)
{
    const auto ligne = ligne_marquee;
    const struct
    {
        const char *cas;
        banque_adherents avant;
        const char *rangees; // licence, name, first name, birth date and sex of each row
        const char *marques; // each player of the new bank with his role and mark
        const char *cartes;  // the players of the next card sheet
        const char *partis;
        const char *incertains; // the players the report cannot tell gone or there
    } cas[] = {
        {"newcomers beside a marked player",
         {ligne("FLEURY|GAËTAN|31000005|084|T|✓"), ligne("PAGÈS|THÉO|31000007||P|✓"), ligne("ROUX|ANNE||084|T|✓")},
         "31000005,FLEURY,GAËTAN,01/01/1960,M;31000005,FLEURY,INÈS,02/02/1990,F;31000007,PAGÈS,LOU,03/03/2000,F;"
         "31000009,ROUX,ANNE,04/04/1970,F",
         "FLEURY GAËTAN:T✓, FLEURY INÈS:, PAGÈS LOU:, PAGÈS THÉO:P✓, ROUX ANNE:T✓", "FLEURY INÈS, PAGÈS LOU",
         "ROUX ANNE (sans licence)", ""},
        {"spellings the federation corrected",
         {ligne("DUPOND|JEAN|07500001|084|T|✓"), ligne("MARTIN|MARIE|07500002|084|P|✓"),
          ligne("DUPOND|PAUL|07500004|084|T|-")},
         "07500001,DUPONT,JEAN,01/01/1960,M;07500002,MARTIN EP. DURAND,MARIE,02/02/1970,F;"
         "07500004,DUPOND,PAUL PIERRE,03/03/1980,M",
         "DUPOND PAUL PIERRE:T-, DUPONT JEAN:T✓, MARTIN EP. DURAND MARIE:P✓", "", "", ""},
        {"spellings corrected, a birth date on one side only or written otherwise",
         {ligne("DUPOND|JEAN|07500001|084|T|✓|"), ligne("DUPOND|RENÉ|07500002|084|P|✓|02/02/1940"),
          ligne("MARTIN|ANNE|07500004|084|T|-|03/03/1980")},
         "07500001,DUPONT,JEAN,01/01/1950,M;07500002,DUPONT,RENÉ,,M;07500004,MARTIN,ANNIE,03-03-1980,F",
         "DUPONT JEAN:T✓, DUPONT RENÉ:P✓, MARTIN ANNIE:T-", "", "", ""},
        {"another person given a marked player's licence",
         {ligne("DUPOND|JEAN|07500010|084|T|✓|01/01/1950")}, "07500010,BLANC,PAUL,01/01/1995,M", "BLANC PAUL:",
         "BLANC PAUL", "DUPOND JEAN (07500010)", ""},
        {"the one of two sharing a licence who left",
         {ligne("HAMON|YANN|07500003|084|T|✓"), ligne("HAMON|YANN II|07500003|084||")},
         "07500003,HAMON,YANN II,01/01/2000,M", "HAMON YANN II:", "HAMON YANN II", "HAMON YANN (07500003)", ""},
        {"a new spelling under a licence two held",
         {ligne("BLANC|LUC|07500005|084|T|✓"), ligne("BLANC|LUCAS|07500005|084|P|✓")},
         "07500005,BLANCK,LUC,01/01/1960,M;07500005,BLANC,LUCAS,01/01/1990,M", "BLANC LUCAS:P✓, BLANCK LUC:",
         "BLANCK LUC", "", "BLANC LUC (07500005)"},
        {"a new spelling under a licence two held, born another day",
         {ligne("BLANC|LUC|07500005|084|T|✓|01/01/1950"), ligne("BLANC|LUCAS|07500005|084|P|✓")},
         "07500005,BLANCK,LUC,01/01/1960,M;07500005,BLANC,LUCAS,01/01/1990,M", "BLANC LUCAS:P✓, BLANCK LUC:",
         "BLANCK LUC", "BLANC LUC (07500005)", ""},
        {"a player whose licence two new names hold",
         {ligne("DUPOND|LUC|07500006|084|T|✓")}, "07500006,DUPONT,LUC,01/01/1960,M;07500006,DUPONT,LÉA,01/01/1990,F",
         "DUPONT LÉA:, DUPONT LUC:", "DUPONT LÉA, DUPONT LUC", "", "DUPOND LUC (07500006)"},
        {"a couple sharing a licence, one gone and the other's spelling corrected",
         {ligne("DUPOND|JEAN|07500007|084|T|✓"), ligne("DUPOND|MARIE|07500007|084|P|✓")},
         "07500007,DUPONT,MARIE,02/02/1952,F", "DUPONT MARIE:", "DUPONT MARIE", "",
         "DUPOND JEAN (07500007), DUPOND MARIE (07500007)"},
        {"that couple with their birth dates",
         {ligne("DUPOND|JEAN|07500007|084|T|✓|01/01/1950"), ligne("DUPOND|MARIE|07500007|084|P|✓|02/02/1952")},
         "07500007,DUPONT,MARIE,02/02/1952,F", "DUPONT MARIE:P✓", "", "DUPOND JEAN (07500007)", ""},
        {"that couple, the one gone without a birth date",
         {ligne("DUPOND|JEAN|07500007|084|T|✓"), ligne("DUPOND|MARIE|07500007|084|P|✓|02/02/1952")},
         "07500007,DUPONT,MARIE,02/02/1952,F", "DUPONT MARIE:", "DUPONT MARIE", "",
         "DUPOND JEAN (07500007), DUPOND MARIE (07500007)"},
        {"spellings corrected, the same day written in another form",
         {ligne("DUPOND|JEAN|07500001|084|T|✓|01/01/1950"), ligne("DUPOND|RENÉ|07500002|084|P|✓|02/02/1940"),
          ligne("MARTIN|ANNE|07500004|084|T|-|03/03/1980")},
         "07500001,DUPONT,JEAN,1950-01-01,M;07500002,DUPONT,RENÉ,2/2/1940,M;07500004,MARTIN,ANNIE,03.03.1980,F",
         "DUPONT JEAN:T✓, DUPONT RENÉ:P✓, MARTIN ANNIE:T-", "", "", ""},
        {"a spelling corrected, the birth date typed unknown as zeros",
         {ligne("DUPOND|JEAN|07500001|084|T|✓|00/00/0000")}, "07500001,DUPONT,JEAN,01/01/1960,M", "DUPONT JEAN:T✓",
         "", "", ""},
        {"two new names under a player's licence, one of them and he of unknown birth dates",
         {ligne("DUPOND|LUC|07500006|084|T|✓|00/00/0000")},
         "07500006,DUPONT,LUC,00000000,M;07500006,DUPONT,LÉA,01/01/1990,F", "DUPONT LÉA:, DUPONT LUC:",
         "DUPONT LÉA, DUPONT LUC", "", "DUPOND LUC (07500006)"},
        {"another person born the day of the one of two sharing a licence who left",
         {ligne("HAMON|YANN|07500003|084|T|✓|01/01/1950"), ligne("HAMON|ANNE|07500003|084|P|✓")},
         "07500003,HAMON,ANNE,05/05/1955,F;07500003,BLANC,PAUL,01/01/1950,M", "BLANC PAUL:, HAMON ANNE:P✓",
         "BLANC PAUL", "", "HAMON YANN (07500003)"},
        {"two new names under a player's licence, one born his day",
         {ligne("DUPOND|LUC|07500006|084|T|✓|01/01/1960")},
         "07500006,DUPONT,LUC,01/01/1960,M;07500006,DUPONT,LÉA,01/01/1990,F", "DUPONT LÉA:, DUPONT LUC:T✓",
         "DUPONT LÉA", "", ""},
    };
    for (const auto &c : cas) {
        QByteArray csv = "LICENCE,NOM,PRENOM,NAISSANCE,SEXE,CAT,COMITE,CLUB,NOMCLUB,NAT,ANNEEREPRISE\r\n";
        for (const QByteArray &rangee : QByteArray(c.rangees).split(';'))
            csv += rangee + ",SEN,084,0042,PÉTANQUE CARPENTRAS,FRA,2025\r\n";
        archive({{"BaseFFPJP.csv", csv}});
        for (const bool memoire_de_la_banque : {false, true}) {
            SCOPED_TRACE(std::string(c.cas) + (memoire_de_la_banque ? ", memory of the bank" : ", stored memory"));
            enregistre_bk_locale(c.avant);
            enregistre_dico_nomprenom_coche(memoire_de_la_banque ? dico_adherents() : dico_nomprenom_coche(c.avant));
            RecupDonneesGC recup(programme, [] { return true; });
            recup.fixe_annee_courante(2025);
            recup.fixe_coches_de_la_banque(memoire_de_la_banque);
            ASSERT_TRUE(recup.cmd_allumage_tableau_recup_donneesGC().ouvert());
            const auto reponse = recup.Return_entry_num_club("084", "0042");
            ASSERT_EQ(reponse.suite, RecupDonneesGC::ReponseClub::Importe);

            const banque_adherents apres = lecture_bk_locale();
            QStringList marques;
            for (const lineAdherent &l : apres)
                marques.append(cle_nom_prenom(l) + ":" + l.valeur(champ_adherent::TouP)
                               + l.valeur(champ_adherent::Imprim_licence));
            EXPECT_EQ(marques.join(", ").toStdString(), c.marques);
            QStringList cartes;
            for (const planche_licences::Carte &carte : cartes_membre::cartes_a_imprimer(apres))
                cartes.append(carte.qr);
            EXPECT_EQ(cartes.join(", ").toStdString(), c.cartes);
            EXPECT_EQ(reponse.import->rapport.joueurs_partis.join(", ").toStdString(), c.partis);
            EXPECT_EQ(reponse.import->rapport.joueurs_incertains.join(", ").toStdString(), c.incertains);
            if (*c.incertains) {
                EXPECT_THAT(reponse.import->rapport.message().toStdString(),
                            ::testing::HasSubstr(std::string("coche de carte : ") + c.incertains + "."));
            }
        }
    }
}

// A player's rows merged into a club without a name, or his one row that
// gives his club without its name, take its name from the federation's club
// list read with the export (its numbers completed with zeros, in
// capitals); a club the list does not have keeps the name the banks gave
// him for it (his local line, else the licence lookup, else the federal bank
// when the lookup cannot be read), in both banks; one they named for another
// club is left empty, and the report says so.
TEST_F(ImportFederationTest, aMergedClubWithoutANameTakesItFromTheFederationsClubList)
{
    ecritFichier("Gestion_Concours/Base.club", "0130099/PETANQUE NEUVE\r\n0840042/La Boule du Sud\r\n");
    const auto csv = [](const char *rangees) {
        return export_de_rangees(rangees, "13000020,MOREAU,JEAN,01/01/1960,M,SEN,");
    };
    const struct
    {
        const char *rangees; // the player's rows from committee to club name, oldest first
        const char *avant;   // his row of the import before, if any
        bool locale;         // that import left him in the local bank
        const char *club;    // his line's committee, club and club name
        bool dit = false;    // the report says his line has no club name
        bool table_abimee = false; // the lookup the import replaces does not decode
    } cas[] = {
        {"013,0099,PETANQUE NEUVE;084,0042,", "", false, "084/0042/LA BOULE DU SUD"},
        {"084,42,;084,0042,", "", false, "084/0042/LA BOULE DU SUD"},
        {"013,0099,PETANQUE NEUVE;084,0077,", "", false, "084/0077/"},
        {"084,0042,", "", false, "084/0042/LA BOULE DU SUD"},
        {"064,0077,", "064,0077,Boule d'Antan", true, "064/0077/BOULE D'ANTAN"},
        {"064,0077,", "64,77,BOULE D'ANTAN", false, "064/0077/BOULE D'ANTAN"},
        {"013,0099,PETANQUE NEUVE;064,0077,", "064,0077,BOULE D'ANTAN", true, "064/0077/BOULE D'ANTAN"},
        {"064,0077,", "013,0099,PETANQUE NEUVE", true, "064/0077/", true},
        {"064,0077,", "64,77,BOULE D'ANTAN", false, "064/0077/BOULE D'ANTAN", false, true},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(std::string(c.rangees) + " after " + c.avant);
        enregistre_bk_locale({});
        ASSERT_TRUE(QFile::remove(chemin_dicoLicence_lineGC()) || !QFile::exists(chemin_dicoLicence_lineGC()));
        if (*c.avant) {
            archive({{"BaseFFPJP.csv", csv(c.avant)}});
            ASSERT_EQ(importe().suite, RecupDonneesGC::ReponseClub::Importe);
            enregistre_bk_locale(c.locale ? banque_adherents{lecture_dicoLicence_lineGC().value("13000020")}
                                          : banque_adherents{});
            if (c.table_abimee) {
                QFile table(chemin_dicoLicence_lineGC());
                ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
                table.write("pas une table");
            }
        }
        archive({{"BaseFFPJP.csv", csv(c.rangees)}});
        const auto reponse = importe();
        ASSERT_EQ(reponse.suite, RecupDonneesGC::ReponseClub::Importe);
        const auto club_de = [](const lineAdherent &l) {
            return (l.valeur(champ_adherent::Num_comite) + "/" + l.valeur(champ_adherent::Num_club) + "/"
                    + l.valeur(champ_adherent::Nom_Club))
                .toStdString();
        };
        const banque_adherents federale = lecture_bk_federale();
        ASSERT_EQ(federale.size(), 1);
        EXPECT_EQ(club_de(federale.first()), c.club);
        EXPECT_EQ(club_de(lecture_dicoLicence_lineGC().value("13000020")), c.club);
        if (std::string_view(c.club).starts_with("084/0042/") || (c.locale && !c.dit)) {
            ASSERT_EQ(lecture_bk_locale().size(), 1);
            EXPECT_EQ(club_de(lecture_bk_locale().first()), c.club);
        }
        const std::string dit = "1 joueur n'a plus de nom de club : le fichier des licenciés ne donne pas celui de son "
                                "club, ni la liste des clubs de la fédération : licence 13000020 (MOREAU JEAN).";
        if (c.dit) {
            EXPECT_THAT(reponse.import->rapport.message().toStdString(), ::testing::HasSubstr(dit));
        } else {
            EXPECT_THAT(reponse.import->rapport.message().toStdString(), ::testing::Not(::testing::HasSubstr("nom de club")));
        }
    }
}

// The licence lookup the import replaces cannot be read: the report says
// so, naming the file, and the federal bank, which holds the same lines,
// gives the club names in its place. Only a player who had a club name and
// has none now is said to have lost it, never a newcomer who had none; when
// the federal bank cannot be read either, both files are named and nobody
// is said to have lost what the import cannot know.
TEST_F(ImportFederationTest, anUnreadableLicenceLookupIsSaidAndOnlyTheClubNamesLostAreCounted)
{
    const auto csv = [](const char *rangees) { return export_de_rangees(rangees); };
    const auto abime = [](const QString &chemin) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("pas une banque");
    };
    const QString table = nom_visible(chemin_dicoLicence_lineGC());
    const QString federale = nom_visible(chemin_bk_federale());
    const struct
    {
        bool federale_abimee;
        const char *clubs; // the federal bank's clubs after the import
        QString dit;       // what the report says of the club names
    } cas[] = {
        {false, "064/0077/BOULE D'ANTAN, 064/0079/, 065/0001/, 065/0002/",
         "La recherche par licence (fichier " + table
             + ") n'a pas pu être lue : les noms de club qu'elle donnait ont été cherchés dans la banque fédérale.\n"
                                 "1 joueur n'a plus de nom de club : le fichier des licenciés ne donne pas celui de "
                                 "son club, ni la liste des clubs de la fédération : licence 06400002 (AILLEURS LEA)."},
        {true, "064/0077/, 064/0079/, 065/0001/, 065/0002/",
         "La recherche par licence (fichier " + table + ") et la banque fédérale (fichier " + federale
             + ") n'ont pas pu être lues : les noms de club qu'elles donnaient aux joueurs dont le fichier des "
               "licenciés ne donne pas celui du club n'ont pas pu être repris."},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.federale_abimee ? "federal bank unreadable too" : "licence lookup unreadable");
        archive({{"BaseFFPJP.csv", csv("06400001,LOIN,PAUL,01/01/1950,M,SEN,064,0077,BOULE D'ANTAN;"
                                       "06400002,AILLEURS,LEA,02/02/1960,F,SEN,064,0078,BOULE D'AVANT")}});
        ASSERT_EQ(importe().suite, RecupDonneesGC::ReponseClub::Importe);
        abime(chemin_dicoLicence_lineGC());
        if (c.federale_abimee)
            abime(chemin_bk_federale());
        // One named before keeps his club, one moved to a club without a
        // name loses his; two newcomers never had one.
        archive({{"BaseFFPJP.csv", csv("06400001,LOIN,PAUL,01/01/1950,M,SEN,064,0077,;"
                                       "06400002,AILLEURS,LEA,02/02/1960,F,SEN,064,0079,;"
                                       "06500001,NOUVEAU,JEAN,03/03/1970,M,SEN,065,0001,;"
                                       "06500002,NOUVELLE,ANNE,04/04/1980,F,SEN,065,0002,")}});
        const auto reponse = importe();
        ASSERT_EQ(reponse.suite, RecupDonneesGC::ReponseClub::Importe);
        QStringList clubs;
        for (const lineAdherent &l : lecture_bk_federale())
            clubs.append(l.valeur(champ_adherent::Num_comite) + "/" + l.valeur(champ_adherent::Num_club) + "/"
                         + l.valeur(champ_adherent::Nom_Club));
        clubs.sort();
        EXPECT_EQ(clubs.join(", ").toStdString(), c.clubs);
        EXPECT_EQ(reponse.import->rapport.message().toStdString(), c.dit.toStdString());
    }
}

// Whatever the import writes holds one line for each player: the licence
// lookup gives the registration the line both banks hold, for every player
// rebuilt (his rows merged, his club named by the club list, or by the
// lookup the import replaces), not the first alone, and the name indexes are
// those of their banks. The same export imported again changes none of
// these files and loses no club name.
TEST_F(ImportFederationTest, theLicenceLookupHoldsEveryPlayersLineAsBothBanksDo)
{
    ecritFichier("Gestion_Concours/Base.club", "0130042/AMICALE BOULISTE\r\n0840042/PETANQUE CARPENTRAS\r\n");
    const auto csv = [](const char *rangees) { return export_de_rangees(rangees); };
    // Before: the player of a club the list does not have, named by his row.
    archive({{"BaseFFPJP.csv", csv("06400001,LOIN,PAUL,01/01/1950,M,SEN,064,0077,BOULE D'ANTAN")}});
    ASSERT_EQ(importe("013", "0042").suite, RecupDonneesGC::ReponseClub::Importe);
    enregistre_bk_locale({});

    // Two players each on two rows that split their club, one whose row
    // gives his club without its name, the player named before without it
    // now, between players given whole.
    archive({{"BaseFFPJP.csv",
              csv("01300001,ARNAUD,LUC,01/01/1960,M,SEN,013,,;01300002,BLANC,EVE,02/02/1970,F,SEN,013,,;"
                  "01300009,AUTRE,JEAN,03/03/1980,M,SEN,013,0042,AMICALE BOULISTE;"
                  "01300001,ARNAUD,LUC,,,SEN,,0042,AMICALE BOULISTE;01300002,BLANC,EVE,,,SEN,,0042,AMICALE BOULISTE;"
                  "01300003,CARON,ANNE,04/04/1990,F,SEN,013,0042,;06400001,LOIN,PAUL,01/01/1950,M,SEN,064,0077,;"
                  "08400001,ZOLA,EMILE,05/05/1955,M,SEN,084,0042,PETANQUE CARPENTRAS")}});
    const auto valeurs = [](const lineAdherent &l) {
        QStringList v;
        for (const int champ : {champ_adherent::nom, champ_adherent::prenom, champ_adherent::Naissance,
                                champ_adherent::Sexe, champ_adherent::Nom_Club, champ_adherent::Licence,
                                champ_adherent::Num_comite, champ_adherent::Num_club, champ_adherent::Reprise})
            v.append(l.valeur(champ));
        return v.join(u'|').toStdString();
    };
    const auto fichiers = [] {
        QMap<QString, QByteArray> f{{"federale", contenuFichier(chemin_bk_federale())},
                                    {"locale", contenuFichier(chemin_bk_locale())},
                                    {"licences", contenuFichier(chemin_dicoLicence_lineGC())}};
        for (const QString &bk : banques_avec_index())
            for (const auto &[chemin, contenu] : fichiers_sous(dossier_index(bk)).asKeyValueRange())
                f.insert(bk + "/" + chemin, contenu);
        return f;
    };
    QMap<QString, QByteArray> premiers;
    for (const bool encore : {false, true}) {
        SCOPED_TRACE(encore ? "imported again" : "imported");
        const auto reponse = importe("013", "0042");
        ASSERT_EQ(reponse.suite, RecupDonneesGC::ReponseClub::Importe);
        EXPECT_THAT(reponse.import->rapport.message().toStdString(), ::testing::Not(::testing::HasSubstr("nom de club")));
        const banque_adherents federale = lecture_bk_federale();
        const banque_adherents locale = lecture_bk_locale();
        const dico_adherents licences = lecture_dicoLicence_lineGC();
        EXPECT_EQ(licences.size(), federale.size());
        QStringList clubs;
        for (const lineAdherent &ligne : federale) {
            const QString licence = ligne.valeur(champ_adherent::Licence);
            EXPECT_EQ(texte_de_ligne(licences.value(licence)).toStdString(), texte_de_ligne(ligne).toStdString());
            clubs.append(licence + ":" + ligne.valeur(champ_adherent::Num_comite) + "/"
                         + ligne.valeur(champ_adherent::Num_club) + "/" + ligne.valeur(champ_adherent::Nom_Club));
        }
        EXPECT_EQ(clubs.join(", ").toStdString(),
                  "01300001:013/0042/AMICALE BOULISTE, 01300009:013/0042/AMICALE BOULISTE, "
                  "01300002:013/0042/AMICALE BOULISTE, 01300003:013/0042/AMICALE BOULISTE, "
                  "06400001:064/0077/BOULE D'ANTAN, 08400001:084/0042/PETANQUE CARPENTRAS");
        ASSERT_EQ(locale.size(), 4);
        for (const lineAdherent &ligne : locale)
            EXPECT_EQ(valeurs(licences.value(ligne.valeur(champ_adherent::Licence))), valeurs(ligne));
        for (const QString &bk : {QStringLiteral("federale"), QStringLiteral("locale")})
            for (const auto &[chemin, contenu] : fichiers_bd_noms_alpha(bk, bk == "federale" ? federale : locale))
                EXPECT_EQ(QFile::exists(chemin) ? contenuFichier(chemin) : QByteArray(), contenu) << qPrintable(chemin);
        if (encore) {
            EXPECT_EQ(fichiers(), premiers);
        }
        premiers = fichiers();
    }
}

// The bank window's import makes the card-mark memory again from the bank as
// it stands, inside its own change: marks come from the bank, not from a
// memory left stale; an import that fails leaves the memory as it was; the
// one that succeeds writes the memory of the bank it replaced and the name
// lookup of the new one.
TEST_F(ImportFederationTest, theWindowsImportWritesTheMarkMemoryOfTheBankWithItsFiles)
{
    const banque_adherents avant{ligne_marquee("DUPONT|JEAN|08400102|084|T|✓"),
                                 ligne_marquee("VINCENT|NATHALIE|08400103|084|P|")};
    enregistre_bk_locale(avant);
    enregistre_dico_nomprenom_coche(dico_nomprenom_coche(
        {ligne_marquee("DUPONT|JEAN|08400102|084|P|-"), ligne_marquee("VINCENT|NATHALIE|08400103|084|T|✓")}));
    const QByteArray memoire_perimee = contenuFichier(chemin_dico_nomprenom_coche());
    const QByteArray entete = "LICENCE,NOM,PRENOM,NAISSANCE,SEXE,CAT,COMITE,CLUB,NOMCLUB,NAT,ANNEEREPRISE\r\n";
    const auto importe_de_la_fenetre = [this](const QByteArray &csv) {
        archive({{"BaseFFPJP.csv", csv}});
        RecupDonneesGC recup(programme, [] { return true; });
        recup.fixe_annee_courante(2025);
        recup.fixe_coches_de_la_banque(true);
        EXPECT_TRUE(recup.cmd_allumage_tableau_recup_donneesGC().ouvert());
        return recup.Return_entry_num_club("084", "0042");
    };

    // Only licensees of past years: refused, nothing written.
    EXPECT_THROW(importe_de_la_fenetre(entete + "08400102,DUPONT,JEAN,01/01/1960,M,SEN,084,0042,C,FRA,2020\r\n"),
                 CarreauError);
    EXPECT_EQ(contenuFichier(chemin_dico_nomprenom_coche()), memoire_perimee);
    EXPECT_EQ(lecture_bk_locale(), avant);

    const auto reponse =
        importe_de_la_fenetre(entete + "08400102,DUPONT,JEAN,01/01/1960,M,SEN,084,0042,C,FRA,2025\r\n"
                                       "08400103,VINCENT,NATHALIE,02/02/1970,F,SEN,084,0042,C,FRA,2025\r\n");
    ASSERT_EQ(reponse.suite, RecupDonneesGC::ReponseClub::Importe);
    QStringList marques;
    for (const lineAdherent &l : lecture_bk_locale())
        marques.append(cle_nom_prenom(l) + ":" + l.valeur(champ_adherent::TouP) + l.valeur(champ_adherent::Imprim_licence));
    EXPECT_EQ(marques, QStringList({"DUPONT JEAN:T✓", "VINCENT NATHALIE:P"}));
    EXPECT_EQ(texte_de_dico(lecture_dico_nomprenom_coche()), texte_de_dico(dico_nomprenom_coche(avant)));
    EXPECT_EQ(contenuFichier(chemin_dico_nom_prenom__lineIns_bk_locale()),
              fichier_dico_nom_prenom__lineIns_bk_locale(lecture_bk_locale()));
}

// A licence of the export without its leading zero or in full-width digits
// is stored and looked up in its one form.
TEST_F(ImportFederationTest, aLicenceOfTheExportIsStoredInItsOneForm)
{
    archive({{"BaseFFPJP.csv", "LICENCE,NOM,PRENOM,NAISSANCE,SEXE,CAT,COMITE,CLUB,NOMCLUB,NAT,ANNEEREPRISE\r\n"
                               "8400102,DUPONT,JEAN,01/01/1960,M,SEN,084,0042,PÉTANQUE CARPENTRAS,FRA,2025\r\n"
                               "０８４００１０３,MARTIN,PAUL,01/01/1960,M,SEN,084,0042,PÉTANQUE CARPENTRAS,FRA,2025\r\n"
                               "08400104,DURAND,LUC,01/01/1960,M,SEN,084,0042,PÉTANQUE CARPENTRAS,FRA,2025\r\n"}});
    ASSERT_EQ(importe().suite, RecupDonneesGC::ReponseClub::Importe);
    QStringList licences;
    for (const lineAdherent &l : lecture_bk_federale())
        licences.append(l.valeur(champ_adherent::Licence));
    licences.sort();
    EXPECT_EQ(licences, QStringList({"08400102", "08400103", "08400104"}));
    QStringList cles = lecture_dicoLicence_lineGC().keys();
    cles.sort();
    EXPECT_EQ(cles, licences);
}

// An export saved as Unicode text keeps every letter, in either byte order.
TEST_F(ImportFederationTest, aUtf16ExportWithItsByteOrderMarkKeepsEveryLetter)
{
    const QString texte = QStringLiteral("LICENCE,NOM,PRENOM,DATENAISSANCE,SEXE,CATEGORIE,COMITE,NUMCLUB,NOMCLUB,PAYS,ANNEEREPRISE\r\n"
                                         "08400100,Œuvre,Ćirić,01/01/2000,M,SEN,084,0042,PÉTANQUE ŁÓDŹ,FRA,2025\r\n"
                                         "08400101,\"Жуков, Ли\",Дмитрий,02/02/1990,M,SEN,084,0042,C,FRA,2025\n"
                                         "08400102,Ωmega,Αθηνα,03/03/1980,F,SEN,013,0001,C,FRA,2025");
    for (const bool petit_boutiste : {true, false}) {
        SCOPED_TRACE(petit_boutiste);
        archive({{"BaseFFPJP.csv", utf16(texte, petit_boutiste)}});
        const auto reponse = importe();
        ASSERT_EQ(reponse.suite, RecupDonneesGC::ReponseClub::Importe);
        QStringList noms;
        for (const lineAdherent &ligne : lecture_bk_federale())
            noms.append(cle_nom_prenom(ligne) + " / " + ligne.valeur(champ_adherent::Nom_Club));
        EXPECT_EQ(noms, QStringList({"ŒUVRE ĆIRIĆ / PÉTANQUE ŁÓDŹ", "ΩMEGA ΑΘΗΝΑ / C", "ЖУКОВ, ЛИ ДМИТРИЙ / C"}));
        // The name index offers them with every letter.
        const QList<QStringList> offerts = IndexNoms("federale").cherche("ŒUVRE Ć");
        ASSERT_EQ(offerts.size(), 1);
        EXPECT_EQ(offerts.first().at(champ_index::nom_prenom), "ŒUVRE ĆIRIĆ");
        EXPECT_EQ(offerts.first().at(champ_index::Nom_Club), "PÉTANQUE ŁÓDŹ");
        EXPECT_EQ(reponse.import->rapport.nb_lignes_nettoyees, 0);
        EXPECT_EQ(reponse.import->rapport.nb_lignes_incompletes, 0);
    }
}

// An export larger than a club's, made here: the import holds little more
// than the rows it keeps (never a reserve in proportion to the whole file),
// and memory running out midway, wherever, is a refusal that leaves every
// file as it was.
TEST_F(ImportFederationTest, aLargeExportImportsInBoundedMemoryAndRunningOutOfMemoryChangesNothing)
{
    QByteArray csv = "LICENCE,NOM,PRENOM,DATENAISSANCE,SEXE,CATEGORIE,COMITE,NUMCLUB,NOMCLUB,PAYS,ANNEEREPRISE\r\n";
    for (int i = 0; i < 40000; ++i)
        csv += QByteArray::number(10000000 + i) + ",NOM" + QByteArray::number(i % 977) + ",PRENOM,01/01/2000,M,SEN,"
               + (i % 50 == 0 ? "084" : "013") + ",0042,PETANQUE CLUB DE QUELQUE PART,FRA,2025\r\n";
    archive({{"BaseFFPJP.csv", csv}});
    RecupDonneesGC recup(programme, [] { return true; });
    recup.fixe_annee_courante(2025);
    ASSERT_TRUE(recup.cmd_allumage_tableau_recup_donneesGC().ouvert());

    demarre_releve();
    const qint64 depart = memoire_de_depart();
    const auto reponse = recup.Return_entry_num_club("084", "0042");
    ASSERT_EQ(reponse.suite, RecupDonneesGC::ReponseClub::Importe);
    EXPECT_EQ(reponse.import->rapport.nb_licencies, 40000);
    // Its text in UTF-16, the rows' places, their orders, and the writers'
    // buffers.
    EXPECT_LT(memoire_supplementaire_mo(depart), (3 * csv.size()) / (1024 * 1024) + 8);

    const QMap<QString, QByteArray> avant = fichiers_sous(racine());
    for (const int cellule : {1, 11, 22, 55}) {
        SCOPED_TRACE(cellule);
        try {
            recup.Return_entry_num_club("084", "0042", [cellule](int n) {
                if (n == cellule)
                    throw std::bad_alloc();
            });
            ADD_FAILURE() << "not refused";
        } catch (const CarreauError &e) {
            EXPECT_THAT(e.message().toStdString(), ::testing::StartsWith("La mémoire de l'ordinateur ne suffit pas"));
        }
        EXPECT_EQ(fichiers_sous(racine()), avant);
    }
}

// The players that an import takes out of the local bank are named, and the
// message says it along with the lines left out.
TEST(RapportImport, messageCountsEveryLineLeftOutAndNamesThePlayersThatLeft)
{
    RapportImport r;
    EXPECT_EQ(r.message(), "");
    r.nb_lignes_incompletes = 2;
    r.lignes_malformees = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    r.lignes_trop_longues = {7};
    r.nb_lignes_nettoyees = 3;
    for (int i = 1; i <= 62; ++i)
        r.joueurs_partis.append(QStringLiteral("J%1").arg(i));
    const QStringList lignes = r.message().split(u'\n');
    ASSERT_EQ(lignes.size(), 16);
    EXPECT_EQ(lignes.at(0), "2 lignes incomplètes du fichier des licenciés ont été ignorées.");
    EXPECT_EQ(lignes.at(1), "11 lignes mal formées (guillemet non fermé) ont été ignorées : "
                            "lignes 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, ….");
    EXPECT_EQ(lignes.at(2), "1 ligne dont un champ dépasse 100 caractères a été ignorée : ligne 7.");
    EXPECT_EQ(lignes.at(3), "Des caractères de contrôle ont été retirés de 3 lignes.");
    EXPECT_EQ(lignes.at(4), "62 joueurs de l'ancienne banque locale n'y sont plus :");
    EXPECT_EQ(lignes.at(5), "J1, J2, J3, J4, J5, J6");
    EXPECT_EQ(lignes.at(14), "J55, J56, J57, J58, J59, J60");
    EXPECT_EQ(lignes.at(15), "… et 2 autres.");
}

// The players whom a new line under their licence may be are named apart
// from those that left, with what the import did not do for them.
TEST(RapportImport, messageNamesThePlayersTheImportCannotTellFromANewLine)
{
    RapportImport r;
    r.joueurs_incertains = {"DUPOND LUC (07500006)"};
    EXPECT_EQ(r.message(), "1 joueur de l'ancienne banque locale n'est pas reconnu avec certitude : le fichier des "
                           "licenciés donne sa licence à un autre nom et l'import ne peut pas dire si c'est lui, aucune "
                           "ligne ne reprend donc son rôle ni sa coche de carte : DUPOND LUC (07500006).");
    r.joueurs_incertains.append("DUPOND MARIE (07500007)");
    r.joueurs_partis = {"DUPOND JEAN (07500007)"};
    EXPECT_EQ(r.message().split(u'\n'),
              QStringList({"2 joueurs de l'ancienne banque locale ne sont pas reconnus avec certitude : le fichier des "
                           "licenciés donne la licence de chacun à un autre nom et l'import ne peut pas dire si c'est "
                           "lui, aucune ligne ne reprend donc leur rôle ni leur coche de carte : DUPOND LUC (07500006), "
                           "DUPOND MARIE (07500007).",
                           "1 joueur de l'ancienne banque locale n'y est plus :", "DUPOND JEAN (07500007)"}));
}

TEST_F(ImportFederationTest, progressLightsOneCellPerRowThenRefillsByBlocksOfEleven)
{
    for (const int nb_lignes : {5, 200}) {
        QByteArray csv = "LICENCE,NOM,PRENOM,DATENAISSANCE,SEXE,CATEGORIE,COMITE,NUMCLUB,NOMCLUB,PAYS,ANNEEREPRISE\r\n";
        for (int i = 0; i < nb_lignes; ++i)
            csv += QByteArray::number(10000000 + i) + ",NOM,PRENOM,01/01/2000,M,SEN,084,0042,C,FRA,2025\r\n";
        archive({{"BaseFFPJP.csv", csv}});
        QList<int> cases;
        importe("084", "0042", [&cases](int n) { cases.append(n); });

        // 5 rows: one cell each; 200 rows: one cell every 2 rows, up to 90.
        QList<int> prevues;
        for (int n = 1; n <= std::min(nb_lignes, 90); ++n)
            prevues.append(n);
        prevues.append({0, 11, 22, 33, 44, 55, 66});
        EXPECT_EQ(cases, prevues) << nb_lignes;
    }
}

TEST_F(ImportFederationTest, openingRefusalsAndTheEntriesFilledFromTheClubIdentity)
{
    archive({{"BaseFFPJP.csv", export_csv()}});
    int sondages = 0;
    const auto sonde = [&sondages](bool repond) {
        return [&sondages, repond] {
            ++sondages;
            return repond;
        };
    };

    programme.installe = false;
    RecupDonneesGC absent(programme, sonde(true));
    auto ouverture = absent.cmd_allumage_tableau_recup_donneesGC();
    EXPECT_EQ(ouverture.refus, RecupDonneesGC::Refus::GestionConcoursAbsent);
    EXPECT_EQ(ouverture.message, "Gestion Concours doit être installé");
    EXPECT_EQ(sondages, 0);

    // Offline with the club file and the export both there: opened, noted.
    programme.installe = true;
    RecupDonneesGC hors_ligne(programme, sonde(false));
    ouverture = hors_ligne.cmd_allumage_tableau_recup_donneesGC();
    EXPECT_TRUE(ouverture.ouvert());
    EXPECT_EQ(sondages, 1);
    EXPECT_EQ(ouverture.note, textes_recup_donnees::SANS_CONNEXION);

    RecupDonneesGC recup(programme, sonde(true));
    ouverture = recup.cmd_allumage_tableau_recup_donneesGC();
    ASSERT_TRUE(ouverture.ouvert());
    EXPECT_EQ(ouverture.note, QString());
    EXPECT_EQ(recup.entree_num_comite(), "084"); // stored as "84"
    EXPECT_EQ(recup.entree_num_club(), "0042");
    EXPECT_TRUE(recup.focus_sur_club());
    EXPECT_EQ(programme.lancements, 0);

    QFile::remove(chemin_base_club());
    RecupDonneesGC sans_clubs(programme, sonde(true));
    EXPECT_EQ(sans_clubs.cmd_allumage_tableau_recup_donneesGC().refus, RecupDonneesGC::Refus::Illisible);
    // Offline without the club file: refused.
    RecupDonneesGC hors_ligne_sans_clubs(programme, sonde(false));
    ouverture = hors_ligne_sans_clubs.cmd_allumage_tableau_recup_donneesGC();
    EXPECT_EQ(ouverture.refus, RecupDonneesGC::Refus::PasDeConnexion);
    EXPECT_EQ(ouverture.message, "  Une connexion Internet doit être établie  ");
}

TEST_F(ImportFederationTest, returnInTheEntries)
{
    archive({{"BaseFFPJP.csv", export_csv()}});
    RecupDonneesGC recup(programme, [] { return true; });
    ASSERT_TRUE(recup.cmd_allumage_tableau_recup_donneesGC().ouvert());

    using R = RecupDonneesGC::ReponseComite;
    const struct
    {
        const char *tape;
        R::Suite suite;
        const char *texte;
        const char *message;
    } comites[] = {
        {"084", R::FocusClub, "084", ""},
        {"84", R::FocusClub, "084", ""},
        {"999", R::Refuse, "", "Le N° de Comité 999 n'a pa été trouvé"},
        {"99", R::Refuse, "", "Le N° de Comité 099 n'a pa été trouvé"},
        {"8", R::Vide, "", ""},
        {"", R::Vide, "", ""},
    };
    for (const auto &c : comites) {
        const R r = recup.Return_entry_num_comite(c.tape);
        EXPECT_EQ(r.suite, c.suite) << c.tape;
        EXPECT_EQ(r.texte, c.texte) << c.tape;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.tape;
    }

    // The hidden run comes first, whatever the entries hold.
    const auto avant = fichiers_sous(racine());
    auto r = recup.Return_entry_num_club("084", "042");
    EXPECT_EQ(r.suite, RecupDonneesGC::ReponseClub::Rien);
    EXPECT_EQ(programme.lancements, 1);
    r = recup.Return_entry_num_club("84", "0043");
    EXPECT_EQ(r.suite, RecupDonneesGC::ReponseClub::Refuse);
    EXPECT_EQ(r.message, "Le N° de Club 0043 n'a pa été trouvé");
    EXPECT_EQ(programme.lancements, 2);
    EXPECT_EQ(fichiers_sous(racine()), avant);
    recup.fixe_annee_courante(2025);
    r = recup.Return_entry_num_club("84", "0042"); // the committee padded: 0840042
    EXPECT_EQ(r.suite, RecupDonneesGC::ReponseClub::Importe);
    EXPECT_EQ(programme.lancements, 3);
}

TEST_F(ImportFederationTest, menuEntryFollowsTheClubIdentity)
{
    const struct
    {
        QCborValue identite;
        QString entree;
    } cas[] = {
        {QCborArray{"CLUB", "084", "0042"}, "MA BANQUE LOCALE DEPUIS GESTION CONCOURS "},
        {QCborArray{"CLUB", "", "0042"}, "Les identifiants de votre club doivent être reconnus  (Clic) "},
        {QCborArray{"CLUB", "084"}, "Les identifiants de votre club doivent être reconnus  (Clic) "},
        {QCborValue(), "Les identifiants de votre club doivent être reconnus  (Clic) "},
    };
    for (const auto &c : cas) {
        if (c.identite.isUndefined() || c.identite.isNull())
            QFile::remove(identite_club::chemin_identite());
        else
            ValueFile::write(identite_club::chemin_identite(), c.identite);
        EXPECT_EQ(entree_recup_donnees_GC(voir_si_authentifie_a_FFPJP()), c.entree);
    }
    ecritFichier("Donnees_ruvorUZ/list_nom_logo_num_comite_num_club.pickle", "\xff");
    EXPECT_FALSE(voir_si_authentifie_a_FFPJP().complete());

    const QStringList &aide = lignes_aide_recup_donnees();
    EXPECT_EQ(aide.first(), "Récup Données GC");
    EXPECT_EQ(aide.at(AIDE_RECUP_INTERTITRE), " Récup Données EXCEL");
    EXPECT_EQ(aide.last(), "Clic pour fermer");
}

TEST_F(ImportFederationTest, theFederationFolderCountsAsInstalledWithItsTwoFiles)
{
    GestionConcoursCopie gestion;
    EXPECT_FALSE(gestion.est_installe()); // Base.club alone
    archive({{"BaseFFPJP.csv", export_csv()}});
    EXPECT_TRUE(gestion.est_installe());
    QFile::remove(chemin_base_club());
    EXPECT_FALSE(gestion.est_installe());
    gestion.extract_base_lic(); // nothing to start here
}

TEST(SaisieNumero, digitsOnlyAndNotTooLong)
{
    EXPECT_TRUE(saisie_numero_acceptee("", LONGUEUR_NUM_COMITE));
    EXPECT_TRUE(saisie_numero_acceptee("084", LONGUEUR_NUM_COMITE));
    EXPECT_FALSE(saisie_numero_acceptee("0841", LONGUEUR_NUM_COMITE));
    EXPECT_TRUE(saisie_numero_acceptee("0042", LONGUEUR_NUM_CLUB));
    EXPECT_FALSE(saisie_numero_acceptee("00a2", LONGUEUR_NUM_CLUB));
    EXPECT_FALSE(saisie_numero_acceptee("4 2", LONGUEUR_NUM_CLUB));
}

// The players that left, on as many lines of a given width as there are
// lines to fill; those that find no room are counted.
TEST(JoueursPartis, namesFillTheirLinesAndTheOthersAreCounted)
{
    const auto largeur = [](const QString &t) { return int(t.size()); };
    const QStringList noms{"AA", "BBBB", "CC", "DDDDDDDDDDDDDDDDDDDD", "EE", "FF"};
    const struct
    {
        int largeur_max, nb_lignes;
        QStringList lignes;
        int nb_omis;
    } cas[] = {
        {10, 10, {"AA, BBBB", "CC", "DDDDDDDDDDDDDDDDDDDD", "EE, FF"}, 0},
        {10, 2, {"AA, BBBB", "CC"}, 3},
        {100, 1, {"AA, BBBB, CC, DDDDDDDDDDDDDDDDDDDD, EE, FF"}, 0},
        {10, 0, {}, 6},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.largeur_max * 100 + c.nb_lignes);
        const joueurs_partis::Disposition d = joueurs_partis::en_lignes(noms, largeur, c.largeur_max, c.nb_lignes);
        EXPECT_EQ(d.lignes, c.lignes);
        EXPECT_EQ(d.nb_omis, c.nb_omis);
    }
}

TEST_F(ImportFederationTest, theWholeListOfThePlayersThatLeftIsWrittenOneALine)
{
    joueurs_partis::enregistre_liste({QStringLiteral("ŒUVRAY JÉRÔME"), QStringLiteral("DUPUIS ALAIN")});
    EXPECT_EQ(contenuFichier(joueurs_partis::chemin_liste()), QByteArray("ŒUVRAY JÉRÔME\nDUPUIS ALAIN\n"));
    EXPECT_TRUE(joueurs_partis::chemin_liste().startsWith(paths().pdf()));
}

} // namespace fichier_ImportFederationTest
