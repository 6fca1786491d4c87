/*
 * Holds the one result entry in progress in the points window and turns the widget's clicks and
 * keys into a `Suite` that tells the widget what to do next. `clic` chooses the path and opens an
 * `Entree` in `m_entree`, with the game's coordinates, the side clicked, the side under the keypad
 * and the scores held. `touche`, `frappe` and `frappe_entree` feed the points keypad, while
 * `chiffre`, `clear`, `annuler` and `valider` feed the card keypad through `m_affichage`. Every
 * recording first calls `redessine` and then `Etat_points::change`, whose lambda edits the store
 * and returns the games changed. `marque` overlays the entry's marks on a row built by
 * `rendu_grille_points`.
 */
#include "points_window/saisie_points.h"

#include "points_window/elimination_points.h"
#include "points_window/etat_points.h"
#include "points_window/fichiers_points.h"
#include "points_window/jeux_points.h"

namespace rp = resultats_points;
using rendu_grille_points::Case;
using rendu_grille_points::Police;
using Voie = resultats_points::Voie;

namespace {

const QString BLEU_ATTENTE = QStringLiteral("lightblue");
const QString NOMS_ATTENTE = QStringLiteral("lightyellow");
// Shown in a waiting score cell while no number is held or typed.
const QString ATTENTE = QStringLiteral("?");

// Returns no value for text that is not a whole number, so an empty score field gives no score.
std::optional<int> entier(const QString &texte)
{
    bool ok = false;
    const int n = texte.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A score cell waiting for its number, or showing the one held.
Case en_attente(const std::optional<int> &tenu)
{
    // A waiting cell uses the bold G font on light blue, with a border.
    return {tenu ? QString::number(*tenu) : ATTENTE, QStringLiteral("grey15"), BLEU_ATTENTE, Police::G, true};
}

// Merges the games of `b` into `a`.
void fusionne(fichiers_datac::dico_cc_tour_t &a, const fichiers_datac::dico_cc_tour_t &b)
{
    // Adds each game of `b` that is not already under the same key in `a`, keeping `a`'s existing
    // order.
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        for (int y : it.value())
            if (!a[it.key()].contains(y))
                a[it.key()].append(y);
}

} // namespace

Saisie_points::Saisie_points(Etat_points &etat) : m_etat(etat) {}

bool Saisie_points::cartes() const { return m_etat.cartes(); }

// True only while an entry is open on the Marathon path.
bool Saisie_points::marathon() const { return m_entree && m_entree->voie == Voie::Marathon; }

int Saisie_points::score_max() const { return rp::score_max_entier(m_etat.score_max()); }

bool Saisie_points::meme_partie(int cc, int tour, int y) const
{
    return m_entree && m_entree->cc == cc && m_entree->tour == tour && m_entree->y == y;
}

QString Saisie_points::titre_clavier() const
{
    return marathon() ? QStringLiteral("Score") : QStringLiteral("Score PERDANT");
}

int Saisie_points::touche_max() const
{
    const int s = score_max();
    // For example, with a score to reach of 13 and side A holding 13, the highest key becomes 12,
    // so both sides cannot reach 13.
    const bool au_max = marathon() && (m_entree->scoreA == s || m_entree->scoreB == s);
    return rp::touche_max(marathon(), s, au_max);
}

int Saisie_points::nb_touches() const { return rp::nb_touches(score_max()); }

void Saisie_points::redessine()
{
    // Resets the entry, hides the keypad and empties both buffers. Every recording calls this
    // before `change`, so the redrawn grid carries no marks.
    m_entree.reset();
    m_visible = false;
    m_affichage.clear();
    m_tampon.clear();
}

Saisie_points::Suite Saisie_points::clic(int cc, int tour, int y, int colonne)
{
    const tour_datac &parties = m_etat.tour(cc, tour);
    // A row outside the round does nothing.
    if (y < 0 || y >= parties.size())
        return Suite::Rien;
    const datac &p = parties.at(y);
    // Columns 2 and 3 are side A; columns 3 and 6 are the score cells.
    const bool cote_A = colonne == 2 || colonne == 3;
    const bool score = colonne == 3 || colonne == 6;
    // An unknown `points_en_compte` counts as scores not kept.
    const bool compte = m_etat.points_en_compte().value_or(false);
    std::optional<int> tme;
    if (m_etat.en_phase_elimination())
        tme = m_etat.tour_max_elimination();
    // The knock-out rounds and the last points round; the earlier points
    // rounds of letter A are won by a click, scores not being counted.
    const bool elimination = m_etat.en_phase_elimination() && (cc != 0 || !tme || tour >= *tme - 1);

    // Card games: side A's score cell of the bye game sets the bye credit.
    if (m_etat.cartes() && compte && !m_etat.en_phase_elimination() && colonne == 3 && est_IMPAIR(p)) {
        m_visible = false;
        // A bye-credit entry, with `credit_IMPAIR` set. It keys side A's cell on the card keypad
        // with an empty display.
        m_entree = Entree{cc, tour, y, Voie::Cartes, true, true, {}, {}, true};
        m_affichage.clear();
        m_visible = true;
        return Suite::Clavier;
    }

    // Only a neutral cell of an undecided game with its two teams goes further;
    // the cells of the entry being keyed are not neutral (card games: its scores only).
    const bool marquee = meme_partie(cc, tour, y) && (m_entree->voie != Voie::Cartes || score);
    if (!rp::partie_ouvrable(p) || marquee) {
        // When scores are kept and a keypad is shown, a score cell or any side-B cell hides the
        // keypad. A pending bye credit is dropped; any other entry stays so it can be reopened.
        if (compte && m_visible && (score || !cote_A)) {
            m_visible = false;
            if (m_entree && m_entree->credit_IMPAIR)
                m_entree.reset();
            return Suite::Cache_clavier;
        }
        return Suite::Rien;
    }

    switch (rp::voie_du_clic(m_etat.genre(), elimination, compte, m_etat.texte_methode())) {
    case Voie::Victoire_immediate:
        // In the elimination phase the win goes through `elimination_points::enregistre_victoire`,
        // which records its own lines. Before that phase, only this game's letters are written.
        if (elimination) {
            redessine();
            elimination_points::enregistre_victoire(m_etat, cc, tour, y, cote_A);
            return Suite::Enregistre;
        }
        return victoire_immediate(cc, tour, y, cote_A);
    case Voie::Marathon: {
        Suite s = Suite::Rien;
        // An open Marathon keypad is cancelled first. If that emptied stored scores, `Enregistre`
        // is returned even though the new keypad opens.
        if (m_visible)
            s = annulation();
        const Suite o = ouvre(cc, tour, y, Voie::Marathon, cote_A);
        return s == Suite::Enregistre ? Suite::Enregistre : o;
    }
    case Voie::Gagnant_perdant:
        m_visible = false;
        // A second click while a winner/loser entry is open only clears the first entry; the next
        // click opens a new one.
        if (m_entree) {
            // An entry left unfinished on screen: this click only clears it.
            m_entree.reset();
            return Suite::Redessine;
        }
        return ouvre(cc, tour, y, Voie::Gagnant_perdant, cote_A);
    case Voie::Cartes:
        // Card games open without dropping the held entry, so `ouvre` can carry its totals over.
        return ouvre(cc, tour, y, Voie::Cartes, cote_A);
    }
    return Suite::Rien;
}

Saisie_points::Suite Saisie_points::ouvre(int cc, int tour, int y, Voie voie, bool cote_A)
{
    const datac &p = m_etat.tour(cc, tour).at(y);
    // By default the keypad works under the clicked side.
    Entree e{cc, tour, y, voie, cote_A, cote_A, {}, {}, false};
    switch (voie) {
    case Voie::Gagnant_perdant:
        // The clicked side is the winner, so the keypad keys the loser's score.
        e.clavier_A = !cote_A;
        break;
    case Voie::Marathon:
        // Scores already in the line are preloaded; an empty field holds none.
        e.scoreA = entier(p.value(champ::pointA));
        e.scoreB = entier(p.value(champ::pointB));
        break;
    case Voie::Cartes:
        // A number already shown for this game counts again.
        if (meme_partie(cc, tour, y) && !m_entree->credit_IMPAIR) {
            e.scoreA = m_entree->scoreA;
            e.scoreB = m_entree->scoreB;
        }
        break;
    case Voie::Victoire_immediate:
        break;
    }
    m_entree = e;
    m_visible = true;
    m_affichage.clear();
    m_tampon.clear();
    return Suite::Clavier;
}

Saisie_points::Suite Saisie_points::victoire_immediate(int cc, int tour, int y, bool cote_A)
{
    redessine();
    // The lambda edits this one line and reports it as the only game changed.
    m_etat.change([&](tot_datac &tot) {
        rp::victoire_immediate(tot[cc][tour][y], cote_A);
        return fichiers_datac::dico_cc_tour_t{{{cc, tour}, {y}}};
    });
    return Suite::Enregistre;
}

Saisie_points::Suite Saisie_points::touche(int n)
{
    // Keys are for the points keypad only, must be in range 0 to `touche_max()`, and need an open,
    // visible entry.
    if (!m_visible || !m_entree || m_etat.cartes() || n < 0 || n > touche_max())
        return Suite::Rien;
    m_tampon.clear();
    // A copy is taken because `redessine` resets `m_entree` before the store is changed.
    const Entree e = *m_entree;
    if (e.voie == Voie::Gagnant_perdant) {
        redessine();
        m_etat.change([&](tot_datac &tot) {
            // The score to reach is written as the rewritten integer, so an empty or unreadable
            // setting is stored as "13".
            rp::resultat_gagnant_perdant(tot[e.cc][e.tour][e.y], e.clic_A, QString::number(rp::score_max_entier(m_etat.score_max())),
                                         n, m_etat.score_IMPAIR());
            return fichiers_datac::dico_cc_tour_t{{{e.cc, e.tour}, {e.y}}};
        });
        return Suite::Enregistre;
    }
    if (e.voie != Voie::Marathon)
        return Suite::Rien;
    (e.clavier_A ? m_entree->scoreA : m_entree->scoreB) = n;
    // A held 0 counts, because the test is on the presence of each optional score.
    if (m_entree->scoreA && m_entree->scoreB)
        return termine_marathon();
    // Otherwise the keypad moves to the other side for its score.
    m_entree->clavier_A = !e.clavier_A;
    return Suite::Clavier;
}

Saisie_points::Suite Saisie_points::termine_marathon()
{
    const Entree e = *m_entree;
    const int s = score_max();
    // The points table is read from the store and replaced by the default when missing or too
    // short.
    const QList<int> table = rp::table_pt_marathon(fichiers_points::lecture_pt_marathon());
    redessine();
    m_etat.change([&](tot_datac &tot) {
        rp::resultat_marathon(tot[e.cc][e.tour][e.y], *e.scoreA, *e.scoreB, s, table);
        return fichiers_datac::dico_cc_tour_t{{{e.cc, e.tour}, {e.y}}};
    });
    return Suite::Enregistre;
}

Saisie_points::Suite Saisie_points::forfait()
{
    // Forfeits are allowed only on letter A's Marathon entries. The side under the keypad is the
    // one that gives up.
    if (!m_visible || !marathon() || m_entree->cc != 0)
        return Suite::Rien;
    const Entree e = *m_entree;
    redessine();
    m_etat.abandon(e.tour, e.y, e.clavier_A);
    return Suite::Enregistre;
}

Saisie_points::Suite Saisie_points::annulation()
{
    if (!m_visible || !m_entree)
        return Suite::Rien;
    const Entree e = *m_entree;
    redessine();
    // The line is read after the reset, from the store as it now stands.
    const datac &p = m_etat.tour(e.cc, e.tour).at(e.y);
    // Scores of an undecided game are emptied (older stores may hold a first score).
    if (!p.value(champ::rA).isEmpty() || (p.value(champ::pointA).isEmpty() && p.value(champ::pointB).isEmpty()))
        return Suite::Redessine;
    // An undecided game holding a score has both scores emptied and the line recorded.
    m_etat.change([&](tot_datac &tot) {
        datac &l = tot[e.cc][e.tour][e.y];
        l[champ::pointA] = QString();
        l[champ::pointB] = QString();
        return fichiers_datac::dico_cc_tour_t{{{e.cc, e.tour}, {e.y}}};
    });
    return Suite::Enregistre;
}

Saisie_points::Suite Saisie_points::frappe(int d)
{
    if (!m_visible || m_etat.cartes())
        return Suite::Rien;
    const QString avant = m_tampon;
    // The bound follows the scores held, so it can drop by one once a side holds the score to
    // reach.
    const std::optional<int> n = rp::frappe(m_tampon, d, touche_max());
    if (n)
        return touche(*n);
    // The digits typed so far stand in the cell that waits for them.
    return m_tampon != avant ? Suite::Clavier : Suite::Rien;
}

Saisie_points::Suite Saisie_points::frappe_entree()
{
    // The Enter key takes the buffer as it stands. For example, "1" with max 13 gives key 1
    // without waiting for a second digit.
    if (m_tampon.isEmpty() || rp::est_refusee(m_tampon, touche_max()))
        return Suite::Rien;
    const int n = m_tampon.toInt();
    m_tampon.clear();
    return touche(n);
}

// ---- card keypad ----

Saisie_points::Suite Saisie_points::chiffre(int d)
{
    if (!m_visible || !m_etat.cartes())
        return Suite::Rien;
    // The display never exceeds five digits and never shows a leading zero.
    m_affichage = rp::ajoute_chiffre(m_affichage, d);
    return Suite::Affichage;
}

Saisie_points::Suite Saisie_points::clear()
{
    if (!m_visible || !m_etat.cartes())
        return Suite::Rien;
    m_affichage.clear();
    return Suite::Affichage;
}

Saisie_points::Suite Saisie_points::annuler()
{
    if (!m_visible || !m_etat.cartes())
        return Suite::Rien;
    m_visible = false;
    m_affichage.clear();
    // Only a bye-credit entry is dropped; a game's entry keeps its totals for when it is reopened.
    if (m_entree && m_entree->credit_IMPAIR)
        m_entree.reset();
    return Suite::Cache_clavier;
}

Saisie_points::Suite Saisie_points::valider()
{
    // An empty display records nothing, the bye credit included.
    if (!m_visible || !m_entree || !m_etat.cartes() || m_affichage.isEmpty())
        return Suite::Rien;
    // At most five digits, so the value always fits in an int.
    const int n = m_affichage.toInt();
    m_affichage.clear();
    const QList<int> &jeux = m_etat.list_nb_jeux_utiles();
    const Entree e = *m_entree;
    const QString smax = m_etat.score_max(), simp = m_etat.score_IMPAIR();
    if (e.credit_IMPAIR) {
        redessine();
        m_etat.change([&](tot_datac &tot) {
            // The bye credit is written to every later bye, and the recount of the games in use is
            // merged in.
            fichiers_datac::dico_cc_tour_t changees = rp::credit_IMPAIR_cartes(tot, e.tour, n, smax, simp);
            fusionne(changees, jeux_points::recence_jeux_in_saquet_jeux(tot, jeux));
            return changees;
        });
        return Suite::Enregistre;
    }
    (e.clavier_A ? m_entree->scoreA : m_entree->scoreB) = n;
    const std::optional<int> autre = e.clavier_A ? m_entree->scoreB : m_entree->scoreA;
    // Different totals close the game, and both totals are read back from the entry.
    if (autre && *autre != n)
        return termine_cartes(n);
    if (!autre)
        m_entree->clavier_A = !e.clavier_A;
    // Equal numbers: nothing recorded, the keypad waits under the same side
    // and the organizer is told why.
    if (autre)
        m_refus = QStringLiteral("Les deux équipes ont le même total (%1) : il faut un gagnant.\n"
                                 "Rien n'est enregistré ; retaper le total de cette équipe.")
                      .arg(n);
    // Even without a result, the recount of the games in use runs through `change` and stores
    // whatever it reports.
    m_etat.change([&](tot_datac &tot) { return jeux_points::recence_jeux_in_saquet_jeux(tot, jeux); });
    return Suite::Clavier;
}

Saisie_points::Suite Saisie_points::termine_cartes(int)
{
    // The int argument is not read; both totals come from the copied entry.
    const Entree e = *m_entree;
    const QList<int> &jeux = m_etat.list_nb_jeux_utiles();
    const QString smax = m_etat.score_max(), simp = m_etat.score_IMPAIR();
    redessine();
    m_etat.change([&](tot_datac &tot) {
        rp::resultat_cartes(tot[e.cc][e.tour][e.y], *e.scoreA, *e.scoreB, smax, simp);
        fichiers_datac::dico_cc_tour_t changees{{{e.cc, e.tour}, {e.y}}};
        fusionne(changees, jeux_points::recence_jeux_in_saquet_jeux(tot, jeux));
        return changees;
    });
    return Suite::Enregistre;
}

// ---- marks of the entry ----

std::optional<int> Saisie_points::tapes() const
{
    // The buffered digits as a number, or no value when none are typed.
    return m_tampon.isEmpty() ? std::nullopt : entier(m_tampon);
}

rendu_grille_points::Rangee Saisie_points::marque(int cc, int tour, int y, const rendu_grille_points::Rangee &rangee) const
{
    // Rows of other games are returned unchanged.
    if (!meme_partie(cc, tour, y))
        return rangee;
    const Entree &e = *m_entree;
    rendu_grille_points::Rangee r = rangee;
    switch (e.voie) {
    case Voie::Gagnant_perdant: {
        Case &gagnant = e.clic_A ? r.nomA : r.nomB;
        Case &perdant = e.clic_A ? r.nomB : r.nomA;
        // The clicked winner is shown bold on green and the loser on grey. The winner's score
        // shows the score to reach, and the loser's shows the digits typed or "?".
        gagnant.fond = rendu_grille_points::COUL_G;
        gagnant.police = Police::G;
        perdant.fond = rendu_grille_points::COUL_P;
        perdant.police = Police::P_NE;
        (e.clic_A ? r.scoreA : r.scoreB) = en_attente(score_max());
        (e.clic_A ? r.scoreB : r.scoreA) = en_attente(tapes());
        break;
    }
    case Voie::Marathon:
        r.nomA.fond = r.nomB.fond = NOMS_ATTENTE;
        r.nomA.police = e.clic_A ? Police::G : Police::P_NE;
        r.nomB.police = e.clic_A ? Police::P_NE : Police::G;
        // The side under the keypad without a held score shows the digits typed. Otherwise each
        // side shows its held score or "?".
        r.scoreA = en_attente(e.clavier_A && !e.scoreA ? tapes() : e.scoreA);
        r.scoreB = en_attente(!e.clavier_A && !e.scoreB ? tapes() : e.scoreB);
        break;
    case Voie::Cartes:
        if (e.credit_IMPAIR) {
            // A bye credit shows the credit already stored in side A's score field.
            r.scoreA = en_attente(entier(m_etat.tour(cc, tour).at(y).value(champ::pointA)));
            break;
        }
        r.scoreA = en_attente(e.scoreA);
        r.scoreB = en_attente(e.scoreB);
        break;
    case Voie::Victoire_immediate:
        break;
    }
    return r;
}
