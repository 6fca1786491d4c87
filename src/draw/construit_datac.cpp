/*
 * Sends a build to the builder of its kind. In family 2 only the case number decides, with 6 or
 * below going to pools and the rest to rattrapage, so the range checks are left to those builders.
 */
#include "draw/construit_datac.h"

#include "draw/construit_datac_POULES.h"
#include "draw/construit_datac_RATTRAPAGE.h"
#include "draw/construit_datac_SANS_poule.h"

construction construit_datac(famille f, int nb, int cas, const index_cadrages &list_i_cadrage, int num_premier_jeu)
{
    if (f == famille::SANS_poule)
        return construit_datac_SANS_poule(nb, cas, list_i_cadrage, num_premier_jeu);
    if (cas <= 6)
        return construit_datac_POULES(nb, cas, list_i_cadrage, num_premier_jeu);
    return construit_datac_RATTRAPAGE(nb, cas, list_i_cadrage, num_premier_jeu);
}
