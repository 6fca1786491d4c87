/*
 * Fills the Arguments of the registration and mêlée list printouts from the rows given. Each also
 * gets a name-column count clamped to 1 to 4, a main title, a symbol, and the competition's logo,
 * number and date.
 */
#include "printing/listes_a_imprimer.h"

#include <algorithm>

namespace listes_a_imprimer {

namespace {

// Out-of-range counts are clamped, so 0 gives one column and 6 gives four.
int colonnes(int nb_noms) { return std::clamp(nb_noms, 1, 4); }

template <typename A>
void concours(A &a, const Concours &c)
{
    a.logo = c.logo;
    // The number is passed as text, so an unset `numero` prints as "0".
    a.num_concours = QString::number(c.numero);
    a.date_du_concours = c.date;
}

} // namespace

Imprime_inscriptions_melees::Arguments inscriptions(const tableau_de_noms::Liste &lignes, int nb_noms,
                                                    const QString &composition, const Concours &c)
{
    Imprime_inscriptions_melees::Arguments a;
    a.listT = lignes;
    a.nb_noms = colonnes(nb_noms);
    concours(a, c);
    a.dedicace = c.dedicace;
    // The symbol is empty only for the exact composition "Choisies". Any other composition gets
    // "avec", the symbol the simple mêlée team list always uses.
    a.symbole = composition == QStringLiteral("Choisies") ? QString() : QStringLiteral("avec");
    a.titre_principal = QStringLiteral("INSCRIPTIONS");
    a.composition = composition;
    return a;
}

Imprime_inscriptions_melees::Arguments equipes_melee(const tableau_de_noms::Liste &equipes, int nb_noms,
                                                     const Concours &c)
{
    Imprime_inscriptions_melees::Arguments a;
    a.listT = equipes;
    a.nb_noms = colonnes(nb_noms);
    concours(a, c);
    a.dedicace = c.dedicace;
    a.symbole = QStringLiteral("avec");
    a.titre_principal = QStringLiteral("COMPOSITION des équipes \"à la mêlée\"");
    return a;
}

Imprime_formations_MT::Arguments equipes_melees_tournantes(const QList<tableau_de_noms::Liste> &tours, int nb_noms,
                                                           const Concours &c)
{
    Imprime_formations_MT::Arguments a;
    a.listT = tours;
    a.nb_noms = colonnes(nb_noms);
    // Unlike the other two lists, this printout is given no dedication.
    concours(a, c);
    // This printout shows the role letters when its symbol ends in "A".
    a.symbole = QStringLiteral("A");
    a.titre_principal = QStringLiteral("COMPOSITION des équipes \"en mêlées tournantes\"");
    return a;
}

} // namespace listes_a_imprimer
