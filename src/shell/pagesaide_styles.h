#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The styles of a help page and where they fall in its text.
namespace pagesaide_styles {

struct Style
{
    QString nom;
    QString couleur; // X11 colour name
    QString police;
    int taille;
    bool gras;
};

// The ten styles, in their order of precedence (a later one wins where two
// styled words overlap).
const QList<Style> &styles();
// Index of a style in styles(), -1 for a name not in the table.
int indice_style(const QString &nom);

struct Zone
{
    int debut;
    int longueur;
    int style; // index in styles()
};

// The styled stretches of `texte`: every occurrence of each word (found from
// the start, exactly and with case, the search going on after each match)
// takes the word's style; where stretches overlap the style later in the table
// wins. Words of a style not in the table and empty words style nothing.
// Zones come in text order and do not overlap.
QList<Zone> zones(const QString &texte, const QList<QPair<QString, QString>> &mots_styles);

} // namespace pagesaide_styles
