#pragma once

#include "common/Ecran.h"
#include "common/datac.h"
#include "rankings/classement_joueurs_MT.h"
#include "rankings/recherche_classement.h"
#include "stores/definitions_concours.h"

#include <QList>

class GrilleClassement;
class PanneauRecherche;
class QVBoxLayout;

// The players' ranking of a rotating mêlée up to a round: rank, name, games
// won and goal average of every player, fifteen rows at a time, a name search
// opened by a right click, and the PDF printout of the same rows. It changes
// no file but the PDF. Closing it returns to the games-to-points window.
class Resultats : public Ecran
{
    Q_OBJECT

public:
    static constexpr int NBL = 15; // rows shown at most, on every screen; more players scroll

    struct Arguments
    {
        QString nom_logo;
        int dim_lettre = 12;
        QString type_concours = definitions_concours::MELEES_TOURNANTES;
        QString methode_attribution_points;
        QString path_concours;
        int score_max = 13;
        int score_IMPAIR = 6;
        int num_concours = 1;
        int tour_min = 0;
        int tour_max = 4; // rounds tour_min to tour_max - 1 are counted
        ligne_datac list_datac_parties; // line A, [round][game]
    };

    // Reads the competition's heading from its definition: CarreauError when
    // it cannot be read (no window is made).
    explicit Resultats(Arguments arguments, QWidget *parent = nullptr);

    // Builds the menus, the titles, the search panel, ranks the players and
    // shows the grid from the first row.
    void commandement() override;

    // Ranks the players (registrations and game lines). CarreauError when
    // the registrations cannot be read.
    void calcul_resultats();
    // Writes PDF_RESULTATS_MT.pdf and opens it; a failure is shown.
    void Imprimer_depuis_PDF();
    void fermer();

    // Shows the rows from ranked row i.
    void derouler_grille(int i);
    void allume_frame_recherche_nom();
    void choisit_candidat(int index);

    const QList<classement_joueurs_MT::Ligne_joueur> &list_resultats_definitifs() const { return m_lignes; }
    GrilleClassement *grille() const { return m_grille; }
    PanneauRecherche *frame_recherche_nom() const { return m_recherche; }
    const Arguments &arguments() const { return m_a; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void remplit(int premier);
    // The grid of NBL rows at most, at `index` in the window's column.
    void creation_grille(int index);
    void eteint_recherche();
    void init_list_pour_recherche_nom(const QString &texte);

    Arguments m_a;
    QString m_rappel;
    QList<classement_joueurs_MT::Ligne_joueur> m_lignes;
    QList<recherche_classement::Candidat> m_candidats;
    QVBoxLayout *m_corps = nullptr;
    GrilleClassement *m_grille = nullptr;
    PanneauRecherche *m_recherche = nullptr;
};
