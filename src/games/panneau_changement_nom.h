#pragma once

#include "games/changement_nom.h"
#include "registrations/identite_inscrite.h"

#include <QCborMap>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class IndexNoms;
class RechercheJoueur;
class QLabel;
class QLineEdit;
class QScrollBar;
class QPushButton;

// The name-change panel of the games window: the team's names before
// (AVANT) and after (APRÈS), an input field laid over the APRÈS cell being
// changed, the candidates of the reference bank's name index under them, and
// " VALIDER " / " FERMER ". A pick is checked against the competition's name
// dictionary; nothing is written here: " VALIDER " hands the window the
// change to store.
class PanneauChangementNom : public QFrame
{
    Q_OBJECT

public:
    // `banque`: "locale", "federale" or "aucune"; `nb_joueurs`: names per
    // team; `dico`: the competition's name dictionary.
    PanneauChangementNom(QWidget *parent, const QString &banque, int nb_joueurs, const QCborMap &dico, int dim_lettre,
                         const QString &couleur_feuille);
    QString banque() const { return m_banque; }
    ~PanneauChangementNom() override;

    // allume_frame_pour_change_nom on a team: both rows show its number and
    // names, `inscription` is its registration line, and the input field lies
    // over the APRÈS cell of player `position` (none when negative).
    void montre_equipe(const QString &numEq, const QStringList &noms, const QStringList &inscription, int position);

    // Choosing a cell to change: the input field, empty, over APRÈS cell k.
    void choisit_case(int k);
    // Picking candidate row r of the table as shown (a click on its name cell).
    void choisit_candidat(int r);
    // A change not validated yet: an APRÈS name that differs from its AVANT
    // one, another player of its name picked, or a name typed in the input
    // field.
    bool change_en_attente() const;
    // " VALIDER ": a name typed and not yet entered is entered first; then
    // the window is asked to store the change (validation), unless a name
    // was refused.
    void valide();
    // The candidates' scroll bar: the table shows the candidates from its
    // value on; a wheel notch over the table moves it by one row.
    QScrollBar *barre_candidats() const { return m_barre_candidats; }

    // What " VALIDER " stores.
    QString numEq() const { return m_numEq; }
    QStringList noms_apres() const;
    QStringList inscription() const;
    // The dictionary once the change is stored, when it differs from the one
    // read (nothing to write otherwise).
    std::optional<QCborMap> dico_a_enregistrer() const;
    // The bank records of the names picked, by name.
    QMap<QString, QStringList> fiches_choisies() const;
    // The banks a name typed is asked against, and the duplicate check of
    // the change too.
    changement_nom::Banques banques() const;

    QLabel *case_avant(int k) const { return m_avant.value(k); } // 0: the team number, then the names
    QLabel *case_apres(int k) const { return m_apres.value(k); }
    QLabel *case_candidat(int r, int c) const;
    QLineEdit *entree() const { return m_entree; }
    QPushButton *bouton_valider() const { return m_valider; }
    QPushButton *bouton_fermer() const { return m_fermer; }
    // The team's rows, from the frame's top to " VALIDER ", in this panel.
    QRect zone_rangees() const;
    // What reacts to a click, in this panel: the team's rows with " FERMER "
    // and " VALIDER ", the candidates' name column and their scroll bar.
    QList<QRect> zones_cliquables() const;

Q_SIGNALS:
    void validation();
    void fermeture();
    // Why " VALIDER " stores nothing, or why no name can be looked up.
    void refus(const QString &message);

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    void saisie(const QString &texte);
    void Return_Entry_remplace_nom();
    void remplit_candidats(const QList<QStringList> &candidats);
    void raz_candidats();
    void retire_entree();
    // The dictionary with the picks made so far in this panel.
    QCborMap dico_courant() const;
    void refuse(int r);

    QString m_banque;
    int m_nb_joueurs;
    QCborMap m_dico;
    int m_dim_lettre;
    std::shared_ptr<IndexNoms> m_index;
    // The banks a name typed without a pick is asked against (read when asked).
    std::unique_ptr<RechercheJoueur> m_recherche;
    std::unique_ptr<identite_inscrite::BanquesDuDossier> m_banques;
    QString m_erreur_index; // the index read error last told
    QString m_numEq;
    QStringList m_noms_avant;
    QStringList m_inscription_lue;
    QList<QStringList> m_choix;       // per player, the candidate picked (empty: none)
    QList<QStringList> m_candidats;   // every candidate of the typed text
    int m_debut = 0;                  // the first one shown
    QScrollBar *m_barre_candidats = nullptr;
    void affiche_candidats();
    int m_case = -1;                  // the APRÈS cell under the input field
    QFrame *m_cadre = nullptr;
    QList<QLabel *> m_avant;
    QList<QLabel *> m_apres;
    QList<QList<QLabel *>> m_table;
    QLineEdit *m_entree = nullptr;
    QPushButton *m_valider = nullptr;
    QPushButton *m_fermer = nullptr;
};
