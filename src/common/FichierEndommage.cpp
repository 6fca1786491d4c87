/*
 * Builds the French wording that names a competition and a file inside it, from the last
 * "concours<n>" folder of a path, and sets damaged files aside under dated free names. place()
 * parses the path again on each call. The designation, heading and relative-path helpers all
 * derive from it. The write-failure messages combine those with cause_erreur_disque() and
 * texte_reste(). Copies go through FichierAtomique::ecrit, renames through its replaceable rename.
 */
#include "common/FichierEndommage.h"

#include "common/Erreur.h"
#include "common/FichierAtomique.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <cerrno>
#include <cstdio>

namespace {

// Where a path sits: the callers test an empty dossier or relatif to mean the path lies in no
// competition folder.
struct Place
{
    QString dossier;
    int numero = 0;
    QString relatif; // the path from the competition folder
};

// The last "concours<n>" piece of the path, with the folder above it.
Place place(const QString &chemin)
{
    // Anchored, with 1 to 6 digits only, so "concoursA", "concours1234567" or "xconcours3" is not
    // a competition folder.
    static const QRegularExpression concours(QStringLiteral("^concours([0-9]{1,6})$"));
    // Empty pieces are dropped, so a doubled or trailing slash does not shift the indexes.
    const QStringList pieces = QDir::fromNativeSeparators(chemin).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Scans from the end and stops at index 1, so a match always has a folder before it. For
    // "/d/CLASSIQUE/concours3/A/A.sql", i = 2 matches and gives CLASSIQUE, 3 and "A/A.sql".
    for (qsizetype i = pieces.size() - 1; i >= 1; --i) {
        const QRegularExpressionMatch m = concours.match(pieces.at(i));
        if (m.hasMatch())
            return {pieces.at(i - 1), m.captured(1).toInt(), pieces.mid(i + 1).join(QLatin1Char('/'))};
    }
    // No match: an empty folder, number 0 and an empty relative path.
    return {};
}

} // namespace

QString designation_concours(const QString &dossier, int numero)
{
    return QStringLiteral("concours n° %1 (%2)").arg(numero).arg(dossier);
}

QString designation_concours(const QString &chemin)
{
    const Place p = place(chemin);
    return p.dossier.isEmpty() ? QString() : designation_concours(p.dossier, p.numero);
}

QString nom_du_concours(const QString &chemin)
{
    const QString designation = designation_concours(chemin);
    return designation.isEmpty() ? QStringLiteral("concours") : designation;
}

QString du_concours(const QString &chemin)
{
    const QString designation = designation_concours(chemin);
    return designation.isEmpty() ? QString() : QStringLiteral(" du ") + designation;
}

QString entete_concours(const QString &chemin)
{
    const Place p = place(chemin);
    return p.dossier.isEmpty() ? QString() : QStringLiteral("Concours n° %1 (%2) : ").arg(p.numero).arg(p.dossier);
}

QString chemin_dans_concours(const QString &chemin)
{
    const Place p = place(chemin);
    // A path ending at the competition folder has an empty relatif, so it falls back to
    // QFileInfo's file name, as a path outside one does.
    return p.relatif.isEmpty() ? QFileInfo(chemin).fileName() : p.relatif;
}

QString message_fichier_endommage(const QString &chemin)
{
    const QString nom = chemin_dans_concours(chemin);
    return QStringLiteral("Le fichier %1%2 est endommagé : il n'est ni lu ni remplacé. "
                          "Remettez-le depuis une sauvegarde.")
        .arg(nom, du_concours(chemin));
}

namespace {

// "<base>.endommage-<date>.<suffix>" beside the file, a free name (neither a
// file nor a link there).
QString nom_endommage_libre(const QString &chemin, const QDateTime &quand)
{
    const QFileInfo info(chemin);
    // completeBaseName keeps every suffix but the last, so "a.tar.pickle" gives
    // "a.tar.endommage-<stamp>" plus ".pickle".
    const QString base = info.completeBaseName() + QStringLiteral(".endommage-")
        + quand.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    const QString extension = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // A dangling link reports exists() as false, so isSymLink is tested too, and no link is ever
    // taken for a free name.
    const auto libre = [](const QString &c) { return !QFileInfo(c).exists() && !QFileInfo(c).isSymLink(); };
    QString nom = info.dir().filePath(base + extension);
    // Names already taken within the same second get "-2", "-3" and so on, before the extension.
    for (int n = 2; !libre(nom); ++n)
        nom = info.dir().filePath(base + QLatin1Char('-') + QString::number(n) + extension);
    return nom;
}

} // namespace

QString garde_fichier_endommage(const QString &chemin, const QDateTime &quand)
{
    QFile fichier(chemin);
    // The whole file is read into memory before anything is written, so a failed open or read
    // throws before any copy exists.
    if (!fichier.open(QIODevice::ReadOnly))
        throw CarreauError(QStringLiteral("Le fichier %1 ne peut pas être mis de côté : il ne s'ouvre pas (%2).")
                               .arg(QDir::toNativeSeparators(chemin), fichier.errorString()));
    const QByteArray octets = fichier.readAll();
    // readAll() does not report a failure by itself, so the device's error is checked afterwards.
    if (fichier.error() != QFileDevice::NoError)
        throw CarreauError(QStringLiteral("Le fichier %1 ne peut pas être mis de côté : il ne se lit pas (%2).")
                               .arg(QDir::toNativeSeparators(chemin), fichier.errorString()));
    const QString copie = nom_endommage_libre(chemin, quand);
    // Throws CarreauError when the copy cannot be written; the original file is only read here.
    FichierAtomique::ecrit(copie, octets);
    return copie;
}

QString renomme_fichier_endommage(const QString &chemin, const QDateTime &quand)
{
    const QString nom = nom_endommage_libre(chemin, quand);
    if (FichierAtomique::renomme_systeme(chemin, nom) != 0) {
        // errno is taken right after the failed call, before the message is built.
        const int erreur = errno;
        // The new name is shown without its folder, since it lies beside the old file.
        throw CarreauError(QStringLiteral("%1Le fichier %2 n'a pas pu être renommé en %3 : %4.")
                               .arg(entete_concours(chemin), nom_visible(chemin), QFileInfo(nom).fileName(),
                                    cause_erreur_disque(erreur)));
    }
    return nom;
}

QString cause_erreur_disque(int erreur)
{
    // ENOSPC and a full quota (EDQUOT) read alike, as a full disk. Any number not listed is shown
    // as it is.
    switch (erreur) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("le disque est plein");
    case EIO:
        return QStringLiteral("le disque a répondu une erreur d'entrée-sortie (il est peut-être défaillant ou débranché)");
    case EROFS:
        return QStringLiteral("le disque n'accepte que la lecture");
    case EACCES:
    case EPERM:
        return QStringLiteral("l'accès au dossier est refusé");
    case ENOENT:
        return QStringLiteral("un dossier du chemin est introuvable");
    case ENOTDIR:
        return QStringLiteral("un élément du chemin n'est pas un dossier");
    case EISDIR:
        return QStringLiteral("un dossier porte déjà ce nom");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("trop de fichiers sont ouverts");
    case ELOOP:
        return QStringLiteral("le chemin passe par des liens qui se renvoient l'un à l'autre");
    case ENAMETOOLONG:
        return QStringLiteral("le chemin est trop long");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("le fichier est occupé");
    default:
        return QStringLiteral("le système a répondu l'erreur n° %1").arg(erreur);
    }
}

QString nom_visible(const QString &chemin)
{
    // Outside a competition folder, the whole path is shown with native separators.
    if (designation_concours(chemin).isEmpty())
        return QDir::toNativeSeparators(chemin);
    // The program's hidden folders (a draw being saved) are not where the
    // organizer looks for the file.
    QStringList pieces = chemin_dans_concours(chemin).split(QLatin1Char('/'));
    // Starts at the second-to-last piece, so the file's own name stays even when it begins with a
    // dot. Walking backwards keeps removeAt from shifting pieces not yet seen:
    // "A/.tirage/sqG_0.pickle" gives "A/sqG_0.pickle".
    for (qsizetype i = pieces.size() - 2; i >= 0; --i)
        if (pieces.at(i).startsWith(QLatin1Char('.')))
            pieces.removeAt(i);
    return pieces.join(QLatin1Char('/'));
}

QString texte_reste(Reste reste)
{
    // Reste::Rien breaks to the shared return below, which also answers a value outside the enum.
    switch (reste) {
    case Reste::Ancienne:
        return QStringLiteral("L'ancienne version du fichier est conservée.");
    case Reste::Aucune:
        return QStringLiteral("Le fichier n'est pas créé.");
    case Reste::EnPartie:
        return QStringLiteral("Le changement n'est fait qu'en partie sur le disque et n'a pas pu être retiré : il sera "
                              "achevé à la prochaine ouverture du concours.");
    case Reste::Rien:
        break;
    }
    return QStringLiteral("Rien n'est changé sur le disque.");
}

QString message_ecriture_impossible(const QString &chemin, int erreur, Reste reste)
{
    const QString nom = nom_visible(chemin);
    const QString suite = texte_reste(reste);
    // A full disk leads the sentence instead of following it as the cause.
    if (erreur == ENOSPC || erreur == EDQUOT)
        return QStringLiteral("%1Le disque est plein : le fichier %2 n'a pas pu être enregistré. %3")
            .arg(entete_concours(chemin), nom, suite);
    return QStringLiteral("%1Le fichier %2 n'a pas pu être enregistré : %3. %4")
        .arg(entete_concours(chemin), nom, cause_erreur_disque(erreur), suite);
}

QString message_dossier_impossible(const QString &chemin, int erreur)
{
    return QStringLiteral("%1Le dossier %2 n'a pas pu être créé : %3.")
        .arg(entete_concours(chemin), nom_visible(chemin), cause_erreur_disque(erreur));
}

QString ecarte_fichier(const QString &chemin)
{
    const QFileInfo info(chemin);
    QString nom = info.fileName();
    // Every leading dot goes, so ".journal" is set aside as "journal.ecarte-<stamp>", visible in
    // the folder.
    while (nom.startsWith(QLatin1Char('.')))
        nom.remove(0, 1);
    const QString base = info.absolutePath() + QLatin1Char('/') + nom + QStringLiteral(".ecarte-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString cible = base;
    // Same free-name rule as above, "-2", "-3" appended after the stamp, a dangling link counting
    // as taken.
    for (int n = 2; QFileInfo(cible).exists() || QFileInfo(cible).isSymLink(); ++n)
        cible = base + QStringLiteral("-%1").arg(n);
    // rename(2) itself: a link, even dangling, is renamed as it is.
    if (::rename(QFile::encodeName(chemin).constData(), QFile::encodeName(cible).constData()) != 0)
        throw CarreauError(QStringLiteral("Le fichier %1 ne peut pas être mis de côté.").arg(QDir::toNativeSeparators(chemin)));
    return cible;
}
