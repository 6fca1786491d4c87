/*
 * Relabels each side of every game line from the team-label setting, and decides whether lanes may
 * be numbered for a round and whether "NON" is refused. etiquette builds one side's label;
 * raffraichit_ref_au_tirage_dans_datac applies it to both sides of every game and writes back only
 * the labels that differ.
 */
#include "games/options_affichage.h"

namespace options_affichage {

namespace {

// decalage selects the side: 0 reads side A's fields, int(champ::B) reads the same fields of side
// B.
QString etiquette(const datac &g, int decalage, const QString &reglage)
{
    const QString numero = g.value(champ::numEqA + decalage).trimmed();
    const bool IMPAIR_ici = numero == IMPAIR;
    // With UN_NOM_SEUL, a bye side still shows " IMPAIR"; any other side shows a blank and its
    // first name, even when that name is empty.
    if (reglage == UN_NOM_SEUL)
        return IMPAIR_ici ? QStringLiteral(" IMPAIR") : QStringLiteral(" ") + g.value(champ::nom1A + decalage);
    if (IMPAIR_ici) // a bye is told by its team number, never by a name
        return QStringLiteral(" IMPAIR");
    // A side without a number returns its current label, so the caller sees no change for it.
    if (numero.isEmpty())
        return g.value(champ::ref_au_tirageA + decalage);
    return QLatin1Char(' ') + definitions_concours::EQUIPE_NUM + QLatin1Char(' ') + g.value(champ::numEqA + decalage);
}

} // namespace

bool raffraichit_ref_au_tirage_dans_datac(tot_datac &tot, const QString &reglage)
{
    bool change = false;
    for (ligne_datac &ligne : tot)
        for (tour_datac &tour : ligne)
            for (datac &g : tour)
                for (int decalage : {0, int(champ::B)}) {
                    const QString e = etiquette(g, decalage, reglage);
                    if (g.value(champ::ref_au_tirageA + decalage) != e) {
                        g[champ::ref_au_tirageA + decalage] = e;
                        // Stays true once any single label has been rewritten.
                        change = true;
                    }
                }
    return change;
}

bool voir_possibilite_numeroter_jeux(const tour_datac &tour, const QString &titre)
{
    if (titre == QStringLiteral("Cadrage"))
        return false;
    for (const datac &g : tour) {
        // The bye placeholder has no first name: its side counts as known.
        if (g.value(champ::nom1A).trimmed().isEmpty() || (g.value(champ::nom1B).trimmed().isEmpty() && !est_IMPAIR(g)))
            return false;
        // A result blocks the round unless it is "G" on a game with a bye.
        const bool IMPAIR_gagne = g.value(champ::rA) == QStringLiteral("G") && est_IMPAIR(g);
        if (!g.value(champ::rA).isEmpty() && !IMPAIR_gagne)
            return false;
    }
    return true;
}

bool refus_jeux_non_numerotes(const QString &genre_origine, int cas_origine, int cc, int tour)
{
    // All four must hold: cas_origine 6, cc 0, tour 1 gives true; the same with tour 2 gives
    // false.
    return genre_origine == QStringLiteral("AVEC_poules") && cas_origine < 7 && cc == 0 && tour == 1;
}

} // namespace options_affichage
