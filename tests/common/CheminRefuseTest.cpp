// A file is missing only when the system says "no such file": every reader
// that used to decide "missing" from a failed look, met with a link loop, a
// folder the system refuses to look into or a pipe, refuses the read, answers
// at once and leaves what is there as it is.

#include "common/Erreur.h"
#include "common/NatureChemin.h"
#include "common/Reglages.h"
#include "common/SqliteFile.h"
#include "common/ValueFile.h"
#include "games/fichiers_parties.h"
#include "games/saquets_pionG.h"
#include "registrations/fichiers_inscriptions.h"
#include "shell/identite_club.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"
#include "stores/fichiers_datac.h"
#include "stores/mode_etape.h"
#include "support/RacineTemporaire.h"

#include <QCborMap>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace fichier_CheminRefuseTest {

namespace {

// One reader: the file it reads in competition P, and the read itself.
struct Lecteur
{
    const char *nom;
    std::function<QString(const QString &P)> chemin;
    std::function<void(const QString &P)> lit;
};

// What stands at the reader's path instead of its file.
enum class Obstacle { Boucle, DossierInterdit, Tube };

const char *nom_obstacle(Obstacle o)
{
    switch (o) {
    case Obstacle::Boucle:
        return "link loop";
    case Obstacle::DossierInterdit:
        return "folder refused";
    case Obstacle::Tube:
        return "pipe";
    }
    return "";
}

QList<Lecteur> lecteurs()
{
    const auto dans = [](const char *relatif) { return [relatif](const QString &P) { return cheminJoint(P, relatif); }; };
    return {
        {"ValueFile::read", dans("valeur.pickle"),
         [](const QString &P) { ValueFile::read(cheminJoint(P, "valeur.pickle"), QCborValue(7)); }},
        {"ValueFile::readAll", dans("valeur.pickle"),
         [](const QString &P) { ValueFile::readAll(cheminJoint(P, "valeur.pickle")); }},
        {"ValueFile::readBytes", dans("valeur.pickle"),
         [](const QString &P) {
             ValueFile::readBytes(cheminJoint(P, "valeur.pickle"), [](QByteArrayView o) { return o.size(); });
         }},
        {"stage record", dans("mode_etape.pickle"), [](const QString &P) { mode_etape::lecture_etape(P); }},
        {"definition", dans("definitions.pickle"),
         [](const QString &P) { definitions_concours::lecture_definitions_si_presentes(P); }},
        {"bag of a round", [](const QString &P) { return saquets_pionG::chemin(P, 0, 1); },
         [](const QString &P) { saquets_pionG::lecture_stricte(P, 0, 1); }},
        {"first game number", dans("num_premier_jeu.pickle"),
         [](const QString &P) { fichiers_parties::lecture_num_premier_jeu_stocke(P); }},
        {"game store", [](const QString &P) { return fichiers_datac::fichier_lettre(P, 0); },
         [](const QString &P) { fichiers_datac::lecture_fichier(fichiers_datac::fichier_lettre(P, 0)); }},
        {"registration store", dans("INSCRIPTIONS.sql"),
         [](const QString &P) {
             GESTION_BD_SQLITE::Gestion_bd_sqlite(cheminJoint(P, "INSCRIPTIONS.sql")).lecture_consultation();
         }},
        {"registration dictionary", [](const QString &P) { return fichiers_inscriptions::chemin_dico_joueurs(P); },
         [](const QString &P) { fichiers_inscriptions::lecture_dico(fichiers_inscriptions::chemin_dico_joueurs(P)); }},
        {"SQLite base", dans("base.sql"),
         [](const QString &P) { SqliteFile(cheminJoint(P, "base.sql"), SqliteFile::Mode::ReadWriteCreate); }},
    };
}

class CheminRefuse : public ConcoursTemporaire
{
protected:
    void TearDown() override
    {
        NatureChemin::remplace_stat({});
        ConcoursTemporaire::TearDown();
    }

    // Puts the obstacle at `chemin`; returns what must still stand there after.
    static void pose(Obstacle o, const QString &chemin)
    {
        QDir().mkpath(QFileInfo(chemin).absolutePath());
        const QByteArray nom = QFile::encodeName(chemin);
        switch (o) {
        case Obstacle::Boucle:
            ASSERT_EQ(::symlink(nom.constData(), nom.constData()), 0);
            break;
        case Obstacle::DossierInterdit: {
            // Root looks into every folder: the system's refusal is played.
            const QByteArray dossier = QFile::encodeName(QFileInfo(chemin).absolutePath()) + '/';
            ASSERT_EQ(::symlink("ailleurs", nom.constData()), 0); // something is there
            NatureChemin::remplace_stat([dossier](const char *p, struct stat *st) {
                if (QByteArray(p).startsWith(dossier)) {
                    errno = EACCES;
                    return -1;
                }
                return ::stat(p, st);
            });
            break;
        }
        case Obstacle::Tube:
            ASSERT_EQ(::mkfifo(nom.constData(), 0600), 0);
            break;
        }
    }

    // What stands at the path, not followed: its type bits.
    static mode_t type(const QString &chemin)
    {
        struct stat st {};
        return ::lstat(QFile::encodeName(chemin).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
    }
};

TEST_F(CheminRefuse, everyReaderRefusesWhatIsNotMissingAndLeavesItThere)
{
    for (const Lecteur &l : lecteurs())
        for (Obstacle o : {Obstacle::Boucle, Obstacle::DossierInterdit, Obstacle::Tube}) {
            SCOPED_TRACE(std::string(l.nom) + ", " + nom_obstacle(o));
            const QString chemin = l.chemin(P);
            pose(o, chemin);
            if (HasFatalFailure())
                return;
            const mode_t avant = type(chemin);
            try {
                l.lit(P);
                ADD_FAILURE() << "read as missing";
            } catch (const CarreauError &e) {
                EXPECT_FALSE(e.message().isEmpty());
            }
            NatureChemin::remplace_stat({});
            EXPECT_EQ(type(chemin), avant) << "replaced";
            ::unlink(QFile::encodeName(chemin).constData());
        }
}

// What the system calls missing reads as missing: nothing there, or a path
// under a file (ENOTDIR), or a link to nothing.
TEST_F(CheminRefuse, onlyNoSuchFileIsMissing)
{
    const QString fichier = ecritFichier("Donnees_ruvorUZ/simple", "x");
    ASSERT_EQ(::symlink("rien", QFile::encodeName(P + "/lien.pickle").constData()), 0);
    for (const QString &chemin : {P + "/absent.pickle", fichier + "/dessous.pickle", P + "/lien.pickle"}) {
        SCOPED_TRACE(chemin.toStdString());
        EXPECT_EQ(NatureChemin::examine(chemin).nature, NatureChemin::Nature::Absent);
        EXPECT_FALSE(ValueFile::exists(chemin));
        EXPECT_EQ(ValueFile::read(chemin, QCborValue(7)), QCborValue(7));
        bool existe = true;
        EXPECT_TRUE(ValueFile::readAll(chemin, &existe).isEmpty());
        EXPECT_FALSE(existe);
    }
    EXPECT_EQ(NatureChemin::examine(P).nature, NatureChemin::Nature::Autre);
    ASSERT_EQ(::symlink("boucle", QFile::encodeName(P + "/boucle").constData()), 0);
    EXPECT_EQ(NatureChemin::examine(P + "/boucle"), (NatureChemin::Etat{NatureChemin::Nature::Refuse, ELOOP}));
}

// Nothing replaces a pipe or a link loop: a value file, a whole file and a
// SQLite base written there are refused, with the file named.
TEST_F(CheminRefuse, writersReplaceOnlyARegularFileOrNothing)
{
    for (Obstacle o : {Obstacle::Boucle, Obstacle::Tube}) {
        SCOPED_TRACE(nom_obstacle(o));
        const QString chemin = P + "/valeur.pickle";
        pose(o, chemin);
        const mode_t avant = type(chemin);
        try {
            ValueFile::write(chemin, QCborValue(1));
            ADD_FAILURE() << "written";
        } catch (const CarreauError &e) {
            EXPECT_TRUE(e.message().contains("valeur.pickle")) << e.message().toStdString();
        }
        EXPECT_THROW(ValueFile::writeIfChanged(chemin, QCborValue(1)), CarreauError);
        EXPECT_EQ(type(chemin), avant);
        ::unlink(QFile::encodeName(chemin).constData());
    }
}

// Text files read at start are not waited on: a pipe at the club's display
// name or at the settings reads as nothing there, at once.
TEST_F(CheminRefuse, aPipeAtATextFileReadAtStartIsNotWaitedOn)
{
    QDir().mkpath(paths().donnees());
    const QString nom_logo = identite_club::chemin_nom_logo(paths());
    const QString reglages = Reglages::chemin(paths());
    for (const QString &tube : {nom_logo, reglages})
        ASSERT_EQ(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    EXPECT_EQ(identite_club::lecture_nom_logo(paths()), QString());
    EXPECT_EQ(Reglages::valeur("cle", "defaut", paths()), QVariant("defaut"));
    EXPECT_FALSE(Reglages::ecrit("cle", "autre", paths()));
    EXPECT_FALSE(Reglages::avertissement(paths()).isEmpty());
    EXPECT_THROW(identite_club::enregistre_nom_logo("CLUB", paths()), CarreauError);
    for (const QString &tube : {nom_logo, reglages})
        EXPECT_EQ(type(tube), mode_t(S_IFIFO));
}

} // namespace

} // namespace fichier_CheminRefuseTest
