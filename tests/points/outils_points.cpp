/*
 * Builds team, bye and game lines for the points tests and checks drawn rounds against the draw
 * rules. equipe and equipes make 39-field registration lines. paire and paires turn a round into
 * side-independent pair keys, which tours_valides uses to catch a pair meeting twice. bye_attendu
 * and partie build expected or stored game lines, and tours_stockes and ecrit_definition read and
 * write a competition folder through fichiers_datac and ValueFile.
 */
#include "points/outils_points.h"

#include "common/Paths.h"
#include "common/ValueFile.h"
#include "stores/fichiers_datac.h"

namespace outils_points {

QStringList equipe(int numero, const QStringList &noms, const QStringList &clubs)
{
    // Field 0 is the number, fields 1 to 4 take up to four names and fields 11 to 14 up to four
    // clubs; extra entries are dropped. With no names, team 5 gets "NOM5 A", the text that partie
    // wraps in spaces.
    QStringList ligne(39, QString(""));
    ligne[0] = QString::number(numero);
    const QStringList n = noms.isEmpty() ? QStringList{QStringLiteral("NOM%1 A").arg(numero)} : noms;
    for (int k = 0; k < n.size() && k < 4; ++k)
        ligne[1 + k] = n.at(k);
    for (int k = 0; k < clubs.size() && k < 4; ++k)
        ligne[11 + k] = clubs.at(k);
    return ligne;
}

QList<QStringList> equipes(int nb, int premier)
{
    QList<QStringList> liste;
    // Numbers run from premier for nb teams: equipes(2, 8) gives teams 8 and 9.
    for (int i = 0; i < nb; ++i)
        liste.append(equipe(premier + i));
    return liste;
}

// Putting the smaller string first makes the key side-independent, so paire("2", "1") and
// paire("1", "2") both give "1-2". The comparison is textual, so "10" comes before "9".
QString paire(const QString &a, const QString &b) { return a < b ? a + "-" + b : b + "-" + a; }

QSet<QString> paires(const tour_datac &tour)
{
    QSet<QString> resultat;
    for (const datac &ligne : tour) {
        if (!est_IMPAIR(ligne))
            resultat.insert(paire(ligne.at(champ::numEqA).trimmed(), ligne.at(champ::numEqB).trimmed()));
    }
    return resultat;
}

::testing::AssertionResult tours_valides(const ligne_datac &tours, const QSet<QString> &attendues, bool sansRevanche)
{
    QSet<QString> dejaVues;
    // Stops at the first broken rule and reports its round and game. Checks run in order per line:
    // field count, ordre equal to the index, the bye only in last place, then the lane, which is
    // the index plus one or JEU_IMPAIR for the bye.
    for (int t = 0; t < tours.size(); ++t) {
        const tour_datac &tour = tours.at(t);
        QStringList presentes;
        for (int i = 0; i < tour.size(); ++i) {
            const datac &ligne = tour.at(i);
            if (ligne.size() != champ::NB_POINTS)
                return ::testing::AssertionFailure() << "round " << t << " game " << i << ": " << ligne.size() << " fields";
            if (ligne.at(champ::ordre) != QString::number(i))
                return ::testing::AssertionFailure() << "round " << t << " game " << i << ": ordre " << ligne.at(champ::ordre).toStdString();
            const bool bye = est_IMPAIR(ligne);
            if (bye && i != tour.size() - 1)
                return ::testing::AssertionFailure() << "round " << t << ": bye not last";
            const QString jeu = bye ? JEU_IMPAIR : QString::number(i + 1);
            if (ligne.at(champ::jeu) != jeu)
                return ::testing::AssertionFailure() << "round " << t << " game " << i << ": lane " << ligne.at(champ::jeu).toStdString();
            presentes.append(ligne.at(champ::numEqA).trimmed());
            if (!bye)
                presentes.append(ligne.at(champ::numEqB).trimmed());
        }
        const QSet<QString> ensemble(presentes.begin(), presentes.end());
        // A set smaller than the list means a team appears twice in the round, and the comparison
        // with attendues catches missing or unknown teams.
        if (presentes.size() != ensemble.size() || ensemble != attendues)
            return ::testing::AssertionFailure() << "round " << t << ": teams " << presentes.join(",").toStdString();
        // Pairs from earlier rounds gather in dejaVues, so a pair found again in a later round
        // fails.
        if (sansRevanche) {
            const QSet<QString> p = paires(tour);
            if (p.intersects(dejaVues))
                return ::testing::AssertionFailure() << "round " << t << ": a pair meets again";
            dejaVues.unite(p);
        }
    }
    return ::testing::AssertionSuccess();
}

ligne_datac tours_stockes(const QString &path_concours)
{
    return fichiers_datac::lecture_fichier(fichiers_datac::fichier_lettre(path_concours, 0));
}

void ecrit_definition(const QString &path_concours, const QCborMap &valeurs)
{
    ValueFile::write(cheminJoint(path_concours, QStringLiteral("definitions.pickle")), valeurs);
}

datac bye_attendu(const datac &bye, const QList<std::pair<int, QString>> &valeurs)
{
    // Fields 0, 1, 2 and 5 come from the real bye, met_IMPAIR then marks the line as a bye, and
    // valeurs are applied last so they override anything met_IMPAIR set.
    datac attendu = nouveau_datac(champ::NB_POINTS);
    for (int f : {0, 1, 2, 5})
        attendu[f] = bye.at(f);
    met_IMPAIR(attendu);
    for (const auto &[f, v] : valeurs)
        attendu[f] = v;
    return attendu;
}

datac partie(const QString &numA, const QString &numB, const QString &rA, const QString &pA, const QString &rB,
             const QString &pB)
{
    datac ligne = nouveau_datac(champ::NB_POINTS);
    ligne[champ::numEqA] = numA;
    ligne[champ::noms1a4A] = QStringLiteral(" NOM%1 A ").arg(numA);
    // Passing IMPAIR as numB gives a bye line in place of side B.
    if (numB == IMPAIR) {
        met_IMPAIR(ligne);
    } else {
        ligne[champ::numEqB] = numB;
        ligne[champ::noms1a4B] = QStringLiteral(" NOM%1 A ").arg(numB);
    }
    ligne[champ::rA] = rA;
    ligne[champ::pointA] = pA;
    ligne[champ::rB] = rB;
    ligne[champ::pointB] = pB;
    return ligne;
}

} // namespace outils_points
