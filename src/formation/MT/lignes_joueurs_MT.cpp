/*
 * Holds the helpers shared by both rotating-mêlée builders. Players are ordered once and referred
 * to by their index in that order. They are laid out in player lines with BLANC for empty places,
 * turned, and read column by column in random order. The result becomes numbered 17-field team
 * lines. verifie_effectifs stops counts that do not match the players.
 */
#include "formation/MT/lignes_joueurs_MT.h"

#include "common/Erreur.h"
#include "common/Hasard.h"
#include "formation/joueurs_melee.h"

#include <algorithm>
#include <numeric>

namespace lignes_joueurs_MT {

QList<QStringList> ordonne_les_joueurs(const QList<QStringList> &lignes, const QString &lettre)
{
    // The player's type colour; a short line gives an empty string, which counts as not a woman
    // under "F" and as neutral under "T".
    auto couleur = [](const QStringList &l) { return l.value(champ_inscription::fg_joueur); };
    QList<QStringList> premiers, milieu, derniers;
    for (const QStringList &ligne : lignes) {
        if (lettre == QLatin1String("F")) {
            (couleur(ligne) == couleur_joueur::FEMME ? derniers : premiers).append(ligne);
        } else if (lettre == QLatin1String("T")) {
            if (couleur(ligne) == couleur_joueur::POINTEUR)
                premiers.append(ligne);
            else if (couleur(ligne) == couleur_joueur::TIREUR)
                derniers.append(ligne);
            else
                milieu.append(ligne);
        } else {
            premiers.append(ligne);
        }
    }
    // Each group keeps the registration order, because lines are only ever appended.
    return premiers + milieu + derniers;
}

QList<int> ligne_de_joueurs(int premier, int fin, int nb)
{
    QList<int> ligne(nb, BLANC);
    // Example: (0, 3, 5) gives [0, 1, 2, -1, -1].
    for (int i = 0; i < nb && premier + i < fin; ++i)
        ligne[i] = premier + i;
    return ligne;
}

void tourne(QList<int> &ligne, int pas)
{
    const int n = int(ligne.size());
    if (n == 0)
        return;
    // C++ % keeps the sign of its left operand, so n is added before the second modulo. Example
    // with n = 5: pas 1 gives a left turn of 4, that is one to the right; pas -2 gives a left turn
    // of 2. Steps larger than n wrap around.
    const int gauche = ((-pas) % n + n) % n;
    std::rotate(ligne.begin(), ligne.begin() + gauche, ligne.end());
}

QList<int> colonnes_au_hasard(int nb)
{
    QList<int> colonnes(nb);
    std::iota(colonnes.begin(), colonnes.end(), 0);
    Hasard::melange(colonnes);
    return colonnes;
}

lineFormation equipe(int numero, const QList<QStringList> &joueurs, const QList<int> &places)
{
    lineFormation ligne = nouvelle_lineFormation(numero);
    int c = 0;
    for (int place : places) {
        // Blank places are skipped without using up a field, so names stay packed from field 1;
        // places beyond the NB_NOMS name fields are dropped.
        if (place == BLANC || c >= champ_formation::NB_NOMS)
            continue;
        const QStringList &joueur = joueurs.at(place);
        ligne[champ_formation::nom1 + c] = joueur.value(champ_inscription::joueur1);
        ligne[champ_formation::couleur1 + c] = joueur.value(champ_inscription::fg_joueur);
        ++c;
    }
    return ligne;
}

formation numerote(const QList<QList<int>> &places, const QList<QStringList> &joueurs)
{
    formation tour;
    tour.reserve(places.size());
    for (int i = 0; i < places.size(); ++i)
        tour.append(equipe(i + 1, joueurs, places.at(i)));
    return tour;
}

void verifie_effectifs(int places, int nbJoueurs)
{
    if (places != nbJoueurs)
        throw CarreauError(QStringLiteral("Les équipes choisies comptent %1 places pour %2 joueurs inscrits : "
                                          "choisissez une autre proposition.")
                               .arg(places)
                               .arg(nbJoueurs));
}

} // namespace lignes_joueurs_MT
