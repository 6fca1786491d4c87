#pragma once

#include "common/Couleurs.h"

#include <QColor>
#include <QImage>
#include <QString>

// How many pixels of `image` have exactly the colour `c`.
inline int compte_pixels(const QImage &image, const QColor &c)
{
    const QRgb rgb = c.rgb();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == rgb;
    return n;
}

// The same for the X11 colour named `nom`.
inline int compte_pixels(const QImage &image, const QString &nom)
{
    return compte_pixels(image, Couleurs::couleurX11(nom));
}
inline int compte_pixels(const QImage &image, const char *nom) { return compte_pixels(image, QString::fromUtf8(nom)); }
