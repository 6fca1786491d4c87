#pragma once

#include "banks/lineAdherent.h"

#include <QList>
#include <QString>
#include <QStringList>

// The rules of the deletions of the bank window: one line or a range of
// lines chosen in the rank column, and every line of chosen clubs.
namespace suppression_banque {

// The lines chosen for deletion: none, one position, or the first and last
// positions of a range. A plain click chooses one line; a Shift-click adds
// its line, and of more than two positions the first and last remain.
class SelectionSuppression
{
public:
    void clic(int position, bool shift);
    // Forgotten: the positions would name other lines once the bank's order
    // or length changes.
    void vide() { m_positions.clear(); }
    const QList<int> &positions() const { return m_positions; }
    bool est_plage() const { return m_positions.size() == 2; }
    // The first and last positions chosen, kept within a bank of `n` lines;
    // nothing chosen (or an empty bank) gives first > last.
    std::pair<int, int> bornes(int n) const;

private:
    QList<int> m_positions;
};

// The prompt's message: "Supprimer les lignes du Rang a au Rang b" for a
// range, followed by how many players that is, or "Supprimer la ligne du Rang
// r" with the rank text of the clicked row. A range is counted within the
// `nb_lignes` lines of the bank, as the deletion removes them.
QString message_suppression(const SelectionSuppression &selection, const QString &rang_clique, int nb_lignes);

// Removes the lines from `premiere` to `derniere` (kept within the bank) and
// numbers the others from 1. Returns how many went.
int supprime_lignes(banque_adherents &banque, int premiere, int derniere);

// The clubs of the bank for the club deletion dialog: the distinct values of
// field 6 as stored (a club stored with a leading blank is another entry), in
// the order of names (ordre_noms.h).
QStringList clubs_de_banque(const banque_adherents &banque);

// How many lines belong to the clubs named (compared without their
// surrounding blanks).
int compte_lignes_clubs(const banque_adherents &banque, const QStringList &clubs);

// Removes every line of the clubs named (compared without surrounding
// blanks); the others keep their order and are numbered from 1. Returns how
// many went.
int supprime_clubs(banque_adherents &banque, const QStringList &clubs);

} // namespace suppression_banque
