/*
 * Gives each line of a structure its list of round titles. Family 1 numbers one game per round.
 * Family 2 uses fixed lists chosen by line and case, whatever the line's length. Each line's
 * cadrage round then has its title replaced by "Cadrage".
 */
#include "draw/titres_des_tours.h"

namespace {

QString partie(int numero) { return QStringLiteral("Partie n° %1").arg(numero); }

// "Partie n° 1" to "Partie n° 12", then 14, 15 and 16 (no 13).
QStringList parties_sans_13()
{
    QStringList titres;
    for (int k = 1; k <= 16; ++k)
        if (k != 13)
            titres.append(partie(k));
    return titres;
}

// Family 2 lists: line A up to case 6 starts with the two pool series and the barrage; line A from
// case 7 has "Rattrapage" second; lines after A skip 13.
QStringList titres_de_ligne(famille f, int cas, int ligne, int nb_tours)
{
    if (f == famille::SANS_poule) {
        QStringList titres;
        for (int k = 1; k <= nb_tours; ++k)
            titres.append(partie(k));
        return titres;
    }
    if (ligne > 0)
        return parties_sans_13();
    if (cas <= 6)
        return QStringList{QStringLiteral("Poules Série 1"), QStringLiteral("Poules Série 2"), QStringLiteral("Barrage")}
               + parties_sans_13();
    QStringList titres{partie(1), QStringLiteral("Rattrapage")};
    for (int k = 3; k <= 14; ++k)
        titres.append(partie(k));
    return titres;
}

} // namespace

QList<QStringList> calcul_tot_list_titres(famille f, int cas, const tot_list_nbnb &structure,
                                          const QList<std::optional<int>> &cadrages)
{
    QList<QStringList> tot;
    for (int y = 0; y < structure.size(); ++y) {
        QStringList titres = titres_de_ligne(f, cas, y, int(structure.at(y).size()));
        // value() gives no cadrage for lines past the list, and an index outside the titles
        // changes nothing.
        const std::optional<int> c = cadrages.value(y);
        if (c && *c >= 0 && *c < titres.size())
            titres[*c] = QStringLiteral("Cadrage");
        tot.append(titres);
    }
    return tot;
}
