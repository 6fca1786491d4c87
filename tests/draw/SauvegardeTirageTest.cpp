#include "outils_tirage.h"

#include "draw/Construction_datac_parties.h"
#include "draw/construit_datac.h"
#include "draw/fichiers_du_tirage.h"

#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/definitions_concours.h"
#include "stores/fabrique_datac.h"
#include "stores/mode_etape.h"
#include "support/RacineTemporaire.h"

#include <QCborArray>

namespace fichier_SauvegardeTirageTest {

namespace cle = definitions_concours::cle;
using fichiers_du_tirage::contenu_tirage;

namespace {

struct demande
{
    famille f;
    int cas;
    int n;
    index_cadrages cadrages;
};

void PrintTo(const demande &d, std::ostream *os)
{
    *os << "famille " << int(d.f) + 1 << " CAS " << d.cas << ", " << d.n << " équipes";
}

class SauvegardeTirage : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        Hasard::graine(31415);
        ecrit_definitions(P);
    }

    // Draws and saves; `structure` and `tire` keep what was drawn.
    tirage_des_parties tire_et_enregistre(const demande &d)
    {
        structure = construit_datac(d.f, d.n, d.cas, d.cadrages);
        Construction_datac_parties t(P, "", d.f, d.cas, structure, equipes_inscrites(d.n));
        return t.commandement();
    }

    tot_datac relu() const { return GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).lecture_tous_les_datac(); }

    static QList<int> nb_tours(const tot_datac &d)
    {
        QList<int> n;
        for (const ligne_datac &l : d)
            n.append(int(l.size()));
        return n;
    }

    // What the draw must have left beside its game lines.
    contenu_tirage attendu(const demande &d, const tirage_des_parties &t) const
    {
        contenu_tirage c;
        c.saquets = structure.saquets;
        c.titres = structure.titres;
        c.list_deja_IMPAIR = t.list_deja_IMPAIR;
        c.saquet_jeux = {jeu_de_reserve(t)};
        if (d.f == famille::AVEC_poules && d.cas <= 6)
            c.routes_premiere_serie = fichiers_du_tirage::calcul_routes_poules(t.tot_list_datac_parties.at(0).at(0));
        c.definitions = definitions_concours::definitions_par_defaut();
        c.definitions[cle::genre_origine] = d.f == famille::SANS_poule ? "SANS_poule" : d.cas <= 6 ? "AVEC_poules" : "RATTRAPAGE";
        c.definitions[cle::cas_origine] = d.cas;
        return c;
    }

    // The one lane free after a draw: the one after the lanes of line A's
    // first round (game i on lane i + 1), which its pending games hold.
    static int jeu_de_reserve(const tirage_des_parties &t)
    {
        const tour_datac &premier = t.tot_list_datac_parties.at(0).at(0);
        for (int i = 0; i < premier.size(); ++i)
            if (!est_IMPAIR(premier.at(i))) {
                EXPECT_EQ(premier.at(i).at(champ::jeu), QString::number(i + 1));
            }
        return int(premier.size()) + (est_IMPAIR(premier.last()) ? 0 : 1);
    }

    // The entries of the competition folder after a draw of `lignes` lines.
    static QStringList dossier_attendu(int lignes, bool poules)
    {
        QStringList l = LETTRES().mid(0, lignes);
        l << "definitions.pickle" << "list_deja_IMPAIR.pickle" << "mode.pickle" << "num_premier_jeu.pickle"
          << "saquet_jeux.pickle" << "tot_list_titres.pickle";
        if (poules)
            l << "tot_list_12_13_14_15_16_17_18.pickle";
        l.sort();
        return l;
    }

    construction structure;
};

class SauvegardeDeChaqueFamille : public SauvegardeTirage, public ::testing::WithParamInterface<demande>
{
};

} // namespace

// A saved draw reads back as it stands in memory: game lines of every line and
// round (a round without games keeps its place), bags, titles and side files.
TEST_P(SauvegardeDeChaqueFamille, aSavedDrawReadsBackAsInMemory)
{
    const demande d = GetParam();
    ValueFile::write(P + "/mode.pickle", "apres_coup");
    const tirage_des_parties t = tire_et_enregistre(d);
    EXPECT_EQ(t.tot_list_titres, structure.titres);
    EXPECT_EQ(t.num_premier_jeu, 1);
    EXPECT_EQ(t.tot_list_datac_parties.size(), structure.datac.size());

    EXPECT_EQ(relu(), six_lignes(t.tot_list_datac_parties));
    EXPECT_EQ(fichiers_du_tirage::lecture_contenu_tirage(P, nb_tours(t.tot_list_datac_parties)), attendu(d, t));
    const bool poules = d.f == famille::AVEC_poules && d.cas <= 6;
    EXPECT_EQ(contenu_dossier(P), dossier_attendu(int(structure.datac.size()), poules));
    EXPECT_EQ(ValueFile::read(P + "/saquet_jeux.pickle"), QCborArray{jeu_de_reserve(t)});
    EXPECT_EQ(ValueFile::read(P + "/num_premier_jeu.pickle"), 1);
    EXPECT_EQ(mode_etape::lecture_mode(P), "");
    for (int l = 0; l < structure.datac.size(); ++l) {
        QStringList sacs;
        for (int r = 0; r + 1 < structure.datac.at(l).size(); ++r)
            sacs.append(QString("sqG_%1.pickle").arg(r));
        sacs.sort();
        EXPECT_EQ(contenu_dossier(P + "/" + LETTRES().at(l) + "/saquetsG"), sacs) << l;
    }
}

INSTANTIATE_TEST_SUITE_P(Familles, SauvegardeDeChaqueFamille,
                         ::testing::Values(demande{famille::SANS_poule, 1, 16, {}},
                                           demande{famille::SANS_poule, 5, 37, {std::nullopt, 1}},
                                           demande{famille::SANS_poule, 9, 64, {}},
                                           demande{famille::AVEC_poules, 3, 9, {}},
                                           demande{famille::AVEC_poules, 5, 9, {}},
                                           demande{famille::AVEC_poules, 6, 30, {}},
                                           demande{famille::AVEC_poules, 8, 21, {}},
                                           demande{famille::AVEC_poules, 9, 40, {3}}));

// Pools CAS 3 of nine teams: line B starts with a round without games, and the
// barrage losers' routes name line B's second round, which must still be
// round index 1 once saved and read again.
TEST_F(SauvegardeTirage, routesIntoLineBSurviveItsEmptyFirstRound)
{
    const tirage_des_parties t = tire_et_enregistre({famille::AVEC_poules, 3, 9, {}});
    const tot_datac lu = relu();
    ASSERT_TRUE(lu.at(1).at(0).isEmpty());
    for (const datac &barrage : lu.at(0).at(2)) {
        ASSERT_EQ(barrage.at(champ::y_P), "1");
        const int tour = barrage.at(champ::x_P).toInt();
        const int partie = barrage.at(champ::pionP).toInt() / 2;
        ASSERT_LT(tour, lu.at(1).size());
        EXPECT_LT(partie, lu.at(1).at(tour).size());
        EXPECT_EQ(tour, 1);
    }
}

// A new draw over a played competition that had more lines, pool routes and
// prize files: nothing of the old draw remains.
TEST_F(SauvegardeTirage, aRedrawOverAPlayedCompetitionLeavesNoTraceOfTheOldOne)
{
    tire_et_enregistre({famille::AVEC_poules, 6, 30, {}});
    const tirage_des_parties ancien = tire_et_enregistre({famille::SANS_poule, 9, 64, {}});
    // Played: results and winners moved on in line A and line F.
    const GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite bd(P);
    tot_datac joue = relu();
    for (int l : {0, 5})
        for (int g = 0; g < joue.at(l).at(0).size(); ++g) {
            joue[l][0][g][champ::rA] = "G";
            joue[l][0][g][champ::rB] = "P";
            joue[l][0][g][champ::pointA] = "13";
            bd.update_ligne_entiere_datac(l, 0, joue.at(l).at(0).at(g));
        }
    ValueFile::write(P + "/tot_list_gains.pickle", QCborArray{10, 20});
    ValueFile::write(P + "/POINTAGE_INDEM.pickle", QCborArray{1});
    ValueFile::write(P + "/list_deja_IMPAIR.pickle", QCborArray{"7"});
    ValueFile::write(P + "/list_nb_jeux_utiles.pickle", QCborArray{9, 10, 11});
    ASSERT_EQ(contenu_dossier(P).size(), 15);

    const demande d{famille::SANS_poule, 1, 10, {}};
    const tirage_des_parties nouveau = tire_et_enregistre(d);
    EXPECT_EQ(contenu_dossier(P), dossier_attendu(1, false));
    EXPECT_EQ(contenu_dossier(P + "/A"), QStringList({"A.sql", "saquetsG"}));
    EXPECT_EQ(relu(), six_lignes(nouveau.tot_list_datac_parties));
    EXPECT_EQ(fichiers_du_tirage::lecture_contenu_tirage(P, {int(nouveau.tot_list_datac_parties.at(0).size())}),
              attendu(d, nouveau));
}

// Every way the save can fail half-way leaves the previous draw, its side files
// and its prize files exactly as they were.
TEST_F(SauvegardeTirage, aFailedSaveKeepsTheOldDrawWhole)
{
    tire_et_enregistre({famille::AVEC_poules, 5, 26, {}});
    ValueFile::write(P + "/tot_list_gains.pickle", QCborArray{10, 20});
    const QMap<QString, QByteArray> ancien = contenu_arbre(P);
    const construction nouvelle = construit_datac(famille::SANS_poule, 40, 3);

    // The new files cannot be written: their place is a regular file (ENOTDIR).
    ecritFichier(QDir(racine()).relativeFilePath(P + "/.tirage_nouveau"), "");
    Construction_datac_parties bloque(P, "", famille::SANS_poule, 3, nouvelle, equipes_inscrites(40));
    EXPECT_THROW(bloque.commandement(), CarreauError);
    QMap<QString, QByteArray> avec_obstacle = ancien;
    avec_obstacle.insert(".tirage_nouveau", "");
    EXPECT_EQ(contenu_arbre(P), avec_obstacle);
    QFile::remove(P + "/.tirage_nouveau");

    // Each rename of the swap failing in turn.
    const int k = chaque_renommage_en_echec(
        [&] { Construction_datac_parties(P, "", famille::SANS_poule, 3, nouvelle, equipes_inscrites(40)).commandement(); },
        [&](int echec) { ASSERT_EQ(contenu_arbre(P), ancien) << echec; });
    EXPECT_GT(k, 10);
    EXPECT_EQ(contenu_dossier(P), dossier_attendu(int(nouvelle.datac.size()), false));
}

} // namespace fichier_SauvegardeTirageTest
