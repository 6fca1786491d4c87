/*
 * Finds the ranked rows that match the typed search text and computes the grid position that shows
 * a found row. Names are compared by search keys (cle_cherchee, cle_recherche, cle_trouvee) and
 * sorted. Team numbers must equal the trimmed text exactly. ligne_du_haut_tableau turns a row
 * index into the first row the grid should show.
 */
#include "rankings/recherche_classement.h"

#include "banks/cle_recherche.h"
#include "banks/ordre_noms.h"
#include "common/Blancs.h"

#include <algorithm>

namespace recherche_classement {

QList<Candidat> candidats_noms(const QList<QStringList> &noms, const QString &texte, int premiere_colonne)
{
    // Both on their base letters, under the bank's character rule (a paste
    // may bring invisible characters).
    const QString t = cle_cherchee(texte);
    QList<Candidat> r;
    for (int y = 0; y < noms.size(); ++y)
        for (int k = 0; k < noms.at(y).size(); ++k) {
            // Leading blanks are dropped so the candidate shows and sorts like the name itself.
            // This trimmed text is what the candidate stores.
            const QString nom = sans_blancs_devant(noms.at(y).at(k));
            if (cle_trouvee(cle_recherche(nom), t))
                r.append({nom, y, premiere_colonne + k});
        }
    // The tie-break on row, then column, lists equal names in ranking order. For example, two
    // equal names on rows 7 and 2 list row 2 first.
    std::stable_sort(r.begin(), r.end(), [](const Candidat &a, const Candidat &b) {
        if (const int c = compare_noms(a.texte, b.texte))
            return c < 0;
        return a.ligne != b.ligne ? a.ligne < b.ligne : a.colonne < b.colonne;
    });
    return r;
}

QList<Candidat> candidats_equipes(const QList<int> &numeros, const QString &texte)
{
    const QString t = texte.trimmed();
    QList<Candidat> r;
    // A number matches only as a whole: "1" finds team 1, not team 10 or 12.
    for (int y = 0; y < numeros.size(); ++y)
        if (QString::number(numeros.at(y)) == t)
            r.append({t, y, 1});
    return r;
}

int ligne_du_haut_tableau(int y, int nb_lignes, int NBL)
{
    // Rows 0 to NBL - 2 already show on the first page. With NBL 15 and 40 rows: y 10 gives 0, y
    // 14 gives 1, and y 20 gives 6, so row 20 sits on grid row 14, the last one.
    int haut = 0;
    if (y == NBL - 1)
        haut = 1;
    else if (y >= NBL)
        haut = y - (NBL - 1);
    // With fewer rows than NBL, nb_lignes - NBL is negative and the max clamps the result to 0. At
    // the other end, y 39 of 40 gives 25, which is exactly 40 - 15.
    return std::max(0, std::min(haut, nb_lignes - NBL));
}

} // namespace recherche_classement
