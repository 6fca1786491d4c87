/*
 * A full-screen chooser in which the organizer picks a family (1 or 2), one of nine cases and a
 * framing round per line, then starts the draw. The left scene holds the family circles and the
 * case texts and circles. Hovering a case circle previews that case; clicking the previewed one
 * fixes or frees it. The right scene is cleared and redrawn by `Button_1_rond` on every change. It
 * shows the lines, round circles, team counts, arrows, framings and where the losers go.
 * `m_famille`, `m_cas`, `m_selectionne`, `m_offerts`, `m_structure` and `m_cadrages` tie both
 * scenes together. `m_definitions` is written back whenever the family changes. GO TIRAGE builds
 * the structure, runs `Construction_datac_parties` and hands over to the games screen.
 */
#include "draw/_CAS_MULTIPLES_avec_cadrage.h"

#include "common/Confirmation.h"
#include "common/Couleurs.h"
#include "common/Erreur.h"
#include "common/Messages.h"
#include "common/Polices.h"
#include "draw/Construction_datac_parties.h"
#include "draw/calcul_nb_nb_tous_les_cas.h"
#include "draw/choix_structure.h"
#include "draw/construit_datac.h"
#include "draw/demande_de_structure.h"
#include "draw/fichiers_du_tirage.h"
#include "shell/ecrans_suivants.h"
#include "stores/definitions_concours.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGraphicsEllipseItem>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QtMath>
#include <cmath>
#include <functional>

namespace dc = definitions_concours;

// A circle of the chooser that reacts to the pointer entering it and to a click.
class RondCliquable : public QGraphicsEllipseItem
{
public:
    // The ellipse rectangle is built from the centre and radius. A centre (60, 57) with r 8 gives
    // the rectangle (52, 49, 16, 16).
    RondCliquable(QPointF centre, double r, std::function<void()> clic, std::function<void()> entree = {})
        : QGraphicsEllipseItem(centre.x() - r, centre.y() - r, 2 * r, 2 * r), m_clic(std::move(clic)),
          m_entree(std::move(entree))
    {
        // Only circles given an entry action receive hover events, so the rounds canvas circles
        // ignore the pointer passing over them.
        setAcceptHoverEvents(bool(m_entree));
        setCursor(Qt::PointingHandCursor);
    }
    void couleur(const QString &nom) { setBrush(Couleurs::couleurX11(nom)); }
    QString nom_couleur;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *e) override
    {
        // Only a left click runs an action, and only if one was given.
        if (e->button() == Qt::LeftButton && m_clic)
            m_clic();
    }
    void hoverEnterEvent(QGraphicsSceneHoverEvent *) override
    {
        if (m_entree)
            m_entree();
    }

private:
    std::function<void()> m_clic;
    std::function<void()> m_entree;
};

// A text of the chooser that reacts to a click (case texts, family legends).
class TexteCliquable : public QGraphicsSimpleTextItem
{
public:
    TexteCliquable(const QString &texte, const QFont &police, std::function<void()> clic)
        : QGraphicsSimpleTextItem(texte), m_clic(std::move(clic))
    {
        setFont(police);
    }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *e) override
    {
        // Unlike the circle, the action is called without a check; each text built in this file is
        // given one.
        if (e->button() == Qt::LeftButton)
            m_clic();
    }

private:
    std::function<void()> m_clic;
};

namespace {

// Yellow marks a case being previewed, blue a case that is fixed, and orange the framing circle of
// a line.
const QString COUL_ROND_SELECTION_ROND = QStringLiteral("yellow");
const QString COUL_ROND_SELECTION_SELECTIONNE = QStringLiteral("blue");
const QString COUL_ROND_CADRAGE = QStringLiteral("orange");
const QString GRIS_CANVAS = QStringLiteral("grey98");
const QString MSG_CONFIRMER = QStringLiteral("Confirmer le CAS sélectionné");

using Polices::arial;

QColor x11(const QString &nom) { return Couleurs::couleurX11(nom); }

// Case texts in their meaning colours.
const QString CAS_POSSIBLE = QStringLiteral("grey35");
// Case texts use grey35 when offered and grey95 otherwise.
const QString CAS_GRISE = QStringLiteral("grey95");

QGraphicsSimpleTextItem *texte_centre(QGraphicsScene *s, const QString &t, const QFont &f, const QString &couleur,
                                      QPointF centre)
{
    // The text's bounding box is centred on `centre`, not its top-left corner.
    QGraphicsSimpleTextItem *item = s->addSimpleText(t, f);
    item->setBrush(x11(couleur));
    const QRectF b = item->boundingRect();
    item->setPos(centre.x() - b.width() / 2, centre.y() - b.height() / 2);
    return item;
}

// A line or curve ended by an arrowhead (8, 10, 4 as the drawing's arrows).
QGraphicsPathItem *fleche(QGraphicsScene *s, const QPainterPath &chemin, const QString &couleur, double largeur)
{
    const QPen pen(x11(couleur), largeur);
    QGraphicsPathItem *trait = s->addPath(chemin, pen);
    // The head sits at the path's end. The angle is taken at 99 % because Qt gives it in degrees
    // counter-clockwise, and it is negated for the scene's downward y.
    const QPointF fin = chemin.pointAtPercent(1.0);
    const double angle = qDegreesToRadians(-chemin.angleAtPercent(0.99));
    const QPointF dir(std::cos(angle), std::sin(angle));
    const QPointF normale(-dir.y(), dir.x());
    QPolygonF tete;
    // The tip, then a barb 10 back and 4 aside, a notch 8 back, and the other barb.
    tete << fin << fin - dir * 10 + normale * 4 << fin - dir * 8 << fin - dir * 10 - normale * 4;
    s->addPolygon(tete, pen, QBrush(x11(couleur)));
    return trait;
}

QGraphicsPathItem *fleche_droite(QGraphicsScene *s, QPointF de, QPointF a, const QString &couleur, double largeur = 1)
{
    QPainterPath p(de);
    p.lineTo(a);
    return fleche(s, p, couleur, largeur);
}

// Round labels of line A (and, in family 2, of line B).
QStringList etiquettes_famille1()
{
    QStringList l;
    // Gives fifteen labels, 1 to 16 with 13 left out.
    for (int k = 1; k <= 16; ++k)
        if (k != 13)
            l << QString::number(k);
    return l;
}

// Height of line A on the rounds canvas: 180 kh, or lower when the words
// over it ("POULES" 80 kh above) would meet the message that GO TIRAGE shows
// under itself (top 80 px).
double y_ligne_A(double kh)
{
    // The message's bottom: its top at 80, its text height and 12 px of margin. With font heights
    // of 22 and 18 px and kh 1, that is 114; 114 + 80 + 9 = 203 exceeds 180, so line A sits at
    // 203.
    const double bas_message = 80 + QFontMetrics(arial(14)).height() + 12;
    return std::max(180 * kh, bas_message + 80 * kh + QFontMetrics(arial(12)).height() / 2.0);
}

struct perdants
{
    // From round column `col_de` of line `ligne_de` to column `col_a` of line `ligne_a`, with
    // lines counted from A = 0.
    int ligne_de, col_de, ligne_a, col_a;
};

// Where the losers go, by line and round column.
QList<perdants> fleches_du_cas(famille f, int cas)
{
    if (f == famille::SANS_poule) {
        // Family 1, case 5, for example: losers of A's first round go to B, losers of B's first
        // round to C, and losers of A's second round also to C. Case 1 and unknown cases draw no
        // arrow.
        switch (cas) {
        case 2: return {{0, 0, 1, 0}};
        case 3: return {{0, 0, 1, 0}, {0, 1, 1, 1}};
        case 4: return {{0, 0, 1, 0}, {1, 0, 2, 0}};
        case 5: return {{0, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 2, 0}};
        case 6: return {{0, 0, 1, 0}, {1, 0, 2, 0}, {0, 1, 1, 1}};
        case 7: return {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 3, 0}};
        case 8: return {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 3, 0}, {3, 0, 4, 0}};
        case 9: return {{0, 0, 1, 0}, {1, 0, 2, 0}, {2, 0, 3, 0}, {3, 0, 4, 0}, {4, 0, 5, 0}};
        default: return {};
        }
    }
    // Family 2 arrows start from A's columns 1 to 3; cases 1 and 7 draw none.
    switch (cas) {
    case 2: return {{0, 1, 1, 1}, {0, 2, 1, 1}};
    case 3: return {{0, 1, 1, 1}, {0, 2, 1, 2}};
    case 4: return {{0, 1, 1, 1}, {0, 2, 1, 1}, {0, 3, 1, 2}};
    case 5: return {{0, 1, 1, 1}, {0, 2, 1, 2}, {0, 3, 1, 3}};
    case 6: return {{0, 1, 1, 1}, {0, 2, 1, 1}, {0, 3, 1, 1}};
    case 8: return {{0, 1, 1, 0}, {0, 2, 1, 0}};
    case 9: return {{0, 1, 1, 0}, {0, 2, 1, 1}};
    default: return {};
    }
}

// Whether an existing draw of kind `genre_origine` is of family 2 (pools or rattrapage).
bool de_famille2(const QString &genre_origine)
{
    return genre_origine == QStringLiteral("AVEC_poules") || genre_origine == QStringLiteral("RATTRAPAGE");
}

// The family the chooser opens on: that of the existing draw for late entries.
famille famille_d_ouverture(const QString &mode, const QString &genre_origine)
{
    // Only a late entry on a family 2 draw opens on family 2; every other combination opens on
    // family 1.
    return mode == QStringLiteral("apres_coup") && de_famille2(genre_origine) ? famille::AVEC_poules
                                                                               : famille::SANS_poule;
}

} // namespace

Graphique::Graphique(const QString &logo, const QString &dedicace, const QString &path_concours,
                     const QList<QStringList> &list_inscriptions, const QList<QStringList> &listT_apres_coup,
                     int nb_equipes, const QString &mode, const QString &genre_origine,
                     QWidget *feuille_inscriptions_a_fermer, const tot_datac &datac_origine,
                     const QCborValue &dico_joueurs, const QCborValue &dico_Eq_tousjoueurs,
                     const QList<QStringList> &listT_complementaire_apres_coup)
    : Ecran(QStringLiteral("grey75"), 12), m_logo(logo), m_dedicace(dedicace), m_P(path_concours),
      m_inscriptions(list_inscriptions), m_apres_coup(listT_apres_coup),
      m_complementaire(listT_complementaire_apres_coup), m_nb(nb_equipes), m_mode(mode),
      m_genre_origine(genre_origine), m_feuille_a_fermer(feuille_inscriptions_a_fermer),
      m_datac_origine(datac_origine), m_dico_joueurs(dico_joueurs), m_dico_Eq(dico_Eq_tousjoueurs)
{
    setObjectName(QStringLiteral("Graphique"));
    m_definitions = dc::lecture_definitions(m_P);
    // The family the chooser opens on, recorded in one write: a failure
    // after it never leaves a pool competition recorded as family 1.
    m_definitions[dc::cle::deroulement] = deroulement_de_famille(famille_d_ouverture(m_mode, m_genre_origine));
    enregistre_Definitions();
    // The family 1 structures of all cases for this team count are written once; applique_famille
    // reads them back instead of rebuilding them.
    fichiers_du_tirage::enregistre_structures_sans_poule(m_P, SANS_poule().commandement(m_nb));

    // The scale factors take 1600 × 900 as the reference screen.
    m_kw = largeur_ecran() / 1600.0;
    m_kh = hauteur_ecran() / 900.0;
    // The number of family 1 cases offered sets the margins. Six or more gives 200 kh above and
    // 100 below; five gives 100 and 150; fewer gives 150 and 150. On a 900 px screen with four
    // cases offered, the canvas is 600 px high.
    int possibles = 0;
    for (bool o : cas_offerts(famille::SANS_poule, m_nb))
        possibles += o;
    m_mgH = int((possibles >= 6 ? 200 : possibles == 5 ? 100 : 150) * m_kh);
    const int mgB = int((possibles >= 6 ? 100 : 150) * m_kh);
    // Width left after the 250 kw case column and a margin.
    m_Wc = int(largeur_ecran() - 300 * m_kw);
    m_Hc = hauteur_ecran() - m_mgH - mgB;
}

void Graphique::enregistre_Definitions() { dc::enregistre_definitions(m_P, m_definitions); }

std::optional<int> Graphique::cas_selectionne() const
{
    return m_selectionne ? std::optional<int>(m_cas) : std::nullopt;
}

tot_list_nbnb Graphique::structure_affichee() const
{
    if (!m_structure)
        return {};
    QList<std::optional<int>> c(m_structure->size());
    for (int l = 0; l < c.size() && l < m_cadrages.size(); ++l)
        c[l] = m_cadrages[l];
    return avec_cadrages(*m_structure, c);
}

// ---- building

void Graphique::commandement()
{
    creation_menus();

    m_scene = new QGraphicsScene(0, 0, m_Wc, m_Hc, this);
    m_scene->setBackgroundBrush(x11(GRIS_CANVAS));
    m_vue = new QGraphicsView(m_scene, this);
    m_vue->setObjectName(QStringLiteral("canvas_tours"));
    m_vue->setGeometry(int(250 * m_kw), m_mgH, m_Wc, m_Hc);
    m_vue->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_vue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_vue->setStyleSheet(QStringLiteral("border: 2px solid black;"));
    m_vue->setRenderHint(QPainter::Antialiasing);

    // The button is a child of the view, centred at y 50. A narrow screen may move it again when
    // the column widens.
    m_go = new QPushButton(QStringLiteral("GO TIRAGE"), m_vue);
    m_go->setObjectName(QStringLiteral("GO_TIRAGE"));
    m_go->setFont(arial(12));
    m_go->setStyleSheet(style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey35")));
    m_go->adjustSize();
    m_go->move((m_Wc - m_go->width()) / 2, 50);
    // The hover colours and the "Confirmer" message come from eventFilter.
    m_go->installEventFilter(this);
    connect(m_go, &QPushButton::clicked, this, &Graphique::calcul_nb_nb_apres_cmd_ok_tirage);

    // Must come after the rounds scene, its view and the GO button exist. The column may resize
    // and move them, and applique_famille draws into `m_scene`.
    creation_canvas_selection_Poules_ou_Pas();
    if (m_mode == QStringLiteral("apres_coup")) {
        // Yellow on the window's light grey cannot be read: a dark band under it.
        QLabel *banniere = etiquette(this, QStringLiteral("MODE APRÈS COUP"), arial(24), QStringLiteral("yellow"),
                                     QStringLiteral("grey25"), QStringLiteral("banniere_apres_coup"));
        banniere->setMargin(4);
        banniere->adjustSize();
        banniere->move((largeur_ecran() - banniere->width()) / 2, 60 - banniere->height() / 2);
    }
    montre_plein_ecran();

    // Below the minimum the window stays open but draws nothing more. choix_famille refuses family
    // changes for the same reason.
    if (m_nb < NB_EQUIPES_MIN) {
        affiche_erreur(this, QStringLiteral("Il faut au moins %1 équipes pour un tirage.").arg(NB_EQUIPES_MIN));
        return;
    }
    if (m_mode == QStringLiteral("apres_coup")) {
        const int k = dc::texte(m_definitions, dc::cle::cas_origine).toInt();
        const bool famille2 = de_famille2(m_genre_origine);
        // The family of the existing draw.
        m_textes_famille[famille2 ? 1 : 0]->setBrush(x11(QStringLiteral("yellow")));
        if (famille2) {
            applique_famille(famille::AVEC_poules);
            // Only cases of the same kind stay offered. A pool draw keeps cases 1 to 6, a
            // rattrapage draw keeps 7 to 9.
            for (int c = 1; c <= 9; ++c)
                if ((m_genre_origine == QStringLiteral("AVEC_poules")) != (c <= 6))
                    m_offerts[c - 1] = false;
        }
        // The original case is previewed before the selection is set, because montre_cas does
        // nothing once a case is fixed.
        if (k >= 1 && k <= 9 && m_offerts[k - 1]) {
            montre_cas(k);
            m_selectionne = true;
            maj_couleurs_cas();
        }
    }
}

void Graphique::creation_menus()
{
    QFrame *barre = barre_menus(this);
    barre->setGeometry(0, 0, largeur_ecran(), 30);
    auto *aide = new QPushButton(QStringLiteral("Aide"), barre);
    aide->setObjectName(QStringLiteral("Aide"));
    aide->setFont(Polices::police(QStringLiteral("helvetica"), 12, true));
    aide->setStyleSheet(QStringLiteral("QPushButton { %1 border: none; padding: 2px 20px; } QPushButton:hover { %2 }")
                            .arg(style_couleurs(QStringLiteral("grey25"), QStringLiteral("grey75")),
                                 style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey25"))));
    // The stretch added after the button keeps "Aide" at the bar's left.
    barre->layout()->addWidget(aide);
    static_cast<QHBoxLayout *>(barre->layout())->addStretch();
    connect(aide, &QPushButton::clicked, this, &Graphique::affiche_Aide);
}

void Graphique::affiche_Aide()
{
    // A new click replaces the open panel instead of stacking a second one.
    if (m_aide)
        m_aide->deleteLater();
    const QFont t = Polices::police(QStringLiteral("Times New Roman"), 10);
    const QStringList lignes = {
        " CAS MULTIPLES avec positionnement du CADRAGE",
        " POURQUOI ",
        "    L'expérience nous fait retenir qu'il est difficile de choisir un \"genre\" de concours à mettre en oeuvre",
        "        quand on ignore les possibilités proposées.  ",
        "    La composition préalablement définie sera Tête à tête ou Doublettes ou Triplettes ou Quadrettes. ",
        "    _ Le tableau concerne les Concours classiques: (en élimination directe avec repêchage éventuel),",
        "        les concours avec Poules de 4, les concours avec Rattrappage, les autres ...  ",
        "        Pour un concours (le n° 1 par exemple) le concours n° 1 sera subdivisé en: ",
        "            concours A ou concours A + B ou concours A + B + C .... F",
        "        Les perdants d'une partie peuvent être soit éliminés soit dirigés vers un nouveau concours (flêche violette)",
        "            depuis leur propre partie (1, 2 ou 3 selon le \"genre\" de concours. ",
        "        Les concours A, AB, ABC sont ceux de la FFPJP. ",
        "        Le problême réside en fait des multiples choix de l'orientation des perdants et il nous a paru très simple et",
        "            très clair de visualiser le déroulement des étapes d'un concours que l'on adoptera.",
        "        La sélection de la position éventuelle du cadrage (s'il est possible) sera réalisée à n'importe quel tour.",
        "        Si l'on voulait énumérer tous genres de concours on se heurterait rapidement à la dénomination de celui désiré.",
        "        C'est pour ça qu'un tableau unique permet de sélectionner (et peut-être découvrir) LE genre de concours.",
        " ",
        " UTILISATION DU TABLEAU ",
        "    _ Sur la partie gauche on \"Clic\" une famille de concours (1 ou 2) ",
        "        Par défaut le 1 est défini (ni Poules ni RATTRAPAGE) ",
        "        Un \"Clic\" sur le 2 permettra Poules ou RATTRAPAGE ",
        "        En balayant la zone CAS (côté CAS) on visualise instantanément un \"genre\" de concours possible",
        "        Un \"Clic\" sur le rond du CAS x sélectionne le \"genre\" de concours",
        "        Ce choix est alors figé. Pour le défiger on réitère le \"Clic\"",
        "        La position du cadrage (éventuel) se fait par un \"Clic\" sur le rond de la ligne (A par exemple) ",
        "            sous le repère du n° de tour ",
        " ",
        " Il faut cliquer le bouton \"GO TIRAGE\" pour passer à l'étape suivante (PARTIE n° 1)",
        "Clic pour fermer",
    };
    QList<LignePanneau> l;
    for (int i = 0; i < lignes.size(); ++i) {
        // The first and last lines are red, the two headings (indexes 1 and 18) blue, and the
        // other lines black with an indent of 5.
        const bool rouge = i == 0 || i == lignes.size() - 1;
        const bool bleu = i == 1 || i == 18;
        l.append({lignes[i], rouge ? "red" : bleu ? "blue" : "black", t, rouge || bleu ? 0 : 5});
    }
    auto *p = new PanneauClic(this, l, QStringLiteral("grey99"), QStringLiteral("solid"), 1);
    p->adjustSize();
    // Placed against the right edge, 20 px in, just under the 30 px menu bar.
    p->move(largeur_ecran() - 20 - p->width(), 31);
    p->show();
    p->raise();
    m_aide = p;
}

void Graphique::creation_canvas_selection_Poules_ou_Pas()
{
    const double kw = m_kw, kh = m_kh, r = 8 * kw;
    const int largeur = int(250 * kw);
    m_scene_cas = new QGraphicsScene(0, 0, largeur - 10, 480 * kh + 60, this);
    m_vue_cas = new QGraphicsView(m_scene_cas, this);
    m_vue_cas->setObjectName(QStringLiteral("canvas_selection"));
    // The column starts 110 kh above the rounds canvas, so its title and family rows sit beside
    // the canvas's top margin.
    m_vue_cas->setGeometry(0, m_mgH - int(110 * kh), largeur, int(480 * kh + 64));
    m_vue_cas->setStyleSheet(QStringLiteral("border: none; background: transparent;"));
    m_vue_cas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_vue_cas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_vue_cas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_vue_cas->setRenderHint(QPainter::Antialiasing);
    // In late-entry mode the family cannot change, so the title and the words below are greyed.
    const bool apc = m_mode == QStringLiteral("apres_coup");

    auto *titre = m_scene_cas->addSimpleText(QStringLiteral("SÉLECTIONNER  1  ou  2"), arial(12));
    titre->setBrush(x11(apc ? QStringLiteral("grey85") : QStringLiteral("blue")));
    titre->setPos(5 * kw, 0);

    const double y0 = 40 * kh;
    for (int f = 0; f < 2; ++f) {
        const famille fam = f == 0 ? famille::SANS_poule : famille::AVEC_poules;
        // The two family rows sit 17 kh and 47 kh below y0.
        const double y = y0 + (f == 0 ? 17 : 47) * kh;
        auto *t = m_scene_cas->addSimpleText(QStringLiteral("     %1").arg(f + 1), arial(12));
        t->setBrush(x11(QStringLiteral("ivory")));
        t->setPos(5 * kh, y - t->boundingRect().height() / 2);
        t->setData(0, QStringLiteral("texte_famille%1").arg(f + 1));
        m_textes_famille[f] = t;
        m_ronds_famille[f] = new RondCliquable(QPointF(60 * kh, y), r, [this, fam] { choix_famille(fam); });
        m_ronds_famille[f]->setData(0, QStringLiteral("famille%1").arg(f + 1));
        m_scene_cas->addItem(m_ronds_famille[f]);
    }
    for (int k = 1; k <= 9; ++k) {
        // Case k sits 20 kh below case k−1, starting 80 kh below y0; CAS 9 is at y0 + 240 kh.
        const double y = y0 + 80 * kh + 20 * kh * (k - 1);
        auto *t = new TexteCliquable(QStringLiteral("CAS %1").arg(k), arial(12), [this, k] { clic_cas(k); });
        m_scene_cas->addItem(t);
        t->setPos(100 * kw - t->boundingRect().width() / 2, y - t->boundingRect().height() / 2);
        m_textes_cas[k - 1] = t;
        // The circle stands right of its text, however small the screen.
        const double x_rond = std::max(140 * kw, m_textes_cas[k - 1]->sceneBoundingRect().right() + r + 4);
        // A click toggles the selection; the pointer entering the circle previews the case.
        m_ronds_cas[k - 1] = new RondCliquable(QPointF(x_rond, y), r, [this, k] { clic_cas(k); },
                                               [this, k] { montre_cas(k); });
        m_ronds_cas[k - 1]->setData(0, QStringLiteral("cas%1").arg(k));
        m_scene_cas->addItem(m_ronds_cas[k - 1]);
    }
    // From the title down to the families, and the brace along the case list
    // with its short bar; under the list an arrow up to the circles.
    fleche_droite(m_scene_cas, QPointF(150 * kw, 18), QPointF(60 * kh + r, y0 + 17 * kh - r), QStringLiteral("ivory"), 2)
        ->setData(0, QStringLiteral("fleche_familles"));
    // The brace runs from the higher of the first circle's top and CAS 1's top, down to the lower
    // of the last circle and CAS 9. Its two bends take 2r off the straight part.
    const double haut = std::min(y0 + 80 * kh - r, m_textes_cas[0]->sceneBoundingRect().top());
    const double H = std::max(y0 + 80 * kh + 20 * kh * 8 + r, m_textes_cas[8]->sceneBoundingRect().bottom()) - haut - 2 * r;
    double gauche = largeur;
    for (QGraphicsSimpleTextItem *t : m_textes_cas)
        gauche = std::min(gauche, t->sceneBoundingRect().left());
    // It stands 2r left of the leftmost case text, but never closer than 2 px to the scene's edge.
    const double xb = std::max(2.0, gauche - 2 * r);
    QPainterPath accolade(QPointF(xb + r, haut));
    accolade.lineTo(xb, haut + r);
    accolade.lineTo(xb, haut + r + H);
    accolade.lineTo(xb + r, haut + 2 * r + H);
    m_scene_cas->addPath(accolade, QPen(x11(QStringLiteral("blue")), 3))->setData(0, QStringLiteral("accolade"));
    m_scene_cas->addLine(QLineF(xb - 5 * kw, haut + r + 10 * kw, xb, haut + r + 10 * kw), QPen(x11(QStringLiteral("ivory")), 8))
        ->setData(0, QStringLiteral("barre_accolade"));
    // The arrow, 30 pixels long, rises to the last circle from above the
    // three words: it crosses none of them.
    const double x_ronds = m_ronds_cas[8]->sceneBoundingRect().center().x();
    const double sous_rond = m_ronds_cas[8]->sceneBoundingRect().bottom() + 2;
    fleche_droite(m_scene_cas, QPointF(x_ronds, sous_rond + 30), QPointF(x_ronds, sous_rond), QStringLiteral("ivory"), 2)
        ->setData(0, QStringLiteral("fleche_cas"));
    // The three words go below both the ninth row and the arrow's tail, whichever is lower.
    const double ymots = std::max(y0 + 80 * kh + 20 * kh * 9, sous_rond + 34);
    const QStringList mots = {QStringLiteral("  SÉLECTIONNER"), QStringLiteral("OU"), QStringLiteral(" DÉSÉLECTIONNER")};
    for (int i = 0; i < 3; ++i) {
        m_mots[i] = m_scene_cas->addSimpleText(mots[i], arial(10));
        m_mots[i]->setPos(70 * kw + (i == 1 ? 45 : 0), ymots + 15 * i);
    }
    colore_mots(apc ? QStringLiteral("grey85") : QStringLiteral("blue"));
    for (int f = 0; f < 2; ++f) {
        const famille fam = f == 0 ? famille::SANS_poule : famille::AVEC_poules;
        // The legends also switch the family, like the circles.
        m_legendes[f] = new TexteCliquable(
            f == 0 ? QStringLiteral("     1 = A, AB, ABC, etc") : QStringLiteral("     2 = Poules, Rattrapage"), arial(12),
            [this, fam] { choix_famille(fam); });
        m_scene_cas->addItem(m_legendes[f]);
        m_legendes[f]->setPos(5 * kh, ymots + 60 + 20 * kh * f);
    }
    // On a narrow screen the column's texts need more than its 250 kw: the
    // column takes their width and the rounds canvas stands right of it.
    const double bord = m_scene_cas->itemsBoundingRect().right() + 6;
    if (bord > largeur) {
        const int gauche = int(std::ceil(bord));
        m_scene_cas->setSceneRect(0, 0, gauche, m_scene_cas->sceneRect().height());
        m_vue_cas->resize(gauche, m_vue_cas->height());
        m_Wc = int(largeur_ecran() - gauche - 50 * kw);
        m_scene->setSceneRect(0, 0, m_Wc, m_Hc);
        m_vue->setGeometry(gauche, m_mgH, m_Wc, m_Hc);
        m_go->move((m_Wc - m_go->width()) / 2, m_go->y());
    }
    // Last, because it colours the circles and legends made above and draws into the rounds scene.
    applique_famille(famille_d_ouverture(m_mode, m_genre_origine));
}

void Graphique::colore_mots(const QString &couleur)
{
    // Entries stay null until the column is built, and eventFilter can call this before then.
    for (QGraphicsSimpleTextItem *m : m_mots)
        if (m)
            m->setBrush(x11(couleur));
}

// ---- families and cases

void Graphique::refus(const QString &raison)
{
    // An empty reason shows nothing, so callers may pass refus_cadrage's answer unchecked.
    if (raison.isEmpty())
        return;
    // A new refusal replaces the one shown.
    delete m_refus.data();
    QLabel *l = message_transitoire(this, raison, QStringLiteral("red"), QStringLiteral("ivory"), arial(12),
                                    QPoint(0, 0), 3000);
    m_refus = l;
    l->setObjectName(QStringLiteral("refus_graphique"));
    l->adjustSize();
    l->move((width() - l->width()) / 2, 90);
}

void Graphique::choix_famille(famille f)
{
    fermer_frame_mes_incompatibilite_genre_pour_apres_coup();
    // In late-entry mode a click on the other family only explains the refusal; a click on the
    // family already shown does nothing.
    if (m_mode == QStringLiteral("apres_coup") && f != m_famille)
        refus(QStringLiteral("En mode APRÈS COUP la famille du tirage existant est conservée."));
    if (m_mode == QStringLiteral("apres_coup") || f == m_famille || m_nb < NB_EQUIPES_MIN)
        return;
    applique_famille(f);
}

void Graphique::applique_famille(famille f)
{
    fermer_frame_mes_incompatibilite_genre_pour_apres_coup();
    m_famille = f;
    // A family change always frees the fixed case and recomputes which cases this team count
    // allows.
    m_selectionne = false;
    m_offerts = cas_offerts(f, m_nb);
    const int f_index = f == famille::SANS_poule ? 0 : 1;
    for (int i = 0; i < 2; ++i) {
        m_ronds_famille[i]->couleur(i == f_index ? QStringLiteral("blue") : QStringLiteral("ivory"));
        m_legendes[i]->setBrush(x11(i == f_index ? QStringLiteral("blue") : QStringLiteral("ivory")));
    }
    // Written only when the family changes what is recorded.
    if (dc::texte(m_definitions, dc::cle::deroulement) != deroulement_de_famille(f)) {
        m_definitions[dc::cle::deroulement] = deroulement_de_famille(f);
        try {
            enregistre_Definitions();
        } catch (const CarreauError &e) {
            affiche_erreur(this, e.message());
        }
    }
    // The first case offered is previewed (CAS 1 when it exists).
    m_structure.reset();
    m_scene->clear();
    // Family 1 is shown from the structures written when the window opened.
    std::optional<neuf_cas> enregistres;
    if (f == famille::SANS_poule) {
        try {
            // A store that cannot be read is ignored; structure_du_cas then builds each case
            // instead.
            enregistres = fichiers_du_tirage::lecture_structures_sans_poule(m_P);
        } catch (const CarreauError &) {
        }
    }
    // The first offered case is previewed, the lowest k.
    for (int k = 1; k <= 9; ++k)
        if (m_offerts[k - 1]) {
            m_cas = k;
            m_structure = enregistres && (*enregistres)[k - 1] ? (*enregistres)[k - 1] : structure_du_cas(m_famille, k, m_nb);
            init_dimensions_graphique();
            creation_concoursABCDEF();
            break;
        }
    maj_couleurs_cas();
    // When no case is offered, an empty structure is kept, so montre_cas, which dereferences
    // `m_structure`, finds a value.
    if (!m_structure)
        m_structure = tot_list_nbnb{}; // the window is open, nothing to show
}

void Graphique::maj_couleurs_cas()
{
    for (int k = 1; k <= 9; ++k) {
        QString c = QStringLiteral("ivory");
        // Only the current case, when offered and not empty, gets a colour: yellow while
        // previewed, blue once fixed.
        if (k == m_cas && m_offerts[k - 1] && m_structure && !m_structure->isEmpty())
            c = m_selectionne ? COUL_ROND_SELECTION_SELECTIONNE : COUL_ROND_SELECTION_ROND;
        m_ronds_cas[k - 1]->couleur(c);
        m_ronds_cas[k - 1]->nom_couleur = c;
        m_textes_cas[k - 1]->setBrush(x11(m_offerts[k - 1] ? CAS_POSSIBLE : CAS_GRISE));
    }
    // In late-entry mode the original case's text turns yellow, over the grey of an offered text.
    const int k = dc::texte(m_definitions, dc::cle::cas_origine).toInt();
    if (m_mode == QStringLiteral("apres_coup") && k >= 1 && k <= 9 && m_offerts[k - 1])
        m_textes_cas[k - 1]->setBrush(x11(QStringLiteral("yellow")));
}

void Graphique::montre_cas(int k)
{
    // Hovering does nothing while a case is fixed: the choice stays until the same circle is
    // clicked again.
    if (k < 1 || k > 9 || m_selectionne || !m_offerts[k - 1])
        return;
    // In family 2, hovering the case already shown does not redraw it. A redraw resets the
    // framings the organizer placed; family 1 redraws on each hover.
    if (m_famille == famille::AVEC_poules && k == m_cas && !m_structure->isEmpty())
        return;
    fermer_frame_mes_incompatibilite_genre_pour_apres_coup();
    m_cas = k;
    m_structure = structure_du_cas(m_famille, k, m_nb);
    init_dimensions_graphique();
    creation_concoursABCDEF();
    maj_couleurs_cas();
}

void Graphique::clic_cas(int k)
{
    // Only the case shown can be fixed or freed, so the pointer must pass over a circle before
    // clicking it.
    if (k != m_cas || !m_offerts[k - 1] || !m_structure || m_structure->isEmpty())
        return;
    // A family 1 late entry keeps the stored case; in family 2 fixing is allowed, and cases of the
    // other kind are already disabled.
    if (m_famille == famille::SANS_poule && m_mode == QStringLiteral("apres_coup")) {
        refus(QStringLiteral("En mode APRÈS COUP le cas du tirage existant est conservé."));
        return;
    }
    m_selectionne = !m_selectionne;
    maj_couleurs_cas();
}

// ---- drawing

void Graphique::init_dimensions_graphique()
{
    // X0 is where round column 0 starts: 10.3 × e, that is 206 kw.
    const double e = 20 * m_kw, X0 = 10.3 * e;
    int R = 2;
    // The round count R comes from line A of the first case that builds for this team count. It is
    // at least 2, so the division below never uses 0.
    for (int k = 1; k <= 9; ++k)
        if (const auto s = structure_du_cas(m_famille, k, m_nb)) {
            R = std::max(2, int(s->value(0).size()));
            break;
        }
    // With m_Wc 1300, kw 1 and R 6: (1300 − 206 − 40) / 5 = 210.8 px between rounds.
    m_pasH = (m_Wc - X0 - 2 * e) / (R - 1);
    double d = 2.5;
    // The vertical step divisor is 2 for family 1 cases up to 6, 4 for its cases 7 to 9, and 2.5
    // for family 2.
    if (m_famille == famille::SANS_poule)
        d = m_cas <= 6 ? 2 : 4;
    m_pasV = (m_Hc - m_mgH - 5 * e) / d;
    if (m_pasV < 40 * m_kh)
        m_pasV = 40 * m_kh;
    // The last line, its lowered circles and their counts stay on the canvas.
    const double c = m_famille == famille::SANS_poule ? 1 : 1.8;
    const qsizetype lignes = m_structure ? m_structure->size() : 1;
    // The step is capped so the last line fits. The room left under line A, less the 12 kh dip and
    // 24 kw for a circle and its label, is shared among the gaps between lines.
    if (lignes > 1)
        m_pasV = std::min(m_pasV, (m_Hc - y_ligne_A(m_kh) - 12 * m_kh - 3 * 8 * m_kw) / ((lignes - 1) * c));
}

QPointF Graphique::position(int ligne, int colonne) const
{
    const double e = 20 * m_kw, X0 = 10.3 * e, Y0 = y_ligne_A(m_kh);
    const double c = m_famille == famille::SANS_poule ? 1 : 1.8;
    double y = Y0 + ligne * m_pasV * c;
    // The barrage (pools) or rattrapage round hangs below line A.
    if (ligne == 0 && m_famille == famille::AVEC_poules && colonne == (m_cas <= 6 ? 2 : 1))
        y += 12 * m_kh;
    return {X0 + colonne * m_pasH, y};
}

void Graphique::creation_concoursABCDEF()
{
    m_scene->clear();
    // Any change of case or family starts with one empty framing per line of the structure.
    m_cadrages = index_cadrages(m_structure ? m_structure->size() : 0);
    if (m_msg_confirmer)
        m_msg_confirmer->deleteLater();
    if (!m_structure)
        return;
    // The whole drawing is rebuilt on the same scene each time.
    Button_1_rond(-1, -1);
}

void Graphique::Button_1_rond(int ligne, int tour)
{
    if (!m_structure)
        return;
    if (ligne >= 0 && ligne < m_structure->size()) {
        m_cadrages.resize(m_structure->size());
        // A click on the line's current framing round removes it; any other click asks
        // cadrage_apres_clic for a new one.
        const bool retire = m_cadrages[ligne] == tour;
        m_cadrages[ligne] = cadrage_apres_clic(m_famille, m_cas, ligne, m_structure->at(ligne), m_cadrages[ligne], tour);
        // The reason is shown only when a framing was asked for and none resulted.
        if (!retire && !m_cadrages[ligne])
            refus(refus_cadrage(m_famille, m_cas, ligne, m_structure->at(ligne), tour));
    }
    m_scene->clear();
    const double kw = m_kw, kh = m_kh, r = 8 * kw, e = 20 * kw, X0 = 10.3 * e, Y0 = y_ligne_A(kh);
    const bool poules = m_famille == famille::AVEC_poules && m_cas <= 6;
    const bool rattrapage = m_famille == famille::AVEC_poules && m_cas >= 7;
    // The counts shown are those of the structure with the chosen framings applied.
    const tot_list_nbnb affichee = structure_affichee();

    // At 40 % of the screen's width, whole on the canvas.
    const QString titre = QStringLiteral("POSITIONNEMENT DES CADRAGES (par \"clic\")");
    // The title is centred at 40 % of the screen's width, made scene-relative by the view's x. It
    // moves right when needed so that its left half stays inside the canvas.
    const double demi_titre = QFontMetrics(arial(12)).horizontalAdvance(titre) / 2.0 + 4;
    texte_centre(m_scene, titre, arial(12), QStringLiteral("black"),
                 QPointF(std::max(demi_titre, 0.4 * largeur_ecran() - m_vue->x()), 25 * kh));
    // A team count followed by a short blue arrow towards the line's first round.
    auto nombre_equipes = [&](int n, double y) {
        texte_centre(m_scene, QString::number(n), arial(10), QStringLiteral("black"), QPointF(120 * kw, y));
        fleche_droite(m_scene, QPointF(146 * kw, y), QPointF(178 * kw, y), QStringLiteral("blue"), 2);
    };
    nombre_equipes(m_nb, Y0);

    for (int l = 0; l < affichee.size(); ++l) {
        const ligne_nbnb &tours = affichee[l];
        // In pools, lines B and after start one column to the right, under the pool round.
        const int decalage = poules && l > 0 ? 1 : 0;
        const double y = position(l, 0).y();
        const std::optional<int> cadrage = m_cadrages.value(l);
        // Labels above the rounds.
        QStringList etiquettes = etiquettes_famille1();
        if (l == 0 && poules)
            etiquettes = QStringList{QStringLiteral("1ère"), QStringLiteral("2ème"), QStringLiteral("Barrage")} + etiquettes;
        // For rattrapage, "1" and "2" are dropped and "1" and "Rattrapage" put in front, giving 1,
        // Rattrapage, 3, 4, and so on.
        if (l == 0 && rattrapage) {
            etiquettes.removeFirst();
            etiquettes.removeFirst();
            etiquettes = QStringList{QStringLiteral("1"), QStringLiteral("Rattrapage")} + etiquettes;
        }
        // Line A always has labels, 60 kh above it; other lines have them only in family 2, 45 kh
        // above.
        if (l == 0 || m_famille == famille::AVEC_poules) {
            const double ye = l == 0 ? Y0 - 60 * kh : y - 45 * kh;
            for (int i = 0; i < tours.size() && i < etiquettes.size(); ++i)
                texte_centre(m_scene, etiquettes[i], arial(10, false), QStringLiteral("blue"),
                             QPointF(position(l, i + decalage).x(), ye));
        }
        texte_centre(m_scene, QString(QChar(u'A' + l)), arial(20), QStringLiteral("blue"), QPointF(60 * kw, y));
        m_scene->addLine(QLineF(position(l, decalage).x(), y, position(l, decalage + tours.size() - 1).x(), y),
                         QPen(x11(QStringLiteral("blue")), 1));
        for (int i = 0; i < tours.size(); ++i) {
            QPointF p = position(l, i + decalage);
            // The framing round's circle is lowered 12 kh under its line.
            if (cadrage == i)
                p.ry() += 12 * kh;
            m_scene->addLine(QLineF(p.x(), p.y() - 12 * kh, p.x(), p.y() + 12 * kh), QPen(x11(QStringLiteral("blue"))));
            if (i + 1 < tours.size()) {
                const QPointF suivant = position(l, i + 1 + decalage);
                // No straight arrow enters or leaves the framing round; the curved pair drawn
                // below replaces them.
                const bool autour_du_cadrage = cadrage && (i == *cadrage || i + 1 == *cadrage);
                if (!autour_du_cadrage)
                    fleche_droite(m_scene, QPointF(p.x() - r, p.y()), QPointF(suivant.x() - r, suivant.y()),
                                  QStringLiteral("blue"));
            }
            auto *rond = new RondCliquable(p, r, [this, l, i] {
                // Deferred: the click's item is deleted by the redraw.
                QMetaObject::invokeMethod(this, [this, l, i] { Button_1_rond(l, i); }, Qt::QueuedConnection);
            });
            rond->couleur(cadrage == i ? COUL_ROND_CADRAGE : QStringLiteral("ivory"));
            rond->setData(0, QStringLiteral("rond_%1_%2").arg(l).arg(i));
            m_scene->addItem(rond);
            // Each round's two counts, 22 kh above its circle.
            texte_centre(m_scene, QStringLiteral("%1 / %2").arg(tours[i].premier).arg(tours[i].second), arial(8, false),
                         QStringLiteral("black"), QPointF(p.x(), p.y() - 22 * kh))
                ->setData(0, QStringLiteral("compte_%1_%2").arg(l).arg(i));
        }
        // The detour is drawn only when the framing has a round on both sides; a framing at either
        // end shows only its lowered circle.
        if (cadrage && *cadrage >= 1 && *cadrage + 1 < tours.size()) {
            const int c = *cadrage;
            const QPointF avant = position(l, c - 1 + decalage), apres = position(l, c + 1 + decalage);
            const QPointF bas = position(l, c + decalage) + QPointF(0, 12 * kh);
            texte_centre(m_scene, QStringLiteral("Cadrage"), arial(10), QStringLiteral("black"),
                         QPointF(bas.x(), y - 35 * kh));
            // The straight arrow skips the framing round, from the round before it to the round
            // after it.
            fleche_droite(m_scene, avant + QPointF(r, 0), apres - QPointF(r, 0), QStringLiteral("blue"));
            QPainterPath entree(avant + QPointF(r, 0));
            entree.quadTo(QPointF((avant.x() + bas.x()) / 2, bas.y()), bas - QPointF(r, 0));
            fleche(m_scene, entree, QStringLiteral("blue"), 1);
            QPainterPath sortie(bas + QPointF(r, 0));
            sortie.quadTo(QPointF((bas.x() + apres.x()) / 2, bas.y()), apres - QPointF(r, 0));
            fleche(m_scene, sortie, QStringLiteral("blue"), 1);
        }
    }
    if (poules) {
        // The "POULES" brace spans the first three columns of line A, a quarter step beyond each
        // end.
        texte_centre(m_scene, QStringLiteral("POULES"), arial(12), QStringLiteral("blue"), QPointF(X0 + m_pasH, Y0 - 80 * kh));
        const double yb = Y0 - 47 * kh, g = X0 - m_pasH / 4, d = X0 + 2 * m_pasH + m_pasH / 4;
        m_scene->addLine(QLineF(g, yb, d, yb), QPen(x11(QStringLiteral("blue")), 3));
        m_scene->addLine(QLineF(g, yb, g - r, yb + r), QPen(x11(QStringLiteral("blue")), 2));
        m_scene->addLine(QLineF(d, yb, d + r, yb + r), QPen(x11(QStringLiteral("blue")), 2));
    }
    // With more than two rounds in line A, a violet arrow takes the losers of the column before
    // the barrage or rattrapage round down into it.
    if (m_famille == famille::AVEC_poules && !affichee.isEmpty() && affichee[0].size() > 2) {
        // Losers of the pool round go down to the barrage (or of round 1 to the rattrapage).
        const int col = poules ? 2 : 1;
        fleche_droite(m_scene, position(0, col - 1) + QPointF(0, r), position(0, col) - QPointF(r, 0),
                      QStringLiteral("violet"));
    }
    // These cases also show a team count beside line B, taken from its first round.
    const bool second_compte = (m_famille == famille::SANS_poule && (m_cas == 2 || m_cas == 3))
        || (m_famille == famille::AVEC_poules && m_cas != 1 && m_cas != 7);
    if (second_compte && affichee.size() > 1 && !affichee[1].isEmpty())
        nombre_equipes(affichee[1][0].equipes(), position(1, 0).y());
    fleches_perdants();
}

void Graphique::fleches_perdants()
{
    const double r = 8 * m_kw;
    const bool f2 = m_famille == famille::AVEC_poules;
    for (const perdants &p : fleches_du_cas(m_famille, m_cas)) {
        // Arrows whose target line this structure lacks are skipped.
        if (!m_structure || p.ligne_a >= m_structure->size())
            continue;
        const QPointF de = position(p.ligne_de, p.col_de) + QPointF(0, r);
        const QPointF a = position(p.ligne_a, p.col_a) - QPointF(r, 0);
        // The curve's pull to the left is a third of a step for family 1 case 5's arrow from
        // column 1, and 1/2.8 of a step otherwise. Family 2 adds 3r across and 11r upwards.
        double gauche = m_pasH / (m_famille == famille::SANS_poule && m_cas == 5 && p.col_de == 1 ? 3 : 2.8);
        double haut = m_pasV / 3;
        if (f2) {
            gauche += 3 * r;
            haut += 11 * r;
        }
        // The curve ends level with its circle, under the circle's count.
        QPainterPath chemin(de);
        // The second control point lies at the target's height, so the curve arrives level with
        // the circle.
        chemin.cubicTo(QPointF(a.x() - gauche, a.y() - haut), QPointF(a.x() - 3 * r, a.y()), a);
        fleche(m_scene, chemin, QStringLiteral("violet"), 2);
    }
}

// ---- GO TIRAGE

bool Graphique::eventFilter(QObject *objet, QEvent *event)
{
    if (objet == m_go && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        const bool entre = event->type() == QEvent::Enter;
        // A fixed case lights the button. Without one, entering shows a red "Confirmer" message
        // under the button and turns the three words red, unless in late-entry mode.
        if (entre && m_selectionne) {
            m_go->setStyleSheet(style_couleurs(QStringLiteral("yellow"), QStringLiteral("black")));
            m_go->setCursor(Qt::PointingHandCursor);
        } else if (entre) {
            m_msg_confirmer = etiquette(m_vue, MSG_CONFIRMER, arial(14), QStringLiteral("red"), GRIS_CANVAS);
            m_msg_confirmer->setObjectName(QStringLiteral("msg_confirmer"));
            m_msg_confirmer->adjustSize();
            // Placed under the button, and never higher than y 80.
            m_msg_confirmer->move((m_Wc - m_msg_confirmer->width()) / 2, std::max(80, m_go->geometry().bottom() + 2));
            m_msg_confirmer->show();
            colore_mots(m_mode == QStringLiteral("apres_coup") ? QStringLiteral("grey85") : QStringLiteral("red"));
        } else {
            colore_mots(m_mode == QStringLiteral("apres_coup") ? QStringLiteral("grey85") : QStringLiteral("blue"));
            if (m_msg_confirmer)
                m_msg_confirmer->deleteLater();
            m_go->setStyleSheet(style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey35")));
            m_go->setCursor(Qt::ArrowCursor);
        }
    }
    // The event always goes on to Ecran, so the button still gets its own handling.
    return Ecran::eventFilter(objet, event);
}

void Graphique::calcul_nb_nb_apres_cmd_ok_tirage()
{
    // verifie_go_tirage decides: with no fixed case nothing happens, a late entry of another kind
    // shows the message, and anything else goes on to the draw.
    switch (verifie_go_tirage(m_mode == QStringLiteral("apres_coup"), m_genre_origine, m_famille, cas_selectionne())) {
    case verdict_go::aucun_cas:
        return;
    case verdict_go::incompatible:
        message_incompatibilite();
        return;
    case verdict_go::accepte:
        continue_calcul_nb_nb_apres_cmd_ok_tirage();
        return;
    }
}

void Graphique::message_incompatibilite()
{
    fermer_frame_mes_incompatibilite_genre_pour_apres_coup();
    // The existing draw's family as "1" or "2", with its recorded case.
    const QString s = m_genre_origine == QStringLiteral("SANS_poule") ? QStringLiteral("1") : QStringLiteral("2");
    const QString k = dc::texte(m_definitions, dc::cle::cas_origine);
    auto *cadre = new QFrame(m_vue);
    cadre->setObjectName(QStringLiteral("frame_mes_incompatibilite"));
    cadre->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cadre->setLineWidth(3);
    cadre->setStyleSheet(QStringLiteral("#frame_mes_incompatibilite { background-color: %1; border: 3px groove %2; }")
                             .arg(hex_x11(QStringLiteral("grey15")), hex_x11(QStringLiteral("grey50"))));
    auto *v = new QVBoxLayout(cadre);
    v->setContentsMargins(8, 4, 8, 8);
    v->addWidget(etiquette(cadre, QString(), arial(4), QStringLiteral("grey15"), QStringLiteral("grey15")));
    for (const QString &ligne : {QStringLiteral("  Les sélection effectuées pour \"APRÈS COUP\" sont"),
                                 QStringLiteral("  INCOMPATIBLES avec celles prévues antérieurement  ")})
        v->addWidget(etiquette(cadre, ligne, arial(14), QStringLiteral("yellow"), QStringLiteral("grey15")), 0, Qt::AlignLeft);
    v->addWidget(etiquette(cadre, QStringLiteral("( Sélection origine %1  Cas %2 )").arg(s, k), arial(14),
                           QStringLiteral("ivory"), QStringLiteral("grey15"), QStringLiteral("origine_incompatibilite")),
                 0, Qt::AlignHCenter);
    auto *ok = new QPushButton(QStringLiteral(" OK "), cadre);
    ok->setObjectName(QStringLiteral("bouton_ok_incompatibilite"));
    ok->setFont(arial(14));
    ok->setStyleSheet(style_couleurs(QStringLiteral("yellow"), QStringLiteral("grey55")));
    connect(ok, &QPushButton::clicked, this, &Graphique::fermer_frame_mes_incompatibilite_genre_pour_apres_coup);
    v->addWidget(ok, 0, Qt::AlignHCenter);
    cadre->adjustSize();
    cadre->move((m_Wc - cadre->width()) / 2, 10);
    cadre->show();
    cadre->raise();
    // Kept so that the OK button, a family change or a case preview closes it.
    m_frame_incompatibilite = cadre;
}

void Graphique::fermer_frame_mes_incompatibilite_genre_pour_apres_coup()
{
    if (m_frame_incompatibilite)
        m_frame_incompatibilite->deleteLater();
    // Cleared at once, so a second call finds nothing to delete even before deleteLater has run.
    m_frame_incompatibilite = nullptr;
}

void Graphique::continue_calcul_nb_nb_apres_cmd_ok_tirage()
{
    try {
        // The structure is built first, with the framings chosen. If construit_datac throws, the
        // definition record stays as it was.
        const construction c = construit_datac(m_famille, m_nb, m_cas, m_cadrages);
        m_definitions[dc::cle::genre] = genre_de_famille(m_famille);
        enregistre_Definitions();
        Construction_datac_parties t(m_P, m_mode, m_famille, m_cas, c, m_inscriptions, m_apres_coup, m_complementaire,
                                     m_dico_joueurs, m_dico_Eq);
        if (t.avec_poules())
            t.calcul_repatition_equipes_AVEC_poules();
        else
            t.calcul_repatition_equipes_SANS_poule_ou_RATTRAPAGE();
        if (t.apres_coup()) {
            const QList<resultat_efface> effaces = t.resultats_effaces();
            // In late-entry mode, the stored results that would be cleared are listed. Cancelling
            // returns before commandement(), so nothing is saved.
            if (!effaces.isEmpty()) {
                QString liste;
                // One line per result, with the line letter, game and round counted from 1: "Ligne
                // A, partie n° 3 du tour 1 : 12 - 7 (G - P)".
                for (const resultat_efface &r : effaces)
                    liste += QStringLiteral("\nLigne %1, partie n° %2 du tour %3 : %4 - %5 (%6 - %7)")
                                 .arg(QChar(u'A' + r.ligne))
                                 .arg(r.partie + 1)
                                 .arg(r.tour + 1)
                                 .arg(r.numEqA, r.numEqB, r.rA, r.rB);
                if (!Confirmation::demande(this, QStringLiteral("Résultats effacés"),
                                           QStringLiteral("Ces résultats seront effacés :") + liste
                                               + QStringLiteral("\n\nContinuer ?")))
                    return;
            }
        }
        const tirage_des_parties d = t.commandement();
        ecrans_suivants::Demande demande;
        demande.nom_logo = m_logo;
        demande.path_concours = m_P;
        demande.tot_list_datac_parties = d.tot_list_datac_parties;
        demande.tot_list_titres = d.tot_list_titres;
        // The registration sheet closes only once the draw is saved.
        if (m_feuille_a_fermer)
            m_feuille_a_fermer->close();
        Ecran *parties = ecrans_suivants::construit(ecrans_suivants::Cible::Parties, demande);
        // With no games screen, an error is shown; the draw saved just before stays.
        if (!parties) {
            affiche_erreur(this, ecrans_suivants::PAS_DISPONIBLE);
            return;
        }
        Ecran::passe_la_main(this, parties);
    } catch (const CarreauError &e) {
        affiche_erreur(this, e.message());
    }
}
