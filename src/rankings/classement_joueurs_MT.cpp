/*
 * Builds the players' standings of a rotating mêlée from line A's games. joueurs_inscrits reads
 * the registration store to seed one row per registered name. classement then walks each counted
 * round, splits each side's comma-separated names and credits every player of the side with the
 * win and the point difference in that round's Tour. Totals are summed from the Tour list, the
 * rows are sorted, and ranks are given with ties sharing one.
 */
#include "rankings/classement_joueurs_MT.h"

#include "common/Paths.h"
#include "stores/GESTION_BD_SQLITE.h"

#include <QHash>
#include <algorithm>

namespace classement_joueurs_MT {

namespace {

// Splits field f on commas and trims each piece, dropping empty pieces and the IMPAIR marker, so
// "Ann, ,Bob" gives Ann and Bob.
QStringList joueurs_du_cote(const datac &ligne, int f)
{
    QStringList noms;
    for (const QString &morceau : ligne.value(f).split(QLatin1Char(','))) {
        const QString nom = morceau.trimmed();
        if (!nom.isEmpty() && nom != IMPAIR)
            noms.append(nom);
    }
    return noms;
}

// An empty or non-numeric score gives no value rather than 0, so the caller can tell a score not
// entered from a real 0.
std::optional<int> entier(const QString &texte)
{
    bool ok = false;
    const int v = texte.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

QStringList joueurs_inscrits(const QString &path_concours)
{
    using namespace GESTION_BD_SQLITE;
    Gestion_bd_sqlite bd(cheminJoint(path_concours, QStringLiteral("INSCRIPTIONS.sql")));
    bd.creation_bd();
    QStringList noms;
    for (const ligne_inscription &l : bd.lecture_totale()) {
        // Struck-out registrations contribute no name at all.
        if (l.value(champ_inscription::rang).trimmed() == RANG_RADIE)
            continue;
        // Each registration line holds four name fields from joueur1 on; blanks are skipped, and a
        // name already seen is kept once, in first-seen order.
        for (int p = 0; p < 4; ++p) {
            const QString nom = l.value(champ_inscription::joueur1 + p).trimmed();
            if (!nom.isEmpty() && !noms.contains(nom))
                noms.append(nom);
        }
    }
    return noms;
}

QList<Ligne_joueur> classement(const ligne_datac &list_datac_parties, int tour_min, int tour_max,
                               const QStringList &inscrits, int score_max, int score_IMPAIR)
{
    // A negative tour_min is clamped to 0, and tour_max at or below it gives zero rounds and empty
    // par_tour lists. For example, tour_min 0 and tour_max 3 count rounds 0, 1 and 2.
    const int premier = std::max(0, tour_min);
    const int nb_tours = std::max(0, tour_max - premier);
    QList<Ligne_joueur> lignes;
    QHash<QString, int> index;
    // The hash stores row positions, not references, because appending may move the rows. A
    // returned reference is used at once and must not be kept across a later call that adds a new
    // name.
    const auto ligne_de = [&](const QString &nom) -> Ligne_joueur & {
        auto it = index.constFind(nom);
        if (it == index.constEnd()) {
            Ligne_joueur l;
            l.nom = nom;
            l.par_tour = QList<Tour>(nb_tours);
            it = index.insert(nom, int(lignes.size()));
            lignes.append(l);
        }
        return lignes[*it];
    };
    // Seeding the registered players first gives each of them a row, all zeros when they played no
    // counted game.
    for (const QString &nom : inscrits)
        ligne_de(nom.trimmed());

    for (int k = 0; k < nb_tours; ++k) {
        const tour_datac tour = list_datac_parties.value(premier + k);
        for (const datac &partie : tour) {
            const QStringList A = joueurs_du_cote(partie, champ::noms1a4A);
            const QStringList B = joueurs_du_cote(partie, champ::noms1a4B);
            const QString rA = partie.value(champ::rA).trimmed();
            const QString rB = partie.value(champ::rB).trimmed();
            const auto pA = entier(partie.value(champ::pointA));
            const auto pB = entier(partie.value(champ::pointB));
            const bool bye = partie.value(champ::numEqB).trimmed() == IMPAIR;
            int ecartA = 0;
            int ecartB = 0;
            // A difference is given only when both scores parse and A is marked G or P. A won bye
            // gives A score_max - score_IMPAIR, e.g. 13 - 6 = 7. A lost bye gives 0. A game at 13
            // to 8 gives A +5 and B -5.
            if (pA && pB && (rA == QLatin1String("G") || rA == QLatin1String("P"))) {
                if (bye && rA == QLatin1String("G")) {
                    ecartA = score_max - score_IMPAIR;
                } else if (!bye) {
                    ecartA = *pA - *pB;
                    ecartB = *pB - *pA;
                }
            }
            // The win comes from the result letter alone, so a side marked G gains 1 even when no
            // score was entered.
            const auto credite = [&](const QStringList &joueurs, bool gagne, int ecart) {
                for (const QString &nom : joueurs) {
                    Tour &t = ligne_de(nom).par_tour[k];
                    t.PG += gagne ? 1 : 0;
                    t.Score += ecart;
                }
            };
            credite(A, rA == QLatin1String("G"), ecartA);
            // On a bye, side B is the IMPAIR team and has no players to credit.
            if (!bye)
                credite(B, rB == QLatin1String("G"), ecartB);
        }
    }

    for (Ligne_joueur &l : lignes)
        for (const Tour &t : std::as_const(l.par_tour)) {
            l.NbPG += t.PG;
            l.GAV += t.Score;
        }
    // The order is descending on wins, then goal average, then name.
    std::sort(lignes.begin(), lignes.end(), [](const Ligne_joueur &a, const Ligne_joueur &b) {
        if (a.NbPG != b.NbPG)
            return a.NbPG > b.NbPG;
        if (a.GAV != b.GAV)
            return a.GAV > b.GAV;
        return a.nom > b.nom;
    });
    // A row equal to the previous one on NbPG and GAV takes its rank, otherwise its position plus
    // one. For example, (3,10), (3,10), (2,5) get ranks 1, 1 and 3.
    for (int i = 0; i < lignes.size(); ++i) {
        const bool egal = i > 0 && lignes.at(i).NbPG == lignes.at(i - 1).NbPG && lignes.at(i).GAV == lignes.at(i - 1).GAV;
        lignes[i].rang = egal ? lignes.at(i - 1).rang : i + 1;
    }
    return lignes;
}

} // namespace classement_joueurs_MT
