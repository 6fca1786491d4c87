#pragma once

#include "banks/recherche_joueur.h"
#include "common/Ecran.h"
#include "common/datac.h"
#include "formation/lineFormation.h"
#include "formation/modification_composition.h"

#include <QCborMap>
#include <QCborValue>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;
class QToolButton;
class PanneauClic;

// What an opener gives the formation window.
struct ArgumentsFormation
{
    QString nom_logo;
    QString path_concours;
    QString mode; // "", "sans_fermer_inscriptions", "apres_coup" or "consultation"
    formation list_formations;   // the teams of a simple mêlée
    formations_MT tours;         // the teams of every round of a rotating mêlée
    int nbQ = 0;
    int nbT = 0;
    int nbD = 0;
    int nb_noms = 0;
    QString dedicace;
    int nb_equipes = 0;
    QList<QStringList> list_inscriptions;
    QList<QStringList> tot_list_titres;
    QList<QStringList> listT_apres_coup;
    int cas_par_defaut = 1;
    QString genre_origine;
    QString cas_origine;
    QWidget *feuille_inscriptions_a_fermer = nullptr;
    tot_datac datac_origine;
    QCborValue dico_joueurs;
    QCborValue dico_Eq_tousjoueurs;
    QList<QStringList> listT_complementaire_apres_coup;
    tot_datac datac_total;
    QList<QStringList> list_inscriptions_a_enregistrer;
    // "apres_coup" of a simple mêlée: late players (registration lines) who
    // take a free place of the teams, one per team; also among
    // list_inscriptions_a_enregistrer, which keeps the others for SUITE.
    QList<QStringList> tardifs_places_libres;
};

// The window that shows the teams of a mêlée: those of a simple mêlée, or
// those of every round of a rotating mêlée, round by round. It prints them
// as a PDF, finds a name, fits late players into free places and hands the
// teams over: to the structure chooser for an elimination competition, to
// the games-to-points window for the others, or back (RETOUR) in the
// read-only view.
class Formations_affichee : public Ecran
{
    Q_OBJECT

public:
    // Reads the definition and rewrites it with NB_COLONNES_tableau_melees;
    // in "consultation" the stored formation is read by
    // commandement_consultation(). CarreauError when the definition cannot
    // be read.
    explicit Formations_affichee(ArgumentsFormation arguments);

    void commandement() override;
    void commandement_consultation();

    // Draws the grid from team index i.
    void derouler_grille_formations(int i);
    // The hand-over button: SUITE or RETOUR.
    void Button_tirage_ou_OK();
    // Round navigation of a rotating mêlée.
    void tour_precedent();
    void tour_suivant();
    // "Imprimer": the PDF of the teams, shown in the viewer when `afficher`.
    // Returns false when it could not be written (the organizer is told).
    bool commande_creation_formation_PDF_melees_simple_ou_MT(bool afficher);
    // "IMPRIMER direct ": the teams (of the first rounds of a rotating mêlée)
    // on the default printer; failures are shown.
    void commande_impression_formation_directe();
    // The right mouse button: the name search.
    void Button3_self();
    void init_list_pour_recherche_nom(const QString &mot);
    void choisit_nom(int rang);

    // "Modifications": the modification type "0" to "3".
    void Modifications(const QString &type);
    // A click on grid cell (row, column): the name-entry field, the swap
    // selection or the hint, by the modification type.
    void Button_1_caseF(int rangee, int colonne);
    // Return in the name-entry field.
    void Return_WModif();
    // "INVERSER": the two chosen names swap places.
    void Inverser();
    const QString &type_modif() const { return m_type_modif; }
    const formation &list_formation() const { return m_a.list_formations; }
    const formations_MT &list_formations_MT() const { return m_a.tours; }
    const tot_datac &datac_total() const { return m_a.datac_total; }

    const formation &equipes_affichees() const;
    bool tournante() const { return m_tournante; }
    int tour_courant() const { return m_tour; }
    int premier() const { return m_premier; }
    int NB_COLONNES_NOM() const { return m_nb_colonnes; }
    int NBL() const { return m_NBL; }
    const QString &mode() const { return m_a.mode; }
    const QList<QStringList> &listT_apres_coup() const { return m_a.listT_apres_coup; }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void construit();
    void creation_menus();
    void creation_titres();
    void creation_feuille_formations_melees();
    void construit_frame_recherche_nom();
    void affiche_aide_modifications();
    void affiche_banque();
    void raz_affichage_formation();
    void signale(const QString &message);
    void modif_list_formation_apres_coup();
    void command_CAS_MULTIPLES_avec_cadrage();
    // Appends the late registration lines to INSCRIPTIONS (once) and clears the pending ones.
    void enregistre_inscriptions_tardives();
    void remise_parties_a_points();
    bool elimination() const;

    // ---- name editing (edition_formation.cpp)
    void creation_saisie_et_inverser();
    void survol_inverser(bool entre);
    void Enter_caseF(int rangee, int colonne);
    void Return_WModif_type1();
    void Return_WModif_type3();
    void ouvre_saisie(int rangee, int colonne, const QString &texte);
    void ferme_saisie();
    void selection_inversion(int equipe, int colonne);
    void reinit_modif();
    void affiche_avertissement_redondence(QLabel *cellule);
    void efface_avertissement();
    bool cellules_actives() const;
    bool ajout_MT() const;
    bool cellule_avec_main(int rangee, int colonne) const;
    // Stores a change; false (the organizer told) when nothing was stored.
    bool enregistre_modification(const modification_composition::Modification &m);
    modification_composition::Contexte contexte_modification() const;
    // A name typed refused: the message under the entry field, which stays open.
    void refuse_saisie(const QString &message);
    // The banks a name typed is asked against, with the reference bank.
    identite_inscrite::BanquesDuNom banques_du_nom() const;
    std::pair<int, int> place_de(QObject *cellule) const;

    ArgumentsFormation m_a;
    // The banks asked when a name typed is a bank player's (read when asked).
    mutable RechercheJoueur m_recherche_banques;
    mutable identite_inscrite::BanquesDuDossier m_banques{m_recherche_banques};
    QCborMap m_definitions;
    QString m_deroulement;
    QString m_composition;
    bool m_tournante = false;
    int m_numconcours = 0;
    int m_lettre = 12;
    int m_NBL = 13;
    int m_nb_colonnes = 4;
    int m_tour = 1;      // round shown, from 1
    int m_premier = 0;   // first team shown
    QString m_type_modif = QStringLiteral("0");
    formation m_sans_violet; // the teams with the late players' own colours

    QFrame *m_barre = nullptr;
    QLabel *m_titre_tour = nullptr;
    QPushButton *m_precedent = nullptr;
    QPushButton *m_suivant = nullptr;
    QPushButton *m_bouton_suite = nullptr;
    QFrame *m_feuille = nullptr;
    QList<QList<QLabel *>> m_cases;
    QScrollBar *m_scroll = nullptr;
    QLabel *m_caption_modif = nullptr;
    QFrame *m_recherche = nullptr;
    QLineEdit *m_entry_recherche = nullptr;
    QListWidget *m_liste_recherche = nullptr;
    QList<std::pair<int, int>> m_places_recherche;
    QPointer<PanneauClic> m_aide;
    bool m_molette = false;

    QLineEdit *m_saisie = nullptr;
    int m_saisie_rangee = -1;
    int m_saisie_colonne = -1;
    QPushButton *m_inverser = nullptr;
    QList<modification_composition::Place> m_selection;
    QHash<int, int> m_rose; // team index -> its column chosen for the swap
    QPointer<QLabel> m_avertissement;
    // The player added to the doublette of a drawn rotating mêlée, for the hand-over.
    modification_composition::NomSaisi m_ajout;
    int m_rangee_ajout = -1;
};
