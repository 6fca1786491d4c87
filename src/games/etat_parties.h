#pragma once

#include "games/annulation_resultat.h"
#include "games/reconstruction_saquets.h"
#include "games/routage_resultat.h"

#include <QCborMap>
#include <QCborValue>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace identite_inscrite {
class JoueursDesBanques;
}

// What the games window holds of an elimination, pool or rattrapage
// competition, without its screen: the whole draw in memory, its round titles,
// the definition's display settings and the lanes. Every change of the game
// lines is made here and stored at once, all of one operation in one
// transaction; when storing fails the game lines in memory are put back as
// they were, so that they always equal the stored ones.
class Etat_parties
{
public:
    // Reads the competition folder: `tot` is the draw as the draw or the store
    // gives it (read from the store when empty), `titres` the round titles
    // (read from tot_list_titres.pickle when empty); the draw is cut to as
    // many lines as there are title lists. Creates the line and round files
    // and the gains file when missing. CarreauError when definitions.pickle,
    // num_premier_jeu.pickle, the titles or the game lines cannot be read.
    Etat_parties(const QString &path_concours, const tot_datac &tot = {}, const QList<QStringList> &titres = {});

    // What the opening records: mode.pickle "" and mode_etape.pickle
    // ["", "parties,<rounds of A>,..."].
    void enregistre_ouverture() const;

    // A change that an earlier failure left unsettled (a COMMIT that answered
    // an error, a crash) is settled from the game lines; when it is stored
    // after all, the competition is read again, as a reopening would. Every
    // change does this first. True when the competition was read again.
    bool regle_operation_interrompue();

    // A result click on side A or B of game y of round `tour` of line cc:
    // false when the click records nothing; otherwise the result, the moves,
    // the bag drawn from, the lanes given and the free lanes are stored in one
    // transaction. CarreauError (the game lines left as stored) on refusal or
    // failure.
    bool clic_case(int cc, int tour, int y, bool cote_A);

    // efface_resultat for game y of round `tour` of line cc (a double click
    // and " Annuler "): nothing when the game cannot be taken back (`annule`
    // false). Otherwise the cancellation, the slot back in its bag, the lanes
    // and the free lanes are stored in one transaction. When the game's lane
    // went meanwhile to a game still waiting, that game keeps it and the
    // cancelled game takes a free lane or waits for one; `avis` then says so
    // while lanes are numbered. CarreauError (the game lines left as stored)
    // on failure.
    struct issue_annulation
    {
        bool annule = false;
        QString avis;
    };
    issue_annulation annule_resultat(int cc, int tour, int y);

    // The free-lanes table's replacement: pending game y of round `tour` of
    // line cc, which holds a lane, takes the free lane `jeu` instead; its old
    // lane is free again. False (nothing changes) when the game is decided,
    // a bye, holds no lane, or `jeu` is not free. Stored with the free lanes
    // in one transaction; CarreauError on failure.
    bool remplace_jeu(int cc, int tour, int y, int jeu);

    // continue_Return_entry_propose_num_premier_jeu: when the renumbering is
    // possible on round `tour` of line cc (premier_jeu), its games (and the
    // second pool round's with the first's) take the lanes `premier`,
    // `premier` + 1, ... in game order; the usable lanes become those, the
    // reserve lane follows them and is the one free lane. Stored with
    // num_premier_jeu.pickle and list_nb_jeux_utiles.pickle in one
    // transaction. False (nothing changes) when not possible or `premier` < 1.
    bool renumerote_premier_jeu(int cc, int tour, int premier);
    bool renumerotation_possible(int cc, int tour) const;

    // " VALIDER " of the name change: team `numEq` takes the registration
    // line `inscription` (its players' names, clubs and licences), and
    // every game line where the team stands, in every line and round, its
    // first name, its names (a blank, then the `nb_noms` names joined by ", ")
    // and its label. The registration line and the game lines are one
    // transaction; `dico`, when given, is the competition's name dictionary,
    // written in the same operation (settled at the next opening after a
    // crash). CarreauError when the team is not registered on exactly one
    // line or on failure (the game lines left as stored).
    // A new player registered on another team's line is refused with the
    // registrations' message (changement_nom::nom_deja_inscrit, asking
    // `banques` when given). `fiches`: the bank records of the names picked
    // from a bank, for the registrations' player dictionary.
    void change_noms_equipe(const QString &numEq, const QStringList &inscription, int nb_noms,
                            const std::optional<QCborMap> &dico = std::nullopt,
                            const QMap<QString, QStringList> &fiches = {},
                            identite_inscrite::JoueursDesBanques *banques = nullptr);

    // Button_1_caz_pointage: the winner's side (A or B) of game y of round
    // `tour` of line cc gets the paid mark "X", or loses it; the game line is
    // stored at once. False (nothing changes) when that side did not win.
    bool bascule_paye(int cc, int tour, int y, bool cote_A);

    // The lane swap of line A's first round (inversion_jeux): the games of
    // rows a and b exchange rows and lanes; in a pool competition the pools
    // of rows a and b exchange their teams. False (nothing changes) when the
    // swap is not allowed or refused, or either game is a bye. The changed
    // games are stored at once.
    // `regle_poules` false (a pool competition showing another round than
    // the first pool round): two games swap, whatever the competition.
    bool inverse_2_jeux(int a, int b, bool regle_poules = true);

    // Gives lanes to the games waiting for one and stores them with the free
    // lanes (at opening and when the shown round changes).
    void attribue_jeux();

    // "<" back to line A's first round of a pool competition: its fields 12 to
    // 18 take the stored first-pool-round routes again (stored when they differ).
    void remet_routes_poule1();

    // command_Ref_au_tirage: "Equipe n°" or "Un nom seul"; relabels every game
    // and stores the labels and the definition together. False when the
    // setting asked for is already in force.
    bool change_ref_au_tirage(const QString &reglage);
    // command_jeu_numerotes for the round `tour` of line cc shown: whether the
    // request stands (a refused one changes nothing); a standing one is stored
    // in the definition, lanes being given when they are switched on.
    bool change_jeux_numerotes(bool oui, int cc, int tour);

    // Reading.
    const QString &path_concours() const { return m_path_concours; }
    QString numconcours() const { return m_numconcours; }
    // The model folder: the competition folder's parent folder name.
    QString dossier_courant() const;
    const tot_datac &tot_list_datac_parties() const { return m_tot; }
    const QList<QStringList> &tot_list_titres() const { return m_titres; }
    QString titre(int cc, int tour) const;
    int nb_feuilles() const { return int(m_tot.size()); }
    const QCborMap &dico_definitions() const { return m_definitions; }
    QString genre_origine() const { return m_genre_origine; }
    int cas_origine() const { return m_cas_origine; }
    bool poules() const { return m_genre_origine == QStringLiteral("AVEC_poules"); }
    QString composition() const;
    QString ref_au_tirage() const;
    bool jeux_numerotes() const;
    int num_premier_jeu() const { return m_num_premier_jeu; }
    int num_jeu_reserve_technique() const { return m_num_jeu_reserve_technique; }
    const QList<int> &list_nb_jeux_utiles() const { return m_list_nb_jeux_utiles; }
    const QList<int> &saquet_jeux() const { return m_saquet_jeux; }
    const QCborValue &tot_list_gains() const { return m_tot_list_gains; }
    QStringList list_deja_IMPAIR(int cc) const;

    // What the organizer is to be told once, and is not an error: a bag file
    // missing or damaged, made again from the game lines (at opening, or when
    // a winner draws from it). Taken by the window, which shows it.
    QStringList prend_avis();

private:
    // A bag file found missing or damaged: round `tour` of line cc; `fixes`
    // when its routes are fixed, so that it is written as none.
    struct sac_refait
    {
        int cc = 0;
        int tour = 0;
        bool abime = false;
        bool fixes = false;
    };
    // Every bag of the competition as stored, each round that draws its
    // winners' slots from a bag; one missing or damaged (noted in
    // `refaits`), or none where games wait, is given empty, to be made again.
    QList<reconstruction_saquets::sac_stocke> saquets_stockes(QList<sac_refait> *refaits) const;
    void annonce_refait(const sac_refait &r);
    void dit_refaits();
    // The bags of winners' slots and the free lanes made to agree with the
    // game lines (written where they differ), at opening.
    void accorde_saquets();
    // The bag a winner of round `tour` of line cc draws from: as stored, less
    // the slots taken; made again from the game lines when its file is
    // missing, damaged or holds fewer slots than games wait for one.
    saquet saquet_pour_tirage(int cc, int tour);
    routage_resultat::contexte contexte();
    // Stores the games of `parties` and the value files of one operation, and
    // then takes `saquet_jeux` as the free lanes; on failure puts `avant` back
    // in memory and rethrows.
    // `autres`: updates of other stores made in the same transaction.
    void enregistre(const fichiers_datac::dico_cc_tour_t &parties, const QList<fichiers_datac::fichier_valeur> &fichiers,
                    const tot_datac &avant, const std::optional<QList<int>> &saquet_jeux = std::nullopt,
                    const QList<fichiers_datac::MajChamps> &autres = {});
    // The same after the lanes are given to the games waiting for one, with
    // those games and the free lanes.
    void enregistre_avec_jeux(fichiers_datac::dico_cc_tour_t parties, QList<fichiers_datac::fichier_valeur> fichiers,
                              const tot_datac &avant);

    QString m_path_concours;
    QString m_numconcours;
    tot_datac m_tot;
    QList<QStringList> m_titres;
    QCborMap m_definitions;
    QString m_genre_origine;
    int m_cas_origine = 0;
    int m_num_premier_jeu = 1;
    int m_num_jeu_reserve_technique = 1;
    QList<int> m_list_nb_jeux_utiles;
    QList<int> m_saquet_jeux;
    // The free lanes as saquet_jeux.pickle holds them, when known: a change
    // that leaves them so does not write the file again.
    std::optional<QList<int>> m_saquet_jeux_stocke;
    QList<QStringList> m_routes_poule1;
    QCborValue m_tot_list_gains;
    QStringList m_avis;
    // The bag files already told about: each is said once.
    QSet<QString> m_sacs_annonces;
    // Bags made again for the change under way: told once that change is stored.
    QList<sac_refait> m_refaits_a_dire;
};
