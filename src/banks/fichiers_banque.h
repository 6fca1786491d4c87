#pragma once

#include "banks/ecriture_atomique.h"
#include "banks/lineAdherent.h"
#include "banks/note_banques.h"
#include "common/Paths.h"

#include <QByteArray>
#include <QCborMap>
#include <QHash>
#include <optional>

using dico_adherents = QHash<QString, lineAdherent>;

// The bank folder <data root>/banquesCR and the bank files in it.
QString dossier_banquesCR(const Paths &paths = Paths::current());
QString chemin_bk_locale(const Paths &paths = Paths::current());      // bk_locale_CR.pickle
QString chemin_bk_federale(const Paths &paths = Paths::current());    // bk_federale_CR.pickle
QString chemin_dicoLicence_lineGC(const Paths &paths = Paths::current());
QString chemin_dico_nom_prenom__lineIns_bk_locale(const Paths &paths = Paths::current());
QString chemin_dico_nomprenom_coche(const Paths &paths = Paths::current());

// The journal of every save of the banks (the bank files, the lookups and
// the name indexes, all under the data folder): a save of several files is
// one change, finished at the next start after a crash.
JournalEcritures journal_banques(const Paths &paths = Paths::current());

// A list of player lines, streamed. A missing file is an empty bank; a file
// that exists but cannot be read throws CarreauError (never read as empty: the
// next save would wipe the bank).
banque_adherents lecture_banque(const QString &chemin);
// Writes the whole list atomically; throws CarreauError on failure, the old
// file then being intact.
void enregistre_banque(const QString &chemin, const banque_adherents &banque);

// A dictionary from text to player line, streamed; the same rules.
dico_adherents lecture_dico_adherents(const QString &chemin);
void enregistre_dico_adherents(const QString &chemin, const dico_adherents &dico);

// The local bank.
banque_adherents lecture_bk_locale(const Paths &paths = Paths::current());
// The one save of the local bank: writes bk_locale_CR.pickle with the local
// name index and the name lookup made from it, as one change, so pick-lists
// never offer deleted players nor miss restored ones, and the code reader
// never finds a player as he was before the save. Files that already hold
// their new content are left alone.
void enregistre_bk_locale(const banque_adherents &banque, const Paths &paths = Paths::current());
// The same save when roles or card marks changed: the card-mark memory
// (dico_nomprenom_coche.pickle) is written with the bank, its index and its
// name lookup, as one change.
// With `notes`, what the change has to say goes with it (note_banques.h):
// kept until its window has shown it, or told by the next start; returns
// them as the window removes them once seen.
note_banques::Lot enregistre_bk_locale_et_coches(const banque_adherents &banque, const Paths &paths = Paths::current(),
                                                 const QStringList &notes = {});
// The save after a new player was appended as the bank's last line: the
// bank file, the index file of his initial, which gains his line at its
// end, and the name lookup are renamed into place together (the whole index
// is rewritten when his name is outside the initials), with the card-mark
// memory when `avec_coches`. The next full save puts him in order.
void enregistre_bk_locale_avec_nouveau_joueur(const banque_adherents &banque, const Paths &paths = Paths::current(),
                                              bool avec_coches = false);
// Same save: every write of the local bank keeps its index in step.
inline void enregistre_banque_locale(const banque_adherents &banque, const Paths &paths = Paths::current())
{
    enregistre_bk_locale(banque, paths);
}

// The federal bank (written by the import only).
banque_adherents lecture_bk_federale(const Paths &paths = Paths::current());
void enregistre_bk_federale(const banque_adherents &banque, const Paths &paths = Paths::current());

// Licence lookup: licence number (in capitals) to federal line.
dico_adherents dicoLicence_lineGC(const banque_adherents &federale);
dico_adherents lecture_dicoLicence_lineGC(const Paths &paths = Paths::current());
void enregistre_dicoLicence_lineGC(const dico_adherents &dico, const Paths &paths = Paths::current());

// Name lookup: name, blank, first name as stored to the local line; of two
// lines with the same key the later one wins.
dico_adherents dico_nom_prenom__lineIns_bk_locale(const banque_adherents &locale);
// The lookup's file as made from `locale`: the same bank, the same bytes.
QByteArray fichier_dico_nom_prenom__lineIns_bk_locale(const banque_adherents &locale);
// The lookup of `locale` added to a save of the banks, unless its file holds
// it already.
void ajoute_dico_nom_prenom__lineIns_bk_locale(EcrituresAtomiques &ecriture, const banque_adherents &locale,
                                               const Paths &paths = Paths::current());
dico_adherents lecture_dico_nom_prenom__lineIns_bk_locale(const Paths &paths = Paths::current());

// What tells two files' bytes apart: two files of one empreinte hold the same
// bytes (a 64-bit hash, as this machine computes it).
qint64 empreinte_octets(QByteArrayView octets);
// The record of the local bank and its name lookup in step
// (.dico_noms_en_accord.pickle in the data folder): "empreintes", those of
// the bank's bytes and of the lookup's, written by each save of both; a start
// that finds them so adds "signatures", their files' (reprise_banques.h).
QString chemin_dico_noms_en_accord(const Paths &paths = Paths::current());
QCborMap marque_dico_noms_en_accord(qint64 empreinte_banque, qint64 empreinte_noms);
// The local bank as its file holds it, with the empreinte of its bytes;
// nothing for a missing file. Throws CarreauError as lecture_bk_locale().
struct BanqueLocaleLue
{
    banque_adherents banque;
    qint64 empreinte = 0;
};
std::optional<BanqueLocaleLue> lecture_bk_locale_empreinte(const Paths &paths = Paths::current());
// The local bank's file, its name lookup (unless its file holds it already)
// and the record that both are in step, added to a save by every writer of
// the bank: throws CarreauError, before anything is written, when a line has
// a name or first name without a letter or digit, or repeats another line's
// player (un_joueur_une_ligne.h).
void ajoute_bk_locale_et_dico(EcrituresAtomiques &ecriture, const banque_adherents &locale,
                              const Paths &paths = Paths::current());
// Writes the lookup of `locale` when its file does not hold it already.
void enregistre_dico_nom_prenom__lineIns_bk_locale(const banque_adherents &locale,
                                                   const Paths &paths = Paths::current());

// Card-mark memory: the local lines, a line with a licence under its licence
// (namesakes keep their own marks), one without under its trimmed name, a
// blank and its trimmed first name.
QString cle_coche(const lineAdherent &ligne);
dico_adherents dico_nomprenom_coche(const banque_adherents &locale);
// The import's use of the memory: each line of `locale` found in it takes its
// role (field 5) and card mark (field 11), rank emptied. A stored line with a
// licence is found by its player (un_joueur_une_ligne::joueurs_apres_import:
// his licence and his name, or his licence alone where it holds him alone
// before and after and the birth dates agree, the federation having corrected
// his name), never by another player given that licence; a
// stored line without a licence (typed, or a memory written before marks
// carried licences) is found by its name, only by the one line of `locale`
// that bears that name: a namesake never takes another's mark.
void reprend_coches(banque_adherents &locale, const dico_adherents &memoire);
dico_adherents lecture_dico_nomprenom_coche(const Paths &paths = Paths::current());
void enregistre_dico_nomprenom_coche(const dico_adherents &dico, const Paths &paths = Paths::current());
