#include "common/MesureTextes.h"
#include "common/Polices.h"

#include <QList>
#include <gtest/gtest.h>

namespace fichier_MesureTextesTest {

// The widths a document keeps are those Polices gives, whatever the order of
// fonts, sizes and texts asked: a width of one font or size is never handed
// out for another, and a text asked again gives the same width.
TEST(MesureTextes, widthsAreThoseOfTheFontAskedWhateverWasAskedBefore)
{
    struct Cas
    {
        QString nom;
        double taille;
        QString texte;
    };
    const QList<Cas> cas{
        {"Helvetica", 10, "MARTIN Jean"},
        {"Helvetica-Bold", 10, "MARTIN Jean"},      // same text and size, bold
        {"Helvetica", 14, "MARTIN Jean"},           // same text and font, larger
        {"Helvetica-Oblique", 10, "MARTIN Jean"},
        {"Times-Roman", 10, "MARTIN Jean"},
        {"Courier", 12, "ÉLÉONORE-DÉSIRÉE"},
        {"arial", 8.5, "ÉLÉONORE-DÉSIRÉE"},
        {"Helvetica", 10, ""},
        {"Helvetica", 10, "W…"},
    };
    MesureTextes mesures;
    for (int tour = 0; tour < 2; ++tour)
        for (const Cas &c : cas) {
            SCOPED_TRACE(QStringLiteral("%1 %2 « %3 »").arg(c.nom).arg(c.taille).arg(c.texte).toStdString());
            const double attendue = Polices::largeurTexte(c.texte, c.nom, c.taille);
            EXPECT_DOUBLE_EQ(mesures.largeur(c.texte, c.nom, c.taille), attendue);
            EXPECT_DOUBLE_EQ(mesures.largeur(c.texte, Polices::police(c.nom, c.taille)), attendue);
            EXPECT_EQ(mesures.police(c.nom, c.taille), Polices::police(c.nom, c.taille));
        }
}

} // namespace fichier_MesureTextesTest
