/*
 * Turns a mêlée's registrations into stored teams. tirage_melee_simple_suite checks the chosen
 * preference against the valid lines, draws the teams not forced and numbers them.
 * enregistre_tirage_melee_simple then writes those teams with the formation name. After a stored
 * formation, equipes_apres_coup shares late registrations between free places and new teams, and
 * equipes_apres_coup_points does the same, dealing by type. enregistre_melee_tournante stores
 * rotating mêlées with their games, and controle_formation and rapport_tirage report misplaced or
 * unplaced names.
 */
#include "registrations/suite_melees.h"

#include "common/Erreur.h"
#include "common/Hasard.h"
#include "formation/MT/calcul_datac_MT.h"
#include "formation/calcul_list_APC_pour_melees.h"
#include "formation/creation_PDF_FORMATION_SIMPLE.h"
#include "formation/etat_formation.h"
#include "formation/fichiers_formation.h"
#include "formation/joueurs_melee.h"
#include "registrations/forcage_melees.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/definitions_concours.h"

#include <QCborArray>
#include <QHash>

namespace suite_melees {

namespace {

// Slot 11 of a player's record in dico_joueurs: the club.
QString club_du_dico(const QCborMap &dico_joueurs, const QString &nom)
{
    const QCborArray record = dico_joueurs.value(nom).toArray();
    // A name missing from the dictionary gives an empty array, so an empty club. A record of fewer
    // than 12 slots also gives an empty club.
    return record.size() > 11 ? record.at(11).toString() : QString();
}

} // namespace

TirageMeleeSimple tirage_melee_simple_suite(int cas, const QCborArray &formule, const QString &equilibrage,
                                            const QList<QStringList> &listT, const formation &forcees,
                                            const QCborMap &dico_joueurs, const PairesIncompatibles &paires)
{
    TirageMeleeSimple t;
    t.comptes = choix_melees::comptes_formule(cas, formule);
    // A case with no first size, or with fewer teams than the minimum, means no proposal was
    // clicked.
    if (choix_melees::taille_premiere(cas) == 0 || t.comptes.total() < choix_melees::NB_EQUIPES_MINI)
        throw CarreauError(QStringLiteral("Aucune préférence n'est choisie : cliquer une proposition du tableau des Mêlées."));
    // Neutral players are those without a type colour.
    QList<QStringList> lignes = listT;
    // The copy gets the neutral colour only where its colour cell is empty and exists; listT
    // itself is untouched.
    for (QStringList &l : lignes)
        if (l.value(champ_inscription::fg_joueur).isEmpty() && l.size() > champ_inscription::fg_joueur)
            l[champ_inscription::fg_joueur] = couleur_joueur::NEUTRE;
    const QList<QStringList> valides = expurge_les_inscriptions_non_valides(lignes);
    // The preference must seat exactly the valid players. For example, 3 quadrettes, 2 triplettes
    // and 1 doublette give 12 + 6 + 2 = 20 places, so it is refused for 19 or 21 registrations.
    const int places = 4 * t.comptes.nbQ + 3 * t.comptes.nbT + 2 * t.comptes.nbD;
    if (places != valides.size())
        throw CarreauError(QStringLiteral("La préférence choisie forme %1 places pour %2 joueurs inscrits : "
                                          "cliquer de nouveau une proposition du tableau des Mêlées.")
                               .arg(places)
                               .arg(valides.size()));
    // Forced teams keep their players. Only the counts they leave and the lines outside them go to
    // the draw.
    const choix_melees::Comptes reste = forcage_melees::comptes_restants(t.comptes, forcees);
    const QList<QStringList> a_tirer = forcage_melees::inscriptions_sans_forces(valides, forcees);

    ResultatFormationMelee r = tirage_melee_simple(a_tirer, reste.nbQ, reste.nbT, reste.nbD,
                                                   type_melees_depuis_texte(choix_melees::type_melees(equilibrage)),
                                                   paires);
    t.paires_ensemble = r.paires_ensemble;
    t.non_places = r.non_places;
    t.nb_forcees = int(forcees.size());

    formation equipes;
    for (const lineFormation &tiree : r.equipes) {
        // Each drawn team is copied into a fresh line from nouvelle_lineFormation(0). Empty fields
        // are skipped, so the fresh line's values stay there.
        lineFormation e = nouvelle_lineFormation(0);
        for (int f = 1; f < champ_formation::NB_CHAMPS && f < tiree.size(); ++f)
            if (!tiree.at(f).isEmpty())
                e[f] = tiree.at(f);
        equipes.append(e);
    }
    // Forced teams are shuffled in with the drawn ones; without forced teams, the draw's order is
    // kept.
    if (!forcees.isEmpty()) {
        equipes += forcees;
        Hasard::melange(equipes);
        // The pairs of forced teams are the organizer's own choice.
    }
    // Numbers run from 1 in the final order. A player with an empty club cell takes slot 11 of his
    // dictionary record.
    for (int i = 0; i < equipes.size(); ++i) {
        lineFormation &e = equipes[i];
        e[champ_formation::numero] = QString::number(i + 1);
        for (int p = 0; p < champ_formation::NB_NOMS; ++p) {
            const QString nom = e.at(champ_formation::nom1 + p);
            if (!nom.isEmpty() && e.at(champ_formation::club1 + p).isEmpty())
                e[champ_formation::club1 + p] = club_du_dico(dico_joueurs, nom);
        }
    }
    t.equipes = equipes;
    t.formation_definie = choix_melees::formation_du_cas(cas, t.comptes);
    return t;
}

void enregistre_tirage_melee_simple(const QString &path_concours, QCborMap &definitions, const TirageMeleeSimple &t)
{
    // The caller's map changes only after both writes succeed; a throw from either leaves it as it
    // was.
    QCborMap d = definitions;
    d[definitions_concours::cle::formation] = t.formation_definie;
    // The teams first: a failed write of either leaves the definitions as
    // they were, never naming a formation whose teams are not stored.
    enregistre_formation_melee_simple(path_concours, t.equipes);
    definitions_concours::enregistre_definitions(path_concours, d);
    definitions = d;
}

choix_melees::Comptes comptes_par_taille(const formation &equipes)
{
    // Each team counts under its highest filled name slot among 4, 3 and 2. Names in slots 1 to 3
    // make a triplette, and a team with only slot 1 filled counts in none.
    choix_melees::Comptes c;
    for (const lineFormation &e : equipes) {
        if (!e.value(4).trimmed().isEmpty())
            ++c.nbQ;
        else if (!e.value(3).trimmed().isEmpty())
            ++c.nbT;
        else if (!e.value(2).trimmed().isEmpty())
            ++c.nbD;
    }
    return c;
}

int equipes_incompletes(const formation &equipes)
{
    // A team counts once if any of its first taille name slots is blank. With quadrettes, a team
    // of three names is incomplete.
    const choix_melees::Comptes c = comptes_par_taille(equipes);
    const int taille = etat_formation::taille_equipe(c.nbQ, c.nbT, c.nbD, QString());
    int n = 0;
    for (const lineFormation &e : equipes)
        for (int p = 1; p <= taille && p <= champ_formation::NB_NOMS; ++p)
            if (e.value(p).trimmed().isEmpty()) {
                ++n;
                break;
            }
    return n;
}

namespace {

formation lecture_stockees(const QString &path_concours)
{
    const formation stockees = lecture_formation_melee_simple(path_concours);
    if (stockees.isEmpty())
        throw CarreauError(QStringLiteral("La formation des équipes n'est pas enregistrée : "
                                          "les retardataires ne peuvent pas y être ajoutés."));
    return stockees;
}

void refuse_sans_taille(int taille)
{
    if (taille < 1)
        throw CarreauError(QStringLiteral("La préférence choisie avant le tirage n'est pas enregistrée : "
                                          "les retardataires ne peuvent pas former d'équipes."));
}

// The valid late lines, shuffled, split by the plan: those for the free
// places, then those of the new teams. Without a plan, whole teams of
// `taille` and the players left over reported as not placed.
choix_melees::PlanTardifs partage_tardifs(EquipesApresCoup &a, const formation &stockees,
                                          const QList<QStringList> &lignes_tardives, int taille,
                                          int taille_seconde, QList<QStringList> &pour_nouvelles)
{
    QList<QStringList> tardives;
    for (const QStringList &l : lignes_tardives)
        if (est_inscription_valide(l))
            tardives.append(l);
    Hasard::melange(tardives);
    choix_melees::PlanTardifs plan =
        choix_melees::plan_tardifs(int(tardives.size()), equipes_incompletes(stockees), taille, taille_seconde);
    // For example, 11 valid players and taille 4 without a workable plan give 2 teams of 4. The
    // last 3 shuffled players are reported as not placed.
    if (!plan.possible) {
        // Whole teams as far as they go; the others are reported.
        const int n = int(tardives.size()) / taille;
        plan.tailles_nouvelles = QList<int>(n, taille);
        a.non_places = tardives.mid(n * taille);
        pour_nouvelles = tardives.mid(0, n * taille);
        return plan;
    }
    // The first plan.places shuffled players fill the free places, and the rest form new teams.
    a.a_placer = tardives.mid(0, plan.places);
    pour_nouvelles = tardives.mid(plan.places);
    return plan;
}

} // namespace

EquipesApresCoup equipes_apres_coup(const QString &path_concours, QCborMap &definitions,
                                    const QList<QStringList> &lignes_tardives, int modulo, int taille_seconde)
{
    EquipesApresCoup a;
    const formation stockees = lecture_stockees(path_concours);
    refuse_sans_taille(modulo);
    a.comptes = comptes_par_taille(stockees);
    // The formation is named after the largest team size stored. It is written to the definitions
    // before the late players are shared.
    a.formation_definie = a.comptes.nbQ   ? QStringLiteral("Quadrettes")
                          : a.comptes.nbT ? QStringLiteral("Triplettes")
                          : a.comptes.nbD ? QStringLiteral("Doublettes")
                                          : QStringLiteral("Tête à tête");
    definitions[definitions_concours::cle::formation] = a.formation_definie;
    definitions_concours::enregistre_definitions(path_concours, definitions);

    QList<QStringList> tardives;
    const choix_melees::PlanTardifs plan = partage_tardifs(a, stockees, lignes_tardives, modulo, taille_seconde, tardives);
    a.formation_complete = stockees;
    int premier = 0;
    // New teams take consecutive runs of the shuffled players and are numbered after the stored
    // teams. Players in a_placer are not put into stored teams here.
    for (const int taille : plan.tailles_nouvelles) {
        lineFormation e = nouvelle_lineFormation(int(stockees.size() + a.nouvelles.size()) + 1);
        for (int i = 0; i < taille; ++i) {
            const QStringList &l = tardives.at(premier + i);
            e[champ_formation::nom1 + i] = l.value(champ_inscription::joueur1).trimmed();
            e[champ_formation::couleur1 + i] = l.value(champ_inscription::fg_joueur);
            e[champ_formation::club1 + i] = l.value(champ_inscription::club1);
        }
        premier += taille;
        a.nouvelles.append(e);
    }
    a.formation_complete += a.nouvelles;
    return a;
}

EquipesApresCoup equipes_apres_coup_points(const QString &path_concours, const QString &equilibrage,
                                           const QList<QStringList> &lignes_tardives, int nb_noms, int taille_seconde)
{
    EquipesApresCoup a;
    // Here the size is checked before the stored formation is read, and the definitions are not
    // written.
    refuse_sans_taille(nb_noms);
    const formation stockees = lecture_stockees(path_concours);
    a.comptes = comptes_par_taille(stockees);
    QList<QStringList> tardives;
    const choix_melees::PlanTardifs plan = partage_tardifs(a, stockees, lignes_tardives, nb_noms, taille_seconde, tardives);
    // Players of the same team size are dealt together by type.
    int premier = 0;
    // Consecutive equal sizes form one group dealt together. Sizes 3, 3, 2 give a group of 6
    // players for triplettes, then 2 players for a doublette.
    for (int debut = 0; debut < plan.tailles_nouvelles.size();) {
        const int taille = plan.tailles_nouvelles.at(debut);
        int fin = debut;
        while (fin < plan.tailles_nouvelles.size() && plan.tailles_nouvelles.at(fin) == taille)
            ++fin;
        const int nb_joueurs = (fin - debut) * taille;
        QList<QStringList> groupe = tardives.mid(premier, nb_joueurs);
        const RepartitionAPC r = Calcul_list_APC_pour_melees(equilibrage, taille, groupe).recompose_list_APC_pour_melees();
        a.non_places += r.non_places;
        // The dealing returns one column per position, each holding one player per team. The first
        // column's length is therefore the number of teams made.
        const int k = r.joueurs.isEmpty() ? 0 : int(r.joueurs.first().size());
        for (int t = 0; t < k; ++t) {
            lineFormation e = nouvelle_lineFormation(0);
            for (int c = 0; c < taille && c < r.joueurs.size(); ++c) {
                const QStringList &joueur = r.joueurs.at(c).at(t);
                // The dealing marks the type before the name; the type stays in the colour only.
                QString nom = joueur.value(champ_inscription::joueur1).trimmed();
                while (!nom.isEmpty() && couleur_joueur::est_prefixe(nom.front()))
                    nom.remove(0, 1);
                e[champ_formation::nom1 + c] = nom;
                e[champ_formation::couleur1 + c] = joueur.value(champ_inscription::fg_joueur);
                e[champ_formation::club1 + c] = joueur.value(champ_inscription::club1);
            }
            a.nouvelles.append(e);
        }
        premier += nb_joueurs;
        debut = fin;
    }
    // New teams are shuffled across sizes, then numbered after the stored teams.
    Hasard::melange(a.nouvelles);
    for (int t = 0; t < a.nouvelles.size(); ++t)
        a.nouvelles[t][champ_formation::numero] = QString::number(stockees.size() + t + 1);
    a.formation_complete = stockees + a.nouvelles;
    return a;
}

MeleeTournante enregistre_melee_tournante(const QString &path_concours, const formations_MT &tours)
{
    // An empty list of rounds, or a first round without teams, means no proposal was clicked.
    if (tours.isEmpty() || tours.first().isEmpty())
        throw CarreauError(QStringLiteral("Aucune équipe n'est formée : cliquer une proposition du tableau des "
                                          "Mêlées tournantes."));
    enregistre_formation_melees_MT(path_concours, tours);
    // The formations are written first, then the games are computed from them and all their data
    // stored. A failure in any of these steps throws.
    const ResultatPartiesMT r = Parties_MT(tours, path_concours).commandement();
    GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(path_concours).enregistre_tous_les_datac(r.parties);
    MeleeTournante m;
    m.parties = r.parties;
    m.formations = r.formations;
    // Written before the games window records its stage: a crash before
    // then reopens the registrations, whose SUITE draws and writes them again.
    try {
        const choix_melees::Comptes c = comptes_par_taille(r.formations.value(0));
        const QString taille = definitions_concours::texte(definitions_concours::lecture_definitions(path_concours),
                                                           definitions_concours::cle::formation);
        // The column count is the first round's name columns less one. A failure here lands in
        // avis_pdf and does not undo what was stored.
        creation_PDF_FORMATION_SIMPLE::ecrit_pdfs_formations_MT(
            path_concours, r.formations, etat_formation::nb_colonnes_nom(c.nbQ, c.nbT, c.nbD, taille) - 1);
    } catch (const CarreauError &e) {
        m.avis_pdf = e.message();
    }
    QStringList titres;
    // The titles run from Tour n° 1 to Tour n° 16, and the same list is used three times.
    for (int k = 1; k <= 16; ++k)
        titres.append(QStringLiteral("Tour n° %1").arg(k));
    m.titres = {titres, titres, titres};
    return m;
}

Controle controle_formation(const QList<QStringList> &listT, const formation &equipes)
{
    // Each name is counted over all teams, and names are compared exactly.
    QHash<QString, int> places;
    for (const lineFormation &e : equipes)
        for (const QString &n : noms_de_lineFormation(e))
            ++places[n];
    Controle c;
    // Only valid registrations are checked. A name placed nowhere is absent, and one placed more
    // than once is listed once as a double. Team names that no registration holds are not
    // reported.
    for (const QStringList &l : expurge_les_inscriptions_non_valides(listT)) {
        const QString nom = l.value(champ_inscription::joueur1).trimmed();
        const int n = places.value(nom);
        if (n == 0)
            c.absents.append(nom);
        else if (n > 1 && !c.doubles.contains(nom))
            c.doubles.append(nom);
    }
    return c;
}

QString rapport_tirage(const QList<PaireEnsemble> &paires, const QList<QStringList> &non_places)
{
    // One line is written per incompatible pair, then one line of unplaced names joined by commas.
    // The result is empty when there is neither.
    QStringList lignes;
    for (const PaireEnsemble &p : paires)
        lignes.append(QStringLiteral("Joueurs incompatibles dans l'équipe n° %1 : %2 et %3")
                          .arg(p.equipe, p.nom1, p.nom2));
    if (!non_places.isEmpty()) {
        QStringList noms;
        for (const QStringList &l : non_places)
            noms.append(l.value(champ_inscription::joueur1).trimmed());
        lignes.append(QStringLiteral("Joueurs placés dans aucune équipe : ") + noms.join(QStringLiteral(", ")));
    }
    return lignes.join(QLatin1Char('\n'));
}

} // namespace suite_melees
