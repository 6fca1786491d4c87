/*
 * Sorts a path into a regular file, nothing, something else, or a refused look, from a single stat
 * call that a test may replace. The path is encoded with QFile::encodeName before the call, and
 * the errno of a failure decides between Absent and Refuse.
 */
#include "common/NatureChemin.h"

#include "common/FichierEndommage.h"

#include <QFile>
#include <cerrno>

namespace NatureChemin {

namespace {

// The stat replacement shared by every examine(); while it is empty, the system's stat is called.
std::function<int(const char *, struct stat *)> &stat_remplace()
{
    static std::function<int(const char *, struct stat *)> f;
    return f;
}

} // namespace

Etat examine(const QString &chemin)
{
    const QByteArray nom = QFile::encodeName(chemin);
    struct stat etat {};
    const auto &remplace = stat_remplace();
    if ((remplace ? remplace(nom.constData(), &etat) : ::stat(nom.constData(), &etat)) != 0) {
        // errno is read straight after the failing call, before anything else can change it.
        const int erreur = errno;
        if (erreur == ENOENT || erreur == ENOTDIR)
            return {Nature::Absent, 0};
        return {Nature::Refuse, erreur};
    }
    return {S_ISREG(etat.st_mode) ? Nature::Fichier : Nature::Autre, 0};
}

QString message_pas_un_fichier(const QString &chemin)
{
    return QStringLiteral("%1Le chemin %2 ne mène pas à un fichier ordinaire (c'est un dossier, un tube ou "
                          "un périphérique) : il n'est ni lu ni remplacé. Retirez-le du dossier, puis "
                          "réessayez.")
        .arg(entete_concours(chemin), nom_visible(chemin));
}

// Since examine() tests the function before calling it, assigning an empty one brings back ::stat.
void remplace_stat(const std::function<int(const char *, struct stat *)> &stat) { stat_remplace() = stat; }

} // namespace NatureChemin
