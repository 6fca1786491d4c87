/*
 * Builds and stores a Marathon draw to points. The constructor drops struck-out registrations and
 * keeps each team's four names. tire_tours puts homogeneous teams first, splits the order into a
 * rotating half and a fixed half padded with IMPAIR, and rotates once before every round.
 * calcul_list_AB_avec_floutage turns each round into shuffled pairs, calcul_datac turns the pairs
 * into game lines, and commandement stores them, the titles and an empty forfeit list.
 */
#include "points/calcul_datac_parties_MARATHON.h"

#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "points/equipe_points.h"
#include "points/partie_points.h"
#include "points/stockage_tours.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/definitions_concours.h"

#include <QCborArray>

namespace calcul_datac_parties_MARATHON {

using points::champ_ou_vide;

namespace {

constexpr int SCORE_MAX = 13;
// Points given to the team with a bye, written to pointA and scoreIMP.
constexpr int POINTS_IMPAIR = 8;
// Club fields start at field 11 of a registration.
constexpr int PREMIER_CLUB = 11;

bool est_radiee(const QStringList &inscription) { return champ_ou_vide(inscription, 0).contains(QLatin1Char('=')); }

// A blank and the first name, then ", " and each following name as
// registered while the next one is not blank, and a closing blank.
QString texte_noms(const QStringList &noms)
{
    // The first name is always taken, even when blank; the loop stops at the first blank name
    // among the next three. Example: names A, B, blank, D give " A, B ".
    QString texte = QStringLiteral(" ") + noms.value(0);
    for (int k = 1; k < 4; ++k) {
        if (noms.value(k).trimmed().isEmpty())
            break;
        texte += QStringLiteral(", ") + noms.value(k);
    }
    return texte + QStringLiteral(" ");
}

} // namespace

Marathon::Marathon(const QList<QStringList> &list_inscriptions, int QTDI, const QString &Tpure,
                   const QString &ref_au_tirage, const QString &PATH_CONCOURS)
    : m_QTDI(QTDI), m_Tpure(Tpure), m_ref_au_tirage(ref_au_tirage), m_path(PATH_CONCOURS)
{
    for (const QStringList &inscription : list_inscriptions) {
        if (est_radiee(inscription))
            continue;
        m_inscriptions.append(inscription);
        // Keyed by the number as registered, untrimmed; pose_equipe looks it up the same way.
        m_noms.insert(champ_ou_vide(inscription, 0),
                      {champ_ou_vide(inscription, 1), champ_ou_vide(inscription, 2), champ_ou_vide(inscription, 3),
                       champ_ou_vide(inscription, 4)});
    }
}

int Marathon::compte_nb_elements_identiques(const QStringList &list_club)
{
    // The count of the most frequent value, and 0 for an empty list. Example: X, X, Y gives 2.
    int plus_grand = 0;
    for (const QString &club : list_club)
        plus_grand = std::max(plus_grand, int(list_club.count(club)));
    return plus_grand;
}

bool Marathon::est_homogene(const QStringList &inscription) const
{
    QStringList clubs;
    // Blank club fields trim to the same empty value and so count as a shared club.
    for (int k = 0; k < m_QTDI; ++k)
        clubs.append(champ_ou_vide(inscription, PREMIER_CLUB + k).trimmed());
    const int m = compte_nb_elements_identiques(clubs);
    const bool strict = m_Tpure != QLatin1String("NON");
    // With Tpure other than NON, four fields need exactly three alike and three fields need all
    // three alike; otherwise three of four, or two of three, are enough. Two fields always need
    // both alike, and any other count makes every team homogeneous.
    switch (m_QTDI) {
    case 4:
        return strict ? m == 3 : m >= 3;
    case 3:
        return strict ? m == 3 : m >= 2;
    case 2:
        return m == 2;
    default:
        return true;
    }
}

std::pair<QStringList, QStringList> Marathon::calcule_homogeneite() const
{
    QStringList homogenes;
    QStringList autres;
    for (const QStringList &inscription : m_inscriptions)
        (est_homogene(inscription) ? homogenes : autres).append(champ_ou_vide(inscription, 0));
    Hasard::melange(homogenes);
    Hasard::melange(autres);
    return {homogenes, autres};
}

QList<QList<std::pair<QString, QString>>> Marathon::calcul_list_AB_avec_floutage(const QList<QStringList> &tot_list_A,
                                                                                  const QStringList &B)
{
    QList<QList<std::pair<QString, QString>>> tours;
    for (const QStringList &A : tot_list_A) {
        QList<std::pair<QString, QString>> paires;
        std::optional<std::pair<QString, QString>> bye;
        // Pairs are made index by index, as many as the shorter list holds.
        for (int i = 0; i < A.size() && i < B.size(); ++i) {
            if (B.at(i) == IMPAIR) {
                bye = {A.at(i), IMPAIR};
                continue;
            }
            QStringList deux{A.at(i), B.at(i)};
            Hasard::melange(deux);
            paires.append({deux.at(0), deux.at(1)});
        }
        // The game order is shuffled, and the bye pair is added after the shuffles, so it always
        // comes last.
        Hasard::melange(paires);
        if (bye) {
            Hasard::melange(paires);
            paires.append(*bye);
        }
        tours.append(paires);
    }
    return tours;
}

void Marathon::pose_equipe(datac &ligne, int offset, const QString &numero) const
{
    const QStringList noms = m_noms.value(numero);
    ligne[offset + champ::numEqA] = numero;
    ligne[offset + champ::nom1A] = noms.value(0);
    ligne[offset + champ::noms1a4A] = texte_noms(noms);
    ligne[offset + champ::ref_au_tirageA] = m_ref_au_tirage == definitions_concours::EQUIPE_NUM
                                                ? QStringLiteral(" Equipe n° %1").arg(numero)
                                                : QStringLiteral(" ") + noms.value(0);
}

datac Marathon::ligne_partie(const QString &numA, const QString &numB) const
{
    datac ligne = nouveau_datac(champ::NB_POINTS);
    ligne[champ::scoreMAX] = QString::number(SCORE_MAX);
    pose_equipe(ligne, 0, numA);
    if (numB == IMPAIR) {
        ligne[champ::rA] = QStringLiteral("G");
        ligne[champ::pointA] = QString::number(POINTS_IMPAIR);
        met_IMPAIR(ligne);
        ligne[champ::rB] = QStringLiteral("P");
        ligne[champ::scoreIMP] = QString::number(POINTS_IMPAIR);
    } else {
        pose_equipe(ligne, champ::B, numB);
    }
    return ligne;
}

ligne_datac Marathon::calcul_datac(const QList<QList<std::pair<QString, QString>>> &paires) const
{
    ligne_datac tours;
    for (int t = 0; t < paires.size() && t < NB_TOURS_MAX; ++t) {
        tour_datac tour;
        for (const auto &paire : paires.at(t))
            tour.append(ligne_partie(paire.first, paire.second));
        points::numerote_tour(tour);
        tours.append(tour);
    }
    return tours;
}

ligne_datac Marathon::tire_tours()
{
    const auto [homogenes, autres] = calcule_homogeneite();
    const QStringList ordre = homogenes + autres;
    const int n = int(ordre.size());
    // n / 2 rounds, capped at 24: 5 teams give 2 rounds.
    const int nbTours = std::min(n / 2, NB_TOURS_MAX);
    // The first half takes the extra team when n is odd, and IMPAIR pads the second so both halves
    // match. Example with 5 teams: G = t0, t1, t2 and B = t3, t4, IMPAIR; round 0 rotates G to t2,
    // t0, t1, giving t2-t3, t0-t4 and a bye for t1.
    QStringList G = ordre.mid(0, (n + 1) / 2);
    QStringList B = ordre.mid((n + 1) / 2);
    if (n % 2 == 1)
        B.append(IMPAIR);

    QList<QStringList> tot_list_A;
    for (int t = 0; t < nbTours; ++t) {
        // The rotation comes before each round, so round 0 already uses the rotated order.
        G.prepend(G.takeLast());
        tot_list_A.append(G);
    }
    return calcul_datac(calcul_list_AB_avec_floutage(tot_list_A, B));
}

Marathon::Resultat Marathon::commandement()
{
    if (m_inscriptions.size() < 2)
        throw CarreauError(QStringLiteral("Il faut au moins deux équipes pour faire le tirage."));
    Resultat resultat;
    resultat.tours = tire_tours();
    resultat.tot_list_titres = {points::titres_tours(int(resultat.tours.size()))};
    // The rounds are stored before the titles and the forfeit list.
    GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(m_path).enregistre_tous_les_datac(resultat.tours);
    points::enregistre_titres(m_path, resultat.tot_list_titres);

    // A new draw starts with no forfeit: the old list would apply to other pairings.
    QCborArray abandons;
    // One empty forfeit list per stored round.
    for (int t = 0; t < resultat.tours.size(); ++t)
        abandons.append(QCborArray());
    ValueFile::write(cheminJoint(m_path, QStringLiteral("tot_list_numEquipe_abandon.pickle")), abandons);
    return resultat;
}

} // namespace calcul_datac_parties_MARATHON
