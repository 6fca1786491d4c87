/*
 * Helpers that build real competitions for the games tests and then drive them. They register
 * teams in a SQLite file and run the draw over a structure built for a family and case. They can
 * also merge the last teams of the same list as late entries, so both draws see identical team
 * lines. Drawn competitions are played to their end by random clicks, and each round's stored bags
 * can be read back in a fixed order.
 */
#include "concours_test.h"

#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/construit_datac.h"
#include "draw/etablissement_du_cadrage.h"
#include "stores/definitions_concours.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "common/Paths.h"

#include "common/Hasard.h"
#include "games/saquets_pionG.h"

#include <algorithm>

namespace concours_test {

QString nom1(int equipe) { return QStringLiteral("NOM%1").arg(equipe); }

QList<QStringList> enregistre_inscriptions(const QString &P, int nb)
{
    GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(cheminJoint(P, QStringLiteral("INSCRIPTIONS.sql")));
    inscriptions.creation_bd();
    QList<QStringList> lignes;
    for (int t = 1; t <= nb; ++t) {
        // Each row has 39 empty columns: 0 is the number, 1 and 2 the players, 12 the club, 22 the
        // licence.
        QStringList l(39, QString(""));
        l[0] = QString::number(t);
        l[1] = nom1(t);
        l[2] = QStringLiteral("AUTRE%1").arg(t);
        l[12] = QStringLiteral("CLUB%1").arg(t);
        l[22] = QStringLiteral("LIC%1").arg(t);
        lignes.append(l);
    }
    inscriptions.ajout_lignes(lignes);
    return lignes;
}

namespace {

// These team lines have the same number and player columns as the registrations, but no club or
// licence.
QList<QStringList> equipes_du_tirage(int nb)
{
    QList<QStringList> equipes;
    for (int t = 1; t <= nb; ++t) {
        QStringList ligne(39, QString(""));
        ligne[0] = QString::number(t);
        ligne[1] = nom1(t);
        ligne[2] = QStringLiteral("AUTRE%1").arg(t);
        equipes.append(ligne);
    }
    return equipes;
}

// Both AVEC_poules and RATTRAPAGE map to the pool family.
famille famille_de(const demande &d) { return d.g == genre::SANS_poule ? famille::SANS_poule : famille::AVEC_poules; }

} // namespace

tirage_des_parties enregistre(const QString &P, const demande &d)
{
    // Default definitions are written first so the draw finds a competition definition in P. The
    // empty second argument marks the ordinary draw, against "apres_coup" for the late-entry draw.
    definitions_concours::enregistre_definitions(P, definitions_concours::definitions_par_defaut());
    const famille f = famille_de(d);
    Construction_datac_parties tirage(P, QString(), f, d.cas, construit_datac(f, d.nb, d.cas, d.cadrages),
                                      equipes_du_tirage(d.nb));
    return tirage.commandement();
}

tirage_des_parties ajoute_retardataires(const QString &P, const demande &d, int L)
{
    const famille f = famille_de(d);
    const QList<QStringList> equipes = equipes_du_tirage(d.nb);
    // mid(nb - L) keeps the last L lines: nb 10 and L 3 give teams 8 to 10. The list is passed as
    // both late-team arguments.
    const QList<QStringList> tard = equipes.mid(d.nb - L);
    Construction_datac_parties tirage(P, QStringLiteral("apres_coup"), f, d.cas,
                                      construit_datac(f, d.nb, d.cas, d.cadrages), equipes, tard, tard);
    return tirage.commandement();
}

bool jouable(const datac &g)
{
    // An empty rA means no result has been keyed yet. The numbers are trimmed, so a team field of
    // spaces counts as unknown.
    return g.at(champ::rA).isEmpty() && !g.at(champ::numEqA).trimmed().isEmpty()
           && !g.at(champ::numEqB).trimmed().isEmpty() && !est_IMPAIR(g);
}

QList<position> joue_tout(const tot_datac &tot, const std::function<void(const position &, bool)> &clic,
                          const std::function<bool()> &apres)
{
    QList<position> clics;
    for (;;) {
        QList<position> jouables;
        // The playable list is rebuilt on every pass because a click may change what `tot` refers
        // to, such as filling in later rounds.
        for (int cc = 0; cc < tot.size(); ++cc)
            for (int t = 0; t < tot.at(cc).size(); ++t)
                for (int y = 0; y < tot.at(cc).at(t).size(); ++y)
                    if (jouable(tot.at(cc).at(t).at(y)))
                        jouables.append({cc, t, y});
        if (jouables.isEmpty())
            return clics;
        const position c = Hasard::choix(jouables);
        // Side A wins on a fair coin from the ordinary generator.
        clic(c, Hasard::indiceOrdinaire(2) == 0);
        clics.append(c);
        if (apres && !apres())
            return clics;
    }
}

tot_list_saquetG saquets_tries(const QString &P, const tot_datac &tot)
{
    tot_list_saquetG sacs;
    for (int cc = 0; cc < tot.size(); ++cc) {
        saquets_ligne ligne;
        // One bag is read for each round except the last. An empty saquet is still appended, so
        // indexes keep matching rounds.
        for (int r = 0; r + 1 < tot.at(cc).size(); ++r) {
            saquet sac = saquets_pionG::lecture_saquet_pionG(P, cc, r);
            if (sac)
                std::sort(sac->begin(), sac->end(), [](const route &a, const route &b) {
                    // Bags are sorted by line, round and pion so that comparisons do not depend on
                    // stored order.
                    return std::tie(a.ligne, a.tour, a.pion) < std::tie(b.ligne, b.tour, b.pion);
                });
            ligne.append(sac);
        }
        sacs.append(ligne);
    }
    return sacs;
}

tot_datac sans_jeux(tot_datac tot)
{
    for (ligne_datac &ligne : tot)
        for (tour_datac &tour : ligne)
            for (datac &g : tour)
                g[champ::jeu] = QString();
    return tot;
}

int premier_cadrage_possible(int nb, int cas)
{
    // Without a structure for this case and team count, the result is -1. Only line A's rounds
    // (index 0) are scanned, and the first permitted x wins.
    const auto structure = structure_du_cas(famille::SANS_poule, cas, nb);
    if (!structure)
        return -1;
    for (int x = 0; x < structure->at(0).size(); ++x)
        if (cadrage_permis(famille::SANS_poule, cas, 0, structure->at(0), x))
            return x;
    return -1;
}

} // namespace concours_test
