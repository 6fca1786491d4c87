/*
 * Holds a competition's games in memory for the games window and writes each change back: the game
 * lines, the slot bags of each round, the free lanes list, the definitions and, for a name change,
 * the registration row and its dictionaries. Most changing methods first settle an unfinished
 * operation through regle_operation_interrompue, snapshot m_tot, edit it, then save through
 * enregistre_avec_jeux or enregistre, which hand the noted games and the side files to one
 * applique call and put the snapshot back when that fails. Bags are checked against the game lines
 * at opening (accorde_saquets) and remade when drawn from (saquet_pour_tirage). Remade bags are
 * told once through m_avis, which the window empties with prend_avis.
 */
#include "games/etat_parties.h"
#include "games/inversion_jeux.h"

#include "games/noms_equipe.h"

#include "common/Erreur.h"
#include "common/FichierEndommage.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "draw/fichiers_du_tirage.h"
#include "games/annulation_resultat.h"
#include "games/changement_nom.h"
#include "games/fichiers_parties.h"
#include "games/jeux_libres.h"
#include "games/options_affichage.h"
#include "games/premier_jeu.h"
#include "games/reconstruction_saquets.h"
#include "games/saquets_pionG.h"
#include "games/tirage_saquet.h"
#include "points/stockage_tours.h"
#include "stores/GESTION_BD_SQLITE.h"
#include "stores/GESTION_BD_SQLITE_DATAC.h"
#include "stores/definitions_concours.h"
#include "stores/lignes_endommagees.h"
#include "stores/mode_etape.h"
#include "stores/reprise_concours.h"

#include <QCborArray>
#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace def = definitions_concours;
using fichiers_datac::fichier_valeur;

namespace {

// Pairs the free lanes file of the draw folder with the stored form of `saquet_jeux`, ready to
// join the files of one applique call.
fichier_valeur fichier_saquet_jeux(const QList<int> &saquet_jeux)
{
    return {fichiers_du_tirage::SAQUET_JEUX, fichiers_parties::valeur_saquet_jeux(saquet_jeux)};
}

// No file when the change left every bag as it was; otherwise the bag file of its (line, round)
// pair with the new contents.
QList<fichier_valeur> fichiers_saquet(const routage_resultat::saquet_modifie &s)
{
    if (!s)
        return {};
    const auto [ligne_tour, sac] = *s;
    return {{fichiers_du_tirage::chemin_saquet(ligne_tour.first, ligne_tour.second), fichiers_du_tirage::valeur_saquet(sac)}};
}

// Lane lists compared element by element: QList's == hands memcmp a null
// pointer when one of two empty lists never held anything.
bool memes_jeux(const QList<int> &a, const QList<int> &b) { return std::ranges::equal(a, b); }

} // namespace

// The order matters: the journal is settled before anything is read, so the lines and files read
// afterwards already hold an interrupted change, and the bags are reconciled last, once the lines,
// lanes and pool routes are known. Any check that fails throws CarreauError, so no state is built.
Etat_parties::Etat_parties(const QString &path_concours, const tot_datac &tot, const QList<QStringList> &titres)
    : m_path_concours(path_concours)
{
    if (path_concours.isEmpty())
        throw CarreauError(QStringLiteral("Aucun concours n'est donné à la fenêtre des parties."));
    // What a journal set aside at this opening says is told by the window,
    // whichever way it was opened.
    m_avis = reprise_concours::reprend(path_concours);
    m_definitions = def::lecture_definitions(path_concours);
    m_genre_origine = def::texte(m_definitions, def::cle::genre_origine);
    m_cas_origine = def::texte(m_definitions, def::cle::cas_origine).toInt();
    def::complete_pour_parties(m_definitions, false);

    m_numconcours = fichiers_parties::numero_concours(path_concours);

    // An empty `tot` or `titres` means the caller read nothing: the game store or the titles file
    // is read here instead.
    m_tot = tot.isEmpty() ? GESTION_BD_SQLITE_DATAC::Gestion_bd_sqlite(path_concours).lecture_tous_les_datac() : tot;
    m_titres = titres.isEmpty() ? points::lecture_titres(path_concours) : titres;
    // A missing or emptied store of a titled line is named, not shown as a
    // line without games.
    QList<int> lignes_titrees{0};
    for (int cc = 1; cc < m_titres.size(); ++cc)
        if (!m_titres.at(cc).isEmpty())
            lignes_titrees.append(cc);
    lignes_endommagees::verifie_presence(path_concours, QString(), m_tot, lignes_titrees);
    m_tot = m_tot.mid(0, std::min(m_tot.size(), m_titres.size()));
    // The first game of the first round of the first line must exist, and every game must reach
    // the classic field count, so later reads of a game's fields by index stay inside it.
    if (m_tot.isEmpty() || m_tot.first().isEmpty() || m_tot.first().first().isEmpty())
        throw CarreauError(QStringLiteral("Le %1 n'a pas de parties à afficher.").arg(nom_du_concours(path_concours)));
    for (const ligne_datac &ligne : m_tot)
        for (const tour_datac &tour : ligne)
            for (const datac &g : tour)
                if (g.size() < champ::NB_CLASSIQUE)
                    throw CarreauError(QStringLiteral("Une partie du concours est incomplète."));

    m_num_premier_jeu = fichiers_parties::lecture_num_premier_jeu(path_concours);
    const tour_datac &premier = m_tot.first().first();
    // The usable lanes come from the stored list or, when none is stored, from the first round and
    // the first lane number, and are then filtered against the technical reserve lane.
    m_num_jeu_reserve_technique = jeux_libres::calcul_num_jeu_reserve_technique(premier, m_num_premier_jeu);
    m_list_nb_jeux_utiles = jeux_libres::jeux_utilisables(
        fichiers_parties::lecture_list_nb_jeux_utiles(path_concours)
            .value_or(jeux_libres::calcul_list_nb_jeux_utiles(premier, m_num_premier_jeu)),
        m_num_jeu_reserve_technique);
    m_saquet_jeux = fichiers_parties::lecture_saquet_jeux(path_concours);
    // m_saquet_jeux_stocke is set only when the free lanes file exists and holds an array; left
    // unset, accorde_saquets below writes the file from the game lines. A read failure still stops
    // the opening.
    try {
        const QString fichier = cheminJoint(path_concours, fichiers_du_tirage::SAQUET_JEUX);
        if (ValueFile::exists(fichier) && ValueFile::read(fichier).isArray())
            m_saquet_jeux_stocke = m_saquet_jeux;
    } catch (const ValueFile::LectureImpossible &) {
        throw;
    } catch (const CarreauError &) {
        // Damaged: written again at the next change.
    }

    fichiers_parties::cree_lettre_et_tours_courants(path_concours, nb_feuilles());
    m_tot_list_gains = fichiers_parties::lecture_tot_list_gains(path_concours, nb_feuilles());
    // The first round's pool routes are read only in pool mode; remet_routes_poule1 restores the
    // routing fields from them.
    if (poules())
        m_routes_poule1 = fichiers_parties::lecture_tot_valeur_12_13_14_15_16_17_18_pour_poule1(path_concours);
    accorde_saquets();
}

// Walks each line's rounds except its last, reading each bag strictly. Absent or damaged bags go
// to `refaits`, which is written to unconditionally, with whether their round has fixed routes. A
// readable bag keeps its contents; an unreadable one gets an empty entry for reconstruit to fill,
// unless its round has fixed routes, where it gets none.
QList<reconstruction_saquets::sac_stocke> Etat_parties::saquets_stockes(QList<sac_refait> *refaits) const
{
    using Etat = saquets_pionG::sac_lu::Etat;
    QList<reconstruction_saquets::sac_stocke> sacs;
    for (int cc = 0; cc < m_tot.size(); ++cc)
        for (int t = 0; t + 1 < m_tot.at(cc).size(); ++t) {
            const saquets_pionG::sac_lu lu = saquets_pionG::lecture_stricte(m_path_concours, cc, t);
            const bool fixes = reconstruction_saquets::tour_a_routes_fixes(m_tot, poules(), cc, t);
            if (lu.etat == Etat::Absent || lu.etat == Etat::Abime)
                refaits->append({cc, t, lu.etat == Etat::Abime, fixes});
            // A bag lost, or none where games wait for a slot, is made again
            // from the game lines; a round whose routes are fixed keeps none.
            if (lu.etat == Etat::Liste)
                sacs.append({cc, t, lu.contenu});
            else if (!fixes)
                sacs.append({cc, t, {}});
        }
    return sacs;
}

// Each bag file is told at most once: m_sacs_annonces keeps the paths already told, and
// regle_operation_interrompue carries them over a reload. The notice names the line letter and
// round title and goes to m_avis and the log.
void Etat_parties::annonce_refait(const sac_refait &r)
{
    const QString fichier = saquets_pionG::chemin(m_path_concours, r.cc, r.tour);
    if (m_sacs_annonces.contains(fichier))
        return;
    m_sacs_annonces.insert(fichier);
    const QString ou = QStringLiteral("ligne %1, %2").arg(LETTRES().value(r.cc), titre(r.cc, r.tour));
    m_avis.append(reconstruction_saquets::avis_refait(fichier, r.abime, ou));
    qWarning("%s", qPrintable(m_avis.last()));
}

void Etat_parties::dit_refaits()
{
    // std::exchange empties the pending list before telling it, so a queued redo is told once even
    // when dit_refaits runs again.
    for (const sac_refait &r : std::exchange(m_refaits_a_dire, {}))
        annonce_refait(r);
}

// Runs at opening: each bag is compared with the one rebuilt from the game lines, and the free
// lanes list with the one computed from them; only what disagrees is written.
void Etat_parties::accorde_saquets()
{
    QList<sac_refait> refaits;
    const QList<reconstruction_saquets::sac_stocke> sacs = saquets_stockes(&refaits);
    const QList<QList<route>> justes = reconstruction_saquets::reconstruit(m_tot, sacs);
    // The redo record of a (line, round) pair, or end when its bag was read whole.
    const auto refait = [&](int cc, int t) {
        return std::find_if(refaits.cbegin(), refaits.cend(),
                            [&](const sac_refait &r) { return r.cc == cc && r.tour == t; });
    };
    // Written again where they disagree with the game lines; one that cannot
    // be written now is made again when a winner draws from it.
    const auto ecrit = [&](int cc, int t, const saquet &sac) {
        // A write failure is logged, not thrown, so the opening goes on; a redo is told only once
        // its bag is written.
        try {
            saquets_pionG::enregistre_list_tupG(m_path_concours, cc, t, sac);
            if (const auto r = refait(cc, t); r != refaits.cend())
                annonce_refait(*r);
        } catch (const CarreauError &e) {
            qWarning("%s", e.what());
        }
    };
    // A bag is written when its rebuilt contents differ, and also when it was absent or damaged
    // even if the rebuilt contents are equal, so that its file exists again.
    for (int i = 0; i < sacs.size(); ++i)
        if (justes.at(i) != sacs.at(i).contenu || refait(sacs.at(i).cc, sacs.at(i).tour) != refaits.cend()) {
            qWarning("Sac du tour %d de la ligne %s refait d'après les parties (%s)", sacs.at(i).tour,
                     qPrintable(LETTRES().value(sacs.at(i).cc)), qPrintable(m_path_concours));
            ecrit(sacs.at(i).cc, sacs.at(i).tour, justes.at(i));
        }
    // Fixed-route rounds have no entry in `sacs`, so their lost bags are written here with
    // std::nullopt.
    for (const sac_refait &r : refaits)
        if (r.fixes)
            ecrit(r.cc, r.tour, std::nullopt);
    // Both lists are sorted before comparing, so order does not count: [3, 1] stored and [1, 3]
    // computed match and nothing is written.
    QList<int> libres = jeux_libres::calcul_saquet_jeux(m_tot, m_list_nb_jeux_utiles);
    std::sort(libres.begin(), libres.end());
    QList<int> stockes = m_saquet_jeux;
    std::sort(stockes.begin(), stockes.end());
    // An unset stored copy (file missing, damaged or not an array) forces the write even when the
    // lists match.
    if (!m_saquet_jeux_stocke || !memes_jeux(libres, stockes)) {
        qWarning("Jeux libres refaits d'après les parties (%s)", qPrintable(m_path_concours));
        ValueFile::write(cheminJoint(m_path_concours, fichiers_du_tirage::SAQUET_JEUX),
                         fichiers_parties::valeur_saquet_jeux(libres));
        m_saquet_jeux = libres;
        m_saquet_jeux_stocke = libres;
    }
}

// Returns false when the journal held no unfinished operation. Otherwise the whole state is
// rebuilt through the constructor with the current titles; the notices gathered before the reload
// come before those of the rebuilt state.
bool Etat_parties::regle_operation_interrompue()
{
    if (!reprise_concours::regle_journal_operation(m_path_concours, &m_avis))
        return false;
    // The change of an earlier failure is stored after all: the window reads
    // the competition again, as a reopening would; what is still to be told
    // stays.
    const QStringList avis = m_avis;
    const QSet<QString> annonces = m_sacs_annonces;
    *this = Etat_parties(m_path_concours, {}, m_titres);
    m_avis = avis + m_avis;
    m_sacs_annonces.unite(annonces);
    return true;
}

void Etat_parties::enregistre_ouverture() const
{
    // Records an empty mode and the games stage with each line's round count, e.g. [3, 2] for a
    // first line of three rounds and a second of two.
    mode_etape::enregistre_mode(m_path_concours, QString(""));
    QList<int> nb_tours;
    for (const ligne_datac &ligne : m_tot)
        nb_tours.append(int(ligne.size()));
    mode_etape::enregistre_etape_parties(m_path_concours, nb_tours);
}

QString Etat_parties::dossier_courant() const { return fichiers_parties::dossier_courant(m_path_concours); }

QString Etat_parties::titre(int cc, int tour) const { return m_titres.value(cc).value(tour); }

QString Etat_parties::composition() const { return def::texte(m_definitions, def::cle::composition); }

// def::EQUIPE_NUM is the fallback when the definitions hold no setting.
QString Etat_parties::ref_au_tirage() const
{
    return def::texte(m_definitions, def::cle::ref_au_tirage, def::EQUIPE_NUM);
}

bool Etat_parties::jeux_numerotes() const { return def::jeux_numerotes(m_definitions); }

QStringList Etat_parties::list_deja_IMPAIR(int cc) const
{
    return tirage_saquet::init_list_deja_IMPAIR(m_tot.value(cc));
}

// Returns the bag a winner of (cc, tour) draws from, or std::nullopt. A readable bag is used once
// the slots taken in the game lines are removed, provided enough remain for the games still
// waiting: 5 slots left for 4 waiting games are returned, 3 for 4 send the bag to be rebuilt.
saquet Etat_parties::saquet_pour_tirage(int cc, int tour)
{
    using Etat = saquets_pionG::sac_lu::Etat;
    const saquets_pionG::sac_lu lu = saquets_pionG::lecture_stricte(m_path_concours, cc, tour);
    const bool fixes = reconstruction_saquets::tour_a_routes_fixes(m_tot, poules(), cc, tour);
    // A slot that the game lines show taken is never drawn, whatever the bag
    // file still holds.
    if (lu.etat == Etat::Liste) {
        QList<route> sac = reconstruction_saquets::sans_places_prises(m_tot, lu.contenu);
        if (sac.size() >= reconstruction_saquets::nb_parties_en_attente(m_tot, cc, tour))
            return sac;
    } else if (fixes) {
        // A fixed-route round whose bag is not a readable list has nothing to draw from.
        return std::nullopt;
    }
    // Missing, damaged or short: made again from the game lines, beside the
    // other bags (a slot is in one bag only), and written by the change that
    // draws from it.
    QList<sac_refait> refaits;
    const QList<reconstruction_saquets::sac_stocke> sacs = saquets_stockes(&refaits);
    const QList<QList<route>> justes = reconstruction_saquets::reconstruit(m_tot, sacs);
    // Redos of this round are queued, not told: dit_refaits tells them once enregistre has written
    // the change, and a failed or unsaved click clears them.
    for (const sac_refait &r : refaits)
        if (r.cc == cc && r.tour == tour)
            m_refaits_a_dire.append(r);
    for (int i = 0; i < sacs.size(); ++i)
        if (sacs.at(i).cc == cc && sacs.at(i).tour == tour)
            return justes.at(i);
    // Reached for a line's last round, which saquets_stockes does not walk.
    return std::nullopt;
}

routage_resultat::contexte Etat_parties::contexte()
{
    // The callback captures this, so the context is valid only while this object lives and reads
    // its current m_tot.
    return {poules(), m_routes_poule1, [this](int cc, int tour) { return saquet_pour_tirage(cc, tour); }};
}

// Hands over and clears the pending notices, so each is shown once.
QStringList Etat_parties::prend_avis() { return std::exchange(m_avis, {}); }

// Writes, in one fichiers_datac::applique call, the extra updates `autres`, the whole line of each
// game noted in `parties` and the side `fichiers`. `avant` is the snapshot put back on failure;
// `saquet_jeux`, when given, is the free lanes list the change stores.
void Etat_parties::enregistre(const fichiers_datac::dico_cc_tour_t &parties, const QList<fichier_valeur> &fichiers,
                              const tot_datac &avant, const std::optional<QList<int>> &saquet_jeux,
                              const QList<fichiers_datac::MajChamps> &autres)
{
    try {
        QList<fichiers_datac::MajChamps> maj = autres;
        for (auto it = parties.cbegin(); it != parties.cend(); ++it) {
            const auto [cc, tour] = it.key();
            for (int y : it.value())
                maj.append(fichiers_datac::maj_ligne_entiere(fichiers_datac::fichier_lettre(m_path_concours, cc), tour,
                                                             m_tot.at(cc).at(tour).at(y), champ::NB_CLASSIQUE));
        }
        fichiers_datac::applique(maj, m_path_concours, fichiers);
    } catch (const reprise_concours::EcritureInachevee &) {
        // The game lines hold the change: memory keeps it too.
        if (saquet_jeux)
            m_saquet_jeux = *saquet_jeux;
        // What the free lanes file holds is unknown, so the stored copy is dropped and the next
        // enregistre_avec_jeux writes the file again.
        m_saquet_jeux_stocke.reset();
        dit_refaits();
        throw;
    } catch (const CarreauError &e) {
        qWarning("Parties non enregistrées dans %s : %s", qPrintable(m_path_concours), e.what());
        // Memory goes back to the snapshot taken before the change.
        m_tot = avant;
        m_refaits_a_dire.clear(); // made again at the next try
        throw;
    }
    dit_refaits();
    // emplace sets the stored copy and returns it, so both members take the new list.
    if (saquet_jeux)
        m_saquet_jeux = m_saquet_jeux_stocke.emplace(*saquet_jeux);
}

// Returns false when the click needs no saving; the queued redos are then dropped, as their bags
// were not written. On a routing error m_tot goes back to its snapshot before rethrowing.
bool Etat_parties::clic_case(int cc, int tour, int y, bool cote_A)
{
    // A bag left unwritten by the previous change is written before it is drawn from.
    regle_operation_interrompue();
    const tot_datac avant = m_tot;
    routage_resultat::resultat_clic res;
    try {
        res = routage_resultat::continue_clic_case(m_tot, contexte(), cc, tour, y, cote_A);
    } catch (const CarreauError &) {
        m_tot = avant;
        m_refaits_a_dire.clear();
        throw;
    }
    if (!res.enregistre) {
        m_refaits_a_dire.clear();
        return false;
    }
    enregistre_avec_jeux(res.parties, fichiers_saquet(res.saquet), avant);
    return true;
}

// Lanes are given after the caller's edit: each game recence_jeux_in_saquet_jeux gives a lane
// joins `parties`, and the free lanes file is added only when the new list differs from the stored
// copy or none is stored.
void Etat_parties::enregistre_avec_jeux(fichiers_datac::dico_cc_tour_t parties, QList<fichier_valeur> fichiers,
                                        const tot_datac &avant)
{
    const jeux_libres::attribution a = jeux_libres::recence_jeux_in_saquet_jeux(m_tot, m_list_nb_jeux_utiles);
    for (auto it = a.parties.cbegin(); it != a.parties.cend(); ++it)
        for (int g : it.value())
            routage_resultat::note_partie(parties, it.key().first, it.key().second, g);
    if (!m_saquet_jeux_stocke || !memes_jeux(*m_saquet_jeux_stocke, a.saquet_jeux))
        fichiers.append(fichier_saquet_jeux(a.saquet_jeux));
    enregistre(parties, fichiers, avant, a.saquet_jeux);
}

// Returns a default issue when the result cannot be cancelled; otherwise {true, message}, the
// message empty unless the game's lane is now held elsewhere and lanes are numbered.
Etat_parties::issue_annulation Etat_parties::annule_resultat(int cc, int tour, int y)
{
    // The bag is read below: one left unwritten by the previous change is written first.
    regle_operation_interrompue();
    if (!annulation_resultat::annulable(m_tot, cc, tour, y))
        return {};
    const tot_datac avant = m_tot;
    annulation_resultat::resultat_annulation res;
    try {
        res = annulation_resultat::continue_efface_resultat(m_tot, contexte(), cc, tour, y);
    } catch (const CarreauError &) {
        m_tot = avant;
        m_refaits_a_dire.clear();
        throw;
    }
    const auto tenant = annulation_resultat::jeu_pris_ailleurs(m_tot, poules(), {cc, tour, y});
    const QString jeu_perdu = m_tot.at(cc).at(tour).at(y).value(champ::jeu).trimmed();
    // The lane held by another game is cleared so that enregistre_avec_jeux can give this game a
    // free lane or leave it waiting.
    if (tenant)
        m_tot[cc][tour][y][champ::jeu] = QString();
    enregistre_avec_jeux(res.parties, fichiers_saquet(res.saquet), avant);
    if (!tenant || !jeux_numerotes())
        return {true, QString()};
    const QString nouveau = m_tot.at(cc).at(tour).at(y).value(champ::jeu).trimmed();
    // E.g. lane 12 held on line B: "Le jeu 12 est déjà engagé voir B <title> : la partie passe au
    // jeu 15." when lane 15 was given.
    const QString ailleurs = QStringLiteral("Le jeu %1 est déjà engagé voir %2 %3 : ")
                                 .arg(jeu_perdu, LETTRES().value(tenant->cc), titre(tenant->cc, tenant->tour));
    return {true, ailleurs + (nouveau.isEmpty() ? QStringLiteral("la partie attend un jeu libre.")
                                                : QStringLiteral("la partie passe au jeu %1.").arg(nouveau))};
}

// Gives game y the free lane `jeu`. Refused for a position out of range, a lane not in the free
// list, a game with a result on either side, a bye, or a game jeux_libres::jeu_de rejects.
bool Etat_parties::remplace_jeu(int cc, int tour, int y, int jeu)
{
    regle_operation_interrompue();
    if (cc < 0 || cc >= m_tot.size() || tour < 0 || tour >= m_tot.at(cc).size() || y < 0
        || y >= m_tot.at(cc).at(tour).size() || !m_saquet_jeux.contains(jeu))
        return false;
    const datac &g = m_tot.at(cc).at(tour).at(y);
    if (!g.value(champ::rA).isEmpty() || !g.value(champ::rB).isEmpty() || est_IMPAIR(g) || !jeux_libres::jeu_de(g))
        return false;
    const tot_datac avant = m_tot;
    m_tot[cc][tour][y][champ::jeu] = QString::number(jeu);
    fichiers_datac::dico_cc_tour_t parties;
    routage_resultat::note_partie(parties, cc, tour, y);
    enregistre_avec_jeux(parties, {}, avant);
    return true;
}

// Toggles one side's paid mark between "X" and empty; only a side whose result is "G" can be
// toggled. Side B's fields sit champ::B after side A's, hence the offset d.
bool Etat_parties::bascule_paye(int cc, int tour, int y, bool cote_A)
{
    regle_operation_interrompue();
    if (cc < 0 || cc >= m_tot.size() || tour < 0 || tour >= m_tot.at(cc).size() || y < 0
        || y >= m_tot.at(cc).at(tour).size())
        return false;
    const int d = cote_A ? 0 : champ::B;
    datac &g = m_tot[cc][tour][y];
    if (g.value(champ::rA + d) != QStringLiteral("G"))
        return false;
    const tot_datac avant = m_tot;
    g[champ::payeA + d] = g.value(champ::payeA + d) == QStringLiteral("X") ? QString() : QStringLiteral("X");
    fichiers_datac::dico_cc_tour_t parties;
    routage_resultat::note_partie(parties, cc, tour, y);
    enregistre(parties, {}, avant);
    return true;
}

// Swaps games a and b of the first line's first round only, when inversion_permise allows it; in
// pool mode with `regle_poules` the pool variant decides which games change, and each game it
// reports is saved.
bool Etat_parties::inverse_2_jeux(int a, int b, bool regle_poules)
{
    regle_operation_interrompue();
    if (!inversion_jeux::inversion_permise(m_tot, 0, 0))
        return false;
    const tour_datac &premier = m_tot.at(0).at(0);
    if (a < 0 || b < 0 || a >= premier.size() || b >= premier.size())
        return false;
    // A bye has no lane to give: the game swapped with it would wait
    // without one while its own stood free.
    if (est_IMPAIR(premier.at(a)) || est_IMPAIR(premier.at(b)))
        return false;
    const tot_datac avant = m_tot;
    std::optional<QList<int>> changes;
    if (poules() && regle_poules)
        changes = inversion_jeux::inverse_2_poules(m_tot[0][0], a, b);
    else
        changes = inversion_jeux::inverse_2_jeux(m_tot[0][0], a, b);
    if (!changes)
        return false;
    fichiers_datac::dico_cc_tour_t parties;
    for (int y : *changes)
        routage_resultat::note_partie(parties, 0, 0, y);
    enregistre(parties, {}, avant);
    return true;
}

bool Etat_parties::renumerotation_possible(int cc, int tour) const
{
    return premier_jeu::voir_si_possible_redefinir_premier_jeu(m_tot, m_genre_origine, cc, tour);
}

// Renumbers lanes from `premier` (at least 1) in each round tours_concernes names, lane i going to
// game i while both exist. The first lane, reserve lane and usable lanes change in memory before
// saving and are put back when saving throws.
bool Etat_parties::renumerote_premier_jeu(int cc, int tour, int premier)
{
    regle_operation_interrompue();
    if (premier < 1 || !renumerotation_possible(cc, tour))
        return false;
    const tot_datac avant = m_tot;
    QList<int> utiles;
    // jeux_du_tour fills `utiles` while it computes the lane texts.
    const QStringList jeux = premier_jeu::jeux_du_tour(m_tot.at(cc).at(tour), poules(), premier, utiles);
    fichiers_datac::dico_cc_tour_t parties;
    for (int t : premier_jeu::tours_concernes(poules(), cc, tour))
        for (int i = 0; i < m_tot.at(cc).at(t).size() && i < jeux.size(); ++i) {
            m_tot[cc][t][i][champ::jeu] = jeux.at(i);
            routage_resultat::note_partie(parties, cc, t, i);
        }
    // The reserve lane follows from the first round and the new first lane number.
    const int reserve = jeux_libres::calcul_num_jeu_reserve_technique(m_tot.first().first(), premier);
    QCborArray liste;
    for (int j : utiles)
        liste.append(j);
    const QList<int> precedents = m_list_nb_jeux_utiles;
    const int premier_avant = m_num_premier_jeu;
    const int reserve_avant = m_num_jeu_reserve_technique;
    m_list_nb_jeux_utiles = jeux_libres::jeux_utilisables(utiles, reserve);
    m_num_premier_jeu = premier;
    m_num_jeu_reserve_technique = reserve;
    try {
        enregistre_avec_jeux(parties,
                             {{fichiers_du_tirage::LIST_NB_JEUX_UTILES, QCborValue(liste)},
                              {fichiers_du_tirage::NUM_PREMIER_JEU, QCborValue(premier)}},
                             avant);
    } catch (const CarreauError &) {
        m_list_nb_jeux_utiles = precedents;
        m_num_premier_jeu = premier_avant;
        m_num_jeu_reserve_technique = reserve_avant;
        throw;
    }
    return true;
}

// Replaces team numEq's names in one saved operation: registration row, game lines, player and
// team dictionaries and, when `dico` is given, the competition dictionary. nb_noms players are
// taken from `inscription`, clamped to 1 to 4: 0 gives 1, 6 gives 4. Throws CarreauError, saving
// nothing, when the team has no row or several, or nom_deja_inscrit refuses a player.
void Etat_parties::change_noms_equipe(const QString &numEq, const QStringList &inscription, int nb_noms,
                                      const std::optional<QCborMap> &dico, const QMap<QString, QStringList> &fiches,
                                      identite_inscrite::JoueursDesBanques *banques)
{
    regle_operation_interrompue();
    const QString eq = numEq.trimmed();
    // The team's registration row, named by its rowid: it is written in the
    // same transaction as the game lines (and with the name dictionaries in
    // the same operation journal), so that a crash or a failing disk leaves
    // the names all old or all new.
    QList<qint64> rowids;
    QList<QStringList> lignes;
    QStringList avant_noms;
    for (const auto &[rowid, ligne] :
         GESTION_BD_SQLITE::Gestion_bd_sqlite(cheminJoint(m_path_concours, fichiers_du_tirage::INSCRIPTIONS))
             .lecture_totale_rowid()) {
        // Every row is kept for the duplicate-name check, not only the team's own.
        lignes.append(ligne);
        if (!eq.isEmpty() && ligne.value(champ_inscription::rang) == eq) {
            rowids.append(rowid);
            for (int k = 0; k < 4; ++k)
                avant_noms.append(ligne.value(champ_inscription::joueur1 + k).trimmed());
        }
    }
    if (rowids.isEmpty())
        throw CarreauError(QStringLiteral("L'équipe n° %1 n'est pas inscrite : aucun nom n'est changé.").arg(eq));
    if (rowids.size() > 1)
        throw CarreauError(QStringLiteral("L'équipe n° %1 est inscrite sur plusieurs lignes : aucun nom n'est changé.")
                               .arg(eq));
    QStringList noms;
    QList<identite_inscrite::Joueur> joueurs;
    for (int k = 0; k < std::clamp(nb_noms, 1, 4); ++k) {
        joueurs.append(identite_inscrite::joueur_de(inscription, champ_inscription::joueur1 + k));
        noms.append(joueurs.last().nom.trimmed());
    }
    if (const std::optional<QString> refus = changement_nom::nom_deja_inscrit(lignes, eq, joueurs, banques))
        throw CarreauError(*refus);
    // The registration side files follow the names.
    QCborMap dico_joueurs = ValueFile::read(cheminJoint(m_path_concours, fichiers_du_tirage::DICO_JOUEURS), QCborMap()).toMap();
    QCborMap dico_Eq =
        ValueFile::read(cheminJoint(m_path_concours, fichiers_du_tirage::DICO_EQ_TOUSJOUEURS), QCborMap()).toMap();
    // The previous names are cut to as many as the new ones, so dicos_apres_changement pairs them
    // place by place.
    changement_nom::dicos_apres_changement(dico_joueurs, dico_Eq, eq, avant_noms.mid(0, noms.size()), noms, fiches);

    const tot_datac avant = m_tot;
    fichiers_datac::dico_cc_tour_t parties;
    // noms_equipe::remplace rewrites the names in m_tot and returns each side it changed, each
    // noted for saving.
    for (const noms_equipe::Cote &c : noms_equipe::remplace(m_tot, eq, noms, ref_au_tirage()))
        routage_resultat::note_partie(parties, c.cc, c.tour, c.partie);
    // The line is padded or cut to the table's field count, and its rang set to the trimmed number
    // whatever the panel sent.
    GESTION_BD_SQLITE::ligne_inscription nouvelle = inscription;
    nouvelle.resize(GESTION_BD_SQLITE::NB_CHAMPS);
    nouvelle[champ_inscription::rang] = eq;
    QList<fichier_valeur> fichiers{{fichiers_du_tirage::DICO_JOUEURS, QCborValue(dico_joueurs)},
                                   {fichiers_du_tirage::DICO_EQ_TOUSJOUEURS, QCborValue(dico_Eq)}};
    if (dico)
        fichiers.append({changement_nom::FICHIER_DICO, QCborValue(*dico)});
    enregistre(parties, fichiers, avant, std::nullopt,
               {fichiers_datac::maj_inscription(m_path_concours, rowids.first(),
                                                GESTION_BD_SQLITE::Gestion_bd_sqlite::list_fields(), nouvelle)});
}

// Gives free lanes to the games waiting for one, with no other change; the current lines serve as
// the snapshot.
void Etat_parties::attribue_jeux()
{
    regle_operation_interrompue();
    enregistre_avec_jeux({}, {}, m_tot);
}

// Puts the first round's pool routing fields back from the stored routes. Only entries of exactly
// 7 fields are used; offsets 0, 1, 2, 4, 5 and 6 from champ::pionG are copied and offset 3 is left
// alone. Nothing is saved when no field differs.
void Etat_parties::remet_routes_poule1()
{
    regle_operation_interrompue();
    if (!poules() || m_routes_poule1.isEmpty())
        return;
    const tot_datac avant = m_tot;
    fichiers_datac::dico_cc_tour_t parties;
    tour_datac &premier = m_tot[0][0];
    for (int y = 0; y < premier.size() && y < m_routes_poule1.size(); ++y) {
        const QStringList &e = m_routes_poule1.at(y);
        if (e.size() != 7)
            continue;
        for (int k : {0, 1, 2, 4, 5, 6})
            if (premier.at(y).at(champ::pionG + k) != e.at(k)) {
                premier[y][champ::pionG + k] = e.at(k);
                routage_resultat::note_partie(parties, 0, 0, y);
            }
    }
    if (!parties.isEmpty())
        enregistre(parties, {}, avant);
}

// Returns false when the setting is unchanged. Every game's reference field is refreshed and
// written with the definitions file; m_definitions takes the setting only after the write
// succeeds, and a failure puts m_tot back.
bool Etat_parties::change_ref_au_tirage(const QString &reglage)
{
    regle_operation_interrompue();
    if (reglage == ref_au_tirage())
        return false;
    const tot_datac avant = m_tot;
    QCborMap definitions = m_definitions;
    definitions[def::cle::ref_au_tirage] = reglage;
    options_affichage::raffraichit_ref_au_tirage_dans_datac(m_tot, reglage);
    try {
        QList<fichiers_datac::MajChamps> maj;
        for (int cc = 0; cc < m_tot.size(); ++cc)
            for (int n = 0; n < m_tot.at(cc).size(); ++n)
                for (int i = 0; i < m_tot.at(cc).at(n).size(); ++i)
                    maj.append(fichiers_datac::maj_ref_au_tirage(fichiers_datac::fichier_lettre(m_path_concours, cc), n,
                                                                 m_tot.at(cc).at(n).at(i), QString::number(i)));
        fichiers_datac::applique(maj, m_path_concours, {def::fichier_definitions(definitions)});
    } catch (const CarreauError &) {
        m_tot = avant;
        m_refaits_a_dire.clear();
        throw;
    }
    m_definitions = definitions;
    return true;
}

// Returns false when refused. Turning numbering on needs the shown round to allow it and gives
// lanes in the same save as the free lanes and definitions files; turning it off is checked
// against the origin rule and writes only the definitions.
bool Etat_parties::change_jeux_numerotes(bool oui, int cc, int tour)
{
    regle_operation_interrompue();
    const tour_datac montre = m_tot.value(cc).value(tour);
    if (oui ? !options_affichage::voir_possibilite_numeroter_jeux(montre, titre(cc, tour))
            : options_affichage::refus_jeux_non_numerotes(m_genre_origine, m_cas_origine, cc, tour))
        return false;
    QCborMap definitions = m_definitions;
    definitions[def::cle::jeuxnumerotes] = oui ? QStringLiteral("oui") : QStringLiteral("non");
    if (oui) {
        const tot_datac avant = m_tot;
        const jeux_libres::attribution a = jeux_libres::recence_jeux_in_saquet_jeux(m_tot, m_list_nb_jeux_utiles);
        enregistre(a.parties, {fichier_saquet_jeux(a.saquet_jeux), def::fichier_definitions(definitions)}, avant,
                   a.saquet_jeux);
    } else {
        fichiers_datac::applique({}, m_path_concours, {def::fichier_definitions(definitions)});
    }
    m_definitions = definitions;
    return true;
}
