#pragma once

#include "common/Paths.h"
#include "common/datac.h"

#include <QCborMap>
#include <QCborValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The prize-money sheet of one drawn competition, without its window: the
// fund (a share per team times the teams, plus the club's dotation), each
// line's dotation (lines A to C) and the gain every winner of a game of each
// round of the line receives. A line balances when its dotation is its
// cumul (gain × games, summed over its paid rounds) and that cumul is not 0;
// the gains are published in tot_list_gains.pickle only when every line
// balances.
class FeuilleIndemnites
{
public:
    enum Genre { Cadrage, Barrage, Rattrapage };
    static const std::array<QString, 3> &titres_genres(); // "Cadrage", "Barrage", "Rattrapage"

    struct Tour
    {
        QString titre;      // the last round reads "FINALE"
        int nb_parties = 0;
        QString gain;       // text of the gain box
        bool actif = true;  // the gain box is enabled
    };
    struct Ligne
    {
        QList<Tour> tours;
        QString dotation;          // text of the line's dotation box
        bool dotation_active = true;
        int cumul = 0;
        int reste = 0;
        int cumul_finale = 0;      // what the winner of the final collects at least
        bool equilibree() const;   // dotation (blanks ignored) == cumul > 0
    };

    // Reads the titles, the game lines (only the game counts and line A's
    // byes matter) and the slot's date. CarreauError when line A has no first
    // round or a file cannot be read.
    explicit FeuilleIndemnites(const QString &path_concours, const Paths &paths = Paths::current());

    // The paid flags of the kinds present (a missing file is created true),
    // then the saved inputs when POINTAGE_INDEM.pickle exists.
    void ouverture();

    // Reading.
    int nb_Eq() const { return m_nb_Eq; }
    QString numconcours() const { return m_numconcours; }
    QString date() const { return m_date; }
    const QList<Ligne> &lignes() const { return m_lignes; }
    QList<Genre> genres_presents() const { return m_genres; }
    bool paye(Genre g) const { return m_paye.at(g); }
    QString part_equipe() const { return m_part_equipe; }
    QString dotation_club() const { return m_dotation_club; }
    int total_dotation() const { return m_total_dotation; }
    int cumul_repartitions() const { return m_cumul_repartitions; }
    int reste_a_repartir() const { return m_reste_a_repartir; }
    // The suggested line dotations, once a recompute had a fund.
    const std::optional<QList<int>> &suggestion() const { return m_suggestion; }
    // Every line balances.
    bool valide() const;

    // Entries. A text that is not an amount (see montant) counts 0.
    void set_part_equipe(const QString &texte) { m_part_equipe = texte; }
    void set_dotation_club(const QString &texte) { m_dotation_club = texte; }
    void set_dotation(int l, const QString &texte) { m_lignes[l].dotation = texte; }
    void set_gain(int l, int t, const QString &texte) { m_lignes[l].tours[t].gain = texte; }

    // calcul_total_dotation: the fund from the share and the club dotation
    // (0, nothing else changed, when either is not a whole number); then every
    // line dotation box is enabled again. False when the fund stayed 0 that way.
    bool calcul_total_dotation();
    // A click in a fund entry: the fund is 0 and the line dotation boxes are
    // disabled until the fund is computed again.
    void raz_total_dotation();
    // calcul_cumul_et_reste of line l: cumul, final winner's minimum, rest,
    // sum of line dotations, suggestion and rest to share. A gain that is not
    // a whole number is emptied.
    void calcul_cumul_et_reste(int l);
    // continue_Button1_case_titre: round k of line l is the line's first
    // paid round (nothing for a round of an unpaid kind); then line l is
    // recomputed.
    void choisit_premier_tour_paye(int l, int k);
    // The paid flag of kind g, written at once; the rounds of that kind follow
    // it in every line; every line is recomputed.
    void change_paye(Genre g, bool paye);

    // Enregistrer: POINTAGE_INDEM.pickle, then tot_list_gains.pickle (the
    // gains of every line, or null when a line does not balance).
    void enregistre() const;
    // The gains as written: per line, per round, the gain text ("" for a
    // disabled or empty box).
    QCborValue tot_list_gains() const;

    // The suggested split of fund F among n lines (1 to 3); `b_plus_long`
    // tells whether line B has more rounds than line C (-1 fewer, 0 as many).
    static QList<int> calcul_suggestion(int F, int n, int b_plus_long);
    // A whole number once blanks at both ends are ignored.
    static std::optional<int> entier(const QString &texte);
    // An amount typed by the organizer: a whole number of euros from 0 to
    // MONTANT_MAX, so that every total of the sheet stays a whole int.
    static constexpr int MONTANT_MAX = 999999;
    static std::optional<int> montant(const QString &texte);

    QString chemin_paye(Genre g) const;

private:
    bool genre_paye_du_titre(const QString &titre) const;
    void applique_paye();

    QString m_P;
    Paths m_paths;
    QString m_numconcours;
    QString m_date;
    int m_nb_Eq = 0;
    QList<Ligne> m_lignes;
    QList<Genre> m_genres;
    std::array<bool, 3> m_paye{true, true, true};
    QString m_part_equipe = QStringLiteral("0");
    QString m_dotation_club = QStringLiteral("0");
    int m_total_dotation = 0;
    int m_cumul_repartitions = 0;
    int m_reste_a_repartir = 0;
    std::optional<QList<int>> m_suggestion;
};
