/*
 * Builds the game lines of a points draw: a blank line carrying the score settings, the bye line,
 * and the numbering of a round's games once they are shuffled. assemble_tour hands its result to
 * numerote_tour, so the bye appended last keeps its lane text while every game gets its order.
 */
#include "points/partie_points.h"

#include "common/Hasard.h"

namespace points {
namespace {

// The decimal texts of small whole numbers, made once: a large draw numbers
// tens of thousands of games.
const QString &nombre(int i)
{
    // The list grows on demand up to i, so the text of each position is built only once per
    // thread; being thread_local, it is never shared between threads.
    static thread_local QStringList cache;
    while (cache.size() <= i)
        cache.append(QString::number(cache.size()));
    return cache.at(i);
}

} // namespace

datac nouvelle_ligne_points(const ReglagesScore &r)
{
    datac ligne = nouveau_datac(champ::NB_POINTS);
    ligne[champ::scoreMAX] = QString::number(r.S);
    ligne[champ::scoreIMP] = QString::number(r.I);
    return ligne;
}

datac ligne_IMPAIR_points(const bloc_equipe &blocA, int tour, const ReglagesScore &r)
{
    datac ligne = nouvelle_ligne_points(r);
    pose_bloc(ligne, 0, blocA);
    ligne[champ::rA] = QStringLiteral("G");
    ligne[champ::pointA] = QString::number(r.W);
    ligne[champ::pionG] = QStringLiteral("0");
    ligne[champ::y_G] = QStringLiteral("0");
    ligne[champ::x_G] = QString::number(tour + 1);
    met_IMPAIR(ligne);
    ligne[champ::rB] = QStringLiteral("P");
    ligne[champ::pointB] = QString::number(r.I);
    ligne[champ::jeu] = JEU_IMPAIR;
    ligne[champ::ptA] = QStringLiteral("2");
    return ligne;
}

tour_datac assemble_tour(tour_datac normales, const std::optional<datac> &bye)
{
    Hasard::melange(normales);
    // The bye is appended after the shuffle, so it is always the last game of its round.
    if (bye)
        normales.append(*bye);
    numerote_tour(normales);
    return normales;
}

void numerote_tour(tour_datac &tour)
{
    for (int i = 0; i < tour.size(); ++i) {
        datac &ligne = tour[i];
        ligne[champ::ordre] = nombre(i);
        // Example: three normal games and a bye get ordre 0 to 3, and jeu 1, 2, 3, then JEU_IMPAIR
        // for the bye.
        ligne[champ::jeu] = est_IMPAIR(ligne) ? JEU_IMPAIR : nombre(i + 1);
    }
}

QStringList titres_tours(int nbTours)
{
    QStringList titres;
    for (int t = 1; t <= nbTours; ++t)
        titres.append(QStringLiteral("Tour n° %1").arg(t));
    return titres;
}

} // namespace points
