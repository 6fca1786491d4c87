#pragma once

#include "common/datac.h"

#include <QHash>
#include <QStringList>

// What the printouts of a round share about its game lines.
namespace lignes_de_partie {

// The players of each team of a competition, every name taken from its own
// field, never by cutting a joined text: a name may hold commas.
class NomsDesEquipes
{
public:
    NomsDesEquipes() = default;
    // Team number (trimmed) to its players' names.
    explicit NomsDesEquipes(QHash<QString, QStringList> par_numero) : m_par_numero(std::move(par_numero)) {}

    // The teams of the competition in `path_concours`: for chosen teams the
    // registration lines (joueur1 to joueur4, by `rang`; struck-out lines
    // left out), for a mêlée the formed teams. Missing files give no team;
    // CarreauError when one cannot be read.
    static NomsDesEquipes du_concours(const QString &path_concours);

    // The names printed for side A (`cote` 0) or B (`cote` champ::B) of a
    // game line, trimmed, blanks left out: none for a bye's missing opponent
    // (told by numEqB); the team's own names when the competition holds its
    // number; otherwise the side's first name (nom1) and the names that
    // follow it in the joined text.
    QStringList noms(const datac &partie, int cote) const;

private:
    QHash<QString, QStringList> m_par_numero;
};

// The names a row must hold: `nb_noms`, or more when a side of the round has
// more names (a player added to a team), at most 4 (a team's players).
int noms_par_equipe(const tour_datac &partie, int nb_noms, const NomsDesEquipes &equipes);

// Pages for `nb` games when the first page holds `premiere` and the others
// `suivantes`: at least one.
int nb_pages(qsizetype nb, int premiere, int suivantes);
// Index of the first game of `page` (from 0) and how many games it holds.
std::pair<qsizetype, qsizetype> tranche(qsizetype nb, int premiere, int suivantes, int page);

} // namespace lignes_de_partie
