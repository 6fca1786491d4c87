#pragma once

#include "common/datac.h"
#include "printing/Imprime_parties.h"

#include <QString>
#include <QStringList>

// Game lines for the printout tests. Team t's players are named "J<t>n<k>"
// (k from 1), one word each, so that every name is found alone in a PDF.
namespace parties_test {

inline QString noms_equipe(int equipe, int nb)
{
    QStringList noms;
    for (int k = 1; k <= nb; ++k)
        noms.append(QStringLiteral(" J%1n%2").arg(equipe).arg(k));
    return noms.join(QLatin1Char(','));
}

// Game `ordre`: team a against team b, with their names and lane.
inline datac partie(int ordre, int a, int b, int noms_a, int noms_b, const QString &jeu = QString())
{
    datac l = nouveau_datac();
    l[champ::numEqA] = QString::number(a);
    l[champ::noms1a4A] = noms_equipe(a, noms_a);
    l[champ::numEqB] = QString::number(b);
    l[champ::noms1a4B] = noms_equipe(b, noms_b);
    l[champ::ordre] = QString::number(ordre);
    l[champ::jeu] = jeu.isNull() ? QString::number(ordre + 1) : jeu;
    return l;
}

// A round of `nb` games between teams premiere, premiere + 1, …
inline tour_datac tour(int nb, int noms, int premiere = 1)
{
    tour_datac t;
    for (int i = 0; i < nb; ++i)
        t.append(partie(i, premiere + 2 * i, premiere + 2 * i + 1, noms, noms));
    return t;
}

// Game `ordre`: team a against the bye.
inline datac contre_impair(int ordre, int a, int noms)
{
    datac l = partie(ordre, a, 0, noms, 0, JEU_IMPAIR);
    met_IMPAIR(l);
    l[champ::noms1a4B] = QStringLiteral(" IMPAIR");
    l[champ::rA] = QStringLiteral("G");
    return l;
}

// The games sheet of `partie` as the elimination games window asks for it:
// competition 3 of 05/07/2025, lanes numbered, landscape without scores.
inline Imprime_parties::Arguments feuille(const tour_datac &partie, int nb_noms)
{
    Imprime_parties::Arguments a;
    a.datac_partie = partie;
    a.nb_noms = nb_noms;
    a.logo = QStringLiteral(" Boule d'Or ");
    a.dedicace = QStringLiteral("Challenge Marcel");
    a.num_concours = 3;
    a.date_du_concours = QStringLiteral("05/07/2025");
    a.nom_partie = QStringLiteral("2ème partie");
    a.jeu_numerote = true;
    a.avec_points = QStringLiteral("non");
    return a;
}

} // namespace parties_test
