#pragma once

#include "common/Ecran.h"
#include "common/datac.h"
#include "banks/recherche_joueur.h"
#include "registrations/choix_banque.h"
#include "registrations/lecteur_qr.h"
#include "registrations/recherche_nom.h"
#include "registrations/construction_inscriptions.h"
#include "registrations/etat_inscriptions.h"
#include "registrations/fichiers_inscriptions.h"
#include "registrations/choix_melees.h"
#include "registrations/forcage_melees.h"
#include "registrations/grille_inscriptions.h"
#include "registrations/suite_melees.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QScrollBar;
class QToolButton;
class PanneauClic;
class PageAide;
struct ArgumentsFormation;

// The registration window of one competition: teams (or the players of a
// mêlée) are typed into a grid of ten lines, marked seeded or paid, struck
// out; the header names the competition, the bank names are taken from, the
// count of valid lines and SUITE. The rules live in EtatInscriptions; this
// class shows them and routes the organizer's actions to them.
class Inscriptions : public Ecran
{
    Q_OBJECT

public:
    // Reads and writes the construction files (see construction_inscriptions);
    // shows nothing. Throws CarreauError when the competition cannot be
    // opened (no stage record or definition). `datac_origine` and
    // `nb_Poules3` come from the games windows opening late entries.
    explicit Inscriptions(const QString &nom_logo, const QString &path_concours, const QString &mode = QString(),
                          const QString &genre_origine = QString(), const QString &cas_origine = QString(),
                          const tot_datac &datac_origine = {}, int nb_Poules3 = 0, QWidget *feuille_a_fermer = nullptr);
    ~Inscriptions() override;

    // Builds and shows the window (every mode but "consultation") and returns.
    void commandement() override;
    // The read-only window over a games window: no entry, SUITE reads "RETOUR".
    void commandement_consultation();

    // "FERMER ": closes the window. Late lines typed in "apres_coup" are kept
    // for the next opening; the organizer is asked first.
    void fermer();

    // SUITE: in "consultation" it closes the window (mode "" recorded);
    // chosen teams go to the games-to-points window for a competition to
    // points, else to the structure chooser; mêlées go to their formation
    // (or, rotating, to the games-to-points window). The next window replaces
    // this one.
    void suite_etape_cible();

    // The seeds setting of chosen teams, shown and stored in the definition.
    void commande_tete_de_serie_oui();
    void commande_tete_de_serie_non();

    // Redraws the visible rows from line i.
    void derouler_grille_inscriptions(int i);

    // ---- mêlées (_INSCRIPTIONS_melees.cpp)
    // The sizing panel of a simple mêlée; a click on row 0 to 5 chooses it.
    void recence_solutions_melees_simples();
    void Button_1_commande_suite_pour_tirage_melees(int rangee);
    // The sizing panel of a rotating mêlée; a click on row 0 to 2 of the
    // section "T" (triplettes first) or "D" (doublettes first).
    void recence_solutions_melees_tournantes();
    void Button_solutionMT(const QString &preference, int rangee);
    // The balancing choice 1 to 3 (free while nothing valid is registered).
    void Button_1_choix_equilibrage(int choix);
    void affiche_Aide_choix_equilibrage();
    // "Forçage": the forcing table of a simple mêlée.
    void config_FORCAGE_OUI();
    void config_FORCAGE_NON();
    void valide_forcage();
    const TableForcage *table_forcage() const { return m_forcage.get(); }
    const std::optional<choix_melees::RangeeMelee> &choix_melee() const { return m_choix_melee; }
    const std::optional<choix_melees::ChoixMT> &choix_MT() const { return m_choix_MT; }

    const EtatInscriptions &etat() const { return *m_etat; }
    const ConstructionInscriptions &construction() const { return m_c; }
    const tot_datac &tot_list_datac_parties() const { return m_datac_origine; }
    bool affichage_club() const { return m_affichage_club; }
    int cas_homogeneite_clubs() const { return m_cas_homogeneite_clubs; }
    QString bk_active() const { return m_c.bk_active; }
    bool tete_de_serie() const { return m_tete_de_serie; }
    int premier_visible() const;

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;
    // A right click anywhere opens the registered-name search.
    void mousePressEvent(QMouseEvent *event) override;

private:
    // ---- building (_INSCRIPTIONS.cpp)
    void construit(bool lecture_seule);
    void creation_menus();
    QToolButton *bouton_menu(const QString &texte, const QString &nom, int largeur);
    QAction *entree(QMenu *menu, const QString &texte, const QString &nom);
    void creation_menu_Concours(QMenu *menu);
    void creation_menus_bandeau();
    // Narrows the menu row to the screen's width when it is wider.
    void resserre_menus();
    void creation_logo();
    void creation_titre_inscriptions_et_concours(bool lecture_seule);
    void creation_legende_T_P();
    void affiche_avertissement_poules3();
    // num: the slot to reopen at its stage; 0: the main menu.
    void affiche_feuille_gestion_des_concours(int num);
    void affiche_banque();
    // "IMPRIMER depuis un fichier PDF ": writes the list and, when asked, opens it.
    void commande_creation_inscriptions_PDF(bool afficher);
    bool confirme_depart();
    void affiche_message_banque_selectionnee_pour_inscriptions(const QString &code);
    void precisions();
    void montre_indice(QWidget *bouton, const QString &texte);
    void cache_indice();
    // The hint of a menu button (its current setting), empty for another widget.
    QString texte_indice(const QObject *bouton) const;
    void maj_indice();
    void Enter_ButtonOK_suite();
    void Leave_ButtonOK_suite();
    void maj_suite();
    void maj_compte();
    void affiche_erreur_ecran(const QString &message);
    // SUITE of chosen teams of an elimination competition: the structure chooser.
    void suite_vers_graphique();
    // SUITE of chosen teams of a competition to points: the draw (or the
    // late teams merged into it), then the games-to-points window.
    void suite_vers_parties_a_points();
    // False, with "Surveiller vos entrées" shown for a second, while a name
    // is typed but not validated.
    bool voir_si_affiche_surveiller_vos_entrees();
    void enregistre_tete_de_serie(bool oui);
    // "Affiche CLUB": the setting, written into the definition.
    void enregistre_affichage_club(bool visibles);

    // ---- mêlées (_INSCRIPTIONS_melees.cpp)
    void creation_tableau_gestion_melees();
    void creation_tableau_gestion_melees_tournantes();
    // The balancing box on `fond` ("grey70" beside the simple mêlée's
    // proposals, "grey90" under the rotating mêlée's).
    QWidget *creation_support_equilibrage(QWidget *parent, const QString &fond);
    // The prompt "Après  sélection  de  votre  choix, …" (made hidden once).
    QLabel *invite_suite();
    // The balancing title: "Choix de l'équilibrage" in "grey25" while the
    // choice is open (`libre`), empty in "red" otherwise.
    void titre_equilibrage(bool libre);
    QVBoxLayout *creation_cadre_panneau_melees(const QString &nom);
    QWidget *creation_titre_panneau_melees(const QString &texte);
    void init_cases_choix_equilibrage(int choix);
    void place_panneau_melees();
    // The message under "Minimum 11 joueurs " while the pointer is on it.
    void Enter_label_nb_mini_MT(bool entre);
    void maj_panneau_melees();
    void oublie_choix_melees();
    bool filtre_melees(QObject *objet, QEvent *event);
    // Pointer entering (or leaving) a cell of the simple mêlée panel.
    void Enter_solution(QObject *cellule, bool entre);
    void creation_menu_forcage();
    void creation_frame_forcage_ajout_noms();
    void ouvre_rangee_suite(int hauteur);
    void dessine_table_forcage();
    void Aide_FORCAGE();
    bool place_nom_forcage(int index);
    void suite_melee_simple(const formation &forcees);
    // What the formation window gets for late teams of a mêlée.
    ArgumentsFormation arguments_formation(const suite_melees::EquipesApresCoup &a) const;
    void suite_melee_apres_coup();
    void suite_melee_points_apres_coup();
    void suite_melee_tournante();

    // ---- grid (_INSCRIPTIONS_grille.cpp)
    void creation_frame_saisie_par_clic_et_cases_inscriptions(bool lecture_seule);
    // The grid's events: hover, clicks, double clicks, the wheel, both boxes.
    bool filtre_grille(QObject *objet, QEvent *event);
    void applique_tete_de_serie();
    // The column spacing of the grid for the competition and the seeds setting.
    void recale_avec_repadx();
    void place_WN();
    void ouvre_WModif(int row, int col);
    void ferme_WModif();
    void derouler_fin();
    void Enter_case_inscription(int row, int col);
    void Leave_grille();
    void Button1_case_inscription(int row, int col);
    void Button3_case_inscription();
    void Double_Button_1_case_0(int row);
    void ouvre_prompt_radiation(int row);
    void eteint_msg_supprimer_inscriptions();
    void radier_ligne(bool oui);
    // The line of listT shown on grid row `row`; -1 for the entry row or an empty row.
    int index_de_rangee(int row) const;

    // ---- QR code reader (_INSCRIPTIONS_lecteur.cpp)
    void construction_tableau_controle_Lecteur();
    void suite_construction_tableau_controle_Lecteur();
    void efface_tableau_controle_Lecteur();
    void active_Lecteur();
    void desactive_Lecteur();
    // The bank banner names the bank in use (the saved choice) again.
    void remet_banniere_banque_en_usage();
    // The line being typed was abandoned: the reader off, its button reset
    // ("LECTEUR INACTIF", "grey20" on "red"), its input emptied.
    void reinitialise_lecteur_apres_abandon();
    void cmd_Button_active_desactive_Lecteur();
    void RAZ_Lecteur();
    void raz_cases_lecteur();
    void return_Text_buffer_lecteur();
    void remplit_case_tableau_controle_Lecteur();
    void return_leurre_lecteur();
    void button_1_case_except_annee();
    void inscrit_scan(const QString &nom_affiche);
    // What the registration takes of the scan, the reader then holding the keys.
    SourceNom source_lue() const;
    void vide_cases_et_tampon_lecteur();
    void couleurs_lecteur(const QString &fond);
    void nouveau_leurre();
    void aide_lecteur();
    // Keys typed in the entry box while the reader is on go to the decoy.
    bool detourne_vers_leurre();
    // A member card of namesakes (_INSCRIPTIONS_homonymes.cpp): a panel under
    // the reader's table lists them with what tells them apart; the one the
    // organizer clicks is shown and registered as a scan of his own.
    void propose_homonymes();
    void choisit_homonyme(int k);
    void ferme_homonymes();

    // ---- simulator (_INSCRIPTIONS_commandes.cpp)
    void construit_frame_simulation_insriptions();
    void construit_frame_demande_nb_simule();
    void fermer_frame_simulation_insriptions();
    void simulation_inscriptions(int n);
    void hint_simulateur(bool montre);
    // Enabled in the normal mode with the simulation bank only.
    void maj_menu_simulateur();
    // A hint in the small font under a menu button (simulator, forcing).
    QLabel *indice_sous_menu(QWidget *bouton, const QString &texte, const QString &nom, const QFont &police);
    // The hint of "Forçage" while the pointer is on it.
    void hint_forcage(bool montre);
    // While the reader's panel is shown, hovering "Banque Référence" names the bank over it.
    void hint_banque_lecteur(bool montre);

    // ---- registered-name search (_INSCRIPTIONS_recherche.cpp)
    void construit_frame_recherche_nom();
    void Button3_self();
    void raz_recherche_nom();
    void fermer_frame_recherche_nom();
    void KeyRelease_entry_recherche_nom();
    void selection_recherche_nom(int ligne_liste);
    void Return_recherche_nom();

    // The red scroll bar, 15 pixels wide, of the grid and the pick table.
    static QScrollBar *barre_rouge(QWidget *parent, const QString &nom, int pas);

    // ---- bank pick table (_INSCRIPTIONS_choix.cpp)
    void creation_tableau_saisie_des_inscriptions_par_clic();
    // Builds the list for the text of box `w` and shows it under the box.
    void suite_2_KeyRelease_WN_ou_WModif(QLineEdit *w);
    // After a key: the list for the box, or no table for an empty box or a lone prefix.
    void montre_liste_choix(QLineEdit *boite);
    void derouler_list_cases_tableau_saisie_des_inscriptions_par_clic(int i);
    void raz_list_cases_saisie_des_inscriptions_par_clic();
    void fermer_tableau_saisie_des_inscriptions_par_clic();
    void fermer_caz_rappel_photo_existante();
    void affichage_photo_nom_prenom(const QString &nom, const QPoint &point);
    bool filtre_choix(QObject *objet, QEvent *event);
    void Enter_case(int row);
    void Leave_case();
    void Button_1_case(int row);
    void suite_Button_1_case(const QStringList &record);

    // ---- typed entry (_INSCRIPTIONS_saisie.cpp)
    void KeyRelease_WN();
    void KeyRelease_WModif();
    // Return in a box; `source` tells a pick or a scan from typing.
    void Return_WN(const SourceNom &source = {});
    // A name typed in full that is one player of the chosen bank comes as his
    // pick (_INSCRIPTIONS_choix.cpp); any other as typed.
    SourceNom source_tapee(QLineEdit *boite);
    void Return_WModif(const SourceNom &source = {});
    // A refusal under box `sous`, white on violet, until the organizer acts
    // (the next key or click: jusqu_a_l_action); a new one replaces it.
    void affiche_msg_deja_inscrit(const QString &msg, QWidget *sous);
    void efface_msg_deja_inscrit();
    void traite_ecriture(const ResultatSaisie &r);

    QString m_P;
    QString m_mode;
    QString m_genre_origine;
    QString m_cas_origine;
    tot_datac m_datac_origine;
    int m_nb_Poules3;
    QPointer<QWidget> m_feuille_a_fermer;
    ConstructionInscriptions m_c;
    std::unique_ptr<EtatInscriptions> m_etat;
    bool m_lecture_seule = false;
    bool m_tete_de_serie = false;
    bool m_affichage_club = true;
    int m_cas_homogeneite_clubs = 0;

    // Header and menus.
    QFrame *m_frame_menu = nullptr;
    QWidget *m_bandeau_mode = nullptr;
    QLabel *m_label_msg_apres_coup = nullptr;
    QLabel *m_label_titre = nullptr;
    QLabel *m_text_ref_banque = nullptr;
    QPushButton *m_ButtonOK_suite = nullptr;
    QLabel *m_label_nb_inscriptions_valides = nullptr;
    QPointer<QLabel> m_msg_impayes;
    QPointer<QLabel> m_msg_homogeneite;
    QPointer<QLabel> m_indice;
    QPointer<QWidget> m_indice_bouton;
    QPointer<PanneauClic> m_precisions;
    QToolButton *m_menu_tete_de_serie = nullptr;
    QToolButton *m_menu_affiche_club = nullptr;
    QToolButton *m_menu_homogeneite = nullptr;
    QToolButton *m_menu_banque_reference = nullptr;
    QPointer<QLabel> m_msg_banque_lecteur;
    QLabel *m_legendeT = nullptr;
    bool m_suite_surlignee = false;

    // Grid.
    QFrame *m_grille = nullptr;
    QGridLayout *m_grille_layout = nullptr;
    std::array<QLabel *, 8> m_titres{};
    QList<std::array<QLabel *, 7>> m_cases;
    QList<std::array<CaseGrille, 7>> m_affiche; // what each cell shows
    QScrollBar *m_scroll = nullptr;
    QLineEdit *m_WN = nullptr;
    QLineEdit *m_WModif = nullptr;
    int m_WModif_row = -1;
    int m_WModif_col = 0;
    QLabel *m_club = nullptr;
    QPointer<QLabel> m_msg_deja_inscrit; // the refusal shown, until the organizer acts
    QPoint m_pointeur_a_la_fermeture{-1, -1}; // where the pointer stood when the edit box closed

    // QR code reader.
    RechercheJoueur m_recherche;
    // The pick-list's name indexes.
    choix_banque::ListeChoix m_liste_choix;
    // The banks the duplicate check asks (shared licences, namesakes), with
    // the pick-list's copy of the federal index.
    identite_inscrite::BanquesDuDossier m_banques{m_recherche, m_liste_choix.index(fichiers_inscriptions::FEDERALE)};
    QPointer<QFrame> m_tableau_lecteur;
    QPointer<QLineEdit> m_Text_buffer_lecteur;
    QPointer<QLineEdit> m_leurre_lecteur;
    std::array<QLabel *, 7> m_cases_lecteur{};
    QPushButton *m_Button_active_desactive_Lecteur = nullptr;
    QLabel *m_case_except_annee = nullptr;
    QPointer<QWidget> m_aide_lecteur;
    bool m_lecteur_affiche = false;
    bool m_le_lecteur_est_actif = false;
    bool m_mode_inscription_avec_lecteur = false;
    bool m_lt_shift_L = false;
    lecteur_qr::Scan m_scan;
    QPointer<QFrame> m_choix_homonymes;

    // Simulator and search panels.
    QToolButton *m_menu_simulateur = nullptr;
    QPointer<QLabel> m_label_msg_condition_simulateur;
    QPointer<QLabel> m_label_msg_forcage;
    QFrame *m_frame_simulation = nullptr;
    QLabel *m_label_nb_a_simuler = nullptr;
    QFrame *m_frame_recherche_nom = nullptr;
    QLineEdit *m_entry_recherche_nom = nullptr;
    class QListWidget *m_L_recherche_nom = nullptr;
    QList<recherche_nom::Trouve> m_list_pour_recherche_nom;

    // Bank pick table.
    QString m_erreur_index; // the name index read error last shown
    QList<QStringList> m_liste_a_retenir_pour_ins_clic;
    int m_premier_clic = 0;
    QFrame *m_tableau_clic = nullptr;
    QList<std::array<QLabel *, choix_banque::NB_SLOTS>> m_cases_clic;
    QScrollBar *m_scroll_clic = nullptr;
    QLabel *m_caz_rappel_photo_existante = nullptr;
    QStringList m_list_photos_bk_locale;
    // Mêlée panels.
    QFrame *m_panneau_melees = nullptr;
    QLabel *m_label_nb_mini = nullptr;
    QPointer<QLabel> m_msg_nb_mini;
    QLabel *m_label_rappel_equilibrage = nullptr;
    QLabel *m_lb_nb_joueurs = nullptr;
    QLabel *m_tit_selection_equilibre = nullptr;
    QLabel *m_label_renseigne_QTD = nullptr;
    QList<QRadioButton *> m_rb_equilibrage;
    QList<QLabel *> m_textes_equilibrage;
    QString m_fond_equilibrage = QStringLiteral("grey70");
    QWidget *m_support_equilibrage = nullptr;
    QList<QList<QLabel *>> m_rangees_melees; // simple: 6 rows of 4 cells; rotating: T then D, 3 rows of 5 cells each
    std::array<choix_melees::RangeeMelee, 6> m_rangees_simples{};
    PropositionsMT m_propositions_T{};
    PropositionsMT m_propositions_D{};
    std::optional<choix_melees::RangeeMelee> m_choix_melee;
    std::optional<choix_melees::ChoixMT> m_choix_MT;
    formations_MT m_tot_list_formation;
    int m_nb_panneau = -1;
    std::unique_ptr<PageAide> m_page_aide_equilibrage;
    // Forcing.
    QToolButton *m_fileMenu_FORCAGE = nullptr;
    std::unique_ptr<TableForcage> m_forcage;
    QPointer<QFrame> m_frame_forcage;
    QList<QList<QLabel *>> m_cases_forcage;
    QPushButton *m_Button_valide_forcage = nullptr;
    QLabel *m_titre_forcage = nullptr;
    QPointer<PanneauClic> m_aide_forcage;
    QPointer<QLabel> m_label_msg_avertit;

    // Strike-out prompt.
    QPointer<QFrame> m_prompt;
    QPointer<QLineEdit> m_leurre;
    QPointer<QLabel> m_msg_aide_supprimer;
    int m_index_cases_a_radier = -1; // grid row
    int m_index_ligne_a_radier = -1;
};
