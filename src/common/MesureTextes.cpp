/*
 * Measures text widths once per font and text, then scales them to the size asked. face() maps any
 * font to a copy of it at a fixed pixel size, so every size of one face shares a single
 * QFontMetricsF and a single width cache. largeur() looks a text up in that cache, measures it
 * only when missing, and scales the result by the font's point size. police() keeps one font per
 * name at the reference size and only changes its point size.
 */
#include "common/MesureTextes.h"

#include "common/Polices.h"

#include <QFontMetricsF>

namespace {

// The pixel size texts are measured at, then scaled to the point size: as
// Polices::largeurTexte does, so that both give the same widths.
constexpr int TAILLE_DE_MESURE = 1000;

} // namespace

struct MesureTextes::Face
{
    explicit Face(const QFont &f) : metriques(f) {}
    QFontMetricsF metriques;
    QHash<QString, double> largeurs; // at the reference size
};

MesureTextes::MesureTextes() = default;
MesureTextes::~MesureTextes() = default;

// The font asked last is compared first: runs of calls in one font skip building the reference
// font and the hash lookup. The Face is held through a shared_ptr so its address stays fixed when
// m_faces grows, which keeps m_face_derniere valid.
MesureTextes::Face &MesureTextes::face(const QFont &police)
{
    if (m_face_derniere && police == m_derniere)
        return *m_face_derniere;
    QFont reference = police;
    reference.setPixelSize(TAILLE_DE_MESURE);
    std::shared_ptr<Face> &f = m_faces[reference];
    if (!f)
        f = std::make_shared<Face>(reference);
    m_derniere = police;
    m_face_derniere = f.get();
    return *f;
}

double MesureTextes::largeur(const QString &texte, const QFont &police)
{
    Face &f = face(police);
    auto it = f.largeurs.constFind(texte);
    if (it == f.largeurs.constEnd())
        it = f.largeurs.insert(texte, f.metriques.horizontalAdvance(texte));
    // Widths are stored at the reference size and scaled linearly: a text 500 pixels wide at size
    // 1000, asked in a 12-point font, gives 500 × 12 / 1000 = 6 points.
    return *it * police.pointSizeF() / TAILLE_DE_MESURE;
}

QFont MesureTextes::police(const QString &nom, double taille)
{
    auto it = m_polices.constFind(nom);
    if (it == m_polices.constEnd())
        it = m_polices.insert(nom, Polices::police(nom, TAILLE_DE_MESURE));
    QFont f = *it;
    f.setPointSizeF(taille);
    return f;
}

double MesureTextes::largeur(const QString &texte, const QString &nom, double taille)
{
    return largeur(texte, police(nom, taille));
}
