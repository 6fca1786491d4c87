// GO on a competition whose stage record is gone: it opens where its folder
// shows it stood, nothing erased, and a competition with games plays on.

#include "common/Hasard.h"
#include "common/Paths.h"
#include "games/_PARTIES.h"
#include "games/concours_test.h"
#include "games/fenetre_parties_test.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/concours_points.h"
#include "registrations/_INSCRIPTIONS.h"
#include "registrations/concours_inscriptions.h"
#include "shell/_DEFINITION_DES_CONCOURS.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/fabrique_datac.h"
#include "stores/mode_etape.h"
#include "support/EcranTemporaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace fichier_EtapePerdueTest {

namespace {

class EtapePerdue : public EcranTemporaire
{
protected:
    void SetUp() override
    {
        EcranTemporaire::SetUp();
        // A fixed seed makes every draw, and so every game played below, the same on each run.
        Hasard::graine(75);
    }
    void TearDown() override
    {
        ferme_les_ecrans();
        EcranTemporaire::TearDown();
    }
    // The folder of CLASSIQUE competition N under the current paths.
    static QString P(int N) { return Paths::current().concours(QStringLiteral("CLASSIQUE"), N); }
};

// The kind of window that GO is expected to bring up.
enum class Ouvert { Definitions, Inscriptions, Parties, Parties_a_points };

struct Cas
{
    const char *nom;
    std::function<void(const QString &P)> prepare;
    Ouvert ouvert;
    // An empty value means no stage record may be written. Otherwise the record must start with
    // this text.
    QString etape; // the stage written back (its start)
};

template <typename T>
bool visible()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<T *>(w) && w->isVisible())
            return true;
    return false;
}

bool ouvert_sur(Ouvert o)
{
    // Events are processed first, so a window shown by GO is already counted.
    laisse_passer();
    switch (o) {
    case Ouvert::Definitions:
        return visible<Definitions>();
    case Ouvert::Inscriptions:
        return visible<Inscriptions>();
    case Ouvert::Parties:
        return visible<Parties>();
    case Ouvert::Parties_a_points:
        return visible<Parties_a_points>();
    }
    return false;
}

TEST_F(EtapePerdue, goOpensEachKindOfFolderWhereItStoodAndPlaysOn)
{
    const QList<Cas> cas = {
        {"definition", [](const QString &p) { prepare_concours(p); }, Ouvert::Definitions, "definitions"},
        {"registrations",
         [](const QString &p) {
             // A competition at the registrations stage with two registered lines of three names
             // each.
             prepare_concours(p, {}, mode_etape::INSCRIPTIONS);
             stocke_lignes(p, {ligne_test(1, {"AA", "AB", "AC"}), ligne_test(2, {"BA", "BB", "BC"})});
         },
         Ouvert::Inscriptions, "inscriptions"},
        {"classic games",
         [](const QString &p) { concours_test::enregistre(p, {concours_test::genre::SANS_poule, 12, 1, {}}); },
         Ouvert::Parties, "parties,"},
        {"games to points", [](const QString &p) { concours_points::tire(p, concours_points::X_POINTS, 12); },
         Ouvert::Parties_a_points, "Parties_a_points,"},
        // Files that are no competition: kept, and nothing is written.
        {"unrecognised files",
         [](const QString &p) {
             // Files that look like competition data: their folders are made first, then one byte
             // is written to each.
             for (const char *f : {"A_elimin/A.sql", "list_num_tour_courant.pickle"}) {
                 QDir().mkpath(QFileInfo(cheminJoint(p, f)).path());
                 QFile fichier(cheminJoint(p, f));
                 ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
                 fichier.write("x");
             }
         },
         Ouvert::Definitions, ""},
    };
    int N = 0;
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        const QString p = P(++N);
        c.prepare(p);
        // The stage record is removed after preparing, so GO has only the folder to go by.
        QFile::remove(mode_etape::chemin_mode_etape(p));
        const QMap<QString, QByteArray> avant = contenu_arbre(p);
        auto *menu = new Gestion();
        menu->suite_GO_pour_suite_concours(N);
        EXPECT_TRUE(ouvert_sur(c.ouvert));
        if (c.etape.isEmpty())
            EXPECT_FALSE(mode_etape::existe_mode_etape(p));
        else
            EXPECT_TRUE(mode_etape::lecture_etape(p).startsWith(c.etape)) << mode_etape::lecture_etape(p).toStdString();
        // Nothing that was there is gone or changed.
        const QMap<QString, QByteArray> apres = contenu_arbre(p);
        // Only entries that were present before are checked: new files may appear, but none may
        // vanish or change. "<absent>" marks a file that has gone.
        for (auto it = avant.cbegin(); it != avant.cend(); ++it)
            EXPECT_EQ(apres.value(it.key(), "<absent>"), it.value()) << it.key().toStdString();
        if (c.ouvert == Ouvert::Parties) {
            auto *parties = ecran<Parties>();
            ASSERT_NE(parties, nullptr);
            // The restored games window plays through to the end without failing.
            EXPECT_FALSE(fenetre_parties_test::joue_jusqu_a_la_fin(parties).isEmpty());
            const tot_datac stocke = GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(p).lecture_tous_les_datac();
            // The first field of the last stored round must hold a result, which the message reads
            // as the final being decided.
            EXPECT_FALSE(stocke.at(0).last().first().at(champ::rA).isEmpty()) << "the final is decided";
        }
        if (c.ouvert == Ouvert::Parties_a_points) {
            auto *f = ecran<Parties_a_points>();
            ASSERT_NE(f, nullptr);
            // The points window's state equals what is stored for that competition.
            EXPECT_TRUE(f->etat().tot_list_datac_parties() == concours_points::stockes(p));
        }
        // Windows are closed before the next case, so ouvert_sur cannot find a window left open by
        // an earlier case.
        ferme_les_ecrans();
    }
}

} // namespace

} // namespace fichier_EtapePerdueTest
