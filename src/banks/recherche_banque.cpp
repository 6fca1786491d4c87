#include "banks/recherche_banque.h"

#include "banks/cle_recherche.h"
#include "banks/grille_adherents.h"
#include "banks/ordre_noms.h"
#include "common/Blancs.h"

#include <algorithm>

namespace recherche_banque {

namespace {

// Between the name and the licence of a result.
const QString SEPARATEUR = QStringLiteral("  –  ");

} // namespace

int sujet_du_texte(const QString &texte, int sujet)
{
    const QString t = sans_blancs_devant(texte);
    if (t.isEmpty())
        return sujet;
    return t.at(0).isDigit() ? SUJET_LICENCE : SUJET_NOM;
}

QList<Resultat> init_list_pour_recherche_nom(const banque_adherents &banque, const QString &texte, int sujet)
{
    // Names match on their base letters ("ET" finds "ÉTIENNE", "OEUV" finds "ŒUVRAY").
    const QString cherche = sans_blancs_devant(cle_recherche(texte));
    if (sujet == SUJET_LICENCE && cherche.size() <= 4)
        return {};
    struct Trouve
    {
        QString ordre; // compared by code
        Resultat resultat;
    };
    QList<Trouve> trouves;
    for (int p = 0; p < banque.size(); ++p) {
        const lineAdherent &l = banque.at(p);
        const QString licence = sans_blancs_devant(l.valeur(champ_adherent::Licence));
        const QString nom = sans_blancs_devant(l.valeur(champ_adherent::nom)) + QLatin1Char(' ')
                            + sans_blancs_devant(l.valeur(champ_adherent::prenom));
        if (!cle_recherche(sujet == SUJET_LICENCE ? licence : nom).startsWith(cherche))
            continue;
        QString montre;
        if (sujet == SUJET_LICENCE)
            montre = licence + SEPARATEUR + nom;
        else
            montre = licence.isEmpty() ? nom : nom + SEPARATEUR + licence;
        const QString ordre = sujet == SUJET_LICENCE
            ? licence
            : cle_ordre_nom_prenom(l.valeur(champ_adherent::nom), l.valeur(champ_adherent::prenom));
        trouves.append({ordre, {montre, p, sujet == SUJET_LICENCE ? SUJET_LICENCE : SUJET_NOM}});
    }
    std::stable_sort(trouves.begin(), trouves.end(), [](const Trouve &a, const Trouve &b) {
        return a.ordre < b.ordre;
    });
    QList<Resultat> resultats;
    resultats.reserve(trouves.size());
    for (Trouve &t : trouves)
        resultats.append(std::move(t.resultat));
    return resultats;
}

Vue vue_pour(int position)
{
    const int derniere_rangee = grille_adherents::NB_JOUEURS - 1;
    if (position <= derniere_rangee)
        return {0, position};
    return {position - derniere_rangee, derniere_rangee};
}

} // namespace recherche_banque
