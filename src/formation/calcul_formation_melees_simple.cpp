/*
 * Draws the teams of a simple mêlée from the valid registration lines. Each line becomes a
 * JoueurMelee that keeps its place in that list. ordre_des_joueurs groups and shuffles the players
 * by type. calcul_la_repartition_FMTNP deals that order into nbQ + nbT + nbD teams.
 * tirage_melee_simple repeats the order-and-deal while a team holds an incompatible pair, keeping
 * the last deal after 50 redraws. Calcul_formation_melee_simple::commandement chooses the source
 * list, numbers new teams after any stored ones in "apres_coup" mode, and writes the whole
 * formation back.
 */
#include "formation/calcul_formation_melees_simple.h"

#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/ValueFile.h"
#include "formation/fichiers_formation.h"
#include "formation/joueurs_melee.h"

#include <algorithm>

namespace {
// The loop returns once nb_retirages reaches this value, so there are at most 51 deals: the first
// and 50 redraws.
constexpr int NB_RETIRAGES_MAX = 50;

// Both names are trimmed and put in QString order, so ("B", "A ") and ("A", "B") give the same key
// ("A", "B"); the comparison is case-sensitive.
QPair<QString, QString> paire_ordonnee(const QString &a, const QString &b)
{
    const QString x = a.trimmed();
    const QString y = b.trimmed();
    return x <= y ? qMakePair(x, y) : qMakePair(y, x);
}
} // namespace

// Only the exact texts "FM" and "TMP" match; "fm" or an empty text gives SANS.
TypeMelees type_melees_depuis_texte(const QString &type_melees)
{
    if (type_melees == QLatin1String("FM"))
        return TypeMelees::FM;
    if (type_melees == QLatin1String("TMP"))
        return TypeMelees::TMP;
    return TypeMelees::SANS;
}

// A missing field reads as an empty string. The loop index becomes `indice`, which the draw later
// uses to return the registration lines of unplaced players.
QList<JoueurMelee> joueurs_depuis_inscriptions(const QList<QStringList> &inscriptions_valides)
{
    QList<JoueurMelee> joueurs;
    joueurs.reserve(inscriptions_valides.size());
    for (int i = 0; i < inscriptions_valides.size(); ++i) {
        const QStringList &l = inscriptions_valides.at(i);
        joueurs.append({l.value(champ_inscription::joueur1), l.value(champ_inscription::fg_joueur),
                        l.value(champ_inscription::club1), i});
    }
    return joueurs;
}

// Lists with fewer than two items are skipped and items past the second are ignored. A pair given
// twice, in either order, is stored once.
PairesIncompatibles::PairesIncompatibles(const QList<QStringList> &paires)
{
    for (const QStringList &paire : paires)
        if (paire.size() >= 2)
            m_paires.insert(paire_ordonnee(paire.at(0), paire.at(1)));
}

bool PairesIncompatibles::contient(const QString &a, const QString &b) const
{
    return m_paires.contains(paire_ordonnee(a, b));
}

QList<PaireEnsemble> paires_incompatibles_ensemble(const formation &equipes, const PairesIncompatibles &paires,
                                                   bool premiere_seulement)
{
    QList<PaireEnsemble> trouvees;
    // With no pairs to check, no team needs scanning.
    if (paires.est_vide())
        return trouvees;
    for (const lineFormation &equipe : equipes) {
        for (int i = 0; i < champ_formation::NB_NOMS; ++i) {
            const QString a = equipe.value(champ_formation::nom1 + i);
            // An empty place holds no player to keep apart.
            if (a.trimmed().isEmpty())
                continue;
            for (int j = i + 1; j < champ_formation::NB_NOMS; ++j) {
                const QString b = equipe.value(champ_formation::nom1 + j);
                if (b.trimmed().isEmpty() || !paires.contient(a, b))
                    continue;
                // The names are recorded untrimmed, as the team holds them, with the team's number
                // field.
                trouvees.append({a, b, equipe.value(champ_formation::numero)});
                if (premiere_seulement)
                    return trouvees;
            }
        }
    }
    return trouvees;
}

QList<JoueurMelee> ordre_des_joueurs(const QList<JoueurMelee> &joueurs, TypeMelees type)
{
    // With FM, every non-woman (neutral players too) goes to `second`; with TMP, players who are
    // neither pointer nor shooter go to `neutres`, which is never shuffled; with SANS, everyone is
    // in `premier`.
    QList<JoueurMelee> premier, second, neutres;
    for (const JoueurMelee &j : joueurs) {
        switch (type) {
        case TypeMelees::FM:
            (j.couleur == couleur_joueur::FEMME ? premier : second).append(j);
            break;
        case TypeMelees::TMP:
            if (j.couleur == couleur_joueur::POINTEUR)
                premier.append(j);
            else if (j.couleur == couleur_joueur::TIREUR)
                second.append(j);
            else
                neutres.append(j);
            break;
        case TypeMelees::SANS:
            premier.append(j);
            break;
        }
    }
    Hasard::melange(premier);
    Hasard::melange(second);
    // Only TMP with no pointer and no shooter, or an empty list, reaches this point; the neutral
    // players then keep the order given.
    if (premier.isEmpty() && second.isEmpty())
        return neutres;
    // The larger group leads and ties keep `premier` first. For example, FM with 3 women and 5
    // others gives the 5 others, then the 3 women.
    QList<JoueurMelee> ordre = premier.size() >= second.size() ? premier + second : second + premier;
    return ordre + neutres;
}

Repartition calcul_la_repartition_FMTNP(const QList<JoueurMelee> &ordre, int nbQ, int nbT, int nbD, int premier_numero)
{
    Repartition r;
    // The number of names per team follows the largest size that has a nonzero count. nbQ = 0, nbT
    // = 2, nbD = 5 gives 3 names, so every team gets three places, including the doublettes.
    const int k = nbQ != 0 ? 4 : nbT != 0 ? 3 : nbD != 0 ? 2 : 0;
    const int R = nbQ + nbT + nbD;
    const int n = int(ordre.size());
    // With no team to fill, every player is reported unplaced.
    if (k == 0 || R <= 0) {
        for (int i = 0; i < n; ++i)
            r.non_places.append(i);
        return r;
    }
    for (int y = 0; y < R; ++y)
        r.equipes.append(nouvelle_lineFormation(premier_numero + y, champ_formation::NB_CHAMPS_TIRAGE));
    // Reversed segments (from 1): 2 and 4 of four, 1 and 3 of three, 2 of two;
    // the last one always.
    auto renverse = [k](int c) { return k == 3 ? c % 2 == 1 : c % 2 == 0; };
    for (int c = 1; c <= k; ++c) {
        const int debut = (c - 1) * R;
        // Only the last segment runs to the end of the order. For example, n = 14, R = 3, k = 4
        // gives segments [0,3), [3,6), [6,9), [9,14). When n is small, later segments are empty
        // and their places stay blank.
        const int fin = c == k ? n : std::min(n, c * R);
        QList<int> segment;
        for (int p = debut; p < fin; ++p)
            segment.append(p);
        if (renverse(c))
            std::reverse(segment.begin(), segment.end());
        for (int y = 0; y < segment.size(); ++y) {
            // Only the last segment can be longer than R. Because that segment is reversed for k =
            // 4, its extras are its first players: in the example above, 13, 12 and 11 are placed
            // while 10 and 9 are not.
            if (y >= R) {
                r.non_places.append(segment.at(y));
                continue;
            }
            const JoueurMelee &j = ordre.at(segment.at(y));
            lineFormation &equipe = r.equipes[y];
            // Place c of a team keeps the name in field c, the type in field 6 + c and the club in
            // field 10 + c; the formation window and the PDF read the type back from 6 + c.
            equipe[c] = j.nom;
            equipe[6 + c] = j.couleur;
            equipe[10 + c] = j.club;
        }
    }
    // Players are returned in ascending position in `ordre`.
    std::sort(r.non_places.begin(), r.non_places.end());
    return r;
}

ResultatFormationMelee tirage_melee_simple(const QList<QStringList> &inscriptions_valides, int nbQ, int nbT, int nbD,
                                           TypeMelees type, const PairesIncompatibles &paires, bool melange_initial,
                                           int premier_numero)
{
    QList<JoueurMelee> joueurs = joueurs_depuis_inscriptions(inscriptions_valides);
    // This shuffle runs only once. Each redraw below reshuffles only the typed groups, so TMP
    // neutral players keep this order on every deal.
    if (melange_initial)
        Hasard::melange(joueurs);
    ResultatFormationMelee resultat;
    for (;;) {
        const QList<JoueurMelee> ordre = ordre_des_joueurs(joueurs, type);
        Repartition repartition = calcul_la_repartition_FMTNP(ordre, nbQ, nbT, nbD, premier_numero);
        // Stopping at the first pair is enough to decide on a redraw; the full list is built only
        // for the deal that is kept.
        const bool incompatible = !paires_incompatibles_ensemble(repartition.equipes, paires, true).isEmpty();
        if (!incompatible || resultat.nb_retirages >= NB_RETIRAGES_MAX) {
            resultat.incompatible = incompatible;
            if (incompatible)
                resultat.paires_ensemble = paires_incompatibles_ensemble(repartition.equipes, paires);
            resultat.equipes = std::move(repartition.equipes);
            for (int p : repartition.non_places)
                resultat.non_places.append(inscriptions_valides.at(ordre.at(p).indice));
            return resultat;
        }
        ++resultat.nb_retirages;
    }
}

Calcul_formation_melee_simple::Calcul_formation_melee_simple(QString path_concours, QString mode,
                                                             QList<QStringList> list_inscriptions,
                                                             QList<QStringList> listT_complementaire_APC, int nbQ,
                                                             int nbT, int nbD, QString type_melees,
                                                             QList<QStringList> paires_incompatibles)
    : m_path_concours(std::move(path_concours)), m_mode(std::move(mode)),
      m_list_inscriptions(std::move(list_inscriptions)),
      m_listT_complementaire_APC(std::move(listT_complementaire_APC)), m_nbQ(nbQ), m_nbT(nbT), m_nbD(nbD),
      m_type(type_melees_depuis_texte(type_melees)), m_paires(paires_incompatibles)
{
}

ResultatFormationMelee Calcul_formation_melee_simple::commandement()
{
    // The late-registration list takes precedence whenever it holds any line; invalid lines are
    // removed before the draw.
    const QList<QStringList> valides = expurge_les_inscriptions_non_valides(
        m_listT_complementaire_APC.isEmpty() ? m_list_inscriptions : m_listT_complementaire_APC);
    const bool apresCoup = m_mode == QLatin1String("apres_coup");
    const QString chemin = chemin_formation_melee_simple(m_path_concours);
    QCborArray stockees;
    if (apresCoup) {
        // A late draw needs the stored formation, since its teams keep their numbers and the new
        // ones follow them.
        if (!ValueFile::exists(chemin))
            throw CarreauError(QStringLiteral("La formation des équipes n'est pas enregistrée : "
                                              "les retardataires ne peuvent pas y être ajoutés."));
        stockees = ValueFile::read(chemin).toArray();
    }
    // New teams are numbered after the stored ones: 12 stored teams give new numbers from 13. The
    // late draw also shuffles the players before dealing.
    ResultatFormationMelee resultat = tirage_melee_simple(valides, m_nbQ, m_nbT, m_nbD, m_type, m_paires, apresCoup,
                                                          int(stockees.size()) + 1);
    // The stored teams are kept as they stand; the new ones follow them.
    for (const QCborValue &ligne : formation_vers_cbor(resultat.equipes))
        stockees.append(ligne);
    // Outside "apres_coup", `stockees` is empty here, so the file is replaced by the new teams
    // alone.
    ValueFile::write(chemin, stockees);
    if (apresCoup)
        resultat.equipes = formation_depuis_cbor(stockees);
    return resultat;
}
