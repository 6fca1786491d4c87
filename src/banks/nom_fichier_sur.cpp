/*
 * Turns any text into a single file name in two ways. nom_fichier_sur drops or trims whatever
 * cannot stand in a name, so two different inputs may give the same result. nom_fichier_injectif
 * keeps every character and escapes the unusable ones as "%" plus four hex digits, so different
 * inputs stay different. Both recognise Windows device names with the same pattern.
 */
#include "banks/nom_fichier_sur.h"

#include <QRegularExpression>

QString nom_fichier_sur(const QString &nom)
{
    static const QString interdits = QStringLiteral("/\\:*?\"<>|");
    QString sur;
    sur.reserve(nom.size());
    for (const QChar c : nom)
        if (!interdits.contains(c) && c.category() != QChar::Other_Control)
            sur.append(c);
    // Replacing again until no ".." is left shrinks any run of dots: "a...b" becomes "a..b", then
    // "a.b".
    while (sur.contains(QStringLiteral("..")))
        sur.replace(QStringLiteral(".."), QStringLiteral("."));
    // Windows drops trailing dots and blanks; a leading dot hides the file.
    while (!sur.isEmpty() && (sur.front() == QLatin1Char('.') || sur.front().isSpace()))
        sur.remove(0, 1);
    while (!sur.isEmpty() && (sur.back() == QLatin1Char('.') || sur.back().isSpace()))
        sur.chop(1);
    // Names of Windows devices.
    static const QRegularExpression appareil(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // The test runs after trimming, so " con." is first cut to "con" and then becomes "_con".
    if (appareil.match(sur).hasMatch())
        sur.prepend(QLatin1Char('_'));
    return sur;
}

QString nom_fichier_injectif(const QString &nom)
{
    // "%" is escaped as well, so a typed "%003A" cannot collide with an escaped ":".
    static const QString interdits = QStringLiteral("/\\:*?\"<>|%");
    static const QRegularExpression appareil(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])(\\..*)?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // For a device name only its first character is escaped: "CON" gives "%0043ON", which no
    // longer matches the pattern.
    const bool est_appareil = appareil.match(nom).hasMatch();
    QString fichier;
    fichier.reserve(nom.size());
    for (qsizetype i = 0; i < nom.size(); ++i) {
        const QChar c = nom.at(i);
        const bool echappe = interdits.contains(c) || c.category() == QChar::Other_Control
            || (i == 0 && (c == QLatin1Char('.') || est_appareil))
            || (i == nom.size() - 1 && (c == QLatin1Char('.') || c.isSpace()));
        if (echappe)
            fichier += QStringLiteral("%%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
        else
            fichier += c;
    }
    return fichier;
}
