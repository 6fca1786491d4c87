#pragma once

#include "games/recherche_parties.h"

#include <QList>
#include <QObject>
#include <QPointer>

class Parties_a_points;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;

// The name, team and lane search of the games-to-points window: a right
// click anywhere (but on the score keypad) opens a small panel; each key
// lists the matching team numbers, players or lanes of the round on screen,
// and a pick scrolls the grid to the game and lights its cell for a moment.
// While the panel is open, the hint line stands at the bottom of the window.
class PanneauRecherchePoints : public QObject
{
    Q_OBJECT

public:
    static inline const QString TITRE_NOMS = QStringLiteral("RECHERCHE NOM OU ÉQUIPE **");
    static inline const QString TITRE_JEUX = QStringLiteral("NUMÉRO JEU **");

    // Listens to the window's right clicks and builds the hidden hint line
    // (creation_repere_double_asterisque).
    explicit PanneauRecherchePoints(Parties_a_points *fenetre);

    // construit_frame_recherche_nom: the open panel goes and a new one opens
    // in the names mode, its entry focused.
    void construit_frame_recherche_nom();
    // The panel closed (entry and list cleared), the hint hidden.
    void ferme();
    // ButtonRelease_1_L_recherche_nom on row k of the list (-1: none).
    void choisit(int k);

    QFrame *panneau() const { return m_panneau; }
    QLabel *aide_repere_double_asterisque() const { return m_repere; }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    void KeyRelease_entry_recherche_nom(const QString &touche);
    void vide();

    Parties_a_points *m_fenetre;
    QLabel *m_repere = nullptr;
    QPointer<QFrame> m_panneau;
    QLabel *m_titre = nullptr;
    QLineEdit *m_entree = nullptr;
    QListWidget *m_liste = nullptr;
    QList<recherche_parties::trouve> m_trouves;
};
