/*
 * Checks the draw builder against hand-written fixture files. Each file is parsed into a request,
 * an expected structure text and a map of keyed expected lines. The structure is then built with
 * five seeds and rendered into the same keyed form. The key sets must be equal, and each value
 * must match its pattern, where `*` accepts any whole number. The invariant checks of
 * defauts_de_construction also run on every build.
 */
#include "verifie_structure.h"

#include "draw/construit_datac.h"

#include "common/Hasard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace fichier_FixturesStructureTest {

// Each file of fixtures/draw/structures describes one structure and its whole
// built game lines, written out by hand:
//   famille 1|2, equipes N, cas K, cadrages A=1 B=2 (optional)
//   structure A: 5/4 3/2 2/1 1/1; B: 2/2 1/1
//   titres A Partie n° 1|Partie n° 2|...                    (optional, per line)
//   A0.3 <the non-empty fields, as resume() writes them>   (every game line)
//   sac A0 1.0.1 2.0.1 | nul | vide                         (every bag, sorted)
// A `*` stands for a slot drawn at random; each fixture is built with several seeds.

namespace {

struct fixture
{
    demande_structure d;
    QString structure;
    QMap<QString, QString> lignes; // "A0.3" or "sac A0" or "titres A" -> text
};

// Blank lines and lines starting with '#' are skipped. The first word picks the field and the rest
// is its value. Any other first word, such as a game key "A0.3", is stored as is. If the file does
// not open, a failure is recorded and the fixture keeps its defaults.
fixture lit_fixture(const QString &chemin)
{
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << qPrintable(chemin);
    fixture fx;
    for (const QString &brute : QString::fromUtf8(f.readAll()).split('\n')) {
        const QString ligne = brute.trimmed();
        if (ligne.isEmpty() || ligne.startsWith('#'))
            continue;
        const QString mot = ligne.section(' ', 0, 0);
        const QString reste = ligne.section(' ', 1);
        // Any value other than "1" gives AVEC_poules.
        if (mot == "famille")
            fx.d.f = reste == "1" ? famille::SANS_poule : famille::AVEC_poules;
        else if (mot == "equipes")
            fx.d.nb = reste.toInt();
        else if (mot == "cas")
            fx.d.cas = reste.toInt();
        else if (mot == "cadrages")
            for (const QString &c : reste.split(' ', Qt::SkipEmptyParts)) {
                // The letter before '=' gives the line index. For example, "B=2" resizes the list
                // to two entries, leaves A's default-constructed entry empty and sets B to 2.
                const int y = int(LETTRES().indexOf(c.section('=', 0, 0)));
                if (fx.d.cadrages.size() <= y)
                    fx.d.cadrages.resize(y + 1);
                fx.d.cadrages[y] = c.section('=', 1).toInt();
            }
        else if (mot == "structure")
            fx.structure = reste;
        else if (mot == "sac" || mot == "titres")
            fx.lignes.insert(mot + " " + reste.section(' ', 0, 0), reste.section(' ', 1));
        else
            fx.lignes.insert(mot, reste);
    }
    return fx;
}

// Routes are sorted by round and then slot, so the text does not depend on the order the builder
// filled the bag. Each route is written as pion.ligne.tour.
QString texte_sac(const saquet &sac)
{
    if (!sac)
        return "nul";
    if (sac->isEmpty())
        return "vide";
    QList<route> tri = *sac;
    std::sort(tri.begin(), tri.end(), [](const route &a, const route &b) {
        return std::tie(a.tour, a.pion) < std::tie(b.tour, b.pion);
    });
    QStringList triples;
    for (const route &r : tri)
        triples.append(QString("%1.%2.%3").arg(r.pion).arg(r.ligne).arg(r.tour));
    return triples.join(' ');
}

// Keys use the same form as the fixtures: letter, round, '.', game index. Titles are added only
// when asked, so a fixture without titles still has an equal key set.
QMap<QString, QString> lignes_construites(const construction &c, bool avec_titres)
{
    QMap<QString, QString> lignes;
    for (int y = 0; y < c.datac.size(); ++y) {
        const QString L = LETTRES().at(y);
        for (int r = 0; r < c.datac[y].size(); ++r)
            for (int g = 0; g < c.datac[y][r].size(); ++g)
                lignes.insert(QString("%1%2.%3").arg(L).arg(r).arg(g), resume(c.datac[y][r][g]));
        for (int r = 0; r < c.saquets[y].size(); ++r)
            lignes.insert(QString("sac %1%2").arg(L).arg(r), texte_sac(c.saquets[y][r]));
        if (avec_titres)
            lignes.insert("titres " + L, c.titres[y].join('|'));
    }
    return lignes;
}

// The expected text with each `*` standing for a whole number.
bool concorde(const QString &attendu, const QString &obtenu)
{
    // Escaping turns `*` into "\*", which is then replaced by \d+. Anchoring makes the whole text
    // match, so "12 * 3" accepts "12 47 3" but not "12 47 3 4".
    QString motif = QRegularExpression::escape(attendu);
    motif.replace("\\*", "\\d+");
    return QRegularExpression(QRegularExpression::anchoredPattern(motif)).match(obtenu).hasMatch();
}

} // namespace

TEST(FixturesStructureTest, builtGameLinesMatchTheHandWrittenOnes)
{
    const QDir dossier(QStringLiteral(CARREAU_FIXTURES_DIR) + "/draw/structures");
    const QStringList fichiers = dossier.entryList({"*.txt"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(fichiers.isEmpty());
    for (const QString &nom : fichiers) {
        const fixture fx = lit_fixture(dossier.filePath(nom));
        const bool avec_titres = std::any_of(fx.lignes.keyBegin(), fx.lignes.keyEnd(),
                                             [](const QString &k) { return k.startsWith("titres"); });
        // Slots drawn at random change with the seed, so the fields a fixture does not mark with
        // `*` must stay the same across all five seeds.
        for (int graine = 1; graine <= 5; ++graine) {
            Hasard::graine(graine);
            const construction c = construit_datac(fx.d.f, fx.d.nb, fx.d.cas, fx.d.cadrages);
            EXPECT_EQ(texte(c.structure), fx.structure) << qPrintable(nom);
            const QMap<QString, QString> obtenues = lignes_construites(c, avec_titres);
            // Equal key sets mean the build has no extra or missing game lines, bags or titles.
            EXPECT_EQ(obtenues.keys(), fx.lignes.keys()) << qPrintable(nom);
            for (auto it = fx.lignes.cbegin(); it != fx.lignes.cend(); ++it)
                EXPECT_TRUE(concorde(it.value(), obtenues.value(it.key())))
                    << qPrintable(nom) << " " << qPrintable(it.key()) << "\n  attendu: " << qPrintable(it.value())
                    << "\n  obtenu:  " << qPrintable(obtenues.value(it.key()));
            const QStringList fautes = defauts_de_construction(fx.d, c);
            EXPECT_TRUE(fautes.isEmpty()) << qPrintable(nom) << "\n" << qPrintable(fautes.join('\n'));
        }
    }
}

} // namespace fichier_FixturesStructureTest
