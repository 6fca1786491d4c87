#pragma once

#include "common/datac.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "printing/Imprime_parties.h"

#include "common/ValueFile.h"

#include <QCborArray>
#include <QString>
#include <QStringList>

// Game lines for the printout tests. Team t's players are named "J<t>n<k>"
// (k from 1), one word each, so that every name is found alone in a PDF.
namespace parties_test {

// The slot dates of the model CLASSIQUE under the data folder `donnees`:
// competition 1 on 05/07/2025, the others not dated.
inline void ecrit_dates(const QString &donnees)
{
    QStringList dates(15, QStringLiteral(". . /. . /. . . ."));
    dates[0] = QStringLiteral("05/07/2025");
    ValueFile::write(donnees + "/CLASSIQUE/gestion/list_dates.pickle", ValueFile::fromStringList(dates));
}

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

inline datac gagnee(datac l, bool par_a)
{
    l[champ::rA] = par_a ? QStringLiteral("G") : QStringLiteral("P");
    l[champ::rB] = par_a ? QStringLiteral("P") : QStringLiteral("G");
    return l;
}

// Quarter-finals 1-2, 3-4, 5-6, 7-8 won by 1, 3, 5, 7; semi-finals 1-3 and
// 5-7 won by 1 and 5; final 1-5 won by 5 (side B).
inline ligne_datac tableau(int noms)
{
    const tour_datac quarts = {gagnee(partie(0, 1, 2, noms, noms), true), gagnee(partie(1, 3, 4, noms, noms), true),
                               gagnee(partie(2, 5, 6, noms, noms), true), gagnee(partie(3, 7, 8, noms, noms), true)};
    const tour_datac demies = {gagnee(partie(0, 1, 3, noms, noms), true), gagnee(partie(1, 5, 7, noms, noms), true)};
    const tour_datac finale = {gagnee(partie(0, 1, 5, noms, noms), false)};
    return {quarts, demies, finale};
}

// Team t's registration line: players J<t>n<k>, licences L<t>k, one club
// (committee 013, club 0042) except for team 2, whose second player is from
// club 0099.
inline QStringList equipe_inscrite(int t, int noms)
{
    QStringList l(GESTION_BD_SQLITE::NB_CHAMPS, QString(""));
    l[0] = QString::number(t);
    for (int k = 0; k < noms; ++k) {
        l[1 + k] = QStringLiteral("J%1n%2").arg(t).arg(k + 1);
        l[11 + k] = QStringLiteral("CLUB%1").arg(t);
        l[21 + k] = QStringLiteral("L%1%2").arg(t).arg(k + 1);
        l[31 + k] = QStringLiteral("013");
        l[35 + k] = t == 2 && k == 1 ? QStringLiteral("0099") : QStringLiteral("0042");
    }
    return l;
}

} // namespace parties_test
