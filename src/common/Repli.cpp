/*
 * Builds a search key: writes out ligatures, decomposes to NFD so accents become non-spacing
 * marks, drops those marks and upper-cases. "Œuvré" becomes "OEuvre", then "OEUVRE".
 */
#include "common/Repli.h"

#include <algorithm>

QString ligatures_developpees(const QString &texte)
{
    const auto ligature = [](QChar c) { return c == u'Œ' || c == u'œ' || c == u'Æ' || c == u'æ'; };
    if (std::none_of(texte.begin(), texte.end(), ligature))
        return texte;
    QString developpe = texte;
    developpe.replace(u'Œ', QStringLiteral("OE")).replace(u'œ', QStringLiteral("oe"));
    developpe.replace(u'Æ', QStringLiteral("AE")).replace(u'æ', QStringLiteral("ae"));
    return developpe;
}

QString replie(const QString &texte)
{
    const QString d = ligatures_developpees(texte).normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    // Only Mark_NonSpacing is dropped; other marks stay in the key.
    for (const QChar ch : d)
        if (ch.category() != QChar::Mark_NonSpacing)
            r.append(ch);
    return r.toUpper();
}
