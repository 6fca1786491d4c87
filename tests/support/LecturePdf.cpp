/*
 * Reads PDF files back through poppler's pdftotext for tests: motsPdf parses the -bbox XHTML
 * output into Mot records, each carrying the size of its page, and the other functions search
 * those records or judge them. defautsDeMiseEnPage runs four checks in one pass with a tolerance
 * of 0.05 point, while motsHorsPage runs the margin check alone with none. Failures go through
 * GoogleTest's non-fatal macros, so each function still returns what it read.
 */
#include "support/LecturePdf.h"

#include "common/Polices.h"

#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

QByteArray outilPoppler(const QString &programme, const QStringList &arguments)
{
    QProcess p;
    p.start(programme, arguments);
    // Sixty seconds at most. After a timeout or a non-zero exit the failure is recorded, and
    // whatever the tool printed is still returned.
    const bool fini = p.waitForFinished(60000);
    EXPECT_TRUE(fini && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        << programme.toStdString() << ": " << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

QList<Mot> motsPdf(const QString &pdf)
{
    QList<Mot> out;
    QXmlStreamReader xml(outilPoppler("pdftotext", {"-bbox", pdf, "-"}));
    int page = 0;
    double largeur = 0, hauteur = 0;
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        // A page element precedes its words, so each word takes the latest page's number, counted
        // from 1, and the latest page's size.
        if (xml.name() == QLatin1String("page")) {
            ++page;
            largeur = a.value("width").toDouble();
            hauteur = a.value("height").toDouble();
        } else if (xml.name() == QLatin1String("word")) {
            Mot m{page,     {}, a.value("xMin").toDouble(), a.value("yMin").toDouble(), a.value("xMax").toDouble(),
                  a.value("yMax").toDouble(), largeur, hauteur};
            // readElementText leaves the reader on the word's end element, so the loop goes on
            // after it.
            m.texte = xml.readElementText();
            out.append(m);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

QStringList motsHorsPage(const QString &pdf, double marge)
{
    QStringList hors;
    // No tolerance here: a box 0.01 point past the margin is reported.
    for (const Mot &m : motsPdf(pdf))
        if (m.xMin < marge || m.yMin < marge || m.xMax > m.largeurPage - marge || m.yMax > m.hauteurPage - marge)
            hors.append(QStringLiteral("page %1 « %2 » %3,%4 - %5,%6 sur %7 x %8")
                            .arg(m.page)
                            .arg(m.texte)
                            .arg(m.xMin)
                            .arg(m.yMin)
                            .arg(m.xMax)
                            .arg(m.yMax)
                            .arg(m.largeurPage)
                            .arg(m.hauteurPage));
    return hors;
}

Mot trouveMot(const QList<Mot> &liste, const QString &texte)
{
    for (const Mot &m : liste)
        if (m.texte == texte)
            return m;
    ADD_FAILURE() << "mot absent : " << texte.toStdString();
    return Mot{0, {}, 0, 0, 0, 0};
}

QList<Mot> tousLesMots(const QList<Mot> &liste, const QString &texte)
{
    QList<Mot> out;
    for (const Mot &m : liste)
        if (m.texte == texte)
            out.append(m);
    return out;
}

QStringList pagesPdf(const QString &pdf)
{
    QStringList pages = QString::fromUtf8(outilPoppler("pdftotext", {"-layout", pdf, "-"})).split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

namespace {

QString decrit(const Mot &m)
{
    return QStringLiteral("page %1 « %2 » %3,%4 - %5,%6").arg(m.page).arg(m.texte).arg(m.xMin).arg(m.yMin).arg(m.xMax).arg(m.yMax);
}

// pdftotext's word box is as high as the font's ascent and descent:
// Helvetica's (Liberation Sans) in points per point of size.
constexpr double HAUTEUR_PAR_POINT = 1.149;

} // namespace

QStringList defautsDeMiseEnPage(const QList<Mot> &mots, double marge, const QList<Regle> &regles, double plancher)
{
    QStringList defauts;
    constexpr double jeu = 0.05; // what a rounding of the reader may give
    for (qsizetype i = 0; i < mots.size(); ++i) {
        const Mot &m = mots.at(i);
        // With marge 20 on a page 595 wide, xMax 575.04 passes and 575.06 is reported.
        if (m.xMin < marge - jeu || m.yMin < marge - jeu || m.xMax > m.largeurPage - marge + jeu
            || m.yMax > m.hauteurPage - marge + jeu)
            defauts.append(QStringLiteral("hors de la marge : ") + decrit(m));
        // The page is not compared, as rules stand on every page; the word must reach past x by
        // more than jeu on both sides.
        for (const Regle &r : regles)
            if (m.xMin < r.x - jeu && m.xMax > r.x + jeu && m.yMax > r.yHaut && m.yMin < r.yBas)
                defauts.append(QStringLiteral("sur la règle x = %1 : ").arg(r.x) + decrit(m));
        // Each pair is compared once and only within a page; boxes that merely touch do not count.
        for (qsizetype j = i + 1; j < mots.size(); ++j) {
            const Mot &n = mots.at(j);
            if (n.page == m.page && std::min(m.xMax, n.xMax) - std::max(m.xMin, n.xMin) > jeu
                && std::min(m.yMax, n.yMax) - std::max(m.yMin, n.yMin) > jeu)
                defauts.append(QStringLiteral("chevauchement : ") + decrit(m) + QStringLiteral(" / ") + decrit(n));
        }
        // A box 11.49 high gives size 10. With plancher 0.9 and a natural width of 50, any width
        // under 0.9 × 50 × 0.97 = 43.65 is reported.
        const double taille = (m.yMax - m.yMin) / HAUTEUR_PAR_POINT;
        const double naturelle = Polices::largeurTexte(m.texte, QStringLiteral("Helvetica"), taille);
        if (naturelle > 0 && m.xMax - m.xMin < plancher * naturelle * 0.97)
            defauts.append(QStringLiteral("resserré à %1 : ").arg((m.xMax - m.xMin) / naturelle, 0, 'f', 2) + decrit(m));
    }
    return defauts;
}
