/*
 * Draws a competition to points into line A and stores it. calcul reads the score settings, and
 * tirage_tours takes each round's team order from
 * calcul_news_list_valides_AVEC_et_SANS_meme_CLUB_tous_les_tours and pairs the two halves of that
 * order into game lines. The rounds are then written before the titles.
 */
#include "points/calcul_datac_parties_a_points.h"

#include "common/Erreur.h"
#include "common/Hasard.h"
#include "points/definition_points.h"
#include "points/equipe_points.h"
#include "points/partie_points.h"
#include "points/stockage_tours.h"
#include "stores/fichiers_datac.h"

#include <QHash>

namespace calcul_datac_parties_a_points {

using points::champ_ou_vide;

namespace {

constexpr int CHAMPS_GARDES = 16;

QStringList coupe(const QStringList &equipe)
{
    // Every team in the orders has exactly 16 fields, blank-padded when shorter.
    QStringList ligne = equipe.mid(0, CHAMPS_GARDES);
    while (ligne.size() < CHAMPS_GARDES)
        ligne.append(QString(""));
    return ligne;
}

QStringList equipe_IMPAIR()
{
    QStringList ligne = coupe({});
    ligne[0] = IMPAIR;
    return ligne;
}

points::bloc_equipe bloc_de(const QStringList &equipe)
{
    const QString numero = champ_ou_vide(equipe, 0).trimmed();
    // The reference here is always "Equipe n° <number>".
    return {numero, champ_ou_vide(equipe, 1).trimmed(), points::calcul_v2_ou_v22(equipe), QString(""), QString(""),
            QStringLiteral("Equipe n° %1").arg(numero), QString("")};
}

} // namespace

bool est_meme_club(const QStringList &equipe)
{
    QStringList clubs;
    // A team counts as one club when fields 11 to 14 hold at least one club and every non-blank
    // one is the same; a team with no club does not.
    for (int k = 11; k <= 14; ++k) {
        const QString club = champ_ou_vide(equipe, k).trimmed();
        if (!club.isEmpty() && club != IMPAIR)
            clubs.append(club);
    }
    if (clubs.isEmpty())
        return false;
    for (const QString &club : clubs) {
        if (club != clubs.first())
            return false;
    }
    return true;
}

QList<QList<QStringList>> calcul_news_list_valides_AVEC_et_SANS_meme_CLUB_tous_les_tours(
    int nb_parties, const QList<QStringList> &list_valide, bool yaIMPAIR)
{
    QList<QStringList> meme_club;
    QList<QStringList> autres;
    for (const QStringList &equipe : list_valide)
        (est_meme_club(equipe) ? meme_club : autres).append(coupe(equipe));
    Hasard::melange(meme_club);
    Hasard::melange(autres);
    QList<QStringList> ordre = meme_club + autres;
    // IMPAIR goes last, so it sits at the end of the fixed second half and never moves.
    if (yaIMPAIR)
        ordre.append(equipe_IMPAIR());

    const int moitie = int(ordre.size()) / 2;
    QList<QStringList> premiere = ordre.mid(0, moitie);
    const QList<QStringList> seconde = ordre.mid(moitie);
    QList<QList<QStringList>> tours;
    for (int r = 0; r < nb_parties && moitie > 0; ++r) {
        // The first half rotates one place left before each round, round 0 included; the second
        // half stays fixed.
        premiere.append(premiere.takeFirst());
        tours.append(premiere + seconde);
    }
    return tours;
}

ligne_datac tirage_tours(const QList<QStringList> &list_valide, const points::ReglagesScore &r)
{
    const int nbEquipes = int(list_valide.size());
    const bool yaIMPAIR = nbEquipes % 2 == 1;
    // nbEquipes / 2 rounds: 5 teams give 2 rounds and 6 give 3.
    const QList<QList<QStringList>> ordres =
        calcul_news_list_valides_AVEC_et_SANS_meme_CLUB_tous_les_tours(nbEquipes / 2, list_valide, yaIMPAIR);

    // Each team's texts are made once and shared by all its game lines.
    QHash<QString, points::bloc_equipe> blocs;
    for (const QStringList &equipe : list_valide)
        blocs.insert(champ_ou_vide(equipe, 0).trimmed(), bloc_de(equipe));
    const datac modele = points::nouvelle_ligne_points(r);

    ligne_datac tours;
    tours.reserve(ordres.size());
    for (int t = 0; t < ordres.size(); ++t) {
        const QList<QStringList> &ordre = ordres.at(t);
        const int moitie = int(ordre.size()) / 2;
        tour_datac normales;
        normales.reserve(moitie);
        std::optional<datac> bye;
        // Game i pairs position i of the first half with position i of the second. Example with 5
        // teams plus IMPAIR: moitie is 3, and the team at index 2 of the rotated first half faces
        // IMPAIR and gets the bye.
        for (int i = 0; i < moitie; ++i) {
            const QString premier = ordre.at(i).at(0).trimmed();
            const QString second = ordre.at(moitie + i).at(0).trimmed();
            if (second == IMPAIR) {
                bye = points::ligne_IMPAIR_points(blocs.value(premier), t, r);
                continue;
            }
            // Each game's sides are decided by a coin drawn from the strong source.
            const bool premierEnA = Hasard::indiceFort(2) == 0;
            datac ligne = modele;
            points::pose_bloc(ligne, 0, blocs.value(premierEnA ? premier : second));
            points::pose_bloc(ligne, champ::B, blocs.value(premierEnA ? second : premier));
            normales.append(std::move(ligne));
        }
        tours.append(points::assemble_tour(std::move(normales), bye));
    }
    return tours;
}

bool enregistre_tous_les_datac(const QString &PATH_CONCOURS, const tot_datac &tot_list_datac_parties,
                               const QString &lettre)
{
    // The letter's position in LETTRES() picks the folder; only the first line of the list is
    // written.
    const int cc = int(LETTRES().indexOf(lettre));
    if (cc < 0)
        throw CarreauError(QStringLiteral("Lettre de ligne inconnue : %1.").arg(lettre));
    fichiers_datac::remplace_dossiers_lettres(PATH_CONCOURS, {cc}, {{cc, tot_list_datac_parties.value(0)}},
                                              champ::NB_POINTS, true);
    // Returns true whenever no exception is thrown.
    return true;
}

Tirage calcul(const QList<QStringList> &list_valide, const QString &PATH_CONCOURS)
{
    // Fewer than two teams is refused before anything is read or written.
    if (list_valide.size() < 2)
        throw CarreauError(QStringLiteral("Il faut au moins deux équipes pour faire le tirage."));
    const points::DefinitionPoints definition = points::lecture_definition(PATH_CONCOURS);
    const points::ReglagesScore reglages = points::lecture_reglages_score(definition.deroulement);

    Tirage tirage;
    tirage.tot_list_datac_parties = {tirage_tours(list_valide, reglages)};
    tirage.tot_list_titres = {points::titres_tours(int(tirage.tot_list_datac_parties.first().size()))};
    // The rounds first: when they cannot be saved, the titles of the previous
    // draw stay with it.
    enregistre_tous_les_datac(PATH_CONCOURS, tirage.tot_list_datac_parties, QStringLiteral("A"));
    points::enregistre_titres(PATH_CONCOURS, tirage.tot_list_titres);
    return tirage;
}

} // namespace calcul_datac_parties_a_points
