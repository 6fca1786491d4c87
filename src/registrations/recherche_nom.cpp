#include "registrations/recherche_nom.h"

#include "banks/caracteres_banque.h"
#include "banks/cle_recherche.h"
#include "banks/ordre_noms.h"

#include <algorithm>

namespace recherche_nom {

QList<Trouve> init_list_pour_recherche_nom(const QList<QStringList> &listT, int nb_colonnes, const QString &t)
{
    QList<Trouve> trouves;
    if (t.isEmpty())
        return trouves;
    // Names match on their base letters: "OE" finds "Œ", "ET" finds "É".
    const QString cherche = cle_cherchee(t);
    for (int i = 0; i < listT.size(); ++i)
        for (int x = 1; x <= nb_colonnes; ++x) {
            QStringView nom(listT.at(i).value(x));
            while (!nom.isEmpty() && nom.front().isSpace())
                nom = nom.mid(1);
            if (cle_trouvee(cle_recherche(nom.toString()), cherche)) {
                trouves.append({listT.at(i).value(x), i, x});
                break;
            }
        }
    std::stable_sort(trouves.begin(), trouves.end(), [](const Trouve &a, const Trouve &b) {
        if (const int c = compare_noms(a.nom, b.nom))
            return c < 0;
        return a.index != b.index ? a.index < b.index : a.colonne < b.colonne;
    });
    return trouves;
}

QString texte_recherche(const QString &texte)
{
    // Typed or pasted, a name follows the bank's character rule.
    QString t = texte_pour_banque(texte);
    t.remove(QLatin1Char('='));
    // Blanks at the end stay: the organizer types the name, a blank, the first name.
    qsizetype debut = 0;
    while (debut < t.size() && t.at(debut).isSpace())
        ++debut;
    return t.mid(debut).toUpper();
}

Place place_dans_la_grille(int y, int rangees)
{
    if (y < rangees)
        return {0, y};
    return {y - rangees + 1, rangees - 1};
}

} // namespace recherche_nom
