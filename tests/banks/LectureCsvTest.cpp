#include "banks/lecture_csv.h"

#include <gtest/gtest.h>

namespace {

// The records read, and the lines of those that were malformed.
QList<QStringList> enregistrements(const QString &texte, QList<int> *malformes = nullptr)
{
    LecteurCsv lecteur(texte);
    QList<QStringList> lus;
    QList<QStringView> champs;
    while (lecteur.suivant(champs)) {
        QStringList l;
        for (const QStringView c : champs)
            l.append(c.toString());
        lus.append(l);
        if (malformes && lecteur.malforme())
            malformes->append(lecteur.numero_ligne());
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
        {"a\rb\nc\r\n", {{"a"}, {"b"}, {"c"}}},
        {"\r\n\r\nx", {{""}, {""}, {"x"}}},
        {"", {}},
        // Not well formed: kept as written, or the closing quote's tail added.
        {"O\"BRIEN,x", {{"O\"BRIEN", "x"}}},
        {"\"AB\"CD,e", {{"ABCD", "e"}}},
    };
    for (const auto &c : cas) {
        QList<int> malformes;
        EXPECT_EQ(enregistrements(QString::fromUtf8(c.texte), &malformes), c.attendu) << c.texte;
        EXPECT_TRUE(malformes.isEmpty()) << c.texte;
    }
}

// A quote left open ends its field at the end of its line: that line is
// malformed, and the next lines are read as usual (a later quote never closes
// it across lines).
TEST(LectureCsv, aQuoteLeftOpenEndsAtItsLine)
{
    const struct
    {
        const char *texte;
        QList<QStringList> attendu;
        QList<int> malformes;
    } cas[] = {
        {"\"ouvert,x\r\ny,z", {{"\"ouvert,x"}, {"y", "z"}}, {1}},
        {"a\r\n1,\"MARTIN,PIERRE\r\n2,\"DUPONT\",JEAN\r\n", {{"a"}, {"1", "\"MARTIN,PIERRE"}, {"2", "DUPONT", "JEAN"}}, {2}},
        {"\"deux\nlignes\",x", {{"\"deux"}, {"lignes\"", "x"}}, {1}},
        {"x,\"a\"\"b", {{"x", "\"a\"\"b"}}, {1}},
        {"\"", {{"\""}}, {1}},
    };
    for (const auto &c : cas) {
        QList<int> malformes;
        EXPECT_EQ(enregistrements(QString::fromUtf8(c.texte), &malformes), c.attendu) << c.texte;
        EXPECT_EQ(malformes, c.malformes) << c.texte;
    }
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
