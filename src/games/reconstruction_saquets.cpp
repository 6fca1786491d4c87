#include "games/reconstruction_saquets.h"

#include "common/FichierEndommage.h"

#include <QSet>
#include <algorithm>
#include <tuple>

namespace reconstruction_saquets {

namespace {

std::optional<int> entier(const QString &texte)
{
    bool ok = false;
    const int n = texte.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The route held in fields `pion` to `pion` + 2, when all three are numbers.
std::optional<route> route_en_champs(const datac &g, int pion)
{
    const auto s = entier(g.value(pion)), l = entier(g.value(pion + 1)), t = entier(g.value(pion + 2));
    if (!s || !l || !t)
        return std::nullopt;
    return route{*s, *l, *t};
}

quint64 cle(const route &r)
{
    return (quint64(quint32(r.ligne)) << 48) ^ (quint64(quint32(r.tour)) << 24) ^ quint64(quint32(r.pion));
}

// Every slot a route of a game names.
QSet<quint64> places_nommees(const tot_datac &tot)
{
    QSet<quint64> nommees;
    for (const ligne_datac &ligne : tot)
        for (const tour_datac &tour : ligne)
            for (const datac &g : tour)
                for (int pion : {int(champ::pionG), int(champ::pionP)})
                    if (const auto r = route_en_champs(g, pion))
                        nommees.insert(cle(*r));
    return nommees;
}

bool existe(const tot_datac &tot, const route &r)
{
    return r.pion >= 0 && r.ligne >= 0 && r.ligne < tot.size() && r.tour >= 0 && r.tour < tot.at(r.ligne).size()
           && r.pion / 2 < tot.at(r.ligne).at(r.tour).size();
}

bool prise(const tot_datac &tot, const QSet<quint64> &nommees, const route &r)
{
    if (!existe(tot, r))
        return true;
    const datac &g = tot.at(r.ligne).at(r.tour).at(r.pion / 2);
    if (r.pion % 2 != 0 && est_IMPAIR(g))
        return true;
    return !g.value(champ::numEqA + (r.pion % 2 == 0 ? 0 : champ::B)).trimmed().isEmpty() || nommees.contains(cle(r));
}

bool en_attente(const datac &g)
{
    return g.value(champ::rA).trimmed().isEmpty() && g.value(champ::rB).trimmed().isEmpty() && !est_IMPAIR(g)
           && !route_en_champs(g, champ::pionG);
}

} // namespace

bool place_prise(const tot_datac &tot, const route &r) { return prise(tot, places_nommees(tot), r); }

QList<route> sans_places_prises(const tot_datac &tot, const QList<route> &sac)
{
    const QSet<quint64> nommees = places_nommees(tot);
    QList<route> reste;
    for (const route &r : sac)
        if (!prise(tot, nommees, r) && !reste.contains(r))
            reste.append(r);
    return reste;
}

int nb_parties_en_attente(const tot_datac &tot, int cc, int tour)
{
    if (cc < 0 || cc >= tot.size() || tour < 0 || tour >= tot.at(cc).size())
        return 0;
    return int(std::count_if(tot.at(cc).at(tour).cbegin(), tot.at(cc).at(tour).cend(), en_attente));
}

QList<QList<route>> reconstruit(const tot_datac &tot, const QList<sac_stocke> &sacs)
{
    const QSet<quint64> nommees = places_nommees(tot);
    QSet<quint64> dans_un_sac;
    QList<QList<route>> resultat;
    for (const sac_stocke &s : sacs) {
        QList<route> reste;
        for (const route &r : s.contenu)
            if (!prise(tot, nommees, r) && !dans_un_sac.contains(cle(r))) {
                reste.append(r);
                dans_un_sac.insert(cle(r));
            }
        resultat.append(reste);
    }
    for (int i = 0; i < sacs.size(); ++i) {
        const sac_stocke &s = sacs.at(i);
        int manque = nb_parties_en_attente(tot, s.cc, s.tour) - int(resultat.at(i).size());
        if (manque <= 0)
            continue;
        // The rounds this bag feeds, those it is known to feed first.
        QList<std::pair<int, int>> tours;
        auto ajoute_tour = [&](int l, int t) {
            if (!tours.contains(std::pair{l, t}))
                tours.append({l, t});
        };
        for (const route &r : s.contenu)
            ajoute_tour(r.ligne, r.tour);
        if (s.cc >= 0 && s.cc < tot.size() && s.tour >= 0 && s.tour < tot.at(s.cc).size())
            for (const datac &g : tot.at(s.cc).at(s.tour))
                if (const auto r = route_en_champs(g, champ::pionG); r && !g.value(champ::rA).trimmed().isEmpty())
                    ajoute_tour(r->ligne, r->tour);
        ajoute_tour(s.cc, s.tour + 1);
        // A bag known by none of these (its file lost) whose winners skip a
        // round (a cadrage after it) finds the rest further on in its line.
        for (int t = s.tour + 2; s.cc >= 0 && s.cc < tot.size() && t < tot.at(s.cc).size(); ++t)
            ajoute_tour(s.cc, t);
        // The nearest round first: before a cadrage the winners fill the
        // cadrage, and only those left over skip it.
        std::stable_sort(tours.begin(), tours.end(), [&s](const std::pair<int, int> &a, const std::pair<int, int> &b) {
            return std::tuple(a.second, a.first != s.cc) < std::tuple(b.second, b.first != s.cc);
        });
        for (const auto &[l, t] : tours) {
            if (l < 0 || l >= tot.size() || t <= s.tour || t >= tot.at(l).size())
                continue;
            for (int pion = 0; manque > 0 && pion < 2 * tot.at(l).at(t).size(); ++pion) {
                const route r{pion, l, t};
                if (prise(tot, nommees, r) || dans_un_sac.contains(cle(r)))
                    continue;
                resultat[i].append(r);
                dans_un_sac.insert(cle(r));
                --manque;
            }
        }
    }
    return resultat;
}

bool tour_a_routes_fixes(const tot_datac &tot, bool poules, int cc, int tour)
{
    // Line A's two pool rounds and its barrage send their winners where the
    // draw fixed it; elsewhere a game still waiting for its winner's slot says
    // that the round draws it.
    if (poules && cc == 0 && tour <= 2)
        return true;
    return nb_parties_en_attente(tot, cc, tour) == 0;
}

QString avis_refait(const QString &fichier, bool abime, const QString &ou)
{
    const QString entete = entete_concours(fichier);
    QString texte = QStringLiteral("le fichier %1 des places des gagnants (%2) %3 ; il est refait d'après les parties.")
                        .arg(chemin_dans_concours(fichier), ou,
                             abime ? QStringLiteral("était illisible") : QStringLiteral("manquait"));
    if (entete.isEmpty())
        texte[0] = texte.at(0).toUpper();
    return entete + texte;
}

} // namespace reconstruction_saquets
