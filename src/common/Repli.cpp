#include "common/Repli.h"

QString replie(const QString &texte)
{
    const QString d = texte.normalized(QString::NormalizationForm_D);
    QString r;
    r.reserve(d.size());
    for (const QChar ch : d)
        if (ch.category() != QChar::Mark_NonSpacing)
            r.append(ch);
    return r.toUpper();
}
