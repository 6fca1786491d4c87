/*
 * Holds, without any screen, the state of the games-to-points window for one competition, and
 * makes every change to its game lines. The constructor reads the definition, the kind, the game
 * lines ([letter][round][game]), the score settings, the lanes, the scoring method and the
 * elimination state. Each change goes through change(). It first settles an interrupted operation
 * and copies m_tot. It then lets a callback edit m_tot, and stocke writes the returned games
 * whole, with any value files, in one call to fichiers_datac::applique. When that fails with
 * CarreauError, the copy is put back. Read failures in the elimination phase are kept in
 * m_erreur_elimination and read again by erreur_elimination(); notices are deduplicated and
 * drained by prend_avis().
 */
#include "points_window/etat_points.h"

#include "common/Erreur.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "games/fichiers_parties.h"
#include "games/options_affichage.h"
#include "points/partie_points.h"
#include "points/reglages_score.h"
#include "elimination/fichiers_elimination.h"
#include "points_window/elimination_points.h"
#include "points_window/fichiers_points.h"
#include "points_window/jeux_points.h"
#include "points_window/resultats_points.h"
#include "stores/GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE.h"
#include "stores/definitions_concours.h"
#include "stores/mode_etape.h"
#include "stores/reprise_concours.h"

#include <QCborArray>
#include <QFileInfo>

namespace def = definitions_concours;
namespace fp = fichiers_points;
using Magasin = GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::Gestion_bd_sqlite;

namespace {

// The count of round titles made for letter A when the opener gives no titles.
constexpr int NB_TITRES_PAR_DEFAUT = 24;

// Counts the comma-separated parts that are not blank once trimmed: "Ana, ,Bob," gives 2, and an
// empty string gives 0.
int nb_noms(const QString &noms)
{
    int n = 0;
    for (const QString &nom : noms.split(u','))
        if (!nom.trimmed().isEmpty())
            ++n;
    return n;
}

} // namespace

// X_points is the fallback for any text. connu is true for the three matched kinds, and for the
// fallback only when the text is exactly "Parties en X points atteints"; for example, "Coupe"
// returns X_points with connu false.
GenrePoints Etat_points::genre_de(const QString &deroulement, bool *connu)
{
    // Set first, so that the three matched kinds return with it already true.
    if (connu)
        *connu = true;
    if (deroulement == definitions_concours::MELEES_TOURNANTES)
        return GenrePoints::Melees_tournantes;
    if (deroulement == QStringLiteral("Marathon"))
        return GenrePoints::Marathon;
    if (deroulement == points::JEU_DE_CARTES)
        return GenrePoints::Jeu_de_cartes;
    if (connu)
        *connu = deroulement == QStringLiteral("Parties en X points atteints");
    return GenrePoints::X_points;
}

Etat_points::Etat_points(const QString &path_concours, const tot_datac &tot, const QList<QStringList> &titres)
    : m_path_concours(path_concours)
{
    // An empty path throws before anything is read.
    if (path_concours.isEmpty())
        throw CarreauError(QStringLiteral("Aucun concours n'est donné à la fenêtre des parties aux points."));
    m_definitions = def::lecture_definitions(path_concours);
    def::complete_pour_parties(m_definitions, true);
    m_deroulement = def::texte(m_definitions, def::cle::deroulement);
    bool connu = false;
    m_genre = genre_de(m_deroulement, &connu);
    // Any text other than the four kinds refuses the window, and the offending text is quoted in
    // the message.
    if (!connu)
        throw CarreauError(QStringLiteral("Le concours n'est pas un concours aux points (« %1 ») : "
                                          "la fenêtre des parties aux points ne peut pas l'ouvrir.")
                               .arg(m_deroulement));
    m_numconcours = fichiers_parties::numero_concours(path_concours);
    // Must be known before lit_parties, which reads the ELIMIN files when it is set.
    m_a_elimin = Magasin(path_concours).en_phase_elimination();

    // Runs before the lines below, which read the last game of letter A's first round;
    // verifie_lignes has already thrown if that round is empty or a line is short.
    lit_parties(tot);
    m_titres = titres.isEmpty() ? QList<QStringList>{points::titres_tours(NB_TITRES_PAR_DEFAUT)} : titres;
    const datac &derniere = m_tot.at(0).at(0).last();
    m_score_max = derniere.value(champ::scoreMAX);
    m_score_IMPAIR = derniere.value(champ::scoreIMP);
    // A bye exists when the last game of the first round has IMPAIR as its team B number.
    m_ya_IMPAIR = derniere.value(champ::numEqB).trimmed() == IMPAIR;
    // The number of games in letter A's first round.
    m_len_datac = int(m_tot.at(0).at(0).size());

    // The stored first lane, or 1 when none is stored.
    m_num_premier_jeu = fichiers_parties::lecture_num_premier_jeu_stocke(path_concours).value_or(1);

    // Marathon reads its method (time limit by default), its clubs and its points table. Card
    // games always use GGPP. The other kinds read the method, with X points as the default.
    switch (m_genre) {
    case GenrePoints::Marathon:
        m_methode = fp::lecture_methode_attribution_points(path_concours, fp::METHODE_TEMPS_LIMITE);
        m_dico_Eq_clubs = fp::lecture_dico_Eq_clubs(path_concours);
        m_list_pt_marathon = fp::lecture_pt_marathon();
        // Without the file, m_abandons stays empty and abandons(t) gives an empty list for every
        // round.
        if (ValueFile::exists(fp::chemin(path_concours, QStringLiteral("tot_list_numEquipe_abandon.pickle"))))
            m_abandons = fp::lecture_tot_list_numEquipe_abandon(path_concours, nb_tours(0));
        break;
    case GenrePoints::Jeu_de_cartes:
        m_methode = fp::METHODE_GGPP;
        break;
    default:
        m_methode = fp::lecture_methode_attribution_points(path_concours, fp::METHODE_X_POINTS);
        break;
    }
    // Without the file, m_points_en_compte keeps its initial true.
    if (ValueFile::exists(fp::chemin(path_concours, QStringLiteral("points_en_compte.pickle"))))
        m_points_en_compte = fp::lecture_points_en_compte(path_concours);
    // In the elimination phase, points_en_compte is emptied, so contexte() sees false. Failures to
    // read the round count or the colours are recorded in m_erreur_elimination, not thrown.
    if (m_a_elimin) {
        m_points_en_compte.reset();
        lecture_tour_max_elimination();
        lit_reperes();
    }
    // The knock-out rounds play on the lanes their brackets were numbered
    // from: those of the last points round, renumbered or not.
    if (m_tour_max_elimination && *m_tour_max_elimination >= 1 && *m_tour_max_elimination <= m_tot.at(0).size())
        m_num_premier_jeu =
            fichiers_elimination::premier_jeu_des_tableaux(m_tot.at(0).at(*m_tour_max_elimination - 1), m_num_premier_jeu);
    // The useful lanes are computed from letter A's first round, starting at the first lane found
    // above.
    m_jeux_utiles = jeux_points::calcul_list_nb_jeux_utiles(m_tot.at(0).at(0), m_num_premier_jeu);
    // A missing or unreadable licence dictionary does not stop the window: it logs a warning and
    // keeps an empty map.
    try {
        m_dico_licences = fp::lecture_dico_nom__licence_club_numcomite_numclub();
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        m_dico_licences = QCborMap();
    }
}

// An empty tot reads every letter from the store (the ELIMIN set in the elimination phase); a
// given tot is taken as it is.
void Etat_points::lit_parties(const tot_datac &tot)
{
    m_tot = tot.isEmpty() ? Magasin(m_path_concours)
                                .lecture_tous_les_datac(m_a_elimin ? GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::ELIMIN : QString())
                          : tot;
    // Checked before the loop below writes into fields of the first round's lines.
    verifie_lignes();
    // Names stored with "&" show an apostrophe (memory only).
    for (datac &p : m_tot[0][0])
        for (int f : {champ::nom1A, champ::noms1a4A, champ::nom1B, champ::noms1a4B})
            p[f].replace(u'&', u'\'');
}

// Each journal note becomes a notice keyed by its own text, so a note repeated by later calls is
// said only once.
bool Etat_points::regle_operation_interrompue()
{
    QStringList notes;
    const bool regle = reprise_concours::regle_journal_operation(m_path_concours, &notes);
    for (const QString &note : notes)
        ajoute_avis(note, note);
    if (!regle)
        return false;
    // The change of an earlier failure is stored after all.
    lit_parties({});
    return true;
}

// Only letter A's first round must hold games. Empty letters or rounds elsewhere pass, but every
// line present needs at least NB_POINTS fields.
void Etat_points::verifie_lignes() const
{
    if (m_tot.isEmpty() || m_tot.first().isEmpty() || m_tot.first().first().isEmpty())
        throw CarreauError(QStringLiteral("Le concours n'a pas de parties à afficher."));
    for (const ligne_datac &ligne : m_tot)
        for (const tour_datac &t : ligne)
            for (const datac &p : t)
                if (p.size() < champ::NB_POINTS)
                    throw CarreauError(QStringLiteral("Une partie du concours est incomplète : "
                                                      "la fenêtre des parties aux points ne peut pas l'ouvrir."));
}

void Etat_points::enregistre_ouverture(int dim_lettre)
{
    // A reopening finds most of these files as it left them: each is written
    // only when it differs, as every write waits for the disk.
    const auto ecrit_si_different = [](const QString &chemin, const QCborValue &valeur) {
        ValueFile::writeIfChanged(chemin, valeur);
    };
    // One round count per letter entry, empty entries included, so the positions match m_tot.
    QList<int> nb;
    for (const ligne_datac &ligne : m_tot)
        nb.append(int(ligne.size()));
    ecrit_si_different(mode_etape::chemin_mode_etape(m_path_concours),
                       ValueFile::fromStringList(
                           {QString(""), mode_etape::etape_avec_tours(mode_etape::PARTIES_A_POINTS, nb)}));
    ecrit_si_different(mode_etape::chemin_mode(m_path_concours), QString(""));
    // Card games have no stored method: theirs is always GGPP.
    if (!cartes())
        ecrit_si_different(fp::chemin(m_path_concours, QStringLiteral("methode_attribution_points.pickle")), m_methode);
    // Outside elimination, read here even when the constructor found no file; in the elimination
    // phase it stays empty.
    if (!m_a_elimin)
        m_points_en_compte = fp::lecture_points_en_compte(m_path_concours);
    // Unlike the constructor, this read does not first check that the file exists.
    if (marathon())
        m_abandons = fp::lecture_tot_list_numEquipe_abandon(m_path_concours, nb_tours(0));
    // A first lane already stored is never overwritten.
    if (!fichiers_parties::lecture_num_premier_jeu_stocke(m_path_concours))
        fichiers_parties::enregistre_num_premier_jeu(m_path_concours, m_num_premier_jeu);
    fichiers_parties::cree_lettre_et_tours_courants(m_path_concours, nb_feuilles());
    fp::enregistre_dim_lettre_incompatibles(dim_lettre);
    // Skipped when the round count or the colours are missing; erreur_elimination() runs these
    // steps once they are read again.
    if (m_a_elimin && m_tour_max_elimination && m_erreur_elimination.isEmpty()) {
        regle_operation_interrompue();
        for (const QString &avis : elimination_points::accorde_saquets(m_path_concours, m_tot, *m_tour_max_elimination))
            ajoute_avis(avis, avis);
    }
}

// An unreadable disk sets the reread flag with a message. Any other CarreauError gives a lasting
// message without the flag, so it is not read again.
void Etat_points::lit_reperes()
{
    try {
        m_reperes = fp::lecture_dico_list_repere_Eq_fg(m_path_concours);
    } catch (const ValueFile::LectureImpossible &e) {
        // The disk did not give them: read again at the next try.
        m_elimination_a_relire = true;
        m_erreur_elimination = e.message()
            + QStringLiteral(" Les tours d'élimination ne peuvent pas être joués avant que les couleurs des tableaux "
                             "soient lues : elles sont relues à la prochaine action.");
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        m_erreur_elimination = QStringLiteral("Les couleurs des tableaux d'élimination sont illisibles : "
                                              "les tours d'élimination ne peuvent pas être joués.");
    }
}

// With no reread pending, it returns the stored message. Otherwise it clears the message and reads
// the count, then the colours, then runs the steps the opening skipped. A CarreauError during
// those steps sets the flag again, so the next call retries.
const QString &Etat_points::erreur_elimination()
{
    if (!m_elimination_a_relire)
        return m_erreur_elimination;
    m_erreur_elimination.clear();
    m_elimination_a_relire = false;
    // In both failure cases it returns none with the message already set.
    if (!lecture_tour_max_elimination())
        return m_erreur_elimination;
    lit_reperes();
    if (!m_erreur_elimination.isEmpty())
        return m_erreur_elimination;
    // What the opening left undone without them.
    try {
        regle_operation_interrompue();
        for (const QString &avis : elimination_points::accorde_saquets(m_path_concours, m_tot, *m_tour_max_elimination))
            ajoute_avis(avis, avis);
    } catch (const CarreauError &e) {
        m_elimination_a_relire = true;
        m_erreur_elimination = e.message();
    }
    return m_erreur_elimination;
}

// The key is fichier, not the text: a second notice about the same fichier is dropped even when
// its wording differs.
void Etat_points::ajoute_avis(const QString &fichier, const QString &avis)
{
    if (m_avis_dits.contains(fichier))
        return;
    m_avis_dits.insert(fichier);
    m_avis.append(avis);
    qWarning("%s", qPrintable(avis));
}

// Empties the list but keeps m_avis_dits, so a notice already handed over is never queued again.
QStringList Etat_points::prend_avis() { return std::exchange(m_avis, {}); }

QString Etat_points::dossier_courant() const { return fichiers_parties::dossier_courant(m_path_concours); }

QString Etat_points::composition() const { return def::texte(m_definitions, def::cle::composition); }

QString Etat_points::ref_au_tirage() const { return def::texte(m_definitions, def::cle::ref_au_tirage, def::EQUIPE_NUM); }

// Only the exact text "OUI" counts as true.
bool Etat_points::jeux_numerotes() const { return def::texte(m_definitions, def::cle::jeuxnumerotes) == QStringLiteral("OUI"); }

QString Etat_points::annonces_micro() const { return def::texte(m_definitions, def::cle::annonces_micro, QStringLiteral("non")); }

QString Etat_points::genre_origine() const { return def::texte(m_definitions, def::cle::genre_origine); }

QString Etat_points::cas_origine() const { return def::texte(m_definitions, def::cle::cas_origine); }

QString Etat_points::rappel_intitule_genre_concours() const
{
    return def::texte(m_definitions, def::cle::rappel_intitule_genre_concours);
}

// An out-of-range letter or round returns a static empty round, so callers can iterate over it and
// keep the reference.
const tour_datac &Etat_points::tour(int cc, int t) const
{
    static const tour_datac vide;
    if (cc < 0 || cc >= m_tot.size() || t < 0 || t >= m_tot.at(cc).size())
        return vide;
    return m_tot.at(cc).at(t);
}

int Etat_points::nb_feuilles() const
{
    int n = 0;
    for (const ligne_datac &ligne : m_tot)
        if (!ligne.isEmpty())
            ++n;
    return n;
}

// A missing letter or round gives an empty title, so it falls back to "Tour n° t+1"; for example,
// t = 4 gives "Tour n° 5".
QString Etat_points::titre(int cc, int t) const
{
    const QString titre = m_titres.value(cc).value(t);
    return titre.isEmpty() ? QStringLiteral("Tour n° %1").arg(t + 1) : titre;
}

void Etat_points::prend_reglages_du_tour(int cc, int t)
{
    // A round with no games leaves the current settings unchanged.
    const tour_datac &parties = tour(cc, t);
    if (parties.isEmpty())
        return;
    m_score_max = parties.first().value(champ::scoreMAX);
    m_score_IMPAIR = parties.first().value(champ::scoreIMP);
}

// Card games ignore m_methode. The X-points kind adds the elimination remark only to the X-points
// method. Other kinds show the stored method.
QString Etat_points::texte_methode() const
{
    if (cartes())
        return fp::RESULTATS_AUX_POINTS_REELS;
    if (m_genre == GenrePoints::X_points)
        return m_methode == fp::METHODE_X_POINTS ? m_methode + QStringLiteral(" (avec élimination possible)") : m_methode;
    return m_methode;
}

// Empty for every case except card games with a bye.
QString Etat_points::score_max_CARTES() const { return cartes() && m_ya_IMPAIR ? QStringLiteral("1200") : QString(); }

QStringList Etat_points::abandons(int t) const { return marathon() ? m_abandons.value(t) : QStringList(); }

// Ignored for other kinds. The file is written before memory, so a write that throws leaves
// m_abandons unchanged.
void Etat_points::enregistre_tot_list_numEquipe_abandon(const QList<QStringList> &abandons)
{
    if (!marathon())
        return;
    fp::enregistre_tot_list_numEquipe_abandon(m_path_concours, abandons);
    m_abandons = abandons;
}

void Etat_points::abandon(int tour, int y, bool cote_A)
{
    if (!marathon())
        return;
    // The forfeit always takes the default table, whatever is stored.
    const QList<int> table = resultats_points::table_pt_marathon_defaut();
    // Worked out on a copy first (shared until changed), so that the forfeit
    // list goes into the same change as the game lines.
    tot_datac copie = m_tot;
    // r holds the changed games and the new forfeit list, both worked out from the copy.
    const resultats_points::resultat_abandon r =
        resultats_points::abandon_marathon(copie, tour, y, cote_A, table, m_abandons);
    change(
        [&](tot_datac &tot) {
            // The whole of m_tot is replaced by the copy. change() copied the former m_tot before
            // calling this, so a failure restores it.
            tot = copie;
            return r.parties;
        },
        {{fp::TOT_LIST_NUMEQUIPE_ABANDON, fp::valeur_tot_list_numEquipe_abandon(r.abandons)}});
    // Reached only when change() returned, so a failed store leaves the forfeit list as it was.
    m_abandons = r.abandons;
    // The default table replaces any table read from disk.
    m_list_pt_marathon = table;
}

// Outside elimination it returns none and sets no message. An unreadable disk returns early with
// the reread flag. Any other error, or a read that finds nothing, ends with the "introuvable"
// message and no reread.
std::optional<int> Etat_points::lecture_tour_max_elimination()
{
    if (!m_a_elimin)
        return std::nullopt;
    try {
        m_tour_max_elimination = fp::lecture_tour_max_elimination(m_path_concours);
    } catch (const ValueFile::LectureImpossible &e) {
        // The disk did not give it: not "not found", read again at the next try.
        m_tour_max_elimination.reset();
        m_elimination_a_relire = true;
        m_erreur_elimination = e.message()
            + QStringLiteral(" Les tours d'élimination ne peuvent pas être joués avant qu'il soit lu : il est relu à "
                             "la prochaine action.");
        return m_tour_max_elimination;
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        m_tour_max_elimination.reset();
    }
    if (!m_tour_max_elimination)
        m_erreur_elimination = QStringLiteral("Le nombre de tours joués aux points avant l'élimination "
                                              "(tour_max_elimination.pickle) est introuvable : "
                                              "les tours d'élimination ne peuvent pas être joués.");
    return m_tour_max_elimination;
}

// The keys whose colour is in COULEURS_RETENUES, sorted ascending because QHash order is
// arbitrary.
QList<int> Etat_points::list_Eq_retenue() const
{
    QList<int> l;
    for (auto it = m_reperes.cbegin(); it != m_reperes.cend(); ++it)
        if (fp::COULEURS_RETENUES().contains(it.value()))
            l.append(it.key());
    std::sort(l.begin(), l.end());
    return l;
}

void Etat_points::recence_jeux_in_saquet_jeux()
{
    // Goes through change(), so every line the census alters is stored.
    change([this](tot_datac &tot) { return jeux_points::recence_jeux_in_saquet_jeux(tot, m_jeux_utiles); });
}

void Etat_points::verification_etat_saquet_jeux_et_garnit_jeu(int b)
{
    // Once the brackets exist, whatever files beside them were lost.
    if (!m_a_elimin)
        return;
    // b is passed on as given; only the lines the pass reports are stored.
    change([this, b](tot_datac &tot) {
        return jeux_points::verification_etat_saquet_jeux_et_garnit_jeu(tot, b, m_jeux_utiles);
    });
}

rendu_grille_points::Contexte Etat_points::contexte(int cc, int t) const
{
    rendu_grille_points::Contexte c;
    c.marathon = marathon();
    // Forfeits belong to letter A only.
    c.abandons = cc == 0 ? abandons(t) : QStringList();
    c.score_max = m_score_max;
    c.points_en_compte = m_points_en_compte.value_or(false);
    // The round count is passed only while no elimination error is pending.
    if (m_a_elimin && m_erreur_elimination.isEmpty())
        c.tour_max_elimination = m_tour_max_elimination;
    c.cc = cc;
    c.tour = t;
    c.dico_list_repere_Eq_fg = m_reperes;
    return c;
}

// Returns early for other kinds, other letters, or a round without forfeits. The context is built
// before the change, from the state in force.
void Etat_points::applique_abandons_du_tour(int cc, int t)
{
    if (!marathon() || cc != 0 || abandons(t).isEmpty())
        return;
    const rendu_grille_points::Contexte c = contexte(cc, t);
    change([&](tot_datac &tot) {
        fichiers_datac::dico_cc_tour_t changees;
        // Every game of the round is offered; only those that applique_abandons reports as changed
        // are stored.
        for (int y = 0; y < tot.at(cc).at(t).size(); ++y)
            if (rendu_grille_points::applique_abandons(tot[cc][t][y], c))
                changees[{cc, t}].append(y);
        return changees;
    });
}

void Etat_points::stocke(const fichiers_datac::dico_cc_tour_t &parties,
                         const QList<fichiers_datac::fichier_valeur> &fichiers)
{
    // Nothing to store: no transaction is opened.
    if (parties.isEmpty() && fichiers.isEmpty())
        return;
    const Magasin magasin(m_path_concours);
    QList<fichiers_datac::MajChamps> maj;
    for (auto it = parties.cbegin(); it != parties.cend(); ++it) {
        const auto [cc, t] = it.key();
        for (int y : it.value())
            maj.append(magasin.prepare_ligne_entiere_datac(cc, t, m_tot.at(cc).at(t).at(y)));
    }
    fichiers_datac::applique(maj, m_path_concours, fichiers);
}

void Etat_points::change(const std::function<fichiers_datac::dico_cc_tour_t(tot_datac &)> &modif,
                         const QList<fichiers_datac::fichier_valeur> &fichiers)
{
    // Settling can read m_tot again, so it must come before the copy below.
    regle_operation_interrompue();
    // Taken after settling, so a rollback returns to the lines just read from the store.
    const tot_datac avant = m_tot;
    try {
        // The callback edits m_tot itself; its returned map says which games to store.
        stocke(modif(m_tot), fichiers);
    } catch (const reprise_concours::EcritureInachevee &) {
        // The rows hold the change: memory keeps it too.
        throw;
    } catch (const CarreauError &e) {
        qWarning("Parties non enregistrées dans %s : %s", qPrintable(m_path_concours), e.what());
        m_tot = avant;
        // Memory now equals the stored lines again; the thrown message says so.
        throw CarreauError(e.message() + QStringLiteral("\nLes parties restent telles qu'elles sont enregistrées."));
    }
}

void Etat_points::enregistre_cc0_rA_pointA_rB_pointB_datac(int concours, int numTour, const QString &ordre,
                                                           const QString &rA, const QString &pointA, const QString &rB,
                                                           const QString &pointB) const
{
    // Writes directly, outside change(): m_tot is not updated here, and the current score settings
    // go with the result.
    Magasin(m_path_concours)
        .update_fields_resultats_rA_pointA_rB_pointB(fichiers_datac::fichier_lettre(m_path_concours, concours),
                                                     fichiers_datac::table_tour(numTour), {},
                                                     {rA, pointA, rB, pointB, m_score_max, m_score_IMPAIR}, ordre);
}

void Etat_points::enregistre_modif_datac_ref_au_tirage() const
{
    // The store gets m_tot; the path is letter A's ELIMIN file in the elimination phase and empty
    // otherwise.
    Magasin(m_path_concours, m_tot)
        .update_datac_ref_au_tirage(m_a_elimin ? fichiers_datac::fichier_lettre(m_path_concours, 0,
                                                                                GESTION_BD_SQLITE_DATAC_MT_MAR_CARTE::ELIMIN)
                                               : QString());
}

void Etat_points::maj_score_max_tous_datac(int tour_courant, const QString &score_max, const QString &score_IMPAIR,
                                           const QList<int> &table)
{
    // With a bye, indexes 3 and 5 are read below, so the table needs at least 6 entries; the check
    // runs before anything is written.
    if (m_ya_IMPAIR && table.size() < 6)
        throw CarreauError(QStringLiteral("La table des points du Marathon est incomplète : rien n'est changé."));
    m_score_max = score_max.isEmpty() ? QStringLiteral("13") : score_max;
    m_score_IMPAIR = score_IMPAIR;
    // Written before the game lines, outside change().
    points::enregistre_reglages_score(m_deroulement, m_score_max, m_score_IMPAIR, m_ya_IMPAIR);
    change([&](tot_datac &tot) {
        fichiers_datac::dico_cc_tour_t changees;
        // A negative round is clamped to 0; for example, -1 starts at round 0.
        for (int t = std::max(0, tour_courant); t < tot.at(0).size(); ++t) {
            tour_datac &parties = tot[0][t];
            if (parties.isEmpty())
                continue;
            parties[0][champ::scoreMAX] = m_score_max;
            parties[0][champ::scoreIMP] = m_score_IMPAIR;
            changees[{0, t}].append(0);
            datac &bye = parties.last();
            if (m_ya_IMPAIR && est_IMPAIR(bye)) {
                bye[champ::pointA] = QString::number(table.at(5));
                bye[champ::ptA] = QString::number(table.at(3));
                bye[champ::ptB] = QString();
                bye[champ::scoreMAX] = m_score_max;
                bye[champ::scoreIMP] = m_score_IMPAIR;
                // With a single game, the bye is game 0, already recorded above, so it is not
                // appended twice.
                if (parties.size() > 1)
                    changees[{0, t}].append(int(parties.size()) - 1);
            }
        }
        return changees;
    });
}

// An unchanged setting returns false and writes nothing. The edit is made on a copy of the
// definition, which replaces m_definitions only once change() has returned.
bool Etat_points::change_ref_au_tirage(const QString &reglage)
{
    if (reglage == ref_au_tirage())
        return false;
    QCborMap definitions = m_definitions;
    definitions[def::cle::ref_au_tirage] = reglage;
    change(
        [&](tot_datac &tot) {
            // Letter A only: the brackets of the continuation keep their labels.
            tot_datac A{tot.at(0)};
            options_affichage::raffraichit_ref_au_tirage_dans_datac(A, reglage);
            fichiers_datac::dico_cc_tour_t changees;
            // Only games whose line differs after the refresh are stored.
            for (int t = 0; t < A.at(0).size(); ++t)
                for (int y = 0; y < A.at(0).at(t).size(); ++y)
                    if (A.at(0).at(t).at(y) != tot.at(0).at(t).at(y))
                        changees[{0, t}].append(y);
            tot[0] = A.at(0);
            return changees;
        },
        {def::fichier_definitions(definitions)});
    m_definitions = definitions;
    return true;
}

// "NON" always passes the check. The change stores no game lines, only the definition file, but
// still goes through settlement and the transaction.
bool Etat_points::change_jeux_numerotes(bool oui, int cc, int t)
{
    if (oui && !options_affichage::voir_possibilite_numeroter_jeux(tour(cc, t), titre(cc, t)))
        return false;
    QCborMap definitions = m_definitions;
    definitions[def::cle::jeuxnumerotes] = oui ? QStringLiteral("OUI") : QStringLiteral("NON");
    change([](tot_datac &) { return fichiers_datac::dico_cc_tour_t(); }, {def::fichier_definitions(definitions)});
    m_definitions = definitions;
    return true;
}

// True for an empty round; any game with a non-blank rA that is not the bye refuses the change.
bool Etat_points::modif_points_en_compte_possible(int cc, int t) const
{
    for (const datac &p : tour(cc, t))
        if (!p.value(champ::rA).trimmed().isEmpty() && !est_IMPAIR(p))
            return false;
    return true;
}

bool Etat_points::change_points_en_compte(bool oui, int t)
{
    // Refused in the elimination phase, or once a result is entered in round t.
    if (m_a_elimin || !modif_points_en_compte_possible(0, t))
        return false;
    change(
        [&](tot_datac &tot) {
            fichiers_datac::dico_cc_tour_t changees;
            // With no bye, no line changes but the switch is still stored. For example, score max
            // "13" and bye score "7" give pointA "13" and pointB "7"; oui false blanks both, and a
            // non-numeric bye score gives "0".
            for (int r = std::max(0, t); m_ya_IMPAIR && r < tot.at(0).size(); ++r) {
                tour_datac &parties = tot[0][r];
                if (parties.isEmpty() || !est_IMPAIR(parties.last()))
                    continue;
                datac &bye = parties.last();
                bye[champ::pointA] = oui ? QString::number(resultats_points::score_max_entier(m_score_max)) : QString();
                bye[champ::pointB] = oui ? QString::number(m_score_IMPAIR.trimmed().toInt()) : QString();
                changees[{0, r}].append(int(parties.size()) - 1);
            }
            return changees;
        },
        {{fp::POINTS_EN_COMPTE, QCborValue(oui)}});
    m_points_en_compte = oui;
    return true;
}

int Etat_points::calcul_et_enregistre_NB_COLONNES_NOM()
{
    int n = 0;
    // An empty round leaves n at 0, so the stored count is 1.
    for (const datac &p : tour(0, 0))
        n = std::max({n, nb_noms(p.value(champ::noms1a4A)), nb_noms(p.value(champ::noms1a4B))});
    // Read again from disk, not from m_definitions, so only this key from memory is added to the
    // stored definition.
    QCborMap d = def::lecture_definitions(m_path_concours);
    d[def::cle::NB_COLONNES_tableau_melees] = n + 1;
    def::enregistre_definitions(m_path_concours, d);
    m_definitions[def::cle::NB_COLONNES_tableau_melees] = n + 1;
    return n + 1;
}

// Sides are counted by raw comma parts (blanks included, unlike nb_noms): 3 parts is a triplet, 2
// a doublet, anything else neither.
bool Etat_points::calcul_nbT_nbD_MT() const
{
    int nbT = 0, nbD = 0;
    for (const datac &p : tour(0, 0))
        for (int f : {champ::noms1a4A, champ::noms1a4B}) {
            const int n = int(p.value(f).split(u',').size());
            if (n == 3)
                ++nbT;
            else if (n == 2)
                ++nbD;
        }
    const int joueurs = 3 * nbT + 2 * nbD;
    // For example, 3 triplets and 1 doublet make 11 (true), 17 is true, 14 is false.
    return joueurs >= 11 && joueurs < 10003 && (joueurs - 11) % 6 == 0;
}
