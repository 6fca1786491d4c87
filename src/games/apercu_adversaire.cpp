/*
 * Works out the preview of a team's next game from the games data. It reads where a decided side
 * goes from its winner's or loser's route fields and which game and lane that route lands on.
 * Against a bye, it looks through to the game the bye feeds. It also finds the opponent there and
 * that opponent's names in recent rounds. Each lookup of a game goes through partie, so an index
 * outside the data gives none instead of failing.
 */
#include "games/apercu_adversaire.h"

namespace apercu_adversaire {

namespace {

// Only a whole number of zero or more, once trimmed, counts; empty, "?" or a negative value gives
// none.
std::optional<int> nombre(const QString &texte)
{
    bool ok = false;
    const int n = texte.trimmed().toInt(&ok);
    return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
}

const datac *partie(const tot_datac &tot, int ligne, int tour, int y)
{
    if (ligne < 0 || ligne >= tot.size() || tour < 0 || tour >= tot.at(ligne).size() || y < 0
        || y >= tot.at(ligne).at(tour).size())
        return nullptr;
    return &tot.at(ligne).at(tour).at(y);
}

} // namespace

std::optional<route> route_survol(const datac &g, bool cote_A, int tour)
{
    const int d = cote_A ? 0 : champ::B;
    if (g.value(champ::numEqA + d).trimmed().isEmpty())
        return std::nullopt;
    // A side with neither "G" nor "P" has no result and goes nowhere.
    const bool gagne = g.value(champ::rA + d) == QStringLiteral("G");
    const bool perdu = g.value(champ::rA + d) == QStringLiteral("P");
    const bool cote_IMPAIR = !cote_A && est_IMPAIR(g);
    if (cote_IMPAIR || (!gagne && !perdu))
        return std::nullopt;
    // The winner's and loser's routes each span three fields: slot, line, round. A missing round
    // means the next one, so from round 2 it is 3.
    const int base = gagne ? champ::pionG : champ::pionP;
    const std::optional<int> pion = nombre(g.value(base));
    const std::optional<int> ligne = nombre(g.value(base + 1));
    if (!pion || !ligne)
        return std::nullopt;
    return route{*pion, *ligne, nombre(g.value(base + 2)).value_or(tour + 1)};
}

QString titre_court(const QString &titre)
{
    if (titre.startsWith(QStringLiteral("Poules")) && !titre.isEmpty())
        return QStringLiteral("Poules ") + titre.right(1);
    return titre;
}

std::optional<std::array<int, 3>> partie_du_jeu(const tot_datac &tot, const route &r)
{
    const datac *suivante = partie(tot, r.ligne, r.tour, r.pion / 2);
    if (!suivante)
        return std::nullopt;
    // Slot 6 is side A of game 3, so the opponent is side B's reference; slot 7 is side B of game
    // 3, facing side A.
    const QString adversaire = suivante->value(r.pion % 2 == 0 ? champ::ref_au_tirageB : champ::ref_au_tirageA);
    if (adversaire.trimmed() != IMPAIR)
        return std::array<int, 3>{r.ligne, r.tour, r.pion / 2};
    // The bye carries the team on at once: the lane is the one after it.
    const std::optional<int> pion = nombre(suivante->value(champ::pionG));
    const std::optional<int> l = nombre(suivante->value(champ::y_G));
    const std::optional<int> t = nombre(suivante->value(champ::x_G));
    if (pion && l && t && partie(tot, *l, *t, *pion / 2))
        return std::array<int, 3>{*l, *t, *pion / 2};
    return std::nullopt;
}

std::optional<std::array<int, 3>> jeu_a_remplacer(const tot_datac &tot, const route &r)
{
    const std::optional<std::array<int, 3>> ou = partie_du_jeu(tot, r);
    if (!ou)
        return std::nullopt;
    const datac *p = partie(tot, (*ou)[0], (*ou)[1], (*ou)[2]);
    // partie_du_jeu only gives games that partie finds, so p is not null here.
    const QString jeu = p->value(champ::jeu).trimmed();
    if (!p->value(champ::rA).trimmed().isEmpty() || jeu.isEmpty() || jeu == JEU_IMPAIR)
        return std::nullopt;
    return ou;
}

std::optional<apercu> recherche_adversaire(const tot_datac &tot, const QList<QStringList> &titres, bool jeux_numerotes,
                                           const route &r)
{
    const datac *suivante = partie(tot, r.ligne, r.tour, r.pion / 2);
    if (!suivante)
        return std::nullopt;
    apercu a;
    a.adversaire = suivante->value(r.pion % 2 == 0 ? champ::ref_au_tirageB : champ::ref_au_tirageA);
    const QString titre = titre_court(titres.value(r.ligne).value(r.tour));
    QString jeu;
    int ligne = r.ligne;
    if (const std::optional<std::array<int, 3>> ou = partie_du_jeu(tot, r)) {
        jeu = partie(tot, (*ou)[0], (*ou)[1], (*ou)[2])->value(champ::jeu).trimmed();
        ligne = (*ou)[0];
    }
    // The letter is that of the game whose lane is shown, which against a bye can be another line
    // than the route's.
    a.complement = LETTRES().value(ligne) + QStringLiteral("- ") + titre + QLatin1Char(' ');
    if (jeux_numerotes) {
        a.jeu = jeu;
        if (!jeu.isEmpty() && jeu != JEU_IMPAIR)
            a.complement += QStringLiteral("Jeu");
    }
    return a;
}

QString noms_adversaire(const ligne_datac &ligne, int tour, const QString &texte, bool par_numero)
{
    QString cle = texte.trimmed();
    if (par_numero) {
        // "Equipe n°" is 9 characters, so "Equipe n° 12" gives "12".
        if (cle.startsWith(QStringLiteral("Equipe n°")))
            cle = cle.mid(9).trimmed();
    }
    if (cle.isEmpty() || cle == IMPAIR)
        return QString();
    const int champ_cle = par_numero ? champ::numEqA : champ::nom1A;
    // The search starts at round tour, or at the last round when tour is past it, and covers at
    // most seven rounds. From round 8 it looks at rounds 8 down to 2. The first match wins, side A
    // before side B.
    for (int t = std::min<int>(tour, int(ligne.size()) - 1), k = 0; t >= 0 && k <= 6; --t, ++k)
        for (const datac &g : ligne.at(t))
            for (int d : {0, int(champ::B)})
                if (g.value(champ_cle + d).trimmed() == cle)
                    return g.value(champ::noms1a4A + d);
    return QString();
}

} // namespace apercu_adversaire
