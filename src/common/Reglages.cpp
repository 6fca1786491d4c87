#include "common/Reglages.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QSettings>

namespace Reglages {

namespace {

// Whether a rewrite by QSettings would keep every line: the file is UTF-8,
// and each line is blank, a comment, a whole section header or "key=value".
// (The status of a QSettings is not enough: Qt keeps a parsed file in a cache
// and a later QSettings on an unchanged file never reports its errors.)
bool litSansErreur(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.exists())
        return true;
    if (!fichier.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texte = utf8(fichier.readAll());
    if (utf8.hasError())
        return false;
    for (const QStringView ligne : QStringView(texte).split(QLatin1Char('\n'))) {
        const QStringView l = ligne.trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char(';')) || l.startsWith(QLatin1Char('#')))
            continue;
        if (l.startsWith(QLatin1Char('[')) ? !l.endsWith(QLatin1Char(']')) : !l.contains(QLatin1Char('=')))
            return false;
    }
    return true;
}

} // namespace

QString chemin(const Paths &paths) { return cheminJoint(paths.donnees(), QStringLiteral("carreau.ini")); }

QVariant valeur(const QString &cle, const QVariant &defaut, const Paths &paths)
{
    // Only read: a QSettings that is not changed never writes its file.
    const QSettings reglages(chemin(paths), QSettings::IniFormat);
    return reglages.value(cle, defaut);
}

bool ecrit(const QString &cle, const QVariant &valeur, const Paths &paths)
{
    if (!litSansErreur(chemin(paths))) {
        qWarning("%s n'est pas réécrit (lignes illisibles) : %s non enregistré", qPrintable(chemin(paths)),
                 qPrintable(cle));
        return false;
    }
    QDir().mkpath(paths.donnees());
    QSettings reglages(chemin(paths), QSettings::IniFormat);
    reglages.setValue(cle, valeur);
    reglages.sync();
    return reglages.status() == QSettings::NoError;
}

QString avertissement(const Paths &paths)
{
    if (litSansErreur(chemin(paths)))
        return QString();
    return QStringLiteral("Le fichier de réglages %1 contient des lignes illisibles : les réglages lisibles sont "
                          "utilisés, les autres prennent leur valeur par défaut, et le fichier n'est pas réécrit. "
                          "Corrigez-le dans un éditeur de texte.")
        .arg(QDir::toNativeSeparators(chemin(paths)));
}

} // namespace Reglages
