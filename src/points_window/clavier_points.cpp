/*
 * Builds the two keypads of the points window as framed grids of styled buttons whose clicks
 * become signals; the scoring itself stays with the window. ClavierPoints numbers its keys from 0
 * in rows of five under a title and puts ANNULATION, with FORFAIT for a Marathon, on the row after
 * the keys. prepare enables keys only up to a maximum, and a filter on FORFAIT shows a red warning
 * in the parent window. ClavierCartes lays its digits out three to a row with 0 at the bottom and
 * turns right clicks on digits and VALIDER into valider. Both keypads start hidden.
 */
#include "points_window/clavier_points.h"

#include "common/Ecran.h"
#include "common/Polices.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

namespace {

const QString FOND_CLAVIER = QStringLiteral("grey90");
const QString TOUCHE_FG = QStringLiteral("ivory");
const QString TOUCHE_BG = QStringLiteral("grey15");
// Keys per row, and also the column span of the title and of ANNULATION when it stands alone.
constexpr int PAR_RANGEE = 5;

// A key: ivory on grey15, the colours swapped under the pointer; a disabled
// key stays greyed and does not react.
QPushButton *cree_touche(QWidget *parent, const QString &texte, const QFont &police, const QString &nom,
                         const QString &survol_fg = TOUCHE_BG, const QString &survol_bg = TOUCHE_FG)
{
    auto *b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    b->setFont(police);
    // NoFocus keeps the keyboard focus where it was while keys are clicked.
    b->setFocusPolicy(Qt::NoFocus);
    // The :hover:enabled selector keeps disabled keys from lighting up; FORFAIT passes ivory and
    // red as its hover colours.
    b->setStyleSheet(QStringLiteral("QPushButton { %1 border: 2px outset %2; padding: 2px 4px; }"
                                    " QPushButton:hover:enabled { %3 border-style: ridge; }"
                                    " QPushButton:disabled { %4 }")
                         .arg(style_couleurs(TOUCHE_FG, TOUCHE_BG), hex_x11(QStringLiteral("grey40")),
                              style_couleurs(survol_fg, survol_bg),
                              style_couleurs(QStringLiteral("grey50"), QStringLiteral("grey70"))));
    return b;
}

void fond_panneau(QFrame *f, const QString &nom)
{
    f->setObjectName(nom);
    // Scoped by #name so the frame's background and border do not cascade to the keys inside it.
    f->setStyleSheet(QStringLiteral("#%1 { %2 border: 1px solid %3; }")
                         .arg(nom, style_couleurs(QString(), FOND_CLAVIER), hex_x11(QStringLiteral("grey25"))));
}

} // namespace

ClavierPoints::ClavierPoints(QWidget *parent, int dim_lettre, int nb_touches, bool marathon, int largeur_ecran)
    : QFrame(parent)
{
    fond_panneau(this, QStringLiteral("scorescope"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(3, 3, 3, 3);
    g->setSpacing(1);
    // The title font is 2 points smaller than dim_lettre on screens narrower than 1536 pixels, and
    // 6 smaller on wider ones.
    m_titre = etiquette(this, QString(), Polices::arial(dim_lettre - (largeur_ecran < 1536 ? 2 : 6)),
                        QStringLiteral("grey15"), FOND_CLAVIER, QStringLiteral("lbscore_scorescope"));
    m_titre->setAlignment(Qt::AlignCenter);
    g->addWidget(m_titre, 0, 0, 1, PAR_RANGEE);
    const QFont police = Polices::arial(10);
    for (int n = 0; n < nb_touches; ++n) {
        QPushButton *b = cree_touche(this, QString::number(n), police, QStringLiteral("touche_%1").arg(n));
        b->setMinimumWidth(largeur_caracteres(police, 2) + 10);
        // Key n goes to row 1 + n/5, column n%5; key 12 lands at row 3, column 2.
        g->addWidget(b, 1 + n / PAR_RANGEE, n % PAR_RANGEE);
        connect(b, &QPushButton::clicked, this, [this, n] { Q_EMIT touche_pressee(n); });
        m_touches.append(b);
    }
    // The row after the last row of keys: with 20 keys, 2 + 19/5 gives row 5, below rows 1 to 4.
    const int derniere = 2 + (nb_touches - 1) / PAR_RANGEE;
    const QFont petite = Polices::arial(8);
    m_annulation = cree_touche(this, QStringLiteral("ANNULATION"), petite, QStringLiteral("ANNULATION"));
    connect(m_annulation, &QPushButton::clicked, this, &ClavierPoints::annulation);
    if (marathon) {
        m_forfait = cree_touche(this, QStringLiteral("FORFAIT"), petite, QStringLiteral("FORFAIT"), TOUCHE_FG,
                                QStringLiteral("red"));
        // FORFAIT spans two columns and ANNULATION spans the other three.
        g->addWidget(m_forfait, derniere, 0, 1, 2);
        g->addWidget(m_annulation, derniere, 2, 1, 3);
        connect(m_forfait, &QPushButton::clicked, this, &ClavierPoints::forfait);
        m_forfait->installEventFilter(this);
        // The warning is a child of the parent window and not of the keypad, so it can stand
        // outside the keypad's frame.
        m_avertissement = etiquette(parent, QStringLiteral(" CETTE ACTION SERA IRREVERSIBLE "), Polices::arial(10),
                                    QStringLiteral("red"), QStringLiteral("ivory"), QStringLiteral("avertissement_forfait"));
        m_avertissement->setStyleSheet(m_avertissement->styleSheet()
                                       + QStringLiteral(" border: 1px solid %1;").arg(hex_x11(QStringLiteral("red"))));
        m_avertissement->hide();
    } else {
        g->addWidget(m_annulation, derniere, 0, 1, PAR_RANGEE);
    }
    hide();
}

void ClavierPoints::prepare(const QString &titre, int touche_max)
{
    m_titre->setText(titre);
    // Keys above touche_max are disabled; a negative touche_max disables all keys, and one at or
    // past the count enables all keys.
    for (int n = 0; n < m_touches.size(); ++n)
        m_touches[n]->setEnabled(n <= touche_max);
}

bool ClavierPoints::eventFilter(QObject *objet, QEvent *event)
{
    // The warning exists only on a Marathon keypad.
    if (objet == m_forfait && m_avertissement) {
        if (event->type() == QEvent::Enter) {
            // Left of the button, as a keypad under the grid leaves room for;
            // a keypad in the window's left margin has none there: then
            // right of the keypad. Within the window either way.
            m_avertissement->adjustSize();
            const QPoint haut = m_forfait->mapTo(parentWidget(), QPoint(0, 0));
            const QSize fenetre = parentWidget()->size();
            // Example: FORFAIT at x 300 and a warning 220 wide give x 80. With FORFAIT at x 150
            // the result would be -70, so the warning goes 2 pixels past the keypad's right edge
            // instead.
            int x = haut.x() - m_avertissement->width();
            if (x < 0)
                x = geometry().right() + 2;
            // std::max(0, …) keeps the clamp's upper bound valid when the warning is wider than
            // the window.
            x = std::clamp(x, 0, std::max(0, fenetre.width() - m_avertissement->width()));
            const int y = std::clamp(haut.y(), 0, std::max(0, fenetre.height() - m_avertissement->height()));
            m_avertissement->move(x, y);
            m_avertissement->show();
            m_avertissement->raise();
        } else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
            m_avertissement->hide();
        }
    }
    return QFrame::eventFilter(objet, event);
}

ClavierCartes::ClavierCartes(QWidget *parent, int dim_lettre) : QFrame(parent)
{
    fond_panneau(this, QStringLiteral("scorescope_cartes"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(3, 3, 3, 3);
    g->setSpacing(1);
    m_affichage = etiquette(this, QString(), Polices::arial(dim_lettre, false), QStringLiteral("blue"),
                            QStringLiteral("grey85"), QStringLiteral("lb_cumule_points"));
    m_affichage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // At least seven characters wide, so the display keeps its size as digits are typed.
    m_affichage->setMinimumWidth(largeur_caracteres(m_affichage->font(), 7));
    g->addWidget(m_affichage, 0, 0, 1, 6);
    const QFont chiffres = Polices::arial(10);
    const QFont textes = Polices::arial(8);
    // Sized to ten, so that m_chiffres[d] holds digit d.
    m_chiffres.resize(10);
    for (int d = 0; d <= 9; ++d) {
        QPushButton *b = cree_touche(this, QString::number(d), chiffres, QStringLiteral("chiffre_%1").arg(d));
        // Digits 1 to 9 go three to a row, each two columns wide (7 lands at row 3, column 0); 0
        // takes row 4, left of VALIDER.
        if (d == 0)
            g->addWidget(b, 4, 0, 1, 2);
        else
            g->addWidget(b, 1 + (d - 1) / 3, 2 * ((d - 1) % 3), 1, 2);
        connect(b, &QPushButton::clicked, this, [this, d] { Q_EMIT chiffre_presse(d); });
        // Filtered only to turn a right click into VALIDER.
        b->installEventFilter(this);
        m_chiffres[d] = b;
    }
    m_valider = cree_touche(this, QStringLiteral("VALIDER *"), textes, QStringLiteral("VALIDER"));
    g->addWidget(m_valider, 4, 2, 1, 4);
    connect(m_valider, &QPushButton::clicked, this, &ClavierCartes::valider);
    m_valider->installEventFilter(this);
    QPushButton *annuler_b = cree_touche(this, QStringLiteral("ANNULER"), textes, QStringLiteral("ANNULER"));
    g->addWidget(annuler_b, 5, 0, 1, 3);
    connect(annuler_b, &QPushButton::clicked, this, &ClavierCartes::annuler);
    QPushButton *clear_b = cree_touche(this, QStringLiteral("CLEAR"), textes, QStringLiteral("CLEAR"));
    g->addWidget(clear_b, 5, 3, 1, 3);
    connect(clear_b, &QPushButton::clicked, this, &ClavierCartes::clear);
    hide();
}

void ClavierCartes::montre_affichage(const QString &texte) { m_affichage->setText(texte); }

// Looked up by object name among all descendants, so names such as "ANNULER" or "chiffre_3" match
// keys built here; an unknown name gives null.
QPushButton *ClavierCartes::bouton(const QString &nom) const { return findChild<QPushButton *>(nom); }

bool ClavierCartes::eventFilter(QObject *objet, QEvent *event)
{
    // A right click on a digit or on VALIDER acts as VALIDER.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        Q_EMIT valider();
        // Returning true consumes the press; left clicks go on to the button as usual.
        return true;
    }
    return QFrame::eventFilter(objet, event);
}
