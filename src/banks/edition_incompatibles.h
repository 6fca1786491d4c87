#pragma once

#include "banks/incompatibles.h"
#include "banks/lineAdherent.h"

#include <QList>
#include <QStringList>
#include <optional>

// What the incompatible pairs dialog does with the names picked: two names
// picked one after the other make a pair; rows chosen in the pair lists are
// removed. The pairs shown are kept in `paires()`, which the dialog writes
// whole after each change.
class EditionIncompatibles
{
public:
    // The stored pairs, shown sorted (first names, then second names) in the
    // order of names.
    explicit EditionIncompatibles(QList<paire_incompatibles> paires);

    enum class Suite {
        Attente, // the name is the pending first name of a pair
        Rien,    // the same name as the pending one: it stays pending
        Ajoutee, // a new pair was made: the pairs must be written
        Refusee  // that pair is stored already, in either order
    };
    Suite select_nom_incompatible(const QString &nom);

    // Removes the rows of the pair lists: each row below the number of pairs
    // takes its pair out, the row after them is the pending name. True when
    // stored pairs went (the pairs must be written).
    bool efface_incompatibles(QList<int> rangees);

    const QList<paire_incompatibles> &paires() const { return m_paires; }
    const std::optional<QString> &nom_en_attente() const { return m_en_attente; }
    // The rows of the lists "Nom1" (with the pending name last) and "Nom2",
    // each name after a blank.
    QStringList liste_nom1() const;
    QStringList liste_nom2() const;

private:
    QList<paire_incompatibles> m_paires;
    std::optional<QString> m_en_attente;
};

// The names list of the dialog: for every line of the bank, in its order, a
// blank, the name, a blank and the first name.
QStringList noms_pour_incompatibles(const banque_adherents &banque);
