/*
 * Writes a team's player names into every game side where that team stands, across all lines and
 * rounds. remplace edits the game list in memory and returns the sides it touched. mises_a_jour
 * then turns those sides into keyed field updates for each line's store, so it must be given the
 * same game list after remplace.
 */
#include "games/noms_equipe.h"

#include "stores/definitions_concours.h"

namespace noms_equipe {

QList<Cote> remplace(tot_datac &tot, const QString &numEq, const QStringList &noms, const QString &ref_au_tirage)
{
    const QString eq = numEq.trimmed();
    QStringList presents;
    for (const QString &n : noms)
        if (!n.trimmed().isEmpty())
            presents.append(n.trimmed());
    // With no non-blank name, the first name is an empty string.
    const QString premier = presents.value(0);
    QList<Cote> cotes;
    // A blank team number changes nothing and returns no side.
    if (eq.isEmpty())
        return cotes;
    for (int cc = 0; cc < tot.size(); ++cc)
        for (int t = 0; t < tot.at(cc).size(); ++t)
            for (int y = 0; y < tot.at(cc).at(t).size(); ++y)
                for (int d : {0, int(champ::B)}) {
                    datac &g = tot[cc][t][y];
                    // Both numbers are compared without blanks at their ends, so " 12" matches
                    // "12".
                    if (g.value(champ::numEqA + d).trimmed() != eq)
                        continue;
                    g[champ::nom1A + d] = premier;
                    g[champ::noms1a4A + d] = QStringLiteral(" ") + presents.join(QStringLiteral(", "));
                    // When teams are shown by number, the shown text is left as it was.
                    if (ref_au_tirage != definitions_concours::EQUIPE_NUM)
                        g[champ::ref_au_tirageA + d] = QStringLiteral(" ") + premier;
                    cotes.append({cc, t, y, d});
                }
    return cotes;
}

QList<fichiers_datac::MajChamps> mises_a_jour(const QString &path_concours, const tot_datac &tot,
                                              const QList<Cote> &cotes)
{
    QList<fichiers_datac::MajChamps> maj;
    const QStringList &noms = noms_champs_datac();
    for (const Cote &c : cotes) {
        const datac &g = tot.at(c.cc).at(c.tour).at(c.partie);
        QStringList champs, valeurs;
        // The field names come from noms_champs_datac at the same index as the value, shifted by
        // the side. Each update is keyed by the game's ordre.
        for (int f : {champ::nom1A, champ::noms1a4A, champ::ref_au_tirageA}) {
            champs.append(noms.at(f + c.cote));
            valeurs.append(g.value(f + c.cote));
        }
        maj.append({fichiers_datac::fichier_lettre(path_concours, c.cc), fichiers_datac::table_tour(c.tour), champs,
                    valeurs, g.value(champ::ordre)});
    }
    return maj;
}

} // namespace noms_equipe
