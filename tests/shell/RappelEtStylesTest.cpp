/*
 * Checks two display helpers. texte_rappel_genre_concours builds a one-line reminder from a
 * definition map, and rappel_genre_concours reads the same reminder from a competition folder.
 * pagesaide_styles::zones finds each occurrence of listed words in a help text and gives each one
 * a style index. The last test traces the offsets in "CLUB et CLUBS : * CLUB", where the words
 * start at 0, 8 and 18, "CLUBS" spans 5 characters, ":" is at 14 and "*" is at 16.
 */
#include "shell/pagesaide_styles.h"
#include "shell/rappel_definition.h"
#include "stores/definitions_concours.h"
#include "support/RacineTemporaire.h"

#include <gtest/gtest.h>

namespace fichier_RappelEtStylesTest {

TEST(RappelDefinition, compositionFormationAndCourseUnlessNone)
{
    // Builds a map with only the three keys the reminder reads. Each case changes one value and
    // traces the resulting text.
    const auto definition = [](const char *c, const char *f, const char *d) {
        QCborMap m;
        m[QStringLiteral("composition")] = QString::fromUtf8(c);
        m[QStringLiteral("formation")] = QString::fromUtf8(f);
        m[QStringLiteral("deroulement")] = QString::fromUtf8(d);
        return m;
    };
    // A course of "Néant" is left out of the reminder, and so is the unaccented "Neant" in the
    // next case. Only composition and formation remain, joined by ", ".
    EXPECT_EQ(texte_rappel_genre_concours(definition("Choisies", "Triplettes", "Néant")),
              QStringLiteral("Choisies, Triplettes"));
    EXPECT_EQ(texte_rappel_genre_concours(definition("Choisies", "Triplettes", "Neant")),
              QStringLiteral("Choisies, Triplettes"));
    EXPECT_EQ(texte_rappel_genre_concours(definition("Mêlées", "Doublettes", "Marathon")),
              QStringLiteral("Mêlées, Doublettes, Marathon"));
    // The words "Goal Average" at the head of a course are shortened to "GAV", and the rest of the
    // course text is kept as it is.
    EXPECT_EQ(texte_rappel_genre_concours(definition("Choisies", "Doublettes", "Goal Average puis élimination")),
              QStringLiteral("Choisies, Doublettes, GAV puis élimination"));
    // The structure chooser's code is not shown as it is stored.
    EXPECT_EQ(texte_rappel_genre_concours(definition("Choisies", "Triplettes", "AVEC_poules")),
              QStringLiteral("Choisies, Triplettes, avec Poules"));
}

// The fixture gives each test its own temporary root, so the folders written here start empty.
class RappelDisque : public RacineTemporaire
{
};

TEST_F(RappelDisque, aFolderWithoutDefinitionHasNoReminder)
{
    const QString P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
    // With no definition file in the slot, the reminder is an empty string rather than an error.
    EXPECT_EQ(rappel_genre_concours(P), QString());
    // Once the default definitions are written to the folder, the same call yields some reminder
    // text. The test checks only that it is not empty.
    definitions_concours::enregistre_definitions(P, definitions_concours::definitions_par_defaut());
    EXPECT_FALSE(rappel_genre_concours(P).isEmpty());
}

TEST(PageAideStyles, everyOccurrenceTheLaterStyleWinsUnknownStylesNothing)
{
    using namespace pagesaide_styles;
    const QString texte = QStringLiteral("CLUB et CLUBS : * CLUB");
    // Style indices are looked up by name so they can be compared with the indices that zones
    // returns.
    const int bleu = indice_style(QStringLiteral("bleu12B"));
    const int rouge = indice_style(QStringLiteral("rouge12"));
    const int enorme = indice_style(QStringLiteral("enorme"));

    // Three occurrences (one inside a longer word); an absent word nothing.
    QList<Zone> z = zones(texte, {{QStringLiteral("CLUB"), QStringLiteral("bleu12B")},
                                  {QStringLiteral("absent"), QStringLiteral("rouge8")}});
    // "absent" never occurs in the text, so it adds no zone. The three zones are the two separate
    // "CLUB" words and the "CLUB" inside "CLUBS".
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z.at(0).debut, 0);
    EXPECT_EQ(z.at(1).debut, 8);
    EXPECT_EQ(z.at(2).debut, 18);
    EXPECT_EQ(z.at(1).style, bleu);

    // "CLUB" and "CLUBS" in one style colour "CLUBS" whole.
    z = zones(texte, {{QStringLiteral("CLUB"), QStringLiteral("rouge12")}, {QStringLiteral("CLUBS"), QStringLiteral("rouge12")}});
    // With both words in the same style, the zone at 8 takes the longer match, length 5, and does
    // not leave a separate 4-character "CLUB" zone.
    EXPECT_EQ(z.at(1).debut, 8);
    EXPECT_EQ(z.at(1).longueur, 5);

    // Overlap: the style later in the table wins, whatever the order of the words.
    z = zones(texte, {{QStringLiteral("CLUBS"), QStringLiteral("enorme")}, {QStringLiteral("CLUB"), QStringLiteral("bleu12B")}});
    // Here "enorme" wins even though its word comes first in the list. This means precedence
    // follows the styles and not the order in which the words are given.
    EXPECT_EQ(z.at(1).debut, 8);
    EXPECT_EQ(z.at(1).longueur, 5);
    EXPECT_EQ(z.at(1).style, enorme);
    // ":" at offset 14 is given the unknown style "inconnu", so it makes no zone. Only "*"
    // remains, as one zone at 16.
    z = zones(texte, {{QStringLiteral("*"), QStringLiteral("rouge12")}, {QStringLiteral(":"), QStringLiteral("inconnu")}});
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z.at(0).style, rouge);
    EXPECT_EQ(z.at(0).debut, 16);
}

} // namespace fichier_RappelEtStylesTest
