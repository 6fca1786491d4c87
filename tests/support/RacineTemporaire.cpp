/*
 * Gives each test a data root in a fresh temporary folder. The folder goes in /dev/shm when memory
 * is asked for and that folder is writable, and under the system's temporary folder otherwise.
 * SetUp installs it as the current Paths, TearDown restores the previous ones, and
 * ConcoursTemporaire adds a competition folder under it.
 */
#include "support/RacineTemporaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString modele_du_dossier(RacineTemporaire::Support support)
{
    const QFileInfo memoire(QStringLiteral("/dev/shm"));
    if (support == RacineTemporaire::Support::Memoire && memoire.isDir() && memoire.isWritable())
        return QStringLiteral("/dev/shm/carreau-test-XXXXXX");
    return QDir::tempPath() + QStringLiteral("/carreau-test-XXXXXX");
}

} // namespace

RacineTemporaire::RacineTemporaire(Support support) : m_dir(modele_du_dossier(support)) {}

void RacineTemporaire::SetUp()
{
    // The folder is made in the constructor; a failure here stops the test before the current
    // Paths change.
    ASSERT_TRUE(m_dir.isValid());
    m_precedent = Paths::current();
    Paths::setCurrent(Paths(m_dir.path()));
}

void RacineTemporaire::TearDown() { Paths::setCurrent(m_precedent); }

QString RacineTemporaire::ecritFichier(const QString &relatif, const QByteArray &contenu) const
{
    const QString path = cheminJoint(m_dir.path(), relatif);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // An empty path tells the caller the file could not be opened.
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(contenu);
    return path;
}

QString fixture(const QString &relatif) { return cheminJoint(QStringLiteral(CARREAU_FIXTURES_DIR), relatif); }

QByteArray contenuFichier(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

bool releve_de_fichiers(const QString &chemin)
{
    const QString nom = QFileInfo(chemin).fileName();
    return nom == QStringLiteral(".index_noms_verifies.pickle")
        || nom == QStringLiteral(".banque_federale_sous_la_regle.pickle");
}

void ConcoursTemporaire::SetUp()
{
    // The base comes first, because paths() points at the temporary root only once it has run.
    RacineTemporaire::SetUp();
    P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
    QDir().mkpath(P);
}
