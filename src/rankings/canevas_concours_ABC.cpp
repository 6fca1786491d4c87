/*
 * Paints one elimination bracket as a row of circles on a blue baseline at height BASE. At the
 * left stand the letter and the team count, followed by an arrow into the first circle at x 120;
 * the other circles are spread evenly up to 50 px from the right edge. montre stores the rounds
 * and the cadrage round and asks for a repaint, and paintEvent draws only from that state. A left
 * click near a circle emits cercle_clique, the erase button emits efface_clique, and the widget
 * changes nothing itself.
 */
#include "rankings/canevas_concours_ABC.h"

#include "common/Couleurs.h"
#include "common/Ecran.h"
#include "common/Polices.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <cmath>

using choix_tableaux_ABC::Paire;
using Polices::arial;

namespace {

const QColor BLEU = Couleurs::couleurX11(QStringLiteral("blue"));

// `texte` centred on `centre`, as a canvas places its texts.
void texte_centre(QPainter &p, QPointF centre, const QString &texte, const QFont &police, const QColor &couleur)
{
    p.setFont(police);
    p.setPen(couleur);
    const QFontMetricsF fm(police);
    // x moves back by half the text's advance; the baseline goes (ascent − descent) / 2 below the
    // centre so the glyphs sit across it, e.g. ascent 10 and descent 2 put the baseline 4 px
    // lower.
    p.drawText(QPointF(centre.x() - fm.horizontalAdvance(texte) / 2, centre.y() + (fm.ascent() - fm.descent()) / 2),
               texte);
}

// A filled arrow head with its tip at `pointe`, pointing along `direction`.
void tete_fleche(QPainter &p, QPointF pointe, QPointF direction, double longueur = 8, double demi_largeur = 4)
{
    const double d = std::hypot(direction.x(), direction.y());
    // A zero direction has no heading; nothing is drawn, which also avoids dividing by zero.
    if (d == 0)
        return;
    const QPointF u = direction / d;
    // Unit normal to the direction; the triangle's base lies `longueur` behind the tip,
    // `demi_largeur` to each side.
    const QPointF n(-u.y(), u.x());
    const QPointF base = pointe - u * longueur;
    // Leaves the pen off and the brush blue, which is why paintEvent sets its pen again before
    // each later stroke.
    p.setPen(Qt::NoPen);
    p.setBrush(BLEU);
    p.drawPolygon(QPolygonF({pointe, base + n * demi_largeur, base - n * demi_largeur}));
}

} // namespace

CanevasConcours::CanevasConcours(QWidget *parent, int indice, int n, int tour_max, int r, int hauteur)
    : QWidget(parent), m_indice(indice), m_n(n), m_tour_max(tour_max), m_r(r)
{
    const QString lettre = choix_tableaux_ABC::LETTRES_ABC.at(indice);
    setObjectName(QStringLiteral("canvas_%1").arg(lettre));
    setFixedHeight(hauteur);
    setMinimumWidth(200);
    m_efface = new QPushButton(QStringLiteral("Efface %1").arg(lettre), this);
    m_efface->setObjectName(QStringLiteral("efface_%1").arg(lettre));
    m_efface->setFont(arial(10));
    m_efface->setFlat(true);
    m_efface->setAutoFillBackground(true);
    m_efface->setStyleSheet(QStringLiteral("QPushButton { %1 border: none; padding: 1px 4px; }")
                                .arg(style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey45"))));
    m_efface->adjustSize();
    // Fixed at y 105, just under the baseline at 91.
    m_efface->move(0, 105);
    connect(m_efface, &QPushButton::clicked, this, &CanevasConcours::efface_clique);
}

void CanevasConcours::montre(const QList<Paire> &rounds, std::optional<int> cadrage)
{
    m_rounds = rounds;
    m_cadrage = cadrage;
    update();
}

QString CanevasConcours::couleur_cercle(int i) const
{
    // An empty m_cadrage never equals i, so every circle is ivory then.
    return m_cadrage == i ? QStringLiteral("orange") : QStringLiteral("ivory");
}

int CanevasConcours::x_round(int i) const
{
    const int k = int(m_rounds.size());
    // Rounds run from x 120 to width − 50: at width 570 with 3 rounds the step is (570 − 170) / 2
    // = 200, giving x 120, 320 and 520; a single round sits at 120.
    const int pas = k > 1 ? (width() - 50 - 120) / (k - 1) : 1;
    return 120 + i * pas;
}

QPoint CanevasConcours::centre_cercle(int i) const { return {x_round(i), BASE}; }

void CanevasConcours::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const double r = m_r;
    texte_centre(p, {20, BASE}, choix_tableaux_ABC::LETTRES_ABC.at(m_indice), arial(20), BLEU);
    texte_centre(p, {50, BASE}, QString::number(m_n), arial(12), Qt::black);
    p.setPen(QPen(BLEU, 2));
    p.drawLine(QPointF(70, BASE), QPointF(92, BASE));
    tete_fleche(p, {100, BASE}, {1, 0});
    p.setPen(QPen(BLEU, 2));
    p.drawLine(QPointF(120, BASE), QPointF(width() - 50, BASE));

    const int k = int(m_rounds.size());
    // Skipped when the cadrage is the last round, since the bypass arrow ends at round i + 1.
    if (m_cadrage && *m_cadrage + 1 < k) {
        // The teams that skip the cadrage: an arrow under its circle, from
        // the round before (or from the title) to the round after.
        const int i = *m_cadrage;
        const double xc = x_round(i);
        // For round 0 the curve starts below-left of the cadrage circle and is joined to the arrow
        // tip at x 100 by the line drawn further down.
        const QPointF debut = i > 0 ? QPointF(x_round(i - 1) + r, BASE + r) : QPointF(xc - r, BASE + 2 * r);
        // The control point, 5 r below the baseline, makes the curve dip under the cadrage circle;
        // fin − controle is the curve's end tangent, so the head follows it.
        const QPointF controle(xc, BASE + 5 * r);
        const QPointF fin(x_round(i + 1) - r * 0.7, BASE + r * 0.7);
        QPainterPath chemin(debut);
        chemin.quadTo(controle, fin);
        p.setPen(QPen(BLEU, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(chemin);
        tete_fleche(p, fin, fin - controle, 8, 4);
        if (i == 0) {
            p.setPen(QPen(BLEU, 2));
            p.drawLine(QPointF(100, BASE), debut);
        }
        texte_centre(p, {xc, 48}, QStringLiteral("Cadrage"), arial(10, false), BLEU);
    }
    for (int i = 0; i < k; ++i) {
        const double x = x_round(i);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(QPointF(x, BASE - r - 3), QPointF(x, BASE + r + 3));
        texte_centre(p, {x, BASE - 3 * r}, choix_tableaux_ABC::texte_paire(m_rounds.at(i)), arial(8, false), Qt::black);
        // Rounds continue the points rounds: with tour_max 4 the circles read 5, 6, 7 and on.
        texte_centre(p, {x, 26}, QString::number(m_tour_max + 1 + i), arial(10), BLEU);
        if (i > 0)
            tete_fleche(p, {x - r, double(BASE)}, {1, 0});
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Couleurs::couleurX11(couleur_cercle(i)));
        // Circles come last so they cover the baseline and the tick marks.
        p.drawEllipse(QPointF(x, BASE), r, r);
    }
}

void CanevasConcours::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->position();
    for (int i = 0; i < m_rounds.size(); ++i) {
        const QPointF d = pos - QPointF(centre_cercle(i));
        // A 2 px margin beyond the radius; the first circle hit wins.
        if (std::hypot(d.x(), d.y()) <= m_r + 2) {
            Q_EMIT cercle_clique(i);
            return;
        }
    }
}
