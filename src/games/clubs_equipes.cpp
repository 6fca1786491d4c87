/*
 * Maps each team number to its clubs for the games window's hover, and reads every line of the
 * competition's INSCRIPTIONS.sql, creating the table first so that an absent store gives an empty
 * list.
 */
#include "games/clubs_equipes.h"

#include "common/Paths.h"
#include "stores/GESTION_BD_SQLITE.h"

namespace clubs_equipes {

QMap<QString, QString> calcul_dico_Eq_clubs(const QList<QStringList> &listT_ins)
{
    QMap<QString, QString> dico;
    for (const QStringList &l : listT_ins) {
        const QString rang = l.value(champ_inscription::rang).trimmed();
        if (rang.isEmpty() || rang.contains(QLatin1Char('=')))
            continue;
        QStringList clubs;
        for (int k = 0; k < 4; ++k) {
            const QString club = l.value(champ_inscription::club1 + k).trimmed();
            if (!club.isEmpty())
                clubs.append(QStringLiteral(" ") + club);
        }
        // A later line with the same rang replaces the earlier one's clubs.
        dico.insert(rang, clubs.join(QLatin1Char(',')));
    }
    return dico;
}

QList<QStringList> recup_list_inscriptions(const QString &path_concours)
{
    GESTION_BD_SQLITE::Gestion_bd_sqlite bd(cheminJoint(path_concours, QStringLiteral("INSCRIPTIONS.sql")));
    bd.creation_bd();
    return bd.lecture_totale();
}

} // namespace clubs_equipes
