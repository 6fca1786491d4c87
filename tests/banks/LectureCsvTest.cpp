#include "banks/lecture_csv.h"

#include <gtest/gtest.h>

namespace {

QList<QStringList> enregistrements(const QString &texte)
{
    LecteurCsv lecteur(texte);
    QList<QStringList> lus;
    QList<QStringView> champs;
    while (lecteur.suivant(champs)) {
        QStringList l;
        for (const QStringView c : champs)
            l.append(c.toString());
        lus.append(l);
    }
    return lus;
}

} // namespace

TEST(LectureCsv, quotingLineEndsAndLenientReading)
{
    const struct
    {
        const char *texte;
        QList<QStringList> attendu;
    } cas[] = {
        {"a,b,c", {{"a", "b", "c"}}},
        {"\"PÉTANQUE, CLUB\",2025", {{"PÉTANQUE, CLUB", "2025"}}},
        {"\"LA \"\"BOULE\"\"\",x", {{"LA \"BOULE\"", "x"}}},
        {"\"\"\"\",\"\"", {{"\"", ""}}},
        {"a,,\r\n,b", {{"a", "", ""}, {"", "b"}}},
        {"\"deux\r\nlignes\",x\r\nsuite", {{"deux\r\nlignes", "x"}, {"suite"}}},
        {"a\rb\nc\r\n", {{"a"}, {"b"}, {"c"}}},
        {"\r\n\r\nx", {{""}, {""}, {"x"}}},
        {"", {}},
        // Not well formed: kept as written, or the closing quote's tail added.
        {"O\"BRIEN,x", {{"O\"BRIEN", "x"}}},
        {"\"AB\"CD,e", {{"ABCD", "e"}}},
        // A quote never closed does not swallow the following rows.
        {"\"ouvert,x\r\ny,z", {{"\"ouvert", "x"}, {"y", "z"}}},
    };
    for (const auto &c : cas)
        EXPECT_EQ(enregistrements(QString::fromUtf8(c.texte)), c.attendu) << c.texte;
}

TEST(LectureCsv, rewindReadsTheSameRecordsAgain)
{
    const QString texte = QStringLiteral("\"a,\"\"b\",c\r\nd");
    LecteurCsv lecteur(texte);
    QList<QStringView> champs;
    ASSERT_TRUE(lecteur.suivant(champs));
    ASSERT_TRUE(lecteur.suivant(champs));
    EXPECT_FALSE(lecteur.suivant(champs));
    lecteur.rembobine();
    ASSERT_TRUE(lecteur.suivant(champs));
    ASSERT_EQ(champs.size(), 2);
    EXPECT_EQ(champs.at(0), QStringView(u"a,\"b"));
}
