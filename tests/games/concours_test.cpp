#include "concours_test.h"

#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/construit_datac.h"
#include "draw/etablissement_du_cadrage.h"
#include "games/saquets_pionG.h"
#include "points/stockage_tours.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/definitions_concours.h"

#include "common/Hasard.h"
#include "common/Paths.h"
#include "common/ValueFile.h"

#include <QCborArray>
#include <QCborMap>

namespace concours_test {

namespace {

void met_equipe(datac &g, int decalage, int t)
{
    g[champ::numEqA + decalage] = QString::number(t);
    g[champ::nom1A + decalage] = nom1(t);
    g[champ::noms1a4A + decalage] = QStringLiteral(" %1, AUTRE%2 ").arg(nom1(t)).arg(t);
    g[champ::ref_au_tirageA + decalage] = QStringLiteral(" Equipe n° %1").arg(t);
}

void met_IMPAIR_tirage(datac &g)
{
    g[champ::numEqB] = IMPAIR;
    g[champ::nom1B] = IMPAIR;
    g[champ::noms1a4B] = QStringLiteral(" IMPAIR");
    g[champ::ref_au_tirageB] = QStringLiteral(" IMPAIR");
}

// Copies side A of `g` onto the slot of its winner route.
void avance_gagnant(tot_datac &tot, const datac &g)
{
    const int s = g[champ::pionG].toInt();
    datac &dest = tot[g[champ::y_G].toInt()][g[champ::x_G].toInt()][s / 2];
    const int d = s % 2 ? champ::B : 0;
    for (int f : {champ::numEqA, champ::nom1A, champ::noms1a4A, champ::ref_au_tirageA})
        dest[f + d] = g[f];
}

QList<int> equipes_melangees(int nb)
{
    QList<int> equipes;
    for (int t = 1; t <= nb; ++t)
        equipes.append(t);
    Hasard::melange(equipes);
    return equipes;
}

void place_elimination(construction &c, int nb)
{
    const QList<int> equipes = equipes_melangees(nb);
    tour_datac &premier = c.datac[0][0];
    Q_ASSERT(premier.size() == (nb + 1) / 2);
    for (int k = 0; k < premier.size(); ++k) {
        datac &g = premier[k];
        met_equipe(g, 0, equipes.at(2 * k));
        if (2 * k + 1 < nb) {
            met_equipe(g, champ::B, equipes.at(2 * k + 1));
        } else {
            met_IMPAIR_tirage(g);
            g[champ::jeu] = JEU_IMPAIR;
            g[champ::rA] = QStringLiteral("G");
            g[champ::rB] = QStringLiteral("P");
            avance_gagnant(c.datac, g);
        }
    }
}

void place_poules(construction &c, int nb)
{
    const poules p = AVEC_poules().calcul_poules(nb);
    const QList<int> equipes = equipes_melangees(nb);
    QList<int> ordre = equipes.mid(0, nb - 3 * p.nbPoules3);
    for (int k = 0; k < p.nbPoules3; ++k) {
        ordre += equipes.mid(nb - 3 * p.nbPoules3 + 3 * k, 3);
        ordre.append(0); // the placeholder
    }
    tour_datac &serie1 = c.datac[0][0];
    for (int k = 0; k < serie1.size(); ++k) {
        datac &g = serie1[k];
        met_equipe(g, 0, ordre.at(2 * k));
        if (ordre.at(2 * k + 1) != 0) {
            met_equipe(g, champ::B, ordre.at(2 * k + 1));
        } else {
            met_IMPAIR_tirage(g);
            avance_gagnant(c.datac, g);
        }
    }
}

} // namespace

QString nom1(int equipe) { return QStringLiteral("NOM%1").arg(equipe); }

construction place(const demande &d)
{
    const famille f = d.g == genre::SANS_poule ? famille::SANS_poule : famille::AVEC_poules;
    construction c = construit_datac(f, d.nb, d.cas, d.cadrages);
    if (d.g == genre::AVEC_poules)
        place_poules(c, d.nb);
    else
        place_elimination(c, d.nb);
    return c;
}

construction enregistre(const QString &P, const demande &d)
{
    const construction c = place(d);
    GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(P).enregistre_tous_les_datac(c.datac);
    for (int cc = 0; cc < c.saquets.size(); ++cc)
        for (int r = 0; r < c.saquets.at(cc).size(); ++r)
            saquets_pionG::enregistre_list_tupG(P, cc, r, c.saquets.at(cc).at(r));

    points::enregistre_titres(P, c.titres);

    QCborMap definitions = definitions_concours::definitions_par_defaut();
    definitions[definitions_concours::cle::genre_origine] =
        d.g == genre::SANS_poule ? "SANS_poule" : d.g == genre::AVEC_poules ? "AVEC_poules" : "RATTRAPAGE";
    definitions[definitions_concours::cle::cas_origine] = d.cas;
    definitions_concours::enregistre_definitions(P, definitions);

    ValueFile::write(cheminJoint(P, "num_premier_jeu.pickle"), 1);
    ValueFile::write(cheminJoint(P, "saquet_jeux.pickle"), QCborArray());
    ValueFile::write(cheminJoint(P, "list_deja_IMPAIR.pickle"), QCborArray());
    if (d.g == genre::AVEC_poules) {
        QCborArray routes;
        for (const datac &g : c.datac.at(0).at(0)) {
            QCborArray e;
            for (int f = champ::pionG; f <= champ::x_P; ++f)
                e.append(g.at(f).toLongLong());
            routes.append(e);
        }
        ValueFile::write(cheminJoint(P, "tot_list_12_13_14_15_16_17_18.pickle"), routes);
    }
    return c;
}

int premier_cadrage_possible(int nb, int cas)
{
    const auto structure = structure_du_cas(famille::SANS_poule, cas, nb);
    if (!structure)
        return -1;
    for (int x = 0; x < structure->at(0).size(); ++x)
        if (cadrage_permis(famille::SANS_poule, cas, 0, structure->at(0), x))
            return x;
    return -1;
}

} // namespace concours_test
