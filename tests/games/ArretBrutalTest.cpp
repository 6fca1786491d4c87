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
#include <QRegularExpression>
#include <QSet>
#include <array>
#include <optional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace fichier_ArretBrutalTest {

using concours_test::demande;
using concours_test::genre;

namespace {

const char *const SCENARIO = "CARREAU_ENFANT_SCENARIO";
const char *const DOSSIER = "CARREAU_ENFANT_DOSSIER";
const char *const ARRET_SQLITE = "CARREAU_ENFANT_ARRET_SQLITE";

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

// A game of line A whose loser goes to line B and whose winner draws its
// slot: its click changes both line files in one transaction.
std::optional<std::array<int, 3>> partie_deux_lignes(const tot_datac &tot)
{
    for (int t = 0; t < tot.at(0).size(); ++t)
        for (int y = 0; y < tot.at(0).at(t).size(); ++y) {
            const datac &g = tot.at(0).at(t).at(y);
            if (jouable(g) && g.at(champ::y_P).trimmed() == "1" && g.at(champ::pionG).trimmed() == "?")
                return std::array<int, 3>{0, t, y};
        }
    return std::nullopt;
}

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
    // The same slots and lanes drawn at every run: a sweep's children then
    // pass the same steps, each killed at the same operation as in the clean
    // run.
    Hasard::scripteFort([](int) { return 0; });
    // Killed inside SQLite's commit rather than at the program's steps.
    std::optional<VfsDefaillante> disque;
    if (qEnvironmentVariableIsSet(ARRET_SQLITE)) {
        disque.emplace();
        disque->arrete_au_pas(qEnvironmentVariableIntValue(ARRET_SQLITE));
    }
    if (scenario == "clic_deux_lignes") {
        Etat_parties etat(P);
        const auto g = partie_deux_lignes(etat.tot_list_datac_parties());
        ASSERT_TRUE(g);
        etat.clic_case((*g)[0], (*g)[1], (*g)[2], true);
    } else if (scenario == "clics") {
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

// The child's side as a freshly started child plays it: with the system's
// own writes and syncs.
void corps_enfant()
{
    FichierAtomique::remplace_systeme({});
    joue_enfant(qgetenv(SCENARIO), QString::fromUtf8(qgetenv(DOSSIER)));
}

TEST_ENFANT_ARRETE(ArretBrutalEnfant, joueLeScenario, corps_enfant)

class ArretBrutalTest : public ConcoursTemporaire
{
protected:
    ArretBrutalTest() : ConcoursTemporaire(Support::Memoire) {}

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

    // Runs the scenario in a child killed at step k (0: never).
    FinEnfant lance_enfant(const QByteArray &scenario, int k)
    {
        return lance_enfant_arrete(corps_enfant, {{SCENARIO, QString::fromLatin1(scenario)}, {DOSSIER, P}}, k);
    }

    // The scenario in a child killed at the k-th sync or deletion SQLite makes
    // (0: never).
    FinEnfant lance_enfant_sqlite(const QByteArray &scenario, int k)
    {
        return lance_enfant_arrete(
            corps_enfant, {{SCENARIO, QString::fromLatin1(scenario)}, {DOSSIER, P}, {ARRET_SQLITE, QString::number(k)}}, 0);
    }

    // The model: drawn, opened in the games window, lanes given.
    void modele_joue()
    {
        const tirage_des_parties c = concours_test::enregistre(modele, concours_ABC());
        Etat_parties etat(modele, c.tot_list_datac_parties, c.tot_list_titres);
        etat.enregistre_ouverture();
        etat.attribue_jeux();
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
    // Each child dies by SIGKILL at its step; the last one, not killed, runs
    // as many steps as a clean run made after them.
    void a_chaque_etape(const QByteArray &scenario, const std::function<void()> &apres)
    {
        std::vector<FinEnfant> fins;
        for (int k = 1;; ++k) {
            SCOPED_TRACE(QStringLiteral("arrêt à l'étape %1").arg(k).toStdString());
            remet_modele();
            fins.push_back(lance_enfant(scenario, k));
            apres();
            if (!fins.back().tue || HasFailure())
                break;
            ASSERT_LT(k, 400);
        }
        EXPECT_GT(fins.size(), 3u);
        remet_modele();
        const FinEnfant propre = lance_enfant(scenario, 0);
        for (size_t i = 0; i < fins.size(); ++i)
            verifie_arret(fins[i], long(i + 1), propre.etapes);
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
                if (const QList<QByteArray> n = ligne.split(' '); n.size() == 3) {
                    ASSERT_FALSE(etat.tot_list_datac_parties()
                                     .at(n[0].toInt())
                                     .at(n[1].toInt())
                                     .at(n[2].toInt())
                                     .at(champ::rA)
                                     .isEmpty())
                        << ligne.toStdString();
                }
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
        if (apres != avant) {
            EXPECT_EQ(lecture_formation_melee_simple(P).at(6).at(3), "NOUVEAU");
        }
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
    modele_joue();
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
            // Not known yet, and said so: neither "unchanged" nor "stored".
            EXPECT_TRUE(e.message().contains("on ne sait pas encore")) << e.what();
            EXPECT_TRUE(e.message().contains("GO")) << e.what();
            EXPECT_FALSE(e.message().contains("telle qu'avant")) << e.what();
        } catch (const CarreauError &e) {
            ADD_FAILURE() << e.what();
        }
        if (incertain) {
            // Clicked again while the disk still fails: still not known,
            // never "unchanged".
            try {
                etat.clic_case((*g)[0], (*g)[1], (*g)[2], true);
                ADD_FAILURE() << "the click again went through";
            } catch (const CarreauError &e) {
                EXPECT_TRUE(e.message().contains("on ne sait pas encore")) << e.what();
                EXPECT_FALSE(e.message().contains("telle qu'avant")) << e.what();
            }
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

namespace {

// What the stores of a competition hold: its game lines, its registrations
// and its name dictionary.
struct Stocke
{
    tot_datac lignes;
    QList<QStringList> inscriptions;
    QByteArray dico;
    bool operator==(const Stocke &) const = default;
};

Stocke stocke(const QString &P)
{
    QList<QStringList> inscriptions;
    for (const auto &[rowid, ligne] : GESTION_BD_SQLITE::Gestion_bd_sqlite(P + "/INSCRIPTIONS.sql").lecture_totale_rowid())
        inscriptions.append(QStringList{QString::number(rowid)} + ligne);
    return {fichiers_datac::lecture_lettres(P), inscriptions, contenuFichier(P + "/" + changement_nom::FICHIER_DICO)};
}

} // namespace

// A kill at each sync and deletion SQLite makes in a change over several
// files (a result whose loser goes to line B; a name changed after the
// draw: the registration and the game lines), then the data folder moved to
// another path before the reopening, as to a USB stick: SQLite's
// super-journal, recorded by its absolute path, is not found there and each
// file stays as the kill left it. The competition reopens all old or all new.
TEST_F(ArretBrutalTest, aKillInsideATwoFileCommitThenAMovedFolderIsAllOldOrAllNew)
{
    modele_joue();
    concours_test::enregistre_inscriptions(modele, concours_ABC().nb);
    const QString donnees = paths().donnees();
    const QString ailleurs = racine() + "/cle_usb";
    const QString P_ici = P;
    const QString P_ailleurs = ailleurs + "/" + QFileInfo(donnees).fileName() + P.mid(donnees.size());
    for (const QByteArray &scenario : {QByteArray("clic_deux_lignes"), QByteArray("nom")}) {
        SCOPED_TRACE(scenario.toStdString());
        remet_modele();
        const Stocke avant = stocke(P);
        const FinEnfant propre = lance_enfant_sqlite(scenario, 0);
        ASSERT_FALSE(propre.tue);
        const Stocke apres = stocke(P);
        ASSERT_NE(apres, avant);
        int k = 1, neufs = 0;
        for (;; ++k) {
            SCOPED_TRACE(QStringLiteral("arrêt au pas %1 de SQLite").arg(k).toStdString());
            ASSERT_LT(k, 100);
            remet_modele();
            const FinEnfant fin = lance_enfant_sqlite(scenario, k);
            // Killed inside SQLite, or past its last step run to the end.
            if (!fin.tue)
                verifie_arret(fin, 0, propre.etapes);
            QDir(ailleurs).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(ailleurs));
            ASSERT_TRUE(QDir().rename(donnees, ailleurs + "/" + QFileInfo(donnees).fileName()));
            P = P_ailleurs;
            QStringList notes;
            ASSERT_NO_THROW(notes = reprise_concours::reprend(P));
            EXPECT_TRUE(notes.isEmpty()) << notes.join(" ").toStdString();
            verifie_fichiers();
            const Stocke rouvert = stocke(P);
            neufs += rouvert == apres;
            EXPECT_TRUE(rouvert == apres || rouvert == avant)
                << "ni avant ni après : lignes " << (rouvert.lignes == avant.lignes) << (rouvert.lignes == apres.lignes)
                << ", inscriptions " << (rouvert.inscriptions == avant.inscriptions)
                << (rouvert.inscriptions == apres.inscriptions) << ", dico " << (rouvert.dico == avant.dico)
                << (rouvert.dico == apres.dico);
            {
                Etat_parties etat(P);
                verifie_parties(etat.tot_list_datac_parties());
            }
            P = P_ici;
            if (!fin.tue || HasFailure())
                break;
        }
        EXPECT_GT(k, 3);
        EXPECT_GT(neufs, 1);
    }
}

// An operation or draw journal that cannot be followed (unreadable, of the
// wrong shape, through a link, naming a store that is not there), in a
// competition whose last click reached the game lines and not its bags: the
// journal is set aside and said, the bags are rebuilt from the game lines,
// nothing outside the data root is written, and the competition plays to its
// final.
TEST_F(ArretBrutalTest, aDamagedJournalNeverBlocksTheCompetition)
{
    modele_joue();
    const QString dehors = racine() + "/dehors";
    const auto ecrit = [](const QString &chemin, const QByteArray &contenu) {
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenu);
    };
    const auto operation = [](const QString &store, const QString &fichier) {
        const QCborArray maj{store, "tour0", QCborArray{"rA"}, QCborArray{"G"}, "0", "ordre", false};
        return QCborValue(QCborMap{{QStringLiteral("maj"), QCborArray{maj}},
                                   {QStringLiteral("fichiers"), QCborArray{QCborArray{fichier, 7}}}})
            .toCbor();
    };
    const struct
    {
        const char *cas;
        QString journal;
        QByteArray contenu;
    } cas[] = {
        {"operation empty", reprise_concours::JOURNAL_OPERATION, ""},
        {"operation garbled", reprise_concours::JOURNAL_OPERATION, "\xa2\x63maj\xff\x13"},
        {"operation through a link", reprise_concours::JOURNAL_OPERATION, operation("A/A.sql", "lien/sac.pickle")},
        {"operation naming a missing store", reprise_concours::JOURNAL_OPERATION, operation("E/E.sql", "sac.pickle")},
        {"draw garbled", reprise_concours::JOURNAL_TIRAGE, "\x82\x61"},
        {"draw with ..", reprise_concours::JOURNAL_TIRAGE,
         QCborValue(QCborArray{QCborArray{".tirage_nouveau/../../../dehors", "../../../dehors"}}).toCbor()},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        remet_modele();
        QDir(dehors).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dehors));
        ASSERT_TRUE(QFile::link(dehors, P + "/lien"));
        // A click whose rows are stored and whose value files are not.
        {
            Etat_parties etat(P);
            const auto g = partie_deux_lignes(etat.tot_list_datac_parties());
            ASSERT_TRUE(g);
            ASSERT_TRUE(etat.clic_case((*g)[0], (*g)[1], (*g)[2], true));
        }
        QDirIterator it(modele, {"*.pickle"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString de = it.next();
            QFile::remove(P + de.mid(modele.size()));
            ASSERT_TRUE(QFile::copy(de, P + de.mid(modele.size())));
        }
        ecrit(P + "/" + c.journal, c.contenu);
        QStringList notes;
        ASSERT_NO_THROW(notes = reprise_concours::reprend(P));
        ASSERT_EQ(notes.size(), 1);
        EXPECT_TRUE(notes.first().startsWith("Concours n° 1 (CLASSIQUE) : Le journal " + c.journal)) << notes.first().toStdString();
        QFile::remove(P + "/lien");
        for (const QString &ecarte : QDir(P).entryList({"*.ecarte-*"}, QDir::AllEntries | QDir::Hidden | QDir::System))
            EXPECT_TRUE(QFile::remove(P + "/" + ecarte)) << ecarte.toStdString();
        verifie_fichiers();
        Etat_parties etat(P);
        verifie_parties(etat.tot_list_datac_parties());
        joue_jusqu_a_la_finale(etat);
        EXPECT_TRUE(QDir(dehors).isEmpty());
        if (HasFailure())
            return;
    }
}

// The disk answers an I/O error at each write of a result click in turn (its
// journal, its bags, its lanes): every message names the competition and the
// visible file the write was for, says in French what the disk answered and
// what is on the disk (an old version only where there was one), and the
// competition reopens as the message says.
TEST_F(ArretBrutalTest, aFailingWriteOfAClickSaysInFrenchWhichFileAndWhatIsOnTheDisk)
{
    modele_joue();
    static const QRegularExpression nomme(QStringLiteral("fichier (\\S+) n'a pas pu"));
    int n = 1;
    for (;; ++n) {
        SCOPED_TRACE(QStringLiteral("erreur à l'écriture %1").arg(n).toStdString());
        ASSERT_LT(n, 100);
        remet_modele();
        Etat_parties etat(P);
        const auto g = partie_deux_lignes(etat.tot_list_datac_parties());
        ASSERT_TRUE(g);
        int ecritures = 0;
        FichierAtomique::remplace_systeme({[&](int fd, const void *p, size_t t) -> ssize_t {
                                               if (++ecritures == n) {
                                                   errno = EIO;
                                                   return -1;
                                               }
                                               return ::write(fd, p, t);
                                           },
                                           [](int) { return 0; }});
        QString message;
        try {
            etat.clic_case((*g)[0], (*g)[1], (*g)[2], true);
        } catch (const CarreauError &e) {
            message = e.message();
        }
        FichierAtomique::remplace_systeme({{}, [](int) { return 0; }});
        if (ecritures < n)
            break;
        const std::string m = message.toStdString();
        ASSERT_FALSE(message.isEmpty());
        EXPECT_TRUE(message.contains("Concours n° 1 (CLASSIQUE)")) << m;
        EXPECT_TRUE(message.contains("entrée-sortie")) << m;
        EXPECT_FALSE(message.contains(".journal") || message.contains(".tirage") || message.contains("Input/output"))
            << m;
        const QRegularExpressionMatch fichier = nomme.match(message);
        ASSERT_TRUE(fichier.hasMatch()) << m;
        EXPECT_FALSE(fichier.captured(1).startsWith('.')) << m;
        if (message.contains("ancienne version")) {
            EXPECT_TRUE(QFileInfo::exists(modele + "/" + fichier.captured(1))) << m;
        }
        Etat_parties rouvert(P);
        verifie_fichiers();
        verifie_parties(rouvert.tot_list_datac_parties());
        if (HasFailure())
            return;
    }
    EXPECT_GT(n, 2);
}

} // namespace fichier_ArretBrutalTest
