#pragma once

#include "registrations/config_inscriptions.h"
#include "registrations/deja_inscrit.h"
#include "registrations/identite_inscrite.h"

#include <QCborMap>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The registrations of one competition as the registration window holds
// them, with every rule the window applies: opening in its modes, typed
// entry, name replacement, marks, strike-out, counts and SUITE's rules. The
// window shows this state and calls these operations; they write the
// registration store and the side files themselves. A write that fails
// leaves the state as it was before the operation and comes back as a
// message (nothing fails silently).

// Where a name given on Return comes from, besides typing.
struct SourceNom
{
    enum Type { Saisie, Choix, Lecteur };
    Type type = Saisie;
    // Choix: the pick record of a bank (name and first name, birth date, sex,
    // T/P letter, club, licence, committee, club number, card year).
    // Lecteur: the scanned line (name, first name, birth date, sex, T/P
    // letter, club, licence).
    QStringList record;
    QString fg;       // Lecteur: the type colour
    QString licence;  // Lecteur: the licence given
    bool licence_federale = false; // Lecteur: a federation licence number was scanned
    // The name the bank holds the player under, when the record no longer
    // says it (a namesake registered under a name that tells him apart).
    QString nom_banque;
    // The reader brought him and takes the keys meanwhile.
    bool lecteur_en_marche = false;
};

// The name under which a bank holds the player a pick or a scan brings,
// whatever name he is registered under; empty for a name typed, or the pick
// of a text that matches nobody.
QString nom_banque(const SourceNom &source);

struct ResultatSaisie
{
    enum Etat {
        Rien,          // nothing registered (empty, or the late-entry quota is reached)
        PrefixeSeul,   // a lone type prefix: the box is emptied
        Doublon,       // refused: `message` says where the name stands, or why
        NomPlace,      // a name of the line being built; the box moves to the next column
        LigneComplete, // the line is registered
        Remplace,      // a name was replaced
        Echec,         // a write failed: `message`; nothing changed
    };
    Etat etat = Rien;
    QString message;
    QString nom;
    QString couleur;
    int colonne = 0;           // name column that received the name
    int index_ligne = -1;      // line of listT concerned (-1: the line being built)
    bool quota_atteint = false; // this line filled the late-entry quota
    QString erreur_fichiers;   // the line is registered but a side file could not be written
    bool recharge = false;     // Echec: the lines were read again from the store
};

struct ResultatOperation
{
    bool fait = false;
    QString erreur; // a failed write; nothing changed
    // The store no longer held the row shown: the lines were read again from
    // it, and the whole grid must be drawn again.
    bool recharge = false;
};

// What a late-entry opener knows of the draw.
struct OrigineInscriptions
{
    QString genre_origine; // "AVEC_poules", "SANS_poule", "RATTRAPAGE", "parties_a_points"
    QString cas_origine;   // case 1 to 9 of the drawn structure
    // Late teams a pool structure of case below 7 accepts.
    int cota_list_apres_coup = 10000;
    // The simple-mêlée case chosen before the draw.
    std::optional<int> cas_meleesTP_selectionne{};
    // Drawn simple mêlée: its teams that still have a free place.
    int equipes_incompletes = 0;
};

class EtatInscriptions
{
public:
    // `mode`: "", "apres_coup", "apres_coup_et_retirage" or "consultation".
    // The state keeps its own copy of `config`.
    EtatInscriptions(QString path_concours, ConfigInscriptions config, QString mode = QString(),
                     OrigineInscriptions origine = {});
    // The state reads the window's settings `*reglages` at each use and never
    // copies them: a balancing chosen in the open window applies to the next
    // key typed. They must outlive the state.
    EtatInscriptions(QString path_concours, const ConfigInscriptions *reglages, QString mode, OrigineInscriptions origine);
    EtatInscriptions(const EtatInscriptions &) = delete;
    EtatInscriptions &operator=(const EtatInscriptions &) = delete;

    // ---- opening
    // Loads the registrations when the stage is "inscriptions" or
    // "definitions" or the mode is a late-entry one; renumbers the lines;
    // records the stage "inscriptions" in the normal mode (and for a mêlée in
    // "apres_coup_et_retirage", whose stored formation is deleted); marks the
    // loaded lines in every other mode; in "apres_coup" takes back the late
    // lines left pending by an earlier opening. Throws CarreauError.
    void ouverture(const QString &etape);
    // Read-only: the stored lines as they are.
    void ouverture_consultation();
    // The lines read again from the store (and, in "apres_coup", the pending
    // late lines); the line being built is kept. Throws CarreauError.
    void recharge();
    // The settings changed in the window (the balancing, free while no valid
    // line exists): a type remembered from a prefix under the former choice
    // is forgotten.
    void reglages_changes();
    // What the banks hold, asked by the duplicate check (voir_si_deja_inscrit)
    // and by a name typed over a registered one (identite_inscrite::
    // apres_nom_tape), with the window's reference bank; none by default.
    // Both must outlive the state.
    void connait_les_banques(identite_inscrite::JoueursDesBanques *banques, const QString *banque_reference)
    {
        m_banques = banques;
        m_banque_reference = banque_reference;
    }

    // ---- state
    const QString &path_concours() const { return m_P; }
    const ConfigInscriptions &config() const { return *m_reglages; }
    const QString &mode() const { return m_mode; }
    bool apres_coup() const;
    bool apres_coup_et_retirage() const;
    bool consultation() const;
    const QList<QStringList> &listT() const { return m_listT; }
    int nb_lignes() const { return int(m_listT.size()); }
    // The line being built and the name column (1 to NB_COLONNES_NOM) of the entry box.
    const QStringList &line_ins() const { return m_line_ins; }
    int colonne_WN() const { return m_colonne; }
    // Grid row of the entry box: below the last line, never below row NBL.
    int ligne_WN_grille() const;
    // The rowid of the stored row of line `index`; -1 for a late line of
    // "apres_coup", which is stored only at SUITE.
    qint64 rowid(int index) const { return m_rowids.value(index, -1); }
    // Late lines of "apres_coup" (indexes into listT), in order. A late line
    // struck out leaves the list at once (it was never stored) and the late
    // lines after it take the numbers the store will give them.
    const QList<int> &index_apres_coup() const { return m_apres_coup; }
    QList<QStringList> listT_complementaire_apres_coup() const;
    // Lines present when the window opened.
    int index_limite_max_de_modification() const { return m_nb_ouverture - 1; }
    // The players' and teams' dictionaries, read at the opening. One the disk
    // could not read is read again here, what was typed since kept over it;
    // throws CarreauError while it still cannot be (the draw then waits).
    void lit_dicos();
    const QCborMap &dico_joueurs() const { return m_dico_joueurs; }
    const QCborMap &dico_Eq_tousjoueurs() const { return m_dico_Eq; }
    int nb_inscriptions_valides() const { return m_nb_valides; }
    int nb_impayes() const { return m_nb_impayes; }
    // The type letter ("F", "T", "P") remembered from a typed prefix, or empty.
    const QString &type_retenu() const { return m_type_retenu; }
    // A pool structure of case below 7 in "apres_coup": late teams are limited.
    bool quota_applicable() const;
    bool cota_apres_coup_poules_atteint() const { return m_cota_atteint; }

    bool est_radiee(int index) const;
    // "apres_coup": a line present at opening cannot be changed nor struck out.
    bool voir_si_verouillage_apc(int index) const;
    // The lock mark shows (every late-entry mode but "apres_coup_et_retirage").
    bool affichee_verrouillee(int index) const;

    // ---- typed entry
    // What a key release leaves in a box: upper case, no leading blanks, and
    // the prefixes the balancing choice does not use removed; a kept prefix
    // is remembered. Blanks or invisible characters alone stay as typed:
    // Return then says that they name nobody.
    QString filtre_frappe(const QString &texte);
    // Return in the entry box.
    ResultatSaisie Return_WN(const QString &texte, const SourceNom &source = {});
    // Return in the edit box laid over name column `colonne` of line `index`
    // (-1: a name already placed in the line being built). The name is kept
    // whole; typed by hand, the cell holds the player it names
    // (identite_inscrite::apres_nom_tape): its own under his name corrected,
    // the one player the banks hold under that name, or a name alone.
    ResultatSaisie Return_WModif(int index, int colonne, const QString &texte, const SourceNom &source = {});
    // [line index, column] of a registration holding the player entering
    // under `nom` (deja_inscrit::cherche, with the banks of
    // connait_les_banques), struck-out lines and the edited cell skipped; the
    // names placed in the line being built count as line nb_lignes().
    // `nom_banque`: the name a bank holds him under when he comes from one
    // (picked, scanned, his licence read). Nothing when the player is free.
    using Position = deja_inscrit::Place;
    std::optional<Position> voir_si_deja_inscrit(const QString &nom, std::optional<Position> editee = {},
                                                 const QString &licence = {}, const QString &nom_banque = {}) const;
    // What a refusal of the player entering under `nom` says
    // (deja_inscrit::message): « Déjà inscrit » and where; for a namesake,
    // who is registered (with which licence when he has one), and how to
    // register the other one (`licence`, when he has one; `de_la_banque`
    // when a bank knows him, his club then coming with him) under his name
    // followed by what tells him apart.
    // `lecteur_en_marche`: the refused player came from the reader, which
    // takes the keys: the message says to stop it before typing.
    QString message_deja_inscrit(const Position &p, const QString &nom, const QString &licence = {},
                                 bool de_la_banque = false, bool lecteur_en_marche = false) const;
    // Abandons the line being built (nothing of it was stored).
    void abandonne_ligne_en_cours();

    // ---- marks: flips TS (5) or MP (6) of a registered line
    bool marque_possible(int index, int colonne) const;
    ResultatOperation bascule_marque(int index, int colonne);

    // ---- strike-out
    bool radiation_possible(int index) const;
    // Strikes line `index` out, or with `jusqu_a_1` every line from the first
    // to it (lines locked in "apres_coup" are left as they are).
    ResultatOperation radier_ligne(int index, bool jusqu_a_1);

    // ---- simulator
    // Replaces an empty registration list by simulated lines: the table made
    // again with them, both side files rewritten and the competition marked
    // simulated. Refused (nothing written) while any line exists, struck out
    // or not, or a line is being typed: real registrations are never touched.
    ResultatOperation remplace_par_simulation(const QList<QStringList> &lignes, const QCborMap &dico_joueurs,
                                              const QCborMap &dico_Eq_tousjoueurs);

    // ---- counts and SUITE's rules
    void compte_nb_inscriptions_valides();
    struct EtatSuite
    {
        bool active = false;
        bool message_cota = false; // "Le cota des Inscriptions est atteint"
    };
    // Chosen teams: SUITE needs no team half entered, no edit box, an empty
    // entry box and more than 5 valid lines; once the late-entry quota is
    // reached it is enabled with the quota message. Mêlées: nothing.
    EtatSuite determine_si_tirage_choisies_possible(bool edition_ouverte, const QString &texte_WN) const;
    // Mêlées in "apres_coup": every late player finds a free place of a team
    // or a new team (choix_melees::plan_tardifs).
    bool suite_apres_coup_melees_possible() const;
    // SUITE at opening and after each change, all kinds together.
    bool suite_active(bool edition_ouverte, const QString &texte_WN) const;

private:
    // ---- the duplicate check (voir_si_deja_inscrit)
    // The first registered name `test` finds, from the last line to the
    // first, then the names placed in the line being built; struck-out lines
    // and the edited cell skipped.
    std::optional<Position> premier_inscrit(std::optional<Position> editee, const deja_inscrit::Test &test) const;

    // listT and the rowids from the store.
    void charge_store();
    void charge_apres_coup_en_attente();
    // Valid lines numbered by their place. In "" and "apres_coup_et_retirage"
    // (a draw follows) a stored number that differs, as a gap left by an
    // earlier version, is corrected in the store too. In "apres_coup" the
    // stored lines keep the numbers the game lines know, and the late lines
    // follow the highest of them.
    void renumerotation();
    void numerote_apres_coup();
    QString prochain_numero() const;
    // A store update refused because a row was no longer the one shown: the
    // lines are read again; the message says so.
    QString echec_store(const QString &message);
    void marque_verrous();
    QString couleur_saisie(const SourceNom &source, QString &nom) const;
    void nouvelle_ligne();
    // Side files after a change: dico_joueurs and dico_Eq_tousjoueurs.
    QString enregistre_dicos();
    // Reads them when not read yet: "" when they are in memory, else why a
    // change that takes names out of them is refused.
    QString refus_dicos();
    QString enregistre_en_attente();
    void radie_en_memoire(QStringList &ligne) const;
    int taille_equipe_apres_coup() const;

    QString m_P;
    ConfigInscriptions m_config;
    const ConfigInscriptions *m_reglages = &m_config;
    QString m_mode;
    OrigineInscriptions m_origine;

    QList<QStringList> m_listT;
    QStringList m_line_ins;
    int m_colonne = 1;
    QList<qint64> m_rowids;
    QList<int> m_apres_coup;
    int m_nb_ouverture = 0;
    int m_base_apres_coup = 0; // late line k is numbered m_base_apres_coup + k + 1
    QCborMap m_dico_joueurs;
    QCborMap m_dico_Eq;
    bool m_dicos_lus = false; // both read from the disk: they may be written
    identite_inscrite::JoueursDesBanques *m_banques = nullptr;
    const QString *m_banque_reference = nullptr;
    int m_nb_valides = 0;
    int m_nb_impayes = 0;
    QString m_type_retenu;
    bool m_cota_atteint = false;
    // A namesake just refused (a pick or a scan): the next name typed that
    // begins with his name (as names are compared,
    // un_joueur_une_ligne::cle_nom_de_joueur, whose key is kept here) and
    // tells him apart is registered with his licence and club.
    std::optional<SourceNom> m_homonyme_refuse;
    QString m_cle_homonyme_refuse;
    SourceNom source_apres_homonyme(const QString &nom, const SourceNom &source) const;
    ResultatSaisie refus_doublon(const Position &p, const QString &nom, const SourceNom &source, const QString &licence);
};
