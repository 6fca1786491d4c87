#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "common/Erreur.h"

class QIODevice;
class FichierAtomique;

// The journal of a group of files written as one change: where it is kept,
// and the folder every file of the group lies under (its entries are
// relative to it). An empty journal: none is kept.
struct JournalEcritures
{
    QString chemin;
    QString racine;
    // What the change is, kept in its journal where its files cannot tell
    // it, so that a start that finishes it can name it; empty for most.
    QString changement = {};
    bool vide() const { return chemin.isEmpty(); }
};

// A group's change is made but not every file is in place yet (a rename
// failed, a full disk): each new file is whole on the disk and its journal
// lists them, so they are put in place before the next write of a group with
// that journal, or at the next start. The caller keeps the change and shows
// the message.
class EcrituresInachevees : public CarreauError
{
public:
    using CarreauError::CarreauError;
};

// Writes whole text files through a temporary file renamed into place, so a
// failure never leaves half a file. Parent folders are created. Throws
// CarreauError when a file cannot be written; the old file is then intact.
void ecriture_atomique(const QString &chemin, const QByteArray &contenu);

// Several files at once: every file is written to its temporary first, and
// only when all succeeded are they renamed into place, so a failure leaves
// the whole set as it was.
void ecritures_atomiques(const QList<QPair<QString, QByteArray>> &fichiers, const JournalEcritures &journal = {});

// The same, the contents given one at a time: each is written to its
// temporary beside the old file at once (the caller need not hold them all),
// and valide() renames them all into place. A group destroyed before
// valide() discards its temporaries and leaves every old file as it was.
//
// With a journal, the group is one change even across a crash: once every
// temporary is on the disk, the list of them is written to the journal, then
// they are renamed and the journal removed. A journal found later (at start,
// or by the next group with that journal, before it writes anything) is
// rolled forward: its temporaries still there are renamed into place.
class EcrituresAtomiques
{
public:
    EcrituresAtomiques();
    // Settles first what a journal left there holds; throws CarreauError
    // when it cannot (nothing of this group is then written).
    explicit EcrituresAtomiques(const JournalEcritures &journal);
    ~EcrituresAtomiques();
    EcrituresAtomiques(const EcrituresAtomiques &) = delete;
    EcrituresAtomiques &operator=(const EcrituresAtomiques &) = delete;

    // Throws CarreauError when the temporary cannot be written, or the file's
    // place holds a folder (the rename at the end would fail).
    void ajoute(const QString &chemin, const QByteArray &contenu);
    void ajoute(const QList<QPair<QString, QByteArray>> &fichiers);
    // The content written by `ecrivain` onto the temporary, in as many pieces
    // as it likes (a large file need not be held whole in memory). Several
    // threads may add their files at once.
    void ajoute(const QString &chemin, const std::function<void(QIODevice &)> &ecrivain);
    // Renames every temporary into place. Throws CarreauError when a file
    // could not be written (no file of the group then changed), or, with a
    // journal, EcrituresInachevees when a rename failed.
    void valide();

private:
    void valide_avec_journal();

    JournalEcritures m_journal;
    std::mutex m_garde; // over m_fichiers
    std::vector<std::unique_ptr<FichierAtomique>> m_fichiers;
};

// Rolls forward the group a journal records: its temporaries still there are
// renamed into place, then the journal is removed. False when there was no
// journal. A journal that cannot be followed (unreadable, of the wrong shape,
// naming a path outside its folder or through a link, or a file that is not
// there) never blocks a save: it is set aside (renamed, dated, kept), the
// files are left as they are, false is returned and what the organizer is
// told goes to `notes`. Every path is resolved before anything is renamed.
// Throws CarreauError when a file cannot be put in place (left for the next
// try). `acheves` receives the files of a change it finished, `changement`
// what its journal said the change was (JournalEcritures::changement).
bool regle_journal_ecritures(const JournalEcritures &journal, QStringList *notes = nullptr,
                             QStringList *acheves = nullptr, QString *changement = nullptr);

