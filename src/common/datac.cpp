/*
 * Builds and reads game rows: the field names of the classic or points layout, new rows sharing
 * one empty text, the IMPAIR mark on side B, the names of one side, and a one-line text of a game.
 */
#include "common/datac.h"

const QStringList &noms_champs_datac(int n)
{
    static const QStringList classique{
        "numEqA", "nom1A", "noms1a4A", "payeA", "reserve4", "ref_au_tirageA", "rA", "pointA",
        "appel_microA", "reserve9", "numPoule", "reserve11", "pionG", "y_G", "x_G", "ordre",
        "pionP", "y_P", "x_P", "reserve19", "numEqB", "nom1B", "noms1a4B", "payeB", "reserve24",
        "ref_au_tirageB", "rB", "pointB", "appel_microB", "jeu"};
    // The classic 30 names plus six score fields; only n equal to champ::NB_POINTS gets them, any
    // other n the classic list.
    static const QStringList points = classique + QStringList{"scoreA", "scoreB", "ptA", "ptB", "scoreMAX", "scoreIMP"};
    return n == champ::NB_POINTS ? points : classique;
}

datac nouveau_datac(int n)
{
    // Every field shares one empty text: a draw builds tens of thousands of lines.
    static const QString vide = QLatin1String("");
    return datac(n, vide);
}

void met_IMPAIR(datac &ligne)
{
    ligne[champ::numEqB] = IMPAIR;
    ligne[champ::nom1B] = QString("");
    ligne[champ::noms1a4B] = QString("");
    ligne[champ::reserve24] = QString("");
    ligne[champ::ref_au_tirageB] = QStringLiteral(" IMPAIR");
}

bool est_IMPAIR(const datac &ligne)
{
    // The size check makes a short row read as not IMPAIR instead of reading out of range.
    return ligne.size() > champ::numEqB && ligne.at(champ::numEqB).trimmed() == IMPAIR;
}

QStringList noms_du_cote(const datac &ligne, int cote)
{
    if (cote == champ::B && est_IMPAIR(ligne))
        return {};
    QStringList noms;
    // cote is added to side A's indexes, so it works as the offset to that side's fields.
    const QString premier = ligne.value(cote + champ::nom1A).trimmed();
    QString suite = ligne.value(cote + champ::noms1a4A).trimmed();
    // A first name repeated at the head of the list is kept once: "X" with "X, Y" gives X, then ",
    // Y" splits to Y.
    if (!premier.isEmpty() && suite.startsWith(premier)) {
        noms.append(premier);
        suite.remove(0, premier.size());
    }
    for (const QString &piece : suite.split(QLatin1Char(','))) {
        const QString nom = piece.trimmed();
        if (!nom.isEmpty())
            noms.append(nom);
    }
    return noms;
}

tot_datac tot_datac_vide() { return tot_datac(6); }

QString texte_partie(const datac &ligne)
{
    const auto cote = [&ligne](int ref, int point) {
        const QString score = ligne.value(point).trimmed();
        const QString nom = ligne.value(ref).trimmed();
        // Without a score, the side shows its name alone.
        return score.isEmpty() ? nom : nom + QLatin1Char(' ') + score;
    };
    return cote(champ::ref_au_tirageA, champ::pointA) + QStringLiteral("  << >>  ")
           + cote(champ::ref_au_tirageB, champ::pointB);
}
