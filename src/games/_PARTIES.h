#pragma once

#include "games/apercu_adversaire.h"
#include "games/etat_parties.h"
#include "games/fenetre_parties.h"
#include "games/recherche_parties.h"
#include "printing/Imprime_CartonPoules_avec_traits_vierge.h"

#include <QFrame>
#include <QMap>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class Figurine_synoptique;
class GrilleParties;
class OngletsParties;
class PanneauChangementNom;
class PanneauClic;
class PanneauRechercheParties;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TableauJeuxLibres;

// The games window of an elimination, pool or rattrapage competition: one round
// of one line at a time, a click on the winning team records the result. The
// rules (routing, bags, byes, lanes, labels) are Etat_parties's; this window
// shows them and hands it the clicks.
class Parties : public FenetreParties
{
    Q_OBJECT

public:
    // The top of the " Accès direct au Concours n° " panel, where no preview stands under it.
    static constexpr int Y_ACCES_DIRECT = 215;
    // The draw as the draw or the store gives it (read from the store when
    // empty) and its round titles (read from tot_list_titres.pickle when
    // empty). Reads and creates the competition's files; builds no widget.
    // CarreauError when the competition cannot be opened (an empty folder
    // name included): no window is made.
    Parties(const QString &nom_logo, const QString &dedicace, const QString &path_concours,
            const tot_datac &tot_list_datac_parties = {}, const QList<QStringList> &tot_list_titres = {});
    ~Parties() override;

    // Builds and shows the window on line A's first round, records the stage
    // and gives lanes to the games waiting for one; returns.
    void commandement() override;

    // A left click on grid cell (row from 1, column).
    void clic_case(int ligne, int colonne);
    // A double click on grid cell (row from 1, column): on a decided game whose
    // next games are undecided, opens the box " Annuler " / " NO ".
    void Double_Button_case(int ligne, int colonne);
    // " Annuler " of the box for grid row `ligne` when the first game shown
    // is `nrst`: takes the result back; " NO " closes the box.
    void efface_resultat(int ligne, int nrst);
    void destroy_bdial_annule_resultat();
    // ">" and "<".
    void affiche_partie_avale();
    void affiche_partie_amont();
    // A click on the tab of line cc.
    void change_ligne(int cc);
    // "Réf au Tirage": 1 "Equipe n°", any other "Un nom seul".
    void command_Ref_au_tirage(int choix);
    // "Jeux numérotés": "OUI" or "NON".
    void command_jeu_numerotes(const QString &demande);
    void AVEC_clubs();
    void SANS_clubs();
    // Enter_case / Leave_case: the pointer over a team cell of grid row
    // `ligne` shows the team's names under it (with its players' identity
    // photos when one of them has a photo), its clubs when the clubs display
    // is on and, once its game is decided, the preview of its next game
    // beside the grid; the pointer turns to a hand where a click acts.
    // Leaving hides the names, and the preview too when the pointer goes to
    // neither a cell nor the preview itself. `par_pointeur` false: a refresh
    // after a result, which keeps the other side's preview; `joueurs` false
    // leaves out the names, clubs and photos (another team's stay shown).
    void Enter_case(int ligne, int colonne, bool par_pointeur = true, bool joueurs = true);
    void Leave_case();
    // The preview goes unless the pointer stands on the grid or on the preview.
    void eteint_apercu_hors_grille();
    // The search's hint line stands this far above the window's bottom.
    static constexpr int MARGE_BAS_REPERE = 110;
    QLabel *composition_Eq() const { return m_composition_Eq; }
    QLabel *composition_Clubs() const { return m_composition_Clubs; }
    QWidget *photos_Eq() const { return m_photos_Eq; }
    // The preview of side A's (0) or B's (1) next game: the opponent, the
    // line, title and lane above it, the "<< >>" marker beside it.
    QLabel *Adversaire(int cote) const { return m_Adversaire[cote]; }
    QLabel *complement_Adversaire(int cote) const { return m_complement_texte[cote]; }
    QLabel *complement_Jeu_Adversaire(int cote) const { return m_complement_jeu[cote]; }
    QLabel *contre(int cote) const { return m_contre[cote]; }
    // Button1_complement_JeuA / B: a click on the lane of side A's (0) or B's
    // (1) preview chooses that next game's lane for replacement, while the
    // game has no result; a free lane of the free-lanes panel then replaces it.
    void Button1_complement_Jeu(int cote);
    QLabel *compo_Adversaire(int cote) const { return m_compo_Adversaire[cote]; }
    // eteint_adversaire: hides side A's preview ("A"), B's ("B") or both ("AB").
    void eteint_adversaire(const QString &cotes = QStringLiteral("AB"));
    // fermer_frame_PHOTOS: the opponents' names and the photos hidden, the
    // middle cells back to their plain colour (a click on a "<< >>" cell).
    void fermer_frame_PHOTOS();
    // Button_1_case_contre_MILIEU: a click on the middle cell of grid row
    // `ligne` shows both teams' photos when one of their players has one.
    void Button_1_case_contre_MILIEU(int ligne);
    // "Concours": the main menu, on competition `num` when it is not 0.
    void affiche_feuille_gestion_des_concours(int num);
    // "Ouvrir la Banque": the bank window over this one.
    void affiche_banque();
    // "Consultation" / "INSCRIPTIONS": the read-only registration window over this one.
    void consultation_inscriptions();
    // Consultation > FORMATION: the teams of the mêlée, read-only, over this window.
    void consultation_formations();
    // "Imprimer": the shown round of the shown line as a PDF file opened in
    // the viewer, or printed on the default printer; the umpire's summary of
    // line A once its final is decided. Failures are shown.
    void Imprimer_depuis_PDF();
    void Imprimer_la_partie();
    void Imprimer_rapport_depuis_quart_finale();
    // "Après coup" (_PARTIES_apres_coup.cpp), each only while line A's first
    // round has no result but byes won and a first round is shown. Late
    // teams: the registration window in mode "apres_coup" with the whole
    // draw and the quota of a pool competition (one late team per pool of
    // three), this window closed.
    void command_apres_coup_depuis_inscriptions();
    // A mêlée's composition: the formation window on the stored teams.
    void command_apres_coup_formation();
    // " ATTENTION LE TIRAGE SERA REFAIT et je VALIDE": the registration window
    // in mode "apres_coup_et_retirage", this window closed.
    void commande_apres_coup_avec_nouveau_tirage();
    // "Changement de Nom de joueur" with the local bank, the federal bank or
    // none as reference: the name-change panels.
    void commande_change_nom1();
    void commande_change_nom3();
    void commande_change_nom4();
    // "Indem" (_PARTIES_indem.cpp): the prize-money sheet over this window;
    // the gains check-off column of the shown round (the sheet when no valid
    // split exists yet); a click on a winner's cell ticks or unticks its
    // gain, stored at once; hiding the column.
    void affiche_le_tableau_de_calcul_indem();
    void affiche_la_table_de_pointage_des_gains();
    void Button_1_caz_pointage(int ligne, bool cote_A);
    void destroy_la_table_de_pointage_des_gains();
    bool table_de_pointage_des_gains_demande() const { return m_table_de_pointage_des_gains_demande; }
    // "INVERSER 2 Jeux  " (_PARTIES_inversion.cpp): on line A's first round
    // before any result, lanes numbered and the panel of the two lanes opened.
    void gestion_inversion_jeux();
    void fermer_frame_inversion_jeux();
    // "Synoptique": the course diagram at the window's left edge, 40 pixels
    // from the top; a click on it hides it. None for a competition without
    // a structure case.
    void allume_synoptique();
    Figurine_synoptique *figurine_synoptique() const { return m_figurine_synoptique; }
    // The scorecards of the first pool round, on the default printer
    // (cartons_parties.cpp): every pool; the pools typed in a panel; sheets
    // of blank cards, their number typed in the same panel. A wrong entry is
    // said in the panel, which stays open; a printed one closes it. No menu
    // offers them; they stay for a caller that wants them.
    void Imprimer_cartons_poules();
    void Imprimer_cartons_poules_choisies();
    void Imprimer_cartons_vierges();
    QFrame *panneau_cartons() const { return m_panneau_cartons; }
    // The licence hand-back panel over this window, for a caller that wants
    // it: no menu entry offers it.
    void Remise_des_licences();
    void fermer();
    // " QUITTER": closes the window and ends the application's loop.
    void quitter();

    // Reading, for the menus and tests.
    const Etat_parties &etat() const { return *m_etat; }
    int offset() const;
    QString affichage_clubs() const { return m_affichage_clubs; }
    QString nom_logo() const { return m_nom_logo; }
    GrilleParties *grille() const { return m_grille; }
    TableauJeuxLibres *tableau_jeux_libres() const { return m_jeux_libres; }
    // The search panel (a right click anywhere): a name, a team number or a
    // lane of the round on screen; replaces any open one. In the change-name
    // mode, choosing a name opens the name-change panel on its team.
    void construit_frame_recherche_nom(bool pour_change_nom = false);
    QFrame *frame_recherche() const;
    PanneauRechercheParties *recherche() const { return m_recherche; }
    // Choosing hit k of the list: the grid shows its game, the cell flashes
    // yellow for 2 seconds, the panel closes.
    void choisit_recherche(int k);
    // "Changement de Nom de joueur": the name-change panel, empty, with the
    // reference bank `banque` ("locale", "federale" or "aucune") for its
    // candidates, and the search panel in its change-name mode, where
    // choosing a player's name puts his team in the panel. Competitions of
    // chosen teams only.
    void ouvre_changement_nom(const QString &banque);
    // allume_frame_pour_change_nom: the panel on the team of game line `g`
    // that holds the name `mot_clique`, its input field over that name.
    void allume_frame_pour_change_nom(const datac &g, const QString &mot_clique);
    // " VALIDER ": the team's new names in its game lines, its registration
    // line and the name dictionary, stored together; both panels close.
    void Mise_a_jour_datac_suite_a_change_nom();
    // " FERMER ": both panels close, nothing is written.
    void fermer_masque_grilles_parties();
    PanneauChangementNom *panneau_change_nom() const;

    // Return in the search entry with its text: from the second pool round,
    // a team that is not among the hits but stands in the first pool round
    // opens the pool-1 panel; then the first hit, if any, is chosen.
    void Return_recherche_nom(const QString &texte);
    // affiche_poule1_pour_poule2: the two first-round games `lt` of a pool,
    // the one holding `valeur_cherchee` active: a click on one of its teams
    // enters that result, and the search then shows the team in the second
    // pool round. "Fermer" closes it without change.
    void affiche_poule1_pour_poule2(const QList<int> &lt, const QString &valeur_cherchee);
    QFrame *frame_poule1() const { return m_poule1; }

    // The cancel box while it is open (Enter_case_inihibe), else null.
    QWidget *bdial_annule_resultat() const { return m_bdial_annule; }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    void enregistre_ouverture() override;
    void creation_menus() override;
    Entete entete() const override;
    int nb_feuilles() const override;
    void choisit_onglet(int cc) override { change_ligne(cc); }
    void creation_menu_apres_coup();
    void creation_figurine_synoptique();
    void derouler_pointage_des_gains();
    void suite_gestion_inversion_jeux();
    void Return_entry_jeu(QLineEdit *e);
    void OK_inversion();
    void aide_inverser_2_jeux();
    void commande_change_nom(const QString &bk);
    void aide_change_nom();
    void creation_button_partie_amont_aval() override;
    void creation_grilles_parties() override;
    // Shows round m_tour of line m_cc: bar, scroll bar, grid from its first game.
    void montre_tour();
    void derouler_grille_parties(int ii);
    void calcul_et_affiche_nb_resultats_attendus();
    // Gives lanes to the waiting games; a failure is shown.
    void attribue_jeux();
    // Shows what the competition's state has to tell (a bag file made again),
    // followed by `erreur` when given, in one message.
    void dit_avis(const QString &erreur = QString());
    void aide_jeux_numerotes();
    // A help pop-up named `nom` at the left edge of menu button `bouton`, 37
    // pixels from the top: the first `nb_titres` lines and the last in red,
    // the others dark blue; a click closes it.
    void affiche_aide_menu(const QString &nom, const QStringList &lignes, const QString &bouton, int nb_titres = 1);
    // Names per team from the definition's formation.
    int calcul_nb_noms() const;
    void construction_bdial_annule_resultat(int ligne, int nrst);
    // The red reminder over the window when taking back game y of the shown
    // round would take away a bye's paid mark downstream (check-off column shown).
    void affiche_rappel_demarquer(int y);
    // " Accès direct au Concours n° ": the other drawn competitions, a click
    // opening one at its stage; not shown when there is none.
    void creation_tableau_des_concours_existants();
    // The free-lanes panel: built once, placed on screen while lanes are
    // numbered, refilled from the free lanes (not on a pool competition's
    // first round) with the first-lane offer re-checked.
    void creation_tableau_des_jeux_libres();
    void place_tableau_des_jeux_libres();
    void rafraichit_jeux_libres();
    // A click on a free lane: the lane chosen for replacement takes it.
    void remplace_jeu(int jeu);
    // Return in the first-lane entry: confirmation, then the renumbering.
    void Return_entry_propose_num_premier_jeu(const QString &texte);
    // The red frame on grid row `ligne` holding `message`; a click anywhere hides it.
    void affiche_msg_sur_ligne(int ligne, const QString &message);
    // The scorecards' arguments for this competition; none (the failure shown)
    // when its first pool round cannot be printed.
    std::optional<Imprime_CartonPoules_avec_traits_vierge::Arguments> arguments_cartons();
    // The panel of the scorecards: `titre` before the entry, `rappel` under it;
    // `valide` takes the entry's text and returns what is wrong, empty once printed.
    void ouvre_panneau_cartons(const QString &titre, const QString &rappel,
                               const std::function<QString(const QString &)> &valide);
    void fermer_panneau_cartons();
    void fermer_frame_label_msg_jeu_deja_utilise_par_ailleur();

    std::unique_ptr<Etat_parties> m_etat;
    QList<int> m_tour_par_ligne; // dico_numLettre_partieCourante
    int m_NBL = 11;
    QString m_affichage_clubs = QStringLiteral("NON");

    QToolButton *m_menu_affiche_clubs = nullptr;
    QToolButton *m_menu_imprimer = nullptr;
    QPointer<PanneauClic> m_aide;
    GrilleParties *m_grille = nullptr;
    QPointer<QWidget> m_bdial_annule;
    QPointer<QLabel> m_msg_demarquer;
    TableauJeuxLibres *m_jeux_libres = nullptr;
    PanneauRechercheParties *m_recherche = nullptr;
    QLabel *m_composition_Eq = nullptr;
    QLabel *m_composition_Clubs = nullptr;
    QMap<QString, QString> m_dico_Eq_clubs;
    QMap<QString, QStringList> m_licences;
    // The next-game preview and the photos (built once, over the grid).
    void creation_cases_mobiles();
    // The room a next game's preview needs in an outer column of the grid.
    int largeur_apercu() const;
    void recherche_adversaire(int ligne, int cote, const datac &g);
    void Enter_Adversaire(int cote);
    // The photos of the teams given (team number, names field) at `ou`.
    void affiche_photos(const QList<std::pair<QString, QString>> &equipes, QPoint ou);
    QLabel *m_Adversaire[2] = {nullptr, nullptr};
    QFrame *m_complement[2] = {nullptr, nullptr};
    QLabel *m_complement_texte[2] = {nullptr, nullptr};
    QLabel *m_complement_jeu[2] = {nullptr, nullptr};
    QLabel *m_contre[2] = {nullptr, nullptr};
    QLabel *m_compo_Adversaire[2] = {nullptr, nullptr};
    // The route each preview shows (none while it is hidden).
    std::optional<apercu_adversaire::route> m_route_apercu[2];
    QPointer<QFrame> m_photos_Eq;
    QPointer<QFrame> m_acces_direct; // the other competitions' numbers, when there are any
    QPointer<QObject> m_filtre_apercu; // goes first when the window goes
    void creation_recherche();
    // A hit of the search: the grid shows its game, its cell lit; in the
    // name change, a player's name opens the name-change panel on his team.
    void montre_trouve(const recherche_parties::trouve &h);
    void clic_poule1(int y, bool cote_A, const QString &valeur);
    QPointer<QFrame> m_poule1;
    // The game whose lane is chosen for replacement (line, round, game), or none.
    std::optional<std::array<int, 3>> m_jeu_a_remplacer;
    QPointer<QWidget> m_msg_ligne;
    QPointer<QFrame> m_panneau_cartons;
    // The gains check-off column: asked for, its head and its cells (sides A
    // and B of each visible row), the gain of the shown round.
    bool m_table_de_pointage_des_gains_demande = false;
    QPointer<QLabel> m_case_titre_Paye;
    QList<std::array<QPointer<QLabel>, 2>> m_cases_pointage;
    QString m_gain_affiche;
    Figurine_synoptique *m_figurine_synoptique = nullptr;
    // The lane swap panel and the games of its two lanes.
    QPointer<QFrame> m_frame_ivj;
    QLineEdit *m_entry_jeu1 = nullptr;
    QLineEdit *m_entry_jeu2 = nullptr;
    std::optional<int> m_id_jeu1;
    std::optional<int> m_id_jeu2;
    bool m_pour_change_nom = false;
    QString m_banque_reference;
    QPointer<PanneauChangementNom> m_change_nom;
};
