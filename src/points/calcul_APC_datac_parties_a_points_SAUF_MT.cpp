/*
 * Merges late-registered teams into a competition to points that is already drawn, then stores the
 * result. commandement reads every stored line, hands line A's rounds to fusionne_retardataires,
 * and replaces them together with the registrations and the formation list. fusionne_retardataires
 * builds a table of team blocks from the late lines and from round 0, pairs the late teams into
 * round 0 and settles the bye. calcul_des_autres_datac_parties then redraws the later rounds from
 * that round 0 alone.
 */
#include "points/calcul_APC_datac_parties_a_points_SAUF_MT.h"

#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "formation/fichiers_formation.h"
#include "points/definition_points.h"
#include "points/partie_points.h"
#include "points/stockage_tours.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/definitions_concours.h"
#include "stores/fichiers_datac.h"

namespace calcul_APC_datac_parties_a_points_SAUF_MT {

using points::bloc_equipe;
using points::champ_ou_vide;

namespace {

datac partie(const bloc_equipe &blocA, const bloc_equipe &blocB, const points::ReglagesScore &r)
{
    datac ligne = points::nouvelle_ligne_points(r);
    points::pose_bloc(ligne, 0, blocA);
    points::pose_bloc(ligne, champ::B, blocB);
    return ligne;
}

// The late teams paired in order, the first of each pair on side A.
tour_datac parties_en_ordre(const QStringList &numeros, const table_blocs &blocs, const points::ReglagesScore &r)
{
    tour_datac parties;
    for (int i = 0; i + 1 < numeros.size(); i += 2)
        parties.append(partie(blocs.value(numeros.at(i)), blocs.value(numeros.at(i + 1)), r));
    return parties;
}

int indice_IMPAIR(const tour_datac &tour)
{
    for (int i = 0; i < tour.size(); ++i) {
        if (est_IMPAIR(tour.at(i)))
            return i;
    }
    return -1;
}

} // namespace

bloc_equipe bloc_APC(const QStringList &equipe, const QString &ref_au_tirage)
{
    const QString numero = champ_ou_vide(equipe, 0);
    const QString nom1 = champ_ou_vide(equipe, 1);
    const QString reference =
        ref_au_tirage == definitions_concours::EQUIPE_NUM ? QStringLiteral("Equipe n° %1").arg(numero.trimmed()) : nom1;
    return {numero, nom1, points::calcul_v2_ou_v22(equipe), QString(""), QString(""), reference, QString("")};
}

ligne_datac fusionne_retardataires(const ligne_datac &tours, const QList<QStringList> &list_APC,
                                   const QString &ref_au_tirage, const points::ReglagesScore &r)
{
    if (tours.isEmpty())
        return {};
    tour_datac R0 = tours.first();

    table_blocs blocs;
    QStringList retardataires;
    for (const QStringList &equipe : list_APC) {
        const QString numero = champ_ou_vide(equipe, 0).trimmed();
        // A number holding '=' marks a struck-out team, which is left out of the draw.
        if (numero.contains(QLatin1Char('=')))
            continue;
        retardataires.append(numero);
        blocs.insert(numero, bloc_APC(equipe, ref_au_tirage));
    }
    // Round 0's own teams are inserted after the late ones, so a late number already in the draw
    // keeps the stored block. A bye line's side B holds no team and is skipped.
    for (const datac &ligne : R0) {
        blocs.insert(champ_ou_vide(ligne, champ::numEqA).trimmed(), points::lit_bloc(ligne, 0));
        if (!est_IMPAIR(ligne))
            blocs.insert(champ_ou_vide(ligne, champ::numEqB).trimmed(), points::lit_bloc(ligne, champ::B));
    }

    Hasard::melange(retardataires);
    const int iIMPAIR = indice_IMPAIR(R0);
    const bool impairs = retardataires.size() % 2 == 1;
    // Four cases, chosen by whether round 0 has a bye and whether the late count is odd. Example:
    // a bye and 3 late teams: one fills the bye's empty side and the other 2 make one new game.
    if (iIMPAIR >= 0 && impairs) {
        // A late team takes the place of the bye's missing opponent.
        const QString choisi = retardataires.takeAt(Hasard::indiceFort(int(retardataires.size())));
        datac &ligne = R0[iIMPAIR];
        points::pose_bloc(ligne, champ::B, blocs.value(choisi));
        // The former bye becomes an ordinary unplayed game, so every result, point and slot field
        // the bye carried is emptied.
        for (int f : {champ::rA, champ::pointA, champ::pionG, champ::y_G, champ::x_G, champ::rB, champ::pointB,
                      champ::ptA})
            ligne[f] = QString("");
        Hasard::melange(retardataires);
        R0 += parties_en_ordre(retardataires, blocs, r);
    } else if (iIMPAIR >= 0) {
        // The bye is taken out and put back after the new games, so it stays the round's last
        // game.
        const datac bye = R0.takeAt(iIMPAIR);
        R0 += parties_en_ordre(retardataires, blocs, r);
        R0.append(bye);
    } else if (impairs) {
        // With no bye and an odd late count, the one chosen at random gets a new bye line for
        // round 0.
        const QString choisi = retardataires.takeAt(Hasard::indiceFort(int(retardataires.size())));
        R0 += parties_en_ordre(retardataires, blocs, r);
        R0.append(points::ligne_IMPAIR_points(blocs.value(choisi), 0, r));
    } else {
        R0 += parties_en_ordre(retardataires, blocs, r);
    }
    points::numerote_tour(R0);

    // Later rounds are redrawn so the result holds as many rounds as were stored.
    return ligne_datac{R0} + calcul_des_autres_datac_parties(R0, int(tours.size()), blocs, r);
}

ligne_datac calcul_des_autres_datac_parties(const tour_datac &R0, int nbTours, const table_blocs &blocs,
                                            const points::ReglagesScore &r)
{
    QStringList A;
    QStringList B;
    for (const datac &ligne : R0) {
        A.append(champ_ou_vide(ligne, champ::numEqA).trimmed());
        // Bye lines record IMPAIR as side B, so the rotation below knows where the bye falls.
        B.append(est_IMPAIR(ligne) ? IMPAIR : champ_ou_vide(ligne, champ::numEqB).trimmed());
    }
    const int n = int(R0.size());
    ligne_datac tours;
    // Yields nbTours - 1 rounds, and none when round 0 is empty.
    for (int x = 1; x < nbTours && n > 0; ++x) {
        tour_datac normales;
        std::optional<datac> bye;
        // Round x pairs the side-A team of game (i + x) mod n with game i's side B, and the team
        // that rotates onto the IMPAIR slot gets the round's bye. Example with n = 3 and IMPAIR at
        // game 2: round 1 pairs A1 with B0 and A2 with B1, and A0 has the bye. Round n repeats
        // round 0's pairings.
        for (int i = 0; i < n; ++i) {
            const QString &a = A.at((i + x) % n);
            if (B.at(i) == IMPAIR) {
                bye = points::ligne_IMPAIR_points(blocs.value(a), x, r);
                continue;
            }
            QStringList deux{a, B.at(i)};
            Hasard::melange(deux);
            datac ligne = partie(blocs.value(deux.at(0)), blocs.value(deux.at(1)), r);
            ligne[champ::rA] = QString("");
            ligne[champ::rB] = QString("");
            normales.append(ligne);
        }
        tours.append(points::assemble_tour(normales, bye));
    }
    return tours;
}

Datac_parties_a_points::Datac_parties_a_points(const QString &, const QString &, int,
                                               const QList<QStringList> &list_APC, const QString &PATH_CONCOURS,
                                               const tot_datac &, const QList<QStringList> &list_formation)
    : m_list_APC(list_APC), m_list_APC_origine(list_APC), m_list_formation(list_formation), m_path(PATH_CONCOURS)
{
    // Only the shuffled copy feeds the draw; the registrations are written from
    // m_list_APC_origine.
    Hasard::melange(m_list_APC);
    const points::DefinitionPoints definition = points::lecture_definition(PATH_CONCOURS);
    m_ref_au_tirage = definition.ref_au_tirage;
    m_melees = definition.melees;
    m_reglages = points::lecture_reglages_score(definition.deroulement, true);
}

tot_datac Datac_parties_a_points::commandement()
{
    const GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite store(m_path);
    if (store.en_phase_elimination())
        throw CarreauError(QStringLiteral("Le concours continue en élimination directe : "
                                          "les retardataires ne peuvent plus y être ajoutés."));
    tot_datac tot = store.lecture_tous_les_datac();
    // Line A must hold at least one round, because round 0 is where the late teams are merged.
    if (tot.value(0).isEmpty())
        throw CarreauError(QStringLiteral("Aucun tirage n'est enregistré : les retardataires ne peuvent pas être ajoutés."));
    const ligne_datac fusion = fusionne_retardataires(tot.first(), m_list_APC, m_ref_au_tirage, m_reglages);

    // The registrations and the formation list are written inside the game
    // lines' transaction: if they fail, the stored draw is kept as it was.
    points::remplace_tours(store.fichier_de_ligne(0), fusion, [this] { enregistre_INSCRIPTIONS(); });
    // Only line A changes; the other lines are returned as read.
    tot[0] = fusion;
    return tot;
}

void Datac_parties_a_points::enregistre_INSCRIPTIONS() const
{
    // The formation list first: the registrations, once committed, are the
    // one write that cannot be taken back.
    enregistre_formation_melee_simple(m_path, m_list_formation);
    // A mêlée registers its late players one by one (its caller appends their
    // own lines); the late teams go to the registrations of chosen teams only.
    if (!m_melees) {
        QList<QStringList> lignes;
        for (const QStringList &ligne : m_list_APC_origine)
            lignes.append(ligne + QStringList(9, QString("")));
        GESTION_BD_SQLITE::Gestion_bd_sqlite inscriptions(cheminJoint(m_path, QStringLiteral("INSCRIPTIONS.sql")));
        inscriptions.creation_bd();
        inscriptions.ajout_lignes(lignes);
    }
}

} // namespace calcul_APC_datac_parties_a_points_SAUF_MT
