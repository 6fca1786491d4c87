#include "points_window/concours_elimination.h"

#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "points/stockage_tours.h"
#include "points_window/elimination_points.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/mode_etape.h"

#include <QCborArray>
#include <QCborMap>
#include <QDir>

using Magasin = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite;

namespace concours_elimination {

namespace {

const QString TIRETS = QStringLiteral("-------");
constexpr int CHAMPS_EQUIPE[] = {champ::numEqA, champ::nom1A, champ::noms1a4A, champ::ref_au_tirageA};

QList<route> places(int de, int jusqua, int ligne, int tour)
{
    QList<route> l;
    for (int s = de; s < jusqua; ++s)
        l.append({s, ligne, tour});
    return l;
}

void copie_equipe(const datac &de, int decal_de, datac &vers, int decal_vers)
{
    for (int f : CHAMPS_EQUIPE)
        vers[f + decal_vers] = de.value(f + decal_de);
}

// The side of the last points round where team `eq` stands: (game, offset).
std::pair<int, int> dans_le_tour(const tour_datac &tour, int eq)
{
    for (int y = 0; y < tour.size(); ++y)
        for (int d : {0, int(champ::B)})
            if (tour.at(y).value(champ::numEqA + d).trimmed() == QString::number(eq))
                return {y, d};
    return {-1, 0};
}

// The knock-out rounds, bags and entry slots of one bracket (index b, its
// rounds starting at `alfa` in its line).
struct Construit
{
    ligne_datac tours;
    elimination_points::saquets_tableau saquets;
    QList<route> entrees;
};

Construit construit(int b, int alfa, const ligne_nbnb &nbnb, std::optional<int> cadrage)
{
    Construit c;
    for (int x = 0; x < nbnb.size(); ++x) {
        tour_datac tour;
        for (int y = 0; y < nbnb.at(x).premier; ++y) {
            datac p = nouveau_datac(champ::NB_POINTS);
            p[champ::ordre] = QString::number(y);
            tour.append(p);
        }
        if (nbnb.at(x).a_IMPAIR()) {
            datac &bye = tour.last();
            met_IMPAIR(bye);
            bye[champ::pionG] = QStringLiteral("0");
            bye[champ::y_G] = QString::number(b);
            bye[champ::x_G] = QString::number(alfa + x + 1);
            bye[champ::jeu] = TIRETS;
        }
        c.tours.append(tour);
    }
    for (int x = 0; x + 1 < nbnb.size(); ++x)
        c.saquets.append(places(nbnb.at(x).a_IMPAIR() ? 1 : 0, nbnb.at(x).premier, b, alfa + x + 1));
    c.entrees = places(0, nbnb.first().equipes(), b, alfa);
    if (cadrage && *cadrage + 1 < nbnb.size()) {
        const int k = *cadrage;
        const int C = 2 * nbnb.at(k).premier, P = 2 * nbnb.at(k + 1).premier;
        const QList<route> sautent = places(C / 2, P, b, alfa + k + 1);
        if (k == 0) {
            c.entrees = places(0, C, b, alfa) + sautent;
        } else {
            c.saquets[k - 1] = places(nbnb.at(k - 1).a_IMPAIR() ? 1 : 0, C, b, alfa + k) + sautent;
        }
        c.saquets[k] = places(0, C / 2, b, alfa + k + 1);
    }
    return c;
}

} // namespace

ligne_nbnb tours_du_tableau(int n, std::optional<int> cadrage)
{
    ligne_nbnb tours;
    for (int m = n, x = 0; m > 1; ++x) {
        if (cadrage && x == *cadrage) {
            int p2 = 1;
            while (p2 * 2 < m)
                p2 *= 2;
            tours.append({m - p2, m - p2});
            m = p2;
        } else {
            tours.append({(m + 1) / 2, m / 2});
            m = (m + 1) / 2;
        }
    }
    return tours;
}

concours_points::Tirage continue_en_elimination(const QString &P, const Choix &choix)
{
    concours_points::Tirage t = concours_points::tire(P, concours_points::X_POINTS, choix.nb_equipes);
    ValueFile::write(P + QStringLiteral("/num_premier_jeu.pickle"), choix.num_premier_jeu);
    const int tme = choix.tour_max;
    ligne_datac A = concours_points::tours_decides(t.tot.at(0), tme);
    tour_datac &dernier = A[tme - 1];
    QString eu_IMPAIR;
    if (!dernier.isEmpty() && est_IMPAIR(dernier.last()))
        eu_IMPAIR = dernier.last().value(champ::numEqA).trimmed();

    tot_datac lignes{A, {}, {}};
    QList<QStringList> titres;
    QCborArray jeux_reserves;
    QCborMap couleurs;
    const QStringList teintes{QStringLiteral("blue"), QStringLiteral("ivory"), QStringLiteral("red")};
    for (int e = 1; e <= choix.nb_equipes; ++e)
        couleurs[e] = QStringLiteral("grey15");
    int premiere = 1, jeu = choix.num_premier_jeu;
    for (int b = 0; b < 3; ++b) {
        const Tableau tab = choix.tableaux.value(b);
        const int alfa = b == 0 ? tme : 0;
        QStringList titres_b;
        const int nb_titres = std::max(1, int(tours_du_tableau(tab.nb, tab.cadrage).size())) + alfa;
        for (int i = 0; i < nb_titres; ++i)
            titres_b.append(QStringLiteral("Tour n° %1").arg(b == 0 ? i + 1 : tme + i + 1));
        if (tab.nb < 2) {
            titres.append(titres_b);
            continue;
        }
        const ligne_nbnb nbnb = tours_du_tableau(tab.nb, tab.cadrage);
        if (tab.cadrage)
            titres_b[alfa + *tab.cadrage] = QStringLiteral("Cadrage");
        titres.append(titres_b);

        QList<int> equipes;
        for (int e = premiere; e < premiere + tab.nb; ++e) {
            equipes.append(e);
            couleurs[e] = teintes.at(b);
        }
        premiere += tab.nb;
        Hasard::melange(equipes);
        std::optional<int> exempte;
        if (equipes.size() % 2 == 1) {
            int i = 0;
            while (i < equipes.size() && QString::number(equipes.at(i)) == eu_IMPAIR)
                ++i;
            exempte = equipes.takeAt(i % int(equipes.size()));
        }
        Construit c = construit(b, alfa, nbnb, tab.cadrage);
        QList<std::pair<int, route>> places_equipes;
        if (exempte)
            places_equipes.append({*exempte, c.entrees.takeLast()});
        for (int i = 0; i < equipes.size(); ++i)
            places_equipes.append({equipes.at(i), c.entrees.at(i)});

        ligne_datac &ligne = lignes[b];
        ligne.append(c.tours);
        for (const auto &[eq, r] : places_equipes) {
            const auto [y, d] = dans_le_tour(dernier, eq);
            datac &p = dernier[y];
            const int route_champ = d == 0 ? champ::pionG : champ::pionP;
            p[route_champ] = QString::number(r.pion);
            p[route_champ + 1] = QString::number(r.ligne);
            p[route_champ + 2] = QString::number(r.tour);
            datac &dest = ligne[r.tour][r.pion / 2];
            copie_equipe(p, d, dest, r.pion % 2 == 0 ? 0 : champ::B);
            if (r.pion % 2 == 0 && est_IMPAIR(dest)) {
                dest[champ::rA] = QStringLiteral("G");
                dest[champ::rB] = QStringLiteral("P");
                copie_equipe(p, d, ligne[r.tour + 1][0], 0);
            }
        }

        // Lanes: the bracket's own, numbered on from the first lane.
        QList<int> reserves;
        for (int k = 0; k < (tab.nb + 1) / 2; ++k)
            reserves.append(jeu++);
        QCborArray cbor_reserves;
        for (int j : reserves)
            cbor_reserves.append(j);
        jeux_reserves.append(cbor_reserves);
        const auto donne_jeu = [&](datac &p) {
            if (est_IMPAIR(p) || reserves.isEmpty() || p.value(champ::numEqA).isEmpty() || p.value(champ::numEqB).isEmpty())
                return;
            p[champ::jeu] = QString::number(reserves.takeAt(Hasard::indiceOrdinaire(int(reserves.size()))));
        };
        for (datac &p : lignes[b][alfa])
            donne_jeu(p);
        if (tab.cadrage == 0 && nbnb.size() > 1)
            for (datac &p : lignes[b][alfa + 1])
                donne_jeu(p);
        QCborArray restes;
        for (int j : reserves)
            restes.append(j);
        ValueFile::write(P + QStringLiteral("/saquet_jeuxCC%1.pickle").arg(b), restes);
        ValueFile::write(P + "/" + elimination_points::nom_saquet(b), elimination_points::valeur_saquet(c.saquets));
    }
    lignes[0][tme - 1] = dernier;

    Magasin(P).enregistre_tous_les_datac_si_ABC_elimination(lignes);
    ValueFile::write(P + QStringLiteral("/tot_saquet_jeuxCC_max.pickle"), jeux_reserves);
    ValueFile::write(P + QStringLiteral("/tour_max_elimination.pickle"), tme);
    ValueFile::write(P + QStringLiteral("/dico_list_repere_Eq_fg.pickle"), couleurs);
    points::enregistre_titres(P, titres);
    QList<int> nb;
    for (const ligne_datac &l : lignes)
        nb.append(int(l.size()));
    mode_etape::enregistre_etape_Parties_a_points(P, nb);
    t.tot = lignes;
    t.titres = titres;
    return t;
}

} // namespace concours_elimination
