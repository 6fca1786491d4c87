#pragma once

#include "common/Ecran.h"
#include "common/Messages.h"
#include "common/datac.h"
#include "rankings/contenu_tableau.h"
#include "rankings/recherche_classement.h"

#include <QList>
#include <QPointer>

class GrilleClassement;
class PanneauRecherche;
class QFrame;
class QLabel;
class QVBoxLayout;

// The ranking table of a competition to points (games to a score to reach,
// Marathon, card games): the ranked teams of line A with their totals, the
// per-round strip shown on hovering a team number, the name or team search
// opened by a right click, and the PDF printout. Its contents come from
// contenu_tableau; the printout prints the same rows.
//
// The games-to-points window constructs it and calls commandement(), or
// goes through ouvre_tableau_classement (ouverture_classements.h).
class Tableau : public Ecran
{
    Q_OBJECT

public:
    static constexpr int NBL = 15; // visible rows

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
};
