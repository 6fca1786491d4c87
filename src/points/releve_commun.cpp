/*
 * Reads scores and team numbers from game-line fields as optional whole numbers and builds
 * per-round, per-team tallies. pose and ajoute drop any value whose team number is absent or
 * outside the list, so the result readers can pass unchecked numbers.
 */
#include "points/releve_commun.h"

#include "points/equipe_points.h"

namespace points {

std::optional<int> score(const datac &ligne, int f)
{
    const QString texte = champ_ou_vide(ligne, f).trimmed();
    bool ok = false;
    // toInt accepts a leading sign, so "-3" is read as a score of -3.
    const int valeur = texte.toInt(&ok);
    return ok ? std::optional<int>(valeur) : std::nullopt;
}

std::optional<int> numero_equipe(const datac &ligne, int f)
{
    bool ok = false;
    const int valeur = champ_ou_vide(ligne, f).trimmed().toInt(&ok);
    return ok ? std::optional<int>(valeur) : std::nullopt;
}

bool est_partie_IMPAIR(const datac &ligne)
{
    if (est_IMPAIR(ligne))
        return true;
    // This fallback catches lines whose side B label reads IMPAIR although est_IMPAIR does not
    // flag them; a team number on side B rules it out.
    return champ_ou_vide(ligne, champ::numEqB).trimmed().isEmpty()
           && champ_ou_vide(ligne, champ::ref_au_tirageB).trimmed() == IMPAIR;
}

bool gagne(const datac &ligne, int fResultat) { return champ_ou_vide(ligne, fResultat).trimmed() == QLatin1String("G"); }

QList<QList<int>> listes_vides(const ligne_datac &tours, int tour_max, int taille)
{
    // Example: five stored rounds with tour_max 3 give three lists; a negative tour_max gives no
    // list and a negative taille gives empty lists.
    const int nb = std::max(0, std::min(tour_max, int(tours.size())));
    return QList<QList<int>>(nb, QList<int>(std::max(0, taille), 0));
}

void pose(QList<int> &liste, std::optional<int> equipe, int valeur)
{
    if (equipe && *equipe >= 0 && *equipe < liste.size())
        liste[*equipe] = valeur;
}

void ajoute(QList<int> &liste, std::optional<int> equipe, int valeur)
{
    if (equipe && *equipe >= 0 && *equipe < liste.size())
        liste[*equipe] += valeur;
}

} // namespace points
