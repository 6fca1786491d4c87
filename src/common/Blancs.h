#pragma once

#include <QString>

// `texte` without the blanks it starts with (spaces, tabs, line breaks), its
// end kept as typed: a search matches the start of what the organizer types.
inline QString sans_blancs_devant(const QString &texte)
{
    qsizetype i = 0;
    while (i < texte.size() && texte.at(i).isSpace())
        ++i;
    return texte.mid(i);
}
