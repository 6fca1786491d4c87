/*
 * Turns each round's team formations into the game lines of the points rounds. Each round is
 * shuffled, with any bye team held back as its last formation. Teams are then paired in order into
 * games on lanes 1, 2 and so on, and an odd team gets a bye line. Any round whose bye goes to a
 * player who already had one is dropped from both the games and the formations.
 * Parties_MT::commandement runs this, then writes the round titles and the formations kept.
 */
#include "formation/MT/calcul_datac_MT.h"

#include "common/Hasard.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "formation/fichiers_formation.h"

#include <QCborArray>
#include <QSet>

namespace calcul_datac_MT {

namespace {

// The scores preset on new games, set alternately across the score fields of each line.
const QString SCORE_GAGNANT = QStringLiteral("13");
const QString SCORE_PERDANT = QStringLiteral("6");

// Team number, first name, names text and shown text of one side.
void met_equipe(datac &ligne, int decalage, const lineFormation &equipe)
{
    const QString numero = equipe.value(champ_formation::numero);
    ligne[champ::numEqA + decalage] = numero;
    ligne[champ::nom1A + decalage] = equipe.value(champ_formation::nom1);
    // The names are joined with ", " and padded with a space at each end; tours_a_IMPAIR_repete
    // splits them on commas and trims them, which undoes the padding.
    ligne[champ::noms1a4A + decalage] = QLatin1Char(' ') + noms_de_lineFormation(equipe).join(QStringLiteral(", ")) + QLatin1Char(' ');
    ligne[champ::ref_au_tirageA + decalage] = QStringLiteral("Equipe n° %1 ").arg(numero);
}

datac nouvelle_partie(int ordre, const lineFormation &equipeA)
{
    datac ligne = nouveau_datac(champ::NB_POINTS);
    met_equipe(ligne, 0, equipeA);
    ligne[champ::ordre] = QString::number(ordre);
    // The fields scoreA through scoreIMP alternate 13 and 6, starting with 13 at scoreA.
    for (int f = champ::scoreA; f <= champ::scoreIMP; ++f)
        ligne[f] = (f - champ::scoreA) % 2 == 0 ? SCORE_GAGNANT : SCORE_PERDANT;
    return ligne;
}

} // namespace

// Only the first round's size decides whether there is a bye, and no rounds means no bye.
bool avec_IMPAIR(const formations_MT &tours) { return !tours.isEmpty() && tours.first().size() % 2 == 1; }

formations_MT shuffle_les_formations(const formations_MT &tours, bool impair)
{
    formations_MT melanges;
    for (formation tour : tours) {
        // The last formation is the bye team: it is set aside before the shuffle and appended
        // again afterwards, so with 5 teams only the first 4 are shuffled.
        const bool aPart = impair && !tour.isEmpty();
        const lineFormation exempte = aPart ? tour.takeLast() : lineFormation();
        Hasard::melange(tour);
        if (aPart)
            tour.append(exempte);
        melanges.append(tour);
    }
    return melanges;
}

ligne_datac calcul_datac_parties(const formations_MT &tours, bool impair)
{
    ligne_datac parties;
    for (const formation &tour : tours) {
        // With a bye, the last team is kept out of the pairing. For 7 teams, 6 are paired as
        // (0,1), (2,3) and (4,5) on lanes 1–3, and the bye line takes order 3.
        const int nbEnJeu = impair && !tour.isEmpty() ? int(tour.size()) - 1 : int(tour.size());
        tour_datac lignes;
        int ordre = 0;
        for (int i = 0; i + 1 < nbEnJeu; i += 2, ++ordre) {
            datac ligne = nouvelle_partie(ordre, tour.at(i));
            met_equipe(ligne, champ::B, tour.at(i + 1));
            ligne[champ::jeu] = QString::number(ordre + 1);
            lignes.append(ligne);
        }
        // The bye line records team A as the winner (G, 13) against a loss (P, 6) and takes the
        // bye lane text instead of a number.
        if (nbEnJeu < tour.size()) {
            datac ligne = nouvelle_partie(ordre, tour.last());
            met_IMPAIR(ligne);
            ligne[champ::rA] = QStringLiteral("G");
            ligne[champ::pointA] = SCORE_GAGNANT;
            ligne[champ::rB] = QStringLiteral("P");
            ligne[champ::pointB] = SCORE_PERDANT;
            ligne[champ::jeu] = JEU_IMPAIR_MT;
            lignes.append(ligne);
        }
        parties.append(lignes);
    }
    return parties;
}

QList<int> tours_a_IMPAIR_repete(const ligne_datac &parties, bool impair)
{
    QList<int> repetes;
    if (!impair)
        return repetes;
    // Collects bye names across the rounds, including the names from rounds that are themselves
    // flagged. If round 0 gives the bye to "X, Y" and round 2 gives it to "Y, Z", round 2 is
    // flagged because of Y.
    QSet<QString> dejaExemptes;
    for (int r = 0; r < parties.size(); ++r) {
        if (parties.at(r).isEmpty() || !est_IMPAIR(parties.at(r).last()))
            continue;
        bool repete = false;
        for (const QString &morceau : parties.at(r).last().at(champ::noms1a4A).split(QLatin1Char(','))) {
            const QString nom = morceau.trimmed();
            repete = repete || dejaExemptes.contains(nom);
            dejaExemptes.insert(nom);
        }
        if (repete)
            repetes.append(r);
    }
    return repetes;
}

ResultatPartiesMT calcul_parties_MT(const formations_MT &tours)
{
    const bool impair = avec_IMPAIR(tours);
    ResultatPartiesMT resultat;
    // Games are built from the shuffled formations, while the formations returned are the input,
    // in their original order.
    resultat.parties = calcul_datac_parties(shuffle_les_formations(tours, impair), impair);
    resultat.formations = tours;
    resultat.tours_supprimes = tours_a_IMPAIR_repete(resultat.parties, impair);
    // Removing from the highest index down keeps the lower indices valid; with [1, 3], round 3
    // goes first, then round 1.
    for (auto it = resultat.tours_supprimes.crbegin(); it != resultat.tours_supprimes.crend(); ++it) {
        resultat.parties.removeAt(*it);
        resultat.formations.removeAt(*it);
    }
    return resultat;
}

QStringList titres_MT()
{
    QStringList titres;
    // Fifteen titles are produced whatever the number of rounds.
    for (int k = 1; k <= 15; ++k)
        titres.append(QStringLiteral("Tour n° %1").arg(k));
    return titres;
}

} // namespace calcul_datac_MT

Parties_MT::Parties_MT(formations_MT list_formations, QString PATH_CONCOURS)
    : m_formations(std::move(list_formations)), m_path_concours(std::move(PATH_CONCOURS))
{
}

ResultatPartiesMT Parties_MT::commandement()
{
    ResultatPartiesMT resultat = calcul_datac_MT::calcul_parties_MT(m_formations);
    // The title list is stored wrapped in a one-element array. The formations saved next are those
    // left after the flagged rounds are removed.
    ValueFile::write(cheminJoint(m_path_concours, QStringLiteral("tot_list_titres.pickle")),
                     QCborArray{ValueFile::fromStringList(calcul_datac_MT::titres_MT())});
    enregistre_formation_melees_MT(m_path_concours, resultat.formations);
    return resultat;
}
