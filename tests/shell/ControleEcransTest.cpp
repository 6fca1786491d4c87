// The screen check: every window in each of its main states, on the screen
// ctest gives (1024×768 and 1600×900, and 1366×768 for the states of a test
// named "…AlsoAt1366"; tests/CMakeLists.txt), is looked at as
// a user would: each single-line text fits its widget, across and down (a
// grid row is at least its font's line height); no widget covers another
// but the panels that float by design, nor the border of a framed panel laid
// over the window; a coloured label shows its colour.
// With CARREAU_ECRANS naming a folder, each state is also saved there as
// <W>x<H>/<state>.png (scripts/screens).
#include "../games/concours_test.h"
#include "../points_window/concours_elimination.h"
#include "../registrations/banque_test.h"
#include "../registrations/concours_inscriptions.h"

#include "banks/_BANQUE.h"
#include "banks/archive_licencies.h"
#include "banks/extract_minute.h"
#include "banks/fichiers_banque.h"
#include "banks/tableau_recup_donnees.h"
#include "common/Confirmation.h"
#include "common/Couleurs.h"
#include "common/Hasard.h"
#include "common/Ouvreur.h"
#include "common/Polices.h"
#include "common/ValueFile.h"
#include "draw/_CAS_MULTIPLES_avec_cadrage.h"
#include "formation/_FORMATION_MELEES.h"
#include "games/POINTAGE_INDEM.h"
#include "games/_PARTIES.h"
#include "games/grille_parties.h"
#include "games/panneau_changement_nom.h"
#include "games/panneau_recherche_parties.h"
#include "points_window/_PARTIES_a_POINTS.h"
#include "points_window/adversaires_points.h"
#include "points_window/clavier_points.h"
#include "points_window/concours_points.h"
#include "points_window/grille_points.h"
#include "rankings/Tableau_RESULTATS_MT.h"
#include "rankings/concours_classement.h"
#include "rankings/grille_classement.h"
#include "rankings/ouverture_classements.h"
#include "rankings/result_Creation_TABLEAU_RESULTATS_CARTES_MARATHON.h"
#include "registrations/_INSCRIPTIONS.h"
#include "shell/_DEFINITION_DES_CONCOURS.h"
#include "shell/_GESTION_DES_CONCOURS.h"
#include "shell/choix_definitions.h"
#include "shell/creneaux.h"
#include "shell/identite_club.h"
#include "stores/mode_etape.h"
#include "support/ArchiveZip.h"
#include "support/EcranTemporaire.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAction>
#include <QCborArray>
#include <QDate>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGraphicsItem>
#include <QPainterPath>
#include <QPen>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QRegion>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <random>

namespace fichier_ControleEcransTest {

namespace {

// A fault the check finds in a window that is being reworked elsewhere:
// the state, the objectName of the widget at fault (either one of an
// overlapping pair) and the screen ("" for both). Each entry goes once the
// fix of its window lands; a fault not listed fails the test.
struct DefautConnu
{
    const char *etat;
    const char *nom;
    const char *ecran;
};

const DefautConnu DEFAUTS_CONNUS[] = {
    {"", "", ""}, // the table keeps its form for the next one
};

// Panels that float over the grid by design, and whatever they cover: hover
// details, keypads, dialogs over a game, the search panels; and the help pages
// the organizer opens to read over the window and closes by a click. Any
// other panel (a menu button's note, for one) must leave the texts whole.
const QStringList FLOTTANTS{
    QStringLiteral("bdial_annule_resultat"),  // cancel dialog over its game
    QStringLiteral("composition_Eq"),         // a team's names under the pointer
    QStringLiteral("composition_Clubs"),
    QStringLiteral("frame_complementaire"),   // ranking hover strip under a team
    QStringLiteral("fr_aide"),                // help pages, closed by a click
    QStringLiteral("frame_recherche_nom"),    // search panels, opened by a right click
    QStringLiteral("frame_change_nom"),       // the name change, laid over the games it hides
    QStringLiteral("message_erreur"),         // a failure, centred over the window until a click
    QStringLiteral("choix_homonymes"),        // a card's namesakes, until the organizer chooses
    QStringLiteral("tableau_controle_Lecteur"), // the QR reader, over the title band it hides while it reads
    QStringLiteral("identite_club"),          // the club's name and numbers asked over the menu
    QStringLiteral("avertissement_forfait"),  // FORFAIT's warning, while the pointer is on it
};

// Panels laid over the window beside its texts: they hide none of them, and
// no other panel hides theirs (a keypad's keys beside a refusal).
const QStringList A_COTE{
    QStringLiteral("scorescope"),             // score keypad, under the game it scores
    QStringLiteral("scorescope_cartes"),      // card keypad
    QStringLiteral("frame_propose_num_premier_jeu"), // the first lane asked, until it is typed
};

// In the points window a team's names lie beside the grid's texts, not over them.
const QStringList A_COTE_DES_POINTS{QStringLiteral("composition_Eq"), QStringLiteral("composition_Clubs")};

bool flottant_ici(const QWidget *w, const QWidget *fenetre)
{
    return FLOTTANTS.contains(w->objectName())
           && !(qobject_cast<const Parties_a_points *>(fenetre) && A_COTE_DES_POINTS.contains(w->objectName()));
}

// The widget's objectName, or its nearest named ancestor's with its class.
QString nom_de(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return p->objectName() + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className());
    return QString::fromLatin1(w->metaObject()->className());
}

// The panel `w` lies in, floating or beside the texts, if any (the innermost).
const QWidget *panneau_flottant(const QWidget *w, const QWidget *fenetre)
{
    for (; w && w != fenetre; w = w->parentWidget())
        if (flottant_ici(w, fenetre) || A_COTE.contains(w->objectName()))
            return w;
    return nullptr;
}

// The floating panel `w` belongs to (its outermost), if any.
const QWidget *panneau_flottant_exterieur(const QWidget *w, const QWidget *fenetre)
{
    const QWidget *panneau = nullptr;
    for (; w && w != fenetre; w = w->parentWidget())
        if (flottant_ici(w, fenetre))
            panneau = w;
    return panneau;
}

bool flottant(const QWidget *w, const QWidget *fenetre) { return panneau_flottant_exterieur(w, fenetre) != nullptr; }

// Whether `a` may lie over `b`: a floating panel may cover what lies outside
// it, never its own texts.
bool independants(const QWidget *a, const QWidget *b, const QWidget *fenetre)
{
    return panneau_flottant_exterieur(a, fenetre) != panneau_flottant_exterieur(b, fenetre);
}

// Inside a scroll area's viewport: it may lie beyond what is shown.
bool defilant(const QWidget *w, const QWidget *fenetre)
{
    for (const QWidget *p = w->parentWidget(); p && p != fenetre; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p->parentWidget()))
            return true;
    return false;
}

// The text a widget shows on one line or on its own lines, if it is one
// that must fit: a label without word wrap and not rich text, a button.
std::optional<QString> texte_a_loger(const QWidget *w)
{
    QString t;
    if (const auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->wordWrap() || l->text().trimmed().isEmpty())
            return std::nullopt;
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            return std::nullopt;
        t = l->text();
    } else if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
        if (b->text().trimmed().isEmpty())
            return std::nullopt;
        // An icon-only tool button without an icon shows its text.
        if (const auto *tb = qobject_cast<const QToolButton *>(w);
            tb && tb->toolButtonStyle() == Qt::ToolButtonIconOnly && !tb->icon().isNull())
            return std::nullopt;
        t = b->text();
        t.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    } else {
        return std::nullopt;
    }
    return t;
}

// The height the style gives a button around a text of size `texte`: its
// border and padding added.
int hauteur_bouton(const QWidget *w, const QSize &texte)
{
    if (qobject_cast<const QToolButton *>(w)) {
        QStyleOptionToolButton o;
        o.initFrom(w);
        o.toolButtonStyle = Qt::ToolButtonTextOnly;
        return w->style()->sizeFromContents(QStyle::CT_ToolButton, &o, texte, w).height();
    }
    QStyleOptionButton o;
    o.initFrom(w);
    return w->style()->sizeFromContents(QStyle::CT_PushButton, &o, texte, w).height();
}

// What the user sees of a widget: a text, an image, a field, a button, a bar.
bool visible_pour_l_utilisateur(const QWidget *w)
{
    if (const auto *l = qobject_cast<const QLabel *>(w))
        return !l->text().trimmed().isEmpty() || !l->pixmap().isNull();
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
           || qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QAbstractScrollArea *>(w);
}

// The colour a label was given for its text. To be pointed at the colouring
// helper once every screen uses it: for now the grid cells' recorded colour,
// else the colour set in the label's palette, else its style sheet's.
std::optional<QColor> couleur_voulue(const QLabel *l)
{
    const QVariant nom = l->property("couleur");
    if (nom.isValid() && !nom.toString().isEmpty())
        return Couleurs::couleurX11(nom.toString());
    if (l->testAttribute(Qt::WA_SetPalette))
        return l->palette().color(QPalette::WindowText);
    static const QRegularExpression couleur(QStringLiteral("(?:^|[^-\\w])color:\\s*(#[0-9a-fA-F]{6})"));
    const QRegularExpressionMatch m = couleur.match(l->styleSheet());
    if (m.hasMatch())
        return QColor(m.captured(1));
    return std::nullopt;
}

bool montre_la_couleur(const QImage &image, const QRect &zone, const QColor &c)
{
    const QRect r = zone.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) <= 40 && std::abs(p.green() - c.green()) <= 40
                && std::abs(p.blue() - c.blue()) <= 40)
                return true;
        }
    return false;
}

struct Defaut
{
    QString nom;   // the widget at fault
    QString autre; // the widget it overlaps, if any
    QString quoi;
};

// Where a widget paints over what lies under it, in its own coordinates: its
// whole rectangle when it fills a background or is a control, the place of
// its text for a bare label, nothing for a bare container.
QRect peint(const QWidget *w)
{
    const bool fond_feuille = w->styleSheet().contains(QLatin1String("background"))
                              && (qobject_cast<const QFrame *>(w) || qobject_cast<const QAbstractButton *>(w)
                                  || w->testAttribute(Qt::WA_StyledBackground));
    if (w->autoFillBackground() || fond_feuille || qobject_cast<const QAbstractButton *>(w)
        || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSlider *>(w)
        || qobject_cast<const QAbstractScrollArea *>(w))
        return w->rect();
    if (const auto *l = qobject_cast<const QLabel *>(w); l && !l->pixmap().isNull())
        return w->rect();
    return QRect();
}

// The widgets of the window in the order they are painted: a parent before
// its children, the children in their stacking order.
QList<QWidget *> ordre_de_peinture(QWidget *fenetre)
{
    QList<QWidget *> ordre;
    std::function<void(QWidget *)> parcours = [&](QWidget *w) {
        for (QObject *o : w->children())
            if (auto *c = qobject_cast<QWidget *>(o); c && !c->isWindow() && c->isVisible()) {
                ordre.append(c);
                parcours(c);
            }
    };
    parcours(fenetre);
    return ordre;
}

// The part of `w` the window shows, in the window: clipped by its ancestors.
QRect montre(const QWidget *w, const QRect &propre, const QWidget *fenetre)
{
    QRect vu(w->mapTo(fenetre, propre.topLeft()), propre.size());
    vu &= QRect(QPoint(0, 0), fenetre->size());
    for (const QWidget *p = w->parentWidget(); p && p != fenetre; p = p->parentWidget())
        vu &= QRect(p->mapTo(fenetre, QPoint(0, 0)), p->size());
    return vu;
}

// A text the user must read whole: where it is drawn in the window, the widget
// that draws it, and what it says.
struct Texte
{
    QRect place;
    const QWidget *w;
    QString dit;
    QString nom;
};

// The texts drawn on the canvases of the window (QGraphicsView), each at its
// place in the window.
QList<Texte> textes_des_canevas(QWidget *fenetre)
{
    QList<Texte> textes;
    for (QGraphicsView *v : fenetre->findChildren<QGraphicsView *>()) {
        if (v->window() != fenetre || !v->isVisible() || !v->scene())
            continue;
        for (QGraphicsItem *item : v->scene()->items()) {
            QString dit;
            if (auto *t = dynamic_cast<QGraphicsSimpleTextItem *>(item))
                dit = t->text();
            else if (auto *t = dynamic_cast<QGraphicsTextItem *>(item))
                dit = t->toPlainText();
            if (!item->isVisible() || dit.trimmed().isEmpty())
                continue;
            const QRect r = v->mapFromScene(item->sceneBoundingRect()).boundingRect();
            textes.append({QRect(v->viewport()->mapTo(fenetre, r.topLeft()), r.size()), v->viewport(), dit,
                           v->objectName() + QStringLiteral("/\"") + dit.simplified() + QLatin1Char('"')});
        }
    }
    return textes;
}

// Every text of the window cut by its canvas, or covered by a widget painted
// after it: what the user cannot read whole. `independants_` tells the pairs
// that may lie over each other.
QList<Defaut> textes_caches(QWidget *fenetre,
                            const std::function<bool(const QWidget *, const QWidget *)> &independants_)
{
    QList<Defaut> liste;
    QList<Texte> textes;
    for (QWidget *w : fenetre->findChildren<QWidget *>()) {
        if (w->window() != fenetre || !w->isVisible())
            continue;
        const std::optional<QString> t = texte_a_loger(w);
        if (!t)
            continue;
        QRect propre = w->rect();
        if (auto *l = qobject_cast<QLabel *>(w)) {
            const QFontMetrics fm(l->font());
            const QStringList lignes = l->text().split(QLatin1Char('\n'));
            int large = 0;
            for (const QString &ligne : lignes)
                large = std::max(large, fm.horizontalAdvance(ligne));
            const QSize taille(large, fm.height() + int(lignes.size() - 1) * fm.lineSpacing());
            propre = QStyle::alignedRect(l->layoutDirection(), l->alignment(), taille, l->contentsRect());
        }
        textes.append({QRect(w->mapTo(fenetre, propre.topLeft()), propre.size()), w, *t, nom_de(w)});
    }
    for (const Texte &t : textes_des_canevas(fenetre)) {
        const QRect vu = montre(t.w, t.w->rect(), fenetre);
        if (!vu.contains(t.place) && vu.intersects(t.place))
            liste.append({t.nom, QString(), QStringLiteral("cut by its canvas: shows %1x%2 of %3x%4")
                                                .arg((vu & t.place).width()).arg((vu & t.place).height())
                                                .arg(t.place.width()).arg(t.place.height())});
        textes.append(t);
    }

    const QList<QWidget *> ordre = ordre_de_peinture(fenetre);
    for (const Texte &t : std::as_const(textes)) {
        // A floating panel may lie over the window's texts, not over another
        // panel's: a keypad's keys stay in sight beside a refusal.
        if (const QWidget *panneau = panneau_flottant(t.w, fenetre)) {
            const QRect vu = montre(t.w, QRect(t.w->mapFrom(fenetre, t.place.topLeft()), t.place.size()), fenetre);
            for (qsizetype i = ordre.indexOf(const_cast<QWidget *>(panneau)) + 1; i > 0 && i < ordre.size(); ++i) {
                const QWidget *w = ordre.at(i);
                const QWidget *autre = panneau_flottant(w, fenetre);
                if (panneau->isAncestorOf(w) || (autre && autre != w) || peint(w).isEmpty())
                    continue;
                const QRect commun = vu & montre(w, peint(w), fenetre);
                if (commun.width() >= 2 && commun.height() >= 2)
                    liste.append({t.nom, nom_de(w),
                                  QStringLiteral("\"%1\" covered over %2x%3 at %4,%5").arg(t.dit.simplified())
                                      .arg(commun.width()).arg(commun.height()).arg(commun.x()).arg(commun.y())});
            }
            // A floating panel's own texts are checked among themselves below.
            if (!flottant(t.w, fenetre))
                continue;
        }
        const QRect vu = montre(t.w, QRect(t.w->mapFrom(fenetre, t.place.topLeft()), t.place.size()), fenetre);
        if (vu.isEmpty())
            continue;
        for (qsizetype i = ordre.indexOf(const_cast<QWidget *>(t.w)) + 1; i > 0 && i < ordre.size(); ++i) {
            const QWidget *w = ordre.at(i);
            if (t.w->isAncestorOf(w) || independants_(t.w, w))
                continue;
            const QRect r = peint(w);
            if (r.isEmpty())
                continue;
            const QRect commun = vu & montre(w, r, fenetre);
            if (commun.width() < 2 || commun.height() < 2)
                continue;
            liste.append({t.nom, nom_de(w),
                          QStringLiteral("\"%1\" covered over %2x%3 at %4,%5").arg(t.dit.simplified())
                              .arg(commun.width()).arg(commun.height()).arg(commun.x()).arg(commun.y())});
        }
    }
    return liste;
}

// The width of the line a widget's style sheet draws around it: a rule with
// no selector, or one naming the widget or its class; 0 when none.
int largeur_bordure(const QWidget *w)
{
    static const QRegularExpression regle(QStringLiteral("([^{}]*)\\{([^}]*)\\}"));
    static const QRegularExpression bordure(QStringLiteral("(?:^|[;\\s])border:\\s*(\\d+)px"));
    const QString feuille = w->styleSheet();
    QStringList corps;
    if (!feuille.contains(QLatin1Char('{')))
        corps.append(feuille);
    for (auto it = regle.globalMatch(feuille); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString selecteur = m.captured(1).trimmed();
        if (selecteur == QLatin1Char('#') + w->objectName() || w->inherits(selecteur.toLatin1().constData()))
            corps.append(m.captured(2));
    }
    int large = 0;
    for (const QString &c : std::as_const(corps))
        if (const QRegularExpressionMatch m = bordure.match(c); m.hasMatch())
            large = std::max(large, m.captured(1).toInt());
    return large;
}

// Whether a layout of `w`'s parent places it (the window's bands, a grid's
// cells), rather than the window moving it over the rest.
bool dispose(const QWidget *w)
{
    std::function<bool(QLayout *)> contient = [&](QLayout *l) {
        for (int k = 0; l && k < l->count(); ++k) {
            QLayoutItem *item = l->itemAt(k);
            if (item->widget() == w || contient(item->layout()))
                return true;
        }
        return false;
    };
    return w->parentWidget() && contient(w->parentWidget()->layout());
}

// Every widget painted across the border line of a framed panel the window
// lays over the rest (a box of numbers beside the grid): that line must stay
// whole around what the panel holds, neither crossed by a label nor hidden
// by a background.
QList<Defaut> bordures_couvertes(QWidget *fenetre)
{
    QList<Defaut> liste;
    const QList<QWidget *> ordre = ordre_de_peinture(fenetre);
    for (qsizetype i = 0; i < ordre.size(); ++i) {
        const QWidget *panneau = ordre.at(i);
        const int b = largeur_bordure(panneau);
        if (b == 0 || dispose(panneau))
            continue;
        const QRect cadre = montre(panneau, panneau->rect(), fenetre);
        const QRegion ligne = QRegion(cadre).subtracted(QRegion(cadre.adjusted(b, b, -b, -b)));
        for (qsizetype j = i + 1; j < ordre.size(); ++j) {
            const QWidget *w = ordre.at(j);
            if (panneau->isAncestorOf(w) || independants(panneau, w, fenetre))
                continue;
            QRect dessus = peint(w);
            if (dessus.isEmpty() && texte_a_loger(w))
                dessus = w->contentsRect();
            if (dessus.isEmpty())
                continue;
            const QRect commun = ligne.intersected(montre(w, dessus, fenetre)).boundingRect();
            if (!commun.isEmpty())
                liste.append({nom_de(w), nom_de(panneau),
                              QStringLiteral("over the border of the panel at %1,%2").arg(commun.x()).arg(commun.y())});
        }
    }
    return liste;
}

// Where a canvas text puts ink, in the scene: each of its lines from its
// first to its last drawn pixel, leading blanks left out.
QRectF encre(const QGraphicsSimpleTextItem *t)
{
    const QFontMetricsF fm(t->font());
    QRectF r;
    const QStringList lignes = t->text().split(QLatin1Char('\n'));
    for (int i = 0; i < lignes.size(); ++i)
        if (!lignes.at(i).trimmed().isEmpty())
            r |= fm.tightBoundingRect(lignes.at(i)).translated(0, fm.ascent() + i * fm.lineSpacing());
    return t->sceneTransform().mapRect(r);
}

// Where a stroke drawn on a canvas meets `zone` (in the scene), if it does:
// lines and curves followed pixel by pixel, their pen's half width around
// them; arrowheads and other polygons filled.
std::optional<QPointF> trait_dans(const QGraphicsItem *trait, const QRectF &zone)
{
    QPainterPath chemin;
    double demi = 0.5;
    if (const auto *l = dynamic_cast<const QGraphicsLineItem *>(trait)) {
        if (l->pen().color().alpha() == 0)
            return std::nullopt;
        chemin.moveTo(l->line().p1());
        chemin.lineTo(l->line().p2());
        demi = l->pen().widthF() / 2;
    } else if (const auto *c = dynamic_cast<const QGraphicsPathItem *>(trait)) {
        if (c->pen().color().alpha() == 0)
            return std::nullopt;
        chemin = c->path();
        demi = c->pen().widthF() / 2;
    } else if (const auto *g = dynamic_cast<const QGraphicsPolygonItem *>(trait)) {
        const QPolygonF forme = trait->sceneTransform().map(g->polygon());
        if (!forme.intersects(QPolygonF(zone)))
            return std::nullopt;
        return forme.boundingRect().intersected(zone).center();
    } else {
        return std::nullopt;
    }
    const QRectF large = zone.adjusted(-demi, -demi, demi, demi);
    const int pas = std::max(2, int(chemin.length()));
    for (int k = 0; k <= pas; ++k) {
        const QPointF p = trait->sceneTransform().map(chemin.pointAtPercent(double(k) / pas));
        if (large.contains(p))
            return p;
    }
    return std::nullopt;
}

// Every line, curve or arrowhead drawn on a canvas across the ink of one of
// its texts: the user reads that text through the stroke, as through a
// widget lying over it.
QList<Defaut> traits_sur_textes(QWidget *fenetre)
{
    QList<Defaut> liste;
    for (QGraphicsView *v : fenetre->findChildren<QGraphicsView *>()) {
        if (v->window() != fenetre || !v->isVisible() || !v->scene())
            continue;
        const QList<QGraphicsItem *> items = v->scene()->items();
        for (QGraphicsItem *i : items) {
            const auto *t = dynamic_cast<QGraphicsSimpleTextItem *>(i);
            if (!t || !t->isVisible() || t->text().trimmed().isEmpty())
                continue;
            const QRectF ink = encre(t).adjusted(1, 1, -1, -1);
            for (QGraphicsItem *trait : items) {
                if (!trait->isVisible())
                    continue;
                const std::optional<QPointF> croise = trait_dans(trait, ink);
                if (!croise)
                    continue;
                const QPoint o = v->viewport()->mapTo(fenetre, v->mapFromScene(*croise));
                const QString nom_trait = trait->data(0).toString();
                liste.append({v->objectName() + QStringLiteral("/\"") + t->text().simplified() + QLatin1Char('"'),
                              v->objectName() + QLatin1Char('/') + (nom_trait.isEmpty() ? QStringLiteral("trait") : nom_trait),
                              QStringLiteral("\"%1\" crossed by a drawn line at %2,%3").arg(t->text().simplified())
                                  .arg(o.x()).arg(o.y())});
            }
        }
    }
    return liste;
}

// Every fault of one window in one state.
QList<Defaut> defauts(QWidget *fenetre, const QImage &image)
{
    QList<Defaut> liste;
    const QRect ecran(QPoint(0, 0), fenetre->size());
    struct Feuille
    {
        QWidget *w;
        QRect vu; // in the window, clipped by its ancestors
    };
    QList<Feuille> feuilles;
    for (QWidget *w : fenetre->findChildren<QWidget *>()) {
        if (w->window() != fenetre || !w->isVisible() || w->width() <= 1 || w->height() <= 1)
            continue;
        if (!visible_pour_l_utilisateur(w))
            continue;
        // Inside a list, a text field or a scroll bar: its parent is the leaf.
        bool interieur = false;
        for (QWidget *p = w->parentWidget(); p && p != fenetre; p = p->parentWidget())
            interieur |= qobject_cast<QAbstractScrollArea *>(p) || qobject_cast<QLineEdit *>(p)
                         || qobject_cast<QAbstractButton *>(p) || qobject_cast<QAbstractSlider *>(p);
        if (interieur)
            continue;
        // A label is where its text is drawn, not its whole cell; a text
        // that wraps, on the lines it wraps to.
        QRect propre = w->rect();
        if (auto *l = qobject_cast<QLabel *>(w); l && l->pixmap().isNull() && l->wordWrap()) {
            propre = QFontMetrics(l->font()).boundingRect(l->contentsRect(), int(l->alignment()) | Qt::TextWordWrap, l->text());
        } else if (l && l->pixmap().isNull()) {
            const QFontMetrics fm(l->font());
            const QStringList lignes = l->text().split(QLatin1Char('\n'));
            int large = 0;
            for (const QString &t : lignes)
                large = std::max(large, fm.horizontalAdvance(t));
            const QSize taille(large, fm.height() + int(lignes.size() - 1) * fm.lineSpacing());
            propre = QStyle::alignedRect(l->layoutDirection(), l->alignment(), taille, l->contentsRect());
        }
        const QRect entier(w->mapTo(fenetre, propre.topLeft()), propre.size());
        QRect vu = entier.intersected(ecran);
        for (QWidget *p = w->parentWidget(); p && p != fenetre; p = p->parentWidget())
            vu = vu.intersected(QRect(p->mapTo(fenetre, QPoint(0, 0)), p->size()));
        if (vu.isEmpty())
            continue;
        feuilles.append({w, vu});
        if (vu != entier && !defilant(w, fenetre))
            liste.append({nom_de(w), QString(),
                          QStringLiteral("cut by the window or its frame: shows %1x%2 of %3x%4")
                              .arg(vu.width()).arg(vu.height()).arg(entier.width()).arg(entier.height())});

        const std::optional<QString> texte = texte_a_loger(w);
        if (!texte)
            continue;
        const QFontMetrics fm(w->font());
        const QStringList lignes = texte->split(QLatin1Char('\n'));
        int large = 0;
        for (const QString &l : lignes)
            large = std::max(large, fm.horizontalAdvance(l));
        const int haut = fm.height() + int(lignes.size() - 1) * fm.lineSpacing();
        QRect place = w->rect();
        if (auto *l = qobject_cast<QLabel *>(w))
            place = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (large > place.width())
            liste.append({nom_de(w), QString(),
                          QStringLiteral("\"%1\" needs %2 pixels across, has %3").arg(*texte).arg(large).arg(place.width())});
        if (haut > place.height())
            liste.append({nom_de(w), QString(),
                          QStringLiteral("\"%1\" needs %2 pixels down, has %3").arg(*texte).arg(haut).arg(place.height())});
        // A button's text lies inside its border and padding: the height the
        // style asks for around it.
        if ((qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w)) && haut <= place.height()
            && hauteur_bouton(w, QSize(large, haut)) > w->height())
            liste.append({nom_de(w), QString(),
                          QStringLiteral("\"%1\" needs a button %2 pixels high, has %3").arg(*texte)
                              .arg(hauteur_bouton(w, QSize(large, haut))).arg(w->height())});
    }

    for (int i = 0; i < feuilles.size(); ++i) {
        const Feuille &a = feuilles.at(i);
        for (int j = i + 1; j < feuilles.size(); ++j) {
            const Feuille &b = feuilles.at(j);
            const QRect commun = a.vu.intersected(b.vu);
            if (commun.width() < 2 || commun.height() < 2 || independants(a.w, b.w, fenetre) || a.w->isAncestorOf(b.w)
                || b.w->isAncestorOf(a.w))
                continue;
            liste.append({nom_de(a.w), nom_de(b.w),
                          QStringLiteral("overlap of %1x%2 at %3,%4").arg(commun.width()).arg(commun.height())
                              .arg(commun.x()).arg(commun.y())});
        }
    }

    // A text under any widget painted after it, or cut by its canvas; a pair
    // already told as an overlap is not told twice.
    for (const Defaut &d : textes_caches(fenetre, [fenetre](const QWidget *a, const QWidget *b) {
             return independants(a, b, fenetre);
         }))
        if (std::none_of(liste.begin(), liste.end(), [&](const Defaut &e) {
                return !d.autre.isEmpty() && ((e.nom == d.nom && e.autre == d.autre) || (e.nom == d.autre && e.autre == d.nom));
            }))
            liste.append(d);

    // The colour asked for shows, where nothing floats over the label.
    QList<QRect> dessus;
    for (QWidget *w : fenetre->findChildren<QWidget *>())
        if (w->window() == fenetre && w->isVisible() && panneau_flottant(w, fenetre) == w)
            dessus.append(QRect(w->mapTo(fenetre, QPoint(0, 0)), w->size()));
    for (const Feuille &f : std::as_const(feuilles)) {
        auto *l = qobject_cast<QLabel *>(f.w);
        if (!l || l->text().trimmed().isEmpty() || flottant(l, fenetre))
            continue;
        if (std::any_of(dessus.begin(), dessus.end(), [&](const QRect &r) { return r.intersects(f.vu); }))
            continue;
        const std::optional<QColor> c = couleur_voulue(l);
        if (c && c->isValid() && !montre_la_couleur(image, f.vu, *c))
            liste.append({nom_de(l), QString(),
                          QStringLiteral("\"%1\" asked in %2, not seen").arg(l->text(), c->name())});
    }
    return liste;
}

// The menu bar buttons of the competition's windows share one font on a
// screen; the main menu, the definitions and the bank have their own.
QList<Defaut> menus_hors_taille(QWidget *fenetre)
{
    const auto *ecran = qobject_cast<const Ecran *>(fenetre);
    if (!ecran || qobject_cast<const Gestion *>(fenetre) || qobject_cast<const Definitions *>(fenetre)
        || qobject_cast<const Tableur *>(fenetre))
        return {};
    QList<Defaut> liste;
    const QFont attendue = ecran->police_menus();
    for (const QToolButton *b : fenetre->findChildren<QToolButton *>()) {
        const QWidget *barre = b->parentWidget();
        if (!b->isVisible() || !barre
            || (barre->objectName() != QLatin1String("barre_menus") && barre->objectName() != QLatin1String("frame_menu")))
            continue;
        if (b->font().pointSizeF() != attendue.pointSizeF() || b->font().family() != attendue.family())
            liste.append({nom_de(b), QString(), QStringLiteral("menu in %1 %2, the other windows' menus in %3 %4")
                                                    .arg(b->font().family()).arg(b->font().pointSizeF())
                                                    .arg(attendue.family()).arg(attendue.pointSizeF())});
    }
    return liste;
}

// A window whose content needs more room than the screen gives: its layout
// then squeezes or pushes widgets off the screen.
QList<Defaut> trop_grande(const QWidget *fenetre, const QSize &ecran)
{
    const QSize besoin = fenetre->layout() ? fenetre->layout()->totalMinimumSize() : fenetre->minimumSize();
    if (besoin.width() <= ecran.width() && besoin.height() <= ecran.height())
        return {};
    return {{nom_de(fenetre), QString(),
             QStringLiteral("content needs %1x%2 on a screen of %3x%4").arg(besoin.width()).arg(besoin.height())
                 .arg(ecran.width()).arg(ecran.height())}};
}

bool connu(const QString &etat, const Defaut &d)
{
    for (const DefautConnu &k : DEFAUTS_CONNUS) {
        if (QLatin1String(k.nom).isEmpty())
            continue;
        const QString e = QLatin1String(k.etat);
        if (!(e.endsWith(QLatin1Char('*')) ? etat.startsWith(e.chopped(1)) : etat == e)
            || (!QLatin1String(k.ecran).isEmpty() && ecran_courant() != QLatin1String(k.ecran)))
            continue;
        if (d.nom == QLatin1String(k.nom) || d.autre == QLatin1String(k.nom))
            return true;
    }
    return false;
}

// The pointer comes onto `w` (`entre`) or leaves it.
void survole(QWidget *w, bool entre = true)
{
    QEvent e(entre ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

class ControleEcrans : public EcranTemporaire
{
protected:
    // The main menu, its club identity opened by a click on the banner.
    static Gestion *identite_du_club_ouverte()
    {
        auto *menu = new Gestion();
        menu->commandement();
        laisse_passer();
        clic(menu->findChild<QLabel *>(QStringLiteral("banniere")));
        return menu;
    }

    void SetUp() override
    {
        const QString attendue = ecran_demande();
        if (attendue.isEmpty())
            GTEST_SKIP() << "lancé par ctest sur ses écrans seulement";
        ASSERT_EQ(ecran_courant(), attendue);
        EcranTemporaire::SetUp();
        Hasard::graine(3);
        // The draws of a result (bag, lanes) too, so a state looks the same at every run.
        Hasard::scripteFort([tirages = std::make_shared<std::mt19937>(3)](int n) { return int((*tirages)() % unsigned(n)); });
        P = paths().concours(QStringLiteral("CLASSIQUE"), 1);
        QDir().mkpath(P);
        QStringList dates(15, QStringLiteral(". . /. . /. . . ."));
        dates[0] = QStringLiteral("02/09/2024");
        creneaux::enregistre_list_valeur(QStringLiteral("CLASSIQUE"), creneaux::LIST_DATES, dates);
        ecritFichier(QStringLiteral("Donnees_ruvorUZ/nom_logo.txt"), "Pétanque Club de la Vallée\n");
        Ouvreur::installeEnregistreur([](const QString &) {});
        Confirmation::installeReponse([](const QString &) { return true; });
    }
    void TearDown() override
    {
        if (P.isEmpty())
            return;
        ferme_les_ecrans();
        Hasard::scripteFort(nullptr);
        Confirmation::installeReponse(nullptr);
        Ouvreur::installeEnregistreur(nullptr);
        EcranTemporaire::TearDown();
    }

    // Looks at `fenetre` in the state named `etat`.
    static void controle(QWidget *fenetre, const QString &etat)
    {
        ASSERT_NE(fenetre, nullptr) << qPrintable(etat);
        laisse_passer();
        const QImage image = fenetre->grab().toImage();
        if (const QString dossier = qEnvironmentVariable("CARREAU_ECRANS"); !dossier.isEmpty()) {
            const QString d = QDir(dossier).filePath(ecran_courant());
            QDir().mkpath(d);
            EXPECT_TRUE(image.save(QDir(d).filePath(etat + QStringLiteral(".png"))));
        }
        const QRect zone(QPoint(0, 0), QGuiApplication::primaryScreen()->geometry().size());
        QList<Defaut> liste = defauts(fenetre, image);
        if (!zone.contains(fenetre->geometry()))
            liste.append({nom_de(fenetre), QString(), QStringLiteral("window of %1x%2 beyond the screen")
                                                          .arg(fenetre->width()).arg(fenetre->height())});
        liste.append(trop_grande(fenetre, zone.size()));
        liste.append(traits_sur_textes(fenetre));
        liste.append(bordures_couvertes(fenetre));
        liste.append(menus_hors_taille(fenetre));
        for (const Defaut &d : std::as_const(liste))
            if (!connu(etat, d))
                ADD_FAILURE() << qPrintable(etat) << ": " << qPrintable(d.nom)
                              << (d.autre.isEmpty() ? "" : " / ") << qPrintable(d.autre) << ": " << qPrintable(d.quoi);
        // A listed fault of exactly this state that is no longer seen is
        // fixed: its entry goes.
        for (const DefautConnu &k : DEFAUTS_CONNUS) {
            if (etat != QLatin1String(k.etat)
                || (!QLatin1String(k.ecran).isEmpty() && ecran_courant() != QLatin1String(k.ecran)))
                continue;
            const bool vu = std::any_of(liste.begin(), liste.end(), [&](const Defaut &d) {
                return d.nom == QLatin1String(k.nom) || d.autre == QLatin1String(k.nom);
            });
            if (!vu)
                ADD_FAILURE() << qPrintable(etat) << ": " << k.nom << " is listed as a known fault but is fixed";
        }
    }

    // Looks at `fenetre` while `action` stands on a transient message that
    // says `texte`; whether it was seen.
    static bool controle_pendant(QWidget *fenetre, const QString &texte, const QString &etat,
                                 const std::function<void()> &action,
                                 const std::function<void(QLabel *)> &aussi = nullptr)
    {
        bool vu = false;
        QTimer::singleShot(0, fenetre, [&] {
            for (QLabel *l : fenetre->findChildren<QLabel *>(QStringLiteral("message_transitoire")))
                if (!vu && l->isVisible() && l->text().contains(texte)) {
                    vu = true;
                    controle(fenetre, etat);
                    if (aussi)
                        aussi(l);
                }
        });
        action();
        return vu;
    }

    // The points window of a competition of `genre` of `nb` teams, in a
    // folder of its own: nothing read from another.
    Parties_a_points *fenetre_points(const QString &genre, int nb = 13)
    {
        QDir(P).removeRecursively();
        QDir().mkpath(P);
        const concours_points::Tirage t = concours_points::tire(P, genre, nb);
        auto *f = new Parties_a_points(QString(), QString(), P, t.tot, t.titres);
        f->commandement();
        return f;
    }

    // A knock-out after one round to points, of 16 teams, while another
    // competition is drawn (the window shows its direct access box): « > »
    // to its first knock-out round.
    Parties_a_points *knock_out_avec_acces_direct()
    {
        concours_test::enregistre(P, {concours_test::genre::SANS_poule, 8, 1, {}});
        const QString E = paths().concours(QStringLiteral("CLASSIQUE"), 2);
        concours_elimination::continue_en_elimination(E, {16, 1, {{16, {}}}});
        auto *g = new Gestion();
        g->suite_GO_pour_suite_concours(2);
        auto *f = ecran<Parties_a_points>();
        if (!f || !f->findChild<QFrame *>(QStringLiteral("tableau_des_concours_existants")))
            return nullptr;
        while (f->num_tour_courant() > 0)
            clic(f->findChild<QPushButton *>(QStringLiteral("button_amont")));
        clic(f->findChild<QPushButton *>(QStringLiteral("button_aval")));
        return f->num_tour_courant() == *f->etat().tour_max_elimination() ? f : nullptr;
    }

    // Equal card totals keyed on the game of row 2: whether the refusal shows.
    static bool totaux_egaux(Parties_a_points *f)
    {
        f->clic_case(2, 2);
        for (const char *touche : {"9", "0", "0", "VALIDER", "9", "0", "0", "VALIDER"})
            f->action_bn_scorescope(QString::fromLatin1(touche));
        laisse_passer();
        const auto *refus = f->findChild<QWidget *>(QStringLiteral("message_erreur"));
        return refus && refus->isVisible();
    }

    static void tape(QWidget *fenetre, const QStringList &noms)
    {
        auto *wn = fenetre->findChild<QLineEdit *>(QStringLiteral("WN"));
        ASSERT_NE(wn, nullptr);
        for (const QString &n : noms) {
            QTest::keyClicks(wn, n);
            QTest::keyClick(wn, Qt::Key_Return);
        }
        laisse_passer();
    }
    // The registrations of a simple mêlée with 37 players typed in, some
    // marked women ("*") or pointers (":").
    Inscriptions *melee_simple()
    {
        prepare_concours(P, {.composition = definitions_concours::MELEES, .deroulement = definitions_concours::NEANT});
        auto *ins = new Inscriptions(QString(), P);
        ins->commandement();
        QStringList noms;
        for (int i = 1; i <= 37; ++i)
            noms.append((i % 5 == 0 ? "*" : i % 7 == 0 ? ":" : "") + QStringLiteral("joueur%1").arg(i, 2, 10, QChar('0')));
        tape(ins, noms);
        return ins;
    }
    static void ferme(QWidget *w)
    {
        delete w;
        laisse_passer();
    }

    QString P;
};

} // namespace

TEST_F(ControleEcrans, mainMenuAndDefinitions)
{
    auto *menu = new Gestion();
    menu->commandement();
    controle(menu, QStringLiteral("menu"));
    ferme(menu);
    auto *definitions = new Definitions(QString(), QString(), P);
    definitions->commandement();
    controle(definitions, QStringLiteral("definitions"));
}

TEST_F(ControleEcrans, registrationsOfChosenTeams)
{
    prepare_concours(P, {.tete_de_serie = QStringLiteral("oui")});
    QList<QStringList> lignes;
    for (int i = 1; i <= 30; ++i)
        lignes.append(ligne_test(i, {QStringLiteral("NOM%1").arg(i), QStringLiteral("AUTRE%1").arg(i),
                                     QStringLiteral("TROISIEME%1").arg(i)}));
    stocke_lignes(P, lignes);
    auto *inscriptions = new Inscriptions(QString(), P);
    inscriptions->commandement();
    controle(inscriptions, QStringLiteral("inscriptions_choisies"));
    ferme(inscriptions);
    auto *consultation = new Inscriptions(QString(), P, mode_etape::CONSULTATION);
    consultation->commandement_consultation();
    controle(consultation, QStringLiteral("inscriptions_consultation"));
}

// The code reader reading the card of two namesakes: the choice between them
// under the reader's panel, each player's line whole.
TEST_F(ControleEcrans, registrationReaderNamesakes)
{
    prepare_concours(P, {.composition = QStringLiteral("Mêlées"), .formation = QStringLiteral("Triplettes")});
    banque_adherents banque{
        joueur_banque({"DUPONT", "JEAN", "01/01/1960", "M", "", "PÉTANQUE DES GRANDS PLATANES DE LA VALLÉE", "13000001",
                       "013", "0001", "2099"}),
        joueur_banque({"DUPONT", "JEAN", "02/02/1985", "M", "", "BOULE D'OR", "13000002", "013", "0002", "2099"})};
    enregistre_bk_locale(banque);
    enregistre_dico_nom_prenom__lineIns_bk_locale(banque);
    lineAdherent federal = banque.first();
    federal.etend(25);
    enregistre_dicoLicence_lineGC(dicoLicence_lineGC({federal}));
    auto *ins = new Inscriptions(QString(), P);
    ins->commandement();
    declenche(ins, QStringLiteral("action_utilisation_lecteur"));
    auto *tampon = ins->findChild<QLineEdit *>(QStringLiteral("Text_buffer_lecteur"));
    ASSERT_NE(tampon, nullptr);
    tampon->setText(QStringLiteral("DUPONT JEAN"));
    QTest::keyClick(tampon, Qt::Key_Return);
    controle(ins, QStringLiteral("inscriptions_lecteur_homonymes"));
    QWidget *choix = ins->findChild<QWidget *>(QStringLiteral("choix_homonymes"));
    ASSERT_TRUE(choix && choix->isVisible());
    const QRect dans_fenetre(choix->mapTo(ins, QPoint(0, 0)), choix->size());
    EXPECT_TRUE(ins->rect().contains(dans_fenetre));
    for (const char *nom : {"choix_homonyme_0", "choix_homonyme_1", "choix_homonyme_aucun"}) {
        auto *bouton = ins->findChild<QPushButton *>(QString::fromLatin1(nom));
        ASSERT_NE(bouton, nullptr) << nom;
        EXPECT_GE(bouton->width(), bouton->sizeHint().width()) << nom;
    }
}

// Late teams of a drawn competition to points: the registrations in their
// "après coup" mode, over the games already drawn.
TEST_F(ControleEcrans, registrationsAfterTheDraw)
{
    const concours_points::Tirage t = concours_points::tire(P, concours_points::X_POINTS, 7);
    stocke_lignes(P, concours_points::equipes(7));
    auto *f = new Parties_a_points(QString(), QString(), P, t.tot, t.titres);
    f->commandement();
    declenche(f, QStringLiteral("action_retardataires"));
    controle(ecran<Inscriptions>(), QStringLiteral("inscriptions_apres_coup"));
}

// A mêlée typed in: the sizing panel, a size chosen, the forcing table,
// then the formation window and its consultation.
TEST_F(ControleEcrans, registrationsOfAMeleeAndItsFormation)
{
    Inscriptions *ins = melee_simple();
    controle(ins, QStringLiteral("inscriptions_melee"));
    // The pointer on a proposal: the prompt over the top of the balancing box.
    survole(ins->findChild<QLabel *>(QStringLiteral("case_melee_3_1")));
    controle(ins, QStringLiteral("inscriptions_melee_survol"));
    survole(ins->findChild<QLabel *>(QStringLiteral("case_melee_3_1")), false);
    clic(ins->findChild<QLabel *>(QStringLiteral("case_melee_3_1")));
    controle(ins, QStringLiteral("inscriptions_melee_taille"));
    declenche(ins, QStringLiteral("action_forcage_oui"));
    ASSERT_NE(ins->table_forcage(), nullptr);
    for (int r = 0; r < 3; ++r)
        clic(ins->findChild<QLabel *>(QStringLiteral("case_%1_1").arg(r)));
    controle(ins, QStringLiteral("inscriptions_melee_forcage"));
    clic(ins->findChild<QPushButton *>(QStringLiteral("Button_valide_forcage")));
    auto *f = ecran<Formations_affichee>();
    controle(f, QStringLiteral("formation_melee"));
    ferme_les_ecrans();

    ArgumentsFormation a;
    a.path_concours = P;
    a.mode = QStringLiteral("consultation");
    auto *consultation = new Formations_affichee(a);
    consultation->commandement_consultation();
    controle(consultation, QStringLiteral("formation_consultation"));
}

TEST_F(ControleEcrans, registrationsOfARotatingMelee)
{
    prepare_concours(P, {.composition = QStringLiteral("Mêlées"), .deroulement = QStringLiteral("Mêlées tournantes")});
    auto *ins = new Inscriptions(QString(), P);
    ins->commandement();
    QStringList noms;
    for (int i = 1; i <= 26; ++i)
        noms.append((i % 4 == 0 ? "*" : "") + QStringLiteral("joueur%1").arg(i, 2, 10, QChar('0')));
    tape(ins, noms);
    controle(ins, QStringLiteral("inscriptions_melee_tournante"));
}

TEST_F(ControleEcrans, structureChooser)
{
    prepare_concours(P);
    auto *graphique = new Graphique(QString(), QString(), P, {}, {}, 37);
    graphique->commandement();
    graphique->montre_cas(8);
    controle(graphique, QStringLiteral("structure"));
}

TEST_F(ControleEcrans, gamesOfEachFamily)
{
    const QList<std::pair<concours_test::genre, QString>> familles{
        {concours_test::genre::SANS_poule, QStringLiteral("parties_sans_poule")},
        {concours_test::genre::AVEC_poules, QStringLiteral("parties_poules")},
        {concours_test::genre::RATTRAPAGE, QStringLiteral("parties_rattrapage")}};
    for (const auto &[g, etat] : familles) {
        const tirage_des_parties c = concours_test::enregistre(P, {g, 32, 1, {}});
        auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
        parties->commandement();
        controle(parties, etat);
        parties->construit_frame_recherche_nom();
        controle(parties, etat + QStringLiteral("_recherche"));
        ferme(parties);
    }
}

// The points window of each kind, with its keypad and the cancel dialog of
// the first game, and the knock-out rounds after the continuation.
TEST_F(ControleEcrans, pointsWindowOfEachKind)
{
    const QList<std::pair<QString, QString>> genres{{concours_points::X_POINTS, QStringLiteral("points_x_points")},
                                                    {concours_points::MARATHON, QStringLiteral("points_marathon")},
                                                    {concours_points::CARTES, QStringLiteral("points_cartes")},
                                                    {concours_points::MT, QStringLiteral("points_melee_tournante")}};
    for (const auto &[genre, etat] : genres) {
        SCOPED_TRACE(qPrintable(etat));
        Parties_a_points *f = fenetre_points(genre);
        controle(f, etat);
        if (genre == concours_points::X_POINTS) {
            f->recherche()->construit_frame_recherche_nom();
            controle(f, etat + QStringLiteral("_recherche"));
            f->recherche()->ferme();
            f->clic_case(1, 2);
            controle(f, etat + QStringLiteral("_clavier"));
            f->action_touche_scorescope(7);
            f->Double_Button_case(1, 2);
            ASSERT_NE(f->bdial_annule_resultat(), nullptr);
            controle(f, etat + QStringLiteral("_annulation"));
            f->destroy_bdial_annule_resultat();
            // The note of the menu button at the right end of the bar.
            survole(f->findChild<QToolButton *>(QStringLiteral("menu_Suite_elimination")));
            controle(f, etat + QStringLiteral("_note"));
        } else if (genre == concours_points::CARTES) {
            f->clic_case(2, 2);
            controle(f, etat + QStringLiteral("_clavier"));
            f->eteint_scorescope();
            // Numbered lanes: the bye's lane "--------" in its narrow column.
            f->command_jeu_numerotes(QStringLiteral("OUI"));
            controle(f, etat + QStringLiteral("_jeux"));
        }
        ferme(f);
    }
    const QString E = paths().concours(QStringLiteral("CLASSIQUE"), 2);
    concours_points::tire_avec_elimination(E, 12, 3);
    mode_etape::enregistre_etape_Parties_a_points(E, {4, 1, 1});
    auto *g = new Gestion();
    g->suite_GO_pour_suite_concours(2);
    auto *f = ecran<Parties_a_points>();
    ASSERT_NE(f, nullptr);
    for (int k = 0; k < 3; ++k)
        clic(f->findChild<QPushButton *>(QStringLiteral("button_aval")));
    controle(f, QStringLiteral("points_elimination"));
}

TEST_F(ControleEcrans, rankingWindows)
{
    const QList<std::pair<QString, QString>> genres{{concours_points::X_POINTS, QStringLiteral("classement_x_points")},
                                                    {concours_points::MARATHON, QStringLiteral("classement_marathon")},
                                                    {concours_points::CARTES, QStringLiteral("classement_cartes")}};
    for (const auto &[genre, etat] : genres) {
        SCOPED_TRACE(qPrintable(etat));
        const ligne_datac A = concours_classement::joue(P, genre, 20, 3);
        Tableau *t = ouvre_tableau_classement(nullptr, P, 1, {A}, 3);
        ASSERT_NE(t, nullptr);
        // The hover strip of the last row shown, whose values are negative.
        t->Enter_case(t->grille()->nb_rangees() - 1, 1);
        controle(t, etat);
        ferme(t);
    }
    const ligne_datac A = concours_classement::joue(P, concours_points::X_POINTS, 24, 2);
    Tableau *t = ouvre_tableau_classement(nullptr, P, 1, {A}, 2, true);
    ASSERT_NE(t, nullptr);
    t->Enter_case(7, 0);
    t->Button_case(7, 0);
    controle(t, QStringLiteral("classement_elimination"));
    ferme(t);

    const ligne_datac M = concours_classement::joue(P, concours_points::MT, 20, 2);
    concours_classement::inscrit_joueurs_MT(P, M);
    Resultats *r = ouvre_resultats_joueurs(nullptr, P, 1, M, 2, 13, 6, QStringLiteral("PARTIES EN X POINTS ATTEINTS"));
    controle(r, QStringLiteral("classement_melee_tournante"));
    ASSERT_EQ(r->list_resultats_definitifs().size(), 81);
    EXPECT_EQ(r->grille()->nb_rangees(), 15) << "fifteen rows on every screen";
    EXPECT_TRUE(r->grille()->barre()->isVisible());
}

TEST_F(ControleEcrans, bank)
{
    auto *banque = new Tableur(QString());
    banque->commandement();
    controle(banque, QStringLiteral("banque"));
    // A refused value says why under its cell.
    tape(banque, {QStringLiteral("DUPONT"), QStringLiteral("LEA"), QString(), QStringLiteral("X")});
    ASSERT_NE(banque->findChild<QLabel *>(QStringLiteral("refus_cellule")), nullptr);
    controle(banque, QStringLiteral("banque_refus"));
    banque->abandonne_saisie();
    declenche(banque, QStringLiteral("action_clubauto_Aide"));
    controle(banque, QStringLiteral("banque_aide"));
    banque->allume_frame_recherche_nom();
    controle(banque, QStringLiteral("banque_recherche"));
    banque->raz_recherche_nom();
    declenche(banque, QStringLiteral("action_incompatibles"));
    controle(banque, QStringLiteral("banque_incompatibles"));
}

namespace {

class ProgrammeFederationControle : public ProgrammeFederation
{
public:
    bool est_installe() const override { return true; }
    void extract_base_lic() override {}
};

} // namespace

// The bank's entry and messages: a card year refused (its example this
// year), a cell a click leaves closed, the workbook saved and restored, the
// import opened without a connection and its report of licences found twice.
TEST_F(ControleEcrans, bankEntryAndMessages)
{
    ValueFile::write(identite_club::chemin_identite(), QCborArray{"PETANQUE CLUB DE LA VALLEE", "084", "0042"});
    ecritFichier(QStringLiteral("Gestion_Concours/Base.club"), "0840042/PETANQUE CLUB DE LA VALLEE\r\n");
    const QByteArray annee = QByteArray::number(QDate::currentDate().year());
    QByteArray csv = "LICENCE,NOM,PRENOM,NAISSANCE,SEXE,CAT,COMITE,CLUB,NOMCLUB,NAT,ANNEE\r\n";
    for (int i = 1; i <= 3; ++i)
        for (const char *prenom : {"Paul", "Marc"})
            csv += "0840000" + QByteArray::number(i) + ",MARTIN," + prenom + ",01/02/1980,M,SEN,084,0042,PC,FRA," + annee + "\r\n";
    ASSERT_TRUE(ecrit_archive_zip(chemin_BaseFFPJP_zip(), {{"BaseFFPJP.csv", csv}}));

    auto *banque = new Tableur(QString());
    banque->utilise_federation(std::make_unique<ProgrammeFederationControle>(), [] { return false; });
    banque->commandement();
    tape(banque, {QStringLiteral("DUPONT"), QStringLiteral("LEA"), QString(), QStringLiteral("F"), QStringLiteral("T"),
                  QString(), QString(), QString(), QStringLiteral("20X5")});
    ASSERT_NE(banque->findChild<QLabel *>(QStringLiteral("refus_cellule")), nullptr);
    controle(banque, QStringLiteral("banque_refus_annee"));
    banque->abandonne_saisie();
    tape(banque, {QStringLiteral("DUPONT"), QStringLiteral("LEA"), QString(), QStringLiteral("F"), QStringLiteral("T"),
                  QString(), QString(), QString(), QString()});
    ASSERT_EQ(banque->list_inscrits().size(), 1);
    banque->Button_1_case_adherent(0, champ_adherent::Num_comite);
    ASSERT_NE(banque->findChild<QLabel *>(QStringLiteral("indication_cellule")), nullptr);
    controle(banque, QStringLiteral("banque_case_fermee"));
    banque->fermer_toutes_frames_modif();
    // A licence refused in a stored line's cell says what is taken.
    banque->Button_1_case_adherent(0, champ_adherent::Licence);
    banque->WModif_banque()->setText(QStringLiteral("12"));
    QTest::keyClick(banque->WModif_banque(), Qt::Key_Return);
    ASSERT_NE(banque->findChild<QLabel *>(QStringLiteral("refus_cellule")), nullptr);
    controle(banque, QStringLiteral("banque_refus_licence"));
    banque->abandonne_modif();
    // A role cell opened, its value chosen for the key typed to replace.
    banque->Button_1_case_adherent(0, champ_adherent::TouP);
    controle(banque, QStringLiteral("banque_case_ouverte"));
    banque->abandonne_modif();

    // The workbook's messages, seen while they are on screen.
    for (const auto &[action, message, etat] :
         {std::tuple{"action_excel_OK", "confirmation_classeur", "banque_classeur"},
          std::tuple{"action_recup_excel", "confirmation_recuperation", "banque_recuperation"}}) {
        bool vu = false;
        QTimer::singleShot(0, banque, [&, message = message, etat = etat] {
            if (auto *l = banque->findChild<QLabel *>(QString::fromLatin1(message)); l && l->isVisible()) {
                vu = true;
                controle(banque, QString::fromLatin1(etat));
            }
        });
        declenche(banque, QString::fromLatin1(action));
        EXPECT_TRUE(vu) << etat;
    }

    // Without a connection, from the files already there: the note over
    // the import's panel, then the report.
    declenche(banque, QStringLiteral("action_recup_premiere"));
    ASSERT_NE(banque->tableau_recup_donnees(), nullptr);
    controle(banque, QStringLiteral("banque_sans_connexion"));
    QTest::mouseClick(banque->tableau_recup_donnees()->bouton_ok(), Qt::LeftButton);
    laisse_passer();
    controle(banque, QStringLiteral("banque_licences_en_double"));

    // The federation's archive gone: the refusal naming it, seen while it
    // stands.
    ASSERT_TRUE(QFile::remove(chemin_BaseFFPJP_zip()));
    banque->utilise_federation(programme_federation(), [] { return true; });
    EXPECT_TRUE(controle_pendant(banque, QStringLiteral("BaseFFPJP.Zip"), QStringLiteral("banque_gestion_concours_absent"),
                                 [banque] { declenche(banque, QStringLiteral("action_recup_premiere")); }));
}

// The structure chooser in each of its modes: family 1, a pool case and a
// rattrapage case of family 2, a case taken with a cadrage, the late-entry
// mode over a pool draw; and GO TIRAGE pressed with no case taken, the
// pointer still on it.
TEST_F(ControleEcrans, structureChooserInEachMode)
{
    prepare_concours(P);
    auto *g = new Graphique(QString(), QString(), P, {}, {}, 37);
    g->commandement();
    controle(g, QStringLiteral("structure_famille1"));
    g->montre_cas(3);
    g->clic_cas(3);
    g->Button_1_rond(0, 2);
    laisse_passer();
    controle(g, QStringLiteral("structure_cadrage"));
    g->clic_cas(3);
    g->choix_famille(famille::AVEC_poules);
    g->montre_cas(5);
    controle(g, QStringLiteral("structure_poules"));
    g->montre_cas(9);
    controle(g, QStringLiteral("structure_rattrapage"));
    g->montre_cas(5);

    auto *go = g->findChild<QPushButton *>(QStringLiteral("GO_TIRAGE"));
    ASSERT_NE(go, nullptr);
    survole(go);
    clic(go);
    EXPECT_EQ(ecran<Graphique>(), g);
    controle(g, QStringLiteral("structure_go_refuse"));
    ferme(g);

    QCborMap def = definitions_concours::lecture_definitions(P);
    def[definitions_concours::cle::cas_origine] = QStringLiteral("3");
    definitions_concours::enregistre_definitions(P, def);
    auto *apres = new Graphique(QString(), QString(), P, {}, {}, 37, QStringLiteral("apres_coup"),
                                QStringLiteral("AVEC_poules"));
    apres->commandement();
    controle(apres, QStringLiteral("structure_apres_coup"));
}

// A mêlée played in pools, with pools of 3: its games window's late entries
// ("Incorporation d'Équipes …") open the registrations after the draw.
TEST_F(ControleEcrans, lateEntriesOfAMeleeInPools)
{
    const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::AVEC_poules, 30, 1, {}});
    QCborMap def = definitions_concours::lecture_definitions(P);
    def[definitions_concours::cle::composition] = definitions_concours::MELEES;
    definitions_concours::enregistre_definitions(P, def);
    auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
    parties->commandement();
    declenche(parties, QStringLiteral("action_incorporation_IMPAIR"));
    controle(ecran<Inscriptions>(), QStringLiteral("inscriptions_incorporation"));
}

// A simple mêlée: the pointer on "Forçage" before a preference is chosen,
// then a preference chosen and the forcing table opened from that button.
TEST_F(ControleEcrans, forcingTableOfAMelee)
{
    Inscriptions *ins = melee_simple();
    auto *forcage = ins->findChild<QToolButton *>(QStringLiteral("fileMenu_FORCAGE"));
    ASSERT_NE(forcage, nullptr);
    survole(forcage);
    controle(ins, QStringLiteral("inscriptions_melee_indice_forcage"));
    survole(forcage, false);
    clic(ins->findChild<QLabel *>(QStringLiteral("case_melee_3_1")));
    // The menu's popup takes the pointer: the button sees it come, not go.
    survole(forcage);
    declenche(ins, QStringLiteral("action_forcage_oui"));
    ASSERT_NE(ins->table_forcage(), nullptr);
    clic(ins->findChild<QLabel *>(QStringLiteral("case_0_1")));
    controle(ins, QStringLiteral("inscriptions_melee_preference_forcage"));
}

// A simple mêlée: a preference clicked, the pointer still on its row: the
// prompt to go on with SUITE and the title naming the preference both whole.
TEST_F(ControleEcrans, registrationsOfAMeleePromptBesideTheChosenPreferenceAlsoAt1366)
{
    Inscriptions *ins = melee_simple();
    auto *rangee = ins->findChild<QLabel *>(QStringLiteral("case_melee_3_1"));
    ASSERT_NE(rangee, nullptr);
    survole(rangee);
    clic(rangee);
    auto *titre = ins->findChild<QLabel *>(QStringLiteral("tit_selection_equilibre"));
    ASSERT_TRUE(titre && titre->text().contains(QStringLiteral("Triplettes"))) << qPrintable(titre->text());
    auto *invite = ins->findChild<QLabel *>(QStringLiteral("label_msg_avertit_pour_passer_a_la_suite"));
    ASSERT_TRUE(invite && invite->isVisible());
    controle(ins, QStringLiteral("inscriptions_melee_choix_sous_le_pointeur"));
}

// The games window of an elimination with a result entered: the cancel box
// of that game, then the preview of the winner's next game after the pointer
// has gone from the team to empty space, the direct access to another drawn
// competition standing at the right.
TEST_F(ControleEcrans, gamesWindowCancelBoxAndPreview)
{
    concours_test::enregistre(paths().concours(QStringLiteral("CLASSIQUE"), 2), {concours_test::genre::SANS_poule, 8, 1, {}});
    const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::SANS_poule, 24, 1, {}});
    auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
    parties->commandement();
    controle(parties, QStringLiteral("parties_acces_direct"));
    EXPECT_EQ(parties->grille()->nb_lignes(), 10) << "ten of the first round's 12 games, a scroll bar for the others";
    EXPECT_TRUE(parties->grille()->barre()->isVisible());
    parties->clic_case(1, 2);
    parties->Double_Button_case(1, 2);
    ASSERT_NE(parties->bdial_annule_resultat(), nullptr);
    controle(parties, QStringLiteral("parties_annulation"));
    parties->destroy_bdial_annule_resultat();
    QLabel *gagnant = parties->grille()->cellule(1, 2);
    QCursor::setPos(gagnant->mapToGlobal(gagnant->rect().center()));
    laisse_passer();
    ASSERT_TRUE(parties->Adversaire(0)->isVisible());
    QCursor::setPos(parties->mapToGlobal(QPoint(5, parties->height() - 5)));
    laisse_passer();
    controle(parties, QStringLiteral("parties_apercu_quitte"));
}

// The prize-money sheet of an elimination over lines A, B and C, its fund
// and the three lines' dotations and gains typed.
TEST_F(ControleEcrans, prizeMoneySheetOfThreeLines)
{
    const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::SANS_poule, 24, 4, {}});
    auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
    parties->commandement();
    declenche(parties, QStringLiteral("action_calcul_indemnites"));
    auto *feuille = ecran<Tableau_indemnites>();
    ASSERT_NE(feuille, nullptr);
    ASSERT_EQ(feuille->feuille().lignes().size(), 3);
    const auto tape = [feuille](const QString &nom, const QString &texte) {
        auto *e = feuille->findChild<QLineEdit *>(nom);
        ASSERT_NE(e, nullptr) << qPrintable(nom);
        e->selectAll();
        QTest::keyClicks(e, texte);
        QTest::keyClick(e, Qt::Key_Return);
    };
    tape(QStringLiteral("Entry_Part_Equipes"), QStringLiteral("10"));
    tape(QStringLiteral("Entry_Part_Dotation_club"), QStringLiteral("260"));
    for (int l = 0; l < 3; ++l) {
        const QString X = LETTRES().at(l);
        for (int t = 0; t < feuille->feuille().lignes().at(l).tours.size(); ++t)
            tape(QStringLiteral("gain_%1_%2").arg(X).arg(t), QString::number(5 * (t + 1)));
        tape(QStringLiteral("Entry_ABC_%1_dotation").arg(X), QString::number(feuille->feuille().lignes().at(l).cumul));
    }
    controle(feuille, QStringLiteral("indemnites"));
}

// Ranking tables of 16 and of 40 teams, one of their players with a long
// name: fifteen rows and a scroll bar on every screen.
TEST_F(ControleEcrans, rankingTablesOfManyTeams)
{
    for (int nb : {16, 40}) {
        SCOPED_TRACE(nb);
        ligne_datac A = concours_classement::joue(P, concours_points::X_POINTS, nb, 3);
        const QString long_nom = QStringLiteral("MARIE-BERNADETTE DE LA FONTAINE-MONTGOLFIER");
        for (tour_datac &tour : A)
            for (datac &g : tour)
                for (int d : {0, int(champ::B)})
                    if (g.value(champ::numEqA + d).trimmed() == QStringLiteral("1")) {
                        QStringList noms = g.value(champ::noms1a4A + d).split(QLatin1Char(','));
                        noms[0] = long_nom;
                        g[champ::nom1A + d] = long_nom;
                        g[champ::noms1a4A + d] = noms.join(QLatin1Char(','));
                    }
        Tableau *t = ouvre_tableau_classement(nullptr, P, 1, {A}, 3);
        ASSERT_NE(t, nullptr);
        controle(t, QStringLiteral("classement_%1_equipes").arg(nb));
        EXPECT_EQ(t->grille()->nb_rangees(), 15) << "fifteen rows on every screen";
        EXPECT_TRUE(t->grille()->barre()->isVisible());
        ferme(t);
    }
}

// The message of a PDF written but not opened, with the whole path of its
// file, on the ranking that printed it.
TEST_F(ControleEcrans, errorMessageWithALongPath)
{
    const ligne_datac A = concours_classement::joue(P, concours_points::X_POINTS, 16, 3);
    Tableau *t = ouvre_tableau_classement(nullptr, P, 1, {A}, 3);
    ASSERT_NE(t, nullptr);
    Ouvreur::installeVisionneuse([](const QString &) { return false; });
    t->Imprimer_depuis_PDF();
    Ouvreur::installeEnregistreur([](const QString &) {});
    ASSERT_NE(t->findChild<QWidget *>(QStringLiteral("message_erreur")), nullptr);
    controle(t, QStringLiteral("erreur_chemin_long"));
}

// The games window of an elimination while every other slot is drawn: the
// direct access lists three competitions beside the lanes.
TEST_F(ControleEcrans, gamesWindowWithThreeOtherCompetitionsDrawn)
{
    for (int n = 2; n <= 4; ++n)
        concours_test::enregistre(paths().concours(QStringLiteral("CLASSIQUE"), n), {concours_test::genre::SANS_poule, 8, 1, {}});
    const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::SANS_poule, 24, 1, {}});
    auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
    parties->commandement();
    parties->command_jeu_numerotes(QStringLiteral("OUI"));
    controle(parties, QStringLiteral("parties_acces_direct_trois"));
}

// « Changement de Nom de joueur » « SANS Banque de référence »: the panel with
// its search open and hits listed; the search keeps clear of the panel's
// rows (AVANT, its Eq cell, APRÈS).
TEST_F(ControleEcrans, gamesWindowNameChangeWithItsSearchOpen)
{
    const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::SANS_poule, 24, 1, {}});
    concours_test::enregistre_inscriptions(P, 24);
    auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
    parties->commandement();
    parties->ouvre_changement_nom(QStringLiteral("aucune"));
    ASSERT_NE(parties->frame_recherche(), nullptr);
    QTest::keyClicks(parties->frame_recherche()->findChild<QLineEdit *>(QStringLiteral("entry_recherche_nom")),
                     QStringLiteral("AUTRE1"));
    controle(parties, QStringLiteral("parties_change_nom_recherche"));
    const QWidget *cadre = parties->panneau_change_nom()->findChild<QFrame *>(QStringLiteral("cadre_change_nom"));
    ASSERT_NE(cadre, nullptr);
    const QPoint haut = cadre->mapTo(parties, QPoint(0, 0));
    const int bas = parties->panneau_change_nom()->bouton_valider()->mapTo(parties, QPoint(0, 0)).y();
    const QRect rangees(haut.x(), haut.y(), cadre->width(), bas - haut.y());
    EXPECT_FALSE(parties->frame_recherche()->geometry().intersects(rangees))
        << "search " << parties->frame_recherche()->geometry().x() << "," << parties->frame_recherche()->geometry().y()
        << " over the rows " << rangees.x() << "," << rangees.y() << " " << rangees.width() << "x" << rangees.height();
    // Where the window has room, nothing of the panel's frame is covered,
    // and the search stays whole in the window.
    const QRect tout_le_cadre(haut, cadre->size());
    EXPECT_FALSE(parties->frame_recherche()->geometry().intersects(tout_le_cadre))
        << "search " << parties->frame_recherche()->geometry().y() << " over the frame ending at " << tout_le_cadre.bottom();
    EXPECT_TRUE(parties->rect().contains(parties->frame_recherche()->geometry()));
}

// A pool game decided, then the pointer on its winner: the preview of the
// winner's next game beside the grid.
TEST_F(ControleEcrans, gamesWindowPreviewOverAPoolGame)
{
    const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::AVEC_poules, 24, 1, {}});
    auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
    parties->commandement();
    parties->clic_case(1, 2);
    QLabel *gagnant = parties->grille()->cellule(1, 2);
    QCursor::setPos(gagnant->mapToGlobal(gagnant->rect().center()));
    laisse_passer();
    ASSERT_TRUE(parties->Adversaire(0)->isVisible() || parties->Adversaire(1)->isVisible());
    controle(parties, QStringLiteral("parties_poules_apercu"));
}

// An empty registration window: the simulator's note the first time the
// pointer comes on its button; then names typed, one of them long, and the
// name search opened by a right click with its hits.
TEST_F(ControleEcrans, registrationsSimulatorNoteAndNameSearch)
{
    prepare_concours(P);
    auto *ins = new Inscriptions(QString(), P);
    ins->commandement();
    auto *simulateur = ins->findChild<QToolButton *>(QStringLiteral("fileMenu_simulateur"));
    ASSERT_NE(simulateur, nullptr);
    survole(simulateur);
    controle(ins, QStringLiteral("inscriptions_note_simulateur"));
    survole(simulateur, false);
    QStringList noms;
    for (int i = 1; i <= 3; ++i)
        noms << QStringLiteral("JACQUES D'ARTAGNAN%1").arg(i) << QStringLiteral("JEAN%1").arg(i)
             << QStringLiteral("PAUL%1").arg(i);
    tape(ins, noms);
    QTest::mouseClick(ins, Qt::RightButton, {}, QPoint(5, ins->height() - 5));
    laisse_passer();
    auto *recherche = ins->findChild<QLineEdit *>(QStringLiteral("entry_recherche_nom"));
    ASSERT_NE(recherche, nullptr);
    ASSERT_TRUE(recherche->isVisible());
    QTest::keyClicks(recherche, QStringLiteral("j"));
    controle(ins, QStringLiteral("inscriptions_recherche"));
}

// A round of 13 games and a bye, a grid that scrolls on every screen: the
// preview of side B's next game beside its lane and the scroll bar, and the
// names of a team of 200 characters under the pointer.
TEST_F(ControleEcrans, gamesWindowRoundWithAByePreviewOfSideBAndALongName)
{
    const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::SANS_poule, 27, 1, {}});
    tot_datac tot = c.tot_list_datac_parties;
    const QString long_nom = QStringLiteral("MARIE ") + QString(194, QLatin1Char('W'));
    tot[0][0][1][champ::noms1a4A] = " " + long_nom + ", " + long_nom;
    auto *parties = new Parties(QString(), QString(), P, tot, c.tot_list_titres);
    parties->commandement();
    controle(parties, QStringLiteral("parties_treize_et_exempt"));
    EXPECT_EQ(parties->grille()->nb_lignes(), 10) << "ten rows on every screen";
    EXPECT_TRUE(parties->grille()->barre()->isVisible());

    parties->clic_case(1, 5);
    QLabel *gagnant = parties->grille()->cellule(1, 5);
    QCursor::setPos(gagnant->mapToGlobal(gagnant->rect().center()));
    laisse_passer();
    ASSERT_TRUE(parties->Adversaire(1)->isVisible());
    controle(parties, QStringLiteral("parties_apercu_cote_B"));

    QLabel *nom = parties->grille()->cellule(2, 2);
    QCursor::setPos(nom->mapToGlobal(nom->rect().center()));
    laisse_passer();
    ASSERT_TRUE(parties->findChild<QLabel *>(QStringLiteral("composition_Eq"))->isVisible());
    controle(parties, QStringLiteral("parties_nom_long"));
}

// An elimination while another competition is drawn: side B's winner of
// each of the first rows under the pointer, the preview of its next game
// (the opponent on its row, the round's title and lane on the row above)
// whole beside the direct access to the other competition.
TEST_F(ControleEcrans, gamesWindowPreviewOfSideBBesideTheDirectAccess)
{
    concours_test::enregistre(paths().concours(QStringLiteral("CLASSIQUE"), 2), {concours_test::genre::SANS_poule, 8, 1, {}});
    const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::SANS_poule, 24, 1, {}});
    auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
    parties->commandement();
    parties->command_jeu_numerotes(QStringLiteral("OUI"));
    for (int ligne = 1; ligne <= 4; ++ligne) {
        SCOPED_TRACE(ligne);
        parties->clic_case(ligne, 5);
        QLabel *gagnant = parties->grille()->cellule(ligne, 5);
        QCursor::setPos(gagnant->mapToGlobal(gagnant->rect().center()));
        laisse_passer();
        ASSERT_TRUE(parties->Adversaire(1)->isVisible());
        controle(parties, QStringLiteral("parties_apercu_B_acces_direct_%1").arg(ligne));
    }
}

// The main menu's reminder of a slot's kind beside the slot pointed at.
TEST_F(ControleEcrans, mainMenuSlotReminder)
{
    prepare_concours(P, {.composition = definitions_concours::MELEES, .formation = QStringLiteral("Quadrettes"),
                         .deroulement = QStringLiteral("PARTIES À TEMPS LIMITÉ")});
    auto *menu = new Gestion();
    menu->commandement();
    QWidget *creneau = nullptr;
    for (QWidget *w : menu->findChildren<QWidget *>())
        if (w->property("creneau").toInt() == 1 && qobject_cast<QLabel *>(w))
            creneau = w;
    ASSERT_NE(creneau, nullptr);
    survole(creneau);
    ASSERT_NE(menu->findChild<QLabel *>(QStringLiteral("rappel_definition")), nullptr);
    controle(menu, QStringLiteral("menu_rappel"));
}

// ---- The prize-money sheet's round tables ----

namespace {

// Each line's rounds stand in a framed ivory table, its cells at their
// widths in characters of the font drawn: the title 12, the number of games
// 4 (both wider only for a longer text), the gain box as the fund's boxes;
// the table as wide as its cells, not stretched across the screen.
void tables_des_tours_cadrees(Tableau_indemnites *feuille)
{
    laisse_passer();
    const QImage image = feuille->grab().toImage();
    const QColor ivoire = Couleurs::couleurX11(QStringLiteral("ivory"));
    for (int l = 0; l < feuille->feuille().lignes().size(); ++l) {
        const QString X = LETTRES().at(l);
        auto *cadre = feuille->findChild<QFrame *>(QStringLiteral("cadre_%1").arg(X));
        ASSERT_NE(cadre, nullptr) << qPrintable(X);
        const QRect r(cadre->mapTo(feuille, QPoint(0, 0)), cadre->size());
        ASSERT_TRUE(QRect(QPoint(0, 0), feuille->size()).contains(r)) << qPrintable(X);
        // A dark border all round an ivory inside.
        for (const QPoint &p : {QPoint(r.left(), r.center().y()), QPoint(r.right(), r.center().y()),
                                QPoint(r.center().x(), r.top()), QPoint(r.center().x(), r.bottom())})
            EXPECT_LT(qGray(image.pixel(p)), 80) << qPrintable(X) << " border at " << p.x() << "," << p.y();
        EXPECT_EQ(QColor(image.pixel(r.topLeft() + QPoint(2, 2))), ivoire) << qPrintable(X);
        int largeur = 0;
        const auto *g = qobject_cast<QGridLayout *>(cadre->layout());
        ASSERT_NE(g, nullptr);
        for (int t = 0; t < feuille->feuille().lignes().at(l).tours.size(); ++t) {
            auto *titre = cadre->findChild<QLabel *>(QStringLiteral("titre_%1_%2").arg(X).arg(t));
            auto *nb = cadre->findChild<QLabel *>(QStringLiteral("nb_parties_%1_%2").arg(X).arg(t));
            auto *gain = cadre->findChild<QLineEdit *>(QStringLiteral("gain_%1_%2").arg(X).arg(t));
            ASSERT_TRUE(titre && nb && gain) << qPrintable(X) << t;
            const auto attendue = [](const QLabel *c, int n) {
                return std::max(largeur_caracteres(c->font(), n),
                                QFontMetrics(c->font()).horizontalAdvance(c->text()) + 2);
            };
            EXPECT_EQ(titre->width(), attendue(titre, 12)) << qPrintable(titre->objectName());
            EXPECT_TRUE(titre->font().bold());
            EXPECT_TRUE(titre->alignment() & Qt::AlignLeft);
            EXPECT_EQ(nb->width(), attendue(nb, 4)) << qPrintable(nb->objectName());
            EXPECT_TRUE(nb->alignment() & Qt::AlignRight);
            EXPECT_TRUE(gain->alignment() & Qt::AlignHCenter);
            EXPECT_EQ(gain->width(), feuille->findChild<QLineEdit *>(QStringLiteral("Entry_Part_Equipes"))->width());
            largeur = std::max(largeur, gain->mapTo(cadre, QPoint(gain->width(), 0)).x());
        }
        // Nothing but the table's own margin after its last cell.
        EXPECT_LE(r.width() - largeur, g->contentsMargins().right() + 1) << qPrintable(X);
    }
}

} // namespace

// One line, then three: each line's rounds in their framed table.
TEST_F(ControleEcrans, prizeMoneySheetRoundTablesFramedAtTheirWidths)
{
    for (const int lignes : {1, 3}) {
        SCOPED_TRACE(lignes);
        const tirage_des_parties c =
            concours_test::enregistre(P, {concours_test::genre::SANS_poule, 24, lignes == 1 ? 1 : 4, {}});
        auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
        parties->commandement();
        declenche(parties, QStringLiteral("action_calcul_indemnites"));
        auto *feuille = ecran<Tableau_indemnites>();
        ASSERT_NE(feuille, nullptr);
        ASSERT_EQ(feuille->feuille().lignes().size(), lignes);
        controle(feuille, QStringLiteral("indemnites_%1_ligne").arg(lignes));
        tables_des_tours_cadrees(feuille);
        ferme_les_ecrans();
    }
}

// ---- The menu bars' font on each screen ----

namespace {

// The buttons of a competition window's menu bar share its menu font: the
// size the window's menus are given where the bar fits the screen at it,
// else the largest smaller size at which it fits.
void barre_a_sa_police(Ecran *fenetre, const QString &nom_barre)
{
    laisse_passer();
    auto *barre = fenetre->findChild<QFrame *>(nom_barre);
    ASSERT_NE(barre, nullptr) << qPrintable(nom_barre);
    const QFont police = fenetre->police_menus();
    for (const QToolButton *b : barre->findChildren<QToolButton *>())
        EXPECT_EQ(b->font().pointSizeF(), police.pointSizeF()) << qPrintable(b->objectName());
    EXPECT_LE(barre->layout()->minimumSize().width(), fenetre->largeur_ecran());
    EXPECT_LE(barre->geometry().right(), fenetre->width());
    if (police.pointSize() < fenetre->police_menus_voulue().pointSize()) {
        EXPECT_GT(Ecran::largeur_barre(barre, Polices::helvetica(police.pointSize() + 1)), fenetre->largeur_ecran())
            << "the bar would fit one point larger";
        Ecran::largeur_barre(barre, police);
    }
}

} // namespace

// Registrations (the letter size plus 2, 14 by default), games and points
// (the window's letter size).
TEST_F(ControleEcrans, menuBarsAtTheirFont)
{
    prepare_concours(P, {.tete_de_serie = QStringLiteral("oui")});
    auto *inscriptions = new Inscriptions(QString(), P);
    inscriptions->commandement();
    EXPECT_EQ(inscriptions->police_menus_voulue().pointSize(), 14);
    barre_a_sa_police(inscriptions, QStringLiteral("frame_menu"));
    ferme(inscriptions);

    const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::SANS_poule, 16, 2, {}});
    auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
    parties->commandement();
    EXPECT_EQ(parties->police_menus_voulue().pointSize(), parties->dim_lettre());
    barre_a_sa_police(parties, QStringLiteral("barre_menus"));
    ferme(parties);

    const QString E = paths().concours(QStringLiteral("CLASSIQUE"), 2);
    const concours_points::Tirage t = concours_points::tire(E, concours_points::X_POINTS, 13);
    auto *points = new Parties_a_points(QString(), QString(), E, t.tot, t.titres);
    points->commandement();
    EXPECT_EQ(points->police_menus_voulue().pointSize(), points->dim_lettre());
    barre_a_sa_police(points, QStringLiteral("barre_menus"));
}

// The QR reader over the registrations, a licensee of a long club name just
// scanned: the club cell shows the whole name.
TEST_F(ControleEcrans, registrationsQrReaderWithALongClubName)
{
    prepare_concours(P);
    lineAdherent licencie = nouvelle_lineAdherent();
    // A licence of a past year: the player stays shown, waiting for the
    // organizer's exception.
    const QStringList valeurs{"ROUX", "BENOÎT", "01/02/1971", "M", "", "AMICALE BOULISTE DU VIEUX PORT",
                              "01300042", "013", "0042", "2001"};
    for (int i = 0; i < valeurs.size(); ++i)
        licencie.met(champ_adherent::nom + i, valeurs.at(i));
    licencie.etend(25);
    enregistre_dicoLicence_lineGC(dicoLicence_lineGC({licencie}));
    auto *ins = new Inscriptions(QString(), P);
    ins->commandement();
    declenche(ins, QStringLiteral("action_utilisation_lecteur"));
    auto *tampon = ins->findChild<QLineEdit *>(QStringLiteral("Text_buffer_lecteur"));
    ASSERT_NE(tampon, nullptr);
    QTest::keyClicks(tampon, QStringLiteral("01300043"));
    QTest::keyClick(tampon, Qt::Key_Return);
    laisse_passer();
    controle(ins, QStringLiteral("inscriptions_lecteur_refus"));
    QTest::keyClicks(tampon, QStringLiteral("01300042"));
    QTest::keyClick(tampon, Qt::Key_Return);
    laisse_passer();
    auto *club = ins->findChild<QLabel *>(QStringLiteral("case_lecteur_5"));
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->text(), QStringLiteral("AMICALE BOULISTE DU VIEUX PORT"));
    EXPECT_LE(QFontMetrics(club->font()).horizontalAdvance(club->text()), club->contentsRect().width());
    controle(ins, QStringLiteral("inscriptions_lecteur"));
}

// Elimination with rattrapage of 20 teams, the first round's side-B loser
// under the pointer: its next game in the rattrapage, whole beside the grid.
TEST_F(ControleEcrans, gamesWindowPreviewOfALoserInTheRattrapage)
{
    const tirage_des_parties c = concours_test::enregistre(P, {concours_test::genre::RATTRAPAGE, 20, 7, {}});
    auto *parties = new Parties(QString(), QString(), P, c.tot_list_datac_parties, c.tot_list_titres);
    parties->commandement();
    const tour_datac tour = parties->etat().tot_list_datac_parties().at(0).at(0);
    int ligne = 0;
    for (int y = 0; y < tour.size(); ++y)
        if (tour.at(y).at(champ::numEqB).trimmed() == QStringLiteral("20"))
            ligne = y + 1;
    ASSERT_GT(ligne, 0);
    ASSERT_LE(ligne, parties->grille()->nb_lignes());
    // Every game of the round won by side A: the losers meet in the rattrapage.
    for (int l = 1; l <= int(tour.size()) && l <= parties->grille()->nb_lignes(); ++l)
        parties->clic_case(l, 2);
    QLabel *perdant = parties->grille()->cellule(ligne, 5);
    QCursor::setPos(perdant->mapToGlobal(perdant->rect().center()));
    laisse_passer();
    ASSERT_TRUE(parties->Adversaire(1)->isVisible());
    controle(parties, QStringLiteral("parties_apercu_rattrapage"));
    EXPECT_TRUE(parties->Adversaire(1)->text().trimmed().startsWith(QStringLiteral("Equipe n° ")));
    EXPECT_EQ(parties->Adversaire(1)->text(), parties->Adversaire(1)->property("adversaire").toString());
    for (const char *nom : {"complement_Adversaire_B", "complement_Jeu_Adversaire_B"}) {
        auto *l = parties->findChild<QLabel *>(QString::fromLatin1(nom));
        ASSERT_NE(l, nullptr) << nom;
        EXPECT_FALSE(l->text().contains(QChar(0x2026))) << nom << ": " << qPrintable(l->text());
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width()) << nom;
    }
}

// The registrations of a competition to points, the simulation bank not
// chosen: the simulator's note of three lines beside the titles.
TEST_F(ControleEcrans, registrationsOfPointsSimulatorNoteWithoutTheBank)
{
    prepare_concours(P, {.deroulement = QStringLiteral("Parties en X points atteints")});
    QCborMap def = definitions_concours::lecture_definitions(P);
    def[definitions_concours::cle::rappel_intitule_genre_concours] = choix_definitions::rappel_intitule_genre_concours(def);
    definitions_concours::enregistre_definitions(P, def);
    auto *ins = new Inscriptions(QString(), P);
    ins->commandement();
    auto *simulateur = ins->findChild<QToolButton *>(QStringLiteral("fileMenu_simulateur"));
    ASSERT_NE(simulateur, nullptr);
    ASSERT_FALSE(simulateur->isEnabled());
    survole(simulateur);
    ASSERT_NE(ins->findChild<QLabel *>(QStringLiteral("label_msg_condition_simulateur")), nullptr);
    controle(ins, QStringLiteral("inscriptions_points_note_simulateur"));
}

// The first start without a club, a committee number typed while no list
// of the clubs is there: the message naming the missing file, whole in the
// panel.
TEST_F(ControleEcrans, mainMenuClubIdentityWithoutTheClubList)
{
    QFile::remove(identite_club::chemin_nom_logo());
    Gestion *menu = identite_du_club_ouverte();
    auto *nom = menu->findChild<QLineEdit *>(QStringLiteral("entree_nom"));
    ASSERT_NE(nom, nullptr);
    QTest::keyClicks(nom, QStringLiteral("Boule Joyeuse"));
    QTest::keyClick(nom, Qt::Key_Return);
    auto *comite = menu->findChild<QLineEdit *>(QStringLiteral("entree_comite"));
    ASSERT_NE(comite, nullptr);
    QTest::keyClicks(comite, QStringLiteral("13"));
    // The panel floats over the menu; inside it, the message covers no other text.
    const auto seul = [menu](QLabel *message) {
        const QRect ici(message->mapTo(menu, QPoint(0, 0)), message->size());
        for (const QLabel *l : menu->findChild<QWidget *>(QStringLiteral("identite_club"))->findChildren<QLabel *>())
            if (l != message && l->isVisible() && !l->text().trimmed().isEmpty()) {
                EXPECT_FALSE(QRect(l->mapTo(menu, QPoint(0, 0)), l->size()).intersects(ici)) << qPrintable(l->text());
            }
    };
    EXPECT_TRUE(controle_pendant(menu, QStringLiteral("Copiez-le"), QStringLiteral("menu_identite_liste_absente"),
                                 [comite] { QTest::keyClick(comite, Qt::Key_Return); }, seul));
}

// The club identity: a club number that is not one, then Return: the
// message saying how to type it over the captions' row, which it leaves
// whole or takes the place of.
TEST_F(ControleEcrans, mainMenuClubIdentityClubNumberRefused)
{
    Gestion *menu = identite_du_club_ouverte();
    auto *club = menu->findChild<QLineEdit *>(QStringLiteral("entree_club"));
    ASSERT_NE(club, nullptr);
    QTest::keyClicks(club, QStringLiteral("12A"));
    EXPECT_TRUE(controle_pendant(menu, QStringLiteral("4 chiffres"), QStringLiteral("menu_identite_numero_club_refuse"),
                                 [club] { QTest::keyClick(club, Qt::Key_Return); }));
}

// The points window's first lane: five digits typed empty the entry, and
// the message saying what it takes shows whole in the panel; once it is
// gone, the panel leaves the grid's names whole.
TEST_F(ControleEcrans, pointsWindowFirstLaneRefused)
{
    Parties_a_points *f = fenetre_points(concours_points::MARATHON);
    f->command_jeu_numerotes(QStringLiteral("OUI"));
    declenche(f, QStringLiteral("action_renumerotation"));
    auto *entree = f->findChild<QLineEdit *>(QStringLiteral("entry_num_premier_jeu"));
    ASSERT_NE(entree, nullptr);
    QTest::keyClicks(entree, QStringLiteral("12345"));
    EXPECT_EQ(entree->text(), QString());
    ASSERT_NE(f->findChild<QLabel *>(QStringLiteral("msg_premier_jeu_refuse")), nullptr);
    controle(f, QStringLiteral("points_premier_jeu_refuse"));
    // Once its message is gone, the panel is back to its own width.
    ASSERT_TRUE(QTest::qWaitFor([f] { return !f->findChild<QLabel *>(QStringLiteral("msg_premier_jeu_refuse")); }));
    controle(f, QStringLiteral("points_premier_jeu_apres_message"));
}

// The keypad of each kind under a game clicked, the pointer on its team: the
// team's names stay in sight; equal card totals keyed: the refusal stays over
// the keypad.
TEST_F(ControleEcrans, pointsKeypadsBesideTheNamesAndUnderTheRefusal)
{
    for (const QString &genre : {concours_points::X_POINTS, concours_points::MARATHON, concours_points::CARTES}) {
        SCOPED_TRACE(qPrintable(genre));
        Parties_a_points *f = fenetre_points(genre);
        // Names as long as a team's can be: their label reaches across the game.
        f->etat().change([](tot_datac &tot) {
            tot[0][0][1][champ::noms1a4A] = QStringLiteral(" PAUL ELUARD DE LA FONTAINE, MARIE-BERNADETTE DE MONTGOLFIER");
            return fichiers_datac::dico_cc_tour_t{{{0, 0}, {1}}};
        });
        f->derouler_grille_parties(0);
        QLabel *equipe = f->grille()->cellule(2, 2);
        QCursor::setPos(equipe->mapToGlobal(equipe->rect().center()));
        laisse_passer();
        f->clic_case(2, 2);
        laisse_passer();
        const bool cartes = genre == concours_points::CARTES;
        auto *clavier = f->findChild<QFrame *>(cartes ? QStringLiteral("scorescope_cartes") : QStringLiteral("scorescope"));
        ASSERT_TRUE(clavier && clavier->isVisible());
        QLabel *noms = f->composition_Eq();
        ASSERT_TRUE(noms->isVisible());
        EXPECT_FALSE(noms->geometry().intersects(clavier->geometry()))
            << "names at " << noms->y() << ", keypad " << clavier->y() << "-" << clavier->geometry().bottom();
        if (cartes) {
            for (const char *touche : {"9", "0", "0", "VALIDER", "9", "0", "0", "VALIDER"})
                f->action_bn_scorescope(QString::fromLatin1(touche));
            laisse_passer();
            auto *refus = f->findChild<QWidget *>(QStringLiteral("message_erreur"));
            ASSERT_TRUE(refus && refus->isVisible());
            ASSERT_TRUE(clavier->isVisible());
            controle(f, QStringLiteral("points_cartes_meme_total"));
            const QList<QWidget *> ordre = ordre_de_peinture(f);
            if (refus->geometry().intersects(clavier->geometry())) {
                EXPECT_GT(ordre.indexOf(refus), ordre.indexOf(clavier)) << "the keypad over the refusal";
            }
        }
        ferme(f);
    }
}

// The longest numbers the keypads take, in the grid: a card total of five
// digits, Marathon scores of 13 and 11; each whole in its cell.
TEST_F(ControleEcrans, pointsWindowLongestScores)
{
    for (const auto &[genre, gagnant, perdant] : {std::tuple{concours_points::CARTES, "12005", "9999"},
                                                  std::tuple{concours_points::MARATHON, "13", "11"}}) {
        SCOPED_TRACE(qPrintable(genre));
        Parties_a_points *f = fenetre_points(genre);
        f->etat().change([&, gagnant = gagnant, perdant = perdant](tot_datac &tot) {
            fichiers_datac::dico_cc_tour_t changees;
            for (int y : {0, 1}) {
                datac &g = tot[0][0][y];
                g[champ::rA] = QLatin1String(y == 0 ? "G" : "P");
                g[champ::rB] = QLatin1String(y == 0 ? "P" : "G");
                g[champ::pointA] = QString::fromLatin1(y == 0 ? gagnant : perdant);
                g[champ::pointB] = QString::fromLatin1(y == 0 ? perdant : gagnant);
                changees[{0, 0}].append(y);
            }
            return changees;
        });
        f->derouler_grille_parties(0);
        controle(f, genre == concours_points::CARTES ? QStringLiteral("points_cartes_cinq_chiffres")
                                                     : QStringLiteral("points_marathon_treize"));
        for (int c : {3, 6}) {
            QLabel *score = f->grille()->cellule(1, c);
            EXPECT_LE(QFontMetrics(score->font()).horizontalAdvance(score->text()), score->contentsRect().width())
                << qPrintable(score->text());
        }
        ferme(f);
    }
}

// A team's names under the pointer, beside the grid's texts: long names of
// side A with the keypad of each kind open under the game, the same without
// a keypad, and three long mêlée names of side B with numbered lanes.
TEST_F(ControleEcrans, pointsNamesBesideTheGridTexts)
{
    struct Cas
    {
        QString genre;
        int colonne;
        bool clavier;
        const char *etat;
    };
    const QList<Cas> cas{{concours_points::X_POINTS, 2, true, "points_x_points_noms_clavier"},
                         {concours_points::MARATHON, 2, true, "points_marathon_noms_clavier"},
                         {concours_points::CARTES, 2, true, "points_cartes_noms_clavier"},
                         {concours_points::X_POINTS, 2, false, "points_x_points_noms"},
                         {concours_points::MT, 5, false, "points_melee_tournante_noms_jeux"}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.etat);
        Parties_a_points *f = fenetre_points(c.genre);
        if (!c.clavier)
            f->command_jeu_numerotes(QStringLiteral("OUI"));
        f->etat().change([&](tot_datac &tot) {
            tot[0][0][1][c.colonne == 2 ? champ::noms1a4A : champ::noms1a4B] =
                c.colonne == 2 ? QStringLiteral(" PAUL ELUARD DE LA FONTAINE, MARIE-BERNADETTE DE MONTGOLFIER")
                               : QStringLiteral(" MARIE-BERNADETTE DE MONTGOLFIER, JEAN-CHRISTOPHE DUMONTEIL, "
                                                "ANNE-SOPHIE DE LA ROCHEFOUCAULD");
            return fichiers_datac::dico_cc_tour_t{{{0, 0}, {1}}};
        });
        f->derouler_grille_parties(0);
        QLabel *equipe = f->grille()->cellule(2, c.colonne);
        QCursor::setPos(equipe->mapToGlobal(equipe->rect().center()));
        laisse_passer();
        if (c.clavier)
            f->clic_case(2, c.colonne);
        laisse_passer();
        ASSERT_TRUE(f->composition_Eq()->isVisible());
        controle(f, QString::fromLatin1(c.etat));
        ferme(f);
    }
}

// Equal card totals keyed: the refusal and the keypad's keys both in sight.
TEST_F(ControleEcrans, pointsCardsEqualTotalsBesideTheKeypad)
{
    Parties_a_points *f = fenetre_points(concours_points::CARTES);
    ASSERT_TRUE(totaux_egaux(f));
    controle(f, QStringLiteral("points_cartes_meme_total_touches"));
}

// Card games of 16 teams, equal totals keyed on row 2: the refusal over the
// rows under it; CLEAR and another total stored: the refusal gone with its
// entry, the rows it stood over whole.
TEST_F(ControleEcrans, pointsCardsRefusalGoesWithItsEntryAlsoAt1366)
{
    Parties_a_points *f = fenetre_points(concours_points::CARTES, 16);
    ASSERT_TRUE(totaux_egaux(f));
    controle(f, QStringLiteral("points_cartes_16_meme_total"));
    for (const char *touche : {"CLEAR", "1", "0", "0", "0", "VALIDER"})
        f->action_bn_scorescope(QString::fromLatin1(touche));
    laisse_passer();
    ASSERT_EQ(f->etat().tour(0, 0).at(1)[champ::pointB], QStringLiteral("1000"));
    for (const QWidget *m : f->findChildren<QWidget *>(QStringLiteral("message_erreur")))
        EXPECT_FALSE(m->isVisible()) << "the refusal outlives its entry";
    controle(f, QStringLiteral("points_cartes_16_apres_refus"));
}

// A Marathon game clicked on each side, the pointer on FORFAIT: its warning
// whole, beside the keypad's keys.
TEST_F(ControleEcrans, pointsMarathonForfeitWarningAlsoAt1366)
{
    for (const auto &[colonne, etat] : {std::pair{2, "points_marathon_forfait_A"}, std::pair{5, "points_marathon_forfait_B"}}) {
        SCOPED_TRACE(etat);
        Parties_a_points *f = fenetre_points(concours_points::MARATHON);
        f->clic_case(2, colonne);
        ClavierPoints *clavier = f->scorescope();
        ASSERT_TRUE(clavier && clavier->isVisible());
        survole(clavier->bouton_forfait());
        ASSERT_TRUE(clavier->avertissement()->isVisible());
        controle(f, QString::fromLatin1(etat));
        ferme(f);
    }
}

// The Marathon's points table asked over the window, and the keypad under
// the first game: the grid's names whole.
TEST_F(ControleEcrans, pointsMarathonPointsTableAndKeypad)
{
    Parties_a_points *f = fenetre_points(concours_points::MARATHON);
    declenche(f, QStringLiteral("action_def_points"));
    ASSERT_NE(f->findChild<QWidget *>(QStringLiteral("frame_visualise_scores_et_point_attribue12345")), nullptr);
    controle(f, QStringLiteral("points_marathon_def_points"));
    ferme(f);
    f = fenetre_points(concours_points::MARATHON);
    f->clic_case(1, 2);
    controle(f, QStringLiteral("points_marathon_clavier_premier_jeu"));
}

// The knock-out of a competition to points, lanes numbered: each game of
// its first round won by side B, the pointer on the winner: the preview of
// its next game beside the lane, which stays in sight.
TEST_F(ControleEcrans, pointsKnockOutPreviewOfSideB)
{
    const QString E = paths().concours(QStringLiteral("CLASSIQUE"), 2);
    concours_elimination::continue_en_elimination(E, {16, 2, {{16, {}}}});
    QCborMap def = definitions_concours::lecture_definitions(E);
    def[definitions_concours::cle::jeuxnumerotes] = QStringLiteral("OUI");
    definitions_concours::enregistre_definitions(E, def);
    auto *g = new Gestion();
    g->suite_GO_pour_suite_concours(2);
    auto *f = ecran<Parties_a_points>();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->etat().jeux_numerotes());
    while (f->num_tour_courant() < *f->etat().tour_max_elimination())
        f->affiche_partie_avale();
    f->derouler_grille_parties(0);
    for (int ligne = 1; ligne <= 8 && ligne <= f->grille()->nb_lignes(); ++ligne)
        f->clic_case(ligne, 5);
    for (int ligne : {1, 3}) {
        SCOPED_TRACE(ligne);
        QLabel *gagnant = f->grille()->cellule(ligne, 5);
        QCursor::setPos(gagnant->mapToGlobal(gagnant->rect().center()));
        laisse_passer();
        ASSERT_TRUE(f->adversaires()->adversaire(false)->isVisible());
        ASSERT_FALSE(f->grille()->cellule(ligne, 7)->text().trimmed().isEmpty());
        controle(f, QStringLiteral("points_elimination_apercu_B_%1").arg(ligne));
    }
}

// A knock-out after one round to points while another competition is
// drawn: « > » to its first knock-out round, the pointer on side B's winner
// of row 1: the preview of its next game (its round's title above the row)
// clear of the direct access box, which comes back once the preview goes.
TEST_F(ControleEcrans, pointsKnockOutPreviewOfSideBBesideTheDirectAccess)
{
    Parties_a_points *f = knock_out_avec_acces_direct();
    ASSERT_NE(f, nullptr);
    const QFrame *acces = f->findChild<QFrame *>(QStringLiteral("tableau_des_concours_existants"));
    const int place = acces->y();
    f->clic_case(1, 5);
    QLabel *gagnant = f->grille()->cellule(1, 5);
    QCursor::setPos(gagnant->mapToGlobal(gagnant->rect().center()));
    laisse_passer();
    ASSERT_TRUE(f->adversaires()->adversaire(false)->isVisible());
    controle(f, QStringLiteral("points_elimination_apercu_B_acces_direct"));
    // The preview gone, the box is back in its place.
    QLabel *autre = f->grille()->cellule(3, 2);
    QCursor::setPos(autre->mapToGlobal(autre->rect().center()));
    laisse_passer();
    EXPECT_FALSE(f->adversaires()->adversaire(false)->isVisible());
    EXPECT_EQ(acces->y(), place);
}

// The same knock-out, every game of its round won by side B: the
// pointer on side B's winner of row 1, then on its next opponent in the
// preview: the players of that team under it, the direct access box clear of
// them too, and back under the preview once they go.
TEST_F(ControleEcrans, pointsKnockOutPreviewTeamNamesBesideTheDirectAccess)
{
    Parties_a_points *f = knock_out_avec_acces_direct();
    ASSERT_NE(f, nullptr);
    const QFrame *acces = f->findChild<QFrame *>(QStringLiteral("tableau_des_concours_existants"));
    for (int ligne = 1; ligne <= f->grille()->nb_lignes(); ++ligne)
        f->clic_case(ligne, 5);
    QLabel *gagnant = f->grille()->cellule(1, 5);
    QCursor::setPos(gagnant->mapToGlobal(gagnant->rect().center()));
    laisse_passer();
    QLabel *adversaire = f->adversaires()->adversaire(false);
    ASSERT_TRUE(adversaire->isVisible());
    const int sous_l_apercu = acces->y();
    survole(adversaire);
    ASSERT_TRUE(f->adversaires()->compo(false)->isVisible());
    controle(f, QStringLiteral("points_elimination_apercu_B_noms_acces_direct"));
    survole(adversaire, false);
    laisse_passer();
    EXPECT_FALSE(f->adversaires()->compo(false)->isVisible());
    EXPECT_EQ(acces->y(), sous_l_apercu);
}

// A Marathon's late entries: the pointer on « OK SUITE »: the note of the
// clubs' homogeneity beside it; then on « Homogénéité CLUB » and « Affiche
// CLUB »: their hints under the bar, beside the « MODE APRÈS COUP » banner.
TEST_F(ControleEcrans, registrationsOfAMarathonAfterTheDrawHomogeneityNote)
{
    // The pointer away from the grid, whose cells show their club under it.
    QCursor::setPos(QPoint(5, QGuiApplication::primaryScreen()->geometry().height() - 5));
    const concours_points::Tirage t = concours_points::tire(P, concours_points::MARATHON, 7);
    stocke_lignes(P, concours_points::equipes(7));
    auto *f = new Parties_a_points(QString(), QString(), P, t.tot, t.titres);
    f->commandement();
    declenche(f, QStringLiteral("action_retardataires"));
    auto *ins = ecran<Inscriptions>();
    ASSERT_NE(ins, nullptr);
    auto *suite = ins->findChild<QPushButton *>(QStringLiteral("ButtonOK_suite"));
    ASSERT_NE(suite, nullptr);
    ASSERT_TRUE(suite->isEnabled());
    survole(suite);
    ASSERT_NE(ins->findChild<QLabel *>(QStringLiteral("msg_homogeneite")), nullptr);
    controle(ins, QStringLiteral("inscriptions_apres_coup_homogeneite"));
    survole(suite, false);
    // The hints of the bar's buttons under it, beside the banner.
    for (const char *nom : {"fileMenu_homogeneite", "fileMenu_affiche_club"}) {
        auto *bouton = ins->findChild<QToolButton *>(QString::fromLatin1(nom));
        ASSERT_NE(bouton, nullptr) << nom;
        survole(bouton);
        const QLabel *indice = ins->findChild<QLabel *>(QStringLiteral("indice_menu"));
        ASSERT_NE(indice, nullptr) << nom;
        controle(ins, QStringLiteral("inscriptions_apres_coup_indice_%1").arg(QLatin1String(nom).mid(9)));
        // The banner's dark box is not drawn through.
        const QLabel *banniere = ins->findChild<QLabel *>(QStringLiteral("label_msg_apres_coup"));
        ASSERT_TRUE(banniere && banniere->isVisible());
        EXPECT_FALSE(indice->geometry().intersects(QRect(banniere->mapTo(ins, QPoint(0, 0)), banniere->size())))
            << nom << " at " << indice->x() << "," << indice->y() << " " << indice->width() << "x" << indice->height();
        survole(bouton, false);
        laisse_passer();
    }
}

} // namespace fichier_ControleEcransTest
