/*
 * Builds the empty skeleton of a draw before any team is placed. construction_ordinaire asks for
 * the rounds of the case, applies the cadrages to them, takes the titles from the result, then for
 * each line makes the game lines with lignes_vides and the winners' bags with saquets_ordinaires;
 * only line A's first round gets lanes. A route is written as three texts (slot, line, round) into
 * a game's winner or loser fields, each made by nombre, and slot orders come from Hasard::melange.
 */
#include "draw/outils_construction.h"

#include "draw/demande_de_structure.h"
#include "draw/titres_des_tours.h"

#include "common/Hasard.h"

namespace {

// An empty game line whose winner route is drawn from the bag; copies share it.
const datac &partie_modele()
{
    // Made once, on the first call; only the winner slot is set here, every other field being as
    // nouveau_datac gives it.
    static const datac modele = [] {
        datac p = nouveau_datac();
        p[champ::pionG] = QStringLiteral("?");
        return p;
    }();
    return modele;
}

} // namespace

// Number n sits at offset 4n of the buffer, padded with spaces: for 42 the view starts at
// character 168 and is 2 long, giving "42". The buffer is static, so the views stay valid for the
// whole program.
QString nombre(int n)
{
    // The digits of 0 to 9999, four characters apart, made once; a text made on
    // them by fromRawData is neither allocated nor counted when copied.
    constexpr int PETITS = 10000;
    static const QString chiffres = [] {
        QString s;
        for (int k = 0; k < PETITS; ++k)
            s += QString::number(k).leftJustified(4, QLatin1Char(' '));
        return s;
    }();
    if (n < 0 || n >= PETITS)
        return QString::number(n);
    const int taille = n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
    return QString::fromRawData(chiffres.constData() + 4 * n, taille);
}

QList<int> places_melangees(int n)
{
    QList<int> places;
    places.reserve(n);
    for (int s = 0; s < n; ++s)
        places.append(s);
    Hasard::melange(places);
    return places;
}

// s must be present in places, as its index is what gets moved.
void place_en_tete(QList<int> &places, int s) { places.move(places.indexOf(s), 0); }

void place_en_queue(QList<int> &places, int s) { places.move(places.indexOf(s), places.size() - 1); }

QList<route> routes_vers(const QList<int> &places, int ligne, int tour)
{
    QList<route> routes;
    routes.reserve(places.size());
    for (int s : places)
        routes.append({s, ligne, tour});
    return routes;
}

void met_route_gagnant(datac &partie, const route &r)
{
    partie[champ::pionG] = nombre(r.pion);
    partie[champ::y_G] = nombre(r.ligne);
    partie[champ::x_G] = nombre(r.tour);
}

void efface_route_gagnant(datac &partie)
{
    partie[champ::pionG] = QString();
    partie[champ::y_G] = QString();
    partie[champ::x_G] = QString();
}

void met_route_perdant(datac &partie, const route &r)
{
    partie[champ::pionP] = nombre(r.pion);
    partie[champ::y_P] = nombre(r.ligne);
    partie[champ::x_P] = nombre(r.tour);
}

void met_partie_IMPAIR(datac &partie)
{
    met_IMPAIR(partie);
    partie[champ::jeu] = JEU_IMPAIR;
}

// The lane follows the game index, not a count of real games: from 5, with games 0 to 3 and a bye
// at 4, lanes are 5 to 8 and the bye keeps its mark.
void numerote_jeux(tour_datac &tour, int num_premier_jeu)
{
    for (int g = 0; g < tour.size(); ++g)
        if (!est_IMPAIR(tour[g]))
            tour[g][champ::jeu] = nombre(num_premier_jeu + g);
}

ligne_datac lignes_vides(const ligne_nbnb &tours, int ligne, const QList<bool> &avec_IMPAIR)
{
    ligne_datac lignes;
    lignes.reserve(tours.size());
    for (int r = 0; r < tours.size(); ++r) {
        tour_datac tour;
        tour.reserve(tours.at(r).premier);
        for (int g = 0; g < tours.at(r).premier; ++g) {
            tour.append(partie_modele());
            tour.last()[champ::ordre] = nombre(g);
        }
        if (avec_IMPAIR.at(r) && !tour.isEmpty()) {
            met_partie_IMPAIR(tour.last());
            met_route_gagnant(tour.last(), {0, ligne, r + 1});
        }
        lignes.append(tour);
    }
    if (!lignes.isEmpty() && !lignes.last().isEmpty())
        efface_route_gagnant(lignes.last().first());
    return lignes;
}

QList<bool> drapeaux_IMPAIR(const ligne_nbnb &tours)
{
    QList<bool> drapeaux;
    for (const nbnb &t : tours)
        drapeaux.append(t.a_IMPAIR());
    return drapeaux;
}

void saquets_ordinaires(saquets_ligne &saquets, const ligne_nbnb &tours, int ligne,
                        std::optional<int> cadrage, int debut)
{
    // At a cadrage c, its bag is made while handling round c - 1: with K = 2 cadrage games and 3
    // games in round c + 1, its six slots are shuffled, two go to the cadrage winners, and the
    // other four join the cadrage's own slots in round c - 1's bag.
    for (int r = debut; r + 1 < tours.size(); ++r) {
        if (cadrage && r == *cadrage)
            continue; // made with the round before it
        QList<route> sac;
        if (cadrage && r + 1 == *cadrage) {
            const int c = *cadrage;
            const int K = tours.at(c).premier;
            const QList<int> ordre = places_melangees(2 * tours.at(c + 1).premier);
            QList<route> sac_cadrage = routes_vers(ordre.mid(0, K), ligne, c + 1);
            Hasard::melange(sac_cadrage);
            saquets[c] = sac_cadrage;
            sac = routes_vers(ordre.mid(K), ligne, c + 1);
            // Slot 0 of the cadrage is left out after a bye in round c - 1, because lignes_vides
            // already routes the bye team there.
            for (int s = tours.at(r).a_IMPAIR() ? 1 : 0; s < 2 * K; ++s)
                sac.append({s, ligne, c});
        } else {
            for (int s = tours.at(r).a_IMPAIR() ? 1 : 0; s < tours.at(r).premier; ++s)
                sac.append({s, ligne, r + 1});
        }
        Hasard::melange(sac);
        saquets[r] = sac;
    }
}

// Example: round t {3,2} with a bye, 5 slots in round t + 1. Slot 0 is moved into the first three,
// then dropped, leaving two slots for the two real winners, and the last two slots are returned.
QList<int> partage_tour_suivant(construction &c, int ligne, int t)
{
    const nbnb tour = c.structure.at(ligne).at(t);
    QList<int> places = places_melangees(c.structure.at(ligne).at(t + 1).equipes());
    if (tour.a_IMPAIR())
        place_en_tete(places, 0);
    QList<int> sac = places.mid(0, tour.premier);
    if (tour.a_IMPAIR())
        sac.removeOne(0);
    c.saquets[ligne][t] = routes_vers(sac, ligne, t + 1);
    return places.mid(tour.premier);
}

saquets_ligne saquets_vides(const ligne_nbnb &tours)
{
    // 1 round gives no bag and 5 rounds give 4; std::max keeps an empty line at zero.
    return saquets_ligne(std::max(qsizetype(0), tours.size() - 1));
}

construction construction_ordinaire(famille f, int cas, int nb, int premier_cas, int dernier_cas,
                                    const index_cadrages &demandes, int num_premier_jeu, int debut_A)
{
    // Cadrages are chosen on the base rounds, but titles come from the rounds with cadrages
    // applied. Line A's bags before debut_A stay absent, for the caller to set.
    const tot_list_nbnb base = structure_exigee(f, cas, nb, premier_cas, dernier_cas);
    const QList<std::optional<int>> cadrages = cadrages_exiges(f, cas, base, demandes);
    construction c;
    c.structure = avec_cadrages(base, cadrages);
    c.titres = calcul_tot_list_titres(f, cas, c.structure, cadrages);
    for (int y = 0; y < c.structure.size(); ++y) {
        const ligne_nbnb &tours = c.structure.at(y);
        c.datac.append(lignes_vides(tours, y, drapeaux_IMPAIR(tours)));
        c.saquets.append(saquets_vides(tours));
        saquets_ordinaires(c.saquets[y], tours, y, cadrages.at(y), y == 0 ? debut_A : 0);
    }
    numerote_jeux(c.datac[0][0], num_premier_jeu);
    return c;
}
