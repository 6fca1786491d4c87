#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QIODevice;
class FichierAtomique;

// Writes whole text files through a temporary file renamed into place, so a
// failure never leaves half a file. Parent folders are created. Throws
// CarreauError when a file cannot be written; the old file is then intact.
void ecriture_atomique(const QString &chemin, const QByteArray &contenu);

// Several files at once: every file is written to its temporary first, and
// only when all succeeded are they renamed into place, so a failure leaves
// the whole set as it was.
void ecritures_atomiques(const QList<QPair<QString, QByteArray>> &fichiers);

// The same, the contents given one at a time: each is written to its
// temporary beside the old file at once (the caller need not hold them all),
// and valide() renames them all into place. A group destroyed before
// valide() discards its temporaries and leaves every old file as it was.
class EcrituresAtomiques
{
public:
    EcrituresAtomiques();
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
    // Renames every temporary into place; throws CarreauError on failure.
    void valide();

private:
    std::mutex m_garde; // over m_fichiers
    std::vector<std::unique_ptr<FichierAtomique>> m_fichiers;
};

// The whole file, or nothing when it is missing. Throws CarreauError when it
// exists but cannot be read.
QByteArray lecture_fichier(const QString &chemin, bool *existe = nullptr);
