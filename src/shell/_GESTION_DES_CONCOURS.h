#pragma once

#include "common/Ecran.h"
#include "shell/creneaux.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class Effaceur;
class PanneauClic;
class PanneauIdentiteClub;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// The main menu: menu bar, club banner, model chooser and the grid of
// competition slots of the model folder `dossier_courant`.
class Gestion : public Ecran
{
    Q_OBJECT

public:
    // Only prepares values and files; nothing is shown before commandement().
    // The banner shows the display name read from its setting, not `nom_logo`;
    // `feuille_a_fermer` and `dim_lettre` are accepted and not used (the
    // calling screen closes itself; the letter size is 16).
    explicit Gestion(const QString &nom_logo = QString(), const QString &dossier_courant = QStringLiteral("CLASSIQUE"),
                     const QString &mode = QString(), QWidget *feuille_a_fermer = nullptr, int dim_lettre = 16,
                     int nb_concours_avec_tournoi = 15, int nb_concours_max = creneaux::nb_concours_max);

    // Prepares the card folders and images, builds and shows the menu, and
    // returns. Throws CarreauError when a placeholder image is missing.
    void commandement() override;

    // "OUVRIR la BANQUE": the bank window takes the screen; closing it
    // brings a new main menu.
    void affiche_banque();
    void Aide_nom_club();
    void Aide_globale();
    void fermer_Aides();
    void fermer();
    // Closes the menu and ends the application's loop with status 1.
    void quitter();

    // Fills the grid from the slot lists.
    void recupere_fichier_pickle_date_case_a_cocher();
    void Button_1_case_a_cocher(int N);
    void clic_date(int N);
    void saisie_date_Return();
    void ferme_saisie_date();
    void calcul_et_affiche_txt_rappel_genre_concours(QWidget *widget);
    void eteint_txt_rappel_genre_concours();
    void creation_boite_dialogue_suppression_concours(int num_concours);
    // `msg`: "SANS ARCHIVAGE" or "Annuler".
    void determine_action_suppression(const QString &msg, int N);
    void ferme_dialogue_suppression();

    // GO on slot N: a blank slot is dated today and marked "X", then the
    // competition opens at its stage.
    void GO_pour_suite_concours(int N);
    // Opens competition N at its stored stage or pending mode, closing the
    // menu; other screens call it on a menu they constructed and did not
    // show. When nothing can be opened the menu stays (shown if it was not)
    // with the reason on screen.
    void suite_GO_pour_suite_concours(int N);

    // The club identity panel (built hidden, placed at the centre).
    PanneauIdentiteClub *construction_frame_voir_si_mon_club_identifie();
    // A click on the club's name: the panel, filled with the stored numbers.
    void affiche_identite_club();

    QString nom_logo() const { return m_nom_logo; }
    QString dossier_courant() const { return m_dossier_courant; }
    QString mode() const { return m_mode; }
    QString date_du_jour() const { return m_date_du_jour; }
    const Creneaux &creneaux() const { return m_creneaux; }
    // The number of slots the model shows.
    int nb_creneaux() const;

    // Tests: how files are removed at a deletion (nullptr: the real removal).
    void setEffaceur(const Effaceur *effaceur) { m_effaceur = effaceur; }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    struct Ligne
    {
        QLabel *date = nullptr;
        QFrame *cadre = nullptr;
        QLabel *concours = nullptr;
        QLabel *case_a_cocher = nullptr;
        QPushButton *GO = nullptr;
    };

    void creation_menus();
    // The "Banque" menu that opens the bank window.
    void creation_menu_Banque(QFrame *barre);
    void creation_logo();
    // The banner: the display name, or the invitation to enter it.
    void affiche_nom_logo();
    // The invitation to record the club's numbers, shown while a club name
    // has none recorded.
    void met_a_jour_indication_codes();
    void creation_version();
    void continue_commandement();
    QFrame *creation_choix_modele();
    QFrame *creation_grille();
    // The GO button of a slot's row, then a narrow spacer.
    void creation_bouton_GO(int N, QGridLayout *grille, int colonne);
    void reste_sur_le_menu(const QString &message);
    void affiche_ligne(int N);
    void affiche_erreur_ecran(const QString &message);
    QString nom_modele_affiche() const;

    QString m_nom_logo;
    QString m_dossier_courant;
    QString m_mode;
    int m_nb_concours_avec_tournoi;
    int m_nb_concours_max;
    QString m_date_du_jour;
    Creneaux m_creneaux;
    QStringList m_preparation; // what the start could not prepare
    const Effaceur *m_effaceur = nullptr;

    QFrame *m_barre = nullptr;
    QLabel *m_banniere = nullptr;
    QLabel *m_indication_codes = nullptr;
    QFrame *m_choix_modele = nullptr;
    QLabel *m_marque_modele = nullptr;
    QFrame *m_grille = nullptr;
    QList<Ligne> m_lignes;
    QPointer<QLineEdit> m_saisie_date;
    int m_creneau_saisie = 0;
    QPointer<QLabel> m_rappel;
    QPointer<QFrame> m_dialogue_suppression;
    QPointer<PanneauClic> m_aide;
    QPointer<PanneauIdentiteClub> m_identite;
};
