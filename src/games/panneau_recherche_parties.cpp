/*
 * Shows a search panel over the games window when it is right-clicked. The panel has a title that
 * switches between names or teams and games, an entry, a result list, and a hint label that
 * belongs to the window. Each key released in the entry reruns the search over the round from
 * m_rappels.tour, filling m_trouves and the list in the same order, so list row k is m_trouves[k].
 * Clicking a row closes the panel and passes that find to the choisi callback. While the panel is
 * open, an application-wide filter routes the wheel to the list; ferme removes that filter and the
 * panel.
 */
#include "games/panneau_recherche_parties.h"

#include "common/Ecran.h"
#include "common/Pause.h"
#include "common/Polices.h"
#include "games/onglets_parties.h"
#include "registrations/recherche_nom.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

const QString FOND_RECHERCHE = QStringLiteral("grey75");
const QString TEXTE = QStringLiteral("grey10");
// The window's header bands: the pointer there gives the wheel back to the grid.
const QStringList BANDES_HAUTES{QStringLiteral("barre_menus"), QStringLiteral("frame_logo"), QStringLiteral("titre_concours"),
                                QStringLiteral("rappel_genre")};

} // namespace

// Hands the events of the whole application to the panel's wheel rule.
class PanneauRechercheParties::FiltreMolette : public QObject
{
public:
    // Owned by the panel through its QObject parent, and reused across openings.
    FiltreMolette(QObject *parent, std::function<bool(QObject *, QEvent *)> f) : QObject(parent), m_f(std::move(f)) {}

protected:
    bool eventFilter(QObject *objet, QEvent *event) override { return m_f(objet, event); }

private:
    std::function<bool(QObject *, QEvent *)> m_f;
};

PanneauRechercheParties::PanneauRechercheParties(QWidget *fenetre, const Options &options, Rappels rappels)
    : QObject(fenetre), m_fenetre(fenetre), m_options(options), m_rappels(std::move(rappels))
{
    // The hint is created once, hidden, as a child of the window, so it can stay visible after the
    // panel closes when repere_survit is set.
    m_repere = etiquette(fenetre,
                         QStringLiteral("** En cliquant la recherche concernera soit une Équipe OU un Nom soit un Jeu"),
                         Polices::arial(m_options.dim_lettre), QStringLiteral("grey15"), FOND_RECHERCHE,
                         QStringLiteral("aide_repere_double_asterisque"));
    m_repere->hide();
    // The window filter catches ContextMenu, which opens the panel.
    fenetre->installEventFilter(this);
}

// The mode is read from the title's text; with no panel it is false.
bool PanneauRechercheParties::mode_jeux() const { return m_titre && m_panneau && m_titre->text() == TITRE_JEUX; }

void PanneauRechercheParties::construit_frame_recherche_nom()
{
    // Any open panel is closed first, so a second right-click builds a fresh one.
    ferme();
    if (m_rappels.ouverture)
        m_rappels.ouverture();
    m_trouves.clear();
    auto *cadre = new QFrame(m_fenetre);
    cadre->setObjectName(QStringLiteral("frame_recherche_nom"));
    cadre->setStyleSheet(QStringLiteral("#frame_recherche_nom { %1 }").arg(style_couleurs(QString(), FOND_RECHERCHE)));
    auto *pile = new QVBoxLayout(cadre);
    pile->setContentsMargins(2, 2, 2, 2);
    // The font size is capped at 12 whatever the window's letter size.
    const QFont police = Polices::arial(std::min(m_options.dim_lettre, 12));
    m_titre = etiquette(cadre, TITRE_NOMS, police, TEXTE, FOND_RECHERCHE, QStringLiteral("titre_recherche"));
    m_titre->setAlignment(Qt::AlignCenter);
    m_titre->setMinimumWidth(largeur_caracteres(police, 28));
    m_titre->installEventFilter(this);
    pile->addWidget(m_titre);
    m_entree = new QLineEdit(cadre);
    m_entree->setObjectName(QStringLiteral("entry_recherche_nom"));
    m_entree->setFont(police);
    m_entree->setAlignment(Qt::AlignCenter);
    m_entree->setMinimumWidth(largeur_caracteres(police, 30));
    m_entree->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid black; }"));
    m_entree->installEventFilter(this);
    pile->addWidget(m_entree);
    m_liste = new QListWidget(cadre);
    m_liste->setObjectName(QStringLiteral("L_recherche_nom"));
    m_liste->setFont(police);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    // Six rows tall plus 8 pixels of frame.
    m_liste->setFixedHeight(QFontMetrics(police).height() * 6 + 8);
    m_liste->setMinimumWidth(largeur_caracteres(police, 30));
    m_liste->setStyleSheet(QStringLiteral("QListWidget { %1 } QScrollBar:vertical { width: 15px; background: red; }")
                               .arg(style_couleurs(TEXTE, QStringLiteral("ivory"))));
    m_liste->viewport()->installEventFilter(this);
    pile->addWidget(m_liste);
    cadre->adjustSize();
    const auto *onglets = m_fenetre->findChild<OngletsParties *>();
    // By default the panel sits 30 pixels from the left and 50 pixels below the top of the tabs
    // (or below the window's top without tabs); the place callback may return another point.
    const QRect usuelle(QPoint(30, (onglets ? onglets->mapTo(m_fenetre, QPoint(0, 0)).y() : 0) + 50), cadre->size());
    cadre->move(m_rappels.place ? m_rappels.place(usuelle) : usuelle.topLeft());
    // Placed low on a small screen, the list gives up the rows that would
    // fall off the window, keeping three.
    if (const int deborde = cadre->geometry().bottom() - (m_fenetre->height() - 1); deborde > 0) {
        m_liste->setFixedHeight(std::max(QFontMetrics(police).height() * 3 + 8, m_liste->height() - deborde));
        cadre->adjustSize();
    }
    cadre->show();
    cadre->raise();
    m_entree->setFocus();
    m_panneau = cadre;
    // Once the pointer has entered the panel the wheel scrolls its list,
    // wherever the pointer then is on the window, until it enters the
    // header bands (the window's wheel handler).
    m_molette_liste = false;
    // The filter is created on the first opening only and installed again on each one.
    if (!m_filtre_molette)
        m_filtre_molette = new FiltreMolette(this, [this](QObject *objet, QEvent *event) { return molette(objet, event); });
    qApp->installEventFilter(m_filtre_molette);
    m_repere->adjustSize();
    int y = m_fenetre->height() - m_options.marge_bas_repere;
    if (m_rappels.bas_occupe)
        y = std::max(y, std::min(m_rappels.bas_occupe() + 2, m_fenetre->height() - m_repere->height()));
    m_repere->move(20, y);
    // Placed low (over a name change on a small screen), the panel would lie
    // under the hint: the hint then goes beside it, else above it.
    const QRect panneau = cadre->geometry();
    if (m_repere->geometry().intersects(panneau)) {
        // Beside the panel when it fits to the right; otherwise above it, clamped at the window's
        // top.
        if (panneau.right() + 8 + m_repere->width() <= m_fenetre->width())
            m_repere->move(panneau.right() + 8, y);
        else
            m_repere->move(20, std::max(0, panneau.top() - m_repere->height() - 2));
    }
    m_repere->show();
    m_repere->raise();
}

void PanneauRechercheParties::vide()
{
    // m_trouves is emptied even when no panel exists.
    m_trouves.clear();
    if (!m_panneau)
        return;
    m_entree->clear();
    m_liste->clear();
}

void PanneauRechercheParties::ferme()
{
    // Without repere_survit the hint goes away with the panel.
    if (!m_options.repere_survit)
        m_repere->hide();
    if (m_filtre_molette)
        qApp->removeEventFilter(m_filtre_molette);
    m_molette_liste = false;
    if (!m_panneau)
        return;
    vide();
    retire_panneau(m_panneau, true);
}

void PanneauRechercheParties::KeyRelease_entry_recherche_nom(const QString &touche)
{
    // The "=" key only removes the '=' signs and renormalises the text; no search is run.
    if (touche == QStringLiteral("=")) {
        m_entree->setText(recherche_nom::texte_recherche(m_entree->text().remove(QLatin1Char('='))));
        return;
    }
    cherche(m_entree->text());
}

void PanneauRechercheParties::cherche(const QString &saisie)
{
    if (!m_panneau)
        return;
    const QString texte = recherche_nom::texte_recherche(saisie);
    // Writing back only a changed text leaves the entry alone when normalisation changes nothing.
    if (texte != m_entree->text())
        m_entree->setText(texte);
    m_liste->clear();
    m_trouves.clear();
    if (texte.isEmpty())
        return;
    // Names or teams versus games is decided by the title's current text.
    m_trouves = recherche_parties::init_list_pour_recherche_nom(
        m_rappels.tour(), texte, mode_jeux() ? recherche_parties::mode::jeux : recherche_parties::mode::noms_ou_equipes);
    for (const recherche_parties::trouve &h : m_trouves)
        m_liste->addItem(h.affiche());
}

void PanneauRechercheParties::choisit(int k)
{
    // A release outside any row closes the panel only when ferme_sans_choix is set.
    if (k < 0 || k >= m_trouves.size()) {
        if (m_options.ferme_sans_choix)
            ferme();
        return;
    }
    // The find is copied before ferme, because ferme empties m_trouves through vide.
    const recherche_parties::trouve h = m_trouves.at(k);
    ferme();
    if (m_rappels.choisi)
        m_rappels.choisi(h);
}

void PanneauRechercheParties::eclaire(const QList<QLabel *> &cellules, int millisecondes)
{
    // Yellow text on a black background, per style_couleurs(text, background).
    const QString eclaire = style_couleurs(QStringLiteral("yellow"), QStringLiteral("black"));
    for (QLabel *cellule : cellules) {
        if (!cellule)
            continue;
        const QString avant = cellule->styleSheet();
        cellule->setStyleSheet(eclaire);
        // The timer belongs to the cell, so it is dropped if the cell is deleted first; the old
        // style returns only if the cell still shows the highlight.
        QTimer::singleShot(Pause::duree(millisecondes), cellule, [cellule, avant, eclaire] {
            // A grid painted since has its own colours already.
            if (cellule->styleSheet() == eclaire)
                cellule->setStyleSheet(avant);
        });
    }
}

bool PanneauRechercheParties::molette(QObject *objet, QEvent *event)
{
    // With no panel, the application filter never consumes an event.
    if (!m_panneau || !objet->isWidgetType())
        return false;
    const auto *w = static_cast<QWidget *>(objet);
    if (event->type() == QEvent::Enter) {
        // Entering the panel or any of its descendants turns list scrolling on; entering a header
        // band of this window turns it off.
        if (w == m_panneau || m_panneau->isAncestorOf(w))
            m_molette_liste = true;
        else if (w->window() == m_fenetre && BANDES_HAUTES.contains(w->objectName()))
            m_molette_liste = false;
    } else if (event->type() == QEvent::Wheel && m_molette_liste && w->window() == m_fenetre) {
        roule_liste(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    }
    return false;
}

void PanneauRechercheParties::roule_liste(int cran)
{
    // One row per notch, upwards when turned forwards.
    QScrollBar *barre = m_liste->verticalScrollBar();
    barre->setValue(barre->value() + (cran > 0 ? -1 : cran < 0 ? 1 : 0));
}

bool PanneauRechercheParties::eventFilter(QObject *objet, QEvent *event)
{
    if (objet == m_fenetre && event->type() == QEvent::ContextMenu) {
        const QPoint pos = static_cast<QContextMenuEvent *>(event)->pos();
        // The callback judges the widget under the pointer; a refusal lets the event go on
        // unhandled.
        if (m_rappels.clic_droit_permis && !m_rappels.clic_droit_permis(m_fenetre->childAt(pos)))
            return false;
        construit_frame_recherche_nom();
        event->accept();
        return true;
    }
    if (!m_panneau)
        return QObject::eventFilter(objet, event);
    if (objet == m_titre) {
        if (event->type() == QEvent::Enter) {
            m_titre->setStyleSheet(style_couleurs(QStringLiteral("blue"), FOND_RECHERCHE));
            m_titre->setCursor(Qt::PointingHandCursor);
        } else if (event->type() == QEvent::Leave) {
            m_titre->setStyleSheet(style_couleurs(TEXTE, FOND_RECHERCHE));
            m_titre->unsetCursor();
        } else if (event->type() == QEvent::MouseButtonPress) {
            // A title click switches the mode and empties the entry and the results.
            m_titre->setText(m_titre->text() == TITRE_NOMS ? TITRE_JEUX : TITRE_NOMS);
            vide();
            return true;
        }
    } else if (objet == m_entree) {
        if (event->type() == QEvent::KeyRelease) {
            const auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Return is handed to the retour callback with the entry's text and runs no
                // search.
                if (m_rappels.retour)
                    m_rappels.retour(m_entree->text());
            } else {
                KeyRelease_entry_recherche_nom(k->text());
            }
        } else if (event->type() == QEvent::MouseButtonPress
                   && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // A click in the entry empties it, removes the hint and closes the
            // panel; a panel that must stay (a player awaited) is only emptied.
            if (m_rappels.clic_entree_ferme && !m_rappels.clic_entree_ferme()) {
                vide();
                m_entree->setFocus();
                return true;
            }
            m_repere->hide();
            ferme();
            return true;
        }
    } else if (objet == m_liste->viewport() && event->type() == QEvent::Wheel) {
        // The wheel over the list is handled here too, with the same one-row step.
        roule_liste(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    } else if (objet == m_liste->viewport() && event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The row of the item under the release point; with no item, -1 makes choisit treat it as
        // a click without a choice.
        const QListWidgetItem *item = m_liste->itemAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        choisit(item ? m_liste->row(item) : -1);
        return true;
    }
    return QObject::eventFilter(objet, event);
}
