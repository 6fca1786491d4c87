#include "banks/recherche_banque.h"

#include "banks/grille_adherents.h"
#include "common/Repli.h"

#include <algorithm>

namespace recherche_banque {

namespace {

QString sans_blancs_devant(const QString &texte)
{
    qsizetype i = 0;
    while (i < texte.size() && texte.at(i).isSpace())
        ++i;
    return texte.mid(i);
}

} // namespace

QList<Resultat> init_list_pour_recherche_nom(const banque_adherents &banque, const QString &texte, int sujet)
{
    // Names match with their ligatures written out ("OEUV" finds "ŒUVRAY").
    const QString cherche = ligatures_developpees(sans_blancs_devant(texte).toUpper());
    QList<Resultat> resultats;
    if (sujet == SUJET_LICENCE && cherche.size() <= 4)
        return resultats;
    for (int p = 0; p < banque.size(); ++p) {
        const lineAdherent &l = banque.at(p);
        QString montre;
        if (sujet == SUJET_LICENCE)
            montre = sans_blancs_devant(l.valeur(champ_adherent::Licence));
        else
            montre = sans_blancs_devant(l.valeur(champ_adherent::nom)) + QLatin1Char(' ')
                     + sans_blancs_devant(l.valeur(champ_adherent::prenom));
        if (ligatures_developpees(montre).startsWith(cherche))
            resultats.append({montre, p, sujet == SUJET_LICENCE ? SUJET_LICENCE : SUJET_NOM});
    }
    std::stable_sort(resultats.begin(), resultats.end(),
                     [](const Resultat &a, const Resultat &b) { return a.texte < b.texte; });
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
