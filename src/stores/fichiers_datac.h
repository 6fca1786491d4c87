#pragma once

#include "common/datac.h"

#include <QCborValue>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class SqliteFile;

// What the two game-line stores share: the file of a line letter, reading
// every round of a file, keyed updates of named fields (grouped in one
// transaction, across files if need be), and the replacement of whole letter
// folders that leaves the previous content in place when it fails.
namespace fichiers_datac {

// "tour<n>".
QString table_tour(int n);
// <P>/<L><suffixe>, L the letter of index cc (0 = A).
QString dossier_lettre(const QString &path_concours, int cc, const QString &suffixe = QString());
// <P>/<L><suffixe>/<L>.sql.
QString fichier_lettre(const QString &path_concours, int cc, const QString &suffixe = QString());

// The rounds of one file by their number: table tour<n> is round n, rows in
// row order, and a round below the highest whose table is missing reads as a
// round without games, so round indexes survive a save and a reading. A
// missing file gives no rounds and creates nothing.
ligne_datac lecture_fichier(const QString &fichier);
// Six lines A to F read from <P>/<L><suffixe>/<L>.sql.
tot_datac lecture_lettres(const QString &path_concours, const QString &suffixe = QString());

// One keyed update: sets `champs` to `valeurs` in the rows of `table` of
// `fichier` whose `cle_champ` equals `cle_valeur` as text. Either game-line
// field names in a table tour<n>, or registration columns in the table
// INSCRIPTIONS keyed by "rang" or "rowid". With `insere`, one row is added
// instead, its key column (its rowid) set to `cle_valeur`.
struct MajChamps
{
    QString fichier;
    QString table;
    QStringList champs;
    QStringList valeurs;
    QString cle_valeur;
    QString cle_champ = QStringLiteral("ordre");
    bool insere = false;
};

// Whether the table, the field names and the key are ones an update may name.
bool maj_valide(const MajChamps &m);

// Registration columns of the row `rowid` of INSCRIPTIONS.sql set to `valeurs`.
MajChamps maj_inscription(const QString &path_concours, qint64 rowid, const QStringList &champs,
                          const QStringList &valeurs);
// A whole registration line (39 texts) added as row `rowid`.
MajChamps ajout_inscription(const QString &path_concours, qint64 rowid, const QStringList &ligne);

// The whole line (its first `nb_champs` fields at most), keyed by its `ordre`.
MajChamps maj_ligne_entiere(const QString &fichier, int tour, const datac &ligne, int nb_champs);
// `jeu` of row `ordre` = i set to list_jeux[i].
QList<MajChamps> maj_jeux(const QString &fichier, int tour, const QStringList &list_jeux);
// ref_au_tirageA and ref_au_tirageB of one game line, keyed by `cle`.
MajChamps maj_ref_au_tirage(const QString &fichier, int tour, const datac &ligne, const QString &cle);

// Applies every update in one transaction (the files attached to one
// connection), or none of them. A missing file or table throws CarreauError;
// a key that matches no row changes nothing.
void applique(const QList<MajChamps> &maj);

// Creates the table of each round (of rounds without games too when
// `table_si_vide`), empties one that exists already, and inserts the game
// lines' first `nb_champs` fields. Runs inside the caller's transaction.
void ecrit_tours(SqliteFile &db, const ligne_datac &tours, int nb_champs, bool table_si_vide);

// Throws CarreauError when a game line has fewer than `nb_champs` fields,
// before anything is written.
void verifie_longueurs(const tot_datac &lignes, int nb_champs);

// A value file saved with the game lines, its path relative to the
// competition folder: under a letter folder written anew
// ("A/saquetsG/sqG_0.pickle") or elsewhere ("tot_list_titres.pickle").
struct fichier_valeur
{
    QString chemin;
    QCborValue valeur;
};

// The updates and the value files of one operation as one change, the files
// paths relative to `path_concours`: a journal records the change, the
// transaction is committed, then the files are written and the journal
// removed (see reprise_concours.h). When the transaction fails nothing
// changes and CarreauError is thrown; when a file cannot be written after the
// commit, reprise_concours::EcritureInachevee is thrown: the rows hold the
// change and the file is written again before the next change.
void applique(const QList<MajChamps> &maj, const QString &path_concours, const QList<fichier_valeur> &fichiers);

// The same as one change that is all or nothing: the value files are written
// whole and synced beside their place before the transaction, so that a
// failing write (a full disk, an I/O error) or a failing transaction leaves
// the rows and every file as they were (CarreauError). Only the renames come
// after the commit; one that fails throws reprise_concours::EcritureInachevee
// and the journal completes the change before the next one.
void applique_tout_ou_rien(const QList<MajChamps> &maj, const QString &path_concours,
                           const QList<fichier_valeur> &fichiers);

// Any other file saved with the game lines (outside the letter folders):
// `ecrit` makes it at the path it is given (a store copied and completed).
struct fichier_prepare
{
    QString chemin;
    std::function<void(const QString &destination)> ecrit;
};

// Everything one save replaces in a competition folder, as one set: the
// letter folders that go, those written anew (<L>/<L>.sql with `nb_champs`
// fields, a table for a round without games too when `table_si_vide`), the
// value files and other files written, and the files removed (a missing one
// is skipped). Paths are relative, without "." or ".." pieces; a path under a
// letter must be under a letter folder written anew.
struct ensemble_fichiers
{
    QList<int> lettres_retirees;
    QList<std::pair<int, ligne_datac>> lettres;
    // The letter folders are <L><suffixe_lettres> ("_elimin" for the brackets
    // of a continuation in direct elimination), both those that go and those
    // written anew.
    QString suffixe_lettres;
    int nb_champs = champ::NB_CLASSIQUE;
    bool table_si_vide = true;
    QList<fichier_valeur> valeurs;
    QList<fichier_prepare> prepares;
    QStringList retires;
    // What the organizer is told when the set cannot be saved; the failure's
    // own reason (a full disk, a file in use) follows it.
    QString message_echec = QStringLiteral("Les parties n'ont pas pu être enregistrées ; le tirage précédent est conservé.");
};

// Saves a set: every new file is written beside the old ones, then the old
// entries are moved aside and the new ones moved in. On any failure the
// previous entries are left (or put back) as they were, nothing of the new
// set stays, and CarreauError is thrown with `message_echec` and the reason.
void remplace_ensemble(const QString &path_concours, const ensemble_fichiers &ensemble);

// The letter folders alone: the folders of `a_retirer` go, each of
// `nouvelles` (letter index, rounds) becomes <P>/<L>/<L>.sql, as above.
void remplace_dossiers_lettres(const QString &path_concours, const QList<int> &a_retirer,
                               const QList<std::pair<int, ligne_datac>> &nouvelles, int nb_champs,
                               bool table_si_vide);

// The rename used by the swap above; tests put one that fails to check that
// the previous folders come back. An empty function restores the real one.
void remplace_renommage(std::function<bool(const QString &, const QString &)> renomme);

// (line index, round index) -> indexes of games in that round.
using dico_cc_tour_t = QMap<std::pair<int, int>, QList<int>>;

// The part of the two stores that is the same: construction, reading, and the
// keyed updates of the drawn files.
class Magasin_datac
{
public:
    const QString &path_concours() const { return m_path_concours; }
    const tot_datac &tot_list_datac_parties() const { return m_tot; }

    // File of line cc in the drawn folders: <P>/<L>/<L>.sql.
    QString fichier_de_ligne(int cc) const;

    // The whole game line (its fields up to the store's count), keyed by its
    // `ordre` (field 15), in table tour<tour> of the file of line cc.
    MajChamps prepare_ligne_entiere_datac(int cc, int tour, const datac &line) const;
    void update_ligne_entiere_datac(int cc, int tour, const datac &line) const;
    // Rewrites whole, in the drawn files, each game [cc][round][y] of `tot`
    // listed by `dico_cc_tour`, in one transaction.
    void update_ligne_datac(const dico_cc_tour_t &dico_cc_tour) const;
    void update_ligne_datac(const tot_datac &tot, const dico_cc_tour_t &dico_cc_tour) const;
    // Sets the named fields of the row `ordre` of `nom_table` in file `nom_bd`.
    void update_champs(const QString &nom_bd, const QString &nom_table, const QStringList &champs,
                       const QStringList &valeurs, const QString &ordre) const;
    // Sets four named fields and `jeu` of the row `ordre`.
    void update_fields_noms(const QString &nom_bd, const QString &nom_table, const QStringList &champs,
                            const QStringList &valeurs, const QString &jeu, const QString &ordre) const;
    // `jeu` of row `ordre` = i of tour<num_tour> of line cc set to item i.
    void update_tous_les_jeux_datac(int cc, int num_tour, const QStringList &list_jeux) const;
    // Rewrites the first two lines of `liste` whole in tour<num_tour> of line
    // cc, each keyed by its own `ordre`, in one transaction; nothing with fewer.
    void inverse_2_a_2_attribution_des_jeux(int cc, int num_tour, const tour_datac &liste) const;

    // The updates of one click, given as a list, in one transaction.
    static void applique_mises_a_jour(const QList<MajChamps> &maj) { applique(maj); }

    virtual ~Magasin_datac() = default;

protected:
    Magasin_datac(int nb_champs, const QString &path_concours, const tot_datac &tot, const QString &nom_bd,
                  const QString &nom_table, const QString &numconcours);

    // The file a whole-line update goes to: the drawn file unless a store says otherwise.
    virtual QString fichier_ligne_entiere(int cc) const { return fichier_de_ligne(cc); }

    int m_nb_champs;
    QString m_path_concours;
    tot_datac m_tot;
    QString m_nom_bd;
    QString m_nom_table;
    QString m_numconcours;
};

} // namespace fichiers_datac
