/*
 * Deals the late players of a simple mêlée into name columns. The constructor keeps a reference to
 * the caller's list and shuffles it in place, so the list must outlive the object and its caller
 * sees the changes. recompose_list_APC_pour_melees groups places in that list by type, shuffles
 * each group, writes the type mark into each typed name, then cuts the concatenated order into
 * equal columns. Players past the last whole column are returned apart.
 */
#include "formation/calcul_list_APC_pour_melees.h"

#include "common/Hasard.h"
#include "formation/joueurs_melee.h"

#include <algorithm>

namespace {
// Each column line has at least this many fields, even when it holds fewer names.
constexpr int NB_CHAMPS_COLONNE = 30;

void marque_le_type(QStringList &ligne)
{
    const QString prefixe = couleur_joueur::prefixe(ligne.value(champ_inscription::fg_joueur));
    const QString nom = ligne.value(champ_inscription::joueur1).trimmed();
    // A line without a prefix for its type, one too short to hold a name, or a name already
    // carrying the mark is left unchanged, so a second pass does not mark a name twice. The name
    // is trimmed before the mark is added.
    if (prefixe.isEmpty() || ligne.size() <= champ_inscription::joueur1 || nom.startsWith(prefixe))
        return;
    ligne[champ_inscription::joueur1] = prefixe + nom;
}
} // namespace

Calcul_list_APC_pour_melees::Calcul_list_APC_pour_melees(QString equilibrage_melees, int nb_noms,
                                                         QList<QStringList> &list_APC)
    : m_equilibrage(std::move(equilibrage_melees)), m_nb_noms(nb_noms), m_list_APC(list_APC)
{
    Hasard::melange(m_list_APC);
}

RepartitionAPC Calcul_list_APC_pour_melees::recompose_list_APC_pour_melees()
{
    // The texts must match exactly; any other text puts every player in the neutral group and
    // marks no name.
    const bool fm = m_equilibrage == QStringLiteral("FÉMININ / MASCULIN");
    const bool tmp = m_equilibrage == QStringLiteral("TIREUR / MILIEU / POINTEUR");
    // Groups of places in the late list: neutral, then (by position) shooters, then the other types.
    QList<int> neutres, tireurs, autres;
    for (int i = 0; i < m_list_APC.size(); ++i) {
        const QString couleur = m_list_APC.at(i).value(champ_inscription::fg_joueur);
        if (!fm && !tmp)
            neutres.append(i);
        else if (couleur_joueur::est_neutre(couleur))
            neutres.append(i);
        else if (tmp && couleur == couleur_joueur::TIREUR)
            tireurs.append(i);
        else
            autres.append(i);
    }
    // Marks are written into the shared list at each place. Because the columns below read names
    // from that list, they show the marked names.
    for (QList<int> *groupe : {&neutres, &tireurs, &autres}) {
        Hasard::melange(*groupe);
        if (groupe != &neutres)
            for (int i : *groupe)
                marque_le_type(m_list_APC[i]);
    }
    const QList<int> ordre = neutres + tireurs + autres;

    RepartitionAPC r;
    const int nbNoms = std::max(m_nb_noms, 0);
    // The whole-division quotient is used: 11 late players with 3 names per team give 3 per column
    // and 2 unplaced. With nb_noms of 0 or less there is no column and every player is unplaced.
    const int parColonne = nbNoms > 0 ? int(ordre.size()) / nbNoms : 0;
    for (int c = 0; c < nbNoms; ++c) {
        QStringList colonne(std::max(NB_CHAMPS_COLONNE, parColonne + 1), QString(""));
        QList<QStringList> joueurs;
        for (int t = 0; t < parColonne; ++t) {
            // Column c takes the c-th run of parColonne players of the order, so neutral players
            // fill the first columns.
            const QStringList &ligne = m_list_APC.at(ordre.at(c * parColonne + t));
            colonne[1 + t] = ligne.value(champ_inscription::joueur1);
            joueurs.append(ligne);
        }
        r.colonnes.append(colonne);
        r.joueurs.append(joueurs);
    }
    for (int p = nbNoms * parColonne; p < ordre.size(); ++p)
        r.non_places.append(m_list_APC.at(ordre.at(p)));
    return r;
}
