#pragma once

#include "common/datac.h"
#include "games/recherche_parties.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;

// The search panel of the games windows (elimination and points): a right
// click anywhere in the window opens a small panel; each key lists the
// matching team numbers, players or lanes of the round on screen, and a pick
// hands the hit to the window, which scrolls its grid to the game and lights
// the cell (eclaire). A click on the title switches between names or teams
// and lanes; a click in the entry closes the panel. While the panel is open
// the hint line stands at the bottom left of the window.
class PanneauRechercheParties : public QObject
{
    Q_OBJECT

public:
    static inline const QString TITRE_NOMS = QStringLiteral("RECHERCHE NOM OU ÉQUIPE **");
    static inline const QString TITRE_JEUX = QStringLiteral("NUMÉRO JEU **");

    struct Options
    {
        int dim_lettre = 12;
        // The hint line's distance from the window's bottom.
        int marge_bas_repere = 80;
        // The hint line stays once the panel is closed, until a click in a
        // search entry; otherwise it goes with the panel.
        bool repere_survit = false;
        // A release in the list on no hit closes the panel (else it stays).
        bool ferme_sans_choix = true;
    };

    struct Rappels
    {
        // The round on screen.
        std::function<const tour_datac &()> tour;
        // A hit chosen, the panel already closed.
        std::function<void(const recherche_parties::trouve &)> choisi;
        // Return in the entry with its text; none: nothing happens.
        std::function<void(const QString &)> retour;
        // Whether a right click on `sous` (a widget of the window, or null)
        // opens the panel; none: everywhere.
        std::function<bool(const QWidget *sous)> clic_droit_permis;
        // Called at each opening, before the panel is built.
        std::function<void()> ouverture;
        // Whether a click in the entry closes the panel; none: it does. When
        // it does not, the click only empties the entry and the list.
        std::function<bool()> clic_entree_ferme;
        // The bottom of what the window shows above the hint line: the hint
        // goes below it when its own place would cover it; none: it stays.
        std::function<int()> bas_occupe;
        // Where the panel goes, given its usual place (its size at x 30,
        // under the tab bar); none: there.
        std::function<QPoint(const QRect &usuelle)> place;
    };

    // Listens to the window's right clicks and builds the hidden hint line
    // (creation_repere_double_asterisque).
    PanneauRechercheParties(QWidget *fenetre, const Options &options, Rappels rappels);

    // construit_frame_recherche_nom: the open panel goes and a new one opens
    // in the names mode, its entry focused, the hint shown.
    void construit_frame_recherche_nom();
    // The panel closed (entry and list cleared); the hint hidden unless it
    // outlives the panel.
    void ferme();
    // The entry holds `texte` (trimmed on the left, upper-cased) and the list
    // its hits, as if typed.
    void cherche(const QString &texte);
    // ButtonRelease_1_L_recherche_nom on row k of the list (-1: none).
    void choisit(int k);
    // The hits listed, in the list's order.
    const QList<recherche_parties::trouve> &trouves() const { return m_trouves; }
    bool mode_jeux() const;

    QFrame *panneau() const { return m_panneau; }
    QLabel *aide_repere_double_asterisque() const { return m_repere; }

    // The hit's cells yellow on black for `millisecondes` (scaled by Pause),
    // then back to their style, unless the grid has painted them since.
    static void eclaire(const QList<QLabel *> &cellules, int millisecondes);

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    void KeyRelease_entry_recherche_nom(const QString &touche);
    void vide();
    void roule_liste(int cran);
    // The wheel rule, for every event of the application while the panel is open.
    bool molette(QObject *objet, QEvent *event);
    class FiltreMolette;

    QWidget *m_fenetre;
    Options m_options;
    Rappels m_rappels;
    QLabel *m_repere = nullptr;
    QPointer<QFrame> m_panneau;
    QLabel *m_titre = nullptr;
    QLineEdit *m_entree = nullptr;
    QListWidget *m_liste = nullptr;
    QList<recherche_parties::trouve> m_trouves;
    bool m_molette_liste = false; // the wheel scrolls the list
    FiltreMolette *m_filtre_molette = nullptr;
};
