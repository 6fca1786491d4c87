#pragma once

#include "common/Ecran.h"

#include <QFont>
#include <QPointer>
#include <functional>
#include <optional>

class OngletsParties;
class PanneauClic;
class QAction;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// What a note under a menu button says, in which colour and font, and at
// which height of the window.
struct NoteBarre
{
    QString texte;
    QString couleur;
    QFont police;
    int y = 37;
};

// The common base of the two games windows (elimination and pools, and
// competitions to points): the opening sequence, the header (club band,
// competition title and reminder), the letter tabs, the menu bar with its
// hover notes, and the members the round bar fills.
class FenetreParties : public Ecran
{
    Q_OBJECT

public:
    static inline const QString BG_HAUT = QStringLiteral("grey70");
    static inline const QString COUL_FEUILLE = QStringLiteral("grey75");
    static inline const QString COUL_LETTRE = QStringLiteral("grey15");

    // 12 on a screen narrower than 1536 pixels, else 14.
    static int dim_lettre_ecran();

    int concours_courant_lettre() const { return m_cc; }
    int num_tour_courant() const { return m_tour; }
    QString dedicace() const { return m_dedicace; }
    QFrame *barre_menus() const { return m_barre; }

    // A menu button of the bar placed before the stretch that keeps the last
    // one at the right end: the buttons stand in the order they are added.
    void place_bouton_menu(QToolButton *bouton);
    // The button alone at the right end of the bar ("Quitter").
    void place_bouton_a_droite(QToolButton *bouton);
    // An entry of `bouton`'s menu, in its cascade titled `cascade` when one
    // is given (made on first use, named after the entry's "action_" as
    // "menu_").
    QAction *ajoute_entree(QToolButton *bouton, const QString &texte, const QString &nom,
                           const QString &cascade = QString());
    // While the pointer is on `bouton` the note that `note` gives (none: no
    // note) stands under the bar at the button's left edge; it goes when the
    // pointer leaves and as soon as the button's drop-down opens, so that it
    // never speaks of a state the drop-down is changing. A click on the
    // button while it is greyed shows the note too.
    void annote_bouton(QToolButton *bouton, std::function<std::optional<NoteBarre>()> note);
    QLabel *note_barre() const { return m_note; }
    // A greyed "Après coup" says why, under the pointer and at a click:
    // the competition gone on in direct elimination (`en_elimination`), a
    // later round shown, or a result already entered.
    void explique_apres_coup(std::function<bool()> en_elimination);

    // Shows a failure on the window, which stays usable; the panel shown.
    PanneauClic *signale(const QString &message);
    // What the competition had to tell (a journal set aside, a bag file made
    // again), then `erreur`, in one message when there is anything: the
    // panel shown, if any.
    PanneauClic *signale_avis(QStringList avis, const QString &erreur = QString());

protected:
    FenetreParties(const QString &nom_logo, const QString &dedicace);

    // The opening sequence of commandement(): the club's name read, the
    // opening recorded (a failure is shown), then from the top the menu bar,
    // the header, the letter tabs, the round bar and the grid.
    void ouvre_fenetre();

    // The steps of ouvre_fenetre() each window gives.
    virtual void enregistre_ouverture() = 0; // CarreauError on failure
    virtual void creation_menus() = 0;
    virtual void creation_button_partie_amont_aval() = 0;
    virtual void creation_grilles_parties() = 0;
    // The header: the competition's number, the reminder of its kind, the
    // club band's letter size and border, a blank band under the titles.
    struct Entete
    {
        QString numconcours;
        QString rappel;
        int taille_logo = 16;
        bool bordure_logo = false;
        bool ligne_blanche = false;
    };
    virtual Entete entete() const = 0;
    virtual int nb_feuilles() const = 0;
    // A click on the tab of letter cc.
    virtual void choisit_onglet(int cc) = 0;

    // The empty menu bar, its border style ("groove", "sunken"), in the body.
    void creation_barre(const QString &bordure);

    QString m_nom_logo;
    QString m_dedicace;
    int m_cc = 0;
    int m_tour = 0;

    QVBoxLayout *m_corps = nullptr;
    QFrame *m_barre = nullptr;
    QHBoxLayout *m_rangee_menus = nullptr;
    QToolButton *m_menu_Apres_coup = nullptr;
    OngletsParties *m_onglets = nullptr;
    QPushButton *m_button_amont = nullptr;
    QPushButton *m_button_aval = nullptr;
    QLabel *m_lb_num_lettre = nullptr;
    QLabel *m_lb_partie_num = nullptr;
    QLabel *m_nb_resultats_attendus = nullptr;

private:
    void creation_entete();
    void creation_onglets();

    QLabel *m_note = nullptr;
};
