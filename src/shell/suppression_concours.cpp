/*
 * Deletes a competition's folder or its PDF printout folder through an Effaceur, whose virtual
 * removals default to QFile::remove and QDir::rmdir so that a test can make one refuse.
 * supprime_arbre first lists the whole tree without following links, then removes the ".sql" files
 * with retries through try_unlock_file, then the other files, then the folders deepest first and
 * the root last. The first refusal throws CarreauError through echec_suppression, and what was
 * already removed stays removed. The PDF folder name keeps only digits, "-" and blanks from the
 * date, so it holds no path separator or dot.
 */
#include "shell/suppression_concours.h"

#include "common/Erreur.h"
#include "common/Pause.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

bool Effaceur::supprime_fichier(const QString &chemin) const { return QFile::remove(chemin); }

bool Effaceur::supprime_dossier_vide(const QString &chemin) const { return QDir().rmdir(chemin); }

const Effaceur &Effaceur::systeme()
{
    // A function-local static built on the first call; every default Effaceur argument in the
    // header refers to this one object.
    static const Effaceur effaceur;
    return effaceur;
}

bool try_unlock_file(const QString &path, const Effaceur &effaceur, int essais, int attente_ms)
{
    // With the defaults essais = 5 and attente_ms = 200 this makes up to five removals and four
    // pauses, about 800 ms blocked at most; essais <= 0 returns false without trying.
    for (int essai = 1; essai <= essais; ++essai) {
        if (effaceur.supprime_fichier(path))
            return true;
        qWarning("Fichier occupé, essai %d sur %d : %s", essai, essais, qPrintable(path));
        // No pause after the last refusal, since nothing follows it.
        if (essai < essais)
            Pause::bloque(attente_ms);
    }
    return false;
}

namespace {

// Hidden and System entries are listed too, otherwise they would stay behind and rmdir of their
// folder would fail; NoDotAndDotDot keeps the recursion from walking into "." or "..".
constexpr QDir::Filters TOUT = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// A link to a folder counts as a file, so inventaire does not descend through it and only the link
// is removed.
bool est_dossier_reel(const QFileInfo &info) { return info.isDir() && !info.isSymLink(); }

// Every file and link under `dossier` (links are not followed), and every
// folder under it, deepest first.
void inventaire(const QString &dossier, QStringList &fichiers, QStringList &dossiers)
{
    for (const QFileInfo &info : QDir(dossier).entryInfoList(TOUT, QDir::Name)) {
        if (est_dossier_reel(info)) {
            // Recursing before appending puts children before parents: for racine/a/b the list
            // gets racine/a/b, then racine/a.
            inventaire(info.filePath(), fichiers, dossiers);
            dossiers.append(info.filePath());
        } else {
            fichiers.append(info.filePath());
        }
    }
}

[[noreturn]] void echec_suppression(const QString &chemin)
{
    qWarning("Suppression impossible : %s", qPrintable(chemin));
    throw CarreauError(QStringLiteral("Impossible de supprimer « %1 ».\n"
                                      "Un fichier est peut-être ouvert dans un autre programme : "
                                      "fermez-le puis recommencez.")
                           .arg(QDir::toNativeSeparators(chemin)));
}

// Removes the tree `racine` (a link: the link alone), the ".sql" files first
// with retries.
void supprime_arbre(const QString &racine, const Effaceur &effaceur)
{
    const QFileInfo info(racine);
    // A broken link does not exist for QFileInfo::exists, which follows links, but isSymLink still
    // sees it, so it is removed rather than skipped.
    if (!info.exists() && !info.isSymLink())
        return;
    if (!est_dossier_reel(info)) {
        if (!effaceur.supprime_fichier(racine))
            echec_suppression(racine);
        return;
    }
    QStringList fichiers;
    QStringList dossiers;
    inventaire(racine, fichiers, dossiers);
    // A ".sql" file held open elsewhere stops the removal before any other kind of file is
    // touched.
    for (const QString &f : fichiers)
        if (f.endsWith(QStringLiteral(".sql")) && !try_unlock_file(f, effaceur))
            echec_suppression(f);
    for (const QString &f : fichiers)
        if (!f.endsWith(QStringLiteral(".sql")) && !effaceur.supprime_fichier(f))
            echec_suppression(f);
    // The root goes last, once every folder under it has been emptied and removed.
    dossiers.append(racine);
    for (const QString &d : dossiers)
        if (!effaceur.supprime_dossier_vide(d))
            echec_suppression(d);
}

} // namespace

void remove_concours_folder(const QString &folder, const Effaceur &effaceur) { supprime_arbre(folder, effaceur); }

QString nom_dossier_pdf(int N, const QString &date)
{
    QString avecTirets = date;
    avecTirets.replace(QLatin1Char('/'), QLatin1Char('-'));
    QString propre;
    // Example: N = 7 and date " 1/2 ..3" becomes " 1-2 ..3", then " 1-2 3" after filtering, and
    // "Concours 7 du 1-2 3" once simplified; an empty date gives "Concours 7 du".
    for (const QChar c : std::as_const(avecTirets))
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char(' '))
            propre.append(c);
    return QStringLiteral("Concours %1 du %2").arg(N).arg(propre).simplified();
}

QString chemin_dossier_pdf(int N, const QString &date, const Paths &paths)
{
    return cheminJoint(paths.pdf(), nom_dossier_pdf(N, date));
}

void supprime_dossier_pdf(int N, const QString &date, const Effaceur &effaceur, const Paths &paths)
{
    const QDir pdf(paths.pdf());
    // When the PDF folder is missing no competition folder can be inside it, so it is only
    // created; a failed mkpath throws.
    if (!pdf.exists()) {
        if (!QDir().mkpath(paths.pdf()))
            throw CarreauError(QStringLiteral("Le dossier « %1 » n'a pas pu être créé.")
                                   .arg(QDir::toNativeSeparators(paths.pdf())));
        return;
    }
    // Only the folder with this exact N and date is removed, so folders of number N under other
    // dates stay.
    supprime_arbre(chemin_dossier_pdf(N, date, paths), effaceur);
}
