/*
 * Keeps the dialog's incompatible name pairs and at most one picked name still waiting for a
 * partner. Two successive picks form a pair, and a pair already stored in either order is refused.
 * Erasing rows removes pairs or the waiting name. The two list functions turn the state into the
 * rows of both columns, and only the first column shows the waiting name, as its last row. The
 * constructor sorts once; pairs made later are appended at the end.
 */
#include "banks/edition_incompatibles.h"

#include "banks/ordre_noms.h"

#include <algorithm>

EditionIncompatibles::EditionIncompatibles(QList<paire_incompatibles> paires) : m_paires(std::move(paires))
{
    std::sort(m_paires.begin(), m_paires.end(), [](const paire_incompatibles &a, const paire_incompatibles &b) {
        const int c = compare_noms(a.first, b.first);
        return c != 0 ? c < 0 : compare_noms(a.second, b.second) < 0;
    });
}

EditionIncompatibles::Suite EditionIncompatibles::select_nom_incompatible(const QString &nom)
{
    // Trimming strips the leading blank that noms_pour_incompatibles puts before each name, so
    // picks compare and store the bare name.
    const QString choisi = nom.trimmed();
    if (choisi.isEmpty())
        return Suite::Rien;
    if (!m_en_attente) {
        m_en_attente = choisi;
        return Suite::Attente;
    }
    // Picking the waiting name again keeps it waiting rather than pairing a name with itself.
    if (*m_en_attente == choisi)
        return Suite::Rien;
    const QString premier = *m_en_attente;
    // The waiting name is cleared before the duplicate check, so a refused pair also ends the
    // selection.
    m_en_attente.reset();
    if (m_paires.contains({premier, choisi}) || m_paires.contains({choisi, premier}))
        return Suite::Refusee;
    m_paires.append({premier, choisi});
    return Suite::Ajoutee;
}

bool EditionIncompatibles::efface_incompatibles(QList<int> rangees)
{
    // Sorted and deduplicated, then removed from the highest row down so lower indices stay valid:
    // rows {2, 0, 2} become {0, 2}, removing row 2 then row 0.
    std::sort(rangees.begin(), rangees.end());
    rangees.erase(std::unique(rangees.begin(), rangees.end()), rangees.end());
    bool change = false;
    for (auto it = rangees.crbegin(); it != rangees.crend(); ++it) {
        const int r = *it;
        if (r >= 0 && r < m_paires.size()) {
            m_paires.removeAt(r);
            change = true;
        } else if (r == m_paires.size() && m_en_attente) {
            m_en_attente.reset();
        }
    }
    return change;
}

QStringList EditionIncompatibles::liste_nom1() const
{
    QStringList rangees;
    for (const auto &paire : m_paires)
        rangees.append(QLatin1Char(' ') + paire.first);
    if (m_en_attente)
        rangees.append(QLatin1Char(' ') + *m_en_attente);
    return rangees;
}

QStringList EditionIncompatibles::liste_nom2() const
{
    QStringList rangees;
    for (const auto &paire : m_paires)
        rangees.append(QLatin1Char(' ') + paire.second);
    return rangees;
}

QStringList noms_pour_incompatibles(const banque_adherents &banque)
{
    QStringList noms;
    noms.reserve(banque.size());
    for (const lineAdherent &l : banque)
        noms.append(QLatin1Char(' ') + cle_nom_prenom(l));
    return noms;
}
