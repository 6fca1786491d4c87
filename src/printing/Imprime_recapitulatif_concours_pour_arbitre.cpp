/*
 * Builds the umpire's one-page summary from the games of line A and the competition's registration
 * list. The constructor reads the registrations, the formed teams when the competition is a mêlée,
 * and the date, and then sizes the modules. selection() turns the last three rounds into eight
 * team numbers, joueurs_de() finds each team's players, and modules() pairs the two; dessine()
 * lays the page out from those modules. joueurs_de() reads members that the constructor fills, so
 * the constructor sizes the modules only after they are set. haut_du_module() and genre_pour()
 * give the one vertical layout used both by the drawing and by the public geometry queries.
 */
#include "printing/Imprime_recapitulatif_concours_pour_arbitre.h"

#include "common/Erreur.h"
#include "common/Paths.h"
#include "formation/fichiers_formation.h"
#include "printing/lectures_concours.h"
#include "printing/lignes_de_partie.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/definitions_concours.h"

#include <algorithm>

namespace Imprime_recapitulatif_concours_pour_arbitre {

namespace {

// Fields of a registration line: player i (from 0) at these + i.
constexpr int RANG = 0;
// joueur_de_ligne reads player i (0 to 3) at each offset + i, so the club of player 2 is field 13
// and that player's club number is field 37.
constexpr int JOUEUR = 1;
constexpr int CLUB = 11;
constexpr int LICENCE = 21;
constexpr int NUM_CD = 31;
constexpr int NUM_CLUB = 35;

// The eight places are the winner, the finalist, the two semi-final losers and the four
// quarter-final losers; both selection() and dessine() are sized by this count.
constexpr int NB_MODULES = 8;
// The right edge of the boxes: no text goes beyond it.
constexpr double BORD_DROIT = 575.5;
// Column starts: licence, name, club, committee number, club number.
constexpr double COLONNES[5] = {0.5, 90.5, 280.5, 510.5, 540.5};
// The line beside the players of one club, and the room left before it.
constexpr double MARQUE = 505.5;
constexpr double ECART_MARQUE = 3;

// The vertical layout for a number of players per team. A module is taller when it must hold more
// rows, and with four players the first module starts higher and the date sits closer to it.
struct Genre
{
    int joueurs;
    double hauteur; // module
    double haut;    // top of the first module
    double ecart;   // below the last module, before the date
};

// Any count other than 2, 3 or 4 falls back to the one-player layout.
Genre genre_pour(int joueurs)
{
    switch (joueurs) {
    case 2:
        return {2, 43, 130, 10};
    case 3:
        return {3, 70, 130, 10};
    case 4:
        return {4, 79, 110, 5};
    default:
        return {1, 23, 130, 10};
    }
}

// Any other formation name, an empty one included, counts as one player.
int joueurs_de_formation(const QString &formation)
{
    if (formation == QLatin1String("Doublettes"))
        return 2;
    if (formation == QLatin1String("Triplettes"))
        return 3;
    if (formation == QLatin1String("Quadrettes"))
        return 4;
    return 1;
}

// Place of each module: winners, finalist, semi-final losers, quarter-final losers.
double haut_du_module(const Genre &g, int k)
{
    // The groups are 0 for the winner, 1 for the finalist, 2 for modules 2 and 3, and 3 for
    // modules 4 to 7. Each group adds 20 points, the room where dessine() prints a title 10 points
    // above the group's first module. With two players, module 4 is at 130 + 4 × 43 + 3 × 20 =
    // 362.
    const int groupe = k == 0 ? 0 : k == 1 ? 1 : k < 4 ? 2 : 3;
    return g.haut + k * g.hauteur + 20 * groupe;
}

Joueur joueur_de_ligne(const QStringList &ligne, int i)
{
    // QStringList::value gives an empty string past the end of the list, so a short line yields
    // blank fields and does not fail.
    return Joueur{ligne.value(LICENCE + i), ligne.value(JOUEUR + i), ligne.value(CLUB + i), ligne.value(NUM_CD + i),
                  ligne.value(NUM_CLUB + i)};
}

QString gagnant(const datac &partie)
{
    // This is side A's number when side A's result is "G", and side B's number in every other
    // case.
    return partie.value(champ::rA) == QLatin1String("G") ? partie.value(champ::numEqA) : partie.value(champ::numEqB);
}

QString perdant(const datac &partie)
{
    // When side A wins, side B is the loser, unless the game is a bye, in which case the bye
    // marker is returned.
    if (partie.value(champ::rA) == QLatin1String("G"))
        return est_IMPAIR(partie) ? IMPAIR : partie.value(champ::numEqB);
    return partie.value(champ::numEqA);
}

// The list is indexed by month − 1; value() returns an empty name for the month of an invalid
// date.
const QStringList MOIS = {QStringLiteral("Janvier"), QStringLiteral("Février"),   QStringLiteral("Mars"),
                          QStringLiteral("Avril"),   QStringLiteral("Mai"),       QStringLiteral("Juin"),
                          QStringLiteral("Juillet"), QStringLiteral("Août"),      QStringLiteral("Septembre"),
                          QStringLiteral("Octobre"), QStringLiteral("Novembre"),  QStringLiteral("Décembre")};

} // namespace

// The values are in ascending order: name start, club start, same-club mark, committee start,
// club-number start, right edge.
QList<double> separations() { return {COLONNES[1], COLONNES[2], MARQUE, COLONNES[3], COLONNES[4], BORD_DROIT}; }

bool finale_decidee(const ligne_datac &lignes_A)
{
    // A last round with more than one game, or with one game whose side A result is blank, means
    // the final has not been decided.
    return !lignes_A.isEmpty() && lignes_A.last().size() == 1
        && !lignes_A.last().first().value(champ::rA).trimmed().isEmpty();
}

Init_imprimante::Init_imprimante(Arguments arguments) : m_a(std::move(arguments))
{
    GESTION_BD_SQLITE::Gestion_bd_sqlite bd(cheminJoint(m_a.path_concours, QStringLiteral("INSCRIPTIONS.sql")));
    bd.creation_bd();
    m_inscriptions = bd.lecture_totale();

    const auto definitions = definitions_concours::lecture_definitions_si_presentes(m_a.path_concours);
    // Without a definitions file the competition is not treated as a mêlée, so registrations are
    // matched by team number.
    m_melee = definitions && definitions_concours::est_melees(*definitions);
    if (m_melee)
        m_equipes_melee = lecture_formation_melee_simple(m_a.path_concours);

    const std::optional<QString> date = lectures_concours::date_concours(m_a.dossier_courant, m_a.numconcours);
    if (!date)
        throw CarreauError(QStringLiteral("La date du concours n° %1 est introuvable : "
                                          "le récapitulatif ne peut pas être imprimé.")
                               .arg(m_a.numconcours));
    // Keeps the text before the first hyphen, or the whole date when it holds none.
    m_date = date->section(QLatin1Char('-'), 0, 0);

    // Modules hold the team kind's players, or more when a team has more.
    m_joueurs = joueurs_de_formation(m_a.formation);
    // This loop runs last because modules() calls joueurs_de(), which reads the registrations, the
    // mêlée flag and the formed teams set above. A team of five players raises m_joueurs to 4 at
    // most, which keeps the count within the four layouts of genre_pour().
    for (const Module &m : modules())
        m_joueurs = std::max(m_joueurs, static_cast<int>(std::min<qsizetype>(m.joueurs.size(), 4)));
}

QStringList Init_imprimante::selection() const
{
    // The list starts with eight empty entries, so a place with no game stays empty and does not
    // shift the others.
    QStringList places(NB_MODULES);
    const qsizetype n = m_a.data_parties.size();
    // The final is the first game of the last round; an empty last round leaves places 0 and 1
    // empty.
    if (n >= 1 && !m_a.data_parties.at(n - 1).isEmpty()) {
        const datac &finale = m_a.data_parties.at(n - 1).first();
        places[0] = gagnant(finale);
        places[1] = perdant(finale);
    }
    // Each round fills its own places, so that a missing game moves no team.
    const auto perdants = [&](qsizetype tour, int premiere, int nombre) {
        // With fewer than three rounds, the places of the missing earlier rounds stay empty.
        if (tour < 0)
            return;
        const tour_datac &parties = m_a.data_parties.at(tour);
        // Game i of the semi-final round fills place 2 + i, and game i of the quarter-final round
        // fills place 4 + i. For example, with n = 5, round 3 gives places 2 and 3, and round 2
        // gives places 4 to 7.
        for (int i = 0; i < nombre && i < parties.size(); ++i)
            places[premiere + i] = perdant(parties.at(i));
    };
    perdants(n - 2, 2, 2);
    perdants(n - 3, 4, 4);
    return places;
}

QList<Joueur> Init_imprimante::joueurs_de(const QString &numero) const
{
    const QString cle = numero.trimmed();
    // A blank number or a bye has no players, so its module stays empty.
    if (cle.isEmpty() || cle == IMPAIR)
        return {};
    QList<Joueur> joueurs;
    if (!m_melee) {
        for (const QStringList &ligne : m_inscriptions) {
            // The first registration line whose rank matches is taken as the team; any later line
            // with the same rank is never reached.
            if (ligne.value(RANG).trimmed() != cle)
                continue;
            for (int i = 0; i < 4; ++i)
                joueurs.append(joueur_de_ligne(ligne, i));
            // Trailing players with blank names are dropped, so a doublette's line gives two
            // players, not four; a blank name between two filled ones is kept.
            while (!joueurs.isEmpty() && joueurs.last().nom.trimmed().isEmpty())
                joueurs.removeLast();
            return joueurs;
        }
        return {};
    }

    // A mêlée registers one player a line: the team's players come from the
    // formed teams (or the names of its games), each found by its name.
    QStringList noms;
    QStringList clubs;
    for (const QStringList &equipe : m_equipes_melee) {
        if (equipe.value(champ_formation::numero).trimmed() != cle)
            continue;
        for (int i = 0; i < champ_formation::NB_NOMS; ++i) {
            const QString nom = equipe.value(champ_formation::nom1 + i).trimmed();
            if (!nom.isEmpty()) {
                noms.append(nom);
                clubs.append(equipe.value(champ_formation::club1 + i));
            }
        }
        // Only the first formed team with this number is read.
        break;
    }
    if (noms.isEmpty()) {
        // When no formed team is found, the names come from the first game side, in any round,
        // that carries this number, and the clubs are left blank, one per name.
        for (const tour_datac &tour : m_a.data_parties)
            for (const datac &partie : tour)
                for (int cote : {0, champ::B})
                    if (noms.isEmpty() && partie.value(champ::numEqA + cote).trimmed() == cle)
                        noms = lignes_de_partie::NomsDesEquipes().noms(partie, cote);
        clubs = QStringList(noms.size());
    }
    for (qsizetype k = 0; k < noms.size(); ++k) {
        Joueur j{QString(), noms.at(k), clubs.at(k), QString(), QString()};
        for (const QStringList &ligne : m_inscriptions)
            if (!ligne.value(RANG).contains(QLatin1Char('=')) && ligne.value(JOUEUR).trimmed() == noms.at(k)) {
                j = joueur_de_ligne(ligne, 0);
                break;
            }
        joueurs.append(j);
    }
    return joueurs;
}

QList<Module> Init_imprimante::modules() const
{
    QList<Module> out;
    for (const QString &numero : selection())
        out.append(Module{numero, joueurs_de(numero)});
    return out;
}

double Init_imprimante::haut_module(int k) const { return haut_du_module(genre_pour(m_joueurs), k); }

double Init_imprimante::hauteur_module() const { return genre_pour(m_joueurs).hauteur; }

OptionsDocument Init_imprimante::options() const
{
    OptionsDocument o;
    // The page is always portrait; no orientation is taken from the arguments.
    o.orientation = 1;
    o.epaisseur_trait = 10;
    o.trait_lignes = TraitLignes{QStringLiteral("Magenta"), 20};
    o.rectangle_deux_coins = true;
    o.gras_par_defaut = false;
    return o;
}

void Init_imprimante::commandement(const FabriqueDocument &fabrique) const
{
    // dessine() runs as the callback on the document that imprime_document hands it.
    imprime_document(fabrique, options(), QStringLiteral("coulamoi"), [this](DocumentImprimante &doc) { dessine(doc); });
}

void Init_imprimante::dessine(DocumentImprimante &doc) const
{
    const Genre g = genre_pour(m_joueurs);
    const QList<Module> equipes = modules();

    doc.setfont(QStringLiteral("arial"), 10);
    // The summary is a single page, so the page number is fixed at 1 / 1.
    doc.text({526, 10}, BORD_DROIT - 526, QStringLiteral("%1 %2 / %3").arg(QStringLiteral("page")).arg(1).arg(1));

    doc.setfont(QStringLiteral("arial"), 8);
    const QStringList legendes = {QStringLiteral("Licence"), QStringLiteral("Nom - Prénom"), QStringLiteral("Club"),
                                  QStringLiteral("CD"), QStringLiteral("Club")};
    // The legends sit 20 points above the first module. Each one ends 2 points before the next
    // column's start, and the last one ends at the boxes' edge.
    for (int c = 0; c < 5; ++c)
        doc.text({COLONNES[c] + 5, g.haut - 20}, (c < 4 ? COLONNES[c + 1] : BORD_DROIT) - 2 - COLONNES[c] - 5,
                 legendes.at(c));

    doc.setfont(QStringLiteral("arial"), 14, true);
    doc.text({20, 25}, BORD_DROIT - 20, QStringLiteral("ÉTAT RÉCAPITULATIF du concours n° %1 du %2 en %3")
                           .arg(m_a.numconcours)
                           .arg(m_date, m_a.formation));
    doc.text({20, 50}, BORD_DROIT - 20, QStringLiteral("LIEU DU DÉROULEMENT:"));

    // All eight boxes are drawn, including those of empty places.
    for (int k = 0; k < NB_MODULES; ++k) {
        const double m = haut_du_module(g, k);
        doc.rectangle({0.5, m, BORD_DROIT, m + g.hauteur});
    }

    doc.setfont(QStringLiteral("arial"), 12, true);
    const QList<std::pair<int, QString>> titres = {{0, QStringLiteral(" VAINQUEURS ")},
                                                   {1, QStringLiteral(" PERDANTS FINALE ")},
                                                   {2, QStringLiteral(" PERDANTS 1/2 FINALE ")},
                                                   {4, QStringLiteral(" PERDANTS 1/4 FINALE ")}};
    // Titles go only on the first module of each group, in the 20-point gap that haut_du_module
    // leaves above it.
    for (const auto &[k, titre] : titres)
        doc.text({0.5 + 12.5, haut_du_module(g, k) - 10}, BORD_DROIT - 13, titre);

    doc.setfont(QStringLiteral("arial"), 12);
    for (int k = 0; k < NB_MODULES; ++k) {
        const double m = haut_du_module(g, k);
        const QList<Joueur> &joueurs = equipes.at(k).joueurs;
        QStringList memes_clubs;
        // Rows are 20 points apart, starting 5 points below the top of the box; players beyond
        // m_joueurs are not printed.
        for (int y = 0; y < m_joueurs && y < joueurs.size(); ++y) {
            const Joueur &j = joueurs.at(y);
            const QString champs[5] = {j.licence, j.nom, j.club, j.numCD, j.numClub};
            for (int c = 0; c < 5; ++c) {
                // Each value within its column, the club before the same-club
                // mark, the last within the box.
                const double fin = c == 2 ? MARQUE - ECART_MARQUE : c < 4 ? COLONNES[c + 1] - 2 : BORD_DROIT - 2;
                if (!champs[c].trimmed().isEmpty())
                    doc.text({COLONNES[c] + 5, m + 5 + 20 * y}, fin - COLONNES[c] - 5, champs[c]);
            }
            // A line beside the rows of players of one committee and club.
            if (!j.numClub.trimmed().isEmpty())
                memes_clubs.append(j.numCD + j.numClub);
            // The line is redrawn after each row while every counted player shares one committee
            // and club number, each time reaching further. With three such players it ends at m +
            // 35, then at m + 55.
            if (memes_clubs.size() >= 2 && memes_clubs.count(memes_clubs.first()) == memes_clubs.size())
                doc.line({MARQUE, m + 5}, {MARQUE, m - 5 + 20 * memes_clubs.size()});
        }
    }

    const QDate jour = m_a.date_impression;
    doc.setfont(QStringLiteral("arial"), 10, true);
    // Ends where the boxes end, however long the month's name.
    const QString date =
        QStringLiteral("Le  %1 %2 %3").arg(jour.day()).arg(MOIS.value(jour.month() - 1).toUpper()).arg(jour.year());
    // x stays between 0 and 486. A date 80 points wide would start at 495.5, so it starts at 486
    // instead; a date 120 points wide starts at 455.5.
    const double x = std::max(0.0, std::min(486.0, BORD_DROIT - doc.largeur_texte(date)));
    // The date is placed below the last module by the layout's gap.
    doc.text({x, haut_du_module(g, NB_MODULES - 1) + g.hauteur + g.ecart}, BORD_DROIT - x, date);
}

} // namespace Imprime_recapitulatif_concours_pour_arbitre
