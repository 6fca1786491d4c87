#include "support/LecturePdf.h"

#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

QByteArray outilPoppler(const QString &programme, const QStringList &arguments)
{
    QProcess p;
    p.start(programme, arguments);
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
        if (xml.name() == QLatin1String("page")) {
            ++page;
            largeur = a.value("width").toDouble();
            hauteur = a.value("height").toDouble();
        } else if (xml.name() == QLatin1String("word")) {
            Mot m{page,     {}, a.value("xMin").toDouble(), a.value("yMin").toDouble(), a.value("xMax").toDouble(),
                  a.value("yMax").toDouble(), largeur, hauteur};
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
