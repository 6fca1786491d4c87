/*
 * Turns the ranking after the points rounds into up to three elimination brackets: the first nbA
 * ranked teams form A, the next nbB form B, then C. For each bracket, commandement pairs the teams
 * while avoiding meetings and byes of the last points round, builds the empty rounds, computes the
 * entry slots and bags, places the teams and draws lanes. Bracket A continues line A after round
 * tour_max, while B and C are lines of their own from round 0. The steps pass their results
 * through members, so they rely on commandement's order.
 */
#include "elimination/Mise_a_jour_datac.h"

#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "draw/fichiers_du_tirage.h"
#include "games/fichiers_parties.h"

#include <QCborArray>
#include <QMap>
#include <algorithm>

namespace fe = fichiers_elimination;

namespace {

constexpr int NB_BRACKETS = 3;
// The bye stands for this team number among the pairs met.
constexpr int NUM_IMPAIR = 11111;
// Titles run at least up to "Tour n° 15", as the points draws write them.
constexpr int NB_TITRES_MIN = 15;
const int CHAMPS_EQUIPE[] = {champ::numEqA, champ::nom1A, champ::noms1a4A, champ::ref_au_tirageA};

QChar lettre(int b) { return QChar(u'A' + b); }

// " 12 " gives 12; an empty or non-numeric text gives none, which the callers skip.
std::optional<int> numero(const QString &texte)
{
    bool ok = false;
    const int n = texte.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Ordered, so 8 against 3 and 3 against 8 make one key.
QPair<int, int> paire(int x, int y) { return {std::min(x, y), std::max(x, y)}; }

// A round [game lines, games] has a bye when the two differ; verifie_choix allows only equal, or
// one more line.
bool a_un_exempt(const QPair<int, int> &tour) { return tour.first != tour.second; }

// Slots `de` to `a` - 1 of round `tour` of line b.
QList<route> places(int de, int a, int b, int tour)
{
    QList<route> l;
    for (int s = de; s < a; ++s)
        l.append({s, b, tour});
    return l;
}

void copie_equipe(const datac &source, int cote_source, datac &cible, int cote_cible)
{
    for (int f : CHAMPS_EQUIPE)
        cible[f + cote_cible] = source.at(f + cote_source);
}

} // namespace

Mise_a_jour_datac::Mise_a_jour_datac(int tour_max, const tot_datac &list_datac_parties,
                                     const QList<std::optional<int>> &list_i_cadrage,
                                     const QList<std::optional<int>> &list_nbA_nbB_nbC,
                                     const QList<nb_nb> &tot_list_nb_nb, const QList<int> &list_Eq_affichees,
                                     const QString &path_concours)
    : m_tour_max(tour_max), m_list_datac_parties(list_datac_parties), m_list_i_cadrage(list_i_cadrage),
      m_list_nbA_nbB_nbC(list_nbA_nbB_nbC), m_tot_list_nb_nb(tot_list_nb_nb), m_list_Eq_affichees(list_Eq_affichees),
      m_path_concours(path_concours)
{
    // Absent brackets read as none, and entries past the third are dropped, so at(b) holds for b
    // below 3.
    m_list_i_cadrage.resize(NB_BRACKETS);
    m_list_nbA_nbB_nbC.resize(NB_BRACKETS);
}

// Bracket A's round x is stored at tour_max + x, after line A's points rounds; B and C start at 0.
int Mise_a_jour_datac::alfa(int b) const { return b == 0 ? m_tour_max : 0; }

const Mise_a_jour_datac::nb_nb &Mise_a_jour_datac::tours_de(int b) const { return m_tot_list_nb_nb.at(b); }

void Mise_a_jour_datac::verifie_choix() const
{
    const auto refuse = [](const QString &pourquoi) {
        return CarreauError(QStringLiteral("La suite en élimination directe ne peut pas être construite : %1").arg(pourquoi));
    };
    const ligne_datac A = m_list_datac_parties.value(0);
    if (m_tour_max < 1 || m_tour_max > A.size() || A.at(m_tour_max - 1).isEmpty())
        throw refuse(QStringLiteral("le tour %1 n'a pas de parties.").arg(m_tour_max));
    for (const datac &p : A.at(m_tour_max - 1))
        if (p.size() < champ::NB_POINTS)
            throw refuse(QStringLiteral("une partie du tour %1 est incomplète.").arg(m_tour_max));
    if (!m_list_nbA_nbB_nbC.at(0))
        throw refuse(QStringLiteral("choisissez d'abord le tableau A."));
    int nb_choisis = 0, total = 0;
    for (int b = 0; b < NB_BRACKETS; ++b) {
        const std::optional<int> n = m_list_nbA_nbB_nbC.at(b);
        if (!n)
            continue;
        // A gap shows at the next chosen bracket: with B absent and C chosen, nb_choisis is still
        // 1 when b is 2.
        if (nb_choisis != b)
            throw refuse(QStringLiteral("le tableau %1 est choisi sans le tableau %2.").arg(lettre(b), lettre(b - 1)));
        if (*n < 2)
            throw refuse(QStringLiteral("le tableau %1 a moins de deux équipes.").arg(lettre(b)));
        ++nb_choisis;
        total += *n;
    }
    if (m_tot_list_nb_nb.size() != nb_choisis)
        throw refuse(QStringLiteral("les tours des tableaux ne correspondent pas aux tableaux choisis."));
    if (total > m_list_Eq_affichees.size())
        throw refuse(QStringLiteral("les tableaux comptent plus d'équipes que le classement."));
    const QList<int> retenues = m_list_Eq_affichees.mid(0, total);
    if (QSet<int>(retenues.cbegin(), retenues.cend()).size() != total)
        throw refuse(QStringLiteral("une équipe figure deux fois dans le classement."));
    for (int b = 0; b < nb_choisis; ++b) {
        const nb_nb &R = tours_de(b);
        // Each round needs at least one game and at most one bye, and the list must end in the
        // final (1, 1); a 5-team bracket passes with (3, 2), (2, 1), (1, 1).
        bool ok = !R.isEmpty() && R.last() == QPair<int, int>(1, 1);
        for (const auto &[a, bb] : R)
            ok = ok && bb >= 1 && (a == bb || a == bb + 1);
        const std::optional<int> c = m_list_i_cadrage.at(b);
        ok = ok && (!c || (*c >= 0 && *c + 1 < R.size()));
        if (!ok)
            throw refuse(QStringLiteral("les tours du tableau %1 sont incohérents.").arg(lettre(b)));
    }
}

// Only the last points round is read. Games without a number on side A are skipped; a pair is kept
// only when its side A team is ranked, and a bye counts as meeting NUM_IMPAIR.
void Mise_a_jour_datac::determine_deja_rencontre_et_deja_eu_IMPAIR()
{
    m_deja_rencontre.clear();
    m_deja_eu_IMPAIR.clear();
    for (const datac &p : m_list_datac_parties.at(0).at(m_tour_max - 1)) {
        const std::optional<int> a = numero(p.at(champ::numEqA));
        if (!a)
            continue;
        std::optional<int> b = numero(p.at(champ::numEqB));
        if (est_IMPAIR(p)) {
            b = NUM_IMPAIR;
            m_deja_eu_IMPAIR.append(*a);
        }
        if (b && m_list_Eq_affichees.contains(*a))
            m_deja_rencontre.insert(paire(*a, *b));
    }
}

// [7, 3, 9, 1, 4] with nbA 3 and nbB 2 gives A [7, 3, 9], B [1, 4] and C empty.
void Mise_a_jour_datac::recupere_list_Eq_A_B_C()
{
    m_equipes.clear();
    int debut = 0;
    for (int b = 0; b < NB_BRACKETS; ++b) {
        const int n = m_list_nbA_nbB_nbC.at(b).value_or(0);
        m_equipes.append(m_list_Eq_affichees.mid(debut, n));
        debut += n;
    }
}

Mise_a_jour_datac::Appariement Mise_a_jour_datac::calcul_couples_compatibles(QList<int> equipes) const
{
    Appariement r;
    Hasard::melange(equipes);
    // With an odd count, the bye goes to the first team in shuffled order that had none in the
    // last points round, or to a random team if every one had one.
    if (equipes.size() % 2 == 1) {
        const auto libre = std::find_if(equipes.cbegin(), equipes.cend(),
                                        [this](int e) { return !m_deja_eu_IMPAIR.contains(e); });
        r.exempt = libre != equipes.cend() ? *libre : Hasard::choix(equipes);
        equipes.removeOne(*r.exempt);
    }
    const int m = int(equipes.size()) / 2;
    // The last try of each count of pairs already met; the first try without
    // any ends the search.
    QMap<int, QList<QPair<int, int>>> essais;
    // Position i is paired with i + m: with 8 teams, m is 4, allowing at most 101 tries. With no
    // team, one empty try ends the loop.
    for (int essai = 0; essai < 25 * m + 1; ++essai) {
        Hasard::melange(equipes);
        QList<QPair<int, int>> couples;
        int deja = 0;
        for (int i = 0; i < m; ++i) {
            couples.append(paire(equipes.at(i), equipes.at(i + m)));
            if (m_deja_rencontre.contains(couples.last()))
                ++deja;
        }
        // Inserting replaces the earlier try with the same count, and first() is the lowest count,
        // so the result is the last try among those with the fewest pairs met.
        essais.insert(deja, couples);
        if (deja == 0)
            break;
    }
    if (!essais.isEmpty())
        r.couples = essais.first();
    // paire puts the lower number first; the random swap keeps side A from always going to it.
    for (QPair<int, int> &c : r.couples)
        if (Hasard::indiceOrdinaire(2) == 1)
            std::swap(c.first, c.second);
    return r;
}

// Lanes run on from m_num_premier_jeu, (n + 1) / 2 per bracket, stopping at the first absent
// bracket: from 1, five teams in A take 1 to 3 and four in B take 4 and 5.
void Mise_a_jour_datac::calcul_list_saquet_jeux_ABC()
{
    m_jeux_max.clear();
    int jeu = m_num_premier_jeu;
    for (int b = 0; b < NB_BRACKETS; ++b) {
        const std::optional<int> n = m_list_nbA_nbB_nbC.at(b);
        if (!n)
            break;
        QList<int> jeux;
        for (int i = 0; i < (*n + 1) / 2; ++i)
            jeux.append(jeu++);
        m_jeux_max.append(jeux);
    }
}

// Only the bye's winner route is written here; the open slots of the other winners live in the
// bags of calcul_list_tup_avant_et_cote_elimin.
ligne_datac Mise_a_jour_datac::calcul_list_datac_vide(int b) const
{
    const nb_nb &R = tours_de(b);
    ligne_datac tours;
    for (int x = 0; x < R.size(); ++x) {
        tour_datac tour;
        for (int y = 0; y < R.at(x).first; ++y) {
            datac p = nouveau_datac(champ::NB_POINTS);
            p[champ::ordre] = QString::number(y);
            tour.append(p);
        }
        if (a_un_exempt(R.at(x))) {
            datac &bye = tour.last();
            met_IMPAIR(bye);
            bye[champ::jeu] = fe::JEU_IMPAIR_ELIMINATION;
            // Its winner goes to side A of the next round's first game.
            bye[champ::pionG] = QStringLiteral("0");
            bye[champ::y_G] = QString::number(b);
            bye[champ::x_G] = QString::number(alfa(b) + x + 1);
        }
        tours.append(tour);
    }
    return tours;
}

// Example (3, 2), (2, 1), (1, 1) without cadrage: the entries are slots 0 to 4 of the first round;
// bag 0 holds slots 1 and 2 of round 1, and bag 1 holds slot 1 of the final, slot 0 going to each
// bye team.
Mise_a_jour_datac::Emplacements Mise_a_jour_datac::calcul_list_tup_avant_et_cote_elimin(int b) const
{
    const nb_nb &R = tours_de(b);
    const int a0 = alfa(b);
    Emplacements e;
    for (int x = 0; x + 1 < R.size(); ++x)
        e.saquets.append(places(a_un_exempt(R.at(x)) ? 1 : 0, R.at(x).first, b, a0 + x + 1));
    e.entrees = places(0, R.first().first + R.first().second, b, a0);
    if (const std::optional<int> c = m_list_i_cadrage.at(b)) {
        // C teams play the cadrage of round c; those that skip it wait in
        // the slots C/2 to P - 1 of the round after it.
        const int C = 2 * R.at(*c).first;
        const int P = 2 * R.at(*c + 1).first;
        const QList<route> dispenses = places(C / 2, P, b, a0 + *c + 1);
        // Example: 6 teams, (2, 2) as cadrage at round 0, then (2, 2): C and P are 4, the entries
        // are slots 0 to 3 of round 0 plus slots 2 and 3 of round 1, and bag 0 holds slots 0 and 1
        // of round 1.
        if (*c == 0) {
            e.entrees = places(0, C, b, a0) + dispenses;
        } else {
            // For a later cadrage, round c - 1's winners draw the cadrage slots (less slot 0 after
            // a bye) together with the exempt slots.
            e.saquets[*c - 1] = places(a_un_exempt(R.at(*c - 1)) ? 1 : 0, C, b, a0 + *c) + dispenses;
        }
        e.saquets[*c] = places(0, C / 2, b, a0 + *c + 1);
    }
    // The entries must match the bracket size, and every slot must name an existing game of the
    // bracket's rounds.
    const int n = m_list_nbA_nbB_nbC.at(b).value_or(0);
    bool ok = e.entrees.size() == n;
    for (const QList<route> &sac : QList<QList<route>>{e.entrees} + e.saquets)
        for (const route &r : sac)
            ok = ok && r.pion >= 0 && r.tour - a0 < R.size() && r.pion / 2 < R.at(r.tour - a0).first;
    if (!ok)
        throw CarreauError(QStringLiteral("La suite en élimination directe ne peut pas être construite : "
                                          "les tours du tableau %1 ne conviennent pas à ses %2 équipes.")
                               .arg(lettre(b))
                               .arg(n));
    return e;
}

void Mise_a_jour_datac::integre_tot_list_datac_avec_tot_list_datac_VIDE(int b, const ligne_datac &vide,
                                                                       const Appariement &appariement,
                                                                       const Emplacements &emplacements)
{
    // Bracket A keeps line A's first tour_max rounds before its own, so the absolute round indexes
    // of the routes land on the right round.
    m_lignes[b] = b == 0 ? m_list_datac_parties.at(0).mid(0, m_tour_max) + vide : vide;

    QList<route> entrees = emplacements.entrees;
    QMap<int, route> place_de;
    // The exempt takes the last entry slot; without a cadrage at round 0 this is side A of the bye
    // line (slot 4 for 5 teams).
    if (appariement.exempt)
        place_de.insert(*appariement.exempt, entrees.takeLast());
    // Pair k takes entries 2k and 2k + 1, both sides of one game when round 0 has no cadrage.
    for (int k = 0; k < appariement.couples.size() && 2 * k + 1 < entrees.size(); ++k) {
        place_de.insert(appariement.couples.at(k).first, entrees.at(2 * k));
        place_de.insert(appariement.couples.at(k).second, entrees.at(2 * k + 1));
    }

    // Each team enters from its game of the last points round, which records
    // its entry slot.
    const int dernier = m_tour_max - 1;
    QSet<int> placees;
    // Each team is placed once, at its first game found. A side A team's route goes into the
    // winner fields, a side B team's into the loser fields.
    for (int y = 0; y < m_lignes.at(0).at(dernier).size(); ++y) {
        for (const int cote : {0, int(champ::B)}) {
            const datac source = m_lignes.at(0).at(dernier).at(y);
            const std::optional<int> eq = numero(source.at(champ::numEqA + cote));
            if (!eq || !place_de.contains(*eq) || placees.contains(*eq))
                continue;
            placees.insert(*eq);
            const route r = place_de.value(*eq);
            const int pion = cote == 0 ? champ::pionG : champ::pionP;
            datac &trace = m_lignes[0][dernier][y];
            trace[pion] = QString::number(r.pion);
            trace[pion + 1] = QString::number(r.ligne);
            trace[pion + 2] = QString::number(r.tour);

            datac &cible = m_lignes[b][r.tour][r.pion / 2];
            copie_equipe(source, cote, cible, r.pion % 2 == 0 ? 0 : champ::B);
            // A team landing on the bye line wins it at once and is copied to side A of the next
            // round's first game, where the bye's route points.
            if (est_IMPAIR(cible)) {
                cible[champ::rA] = QStringLiteral("G");
                cible[champ::rB] = QStringLiteral("P");
                copie_equipe(source, cote, m_lignes[b][r.tour + 1][0], 0);
            }
        }
    }
    // Every paired team must have a game in the last points round.
    for (auto it = place_de.cbegin(); it != place_de.cend(); ++it)
        if (!placees.contains(it.key()))
            throw CarreauError(QStringLiteral("L'équipe n° %1 du tableau %2 n'a pas de partie au tour %3 : "
                                              "la suite en élimination directe ne peut pas être construite.")
                                   .arg(it.key())
                                   .arg(lettre(b))
                                   .arg(m_tour_max));
    // With fewer entry slots than teams some are left without a place, and that is caught here.
    if (place_de.size() != m_equipes.at(b).size())
        throw CarreauError(QStringLiteral("Les équipes du tableau %1 ne trouvent pas toutes une place : "
                                          "la suite en élimination directe ne peut pas être construite.")
                               .arg(lettre(b)));
}

// Each two-team game of the bracket's first round draws a lane at random from its bracket's list;
// once the list is empty, further games are left as they are.
void Mise_a_jour_datac::intregre_jeux_dans_datac(int b)
{
    QList<int> jeux = m_jeux_max.value(b);
    const auto donne_jeu = [&jeux](datac &p) {
        if (!jeux.isEmpty())
            p[champ::jeu] = QString::number(jeux.takeAt(Hasard::indiceOrdinaire(int(jeux.size()))));
    };
    const int premier = alfa(b);
    for (datac &p : m_lignes[b][premier])
        if (!est_IMPAIR(p))
            donne_jeu(p);
    // The teams that skip a cadrage of the first round meet in the round
    // after it as soon as the bracket is built.
    if (m_list_i_cadrage.at(b) == 0)
        for (datac &p : m_lignes[b][premier + 1])
            if (!est_IMPAIR(p) && !p.at(champ::numEqA).trimmed().isEmpty() && !p.at(champ::numEqB).trimmed().isEmpty())
                donne_jeu(p);
    // commandement saves the lanes not drawn with the bracket's files.
    m_jeux_restants[b] = jeux;
}

QList<QStringList> Mise_a_jour_datac::enregistre_tot_list_titre_tour() const
{
    QList<QStringList> titres;
    for (int b = 0; b < NB_BRACKETS; ++b) {
        const int decalage = b == 0 ? 0 : m_tour_max;
        QStringList l;
        // Bracket A's titles start at "Tour n° 1" and cover the points rounds and its own; B and C
        // go on from tour_max + 1. Every list reaches at least "Tour n° 15": with tour_max 4 and
        // three rounds, B gets Tour 5 to 15.
        for (int i = 0; i < m_lignes.value(b).size() || decalage + i < NB_TITRES_MIN; ++i)
            l.append(QStringLiteral("Tour n° %1").arg(decalage + i + 1));
        // The cadrage title sits at the bracket's own offset; an unchosen bracket keeps plain
        // titles.
        if (const std::optional<int> c = m_list_i_cadrage.at(b); c && m_list_nbA_nbB_nbC.at(b))
            l[alfa(b) + *c] = QStringLiteral("Cadrage");
        titres.append(l);
    }
    return titres;
}

std::pair<tot_datac, QList<QStringList>> Mise_a_jour_datac::commandement()
{
    verifie_choix();
    // The brackets take their lanes from those the competition played on.
    m_num_premier_jeu = fe::premier_jeu_des_tableaux(m_list_datac_parties.at(0).at(m_tour_max - 1),
                                                     fichiers_parties::lecture_num_premier_jeu_stocke(m_path_concours).value_or(1));
    // Pairing needs the meetings and the split teams computed here first.
    determine_deja_rencontre_et_deja_eu_IMPAIR();
    recupere_list_Eq_A_B_C();
    m_lignes = tot_datac(NB_BRACKETS);
    m_saquets = QList<fe::saquets_bracket>(NB_BRACKETS);
    m_jeux_restants = QList<QList<int>>(NB_BRACKETS);
    // Brackets are built in order up to the first absent one; the lane lists of all chosen
    // brackets are made once, at A.
    for (int b = 0; b < NB_BRACKETS && m_list_nbA_nbB_nbC.at(b); ++b) {
        const Appariement appariement = calcul_couples_compatibles(m_equipes.at(b));
        if (b == 0)
            calcul_list_saquet_jeux_ABC();
        const ligne_datac vide = calcul_list_datac_vide(b);
        const Emplacements emplacements = calcul_list_tup_avant_et_cote_elimin(b);
        m_saquets[b] = emplacements.saquets;
        integre_tot_list_datac_avec_tot_list_datac_VIDE(b, vide, appariement, emplacements);
        intregre_jeux_dans_datac(b);
    }
    const QList<QStringList> titres = enregistre_tot_list_titre_tour();

    // For each built bracket the files are its bags and undrawn lanes, then come all brackets'
    // lanes, then the titles.
    m_fichiers.clear();
    QCborArray jeux_max;
    for (int b = 0; b < m_jeux_max.size(); ++b) {
        jeux_max.append(fe::valeur_jeux(m_jeux_max.at(b)));
        m_fichiers.append({fe::saquet_pionsCC(b), fe::valeur_saquets(m_saquets.at(b))});
        m_fichiers.append({fe::saquet_jeuxCC(b), fe::valeur_jeux(m_jeux_restants.at(b))});
    }
    m_fichiers.append({fe::TOT_SAQUET_JEUX_CC_MAX, jeux_max});
    QCborArray valeur_titres;
    for (const QStringList &l : titres)
        valeur_titres.append(ValueFile::fromStringList(l));
    m_fichiers.append({fichiers_du_tirage::TITRES, valeur_titres});
    return {m_lignes, titres};
}
