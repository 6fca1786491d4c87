/*
 * Tests the Code 128 encoder. makeCode turns a text into a string of 0 and 1 modules, eleven per
 * symbol plus a two-module final bar, and the helper below cuts that string back into symbol
 * values through the ValueEncodings table. The first test checks the start code, the switches
 * between sets A, B and C, the check symbol and the stop for chosen texts, and that empty text or
 * an uncodable character is refused. The second draws PNG pictures with generate_code and getImage
 * and reads each one back with the zbarimg tool, which must be installed.
 */
#include "banks/genere_barcode128.h"
#include "common/Erreur.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fichier_CodeBarresTest {

namespace {

// The symbol values of a pattern, the final bar left out.
QList<int> symboles(const QString &barres)
{
    QList<int> valeurs;
    // Steps over whole 11-module symbols and stops before the final two modules. A chunk not in
    // the table would give -1 from indexOf.
    for (qsizetype i = 0; i + 11 <= barres.size() - 2; i += 11)
        valeurs.append(int(Code128::ValueEncodings().indexOf(barres.mid(i, 11))));
    return valeurs;
}

} // namespace

TEST(CodeBarres, setsAndSwitchesFollowTheDigitRuns)
{
    const Code128 code;
    struct Cas
    {
        QString texte;
        QList<int> attendus; // start, symbols, check, stop
    };
    // In Code 128, 103, 104 and 105 start sets A, B and C, 99 and 100 switch to C and B, and 106
    // stops. The check is the start value plus each symbol times its position, modulo 103: for
    // 1234, (105 + 12 + 2 × 34) % 103 = 82. 12345 pairs 12 and 34 in C and needs B for the odd 5,
    // while 123A starts in B without taking its three digits in C.
    const QList<Cas> cas{
        {"HI345678", {104, 40, 41, 99, 34, 56, 78, 68, 106}},
        {"12345678", {105, 12, 34, 56, 78, 47, 106}},
        {"1234", {105, 12, 34, 82, 106}},
        {"12345", {105, 12, 34, 100, 21, (105 + 12 + 2 * 34 + 3 * 100 + 4 * 21) % 103, 106}},
        {"123A", {104, 17, 18, 19, 33, (104 + 17 + 2 * 18 + 3 * 19 + 4 * 33) % 103, 106}},
        {"\tAa", {103, 73, 33, 100, 65, (103 + 73 + 2 * 33 + 3 * 100 + 4 * 65) % 103, 106}},
        {"`", {104, 64, (104 + 64) % 103, 106}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte.toStdString());
        const QString barres = code.makeCode(c.texte);
        EXPECT_EQ(symboles(barres), c.attendus);
        // Eleven modules per value, stop included, plus the two-module final bar.
        EXPECT_EQ(barres.size(), 11 * c.attendus.size() + 2);
        // The stop pattern followed by the final bar.
        EXPECT_TRUE(barres.endsWith("1100011101011"));
    }
    EXPECT_EQ(Code128::ValueEncodings().at(0), "11011001100");
    EXPECT_EQ(Code128::ValueEncodings().at(104), "11010010000");
    EXPECT_THROW(code.makeCode(""), CarreauError);
    // É has no Code 128 value, so the whole text is refused.
    EXPECT_THROW(code.makeCode("LÉGER"), CarreauError);
}

TEST(CodeBarres, everyPictureReadsBackToItsText)
{
    QTemporaryDir dossier;
    const QStringList textes{"12345678", "1234567", "0123456789", "7", "42", "ABC", "abc", "HI345678",
                             "AB1234CD", "12345", "123A", "A1B2C3", "x1234y56789", "LIC-2025/07"};
    for (const QString &t : textes) {
        SCOPED_TRACE(t.toStdString());
        generate_code(t, dossier.path());
        const QString png = dossier.filePath(Code128::nom_fichier(t, "png"));
        const QImage image(png);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.height(), 30);
        // Each module is PIXELS_PAR_MODULE pixels wide, and 8 modules of margin are added to the
        // pattern.
        EXPECT_EQ(image.width(), (Code128().makeCode(t).size() + 8) * PIXELS_PAR_MODULE);
        EXPECT_EQ(image.depth(), 1);
        QProcess p;
        // Reads only Code 128 and prints the raw text, so the output must equal the encoded text
        // exactly.
        p.start("zbarimg", {"--quiet", "--raw", "-Sdisable", "-Scode128.enable", png});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), t);
    }
    // 12345678: 79 modules and the margin, one pixel a module by default.
    Code128().getImage(dossier.path(), "12345678", 30, "PNG");
    EXPECT_EQ(QImage(dossier.filePath("12345678.png")).size(), QSize(87, 30));
    // A text that is no file name stays inside the folder.
    Code128().getImage(dossier.path(), "../A", 10);
    // One picture more than the texts: the ../A picture is written inside the folder, while the
    // second 12345678 picture takes a name already there.
    EXPECT_EQ(QDir(dossier.path()).entryList({"*.png"}).size(), textes.size() + 1);
}

} // namespace fichier_CodeBarresTest
