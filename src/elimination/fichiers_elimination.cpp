/*
 * Names the files of the knock-out brackets, turns a bracket's bags and lanes into CBOR values for
 * storage, reads the bags back with a shape check, and finds the lane from which the brackets are
 * numbered. Bags are stored as an array of bags, each an array of three-integer arrays (slot,
 * line, round), and are read back in that same shape. Any other shape stops the read with one
 * error naming the bracket letter and the file.
 */
#include "elimination/fichiers_elimination.h"

#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "draw/fichiers_du_tirage.h"
#include "games/fichiers_parties.h"

#include <QCborArray>
#include <QDir>

namespace fichiers_elimination {

// Bracket index n gives the file name, so n = 0 (bracket A) gives saquet_pionsCC0.pickle.
QString saquet_pionsCC(int n) { return QStringLiteral("saquet_pionsCC%1.pickle").arg(n); }

QString saquet_jeuxCC(int n) { return QStringLiteral("saquet_jeuxCC%1.pickle").arg(n); }

QCborValue valeur_saquets(const saquets_bracket &saquets)
{
    QCborArray tous;
    for (const QList<route> &sac : saquets) {
        QCborArray triples;
        for (const route &r : sac)
            triples.append(QCborArray{r.pion, r.ligne, r.tour});
        tous.append(triples);
    }
    return tous;
}

QCborValue valeur_jeux(const QList<int> &jeux)
{
    QCborArray a;
    for (int j : jeux)
        a.append(j);
    return a;
}

std::optional<saquets_bracket> lecture_saquet_pionsCC(const QString &path_concours, int n)
{
    const QString chemin = cheminJoint(path_concours, saquet_pionsCC(n));
    if (!ValueFile::exists(chemin))
        return std::nullopt;
    const QCborValue v = ValueFile::read(chemin);
    // The error is built once, before the checks, so every failing check throws the same message;
    // the letter is 'A' + n, so n = 2 names bracket C.
    const CarreauError forme(QStringLiteral("Le sac des places du tableau %1 (%2) n'a pas la forme attendue ; "
                                            "il est laissé tel quel.")
                                 .arg(QChar(u'A' + n))
                                 .arg(QDir::toNativeSeparators(chemin)));
    if (!v.isArray())
        throw forme;
    saquets_bracket saquets;
    for (const QCborValue &sac : v.toArray()) {
        if (!sac.isArray())
            throw forme;
        QList<route> routes;
        for (const QCborValue &t : sac.toArray()) {
            const QCborArray a = t.toArray();
            if (!t.isArray() || a.size() != 3 || !a.at(0).isInteger() || !a.at(1).isInteger() || !a.at(2).isInteger())
                throw forme;
            routes.append({int(a.at(0).toInteger()), int(a.at(1).toInteger()), int(a.at(2).toInteger())});
        }
        saquets.append(routes);
    }
    return saquets;
}

int premier_jeu_des_tableaux(const tour_datac &dernier_tour_points, int premier_jeu_stocke)
{
    std::optional<int> premier;
    for (const datac &p : dernier_tour_points) {
        bool ok = false;
        // Lane text is trimmed before parsing, and text that is not a whole number of at least 1
        // is skipped; lanes " 4 ", "7" and "" give 4.
        const int jeu = p.value(champ::jeu).trimmed().toInt(&ok);
        if (ok && jeu >= 1 && (!premier || jeu < *premier))
            premier = jeu;
    }
    // When no game of the last points round holds a usable lane, the stored first lane is
    // returned.
    return premier.value_or(premier_jeu_stocke);
}

} // namespace fichiers_elimination
