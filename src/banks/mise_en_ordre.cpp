#include "banks/mise_en_ordre.h"

#include "banks/index_noms.h"

#include <algorithm>
#include <numeric>
#include <vector>

void mise_en_ordre_par_nom(banque_adherents &banque)
{
    // The index's sort key begins with the name and goes on with the
    // following values: one comparison per pair of lines.
    QStringList cles;
    cles.reserve(banque.size());
    for (const lineAdherent &ligne : std::as_const(banque))
        cles.append(cle_de_tri(ligne));
    std::vector<int> ordre(size_t(banque.size()));
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(), [&cles](int a, int b) { return cles.at(a) < cles.at(b); });

    banque_adherents triee;
    triee.reserve(banque.size());
    for (const int i : ordre) {
        triee.append(std::move(banque[i]));
        // A line too short to hold a row colour is drawn "ivory" already.
        if (triee.last().taille() > champ_adherent::coul_case)
            triee.last().met(champ_adherent::coul_case, QStringLiteral("ivory"));
    }
    banque = std::move(triee);
    numerote_banque(banque);
}

void numerote_banque(banque_adherents &banque)
{
    for (qsizetype i = 0; i < banque.size(); ++i)
        banque[i].metEntier(champ_adherent::rang, i + 1);
}
