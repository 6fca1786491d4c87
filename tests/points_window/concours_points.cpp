/*
 * Builds the competitions to points used by the points window's tests. Team lines and definitions
 * are written first, then tire() seeds the ordinary generator and runs the draw that matches the
 * format: Marathon, rotating mêlée, or games to a score. tours_decides() fills in results for the
 * points rounds. tire_avec_elimination() builds on both, adding fixed knock-out rounds for A, B
 * and C and storing them with the files the elimination phase reads. stockes() reads back
 * whichever set of tables is current.
 */
#include "points_window/concours_points.h"

#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "formation/MT/calcul_datac_MT.h"
#include "points/calcul_datac_parties_MARATHON.h"
#include "points/calcul_datac_parties_a_points.h"
#include "points/partie_points.h"
#include "points/stockage_tours.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/definitions_concours.h"

#include <QCborMap>
#include <QDir>

namespace def = definitions_concours;
using Magasin = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite;

namespace concours_points {

QStringList equipe(int numero)
{
    // Fields 3 to 10 and 13 onward stay empty strings, so tests can set club fields 11 to 13 one
    // by one.
    QStringList l(39, QString(""));
    l[0] = QString::number(numero);
    l[1] = QStringLiteral("NOM%1").arg(numero);
    l[2] = QStringLiteral("AUTRE%1").arg(numero);
    // Both club fields hold the number modulo 3: team 4 is in CLUB1, and so are teams 1 and 7.
    l[11] = QStringLiteral("CLUB%1").arg(numero % 3);
    l[12] = QStringLiteral("CLUB%1").arg(numero % 3);
    return l;
}

QList<QStringList> equipes(int nb, int premier)
{
    QList<QStringList> l;
    for (int i = 0; i < nb; ++i)
        l.append(equipe(premier + i));
    return l;
}

void ecrit_definition(const QString &P, const QString &deroulement)
{
    QCborMap d = def::definitions_par_defaut();
    d[def::cle::deroulement] = deroulement;
    d[def::cle::composition] = deroulement == MT ? def::MELEES : QStringLiteral("Choisies");
    d[def::cle::formation] = QStringLiteral("Doublettes");
    d[def::cle::rappel_intitule_genre_concours] = QStringLiteral("Rappel ") + deroulement;
    def::enregistre_definitions(P, d);
}

namespace {

// Rotating mêlée rounds of `nb` teams of two, new names each round.
formations_MT formations(int nb, int nb_tours)
{
    // Player names of the first slot run from J0 to J(2nb−1) and those of the second from J(2nb)
    // to J(4nb−1), so the two slots never share a name. For nb 3 and round 0, team 1 gets J2 and
    // J(3 mod 6 + 6) = J9.
    formations_MT tours;
    for (int t = 0; t < nb_tours; ++t) {
        formation f;
        for (int y = 1; y <= nb; ++y) {
            lineFormation e = nouvelle_lineFormation(y);
            e[1] = QStringLiteral("J%1").arg((y * 2 + t) % (2 * nb));
            e[2] = QStringLiteral("J%1").arg((y * 2 + 1 + 3 * t) % (2 * nb) + 2 * nb);
            f.append(e);
        }
        tours.append(f);
    }
    return tours;
}

} // namespace

Tirage tire(const QString &P, const QString &deroulement, int nb)
{
    // Seeding with a fixed value makes every call draw the same rounds for the same format and
    // team count.
    Hasard::graine(7);
    QDir().mkpath(P);
    ecrit_definition(P, deroulement);
    Tirage t;
    if (deroulement == MARATHON) {
        calcul_datac_parties_MARATHON::Marathon m(equipes(nb), 2, QStringLiteral("NON"), def::EQUIPE_NUM, P);
        const auto r = m.commandement();
        t.tot = {r.tours};
        t.titres = r.tot_list_titres;
    } else if (deroulement == MT) {
        // Four rounds of mêlée; this branch stores the games itself before returning them.
        const ResultatPartiesMT r = Parties_MT(formations(nb, 4), P).commandement();
        Magasin(P).enregistre_tous_les_datac(r.parties);
        t.tot = {r.parties};
        t.titres = {calcul_datac_MT::titres_MT()};
    } else {
        const auto r = calcul_datac_parties_a_points::calcul(equipes(nb), P);
        t.tot = r.tot_list_datac_parties;
        t.titres = r.tot_list_titres;
    }
    return t;
}

ligne_datac tours_decides(const ligne_datac &A, int tour_max)
{
    // The mid() copy leaves the caller's line untouched; a tour_max past the last round keeps
    // every round.
    ligne_datac decides = A.mid(0, tour_max);
    for (tour_datac &tour : decides)
        for (datac &p : tour)
            if (!est_IMPAIR(p)) {
                p[champ::rA] = QStringLiteral("G");
                p[champ::pointA] = QStringLiteral("13");
                p[champ::rB] = QStringLiteral("P");
                p[champ::pointB] = QStringLiteral("7");
            }
    return decides;
}

Tirage tire_avec_elimination(const QString &P, int nb, int tour_max)
{
    Tirage t = tire(P, X_POINTS, nb);
    ligne_datac A = tours_decides(t.tot.at(0), tour_max);
    // Builds one knock-out round of nb_parties games: game y sets team premier+2y against
    // premier+2y+1 on lane jeu+y.
    const auto ko = [](int premier, int nb_parties, int jeu) {
        tour_datac tour;
        for (int y = 0; y < nb_parties; ++y) {
            datac p = nouveau_datac(champ::NB_POINTS);
            p[champ::numEqA] = QString::number(premier + 2 * y);
            p[champ::ref_au_tirageA] = QStringLiteral("Equipe n° %1").arg(premier + 2 * y);
            p[champ::numEqB] = QString::number(premier + 2 * y + 1);
            p[champ::ref_au_tirageB] = QStringLiteral("Equipe n° %1").arg(premier + 2 * y + 1);
            p[champ::ordre] = QString::number(y);
            p[champ::jeu] = QString::number(jeu + y);
            tour.append(p);
        }
        return tour;
    };
    // A's knock-out is teams 1–4 on lanes 1 and 2, B's is 5–8 on lanes 3 and 4, and C's is 9
    // against 10 on lane 5.
    A.append(ko(1, 2, 1));
    const tot_datac brackets{A, {ko(5, 2, 3)}, {ko(9, 1, 5)}};
    Magasin(P).enregistre_tous_les_datac_si_ABC_elimination(brackets);
    ValueFile::write(P + QStringLiteral("/tour_max_elimination.pickle"), tour_max);
    QCborMap couleurs;
    for (int e = 1; e <= nb; ++e)
        couleurs[e] = e <= 4 ? QStringLiteral("blue") : e <= 8 ? QStringLiteral("ivory") : e <= 10 ? QStringLiteral("red")
                                                                                                    : QStringLiteral("grey15");
    ValueFile::write(P + QStringLiteral("/dico_list_repere_Eq_fg.pickle"), couleurs);
    // A gets titles for its tour_max points rounds plus the knock-out round; B and C each get one
    // title, "Tour n° 4" when tour_max is 2.
    QList<QStringList> titres{points::titres_tours(tour_max + 1), {QStringLiteral("Tour n° %1").arg(tour_max + 2)},
                              {QStringLiteral("Tour n° %1").arg(tour_max + 2)}};
    points::enregistre_titres(P, titres);
    t.tot = brackets;
    t.titres = titres;
    return t;
}

tot_datac stockes(const QString &P)
{
    const Magasin m(P);
    // The elimination tables are read once the store is in the elimination phase, and the ordinary
    // ones before.
    return m.lecture_tous_les_datac(m.en_phase_elimination() ? GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::ELIMIN : QString());
}

} // namespace concours_points
