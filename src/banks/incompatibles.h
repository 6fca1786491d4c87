#pragma once

#include "common/Paths.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

// The pairs of players who must not be drawn into the same mêlée team: each
// two trimmed names (name, blank, first name as the bank holds them), kept in
// incompatibles.pickle in the folder bd_joueurs_incompatibles under the data
// root, as a list of two-text lists.
using paire_incompatibles = QPair<QString, QString>;

QString chemin_incompatibles(const Paths &paths = Paths::current());

// The stored pairs, in stored order. A missing file gives no pair; with
// `creeSiAbsent` (the pairs dialog) the folder and an empty list are then
// written. An entry that is not two texts is skipped. A file that cannot be
// read throws CarreauError.
QList<paire_incompatibles> lecture_list_noms_incompatibles(bool creeSiAbsent = false,
                                                           const Paths &paths = Paths::current());
// Writes the whole list atomically (folder created); throws CarreauError.
void enregistre_list_noms_incompatibles(const QList<paire_incompatibles> &liste,
                                        const Paths &paths = Paths::current());

// The pairs as the mêlée draw uses them: the order inside a pair carries no
// meaning, and names compare trimmed.
class PairesIncompatibles
{
public:
    PairesIncompatibles() = default;
    explicit PairesIncompatibles(const QList<paire_incompatibles> &liste);

    bool sont_incompatibles(const QString &a, const QString &b) const;
    // True when two of the names stand in one pair.
    bool equipe_contient_incompatibles(const QStringList &noms) const;
    bool estVide() const { return m_paires.isEmpty(); }

private:
    QSet<paire_incompatibles> m_paires; // each in ascending order
};
