#include "draw/fusion_apres_coup.h"

#include "common/Erreur.h"
#include "common/Hasard.h"
#include "games/jeux_libres.h"

#include <QMap>
#include <algorithm>
#include <functional>

namespace {

// What a stored first-round game keeps in the merge: its teams and lane.
void garde_partie_elimination(datac &cible, const datac &source)
{
    garde_champs(cible, source,
                 {champ::numEqA, champ::nom1A, champ::noms1a4A, champ::reserve4, champ::ref_au_tirageA, champ::numEqB,
                  champ::nom1B, champ::noms1a4B, champ::reserve24, champ::ref_au_tirageB, champ::jeu});
}

// A stored pool game keeps its results and pool number too.
void garde_partie_poule(datac &cible, const datac &source)
{
    garde_champs(cible, source,
                 {champ::numEqA, champ::nom1A, champ::noms1a4A, champ::ref_au_tirageA, champ::rA, champ::numPoule,
                  champ::numEqB, champ::nom1B, champ::noms1a4B, champ::ref_au_tirageB, champ::rB, champ::jeu});
}

void pose_retardataire(datac &partie, int cote, const equipe_tirage &e, const QString &ref_au_tirage)
{
    pose_equipe(partie, cote, e, texte_noms_elimination(e), texte_reference(e, ref_au_tirage));
}

void pose_retardataire_elimination(datac &partie, int cote, const equipe_tirage &e, const QString &ref_au_tirage)
{
    pose_retardataire(partie, cote, e, ref_au_tirage);
    partie[cote + champ::reserve4] = e.value(4);
}

// The lane a first-round game takes at its index: first lane + index.
QString jeu_a_l_indice(int num_premier_jeu, int index) { return QString::number(num_premier_jeu + index); }

bool en_attente(const datac &g)
{
    return g.value(champ::rA).isEmpty() && g.value(champ::rB).isEmpty() && !est_IMPAIR(g);
}

// The lanes of the merged first round (and of a pool's second series, whose
// game y shares the lane of the first series' game y): no lane is held by two
// pending games. The games whose lane was announced before the merge keep
// it; every other pending game keeps its lane when usable and free, else
// takes first lane + its index when free, else the first free usable lane;
// with none left it waits without a lane, and the games window gives it the
// next lane that frees.
void departage_jeux(tot_datac &tot, int nb_series, int num_premier_jeu,
                    const std::function<bool(int serie, int y)> &annonce)
{
    const tour_datac &premier = tot.at(0).at(0);
    const QList<int> utiles =
        jeux_libres::jeux_utilisables(jeux_libres::calcul_list_nb_jeux_utiles(premier, num_premier_jeu),
                                      jeux_libres::calcul_num_jeu_reserve_technique(premier, num_premier_jeu));
    QMap<int, int> tenus; // lane -> index of the game(s) holding it
    const auto libre_pour = [&](int jeu, int y) {
        return utiles.contains(jeu) && (!tenus.contains(jeu) || (nb_series == 2 && tenus.value(jeu) == y));
    };
    QList<std::pair<int, int>> a_placer;
    for (int s = 0; s < nb_series; ++s)
        for (int y = 0; y < tot.at(0).at(s).size(); ++y) {
            const datac &g = tot.at(0).at(s).at(y);
            if (!en_attente(g))
                continue;
            const std::optional<int> jeu = jeux_libres::jeu_de(g);
            if (annonce(s, y) && jeu && libre_pour(*jeu, y))
                tenus.insert(*jeu, y);
            else
                a_placer.append({s, y});
        }
    for (const auto &[s, y] : std::as_const(a_placer)) {
        datac &g = tot[0][s][y];
        QList<int> candidats;
        if (const std::optional<int> jeu = jeux_libres::jeu_de(g))
            candidats.append(*jeu);
        candidats.append(num_premier_jeu + y);
        candidats.append(utiles);
        g[champ::jeu] = QString();
        for (int jeu : std::as_const(candidats))
            if (libre_pour(jeu, y)) {
                tenus.insert(jeu, y);
                g[champ::jeu] = QString::number(jeu);
                break;
            }
    }
}

void numerote_ordre(tour_datac &tour)
{
    for (int i = 0; i < tour.size(); ++i)
        tour[i][champ::ordre] = QString::number(i);
}

[[noreturn]] void structure_inadaptee()
{
    throw CarreauError(QStringLiteral("La structure choisie ne correspond pas au tirage enregistré "
                                      "et aux équipes inscrites après coup."));
}

// Sends on the team of a decided bye game.
void envoie_exempte(tot_datac &tot, const datac &partie)
{
    const std::optional<route> r = route_gagnant(partie);
    if (!r)
        throw CarreauError(QStringLiteral("La partie exempte du tirage n'a pas de suite."));
    copie_equipe(tot, partie, COTE_A, *r);
}

} // namespace

void fusionne_SANS_poule_ou_RATTRAPAGE(construction &c, const tour_datac &stocke,
                                       const QList<QStringList> &retardataires, const QString &ref_au_tirage,
                                       int num_premier_jeu)
{
    if (stocke.isEmpty())
        throw CarreauError(QStringLiteral("Aucun tirage n'est enregistré : les retardataires ne peuvent pas être ajoutés."));
    const int N = int(stocke.size());
    const bool bye = est_IMPAIR(stocke.last());
    QList<equipe_tirage> tard = six_premiers_champs(retardataires);
    const int L = int(tard.size());
    const int total = 2 * N - (bye ? 1 : 0) + L;
    if (c.datac.isEmpty() || c.datac.first().isEmpty())
        structure_inadaptee();
    const tour_datac &construit = c.datac.first().first();
    if (c.structure.value(0).value(0).equipes() != total || construit.size() != (total + 1) / 2
        || est_IMPAIR(construit.last()) != (total % 2 == 1))
        structure_inadaptee();

    tour_datac tour = construit;
    auto parties_de_retardataires = [&](int debut) {
        for (int j = 0; j + 1 < tard.size(); j += 2) {
            datac &partie = tour[debut + j / 2];
            pose_retardataire_elimination(partie, COTE_A, tard.at(j), ref_au_tirage);
            pose_retardataire_elimination(partie, COTE_B, tard.at(j + 1), ref_au_tirage);
            partie[champ::jeu] = jeu_a_l_indice(num_premier_jeu, debut + j / 2);
        }
    };
    if (!bye) {
        for (int i = 0; i < N; ++i)
            garde_partie_elimination(tour[i], stocke.at(i));
        std::optional<equipe_tirage> exempte;
        if (L % 2 == 1)
            exempte = tard.takeAt(Hasard::indiceOrdinaire(L));
        parties_de_retardataires(N);
        if (exempte) {
            pose_retardataire_elimination(tour.last(), COTE_A, *exempte, ref_au_tirage);
            decide_IMPAIR(tour.last());
        }
    } else if (L % 2 == 0) {
        for (int i = 0; i < N - 1; ++i)
            garde_partie_elimination(tour[i], stocke.at(i));
        parties_de_retardataires(N - 1);
        // The stored bye game moves last, whole, with the new structure's routes.
        datac partie = stocke.last();
        garde_champs(partie, tour.last(), {champ::pionG, champ::y_G, champ::x_G, champ::pionP, champ::y_P, champ::x_P});
        decide_IMPAIR(partie);
        tour.last() = partie;
    } else {
        for (int i = 0; i < N; ++i)
            garde_partie_elimination(tour[i], stocke.at(i));
        datac &ancienne_exempte = tour[N - 1];
        pose_retardataire_elimination(ancienne_exempte, COTE_B, tard.takeAt(Hasard::indiceOrdinaire(L)), ref_au_tirage);
        ancienne_exempte[champ::jeu] = jeu_a_l_indice(num_premier_jeu, N - 1);
        Hasard::melange(tard);
        parties_de_retardataires(N);
    }
    numerote_ordre(tour);

    tot_datac tot = c.datac;
    tot[0][0] = tour;
    // The stored games that were waiting keep their lanes; late games take free ones.
    departage_jeux(tot, 1, num_premier_jeu, [&stocke](int, int y) { return y < stocke.size() && en_attente(stocke.at(y)); });
    if (est_IMPAIR(tour.last()))
        envoie_exempte(tot, tour.last());
    c.datac = tot;
}

int nb_Poules3(const tour_datac &premiere_serie)
{
    return int(std::count_if(premiere_serie.cbegin(), premiere_serie.cend(), est_IMPAIR));
}

QStringList fusionne_AVEC_poules(construction &c, const ligne_datac &stocke_A,
                                 const QList<QStringList> &retardataires, const QString &ref_au_tirage,
                                 int num_premier_jeu)
{
    if (stocke_A.size() < 2 || stocke_A.first().isEmpty())
        throw CarreauError(QStringLiteral("Aucun tirage n'est enregistré : les retardataires ne peuvent pas être ajoutés."));
    const tour_datac &S1 = stocke_A.at(0);
    const tour_datac &S2 = stocke_A.at(1);
    QList<equipe_tirage> tard = six_premiers_champs(retardataires);
    const int P3 = nb_Poules3(S1);
    if (tard.size() > P3)
        throw CarreauError(QStringLiteral("Le cota des Inscriptions est atteint"));
    if (c.datac.isEmpty() || c.datac.first().size() < 2)
        structure_inadaptee();
    tot_datac tot = c.datac;
    tour_datac &C1 = tot[0][0];
    tour_datac &C2 = tot[0][1];
    if (C1.size() != S1.size() || C2.size() != S2.size() || nb_Poules3(C1) != P3 - tard.size())
        structure_inadaptee();
    Hasard::melange(tard);

    for (int y = 0; y < C2.size(); ++y) {
        garde_partie_poule(C2[y], S2.at(y));
        efface_resultat(C2[y]);
    }
    for (int y = 0; y < C1.size(); ++y) {
        garde_partie_poule(C1[y], S1.at(y));
        if (est_IMPAIR(S1.at(y)) && !tard.isEmpty() && y >= 1) {
            pose_retardataire(C1[y], COTE_B, tard.takeFirst(), ref_au_tirage);
            efface_resultat(C1[y]);
            C1[y][champ::jeu] = jeu_a_l_indice(num_premier_jeu, y);
            // The team alone in the pool no longer waits in the second series,
            // and the placeholder leaves it.
            vide_cote(C2[y - 1], COTE_B);
            vide_cote(C2[y], COTE_B);
            C2[y][champ::jeu] = jeu_a_l_indice(num_premier_jeu, y);
        }
    }
    // The pools of three left must be the new structure's.
    for (int serie : {0, 1})
        for (int y = 0; y < tot.at(0).at(serie).size(); ++y)
            if (est_IMPAIR(tot.at(0).at(serie).at(y)) != est_IMPAIR(c.datac.at(0).at(serie).at(y)))
                structure_inadaptee();

    // A second-series game against the placeholder whose team is known is
    // decided again, and its team sent on into the new structure.
    for (datac &partie : C2)
        if (est_IMPAIR(partie) && !partie.at(champ::numEqA).trimmed().isEmpty()) {
            decide_IMPAIR(partie);
            envoie_exempte(tot, partie);
        }
    QStringList deja_IMPAIR;
    for (const datac &partie : std::as_const(C1))
        if (est_IMPAIR(partie))
            deja_IMPAIR.append(partie.at(champ::numEqA));
    numerote_ordre(C1);
    numerote_ordre(C2);
    departage_jeux(tot, 2, num_premier_jeu,
                   [&stocke_A](int serie, int y) { return en_attente(stocke_A.at(serie).at(y)); });
    c.datac = tot;
    return deja_IMPAIR;
}

QList<resultat_efface> resultats_effaces(const tot_datac &stocke, bool garde_premiere_serie)
{
    QList<resultat_efface> effaces;
    for (int l = 0; l < stocke.size(); ++l)
        for (int t = 0; t < stocke.at(l).size(); ++t) {
            if (garde_premiere_serie && l == 0 && t == 0)
                continue;
            for (int g = 0; g < stocke.at(l).at(t).size(); ++g) {
                const datac &d = stocke.at(l).at(t).at(g);
                if (est_IMPAIR(d) || (d.value(champ::rA).trimmed().isEmpty() && d.value(champ::rB).trimmed().isEmpty()))
                    continue;
                effaces.append({l, t, g, d.value(champ::numEqA), d.value(champ::numEqB), d.value(champ::rA),
                                d.value(champ::rB)});
            }
        }
    return effaces;
}

QString texte_resultat_efface(const resultat_efface &r)
{
    return QStringLiteral("Ligne %1, tour %2, partie %3 : équipe %4 (%5) contre équipe %6 (%7)")
        .arg(LETTRES().value(r.ligne))
        .arg(r.tour + 1)
        .arg(r.partie + 1)
        .arg(r.numEqA.trimmed(), r.rA.trimmed(), r.numEqB.trimmed(), r.rB.trimmed());
}
