/*
 * Carries out "OK SUITE" in a fixed order: the refusals come first, so nothing is built or written
 * when the choice is refused. Mise_a_jour_datac then builds the game lines, titles and value
 * files, and all of them go to fichiers_datac::remplace_ensemble as one set. The tour count and
 * the colour map are added to that set. The lines and titles are returned only after the set is
 * stored.
 */
#include "elimination/suite_elimination.h"

#include "common/Erreur.h"
#include "elimination/Mise_a_jour_datac.h"
#include "elimination/fichiers_elimination.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/fichiers_datac.h"

#include <QCborMap>

namespace suite_elimination {

namespace {

namespace fe = fichiers_elimination;
using GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::ELIMIN;

// Every team of a bracket in its colour, and no other team in a bracket colour.
void verifie_couleurs(const Choix &choix)
{
    // Expected colours come from the ranking: the first nbA teams take blue, the next nbB ivory
    // and the next nbC red. A bracket not chosen counts zero teams, so with nbA = 4, B absent and
    // nbC = 2, ranking rows 1–4 are blue and rows 5–6 are red.
    QMap<int, QString> attendues;
    int debut = 0;
    for (int b = 0; b < int(fe::COULEURS.size()); ++b) {
        const int n = choix.list_nbA_nbB_nbC.value(b).value_or(0);
        for (int e : choix.list_Eq_affichees.mid(debut, n))
            attendues.insert(e, fe::COULEURS.at(b));
        debut += n;
    }
    // A team outside every bracket passes only when its colour is NEUTRE; a bracket team passes
    // only with its own bracket's colour.
    for (auto it = choix.dico_list_repere_Eq_fg.cbegin(); it != choix.dico_list_repere_Eq_fg.cend(); ++it)
        if (attendues.value(it.key(), fe::NEUTRE) != it.value())
            throw CarreauError(QStringLiteral("La couleur de l'équipe n° %1 ne correspond pas aux tableaux choisis : "
                                              "rien n'est enregistré.")
                                   .arg(it.key()));
    // This second pass catches a bracket team missing from the colour map altogether, which the
    // first pass cannot see.
    for (auto it = attendues.cbegin(); it != attendues.cend(); ++it)
        if (!choix.dico_list_repere_Eq_fg.contains(it.key()))
            throw CarreauError(QStringLiteral("L'équipe n° %1 n'a pas la couleur de son tableau : rien n'est enregistré.")
                                   .arg(it.key()));
}

} // namespace

Resultat command_OK_SUITE(const QString &path_concours, const tot_datac &list_datac_parties, const Choix &choix)
{
    // value(0) gives an empty optional both when the list is empty and when bracket A is not
    // chosen, so both cases are refused.
    if (!choix.list_nbA_nbB_nbC.value(0))
        throw CarreauError(QStringLiteral("Choisissez d'abord le tableau A : rien n'est enregistré."));
    if (GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(path_concours).en_phase_elimination())
        throw CarreauError(QStringLiteral("Le concours continue déjà en élimination directe : rien n'est enregistré."));
    verifie_couleurs(choix);

    Mise_a_jour_datac builder(choix.tour_max, list_datac_parties, choix.list_i_cadrage, choix.list_nbA_nbB_nbC,
                              choix.tot_list_nb_nb, choix.list_Eq_affichees, path_concours);
    // commandement may itself throw CarreauError before anything has been written.
    const auto [lignes, titres] = builder.commandement();

    // Everything as one set: written beside the competition's files, then
    // swapped in under a journal, A_elimin with the rest.
    fichiers_datac::ensemble_fichiers ensemble;
    ensemble.suffixe_lettres = ELIMIN;
    ensemble.nb_champs = champ::NB_POINTS;
    ensemble.table_si_vide = true;
    // Every letter's folder is marked for removal, so folders left behind are replaced as part of
    // the set. A letter with a non-empty line is then added back. For brackets A–C without a line,
    // the bag and lane files are listed for removal as well.
    for (int cc = 0; cc < LETTRES().size(); ++cc) {
        // Folders a former attempt may have left go with the rest.
        ensemble.lettres_retirees.append(cc);
        if (cc < lignes.size() && !lignes.at(cc).isEmpty())
            ensemble.lettres.append({cc, lignes.at(cc)});
        else if (cc < int(fe::COULEURS.size()))
            ensemble.retires << fe::saquet_pionsCC(cc) << fe::saquet_jeuxCC(cc);
    }
    ensemble.valeurs = builder.fichiers();
    // The colour map is stored with the team numbers as integer CBOR keys.
    QCborMap couleurs;
    for (auto it = choix.dico_list_repere_Eq_fg.cbegin(); it != choix.dico_list_repere_Eq_fg.cend(); ++it)
        couleurs.insert(it.key(), it.value());
    ensemble.valeurs.append({fe::TOUR_MAX_ELIMINATION, choix.tour_max});
    ensemble.valeurs.append({fe::DICO_LIST_REPERE_EQ_FG, couleurs});
    ensemble.message_echec = QStringLiteral("La suite en élimination directe n'a pas pu être enregistrée ; "
                                            "le concours reste tel qu'il était.");
    fichiers_datac::remplace_ensemble(path_concours, ensemble);
    return {lignes, titres};
}

} // namespace suite_elimination
