/*
 * Test helpers for the draw. `equipes_inscrites` builds registration rows for a run of consecutive
 * team numbers. `ecrit_definitions` writes a competition's definitions as the defaults with some
 * keys replaced. `equipes_du_tour` lists the team numbers seated in a round's games.
 */
#include "outils_tirage.h"

#include "stores/definitions_concours.h"

QList<QStringList> equipes_inscrites(int n, int premier)
{
    QList<QStringList> lignes;
    for (int k = premier; k < premier + n; ++k) {
        // Each row starts as 39 empty strings, so any field not set below reads as empty.
        QStringList l(39, QString(""));
        l[0] = QString::number(k);
        l[1] = QStringLiteral("N%1A").arg(k);
        l[2] = QStringLiteral("N%1B").arg(k);
        l[3] = QStringLiteral("N%1C").arg(k);
        // Only numbers divisible by 3 get a fourth name: with premier 1 and n 6, that is teams 3
        // and 6.
        if (k % 3 == 0)
            l[4] = QStringLiteral("N%1D").arg(k);
        l[7] = QStringLiteral("grey30");
        lignes.append(l);
    }
    return lignes;
}

void ecrit_definitions(const QString &path_concours, const QCborMap &changes)
{
    QCborMap d = definitions_concours::definitions_par_defaut();
    // Each key of `changes` replaces the default's value or adds a new key; an empty map writes
    // the defaults unchanged.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        d.insert(it.key(), it.value());
    definitions_concours::enregistre_definitions(path_concours, d);
}

QStringList equipes_du_tour(const tour_datac &tour)
{
    QStringList numeros;
    for (const datac &partie : tour) {
        if (!partie.value(champ::numEqA).trimmed().isEmpty())
            numeros.append(partie.value(champ::numEqA).trimmed());
        // A bye's side B is skipped even when it is filled, so a bye counts only its side A team.
        if (!est_IMPAIR(partie) && !partie.value(champ::numEqB).trimmed().isEmpty())
            numeros.append(partie.value(champ::numEqB).trimmed());
    }
    return numeros;
}
