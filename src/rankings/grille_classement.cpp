/*
 * Shows a ranking in a grid of labels. Row 0 is for over-titles, row 1 for the column titles, then
 * a fixed number of cell rows that stand for a window of the ranking's lines. The cells get no
 * text here. When the window's first line changes, through the scrollbar, place or the wheel,
 * defile carries that line's index for whoever fills them. An event filter on each cell turns
 * entering, leaving and left clicks into signals with the cell's shown row and column.
 */
#include "rankings/grille_classement.h"

#include "common/Ecran.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

GrilleClassement::GrilleClassement(QWidget *parent, const QList<Colonne> &colonnes, int nb_lignes, int NBL,
                                   const QString &fond, const QFont &police_titres, const QString &couleur_titres,
                                   const QString &couleur_barre)
    : QWidget(parent), m_colonnes(colonnes), m_nb_lignes(nb_lignes)
{
    setObjectName(QStringLiteral("grille_classement"));
    setAutoFillBackground(true);
    colore(this, couleur_titres, fond);
    m_grille = new QGridLayout(this);
    m_grille->setContentsMargins(0, 0, 0, 0);
    m_grille->setHorizontalSpacing(1);
    m_grille->setVerticalSpacing(1);
    for (int x = 0; x < colonnes.size(); ++x) {
        QLabel *t = etiquette(this, colonnes.at(x).titre, police_titres, couleur_titres, fond,
                              QStringLiteral("titre_%1").arg(x));
        t->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        m_grille->addWidget(t, 1, x);
        m_titres.append(t);
    }
    // Only as many rows as fit are built. For example, 40 lines with NBL 25 give 25 rows, a scroll
    // range of 0 to 15 and a page step of 25.
    const int rangees = std::min(nb_lignes, NBL);
    for (int y = 0; y < rangees; ++y) {
        QList<QLabel *> rangee;
        for (int x = 0; x < colonnes.size(); ++x) {
            const Colonne &c = colonnes.at(x);
            QLabel *l = etiquette(this, QString(), c.police, c.texte, c.fond, QStringLiteral("case_%1_%2").arg(y).arg(x));
            l->setAutoFillBackground(true);
            colore(l, c.texte, c.fond);
            l->setStyleSheet(QString());
            // As wide as its column's characters, and as its title with a
            // character's room, so that titles never run into each other.
            l->setFixedWidth(std::max(largeur_caracteres(c.police, c.largeur),
                                      QFontMetrics(police_titres).horizontalAdvance(c.titre)
                                          + largeur_caracteres(police_titres, 1)));
            l->setAlignment(c.alignement | Qt::AlignVCenter);
            l->installEventFilter(this);
            m_grille->addWidget(l, 2 + y, x);
            rangee.append(l);
        }
        m_cases.append(rangee);
    }
    // A scrollbar exists only when there are more lines than rows; otherwise m_barre stays unset
    // and place only emits.
    if (nb_lignes > NBL) {
        m_barre = new QScrollBar(Qt::Vertical, this);
        m_barre->setObjectName(QStringLiteral("barre_classement"));
        m_barre->setRange(0, nb_lignes - NBL);
        m_barre->setPageStep(NBL);
        m_barre->setSingleStep(1);
        if (!couleur_barre.isEmpty())
            m_barre->setStyleSheet(QStringLiteral("QScrollBar { %1 width: 15px; }").arg(style_couleurs(QString(), couleur_barre)));
        // The bar takes an extra column to the right of the cells, spanning all the cell rows.
        m_grille->addWidget(m_barre, 2, int(colonnes.size()), rangees, 1);
        // defile is emitted only on a real change, and m_premier follows the bar.
        connect(m_barre, &QScrollBar::valueChanged, this, [this](int v) {
            if (v != m_premier) {
                m_premier = v;
                Q_EMIT defile(m_premier);
            }
        });
    }
}

// The over-title goes in row 0 over span columns from colonne, in that column's title font and
// with the widget's palette.
QLabel *GrilleClassement::ajoute_sur_titre(const QString &texte, int colonne, int span)
{
    QLabel *t = etiquette(this, texte, m_titres.value(colonne)->font(), QString(), QString(),
                          QStringLiteral("sur_titre_%1").arg(colonne));
    t->setPalette(palette());
    t->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_grille->addWidget(t, 0, colonne, 1, span);
    return t;
}

void GrilleClassement::place(int premier)
{
    // The first line is clamped to 0 up to nb_lignes minus nb_rangees(). For example, 40 lines
    // with 25 rows turn place(30) into 15 and place(-3) into 0. Blocking the bar's signals stops
    // its handler from emitting a second defile.
    const int haut = std::clamp(premier, 0, std::max(0, m_nb_lignes - nb_rangees()));
    m_premier = haut;
    if (m_barre) {
        const QSignalBlocker bloque(m_barre);
        m_barre->setValue(haut);
    }
    Q_EMIT defile(m_premier);
}

void GrilleClassement::molette(QWheelEvent *event)
{
    // Each wheel event moves one step whatever its size: up gives -1, down gives +1. Accepting it
    // keeps it from reaching the parent.
    if (event->angleDelta().y() != 0)
        roule(event->angleDelta().y() > 0 ? -1 : 1);
    event->accept();
}

void GrilleClassement::surligne(int rangee, int colonne)
{
    // cellule may give no label, and then nothing flashes.
    if (QLabel *cible = cellule(rangee, colonne))
        clignote(cible, QStringLiteral("yellow"), QStringLiteral("black"), 1500);
}

void GrilleClassement::couleurs_normales(int rangee)
{
    // Restores one shown row to its columns' own colours, undoing any highlight.
    for (int x = 0; x < m_colonnes.size(); ++x)
        if (QLabel *l = cellule(rangee, x))
            colore(l, m_colonnes.at(x).texte, m_colonnes.at(x).fond);
}

void GrilleClassement::couleurs_normales()
{
    for (int y = 0; y < nb_rangees(); ++y)
        couleurs_normales(y);
}

bool GrilleClassement::eventFilter(QObject *objet, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::Enter || t == QEvent::Leave || t == QEvent::MouseButtonPress) {
        // The row and column sent are positions in the shown grid, not indexes of ranking lines;
        // the title labels are not filtered. The event always goes on to the base filter, so it is
        // never swallowed.
        for (int y = 0; y < m_cases.size(); ++y) {
            const int x = int(m_cases.at(y).indexOf(static_cast<QLabel *>(objet)));
            if (x < 0)
                continue;
            if (t == QEvent::Enter)
                Q_EMIT entree(y, x);
            else if (t == QEvent::Leave)
                Q_EMIT sortie(y, x);
            else if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                Q_EMIT clic(y, x);
            break;
        }
    }
    return QWidget::eventFilter(objet, event);
}
