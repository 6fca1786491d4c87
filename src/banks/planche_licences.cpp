/*
 * Lays out member cards on A4 PDF sheets. carte_de takes a line's club, name, first name and name
 * key. dessine_planche places each card on a grid given by a Disposition and starts a new page
 * every cards_per_page cards. For each card it draws the recto (grey club band, QR code of the
 * name key, names) and, in the verso layout, a dashed fold line and the verso image to its right.
 * The fitting helpers lower the font one point at a time from a base size to a minimum before
 * cutting text. ecrit_planche draws into a PagePdf and saves it.
 */
#include "banks/planche_licences.h"

#include "banks/code_qr.h"
#include "common/PagePdf.h"

#include <algorithm>

namespace planche_licences {

namespace {

// Millimetre lengths times MM give the drawing units used by SurfaceDessin.
constexpr double MM = unites::mm;
const QString HELVETICA = QStringLiteral("Helvetica");
const QString HELVETICA_BOLD = QStringLiteral("Helvetica-Bold");
const QString HELVETICA_OBLIQUE = QStringLiteral("Helvetica-Oblique");
const QString ELLIPSE = QStringLiteral("…");

void dessine_corps(SurfaceDessin &pdf, double x, double y)
{
    // The shadow is drawn first, so the white card covers it everywhere but its offset edge.
    draw_shadow(pdf, x, y, CARD_W_MM * MM, CARD_H_MM * MM);
    pdf.setFillColor(QStringLiteral("white"));
    pdf.setStrokeColor(QStringLiteral("black"));
    pdf.roundRect(x, y, CARD_W_MM * MM, CARD_H_MM * MM, 6 * MM, true, true);
    // The fill is left black for the text drawn next.
    pdf.setFillColor(QStringLiteral("black"));
}

// `texte` shortened from its end until it fits with "…", or down to one character.
QString raccourci(const SurfaceDessin &pdf, QString texte, double max_width, const QString &font, double taille)
{
    // One character is chopped at a time; the loop stops at one character even if still too wide,
    // so the result always ends with "…".
    while (texte.size() > 1 && pdf.stringWidth(texte + ELLIPSE, font, taille) > max_width)
        texte.chop(1);
    return texte + ELLIPSE;
}

} // namespace

Carte carte_de(const lineAdherent &ligne)
{
    return {ligne.valeur(champ_adherent::Nom_Club), ligne.valeur(champ_adherent::nom),
            ligne.valeur(champ_adherent::prenom), cle_nom_prenom(ligne), ligne.valeur(champ_adherent::Sexe)};
}

Lignes split_text_two_lines(const SurfaceDessin &pdf, const QString &text, double max_width, const QString &font,
                            double base_size, double min_size)
{
    // SkipEmptyParts keeps runs of blanks from making empty words; split lines are joined again
    // with single blanks.
    const QStringList mots = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // With 13 and 7 the sizes tried are 13, 12 and so on down to 7. At each size the whole text is
    // tried first, then the splits with the fewest words on the first line.
    for (double taille = base_size; taille >= min_size; taille -= 1) {
        if (pdf.stringWidth(text, font, taille) <= max_width)
            return {{text}, taille};
        // A one-word text has no split to try and only shrinks.
        for (int n = 1; n < mots.size(); ++n) {
            const QString l1 = mots.mid(0, n).join(QLatin1Char(' '));
            const QString l2 = mots.mid(n).join(QLatin1Char(' '));
            if (pdf.stringWidth(l1, font, taille) <= max_width && pdf.stringWidth(l2, font, taille) <= max_width)
                return {{l1, l2}, taille};
        }
    }
    // When no size fits, the text is cut at 20 characters whatever its width.
    return {{text.size() > 20 ? text.left(20) + ELLIPSE : text}, min_size};
}

DeuxTextes fit_two_texts_same_size(const SurfaceDessin &pdf, const QString &t1, const QString &t2, double max_width,
                                   const QString &font, double base_size, double min_size)
{
    // One shared size, so the first name and the name look alike on the card.
    for (double taille = base_size; taille >= min_size; taille -= 1)
        if (pdf.stringWidth(t1, font, taille) <= max_width && pdf.stringWidth(t2, font, taille) <= max_width)
            return {t1, t2, taille};
    // Each text is checked on its own at min_size, and only a text too wide there is shortened.
    const auto ajuste = [&](const QString &t) {
        return pdf.stringWidth(t, font, min_size) <= max_width ? t : raccourci(pdf, t, max_width, font, min_size);
    };
    return {ajuste(t1), ajuste(t2), min_size};
}

void draw_shadow(SurfaceDessin &pdf, double x, double y, double w, double h)
{
    pdf.setFillColor(QStringLiteral("black"), 0.12);
    // The shadow is offset 1.2 mm right and 1.2 mm down from the card.
    pdf.roundRect(x + 1.2 * MM, y - 1.2 * MM, w, h, 6 * MM, false, true);
    pdf.setFillColor(QStringLiteral("black"));
}

void draw_recto(SurfaceDessin &pdf, double x, double y, const Carte &data)
{
    dessine_corps(pdf, x, y);
    pdf.setFillColor(QStringLiteral("#E6E6E6"));
    // The band runs from 42 mm to 54 mm: the top 12 mm of the 54 mm card.
    pdf.roundRect(x, y + 42 * MM, CARD_W_MM * MM, 12 * MM, 6 * MM, false, true);
    pdf.setFillColor(QStringLiteral("black"));

    const Lignes club = split_text_two_lines(pdf, data.club, (CARD_W_MM - 10) * MM, HELVETICA_BOLD, 13, 7);
    pdf.setFont(HELVETICA_BOLD, club.taille);
    // The first baseline is at 47.5 mm, inside the band, and each following line sits lower.
    double base = y + 47.5 * MM;
    // The step is the larger of size + 1.2 and 1.15 × size: 8.2 at 7 pt, 14.95 at 13 pt.
    for (const QString &ligne : club.lignes) {
        pdf.drawStringInBox(x + 5 * MM, base, (CARD_W_MM - 10) * MM, ligne, Alignement::Centre);
        // Two lines never overlap, accented capitals included.
        base -= std::max(club.taille + 1.2, 1.15 * club.taille);
    }

    pdf.setFillColor(QStringLiteral("#F5F5F5"));
    // A 29 mm square behind the 25 mm code leaves 2 mm on each side (3 + 2 = 5, 12.5 + 2 = 14.5).
    pdf.roundRect(x + 3 * MM, y + 12.5 * MM, 29 * MM, 29 * MM, 3 * MM, false, true);
    code_qr::dessine(pdf, code_qr::modules(data.qr), x + 5 * MM, y + 14.5 * MM, 25 * MM);

    // The names column starts at 37 mm and is 85.6 − 45 = 40.6 mm wide, ending 8 mm before the
    // right edge.
    const DeuxTextes noms = fit_two_texts_same_size(pdf, data.prenom, data.nom, (CARD_W_MM - 45) * MM, HELVETICA, 11, 7);
    pdf.setFont(HELVETICA, noms.taille);
    // The first name sits above (30 mm) the name (23 mm).
    pdf.drawStringInBox(x + 37 * MM, y + 30 * MM, (CARD_W_MM - 45) * MM, noms.t1);
    pdf.drawStringInBox(x + 37 * MM, y + 23 * MM, (CARD_W_MM - 45) * MM, noms.t2);

    // Along the bottom edge, up to where the card's corner rounds.
    pdf.setFont(HELVETICA_OBLIQUE, 9);
    // The box is 85.6 − 6 − 43.6 = 36 mm wide.
    pdf.drawStringInBox(x + 43.6 * MM, y + 2 * MM, (CARD_W_MM - 6 - 43.6) * MM, QStringLiteral("CARREAU PRO"));
}

void draw_verso(SurfaceDessin &pdf, double x, double y, const QImage &image)
{
    dessine_corps(pdf, x, y);
    // The image is null in the recto-only layout or when the verso file could not be read.
    if (image.isNull()) {
        pdf.setFont(HELVETICA_BOLD, 10);
        pdf.drawStringInBox(x + 5 * MM, y + 27 * MM, (CARD_W_MM - 10) * MM, QStringLiteral("Image verso introuvable"));
        return;
    }
    // The image is inset 3 mm on every side: a 79.6 × 48 mm area.
    pdf.drawImage(image, x + 3 * MM, y + 3 * MM, (CARD_W_MM - 6) * MM, (CARD_H_MM - 6) * MM, true);
    pdf.setFont(HELVETICA_OBLIQUE, 7);
    pdf.drawStringInBox(x + 5 * MM, y + 2 * MM, (CARD_W_MM - 10) * MM, QStringLiteral("CARREAU PRO - Verso"));
}

void dessine_planche(SurfaceDessin &pdf, const QList<Carte> &cartes, const Disposition &d, const QString &verso)
{
    // The verso file is read once per sheet, not once per card.
    const QImage image = d.verso ? QImage(verso) : QImage();
    pdf.setLineWidth(1);
    for (int k = 0; k < cartes.size(); ++k) {
        // With SANS_VERSO (10 per page, 2 columns), k = 10 has place 0 and opens page two; k = 7
        // stands on row 3, column 1.
        const int place = k % d.cards_per_page;
        if (place == 0 && k > 0)
            pdf.showPage();
        const int rangee = place / d.cols;
        const int colonne = place % d.cols;
        // margin_x centres the pair on the 210 mm width: (210 − 176.2) / 2 = 16.9 mm for
        // SANS_VERSO.
        const double x = (d.margin_x + colonne * (CARD_W_MM + d.hspace)) * MM;
        // Rows count down from the top margin; y is the card's lower-left corner. Five rows take 5
        // × 54 + 4 × 4 + 5.5 = 291.5 mm of the 297.
        const double haut = pdf.pageHeight() - (MARGIN_Y + rangee * (CARD_H_MM + VSPACE)) * MM;
        const double y = haut - CARD_H_MM * MM;
        draw_recto(pdf, x, y, cartes.at(k));
        if (!d.verso)
            continue;
        // In the verso layout the recto takes the single column and the verso stands right of it;
        // the fold runs mid-gap, 0.35 mm past the recto's edge.
        const double pli = (d.margin_x + CARD_W_MM + d.hspace / 2) * MM;
        pdf.setStrokeColor(QStringLiteral("black"));
        pdf.setDash(1, 2);
        pdf.line(pli, y, pli, haut);
        // Set back to a solid line, so the outlines that follow are not dashed.
        pdf.setDash();
        draw_verso(pdf, x + (CARD_W_MM + d.hspace) * MM, y, image);
    }
}

void ecrit_planche(const QString &chemin, const QList<Carte> &cartes, const Disposition &d, const QString &verso)
{
    PagePdf pdf(chemin);
    dessine_planche(pdf, cartes, d, verso);
    pdf.save();
}

} // namespace planche_licences
