#pragma once

#include "banks/cbor_lignes.h"
#include "banks/lignes_importees.h"
#include "banks/lineAdherent.h"

class EcrituresAtomiques;
#include "banks/signature_fichier.h"
#include "common/Paths.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <optional>
#include <utility>

// The name index of a bank, read by the windows that offer a pick-list while
// a name is typed: <data root>/bd_joueursCR_bk_<bank>/<initial>.txt, one file
// per initial of the players' names, UTF-8, CRLF. One line per player: the
// values of the player line from the name on, joined by "*". The files of
// earlier builds, in Windows-1252, are read as such until they are rewritten
// (an append rewrites its file in UTF-8): a name keeps every letter it has.

// The 55 initials: the blank, A-Z, 0-9, then the accented capitals, "Ã" first
// and last (both name the same file, so a folder holds 54 files).
const QStringList &list_alpha();

// The banks that have an index: "locale", "federale", "generale".
const QStringList &banques_avec_index();

// The index folder of a bank; empty text for an unknown bank name.
QString dossier_index(const QString &bk, const Paths &paths = Paths::current());


// The line of the index for one player (fields 1 to its last value), encoded
// and ended by CRLF. Double quotes are removed, as are "*" and line breaks,
// which would split the line's values or the file's lines.
QByteArray ligne_index(const lineAdherent &ligne);

// Rewrites the whole index of bank `bk` from `liste`: every one of the 54
// files, sorted by name, first name and the following values (compared as
// text, by character code). Each player goes to the file of the first
// character of his trimmed name (the blank's file for an empty name); a
// character that is not an initial is filed under its folded initial (Œ → O,
// Æ → A, a small letter → its capital, an accented letter → its base letter);
// a name beginning with a letter of no Latin base (Greek, Cyrillic) goes to
// the blank's file; a name whose first character is no letter and folds to
// no initial is left out (one console line counts them).
// All files are replaced together; throws CarreauError on failure, the old
// index being left whole.
void enregistre_bd_noms_alpha_pour_inscription(const QString &bk, const banque_adherents &liste,
                                               const Paths &paths = Paths::current());
// The 54 files of that rewrite (path and content), for a caller that writes
// them with other files at once (ecriture_atomique.h).
QList<QPair<QString, QByteArray>> fichiers_bd_noms_alpha(const QString &bk, const banque_adherents &liste,
                                                         const Paths &paths = Paths::current());

// The same files from the rows of an import that `ordre` names, in its order
// (LignesImportees::ordre_index: rows merged into another are left out), as
// from their player lines, each streamed
// to its temporary in the group `ecritures` (never held whole in memory).
void ajoute_bd_noms_alpha(EcrituresAtomiques &ecritures, const QString &bk, const LignesImportees &lignes,
                          const std::vector<int> &ordre, const Paths &paths = Paths::current());

// The lines `suite` of a bank kept as its file's bytes (places of
// `lignes`, in the bank's order) in the order of the index files, as
// trie_ordre_index orders player lines; and the files of bank `bk` from them
// in that order, each streamed to its temporary in `ecritures`. A bank too
// large to hold decoded (a federation) is sorted and indexed so.
std::vector<int> ordre_index(const LignesCbor &lignes, std::vector<int> suite);
void ajoute_bd_noms_alpha(EcrituresAtomiques &ecritures, const QString &bk, const LignesCbor &lignes,
                          const std::vector<int> &ordre, const Paths &paths = Paths::current());

// Whether an initial's file of an index is damaged (zeroed blocks, text that
// the rewrite never writes): a NUL byte, a last line without its end, an
// empty line, a line without "*", or a name filed under another initial. A
// missing file is not damaged. Throws CarreauError when it cannot be read.
bool fichier_index_abime(const QString &dossier, const QString &initiale);

// The initials' files an index folder holds, one per file (the 54 names).
QStringList initiales_fichiers_index();

// Sorts lines in the order of the index files: by their values from the name
// on, compared as text, character by character by code; stable. (The order of
// all values when the ranks are equal.)
void trie_ordre_index(banque_adherents &liste);
// Both at once: sorts `liste` so, and gives the files of its index.
QList<QPair<QString, QByteArray>> trie_et_fichiers_bd_noms_alpha(const QString &bk, banque_adherents &liste,
                                                                 const Paths &paths = Paths::current());

// Appends one new player to the local index, in the file of the first
// character of his trimmed name (created when missing); the next rewrite puts
// him in order. Only the known initial files are written, folded as the
// rewrite folds: a name that folds to no initial is not indexed (returns false).
bool ajoute_joueur_index_local(const lineAdherent &ligne, const Paths &paths = Paths::current());
// The file of that append with its new content, for a caller that writes it
// with the bank at once; nothing for a name outside the initials.
std::optional<QPair<QString, QByteArray>> fichier_ajout_joueur_index_local(const lineAdherent &ligne,
                                                                           const Paths &paths = Paths::current());

// The positions of a record found in the index.
namespace champ_index {
constexpr int nom_prenom = 0; // trimmed name, one blank, trimmed first name
constexpr int Naissance = 1;
constexpr int Sexe = 2;
constexpr int TouP = 3;
constexpr int Nom_Club = 4;
constexpr int Licence = 5;
constexpr int Num_comite = 6;
constexpr int Num_club = 7;
constexpr int Reprise = 8;
} // namespace champ_index

// Reader of one bank's index. Each initial's file is read once and kept until
// it changes on disk, so a lookup per key typed costs no file reading.
class IndexNoms
{
public:
    explicit IndexNoms(const QString &bk, const Paths &paths = Paths::current());

    // The records whose name and first name begin with `tape` on their base
    // letters (cle_recherche.h: "ET" finds ÉTIENNE, "OE" finds ŒUVRARD,
    // "LU" finds ŁUKASIK, "SS" and "ß" find ßANE), in the order of names
    // (ordre_noms.h). Only the files where such names are filed are read (for
    // "E": E, È, É, Ê, Ë), and the blank's, which holds the names whose
    // initial has no file (ß, ligatures, letters of no Latin base); a missing
    // folder or file gives no match.
    QList<QStringList> cherche(const QString &tape);

    // The records whose name and first name are `nom` as the registrations
    // compare names (un_joueur_une_ligne::meme_nom_de_joueur: on base letters,
    // a stray dot, comma or semicolon, typed or stored, reading as a blank:
    // « MOREL BASILE. » finds MOREL BASILE, « ST JEAN LUC » finds ST. JEAN
    // LUC too), in the order of names: the records of the first word of its
    // key (cherche), read as names are compared. The keys stay those of the
    // search.
    QList<QStringList> de_nom_de_joueur(const QString &nom);

private:
    struct Fichier
    {
        SignatureFichier signature;
        QList<QStringList> fiches;
        // Each record's search key (cle_recherche.h): its name's key, a
        // blank, its first name's key.
        QStringList cles;
        // Where each record's name ends in its slot 0 and in its search key
        // (-1 there when the blank between joins a blank of the keys): what
        // the order of names compares the records on (ordre_noms.h).
        QList<std::pair<qsizetype, qsizetype>> finsNoms;
        QList<int> parCle; // positions in `fiches`, by ascending key
    };
    const Fichier &charge(const QString &initiale);

    QString m_dossier;
    QHash<QString, Fichier> m_fichiers;
};
