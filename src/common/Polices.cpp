/*
 * Maps a font name, with any bold or italic suffix, onto an installed family. decoupe strips
 * trailing style words until the remaining base is known. choisit looks that base up in the kind
 * table or among the installed families, and police builds the QFont from both results. The
 * installed-family table is read once from the font database and reused. largeurTexte measures
 * text with police's font at a fixed large pixel size.
 */
#include "common/Polices.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

namespace Polices {

namespace {

enum class Genre { Sans, Serif, Cambria, Mono };

// Families to try for each kind, the metric-compatible one first.
QStringList candidats(Genre g)
{
    switch (g) {
    case Genre::Serif:
        return {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    case Genre::Cambria:
        return {QStringLiteral("Caladea"), QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    case Genre::Mono:
        return {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    case Genre::Sans:
        break;
    }
    // Genre::Sans breaks out of the switch, so the sans list is also what any unlisted value gets.
    return {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
}

QFont::StyleHint indice(Genre g)
{
    switch (g) {
    case Genre::Serif:
    case Genre::Cambria:
        return QFont::Serif;
    case Genre::Mono:
        return QFont::Monospace;
    case Genre::Sans:
        break;
    }
    return QFont::SansSerif;
}

// Keys are lower case without blanks.
const QHash<QString, Genre> &genres()
{
    static const QHash<QString, Genre> table = {
        {QStringLiteral("arial"), Genre::Sans},
        {QStringLiteral("arialmt"), Genre::Sans},
        {QStringLiteral("helvetica"), Genre::Sans},
        {QStringLiteral("helvetic"), Genre::Sans},
        {QStringLiteral("helv"), Genre::Sans},
        {QStringLiteral("sans"), Genre::Sans},
        {QStringLiteral("sansserif"), Genre::Sans},
        {QStringLiteral("sans-serif"), Genre::Sans},
        {QStringLiteral("vrinda"), Genre::Sans},
        {QStringLiteral("gintronic"), Genre::Sans},
        {QStringLiteral("verdana"), Genre::Sans},
        {QStringLiteral("tahoma"), Genre::Sans},
        {QStringLiteral("calibri"), Genre::Sans},
        {QStringLiteral("segoeui"), Genre::Sans},
        {QStringLiteral("times"), Genre::Serif},
        {QStringLiteral("timesnewroman"), Genre::Serif},
        {QStringLiteral("timesroman"), Genre::Serif},
        {QStringLiteral("serif"), Genre::Serif},
        {QStringLiteral("georgia"), Genre::Serif},
        {QStringLiteral("cambria"), Genre::Cambria},
        {QStringLiteral("constantia"), Genre::Cambria},
        {QStringLiteral("courier"), Genre::Mono},
        {QStringLiteral("couriernew"), Genre::Mono},
        {QStringLiteral("fixed"), Genre::Mono},
        {QStringLiteral("monospace"), Genre::Mono},
        {QStringLiteral("consolas"), Genre::Mono},
        {QStringLiteral("lucidaconsole"), Genre::Mono},
    };
    return table;
}

// The installed family of that name as the font database spells it, or empty.
QString installee(const QString &famille)
{
    // Filled on the first call only, so fonts installed later in the process are not seen; keys
    // are lower case so that lookups ignore case.
    static const QHash<QString, QString> familles = [] {
        QHash<QString, QString> h;
        for (const QString &f : QFontDatabase::families())
            h.insert(f.toLower(), f);
        return h;
    }();
    return familles.value(famille.toLower());
}

QString cle(const QString &nom)
{
    // "Times New Roman" becomes "timesnewroman"; only spaces are removed, so "sans-serif" keeps
    // its dash, which the table lists as a key.
    QString k = nom.toLower();
    k.remove(QLatin1Char(' '));
    return k;
}

// A base is known when the kind table or the installed families hold it; decoupe stops stripping
// at such a base.
bool connue(const QString &base) { return genres().contains(cle(base)) || !installee(base).isEmpty(); }

struct Nom
{
    QString base;
    bool gras = false;
    bool italique = false;
};

// Splits "Helvetica-BoldOblique" or "arial bold" into the base name and its style.
Nom decoupe(const QString &nom)
{
    Nom n{nom.trimmed()};
    // "Times New Roman" is a name, not "Times New" in roman.
    while (!connue(n.base)) {
        // The later of the last dash and the last blank; a position of 0, or -1 when there is
        // none, leaves no base before it.
        const qsizetype i = std::max(n.base.lastIndexOf(QLatin1Char('-')), n.base.lastIndexOf(QLatin1Char(' ')));
        if (i <= 0)
            return n;
        const QString style = n.base.mid(i + 1).toLower();
        // "Helvetica-BoldOblique" is not known, so it splits at the dash: "boldoblique" sets both
        // flags and the base "Helvetica" is known, which ends the loop. An unrecognised word stops
        // at once: "Arial Narrow", if not installed, is kept whole.
        if (style == QLatin1String("bold"))
            n.gras = true;
        else if (style == QLatin1String("oblique") || style == QLatin1String("italic"))
            n.italique = true;
        else if (style == QLatin1String("boldoblique") || style == QLatin1String("bolditalic"))
            n.gras = n.italique = true;
        else if (style != QLatin1String("roman") && style != QLatin1String("regular"))
            return n;
        // Trimming keeps "arial bold" from leaving "arial " for the next lookup.
        n.base = n.base.left(i).trimmed();
    }
    return n;
}

// The family to use, with the kind that sets its style hint; an installed name outside the table
// carries Sans.
struct Choix
{
    QString famille;
    Genre genre;
};

Choix choisit(const QString &base)
{
    const auto it = genres().constFind(cle(base));
    // A name outside the kind table that is installed is used as the font database spells it.
    if (it == genres().constEnd()) {
        const QString telle = installee(base);
        if (!telle.isEmpty())
            return {telle, Genre::Sans};
    }
    const Genre g = it == genres().constEnd() ? Genre::Sans : *it;
    const QStringList liste = candidats(g);
    for (const QString &f : liste)
        if (!installee(f).isEmpty())
            return {f, g};
    // Nothing known is installed: let fontconfig substitute the first wish.
    return {liste.front(), g};
}

} // namespace

QString famille(const QString &nom) { return choisit(decoupe(nom).base).famille; }

QFont police(const QString &nom, double taillePoints, bool gras, bool italique)
{
    const Nom n = decoupe(nom);
    const Choix c = choisit(n.base);
    QFont f(c.famille);
    f.setStyleHint(indice(c.genre));
    f.setPointSizeF(taillePoints);
    // Flags from the arguments and from the name's suffix combine: police("Times-Bold", 12) is
    // bold even though gras is false.
    f.setBold(gras || n.gras);
    f.setItalic(italique || n.italique);
    f.setKerning(false);
    return f;
}

double largeurTexte(const QString &texte, const QString &nom, double taillePoints)
{
    return largeurTexte(texte, police(nom, taillePoints));
}

double largeurTexte(const QString &texte, const QFont &police)
{
    // Measured at a large pixel size and scaled down, so that no hinting or
    // screen resolution rounds the advances.
    constexpr int reference = 1000;
    QFont f = police;
    f.setPixelSize(reference);
    // A width of 550 pixels at 1000 pixels, for a 12-point font, gives 550 × 12 / 1000 = 6.6
    // points.
    return QFontMetricsF(f).horizontalAdvance(texte) * police.pointSizeF() / reference;
}

QFont arial(int taille, bool gras, bool italique)
{
    return police(QStringLiteral("arial"), taille, gras, italique);
}

QFont helvetica(int taille, bool gras, bool italique)
{
    return police(QStringLiteral("helvetica"), taille, gras, italique);
}

} // namespace Polices
