/*
 * Checks the help page's text widget from end to end. Nothing exists until the first
 * allume_txt_aide call builds the widget at the given point, filled with the given text. Each
 * listed word takes its style's colour, and an unknown style leaves the ordinary grey. A click on
 * the widget hides it, and the next call shows the same widget again in place.
 */
#include "common/Couleurs.h"
#include "shell/pagesaide.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace fichier_PageAideTest {

namespace {
// Colour of the character at `position` of the page.
QColor couleur_a(QTextEdit *txt, int position)
{
    QTextCursor c(txt->document());
    // A cursor's charFormat gives the format of the character just before it, so the cursor goes
    // one past the character being read.
    c.setPosition(position + 1);
    return c.charFormat().foreground().color();
}
} // namespace

TEST(PageAide, colouredWordsHiddenByAClickShownAgainInPlace)
{
    QWidget fenetre;
    fenetre.resize(1200, 900);
    fenetre.show();
    const QString texte = QStringLiteral("Tapez * devant le NOM\n   CLUB ou CLUBS, puis NOM");
    PageAide page(&fenetre, QStringLiteral("ivory"),
                  {{QStringLiteral("NOM"), QStringLiteral("rouge12")},
                   {QStringLiteral("CLUB"), QStringLiteral("bleu12")},
                   {QStringLiteral("CLUBS"), QStringLiteral("bleu12")},
                   {QStringLiteral("*"), QStringLiteral("pas_un_style")}},
                  40, 60, texte);
    // No widget exists before the first allume_txt_aide call.
    EXPECT_EQ(page.txt_aide(), nullptr);

    QTextEdit *txt = page.allume_txt_aide();
    ASSERT_NE(txt, nullptr);
    EXPECT_TRUE(txt->isVisible());
    EXPECT_EQ(txt->pos(), QPoint(40, 60));
    EXPECT_EQ(txt->toPlainText(), texte);
    const QColor rouge = Couleurs::couleurX11(QStringLiteral("Red"));
    const QColor bleu = Couleurs::couleurX11(QStringLiteral("Blue"));
    const QColor ordinaire = Couleurs::couleurX11(QStringLiteral("grey2"));
    EXPECT_EQ(couleur_a(txt, texte.indexOf(QStringLiteral("NOM"))), rouge);
    // The second NOM is also red, so every occurrence is coloured and not just the first.
    EXPECT_EQ(couleur_a(txt, texte.lastIndexOf(QStringLiteral("NOM"))), rouge);
    // Offset 4 is the final S of CLUBS, which is blue only if the longer word CLUBS matches and
    // not just CLUB.
    EXPECT_EQ(couleur_a(txt, texte.indexOf(QStringLiteral("CLUBS")) + 4), bleu);
    EXPECT_EQ(couleur_a(txt, texte.indexOf(QLatin1Char('*'))), ordinaire);
    EXPECT_EQ(couleur_a(txt, texte.indexOf(QStringLiteral("Tapez"))), ordinaire);

    QTest::mouseClick(txt->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_FALSE(txt->isVisible());

    // The second call returns the existing widget instead of building a new one.
    EXPECT_EQ(page.allume_txt_aide(), txt);
    EXPECT_TRUE(txt->isVisible());
    EXPECT_EQ(txt->pos(), QPoint(40, 60));
    EXPECT_EQ(couleur_a(txt, texte.indexOf(QStringLiteral("NOM"))), rouge);
    page.eteint_txt_aide();
    EXPECT_FALSE(txt->isVisible());
}

} // namespace fichier_PageAideTest
