#include "common/TexteEnBoite.h"

#include <algorithm>

namespace texte_en_boite {

namespace {

const QString POINTS = QStringLiteral("…");

// The first `n` characters, a surrogate pair kept whole, blanks at its end dropped.
QString debut(const QString &texte, qsizetype n)
{
    if (n > 0 && n < texte.size() && texte.at(n - 1).isHighSurrogate())
        --n;
    QString d = texte.left(n);
    while (!d.isEmpty() && d.back().isSpace())
        d.chop(1);
    return d;
}

} // namespace

TexteAjuste ajuste(const QString &texte, double place, const std::function<double(const QString &)> &mesure)
{
    if (texte.isEmpty())
        return {};
    if (place <= 0)
        return {QString(), 1, 0};
    const double largeur = mesure(texte);
    if (largeur <= place)
        return {texte, 1, largeur};
    if (largeur * PLANCHER <= place)
        return {texte, place / largeur, place};
    // The longest beginning that, with "…", holds at the floor: found by halving.
    qsizetype bas = 0;
    qsizetype haut = texte.size() - 1;
    while (bas < haut) {
        const qsizetype milieu = (bas + haut + 1) / 2;
        if (mesure(debut(texte, milieu) + POINTS) * PLANCHER <= place)
            bas = milieu;
        else
            haut = milieu - 1;
    }
    const QString coupe = debut(texte, bas) + POINTS;
    const double l = mesure(coupe);
    if (l * PLANCHER > place)
        return {QString(), 1, 0}; // not even "…" holds
    return l <= place ? TexteAjuste{coupe, 1, l} : TexteAjuste{coupe, place / l, place};
}

} // namespace texte_en_boite
