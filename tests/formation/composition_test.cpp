/*
 * Builds drawn mêlées in a temporary competition and checks that its three stores name the same
 * players. Each builder writes the competition definitions, registers players, builds teams whose
 * colour and club are copied from the registration lines, stores the team file and then draws or
 * computes the games. verifie_accord and verifie_accord_MT read the stores back: the players of
 * the team file must match the valid registrations, and every team must appear with its names in
 * the game lines of line A. lit captures all three stores so that a test can compare them before
 * and after a change.
 */
#include "composition_test.h"

#include "draw/Construction_datac_parties.h"
#include "draw/construit_datac.h"
#include "points/calcul_datac_parties_a_points.h"
#include "formation/MT/calcul_datac_MT.h"
#include "formation/fichiers_formation.h"
#include "formation/joueurs_melee.h"
#include "inscriptions_test.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/definitions_concours.h"
#include "stores/fichiers_datac.h"
#include "support/RacineTemporaire.h"

#include <QMap>
#include <gtest/gtest.h>

namespace composition_test {

namespace {

namespace dc = definitions_concours;

// Names go in fields 1 to 4, colours in fields 7 to 10 and clubs in fields 11 to 14, each matched
// by exact name against the registration lines; a name with no match keeps what
// nouvelle_lineFormation put there.
lineFormation equipe(int numero, const QStringList &noms, const QList<QStringList> &inscrits)
{
    lineFormation e = nouvelle_lineFormation(numero);
    for (int k = 0; k < noms.size(); ++k) {
        e[1 + k] = noms.at(k);
        for (const QStringList &l : inscrits)
            if (l.at(champ_inscription::joueur1) == noms.at(k)) {
                e[7 + k] = l.at(champ_inscription::fg_joueur);
                e[11 + k] = l.at(champ_inscription::club1);
            }
    }
    return e;
}

// Starts from the default definitions and overrides only the composition and the deroulement, then
// writes them to P.
void definit(const QString &P, const QString &deroulement)
{
    QCborMap d = dc::definitions_par_defaut();
    d[dc::cle::composition] = dc::MELEES;
    d[dc::cle::deroulement] = deroulement;
    dc::enregistre_definitions(P, d);
}

void inscrit(const QString &P, const QList<QStringList> &lignes)
{
    // The database is created before the lines are added.
    GESTION_BD_SQLITE::Gestion_bd_sqlite bd(P + "/INSCRIPTIONS.sql");
    bd.creation_bd();
    bd.ajout_lignes(lignes);
}

// name -> colour of the valid registration lines; a name twice fails.
QMap<QString, QString> inscrits_valides(const QString &P)
{
    // A duplicate name still records a failure, but the later line's colour overwrites the earlier
    // one in the map.
    QMap<QString, QString> noms;
    for (const QStringList &l : GESTION_BD_SQLITE::Gestion_bd_sqlite(P + "/INSCRIPTIONS.sql").lecture_totale()) {
        if (!est_inscription_valide(l))
            continue;
        const QString nom = l.at(champ_inscription::joueur1).trimmed();
        EXPECT_FALSE(noms.contains(nom)) << "inscrit deux fois : " << nom.toStdString();
        noms.insert(nom, l.at(champ_inscription::fg_joueur));
    }
    return noms;
}

void verifie_joueurs(const QString &P, const formation &equipes)
{
    // Reads the names from fields 1 to 4 and the colours from the matching fields 7 to 10, as
    // equipe writes them; blank slots are skipped.
    QMap<QString, QString> joueurs;
    for (const lineFormation &e : equipes)
        for (int c = 1; c <= 4; ++c)
            if (!e.value(c).trimmed().isEmpty())
                joueurs.insert(e.value(c).trimmed(), e.value(c + 6));
    // Map equality needs the same set of trimmed names and the same colour for each, so a player
    // missing on either side fails.
    EXPECT_EQ(inscrits_valides(P), joueurs);
}

// A negative seul_tour checks every round of the line; otherwise only that round is checked.
void verifie_parties(const formation &equipes, const ligne_datac &ligne, int seul_tour = -1)
{
    for (const lineFormation &e : equipes) {
        int vus = 0;
        for (int t = 0; t < ligne.size(); ++t) {
            if (seul_tour >= 0 && t != seul_tour)
                continue;
            for (const datac &g : ligne.at(t))
                for (int d : {0, int(champ::B)}) {
                    // A side belongs to a team when its trimmed team number equals the team's
                    // field 0.
                    if (g.at(champ::numEqA + d).trimmed() != e.at(0))
                        continue;
                    ++vus;
                    // Splits the comma-separated names text and drops blank pieces before
                    // comparing it with the team's names.
                    QStringList noms;
                    for (const QString &n : g.at(champ::noms1a4A + d).split(','))
                        if (!n.trimmed().isEmpty())
                            noms.append(n.trimmed());
                    EXPECT_EQ(noms, noms_de_lineFormation(e)) << "équipe " << e.at(0).toStdString() << " tour " << t;
                    EXPECT_EQ(g.at(champ::nom1A + d).trimmed(), noms_de_lineFormation(e).value(0));
                }
        }
        // Each team must play at least one game in the rounds checked.
        EXPECT_GT(vus, 0) << "équipe " << e.at(0).toStdString() << " sans partie";
    }
}

} // namespace

namespace {

// The players and teams shared by both kinds of simple mêlée.
formation equipes_melee(const QString &P, const QString &deroulement)
{
    definit(P, deroulement);
    // Index 4 is J5 and index 7 is J8, so exactly one woman and one shooter change colour.
    QList<QStringList> inscrits = inscriptions(20);
    inscrits[4][champ_inscription::fg_joueur] = couleur_joueur::FEMME;
    inscrits[7][champ_inscription::fg_joueur] = couleur_joueur::TIREUR;
    inscrit(P, inscrits);
    formation equipes;
    // t = 0 gives J1, J2, J3 and t = 5 gives J16, J17, J18, so the six triplettes use J1 to J18.
    for (int t = 0; t < 6; ++t)
        equipes.append(equipe(t + 1, {QStringLiteral("J%1").arg(3 * t + 1), QStringLiteral("J%1").arg(3 * t + 2),
                                      QStringLiteral("J%1").arg(3 * t + 3)},
                              inscrits));
    // Team 7 takes the two remaining players, so all 20 registered players are placed.
    equipes.append(equipe(7, {"J19", "J20"}, inscrits));
    // The team file is stored before any draw reads it.
    enregistre_formation_melee_simple(P, equipes);
    return equipes;
}

} // namespace

formation melee_tiree(const QString &P)
{
    const formation equipes = equipes_melee(P, dc::NEANT);
    // Draws 7 teams without pools, case 1, from the teams just stored.
    Construction_datac_parties tirage(P, QString(), famille::SANS_poule, 1, construit_datac(famille::SANS_poule, 7, 1),
                                      equipes);
    tirage.commandement();
    return equipes;
}

formation melee_a_points_tiree(const QString &P)
{
    const formation equipes = equipes_melee(P, QStringLiteral("Parties en X points atteints"));
    // Computes and stores the games of the points mêlée from the same teams.
    calcul_datac_parties_a_points::calcul(equipes, P);
    return equipes;
}

formations_MT melee_tournante_tiree(const QString &P)
{
    definit(P, QStringLiteral("Mêlées tournantes"));
    QList<QStringList> inscrits;
    for (int i = 1; i <= 14; ++i)
        inscrits.append(inscription(i, QStringLiteral("M%1").arg(i)));
    inscrit(P, inscrits);
    formations_MT tours;
    for (int k = 0; k < 3; ++k) {
        formation tour;
        // Each round deals the players from a different start.
        for (int t = 0; t < 5; ++t) {
            QStringList noms;
            for (int j = 0; j < (t < 4 ? 3 : 2); ++j)
                noms.append(QStringLiteral("M%1").arg((3 * t + j + 5 * k) % 14 + 1));
            tour.append(equipe(t + 1, noms, inscrits));
        }
        tours.append(tour);
    }
    enregistre_formation_melees_MT(P, tours);
    // Game lines are computed from all three rounds together and then stored as line A.
    const ligne_datac parties = calcul_datac_MT::calcul_datac_parties(tours, true);
    GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(P).enregistre_tous_les_datac(parties);
    return tours;
}

void verifie_accord(const QString &P)
{
    const formation equipes = lecture_formation_melee_simple(P);
    verifie_joueurs(P, equipes);
    // Only line A, index 0, is compared with the teams.
    verifie_parties(equipes, fichiers_datac::lecture_lettres(P).at(0));
}

void verifie_accord_MT(const QString &P)
{
    const formations_MT tours = lecture_formation_melees_MT(P);
    // Stops the check before tours.first() could be read on an empty list.
    ASSERT_FALSE(tours.isEmpty());
    // Only round 1 is compared with the registrations, because every round places the same
    // players.
    verifie_joueurs(P, tours.first());
    const ligne_datac ligne = fichiers_datac::lecture_lettres(P).at(0);
    // Line A must hold one round per stored round, so that round k can be checked against
    // tours.at(k).
    ASSERT_EQ(ligne.size(), tours.size());
    for (int k = 0; k < tours.size(); ++k)
        verifie_parties(tours.at(k), ligne, k);
}

Stores lit(const QString &P, bool tournante)
{
    // The team file is read as raw bytes from the rotating or the simple path; the registration
    // and game stores are read in full.
    return {contenuFichier(tournante ? chemin_formation_melees_MT(P) : chemin_formation_melee_simple(P)),
            GESTION_BD_SQLITE::Gestion_bd_sqlite(P + "/INSCRIPTIONS.sql").lecture_totale(),
            fichiers_datac::lecture_lettres(P)};
}

} // namespace composition_test
