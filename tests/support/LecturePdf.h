#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reading back the PDF files a test wrote, with poppler's tools.

// Runs one of poppler's tools (an argument list, no shell) and returns what
// it printed; a failure is a test failure.
QByteArray outilPoppler(const QString &programme, const QStringList &arguments);

// A word placed by pdftotext, in points from the top-left corner of its page.
struct Mot
{
    int page;
    QString texte;
    double xMin, yMin, xMax, yMax;
    double largeurPage = 0, hauteurPage = 0;
};

QList<Mot> motsPdf(const QString &pdf);
// Every word of `pdf` whose box is not wholly inside its page, less `marge`
// points on each side: its page, text and box, one a line.
QStringList motsHorsPage(const QString &pdf, double marge = 0);
// The first word `texte`; a test failure when there is none.
Mot trouveMot(const QList<Mot> &liste, const QString &texte);
// Every word `texte`, in reading order.
QList<Mot> tousLesMots(const QList<Mot> &liste, const QString &texte);

// A vertical rule of a printout: its x and the part of the page it spans,
// in points from the top-left corner, on every page.
struct Regle
{
    double x, yHaut, yBas;
};

// What keeps a printout legible, read word by word with pdftotext -bbox:
// no two words overlap, no word crosses a rule, every word lies `marge`
// points inside each edge of its page, and none is narrowed below
// `plancher` of its width (measured against Helvetica at the size its box's
// height tells). One line per fault, empty when there is none.
QStringList defautsDeMiseEnPage(const QList<Mot> &mots, double marge, const QList<Regle> &regles, double plancher);

// The text of each page as `pdftotext -layout` lays it out.
QStringList pagesPdf(const QString &pdf);
