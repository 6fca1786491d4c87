/*
 * Builds stored competitions to points for the ranking tests. `joue` draws teams, writes scores
 * that leave many ties and saves them through the SQLite store; `inscrit_joueurs_MT` then
 * registers the players of the line `joue` returns, `ecrit_date` writes one slot date, and
 * `lignes_pdf` reads ranked rows back from a PDF.
 */
#include "rankings/concours_classement.h"

#include "common/Paths.h"
#include "common/ValueFile.h"
#include "points_window/concours_points.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "support/LecturePdf.h"

#include <QCborArray>
#include <QRegularExpression>

namespace concours_classement {

namespace {

// A result of game `i` of round `t`: side A wins two games out of three, by
// the same scores, so that many teams end equal on points and difference.
void resultat(datac &p, const QString &deroulement, int i, int t)
{
    // A wins when (i + t) % 3 is not 0: in round 0, game 0 is lost and games 1 and 2 are won, 13
    // to 7.
    const bool gagneA = (i + t) % 3 != 0;
    QString gA = gagneA ? "G" : "P", gB = gagneA ? "P" : "G";
    QString sA = gagneA ? "13" : "7", sB = gagneA ? "7" : "13";
    if (deroulement == concours_points::CARTES) {
        sA = gagneA ? "1200" : "800";
        sB = gagneA ? "800" : "1200";
    } else if (deroulement == concours_points::MARATHON && (i + t) % 5 == 4) {
        gA = gB = "E";
        sA = sB = "9";
    }
    p[champ::rA] = gA;
    p[champ::rB] = gB;
    p[champ::pointA] = sA;
    p[champ::pointB] = sB;
}

} // namespace

ligne_datac joue(const QString &P, const QString &deroulement, int nb, int tours)
{
    // With no drawn line, value(0) gives an empty one and nothing is entered.
    ligne_datac A = concours_points::tire(P, deroulement, nb).tot.value(0);
    for (int t = 0; t < tours && t < A.size(); ++t)
        for (int i = 0; i < A[t].size(); ++i)
            if (!est_IMPAIR(A[t][i]))
                resultat(A[t][i], deroulement, i, t);
    GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite(P).enregistre_tous_les_datac(A);
    // Read back from the store so that the caller gets the line as the program saved it.
    return concours_points::stockes(P).value(0);
}

void inscrit_joueurs_MT(const QString &P, const ligne_datac &A)
{
    using namespace GESTION_BD_SQLITE;
    QList<ligne_inscription> lignes;
    const auto ligne = [&](const QString &rang, const QString &nom) {
        ligne_inscription l(NB_CHAMPS, QString(""));
        l[champ_inscription::rang] = rang;
        l[champ_inscription::joueur1] = nom;
        lignes.append(l);
    };
    // Only round 0's games are read; each side's comma-separated names are trimmed, and blanks and
    // IMPAIR are skipped.
    for (const datac &p : A.value(0))
        for (int f : {champ::noms1a4A, champ::noms1a4B})
            for (const QString &n : p.at(f).split(QLatin1Char(',')))
                if (!n.trimmed().isEmpty() && n.trimmed() != IMPAIR)
                    ligne(QString::number(lignes.size() + 1), n.trimmed());
    // The struck line still counts in `lignes`, so with 8 players the ranks run 1 to 8 and ZZ
    // ABSENT gets 10.
    ligne(RANG_RADIE, QStringLiteral("RAYE DU CONCOURS"));
    ligne(QString::number(lignes.size() + 1), QStringLiteral("ZZ ABSENT"));
    Gestion_bd_sqlite bd(cheminJoint(P, QStringLiteral("INSCRIPTIONS.sql")));
    bd.creation_bd();
    bd.ajout_lignes(lignes);
}

void ecrit_date(int numero, const QString &date)
{
    // `numero` is 1-based and must lie in 1..15; the other 14 slots keep the blank pattern.
    QStringList dates(15, QStringLiteral(". . /. . /. . . ."));
    dates[numero - 1] = date;
    ValueFile::write(cheminJoint(Paths::current().donnees(), QStringLiteral("CLASSIQUE/gestion/list_dates.pickle")),
                     ValueFile::fromStringList(dates));
}

QStringList lignes_pdf(const QString &pdf)
{
    static const QRegularExpression rangee(QStringLiteral("^\\d+\\s+\\S"));
    // A page number such as "2 / 5" also matches `rangee`, hence this second test.
    static const QRegularExpression numero_page(QStringLiteral("^\\d+ / \\d+$"));
    QStringList lignes;
    for (const QString &page : pagesPdf(pdf))
        for (const QString &ligne : page.split(QLatin1Char('\n'))) {
            // simplified() trims and turns each run of whitespace into one blank.
            const QString l = ligne.simplified();
            if (rangee.match(l).hasMatch() && !numero_page.match(l).hasMatch())
                lignes.append(l);
        }
    return lignes;
}

} // namespace concours_classement
