#pragma once

#include "printing/tableau_de_noms.h"

#include <QString>
#include <QStringList>

// Rows for the list printout tests.
namespace listes_test {

// Row of team `t`: names N<t>a, N<t>b, … and the given type colours.
inline tableau_de_noms::Ligne ligne(const QString &numero, int t, int noms, const QStringList &couleurs = {})
{
    tableau_de_noms::Ligne l(17, QString());
    l[0] = numero;
    for (int i = 1; i <= noms; ++i)
        l[i] = QStringLiteral("N%1%2").arg(t).arg(QChar(u'a' + i - 1));
    for (int i = 0; i < couleurs.size(); ++i)
        l[7 + i] = couleurs[i];
    return l;
}

inline tableau_de_noms::Liste liste(int n, int noms)
{
    tableau_de_noms::Liste l;
    for (int t = 1; t <= n; ++t)
        l.append(ligne(QString::number(t), t, noms));
    return l;
}

// pdftotext -layout squeezes the blanks of "1 / 3".
inline QString sans_blancs(QString texte)
{
    return texte.remove(QLatin1Char(' '));
}

} // namespace listes_test
