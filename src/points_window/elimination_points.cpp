#include "points_window/elimination_points.h"

#include "common/Erreur.h"
#include "common/Hasard.h"
#include "common/Paths.h"
#include "common/ValueFile.h"
#include "games/annulation_resultat.h"
#include "games/navigation_parties.h"
#include "games/reconstruction_saquets.h"
#include "games/routage_resultat.h"
#include "games/tirage_saquet.h"
#include "points_window/annulation_points.h"
#include "points_window/etat_points.h"
#include "points_window/fichiers_points.h"
#include "points_window/jeux_points.h"
#include "points_window/resultats_points.h"
#include "stores/reprise_concours.h"

#include <QCborArray>

namespace elimination_points {

namespace {

const QString CADRAGE = QStringLiteral("Cadrage");
// Draws looked at before the rule on the bye slot gives up.
constexpr int ESSAIS = 100;

// The fields a team carries into its next game, side A's (side B's at + 20);
// the check-off mark stays behind.
constexpr int CHAMPS_EQUIPE[] = {champ::numEqA, champ::nom1A, champ::noms1a4A, champ::ref_au_tirageA};
// What a cancel empties of the side the winner had reached.
constexpr int CHAMPS_COTE[] = {champ::numEqA, champ::nom1A,   champ::noms1a4A,
                               champ::payeA,  champ::reserve4, champ::ref_au_tirageA};

int decalage(int pion) { return pion % 2 == 0 ? 0 : champ::B; }

bool existe(const tot_datac &tot, int b, int tour, int y)
{
    return b >= 0 && b < tot.size() && tour >= 0 && tour < tot.at(b).size() && y >= 0 && y < tot.at(b).at(tour).size();
}

CarreauError sac_errone(int b)
{
    return CarreauError(QStringLiteral("Le sac des places du tableau %1 ne correspond pas aux parties : "
                                       "le résultat n'est pas enregistré.")
                            .arg(LETTRES().value(b)));
}

int tire_fort(int n) { return Hasard::indiceFort(n); }

void ecrit_route(datac &g, const route &r)
{
    g[champ::pionG] = QString::number(r.pion);
    g[champ::y_G] = QString::number(r.ligne);
    g[champ::x_G] = QString::number(r.tour);
}

// Puts the team `equipe` onto side A (decal 0) or B of `dest`, which must be free.
void place(datac &dest, int decal, const QStringList &equipe, int b)
{
    const QString occupant = dest.value(champ::numEqA + decal).trimmed();
    if (!occupant.isEmpty() && occupant != equipe.first().trimmed())
        throw sac_errone(b);
    for (int k = 0; k < equipe.size(); ++k)
        dest[CHAMPS_EQUIPE[k] + decal] = equipe.at(k);
}

// Empties side A (decal 0) or B of `dest` when team `eq` stands there.
bool retire(datac &dest, int decal, const QString &eq)
{
    if (dest.value(champ::numEqA + decal).trimmed() != eq)
        return false;
    for (int f : CHAMPS_COTE)
        dest[f + decal] = QString();
    return true;
}

bool jeu_pris_ailleurs(const tot_datac &tot, const annulation_resultat::position &p)
{
    const std::optional<int> j = jeux_points::jeu_de(tot.at(p.cc).at(p.tour).at(p.y));
    for (int cc = 0; j && cc < tot.size(); ++cc)
        for (int t = 0; t < tot.at(cc).size(); ++t)
            for (int y = 0; y < tot.at(cc).at(t).size(); ++y)
                if (annulation_resultat::position{cc, t, y} != p && jeux_points::en_attente_avec_equipes(tot.at(cc).at(t).at(y))
                    && jeux_points::jeu_de(tot.at(cc).at(t).at(y)) == j)
                    return true;
    return false;
}

int nb_tours_knock_out(const tot_datac &tot, int b, int tme)
{
    return b == 0 ? std::max(0, int(tot.value(0).size()) - tme) : int(tot.value(b).size());
}

} // namespace

QString nom_saquet(int b) { return fichiers_elimination::saquet_pionsCC(b); }

std::optional<saquets_tableau> lecture_saquet_pionsCC(const QString &path_concours, int b)
{
    // A change whose bag was not written yet is completed first.
    reprise_concours::regle_journal_operation(path_concours);
    return fichiers_elimination::lecture_saquet_pionsCC(path_concours, b);
}

QCborValue valeur_saquet(const saquets_tableau &sac) { return fichiers_elimination::valeur_saquets(sac); }

saquets_du_tableau saquets_accordes(const QString &path_concours, const tot_datac &tot, int b, int tme)
{
    saquets_du_tableau r;
    std::optional<saquets_tableau> stockes;
    bool abime = false;
    try {
        stockes = fichiers_elimination::lecture_saquet_pionsCC(path_concours, b);
    } catch (const ValueFile::LectureImpossible &) {
        // The disk did not give it: not a damaged bag to make again.
        throw;
    } catch (const CarreauError &e) {
        qWarning("%s", e.what());
        abime = true;
    }
    const int nb = nb_tours_knock_out(tot, b, tme);
    if (!stockes && !abime && nb < 2)
        return r;
    // The bracket's bags as stored, those lost given empty: every one is
    // made to agree with the game lines.
    QList<reconstruction_saquets::sac_stocke> sacs;
    for (int x = 0; x < std::max<qsizetype>(nb - 1, stockes ? stockes->size() : 0); ++x)
        sacs.append({b, b == 0 ? x + tme : x, stockes ? stockes->value(x) : QList<route>()});
    const QList<QList<route>> justes = reconstruction_saquets::reconstruit(tot, sacs);
    r.sacs = justes;
    r.differe = !stockes || justes != *stockes;
    if (!stockes)
        r.avis = reconstruction_saquets::avis_refait(fichiers_points::chemin(path_concours, nom_saquet(b)), abime,
                                                     QStringLiteral("tableau %1").arg(LETTRES().value(b)));
    return r;
}

QStringList accorde_saquets(const QString &path_concours, const tot_datac &tot, int tme)
{
    QStringList avis;
    for (int b = 0; b < tot.size(); ++b) {
        const saquets_du_tableau r = saquets_accordes(path_concours, tot, b, tme);
        if (!r.sacs || !r.differe)
            continue;
        qWarning("Sacs du tableau %s refaits d'après les parties (%s)", qPrintable(LETTRES().value(b)),
                 qPrintable(path_concours));
        try {
            ValueFile::write(fichiers_points::chemin(path_concours, nom_saquet(b)), valeur_saquet(*r.sacs));
        } catch (const CarreauError &e) {
            // Made again when a winner draws from it.
            qWarning("%s", e.what());
            continue;
        }
        if (!r.avis.isEmpty())
            avis.append(r.avis);
    }
    return avis;
}

bool tour_knock_out(int b, int tour, int tme) { return b != 0 || tour >= tme; }

int numero_elimination(int b, int tour, int tme) { return b == 0 ? tour - tme : tour; }

bool est_finale(const tour_datac &parties, const QString &titre) { return parties.size() == 1 && titre != CADRAGE; }

std::optional<int> tire_au_saquet_pionG(const QList<route> &L, const std::optional<route> &T, const QString &eq,
                                        const QStringList &deja_IMPAIR, int attendus)
{
    const int n = int(L.size());
    if (n == 0)
        return std::nullopt;
    if (!T)
        return tire_fort(n);
    const int iT = int(L.indexOf(*T));
    if (deja_IMPAIR.contains(eq.trimmed())) {
        for (int i = 0; i < n; ++i)
            if (i != iT)
                return i;
        return 0;
    }
    if (n >= 2 && n <= 4) {
        QList<int> indices;
        for (int i = 0; i < n; ++i)
            indices.append(i);
        Hasard::melange(indices);
        Hasard::melange(indices);
        if (Hasard::choixFort(indices) == 0 && iT >= 0)
            return iT;
        // Any slot but the bye's, as long as one comes up.
        int i = tire_fort(n);
        for (int essai = 0; essai < ESSAIS && i == iT; ++essai)
            i = tire_fort(n);
        return i;
    }
    if (attendus < 5 && iT >= 0) {
        for (int essai = 0; essai < ESSAIS; ++essai) {
            const int i = tire_fort(n);
            if (i == iT)
                return i;
        }
    }
    return tire_fort(n);
}

changement victoire(tot_datac &tot, std::optional<saquets_tableau> sac, int b, int tour, int y, bool cote_A, int tme,
                    const QString &titre)
{
    if (!existe(tot, b, tour, y) || !resultats_points::partie_ouvrable(tot.at(b).at(tour).at(y)))
        return {};
    const tour_datac &parties = tot.at(b).at(tour);
    changement c;
    if (est_finale(parties, titre)) {
        resultats_points::victoire_immediate(tot[b][tour][y], cote_A);
        routage_resultat::note_partie(c.parties, b, tour, y);
        return c;
    }
    if (!tour_knock_out(b, tour, tme))
        throw CarreauError(QStringLiteral("Ce tour a servi au classement des tableaux d'élimination : "
                                          "ses résultats ne changent plus."));
    const int x = numero_elimination(b, tour, tme);
    const bool dernier = tour == tot.at(b).size() - 1;
    if (!sac || x >= sac->size() || sac->at(x).isEmpty() || dernier)
        throw CarreauError(QStringLiteral("Aucune place n'est libre au tour suivant pour le gagnant (sac %1 %2) : "
                                          "la partie reste sans résultat.")
                               .arg(nom_saquet(b), sac ? QStringLiteral("vide") : QStringLiteral("introuvable")));

    const datac avant = parties.at(y);
    const int d = cote_A ? 0 : champ::B;
    QStringList equipe;
    for (int f : CHAMPS_EQUIPE)
        equipe.append(avant.value(f + d));
    const int attendus = navigation_parties::calcul_nb_resultats_attendus(parties).attendus - 1;
    QList<route> &L = (*sac)[x];
    const std::optional<int> i =
        tire_au_saquet_pionG(L, tirage_saquet::triple_IMPAIR(tot.at(b), b, tour + 1), equipe.first(),
                             tirage_saquet::init_list_deja_IMPAIR(tot.at(b)), attendus);
    const route r = L.at(*i);
    // The slot must be one of a later round, on a game that exists, not the bye's missing side.
    if (r.tour <= tour || !existe(tot, r.ligne, r.tour, r.pion / 2) || r.pion < 0
        || (r.pion % 2 != 0 && est_IMPAIR(tot.at(r.ligne).at(r.tour).at(r.pion / 2))))
        throw sac_errone(b);

    // Worked on a copy, so that a refusal leaves `tot` as it was.
    tot_datac t = tot;
    datac &g = t[b][tour][y];
    resultats_points::victoire_immediate(g, cote_A);
    ecrit_route(g, r);
    routage_resultat::note_partie(c.parties, b, tour, y);
    datac &dest = t[r.ligne][r.tour][r.pion / 2];
    place(dest, decalage(r.pion), equipe, b);
    routage_resultat::note_partie(c.parties, r.ligne, r.tour, r.pion / 2);
    if (r.pion % 2 == 0 && est_IMPAIR(dest)) {
        // The bye is played through: its team waits in game 0 of the round after.
        if (!existe(t, r.ligne, r.tour + 1, 0))
            throw sac_errone(b);
        dest[champ::rA] = QStringLiteral("G");
        dest[champ::rB] = QStringLiteral("P");
        if (dest.value(champ::pionG).trimmed().isEmpty())
            ecrit_route(dest, {0, r.ligne, r.tour + 1});
        place(t[r.ligne][r.tour + 1][0], 0, equipe, b);
        routage_resultat::note_partie(c.parties, r.ligne, r.tour + 1, 0);
    }
    L.removeAt(*i);
    for (QList<route> &autre : *sac)
        if (autre.removeOne(r))
            break;
    c.saquet = sac;
    tot = t;
    return c;
}

bool annulable(const tot_datac &tot, int b, int tour, int y, int tme)
{
    if (!existe(tot, b, tour, y) || !tour_knock_out(b, tour, tme))
        return false;
    const datac &g = tot.at(b).at(tour).at(y);
    if (est_IMPAIR(g) || g.value(champ::rA).trimmed().isEmpty())
        return false;
    try {
        return annulation_resultat::voir_si_aval_resultat_non_valide(tot, b, tour, y);
    } catch (const CarreauError &) {
        return false;
    }
}

changement annulation(tot_datac &tot, std::optional<saquets_tableau> sac, int b, int tour, int y, int tme)
{
    if (!annulable(tot, b, tour, y, tme))
        throw CarreauError(QStringLiteral("Ce résultat ne peut plus être annulé : la partie suivante du gagnant "
                                          "est déjà jouée."));
    tot_datac t = tot;
    datac &g = t[b][tour][y];
    const std::optional<route> r = routage_resultat::route_de(t, g, champ::pionG);
    const QString gagnant = g.value(g.value(champ::rA) == QStringLiteral("G") ? champ::numEqA : champ::numEqB).trimmed();
    changement c;
    routage_resultat::note_partie(c.parties, b, tour, y);
    annulation_points::efface_resultat(g);
    for (int f : {champ::pionG, champ::y_G, champ::x_G})
        g[f] = QString();
    if (r) {
        const int x = numero_elimination(b, tour, tme);
        if (!sac)
            sac = saquets_tableau(std::max(0, nb_tours_knock_out(t, b, tme) - 1));
        while (sac->size() <= x)
            sac->append(QList<route>());
        if (!sac->at(x).contains(*r))
            (*sac)[x].append(*r);
        c.saquet = sac;
        datac &dest = t[r->ligne][r->tour][r->pion / 2];
        if (retire(dest, decalage(r->pion), gagnant)) {
            routage_resultat::note_partie(c.parties, r->ligne, r->tour, r->pion / 2);
            if (r->pion % 2 == 0 && est_IMPAIR(dest)) {
                dest[champ::rA] = QString();
                dest[champ::rB] = QString();
                if (existe(t, r->ligne, r->tour + 1, 0) && retire(t[r->ligne][r->tour + 1][0], 0, gagnant))
                    routage_resultat::note_partie(c.parties, r->ligne, r->tour + 1, 0);
            }
        }
    }
    // Its lane may have gone meanwhile to another game that keeps both its
    // teams: it then waits for a free one rather than share it.
    if (jeu_pris_ailleurs(t, {b, tour, y}))
        t[b][tour][y][champ::jeu] = QString();
    tot = t;
    return c;
}

namespace {

// One change of the elimination phase: `calcul` works on a copy of the game
// lines with the bracket's bag; the lane pass follows; then everything is
// stored at once.
void enregistre(Etat_points &etat, int b, bool avec_saquet,
                const std::function<changement(tot_datac &, std::optional<saquets_tableau>, int tme)> &calcul)
{
    const std::optional<int> tme = etat.tour_max_elimination();
    if (!etat.en_phase_elimination() || !tme || !etat.erreur_elimination().isEmpty())
        throw CarreauError(etat.erreur_elimination().isEmpty()
                               ? QStringLiteral("Les tours d'élimination ne peuvent pas être joués.")
                               : etat.erreur_elimination());
    // A change an earlier failure left unsettled is settled first (the game
    // lines read again when it is stored after all).
    etat.regle_operation_interrompue();
    tot_datac copie = etat.tot_list_datac_parties();
    // A slot the game lines show taken is never drawn, whatever the file
    // holds; a bag file missing or damaged is made again from them.
    std::optional<saquets_tableau> sac;
    QString avis; // told once the change, which writes the bag, is stored
    if (avec_saquet) {
        saquets_du_tableau lu = saquets_accordes(etat.path_concours(), copie, b, *tme);
        sac = std::move(lu.sacs);
        avis = lu.avis;
    }
    changement c = calcul(copie, std::move(sac), *tme);
    if (c.parties.isEmpty())
        return;
    // The brackets' lanes, whatever files beside them were lost.
    if (etat.en_phase_elimination()) {
        const fichiers_datac::dico_cc_tour_t jeux =
            jeux_points::verification_etat_saquet_jeux_et_garnit_jeu(copie, b, etat.list_nb_jeux_utiles());
        for (auto it = jeux.cbegin(); it != jeux.cend(); ++it)
            for (int y : it.value())
                routage_resultat::note_partie(c.parties, it.key().first, it.key().second, y);
    }
    QList<fichiers_datac::fichier_valeur> fichiers;
    if (c.saquet)
        fichiers.append({nom_saquet(b), valeur_saquet(*c.saquet)});
    etat.change(
        [&](tot_datac &tot) {
            tot = copie;
            return c.parties;
        },
        fichiers);
    if (!avis.isEmpty() && c.saquet)
        etat.ajoute_avis(nom_saquet(b), avis);
}

} // namespace

void enregistre_victoire(Etat_points &etat, int b, int tour, int y, bool cote_A)
{
    const QString titre = etat.titre(b, tour);
    // The final draws nothing: its bag is not even read.
    enregistre(etat, b, !est_finale(etat.tour(b, tour), titre), [&](tot_datac &tot, std::optional<saquets_tableau> sac, int tme) {
        return victoire(tot, std::move(sac), b, tour, y, cote_A, tme, titre);
    });
}

void enregistre_annulation(Etat_points &etat, int b, int tour, int y)
{
    enregistre(etat, b, true, [&](tot_datac &tot, std::optional<saquets_tableau> sac, int tme) {
        return annulation(tot, std::move(sac), b, tour, y, tme);
    });
}

} // namespace elimination_points
