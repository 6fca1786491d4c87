#include "common/Reglages.h"

#include "common/Erreur.h"
#include "common/ValueFile.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <mutex>
#include <optional>

namespace Reglages {

namespace {

// Whether a rewrite by QSettings would keep every line: the file is UTF-8,
// and each line is blank, a comment, a whole section header or "key=value".
// (The status of a QSettings is not enough: Qt keeps a parsed file in a cache
// and a later QSettings on an unchanged file never reports its errors.)
bool litSansErreur(const QByteArray &octets)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texte = utf8(octets);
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

// The file's bytes; nothing when it cannot be read (a pipe at its path is
// not waited on), which the caller then neither parses nor rewrites. Why it
// was not read goes in `pourquoi`.
std::optional<QByteArray> octets_du_fichier(const QString &chemin, QString *pourquoi = nullptr)
{
    try {
        return ValueFile::readAll(chemin);
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        if (pourquoi)
            *pourquoi = e.message();
        return std::nullopt;
    }
}

bool litSansErreur(const QString &chemin)
{
    const std::optional<QByteArray> octets = octets_du_fichier(chemin);
    return octets && litSansErreur(*octets);
}

// A character that no settings line holds: controls, the replacement of
// bytes that were not text, a byte-order mark inside the text.
bool illisible(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || (u >= 0x7f && u < 0xa0) || u == 0xfffd || u == 0xfeff || c.isNonCharacter();
}

// The text of a settings file, whatever it was saved as: UTF-16 (with its
// mark, or known by its NUL bytes), else UTF-8 line by line, a line that is
// not UTF-8 being read as Latin-1 (a file saved in the system's code page).
QStringList lignes_du_fichier(const QByteArray &octets)
{
    QString texte;
    qsizetype nuls_pairs = 0, nuls_impairs = 0;
    for (qsizetype i = 0; i < octets.size(); ++i)
        if (octets.at(i) == 0)
            ++(i % 2 ? nuls_impairs : nuls_pairs);
    const bool bom_le = octets.startsWith("\xff\xfe"), bom_be = octets.startsWith("\xfe\xff");
    // Text in UTF-16 without its mark has the NUL high bytes of its ASCII
    // letters on one side only; zeroed blocks have them on both.
    const qsizetype plus = std::max(nuls_pairs, nuls_impairs), moins = std::min(nuls_pairs, nuls_impairs);
    if (bom_le || bom_be || (plus > octets.size() / 4 && moins < plus / 8)) {
        const bool le = bom_le || (!bom_be && nuls_impairs >= nuls_pairs);
        QStringDecoder utf16(le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        texte = utf16(octets);
        return texte.split(QLatin1Char('\n'));
    }
    QStringList lignes;
    for (const QByteArray &ligne : octets.split('\n')) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString l = utf8(ligne);
        lignes.append(utf8.hasError() ? QString::fromLatin1(ligne) : l);
    }
    return lignes;
}

// The lines of the file that can be read, made whole: junk before a section
// header or a "key=value" on its line (binary bytes at the start of the file)
// is cut off; lines that remain unreadable are dropped.
QByteArray texte_lisible(const QByteArray &octets)
{
    QByteArray propre;
    for (QString ligne : lignes_du_fichier(octets)) {
        qsizetype dernier = -1;
        for (qsizetype i = 0; i < ligne.size(); ++i)
            if (illisible(ligne.at(i)) && !(ligne.at(i) == u'\r' && i == ligne.size() - 1))
                dernier = i;
        if (dernier >= 0) {
            ligne = ligne.mid(dernier + 1);
            if (ligne.trimmed().endsWith(QLatin1Char(']')) && ligne.contains(QLatin1Char('[')))
                ligne = ligne.mid(ligne.lastIndexOf(QLatin1Char('[')));
        }
        const QString l = ligne.trimmed();
        const bool lisible = l.startsWith(QLatin1Char('[')) ? l.endsWith(QLatin1Char(']')) : l.contains(QLatin1Char('='));
        if (lisible && !l.startsWith(QLatin1Char(';')) && !l.startsWith(QLatin1Char('#')))
            propre += l.toUtf8() + '\n';
    }
    return propre;
}

// The settings a damaged file still holds: its readable lines are given to
// QSettings as a clean copy, once per content of the file.
QVariantMap reglages_lisibles(const QByteArray &octets)
{
    static std::mutex garde;
    static QByteArray contenu_lu;
    static QVariantMap lus;
    const std::lock_guard verrou(garde);
    if (!lus.isEmpty() && contenu_lu == octets)
        return lus;
    QVariantMap valeurs;
    QTemporaryDir dossier;
    // A new file name each time: QSettings keeps the files it parsed.
    const QString copie = dossier.filePath(QStringLiteral("carreau.ini"));
    QFile f(copie);
    if (dossier.isValid() && f.open(QIODevice::WriteOnly) && f.write(texte_lisible(octets)) >= 0) {
        f.close();
        const QSettings reglages(copie, QSettings::IniFormat);
        for (const QString &cle : reglages.allKeys())
            valeurs.insert(cle, reglages.value(cle));
    }
    contenu_lu = octets;
    lus = valeurs;
    return valeurs;
}

} // namespace

QString chemin(const Paths &paths) { return cheminJoint(paths.donnees(), QStringLiteral("carreau.ini")); }

QVariant valeur(const QString &cle, const QVariant &defaut, const Paths &paths)
{
    const std::optional<QByteArray> octets = octets_du_fichier(chemin(paths));
    if (!octets)
        return defaut;
    if (!litSansErreur(*octets))
        return reglages_lisibles(*octets).value(cle, defaut);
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
    QString pourquoi;
    const std::optional<QByteArray> octets = octets_du_fichier(chemin(paths), &pourquoi);
    if (!octets)
        return pourquoi + QStringLiteral(" Les réglages de ce fichier prennent leur valeur par défaut et aucun n'y est "
                                         "enregistré.");
    if (litSansErreur(*octets))
        return QString();
    return QStringLiteral("Le fichier de réglages %1 contient des lignes illisibles : les réglages lisibles sont "
                          "utilisés, les autres prennent leur valeur par défaut, et le fichier n'est pas réécrit. "
                          "Corrigez-le dans un éditeur de texte.")
        .arg(QDir::toNativeSeparators(chemin(paths)));
}

} // namespace Reglages
