#pragma once

#include "games/fenetre_parties.h"
#include "points_window/etat_points.h"
#include "points_window/menus_points.h"
#include "points_window/saisie_points.h"

#include <QFrame>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class AdversairesPoints;
class ClavierCartes;
class ClavierPoints;
class GrillePoints;
class OngletsParties;
class PanneauRechercheParties;

class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// The games window of a competition to points (games to a score to reach,
// rotating mêlée, Marathon, card games): one round of one letter at a time,
// the letter tabs and the round buttons over the game grid. Its rules live in
// Etat_points and the core functions of this folder; the window shows them.
//
// Every opener (the main menu, the registration window's SUITE, the late
// entries, the mêlée formation, the continuation in direct elimination)
// constructs it and then calls commandement():
//
//     auto *w = new Parties_a_points(nom_logo, dedicace, path_concours, tot_list_datac_parties, tot_list_titres);
//     Ecran::passe_la_main(ecran_a_fermer, w);   // or w->commandement()
//
// The game lines are [letter][round][game] (a single drawn letter is a
// one-letter list), 36 fields each.
class Parties_a_points : public FenetreParties
{
    Q_OBJECT

public:
    // Builds the window's state from the competition folder (see
    // Etat_points); shows nothing. CarreauError when the competition cannot
    // be opened: no window is made. `num_premier_jeu`, `nbT` and `nbD` are
    // kept but not used (the first lane is read from its file).
    Parties_a_points(const QString &nom_logo, const QString &dedicace, const QString &path_concours,
                     const tot_datac &tot_list_datac_parties = {}, const QList<QStringList> &tot_list_titres = {},
                     int num_premier_jeu = 1, int nbT = 0, int nbD = 0);

    // Writes the stage and the opening files, builds the screen and shows
    // letter A, round 0, from its first game; returns.
    void commandement() override;

    // " < " and " > ", and a click on the tab of letter cc.
    void affiche_partie_amont();
    void affiche_partie_avale();
    void change_lettre(int cc);
    // Draws the round shown from game ii: the keypad is hidden and an
    // unfinished entry ends.
    void derouler_grille_parties(int ii);

    // clic_case: a click on grid column `colonne` (2, 3, 5, 6) of grid row
    // `ligne` (from 1): opens the entry of the game's kind, or records it.
    void clic_case(int ligne, int colonne);
    // The keys of the score keypad and of the card keypad.
    void action_touche_scorescope(int n);
    void abandon();
    void annulation_score();
    void action_bn_scorescope(const QString &touche);
    // eteint_scorescope: hides both keypads; the marks of an entry stay.
    void eteint_scorescope();
    QString etatscorescope() const;
    ClavierPoints *scorescope() const { return m_clavier; }
    ClavierCartes *scorescope_cartes() const { return m_clavier_cartes; }
    const Saisie_points &saisie() const { return *m_saisie; }

    // Double_Button_case: a double click on grid column `colonne` of grid
    // row `ligne` offers to take the game's result back (" Annuler ", " NO ").
    void Double_Button_case(int ligne, int colonne);
    void destroy_bdial_annule_resultat();
    // " Annuler ": the game is undecided again, its line stored.
    void efface_resultat();
    QFrame *bdial_annule_resultat() const { return m_bdial; }

    // The menu entries of this window's own commands.
    void command_Ref_au_tirage(const QString &choix);
    void command_jeu_numerotes(const QString &valeur);
    void AVEC_points();
    void SANS_points();
    void AVEC_clubs();
    void SANS_clubs();
    void consultation_inscriptions();
    void consultation_formations();
    // "Imprimer": the round shown on the default printer, or as a PDF opened
    // in the viewer; a failure is shown, no game changes.
    void Imprimer_la_partie();
    void Imprimer_depuis_PDF();
    // "Après coup", from letter A's first round with no result but the bye's:
    // late teams through the registrations, one name added to the only
    // doublette of a rotating mêlée, or the registrations for a new draw.
    // Each hands the competition to the next screen and closes this one.
    void command_apres_coup_depuis_inscriptions();
    void command_apres_coup_formation();
    void commande_apres_coup_avec_nouveau_tirage();
    // affiche_resultat: the ranking up to the round shown (plain, or for the
    // continuation in direct elimination).
    void affiche_resultat(bool elimination);
    // Enter_case / Leave_case: the pointer on a team's name or score cell
    // shows its players (and its clubs, for a Marathon with clubs shown).
    void Enter_case(int ligne, int colonne);
    void Leave_case();
    QLabel *composition_Eq() const { return m_composition_Eq; }
    // The next opponent of a knock-out winner (Adversaire_A, Adversaire_B, ...).
    AdversairesPoints *adversaires() const { return m_adversaires; }
    QLabel *composition_Clubs() const { return m_composition_Clubs; }
    // The help panel shown, if any.
    QFrame *aide() const { return m_aide; }
    void calcul_et_affiche_nb_resultats_attendus();

    // The ways out: the main menu, or competition `num` at its stage (num > 0).
    void affiche_feuille_gestion_des_concours(int num = 0);
    void affiche_banque();
    void fermer();
    void quitter();

    // Reading, for the Parts that add to the window and for tests.
    Etat_points &etat() { return *m_etat; }
    const Etat_points &etat() const { return *m_etat; }
    int offset() const;
    // The round shown is a knock-out round of the elimination phase.
    bool knock_out() const;
    GrillePoints *grille() const { return m_grille; }
    int Nombre_de_resultats_attendus() const { return m_nb_attendus; }
    QString affichage_clubs() const { return m_affichage_clubs; }
    PanneauRechercheParties *recherche() const { return m_recherche; }

    // A menu button of the bar, placed before "Quitter" (entries through
    // ajoute_entree): the later menus are added through these.
    QToolButton *ajoute_bouton_menu(const QString &texte, const QString &nom);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void enregistre_ouverture() override;
    void creation_menus() override;
    Entete entete() const override;
    int nb_feuilles() const override;
    void choisit_onglet(int cc) override { change_lettre(cc); }
    void creation_button_partie_amont_aval() override;
    void creation_grilles_parties() override;
    void creation_tableau_des_concours_existants();
    // The search panel: a right click anywhere but on a keypad on screen.
    void creation_recherche();
    // Shows round m_tour of letter m_cc from its first game.
    void montre_tour();
    void construction_tableau_scorescope();
    // Paints the rows from the grid's offset, with the marks of an entry.
    void peint_grille();
    // What the window does after an action of the entry; a failure to store
    // is shown and the round drawn again from memory (put back as stored).
    void suite(const std::function<Saisie_points::Suite()> &action);
    void place_clavier();
    // The refusal of the entry keyed goes: that entry was changed or stored.
    void retire_refus();
    // The names (and clubs) of the team under the pointer beside its name
    // cell, where they cover none of the grid's texts, the keypad or a box.
    void place_composition();
    void affiche_aide(const QStringList &lignes, const QString &couleur, const QFont &police, QPoint position);
    void aide_jeux_numerotes();
    void change_points_en_compte(bool oui);
    bool apres_coup_permis() const;
    void aide_resultats(bool elimination);
    // In the elimination phase: the cursor over the cell, and the next
    // opponent of a knock-out winner.
    void survol_knock_out(int ligne, int colonne);

    std::unique_ptr<Etat_points> m_etat;
    std::unique_ptr<Saisie_points> m_saisie;
    ClavierPoints *m_clavier = nullptr;
    ClavierCartes *m_clavier_cartes = nullptr;
    QLabel *m_rappel_cartes = nullptr; // lb_rappel_asterisque_carte
    QPointer<QFrame> m_bdial;          // the cancel dialog
    QPointer<PanneauClic> m_refus;     // why the entry keyed recorded nothing
    QPointer<QFrame> m_aide;           // a help panel
    QPointer<QWidget> m_classement;    // the ranking window opened by "Résultats"
    QLabel *m_composition_Eq = nullptr;
    QLabel *m_composition_Clubs = nullptr;
    QPointer<QLabel> m_nom_survole; // the name cell the names shown stand beside
    AdversairesPoints *m_adversaires = nullptr;
    int m_y_annule = -1;
    QList<int> m_tour_par_lettre; // dico_numLettre_partieCourante
    int m_nb_attendus = 0;
    QString m_affichage_clubs = QStringLiteral("NON");

    QToolButton *m_menu_RESULTATS = nullptr;
    QWidget *m_barre_tours = nullptr;
    QLabel *m_label_methode = nullptr;
    QPointer<QFrame> m_acces_direct;
    GrillePoints *m_grille = nullptr;
    PanneauRechercheParties *m_recherche = nullptr;
};
