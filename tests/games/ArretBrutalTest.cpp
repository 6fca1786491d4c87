// Crash safety: a child process runs one operation on a competition (result
// clicks, a draw, a value-file save) and kills itself at each of its steps in
// turn (every write, sync, rename and commit); the parent then reopens the
// competition with the program's readers, checks what was left and plays it
// to its final.

#include "concours_test.h"
#include "formation/composition_test.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"
#include "common/Hasard.h"
#include "common/SqliteFile.h"
#include "common/ValueFile.h"
#include "formation/fichiers_formation.h"
#include "formation/modification_composition.h"
#include "games/changement_nom.h"
#include "games/etat_parties.h"
#include "games/routage_resultat.h"
#include "games/saquets_pionG.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/definitions_concours.h"
#include "stores/reprise_concours.h"
#include "support/EnfantArrete.h"
#include "support/RacineTemporaire.h"
#include "support/VfsDefaillante.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <sqlite3.h>

using concours_test::demande;
using concours_test::genre;

namespace {

const char *const SCENARIO = "CARREAU_ENFANT_SCENARIO";
const char *const DOSSIER = "CARREAU_ENFANT_DOSSIER";

// Lines A to C fed by the losers, with a cadrage and byes.
demande concours_ABC()
{
    for (int nb : {21, 23, 25, 27, 29, 37, 41}) {
        const int x = concours_test::premier_cadrage_possible(nb, 4);
        if (x > 0)
            return {genre::SANS_poule, nb, 4, {x}};
    }
    return {genre::SANS_poule, 21, 4, {}};
}

bool jouable(const datac &g)
{
    return g.at(champ::rA).isEmpty() && !g.at(champ::numEqA).trimmed().isEmpty()
           && !g.at(champ::numEqB).trimmed().isEmpty() && !est_IMPAIR(g);
}

QString fichier_faits(const QString &P) { return P + ".faits"; }

// The team of the first round's bye: it stands in two game lines.
QString equipe_du_bye(const tot_datac &tot) { return tot.at(0).at(0).last().at(champ::numEqA).trimmed(); }

// Its registration line once its second player is changed.
QStringList inscription_nouvelle(const QString &P, const QString &eq)
{
    QStringList ligne = *GESTION_BD_SQLITE::Gestion_bd_sqlite(P + "/INSCRIPTIONS.sql").recupere_line_entiere(eq);
    ligne[2] = QStringLiteral("NOUVEAU Paul");
    ligne[12] = QStringLiteral("CLUB NEUF");
    ligne[22] = QStringLiteral("01234567");
    return ligne;
}

QCborMap dico_nouveau()
{
    return QCborMap{{QStringLiteral("NOUVEAU Paul"),
                     QCborArray{QStringLiteral("01234567"), QStringLiteral("NOUVEAU Paul"), QStringLiteral("CLUB NEUF"),
                                QString(""), QString("")}}};
}

// The child's side: one scenario on the competition folder, each result it
// reports done written to a file beside the folder.
void joue_enfant(const QByteArray &scenario, const QString &P)
{
    Hasard::graine(11);
    if (scenario == "clics") {
        Etat_parties etat(P);
        QFile faits(fichier_faits(P));
        faits.open(QIODevice::WriteOnly | QIODevice::Append);
        for (int n = 0; n < 3; ++n) {
            const tot_datac &tot = etat.tot_list_datac_parties();
            bool joue = false;
            for (int cc = 0; cc < tot.size() && !joue; ++cc)
                for (int t = 0; t < tot.at(cc).size() && !joue; ++t)
                    for (int y = 0; y < tot.at(cc).at(t).size() && !joue; ++y)
                        if (jouable(tot.at(cc).at(t).at(y)) && etat.clic_case(cc, t, y, n % 2 == 0)) {
                            faits.write(QStringLiteral("%1 %2 %3\n").arg(cc).arg(t).arg(y).toUtf8());
                            faits.flush();
                            joue = true;
                        }
        }
    } else if (scenario == "tirage") {
        concours_test::enregistre(P, concours_ABC());
    } else if (scenario == "composition") {
        // A name into the doublette's free place: the team file, a new
        // registration line and the team's game lines.
        namespace mc = modification_composition;
        const mc::Contexte c{P, fichiers_datac::lecture_lettres(P), definitions_concours::EQUIPE_NUM};
        mc::enregistre(P, mc::change_nom(c, lecture_formation_melee_simple(P), {6, 3}, mc::lecture_saisie("nouveau")));
    } else if (scenario == "nom") {
        Etat_parties etat(P);
        const QString eq = equipe_du_bye(etat.tot_list_datac_parties());
        etat.change_noms_equipe(eq, inscription_nouvelle(P, eq), 2, dico_nouveau());
    } else if (scenario == "valeur") {
        ValueFile::write(P + "/list_dates.pickle", QCborArray{"14/12/2026", "15/12/2026"});
    }
}

TEST(ArretBrutalEnfant, joueLeScenario)
{
    const QByteArray scenario = qgetenv(SCENARIO);
    if (scenario.isEmpty())
        GTEST_SKIP() << "lancé par ArretBrutalTest seulement";
    joue_enfant(scenario, QString::fromUtf8(qgetenv(DOSSIER)));
}

class ArretBrutalTest : public ConcoursTemporaire
{
protected:
    void SetUp() override
    {
        ConcoursTemporaire::SetUp();
        Hasard::graine(20261214);
        modele = racine() + "/modele";
        // The parent is never killed: its own writes need not reach the disk
        // itself, which keeps the hundreds of reopenings quick.
        FichierAtomique::remplace_systeme({{}, [](int) { return 0; }});
    }
    void TearDown() override
    {
        FichierAtomique::remplace_systeme({});
        ConcoursTemporaire::TearDown();
    }

    // Runs the scenario in a child killed at step k (0: never); true when the
    // child was killed.
    bool lance_enfant(const QByteArray &scenario, int k)
    {
        return lance_enfant_arrete("ArretBrutalEnfant.*", {{SCENARIO, QString::fromLatin1(scenario)}, {DOSSIER, P}}, k);
    }

    // P becomes a copy of the model folder.
    void remet_modele()
    {
        QDir(P).removeRecursively();
        QFile::remove(fichier_faits(P));
        QDirIterator it(modele, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString de = it.next();
            const QString vers = P + de.mid(modele.size());
            QDir().mkpath(QFileInfo(vers).absolutePath());
            ASSERT_TRUE(QFile::copy(de, vers)) << de.toStdString();
        }
        QDir().mkpath(P);
    }

    // What a crash may leave is gone once the competition is reopened; every
    // store is whole and every value file readable.
    void verifie_fichiers()
    {
        QDirIterator it(P, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString chemin = it.next();
            const QString nom = it.fileName();
            EXPECT_FALSE(FichierAtomique::est_temporaire(nom) || nom.startsWith(".journal") || nom.startsWith(".tirage")
                         || nom.contains("-journal") || nom.contains("-mj"))
                << chemin.toStdString();
            if (nom.endsWith(".sql")) {
                SqliteFile db(chemin, SqliteFile::Mode::ReadOnly);
                EXPECT_EQ(db.query("PRAGMA integrity_check"), QList<QStringList>{{"ok"}}) << chemin.toStdString();
            } else if (nom.endsWith(".pickle")) {
                EXPECT_NO_THROW(ValueFile::read(chemin)) << chemin.toStdString();
            }
        }
    }

    // No team twice in a round; every bag holds free slots only, once each,
    // as many as the undecided games of its round that draw from it.
    void verifie_parties(const tot_datac &tot)
    {
        for (int cc = 0; cc < tot.size(); ++cc)
            for (int t = 0; t < tot.at(cc).size(); ++t) {
                QSet<QString> equipes;
                int attendent_le_sac = 0;
                for (const datac &g : tot.at(cc).at(t)) {
                    for (int d : {0, int(champ::B)}) {
                        const QString eq = g.at(champ::numEqA + d).trimmed();
                        if (eq.isEmpty() || eq == IMPAIR)
                            continue;
                        ASSERT_FALSE(equipes.contains(eq)) << "équipe " << eq.toStdString() << " deux fois, ligne " << cc
                                                           << " tour " << t;
                        equipes.insert(eq);
                    }
                    const QString pion = g.at(champ::pionG).trimmed();
                    if (g.at(champ::rA).isEmpty() && !est_IMPAIR(g) && (pion.isEmpty() || pion == "?"))
                        ++attendent_le_sac;
                }
                if (t + 1 >= tot.at(cc).size())
                    continue;
                const saquet sac = saquets_pionG::lecture_saquet_pionG(P, cc, t);
                if (!sac)
                    continue;
                QSet<QString> vus;
                for (const route &r : *sac) {
                    const QString cle = QStringLiteral("%1/%2/%3").arg(r.pion).arg(r.ligne).arg(r.tour);
                    ASSERT_FALSE(vus.contains(cle)) << cle.toStdString();
                    vus.insert(cle);
                    const datac &dest = tot.at(r.ligne).at(r.tour).at(r.pion / 2);
                    ASSERT_TRUE(dest.at(champ::numEqA + (r.pion % 2 ? champ::B : 0)).trimmed().isEmpty())
                        << "place prise " << cle.toStdString();
                }
                ASSERT_EQ(sac->size(), attendent_le_sac) << "sac de la ligne " << cc << " tour " << t;
            }
    }

    // Plays every game left; every final ends decided.
    void joue_jusqu_a_la_finale(Etat_parties &etat)
    {
        for (int clics = 0;; ++clics) {
            ASSERT_LT(clics, 1000);
            const tot_datac &tot = etat.tot_list_datac_parties();
            std::optional<std::array<int, 3>> suivant;
            for (int cc = 0; cc < tot.size() && !suivant; ++cc)
                for (int t = 0; t < tot.at(cc).size() && !suivant; ++t)
                    for (int y = 0; y < tot.at(cc).at(t).size() && !suivant; ++y)
                        if (jouable(tot.at(cc).at(t).at(y)))
                            suivant = {cc, t, y};
            if (!suivant)
                break;
            ASSERT_NO_THROW(ASSERT_TRUE(etat.clic_case((*suivant)[0], (*suivant)[1], (*suivant)[2], clics % 3 != 0)));
        }
        for (const ligne_datac &ligne : etat.tot_list_datac_parties())
            for (const tour_datac &tour : ligne)
                for (const datac &g : tour)
                    ASSERT_FALSE(g.at(champ::rA).isEmpty()) << "partie non jouée " << g.at(champ::ordre).toStdString();
    }

    // Kills the scenario at every step in turn, `apres` checking each crash.
    void a_chaque_etape(const QByteArray &scenario, const std::function<void()> &apres)
    {
        int k = 1;
        for (;; ++k) {
            SCOPED_TRACE(QStringLiteral("arrêt à l'étape %1").arg(k).toStdString());
            remet_modele();
            const bool tue = lance_enfant(scenario, k);
            apres();
            if (!tue || HasFailure())
                break;
            ASSERT_LT(k, 400);
        }
        EXPECT_GT(k, 3);
    }

    QString modele;
};

} // namespace

TEST_F(ArretBrutalTest, resultClicksReopenPlayableAtEveryStep)
{
    {
        const tirage_des_parties c = concours_test::enregistre(modele, concours_ABC());
        Etat_parties etat(modele, c.tot_list_datac_parties, c.tot_list_titres);
        etat.enregistre_ouverture();
        etat.attribue_jeux();
        // A few results already in: the child plays from the middle of a round.
        for (int n = 0; n < 4; ++n) {
            const tot_datac &tot = etat.tot_list_datac_parties();
            for (int y = 0; y < tot.at(0).at(0).size(); ++y)
                if (jouable(tot.at(0).at(0).at(y))) {
                    etat.clic_case(0, 0, y, true);
                    break;
                }
        }
    }
    a_chaque_etape("clics", [&] {
        Etat_parties etat(P);
        verifie_fichiers();
        // Every result the child reported done is stored.
        QFile faits(fichier_faits(P));
        if (faits.open(QIODevice::ReadOnly))
            for (const QByteArray &ligne : faits.readAll().split('\n'))
                if (const QList<QByteArray> n = ligne.split(' '); n.size() == 3)
                    ASSERT_FALSE(etat.tot_list_datac_parties()
                                     .at(n[0].toInt())
                                     .at(n[1].toInt())
                                     .at(n[2].toInt())
                                     .at(champ::rA)
                                     .isEmpty())
                        << ligne.toStdString();
        verifie_parties(etat.tot_list_datac_parties());
        joue_jusqu_a_la_finale(etat);
    });
}

TEST_F(ArretBrutalTest, aDrawReopensAsBeforeOrAfterAtEveryStep)
{
    QDir().mkpath(modele);
    definitions_concours::enregistre_definitions(modele, definitions_concours::definitions_par_defaut());
    a_chaque_etape("tirage", [&] {
        reprise_concours::reprend(P);
        verifie_fichiers();
        EXPECT_NO_THROW(definitions_concours::lecture_definitions(P));
        if (!QFileInfo::exists(P + "/A/A.sql")) {
            // As before: the draw is made again.
            concours_test::enregistre(P, concours_ABC());
        }
        Etat_parties etat(P);
        verifie_parties(etat.tot_list_datac_parties());
        joue_jusqu_a_la_finale(etat);
    });
}

TEST_F(ArretBrutalTest, aValueFileIsTheOldOrTheNewOneAtEveryStep)
{
    QDir().mkpath(modele);
    ValueFile::write(modele + "/list_dates.pickle", QCborArray{"14/12/2026"});
    a_chaque_etape("valeur", [&] {
        reprise_concours::reprend(P);
        verifie_fichiers();
        const QCborValue v = ValueFile::read(P + "/list_dates.pickle");
        EXPECT_TRUE(v == QCborValue(QCborArray{"14/12/2026"}) || v == QCborValue(QCborArray{"14/12/2026", "15/12/2026"}))
            << v.toDiagnosticNotation().toStdString();
    });
}

TEST_F(ArretBrutalTest, aCompositionChangeReopensAsBeforeOrAfterAtEveryStep)
{
    QDir().mkpath(modele);
    composition_test::melee_tiree(modele);
    const composition_test::Stores avant = composition_test::lit(modele);
    a_chaque_etape("composition", [&] {
        reprise_concours::reprend(P);
        verifie_fichiers();
        composition_test::verifie_accord(P);
        const composition_test::Stores apres = composition_test::lit(P);
        if (apres != avant)
            EXPECT_EQ(lecture_formation_melee_simple(P).at(6).at(3), "NOUVEAU");
    });
}

// A name changed after the draw: the registration line, the team's game
// lines and the name dictionary are all old or all new after a kill at any
// step, and the competition plays on.
TEST_F(ArretBrutalTest, aNameChangeAfterTheDrawIsAllOldOrAllNewAtEveryStep)
{
    const demande d = concours_ABC();
    const tirage_des_parties c = concours_test::enregistre(modele, d);
    concours_test::enregistre_inscriptions(modele, d.nb);
    const QString eq = equipe_du_bye(c.tot_list_datac_parties);
    const QStringList ancienne = *GESTION_BD_SQLITE::Gestion_bd_sqlite(modele + "/INSCRIPTIONS.sql").recupere_line_entiere(eq);
    const QStringList nouvelle = inscription_nouvelle(modele, eq);
    a_chaque_etape("nom", [&] {
        reprise_concours::reprend(P);
        verifie_fichiers();
        const QStringList inscrite = *GESTION_BD_SQLITE::Gestion_bd_sqlite(P + "/INSCRIPTIONS.sql").recupere_line_entiere(eq);
        const bool nouveau = inscrite == nouvelle;
        if (!nouveau) {
            ASSERT_EQ(inscrite, ancienne);
        }
        const QString dico = P + "/" + changement_nom::FICHIER_DICO;
        EXPECT_EQ(QFileInfo::exists(dico), nouveau);
        if (nouveau) {
            EXPECT_EQ(ValueFile::read(dico), QCborValue(dico_nouveau()));
        }
        Etat_parties etat(P);
        int vus = 0;
        for (const ligne_datac &ligne : etat.tot_list_datac_parties())
            for (const tour_datac &tour : ligne)
                for (const datac &g : tour)
                    for (int cote : {0, int(champ::B)})
                        if (g.at(champ::numEqA + cote).trimmed() == eq) {
                            ++vus;
                            EXPECT_EQ(g.at(champ::noms1a4A + cote).contains("NOUVEAU Paul"), nouveau);
                        }
        EXPECT_EQ(vus, 2);
        verifie_parties(etat.tot_list_datac_parties());
        joue_jusqu_a_la_finale(etat);
    });
}

// A disk that fails one sync of a result click whose loser goes to line B
// (both line files in one transaction), with an I/O error and with a full
// disk, at each sync in turn: the click is stored or not as the store says,
// memory, store and bags agree in the same window and after a reopening, the
// message names the competition and the disk, and the competition plays to
// its final.
TEST_F(ArretBrutalTest, aFailingSyncOfATwoLineClickIsSettledFromTheStore)
{
    {
        const tirage_des_parties c = concours_test::enregistre(modele, concours_ABC());
        Etat_parties etat(modele, c.tot_list_datac_parties, c.tot_list_titres);
        etat.enregistre_ouverture();
        etat.attribue_jeux();
    }
    // A game of line A whose loser goes to line B and whose winner draws its slot.
    const auto partie_deux_lignes = [](const tot_datac &tot) -> std::optional<std::array<int, 3>> {
        for (int t = 0; t < tot.at(0).size(); ++t)
            for (int y = 0; y < tot.at(0).at(t).size(); ++y) {
                const datac &g = tot.at(0).at(t).at(y);
                if (jouable(g) && g.at(champ::y_P).trimmed() == "1" && g.at(champ::pionG).trimmed() == "?")
                    return std::array<int, 3>{0, t, y};
            }
        return std::nullopt;
    };
    const auto stockees = [&](int nb_lignes) { return fichiers_datac::lecture_lettres(P).mid(0, nb_lignes); };
    VfsDefaillante disque;
    for (const int code : {SQLITE_IOERR_FSYNC, SQLITE_FULL}) {
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE(QStringLiteral("code %1, échec à la synchronisation %2").arg(code).arg(n).toStdString());
            ASSERT_LT(n, 100);
            remet_modele();
            Etat_parties etat(P);
            const auto g = partie_deux_lignes(etat.tot_list_datac_parties());
            ASSERT_TRUE(g);
            const auto [cc, t, y] = *g;
            disque.arme(n, code);
            bool annonce_stocke = false;
            QString message;
            try {
                annonce_stocke = etat.clic_case(cc, t, y, true);
            } catch (const reprise_concours::EcritureInachevee &e) {
                annonce_stocke = true;
                message = e.message();
            } catch (const CarreauError &e) {
                message = e.message();
            }
            const bool echec = disque.declenchee();
            disque.arme(0, code);
            if (!echec) {
                EXPECT_TRUE(annonce_stocke);
                EXPECT_TRUE(message.isEmpty()) << message.toStdString();
                break;
            }
            EXPECT_TRUE(message.contains("Concours n° 1 (CLASSIQUE)")) << message.toStdString();
            EXPECT_TRUE(message.contains("disque")) << message.toStdString();
            const tot_datac tot = etat.tot_list_datac_parties();
            EXPECT_EQ(stockees(int(tot.size())), tot);
            EXPECT_EQ(!tot.at(cc).at(t).at(y).at(champ::rA).isEmpty(), annonce_stocke);
            EXPECT_FALSE(QFileInfo::exists(P + "/" + reprise_concours::JOURNAL_OPERATION));
            verifie_parties(tot);
            {
                Etat_parties rouvert(P);
                EXPECT_EQ(rouvert.tot_list_datac_parties(), tot);
                EXPECT_EQ(rouvert.saquet_jeux(), etat.saquet_jeux());
            }
            // The same window plays on.
            joue_jusqu_a_la_finale(etat);
            EXPECT_EQ(stockees(int(tot.size())), etat.tot_list_datac_parties());
            if (HasFailure())
                return;
        }
        EXPECT_GT(n, 3);
    }
}

// The disk fails one sync of a two-line click and then stays out of reach, so
// that the rows cannot be read back: the operation journal stays, memory goes
// back, and once the disk answers again the same window settles the change
// from the store at its next change and plays to the final.
TEST_F(ArretBrutalTest, aClickWhoseOutcomeCannotBeReadBackIsSettledByTheNextOne)
{
    {
        const tirage_des_parties c = concours_test::enregistre(modele, concours_ABC());
        Etat_parties etat(modele, c.tot_list_datac_parties, c.tot_list_titres);
        etat.attribue_jeux();
    }
    VfsDefaillante disque;
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE(QStringLiteral("échec à la synchronisation %1").arg(n).toStdString());
        ASSERT_LT(n, 100);
        remet_modele();
        Etat_parties etat(P);
        std::optional<std::array<int, 3>> g;
        const tot_datac &tot = etat.tot_list_datac_parties();
        for (int t = 0; t < tot.at(0).size() && !g; ++t)
            for (int y = 0; y < tot.at(0).at(t).size() && !g; ++y)
                if (jouable(tot.at(0).at(t).at(y)) && tot.at(0).at(t).at(y).at(champ::y_P).trimmed() == "1")
                    g = std::array<int, 3>{0, t, y};
        ASSERT_TRUE(g);
        const tot_datac avant = tot;
        disque.arme(n, SQLITE_IOERR_FSYNC, true);
        bool incertain = false;
        try {
            etat.clic_case((*g)[0], (*g)[1], (*g)[2], true);
        } catch (const reprise_concours::EnregistrementIncertain &e) {
            incertain = true;
            EXPECT_TRUE(e.message().contains("relue")) << e.what();
        } catch (const CarreauError &e) {
            ADD_FAILURE() << e.what();
        }
        const bool echec = disque.declenchee();
        disque.arme(0, SQLITE_IOERR_FSYNC);
        if (!echec)
            break;
        EXPECT_TRUE(incertain);
        EXPECT_EQ(etat.tot_list_datac_parties(), avant);
        EXPECT_TRUE(QFileInfo::exists(P + "/" + reprise_concours::JOURNAL_OPERATION));
        // The next change (here the lanes a round change gives) settles it.
        etat.attribue_jeux();
        EXPECT_FALSE(QFileInfo::exists(P + "/" + reprise_concours::JOURNAL_OPERATION));
        EXPECT_EQ(fichiers_datac::lecture_lettres(P).mid(0, etat.tot_list_datac_parties().size()),
                  etat.tot_list_datac_parties());
        verifie_parties(etat.tot_list_datac_parties());
        joue_jusqu_a_la_finale(etat);
        EXPECT_EQ(fichiers_datac::lecture_lettres(P).mid(0, etat.tot_list_datac_parties().size()),
                  etat.tot_list_datac_parties());
        Etat_parties rouvert(P);
        verifie_fichiers();
        EXPECT_EQ(rouvert.tot_list_datac_parties(), etat.tot_list_datac_parties());
        if (HasFailure())
            return;
    }
    EXPECT_GT(n, 3);
}
