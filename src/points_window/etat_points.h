#pragma once

#include "points_window/rendu_grille_points.h"
#include "stores/fichiers_datac.h"

#include <QCborMap>
#include <QCborValue>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The four kinds of competition to points, told by `deroulement`.
enum class GenrePoints { X_points, Melees_tournantes, Marathon, Jeu_de_cartes };

// What the games-to-points window holds of a competition, without its
// screen: the game lines [letter][round][game] in memory, their round titles,
// the definition's settings, the kind and its files, the score settings, the
// lanes and the elimination phase. Every change of game lines is made here
// and stored at once, all the lines of one change in one transaction; when
// storing fails the lines in memory are put back as they were, so that they
// always equal the stored ones.
class Etat_points
{
public:
    // `tot` as the opener gives it ([letter][round][game]; read from the store
    // when empty, from the _elimin files once A_elimin exists), `titres` the
    // round titles per letter (when not given per letter: "Tour n° 1" …
    // "Tour n° 24" for letter A). Reads the definition and the kind's files;
    // writes nothing. CarreauError when the definition is missing or
    // unreadable, the kind is not one of the four, or letter A's first round
    // has no game or incomplete game lines.
    Etat_points(const QString &path_concours, const tot_datac &tot = {}, const QList<QStringList> &titres = {});

    // What the opening writes: the stage "Parties_a_points" with one round
    // count per letter entry given, mode.pickle "", the scoring method (not
    // for card games), points_en_compte.pickle and the forfeit list when
    // missing, the first lane when missing, the letter and round files, and
    // the letter size of the bank's dialog; in the elimination phase, the
    // brackets' bags made to agree with the game lines. CarreauError on a
    // write failure.
    void enregistre_ouverture(int dim_lettre);

    // ---- the competition
    static GenrePoints genre_de(const QString &deroulement, bool *connu = nullptr);
    const QString &path_concours() const { return m_path_concours; }
    const QString &numconcours() const { return m_numconcours; }
    QString dossier_courant() const;
    GenrePoints genre() const { return m_genre; }
    bool marathon() const { return m_genre == GenrePoints::Marathon; }
    bool cartes() const { return m_genre == GenrePoints::Jeu_de_cartes; }
    const QString &deroulement() const { return m_deroulement; }
    const QCborMap &dico_definitions() const { return m_definitions; }
    QString composition() const;
    QString ref_au_tirage() const;
    bool jeux_numerotes() const;
    QString annonces_micro() const;
    QString genre_origine() const;
    QString cas_origine() const;
    QString rappel_intitule_genre_concours() const;

    // ---- game lines
    const tot_datac &tot_list_datac_parties() const { return m_tot; }
    const tour_datac &tour(int cc, int t) const;
    int nb_tours(int cc) const { return int(m_tot.value(cc).size()); }
    // Letter entries that hold rounds: the tabs are the first nb_feuilles letters.
    int nb_feuilles() const;
    const QList<QStringList> &tot_list_titres() const { return m_titres; }
    // The title of a round: the stored one, else "Tour n° <round + 1>".
    QString titre(int cc, int t) const;

    // ---- scores
    const QString &score_max() const { return m_score_max; }
    const QString &score_IMPAIR() const { return m_score_IMPAIR; }
    bool ya_IMPAIR() const { return m_ya_IMPAIR; }
    int len_datac() const { return m_len_datac; }
    // The score settings of a round: fields 34 and 35 of its first game line.
    void prend_reglages_du_tour(int cc, int t);
    const QString &methode_attribution_points() const { return m_methode; }
    // The text of the method label, which dispatches results.
    QString texte_methode() const;
    // Whether scores are counted: none during the elimination phase.
    std::optional<bool> points_en_compte() const { return m_points_en_compte; }
    const std::optional<QList<int>> &list_pt_marathon() const { return m_list_pt_marathon; }
    const QHash<QString, QString> &dico_Eq_clubs() const { return m_dico_Eq_clubs; }
    const QCborValue &dico_nom__licence_club_numcomite_numclub() const { return m_dico_licences; }
    // score_max_CARTES: "1200" for card games with a bye.
    QString score_max_CARTES() const;

    // ---- Marathon forfeits
    // The teams that forfeited by round t of letter A (empty for other kinds).
    QStringList abandons(int t) const;
    const QList<QStringList> &tot_list_numEquipe_abandon() const { return m_abandons; }
    void enregistre_tot_list_numEquipe_abandon(const QList<QStringList> &abandons);
    // abandon: the team on side A (cote_A) or B of game y of round `tour` of
    // letter A forfeits, with the default points table; every game it changes
    // and the forfeit list are stored in one change.
    void abandon(int tour, int y, bool cote_A);

    // ---- elimination phase
    bool en_phase_elimination() const { return m_a_elimin; }
    // Reread from tour_max_elimination.pickle; none before the continuation.
    std::optional<int> lecture_tour_max_elimination();
    std::optional<int> tour_max_elimination() const { return m_tour_max_elimination; }
    const QHash<int, QString> &dico_list_repere_Eq_fg() const { return m_reperes; }
    QList<int> list_Eq_retenue() const;
    // What keeps the elimination rounds from being played ("" when nothing).
    // The round count and bracket colours the disk could not read are read
    // again first.
    const QString &erreur_elimination();
    // What the organizer is to be told once, and is not an error (a bag file
    // made again from the game lines): `fichier` names what it is about, so
    // that it is said once. prend_avis() gives it to the window and forgets it.
    void ajoute_avis(const QString &fichier, const QString &avis);
    QStringList prend_avis();

    // ---- lanes
    int num_premier_jeu() const { return m_num_premier_jeu; }
    const QList<int> &list_nb_jeux_utiles() const { return m_jeux_utiles; }
    // The lane census (after a card-game result): lanes given are stored.
    void recence_jeux_in_saquet_jeux();
    // The elimination lane pass of bracket b, once the knock-out rounds exist
    // (tot_saquet_jeuxCC_max.pickle); lanes given or taken back are stored.
    void verification_etat_saquet_jeux_et_garnit_jeu(int b);

    // ---- drawing and changing
    // What the grid of round t of letter cc depends on.
    rendu_grille_points::Contexte contexte(int cc, int t) const;
    // Marathon: the forfeits of round t of letter A written into its game
    // lines, and the lines that changed stored.
    void applique_abandons_du_tour(int cc, int t);

    // A change that an earlier failure left unsettled (a COMMIT that answered
    // an error, a crash) is settled from the game lines; when it is stored
    // after all, the game lines are read again from the store. Every change
    // does this first. True when they were read again.
    bool regle_operation_interrompue();

    // One change: `modif` changes the game lines in memory and returns the
    // games it changed; they are stored whole, with the value files given,
    // in one transaction. On failure memory is put back and CarreauError thrown;
    // when only a value file failed after the commit, memory keeps the change
    // (reprise_concours::EcritureInachevee).
    void change(const std::function<fichiers_datac::dico_cc_tour_t(tot_datac &)> &modif,
                const QList<fichiers_datac::fichier_valeur> &fichiers = {});

    // enregistre_cc0_rA_pointA_rB_pointB_datac: the result of game `ordre` of
    // round numTour of letter `concours` with the score settings in force.
    void enregistre_cc0_rA_pointA_rB_pointB_datac(int concours, int numTour, const QString &ordre, const QString &rA,
                                                  const QString &pointA, const QString &rB, const QString &pointB) const;
    // enregistre_modif_datac_ref_au_tirage: fields 5 and 25 of every line of letter A.
    void enregistre_modif_datac_ref_au_tirage() const;

    // maj_score_max_tous_datac: the new score to reach ("13" when empty) and
    // bye score become the window's settings and are written as the draws
    // read them; from round `tour_courant` on, the first game of every round
    // of letter A takes them, and with a bye the bye game takes the table's
    // bye score (index 5) in pointA and its classification points (index 3)
    // in ptA; the lines are stored in one transaction.
    void maj_score_max_tous_datac(int tour_courant, const QString &score_max, const QString &score_IMPAIR,
                                  const QList<int> &table);
    // calcul_et_enregistre_NB_COLONNES_NOM: the largest number of names on a
    // side of letter A's first round plus one, stored in the definition.
    int calcul_et_enregistre_NB_COLONNES_NOM();
    // ---- display switches, saved at once in the definition
    // command_Ref_au_tirage: fields 5 and 25 of every line of letter A
    // rewritten for "Equipe n°" or "Un nom seul" and stored with the
    // definition; false when that choice is in force already.
    bool change_ref_au_tirage(const QString &reglage);
    // command_jeu_numerotes: "OUI" is refused (false, nothing changed) unless
    // every game of the round shown has its two teams and no result but the
    // bye's; "NON" always holds.
    bool change_jeux_numerotes(bool oui, int cc, int tour);
    // voir_si_modif_points_en_compte_possible: no game of the round shown
    // but the bye has a result.
    bool modif_points_en_compte_possible(int cc, int tour) const;
    // AVEC_points / SANS_points: the switch stored, and from round `tour` on
    // the bye game of letter A scored (the score to reach against the bye
    // score) or left without scores; false when it may not change.
    bool change_points_en_compte(bool oui, int tour);

    // calcul_nbT_nbD_MT: whether round 0's players (3 per triplet, 2 per
    // doublet) number 11 plus a multiple of 6.
    bool calcul_nbT_nbD_MT() const;

private:
    void lit_reperes();
    void verifie_lignes() const;
    // The game lines from the store ([letter][round][game], the _elimin files
    // in the elimination phase); "&" in line A's first round shows an apostrophe.
    void lit_parties(const tot_datac &tot);
    void stocke(const fichiers_datac::dico_cc_tour_t &parties, const QList<fichiers_datac::fichier_valeur> &fichiers);

    QString m_path_concours;
    QString m_numconcours;
    QCborMap m_definitions;
    QString m_deroulement;
    GenrePoints m_genre = GenrePoints::X_points;
    tot_datac m_tot;
    QList<QStringList> m_titres;
    QString m_score_max;
    QString m_score_IMPAIR;
    bool m_ya_IMPAIR = false;
    int m_len_datac = 0;
    QString m_methode;
    std::optional<bool> m_points_en_compte = true;
    std::optional<QList<int>> m_list_pt_marathon;
    QHash<QString, QString> m_dico_Eq_clubs;
    QCborValue m_dico_licences;
    QList<QStringList> m_abandons;
    bool m_a_elimin = false;
    std::optional<int> m_tour_max_elimination;
    QHash<int, QString> m_reperes;
    QString m_erreur_elimination;
    bool m_elimination_a_relire = false; // a read of its files failed: tried again
    int m_num_premier_jeu = 1;
    QList<int> m_jeux_utiles;
    QStringList m_avis;
    QSet<QString> m_avis_dits;
};
