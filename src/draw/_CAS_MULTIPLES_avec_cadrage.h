#pragma once

#include "common/Ecran.h"
#include "common/datac.h"
#include "draw/types_structure.h"

#include <QCborMap>
#include <QCborValue>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QGraphicsEllipseItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsView;
class QFrame;
class QLabel;
class QPushButton;
class RondCliquable;

// The structure chooser: the organizer picks a family (1: line A alone or with
// lines fed by losers; 2: pools or rattrapage), one of its nine cases for the
// number of teams, and optionally one cadrage per line by a click on a round,
// then GO TIRAGE builds the structure, draws the teams into it, saves the draw
// and opens the games window.
class Graphique : public Ecran
{
    Q_OBJECT

public:
    // Reads the competition's definitions (CarreauError when missing) and
    // records `deroulement` "Neant" at once. `mode` is "apres_coup" for late
    // entries, else empty; `genre_origine` the family of an existing draw.
    Graphique(const QString &logo, const QString &dedicace, const QString &path_concours,
              const QList<QStringList> &list_inscriptions, const QList<QStringList> &listT_apres_coup = {},
              int nb_equipes = 12, const QString &mode = QString(), const QString &genre_origine = QString(),
              QWidget *feuille_inscriptions_a_fermer = nullptr, const tot_datac &datac_origine = {},
              const QCborValue &dico_joueurs = QCborValue(), const QCborValue &dico_Eq_tousjoueurs = QCborValue(),
              const QList<QStringList> &listT_complementaire_apres_coup = {});

    // Builds and shows the window: family 1, CAS 1 previewed; in late-entry
    // mode the existing draw's family and case selected.
    void commandement() override;

    // The organizer's actions, as the mouse gives them.
    void choix_famille(famille f);
    void montre_cas(int k);        // pointer entering case k's circle
    void clic_cas(int k);          // select / release case k
    void Button_1_rond(int ligne, int tour);
    void calcul_nb_nb_apres_cmd_ok_tirage(); // GO TIRAGE

    famille famille_choisie() const { return m_famille; }
    int cas() const { return m_cas; }
    std::optional<int> cas_selectionne() const;
    bool cas_offert(int k) const { return m_offerts[k - 1]; }
    const index_cadrages &tot_index_cadrages() const { return m_cadrages; }
    // The structure as the canvas shows it, cadrages applied.
    tot_list_nbnb structure_affichee() const;
    QGraphicsScene *scene() const { return m_scene; }

protected:
    bool eventFilter(QObject *objet, QEvent *event) override;

private:
    // A click that changes nothing says why, for a few seconds, under the banner.
    void refus(const QString &raison);
    QPointer<QLabel> m_refus;
    void applique_famille(famille f);
    void creation_menus();
    void affiche_Aide();
    void creation_canvas_selection_Poules_ou_Pas();
    void maj_couleurs_cas();
    void colore_mots(const QString &couleur);
    void init_dimensions_graphique();
    void creation_concoursABCDEF();
    void fleches_perdants();
    void enregistre_Definitions();
    void continue_calcul_nb_nb_apres_cmd_ok_tirage();
    // Late entries: the frame that says the choice differs from the existing draw.
    void message_incompatibilite();
    void fermer_frame_mes_incompatibilite_genre_pour_apres_coup();
    QPointF position(int ligne, int colonne) const;

    QString m_logo;
    QString m_dedicace;
    QString m_P;
    QList<QStringList> m_inscriptions;
    QList<QStringList> m_apres_coup;
    QList<QStringList> m_complementaire;
    int m_nb;
    QString m_mode;
    QString m_genre_origine;
    QPointer<QWidget> m_feuille_a_fermer;
    tot_datac m_datac_origine;
    QCborValue m_dico_joueurs;
    QCborValue m_dico_Eq;
    QCborMap m_definitions;

    famille m_famille = famille::SANS_poule;
    int m_cas = 1;
    bool m_selectionne = false;
    std::array<bool, 9> m_offerts{};
    std::optional<tot_list_nbnb> m_structure; // the case shown, without cadrage
    index_cadrages m_cadrages;

    double m_kw = 1;
    double m_kh = 1;
    int m_Wc = 0;
    int m_Hc = 0;
    int m_mgH = 0;
    double m_pasH = 0;
    double m_pasV = 0;

    QGraphicsScene *m_scene = nullptr;       // the rounds canvas
    QGraphicsView *m_vue = nullptr;
    QGraphicsScene *m_scene_cas = nullptr;   // families and cases
    QGraphicsView *m_vue_cas = nullptr;
    std::array<RondCliquable *, 2> m_ronds_famille{};
    std::array<QGraphicsSimpleTextItem *, 2> m_legendes{};
    std::array<QGraphicsSimpleTextItem *, 2> m_textes_famille{}; // "     1" and "     2"
    std::array<RondCliquable *, 9> m_ronds_cas{};
    std::array<QGraphicsSimpleTextItem *, 9> m_textes_cas{};
    std::array<QGraphicsSimpleTextItem *, 3> m_mots{}; // SÉLECTIONNER OU DÉSÉLECTIONNER
    QPushButton *m_go = nullptr;
    QPointer<QLabel> m_msg_confirmer;
    QPointer<QWidget> m_aide;
    QPointer<QFrame> m_frame_incompatibilite;
};
