#include "concours_test.h"

#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/construit_datac.h"
#include "draw/etablissement_du_cadrage.h"
#include "stores/definitions_concours.h"

namespace concours_test {

QString nom1(int equipe) { return QStringLiteral("NOM%1").arg(equipe); }

tirage_des_parties enregistre(const QString &P, const demande &d)
{
    QList<QStringList> equipes;
    for (int t = 1; t <= d.nb; ++t) {
        QStringList ligne(39, QString(""));
        ligne[0] = QString::number(t);
        ligne[1] = nom1(t);
        ligne[2] = QStringLiteral("AUTRE%1").arg(t);
        equipes.append(ligne);
    }
    definitions_concours::enregistre_definitions(P, definitions_concours::definitions_par_defaut());
    const famille f = d.g == genre::SANS_poule ? famille::SANS_poule : famille::AVEC_poules;
    Construction_datac_parties tirage(P, QString(), f, d.cas, construit_datac(f, d.nb, d.cas, d.cadrages), equipes);
    return tirage.commandement();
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
