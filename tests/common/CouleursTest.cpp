/*
 * Checks the two colour-name lookups against tables of names and expected hex values: couleurX11
 * for names as the screens use them, and couleurPdf for the standard names with X11 ones behind
 * them. An unknown or malformed name must give an invalid colour.
 */
#include "common/Couleurs.h"

#include <gtest/gtest.h>

namespace fichier_CouleursTest {

namespace {

struct Cas
{
    const char *nom;
    const char *attendu; // "#rrggbb", or "" for an unknown name
};

void verifie(QColor (*fonction)(const QString &), std::initializer_list<Cas> cas)
{
    for (const Cas &c : cas) {
        const QColor couleur = fonction(QString::fromUtf8(c.nom));
        // An empty expectation means the lookup must fail; otherwise the expected hex is
        // lowercased, since QColor::name gives lowercase digits.
        if (*c.attendu == '\0')
            EXPECT_FALSE(couleur.isValid()) << c.nom << " -> " << couleur.name().toStdString();
        else
            EXPECT_EQ(couleur.name(), QString::fromLatin1(c.attendu).toLower()) << c.nom;
    }
}

} // namespace

TEST(Couleurs, x11NamesAsTheScreensUseThem)
{
    // These X11 values differ from SVG ones: grey is BEBEBE and green is 00FF00. Case and spaces
    // in names are ignored. A short hex keeps each digit as the high half, so #fff gives F0F0F0;
    // longer forms keep the first two digits of each channel, so #123456789 gives 12, 45, 78.
    verifie(Couleurs::couleurX11, {
        {"grey", "#BEBEBE"},       {"gray", "#BEBEBE"},        {"Grey", "#BEBEBE"},
        {"green", "#00FF00"},      {"purple", "#A020F0"},      {"maroon", "#B03060"},
        {"grey0", "#000000"},      {"gray100", "#FFFFFF"},     {"grey2", "#050505"},
        {"grey5", "#0D0D0D"},      {"grey15", "#262626"},      {"grey30", "#4D4D4D"},
        {"grey50", "#7F7F7F"},     {"grey70", "#B3B3B3"},      {"grey75", "#BFBFBF"},
        {"grey90", "#E5E5E5"},     {"grey98", "#FAFAFA"},      {"grey99", "#FCFCFC"},
        {"ivory", "#FFFFF0"},      {"lightyellow", "#FFFFE0"}, {"darkorange", "#FF8C00"},
        {"DarkOrange", "#FF8C00"}, {"dark orange", "#FF8C00"}, {"LightBlue", "#ADD8E6"},
        {"darkblue", "#00008B"},   {"darkred", "#8B0000"},     {"violet", "#EE82EE"},
        {"lightgreen", "#90EE90"}, {"gold", "#FFD700"},        {"beige", "#F5F5DC"},
        {"Magenta", "#FF00FF"},    {"Cyan", "#00FFFF"},        {"pink", "#FFC0CB"},
        {"navajowhite", "#FFDEAD"}, // SVG names are accepted too
        {"#ddddcc", "#DDDDCC"},    {"#ADFF2F", "#ADFF2F"},     {"#C8E6C9", "#C8E6C9"},
        {"#fff", "#F0F0F0"},       {"#123456789", "#124578"},  {"#ffff00000000", "#FF0000"},
        {"", ""},                  {"grey101", ""},            {"grey-1", ""},
        {"grey+5", ""},            {"greyish", ""},            {"nocolour", ""},
        {"#12345", ""},            {"#ggg", ""},               {"#", ""},
        {"transparent", ""},
    });
}

TEST(Couleurs, pdfNamesAreTheStandardOnesThenX11)
{
    // Here green and grey come out as 008000 and 808080, while grey30 falls back to the X11 grey
    // scale.
    verifie(Couleurs::couleurPdf, {
        {"green", "#008000"},     {"grey", "#808080"},     {"lightblue", "#ADD8E6"},
        {"darkblue", "#00008B"},  {"darkorange", "#FF8C00"}, {"blue", "#0000FF"},
        {"grey30", "#4D4D4D"},    {"#E6E6E6", "#E6E6E6"},  {"#F5F5F5", "#F5F5F5"},
        {"nocolour", ""},         {"", ""},
    });
}

} // namespace fichier_CouleursTest
