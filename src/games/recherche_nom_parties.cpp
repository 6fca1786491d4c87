// The games window's search panel: the shared panel, with the pool-1 view on
// Return and the name change's choice of a player.

#include "games/_PARTIES.h"

#include "games/grille_parties.h"
#include "games/panneau_changement_nom.h"
#include "games/panneau_recherche_parties.h"

#include <QLabel>
#include <QScrollBar>
#include <algorithm>

void Parties::creation_recherche()
{
    PanneauRechercheParties::Options o;
    o.dim_lettre = dim_lettre();
    o.marge_bas_repere = MARGE_BAS_REPERE;
    o.repere_survit = true;
    o.ferme_sans_choix = false;
    PanneauRechercheParties::Rappels r;
    r.tour = [this]() -> const tour_datac & { return m_etat->tot_list_datac_parties().at(m_cc).at(m_tour); };
    r.choisi = [this](const recherche_parties::trouve &h) { montre_trouve(h); };
    r.retour = [this](const QString &texte) { Return_recherche_nom(texte); };
    // While the name-change panel is open every search chooses its player,
    // again and again; any other opening is a plain search.
    r.ouverture = [this] { m_pour_change_nom = m_change_nom != nullptr; };
    // The name change waits for a player from the search: it stays open.
    r.clic_entree_ferme = [this] { return !m_pour_change_nom; };
    // A grid that reaches below the hint's place keeps the hint under it.
    r.bas_occupe = [this] { return m_grille ? m_grille->mapTo(this, QPoint(0, m_grille->height())).y() : 0; };
    // Over the name-change panel the search covers nothing that reacts to a
    // click: its usual place, else under the team's rows, beside or under
    // all that reacts, or beside the candidates' names, the first place that
    // stays in the window and clear of them.
    r.place = [this](const QRect &usuelle) {
        if (!m_change_nom)
            return usuelle.topLeft();
        QList<QRect> zones = m_change_nom->zones_cliquables();
        for (QRect &z : zones)
            z.translate(m_change_nom->pos());
        const QRect rangees = zones.at(0);
        const QRect noms = zones.at(1);
        QRect tout;
        for (const QRect &z : std::as_const(zones))
            tout |= z;
        const int x = usuelle.x();
        const int sous_rangees = rangees.bottom() + 4;
        // The panel's whole frame, which the search had better not cover at all.
        QRect cadre = tout;
        if (const QWidget *c = m_change_nom->findChild<QWidget *>(QStringLiteral("cadre_change_nom")))
            cadre |= QRect(c->mapTo(this, QPoint(0, 0)), c->size());
        // Over the candidates' other columns, which only inform, last.
        const QList<QPoint> places{usuelle.topLeft(),
                                   {x, sous_rangees},
                                   {tout.left() - usuelle.width() - 4, sous_rangees},
                                   {tout.right() + 4, sous_rangees},
                                   {x, cadre.bottom() + 4},
                                   {x, tout.bottom() + 4},
                                   {noms.right() + 4, sous_rangees}};
        const QRect fenetre = rect();
        const auto libre = [&fenetre](const QRect &ici, const QList<QRect> &a_eviter) {
            return fenetre.contains(ici)
                && std::none_of(a_eviter.cbegin(), a_eviter.cend(), [&ici](const QRect &z) { return z.intersects(ici); });
        };
        // First a place clear of the whole panel, where the search's list may
        // give up a quarter of the search's height to stay in the window (the
        // panel shortens it); then a place clear of what reacts.
        const int cede = usuelle.height() / 4;
        for (const QPoint &p : places)
            if (libre(QRect(p, usuelle.size()).adjusted(0, 0, 0, -cede), {cadre}))
                return p;
        for (const QPoint &p : places)
            if (libre(QRect(p, usuelle.size()), zones))
                return p;
        return QPoint(x, std::max(0, std::min(sous_rangees, height() - usuelle.height())));
    };
    m_recherche = new PanneauRechercheParties(this, o, r);
}

QFrame *Parties::frame_recherche() const { return m_recherche ? m_recherche->panneau() : nullptr; }

void Parties::construit_frame_recherche_nom(bool pour_change_nom)
{
    m_recherche->construit_frame_recherche_nom();
    m_pour_change_nom = pour_change_nom || m_change_nom;
}

void Parties::Return_recherche_nom(const QString &texte)
{
    // From the second pool round, a team still missing there shows its pool
    // of the first round.
    const QList<recherche_parties::trouve> trouves = m_recherche->trouves();
    if (!m_recherche->mode_jeux() && m_etat->titre(m_cc, m_tour) == QStringLiteral("Poules Série 2")
        && m_etat->jeux_numerotes() && !recherche_parties::parmi_les_trouves(trouves, texte))
        if (const auto lt = recherche_parties::jeux_poule1(m_etat->tot_list_datac_parties().at(0).at(0), texte))
            affiche_poule1_pour_poule2(*lt, texte.trimmed());
    if (!trouves.isEmpty())
        choisit_recherche(0);
}

void Parties::choisit_recherche(int k) { m_recherche->choisit(k); }

void Parties::montre_trouve(const recherche_parties::trouve &h)
{
    const int n = int(m_etat->tot_list_datac_parties().at(m_cc).at(m_tour).size());
    const int debut = recherche_parties::debut_pour(h.y, n, m_grille->nb_lignes());
    if (m_grille->barre()->isVisible())
        m_grille->fixe_offset(debut);
    derouler_grille_parties(debut);
    if (m_pour_change_nom && !h.nombre && (h.colonne == 2 || h.colonne == 5)) {
        allume_frame_pour_change_nom(m_etat->tot_list_datac_parties().at(m_cc).at(m_tour).at(h.y), h.texte);
        return;
    }
    PanneauRechercheParties::eclaire({m_grille->cellule(h.y - offset() + 1, h.colonne)}, 2000);
}
