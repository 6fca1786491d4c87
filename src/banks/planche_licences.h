#pragma once

#include "banks/lineAdherent.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class SurfaceDessin;

// The member cards (85.6 × 54 mm) and the A4 sheets that hold them. Lengths
// are in millimetres, a card's positions from its lower-left corner.
namespace planche_licences {

// One card, made from one player line.
struct Carte
{
    QString club;
    QString nom;
    QString prenom;
    QString qr;   // name, a blank and first name as stored: the name lookup's key
    QString sexe; // handed over, not drawn
};
Carte carte_de(const lineAdherent &ligne);

constexpr double CARD_W_MM = 85.6;
constexpr double CARD_H_MM = 54;
constexpr double VSPACE = 4;
constexpr double MARGIN_Y = 5.5;

// The place of each card on its sheet.
struct Disposition
{
    bool verso;
    double hspace;
    int cols;
    int cards_per_page;
    double margin_x;
};
constexpr Disposition SANS_VERSO{false, 5, 2, 10, (210 - (2 * CARD_W_MM + 5)) / 2};
constexpr Disposition AVEC_VERSO{true, 0.7, 1, 5, (210 - (2 * CARD_W_MM + 0.7)) / 2};

// One line or two, and the point size: the club name in Helvetica-Bold from
// `base_size` down to `min_size`, whole on one line when it fits, else cut at
// the first division between words at which both lines fit; when no size
// fits, one line at `min_size` of the first 20 characters and "…".
struct Lignes
{
    QStringList lignes;
    double taille;
};
Lignes split_text_two_lines(const SurfaceDessin &pdf, const QString &text, double max_width, const QString &font,
                            double base_size, double min_size);

// Two texts at one common size, the largest that fits both; when none does,
// `min_size`, and a text too wide shortened with "…".
struct DeuxTextes
{
    QString t1;
    QString t2;
    double taille;
};
DeuxTextes fit_two_texts_same_size(const SurfaceDessin &pdf, const QString &t1, const QString &t2, double max_width,
                                   const QString &font, double base_size, double min_size);

// (x, y): the card's lower-left corner in points.
void draw_shadow(SurfaceDessin &pdf, double x, double y, double w, double h);
void draw_recto(SurfaceDessin &pdf, double x, double y, const Carte &data);
// `image` null: "Image verso introuvable".
void draw_verso(SurfaceDessin &pdf, double x, double y, const QImage &image);

// Draws the cards in order, a new page before each card whose place is 0
// (the first excepted); the verso image is read from its file.
void dessine_planche(SurfaceDessin &pdf, const QList<Carte> &cartes, const Disposition &d, const QString &verso);

// Writes `chemin` (A4 portrait) with the cards. Throws CarreauError when the
// file cannot be written; an older file is then left as it was.
void ecrit_planche(const QString &chemin, const QList<Carte> &cartes, const Disposition &d, const QString &verso);

} // namespace planche_licences
