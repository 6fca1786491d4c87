#include "banks/caracteres_banque.h"
#include "banks/lecture_csv.h"
#include "banks/lignes_decodees.h"
#include "banks/texte_windows1252.h"

#include <gtest/gtest.h>

namespace fichier_LectureCsvTest {

using namespace Qt::StringLiterals;

namespace {

// The records a reader gives, with the lines of those that were malformed
// and the first line of each.
template <typename Lecteur>
QList<QStringList> lus_par(Lecteur &lecteur, QList<int> *malformes, QList<int> *numeros)
{
    QList<QStringList> lus;
    QList<QStringView> champs;
    while (lecteur.suivant(champs)) {
        QStringList l;
        for (const QStringView c : champs)
            l.append(c.toString());
        lus.append(l);
        if (malformes && lecteur.malforme())
            malformes->append(lecteur.numero_ligne());
        if (numeros)
            numeros->append(lecteur.numero_ligne());
    }
    return lus;
}

// The records of the whole text.
QList<QStringList> enregistrements(const QString &texte, QList<int> *malformes = nullptr, QList<int> *numeros = nullptr)
{
    LecteurCsv lecteur(texte);
    return lus_par(lecteur, malformes, numeros);
}

// The same, read from the bytes line by line.
QList<QStringList> enregistrements_par_lignes(const QByteArray &octets, QList<int> *malformes, QList<int> *numeros)
{
    EnregistrementsCsv lecteur(octets);
    return lus_par(lecteur, malformes, numeros);
}

// Every line break of the fields an LF, as the lines read one by one join
// them.
QList<QStringList> sauts_unis(QList<QStringList> lus)
{
    for (QStringList &l : lus)
        for (QString &c : l)
            c.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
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
// malformed, and the next lines are read as usual (a later quote that does
// not end a field never closes it across lines), as is a quote still open
// at the end of the text. A quoted field holding line breaks (a name pasted
// from two lines) is read whole, up to its closing quote, three breaks at
// most, unless it would hold a comma or its record not have the header's
// fields: a second fault never closes a stray quote. Read from the whole text
// or from its lines one by one, the records are the same.
TEST(LectureCsv, aQuoteLeftOpenEndsAtItsLineAQuotedFieldRunsToItsClosingQuote)
{
    const struct
    {
        const char *texte;
        QList<QStringList> attendu;
        QList<int> malformes;
        QList<int> numeros; // the first line of each record
    } cas[] = {
        {"\"ouvert,x\r\ny,z", {{"\"ouvert,x"}, {"y", "z"}}, {1}, {1, 2}},
        {"a\r\n1,\"MARTIN,PIERRE\r\n2,\"DUPONT\",JEAN\r\n", {{"a"}, {"1", "\"MARTIN,PIERRE"}, {"2", "DUPONT", "JEAN"}}, {2}, {1, 2, 3}},
        {"x,\"a\"\"b", {{"x", "\"a\"\"b"}}, {1}, {1}},
        {"\"", {{"\""}}, {1}, {1}},
        {"1,\"DUPONT\r\n", {{"1", "\"DUPONT"}}, {1}, {1}},
        {"\"deux\nlignes\",x", {{"deux\nlignes", "x"}}, {}, {1}},
        {"1,\"DE LA\r\nFONTAINE\",JEAN\r\n2,\"B\"\r\n", {{"1", "DE LA\r\nFONTAINE", "JEAN"}, {"2", "B"}}, {}, {1, 3}},
        {"\"a\n\r\n\rb\"", {{"a\n\r\n\rb"}}, {}, {1}},
        {"\"a\"\"\nb\"\"\",c\nd", {{"a\"\nb\"", "c"}, {"d"}}, {}, {1, 3}},
        {"\"a\n\n\n\nb\",c", {{"\"a"}, {""}, {""}, {""}, {"b\"", "c"}}, {1}, {1, 2, 3, 4, 5}},
        {"\"ab\nc\"d,e", {{"\"ab"}, {"c\"d", "e"}}, {1}, {1, 2}},
        {"\"ab\nc,\"d\",e", {{"\"ab"}, {"c", "d", "e"}}, {1}, {1, 2}},
        // Two faults within three lines: a quote left open, then a field
        // that ends with a quote or a quoted field that begins with a line
        // break. Joined, the text between would hold a comma or the record
        // not have the header's fields: the quote is a stray one.
        {"L,N,P,D\n1,DUPONT,\"JEAN,01/01/1960\n2,MARTIN,PAUL 5\",02/02/1960\n3,PETIT,LOU,03/03/1960",
         {{"L", "N", "P", "D"}, {"1", "DUPONT", "\"JEAN,01/01/1960"}, {"2", "MARTIN", "PAUL 5\"", "02/02/1960"},
          {"3", "PETIT", "LOU", "03/03/1960"}},
         {2}, {1, 2, 3, 4}},
        {"L,N,P,D\r\n1,DUPONT,\"JEAN\r\n2,MARTIN,\"\r\nPAUL\",02/02/1960\r\n3,PETIT,LOU,03/03/1960\r\n",
         {{"L", "N", "P", "D"}, {"1", "DUPONT", "\"JEAN"}, {"2", "MARTIN", "\r\nPAUL", "02/02/1960"},
          {"3", "PETIT", "LOU", "03/03/1960"}},
         {2}, {1, 2, 3, 5}},
        {"L,N,P,D\n1,DUPONT,JEAN,\"01/01/1960\n2\",MARTIN,PAUL,02/02/1960",
         {{"L", "N", "P", "D"}, {"1", "DUPONT", "JEAN", "\"01/01/1960"}, {"2\"", "MARTIN", "PAUL", "02/02/1960"}},
         {2}, {1, 2, 3}},
        {"L,N,P,D\n1,\"DUPONT\n2,MARTIN,PAUL,02/02/1960\n3,PETIT\",LOU,03/03/1960",
         {{"L", "N", "P", "D"}, {"1", "\"DUPONT"}, {"2", "MARTIN", "PAUL", "02/02/1960"}, {"3", "PETIT\"", "LOU", "03/03/1960"}},
         {2}, {1, 2, 3, 4}},
    };
    for (const auto &c : cas) {
        QList<int> malformes, numeros;
        EXPECT_EQ(enregistrements(QString::fromUtf8(c.texte), &malformes, &numeros), c.attendu) << c.texte;
        EXPECT_EQ(malformes, c.malformes) << c.texte;
        EXPECT_EQ(numeros, c.numeros) << c.texte;
        QList<int> malformes_l, numeros_l;
        EXPECT_EQ(enregistrements_par_lignes(c.texte, &malformes_l, &numeros_l), sauts_unis(c.attendu)) << c.texte;
        EXPECT_EQ(malformes_l, c.malformes) << c.texte;
        EXPECT_EQ(numeros_l, c.numeros) << c.texte;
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

// Lines decoded one by one give the text of the whole decoded at once, cut
// at its line ends: the choice of UTF-8 or Windows-1252 is made on all the
// bytes, whatever line holds the fault, and only a leading byte-order mark
// is dropped.
TEST(LignesDecodees, eachLineDecodedAsTheWholeTextIs)
{
    const struct
    {
        QByteArray octets;
        bool utf8;
    } cas[] = {
        {"", true},
        {"a,b\r\nc", true},
        {"\r\n\r\nx\r\n", true},
        {"a\rb\nc\r\n\n", true},
        {"\xef\xbb\xbfL\xc3\x89" "A\r\n\xef\xbb\xbfZ\xc3\x89", true},  // a later mark is kept
        {"\xf0\x9f\x8e\xb1,\xe2\x82\xac\n\xef\xbf\xbf", true},     // a pair, the euro, a non-character
        {"\xc3\x89T\xc3\x89\n\xc9T\xc9", false},                    // UTF-8, then a Windows-1252 line
        {"ok\n\xc0\x80", false},                                      // an overlong form
        {"ok\n\xed\xa0\x80", false},                                 // a surrogate
        {"ok\n\xf4\x90\x80\x80", false},                            // beyond U+10FFFF
        {"ok\n\xe2\x82", false},                                      // cut short at the end
        {"\xef\xbb\xbf\x80\x8c\x9c\x81\r\n", false},                 // the mark kept as Windows-1252
    };
    for (const auto &c : cas) {
        QStringList attendues;
        const QString texte = decode_utf8_ou_windows1252(c.octets);
        for (qsizetype debut = 0; debut < texte.size();) {
            qsizetype fin = debut;
            while (fin < texte.size() && texte.at(fin) != u'\n' && texte.at(fin) != u'\r')
                ++fin;
            attendues.append(texte.mid(debut, fin - debut));
            debut = fin + (texte.mid(fin, 2) == QStringLiteral("\r\n") ? 2 : 1);
        }
        LignesDecodees lignes(c.octets);
        QStringList lues;
        while (lignes.suivante()) {
            lues.append(lignes.ligne().toString());
            EXPECT_EQ(lignes.numero(), lues.size());
        }
        EXPECT_EQ(lues, attendues) << c.octets.toHex().constData();
        EXPECT_EQ(lignes.utf8(), c.utf8) << c.octets.toHex().constData();
    }
}

// The one rule for a bank field's characters: what makes a name look other
// than it is, or cannot be written and read back, is taken out and said;
// composed and decomposed letters are one form.
TEST(CaracteresBanque, formatCharactersNoncharactersAndLoneHalvesOutLettersComposed)
{
    const struct
    {
        QString entree;
        QString sortie;
        bool retires;
    } cas[] = {
        {u"DUPONT JEAN-ÉLIE d'Œ ßæ"_s, u"DUPONT JEAN-ÉLIE d'Œ ßæ"_s, false},
        {u"MAR\u200BTIN"_s, u"MARTIN"_s, true},               // zero-width space
        {u"\u202EMARTIN\u200F\u2066"_s, u"MARTIN"_s, true},   // direction override, mark, isolate
        {u"\uFEFFLÉA\u00AD"_s, u"LÉA"_s, true},               // byte-order mark, soft hyphen
        {u"L\uFFFFÉA\uFDD0\uFFFE"_s, u"LÉA"_s, true},         // noncharacters
        {u"A\u0007\u0080B\u007F\u001B"_s, u"AB"_s, true},     // C0 and C1 controls
        {u"X"_s + QChar(0xD800) + u"Y"_s + QChar(0xDC00), u"XY"_s, true},  // lone halves
        {u"\U000E0001TAG\U0001FFFE"_s, u"TAG"_s, true},       // a format character and a noncharacter past the BMP
        {u"SOURIRE \U0001F600"_s, u"SOURIRE \U0001F600"_s, false},
        {u"E\u0301TIENNE NOE\u0308L"_s, u"ÉTIENNE NOËL"_s, false},  // combining accents composed
        {u"E\u200B\u0301"_s, u"É"_s, true},                  // composed once the space is out
        // Each run of blanks and space separators is one blank, a change of
        // form that is not reported; what is drawn as nothing goes.
        {u"DUPONT  JEAN"_s, u"DUPONT JEAN"_s, false},
        {u" DUPONT JEAN  "_s, u" DUPONT JEAN "_s, false},      // around: one, the callers trim
        {u"A\u00A0B\u2007C\u202FD\u3000E\u1680F\u205FG"_s, u"A B C D E F G"_s, false},
        {u"A\u2028\u2029B"_s, u"A B"_s, false},               // line and paragraph separators
        {u"DUPONT\tJEAN\t\u00A0"_s, u"DUPONT JEAN "_s, false}, // tabs, as two cells of a spreadsheet
        {u"A\n\u0085B\r\n\u000B\u000CC"_s, u"A B C"_s, false}, // line breaks, as two lines pasted
        {u"A \u200B B"_s, u"A B"_s, true},                    // taken out between blanks: one run
        {u"A\u034FB\uFE0FC\U000E0100D"_s, u"ABCD"_s, true},   // grapheme joiner, variation selectors
        {u"A\u3164B\u115F\u1160C\uFFA0\u2800D"_s, u"A B C D"_s, false}, // Hangul fillers, braille blank: drawn as blanks
        {u"A\u180B\u180F\u17B4\u17B5\u061CB"_s, u"AB"_s, true}, // Mongolian selectors, Khmer vowels, Arabic mark
        {u"E\u034F\u0301"_s, u"É"_s, true},                   // the accent then goes on the letter
    };
    for (const auto &c : cas) {
        bool retires = false;
        EXPECT_EQ(texte_pour_banque(c.entree, &retires), c.sortie) << qPrintable(c.entree);
        EXPECT_EQ(retires, c.retires) << qPrintable(c.entree);
        EXPECT_EQ(texte_net(c.entree), c.entree == c.sortie) << qPrintable(c.entree);
    }
}

} // namespace fichier_LectureCsvTest
