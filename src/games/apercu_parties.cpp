// The games window's hover: a team's names, clubs and photos under it, the
// preview of its next game beside the grid, and the pointer's shape.

#include "games/_PARTIES.h"

#include "banks/photos_identite.h"
#include "common/Ecran.h"
#include "common/EtiquetteMesuree.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "games/annulation_resultat.h"
#include "games/apercu_adversaire.h"
#include "games/grille_parties.h"
#include "games/photos_equipes.h"
#include "games/tableau_jeux_libres.h"
#include "stores/definitions_concours.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <functional>

namespace {

// Each photo is drawn 84 by 108 pixels, stretched without keeping its aspect ratio.
const QString GRIS35 = QStringLiteral("grey35");
constexpr int LG_PHOTO = 84;
constexpr int HT_PHOTO = 108;

// Hands the events of the widgets it watches to a function.
class Filtre : public QObject
{
public:
    // The filter is owned by parent, so it goes with the window.
    Filtre(QObject *parent, std::function<void(QObject *, QEvent::Type)> f) : QObject(parent), m_f(std::move(f)) {}

protected:
    // Returns false, so each watched widget still receives its event after the function has seen
    // it.
    bool eventFilter(QObject *objet, QEvent *event) override
    {
        m_f(objet, event->type());
        return false;
    }

private:
    std::function<void(QObject *, QEvent::Type)> m_f;
};

} // namespace

// Builds, for each side, the hidden preview widgets: the opponent label, a frame holding the round
// text and the lane, the "<< >>" label and the opponent's names box. One shared filter drives
// them. Entering the opponent shows its names and leaving hides them. A press on "<< >>" closes
// the photos, and a press on the lane starts a lane replacement.
void Parties::creation_cases_mobiles()
{
    const QFont police = Polices::helvetica(dim_lettre());
    const QFont petite = Polices::helvetica(dim_lettre() - 2);
    const QFont compo = Polices::helvetica(dim_lettre() - 4);
    auto *filtre = new Filtre(this, [this](QObject *objet, QEvent::Type type) {
        for (int cote : {0, 1}) {
            if (objet == m_Adversaire[cote] && type == QEvent::Enter)
                Enter_Adversaire(cote);
            else if (objet == m_Adversaire[cote] && type == QEvent::Leave)
                m_compo_Adversaire[cote]->hide();
            else if (objet == m_contre[cote] && type == QEvent::MouseButtonPress)
                fermer_frame_PHOTOS();
            else if (objet == m_complement_jeu[cote] && type == QEvent::MouseButtonPress)
                Button1_complement_Jeu(cote);
        }
        if (type == QEvent::Enter && objet->property("eteint_apercu").toBool() && !m_jeu_a_remplacer)
            eteint_adversaire(QStringLiteral("AB"));
        // The pointer off the preview: it goes unless the pointer is on the grid or on it still.
        if (type == QEvent::Leave && objet->property("apercu").toBool())
            QTimer::singleShot(0, this, &Parties::eteint_apercu_hors_grille);
    });
    // The filter is kept on the window so other code can reach it.
    m_filtre_apercu = filtre;
    // A preview is laid out again at each result, its texts mostly seen before.
    const auto mesures = nouvelles_mesures();
    for (int cote : {0, 1}) {
        const QString S = cote == 0 ? QStringLiteral("A") : QStringLiteral("B");
        m_Adversaire[cote] = etiquette(this, QString(), police, GRIS35, QStringLiteral("ivory"),
                                       QStringLiteral("Adversaire_") + S, mesures);
        // It starts 26 characters wide; Enter_case narrows it to the room its column leaves.
        m_Adversaire[cote]->setFixedWidth(largeur_caracteres(police, 26));
        m_Adversaire[cote]->setAlignment((cote == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        m_complement[cote] = new QFrame(this);
        auto *h = new QHBoxLayout(m_complement[cote]);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        m_complement_texte[cote] = etiquette(m_complement[cote], QString(), petite, GRIS35, QStringLiteral("grey75"),
                                             QStringLiteral("complement_Adversaire_") + S, mesures);
        EtiquetteMesuree *jeu = etiquette(m_complement[cote], QString(), petite, GRIS35, QStringLiteral("grey75"),
                                          QStringLiteral("complement_Jeu_Adversaire_") + S, mesures);
        jeu->mesure_par_chiffres_egaux(); // a lane number
        m_complement_jeu[cote] = jeu;
        // Side A's lane starts with room for 12 characters so it stays easy to click; Enter_case
        // sets this again for each preview.
        if (cote == 0)
            m_complement_jeu[cote]->setMinimumWidth(largeur_caracteres(petite, 12));
        h->addWidget(m_complement_texte[cote]);
        h->addWidget(m_complement_jeu[cote]);
        m_contre[cote] = etiquette(this, QStringLiteral("<< >>"), Polices::helvetica(dim_lettre(), false), GRIS35,
                                   QStringLiteral("grey75"), cote == 0 ? QStringLiteral("contreA") : QStringLiteral("contreB"),
                                   mesures);
        m_contre[cote]->setCursor(Qt::PointingHandCursor);
        m_compo_Adversaire[cote] = etiquette(this, QString(), compo, QStringLiteral("ivory"), GRIS35,
                                             QStringLiteral("compo_Adversaire_") + S);
        // All start hidden; Enter_case and Enter_Adversaire show them.
        for (QWidget *w : {static_cast<QWidget *>(m_Adversaire[cote]), static_cast<QWidget *>(m_complement[cote]),
                           static_cast<QWidget *>(m_contre[cote]), static_cast<QWidget *>(m_compo_Adversaire[cote])})
            w->hide();
        for (QWidget *w : {static_cast<QWidget *>(m_Adversaire[cote]), static_cast<QWidget *>(m_complement[cote]),
                           static_cast<QWidget *>(m_contre[cote])}) {
            // The "apercu" property marks the widgets whose Leave may close the preview; the names
            // box has neither the property nor the filter.
            w->setProperty("apercu", true);
            w->installEventFilter(filtre);
        }
        // The lane label gets the filter for its clicks; it sits inside the complement frame,
        // which carries the property.
        m_complement_jeu[cote]->installEventFilter(filtre);
        m_complement_jeu[cote]->setCursor(Qt::PointingHandCursor);
    }
    // The pointer onto the menus, the header band or the title hides the previews.
    for (const QString &nom : {QStringLiteral("barre_menus"), QStringLiteral("frame_logo"), QStringLiteral("titre_concours")})
        if (QWidget *w = findChild<QWidget *>(nom)) {
            w->setProperty("eteint_apercu", true);
            w->installEventFilter(filtre);
        }
}

int Parties::largeur_apercu() const
{
    // Side B's preview: the scroll bar, "<< >>", then the opponent shown by
    // number, and on the row above the line, the round's title and the lane.
    const QFontMetrics police(Polices::helvetica(dim_lettre()));
    const QFontMetrics petite(Polices::helvetica(dim_lettre() - 2));
    // The widest "A- <short title> Jeu" over every title of every line, plus a gap of 2 pixels and
    // a three-digit lane.
    int complement = 0;
    for (const QStringList &ligne : m_etat->tot_list_titres())
        for (const QString &titre : ligne)
            complement = std::max(complement, petite.horizontalAdvance(QStringLiteral("A- ")
                                                                       + apercu_adversaire::titre_court(titre)
                                                                       + QStringLiteral(" Jeu")));
    complement += 2 + petite.horizontalAdvance(QStringLiteral("000"));
    const int adversaire = police.horizontalAdvance(QStringLiteral("Equipe n° 000"));
    const int contre = QFontMetrics(Polices::helvetica(dim_lettre(), false)).horizontalAdvance(QStringLiteral("<< >>")) + 2;
    const int barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2;
    // The sum is the bar, "<< >>", a 2-pixel gap, and the wider of the opponent row and the
    // complement row.
    return barre + contre + 2 + std::max(adversaire, complement);
}

// Hides the preview of each side whose letter is in cotes ("A", "B" or "AB") and skips sides not
// built yet. It forgets the side's route, so a later lane click does nothing. It also turns the
// lane's red back to grey and puts the direct-access frame back at its place.
void Parties::eteint_adversaire(const QString &cotes)
{
    for (int cote : {0, 1}) {
        if (!cotes.contains(cote == 0 ? QLatin1Char('A') : QLatin1Char('B')) || !m_Adversaire[cote])
            continue;
        m_Adversaire[cote]->clear();
        m_Adversaire[cote]->hide();
        m_route_apercu[cote].reset();
        applique_style(m_complement_jeu[cote], style_couleurs(GRIS35, QStringLiteral("grey75")));
        m_complement[cote]->hide();
        m_contre[cote]->hide();
        m_compo_Adversaire[cote]->hide();
    }
    if (QFrame *acces = m_acces_direct)
        acces->move(acces->x(), Y_ACCES_DIRECT);
}

// The null checks let this run before the widgets exist; afterwards the grid refreshes its middle
// cells.
void Parties::fermer_frame_PHOTOS()
{
    for (int cote : {0, 1})
        if (m_compo_Adversaire[cote])
            m_compo_Adversaire[cote]->hide();
    retire_panneau(m_photos_Eq);
    if (m_grille)
        m_grille->rafraichit_les_contre_milieu();
}

// Hovering on a grid cell does three things. With joueurs, it shows the team's names, clubs and
// photos under its cell. It sets the pointer to a hand where a double click can act. For a decided
// side with a route, it shows the preview of its next game in the outer column. With par_pointeur,
// both old previews go first.
void Parties::Enter_case(int ligne, int colonne, bool par_pointeur, bool joueurs)
{
    const MiseEnPageSuspendue previews_flottantes(this);
    // What the hover brings up stays under the message shown on the window.
    const auto sous_les_messages = qScopeGuard([this] { messages_au_dessus(this); });
    if (joueurs) {
        m_composition_Eq->hide();
        m_composition_Clubs->hide();
        retire_panneau(m_photos_Eq);
    }
    // While a lane is chosen for replacement the preview that led to it stays.
    if (m_jeu_a_remplacer)
        return;
    // Only a hover from the pointer clears both previews first.
    if (par_pointeur)
        eteint_adversaire(QStringLiteral("AB"));
    const tour_datac &tour = m_etat->tot_list_datac_parties().at(m_cc).at(m_tour);
    // Game index, counted as in the double click: offset plus grid row less 1.
    const int y = offset() + ligne - 1;
    if (y < 0 || y >= tour.size() || (colonne != 2 && colonne != 3 && colonne != 5 && colonne != 6))
        return;
    // With the cancel box open only the call-mark cells show the preview.
    if (m_bdial_annule && colonne != 3 && colonne != 6)
        return;
    const datac &g = tour.at(y);
    const bool cote_A = colonne < 4;
    const int d = cote_A ? 0 : champ::B;
    QLabel *cellule = m_grille->cellule(ligne, colonne);
    // The hand shows only on a real game with two teams that is either undecided or still
    // cancellable; elsewhere it is the arrow.
    const bool deux_equipes = !m_grille->cellule(ligne, 2)->text().trimmed().isEmpty()
                              && !m_grille->cellule(ligne, 5)->text().trimmed().isEmpty() && !est_IMPAIR(g);
    const bool decide = !g.at(champ::rA).isEmpty();
    const bool main = deux_equipes
                      && (!decide || annulation_resultat::annulable(m_etat->tot_list_datac_parties(), m_cc, m_tour, y));
    cellule->setCursor(main ? Qt::PointingHandCursor : Qt::ArrowCursor);

    const QString eq = g.at(champ::numEqA + d).trimmed();
    // Nothing more for an empty side or for side B of a bye.
    if (eq.isEmpty() || (!cote_A && est_IMPAIR(g)))
        return;
    if (joueurs) {
        const QLabel *equipe = m_grille->cellule(ligne, cote_A ? 2 : 5);
        const QPoint sous = equipe->mapTo(this, QPoint(4, equipe->height() + 2));
        m_composition_Eq->setText(g.at(champ::noms1a4A + d));
        place_note(m_composition_Eq, sous);
        m_composition_Eq->show();
        m_composition_Eq->raise();
        // The photos go under the clubs box when it shows, else under the names.
        QPoint suite = sous + QPoint(0, m_composition_Eq->height());
        // Clubs show only when the clubs option is "OUI" and the team has clubs recorded.
        if (m_affichage_clubs == QStringLiteral("OUI") && !m_dico_Eq_clubs.value(eq).isEmpty()) {
            m_composition_Clubs->setText(m_dico_Eq_clubs.value(eq));
            place_note(m_composition_Clubs, sous + QPoint(0, m_composition_Eq->height()));
            m_composition_Clubs->show();
            m_composition_Clubs->raise();
            suite = m_composition_Clubs->geometry().bottomLeft() + QPoint(0, 1);
        }
        affiche_photos({{eq, g.at(champ::noms1a4A + d)}}, suite);
    }
    // route_survol gives a route only for a side that won or lost with a numeric slot and line.
    if (const auto route = apercu_adversaire::route_survol(g, cote_A, m_tour)) {
        const auto a = apercu_adversaire::recherche_adversaire(m_etat->tot_list_datac_parties(), m_etat->tot_list_titres(),
                                                               m_etat->jeux_numerotes(), *route);
        if (!a)
            return;
        const int cote = cote_A ? 0 : 1;
        // Within the outer column, however narrow the screen made it: the
        // preview never covers the names or the lanes beside it.
        const int colonne_apercu = cote == 0 ? 0 : 8;
        // Side B's preview stands right of the scroll bar, "<< >>" before
        // its name, so that it covers neither the lane nor the bar.
        QRect zone = m_grille->rect_cases(ligne, 1, colonne_apercu, colonne_apercu);
        if (cote == 1) {
            if (m_grille->barre()->isVisible())
                zone.setLeft(std::max(zone.left(), m_grille->barre()->geometry().right() + 2));
            m_contre[1]->adjustSize();
            // The zone loses the width of "<< >>" plus 2 pixels on its left; that freed room is
            // where "<< >>" is placed further down.
            zone.setLeft(zone.left() + m_contre[1]->width() + 2);
        }
        const int large = std::max(0, zone.width());
        const QFont &police = m_Adversaire[cote]->font();
        // The label is never wider than the zone: 26 characters or the zone's width, whichever is
        // less. The shown text is shortened to fit, while the full text stays in the "adversaire"
        // property for Enter_Adversaire.
        m_Adversaire[cote]->setFixedWidth(std::min(largeur_caracteres(police, 26), large));
        m_Adversaire[cote]->setText(texte_elide(police, a->adversaire, m_Adversaire[cote]->width()));
        m_Adversaire[cote]->setProperty("adversaire", a->adversaire);
        m_complement_jeu[cote]->setText(a->jeu);
        // Side A's lane keeps room to be clicked, when there is a lane.
        if (cote == 0) {
            m_complement_jeu[0]->setMinimumWidth(
                a->jeu.isEmpty() ? 0 : std::min(largeur_caracteres(m_complement_jeu[0]->font(), 12), large / 3));
            // A label keeps the size hint it measured, minimum width included,
            // until its text, font or indent changes: measured again here.
            m_complement_jeu[0]->setIndent(m_complement_jeu[0]->indent());
        }
        // The round text gets the zone's width less the lane's width (its hint or its minimum, the
        // larger) less 2. A 200-pixel zone with a 60-pixel lane leaves 138 pixels.
        const int reste = large - std::max(m_complement_jeu[cote]->sizeHint().width(), m_complement_jeu[cote]->minimumWidth()) - 2;
        m_complement_texte[cote]->setText(texte_elide(m_complement_texte[cote]->font(), a->complement, std::max(0, reste)));
        // Sizes w to its content, no wider than the cell rectangle of column colonne on row
        // rangee. It then aligns w left or right and centres it vertically. An empty rectangle
        // leaves the widget untouched and hidden.
        const auto place = [this](QWidget *w, int rangee, int colonne, bool a_droite) {
            const QRect r = m_grille->rect_cases(rangee, 1, colonne, colonne);
            if (r.isEmpty())
                return;
            w->adjustSize();
            if (w->width() > r.width())
                w->resize(r.width(), w->height());
            // A QRect's right edge is left + width - 1, so a 100-pixel widget against a right edge
            // at 299 starts at 200.
            const QPoint coin = m_grille->mapTo(this, a_droite ? r.topRight() - QPoint(w->width() - 1, 0) : r.topLeft());
            w->move(coin.x(), coin.y() + (r.height() - w->height()) / 2);
            w->show();
            w->raise();
        };
        // The route is stored so a click on this side's lane knows which game it refers to.
        m_route_apercu[cote] = *route;
        place(m_Adversaire[cote], ligne, cote == 0 ? 0 : 8, cote == 1);
        // The round text and lane go on the row above the opponent.
        place(m_complement[cote], ligne - 1, cote == 0 ? 0 : 8, cote == 1);
        if (cote == 0) {
            place(m_contre[0], ligne, 1, false);
        } else {
            // "<< >>" goes in the room freed left of the zone, centred on the row.
            const QPoint coin = m_grille->mapTo(this, QPoint(zone.left() - m_contre[1]->width() - 2, zone.top()));
            m_contre[1]->move(coin.x(), coin.y() + (zone.height() - m_contre[1]->height()) / 2);
            m_contre[1]->show();
            m_contre[1]->raise();
        }
        // The direct access to the other competitions stays clickable and
        // leaves the preview whole: from its place it goes under the
        // preview it would cover, and back when the preview goes.
        if (QFrame *acces = m_acces_direct) {
            acces->move(acces->x(), Y_ACCES_DIRECT);
            QRect apercu;
            for (QWidget *w : {static_cast<QWidget *>(m_Adversaire[cote]), static_cast<QWidget *>(m_complement[cote]),
                               static_cast<QWidget *>(m_contre[cote])})
                if (w->isVisible())
                    apercu |= w->geometry();
            // When the direct-access frame overlaps the preview, it moves to 4 pixels below the
            // preview's bottom.
            if (apercu.intersects(acces->geometry()))
                acces->move(acces->x(), apercu.bottom() + 4);
            acces->raise();
        }
    }
}

// Handles a click on a preview's lane, which only acts when the free lanes table exists. A target
// game with no result and a real lane turns the lane red, becomes the game whose lane is to be
// replaced, and is shown in the table. Otherwise a notice shows for two seconds.
void Parties::Button1_complement_Jeu(int cote)
{
    if (!m_route_apercu[cote] || m_complement_jeu[cote]->text().trimmed().isEmpty() || !m_jeux_libres)
        return;
    // The other side's lane goes back to grey first, so at most one preview lane is red.
    m_complement_jeu[1 - cote]->setStyleSheet(style_couleurs(GRIS35, QStringLiteral("grey75")));
    const std::optional<std::array<int, 3>> jeu =
        apercu_adversaire::jeu_a_remplacer(m_etat->tot_list_datac_parties(), *m_route_apercu[cote]);
    if (!jeu) {
        QLabel *l = message_transitoire(this, QStringLiteral(" Cette partie a déjà un résultat : son jeu reste le même "),
                                        QStringLiteral("red"), QStringLiteral("ivory"), Polices::helvetica(dim_lettre() - 2),
                                        m_complement[cote]->geometry().bottomLeft() + QPoint(0, 2), 2000);
        l->setObjectName(QStringLiteral("msg_jeu_non_remplacable"));
        return;
    }
    // Only the latest choice counts: a lane cell chosen in the grid is let go.
    m_grille->marque_jeu_a_remplacer(0);
    m_complement_jeu[cote]->setStyleSheet(style_couleurs(QStringLiteral("red"), QStringLiteral("grey75")));
    // While this is set, Enter_case, eteint_apercu_hors_grille and the menus leave the preview as
    // it is.
    m_jeu_a_remplacer = *jeu;
    m_jeux_libres->montre_jeu_a_remplacer(m_complement_jeu[cote]->text().trimmed());
}

void Parties::Leave_case()
{
    m_composition_Eq->hide();
    m_composition_Clubs->hide();
    // The names, clubs and photos go at once; the previews wait for the check below.
    retire_panneau(m_photos_Eq);
    // Where the pointer went is known once the pointer's entry is dispatched.
    QTimer::singleShot(0, this, &Parties::eteint_apercu_hors_grille);
}

// Hides both previews unless the pointer is on the grid, on a preview widget or on a child of one,
// or unless a lane is being replaced.
void Parties::eteint_apercu_hors_grille()
{
    if (m_jeu_a_remplacer || !m_grille)
        return;
    // Outside the application's windows widgetAt gives null, and the previews go.
    const QWidget *sous = QApplication::widgetAt(QCursor::pos());
    // A cell's own hover decides there; the preview is there to be pointed at.
    QList<const QWidget *> gardes{m_grille};
    for (int cote : {0, 1})
        gardes << m_Adversaire[cote] << m_complement[cote] << m_contre[cote] << m_compo_Adversaire[cote];
    for (const QWidget *g : std::as_const(gardes))
        if (sous && g && (sous == g || g->isAncestorOf(sous)))
            return;
    eteint_adversaire(QStringLiteral("AB"));
}

// Looks the opponent up by team number when the draw refers to teams by number, else by first
// player's name. It shows the opponent's names under the label, left-aligned for side A and
// right-aligned for side B. Nothing shows when no name is found.
void Parties::Enter_Adversaire(int cote)
{
    const QString noms = apercu_adversaire::noms_adversaire(
        m_etat->tot_list_datac_parties().at(m_cc), m_tour, m_Adversaire[cote]->property("adversaire").toString(),
        m_etat->ref_au_tirage() == definitions_concours::EQUIPE_NUM);
    if (noms.isEmpty())
        return;
    QLabel *l = m_compo_Adversaire[cote];
    l->setText(noms);
    l->adjustSize();
    const QRect a = m_Adversaire[cote]->geometry();
    // Side B's box ends at the label's right edge: with the right edge at 499 and a box 120 wide,
    // it starts at 380.
    l->move(cote == 0 ? a.left() : a.right() - l->width() + 1, a.bottom() + 2);
    l->show();
    l->raise();
    messages_au_dessus(this);
}

// Replaces the photos frame with one row of photos per team, 12 pixels between teams. A player
// without a photo gets the placeholder picture.
void Parties::affiche_photos(const QList<std::pair<QString, QString>> &equipes, QPoint ou)
{
    retire_panneau(m_photos_Eq);
    QList<QStringList> photos;
    bool une = false;
    for (const auto &[eq, noms] : equipes) {
        // Each team's photos come from the player names split out of its names text and from its
        // entry in m_licences.
        photos.append(photos_equipes::photos_joueurs(photos_equipes::joueurs(noms), m_licences.value(eq)));
        for (const QString &p : photos.last())
            une = une || !p.isEmpty();
    }
    // Shown only when some player has a photo: the others get the placeholder.
    if (!une)
        return;
    auto *cadre = new QFrame(this);
    cadre->setObjectName(QStringLiteral("photos_Eq"));
    cadre->setStyleSheet(QStringLiteral("#photos_Eq { %1 border: 1px solid black; }").arg(style_couleurs(QString(), GRIS35)));
    auto *h = new QHBoxLayout(cadre);
    h->setContentsMargins(2, 2, 2, 2);
    h->setSpacing(2);
    const QString remplacant = photos_identite::chemin_remplacant(photos_identite::Remplacant::Bristol);
    for (int e = 0; e < photos.size(); ++e) {
        if (e > 0)
            h->addSpacing(12);
        for (const QString &p : photos.at(e)) {
            auto *l = new QLabel(cadre);
            l->setObjectName(p.isEmpty() ? QStringLiteral("photo_absente") : QStringLiteral("photo_joueur"));
            l->setFixedSize(LG_PHOTO, HT_PHOTO);
            l->setPixmap(QPixmap(p.isEmpty() ? remplacant : p).scaled(LG_PHOTO, HT_PHOTO, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            h->addWidget(l);
        }
    }
    cadre->adjustSize();
    cadre->move(ou);
    cadre->show();
    cadre->raise();
    // The frame stays under any message shown on the window.
    messages_au_dessus(this);
    m_photos_Eq = cadre;
}

// Handles a click on the middle cell between the teams. It shows both teams' photos under that
// cell, or only side A's photos against a bye.
void Parties::Button_1_case_contre_MILIEU(int ligne)
{
    fermer_frame_PHOTOS();
    const tour_datac &tour = m_etat->tot_list_datac_parties().at(m_cc).at(m_tour);
    const int y = offset() + ligne - 1;
    if (y < 0 || y >= tour.size())
        return;
    const datac &g = tour.at(y);
    QList<std::pair<QString, QString>> equipes;
    for (int d : {0, int(champ::B)})
        if (!g.at(champ::numEqA + d).trimmed().isEmpty() && !(d == champ::B && est_IMPAIR(g)))
            equipes.append({g.at(champ::numEqA + d).trimmed(), g.at(champ::noms1a4A + d)});
    const QLabel *milieu = m_grille->cellule(ligne, 4);
    affiche_photos(equipes, milieu->mapTo(this, QPoint(0, milieu->height() + 2)));
}
