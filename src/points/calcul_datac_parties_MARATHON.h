#pragma once

#include "common/datac.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The Marathon draw: club-homogeneous teams first, the first half rotated one
// place to the right before each round against the fixed second half, sides
// and game order shuffled with the ordinary generator, at most 24 rounds.
namespace calcul_datac_parties_MARATHON {

constexpr int NB_TOURS_MAX = 24;

// `QTDI`: the club fields examined per team, points::nb_noms_formation of the
// competition's `formation`.
class Marathon
{
public:
    Marathon(const QList<QStringList> &list_inscriptions, int QTDI = 2, const QString &Tpure = QStringLiteral("NON"),
             const QString &ref_au_tirage = QStringLiteral("Equipe n°"), const QString &PATH_CONCOURS = QString());

    struct Resultat
    {
        ligne_datac tours;                  // [round][game], no line level
        QList<QStringList> tot_list_titres; // [line A][round]
    };

    // Draws, writes the titles, stores A/A.sql, resets the forfeit list and
    // returns the rounds. Refuses fewer than two teams (CarreauError, nothing
    // written); a file error is a CarreauError and keeps the previous draw.
    Resultat commandement();

    // The rounds alone, nothing written.
    ligne_datac tire_tours();

    // Team numbers of the homogeneous teams and of the others, each shuffled.
    std::pair<QStringList, QStringList> calcule_homogeneite() const;
    static int compte_nb_elements_identiques(const QStringList &list_club);
    bool est_homogene(const QStringList &inscription) const;

    // The pairs of every round in their final order and sides; the bye pair,
    // when there is one, last with "IMPAIR" as its second team.
    static QList<QList<std::pair<QString, QString>>> calcul_list_AB_avec_floutage(
        const QList<QStringList> &tot_list_A, const QStringList &B);

    // Game lines of at most 24 rounds of pairs.
    ligne_datac calcul_datac(const QList<QList<std::pair<QString, QString>>> &paires) const;

private:
    datac ligne_partie(const QString &numA, const QString &numB) const;
    void pose_equipe(datac &ligne, int offset, const QString &numero) const;

    QList<QStringList> m_inscriptions; // teams taking part, in given order
    QHash<QString, QStringList> m_noms; // team number -> its four names
    int m_QTDI;
    QString m_Tpure;
    QString m_ref_au_tirage;
    QString m_path;
};

} // namespace calcul_datac_parties_MARATHON
