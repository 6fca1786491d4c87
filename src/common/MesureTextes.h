#pragma once

#include <QFont>
#include <QHash>
#include <QString>
#include <memory>

class QFontMetricsF;

// The widths of the texts of one printout, in points, as Polices::largeurTexte
// gives them: each font is resolved once and each distinct text measured once
// per font, however often a page draws or fits it. A document holds one for
// its lifetime; widths depend on the font only, never on a device.
class MesureTextes
{
public:
    MesureTextes();
    ~MesureTextes();
    MesureTextes(const MesureTextes &) = delete;
    MesureTextes &operator=(const MesureTextes &) = delete;

    // Width of `texte` in a font made by Polices::police, at its point size.
    double largeur(const QString &texte, const QFont &police);
    // Width of `texte` in the font named `nom` (see Polices::police) at `taille` points.
    double largeur(const QString &texte, const QString &nom, double taille);
    // The font named `nom` at `taille` points, as Polices::police makes it.
    QFont police(const QString &nom, double taille);

private:
    struct Face;
    // The face of `police`, measured at the reference size.
    Face &face(const QFont &police);

    QHash<QFont, std::shared_ptr<Face>> m_faces;  // by font at the reference size
    QHash<QString, QFont> m_polices;              // by name, at the reference size
    QFont m_derniere;                             // the font asked for last...
    Face *m_face_derniere = nullptr;              // ...and its face
};
