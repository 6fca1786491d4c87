/*
 * Builds the full-screen windows and the helpers the screens share. Ecran covers the primary
 * screen without a frame, its size taken once at construction. Menu bars are made of tool buttons
 * whose font ajuste_barre_menus shrinks until the bar fits that width. Colours go through X11
 * names into style sheets, with per-thread caches for sheets and elided texts. colore writes a
 * widget's colours to its palette, to two properties and to a marked rule in its sheet;
 * texte_colore and fond_colore read the properties back, and clignote saves everything, colours,
 * waits, then restores it.
 */
#include "common/Ecran.h"

#include "common/Colore.h"
#include "common/Couleurs.h"
#include "common/EtiquetteMesuree.h"
#include "common/Pause.h"
#include "common/Polices.h"

#include <QEventLoopLocker>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>

Ecran::Ecran(const QString &couleur_fond, int dim_lettre, bool marge_barre_des_taches, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_couleur_fond(couleur_fond)
    , m_dim_lettre(dim_lettre)
    , m_marge(marge_barre_des_taches)
    , m_police_menus(Polices::helvetica(14))
    , m_police_menus_voulue(m_police_menus)
{
    // With no parent nothing else owns the window, so closing it deletes it.
    if (!parent)
        setAttribute(Qt::WA_DeleteOnClose);
    // The screen size is read once; montre_plein_ecran reuses it and reads only the position
    // again.
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    m_largeur = ecran.width();
    m_hauteur = ecran.height();
    QPalette p = palette();
    p.setColor(QPalette::Window, Couleurs::couleurX11(couleur_fond));
    setPalette(p);
    setAutoFillBackground(true);
}

// Sets the font on each tool button and gives those with a 'largeur_caracteres' property room for
// that many zeros plus 'marge_largeur'. It then invalidates every layout so the measured width
// reflects the new font.
int Ecran::largeur_barre(QWidget *barre, const QFont &police)
{
    for (QToolButton *b : barre->findChildren<QToolButton *>()) {
        b->setFont(police);
        if (const QVariant n = b->property("largeur_caracteres"); n.isValid())
            b->setMinimumWidth(largeur_caracteres(police, n.toInt()) + b->property("marge_largeur").toInt());
    }
    for (QLayout *l : barre->findChildren<QLayout *>())
        l->invalidate();
    if (!barre->layout())
        return barre->minimumSizeHint().width();
    barre->layout()->invalidate();
    return barre->layout()->minimumSize().width();
}

void Ecran::ajuste_barre_menus(QWidget *barre, int taille)
{
    constexpr int PLUS_PETITE = 8;
    m_police_menus_voulue = Polices::helvetica(taille);
    int t = taille;
    // Shrinks one point at a time and never goes under 8, even if the bar is still too wide. At
    // 1024 pixels, a bar of 1100 at 14 points and 1000 at 13 ends at 13. The last width measured
    // leaves the buttons' font at t.
    while (largeur_barre(barre, Polices::helvetica(t)) > m_largeur && t > PLUS_PETITE)
        --t;
    m_police_menus = Polices::helvetica(t);
}

void Ecran::commandement() { montre_plein_ecran(); }

void Ecran::montre_plein_ecran()
{
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    // With m_marge the height leaves MARGE_BARRE_DES_TACHES pixels at the bottom for the taskbar.
    setGeometry(ecran.x(), ecran.y(), m_largeur, m_marge ? m_hauteur - MARGE_BARRE_DES_TACHES : m_hauteur);
    // Run at each show, so buttons added since the last show are covered too.
    eteint_boutons_apres_menu(this);
    show();
    activateWindow();
}

void eteint_boutons_apres_menu(QWidget *racine)
{
    // A drop-down menu takes the pointer away from its button, which is then
    // never told that the pointer left: the button would stay highlighted.
    const auto eteint = [](QToolButton *b) {
        b->setAttribute(Qt::WA_UnderMouse, false);
        b->update();
    };
    for (QToolButton *b : racine->findChildren<QToolButton *>()) {
        // The property marks buttons already connected, so repeated calls connect each button
        // once.
        if (b->property("eteint_apres_menu").toBool())
            continue;
        b->setProperty("eteint_apres_menu", true);
        // A button with a menu is reset when its menu hides, any other when it is clicked; the
        // button is the context, so the connection ends with it.
        if (b->menu())
            QObject::connect(b->menu(), &QMenu::aboutToHide, b, [b, eteint] { eteint(b); });
        else
            QObject::connect(b, &QToolButton::clicked, b, [b, eteint] { eteint(b); });
    }
}

void Ecran::passe_la_main(QWidget *a_fermer, Ecran *suivant)
{
    // While the locker lives, closing the last shown window does not end the
    // application's loop.
    QEventLoopLocker garde;
    if (a_fermer)
        a_fermer->close();
    // The next screen is shown while the locker still holds the loop.
    if (suivant)
        suivant->commandement();
}

QString hex_x11(const QString &nom)
{
    const QColor c = Couleurs::couleurX11(nom);
    // An unknown name gives black.
    return c.isValid() ? c.name() : QStringLiteral("#000000");
}

QString style_couleurs(const QString &texte, const QString &fond)
{
    // Grids ask for the same few pairs at every redraw: each is worked out once.
    thread_local QHash<std::pair<QString, QString>, QString> faits;
    const std::pair<QString, QString> cle{texte, fond};
    if (const auto it = faits.constFind(cle); it != faits.constEnd())
        return *it;
    // An empty name leaves its declaration out; two empty names give an empty sheet.
    QString s;
    if (!texte.isEmpty())
        s += QStringLiteral("color: %1;").arg(hex_x11(texte));
    if (!fond.isEmpty())
        s += QStringLiteral("background-color: %1;").arg(hex_x11(fond));
    // Past 1024 entries the whole cache is dropped, which keeps it bounded.
    if (faits.size() > 1024)
        faits.clear();
    faits.insert(cle, s);
    return s;
}

void applique_style(QWidget *w, const QString &style)
{
    if (w->styleSheet() != style)
        w->setStyleSheet(style);
}

QString texte_elide(const QFont &police, const QString &texte, int largeur, Qt::TextElideMode mode)
{
    thread_local QHash<QString, QString> faits;
    // The unit separator \x1f keeps font, width, mode and text from running into one another in
    // the key.
    const QString cle = police.key() + QLatin1Char('\x1f') + QString::number(largeur) + QLatin1Char('\x1f')
                        + QString::number(int(mode)) + QLatin1Char('\x1f') + texte;
    if (const auto it = faits.constFind(cle); it != faits.constEnd())
        return *it;
    if (faits.size() > 1024)
        faits.clear();
    return *faits.insert(cle, QFontMetrics(police).elidedText(texte, mode, largeur));
}

void retire_panneau(QWidget *panneau, bool plus_tard)
{
    if (!panneau)
        return;
    panneau->hide();
    if (plus_tard)
        panneau->deleteLater();
    else
        delete panneau;
}

int largeur_caracteres(const QFont &police, int n)
{
    // n zeros: 10 at a zero width of 7 pixels gives 70.
    return QFontMetrics(police).horizontalAdvance(QLatin1Char('0')) * n;
}

// Remembers whether the layout was enabled, so the destructor puts back that state rather than
// forcing it on.
MiseEnPageSuspendue::MiseEnPageSuspendue(QWidget *fenetre)
    : m_layout(fenetre->layout()), m_active(m_layout && m_layout->isEnabled())
{
    if (!m_layout)
        return;
    // Activated first so the geometry is current before the layout stops following changes.
    m_layout->activate();
    m_layout->setEnabled(false);
}

MiseEnPageSuspendue::~MiseEnPageSuspendue()
{
    // Without a layout there is nothing to restore.
    if (m_layout)
        m_layout->setEnabled(m_active);
}

namespace {
// Shared by both etiquette overloads; the name is set only when given, so an unnamed label keeps
// Qt's empty name.
QLabel *habille(QLabel *label, const QString &texte, const QFont &police, const QString &couleur,
                const QString &fond, const QString &nom)
{
    label->setText(texte);
    label->setFont(police);
    label->setStyleSheet(style_couleurs(couleur, fond));
    if (!nom.isEmpty())
        label->setObjectName(nom);
    return label;
}
} // namespace

QLabel *etiquette(QWidget *parent, const QString &texte, const QFont &police, const QString &couleur,
                  const QString &fond, const QString &nom)
{
    return habille(new QLabel(parent), texte, police, couleur, fond, nom);
}

EtiquetteMesuree *etiquette(QWidget *parent, const QString &texte, const QFont &police, const QString &couleur,
                            const QString &fond, const QString &nom,
                            const std::shared_ptr<MesuresEtiquettes> &mesures)
{
    auto *label = new EtiquetteMesuree(parent, mesures);
    // The label is built with the shared measures before it gets its text and font.
    habille(label, texte, police, couleur, fond, nom);
    return label;
}

QFrame *barre_menus(QWidget *ecran)
{
    auto *barre = new QFrame(ecran);
    barre->setObjectName(QStringLiteral("barre_menus"));
    // The '#barre_menus' selector keeps the bar's background and border from reaching its buttons.
    barre->setStyleSheet(QStringLiteral("#barre_menus { %1 border: 1px groove %2; }")
                             .arg(style_couleurs(QString(), QStringLiteral("grey75")), hex_x11(QStringLiteral("grey90"))));
    auto *rangee = new QHBoxLayout(barre);
    rangee->setContentsMargins(2, 2, 2, 2);
    rangee->setSpacing(2);
    return barre;
}

QToolButton *bouton_menu_barre(QWidget *barre, const QString &texte, const QString &nom, const QFont &police,
                               const QString &bordure)
{
    auto *b = new QToolButton(barre);
    b->setObjectName(nom);
    b->setText(texte);
    b->setFont(police);
    // InstantPopup opens the menu on press; the sheet's last rule hides the indicator arrow.
    b->setPopupMode(QToolButton::InstantPopup);
    b->setStyleSheet(QStringLiteral("QToolButton { %1 border: %4; padding: 2px 8px; }"
                                    "QToolButton:hover, QToolButton:pressed { %2 }"
                                    "QToolButton:disabled { color: %3; }"
                                    "QToolButton::menu-indicator { image: none; }")
                         .arg(style_couleurs(QStringLiteral("grey25"), QStringLiteral("grey70")),
                              style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey25")),
                              hex_x11(QStringLiteral("grey55")), bordure));
    return b;
}

QMenu *menu_deroulant(QToolButton *bouton)
{
    // The menu is parented to the button and is deleted with it.
    auto *m = new QMenu(bouton);
    m->setStyleSheet(style_menu_deroulant());
    bouton->setMenu(m);
    return m;
}

QString style_menu_deroulant()
{
    return QStringLiteral("QMenu { %1 font: bold 10pt '%2'; }"
                          "QMenu::item { padding: 3px 18px; }"
                          "QMenu::item:selected { %3 }")
        .arg(style_couleurs(QStringLiteral("grey25"), QStringLiteral("lightyellow")),
             Polices::famille(QStringLiteral("helvetica")),
             style_couleurs(QStringLiteral("ivory"), QStringLiteral("grey25")));
}

namespace {
// colore()'s rule in a style sheet, between these two comments.
const QString DEBUT_COLORE = QStringLiteral("/*colore*/");
const QString FIN_COLORE = QStringLiteral("/*fin colore*/");
const char *const TEXTE_COLORE = "colore_texte";
const char *const FOND_COLORE = "colore_fond";
const char *const MARQUE_COLORE = "colore";

// The sheet without a former colore() rule.
QString sans_regle_colore(QString feuille)
{
    // Removes from the start marker through the end marker, or to the end of the sheet when the
    // end marker is missing; what stays is trimmed.
    const qsizetype debut = feuille.indexOf(DEBUT_COLORE);
    if (debut >= 0) {
        const qsizetype fin = feuille.indexOf(FIN_COLORE, debut);
        feuille.remove(debut, fin < 0 ? feuille.size() - debut : fin + FIN_COLORE.size() - debut);
    }
    return feuille.trimmed();
}
} // namespace

void colore(QWidget *w, const QString &texte, const QString &fond)
{
    // An empty name keeps the colour given before, read from the property; an unknown name gives
    // black.
    QColor c_texte = texte.isEmpty() ? texte_colore(w) : Couleurs::couleurX11(texte);
    QColor c_fond = fond.isEmpty() ? fond_colore(w) : Couleurs::couleurX11(fond);
    if (!texte.isEmpty() && !c_texte.isValid())
        c_texte = Qt::black;
    if (!fond.isEmpty() && !c_fond.isValid())
        c_fond = Qt::black;

    QPalette p = w->palette();
    if (c_texte.isValid())
        p.setColor(QPalette::WindowText, c_texte);
    if (c_fond.isValid())
        p.setColor(QPalette::Window, c_fond);
    w->setPalette(p);
    // These properties are what texte_colore and fond_colore read back and what clignote restores.
    w->setProperty(TEXTE_COLORE, c_texte);
    w->setProperty(FOND_COLORE, c_fond);

    QString declarations;
    if (c_texte.isValid())
        declarations += QStringLiteral("color: %1;").arg(c_texte.name());
    if (c_fond.isValid())
        declarations += QStringLiteral("background-color: %1;").arg(c_fond.name());
    // If neither colour was ever given, the sheet is left as it is.
    if (declarations.isEmpty())
        return;
    // Without WA_StyledBackground a plain QWidget would not paint the sheet's background-color.
    if (c_fond.isValid())
        w->setAttribute(Qt::WA_StyledBackground);

    // Plain declarations ("color: ...;") stand for "* { ... }": they are
    // wrapped so that a rule may follow them.
    QString feuille = sans_regle_colore(w->styleSheet());
    if (!feuille.isEmpty() && !feuille.contains(QLatin1Char('{')))
        feuille = QStringLiteral("* { %1 }").arg(feuille);
    // A property selector outranks "*" and type selectors, the object's name
    // its own "#name" rules; the rule matches the widget only, not its children.
    static const QRegularExpression identifiant(QStringLiteral("^[A-Za-z_][A-Za-z0-9_-]*$"));
    const QString nom = w->objectName();
    // A widget named 'total' gets '#total[colore="true"]'; a name that is not an identifier, such
    // as one with a space, gets '*[colore="true"]'.
    const QString selecteur = (identifiant.match(nom).hasMatch() ? QLatin1Char('#') + nom : QStringLiteral("*"))
                              + QStringLiteral("[%1=\"true\"]").arg(QLatin1String(MARQUE_COLORE));
    // The property is set before the sheet, so the selector matches when the sheet is applied.
    w->setProperty(MARQUE_COLORE, true);
    w->setStyleSheet(feuille + DEBUT_COLORE + selecteur + QStringLiteral(" { ") + declarations + QStringLiteral(" }")
                     + FIN_COLORE);
}

void clignote(QWidget *w, const QString &texte, const QString &fond, int millisecondes)
{
    if (!w)
        return;
    const QPointer<QWidget> cible(w);
    const QString feuille = w->styleSheet();
    const QPalette palette = w->palette();
    // Records whether the widget had a palette of its own, so the restore can clear it again when
    // it had none.
    const bool palette_propre = w->testAttribute(Qt::WA_SetPalette);
    const bool fond_style = w->testAttribute(Qt::WA_StyledBackground);
    const QVariant c_texte = w->property(TEXTE_COLORE);
    const QVariant c_fond = w->property(FOND_COLORE);
    const QVariant marque = w->property(MARQUE_COLORE);

    colore(w, texte, fond);
    // repaint draws at once, before the pause.
    w->repaint();
    Pause::bloque(millisecondes);
    // The widget may be deleted during the pause; QPointer then reads null.
    if (!cible)
        return;

    // The sheet first: leaving the flash's sheet puts back the palette the
    // flash had set, which the palette found then replaces.
    w->setProperty(TEXTE_COLORE, c_texte);
    w->setProperty(FOND_COLORE, c_fond);
    w->setProperty(MARQUE_COLORE, marque);
    w->setStyleSheet(feuille);
    w->setAttribute(Qt::WA_StyledBackground, fond_style);
    // A widget that had no palette of its own gets the default back and loses the attribute.
    w->setPalette(palette_propre ? palette : QPalette());
    w->setAttribute(Qt::WA_SetPalette, palette_propre);
    w->update();
}

// An unset property gives an invalid QColor.
QColor texte_colore(const QWidget *w) { return w->property(TEXTE_COLORE).value<QColor>(); }

QColor fond_colore(const QWidget *w) { return w->property(FOND_COLORE).value<QColor>(); }
