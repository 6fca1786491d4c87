#pragma once

#include "banks/grille_adherents.h"
#include "banks/lineAdherent.h"
#include "banks/recherche_banque.h"
#include "banks/saisie_adherent.h"
#include "banks/suppression_banque.h"
#include "banks/voir_si_internet_disponible.h"
#include "common/Ecran.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <memory>

class GrilleBanque;
class PanneauClic;
struct LignePanneau;
class PanneauIdentiteClub;
class ProgrammeFederation;
class RecupDonneesGC;
class TableauRecupDonnees;
struct ResultatImport;
class QAction;
class QActionGroup;
class QButtonGroup;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QScrollBar;
class QToolButton;

// The bank window: the local bank as a grid of 14 players and an entry row,
// under two rows of menus, the club banner and the column titles. Every main
// window opens it over itself with its club's display name; it writes the
// bank, with its name lookup, after every change; closing writes nothing.
class Tableur : public Ecran
{
    Q_OBJECT

public:
    // Reads the settings (writing their defaults). The letter size is the
    // bank's own setting (10 on a screen narrower than 1536 pixels):
    // `dim_lettre` is not used. Nothing is shown before commandement().
    explicit Tableur(const QString &nom_logo = QString(), int dim_lettre = 0, QWidget *parent = nullptr);
    ~Tableur() override;

    // The screen to show when the window closes, made at that moment (the
    // main menu gives a new menu); none: the window that opened the bank
    // stays beneath it and is seen again.
    void setRetour(std::function<Ecran *()> retour) { m_retour = std::move(retour); }

    // Prepares the card folders, builds the window, loads and sorts the bank,
    // draws its last page and shows the window. Failures are shown on it.
    void commandement() override;

    // ---- grid ----
    // Redraws the grid from line `i` (kept within the bank).
    void derouler_grille_adherents(int i);
    // The first line shown (the scroll bar's position).
    int calcul_nrst0() const;
    // Gives the entry field a place when it has none.
    void positionne_WN();
    // Escape in the entry field: the half-typed player is dropped, the entry
    // row emptied and the field back on the name.
    void abandonne_saisie();
    void reinit_scrollbar_S();
    void gestion_state_des_menus();
    // Empties the bank and every cell; the entry row goes to row 1.
    void Raz_tableau_inscriptions();
    void Raz_cases_seulement_tableau_inscriptions();
    // Closes, writing nothing (every change was saved when made); the
    // opener's screen comes back.
    void fermer();

    // ---- menus and switches ----
    void configuration_groupe_auto_oui();
    void configuration_groupe_auto_non();
    void configuration_racourci_oui();
    void configuration_racourci_non();
    // The "Dim lettres" entries: another size closes the window and opens a
    // new one at that size.
    void raffraichit_avec_dim_caractere(int dim);
    void Aide_Club_auto();
    void aide_racourci_saisie();
    // Closes the duplicate message, the help pages and the other transient
    // frames.
    void fermer_toutes_frames_modif();

    // ---- federation import ("Récup Données") ----
    // The federation program and the connectivity probe the import uses;
    // by default the program of this system and the probe of the settings.
    void utilise_federation(std::unique_ptr<ProgrammeFederation> programme, SondeConnexion sonde);
    // The menu entry: refused with its message when the program is missing
    // or the probe fails, otherwise the import dialog opens over the grid.
    void cmd_allumage_tableau_recup_donneesGC();
    // Removes the import dialog; nothing when none is open.
    void fermer_recup_donnees();
    TableauRecupDonnees *tableau_recup_donnees() const;
    // The help page of "Récup Données", in a slot of its own.
    void aide_recup_donnees();

    // ---- entry of a new player ----
    void Return_WN();
    void Button_1_WN();
    void clignotement_msg_deja_inscrit(int x, int y);
    // " Nom + Prénom déjà inscrit ligne n " for the line at `position`,
    // blinking at `decalage` from the name cell of grid row `rangee`.
    void montre_msg_deja_inscrit(int position, int rangee, QPoint decalage);

    // ---- corrections in the grid ----
    // A left click on a cell (row from 0): the delete prompt in column 0,
    // the card mark in column 11, the edit field elsewhere.
    void Button_1_case_adherent(int rangee, int colonne, bool shift = false);
    // A right click: renames the club (column 6), clears the card mark
    // (column 11).
    void Button_3_case_adherent(int rangee, int colonne);
    void Return_WModif();
    // Escape in the edit field: the edit is dropped, the cell keeps its value.
    void abandonne_modif();
    // Hides the edit field; every row colour back to "ivory".
    void eteint_WModif();
    // The club rename box; Return in its entry renames.
    void Return_Entry_saisie_nom_club_nouveau();
    // A click on a column title.
    void Button_1_titre(int colonne);
    // The reference-year editor and its validation.
    void Button_1_titre_reprise_licence();
    void Return_entry_annee();
    void allume_aide_titre_reprise_licence();
    void allume_aide_titre_naissance();
    void allume_aide_titre_nom_club();
    QLineEdit *WModif_banque() const { return m_WModif; }
    // Empties and hides the edit field (every wheel notch in the window).
    void vide_WModif();
    QString annee_prise_licence() const { return m_annee_prise_licence; }

    // ---- deletions and sorts ----
    // OK of the delete prompt: the line, or the range, chosen.
    void supprimer_ligne();
    // Closes the delete prompt; `non`: its NO (the selection stays).
    void eteint_msg_supprimer_inscriptions(bool non = false);
    // The title "Rang": the prompt that empties the bank.
    void Button_1_titre_rang();
    // "Suppression Club" > "OK": the club deletion dialog.
    void suppression_club();
    void suppression_des_club_in_list_inscrits();
    void fermer_suppression_club();
    void destroy_frame_tableau_suppression_club();
    // "Mise en ordre": sorts by column `id` (1 to 9), saves, shows the last page.
    void init_critere_ordination(int id);
    const suppression_banque::SelectionSuppression &selection_suppression() const { return m_selection; }

    // Shows or hides the card-mark column, and writes licence_active.txt.
    void configuration_licence_oui();
    void configuration_licence_non();

    // ---- member cards ----
    // The printer figurine: saves the bank and opens the card panel.
    void Button_1_figurine_imprimante();
    // OK of the card panel: runs the chosen action, then closes the panel
    // (it stays open, with the failure shown, when a sheet fails).
    void group_1_select();
    // The sheet of the cards still to print, opened, then marked and shown;
    // false (shown) when it could not be written or opened.
    bool imprimer_carte_membre_A4(bool verso = false);
    void fermer_panneau_cartes();

    // ---- workbook and listing ----
    // "Sauvegarde EXCEL CR" > "OK": the bank as a workbook, then the
    // confirmation for a blocking 4.5 seconds; a failure is shown.
    void sauvegarde_sur_excel();
    void allume_sauvegarde_excel_effectuee(const QString &bk);
    // "Récup Données" > "DEPUIS MA BANQUE LOCALE EXCEL ": the workbook's
    // lines replace the bank and its index; the count is said at once with
    // the rows not taken and the merges; a workbook that cannot be read, is
    // not the bank's or holds no player is refused with its reason and the
    // bank stays as it was.
    void recupere_fichier_EXCEL();
    // "Imprimer" > "Banque Locale": the listing of the bank, opened in the viewer.
    void imprimer_banque();
    void creation_banque_PDF();

    // ---- search ----
    void allume_frame_recherche_nom();
    // Brings the line of result `i` of the list into view and flashes it.
    void choisit_resultat_recherche(int i);
    void raz_recherche_nom();
    int case_entite_recherchee() const { return m_case_entite_recherchee; }

    // ---- incompatible pairs, identification help ----
    void cmd_allumage_tableau_incompatibles();
    void Aide_Incompatibles();
    void affiche_procedure_authentification();

    // ---- saves ----
    // The bank, its name index and its name lookup, with the card-mark
    // memory when `avec_coches` (roles or marks changed), as one change;
    // false (shown) on failure.
    bool enregistre_bk_locale(bool avec_coches = false);

    QString nom_logo() const { return m_nom_logo; }
    const banque_adherents &list_inscrits() const { return m_list_inscrits; }
    QString dtDatetime() const { return m_dtDatetime; }
    bool clubauto() const { return m_options.clubauto; }
    bool racourci_clavier() const { return m_options.racourci_clavier; }
    GrilleBanque *grille() const { return m_grille; }
    QLineEdit *WN() const { return m_WN; }
    int rangee_WN() const { return m_rangee_WN; }
    int colonne_WN() const { return m_colonne_WN; }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    // Saves the bank and its index after a change; on failure the change is
    // shown as failed and the grid goes back to the stored bank.
    bool enregistre_modification(bool avec_coches = false);
    static void ferme_cadre(QPointer<QFrame> &cadre);
    // The line shown on grid row `rangee`; nothing for the entry row and below.
    std::optional<int> ligne_de_rangee(int rangee) const;
    void ouvre_WModif(int rangee, int colonne);
    // Why the value typed in a cell was refused (`correction`: in the edit
    // field), under that cell, until the next Return, Escape or closing of
    // the transient frames.
    void montre_refus_cellule(int rangee, int colonne, bool correction, const QString &tapee);
    // `texte` under the cell, in the same place: a refusal, or
    // (`indication`) how to fill a cell a click leaves closed.
    void montre_sous_cellule(int rangee, int colonne, const QString &texte, bool indication = false);
    void efface_refus_cellule();
    // After a click that opens nothing: the keys typed go nowhere until a
    // field is clicked, and what to do is said under a cell a user may want
    // to fill.
    void clic_sans_champ(int rangee, int colonne);
    void avertissement_numeros_federation(int rangee, int colonne);
    void ouvre_frame_modifier_nom_club(const QString &club);
    void ouvre_msg_supprimer(int rangee, bool shift);
    PanneauClic *aide_dans_grille(const QList<LignePanneau> &lignes, int colonne, int rangee, bool a_droite,
                                  int colonne_droite = -1);
    void construit_frame_recherche_nom();
    // Closes the search panel; the focus goes back where it was when the
    // search opened: a cell being corrected opens again as it stood; the
    // entry field when that place is gone.
    void ferme_recherche();
    void KeyRelease_entry_recherche_nom();
    void Return_entry_recherche_nom();
    void bascule_sujet_recherche();
    // The row of the player found lit.
    void montre_rangee_trouvee(int rangee);
    // A message of the workbook commands, above the bank's title.
    QLabel *message_classeur(const QString &texte);
    // Gives `message` the text at the largest letters (18 to 10 points) that
    // let it stand whole between the banner and the title, or beside the
    // club's name, and places it there: the title, the name and whatever
    // lies over the grid stay in sight.
    void place_message_haut(QLabel *message, const QString &texte);
    // `texte` in that place for a blocking 4.5 seconds, the label named `nom`;
    // `vue` is called once the organizer has seen it (common/MessageVu.h).
    void confirmation_classeur(const QString &texte, const QString &nom, const std::function<void()> &vue = {});
    void creation_menus_corrections();

    void creation_menus();
    void creation_logo();
    void affiche_identite_club();
    void creation_titre();
    void creation_grille();
    void creation_legendes();
    void creation_indicateur_raccourci();
    void creation_menu_recup_donnees();
    void met_a_jour_entree_recup_donnees();
    void construction_tableau_recup_donnees();
    void Return_entry_num_comite();
    void Return_entry_num_club();
    void cmd_recupere_bk_federale_de_GC(const ResultatImport &resultat);
    // The players the import took out of the bank, on the lines the message
    // holds on the screen; the whole list written to a file named there when
    // they do not all find room.
    QString noms_des_joueurs_partis(const QStringList &noms, int lignes_apres);

    QToolButton *bouton_menu(QFrame *rangee, const QString &texte, int largeur, const QString &famille,
                             bool avec_menu);
    PanneauClic *page_aide(const QString &titre, const QStringList &corps, int x);
    // A help page of `lignes` at left edge `x`, closed by a click.
    PanneauClic *cree_page_aide(const QList<LignePanneau> &lignes, int x);
    // Places the entry field over a cell of the entry row, emptied or holding `texte`.
    void place_WN(int rangee, int colonne, const QString &texte);
    // The cells typed so far in the entry row (its rank cell left empty).
    grille_adherents::RangeeGrille rangee_saisie() const;
    void completion();
    void etape_clignotement();
    void entree_cellule(int rangee, int colonne);
    void sortie_cellule(int rangee, int colonne);
    void molette(int crans);
    void affiche_indication_impression(int rangee, int colonne);
    PanneauClic *montre_erreur(const QString &message);
    // Runs a write; a failure is shown and gives false.
    bool sans_erreur(const std::function<void()> &ecriture);
    int rangee_entree() const;

    QString m_nom_logo;
    banque_adherents m_list_inscrits;
    QString m_banque_active = QStringLiteral("locale");
    QString m_annee_prise_licence;
    QString m_dtDatetime;
    saisie_adherent::OptionsSaisie m_options;
    QString m_modele_feuille_licence;
    bool m_licence_active = false;
    bool m_touche_Majuscule_enfoncee = false;
    int m_compteur = 0;
    bool m_fenetre_tierce_affichee = false;
    // The bank file could not be read: nothing is written over it.
    bool m_banque_illisible = false;
    QStringList m_erreurs_ouverture;
    std::function<Ecran *()> m_retour;

    QFrame *m_menus1 = nullptr;
    QFrame *m_menus2 = nullptr;
    QHash<QString, QToolButton *> m_boutons;
    QActionGroup *m_choix_clubauto = nullptr;
    QLabel *m_banniere = nullptr;
    QLabel *m_titre = nullptr;
    GrilleBanque *m_grille = nullptr;
    QScrollBar *m_S = nullptr;
    QLineEdit *m_WN = nullptr;
    int m_rangee_WN = -1;
    int m_colonne_WN = 1;
    QFrame *m_legendes = nullptr;
    QLabel *m_indicateur_raccourci = nullptr;
    QLabel *m_indication_impression = nullptr;
    QPointer<QLabel> m_label_deja_inscrit;
    QPointer<QLabel> m_refus_cellule;
    QPointer<QWidget> m_focus_avant_recherche;
    // The cell being corrected when the search opened, and what its field held.
    struct ModifEnCours
    {
        int rangee;
        int colonne;
        QString texte;
    };
    std::optional<ModifEnCours> m_modif_avant_recherche;
    QPoint m_place_msg_deja_inscrit;
    QTimer m_clignotement;
    QPointer<PanneauClic> m_fr_aide;
    QPointer<PanneauIdentiteClub> m_identite;

    std::unique_ptr<ProgrammeFederation> m_programme_federation;
    SondeConnexion m_sonde;
    std::unique_ptr<RecupDonneesGC> m_recup;
    QPointer<TableauRecupDonnees> m_tableau_recup;
    QAction *m_action_recup_premiere = nullptr;
    QPointer<PanneauClic> m_fr_aide_recup_donnees;

    // Corrections, deletions, search.
    QLineEdit *m_WModif = nullptr;
    int m_rangee_modif = -1;
    int m_colonne_modif = -1;
    std::optional<QStringList> m_list_des_ComitesClubsGC;
    QString m_club_clique;
    QPointer<QFrame> m_frame_modifier_nom_club;
    QPointer<QFrame> m_editeur_annee;
    QPointer<PanneauClic> m_aide_reprise;
    QPointer<PanneauClic> m_aide_titre;
    QPointer<QLabel> m_avertissement;
    QPointer<QFrame> m_msg_supprimer;
    QPointer<QFrame> m_msg_supprimer_tout;
    suppression_banque::SelectionSuppression m_selection;
    QPointer<QFrame> m_frame_suppression_club;
    QListWidget *m_liste_clubs = nullptr;
    int m_critere_ordination = 1;
    QFrame *m_frame_recherche = nullptr;
    QLabel *m_titre_recherche = nullptr;
    QLineEdit *m_entry_recherche = nullptr;
    QListWidget *m_liste_recherche = nullptr;
    int m_case_entite_recherchee = recherche_banque::SUJET_NOM;
    QList<recherche_banque::Resultat> m_resultats_recherche;
    recherche_banque::Recherche m_recherche; // its keys kept from key to key
    QPointer<PanneauClic> m_procedure_authentification;
    QPointer<QFrame> m_panneau_cartes;
    QButtonGroup *m_choix_cartes = nullptr;
};
