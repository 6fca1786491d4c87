/*
 * Holds the table of help-page styles and turns styled words of a text into stretches that do not
 * overlap. zones() marks each character with the highest style index covering it, then groups runs
 * of equal marks into Zone values, so precedence follows the table's order, not the order in which
 * the words are given.
 */
#include "shell/pagesaide_styles.h"

#include <QVector>

namespace pagesaide_styles {

const QList<Style> &styles()
{
    // Built once, on the first call, and shared by every later caller.
    static const QList<Style> table = {
        {QStringLiteral("bleu12B"), QStringLiteral("Blue"), QStringLiteral("Constantia"), 12, true},
        {QStringLiteral("bleu10"), QStringLiteral("Blue"), QStringLiteral("Constantia"), 10, true},
        {QStringLiteral("bleu12"), QStringLiteral("Blue"), QStringLiteral("Constantia"), 12, true},
        {QStringLiteral("bleu8"), QStringLiteral("Blue"), QStringLiteral("Constantia"), 8, true},
        {QStringLiteral("rouge10"), QStringLiteral("Red"), QStringLiteral("Constantia"), 10, true},
        {QStringLiteral("rouge10B"), QStringLiteral("Red"), QStringLiteral("Constantia"), 10, true},
        {QStringLiteral("rouge12"), QStringLiteral("Red"), QStringLiteral("Constantia"), 12, true},
        {QStringLiteral("rouge8"), QStringLiteral("Red"), QStringLiteral("Constantia"), 8, true},
        {QStringLiteral("orange12"), QStringLiteral("orange"), QStringLiteral("Constantia"), 12, true},
        {QStringLiteral("enorme"), QStringLiteral("DarkOrange"), QStringLiteral("Arial"), 12, true},
    };
    return table;
}

int indice_style(const QString &nom)
{
    const QList<Style> &table = styles();
    // Linear search; the first entry with that name wins.
    for (int i = 0; i < table.size(); ++i)
        if (table.at(i).nom == nom)
            return i;
    return -1;
}

QList<Zone> zones(const QString &texte, const QList<QPair<QString, QString>> &mots_styles)
{
    // The winning style of each character, -1 for none.
    QVector<int> parCaractere(texte.size(), -1);
    for (const auto &[mot, nomStyle] : mots_styles) {
        const int style = indice_style(nomStyle);
        if (style < 0 || mot.isEmpty())
            continue;
        // Each search starts at the end of the previous match, so occurrences of one word never
        // overlap: "aa" in "aaa" matches only at 0.
        for (qsizetype i = texte.indexOf(mot, 0, Qt::CaseSensitive); i >= 0;
             i = texte.indexOf(mot, i + mot.size(), Qt::CaseSensitive)) {
            // std::max keeps the later table entry: a character covered by bleu12B (index 0) and
            // rouge10 (index 4) keeps 4, whichever word came first in the list.
            for (qsizetype k = i; k < i + mot.size(); ++k)
                parCaractere[k] = std::max(parCaractere[k], style);
        }
    }
    QList<Zone> resultat;
    // Groups runs of equal marks: marks [-1, 2, 2, -1] give one zone {1, 2, 2}; runs of -1 give
    // none.
    for (int i = 0; i < parCaractere.size();) {
        int j = i;
        while (j < parCaractere.size() && parCaractere[j] == parCaractere[i])
            ++j;
        if (parCaractere[i] >= 0)
            resultat.append({i, j - i, parCaractere[i]});
        i = j;
    }
    return resultat;
}

} // namespace pagesaide_styles
