#include "common/TexteEnBoite.h"

#include <QList>
#include <gtest/gtest.h>

namespace fichier_TexteEnBoiteTest {

using texte_en_boite::ajuste;
using texte_en_boite::PLANCHER;

namespace {

// Ten units a character, "…" included.
double dix(const QString &t) { return 10.0 * double(t.size()); }

} // namespace

// Whole where it fits, narrowed down to the floor, then cut at the floor with
// "…" (no blank before it, a surrogate pair never split); nothing in no room.
TEST(TexteEnBoite, fitsNarrowsThenCutsAtTheFloor)
{
    struct Cas
    {
        QString texte;
        double place;
        QString attendu;
        double echelle;
    };
    const QString emoji = QString::fromUtf8("AB\xF0\x9F\x98\x80" "CDEFGH"); // "AB😀CDEFGH": 10 code units
    const QList<Cas> cas{
        {"ABCDE", 50, "ABCDE", 1},
        {"ABCDEFGHIJ", 60, "ABCDEFGHIJ", 0.6},          // 100 at 0.6: the floor itself
        {"ABCDEFGHIJ", 80, "ABCDEFGHIJ", 0.8},
        {"ABCDEFGHIJ", 59, "ABCDEFGH…", 59.0 / 90},     // 9 characters at the floor: 54
        {"ABC    DEFGHIJKLMNOPQRST", 35, "ABC…", 35.0 / 40}, // the blanks before the cut go
        {emoji, 24, "AB…", 0.8},                           // "AB" and half the pair would hold
        {"ABCDE", 0, "", 1},
        {"", 10, "", 1},
    };
    for (const Cas &c : cas) {
        const texte_en_boite::TexteAjuste a = ajuste(c.texte, c.place, dix);
        EXPECT_EQ(a.texte, c.attendu) << c.texte.toStdString() << " in " << c.place;
        EXPECT_NEAR(a.echelle, c.echelle, 1e-9) << c.texte.toStdString();
        EXPECT_GE(a.echelle, PLANCHER);
        EXPECT_LE(a.largeur, c.place + 1e-9);
    }
}

} // namespace fichier_TexteEnBoiteTest
