#include "draw/construit_datac_POULES.h"

#include "draw/avec_cadrage.h"
#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/demande_de_structure.h"
#include "draw/outils_construction.h"
#include "draw/titres_des_tours.h"

#include "common/Erreur.h"

namespace {

constexpr int SERIE_1 = 0;
constexpr int SERIE_2 = 1;
constexpr int BARRAGE = 2;
constexpr int PREMIER_TOUR_TABLEAU = 3;

// A game of line A whose loser goes on to line B.
struct perdant
{
    int tour;
    int partie;
};

struct chantier
{
    construction c;
    int P4 = 0;
    int P3 = 0;
    int P = 0;
    QList<std::optional<int>> cadrages;
    QList<std::optional<avant_cadrage_apres>> jetons; // per line with a cadrage
    QList<QList<bool>> IMPAIR;                        // per line and round: a bye
};

void prepare_series(chantier &ch, int num_premier_jeu)
{
    const int a = 2 * ch.P;
    for (int serie : {SERIE_1, SERIE_2}) {
        tour_datac &tour = ch.c.datac[0][serie];
        for (int g = 0; g < a; ++g)
            tour[g][champ::numPoule] = nombre(g / 2 + 1);
        for (int k = 0; k < ch.P3; ++k)
            met_partie_IMPAIR(tour[a - 1 - 2 * k]);
        numerote_jeux(tour, num_premier_jeu);
    }
}

// The two winners of a pool meet in its first game of the second series, the two
// losers in its second game.
void calcul_tupsPG_Poules1(chantier &ch)
{
    tour_datac &serie1 = ch.c.datac[0][SERIE_1];
    for (int g = 0; g < serie1.size(); ++g) {
        const int base = 4 * (g / 2) + g % 2;
        met_route_gagnant(serie1[g], {base, 0, SERIE_2});
        met_route_perdant(serie1[g], {base + 2, 0, SERIE_2});
        if (est_IMPAIR(serie1[g])) {
            serie1[g][champ::rA] = QStringLiteral("G");
            serie1[g][champ::rB] = QStringLiteral("P");
        }
    }
}

// Each pool's first goes straight to the bracket, its second and third to the
// barrage, where the pairings are random.
void calcul_tupsPG_Poules2_et_Barrage(chantier &ch)
{
    const int a = 2 * ch.P;
    const QList<int> barrage = places_melangees(a);
    const QList<int> tableau = places_melangees(a); // P pool winners, then P barrage winners
    tour_datac &serie2 = ch.c.datac[0][SERIE_2];
    for (int g = 0; g < a; ++g) {
        if (g % 2 == 0) {
            met_route_gagnant(serie2[g], {tableau.at(g / 2), 0, PREMIER_TOUR_TABLEAU});
            met_route_perdant(serie2[g], {barrage.at(g), 0, BARRAGE});
        } else {
            met_route_gagnant(serie2[g], {barrage.at(g), 0, BARRAGE});
        }
    }
    for (int j = 0; j < ch.P; ++j)
        met_route_gagnant(ch.c.datac[0][BARRAGE][j], {tableau.at(ch.P + j), 0, PREMIER_TOUR_TABLEAU});
}

// Bags of line y from round `debut` to the second-last: the next round's slots in
// ascending order (slot 0 left to a bye team); before a cadrage, the tokens of the
// round's winners, a bye team skipping the cadrage to slot 0 of the round after it;
// at the cadrage, the cadrage winners' slots.
void saquets_de_ligne(chantier &ch, int y, int debut)
{
    const ligne_nbnb &tours = ch.c.structure.at(y);
    const std::optional<int> c = ch.cadrages.at(y);
    for (int i = debut; i + 1 < tours.size(); ++i) {
        const bool bye = ch.IMPAIR.at(y).at(i);
        QList<route> sac;
        if (c && i + 1 == *c) {
            for (int jeton : ch.jetons.at(y)->jetons_avant)
                if (!(bye && jeton == JETON_EXEMPT))
                    sac.append(route_du_jeton(jeton, y, i));
            if (bye)
                met_route_gagnant(ch.c.datac[y][i].last(), {0, y, i + 2});
        } else if (c && i == *c) {
            for (int jeton : ch.jetons.at(y)->jetons_cadrage)
                sac.append(route_du_jeton(jeton, y, i));
        } else {
            for (int s = bye ? 1 : 0; s < tours.at(i).premier; ++s)
                sac.append({s, y, i + 1});
        }
        ch.c.saquets[y][i] = sac;
    }
}

// Gives `places` in order to the losers of `sources`, into round `tour` of line B.
void envoie_en_ligne_B(chantier &ch, const QList<perdant> &sources, const QList<int> &places, int tour)
{
    for (int k = 0; k < sources.size(); ++k)
        met_route_perdant(ch.c.datac[0][sources.at(k).tour][sources.at(k).partie], {places.at(k), 1, tour});
}

// Line B: the fourth-placed teams of the pools of four, the barrage losers and, in
// some cases, the losers of the first bracket round; returns the first round of
// line B whose bag is made by saquets_de_ligne.
int calcul_saquetG_line2(chantier &ch, int cas)
{
    QList<perdant> quatriemes, barrage, tableau;
    for (int k = 0; k < ch.P4; ++k)
        quatriemes.append({SERIE_2, 2 * k + 1});
    for (int j = 0; j < ch.P; ++j) {
        barrage.append({BARRAGE, j});
        tableau.append({PREMIER_TOUR_TABLEAU, j});
    }
    const QList<int> premier_tour = places_melangees(ch.c.structure.at(1).at(0).equipes());
    switch (cas) {
    case 2:
        envoie_en_ligne_B(ch, quatriemes + barrage, premier_tour, 0);
        return 0;
    case 3:
        envoie_en_ligne_B(ch, quatriemes, premier_tour, 0);
        envoie_en_ligne_B(ch, barrage, partage_tour_suivant(ch.c, 1, 0), 1);
        return 1;
    case 4:
        envoie_en_ligne_B(ch, quatriemes + barrage, premier_tour, 0);
        envoie_en_ligne_B(ch, tableau, partage_tour_suivant(ch.c, 1, 0), 1);
        return 1;
    case 5:
        envoie_en_ligne_B(ch, quatriemes, premier_tour, 0);
        envoie_en_ligne_B(ch, barrage, partage_tour_suivant(ch.c, 1, 0), 1);
        envoie_en_ligne_B(ch, tableau, partage_tour_suivant(ch.c, 1, 1), 2);
        return 2;
    default: // 6
        envoie_en_ligne_B(ch, quatriemes + barrage + tableau, premier_tour, 0);
        return 0;
    }
}

} // namespace

construction construit_datac_POULES(int nb, int cas, const index_cadrages &list_i_cadrage, int num_premier_jeu)
{
    const tot_list_nbnb base = structure_exigee(famille::AVEC_poules, cas, nb, 1, 6);
    const poules p = AVEC_poules().calcul_poules(nb);

    chantier ch;
    ch.P4 = p.nbPoules4;
    ch.P3 = p.nbPoules3;
    ch.P = p.nbPoules4 + p.nbPoules3;
    ch.cadrages = cadrages_exiges(famille::AVEC_poules, cas, base, list_i_cadrage);
    ch.c.structure = base;
    for (int y = 0; y < base.size(); ++y) {
        std::optional<avant_cadrage_apres> jetons;
        if (ch.cadrages.at(y)) {
            jetons = calcul_avant_cadrage_apres(base.at(y), *ch.cadrages.at(y));
            if (!jetons)
                throw CarreauError(QStringLiteral("Un cadrage ne peut pas être placé au tour %1 de la ligne %2.")
                                       .arg(*ch.cadrages.at(y) + 1)
                                       .arg(LETTRES().at(y)));
            ch.c.structure[y] = jetons->tours;
        }
        ch.jetons.append(jetons);
    }
    ch.c.titres = calcul_tot_list_titres(famille::AVEC_poules, cas, ch.c.structure, ch.cadrages);

    for (int y = 0; y < ch.c.structure.size(); ++y) {
        const ligne_nbnb &tours = ch.c.structure.at(y);
        QList<bool> IMPAIR = drapeaux_IMPAIR(tours);
        if (y == 0) // pool placeholders are no byes of this kind
            for (int r : {SERIE_1, SERIE_2, BARRAGE})
                IMPAIR[r] = false;
        ch.IMPAIR.append(IMPAIR);
        ch.c.datac.append(lignes_vides(tours, y, IMPAIR));
        ch.c.saquets.append(saquets_vides(tours));
    }
    prepare_series(ch, num_premier_jeu);
    calcul_tupsPG_Poules1(ch);
    calcul_tupsPG_Poules2_et_Barrage(ch);
    saquets_de_ligne(ch, 0, PREMIER_TOUR_TABLEAU);
    if (cas >= 2)
        saquets_de_ligne(ch, 1, calcul_saquetG_line2(ch, cas));
    return ch.c;
}
