/*
 * Keeps the positions chosen in the rank column and carries out the bank's deletions.
 * SelectionSuppression records clicks, bornes turns them into a range clamped to the bank,
 * message_suppression words the prompt from that range, and supprime_lignes removes it. The club
 * functions list the bank's clubs and count or remove their lines, matching names without
 * surrounding blanks. Both removals number the remaining lines again.
 */
#include "banks/suppression_banque.h"

#include "banks/mise_en_ordre.h"

#include <QSet>
#include <algorithm>

namespace suppression_banque {

void SelectionSuppression::clic(int position, bool shift)
{
    if (!shift) {
        m_positions = {position};
        return;
    }
    m_positions.append(position);
    std::sort(m_positions.begin(), m_positions.end());
    // Sorting and dropping duplicates means a Shift-click on a position already chosen leaves {4}
    // as one line, not a range of 4 to 4.
    m_positions.erase(std::unique(m_positions.begin(), m_positions.end()), m_positions.end());
    // Of three positions the middle one goes: {3, 7} with a Shift-click on 9 becomes {3, 7, 9},
    // then {3, 9}. A Shift-click on 5 leaves {3, 7}.
    if (m_positions.size() > 2)
        m_positions = {m_positions.first(), m_positions.last()};
}

std::pair<int, int> SelectionSuppression::bornes(int n) const
{
    if (m_positions.isEmpty() || n <= 0)
        return {0, -1};
    // With n = 10, positions {2, 15} give {2, 9}, so the last line stands in for a position beyond
    // the end.
    return {std::clamp(m_positions.first(), 0, n - 1), std::clamp(m_positions.last(), 0, n - 1)};
}

QString message_suppression(const SelectionSuppression &selection, const QString &rang_clique, int nb_lignes)
{
    const auto [a, b] = selection.bornes(nb_lignes);
    if (selection.est_plage() && a < b)
        return QStringLiteral("Supprimer les lignes du Rang %1 au Rang %2 (%3 joueurs)").arg(a + 1).arg(b + 1).arg(b - a + 1);
    if (selection.est_plage() && a == b)
        return QStringLiteral("Supprimer la ligne du Rang %1").arg(a + 1);
    // A single position, or a range that bornes turns into first > last, is worded with the
    // clicked row's own rank text rather than a computed rank.
    return QStringLiteral("Supprimer la ligne du Rang %1").arg(rang_clique);
}

int supprime_lignes(banque_adherents &banque, int premiere, int derniere)
{
    const int n = int(banque.size());
    premiere = std::max(premiere, 0);
    derniere = std::min(derniere, n - 1);
    // An empty bank (derniere becomes -1) or an inverted range removes nothing and skips the
    // renumbering.
    if (premiere > derniere)
        return 0;
    banque.remove(premiere, derniere - premiere + 1);
    numerote_banque(banque);
    return derniere - premiere + 1;
}

QStringList clubs_de_banque(const banque_adherents &banque)
{
    QSet<QString> vus;
    QStringList clubs;
    for (const lineAdherent &l : banque) {
        const QString club = l.valeur(champ_adherent::Nom_Club);
        // The first occurrence of each stored value is kept before sorting; values differing only
        // in blanks stay separate entries.
        if (!vus.contains(club)) {
            vus.insert(club);
            clubs.append(club);
        }
    }
    std::sort(clubs.begin(), clubs.end(), [](const QString &a, const QString &b) { return compare_noms(a, b) < 0; });
    return clubs;
}

namespace {

// Trims each requested name so it matches the trimmed stored club; duplicates collapse into one
// entry.
QSet<QString> ensemble_nets(const QStringList &clubs)
{
    QSet<QString> nets;
    for (const QString &c : clubs)
        nets.insert(c.trimmed());
    return nets;
}

} // namespace

int compte_lignes_clubs(const banque_adherents &banque, const QStringList &clubs)
{
    const QSet<QString> nets = ensemble_nets(clubs);
    return int(std::count_if(banque.cbegin(), banque.cend(), [&nets](const lineAdherent &l) {
        return nets.contains(l.valeur(champ_adherent::Nom_Club).trimmed());
    }));
}

int supprime_clubs(banque_adherents &banque, const QStringList &clubs)
{
    const QSet<QString> nets = ensemble_nets(clubs);
    const qsizetype avant = banque.size();
    banque.removeIf([&nets](const lineAdherent &l) { return nets.contains(l.valeur(champ_adherent::Nom_Club).trimmed()); });
    numerote_banque(banque);
    // Counted from the sizes before and after, so lines of several clubs are all included.
    return int(avant - banque.size());
}

} // namespace suppression_banque
