#pragma once

#include "common/Erreur.h"
#include "stores/fichiers_datac.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// What keeps a competition playable after a crash at any instant.
//
// The game lines (the SQLite stores) are the truth; a change also rewrites
// value files (the winners' bag of a round, the free lanes, the definition).
// Two journals in the competition folder make every change all or nothing:
//
// - A change of game lines and value files (a result click, the lanes, a
//   display switch) first records its row updates and its value files in
//   `.journal_operation.pickle`, then commits the rows in one transaction,
//   and only then writes the value files and removes the journal. A journal
//   found later is settled: when the stored rows hold its values the
//   transaction was committed and its value files are written again; when
//   some hold them and others not (a folder moved after a crash, where
//   SQLite could not find its super-journal) the change is finished from
//   the journal; when none do, nothing of the change reached the disk and the
//   journal is dropped. A bag is thus never ahead of, nor behind, the game
//   lines.
//
// - A draw writes its whole set of files beside the old ones
//   (`.tirage_nouveau`), then records the moves of its swap in
//   `.journal_tirage.pickle` before moving the old entries aside
//   (`.tirage_ancien`) and the new ones in. A swap journal found later is
//   completed (the new set is whole on the disk); new files without a journal
//   are an unfinished draw and are removed, the old set never having moved.
//
// Opening a competition settles both, rolls back the SQLite journals of
// interrupted transactions and removes the temporary files a crash left.
// Every path a journal names is resolved in the competition folder (no
// link, no "..") before anything is renamed, written or removed.
namespace reprise_concours {

inline const QString JOURNAL_OPERATION = QStringLiteral(".journal_operation.pickle");
inline const QString JOURNAL_TIRAGE = QStringLiteral(".journal_tirage.pickle");
// Beside the letter folders while a draw is being saved.
inline const QString DOSSIER_NOUVEAU = QStringLiteral(".tirage_nouveau");
inline const QString DOSSIER_ANCIEN = QStringLiteral(".tirage_ancien");

// The change is in the game lines but a value file of it could not be
// written (a full disk): it is written again before the next change, or at
// the next opening. The screen keeps the change and shows the message.
class EcritureInachevee : public CarreauError
{
public:
    using CarreauError::CarreauError;
};

// The change is stored whole (its rows and its value files), but the disk
// reported an error on the way: a COMMIT answered an error after the point
// where the transaction was durable (a failing sync of its folder), and the
// rows were read back holding the change. Memory keeps the change; the
// message is a warning about the disk.
class EnregistreAvecAvertissement : public EcritureInachevee
{
public:
    using EcritureInachevee::EcritureInachevee;
};

// A COMMIT answered an error and the rows could not be read back: whether
// the change is stored is not known yet. The operation journal stays and
// settles it before the next change or at the next opening; memory goes back
// to what it was and follows the store once it is settled.
class EnregistrementIncertain : public CarreauError
{
public:
    using CarreauError::CarreauError;
};

// Whether every row named by the updates holds the update's values (an
// added row is there): the transaction that carried them was committed.
// CarreauError when a store cannot be read.
bool lignes_presentes(const QList<fichiers_datac::MajChamps> &maj);

// Everything above, at the opening of a competition folder. A journal that
// cannot be followed (unreadable, of the wrong shape, naming a path outside
// the folder, through a link, or a store that is not there) never blocks the
// competition: it is set aside (renamed, dated, kept), the stores are the
// truth (the screens rebuild the bags from them), and what the organizer is
// told is returned (one text per journal set aside). Throws CarreauError
// when what a crash left cannot be settled (a disk that refuses; the files
// are then left as they are, for the next try).
QStringList reprend(const QString &path_concours);

// The operation journal alone: before a change reads the value files. True
// when a journal was found whose change is stored (finished first when only
// some of its files hold it: a transaction over several files that SQLite
// could not settle, its super-journal out of reach), its value files written
// again, or when one was set aside: a screen that put its memory back must
// read the game lines again. The note of a journal set aside goes to `notes`.
bool regle_journal_operation(const QString &path_concours, QStringList *notes = nullptr);

// Records a change before its transaction (the value files' paths relative
// to the competition folder), and removes the record once it is whole.
void ecrit_journal_operation(const QString &path_concours, const QList<fichiers_datac::MajChamps> &maj,
                             const QList<fichiers_datac::fichier_valeur> &fichiers);
void efface_journal_operation(const QString &path_concours);

// The swap journal alone: before a draw is saved. One that cannot be
// followed is set aside with what the swap left aside, and its note goes to
// `notes`.
void regle_journal_tirage(const QString &path_concours, QStringList *notes = nullptr);

// Records the moves (relative paths, from, to) of a draw's swap, in order.
void ecrit_journal_tirage(const QString &path_concours, const QList<std::pair<QString, QString>> &deplacements);
void efface_journal_tirage(const QString &path_concours);

} // namespace reprise_concours
