/*
 * Builds every folder of the program from one root and keeps a process-wide copy of it.
 * cheminJoint puts the pieces together, and cheminSousRacine lets a recorded relative path back in
 * only when it cannot climb out of its root or pass through a symbolic link. prepareProgramme
 * copies the shipped assets into the working folder without touching files already there.
 */
#include "common/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {
// A function-local static holds the process-wide paths; until setCurrent() runs, they use the
// default root.
Paths &currentPaths()
{
    static Paths paths;
    return paths;
}
} // namespace

QString cheminJoint(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    if (a.endsWith(QLatin1Char('/')))
        return a + b;
    return a + QLatin1Char('/') + b;
}

QString cheminSousRacine(const QString &racine, const QString &relatif)
{
    if (relatif.isEmpty() || QDir::isAbsolutePath(relatif) || relatif.contains(QLatin1Char('\\')))
        return QString();
    QString chemin = racine;
    bool existe = true;
    // Each piece is joined and, while the path so far exists, checked for a link. Example: for
    // "a/b/c" with a present and b missing, a and b are looked at, then checking stops, since
    // nothing can exist under a missing b.
    for (const QString &piece : relatif.split(QLatin1Char('/'))) {
        if (piece.isEmpty() || piece == QStringLiteral(".") || piece == QStringLiteral(".."))
            return QString();
        chemin = cheminJoint(chemin, piece);
        // Below a missing piece nothing exists yet: only folders are made there.
        if (existe) {
            const QFileInfo info(chemin);
            if (info.isSymLink())
                return QString();
            existe = info.exists();
        }
    }
    return chemin;
}

Paths::Paths(const QString &racine)
    : m_racine(racine.isEmpty() ? defaultRacine() : QDir::cleanPath(racine))
{
}

const Paths &Paths::current() { return currentPaths(); }

void Paths::setCurrent(const Paths &paths) { currentPaths() = paths; }

QString Paths::defaultRacine()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/");
#else
    return cheminJoint(QDir::homePath(), QStringLiteral("Carreau"));
#endif
}

QString Paths::defaultAssetsDir()
{
    // Beside the program when installed, else the source tree's assets.
    const QString besideProgram = cheminJoint(QCoreApplication::applicationDirPath(), QStringLiteral("assets"));
    // The assets beside the executable win; otherwise the folder compiled in as CARREAU_ASSETS_DIR
    // is used, whether or not it exists.
    if (QFileInfo(besideProgram).isDir())
        return besideProgram;
    return QStringLiteral(CARREAU_ASSETS_DIR);
}

QString Paths::donnees() const { return cheminJoint(m_racine, QStringLiteral("Donnees_ruvorUZ")); }
QString Paths::banquesCR() const { return cheminJoint(m_racine, QStringLiteral("BANQUES CR")); }
QString Paths::bristol() const { return cheminJoint(banquesCR(), QStringLiteral("bristol_licence")); }
QString Paths::photosIdentite() const { return cheminJoint(bristol(), QStringLiteral("identite_recto")); }
QString Paths::pdf() const { return cheminJoint(m_racine, QStringLiteral("BANQUE_PDF")); }
QString Paths::excel() const { return cheminJoint(m_racine, QStringLiteral("BANQUES EXCEL ruvorUZ")); }
QString Paths::gestionConcours() const { return cheminJoint(m_racine, QStringLiteral("Gestion_Concours")); }
QString Paths::programme() const { return cheminJoint(m_racine, QStringLiteral("programme")); }

QString Paths::concours(const QString &dossier, int numero) const
{
    // Example: dossier "X" and numero 3 give <donnees>/X/concours3.
    return cheminJoint(cheminJoint(donnees(), dossier), QStringLiteral("concours%1").arg(numero));
}

void Paths::prepareProgramme(const QString &assetsDir) const
{
    // The working folder is made even when there are no assets, so callers can rely on it
    // existing.
    QDir().mkpath(programme());
    const QDir source(assetsDir);
    if (!source.exists())
        return;
    QDirIterator it(assetsDir, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString relative = source.relativeFilePath(from);
        const QString to = cheminJoint(programme(), relative);
        // An existing file is skipped whatever its content, so an organizer's replacement
        // survives.
        if (QFileInfo::exists(to))
            continue;
        QDir().mkpath(QFileInfo(to).absolutePath());
        // A failed copy is only logged; the remaining assets are still copied.
        if (!QFile::copy(from, to))
            qWarning("Copie impossible de %s vers %s", qPrintable(from), qPrintable(to));
    }
}
