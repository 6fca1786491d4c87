/*
 * Checks striking out registration lines. A struck line keeps its place, its rank and names are
 * overwritten with '=' in memory and in the store, and its players leave the players' dictionary.
 * Later lines keep their ranks. Also covered: refusal of changes while the dictionary cannot be
 * read, the strike-out keyword and its help text, dropping the line being typed, and the paid
 * mark. The fixture types 18 names through Return_WN so every side file is updated as in the
 * window.
 */
#include "common/Erreur.h"
#include "common/ValueFile.h"
#include "registrations/concours_inscriptions.h"
#include "registrations/radiation.h"
#include "support/RacineTemporaire.h"

#include <QCborMap>
#include <QFile>
#include <QSettings>
#include <memory>
#include <unistd.h>

namespace fichier_RadiationTest {

namespace fi = fichiers_inscriptions;
using namespace champ_inscription;

namespace {

class Radiation : public ConcoursTemporaire
{
protected:
    // Six triplettes typed in the window, so that the side files know them.
    std::unique_ptr<EtatInscriptions> six_triplettes()
    {
        // Turns the seeded-team option on, which the first test's TS mark uses.
        prepare_concours(P, {.tete_de_serie = "oui"});
        auto etat = ouvre_etat(P);
        for (int i = 1; i <= 6; ++i)
            for (const char *suffixe : {"A", "B", "C"})
                etat->Return_WN(QStringLiteral("E%1%2").arg(i).arg(suffixe));
        return etat;
    }
};

TEST_F(Radiation, UneLigneRadieeGardeSaPlace)
{
    auto etat = six_triplettes();
    ASSERT_TRUE(etat->bascule_marque(3, TS).fait);
    const auto r = etat->radier_ligne(3, false);
    ASSERT_TRUE(r.fait) << r.erreur.toStdString();

    // In memory, the fourth name field is empty and the colour stays grey30. In the store, all
    // four name fields hold 25 '='.
    const QString egal(25, '=');
    const QStringList memoire = etat->listT().at(3);
    EXPECT_EQ(memoire.mid(0, 8), (QStringList{"=====", egal, egal, egal, "", "=", "=", "grey30"}));
    const QStringList stockee = lignes_stockees(P).at(3);
    EXPECT_EQ(stockee.mid(0, 7), (QStringList{"=====", egal, egal, egal, egal, "=", "="}));
    // The next line keeps rank 5: nothing is renumbered after a strike-out.
    EXPECT_EQ(lignes_stockees(P).at(4).at(0), "5");
    EXPECT_EQ(etat->nb_inscriptions_valides(), 5);
    // A struck line can be neither struck again nor marked.
    EXPECT_FALSE(etat->radiation_possible(3));
    EXPECT_FALSE(etat->marque_possible(3, MP));
    // E4A, a player of the struck line, leaves the dictionary, while E5A stays.
    const QCborMap joueurs = ValueFile::read(fi::chemin_dico_joueurs(P)).toMap();
    EXPECT_FALSE(joueurs.contains(QStringLiteral("E4A")));
    EXPECT_TRUE(joueurs.contains(QStringLiteral("E5A")));
}

// While the players' dictionary cannot be read (a link loop at its path), a
// strike-out or a name replaced is refused whole with the read error: the
// store and memory stay as the disk holds them. Once it reads again, the same
// changes are made and the names taken out stay out of the dictionary.
TEST_F(Radiation, UnChangementRefuseTantQueLesDictionnairesNeSeLisentPas)
{
    six_triplettes();
    const QString dico = fi::chemin_dico_joueurs(P);
    const QString cote = dico + ".cote";
    // The dictionary is moved aside. A symbolic link pointing to itself takes its path, so any
    // read fails with a link loop.
    ASSERT_TRUE(QFile::rename(dico, cote));
    ASSERT_EQ(::symlink(QFile::encodeName(dico).constData(), QFile::encodeName(dico).constData()), 0);
    // Opened as the window does: it opens, and says what it could not read.
    const ConstructionInscriptions c = construction_inscriptions(P, QString(), 0);
    auto etat = std::make_unique<EtatInscriptions>(P, c.config, QString(), OrigineInscriptions{});
    // Building the state succeeds; only ouverture throws, reporting what could not be read.
    EXPECT_THROW(etat->ouverture(c.etape), CarreauError);
    // Snapshot of the store, compared after the refused changes.
    const QList<QStringList> stockees = lignes_stockees(P);

    const auto r = etat->radier_ligne(3, false);
    EXPECT_FALSE(r.fait);
    EXPECT_TRUE(r.erreur.contains("n'a pas pu être lu")) << r.erreur.toStdString();
    const ResultatSaisie s = etat->Return_WModif(4, 1, "NOUVEAU");
    EXPECT_EQ(s.etat, ResultatSaisie::Echec);
    EXPECT_TRUE(s.message.contains("n'a pas pu être lu")) << s.message.toStdString();
    EXPECT_EQ(lignes_stockees(P), stockees);
    EXPECT_EQ(etat->listT().at(3).at(1), "E4A");
    EXPECT_EQ(etat->listT().at(4).at(1), "E5A");

    // Removes the loop and puts the dictionary back, so the same two changes now succeed.
    ASSERT_EQ(::unlink(QFile::encodeName(dico).constData()), 0);
    ASSERT_TRUE(QFile::rename(cote, dico));
    ASSERT_TRUE(etat->radier_ligne(3, false).fait);
    EXPECT_EQ(etat->Return_WModif(4, 1, "NOUVEAU").etat, ResultatSaisie::Remplace);
    const QCborMap joueurs = ValueFile::read(dico).toMap();
    // E4A, E4B and E4C leave with their struck line, and E5A leaves because NOUVEAU replaced it.
    for (const char *parti : {"E4A", "E4B", "E4C", "E5A"})
        EXPECT_FALSE(joueurs.contains(QString(parti))) << parti;
    for (const char *reste : {"NOUVEAU", "E5B", "E6A"})
        EXPECT_TRUE(joueurs.contains(QString(reste))) << reste;
}

TEST_F(Radiation, LeMotCleRadieDeUnALaLigne)
{
    ASSERT_EQ(radiation::mot_cle(), "ZIZIDUZ");
    // Case and surrounding blanks are ignored, but a prefix of the keyword does not match.
    EXPECT_TRUE(radiation::correspond_mot_cle(" ziziduz ", radiation::mot_cle()));
    EXPECT_FALSE(radiation::correspond_mot_cle("zizi", radiation::mot_cle()));
    // With true, the help text offers to strike everything from rank 1 up to the rank; with false,
    // only that rank.
    EXPECT_EQ(radiation::texte_aide("6", true), "SUPPRIMER 1 À 6");
    EXPECT_EQ(radiation::texte_aide("6", false), "Supprimer le rang 6");
    // A value in carreau.ini replaces the default keyword.
    QSettings(paths().donnees() + "/carreau.ini", QSettings::IniFormat).setValue("inscriptions/mot_cle_radiation", "AUTRE");
    EXPECT_EQ(radiation::mot_cle(), "AUTRE");

    auto etat = six_triplettes();
    ASSERT_TRUE(etat->radier_ligne(1, false).fait);
    ASSERT_TRUE(etat->radier_ligne(3, true).fait);
    QStringList rangs;
    for (const QStringList &l : lignes_stockees(P))
        rangs.append(l.at(0));
    EXPECT_EQ(rangs, (QStringList{"=====", "=====", "=====", "=====", "5", "6"}));
    EXPECT_EQ(etat->nb_inscriptions_valides(), 2);
    EXPECT_EQ(ValueFile::read(fi::chemin_dico_joueurs(P)).toMap().size(), 6);
}

TEST_F(Radiation, AbandonDeLaLigneEnCours)
{
    auto etat = six_triplettes();
    // Two names of a seventh line are typed, then dropped before it is complete.
    etat->Return_WN("X1");
    etat->Return_WN("X2");
    etat->abandonne_ligne_en_cours();
    EXPECT_EQ(etat->colonne_WN(), 1);
    EXPECT_EQ(etat->line_ins().mid(1, 3), (QStringList{"", "", ""}));
    EXPECT_EQ(lignes_stockees(P).size(), 6);
    EXPECT_EQ(etat->Return_WN("X1").etat, ResultatSaisie::NomPlace); // the name is free again
    EXPECT_FALSE(etat->dico_joueurs().contains(QStringLiteral("X2")));
}

TEST_F(Radiation, MarquesPayeEtTeteDeSerie)
{
    auto etat = six_triplettes();
    EXPECT_EQ(etat->nb_impayes(), 6);
    // The first toggle writes "X" in the stored MP field. The second clears it in both the store
    // and memory.
    ASSERT_TRUE(etat->bascule_marque(6 - 1, MP).fait);
    EXPECT_EQ(lignes_stockees(P).at(5).at(MP), "X");
    EXPECT_EQ(etat->nb_impayes(), 5);
    ASSERT_TRUE(etat->bascule_marque(5, MP).fait);
    EXPECT_EQ(lignes_stockees(P).at(5).at(MP), "");
    EXPECT_EQ(etat->listT().at(5).at(MP), "");
    // A team half entered on the entry row has no marks yet.
    EXPECT_FALSE(etat->marque_possible(6, MP));
}

} // namespace

} // namespace fichier_RadiationTest
