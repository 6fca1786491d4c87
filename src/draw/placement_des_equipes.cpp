/*
 * Puts the registered teams into line A's first round of a built construction, for elimination and
 * for pool structures. Both placers check their team count against the structure, then fill sides
 * A and B of game k from entries 2k and 2k + 1. A bye is decided at once, and copie_equipe sends
 * its team along the bye's winner route, so the next round already shows that team.
 */
#include "draw/placement_des_equipes.h"

#include "draw/calcul_nb_nb_tous_les_cas.h"

#include "common/Erreur.h"
#include "common/Hasard.h"

#include <algorithm>

namespace {

[[noreturn]] void nombre_incorrect(qsizetype equipes, int attendues)
{
    throw CarreauError(QStringLiteral("Le tirage de %1 équipes ne correspond pas à la structure choisie (%2 équipes).")
                           .arg(equipes)
                           .arg(attendues));
}

} // namespace

// With seeds T1, T2 and unseeded a, b, c the order is T1, one of a b c, T2, another, then the last
// one. With three seeds and one other team it is T1, a, T2, T3.
QList<equipe_tirage> ordre_du_tirage(const QList<equipe_tirage> &equipes, bool tetes_de_serie)
{
    if (!tetes_de_serie)
        return equipes;
    QList<equipe_tirage> tetes, autres;
    for (const equipe_tirage &e : equipes)
        (est_tete_de_serie(e) ? tetes : autres).append(e);
    QList<equipe_tirage> ordre;
    ordre.reserve(equipes.size());
    for (const equipe_tirage &t : tetes) {
        ordre.append(t);
        if (!autres.isEmpty())
            ordre.append(autres.takeAt(Hasard::indiceOrdinaire(int(autres.size()))));
    }
    return ordre + autres;
}

void place_SANS_poule_ou_RATTRAPAGE(construction &c, const QList<QStringList> &equipes, bool tetes_de_serie,
                                    const QString &ref_au_tirage)
{
    // A missing line or round reads as {0, 0} through value(), which makes the count check throw.
    const nbnb premier = c.structure.value(0).value(0);
    if (equipes.size() != premier.equipes() || c.datac.value(0).value(0).size() != premier.premier)
        nombre_incorrect(equipes.size(), premier.equipes());
    QList<equipe_tirage> melangees = six_premiers_champs(equipes);
    // The list is shuffled before seeding, so both the seeds' turns and the unseeded teams come in
    // random order.
    Hasard::melange(melangees);
    const QList<equipe_tirage> ordre = ordre_du_tirage(melangees, tetes_de_serie);

    tour_datac &tour = c.datac[0][0];
    for (int k = 0; k < tour.size(); ++k) {
        datac &partie = tour[k];
        for (int cote : {COTE_A, COTE_B}) {
            const int i = 2 * k + (cote == COTE_A ? 0 : 1);
            if (i >= ordre.size())
                break;
            const equipe_tirage &e = ordre.at(i);
            pose_equipe(partie, cote, e, texte_noms_elimination(e), texte_reference(e, ref_au_tirage));
            partie[cote + champ::reserve4] = e.value(4);
        }
        // Side B is left empty only when the teams run out. Since the count equals
        // premier.equipes(), this happens only on the last game: with 7 teams in {4,3}, game 3
        // holds entry 6 alone.
        if (2 * k + 1 >= ordre.size()) {
            met_IMPAIR(partie);
            partie[champ::jeu] = JEU_IMPAIR;
            decide_IMPAIR(partie);
            const std::optional<route> r = route_gagnant(partie);
            if (!r)
                throw CarreauError(QStringLiteral("La partie exempte du tirage n'a pas de suite."));
            // The route is the one lignes_vides gave the bye: slot 0 of the next round.
            copie_equipe(c.datac, partie, COTE_A, *r);
        }
    }
}

QStringList place_AVEC_poules(construction &c, const QList<QStringList> &equipes, const QString &ref_au_tirage)
{
    const int n = int(equipes.size());
    const poules p = AVEC_poules().calcul_poules(n);
    tour_datac &serie1 = c.datac[0][0];
    // The first series needs two games per pool and one bye per pool of three, and a second series
    // must follow it. The expected count in the error is 2 per game minus 1 per bye.
    if (serie1.size() != 2 * (p.nbPoules4 + p.nbPoules3) || c.datac.value(0).size() < 2
        || std::count_if(serie1.cbegin(), serie1.cend(), est_IMPAIR) != p.nbPoules3)
        nombre_incorrect(n, int(serie1.size()) * 2 - int(std::count_if(serie1.cbegin(), serie1.cend(), est_IMPAIR)));

    // The last 3·P3 teams make groups of three, each followed by a placeholder.
    QList<std::optional<equipe_tirage>> entrees;
    // seuls counts the teams in pools of four. With n = 10, one pool of four and two of three,
    // seuls is 4 and placeholders follow teams 6 and 9, making 12 entries for 6 games.
    const int seuls = n - 3 * p.nbPoules3;
    for (int i = 0; i < n; ++i) {
        entrees.append(six_premiers_champs(equipes.at(i)));
        if (i >= seuls && (i - seuls) % 3 == 2)
            entrees.append(std::nullopt);
    }

    QStringList deja_IMPAIR;
    for (int k = 0; k < serie1.size(); ++k) {
        datac &partie = serie1[k];
        for (int cote : {COTE_A, COTE_B}) {
            const std::optional<equipe_tirage> &e = entrees.at(2 * k + (cote == COTE_A ? 0 : 1));
            if (e)
                pose_equipe(partie, cote, *e, texte_noms_poules(*e), texte_reference(*e, ref_au_tirage));
        }
        // Side B left empty means the placeholder: the lone team wins at once and moves to its
        // second-series game.
        if (!entrees.at(2 * k + 1)) {
            decide_IMPAIR(partie);
            const std::optional<route> r = route_gagnant(partie);
            if (!r)
                throw CarreauError(QStringLiteral("La partie exempte de la poule n'a pas de suite."));
            copie_equipe(c.datac, partie, COTE_A, *r);
            // The team on side A is the one that had the bye.
            deja_IMPAIR.append(partie.at(champ::numEqA));
        }
    }
    return deja_IMPAIR;
}
