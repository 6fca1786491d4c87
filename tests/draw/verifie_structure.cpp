/*
 * Checks a built structure (the per-line rounds, game rows, bags and titles) against the shape its
 * case demands, and collects each fault as a "place: what" text. Verificateur checks the shapes
 * first. Only when they match does it walk each line's cadrage, each round's games and each
 * round's bag. Along the way it counts in `sources` how many winner routes, loser routes and bag
 * entries reach each slot, then checks that coverage last. The free functions print a request, a
 * structure or a game row as text, run the check, and list the rounds of a case that may take a
 * cadrage.
 */
#include "verifie_structure.h"

#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/etablissement_du_cadrage.h"


namespace {

class Verificateur
{
public:
    Verificateur(const demande_structure &d, const construction &c) : d(d), c(c) {}

    // Shape faults stop the check at once, because the later steps index datac, saquets and
    // sources by those shapes. Coverage runs last because it reads the counts that every round and
    // bag step added.
    QStringList defauts()
    {
        if (!verifie_formes())
            return fautes;
        for (int y = 0; y < c.structure.size(); ++y) {
            verifie_cadrage(y);
            for (int r = 0; r < c.structure.at(y).size(); ++r) {
                verifie_tour(y, r);
                verifie_saquet(y, r);
            }
        }
        verifie_couverture();
        return fautes;
    }

private:
    // Held by reference, so the request and the construction must outlive the checker;
    // defauts_de_construction keeps both alive for the whole call.
    const demande_structure &d;
    const construction &c;
    QStringList fautes;
    QList<QList<QList<int>>> sources; // [line][round][slot]: how many routes or bag entries reach it

    void faute(const QString &ou, const QString &quoi) { fautes.append(ou + ": " + quoi); }

    static QString ou(int y, int r, int g = -1)
    {
        // The line's letter from LETTRES(), then the round, then ".game" only when g is given: for
        // g 3 the label ends in "2.3" at round 2.
        return LETTRES().value(y) + QString::number(r) + (g >= 0 ? "." + QString::number(g) : QString());
    }

    bool est_serie_de_poules(int y, int r) const
    {
        return d.f == famille::AVEC_poules && d.cas <= 6 && y == 0 && r <= 1;
    }

    bool verifie_formes()
    {
        // An empty optional means the case cannot be built; this is reported and nothing else is
        // checked.
        const auto attendue = structure_du_cas(d.f, d.cas, d.nb);
        if (!attendue) {
            faute("structure", "construite pour un cas impossible");
            return false;
        }
        if (c.structure.size() != attendue->size() || c.datac.size() != attendue->size()
            || c.saquets.size() != attendue->size() || c.titres.size() != attendue->size()) {
            faute("structure", "nombre de lignes");
            return false;
        }
        for (int y = 0; y < c.structure.size(); ++y) {
            // A line of R rounds has R - 1 bags, one between each round and the next.
            if (c.structure.at(y).size() != attendue->at(y).size() || c.datac.at(y).size() != attendue->at(y).size()
                || c.saquets.at(y).size() != attendue->at(y).size() - 1) {
                faute(ou(y, 0), "nombre de tours ou de sacs");
                return false;
            }
            sources.append(QList<QList<int>>());
            for (int r = 0; r < c.structure.at(y).size(); ++r) {
                if (c.datac.at(y).at(r).size() != c.structure.at(y).at(r).premier) {
                    faute(ou(y, r), "nombre de parties");
                    return false;
                }
                // Two zeroed counters per game, one per side: slot s belongs to game s / 2, and to
                // side A when s is even.
                sources[y].append(QList<int>(2 * c.structure.at(y).at(r).premier));
            }
        }
        // Line A's first round must seat exactly nb teams: two per game, minus the empty side of
        // each bye. For example, 7 games with one bye seat 13 teams. This fault does not stop the
        // check.
        if (c.structure.value(0).value(0).premier * 2 - nb_IMPAIR(0, 0) != d.nb)
            faute("A0", "le premier tour ne reçoit pas toutes les équipes");
        return true;
    }

    int nb_IMPAIR(int y, int r) const
    {
        int n = 0;
        for (const datac &p : c.datac.at(y).at(r))
            n += est_IMPAIR(p);
        return n;
    }

    // Without cadrage the line is the case's line; with one at round x entered by n
    // teams: n - p games there (p the largest power of two not above n), then
    // halvings of p, as many rounds as before.
    void verifie_cadrage(int y)
    {
        const ligne_nbnb base = structure_du_cas(d.f, d.cas, d.nb)->at(y);
        const ligne_nbnb &tours = c.structure.at(y);
        const std::optional<int> x = d.cadrages.value(y);
        if (!x) {
            if (tours != base)
                faute(ou(y, 0), "ligne changée sans cadrage");
            return;
        }
        // n is the number of teams entering round x in the case's own line. For n = 13, p = 8, so
        // the cadrage has 5 games and the rounds after it have 4, 2 and 1.
        const int n = base.at(*x).equipes();
        int p = 1;
        while (2 * p <= n)
            p *= 2;
        if (tours.mid(0, *x) != base.mid(0, *x))
            faute(ou(y, *x), "tours avant le cadrage changés");
        if (tours.at(*x) != nbnb{n - p, n - p})
            faute(ou(y, *x), "cadrage de " + QString::number(tours.at(*x).premier) + " parties");
        // k halves at each later round, so a line longer than the halvings reaches k = 0 and
        // faults every extra round.
        for (int r = *x + 1, k = p / 2; r < tours.size(); ++r, k /= 2)
            if (tours.at(r) != nbnb{k, k})
                faute(ou(y, r), "tour après le cadrage");
        // value() gives an empty string when the titles are too short, which is reported as a
        // wrong title.
        if (c.titres.at(y).value(*x) != QStringLiteral("Cadrage"))
            faute(ou(y, *x), "titre du cadrage");
    }

    // Where a game stands, written out only for a fault.
    struct lieu
    {
        int y, r, g;
        // Converts to the place label, so a lieu can be passed straight to faute.
        operator QString() const { return ou(y, r, g); }
    };

    // Reads a side's route from three fields: slot, line and round. An empty slot or "?" means no
    // fixed route, and then line and round must be empty too. Otherwise all three must parse as
    // integers and name an existing slot, below twice the target round's game count. A failure is
    // reported and gives no route.
    std::optional<route> lit_route(const datac &p, int pion, int y_, int x_, const lieu &o)
    {
        const QString s = p.at(pion);
        if (s.isEmpty() || s == "?") {
            if (!p.at(y_).isEmpty() || !p.at(x_).isEmpty())
                faute(o, "route sans place mais avec ligne ou tour");
            return std::nullopt;
        }
        bool ok1, ok2, ok3;
        const route r{s.toInt(&ok1), p.at(y_).toInt(&ok2), p.at(x_).toInt(&ok3)};
        if (!(ok1 && ok2 && ok3) || r.ligne < 0 || r.ligne >= c.structure.size() || r.tour < 0
            || r.tour >= c.structure.at(r.ligne).size() || r.pion < 0
            || r.pion >= 2 * c.structure.at(r.ligne).at(r.tour).premier) {
            faute(o, "route vers une place qui n'existe pas");
            return std::nullopt;
        }
        return r;
    }

    void ajoute_source(const route &r) { ++sources[r.ligne][r.tour][r.pion]; }

    void verifie_tour(int y, int r)
    {
        const tour_datac &tour = c.datac.at(y).at(r);
        const nbnb t = c.structure.at(y).at(r);
        const bool serie = est_serie_de_poules(y, r);
        const bool finale = r + 1 == c.structure.at(y).size();
        // Only games of line A's first round and of the second pool series carry lane numbers.
        const bool numerote = (y == 0 && r == 0) || (serie && r == 1);
        // P3 is the number of three-team pools. In a pool series their byes are the odd-indexed
        // games among the last 2 × P3 games.
        int P3 = 0;
        if (serie)
            P3 = AVEC_poules().calcul_poules(d.nb).nbPoules3;
        for (int g = 0; g < tour.size(); ++g) {
            const datac &p = tour.at(g);
            const lieu o{y, r, g};
            if (p.size() != champ::NB_CLASSIQUE) {
                faute(o, "taille");
                continue;
            }
            // In a pool series, each three-team pool takes a pair of games whose second game is a
            // bye: with 6 games and P3 = 2, games 3 and 5. Otherwise only the last game of a round
            // whose counts include a bye is one.
            const bool IMPAIR_attendu = serie ? (g % 2 == 1 && g >= t.premier - 2 * P3)
                                              : (t.a_IMPAIR() && g == t.premier - 1);
            if (est_IMPAIR(p) != IMPAIR_attendu)
                faute(o, "IMPAIR mal placé");
            if (p.at(champ::ordre) != QString::number(g))
                faute(o, "ordre");
            // A bye carries JEU_IMPAIR as its lane. A numbered round gives game g lane
            // num_premier_jeu + g. Other rounds leave the lane empty.
            const QString jeu = IMPAIR_attendu ? JEU_IMPAIR
                                : numerote     ? QString::number(d.num_premier_jeu + g)
                                               : QString();
            if (p.at(champ::jeu) != jeu)
                faute(o, "jeu " + p.at(champ::jeu));
            // Pool games come in pairs, so game g belongs to pool g / 2 + 1.
            if (p.at(champ::numPoule) != (serie ? QString::number(g / 2 + 1) : QString()))
                faute(o, "numPoule");
            // Only byes of the first pool series carry a result: G for side A and P for side B.
            const bool resultat = serie && r == 0 && IMPAIR_attendu;
            if (p.at(champ::rA) != (resultat ? "G" : "") || p.at(champ::rB) != (resultat ? "P" : ""))
                faute(o, "résultat");
            for (int f : {0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 19, 21, 22, 23, 24, 27, 28})
                if (!p.at(f).isEmpty())
                    faute(o, "champ " + noms_champs_datac().at(f) + " rempli");

            const auto gagnant = lit_route(p, champ::pionG, champ::y_G, champ::x_G, o);
            // Game 0 of a line's last round is the final and sends its winner nowhere. Every other
            // game needs a winner slot, either fixed or "?" for a draw from the bag.
            if (finale && g == 0 && !p.at(champ::pionG).isEmpty())
                faute(o, "la finale envoie son vainqueur ailleurs");
            if (!(finale && g == 0) && p.at(champ::pionG).isEmpty())
                faute(o, "vainqueur sans route");
            // Outside pool series a bye's winner is not drawn, so the bye must have a fixed route.
            if (IMPAIR_attendu && !serie && !gagnant)
                faute(o, "partie exempte sans route fixe");
            if (gagnant) {
                // A winner stays on its line and moves one or two rounds ahead.
                if (gagnant->ligne != y || gagnant->tour <= r || gagnant->tour > r + 2)
                    faute(o, "route du vainqueur hors de sa ligne ou de ses tours suivants");
                ajoute_source(*gagnant);
            }
            if (p.at(champ::pionP) == "?")
                faute(o, "route de perdant tirée au sac");
            if (const auto perdant = lit_route(p, champ::pionP, champ::y_P, champ::x_P, o)) {
                // A loser may go to a later round of its own line or to any round of a later line,
                // never back.
                if (perdant->ligne < y || (perdant->ligne == y && perdant->tour <= r))
                    faute(o, "perdant envoyé en arrière");
                if (IMPAIR_attendu && !(serie && r == 0))
                    faute(o, "une partie exempte envoie un perdant");
                ajoute_source(*perdant);
            }
        }
    }

    void verifie_saquet(int y, int r)
    {
        // A line's last round has no bag.
        if (r + 1 >= c.structure.at(y).size())
            return;
        int tires = 0;
        // Winners marked "?" are the ones drawn from the bag, so the bag must hold exactly that
        // many slots.
        for (const datac &p : c.datac.at(y).at(r))
            tires += p.at(champ::pionG) == "?";
        const saquet &sac = c.saquets.at(y).at(r);
        if (!sac) {
            if (tires)
                faute(ou(y, r), "des vainqueurs à tirer sans sac");
            return;
        }
        if (sac->size() != tires)
            faute(ou(y, r), QString("sac de %1 places pour %2 vainqueurs").arg(sac->size()).arg(tires));
        for (const route &t : *sac) {
            // Entries outside the line's next two rounds, or past their slot count, are reported
            // and not counted. The slot they would have filled then shows up as missing in the
            // coverage check.
            if (t.ligne != y || t.tour <= r || t.tour > r + 2 || t.tour >= c.structure.at(y).size() || t.pion < 0
                || t.pion >= 2 * c.structure.at(y).at(t.tour).premier) {
                faute(ou(y, r), "sac vers une place qui n'existe pas");
                continue;
            }
            ajoute_source(t);
        }
    }

    // Every slot after line A's first round is reached exactly once, but the side B
    // of a bye, reached by nothing; in the second pool series the placeholder side
    // is reached by the placeholder's own route from the first series.
    void verifie_couverture()
    {
        for (int y = 0; y < c.structure.size(); ++y)
            for (int r = (y == 0 ? 1 : 0); r < c.structure.at(y).size(); ++r) {
                const tour_datac &tour = c.datac.at(y).at(r);
                for (int s = 0; s < 2 * tour.size(); ++s) {
                    const bool place_IMPAIR = s % 2 == 1 && est_IMPAIR(tour.at(s / 2));
                    // In a pool series a bye's side B is expected once, from the placeholder's own
                    // route; elsewhere it is expected zero times.
                    const int attendu = place_IMPAIR && !est_serie_de_poules(y, r) ? 0 : 1;
                    const int n = sources.at(y).at(r).at(s);
                    if (n != attendu)
                        faute(ou(y, r, s / 2), QString("place %1 atteinte %2 fois").arg(s).arg(n));
                }
            }
    }
};

} // namespace

QString texte(const demande_structure &d)
{
    QStringList cadrages;
    for (int y = 0; y < d.cadrages.size(); ++y)
        if (d.cadrages.at(y))
            cadrages.append(LETTRES().at(y) + "=" + QString::number(*d.cadrages.at(y)));
    // SANS_poule prints family 1 and any other family prints 2. Cadrages are listed as
    // letter=round, only for lines that have one.
    return QString("famille %1, %2 équipes, CAS %3%4")
        .arg(d.f == famille::SANS_poule ? 1 : 2)
        .arg(d.nb)
        .arg(d.cas)
        .arg(cadrages.isEmpty() ? QString() : ", cadrages " + cadrages.join(' '));
}

QString texte(const tot_list_nbnb &structure)
{
    QStringList lignes;
    for (int y = 0; y < structure.size(); ++y) {
        QStringList tours;
        for (const nbnb &t : structure.at(y))
            tours.append(QString("%1/%2").arg(t.premier).arg(t.second));
        lignes.append(LETTRES().at(y) + ": " + tours.join(' '));
    }
    return lignes.join("; ");
}

QString resume(const datac &partie)
{
    QStringList champs;
    for (int f = 0; f < partie.size(); ++f) {
        const QString &v = partie.at(f);
        if (!v.isEmpty())
            champs.append(noms_champs_datac(int(partie.size())).at(f) + "=" + (v.contains(' ') ? '"' + v + '"' : v));
    }
    return champs.join(' ');
}

QStringList defauts_de_construction(const demande_structure &d, const construction &c)
{
    // The checker is a temporary, so its references to d and c only have to live for this call.
    return Verificateur(d, c).defauts();
}

QList<QList<int>> cadrages_possibles(famille f, int cas, const tot_list_nbnb &structure)
{
    QList<QList<int>> possibles;
    for (int y = 0; y < structure.size(); ++y) {
        QList<int> index;
        for (int x = 0; x < structure.at(y).size(); ++x)
            if (cadrage_permis(f, cas, y, structure.at(y), x))
                index.append(x);
        possibles.append(index);
    }
    return possibles;
}
