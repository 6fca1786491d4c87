#include "banks/recherche_banque.h"

#include "banks/grille_adherents.h"
#include "banks/ordre_noms.h"
#include "common/Repli.h"

#include <algorithm>

namespace recherche_banque {

namespace {

// Between the name and the licence of a result.
const QString SEPARATEUR = QStringLiteral("  –  ");

QString sans_blancs_devant(const QString &texte)
{
    qsizetype i = 0;
    while (i < texte.size() && texte.at(i).isSpace())
        ++i;
    return texte.mid(i);
}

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
    // Names match with their ligatures written out ("OEUV" finds "ŒUVRAY").
    const QString cherche = ligatures_developpees(sans_blancs_devant(texte).toUpper());
    if (sujet == SUJET_LICENCE && cherche.size() <= 4)
        return {};
    struct Trouve
    {
        QString cherche_dans;
        Resultat resultat;
    };
    QList<Trouve> trouves;
    for (int p = 0; p < banque.size(); ++p) {
        const lineAdherent &l = banque.at(p);
        const QString licence = sans_blancs_devant(l.valeur(champ_adherent::Licence));
        const QString nom = sans_blancs_devant(l.valeur(champ_adherent::nom)) + QLatin1Char(' ')
                            + sans_blancs_devant(l.valeur(champ_adherent::prenom));
        const QString &cherche_dans = sujet == SUJET_LICENCE ? licence : nom;
        if (!ligatures_developpees(cherche_dans).startsWith(cherche))
            continue;
        QString montre;
        if (sujet == SUJET_LICENCE)
            montre = licence + SEPARATEUR + nom;
        else
            montre = licence.isEmpty() ? nom : nom + SEPARATEUR + licence;
        trouves.append({cherche_dans, {montre, p, sujet == SUJET_LICENCE ? SUJET_LICENCE : SUJET_NOM}});
    }
    std::stable_sort(trouves.begin(), trouves.end(), [](const Trouve &a, const Trouve &b) {
        return compare_noms(a.cherche_dans, b.cherche_dans) < 0;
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
