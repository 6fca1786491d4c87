#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class QFrame;
class QLayout;
class QLabel;
class QMenu;
class QToolButton;
struct MesuresEtiquettes;
class EtiquetteMesuree;

// Base of the program's full-screen windows: frameless, placed at the top left
// of the screen, as wide as the screen and as high as the screen less the
// task bar's 30 pixels (or the whole height), on a background given by its X11
// colour name, with the letter size from which the screen's fonts are sized.
//
// A screen is constructed first (nothing is shown), then its commandement()
// builds and shows it and returns: the program's one event loop is the
// application's, run by main(). A screen without an owner deletes itself when
// it is closed.
class Ecran : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MARGE_BARRE_DES_TACHES = 30;

    explicit Ecran(const QString &couleur_fond = QStringLiteral("grey75"), int dim_lettre = 16,
                   bool marge_barre_des_taches = true, QWidget *parent = nullptr);

    // Builds and shows the screen, then returns. The base only shows it.
    virtual void commandement();

    // The handover between screens: `suivant` has been constructed; the
    // screen `a_fermer` (when given) is closed, then suivant->commandement()
    // is called. The application does not end in between although no screen
    // is shown for a moment. A screen that closes its caller itself takes it
    // as its `feuille_a_fermer` and the caller passes nullptr here.
    static void passe_la_main(QWidget *a_fermer, Ecran *suivant);

    int largeur_ecran() const { return m_largeur; }    // W
    int hauteur_ecran() const { return m_hauteur; }    // H, the whole screen
    int dim_lettre() const { return m_dim_lettre; }
    // The font of the menu bar buttons: bold Helvetica of the size the
    // window's menus are given (14 until ajuste_barre_menus() says), smaller
    // only where the bar would not fit the screen at that size.
    QFont police_menus() const { return m_police_menus; }
    QFont police_menus_voulue() const { return m_police_menus_voulue; }
    // Gives the buttons of `barre` the bold Helvetica of `taille` points, or
    // the largest smaller size (8 at least) at which the bar fits the
    // screen's width, measured; police_menus() is then that font. A button
    // sized in characters (property "largeur_caracteres", plus the pixels of
    // "marge_largeur") keeps that width in each font tried.
    void ajuste_barre_menus(QWidget *barre, int taille);
    // The width the bar needs with its buttons in `police` (which they keep).
    static int largeur_barre(QWidget *barre, const QFont &police);
    QString couleur_fond() const { return m_couleur_fond; }

protected:
    // Places the window at (0, 0), W wide, H − 30 (or H) high, and shows it.
    void montre_plein_ecran();

private:
    QString m_couleur_fond;
    int m_dim_lettre;
    bool m_marge;
    int m_largeur;
    int m_hauteur;
    QFont m_police_menus;
    QFont m_police_menus_voulue;
};

// Every tool button under `racine` (menu bar buttons) loses its highlight
// when its drop-down menu closes, or once clicked when it has none. Screens
// get it when shown; a button added later calls it again.
void eteint_boutons_apres_menu(QWidget *racine);

// Style-sheet text for X11 colour names: "color: #..; background-color: #..;".
// An empty name is left out.
QString style_couleurs(const QString &texte, const QString &fond = QString());
// Gives `w` the style sheet `style` unless it has that one already: a style
// sheet set again is parsed again and the widget and its children repolished.
void applique_style(QWidget *w, const QString &style);
// `texte` elided to `largeur` pixels of `police`, as QFontMetrics does; a
// text asked again at the same width is not laid out again (the previews
// elide the same few texts at every result).
QString texte_elide(const QFont &police, const QString &texte, int largeur, Qt::TextElideMode mode = Qt::ElideRight);
// "#rrggbb" of an X11 colour name (black for an unknown name).
QString hex_x11(const QString &nom);
// The menu bar of a screen: a frame across the top of `ecran` ("grey75",
// grooved border 1) whose layout is a QHBoxLayout for its menu buttons.
QFrame *barre_menus(QWidget *ecran);
// The style sheet of the drop-down menus: entries in Helvetica 10 bold,
// "grey25" on "lightyellow", "ivory" on "grey25" under the pointer.
QString style_menu_deroulant();
// A menu button of a games window's menu bar, in `police`: "grey25" on
// "grey70", "ivory" on "grey25" under the pointer, "grey55" when disabled,
// opening its menu at once; `bordure` is a style-sheet border ("none",
// "1px ridge #b3b3b3"). It is not placed in any layout.
QToolButton *bouton_menu_barre(QWidget *barre, const QString &texte, const QString &nom, const QFont &police,
                               const QString &bordure = QStringLiteral("none"));
// Gives `bouton` its drop-down menu, styled as style_menu_deroulant().
QMenu *menu_deroulant(QToolButton *bouton);
// A label of `texte` in `police`, X11 colours `couleur` on `fond` (an empty
// name is left out), named `nom` when one is given.
QLabel *etiquette(QWidget *parent, const QString &texte, const QFont &police, const QString &couleur,
                  const QString &fond, const QString &nom = QString());
// The same label, measured once per text with the labels sharing `mesures`
// (common/EtiquetteMesuree.h): for labels given a new text at every click.
EtiquetteMesuree *etiquette(QWidget *parent, const QString &texte, const QFont &police, const QString &couleur,
                            const QString &fond, const QString &nom,
                            const std::shared_ptr<MesuresEtiquettes> &mesures);
// Sets a widget's text and background colours (X11 names) in its palette and
// its own style sheet, so that they show on styled widgets too (common/Colore.h).
void colore(QWidget *w, const QString &texte, const QString &fond);
// Flashes `w` in `texte` on `fond` through colore() for `millisecondes` (the
// blocking pause of common/Pause.h), then gives it back exactly the look it
// had: its style sheet, palette and colore() colours. Nothing happens after
// the pause to a widget deleted meanwhile.
void clignote(QWidget *w, const QString &texte, const QString &fond, int millisecondes);
// Takes a floating panel (a box, a small panel, a preview) off its window:
// hidden first, so that the widget the pointer then stands on is told while
// the panel is whole, then deleted, at once or, with `plus_tard`, at the next
// turn of the event loop (a panel still at work in the event being handled).
void retire_panneau(QWidget *panneau, bool plus_tard = false);
// The same for the panel `panneau` points at, which is null from the start:
// what the pointer's hover runs sees the panel gone.
template<typename T>
void retire_panneau(QPointer<T> &panneau, bool plus_tard = false)
{
    QWidget *p = panneau.data();
    panneau = nullptr;
    retire_panneau(p, plus_tard);
}
// Width in pixels of `n` characters of `police` (the width of "0", as the
// screens size their cells in characters).
int largeur_caracteres(const QFont &police, int n);

// Floating widgets (previews, notes) shown over a window with a layout: each
// show() of one makes Qt lay the whole window out again at once, though they
// take no part in it. While this lives, the window is laid out first, so that
// its geometry can be read, and then stands still; the next pass of the event
// loop lays it out once.
class MiseEnPageSuspendue
{
public:
    explicit MiseEnPageSuspendue(QWidget *fenetre);
    ~MiseEnPageSuspendue();
    MiseEnPageSuspendue(const MiseEnPageSuspendue &) = delete;
    MiseEnPageSuspendue &operator=(const MiseEnPageSuspendue &) = delete;

private:
    QPointer<QLayout> m_layout;
    bool m_active;
};
