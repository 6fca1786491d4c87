#pragma once

#include "common/Ecran.h"
#include "common/Messages.h"
#include "common/datac.h"
#include "elimination/suite_elimination.h"
#include "rankings/grille_classement.h"
#include "rankings/canevas_concours_ABC.h"
#include "rankings/choix_tableaux_ABC.h"
#include "rankings/contenu_tableau.h"
#include "rankings/recherche_classement.h"

#include <QList>
#include <QPointer>
#include <array>
#include <functional>

class GrilleClassement;
class PanneauRecherche;
class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The ranking table of a competition to points (games to a score to reach,
// Marathon, card games): the ranked teams of line A with their totals, the
// per-round strip shown on hovering a team number, the name or team search
// opened by a right click, and the PDF printout. Its contents come from
// contenu_tableau; the printout prints the same rows.
//
// In its elimination mode it lists order, rank and team, and serves to choose
// the brackets A, B and C of the continuation in direct elimination (the
// rules are choix_tableaux_ABC's): clicks on the rows make the brackets,
// their canvases stand on the right, "OK SUITE" has them built and stored
// and reopens the games-to-points window on them.
//
// The games-to-points window constructs it and calls commandement(), or
// goes through ouvre_tableau_classement (ouverture_classements.h).
class Tableau : public Ecran
{
    Q_OBJECT

public:
    static constexpr int NBL = 15; // visible rows at most, on every screen; more teams scroll

    struct Arguments
    {
        tot_datac list_datac_parties; // every line, [line][round][game]; line A is ranked
        int num_concours = 1;
        QString path_concours;
        bool elimination = false; // the choice of the continuation's brackets
        int tour_max = 1;         // rounds 0 to tour_max - 1 are counted
        QWidget *w_origine = nullptr;
    };

    // Reads the definition (CarreauError when it cannot be read: no window).
    explicit Tableau(Arguments arguments, QWidget *parent = nullptr);

    // Builds the menus, the titles, the footnotes and the contents, shows the
    // window from the first row.
    void commandement() override;

    // Columns, ranking, grid, strip and search panel, anew.
    void continue_apres_changement_choix_classement();
    // Shows the rows from ranked row i.
    void derouler_grille(int i);
    // Writes the ranking's PDF and opens it; a failure is shown on the table.
    void Imprimer_depuis_PDF();
    void affiche_Aide_points_marathon();
    // The help panel of the continuation in direct elimination.
    void aide_utilisation();
    void fermer();

    // The hover of a grid cell (visible row, column) and its end.
    void Enter_case(int rangee, int colonne);
    void Leave_case(int rangee, int colonne);

    // Elimination mode. A click on a cell of a visible row: the next bracket
    // when the row's order number is lit.
    void Button_case(int rangee, int colonne);
    // The erase button of bracket b (0 A, 1 B, 2 C): only the last one chosen goes.
    void Efface_frameA_ou_B_ou_C(int b);
    // A click on circle i of bracket b's canvas: places or clears its cadrage.
    void clic_cercle(int b, int i);
    // Builds and stores the chosen brackets, then the games-to-points window
    // reopens on them; a failure is shown and the table stays as it was.
    void command_OK_SUITE();

    // What "OK SUITE" calls to build and store the brackets; tests put their
    // own in place (an empty one restores suite_elimination::command_OK_SUITE).
    using SuiteElimination = std::function<suite_elimination::Resultat(const QString &, const tot_datac &,
                                                                       const suite_elimination::Choix &)>;
    static void installe_suite_elimination(SuiteElimination suite);
    // The search panel, as a right click opens it.
    void allume_frame_recherche_nom();
    // Goes to a candidate of the search list.
    void choisit_candidat(int index);

    // Reading, for the tests.
    const contenu_tableau::Contenu &contenu() const { return m_contenu; }
    const Arguments &arguments() const { return m_a; }
    GrilleClassement *grille() const { return m_grille; }
    QFrame *frame_complementaire() const { return m_strip; }
    const QList<QLabel *> &list_cases_complementaires() const { return m_cases_strip; }
    PanneauRecherche *frame_recherche_nom() const { return m_recherche; }
    QLabel *repere_double_asterisque() const { return m_note2; }
    PanneauClic *aide() const { return m_aide; }
    bool recherche_equipes() const { return m_case_entite_recherchee == 1; }
    int width_fc() const { return m_width_fc; }
    const choix_tableaux_ABC::Choix &choix() const { return m_choix; }
    CanevasConcours *canevas(int b) const { return m_canevas.at(b); }
    QPushButton *bouton_OK_SUITE() const { return m_ok_suite; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void creation_menus();
    void creation_grille_cases();
    void creation_frame_complementaire();
    void construit_frame_recherche_nom();
    void remplit(int premier);
    void efface_frame_complementaire();
    void eteint_recherche();
    void init_list_pour_recherche_nom(const QString &texte);
    void place_notes();
    // The name columns as wide as the longest name they show, within the screen.
    void elargit_les_noms(QList<GrilleClassement::Colonne> &colonnes) const;
    void construction_support_canvasA_canvasB_canvasC();
    // Draws the canvas of bracket b, as chosen, in its slot.
    void construction_Canvas_concours(int b);
    // The order cell of visible row y, from the choice.
    void montre_ordre(int y);
    // A help panel at (20, 37), replacing any open one.
    void affiche_aide(const QList<LignePanneau> &lignes, const QString &nom);

    Arguments m_a;
    contenu_tableau::Contenu m_contenu;
    QString m_deroulement;
    QVBoxLayout *m_corps = nullptr;
    QWidget *m_zone_grille = nullptr;
    GrilleClassement *m_grille = nullptr;
    QFrame *m_strip = nullptr;
    QList<QLabel *> m_cases_strip;
    int m_width_fc = 1;
    PanneauRecherche *m_recherche = nullptr;
    int m_case_entite_recherchee = 2; // 2 names, 1 team numbers
    QList<recherche_classement::Candidat> m_candidats;
    QLabel *m_note1 = nullptr;
    QLabel *m_note2 = nullptr;
    QPointer<PanneauClic> m_aide;
    // Elimination mode.
    choix_tableaux_ABC::Choix m_choix;
    QFrame *m_support = nullptr;
    std::array<QWidget *, 3> m_slots{};
    std::array<QPointer<CanevasConcours>, 3> m_canevas;
    QPushButton *m_ok_suite = nullptr;
    int m_rangee_survolee = -1; // visible row under the pointer
};
