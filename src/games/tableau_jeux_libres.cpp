/*
 * A framed panel of the games window that shows free lanes in a fixed row of cells, scrollable
 * sideways, and lets the user pick one to replace a given lane. remplit loads a sorted copy of the
 * lanes, and the scroll bar's value drives deroule, which fills the cells from that offset. The
 * event filter on the cells highlights a cell and emits jeu_choisi only while
 * montre_jeu_a_remplacer has set a lane to replace. A lower row either offers an entry for the
 * first lane number, which emits premier_jeu_propose on Return, or shows a refusal in its place;
 * regle_premier_jeu switches between the two.
 */
#include "games/tableau_jeux_libres.h"

#include "common/Ecran.h"
#include "common/EtiquetteMesuree.h"
#include "common/Polices.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The cells' resting background; deroule and eventFilter restore it after a hover.
const QString FOND_CASE = QStringLiteral("LightBlue");

// Fonts here are bold unless gras is false.
QFont arial(int taille, bool gras = true) { return Polices::police(QStringLiteral("arial"), taille, gras); }

} // namespace

TableauJeuxLibres::TableauJeuxLibres(QWidget *parent, const QString &numconcours, int dim_lettre,
                                     const QString &couleur_feuille)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("tableau_jeux_libres"));
    // The object-name selector keeps the border and colours on the frame itself, off its child
    // widgets.
    setStyleSheet(QStringLiteral("#tableau_jeux_libres { %1 border: 1px solid black; }")
                      .arg(style_couleurs(QString(), QStringLiteral("grey30"))));
    auto *pile = new QVBoxLayout(this);
    pile->setContentsMargins(1, 1, 1, 1);
    pile->setSpacing(1);

    auto *titre = new QWidget(this);
    titre->setAutoFillBackground(true);
    titre->setStyleSheet(style_couleurs(QString(), QStringLiteral("grey95")));
    auto *h = new QHBoxLayout(titre);
    h->setContentsMargins(4, 1, 4, 1);
    h->addWidget(etiquette(titre, QStringLiteral("Concours n° %1").arg(numconcours), arial(dim_lettre - 2),
                           QStringLiteral("black"), QStringLiteral("grey95")));
    h->addStretch(1);
    h->addWidget(etiquette(titre, QStringLiteral("Cliquer ci-dessous pour sélectionner le jeu à substituer au jeu n° "),
                           arial(dim_lettre - 4), QStringLiteral("darkblue"), QStringLiteral("grey95")));
    m_lb_jeu_a_remplacer = etiquette(titre, QString(), arial(dim_lettre - 2), QStringLiteral("red"),
                                     QStringLiteral("grey95"), QStringLiteral("lb_jeu_a_remplacer"));
    // Four characters of room keep the title row's width steady as the lane number appears and
    // disappears.
    m_lb_jeu_a_remplacer->setMinimumWidth(largeur_caracteres(arial(dim_lettre - 2), 4));
    h->addWidget(m_lb_jeu_a_remplacer);
    pile->addWidget(titre);

    auto *cases = new QWidget(this);
    auto *g = new QHBoxLayout(cases);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(1);
    // Each result shifts the free lanes along the cells: a lane number is
    // measured once for all of them.
    const auto mesures = nouvelles_mesures();
    // The cells are made once; scrolling only changes their texts.
    for (int k = 0; k < NB_CASES; ++k) {
        QLabel *c = etiquette(cases, QString(), arial(dim_lettre - 4), QStringLiteral("black"), FOND_CASE,
                              QStringLiteral("case_jeu_libre_%1").arg(k), mesures);
        c->setAlignment(Qt::AlignCenter);
        c->setMinimumWidth(largeur_caracteres(arial(dim_lettre - 4), 4) + 6);
        // The frame filters each cell's events, which is how hovers and clicks reach eventFilter.
        c->installEventFilter(this);
        g->addWidget(c);
        m_cases.append(c);
    }
    pile->addWidget(cases);
    m_barre = new QScrollBar(Qt::Horizontal, this);
    m_barre->setObjectName(QStringLiteral("S_jeux"));
    // Each scroll value is a start index into m_saquet.
    connect(m_barre, &QScrollBar::valueChanged, this, &TableauJeuxLibres::deroule);
    pile->addWidget(m_barre);

    m_rangee_premier = new QWidget(this);
    m_rangee_premier->setAutoFillBackground(true);
    m_rangee_premier->setStyleSheet(style_couleurs(QString(), couleur_feuille));
    auto *r = new QGridLayout(m_rangee_premier);
    r->setContentsMargins(2, 2, 2, 2);
    QLabel *offre = etiquette(m_rangee_premier, QStringLiteral(" À ce stade il est possible de déterminer le n° du premier Jeu   "),
                              arial(dim_lettre), QStringLiteral("black"), couleur_feuille);
    r->addWidget(offre, 0, 0);
    r->addWidget(etiquette(m_rangee_premier, QStringLiteral("====>"), arial(dim_lettre, false), QStringLiteral("black"),
                           couleur_feuille),
                 0, 1);
    m_entree = new QLineEdit(m_rangee_premier);
    m_entree->setObjectName(QStringLiteral("entry_propose_num_premier_jeu"));
    m_entree->setFont(arial(dim_lettre));
    m_entree->setAlignment(Qt::AlignCenter);
    m_entree->setFixedWidth(largeur_caracteres(arial(dim_lettre), 6) + 8);
    m_entree->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid black; %1 }")
                                .arg(style_couleurs(QStringLiteral("black"), QStringLiteral("lightgreen"))));
    r->addWidget(m_entree, 0, 2);
    m_pas_possible = etiquette(m_rangee_premier,
                               QStringLiteral(" À ce stade il n'est pas possible de déterminer le n° du premier Jeu "),
                               arial(dim_lettre), QStringLiteral("black"), couleur_feuille,
                               QStringLiteral("premier_jeu_pas_possible"));
    // The refusal spans all three columns of the same row, over the offer, the arrow and the
    // entry; regle_premier_jeu shows one side or the other.
    r->addWidget(m_pas_possible, 0, 0, 1, 3);
    // The text is sent as typed; the receiver of premier_jeu_propose must check it.
    connect(m_entree, &QLineEdit::returnPressed, this, [this] { Q_EMIT premier_jeu_propose(m_entree->text()); });
    pile->addWidget(m_rangee_premier);
    regle_premier_jeu(false);
    raz();
}

void TableauJeuxLibres::raz()
{
    m_saquet.clear();
    for (QLabel *c : m_cases)
        c->setText(QString());
    m_lb_jeu_a_remplacer->setText(QString());
    // Blocking the bar keeps the range change from reaching deroule through valueChanged.
    const QSignalBlocker bloque(m_barre);
    m_barre->setRange(0, 0);
}

void TableauJeuxLibres::remplit(QList<int> saquet, int reserve)
{
    // An empty list shows the reserve lane alone: remplit({}, 12) shows only 12.
    if (saquet.isEmpty())
        saquet.append(reserve);
    std::sort(saquet.begin(), saquet.end());
    // Shown already as it is, from its start and with no lane being replaced:
    // the grid asks again at each scroll.
    if (saquet == m_saquet && m_barre->value() == 0 && m_lb_jeu_a_remplacer->text().isEmpty())
        return;
    m_lb_jeu_a_remplacer->setText(QString());
    m_saquet = saquet;
    const QSignalBlocker bloque(m_barre);
    // The maximum is size - NB_CASES, so the last position still fills every cell. With 3 lanes
    // more than NB_CASES the bar runs from 0 to 3; with fewer lanes than cells it cannot move.
    m_barre->setRange(0, std::max(0, int(saquet.size()) - NB_CASES));
    m_barre->setValue(0);
    // Signals are blocked, so the cells are refilled by hand.
    deroule(0);
}

void TableauJeuxLibres::deroule(int i)
{
    for (int k = 0; k < NB_CASES; ++k) {
        QLabel *c = m_cases.at(k);
        // Cells past the end of the list are blanked, which also makes eventFilter ignore them.
        c->setText(i + k < m_saquet.size() ? QString::number(m_saquet.at(i + k)) : QString());
        // Clears a hover highlight left on a cell whose text just changed under the pointer.
        applique_style(c, style_couleurs(QStringLiteral("black"), FOND_CASE));
        c->setCursor(Qt::ArrowCursor);
    }
}

void TableauJeuxLibres::montre_jeu_a_remplacer(const QString &jeu) { m_lb_jeu_a_remplacer->setText(jeu); }

// An empty text means no lane is being replaced, and the cells then stay inert.
QString TableauJeuxLibres::jeu_a_remplacer() const { return m_lb_jeu_a_remplacer->text(); }

void TableauJeuxLibres::regle_premier_jeu(bool possible)
{
    // Shown again as it is, the row would lay the window out again.
    if (m_premier_possible == possible)
        return;
    m_premier_possible = possible;
    m_pas_possible->setVisible(!possible);
    // The refusal stands in the offer's place: what it covers is not drawn under it.
    for (QWidget *w : m_rangee_premier->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != m_pas_possible) {
            // Retaining the size of hidden widgets keeps the grid row from shrinking or jumping
            // when the refusal replaces them.
            QSizePolicy garde = w->sizePolicy();
            garde.setRetainSizeWhenHidden(true);
            w->setSizePolicy(garde);
            w->setEnabled(possible);
            w->setVisible(possible);
        }
    if (possible) {
        // Once possible, the entry turns lightblue instead of the lightgreen set at construction.
        m_entree->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid black; %1 }")
                                    .arg(style_couleurs(QStringLiteral("black"), QStringLiteral("lightblue"))));
        // The stacking order keeps the refusal above the overlapping widgets while it is shown,
        // and below them otherwise.
        m_pas_possible->lower();
    } else {
        m_pas_possible->raise();
    }
}

// Visibility is checked relative to this frame, so the answer holds while the panel itself is
// hidden.
bool TableauJeuxLibres::premier_jeu_possible() const { return !m_pas_possible->isVisibleTo(this); }

bool TableauJeuxLibres::eventFilter(QObject *objet, QEvent *event)
{
    auto *c = qobject_cast<QLabel *>(objet);
    // Blank cells, or any cell while no lane is to be replaced, get default handling: no highlight
    // and no choice.
    if (!c || !m_cases.contains(c) || c->text().isEmpty() || jeu_a_remplacer().isEmpty())
        return QFrame::eventFilter(objet, event);
    if (event->type() == QEvent::Enter) {
        c->setStyleSheet(style_couleurs(QStringLiteral("darkblue"), QStringLiteral("yellow")));
        c->setCursor(Qt::PointingHandCursor);
    } else if (event->type() == QEvent::Leave) {
        c->setStyleSheet(style_couleurs(QStringLiteral("black"), FOND_CASE));
        c->setCursor(Qt::ArrowCursor);
    } else if (event->type() == QEvent::MouseButtonPress
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Q_EMIT jeu_choisi(c->text().toInt());
        // Consumes the press once the lane is chosen.
        return true;
    }
    return QFrame::eventFilter(objet, event);
}
