#include "banks/mise_en_ordre.h"

#include "banks/index_noms.h"


void mise_en_ordre_par_nom(banque_adherents &banque)
{
    // The index's order: by the values from the name on.
    trie_ordre_index(banque);
    for (lineAdherent &ligne : banque) {
        // A line too short to hold a row colour is drawn "ivory" already.
        if (ligne.taille() > champ_adherent::coul_case)
            ligne.met(champ_adherent::coul_case, QStringLiteral("ivory"));
    }
    numerote_banque(banque);
}

void numerote_banque(banque_adherents &banque)
{
    for (qsizetype i = 0; i < banque.size(); ++i)
        banque[i].metEntier(champ_adherent::rang, i + 1);
}
